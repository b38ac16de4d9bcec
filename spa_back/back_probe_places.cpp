#include "spa_back/back_probe_places.h"

namespace back_spa {

namespace {

// Only each band's ends are fixed; the probes between them are spread evenly along the band.
struct Band {
  int probes;
  eng::Vec2 first;
  eng::Vec2 last;
};

constexpr Band kBands[] = {
    {8, {418.942535f, 504.013153f}, {528.761780f, 405.175812f}},
    {9, {396.978607f, 499.021362f}, {522.771606f, 378.220154f}},
    {8, {385.996735f, 477.057495f}, {503.802856f, 357.254700f}},
    {8, {371.021362f, 455.093658f}, {483.835663f, 321.313812f}},
    {7, {363.034515f, 430.134735f}, {459.875092f, 324.308868f}},
    {7, {351.054230f, 403.179108f}, {466.863617f, 294.358185f}},
    {7, {350.055878f, 376.223450f}, {450.889923f, 276.387756f}},
    {7, {339.073944f, 356.256317f}, {437.911285f, 255.422272f}},
    {6, {336.078857f, 333.294098f}, {413.950714f, 248.433762f}},
    {7, {325.096954f, 315.323700f}, {418.942535f, 222.476471f}},
    {6, {314.115021f, 295.356537f}, {392.985229f, 214.489609f}},
    {5, {300.138031f, 278.384460f}, {349.057526f, 222.476471f}},
    {3, {296.144592f, 257.418976f}, {326.095276f, 227.468262f}},
};

std::vector<eng::Vec2> spread() {
  std::vector<eng::Vec2> places;
  for (const Band& band : kBands) {
    for (int j = 0; j < band.probes; ++j) {
      // The last probe takes the band's end exactly, not an interpolated neighbour of it.
      if (j == band.probes - 1) {
        places.push_back(band.last);
        continue;
      }
      const float t = static_cast<float>(j) / static_cast<float>(band.probes - 1);
      places.push_back(band.first + (band.last - band.first) * t);
    }
  }
  return places;
}

}  // namespace

const std::vector<eng::Vec2>& back_probe_places() {
  static const std::vector<eng::Vec2> places = spread();
  return places;
}

}  // namespace back_spa
