#include "spa_hand_leg/probe_places.h"

#include <initializer_list>

namespace spa {

namespace {

// Probes first..last evenly spaced on the line from `from` to `to`, both ends included.
struct Lane {
  int first, last;
  eng::Vec2 from, to;
};

std::vector<eng::Vec2> lay_out(int count, std::initializer_list<Lane> lanes) {
  std::vector<eng::Vec2> places(count);
  for (const Lane& lane : lanes) {
    const int steps = lane.last - lane.first;
    for (int i = lane.first; i <= lane.last; ++i) {
      const float t =
          steps == 0 ? 0.0f : static_cast<float>(i - lane.first) / static_cast<float>(steps);
      // The last probe stands exactly on the lane's end.
      places[i - 1] = i == lane.last ? lane.to : lane.from + (lane.to - lane.from) * t;
    }
  }
  return places;
}

}  // namespace

// Five rows start at the arm's left edge and run right and slightly down; a short row runs
// back leftwards under the second-last, and another sits at the lower right.
const std::vector<eng::Vec2>& hand_probe_places() {
  static const std::vector<eng::Vec2> places =
      lay_out(110, {
                       {1, 22, {10.614547f, 410.167572f}, {369.024658f, 368.236603f}},
                       {23, 48, {9.616169f, 392.197144f}, {431.921143f, 329.30069f}},
                       {49, 73, {9.616169f, 372.230042f}, {418.942535f, 301.34668f}},
                       {74, 78, {362.036163f, 303.343384f}, {282.167603f, 294.358185f}},
                       {79, 90, {9.616169f, 352.262878f}, {219.271118f, 303.343384f}},
                       {91, 105, {10.614547f, 333.294098f}, {402.968781f, 251.428833f}},
                       {106, 110, {341.070648f, 287.36969f}, {406.962219f, 277.386108f}},
                   });
  return places;
}

// Passes back and forth along the leg from its upper left to its lower right, a band along the
// top at the left, a steep lane down the shin and two lanes filling the lower middle.
const std::vector<eng::Vec2>& leg_probe_places() {
  static const std::vector<eng::Vec2> places =
      lay_out(280, {
                       {1, 44, {54.542225f, 463.080536f}, {556.715759f, 179.547119f}},
                       {45, 45, {552.72229f, 171.560257f}, {552.72229f, 171.560257f}},
                       {46, 98, {545.0f, 205.0f}, {68.519218f, 452.098572f}},
                       {99, 129, {75.0f, 425.0f}, {387.993408f, 284.374603f}},
                       {130, 181, {540.0f, 232.0f}, {148.387772f, 418.154449f}},
                       {182, 198, {62.0f, 476.0f}, {210.285904f, 516.99176f}},
                       {199, 209, {228.0f, 510.0f}, {372.0f, 476.0f}},
                       {210, 230, {215.277679f, 389.202087f}, {374.016418f, 143.606277f}},
                       {231, 232, {381.0f, 149.0f}, {386.995087f, 154.588196f}},
                       {233, 256, {90.0f, 330.0f}, {470.0f, 165.0f}},
                       {257, 280, {110.0f, 365.0f}, {307.126526f, 246.437057f}},
                   });
  return places;
}

}  // namespace spa
