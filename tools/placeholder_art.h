#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace assets {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// Straight (not premultiplied) RGBA pixels, row by row from the top-left corner.
struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;

  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
  Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // Porter-Duff "over" of a straight-alpha colour onto one pixel; ignores points off the canvas.
  void blend(int x, int y, Rgba src);
};

enum class Shape {
  Fill,    // the whole rectangle in one colour
  Clear,   // fully transparent; only the marks are drawn
  Button,  // rounded rectangle with a dark border
  Oval,    // ellipse touching the four edges, thin dark border
  Ring,    // elliptic ring with a transparent middle
  Frame,   // rectangular border with a transparent middle
  Soft,    // round brush: alpha 255 at the centre falling to 0 at the rim
  Star,    // five-pointed star on transparent
};

// A small spot showing where the game aims an offset (nozzle, fingertip, eye...).
struct Mark {
  enum class Kind { Dot, Dash } kind = Kind::Dot;
  int x = 0;
  int y = 0;
  int size = 0;  // dot radius or dash half-length; 0 picks one from the image size
};

struct Look {
  Shape shape = Shape::Fill;
  Rgba colour;
  std::vector<Mark> marks;
};

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

// Parses "SHAPE RRGGBBAA [dot=X,Y[,R]] [dash=X,Y,HALF]..."; throws std::invalid_argument.
Look parse_look(std::string_view text);

Canvas draw_placeholder(const Look& look, int width, int height);

// Where a label may go, or an empty box when the image carries none (small images, the brush,
// the star).
Box label_box(const Look& look, int width, int height);

// Dark or light text, whichever reads better on the look's colour.
Rgba label_colour(const Look& look);

}  // namespace assets
