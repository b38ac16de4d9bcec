#include "spa_hand_leg/leg_spa_playarea.h"

#include "app/game_state.h"
#include "spa_hand_leg/limb_spa.h"
#include "spa_hand_leg/probe_places.h"

namespace {

using Screen = Leg_Spa_Playarea;

const spa::LimbTwin kLeg = {
    "Leg_Spa_Playarea",
    "Leg-spa-view-bg.png",
    "leg_spa_panel_item_%d.png",
    "legspa_Water-Bowl.png",
    {442.903046f, 110.645699f},
    "LegSpa_Char.png",
    {306.128174f, 326.305603f},
    "legspa_dirty-mask.png",
    {306.128174f, 326.305603f},
    "legspa_Soap-Mask.png",
    {"legspa_Mask-1.png", "legspa_Mask-2.png", "legspa_Mask-3.png", "legspa_Mask-4.png"},
    {306.128174f, 325.307251f},
    1.0f,
    &spa::leg_probe_places,
    275,
    {{273.182404f, 426.141296f},
     {321.103516f, 393.195526f},
     {337.07724f, 336.289185f},
     {388.991821f, 311.330231f},
     {273.182404f, 301.34668f},
     {309.12323f, 250.430481f},
     {295.14624f, 273.3927f},
     {237.241547f, 451.10022f},
     {419.940857f, 282.377899f},
     {281.16925f, 384.210297f}},
    {{245.228378f, 434.128174f},
     {295.14624f, 393.195526f},
     {338.075562f, 350.266144f},
     {384.998352f, 303.343384f},
     {435.914551f, 261.412384f},
     {258.207062f, 323.310547f},
     {283.165955f, 268.400909f},
     {315.113373f, 222.476471f},
     {353.050934f, 175.553696f},
     {194.31218f, 445.110107f}},
    "legspa_Razer-Use.png",
    &Setting_Playarealegspa,
};

}  // namespace

const spa::LimbTwin& Screen::twin() {
  return kLeg;
}

Screen* Screen::create() {
  return skeleton::create<Screen>();
}

eng::Scene* Screen::createScene() {
  return skeleton::createScene<Screen>();
}

bool Screen::init() {
  return limb_spa::build(this);
}

bool Screen::onTouchBegan(eng::Touch* touch, eng::Event*) {
  return limb_spa::touch_down(this, touch);
}

void Screen::onKeyReleased(eng::KeyCode code, eng::Event*) {
  skeleton::on_back_key(this, code);
}

void Screen::onTouchesMoved(eng::Touch* touch, eng::Event*) {
  limb_spa::touch_moved(this, touch);
}

void Screen::onTouchesEnded(eng::Touch* touch, eng::Event*) {
  limb_spa::touch_ended(this, touch);
}

void Screen::onExit() {
  eng::Audio::get().stopEffect(sound_id);
  eng::Layer::onExit();
}

void Screen::Char_And_Use_Item(float) {
  limb_spa::props(this);
}

void Screen::Tool_Panel(float) {
  limb_spa::tool_panel(this);
}

void Screen::Tool_Desable(float) {
  tools.Tool_Desable();
}

void Screen::enable_tool(int k) {
  tools.enable_tool(k);
}

void Screen::Tool_clicked(eng::ImageItem* sender) {
  limb_spa::tool_clicked(this, sender);
}

void Screen::setMask() {
  limb_spa::set_mask(this);
}

void Screen::erase_stroke(eng::Touch* touch) {
  cover.erase_stroke(touch->getLocation(), touch->getPreviousLocation(), limb_spa::kStampOffset,
                     limb_spa::kStampScale);
}

bool Screen::count_probes(const eng::Rect& contact, const char* loop_sound, bool& guard) {
  return limb_spa::count_probes(this, contact, loop_sound, guard);
}

void Screen::rearm_probes() {
  probes.rearm_probes();
}

void Screen::complete_step(eng::Node* overlay, eng::Node* tool, eng::Node* contact,
                           int next_button) {
  limb_spa::complete_step(this, overlay, tool, contact, next_button);
}

void Screen::shower_complete() {
  limb_spa::shower_complete(this);
}

void Screen::towel_complete() {
  limb_spa::towel_complete(this);
}

void Screen::shave_hairs() {
  limb_spa::shave_hairs(this);
}

void Screen::water_drop_finish(float) {
  limb_spa::water_drop_finish(this);
}

void Screen::partice(float) {
  image_particle = spa::partice(this, "like.plist", particle_x, particle_y);
}

void Screen::delay_5_second(float) {
  skeleton::delay_5_second(this);
}

void Screen::getscale_method(float) {
  skeleton::getscale_method(this);
}

void Screen::view_scale(float) {
  skeleton::view_scale(this);
}

void Screen::set_keypad_enable(float) {
  skeleton::keys_on(this);
}

void Screen::keyBackClicked(float) {
  skeleton::back_poll(&level_screen::createScene);
}
