// The face spa's step machine: what each tool button brings, what a touch does with the tool
// of the step in progress, when a step is done and which button opens next, and the water drops
// that run down the face after a shower.
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "screens/scene_skeleton.h"
#include "spa_common/loop_sound.h"
#include "spa_common/node_guards.h"
#include "spa_common/step_feedback.h"
#include "spa_common/step_rules.h"
#include "spa_face/spa_screen_playarea.h"

namespace {

using Face = spa_screen_playarea;
using spa::leave;
using spa::meets;
using spa::set_opacity;
using spa::take;

// Where a tapped button brings its tool.
constexpr eng::Vec2 kToolPlace{615.618774f, 875.401978f};
// Where a dragged slice reappears before it flies back to the tool place.
constexpr eng::Vec2 kSliceReturn{1024.618774f, 875.401978f};

// A painting tool is available until the first touch of its step takes the snapshot.
constexpr uint8_t kAvailable = 255;
constexpr uint8_t kTaken = 254;

// Where the contact sprite sits from the finger while a remover is in use, and where the pimple
// remover is drawn (its tip over the contact).
constexpr eng::Vec2 kEyebrowContact{-40, 40};
constexpr eng::Vec2 kPimpleTool{50, 40};
constexpr eng::Vec2 kPimpleContact{90, 50};

constexpr int kAllHairs = 2 * face_spa::kHairsPerSide;

// The slice hides, reappears after 2 s at the right of the tool place and, when `fly_back`,
// flies back to the tool place as a tapped button's tool does.
eng::Action* slice_return(bool fly_back) {
  const eng::Vec2 from = skeleton::at(kSliceReturn.x, kSliceReturn.y);
  if (!fly_back) {
    return eng::act::sequence(
        {eng::act::hide(), eng::act::delay(2.0f), eng::act::jumpTo(from), eng::act::show()});
  }
  return eng::act::sequence(
      {eng::act::hide(), eng::act::delay(2.0f), eng::act::jumpTo(from), eng::act::show(),
       eng::act::easeElasticOut(eng::act::moveTo(1.0f, skeleton::at(kToolPlace.x, kToolPlace.y)),
                                1.0f)});
}

// The snapshot of a painting step: the step's tool is taken at its first touch only.
void take_for_painting(Face& s, eng::Sprite* tool, eng::Vec2 p) {
  if (!tool || tool->getOpacity() != kAvailable) return;
  tool->setOpacity(kTaken);
  take(tool, p);
  s.setMask();
}

}  // namespace

// --- tool buttons ---------------------------------------------------------------------------

// Reads no state: a second tap on a live button replays the sound and flies the tool back in,
// keeping the step's progress.
void Face::Tool_clicked(eng::ImageItem* sender) {
  const int tag = sender->getTag();
  eng::Audio::get().playEffect("Tap.mp3");
  eng::Sprite* tool = nullptr;
  switch (tag) {
    case 1:
    case 2:
      tools.stop_pulse({1, 2});
      tool_state = kSoap;
      tool = image_soap;
      break;
    case 3:
      tools.stop_pulse({3});
      tool_state = kShower;
      tool = image_shower;
      break;
    case 4:
      tools.stop_pulse({4});
      tool_state = kTowel;
      tool = image_towel;
      break;
    case 5:
      tools.stop_pulse({5});
      tool_state = kEyebrows;
      tool = image_eyebrowRemover;
      break;
    case 6:
      tools.stop_pulse({6});
      tool_state = kPimples;
      tool = image_pimpleRemover;
      break;
    case 7:
    case 8:
      tools.stop_pulse({7, 8});
      tool_state = kSlices;
      tool = image_orangeTool;
      break;
    case 9:
      tools.stop_pulse({9});
      tool_state = kPinkMask;
      is_pinkMaskOn = true;
      tool = image_pinkBrush;
      break;
    case 10:
      tools.stop_pulse({10});
      tool_state = kBlueMask;
      is_blueMaskOn = true;
      tool = image_blueBrush;
      break;
    default:
      return;
  }
  spa::slide_tool_in(tool, kToolPlace);
}

// --- touches --------------------------------------------------------------------------------

// Only the painting tools act on touch down; the others are taken by the first move.
bool Face::onTouchBegan(eng::Touch* touch, eng::Event*) {
  using Rule = spa::StepRule<Face, eng::Vec2>;
  static constexpr Rule kRules[] = {
      {spa::in_step<Face, kSoap>,
       [](Face& s, eng::Vec2 p) { take_for_painting(s, s.image_soap, p); }},
      {spa::in_step<Face, kPinkMask>,
       [](Face& s, eng::Vec2 p) { take_for_painting(s, s.image_pinkBrush, p); }},
      {spa::in_step<Face, kBlueMask>,
       [](Face& s, eng::Vec2 p) { take_for_painting(s, s.image_blueBrush, p); }},
  };
  spa::run_rules(*this, kRules,
                 skeleton::touch_correction(touch->getLocation(), skeleton::kWholeWindow));
  return true;
}

// The contact follows the finger in every step.
void Face::onTouchesMoved(eng::Touch* touch, eng::Event*) {
  using Rule = spa::StepRule<Face, eng::Touch*>;
  static constexpr Rule kRules[] = {
      {spa::in_step<Face, kSoap>, [](Face& s, eng::Touch* t) { s.soap_move(t); }},
      {spa::in_step<Face, kShower>,
       [](Face& s, eng::Touch* t) { s.shower_move(t->getLocation()); }},
      {spa::in_step<Face, kTowel>, [](Face& s, eng::Touch* t) { s.towel_move(t->getLocation()); }},
      {spa::in_step<Face, kEyebrows>,
       [](Face& s, eng::Touch* t) { s.eyebrow_move(t->getLocation()); }},
      {spa::in_step<Face, kPimples>,
       [](Face& s, eng::Touch* t) { s.pimple_move(t->getLocation()); }},
      {spa::in_step<Face, kSlices>, [](Face& s, eng::Touch* t) { s.slice_move(t->getLocation()); }},
      {spa::in_step<Face, kPinkMask>,
       [](Face& s, eng::Touch* t) { s.brush_move(t, s.image_pinkBrush, s.is_pinkCreamSound); }},
      {spa::in_step<Face, kBlueMask>,
       [](Face& s, eng::Touch* t) { s.brush_move(t, s.image_blueBrush, s.is_blueCreamSound); }},
  };
  if (image_toolProbe) image_toolProbe->setPosition(touch->getLocation());
  spa::run_rules(*this, kRules, touch);
}

// Also runs for a cancelled touch, so a loop sound never outlives the touch that started it.
void Face::onTouchesEnded(eng::Touch* touch, eng::Event*) {
  spa::end_touch_sounds(sound_id, {&is_creamSound, &is_showerSound, &is_towelSound,
                                   &is_pinkCreamSound, &is_blueCreamSound});
  const eng::Vec2 p = touch->getLocation();
  eng::log("image_dummyBubble[%d]->setPosition(Vec2(POSX*%2f,POSY*%2f));", log_index,
           static_cast<double>(p.x), static_cast<double>(p.y));
  ++log_index;
}

// --- painting and probes --------------------------------------------------------------------

// The snapshot leaves this step's overlay out (it is still hidden), then shows it under the
// cover, so the screen does not change.
void Face::setMask() {
  eng::Sprite* overlay = nullptr;
  if (tool_state == kSoap) {
    cover.setMask({image_char, image_soapMask, image_hairCap, image_eyes, image_dirtyMask,
                   image_panel, image_pimple[1], image_leftEyebrow[1], image_rightEyebrow[1],
                   image_pimple[2], image_leftEyebrow[2], image_rightEyebrow[2], image_pimple[3],
                   image_leftEyebrow[3], image_rightEyebrow[3], image_pimple[4],
                   image_leftEyebrow[4], image_rightEyebrow[4]});
    overlay = image_soapMask;
  } else if (tool_state == kPinkMask || tool_state == kBlueMask) {
    cover.setMask({image_char,           image_soapMask,        image_pinkCreamMask,
                   image_blueCreamMask,  image_hairCap,         image_eyes,
                   image_dirtyMask,      image_panel,           image_pimple[1],
                   image_leftEyebrow[1], image_rightEyebrow[1], image_pimple[2],
                   image_leftEyebrow[2], image_rightEyebrow[2], image_pimple[3],
                   image_leftEyebrow[3], image_rightEyebrow[3], image_pimple[4],
                   image_leftEyebrow[4], image_rightEyebrow[4]});
    overlay = tool_state == kPinkMask ? image_pinkCreamMask : image_blueCreamMask;
  }
  spa::set_visible(overlay, true);
}

bool Face::count_probes(const eng::Node* tool, const char* loop_sound, bool& guard) {
  if (!tool) return false;
  return probes.count_probes(tool->getBoundingBox(), [this, loop_sound, &guard] {
    spa::start_loop_once(guard, sound_id, loop_sound);
    if (tool_state != kShower) return;
    eng::Sprite* target = wash_target();
    spa::wash_fade(target, target == image_soapMask ? image_dirtyMask : nullptr);
  });
}

eng::Sprite* Face::wash_target() const {
  if (is_pinkMaskOn) return image_pinkCreamMask;
  if (is_blueMaskOn) return image_blueCreamMask;
  return image_soapMask;
}

// --- the steps, one move each ---------------------------------------------------------------

// The soap's sound starts with the first move of each touch, before any probe is covered.
void Face::soap_move(eng::Touch* touch) {
  take(image_soap, touch->getLocation());
  spa::start_loop_once(is_creamSound, sound_id, "Cream_playing.mp3");
  erase_stroke(touch);
  if (count_probes(image_soap, "Cream_playing.mp3", is_creamSound)) soap_complete();
}

void Face::shower_move(eng::Vec2 p) {
  take(image_shower, p);
  if (count_probes(image_shower, "shower_playing.mp3", is_showerSound)) shower_complete();
}

void Face::towel_move(eng::Vec2 p) {
  take(image_towel, p);
  if (count_probes(image_towel, "towel_playing.mp3", is_towelSound)) towel_complete();
}

void Face::brush_move(eng::Touch* touch, eng::Sprite* brush, bool& guard) {
  take(brush, touch->getLocation());
  erase_stroke(touch);
  if (count_probes(brush, "Cream_playing.mp3", guard)) {
    brush_complete(brush, brush == image_pinkBrush ? image_pinkCreamMask : image_blueCreamMask);
  }
}

// Every hair still on the face that meets the contact flies off; one move can take several.
void Face::eyebrow_move(eng::Vec2 p) {
  take(image_eyebrowRemover, p);
  if (!image_toolProbe) return;
  image_toolProbe->setPosition(p + kEyebrowContact);
  auto pluck = [this](eng::Sprite* hair, bool& on_face) {
    if (!on_face || !meets(image_toolProbe, hair)) return;
    on_face = false;
    eng::Audio::get().playEffect("close.mp3");
    hair->stopAllActions();
    hair->runAction(eng::act::parallel(
        {eng::act::moveTo(1.0f, {hair->getPositionX(), hair->getPositionY() - 300}),
         eng::act::rotateBy(1.0f, 360), eng::act::fadeOut(1.0f)}));
    if (++eyebrow_count == kAllHairs) eyebrow_complete();
  };
  for (int i = 1; i <= face_spa::kHairsPerSide; ++i) {
    pluck(image_leftEyebrow[i], is_leftEyebrow[i]);
    pluck(image_rightEyebrow[i], is_rightEyebrow[i]);
  }
}

void Face::pimple_move(eng::Vec2 p) {
  take(image_pimpleRemover, p + kPimpleTool);
  if (!image_toolProbe) return;
  image_toolProbe->setPosition(p + kPimpleContact);
  for (int i = 1; i <= face_spa::kPimples; ++i) {
    eng::Sprite* pimple = image_pimple[i];
    if (!is_pimple[i] || !meets(image_toolProbe, pimple)) continue;
    is_pimple[i] = false;
    eng::Audio::get().playEffect("close.mp3");
    pimple->stopAllActions();
    pimple->runAction(eng::act::fadeOut(1.0f));
    if (++pimple_count == face_spa::kPimples) pimple_complete();
  }
}

// A slice dropped on an empty eye slot stays there; the dragged one goes back to the tool place
// while input rests for the 3 s that takes. Both slots may fill in one move.
void Face::slice_move(eng::Vec2 p) {
  take(image_orangeTool, p);
  auto place = [this](eng::Sprite* slot, bool& empty) {
    if (!empty || !meets(image_toolProbe, slot)) return;
    empty = false;
    slot->setVisible(true);
    eng::Audio::get().playEffect("Particle_sound.mp3");
    if (image_orangeTool) {
      image_orangeTool->stopAllActions();
      image_orangeTool->runAction(slice_return(true));
    }
    skeleton::lock_input(this, 3.0f);
  };
  place(image_orangeLeft, is_orangeLeft);
  place(image_orangeRight, is_orangeRight);
  if (!is_orangeLeft && !is_orangeRight) slice_complete();
}

// --- completions ----------------------------------------------------------------------------

void Face::soap_complete() {
  spa::set_visible(image_soapMask, true);
  cover.clear();
  spa::centred_feedback(this);
  leave(image_soap);
  rearm_probes();
  close_step();
  enable_tool(3);
}

// After the soap wash the towel opens; after the pink wash the blue brush; the blue wash ends
// the visit.
void Face::shower_complete() {
  spa::centred_feedback(this);
  eng::Sprite* target = wash_target();
  set_opacity(target, 0);
  if (target == image_soapMask) set_opacity(image_dirtyMask, 0);
  schedule(&Face::WaterDropEffect, 0.1f);
  leave(image_shower);
  rearm_probes();
  close_step();
  if (is_pinkMaskOn) {
    enable_tool(10);
    is_pinkMaskOn = false;
  } else if (!is_blueMaskOn) {
    enable_tool(4);
  }
}

// The drops go for good: later showers run their timer again, but it only sets opacity.
void Face::towel_complete() {
  spa::centred_feedback(this);
  for (int k = 1; k <= face_spa::kDrops; ++k) {
    if (image_waterDrop[k]) image_waterDrop[k]->setVisible(false);
  }
  unschedule(&Face::WaterDropEffect);
  leave(image_towel);
  rearm_probes();
  close_step();
  enable_tool(5);
}

void Face::eyebrow_complete() {
  spa::centred_feedback(this);
  leave(image_eyebrowRemover);
  close_step();
  enable_tool(6);
}

void Face::pimple_complete() {
  spa::centred_feedback(this);
  leave(image_pimpleRemover);
  close_step();
  enable_tool(7);
  enable_tool(8);
}

// The slice ends parked at the right, the slices on the eyes go after 3 s, and the pink brush's
// button opens without a pulse.
void Face::slice_complete() {
  spa::centred_feedback(this);
  if (image_orangeTool) {
    image_orangeTool->stopAllActions();
    image_orangeTool->runAction(slice_return(false));
  }
  close_step();
  tools.enable_no_pulse(9);
  for (eng::Sprite* slot : {image_orangeLeft, image_orangeRight}) {
    skeleton::run(slot, eng::act::sequence({eng::act::delay(3.0f), eng::act::hide()}));
  }
}

// The overlay is normally shown since the step's first touch; a rub that began before the
// brush was chosen took no snapshot, and the completion shows it all the same.
void Face::brush_complete(eng::Sprite* brush, eng::Sprite* overlay) {
  spa::set_visible(overlay, true);
  spa::centred_feedback(this);
  cover.clear();
  leave(brush);
  rearm_probes();
  close_step();
  enable_tool(3);
}

// One drop, picked at random, runs 100 units down the face while it fades, then goes home.
void Face::WaterDropEffect(float) {
  const int k = static_cast<int>(eng::random_u32() % face_spa::kDrops) + 1;
  eng::Sprite* drop = image_waterDrop[k];
  if (!drop) return;
  drop->stopAllActions();
  drop->setOpacity(255);
  const eng::Vec2 at = drop->getPosition();
  drop->runAction(eng::act::sequence(
      {eng::act::parallel({eng::act::moveTo(0.5f, {at.x, at.y - 100}), eng::act::fadeOut(0.5f)}),
       eng::act::jumpTo(waterDrop_pos[k])}));
}
