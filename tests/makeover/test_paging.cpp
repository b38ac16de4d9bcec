// Category buttons and paging arrows: where every thumbnail and both arrows end up, moves called
// off when a tap comes in the gap before a slide has ended, the arrows' hit areas, and the touch
// correction in front of every hit test.
#include <array>
#include <cmath>

#include "makeover_fixture.h"

namespace {

using Places = std::array<eng::Vec2, 5>;

constexpr eng::Vec2 kParking{6880.498901f, 895.36908f};
const Places kDressupSlots{{{688.498901f, 895.36908f},
                            {688.498901f, 778.56134f},
                            {688.498901f, 660},
                            {688.498901f, 543},
                            {688.498901f, 426}}};
// The dress-up parks the page it leaves in the column beyond the right edge.
const Places kDressupLeave{{{6880.498901f, 895.36908f},
                            {6880.498901f, 778.56134f},
                            {6880.498901f, 660},
                            {6880.498901f, 543},
                            {6880.498901f, 426}}};
const Places kMakeupSlots{{{100, 950}, {240, 950}, {385, 950}, {527, 950}, {670, 950}}};
const Places kMakeupAway{{{1000, 950}, {2400, 950}, {3850, 950}, {5270, 950}, {6700, 950}}};

struct Arrows {
  eng::Vec2 next, prev;
};

struct PagingCase {
  Which which;
  eng::Size window;
  int k, j;  // the category paged through, then another one
  Places slots, leave;
  bool leavingSlides;  // the page that leaves slides away (else it jumps there)
  Arrows afterCategory, afterNext, afterPrev;
};

void PrintTo(const PagingCase& c, std::ostream* os) {
  *os << nameOf(c.which) << " " << c.window.width;
}

class PagingTest : public MakeoverTest, public testing::WithParamInterface<PagingCase> {
 protected:
  static void expectAt(const eng::Node* node, eng::Vec2 design) {
    EXPECT_NEAR(node->getPositionX(), design.x * posx(), 1e-2);
    EXPECT_NEAR(node->getPositionY(), design.y * posy(), 1e-2);
  }
  // Page 1 or 2 of category k on the slots, the other page where it leaves to.
  void expectPage(const PanelView& v, int k, int page) {
    const PagingCase& c = GetParam();
    for (int s = 0; s < 5; ++s) {
      SCOPED_TRACE(testing::Message() << "page " << page << " slot " << s + 1);
      expectAt(v.thumb(k, (page == 1 ? 1 : 6) + s), c.slots[s]);
      expectAt(v.thumb(k, (page == 1 ? 6 : 1) + s), c.leave[s]);
    }
  }
  // How far a node has come from `from` towards `to` (design units): 0 at the start, 1 at the end.
  static float along(const eng::Node* node, eng::Vec2 from, eng::Vec2 to) {
    const eng::Vec2 p = design(node), path = to - from, gone = p - from;
    EXPECT_NEAR(path.x * gone.y - path.y * gone.x, 0, 1e-2 * std::hypot(path.x, path.y))
        << "off its path";
    return (gone.x * path.x + gone.y * path.y) / (path.x * path.x + path.y * path.y);
  }
  // 0.4 s into a page change towards `page`: the page that comes is half way along its 0.8-s
  // slide onto the slots; the page that leaves is half way too, or already gone if it jumps.
  void expectHalfway(const PanelView& v, int k, int page) {
    const PagingCase& c = GetParam();
    for (int s = 0; s < 5; ++s) {
      SCOPED_TRACE(testing::Message() << "half way to page " << page << ", slot " << s + 1);
      const float coming = along(v.thumb(k, (page == 1 ? 1 : 6) + s), c.leave[s], c.slots[s]);
      EXPECT_GT(coming, 0.4f);
      EXPECT_LT(coming, 0.6f);
      const eng::Sprite* leaving = v.thumb(k, (page == 1 ? 6 : 1) + s);
      if (!c.leavingSlides) {
        expectAt(leaving, c.leave[s]);
        continue;
      }
      const float gone = along(leaving, c.slots[s], c.leave[s]);
      EXPECT_GT(gone, 0.4f);
      EXPECT_LT(gone, 0.6f);
    }
  }
  void expectArrows(const PanelView& v, const Arrows& a) {
    expectAt(*v.next, a.next);
    expectAt(*v.prev, a.prev);
  }
};

TEST_P(PagingTest, CategoryNextPrevAndAnotherCategory) {
  const PagingCase& c = GetParam();
  sm().setWinSizeOverride(c.window);
  const PanelView v = open(c.which);

  tapNode(v.button[c.k]);
  wait(0.9);
  EXPECT_EQ(*v.selected, c.k);
  expectArrows(v, c.afterCategory);
  expectPage(v, c.k, 1);
  for (int other = 1; other <= v.categories; ++other) {
    if (other == c.k) continue;
    for (int n = 1; n <= 10; ++n) expectAt(v.thumb(other, n), kParking);
  }

  tapNode(*v.next);
  tick(22);  // 0.4 s after the touch
  expectHalfway(v, c.k, 2);
  wait(0.5);
  expectArrows(v, c.afterNext);
  expectPage(v, c.k, 2);

  tapNode(*v.prev);
  tick(22);
  expectHalfway(v, c.k, 1);
  wait(0.5);
  expectArrows(v, c.afterPrev);
  expectPage(v, c.k, 1);

  tapNode(v.button[c.j]);
  wait(0.9);
  EXPECT_EQ(*v.selected, c.j);
  expectPage(v, c.j, 1);
  for (int n = 1; n <= 10; ++n) expectAt(v.thumb(c.k, n), kParking);
  EXPECT_EQ(effects("click.mp3"), 4);
  EXPECT_EQ(effects("texture_change.mp3"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PagingTest,
    testing::Values(
        // Prev puts Next back at x 683, half a unit left of where a category button puts it.
        PagingCase{Which::dressup,
                   {768, 1024},
                   2,
                   5,
                   kDressupSlots,
                   kDressupLeave,
                   false,
                   Arrows{{683.50708f, 315}, {1500, 315}},
                   Arrows{{1500, 315}, {683.50708f, 986.216309f}},
                   Arrows{{683, 315}, {1500, 986.216309f}}},
        PagingCase{Which::dressup,
                   {1536, 1024},
                   6,
                   1,
                   kDressupSlots,
                   kDressupLeave,
                   false,
                   Arrows{{683.50708f, 315}, {1500, 315}},
                   Arrows{{1500, 315}, {683.50708f, 986.216309f}},
                   Arrows{{683, 315}, {1500, 986.216309f}}},
        PagingCase{Which::makeup,
                   {1536, 1024},
                   3,
                   9,
                   kMakeupSlots,
                   kMakeupAway,
                   true,
                   Arrows{{550, 840}, {3850, 840}},
                   Arrows{{1500, 840}, {385, 840}},
                   Arrows{{550, 840}, {3850, 840}}}));

// A second tap right after the first one's lock, while its slides still run.
struct GapCase {
  Which which;
  int first;
  int second;  // a category button, or 0: the Next arrow
  int shown;   // whose thumbnails are on the slots once everything has settled
  int firstShownItem;
};

void PrintTo(const GapCase& c, std::ostream* os) {
  *os << nameOf(c.which) << " " << c.first << " then " << c.second;
}

class GapTest : public MakeoverTest, public testing::WithParamInterface<GapCase> {};

TEST_P(GapTest, EveryThumbnailEndsOnItsSlotOrOffTheScreen) {
  const GapCase& c = GetParam();
  const PanelView v = open(c.which);
  tapNode(v.button[c.first]);
  tick(43);  // 0.75 s after the touch: input is back, the 0.8-s slides still run
  ASSERT_TRUE(sm().dispatcher().isEnabled());
  const Places& slots = c.which == Which::dressup ? kDressupSlots : kMakeupSlots;
  ASSERT_GT(v.thumb(c.first, 1)->getPosition().distance(slots[0]), 1) << "still on its way";
  tapNode(c.second ? v.button[c.second] : *v.next);
  wait(1.6);

  for (int k = 1; k <= v.categories; ++k) {
    for (int n = 1; n <= 10; ++n) {
      SCOPED_TRACE(testing::Message() << "k " << k << " n " << n);
      const eng::Vec2 p = v.thumb(k, n)->getPosition();
      const int s = n - c.firstShownItem;
      if (k == c.shown && s >= 0 && s < 5) {
        EXPECT_EQ(p, slots[s]);
      } else {
        EXPECT_GT(p.x, 768) << p.x << ", " << p.y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GapTest,
                         testing::Values(GapCase{Which::dressup, 1, 0, 1, 6},
                                         GapCase{Which::dressup, 1, 4, 4, 1},
                                         GapCase{Which::makeup, 2, 0, 2, 6},
                                         GapCase{Which::makeup, 2, 7, 7, 1}));

struct CornerCase {
  Which which;
  int corner;  // 0..3: lower left, lower right, upper left, upper right
};

void PrintTo(const CornerCase& c, std::ostream* os) {
  *os << nameOf(c.which) << " corner " << c.corner;
}

class NextCornerTest : public MakeoverTest, public testing::WithParamInterface<CornerCase> {};

TEST_P(NextCornerTest, NextFiresAloneAnywhereOnTheArrow) {
  const CornerCase& c = GetParam();
  const PanelView v = open(c.which);
  tapNode(v.button[1]);
  wait(0.9);
  const eng::Rect box = (*v.next)->getBoundingBox();
  const eng::Vec2 prevBefore = (*v.prev)->getPosition();
  eng::Trace::get().clear();

  tap(c.corner % 2 ? box.getMaxX() : box.getMinX(), c.corner / 2 ? box.getMaxY() : box.getMinY());
  EXPECT_EQ(effects("click.mp3"), 1);  // not Prev as well
  EXPECT_EQ(effects("texture_change.mp3"), 0);
  EXPECT_NE((*v.prev)->getPosition(), prevBefore);
  EXPECT_EQ(FullScreen_ad, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, NextCornerTest,
    testing::Values(CornerCase{Which::dressup, 0}, CornerCase{Which::dressup, 1},
                    CornerCase{Which::dressup, 2}, CornerCase{Which::dressup, 3},
                    CornerCase{Which::makeup, 0}, CornerCase{Which::makeup, 1},
                    CornerCase{Which::makeup, 2}, CornerCase{Which::makeup, 3}));

struct CorrectionCase {
  Which which;
  float scale;
  eng::Vec2 touch;
  int selected;  // the category button the touch opens (0: none)
};

void PrintTo(const CorrectionCase& c, std::ostream* os) {
  *os << nameOf(c.which) << " scale " << c.scale << " at " << c.touch.x << "," << c.touch.y;
}

class CorrectionTest : public MakeoverTest, public testing::WithParamInterface<CorrectionCase> {};

TEST_P(CorrectionTest, TouchDownIsLoweredBelowTheScreensLineWhileTheHostScaleHolds) {
  const CorrectionCase& c = GetParam();
  scale_view = c.scale;
  const PanelView v = open(c.which);
  tap(c.touch.x, c.touch.y);
  EXPECT_EQ(*v.selected, c.selected);
  if (c.selected == 0) {
    // The end of the touch is logged where the finger was.
    EXPECT_EQ(
        count("log", "x= " + std::to_string(c.touch.x) + "  y = " + std::to_string(c.touch.y)), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CorrectionTest,
    testing::Values(
        // Makeup button 9's box ends at y 358: a touch at 390 reaches it only when lowered.
        CorrectionCase{Which::makeup, 0.9f, {68.5f, 390}, 9},
        CorrectionCase{Which::makeup, 1.0f, {68.5f, 390}, 0},
        // Above the makeup's line nothing is lowered: button 6's box ends at y 813.6.
        CorrectionCase{Which::makeup, 0.9f, {64.5f, 820}, 0},
        // The dress-up lowers every touch: button 1's box ends at y 825.6.
        CorrectionCase{Which::dressup, 0.9f, {52.5f, 860}, 1},
        CorrectionCase{Which::dressup, 1.0f, {52.5f, 860}, 0}));

}  // namespace
