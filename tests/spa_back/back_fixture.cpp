/*
 * Plays the back spa through touches alone, reading finger targets from the screen's own sprites
 * and probes. Each helper presses on a tool, drags it in small moves, lifts it and waits for what
 * follows. The painting and washing helpers watch a state field of the screen and stop once it
 * reads 2. play_step ties the helpers to step numbers, and play_up_to runs them in order, since a
 * step opens only after the one before it.
 */
#include "back_fixture.h"

#include <algorithm>

#include "engine/sprite.h"

namespace {
const bool kPlatform = registerHeadlessPlatform("spa_back");
}  // namespace

void BackSpaTest::pour(backspa_playarea* s) {
  down(s->image_purpleBottle->getPosition());
  moves(s->image_purpleBottle->getPosition(), s->image_pourTarget->getPosition(), 10);
  up(s->image_pourTarget->getPosition());
  wait(2.3);
}

eng::Vec2 BackSpaTest::sweep_probes(backspa_playarea* s, eng::Vec2 from, eng::Vec2 star_offset,
                                    const std::function<bool()>& done) {
  // Starts inside out, so the first probe sets both corners.
  eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (int i = 1; i <= s->probes.size(); ++i) {
    const eng::Vec2 p = s->probes.image_dummyBubble[i]->getPosition();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // From star places to finger places: with an offset of 50, a probe at x 400 needs the finger at
  // 350.
  lo = lo - star_offset;
  hi = hi - star_offset;
  // Rows 100 apart and moves 20 long: the star and a probe meet within 64 of each other.
  eng::Vec2 at = from;
  bool left_to_right = true;
  // The extra 50 keeps the last row within 50 of the topmost probes: a span of 290 gets rows at 0,
  // 100, 200 and 300. done() is asked between rows, so a row once begun is finished.
  for (float y = lo.y; y <= hi.y + 50 && !done(); y += 100) {
    const eng::Vec2 a{left_to_right ? lo.x - 20 : hi.x + 20, y};
    const eng::Vec2 b{left_to_right ? hi.x + 20 : lo.x - 20, y};
    // At least one move, as a distance under 20 would round down to none.
    moves(at, a, std::max(1, static_cast<int>(at.distance(a) / 20)));
    moves(a, b, static_cast<int>(a.distance(b) / 20));
    at = b;
    left_to_right = !left_to_right;
  }
  return at;
}

// state must be the screen's own field, not a copy, because the sweep rereads it through the
// reference.
void BackSpaTest::paint(backspa_playarea* s, eng::Sprite* tool, eng::Vec2 star_offset,
                        const int& state) {
  const eng::Vec2 start = tool->getPosition();
  down(start);
  const eng::Vec2 end = sweep_probes(s, start, star_offset, [&state] { return state == 2; });
  up(end);
  wait(1.1);
}

// The spray meets the mask from the first moves; the finger goes back and forth over the back
// until the mask is gone.
void BackSpaTest::shower(eng::Sprite* button, eng::Vec2 spray_offset, const int& state) {
  // Here the offset leads from the spot to the finger, the reverse of paint: {100, 150} puts the
  // finger at (480, 480) to wash (380, 330).
  const eng::Vec2 start = button->getPosition();
  down(start);
  const eng::Vec2 a = eng::Vec2(380, 330) + spray_offset, b = eng::Vec2(450, 400) + spray_offset;
  moves(start, a, 10);
  for (int i = 0; i < 20 && state != 2; ++i) moves(i % 2 ? b : a, i % 2 ? a : b, 5);
  up(a);
  wait(1.1);
}

void BackSpaTest::rub(backspa_playarea* s) {
  const eng::Vec2 start = s->image_rubButton->getPosition();
  down(start);
  const eng::Vec2 a{380, 330}, b{450, 400};
  moves(start, a, 10);
  // The cap of 40 passes ends the loop even if the state never reaches 2.
  for (int i = 0; i < 40 && s->rub_state != 2; ++i) moves(i % 2 ? b : a, i % 2 ? a : b, 5);
  up(a);
  wait(1.1);
}

void BackSpaTest::wiggle(eng::Vec2 finger, int n) {
  for (int i = 0; i < n; ++i) move(finger + eng::Vec2(i % 2 ? 10.0f : 0.0f, 0));
}

void BackSpaTest::drop_ice(backspa_playarea* s, eng::Vec2 at) {
  const eng::Vec2 bowl = s->image_iceBowlIce->getPosition();
  down(bowl);
  moves(bowl, at, 5);
  up(at);
}

void BackSpaTest::play_step(backspa_playarea* s, int n) {
  switch (n) {
    case 1:
      pour(s);
      break;
    case 2:
      paint(s, s->image_hand, {50, 50}, s->purple_state);
      break;
    case 3:
      shower(s->image_showerButton, {100, 150}, s->shower_state);
      break;
    case 4:
      rub(s);
      break;
    case 5:
      paint(s, s->image_orangeBrush, {-50, -10}, s->orange_state);
      break;
    case 6:
      shower(s->image_orangeShowerButton, {100, 50}, s->orange_shower_state);
      break;
    case 7:
      // One piece for each of the six rings, then a single wait for them all.
      for (int k = 1; k <= 6; ++k) drop_ice(s, s->image_iceRing[k]->getPosition());
      wait(1.1);
      break;
    default:
      break;
  }
}

void BackSpaTest::play_up_to(backspa_playarea* s, int last_step) {
  for (int n = 1; n <= last_step; ++n) play_step(s, n);
}
