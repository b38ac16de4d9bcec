// The step state of a spa whose steps are taken with tool buttons (the hand, leg and face spas):
// the step in progress, the buttons, the rub-to-reveal cover and the coverage probes, and the
// calls on them that both step machines make alike. Plain data next to the skeleton, like the
// layout members, all at zero by their own initialisers before the build.
#pragma once

#include "engine/input.h"
#include "engine/math.h"
#include "spa_common/probe_field.h"
#include "spa_common/reveal_cover.h"
#include "spa_common/tool_buttons.h"

namespace spa {

struct ToolSteps {
  // tool_state between two steps.
  static constexpr int kNoStep = 100;
  // The brush stamps 50 units above the finger, at scale 5.
  static constexpr eng::Vec2 kStampOffset{0, 50};
  static constexpr float kStampScale = 5.0f;

  // The step in progress, in each spa's own numbering; kNoStep between two steps.
  int tool_state{};
  ToolButtons tools{};
  RevealCover cover{};
  ProbeField probes{};

  // Every button dimmed and off.
  void Tool_Desable(float);
  void enable_tool(int k);
  // ...and no step open.
  void close_step();
  // The cover erased along the touch's last movement.
  void erase_stroke(eng::Touch* touch);
  void rearm_probes();
};

}  // namespace spa
