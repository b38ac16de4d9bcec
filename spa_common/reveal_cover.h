// Rub-to-reveal painting. The overlay a painting step puts on is shown in full from the step's
// first touch, but a snapshot of the old look, the cover, lies over it; each finger movement
// erases the cover along the finger's path with a brush, so the overlay comes through wherever
// the tool has been.
#pragma once

#include <initializer_list>

#include "engine/render_target.h"
#include "engine/sprite.h"

namespace spa {

struct RevealCover {
  // The cover: the design size, centred in layer units, unscaled, with the window's pixels.
  // Transparent until captured.
  eng::RenderTarget* render_texture{};
  // The brush: its blend thins what lies under it by its alpha and adds nothing.
  eng::Sprite* image_eraser{};

  // Cover at `cover_z`, then the brush from `brush_file` at local z -1 (under the background,
  // so it never shows in the scene), parked at `park` with scale `start_scale`.
  void build(eng::Node* layer, int cover_z, const char* brush_file, eng::Vec2 park,
             float start_scale);
  // Clears the cover and draws each node into it as it now looks relative to its own parent
  // (hidden nodes draw nothing), so that the cover holds the layer-space look of those nodes.
  void setMask(std::initializer_list<eng::Node*> nodes);
  // One stamp per design unit from `cur` back towards `prev` (prev itself is not stamped again:
  // it was the last move's point), each at `offset` from the finger, the brush at `scale`.
  // Only the part of the stroke whose stamps can reach the cover is stamped, so points far off
  // the screen cost no more than a stroke across it; a stroke with a non-finite point draws
  // nothing. Returns the number of stamps.
  int erase_stroke(eng::Vec2 cur, eng::Vec2 prev, eng::Vec2 offset, float scale);
  // Transparent again: the whole overlay shows.
  void clear();
};

}  // namespace spa
