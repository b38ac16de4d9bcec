/*
 * Forwards the steps' calls to the buttons, cover and probes; closing a step dims every button, so
 * the next is enabled afterwards.
 */
#include "spa_common/tool_steps.h"

namespace spa {

void ToolSteps::Tool_Desable(float) {
  tools.Tool_Desable();
}

void ToolSteps::enable_tool(int k) {
  tools.enable_tool(k);
}

void ToolSteps::close_step() {
  Tool_Desable(1.0f);
  tool_state = kNoStep;
}

void ToolSteps::erase_stroke(eng::Touch* touch) {
  cover.erase_stroke(touch->getLocation(), touch->getPreviousLocation(), kStampOffset, kStampScale);
}

void ToolSteps::rearm_probes() {
  probes.rearm_probes();
}

}  // namespace spa
