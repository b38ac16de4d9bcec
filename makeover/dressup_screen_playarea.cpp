/*
 * Builds the dress-up screen and describes it to the shared item panel as data. The constant table
 * gives each category's image names, scales, places and orders; init hands it over together with
 * pointers to this screen's own sprite fields. From then on touches, paging, wearing and badge
 * hiding run in the panel, which reads and writes those fields. The binding has to come before the
 * buttons and thumbnails are built, because both builds read the table.
 */
#include "makeover/dressup_screen_playarea.h"

#include "app/game_state.h"
#include "screens/scene_skeleton.h"
#include "screens/settings_panel.h"

namespace {

// Category k is rows[k - 1]: 1 dress, 2 bracelet, 3 tiara, 4 earring, 5 flower, 6 shoes. Every
// name puts a 0 before the item number: 01 .. 09, then 010.
constexpr makeover::PanelTable kDressup{
    .categories = 6,
    .rows = {{
        {ItemCategory::dress,
         "DressupView_Panel_dress_0%d.png",
         0.8f,
         "DressupView_Use_dress_0%d.png",
         {52.545521f, 780.556396f}},
        {ItemCategory::bracelet,
         "DressupView_Panel_bracelet_0%d.png",
         0.8f,
         "DressupView_Use_bracelet_0%d.png",
         {52.545521f, 670.735474f}},
        {ItemCategory::tiara,
         "DressupView_Panel_tiara_0%d.png",
         1.0f,
         "DressupView_Use_tiara_0%d.png",
         {52.545521f, 560}},
        {ItemCategory::earring,
         "DressupView_Panel_earing_0%d.png",
         1.1f,
         "DressupView_Use_earing_0%d.png",
         {52.545521f, 450}},
        {ItemCategory::flower,
         "DressupView_Panel_flower_0%d.png",
         0.8f,
         "DressupView_Use_flower_0%d.png",
         {52.545521f, 340}},
        {ItemCategory::shoes,
         "DressupView_shoes_panel_0%d.png",
         0.8f,
         "DressupView_Use_shoes_0%d.png",
         {52.545521f, 230}},
    }},
    .buildOrder = {1, 2, 4, 3, 5, 6},
    .badgeOrder = {1, 2, 4, 3, 5, 6},
    .hitOrder = {1, 2, 3, 4, 5, 6},
    .passOrder = {1, 2, 4, 6, 5, 3},
    .slots = {{{688.498901f, 895.36908f},
               {688.498901f, 778.56134f},
               {688.498901f, 660},
               {688.498901f, 543},
               {688.498901f, 426}}},
    .away = nullptr,
    .afterCategory = {{683.50708f, 315}, {1500, 315}},
    .afterNext = {{1500, 315}, {683.50708f, 986.216309f}},
    // The Prev arrow puts Next back half a unit left of where a category button puts it.
    .afterPrev = {{683, 315}, {1500, 986.216309f}},
    .exclusiveA = 0,
    .exclusiveB = 0,
    .useElseCategory = 1,
    .useElseEveryWear = false,
    .flagLogEveryCategory = false,
    .logDressUpCounts = false,
    .correctionThreshold = skeleton::kWholeWindow,
};

}  // namespace

bool dressup_screen_playarea::init() {
  if (!skeleton::head(this, "dressup_screen_playarea")) return false;
  // Entry k of each list must match rows[k - 1], and entry 0 is null because k starts at 1. A tap
  // on thumbnail 2 of category 3 puts "DressupView_Use_tiara_02.png" on *worn[3], so swapped
  // entries would dress the wrong layer. Worn layers are passed as addresses of the fields since
  // their sprites do not exist yet.
  bind_panel(&kDressup, {.image_categoryButton = image_categoryButton,
                         .thumb = {nullptr, image_dressThumb, image_braceletThumb, image_tiaraThumb,
                                   image_earingThumb, image_flowerThumb, image_shoesThumb},
                         .badge = {nullptr, image_dressBadge, image_braceletBadge, image_tiaraBadge,
                                   image_earingBadge, image_flowerBadge, image_shoesBadge},
                         .worn = {nullptr, &image_dress, &image_bracelet, &image_tiara,
                                  &image_earing, &image_flower, &image_shoes}});

  image_bg = skeleton::add_sprite(this, "dressup-view-bg.png", 384, 512);
  // The build parts ignore their float and run at once. Children added at z 0 stack in call order,
  // so the side panel must be added before the thumbnails or it would cover them.
  Charcter_Create(0.1f);
  TOOL_PANEL(1.0f);
  image_panel = eng::Sprite::create("Dressup_Sidebtn_Panel.png");
  if (image_panel) {
    image_panel->setPosition(skeleton::at(678.515259f, 655.781494f));
    image_panel->setScale(POSX, 1.1f * POSY);
    addChild(image_panel, 0);
  }
  // Both arrows wait off the screen until a category is chosen.
  image_prev = skeleton::add_sprite(this, "Sidepanel_Prev.png", 1500, 986.216309f);
  image_next = skeleton::add_sprite(this, "Sidepanel_Next.png", 1500, 315);
  SidePanel_Item(0.1f);

  // The button stack lands in the lower right corner.
  add_settings_panel(Setting_PlayareaDressup, {0, -750});
  // Even thumbnails are all built with a badge; the per-frame lock_open scheduled here hides those
  // of items already unlocked.
  return finish_build();
}

// If the layer cannot be built, the sprites below stay null and the panel skips them when an item
// is worn.
void dressup_screen_playarea::Charcter_Create(float) {
  if (!add_character_layer()) return;
  // Later children draw on top: the dress over the shoes, the arm over the dress, the bracelet
  // over the arm. Every worn layer starts with item 6.
  image_char =
      skeleton::add_sprite(character_layer, "Dressup-Charactor.png", 347.060791f, 468.072296f);
  // Wearing an item swaps only the texture, so this position serves all ten images.
  image_shoes = skeleton::add_sprite(character_layer, "DressupView_Use_shoes_06.png", 359.041077f,
                                     82.706505f);
  image_dress = skeleton::add_sprite(character_layer, "DressupView_Use_dress_06.png", 384.998352f,
                                     356.256317f);
  // The arm is not bound to the panel, so no tap changes it.
  image_charHand =
      skeleton::add_sprite(character_layer, "Dressup-Charactor_hand.png", 268.190613f, 524.978638f);
  image_bracelet = skeleton::add_sprite(character_layer, "DressupView_Use_bracelet_06.png",
                                        260.203766f, 531.967102f);
  image_earing = skeleton::add_sprite(character_layer, "DressupView_Use_earing_06.png", 355.047668f,
                                      783.553162f);
  image_tiara = skeleton::add_sprite(character_layer, "DressupView_Use_tiara_06.png", 362.036163f,
                                     707.677917f);
  image_flower = skeleton::add_sprite(character_layer, "DressupView_Use_flower_06.png", 244.230026f,
                                      478.055878f);
}

// Fills image_categoryButton[1] to [6] from "Dress_btn_1.png" to "Dress_btn_6.png", with no 0
// before the number.
void dressup_screen_playarea::TOOL_PANEL(float) {
  item_panel.buildButtons("Dress_btn_%d.png");
}
