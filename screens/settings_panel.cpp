/*
 * Sets up the settings panel with home point (700, 960), folding out to the left, and answers taps
 * on its buttons. A tap enters panel_clicked, which locks the panel, plays the tap sound and
 * branches on the item's tag; the folding and bouncing are left to the shared panel helpers.
 */
#include "screens/settings_panel.h"

#include "app/admob_helper.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "screens/activity_chooser.h"
#include "screens/panel_buttons.h"

Setting_Playarea* Setting_Playarea::create() {
  return skeleton::create<Setting_Playarea>();
}

bool Setting_Playarea::init() {
  if (!eng::Layer::init()) return false;
  setName("Setting_Playarea");
  item_count = panel::kButtons;
  open_direction = 4;
  panel::build_buttons(this, {700, 960}, "Menu.png");
  return true;
}

void Setting_Playarea::panel_clicked(eng::ImageItem* item) {
  const int tag = item->getTag();
  panel::lock(this);
  eng::Audio::get().playEffect("tap_sound.mp3");
  switch (tag) {
    case 1:
      // The turn is relative, and its sign comes from is_open as it stands before fold is called:
      // a closed panel turns by 180, an open one by -180, so opening and closing cancel out.
      panel_items[panel::kSettingTag]->runAction(eng::act::sequence(
          {eng::act::delay(0), eng::act::rotateBy(0.5f, is_open ? -180.0f : 180.0f)}));
      panel::fold(this);
      break;
    case 2:
      panel::bounce(item, {{0.2f, 0.9f}, {0.2f, 1.0f}});
      AdmobHelper::showAdFullScreen();
      // The bounce takes 0.2 + 0.2 = 0.4 s, so the scene changes just after it ends.
      scheduleOnce(&Setting_Playarea::goto_levelScreen, 0.5f);
      break;
    case 3:
      panel::toggle_sound(item);
      break;
    case 4:
      panel::bounce(item, {{0.2f, 0.5f}, {0.2f, 1.0f}});
      AdmobHelper::shareApp();
      break;
    case 5:
      panel::bounce(item, {{0.3f, 0.5f}, {0.3f, 1.0f}, {0.2f, 1.0f}});
      eng::log("More_games");
      AdmobHelper::moreGames();
      break;
    default:
      break;
  }
}

void Setting_Playarea::panel_desable(float) {
  panel::set_menus_enabled(this, false);
}

void Setting_Playarea::panel_enable(float) {
  panel::set_menus_enabled(this, true);
}

void Setting_Playarea::goto_levelScreen(float) {
  eng::SceneManager::get().replaceScene(level_screen::createScene());
}
