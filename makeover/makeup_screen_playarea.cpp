#include "makeover/makeup_screen_playarea.h"

#include "app/game_state.h"
#include "screens/scene_skeleton.h"
#include "screens/settings_panel.h"

namespace {

// Where page thumbnails slide when they leave the row: beyond the right edge, one per slot.
constexpr std::array<eng::Vec2, 5> kAway{
    {{1000, 950}, {2400, 950}, {3850, 950}, {5270, 950}, {6700, 950}}};

// Category k is rows[k - 1]: 1 eye lens, 2 eyebrow, 3 eyelash, 4 eye shadow, 5 blush, 6 hair,
// 7 earring, 8 lips, 9 necklace. Item numbers have no padding.
constexpr makeover::PanelTable kMakeup{
    .categories = 9,
    .rows = {{
        {ItemCategory::lens,
         "MakeupView_panel_eyeball_%d.png",
         0.8f,
         "MakeupView_Use_Eyeball_%d.png",
         {711.46106f, 835.480774f}},
        {ItemCategory::eyebrow,
         "MakeupView_panel_eyebrow_%d.png",
         0.8f,
         "MakeupView_Use_Eyebro_%d.png",
         {714.456055f, 694.69928f}},
        {ItemCategory::eyelash,
         "MakeupView_Eyelash_panel_%d.png",
         0.8f,
         "MakeupView_Use_EyeLash_%d.png",
         {706.469299f, 540.972046f}},
        {ItemCategory::shadow,
         "MakeupView_panel_eyeshadow_%d.png",
         0.8f,
         "MakeupView_Use_EyeShadow_%d.png",
         {715.454529f, 395.20047f}},
        {ItemCategory::blush,
         "MakeupView_Panel_blush_%d.png",
         0.8f,
         "MakeupView_Use_Blush_%d.png",
         {718.449585f, 245.453461f}},
        {ItemCategory::hair,
         "MakeupView_Panel_hair_%d.png",
         0.8f,
         "MakeupView_Use_hair_%d.png",
         {64.52581f, 755.571167f}},
        {ItemCategory::makeupEarring,
         "MakeupView_panel_earing_%d.png",
         0.8f,
         "MakeupView_Use_earing_%d.png",
         {49.550442f, 600.863647f}},
        {ItemCategory::lips,
         "MakeupView_lips_panel_%d.png",
         0.8f,
         "MakeupView_Use_Lips_%d.png",
         {51.547173f, 460.069f}},
        {ItemCategory::necklace,
         "MakeupView_Panel_Neackless_%d.png",
         0.8f,
         "MakeupView_Use_Neackless_%d.png",
         {68.519218f, 300.331909f}},
    }},
    .buildOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9},
    .badgeOrder = {1, 3, 2, 4, 5, 6, 7, 8, 9},
    // Eyelash before eyebrow.
    .hitOrder = {1, 3, 2, 4, 5, 6, 7, 8, 9},
    .passOrder = {1, 3, 2, 4, 5, 6, 7, 8, 9},
    .slots = {{{100, 950}, {240, 950}, {385, 950}, {527, 950}, {670, 950}}},
    .away = &kAway,
    .afterCategory = {{550, 840}, {3850, 840}},
    .afterNext = {{1500, 840}, {385, 840}},
    .afterPrev = {{550, 840}, {3850, 840}},
    // The eyelash and the eyebrow layer share the brow line: only the one tapped last shows.
    .exclusiveA = 3,
    .exclusiveB = 2,
    .useElseCategory = 1,
    .useElseEveryWear = true,
    .flagLogEveryCategory = true,
    .logDressUpCounts = true,
    .correctionThreshold = skeleton::kLowerHalf,
};

struct StandPlace {
  eng::Vec2 pos;
  bool flipped;  // the left column mirrors the right one
};
constexpr StandPlace kStands[] = {{{695.487366f, 790.508728f}, false},
                                  {{695.487366f, 665}, false},
                                  {{695.487366f, 510}, false},
                                  {{695.487366f, 360}, false},
                                  {{695.487366f, 210}, false},
                                  {{72.51265f, 720.659912f}, true},
                                  {{72.51265f, 570}, true},
                                  {{72.51265f, 420}, true},
                                  {{72.51265f, 270}, true}};

}  // namespace

bool makeup_screen_playarea::init() {
  if (!skeleton::head(this, "makeup_screen_playarea")) return false;
  bind_panel(&kMakeup,
             {.image_categoryButton = image_categoryButton,
              .thumb = {nullptr, image_eyeballThumb, image_eyebrowThumb, image_eyelashThumb,
                        image_eyeshadowThumb, image_blushThumb, image_hairThumb, image_earingThumb,
                        image_lipsThumb, image_necklaceThumb},
              .badge = {nullptr, image_eyeballBadge, image_eyebrowBadge, image_eyelashBadge,
                        image_eyeshadowBadge, image_blushBadge, image_hairBadge, image_earingBadge,
                        image_lipsBadge, image_necklaceBadge},
              .worn = {nullptr, &image_eyeball, &image_eyebrow, &image_eyelash, &image_eyeshadow,
                       &image_blush, &image_hair, &image_earing, &image_lips, &image_necklace}});

  image_bg = skeleton::add_sprite(this, "Makeup_bg.png", 384, 512);
  Charcter_Create(0.1f);
  TOOL_PANEL(1.0f);
  image_panel = skeleton::add_sprite(this, "Makeup_Side_Panel.png", 384.998352f, 948.282104f);
  // Both arrows wait off the screen until a category is chosen.
  image_prev = skeleton::add_sprite(this, "Prev.png", -1500, 840);
  image_next = skeleton::add_sprite(this, "Next.png", 1500, 840);
  SidePanel_Item(0.1f);

  // The button stack lands in the lower left corner and folds out to the right.
  if (Setting_Playarea* panel = add_settings_panel(Setting_PlayareaMakeup, {-635, -900}))
    panel->open_direction = 3;
  return finish_build();
}

void makeup_screen_playarea::Charcter_Create(float) {
  if (!add_character_layer()) return;
  // Later children draw on top. Every worn layer starts with item 1, the necklace with item 5;
  // the eyebrow and the eyelash both show until one of them is tapped.
  image_char = skeleton::add_sprite(character_layer, "Makeup_char.png", 373.018097f, 355.257965f);
  image_eyeshadow = skeleton::add_sprite(character_layer, "MakeupView_Use_EyeShadow_1.png",
                                         354.049286f, 527.973755f);
  image_eyeball = skeleton::add_sprite(character_layer, "MakeupView_Use_Eyeball_1.png", 357.044373f,
                                       507.00824f);
  image_eyebrow = skeleton::add_sprite(character_layer, "MakeupView_Use_Eyebro_1.png", 353.050934f,
                                       563.914551f);
  image_eyelash = skeleton::add_sprite(character_layer, "MakeupView_Use_EyeLash_1.png", 360.039459f,
                                       518.988464f);
  image_blush =
      skeleton::add_sprite(character_layer, "MakeupView_Use_Blush_1.png", 363.034515f, 398.187317f);
  image_necklace = skeleton::add_sprite(character_layer, "MakeupView_Use_Neackless_5.png",
                                        362.036163f, 141.609543f);
  image_hair =
      skeleton::add_sprite(character_layer, "MakeupView_Use_hair_1.png", 405.962219f, 395.20047f);
  image_earing = skeleton::add_sprite(character_layer, "MakeupView_Use_earing_1.png", 361.037811f,
                                      368.236603f);
  image_lips =
      skeleton::add_sprite(character_layer, "MakeupView_Use_Lips_1.png", 359.041077f, 346.272766f);
}

void makeup_screen_playarea::TOOL_PANEL(float) {
  for (item_counter = 1; item_counter <= 9; ++item_counter) {
    eng::Sprite* stand = eng::Sprite::create("MakeupStand.png");
    image_stand[item_counter] = stand;
    if (!stand) continue;
    stand->setPosition(2000, 2000);
    skeleton::scale_sprite(stand);
    addChild(stand, 0);
    const StandPlace& place = kStands[item_counter - 1];
    // Flipping mirrors the image only; the box stays where it was.
    stand->setFlippedX(place.flipped);
    stand->setPosition(skeleton::at(place.pos.x, place.pos.y));
  }
  // Each button is drawn over its stand.
  item_panel.buildButtons("MakeupView_DownTool_Btn%d.png");
}
