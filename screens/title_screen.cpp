/*
 * Builds the title screen and routes its taps. The init method picks the title image from the
 * stored language choice, or from the device language when no valid choice is stored, then adds
 * the animated buttons and the settings panel on top. Play, language and video-ads are plain
 * sprites, so onTouchBegan compares the touch point with each of them instead of relying on menu
 * callbacks.
 */
#include "screens/title_screen.h"

#include "app/admob_helper.h"
#include "app/game_state.h"
#include "app/persistent_keys.h"
#include "engine/audio.h"
#include "engine/language.h"
#include "engine/store.h"
#include "screens/activity_chooser.h"
#include "screens/language_popup.h"
#include "screens/scene_skeleton.h"
#include "screens/settings_panel.h"

namespace {

using skeleton::hit;

// Title image number for the device language; 6 and 7 come only from a stored choice.
int title_for_device_language() {
  // A language without a case gets 3, the same image as English, so the result is always a usable
  // number.
  switch (eng::deviceLanguage()) {
    case eng::Language::Arabic:
      return 1;
    case eng::Language::Chinese:
      return 2;
    case eng::Language::English:
      return 3;
    case eng::Language::French:
      return 4;
    case eng::Language::German:
      return 5;
    case eng::Language::Japanese:
      return 8;
    case eng::Language::Korean:
      return 9;
    case eng::Language::Russian:
      return 10;
    case eng::Language::Spanish:
      return 11;
    default:
      return 3;
  }
}

// The number goes into the file name unchecked, so 9 gives "Language_title_9.png"; callers keep it
// within 1 to 11.
eng::Sprite* title_sprite(int number) {
  return eng::Sprite::create(eng::formatString("Language_title_%d.png", number));
}

}  // namespace

bool HelloWorld::init() {
  if (!skeleton::begin(this, "HelloWorld")) return false;
  // Opening zoom from 2.0 back to 1.0; the anchor set next makes it shrink towards the top
  // centre.
  setScale(2.0f);
  // scaleTo starts from the current scale, so the 2.0 has to be set before this runs.
  runAction(eng::act::scaleTo(0.5f, 1.0f));
  skeleton::layout(this);

  image_bg = skeleton::add_sprite(this, "Main_Bg.png", 384, 512);

  const int stored = eng::Store::get().getIntegerForKey(kLanguageKey);
  // Only 1 to 11 count as a choice; a stored 0 or 12 falls back to the device language. Called
  // directly here, lockopen ignores its float argument.
  if (stored >= 1 && stored <= 11) {
    lockopen(0.1f);
  } else {
    image_title = title_sprite(title_for_device_language());
  }
  if (image_title) {
    image_title->setPosition(skeleton::at(441.904663f, 820.49231f));
    skeleton::scale_sprite(image_title, 0.9f);
    // The angles are absolute: the first swing goes from 0 to -3, and after that the image rocks
    // between -3 and 3, one second per round.
    image_title->runAction(eng::act::repeatForever(
        eng::act::sequence({eng::act::rotateTo(0.5f, -3.0f), eng::act::rotateTo(0.5f, 3.0f)})));
    addChild(image_title);
  }

  image_char = skeleton::add_sprite(this, "main-screen-charactor-1.png", 160.322617f, 415.147614f);
  image_play = skeleton::add_sprite(this, "play.png", 406.961884f, 473.063965f, 1.2f);
  skeleton::run(image_play, skeleton::pulse(0.7f, 1.0f, 1.2f));
  image_videoAds = skeleton::add_sprite(this, "video_ads_button.png", 710, 964, 0.9f);
  skeleton::run(image_videoAds, skeleton::pulse(0.7f, 0.9f, 1.0f));
  image_language = skeleton::add_sprite(this, "Multi_Button.png", 56.537426f, 964.257202f);
  skeleton::run(image_language, skeleton::pulse(0.7f, 1.0f, 1.1f));

  addChild(Velmo_setting_panel::create(), 5);
  skeleton::tail<skeleton::KeysOn::after_1s>(this);
  return true;
}

// Reads the key again and only creates the sprite. Position, scale, sway and addChild follow in
// init, so a call from elsewhere would not put the new image on screen.
void HelloWorld::lockopen(float) {
  eng::log("lockopen");
  eng::log("ID%d", LanguageID);
  image_title = title_sprite(eng::Store::get().getIntegerForKey(kLanguageKey));
}

// Three independent tests against the buttons' unzoomed boxes; none returns early.
bool HelloWorld::onTouchBegan(eng::Touch* touch, eng::Event*) {
  const eng::Vec2 p = touch->getLocation();
  if (hit(image_language, p)) {
    eng::Audio::get().playEffect("click.mp3");
    // At z 5000 the popup lies above the settings panel, which is at z 5.
    addChild(LanguageSelection::create(), 5000);
  }
  if (hit(image_play, p)) {
    eng::Audio::get().playEffect("play_btn.mp3");
    eng::SceneManager::get().replaceScene(level_screen::createScene());
  }
  if (hit(image_videoAds, p)) {
    eng::Audio::get().playEffect("click.mp3");
    AdmobHelper::showVideo();
    skeleton::lock_input(this, 0.8f);
  }
  return true;
}
