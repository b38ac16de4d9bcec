#include "spa_back/backspa_playarea.h"

#include "app/game_state.h"
#include "screens/activity_chooser.h"
#include "screens/scene_skeleton.h"
#include "screens/settings_panel.h"

backspa_playarea* backspa_playarea::create() {
  return skeleton::create<backspa_playarea>();
}

eng::Scene* backspa_playarea::createScene() {
  return skeleton::createScene<backspa_playarea>();
}

bool backspa_playarea::init() {
  if (!skeleton::head(this, "backspa_playarea")) return false;
  skeleton::add_sprite(this, "Main_Bg.png", 384, 512);
  skeleton::add_sprite(this, "back_Charactor.png", 384, 480);
  skeleton::add_sprite(this, "Level-1.png", 384, 100);
  Setting_Playareabackspa = Setting_Playarea::create();
  addChild(Setting_Playareabackspa, 5);
  skeleton::tail<skeleton::KeysOn::after_1s>(this);
  return true;
}

bool backspa_playarea::onTouchBegan(eng::Touch*, eng::Event*) {
  return true;
}

void backspa_playarea::onKeyReleased(eng::KeyCode code, eng::Event*) {
  skeleton::on_back_key(this, code);
}

void backspa_playarea::onTouchesEnded(eng::Touch* touch, eng::Event*) {
  skeleton::log_touch(touch);
}

void backspa_playarea::delay_5_second(float) {
  skeleton::delay_5_second(this);
}

void backspa_playarea::getscale_method(float) {
  skeleton::getscale_method(this);
}

void backspa_playarea::view_scale(float) {
  skeleton::view_scale(this);
}

void backspa_playarea::set_keypad_enable(float) {
  skeleton::keys_on(this);
}

void backspa_playarea::keyBackClicked(float) {
  skeleton::back_poll(&level_screen::createScene);
}

void backspa_playarea::settouchenable_true(float) {
  skeleton::input_on();
}
