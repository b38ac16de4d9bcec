// The tap targets of every spa's tool panel, as built from the placeholder sizes and the places
// the screen gives: no two of one screen overlap, tool buttons at the height of their pulse
// included, and each lies on screen. Overlapping buttons would hide each other's labels, and one
// tap could fire both.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "screens/scene_skeleton.h"
#include "spa_back/backspa_playarea.h"
#include "spa_face/spa_screen_playarea.h"
#include "spa_hand_leg/hand_spa_playarea.h"
#include "spa_hand_leg/leg_spa_playarea.h"
#include "support/platform_test.h"

namespace {

const bool kPlatform = registerHeadlessPlatform("tap_targets");

// A live tool button pulses between its build scale and this one.
constexpr float kPulse = 1.1f;
constexpr eng::Rect kScreen{0, 0, 768, 1024};

// The fixture's way of opening a screen, for the table of screens below.
struct Screens : PlatformTest {
  using PlatformTest::open;
};

struct Target {
  std::string name;
  eng::Rect box;
};

// The node's upright box in the scene, grown about its centre by `grow`.
eng::Rect scene_box(const eng::Node* node, float grow) {
  const eng::Size size = node->getContentSize();
  const eng::Rect box =
      eng::transformRect({0, 0, size.width, size.height}, node->getNodeToWorldTransform());
  const float w = box.size.width * grow;
  const float h = box.size.height * grow;
  return {box.getMidX() - w / 2, box.getMidY() - h / 2, w, h};
}

// Every button at the largest scale its pulse reaches.
std::vector<Target> tool_buttons(spa::ToolButtons& tools) {
  std::vector<Target> out;
  for (int k = 1; k <= tools.count; ++k) {
    eng::ImageItem* item = tools.tool_item[k];
    item->stopAllActions();
    item->setScale(skeleton::item_scale());
    out.push_back({"tool button " + std::to_string(k), scene_box(item, kPulse)});
  }
  return out;
}

// The hand, leg and face spas: a panel of pulsing tool buttons.
template <class S>
std::vector<Target> tool_panel() {
  return tool_buttons(Screens::open<S>()->tools);
}

// The back spa's tools are sprites tested against their boxes; none pulses. The orange brush
// lies on its button, which is never hit-tested.
std::vector<Target> back_spa() {
  backspa_playarea* s = Screens::open<backspa_playarea>();
  const std::vector<std::pair<const char*, eng::Sprite*>> sprites{
      {"purple bottle", s->image_purpleBottle},
      {"shower button", s->image_showerButton},
      {"rub button", s->image_rubButton},
      {"orange brush", s->image_orangeBrush},
      {"orange shower button", s->image_orangeShowerButton},
      {"ice in the bowl", s->image_iceBowlIce},
      {"tattoo box", s->image_tattooBox},
  };
  std::vector<Target> out;
  for (const auto& [name, sprite] : sprites) {
    if (sprite) out.push_back({name, scene_box(sprite, 1.0f)});
  }
  return out;
}

struct ScreenCase {
  const char* label;
  std::vector<Target> (*open)();
  std::size_t targets;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.label;
}

std::string describe(const Target& t) {
  const eng::Rect& b = t.box;
  return t.name + " (x " + std::to_string(b.getMinX()) + "-" + std::to_string(b.getMaxX()) +
         ", y " + std::to_string(b.getMinY()) + "-" + std::to_string(b.getMaxY()) + ")";
}

class TapTargets : public PlatformTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(TapTargets, NoTwoOverlapAndEachIsOnScreen) {
  const std::vector<Target> targets = GetParam().open();
  ASSERT_EQ(targets.size(), GetParam().targets);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const eng::Rect& box = targets[i].box;
    EXPECT_TRUE(kScreen.containsPoint(box.origin) &&
                kScreen.containsPoint({box.getMaxX(), box.getMaxY()}))
        << describe(targets[i]) << " leaves the screen";
    for (std::size_t j = i + 1; j < targets.size(); ++j) {
      EXPECT_FALSE(box.intersectsRect(targets[j].box))
          << describe(targets[i]) << " overlaps " << describe(targets[j]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EverySpa, TapTargets,
                         testing::Values(ScreenCase{"hand_spa", &tool_panel<Hand_Spa_Playarea>, 9},
                                         ScreenCase{"leg_spa", &tool_panel<Leg_Spa_Playarea>, 9},
                                         ScreenCase{"face_spa", &tool_panel<spa_screen_playarea>,
                                                    10},
                                         ScreenCase{"back_spa", &back_spa, 7}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
