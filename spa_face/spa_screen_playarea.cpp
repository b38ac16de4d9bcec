#include "spa_face/spa_screen_playarea.h"

#include "app/game_state.h"
#include "screens/activity_chooser.h"
#include "screens/scene_skeleton.h"
#include "screens/settings_panel.h"

spa_screen_playarea* spa_screen_playarea::create() {
  return skeleton::create<spa_screen_playarea>();
}

eng::Scene* spa_screen_playarea::createScene() {
  return skeleton::createScene<spa_screen_playarea>();
}

// This screen keeps no layout members: the factors come from the window size where used.
bool spa_screen_playarea::init() {
  if (!skeleton::begin(this, "spa_screen_playarea")) return false;
  setAnchorPoint({0.5f, 1.0f});
  skeleton::add_sprite(this, "face_spa_bg.png", 384, 512);
  skeleton::add_sprite(this, "face_spa_char.png", 390, 401);
  skeleton::add_sprite(this, "Level-4.png", 384, 100);
  Setting_Playareaspa = Setting_Playarea::create();
  addChild(Setting_Playareaspa, 5);
  skeleton::tail<skeleton::KeysOn::at_once>(this);
  return true;
}

bool spa_screen_playarea::onTouchBegan(eng::Touch*, eng::Event*) {
  return true;
}

void spa_screen_playarea::onKeyReleased(eng::KeyCode code, eng::Event*) {
  skeleton::on_back_key(this, code);
}

void spa_screen_playarea::onTouchesEnded(eng::Touch* touch, eng::Event*) {
  skeleton::log_touch(touch);
}

void spa_screen_playarea::delay_5_second(float) {
  skeleton::delay_5_second(this);
}

void spa_screen_playarea::getscale_method(float) {
  skeleton::getscale_method(this);
}

void spa_screen_playarea::view_scale(float) {
  skeleton::view_scale(this);
}

void spa_screen_playarea::keyBackClicked(float) {
  skeleton::back_poll(&level_screen::createScene);
}

void spa_screen_playarea::set_touch_enable(float) {
  skeleton::input_on();
}
