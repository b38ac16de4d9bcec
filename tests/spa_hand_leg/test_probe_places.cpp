// Where the probes of the hand and the leg stand, and that every tool can reach each of them.
#include <set>

#include "spa_fixture.h"
#include "spa_hand_leg/probe_places.h"

namespace {

struct Landmark {
  int index;
  eng::Vec2 at;
};

void expect_places(const std::vector<eng::Vec2>& places, size_t n, eng::Vec2 lo, eng::Vec2 hi,
                   const std::vector<Landmark>& landmarks) {
  ASSERT_EQ(places.size(), n);
  std::set<std::pair<float, float>> seen;
  for (const eng::Vec2& p : places) {
    EXPECT_TRUE(seen.insert({p.x, p.y}).second) << p.x << "," << p.y;
    EXPECT_TRUE(p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) << p.x << "," << p.y;
  }
  for (const Landmark& l : landmarks) EXPECT_EQ(places[l.index - 1], l.at) << l.index;
}

TEST(ProbePlaces, UniqueInBoundsWithTheirLandmarks) {
  expect_places(spa::hand_probe_places(), 110, {9.616169f, 251.428833f}, {431.921143f, 410.167572f},
                {{1, {10.614547f, 410.167572f}},
                 {22, {369.024658f, 368.236603f}},
                 {23, {9.616169f, 392.197144f}},
                 {48, {431.921143f, 329.30069f}},
                 {49, {9.616169f, 372.230042f}},
                 {73, {418.942535f, 301.34668f}},
                 {74, {362.036163f, 303.343384f}},
                 {78, {282.167603f, 294.358185f}},
                 {79, {9.616169f, 352.262878f}},
                 {90, {219.271118f, 303.343384f}},
                 {91, {10.614547f, 333.294098f}},
                 {105, {402.968781f, 251.428833f}},
                 {106, {341.070648f, 287.36969f}},
                 {110, {406.962219f, 277.386108f}}});
  expect_places(spa::leg_probe_places(), 280, {54.542225f, 143.606277f}, {556.715759f, 516.99176f},
                {{1, {54.542225f, 463.080536f}},
                 {44, {556.715759f, 179.547119f}},
                 {45, {552.72229f, 171.560257f}},
                 {98, {68.519218f, 452.098572f}},
                 {129, {387.993408f, 284.374603f}},
                 {181, {148.387772f, 418.154449f}},
                 {198, {210.285904f, 516.99176f}},
                 {210, {215.277679f, 389.202087f}},
                 {230, {374.016418f, 143.606277f}},
                 {232, {386.995087f, 154.588196f}},
                 {280, {307.126526f, 246.437057f}}});
}

template <class S>
class ProbeReach : public SpaTest {};
TYPED_TEST_SUITE(ProbeReach, Twins);

// Every probe can be covered by every tool's contact with the finger inside the window. Each
// contact is put where a move of the finger in its step puts it, and the reach is swept with the
// offset that move shows; the boxes are those of the contact sprites as built.
TYPED_TEST(ProbeReach, EveryToolReachesEveryProbe) {
  TypeParam* s = this->template open<TypeParam>();
  ASSERT_EQ(s->probes.size(), Twin<TypeParam>::kProbes);
  struct Tool {
    const char* name;
    int button;  // 0: the soap step is open from the build
    eng::Sprite* contact;
    eng::Vec2 offset;  // from the finger
    bool meets_probes;
  };
  const std::vector<Tool> tools = {{"soap", 0, s->image_soapProbe, {0, 0}, true},
                                   // from the shower's top-right corner, which the finger holds
                                   {"shower", 3, s->image_showerProbe, {-100, -150}, true},
                                   {"towel", 4, s->image_towel, {0, 0}, true},
                                   {"razor", 5, s->image_razorProbe, {-30, 0}, false},
                                   {"painting hand", 6, s->image_handProbe[1], {50, 50}, true}};
  for (const Tool& tool : tools) {
    SCOPED_TRACE(tool.name);
    if (tool.button) s->Tool_clicked(s->tools.tool_item[tool.button]);
    // Far from every probe, hair and button.
    const eng::Vec2 finger{610, 800};
    this->down({600, 800});
    this->move(finger);
    this->up(finger);
    const eng::Vec2 offset = tool.contact->getPosition() - finger;
    EXPECT_EQ(offset, tool.offset);
    if (!tool.meets_probes) continue;
    std::vector<bool> reached(s->probes.size() + 1, false);
    for (int y = 0; y <= 1024; y += 4) {
      for (int x = 0; x <= 768; x += 4) {
        tool.contact->setPosition(eng::Vec2(float(x), float(y)) + offset);
        const eng::Rect box = tool.contact->getBoundingBox();
        for (int i = 1; i <= s->probes.size(); ++i) {
          reached[i] =
              reached[i] || s->probes.image_dummyBubble[i]->getBoundingBox().intersectsRect(box);
        }
      }
    }
    for (int i = 1; i <= s->probes.size(); ++i) EXPECT_TRUE(reached[i]) << "probe " << i;
    for (int i = 1; i <= s->probes.size(); ++i) {
      EXPECT_FALSE(s->probes.image_dummyBubble[i]->isVisible());
      EXPECT_TRUE(s->probes.is_dummyBubble[i]);
    }
  }
}

}  // namespace
