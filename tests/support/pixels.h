// What a player sees, sampled in design units: a frame read back from the renderer or a
// screenshot file, with the colour at a point and the mean colour over a box. Tests compare
// places of the layout with each other instead of with reference images, so a change of the
// placeholder art does not break them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

struct MeanColour {
  double r = 0, g = 0, b = 0, a = 0;
  // Perceived brightness, 0..255.
  double luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
  // Largest difference of the colour channels (alpha left out), 0..255.
  double differs(const MeanColour& o) const;
};

// The square of side `side` design units centred on `c`.
inline eng::Rect square(eng::Vec2 c, float side) {
  return {c.x - side / 2, c.y - side / 2, side, side};
}

class Pixels;

// The largest channel difference between the mean colours of the `side`-unit square at `pa` in
// `a` and the one at `pb` in `b`: one place in two frames, or two places in one.
double differs(const Pixels& a, eng::Vec2 pa, const Pixels& b, eng::Vec2 pb, float side);

// A place of the layout and what a rub must leave there: the overlay revealed, or the look from
// before the touch.
struct RubPlace {
  const char* where;
  eng::Vec2 at;
  bool overlay_shows;
};

// At each place (an 8-unit square), the overlay must look unlike the bare screen, and `rubbed`
// must match the overlay where it shows and the look from before elsewhere.
void expectRubbed(const std::vector<RubPlace>& places, const Pixels& rubbed, const Pixels& overlay,
                  const Pixels& before);

class Pixels {
 public:
  Pixels() = default;
  // RGBA8 rows, top row first, of a surface `w` × `h` pixels showing the design space.
  Pixels(std::vector<uint8_t> rgba, int w, int h, eng::Size design = {768, 1024});
  // A PNG file (a harness screenshot); empty when it cannot be read.
  static Pixels load(const std::string& png, eng::Size design = {768, 1024});

  bool empty() const { return w_ == 0 || h_ == 0; }
  int width() const { return w_; }

  // The pixel under design point `p` (origin bottom left, y up).
  eng::Colour4B at(eng::Vec2 p) const;
  // The mean over the pixels of a design-unit box (clipped to the surface).
  MeanColour mean(const eng::Rect& box) const;
  // Share of the box's pixels whose largest channel difference from `other` exceeds `levels`.
  double changedShare(const Pixels& other, const eng::Rect& box, int levels) const;

 private:
  struct Span {
    int x0, y0, x1, y1;  // pixel rows from the top, half-open
  };
  Span span(const eng::Rect& box) const;
  const uint8_t* px(int x, int row) const;

  std::vector<uint8_t> rgba_;
  int w_ = 0, h_ = 0;
  eng::Size design_;
};
