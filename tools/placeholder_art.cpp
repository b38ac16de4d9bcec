/*
 * Turns a textual look into pixels. Data runs from parse_look, which checks the text and builds a
 * Look, to draw_placeholder, which paints the shape on a transparent canvas and then lays the
 * marks over it. Shape painters overwrite pixels, mostly by asking inside/outside predicates how
 * much of each pixel is covered, while marks are blended onto what is there. label_box and
 * label_colour draw nothing; they tell a caller where text fits and in what shade. label_box
 * repeats the border sizes used by the button and frame painters, so those must change together.
 */
#include "placeholder_art.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace assets {
namespace {

// Edges are anti-aliased by testing a 4 x 4 grid of points inside each pixel.
constexpr int kSamples = 4;
constexpr int kMinLabelSide = 48;
// A button squeezed into a narrow strip by its neighbours (two buttons of one tool side by side)
// still names itself: it needs kMinLabelSide along its longer side only.
constexpr int kMinButtonLabelSide = 24;

// Clamping comes before the cast, so a value such as 260 becomes 255 instead of wrapping to 4.
std::uint8_t to_byte(double v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

// Alpha is kept, so a translucent shape gets an equally translucent border.
Rgba darker(Rgba c) {
  return {to_byte(c.r * 0.4), to_byte(c.g * 0.4), to_byte(c.b * 0.4), c.a};
}

// Scales the alpha the colour already has: alpha 128 at half coverage becomes 64.
Rgba with_alpha(Rgba c, double coverage) {
  c.a = to_byte(c.a * coverage);
  return c;
}

Rgba mix(Rgba from, Rgba to, double t) {
  return {to_byte(from.r + (to.r - from.r) * t), to_byte(from.g + (to.g - from.g) * t),
          to_byte(from.b + (to.b - from.b) * t), to_byte(from.a + (to.a - from.a) * t)};
}

// Fraction of the pixel's sample points for which `inside(x, y)` holds.
template <typename Inside>
double coverage(int px, int py, const Inside& inside) {
  int hits = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      // The points sit at 0.125, 0.375, 0.625 and 0.875 along each axis, so coverage comes in
      // steps of 1/16.
      if (inside(px + (sx + 0.5) / kSamples, py + (sy + 0.5) / kSamples)) ++hits;
    }
  }
  return static_cast<double>(hits) / (kSamples * kSamples);
}

// A filled shape with an optional inner part: pixels inside `outer` take `edge`, those also
// inside `inner` take `body`; partly covered pixels blend between them.
template <typename Outer, typename Inner>
void draw_bordered(Canvas& canvas, Rgba edge, Rgba body, const Outer& outer, const Inner& inner) {
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      const double out = coverage(x, y, outer);
      // Skipping leaves the pixel as it was and keeps the division below away from zero.
      if (out <= 0.0) continue;
      const double in = coverage(x, y, inner);
      // With 8 of 16 points in `outer` and 4 in `inner`, the colour is halfway between edge and
      // body and the alpha is halved. The cap at 1 matters where `inner` reaches past `outer`.
      canvas.at(x, y) = with_alpha(mix(edge, body, std::min(in / out, 1.0)), out);
    }
  }
}

// Returns a predicate that captures by value, so it stays valid after this call. dx and dy measure
// how far a point lies beyond the centre of the nearest corner arc and are 0 along the straight
// sides. In a 48 x 48 box with radius 8, point (1, 1) gives 49 + 49 > 64 and is cut off.
auto rounded_rect(double left, double top, double right, double bottom, double radius) {
  return [=](double x, double y) {
    if (x < left || x > right || y < top || y > bottom) return false;
    const double dx = std::max({left + radius - x, 0.0, x - (right - radius)});
    const double dy = std::max({top + radius - y, 0.0, y - (bottom - radius)});
    return dx * dx + dy * dy <= radius * radius;
  };
}

auto ellipse(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    // A negative radius must be caught here, because squaring below would hide its sign.
    if (rx <= 0.0 || ry <= 0.0) return false;
    const double nx = (x - cx) / rx;
    const double ny = (y - cy) / ry;
    return nx * nx + ny * ny <= 1.0;
  };
}

void draw_button(Canvas& c, Rgba colour) {
  const double side = std::min(c.width, c.height);
  const double radius = side / 6.0;
  const double border = std::max(2.0, std::round(side / 24.0));
  // The inner radius shrinks by the border width, so both arcs share a centre and the border keeps
  // its thickness round the corner.
  draw_bordered(c, darker(colour), colour, rounded_rect(0, 0, c.width, c.height, radius),
                rounded_rect(border, border, c.width - border, c.height - border,
                             std::max(radius - border, 0.0)));
}

void draw_oval(Canvas& c, Rgba colour) {
  const double rx = c.width / 2.0;
  const double ry = c.height / 2.0;
  // With no border the two ellipses coincide and the whole oval takes the body colour.
  const double border = std::min(c.width, c.height) >= 24 ? 2.0 : 0.0;
  draw_bordered(c, darker(colour), colour, ellipse(rx, ry, rx, ry),
                ellipse(rx, ry, rx - border, ry - border));
}

void draw_ring(Canvas& c, Rgba colour) {
  const double rx = c.width / 2.0;
  const double ry = c.height / 2.0;
  const auto outer = ellipse(rx, ry, rx, ry);
  const auto hole = ellipse(rx, ry, rx * 0.6, ry * 0.6);
  const auto ring = [&](double x, double y) { return outer(x, y) && !hole(x, y); };
  // Passing one predicate twice gives a shape without a border that still gets smooth edges.
  draw_bordered(c, colour, colour, ring, ring);
}

void draw_frame(Canvas& c, Rgba colour) {
  // Integer division: a 200 x 60 image gets a border of 10. label_box uses the same sum for its
  // band.
  const int border = std::max(2, std::min(c.width, c.height) / 6);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      if (x < border || y < border || x >= c.width - border || y >= c.height - border) {
        c.at(x, y) = colour;
      }
    }
  }
}

void draw_soft(Canvas& c, Rgba colour) {
  const double cx = c.width / 2.0;
  const double cy = c.height / 2.0;
  // Edge pixel centres lie half a pixel inside the rim; they get alpha 0.
  const double radius = std::min(cx, cy) - 0.5;
  // A small flat core keeps the centre pixels at full alpha; from there alpha falls linearly.
  const double core = radius * 0.1;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // For a 32 x 32 brush the radius is 15.5 and the core 1.55: pixel (24, 16) is about 8.5 from
      // the centre and gets roughly half alpha. The clamp flattens the core and clears the
      // corners.
      c.at(x, y) = with_alpha(colour, std::clamp((radius - d) / (radius - core), 0.0, 1.0));
    }
  }
}

void draw_star(Canvas& c, Rgba colour) {
  const double cx = c.width / 2.0;
  const double cy = c.height / 2.0;
  const double outer = std::min(cx, cy) - 1.0;
  const double inner = outer * 0.45;
  std::array<std::array<double, 2>, 10> corners{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    // Starts at the top, since y grows downwards, and steps 36 degrees, alternating between tips
    // and notches.
    const double angle = -std::numbers::pi / 2 + static_cast<double>(i) * std::numbers::pi / 5;
    corners[i] = {cx + r * std::cos(angle), cy + r * std::sin(angle)};
  }
  const auto inside = [&](double x, double y) {
    bool in = false;
    // Even-odd test: each outline edge crossed to the right of the point flips the answer. `j`
    // trails `i` and starts at the last corner, which closes the outline.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const auto& [xi, yi] = corners[i];
      const auto& [xj, yj] = corners[j];
      // The first comparison must stay first: it rejects horizontal edges, for which the division
      // would be by zero, and counts a corner shared by two edges only once.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
  draw_bordered(c, colour, colour, inside, inside);
}

void draw_mark(Canvas& c, const Mark& mark) {
  const Rgba ink{20, 20, 20, 255};
  const Rgba halo{255, 255, 255, 255};
  if (mark.kind == Mark::Kind::Dash) {
    // The dash is four rows high and twice `half` wide: 20 pixels by default. Parts off the canvas
    // are dropped by blend.
    const int half = mark.size > 0 ? mark.size : 10;
    for (int y = mark.y - 2; y < mark.y + 2; ++y) {
      for (int x = mark.x - half; x < mark.x + half; ++x) c.blend(x, y, ink);
    }
    return;
  }
  // A dark dot in a light halo shows on any colour.
  const double r = mark.size > 0 ? mark.size : std::max(3, std::min(c.width, c.height) / 25);
  const double cx = mark.x + 0.5;
  const double cy = mark.y + 0.5;
  const auto dot = ellipse(cx, cy, r, r);
  const auto rim = ellipse(cx, cy, r + 1.5, r + 1.5);
  // Must cover the rim, which extends 1.5 beyond the dot.
  const int reach = static_cast<int>(r) + 3;
  for (int y = mark.y - reach; y <= mark.y + reach; ++y) {
    for (int x = mark.x - reach; x <= mark.x + reach; ++x) {
      // The halo goes first so that the ink covers its middle.
      c.blend(x, y, with_alpha(halo, coverage(x, y, rim)));
      c.blend(x, y, with_alpha(ink, coverage(x, y, dot)));
    }
  }
}

int parse_int(std::string_view text, std::string_view whole) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it can't use, so the end check is what rejects
  // "3x". Empty text and overflow are reported through `ec`.
  if (ec != std::errc() || end != text.data() + text.size()) {
    throw std::invalid_argument("look \"" + std::string(whole) + "\": bad number \"" +
                                std::string(text) + "\"");
  }
  return value;
}

Rgba parse_colour(std::string_view hex, std::string_view whole) {
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  // The length check is needed because shorter hex such as "FFFFFF" would parse and shift the
  // channels.
  if (hex.size() != 8 || ec != std::errc() || end != hex.data() + hex.size()) {
    throw std::invalid_argument("look \"" + std::string(whole) + "\": colour must be RRGGBBAA");
  }
  return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

// Names match exactly, case included. A new shape needs an entry here, a larger array size and a
// case in draw_placeholder.
Shape parse_shape(std::string_view name, std::string_view whole) {
  static constexpr std::array<std::pair<std::string_view, Shape>, 8> kShapes{{
      {"fill", Shape::Fill},
      {"clear", Shape::Clear},
      {"button", Shape::Button},
      {"oval", Shape::Oval},
      {"ring", Shape::Ring},
      {"frame", Shape::Frame},
      {"soft", Shape::Soft},
      {"star", Shape::Star},
  }};
  for (const auto& [text, shape] : kShapes) {
    if (text == name) return shape;
  }
  throw std::invalid_argument("look \"" + std::string(whole) + "\": unknown shape \"" +
                              std::string(name) + "\"");
}

Mark parse_mark(std::string_view token, std::string_view whole) {
  Mark mark;
  std::string_view args;
  if (token.starts_with("dot=")) {
    mark.kind = Mark::Kind::Dot;
    args = token.substr(4);
  } else if (token.starts_with("dash=")) {
    mark.kind = Mark::Kind::Dash;
    args = token.substr(5);
  } else {
    throw std::invalid_argument("look \"" + std::string(whole) + "\": unknown mark \"" +
                                std::string(token) + "\"");
  }
  std::vector<int> numbers;
  while (!args.empty()) {
    const auto comma = args.find(',');
    // When no comma is left, substr takes the whole rest. An empty piece, as in "3,,4", is
    // rejected by parse_int.
    numbers.push_back(parse_int(args.substr(0, comma), whole));
    args = comma == std::string_view::npos ? std::string_view{} : args.substr(comma + 1);
  }
  if (numbers.size() < 2 || numbers.size() > 3) {
    throw std::invalid_argument("look \"" + std::string(whole) + "\": a mark needs X,Y[,SIZE]");
  }
  mark.x = numbers[0];
  mark.y = numbers[1];
  if (numbers.size() == 3) mark.size = numbers[2];
  return mark;
}

}  // namespace

void Canvas::blend(int x, int y, Rgba src) {
  // Dropping transparent sources also keeps `out_a` above zero for the division below.
  if (x < 0 || y < 0 || x >= width || y >= height || src.a == 0) return;
  Rgba& dst = at(x, y);
  const double sa = src.a / 255.0;
  const double da = dst.a / 255.0;
  // An opaque pixel stays opaque whatever is blended on it, and over a transparent pixel the
  // source colour comes through unchanged.
  const double out_a = sa + da * (1.0 - sa);
  const auto channel = [&](std::uint8_t s, std::uint8_t d) {
    return to_byte((s * sa + d * da * (1.0 - sa)) / out_a);
  };
  dst = {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), to_byte(out_a * 255)};
}

Look parse_look(std::string_view text) {
  std::vector<std::string_view> tokens;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = text.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    // find returns npos for the last token; min turns that into the end of the text.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    tokens.push_back(text.substr(start, end - start));
    pos = end;
  }
  if (tokens.size() < 2) {
    throw std::invalid_argument("look \"" + std::string(text) + "\": needs SHAPE RRGGBBAA");
  }
  Look look;
  look.shape = parse_shape(tokens[0], text);
  look.colour = parse_colour(tokens[1], text);
  for (std::size_t i = 2; i < tokens.size(); ++i) look.marks.push_back(parse_mark(tokens[i], text));
  return look;
}

Canvas draw_placeholder(const Look& look, int width, int height) {
  Canvas canvas(width, height);
  switch (look.shape) {
    case Shape::Fill:
      std::fill(canvas.pixels.begin(), canvas.pixels.end(), look.colour);
      break;
    case Shape::Clear:
      break;
    case Shape::Button:
      draw_button(canvas, look.colour);
      break;
    case Shape::Oval:
      draw_oval(canvas, look.colour);
      break;
    case Shape::Ring:
      draw_ring(canvas, look.colour);
      break;
    case Shape::Frame:
      draw_frame(canvas, look.colour);
      break;
    case Shape::Soft:
      draw_soft(canvas, look.colour);
      break;
    case Shape::Star:
      draw_star(canvas, look.colour);
      break;
  }
  for (const Mark& mark : look.marks) draw_mark(canvas, mark);
  return canvas;
}

Box label_box(const Look& look, int width, int height) {
  const int shorter = std::min(width, height);
  const int longer = std::max(width, height);
  // A 30 x 100 button gets a label, a 30 x 100 fill does not.
  const bool labelled = look.shape == Shape::Button
                            ? shorter >= kMinButtonLabelSide && longer >= kMinLabelSide
                            : shorter >= kMinLabelSide;
  if (!labelled) return {};
  const int side = std::min(width, height);
  switch (look.shape) {
    case Shape::Soft:
    case Shape::Star:
      return {};
    case Shape::Frame: {
      // The middle stays see-through, so the label sits in the top band.
      const int band = std::max(2, side / 6);
      return {band, 0, width - 2 * band, band};
    }
    case Shape::Button: {
      // The border width from draw_button plus a gap of 2: a shorter side of 120 gives 5 + 2 = 7.
      const int inset = static_cast<int>(std::max(2.0, std::round(side / 24.0))) + 2;
      return {inset, inset, width - 2 * inset, height - 2 * inset};
    }
    case Shape::Oval:
    case Shape::Ring: {
      // The largest centred rectangle inside the ellipse.
      const int w = static_cast<int>(width / std::numbers::sqrt2);
      const int h = static_cast<int>(height / std::numbers::sqrt2);
      return {(width - w) / 2, (height - h) / 2, w, h};
    }
    case Shape::Clear: {
      // Marks on a clear image sit near its middle line, so the label keeps to the bottom.
      const int band = height * 3 / 10;
      return {3, height - band, width - 6, band};
    }
    case Shape::Fill:
      break;
  }
  return {3, 3, width - 6, height - 6};
}

Rgba label_colour(const Look& look) {
  if (look.shape == Shape::Clear) return {30, 30, 30, 255};
  // Judge the colour as seen over a mid-grey scene, so translucent looks count as darker.
  const double a = look.colour.a / 255.0;
  const auto seen = [a](std::uint8_t c) { return c * a + 128.0 * (1.0 - a); };
  const double luma =
      0.299 * seen(look.colour.r) + 0.587 * seen(look.colour.g) + 0.114 * seen(look.colour.b);
  // Opaque 1E63C8 has a luma near 90 and takes white text. White at alpha 16 comes to about 136
  // and takes white as well, because the grey dominates.
  return luma > 140.0 ? Rgba{30, 30, 30, 255} : Rgba{255, 255, 255, 255};
}

}  // namespace assets
