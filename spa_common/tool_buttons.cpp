/*
 * Runs the numbered tool buttons and the flights of the tool sprites. Building fills both arrays
 * from index 1 and sets the count; the later calls skip a number outside 1 to count or a slot that
 * is still null. Opacity and taps change together, while the pulse is a separate endless action
 * that needs its own stop.
 */
#include "spa_common/tool_buttons.h"

#include "engine/actions.h"
#include "engine/log.h"
#include "screens/scene_skeleton.h"

namespace spa {

namespace {

constexpr uint8_t kDimmed = 150;
constexpr uint8_t kLive = 255;
constexpr int kButtonZ = 100;

bool valid(const ToolButtons& b, int k) {
  return k >= 1 && k <= b.count && b.tool_item[k] && b.tool_menu[k];
}

}  // namespace

void ToolButtons::build(eng::Node* layer, const char* format, const eng::Vec2* places, int n,
                        const eng::ItemCallback& callback) {
  // Keeps the loops inside the arrays: n = 12 gives 10 buttons, and places[0] belongs to button 1.
  count = n < kMaxTools ? n : kMaxTools;
  for (int k = 1; k <= count; ++k) {
    const std::string file = eng::formatString(format, k);
    tool_item[k] = eng::ImageItem::create(file, file, callback);
    tool_item[k]->setScale(skeleton::item_scale());
    tool_item[k]->setTag(k);
    tool_menu[k] = eng::Menu::create(tool_item[k]);
    tool_menu[k]->setName(eng::formatString("tool_menu[%d]", k));
    layer->addChild(tool_menu[k], kButtonZ);
  }
  for (int k = 1; k <= count; ++k) {
    tool_menu[k]->setPosition(skeleton::at(places[k - 1].x, places[k - 1].y));
  }
}

void ToolButtons::Tool_Desable() {
  for (int k = 1; k <= count; ++k) {
    if (!valid(*this, k)) continue;
    tool_item[k]->setOpacity(kDimmed);
    tool_menu[k]->setEnabled(false);
  }
}

void ToolButtons::enable_tool(int k) {
  if (!valid(*this, k)) return;
  tool_item[k]->runAction(eng::act::repeatForever(
      eng::act::sequence({eng::act::scaleTo(1.0f, 1.1f), eng::act::scaleTo(1.0f, 1.0f)})));
  enable_no_pulse(k);
}

void ToolButtons::enable_no_pulse(int k) {
  if (!valid(*this, k)) return;
  tool_item[k]->setOpacity(kLive);
  tool_menu[k]->setEnabled(true);
}

void ToolButtons::stop_pulse(std::initializer_list<int> buttons) {
  for (int k : buttons) {
    if (!valid(*this, k)) continue;
    // Stops whatever runs on the item, not just the pulse, which may be caught halfway, say at
    // 1.06; hence the scale reset.
    tool_item[k]->stopAllActions();
    tool_item[k]->setScale(1.0f);
  }
}

void slide_tool_in(eng::Node* sprite, eng::Vec2 place) {
  // The place goes through the layout factors here, whereas slide_tool_out gets a y that leave()
  // read from the sprite.
  skeleton::run(sprite, eng::act::sequence({eng::act::easeElasticOut(
                            eng::act::moveTo(1.0f, skeleton::at(place.x, place.y)), 1.0f)}));
}

void slide_tool_out(eng::Node* sprite, float y) {
  skeleton::run(sprite,
                eng::act::sequence({eng::act::delay(0.5f), eng::act::easeBackInOut(eng::act::moveTo(
                                                               1.5f, eng::Vec2(1024.0f, y)))}));
}

}  // namespace spa
