// The back spa's steps that neither paint nor wash: the bottle poured onto the back (the first
// step), six ice pieces placed on their rings down the spine (the seventh) and the tattoos (the
// last, which never ends).
//
// The ice keeps its state in opacities: a piece is 200 while it waits its turn, 255 while it is
// the current one, 250 once placed last and 230 once the next one has been taken; the bowl ice is
// 255 while a piece may be taken and 250 while one is out.
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/image_cache.h"
#include "engine/log.h"
#include "spa_back/back_nodes.h"
#include "spa_back/backspa_playarea.h"

using namespace back_spa;

namespace {

constexpr int kCurrent = 255;
constexpr int kPlacedLast = 250;
constexpr int kPlaced = 230;
constexpr int kBowlFull = 255;
constexpr int kBowlOut = 250;

constexpr eng::Vec2 kBottleHome{55.537426f, 915.403137f};

// Hidden while it falls into place, then shown for the last stretch onto the back.
eng::Action* drop_fall(float end_x, float end_y) {
  return eng::act::sequence({eng::act::hide(), move_to(0.1f, {430, 480}), eng::act::delay(0.5f),
                             eng::act::show(), move_to(0.8f, {end_x, end_y})});
}

}  // namespace

// --- pour -----------------------------------------------------------------------------------

void backspa_playarea::take_bottle(eng::Vec2 p) {
  if (!hit(image_purpleBottle, p)) return;
  eng::Audio::get().playEffect("click.mp3");
  // Taken again on its way home, it follows the finger from the first move.
  stop(image_purpleBottle);
  bottle_hold = 1;
}

// The pour happens within the move that brings the bottle onto the target, not at the lift.
void backspa_playarea::drag_bottle(eng::Vec2 p) {
  place_fixed(image_purpleBottle, p);
  if (meets(image_purpleBottle, image_pourTarget)) pour();
}

// Nothing plays and input stays on: the drops show 0.6 s after the pour and land at 1.4 s; the
// hand comes in from 1.2 s and rests on the back from 2.2 s.
void backspa_playarea::pour() {
  bottle_state = 2;
  place(image_purpleBottle, 392, 500);
  skeleton::run(image_purpleBottle, eng::act::rotateTo(0.5f, 90));
  skeleton::run(image_purpleDrop1, drop_fall(420, 400));
  skeleton::run(image_purpleDrop2, drop_fall(430, 430));
  skeleton::run(image_hand, eng::act::sequence({eng::act::delay(1.2f), move_to(1.0f, {400, 350})}));
  purple_state = 1;
}

// At every lift. The turn upright starts after the pour's turn, so it wins even when the finger
// lifts before the bottle has finished tilting.
void backspa_playarea::return_bottle() {
  bottle_hold = 2;
  skeleton::run(image_purpleBottle, move_to(0.5f, kBottleHome));
  skeleton::run(image_purpleBottle, eng::act::rotateTo(0.5f, 0));
}

// --- ice ------------------------------------------------------------------------------------

void backspa_playarea::take_ice(eng::Vec2 p) {
  if (!hit(image_iceBowlIce, p) || opacity_of(image_iceBowlIce) != kBowlFull) return;
  eng::Audio::get().playEffect("click.mp3");
  set_opacity(image_iceBowlIce, kBowlOut);
  ice_hold = 1;
  for (int k = 1; k <= 5; ++k) {
    if (opacity_of(image_ice[k]) == kPlacedLast) {
      set_opacity(image_ice[k], kPlaced);
      set_opacity(image_ice[k + 1], kCurrent);
    }
  }
}

void backspa_playarea::drag_ice(eng::Vec2 p) {
  for (int k = 1; k <= 6; ++k) {
    if (opacity_of(image_ice[k]) == kCurrent) place_fixed(image_ice[k], p);
  }
}

// Only a piece's own ring takes it; dropped anywhere else it stays where it is, still current,
// and the next drag anywhere moves it again.
void backspa_playarea::place_ice() {
  for (int k = 1; k <= 6; ++k) {
    eng::Sprite* ice = image_ice[k];
    if (opacity_of(ice) != kCurrent || !meets(ice, image_iceRing[k])) continue;
    stop(ice);
    place_fixed(ice, image_iceRing[k]->getPosition());
    set_opacity(ice, kPlacedLast);
    set_scale(image_iceRing[k], 0);
    if (k < 6) {
      set_opacity(image_iceBowlIce, kBowlFull);
    } else {
      set_opacity(image_iceBowlIce, kBowlOut);
      scheduleOnce(&backspa_playarea::Ice_Finsih_Method, touch_delay);
    }
  }
}

// The pieces shrink away while the feedback plays at once, where the paintings last put it.
void backspa_playarea::Ice_Finsih_Method(float) {
  for (int k = 1; k <= 6; ++k) skeleton::run(image_ice[k], eng::act::scaleTo(1.0f, 0));
  partice(0.1f);
  tattoo_state = 1;
}

// --- tattoo ---------------------------------------------------------------------------------

void backspa_playarea::open_tattoo_panel(eng::Vec2 p) {
  if (!hit(image_tattooBox, p)) return;
  eng::Audio::get().playEffect("click.mp3");
  skeleton::run(image_tattooPanel, eng::act::scaleTo(0.5f, 1.0f));
  for (int k = 1; k <= 5; ++k) skeleton::run(image_tattooChoice[k], eng::act::scaleTo(0.5f, 1.0f));
}

// A choice at scale 0 has a box of zero size at its centre: before the panel opens only a touch
// exactly there picks it. Picks have no limit; each one repeats the feedback.
void backspa_playarea::pick_tattoo(eng::Vec2 p) {
  for (int k = 1; k <= 5; ++k) {
    if (!hit(image_tattooChoice[k], p)) continue;
    set_scale(image_tattoo, 1.0f);
    // The whole new image, whatever its size: unlike a worn layer it keeps no rectangle.
    eng::Texture* texture = eng::ImageCache::get().addImage(eng::formatString("Tattoo-%d.png", k));
    if (image_tattoo && texture) image_tattoo->setSpriteImage(texture);
    partice(0.1f);
  }
}
