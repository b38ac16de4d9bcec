// The back spa's five middle steps: the purple mask painted on with the hand and washed off with
// the shower, the rub that brings the glow up, the orange mask painted on with the brush and
// washed off with the orange shower.
//
// Painting reveals the mask under a snapshot of the old look (the cover) along the finger's path;
// the step is done when the tool's star has met all 88 probes. A shower lowers its mask's opacity
// by 3 on every move on which its spray meets the mask; the rub raises the glow's by 2.
#include <algorithm>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "spa_back/back_nodes.h"
#include "spa_back/back_probe_places.h"
#include "spa_back/backspa_playarea.h"
#include "spa_common/loop_sound.h"
#include "spa_common/step_feedback.h"

using namespace back_spa;

namespace {

constexpr int kProbes = 88;
constexpr float kStampScale = 4.0f;
// The hand and the brush: free to take, or in the player's hand.
constexpr int kFree = 255;
constexpr int kTaken = 250;
// The rub button once the rub is done: it no longer takes a tap.
constexpr int kRubDone = 200;

// Where a painting tool goes when it is put down early, and where it leaves to when done.
constexpr eng::Vec2 kOnTheBack{400, 350};
constexpr eng::Vec2 kOffLeft{-430, 350};
// Where a shower and its spray wait while not held: below the screen.
constexpr eng::Vec2 kShowerAway{414.948761f, -2000};
// Out of the way, as a layer point (not multiplied).
constexpr eng::Vec2 kFarAway{2000, 2000};

}  // namespace

backspa_playarea::Painting backspa_playarea::purple_painting() {
  return {.state = purple_state,
          .hold = purple_hold,
          .tool = image_hand,
          .star = image_handProbe,
          .star_offset = {50, 50},
          .stamp_offset = {50, 60},
          .mask = image_purpleMask,
          .next_state = shower_state,
          .clears_drops = true};
}

backspa_playarea::Painting backspa_playarea::orange_painting() {
  return {.state = orange_state,
          .hold = orange_hold,
          .tool = image_orangeBrush,
          .star = image_orangeBrushProbe,
          .star_offset = {-50, -10},
          .stamp_offset = {0, -30},
          .mask = image_orangeMask,
          .next_state = orange_shower_state,
          .clears_drops = false};
}

backspa_playarea::Shower backspa_playarea::purple_shower() {
  return {.state = shower_state,
          .hold = shower_hold,
          .button = image_showerButton,
          .home = {723.442017f, 797.531067f},
          .tool = image_shower,
          .star = image_showerProbe,
          .spray_offset = {100, 150},
          .mask = image_purpleMask,
          .next_state = rub_state,
          .is_orange = false};
}

// Its button is built at y 640 but goes home to 650, 10 higher, at the first lift of its step.
backspa_playarea::Shower backspa_playarea::orange_shower() {
  return {.state = orange_shower_state,
          .hold = orange_shower_hold,
          .button = image_orangeShowerButton,
          .home = {723.442017f, 650},
          .tool = image_orangeShower,
          .star = image_orangeShowerProbe,
          .spray_offset = {100, 50},
          .mask = image_orangeMask,
          .next_state = ice_state,
          .is_orange = true};
}

// --- coverage probes ------------------------------------------------------------------------

void backspa_playarea::Dummy_MaskImage_Create(float) {
  probes.build(this, "1471709227_Star Red.png", 1.0f, back_spa::back_probe_places(), 10, kProbes);
}

void backspa_playarea::rearm_probes() {
  probes.rearm_probes();
  for (int i = 1; i <= probes.size(); ++i) eng::log("Dummy_Mask_Enable");
}

// --- painting -------------------------------------------------------------------------------

// The masks in each list are still hidden at a step's first capture, so the screen does not
// change; a capture after an early release finds the mask shown and puts all of it in the cover.
void backspa_playarea::setMask() {
  if (purple_hold == 1) {
    cover.setMask({image_char,
                   image_stand[1],
                   image_stand[2],
                   image_stand[3],
                   image_stand[4],
                   image_stand[5],
                   image_standRight1,
                   image_standRight2,
                   image_orangeMask,
                   image_orangeButton,
                   image_purpleMask,
                   image_purpleBottle,
                   image_purpleDrop1,
                   image_purpleDrop2,
                   image_purpleMask,
                   image_showerButton,
                   image_orangeShowerButton,
                   image_rubButton,
                   image_tattooBox,
                   image_iceBowl,
                   image_iceBowlIce});
    set_visible(image_purpleMask, true);
  } else if (orange_hold == 1) {
    cover.setMask({image_char, image_stand[1], image_stand[2], image_stand[3], image_stand[4],
                   image_stand[5], image_standRight1, image_standRight2, image_orangeMask,
                   image_orangeButton, image_rubEffect, image_showerButton,
                   image_orangeShowerButton, image_rubButton, image_purpleBottle, image_tattooBox,
                   image_iceBowl, image_iceBowlIce});
    set_visible(image_orangeMask, true);
  }
}

// The tool is not moved here: it jumps to the finger at the first move.
void backspa_playarea::take_painting_tool(const Painting& step, eng::Vec2 p) {
  if (!hit(step.tool, p) || opacity_of(step.tool) != kFree) return;
  eng::Audio::get().playEffect("click.mp3");
  // Whatever the tool was doing (its entry, its return to the back) gives way to the finger.
  stop(step.tool);
  set_opacity(step.tool, kTaken);
  step.hold = 1;
  setMask();
}

void backspa_playarea::paint(const Painting& step, const eng::Touch* touch) {
  if (!step.tool) return;
  place_fixed(step.tool, touch->getLocation());
  place_fixed(step.star, step.tool->getPosition() + step.star_offset);
  cover.erase_stroke(touch->getLocation(), touch->getPreviousLocation(), step.stamp_offset,
                     kStampScale);
  if (!step.star) return;
  const bool done = probes.count_probes(step.star->getBoundingBox(), [this] {
    spa::start_loop_once(is_creamSound, sound_id, "Cream_playing.mp3");
  });
  if (done) complete_painting(step);
}

void backspa_playarea::complete_painting(const Painting& step) {
  if (step.clears_drops) {
    for (eng::Sprite* drop : {image_purpleDrop1, image_purpleDrop2}) {
      stop(drop);
      place_fixed(drop, kFarAway);
    }
  }
  cover.clear();
  spa::centred_feedback(this);
  skeleton::run(step.tool, move_to(0.5f, kOffLeft));
  rearm_probes();
  step.state = 2;
  skeleton::run(step.star, move_to(0.5f, kOffLeft));
  step.next_state = 1;
  step.hold = 2;
  lock_input();
}

// The cover, the probes covered and the count stay; the tool waits on the back at full opacity.
void backspa_playarea::release_painting_tool(const Painting& step) {
  step.hold = 0;
  set_opacity(step.tool, kFree);
  skeleton::run(step.tool, move_to(0.5f, kOnTheBack));
}

// --- showers --------------------------------------------------------------------------------

void backspa_playarea::grab_shower(const Shower& step, eng::Vec2 p) {
  if (!hit(step.button, p)) return;
  eng::Audio& audio = eng::Audio::get();
  audio.playEffect("click.mp3");
  step.hold = 1;
  audio.playEffect("click.mp3");
  stop(step.tool);
  place_fixed(step.tool, step.button->getPosition());
  place_fixed(step.button, kFarAway);
}

void backspa_playarea::wash_mask(const Shower& step, eng::Vec2 p) {
  place_fixed(step.tool, p);
  if (step.tool) place_fixed(step.star, step.tool->getPosition() - step.spray_offset);
  // The water runs from the first move, whether or not the spray meets the mask.
  spa::start_loop_once(is_showerSound, sound_id, "shower_playing.mp3");
  const float grown = (POSX + POSY) / 2;
  for (int k = 1; k <= 5; ++k) {
    if (meets(image_waterDrop[k], step.star))
      image_waterDrop[k]->runAction(eng::act::scaleTo(0.2f, grown));
  }
  if (meets(step.star, step.mask) && opacity_of(step.mask) != 0) {
    eng::log("intersects....");
    const int faded = opacity_of(step.mask) - 3;
    set_opacity(step.mask, std::max(faded, 0));
    if (faded <= 49) {
      eng::log("opacity decres....");
      set_opacity(step.mask, 0);
      if (step.is_orange) set_scale(image_rubEffect, 0);
      for (int k = 1; k <= 5; ++k) set_scale(image_waterDrop[k], 1.0f);
      eng::Audio::get().stopAllEffects();
    }
  }
  if (opacity_of(step.mask) == 0) complete_wash(step);
}

// A shower ends with "cool.mp3" alone: no glitter, voice or burst.
void backspa_playarea::complete_wash(const Shower& step) {
  eng::log("water..drop...");
  place(step.tool, kShowerAway.x, kShowerAway.y);
  place(step.star, kShowerAway.x, kShowerAway.y);
  place(step.button, step.home.x, step.home.y);
  eng::Audio& audio = eng::Audio::get();
  audio.stopAllEffects();
  audio.playEffect("cool.mp3");
  scheduleOnce(&backspa_playarea::water_drop_finish, 2.0f);
  step.next_state = 1;
  step.hold = 2;
  step.state = 2;
  if (step.is_orange) {
    for (int k = 1; k <= 6; ++k) set_scale(image_iceRing[k], 1.0f);
  }
  lock_input();
}

// At every lift while the step is open, held or not: what plays stops (a praise voice of the step
// before too) and the shower goes back to its stand.
void backspa_playarea::put_shower_away(const Shower& step) {
  eng::Audio::get().stopAllEffects();
  place(step.button, step.home.x, step.home.y);
  place(step.tool, kShowerAway.x, kShowerAway.y);
  place(step.star, kShowerAway.x, kShowerAway.y);
  step.hold = 2;
}

void backspa_playarea::water_drop_finish(float) {
  for (int k = 1; k <= 5; ++k) skeleton::run(image_waterDrop[k], eng::act::scaleTo(1.0f, 0));
}

// --- rub ------------------------------------------------------------------------------------

void backspa_playarea::take_rub_tool(eng::Vec2 p) {
  if (!hit(image_rubButton, p) || opacity_of(image_rubButton) != 255) return;
  rub_hold = 1;
  eng::Audio::get().playEffect("click.mp3");
  stop(image_rubTool);
  place_fixed(image_rubTool, {51, 770});
  // A tap just after a release finds the button still on its way home: it must not come back
  // while the tool is held.
  stop(image_rubButton);
  place_fixed(image_rubButton, kFarAway);
}

void backspa_playarea::rub(eng::Vec2 p) {
  place_fixed(image_rubTool, p);
  if (meets(image_rubTool, image_rubArea)) {
    spa::start_loop_once(is_creamSound, sound_id, "Cream_playing.mp3");
    if (opacity_of(image_rubEffect) != 255) {
      eng::log("intersects....");
      const int glow = opacity_of(image_rubEffect) + 2;
      set_opacity(image_rubEffect, glow);
      if (glow > 239) {
        eng::log("opacity increase....");
        set_opacity(image_rubEffect, 255);
        eng::Audio::get().stopAllEffects();
      }
    }
  }
  if (opacity_of(image_rubEffect) == 255) complete_rub();
}

// No sound and no burst mark the end of the rub.
void backspa_playarea::complete_rub() {
  rub_hold = 2;
  rub_state = 2;
  set_opacity(image_rubButton, kRubDone);
  orange_state = 1;
  send_rub_tool_home();
  lock_input();
}

void backspa_playarea::put_rub_tool_back() {
  rub_hold = 0;
  send_rub_tool_home();
}

// The tool passes back over the button's place and leaves off the left edge; the button returns
// to its stand as the tool leaves.
void backspa_playarea::send_rub_tool_home() {
  skeleton::run(image_rubTool, eng::act::sequence({move_to(0.5f, {51.545654f, 770.575317f}),
                                                   move_to(0.1f, {-55.545654f, 770.575317f})}));
  skeleton::run(image_rubButton, eng::act::sequence({eng::act::delay(0.5f),
                                                     move_to(0.1f, {51.545654f, 770.575317f})}));
}
