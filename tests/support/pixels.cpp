/*
 * Reads screenshots and compares them by area, so that tests can tell which picture shows at a
 * place. Callers give points and boxes in design units with y upwards; `at` and `span` turn them
 * into pixels with row 0 at the top. `mean` and `changedShare` walk the pixels of a span, and the
 * free functions at the end build on these two.
 */
#include "support/pixels.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The largest gap of the three colour channels; alpha is left out.
double MeanColour::differs(const MeanColour& o) const {
  return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
}

Pixels::Pixels(std::vector<uint8_t> rgba, int w, int h, eng::Size design)
    : rgba_(std::move(rgba)), w_(w), h_(h), design_(design) {
  // A buffer that does not fit its size makes an empty picture, so no later index can run past its
  // end.
  if (rgba_.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) w_ = h_ = 0;
}

Pixels Pixels::load(const std::string& png, eng::Size design) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return {};
  std::vector<uint8_t> data(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, which may be more than width times 4; the copy is packed without
    // that padding.
    const auto* row =
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy(row, row + static_cast<size_t>(rgba->w) * 4,
              data.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * rgba->w * 4));
  }
  Pixels p(std::move(data), rgba->w, rgba->h, design);
  SDL_FreeSurface(rgba);
  return p;
}

const uint8_t* Pixels::px(int x, int row) const {
  return &rgba_[(static_cast<size_t>(row) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4];
}

eng::Colour4B Pixels::at(eng::Vec2 p) const {
  // Must come before the clamps, whose upper bound would be -1 for an empty picture.
  if (empty()) return {0, 0, 0, 0};
  const int x = std::clamp(static_cast<int>(p.x * float(w_) / design_.width), 0, w_ - 1);
  // With 512 rows for a design height of 1024, y = 1024 gives row 0, and y = 0 gives 512, clamped
  // to 511.
  const int row =
      std::clamp(static_cast<int>((design_.height - p.y) * float(h_) / design_.height), 0, h_ - 1);
  const uint8_t* c = px(x, row);
  return {c[0], c[1], c[2], c[3]};
}

Pixels::Span Pixels::span(const eng::Rect& box) const {
  const float sx = float(w_) / design_.width, sy = float(h_) / design_.height;
  // Rounded outwards, so pixels partly under the box count; x1 and y1 are exclusive. At half
  // scale, x from 101 to 109 gives 50.5 to 54.5, hence columns 50 to 54.
  Span s{static_cast<int>(std::floor(box.getMinX() * sx)),
         static_cast<int>(std::floor((design_.height - box.getMaxY()) * sy)),
         static_cast<int>(std::ceil(box.getMaxX() * sx)),
         static_cast<int>(std::ceil((design_.height - box.getMinY()) * sy))};
  s.x0 = std::clamp(s.x0, 0, w_);
  s.x1 = std::clamp(s.x1, 0, w_);
  s.y0 = std::clamp(s.y0, 0, h_);
  s.y1 = std::clamp(s.y1, 0, h_);
  return s;
}

MeanColour Pixels::mean(const eng::Rect& box) const {
  MeanColour m;
  const Span s = span(box);
  const double n = double(s.x1 - s.x0) * double(s.y1 - s.y0);
  // A box wholly off the picture has no pixels: the default colour is returned instead of dividing
  // by zero.
  if (n <= 0) return m;
  for (int row = s.y0; row < s.y1; ++row) {
    for (int x = s.x0; x < s.x1; ++x) {
      const uint8_t* c = px(x, row);
      m.r += c[0];
      m.g += c[1];
      m.b += c[2];
      m.a += c[3];
    }
  }
  m.r /= n;
  m.g /= n;
  m.b /= n;
  m.a /= n;
  return m;
}

double Pixels::changedShare(const Pixels& other, const eng::Rect& box, int levels) const {
  // Pictures of different sizes count as wholly changed, as their pixels cannot be paired.
  if (other.w_ != w_ || other.h_ != h_) return 1.0;
  const Span s = span(box);
  const double n = double(s.x1 - s.x0) * double(s.y1 - s.y0);
  if (n <= 0) return 0.0;
  double changed = 0;
  for (int row = s.y0; row < s.y1; ++row) {
    for (int x = s.x0; x < s.x1; ++x) {
      const uint8_t* a = px(x, row);
      const uint8_t* b = other.px(x, row);
      int diff = 0;
      for (int k = 0; k < 4; ++k) diff = std::max(diff, std::abs(int(a[k]) - int(b[k])));
      // One channel, alpha included, is enough to count the pixel; with `levels` 8 a gap of 8 is
      // still the same, 9 is not.
      if (diff > levels) ++changed;
    }
  }
  return changed / n;
}

double differs(const Pixels& a, eng::Vec2 pa, const Pixels& b, eng::Vec2 pb, float side) {
  return a.mean(square(pa, side)).differs(b.mean(square(pb, side)));
}

void expectRubbed(const std::vector<RubPlace>& places, const Pixels& rubbed, const Pixels& overlay,
                  const Pixels& before) {
  for (const RubPlace& p : places) {
    SCOPED_TRACE(p.where);
    const eng::Rect box = square(p.at, 8);
    // Where overlay and background look alike, the check below would pass either way. A failure
    // here also ends the function, leaving later places unchecked.
    ASSERT_GT(overlay.changedShare(before, box, 20), 0.9) << "the overlay cannot be told apart";
    EXPECT_LE(rubbed.changedShare(p.overlay_shows ? overlay : before, box, 8), 0.05);
  }
}
