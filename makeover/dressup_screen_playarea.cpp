#include "makeover/dressup_screen_playarea.h"

#include "app/game_state.h"
#include "screens/activity_chooser.h"
#include "screens/scene_skeleton.h"
#include "screens/settings_panel.h"

dressup_screen_playarea* dressup_screen_playarea::create() {
  return skeleton::create<dressup_screen_playarea>();
}

eng::Scene* dressup_screen_playarea::createScene() {
  return skeleton::createScene<dressup_screen_playarea>();
}

bool dressup_screen_playarea::init() {
  if (!skeleton::head(this, "dressup_screen_playarea")) return false;
  skeleton::add_sprite(this, "dressup-view-bg.png", 384, 512);
  skeleton::add_sprite(this, "Dressup-Charactor.png", 384, 460);
  skeleton::add_sprite(this, "Level-6.png", 384, 100);
  Setting_PlayareaDressup = Setting_Playarea::create();
  Setting_PlayareaDressup->setPosition(0, -750);
  addChild(Setting_PlayareaDressup, 5);
  skeleton::tail<skeleton::KeysOn::after_1s>(this);
  return true;
}

bool dressup_screen_playarea::onTouchBegan(eng::Touch*, eng::Event*) {
  return true;
}

void dressup_screen_playarea::onKeyReleased(eng::KeyCode code, eng::Event*) {
  skeleton::on_back_key(this, code);
}

void dressup_screen_playarea::onTouchesEnded(eng::Touch* touch, eng::Event*) {
  skeleton::log_touch(touch);
}

void dressup_screen_playarea::delay_5_second(float) {
  skeleton::delay_5_second(this);
}

void dressup_screen_playarea::getscale_method(float) {
  skeleton::getscale_method(this);
}

void dressup_screen_playarea::view_scale(float) {
  skeleton::view_scale(this);
}

void dressup_screen_playarea::set_keypad_enable(float) {
  skeleton::keys_on(this);
}

void dressup_screen_playarea::keyBackClicked(float) {
  skeleton::back_poll(&level_screen::createScene);
}

void dressup_screen_playarea::set_touch_enable(float) {
  skeleton::input_on();
}
