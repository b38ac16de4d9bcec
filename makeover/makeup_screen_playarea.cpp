#include "makeover/makeup_screen_playarea.h"

#include "app/game_state.h"
#include "screens/activity_chooser.h"
#include "screens/scene_skeleton.h"
#include "screens/settings_panel.h"

makeup_screen_playarea* makeup_screen_playarea::create() {
  return skeleton::create<makeup_screen_playarea>();
}

eng::Scene* makeup_screen_playarea::createScene() {
  return skeleton::createScene<makeup_screen_playarea>();
}

bool makeup_screen_playarea::init() {
  if (!skeleton::head(this, "makeup_screen_playarea")) return false;
  skeleton::add_sprite(this, "Makeup_bg.png", 384, 512);
  skeleton::add_sprite(this, "Makeup_char.png", 384, 450);
  skeleton::add_sprite(this, "Level-5.png", 384, 950);
  Setting_PlayareaMakeup = Setting_Playarea::create();
  // The makeup panel sits in the lower left and folds out to the right.
  Setting_PlayareaMakeup->setPosition(-635, -900);
  Setting_PlayareaMakeup->open_direction = 3;
  addChild(Setting_PlayareaMakeup, 5);
  skeleton::tail<skeleton::KeysOn::after_1s>(this);
  return true;
}

bool makeup_screen_playarea::onTouchBegan(eng::Touch*, eng::Event*) {
  return true;
}

void makeup_screen_playarea::onKeyReleased(eng::KeyCode code, eng::Event*) {
  skeleton::on_back_key(this, code);
}

void makeup_screen_playarea::onTouchesEnded(eng::Touch* touch, eng::Event*) {
  skeleton::log_touch(touch);
}

void makeup_screen_playarea::delay_5_second(float) {
  skeleton::delay_5_second(this);
}

void makeup_screen_playarea::getscale_method(float) {
  skeleton::getscale_method(this);
}

void makeup_screen_playarea::view_scale(float) {
  skeleton::view_scale(this);
}

void makeup_screen_playarea::set_keypad_enable(float) {
  skeleton::keys_on(this);
}

void makeup_screen_playarea::keyBackClicked(float) {
  skeleton::back_poll(&level_screen::createScene);
}

void makeup_screen_playarea::set_touch_enable(float) {
  skeleton::input_on();
}
