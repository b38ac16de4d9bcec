// What the two screens hold once built: every thumbnail parked, the arrows off the screen, badges
// on the even items only, the character in its default items, the settings panel moved in
// window units; and that only the category buttons react before a category is chosen.
#include "makeover_fixture.h"
#include "screens/settings_panel.h"

namespace {

// One row of expectations for a freshly built screen, checked by BuiltTest. Values in design units
// are multiplied by posx() and posy() at the check, so one row holds for every window size, while
// the panel's position is compared as it stands. Lists kept by k start at category 1, so category
// k is read at index k - 1.
struct BuiltCase {
  Which which;
  eng::Size window;
  std::vector<float> thumbScale;  // by k
  eng::Vec2 next, prev;           // design units
  eng::Vec2 panel;                // window units
  int panelDirection;
  std::vector<std::string> character;  // images in character_layer, in draw order
  std::vector<eng::Vec2> buttons;      // design units, by k
  float sidePanelStretch;              // the side panel's height over POSY
};

// googletest finds this overload by argument type and names a failing case with it, for example
// "dressup 1536x1024".
void PrintTo(const BuiltCase& c, std::ostream* os) {
  *os << nameOf(c.which) << " " << c.window.width << "x" << c.window.height;
}

// Item 6 of every category. Order matters as much as content: the shoes lie under the dress, and
// the hand lies over the dress but under the bracelet.
const std::vector<std::string> kDressupCharacter = {
    "Dressup-Charactor.png",           "DressupView_Use_shoes_06.png",
    "DressupView_Use_dress_06.png",    "Dressup-Charactor_hand.png",
    "DressupView_Use_bracelet_06.png", "DressupView_Use_earing_06.png",
    "DressupView_Use_tiara_06.png",    "DressupView_Use_flower_06.png"};
// Item 1 of every category except the necklace, which starts on item 5.
const std::vector<std::string> kMakeupCharacter = {"Makeup_char.png",
                                                   "MakeupView_Use_EyeShadow_1.png",
                                                   "MakeupView_Use_Eyeball_1.png",
                                                   "MakeupView_Use_Eyebro_1.png",
                                                   "MakeupView_Use_EyeLash_1.png",
                                                   "MakeupView_Use_Blush_1.png",
                                                   "MakeupView_Use_Neackless_5.png",
                                                   "MakeupView_Use_hair_1.png",
                                                   "MakeupView_Use_earing_1.png",
                                                   "MakeupView_Use_Lips_1.png"};

// Both arrows wait at x 1500, past the design width of 768. Since x scales with the window's
// width, they stay off the screen at any size: at 1536 wide they stand at 3000.
BuiltCase dressup(eng::Size window) {
  return {Which::dressup,
          window,
          {0.8f, 0.8f, 1.0f, 1.1f, 0.8f, 0.8f},
          {1500, 315},
          {1500, 986.216309f},
          {0, -750},
          4,
          kDressupCharacter,
          {{52.545521f, 780.556396f},
           {52.545521f, 670.735474f},
           {52.545521f, 560},
           {52.545521f, 450},
           {52.545521f, 340},
           {52.545521f, 230}},
          1.1f};
}
// Here the arrows wait on opposite sides, next to the right and prev to the left. The scale list
// needs round brackets: with braces it would hold the two values 9 and 0.8 instead of nine times
// 0.8.
BuiltCase makeup(eng::Size window) {
  return {Which::makeup,
          window,
          std::vector<float>(9, 0.8f),
          {1500, 840},
          {-1500, 840},
          {-635, -900},
          3,
          kMakeupCharacter,
          {{711.46106f, 835.480774f},
           {714.456055f, 694.69928f},
           {706.469299f, 540.972046f},
           {715.454529f, 395.20047f},
           {718.449585f, 245.453461f},
           {64.52581f, 755.571167f},
           {49.550442f, 600.863647f},
           {51.547173f, 460.069f},
           {68.519218f, 300.331909f}},
          1.0f};
}

class BuiltTest : public MakeoverTest, public testing::WithParamInterface<BuiltCase> {};

TEST_P(BuiltTest, EverythingParkedAndTheCharacterInItsDefaultItems) {
  const BuiltCase& c = GetParam();
  // Has to come before open(), which builds the screen for the window size in force; posx() and
  // posy() read the same size afterwards.
  sm().setWinSizeOverride(c.window);
  const PanelView v = open(c.which);
  // 1 and 1 on the 768x1024 window, 2 and 1 on 1536x1024, where a mix-up of the two axes shows.
  const float px = posx(), py = posy();

  // Categories and items count from 1; entry 0 of the view's thumbs and badges is null and must
  // not be indexed.
  for (int k = 1; k <= v.categories; ++k) {
    for (int n = 1; n <= 10; ++n) {
      SCOPED_TRACE(testing::Message() << "k " << k << " n " << n);
      eng::Sprite* t = v.thumb(k, n);
      ASSERT_NE(t, nullptr);
      // Not scaled by the window: 2000 lies beyond the width and height of both sizes tested.
      EXPECT_EQ(t->getPosition(), eng::Vec2(2000, 2000));
      // For the dress-up's category 4 on the wide window this is 1.1 * 2 = 2.2 across and 1.1 * 1
      // = 1.1 high.
      EXPECT_FLOAT_EQ(t->getScaleX(), c.thumbScale[k - 1] * px);
      EXPECT_FLOAT_EQ(t->getScaleY(), c.thumbScale[k - 1] * py);
      eng::Sprite* b = v.badge(k, n);
      if (n % 2) {
        // Odd items are free and carry no badge, so the checks below, which dereference it, are
        // skipped.
        EXPECT_EQ(b, nullptr);
        continue;
      }
      ASSERT_NE(b, nullptr);
      // As a child of the thumbnail the badge moves with it, and its position is measured in the
      // thumbnail's own space, hence no px or py.
      EXPECT_EQ(b->getParent(), t);
      EXPECT_EQ(b->getPosition(), eng::Vec2(40, 30));
      EXPECT_EQ(b->getScaleX(), px);
      EXPECT_EQ(b->getScaleY(), py);
      EXPECT_TRUE(b->isVisible());
    }
  }
  EXPECT_EQ((*v.next)->getPosition(), eng::Vec2(c.next.x * px, c.next.y * py));
  EXPECT_EQ((*v.prev)->getPosition(), eng::Vec2(c.prev.x * px, c.prev.y * py));
  // 0 stands for no category chosen, as real ones start at 1.
  EXPECT_EQ(*v.selected, 0);
  for (int k = 1; k <= v.categories; ++k) {
    EXPECT_EQ(v.button[k]->getPosition(),
              eng::Vec2(c.buttons[k - 1].x * px, c.buttons[k - 1].y * py))
        << "button " << k;
  }
  EXPECT_FLOAT_EQ(v.sidePanel->getScaleX(), px);
  EXPECT_FLOAT_EQ(v.sidePanel->getScaleY(), c.sidePanelStretch * py);
  if (c.which == Which::makeup) {
    // The left column of stands mirrors the right one.
    auto* makeup = static_cast<makeup_screen_playarea*>(v.layer);
    // Stands 6 to 9 are the flipped ones, matching the category buttons whose x lies near 50 to 69
    // instead of above 700.
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(makeup->image_stand[k]->isFlippedX(), k >= 6) << k;
  }

  // Each screen has its own global panel pointer, so the one to read depends on the case.
  Setting_Playarea* panel =
      c.which == Which::dressup ? Setting_PlayareaDressup : Setting_PlayareaMakeup;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getParent(), v.layer);
  EXPECT_EQ(panel->getPosition(), c.panel);
  EXPECT_EQ(panel->getLocalZOrder(), 5);
  EXPECT_EQ(panel->open_direction, c.panelDirection);

  // The character layer sits by its corner, unscaled; its children draw in the order added.
  const eng::Node* character = (*v.worn[1])->getParent();
  // The offset of 5 follows the window's width: 10 on the wide window.
  EXPECT_EQ(character->getPosition(), eng::Vec2(5 * px, 0));
  EXPECT_EQ(character->getScaleX(), 1);
  EXPECT_EQ(character->getOpacity(), 0);
  // The cast below holds only while every child of this layer is a sprite. A sprite without a
  // texture would add an empty name and fail the comparison.
  std::vector<std::string> images;
  for (const eng::Node* child : character->getChildren()) {
    images.push_back(image(static_cast<const eng::Sprite*>(child)));
  }
  // Compares length and order too, so an extra, missing or reordered layer fails.
  EXPECT_EQ(images, c.character);
}

// At 768x1024 both factors are 1 and a forgotten scale would go unnoticed; the window of double
// width brings it out.
INSTANTIATE_TEST_SUITE_P(Screens, BuiltTest,
                         testing::Values(dressup({768, 1024}), dressup({1536, 1024}),
                                         makeup({768, 1024}), makeup({1536, 1024})));

// One thumbnail, by screen, category k and item n, and the image file it must show.
struct NameCase {
  Which which;
  int k, n;
  const char* thumbnail;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.thumbnail;
}

class NameTest : public MakeoverTest, public testing::WithParamInterface<NameCase> {};

TEST_P(NameTest, ThumbnailImageFollowsItsCategorysFormat) {
  const NameCase& c = GetParam();
  EXPECT_EQ(image(open(c.which).thumb(c.k, c.n)), c.thumbnail);
}

// Items 9 and 10 pin down the numbering: the dress-up puts a plain 0 before the number, giving 09
// and 010, while the makeup writes 9 and 10 bare. The word "panel" also changes its place and its
// capital from one category to another.
INSTANTIATE_TEST_SUITE_P(
    Formats, NameTest,
    testing::Values(NameCase{Which::dressup, 1, 1, "DressupView_Panel_dress_01.png"},
                    NameCase{Which::dressup, 4, 9, "DressupView_Panel_earing_09.png"},
                    NameCase{Which::dressup, 6, 10, "DressupView_shoes_panel_010.png"},
                    NameCase{Which::makeup, 1, 10, "MakeupView_panel_eyeball_10.png"},
                    NameCase{Which::makeup, 3, 1, "MakeupView_Eyelash_panel_1.png"},
                    NameCase{Which::makeup, 5, 9, "MakeupView_Panel_blush_9.png"},
                    NameCase{Which::makeup, 8, 10, "MakeupView_lips_panel_10.png"},
                    NameCase{Which::makeup, 9, 5, "MakeupView_Panel_Neackless_5.png"}));

class BeforeAnyCategoryTest : public MakeoverTest, public testing::WithParamInterface<Which> {};

// The taps on empty places come first, then one on a category button, which shows that taps do
// reach the screen and that the zero counts before it mean something.
TEST_P(BeforeAnyCategoryTest, OnlyTheCategoryButtonsReact) {
  const PanelView v = open(GetParam());
  // Every slot, where each arrow will stand, and an empty spot.
  const std::vector<eng::Vec2> points =
      GetParam() == Which::dressup
          ? std::vector<eng::Vec2>{{688, 895}, {688, 779}, {688, 660}, {688, 543},
                                   {688, 426}, {683, 315}, {683, 986}, {300, 40}}
          : std::vector<eng::Vec2>{{100, 950}, {240, 950}, {385, 950}, {527, 950},
                                   {670, 950}, {550, 840}, {385, 840}, {300, 40}};
  for (eng::Vec2 p : points) tap(p.x, p.y);
  EXPECT_EQ(effects("click.mp3"), 0);
  // Every item tap raises this counter, locked items included, so 0 means that no thumbnail took a
  // tap.
  EXPECT_EQ(FullScreen_ad, 0);
  // Opening a category, paging and wearing an item all lock input for a while; input still enabled
  // means none of them began.
  EXPECT_TRUE(sm().dispatcher().isEnabled());

  // The last category, 6 or 9. The effect count runs on from the taps above, so 1 is this tap's
  // click alone.
  tapNode(v.button[v.categories]);
  EXPECT_EQ(effects("click.mp3"), 1);
  EXPECT_EQ(*v.selected, v.categories);
}

// The last argument ends each test's name in "dressup" or "makeup" instead of an index; such names
// must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Screens, BeforeAnyCategoryTest,
                         testing::Values(Which::dressup, Which::makeup),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

}  // namespace
