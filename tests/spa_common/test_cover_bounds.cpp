// Rub strokes with points no finger can reach: a point far off the screen, at infinity or not a
// number ends at once, with no more stamps than a stroke across the screen, while every stroke a
// finger can make on the screen is stamped one unit apart as before.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/log.h"
#include "spa_common/reveal_cover.h"
#include "support/platform_test.h"

namespace {

const bool kPlatform = registerHeadlessPlatform("cover_bounds");

constexpr eng::Vec2 kOffset{0, 50};
constexpr float kScale = 5.0f;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class CoverBoundsTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    sm().runWithScene(scene);
    step();
    cover_.build(layer, 3, "fire.png", {1200000, 1200000}, 1.0f);
    ASSERT_NE(cover_.render_texture, nullptr);
    ASSERT_NE(cover_.image_eraser, nullptr);
  }

  static std::vector<eng::Vec2> stamps() {
    std::vector<eng::Vec2> out;
    for (const std::string& l : linesWithPrefix("target", {"visit image_eraser"})) {
      float x = 0, y = 0;
      if (std::sscanf(l.c_str(), "visit image_eraser %f %f", &x, &y) == 2) out.push_back({x, y});
    }
    return out;
  }

  spa::RevealCover cover_{};
};

// Across the whole screen, corner to corner and along its edges, and from a mouse just below
// the window whose stamps still reach the cover, the stamps are those of the plain rule: one a
// unit from the current point back towards the last one, that one excluded.
TEST_F(CoverBoundsTest, StrokesAFingerCanMakeAreStampedOncePerUnit) {
  const std::pair<eng::Vec2, eng::Vec2> strokes[] = {
      {{768, 1024}, {0, 0}}, {{0, 1024}, {768, 0}},    {{0, 0}, {768, 0}},
      {{0, 1024}, {0, 0}},   {{300, 400}, {200, 300}}, {{400, -20}, {400, -100}}};
  for (const auto& [cur, prev] : strokes) {
    SCOPED_TRACE(eng::formatString("%g %g <- %g %g", double(cur.x), double(cur.y), double(prev.x),
                                   double(prev.y)));
    eng::Trace::get().clear();
    const float d = cur.distance(prev);
    std::vector<std::string> want;
    for (int i = 0; static_cast<float>(i) < d; ++i) {
      const float t = static_cast<float>(i) / d;
      want.push_back(eng::formatString("visit image_eraser %g %g",
                                       double(cur.x + (prev.x - cur.x) * t + kOffset.x),
                                       double(cur.y + (prev.y - cur.y) * t + kOffset.y)));
    }
    EXPECT_EQ(cover_.erase_stroke(cur, prev, kOffset, kScale), static_cast<int>(want.size()));
    EXPECT_EQ(linesWithPrefix("target", {"visit image_eraser"}), want);
  }
}

struct FarStroke {
  const char* name;
  eng::Vec2 cur, prev;
};

// A stroke from the screen to a point far away stamps its part near the cover, on its own line
// from the current point on; one wholly off the screen, or with a point that is not finite,
// stamps nothing. None takes more stamps than two screen diagonals.
TEST_F(CoverBoundsTest, FarAndNonFinitePointsEndQuicklyWithFewStamps) {
  const FarStroke reaching[] = {
      {"to x = 1e5", {400, 500}, {1e5f, 500}},
      {"to x = 1e9", {400, 500}, {1e9f, 500}},
      {"to x = 3e9", {400, 500}, {3e9f, 500}},
      {"from x = -1e30", {400, 500}, {-1e30f, 500}},
      {"from the largest float", {400, 500}, {std::numeric_limits<float>::max(), 500}},
  };
  for (const FarStroke& s : reaching) {
    SCOPED_TRACE(s.name);
    eng::Trace::get().clear();
    const int n = cover_.erase_stroke(s.cur, s.prev, kOffset, kScale);
    const std::vector<eng::Vec2> at = stamps();
    ASSERT_EQ(static_cast<int>(at.size()), n);
    // At least from the finger to the cover's edge on that side, at most two diagonals.
    EXPECT_GE(n, 368);
    EXPECT_LE(n, 2 * 1280);
    EXPECT_EQ(at.front(), s.cur + kOffset);
    for (const eng::Vec2& p : at) ASSERT_EQ(p.y, 550.0f);
  }

  const FarStroke none[] = {
      {"wholly off the screen", {1e9f, 1e9f}, {2e9f, 3e9f}},
      {"from infinity", {400, 500}, {-kInf, 500}},
      {"to infinity", {kInf, kInf}, {400, 500}},
      {"not a number", {kNaN, 500}, {400, 500}},
      {"from not a number", {400, 500}, {400, kNaN}},
  };
  for (const FarStroke& s : none) {
    SCOPED_TRACE(s.name);
    eng::Trace::get().clear();
    EXPECT_EQ(cover_.erase_stroke(s.cur, s.prev, kOffset, kScale), 0);
    EXPECT_TRUE(stamps().empty());
  }
}

}  // namespace
