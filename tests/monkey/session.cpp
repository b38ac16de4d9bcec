/*
 * Builds a monkey session as text in memory: one seeded generator feeds a writer that appends
 * script lines, and nothing is played here. session() writes a fixed opening, asks the writer for
 * random events, then adds the fixed way home and returns the whole text. The draws come from one
 * generator in sequence, so adding, removing or reordering a draw changes what follows it for an
 * existing seed. The standard leaves the distributions' algorithms open, so a seed may give other
 * lines under another standard library.
 */
#include "session.h"

#include <cstdio>
#include <random>

namespace monkey {

namespace {

// Where the chooser's signs take a tap, in design units.
constexpr struct {
  float x, y;
} kSigns[7] = {{}, {393, 920}, {597, 767}, {606, 469}, {371, 393}, {151, 503}, {166, 799}};

class Lines {
 public:
  explicit Lines(uint32_t seed) : rng_(seed) {}

  // One random event: a line or a few lines of script.
  void event() {
    // The bounds are cumulative, so the gap to the one before is the share in percent: drags get
    // 60 - 40 = 20, and a roll of 72 is the back key.
    const int roll = uniform(0, 99);
    if (roll < 25) return tap(anywhere());
    if (roll < 40) return tap(sideStrip());
    if (roll < 60) return drag();
    if (roll < 68) return twoFingers();
    if (roll < 72) return cancelled();
    if (roll < 77) return add("key back");
    if (roll < 81) return add("host back-confirm");
    if (roll < 85) return add("host reward");
    if (roll < 87) return scale();
    if (roll < 90) return backgroundAndBack();
    if (roll < 95) return add("wait " + num(real(0.05f, 1.5f)));
    add("frames " + std::to_string(uniform(1, 10)));
  }

  void add(const std::string& line) { text_ += line + "\n"; }
  const std::string& text() const { return text_; }

 private:
  struct Point {
    float x, y;
  };

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  static std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
  }
  static std::string at(Point p) { return num(p.x) + " " + num(p.y); }

  // A braced list is evaluated left to right, so x is drawn before y; as arguments of a plain call
  // their order would be open.
  Point anywhere() { return {real(0, 768), real(0, 1024)}; }
  // The tool buttons and panels stand along the sides.
  Point sideStrip() {
    const float x = uniform(0, 1) ? real(0, 130) : real(638, 768);
    return {x, real(0, 1024)};
  }

  void tap(Point p) { add("tap " + at(p)); }
  void drag() {
    const Point a = anywhere(), b = anywhere();
    add("drag " + at(a) + " " + at(b) + " " + num(real(0.1f, 0.8f)));
  }
  // Finger 1 goes from a to c while finger 2 goes from b to a. Both are lifted before the event
  // ends, so no touch carries over into the next one.
  void twoFingers() {
    const Point a = anywhere(), b = anywhere(), c = anywhere();
    add("down " + at(a) + " 1");
    add("frames 1");
    add("down " + at(b) + " 2");
    add("move " + at(c) + " 1");
    add("frames 1");
    add("up " + at(c) + " 1");
    add("move " + at(a) + " 2");
    add("frames 1");
    add("up " + at(a) + " 2");
    add("frames 1");
  }
  void cancelled() {
    const Point a = anywhere(), b = anywhere();
    add("down " + at(a));
    add("frames 1");
    add("move " + at(b));
    add("frames 1");
    add("cancel");
    add("frames 1");
  }
  void scale() {
    const int pick = uniform(0, 2);
    add(pick == 0 ? "host scale 0.9" : pick == 1 ? "host scale 1.0" : "host scale missing");
  }
  void backgroundAndBack() {
    add("background");
    add("frames " + std::to_string(uniform(1, 5)));
    add("foreground");
  }

  std::mt19937 rng_;
  std::string text_;
};

}  // namespace

// `sign` indexes kSigns directly, entry 0 being a blank, and must lie in 1..6.
std::string session(uint32_t seed, int sign, int events) {
  Lines lines(seed);
  lines.add("# monkey session, seed " + std::to_string(seed) + ", sign " + std::to_string(sign));
  lines.add("wait 0.5");
  lines.add("tap " + std::to_string(kSigns[sign].x) + " " + std::to_string(kSigns[sign].y));
  lines.add("wait 1.2");
  for (int i = 0; i < events; ++i) lines.event();
  // Home from wherever the session ended: an activity's back key works after its first
  // second, and a lock begun by the last touch is over by then.
  for (int i = 0; i < 2; ++i) {
    // From an activity, the first pass leads to the chooser and the second to the title.
    lines.add("wait 1.2");
    lines.add("key back");
    lines.add("host back-confirm");
  }
  lines.add("wait 1.2");
  return lines.text();
}

}  // namespace monkey
