/*
 * Runs the title screen's own settings panel, which folds upwards from (700, 200) and has a rating
 * button as its second entry. Taps pass through panel_clicked as on the activity panel, but no
 * action here changes the scene, and the Setting button folds the panel without turning.
 */
#include "app/admob_helper.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "screens/panel_buttons.h"
#include "screens/settings_panel.h"

namespace {

// The title panel's buttons all bounce the same way: down to half, past full size, back.
void title_bounce(eng::ImageItem* item) {
  // The three steps add up to 0.8 s and end at scale 1.0, so the button is left at full size.
  panel::bounce(item, {{0.3f, 0.5f}, {0.3f, 1.2f}, {0.2f, 1.0f}});
}

}  // namespace

Velmo_setting_panel* Velmo_setting_panel::create() {
  return skeleton::create<Velmo_setting_panel>();
}

bool Velmo_setting_panel::init() {
  if (!eng::Layer::init()) return false;
  setName("Velmo_setting_panel");
  item_count = panel::kButtons;
  open_direction = 2;
  panel::build_buttons(this, {700, 200}, "Rate-Us.png");
  return true;
}

void Velmo_setting_panel::panel_clicked(eng::ImageItem* item) {
  const int tag = item->getTag();
  // Locking comes before the switch, so it applies to every tag, even one that no case handles.
  panel::lock(this);
  eng::Audio::get().playEffect("tap_sound.mp3");
  switch (tag) {
    case 1:
      panel::fold(this);
      break;
    case 2:
      title_bounce(item);
      eng::log("RATE US");
      AdmobHelper::rateUs();
      break;
    case 3:
      title_bounce(item);
      panel::toggle_sound(item);
      break;
    case 4:
      eng::Audio::get().playEffect("tap_sound.mp3");
      panel::bounce(item, {{0.2f, 0.5f}, {0.2f, 1.0f}});
      AdmobHelper::shareApp();
      break;
    case 5:
      title_bounce(item);
      eng::log("More_games");
      AdmobHelper::moreGames();
      break;
    default:
      break;
  }
}

void Velmo_setting_panel::panel_desable(float) {
  panel::set_menus_enabled(this, false);
}

void Velmo_setting_panel::panel_enable(float) {
  panel::set_menus_enabled(this, true);
}
