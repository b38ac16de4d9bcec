#include "spa_hand_leg/hand_spa_playarea.h"

#include "app/game_state.h"
#include "spa_hand_leg/limb_spa.h"
#include "spa_hand_leg/probe_places.h"

namespace {

using Screen = Hand_Spa_Playarea;

const spa::LimbTwin kHand = {
    "Hand_Spa_Playarea",
    "Hand-spa-view-bg.png",
    "hand_spa_panel_item_%d.png",
    "handspa_Water-Bowl.png",
    {400.972076f, 269.399261f},
    "HandSpa_Char.png",
    {253.215271f, 330.253021f},
    "handspa_dirty-mask.png",
    {229.254684f, 321.313812f},
    "handspa_Soap-Mask.png",
    {"handspa_Mask-1.png", "handspa_Mask-2.png", "handspa_Mask-3.png", "handspa_Mask-4.png"},
    {247.225113f, 332.295746f},
    1.1f,
    &spa::hand_probe_places,
    100,
    {{58.535656f, 379.218506f},
     {100.466629f, 366.239868f},
     {160.368057f, 351.264526f},
     {210.285904f, 345.274384f},
     {280.170898f, 334.29245f},
     {351.05423f, 321.313812f},
     {64.52581f, 333.294098f},
     {119.435455f, 325.307251f},
     {184.328613f, 318.318756f},
     {253.215271f, 311.330231f}},
    // The drops stand on the hairs.
    {{58.535656f, 379.218506f},
     {100.466629f, 366.239868f},
     {160.368057f, 351.264526f},
     {210.285904f, 345.274384f},
     {280.170898f, 334.29245f},
     {351.05423f, 321.313812f},
     {64.52581f, 333.294098f},
     {119.435455f, 325.307251f},
     {184.328613f, 318.318756f},
     {253.215271f, 311.330231f}},
    "handspa_Razer-Use.png",
    &Setting_Playareahandspa,
};

}  // namespace

const spa::LimbTwin& Screen::twin() {
  return kHand;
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
