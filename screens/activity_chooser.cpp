/*
 * One table row per sign drives the whole screen: init takes its image, place and swing, and
 * onTouchBegan takes its burst kind and switch method. A tap stores the kind in particle_kind and
 * starts three timers, whose callbacks make the burst, show the ad and replace the scene. Home
 * skips the timers and switches at once.
 */
#include "screens/activity_chooser.h"

#include "app/admob_helper.h"
#include "app/scene_table.h"
#include "engine/audio.h"
#include "screens/scene_skeleton.h"
#include "screens/title_screen.h"

namespace {

using skeleton::hit;
using skeleton::pulse;

// Row 0 of the table is blank so that sign k, image_level[k] and kSigns[k] share one index; loops
// therefore start at 1.
struct Sign {
  const char* image;
  eng::Vec2 at;
  float first_turn;  // degrees, clockwise positive; the second turn is its opposite
  int particle_kind;
  void (level_screen::*open)(float);
};

// Neighbouring signs swing against each other.
const Sign kSigns[7] = {
    {},
    {"Level-1.png", {392.984833f, 990.214539f}, 2, 1, &level_screen::backspa_replace},
    {"Level-2.png", {596.65033f, 837.465454f}, -2, 1, &level_screen::legspa_replace},
    {"Level-3.png", {605.635559f, 538.95575f}, 2, 1, &level_screen::handspa_replace},
    {"Level-4.png", {371.020905f, 463.080353f}, -2, 1, &level_screen::spa_replace},
    {"Level-5.png", {151.381653f, 572.899963f}, 2, 2, &level_screen::makeup_replace},
    {"Level-6.png", {166.357056f, 869.412964f}, -2, 3, &level_screen::dress_replace},
};

// An unknown kind, such as the initial 0, gives null, and particle() then makes no burst.
const char* burst_file(int kind) {
  switch (kind) {
    case 1:
      return "ExplodingRing.plist";
    case 2:
      return "dress.plist";
    case 3:
      return "Complete_Star_Blue_Particle.plist";
    default:
      return nullptr;
  }
}

void open(eng::Scene* scene) {
  eng::SceneManager::get().replaceScene(scene);
}

void open(SceneId id) {
  open(scene_table::create(id));
}

}  // namespace

bool level_screen::init() {
  if (!skeleton::begin(this, "level_screen")) return false;
  skeleton::keys_on(this);
  skeleton::layout(this);

  image_bg = skeleton::add_sprite(this, "Level-screen-bg.png", 384, 512);
  image_char = skeleton::add_sprite(this, "level_character.png", 378.009888f, 543.947449f, 0.8f);
  // The pulse sets absolute scales, so once it runs the figure moves between 0.8 and 0.7 on both
  // axes, whatever posx and posy gave add_sprite.
  skeleton::run(image_char, pulse(1.0f, 0.8f, 0.7f));
  for (int k = 1; k <= 6; ++k) {
    const Sign& sign = kSigns[k];
    eng::Sprite* s = eng::Sprite::create(sign.image);
    image_level[k] = s;
    if (!s) continue;
    s->setPosition(skeleton::at(sign.at.x, sign.at.y));
    skeleton::scale_sprite(s);
    // With the anchor at the middle of the top edge the sign turns about that point, so the
    // table's position is where it hangs, not its centre.
    s->setAnchorPoint({0.5f, 1.0f});
    // The turns are absolute angles: sign 1 goes from 0 to 2 degrees, then to -2, then back to 2,
    // each in 0.7 s. Only the very first swing is half as wide.
    s->runAction(eng::act::repeatForever(eng::act::sequence(
        {eng::act::rotateTo(0.7f, sign.first_turn), eng::act::rotateTo(0.7f, -sign.first_turn)})));
    addChild(s);
  }
  image_videoAds =
      skeleton::add_sprite(this, "video_ads_button.png", 720.430603f, 968.25061f, 0.8f);
  image_home = skeleton::add_sprite(this, "Home.png", 60, 940);
  skeleton::run(image_home, pulse(0.8f, 0.9f, 1.0f));

  skeleton::tail<skeleton::KeysOn::at_once>(this);
  return true;
}

// Independent tests in order, none returning early; the points are not corrected and meet the
// unsqueezed boxes. A sign tapped again while its timeline is pending keeps the first due times.
bool level_screen::onTouchBegan(eng::Touch* touch, eng::Event*) {
  const eng::Vec2 p = touch->getLocation();
  eng::Audio& audio = eng::Audio::get();
  if (hit(image_videoAds, p)) {
    audio.playEffect("click.mp3");
    AdmobHelper::showVideo();
    // The lock holds back later touches only; this one still runs through the tests below.
    skeleton::lock_input(this, 0.8f);
  }
  if (hit(image_home, p)) {
    audio.playEffect("click.mp3");
    open(HelloWorld::createScene());
  }
  for (int k = 1; k <= 6; ++k) {
    if (!hit(image_level[k], p)) continue;
    particle_kind = kSigns[k].particle_kind;
    audio.playEffect("level_viewtap.mp3");
    scheduleOnce(&level_screen::particle, 0.1f);
    // The row's member pointer picks the destination: a tap on sign 5 stores kind 2 and schedules
    // makeup_replace.
    scheduleOnce(kSigns[k].open, 1.0f);
    scheduleOnce(&level_screen::Ad_show, 0.3f);
  }
  return true;
}

// Bursts are never removed: each stays, inert once over, until the chooser goes.
void level_screen::particle(float) {
  const char* file = burst_file(particle_kind);
  image_particle = file ? eng::Emitter::create(file) : nullptr;
  if (!image_particle) return;
  image_particle->setPosition(skeleton::at(384, 512));
  skeleton::scale_sprite(image_particle);
  // At z 5 the burst draws over the character and buttons, which add_sprite put at z 0.
  addChild(image_particle, 5);
}

void level_screen::Ad_show(float) {
  AdmobHelper::showAdFullScreen();
}

// The six switch methods differ only in their scene id. They are separate members because kSigns
// stores each one as a timer callback.
void level_screen::backspa_replace(float) {
  open(SceneId::back_spa);
}

void level_screen::legspa_replace(float) {
  open(SceneId::leg_spa);
}

void level_screen::handspa_replace(float) {
  open(SceneId::hand_spa);
}

void level_screen::spa_replace(float) {
  open(SceneId::face_spa);
}

void level_screen::makeup_replace(float) {
  open(SceneId::makeup);
}

void level_screen::dress_replace(float) {
  open(SceneId::dressup);
}
