// What every spa screen does when the player finishes a step: all effects stop, a glitter
// sound and a praise voice drawn at random play together, and a particle burst shows.
#pragma once

#include "engine/particles.h"

namespace spa {

// The praise voice for a random draw r: voice (r mod 5) + 1 of five.
const char* praise_voice(unsigned r);

// Plays the feedback and adds the burst of `plist` to `layer` at z 100, at (x, y) as given (no
// layout factors) and scaled (POSX, POSY). Returns the burst (null when the file does not load).
// The effects volume goes back to full only while the sound switch is on: with the sound off,
// the feedback and later effects stay silent.
eng::Emitter* partice(eng::Node* layer, const char* plist, float x, float y);

// The feedback of a finished step, centred on the design space: the screen's own partice with
// particle_x and particle_y at (384, 512).
template <class S>
void centred_feedback(S* screen) {
  screen->particle_x = 384;
  screen->particle_y = 512;
  screen->partice(1.0f);
}

// One washing step on an overlay: its opacity goes down by one per newly covered probe; once it
// is at 9 or less it goes to 0, and so does `companion` (may be null).
void wash_fade(eng::Node* target, eng::Node* companion);

}  // namespace spa
