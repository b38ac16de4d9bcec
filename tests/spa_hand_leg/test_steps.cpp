// The hand and leg spa as built, and their step machine: completions, washes, the razor, and
// the whole road of twelve steps with a finger sweeping the limb.
#include <set>
#include <type_traits>

#include "app/game_state.h"
#include "screens/settings_panel.h"
#include "spa_fixture.h"

namespace {

// The headless platform of this test program.
const bool kPlatform = registerHeadlessPlatform("spa_hand_leg");

constexpr eng::Vec2 kSoapContact{0, 0};
constexpr eng::Vec2 kShowerContact{-100, -150};
constexpr eng::Vec2 kHandContact{50, 50};
constexpr eng::Vec2 kRazorContact{-30, 0};

template <class S>
class Steps : public SpaTest {
 protected:
  S* s = nullptr;
  void SetUp() override {
    SpaTest::SetUp();
    s = open<S>();
  }
  bool open_step_done() const { return s->tool_state == 100; }
  // The finger rubs everything its tool's contact (at `offset`) can bring over the probes,
  // until the step in progress is done.
  void rub_probes(eng::Vec2 offset, const std::function<void()>& after = {}) {
    const auto [lo, hi] = finger_area(s, offset, 50);
    sweep(
        lo, hi, 30, [this] { return open_step_done(); }, after);
  }
  void shave() {
    eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (int k = 1; k <= 10; ++k) {
      const eng::Vec2 p = s->image_dustHair[k]->getPosition() - kRazorContact;
      lo = {std::min(lo.x, p.x - 40), std::min(lo.y, p.y - 40)};
      hi = {std::max(hi.x, p.x + 40), std::max(hi.y, p.y + 40)};
    }
    sweep(lo, hi, 30, [this] { return open_step_done(); });
  }
  void press(int button) {
    tap(s->tools.tool_menu[button]->getPosition());
    wait(1.1);
  }
  // Exactly button `k` is live (0: none).
  void expect_only_live(int k) {
    for (int b = 1; b <= 9; ++b) {
      EXPECT_EQ(s->tools.tool_menu[b]->isEnabled(), b == k) << "button " << b;
      EXPECT_EQ(s->tools.tool_item[b]->getOpacity(), b == k ? 255 : 150) << "button " << b;
    }
  }
  int glitters() { return countPrefix("audio", "effect play spa_glitter.mp3 once"); }
};
TYPED_TEST_SUITE(Steps, Twins);

// The layer from the back: which node lies in which layer, in which order, with which image,
// shown or hidden. A probe has no name of its own: its image stands for it.
TYPED_TEST(Steps, BuildStacksEveryPropInItsLayer) {
  auto* s = this->s;
  const bool hand = std::is_same_v<TypeParam, Hand_Spa_Playarea>;
  const auto image = [](const eng::Node* n) {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(n);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : std::string();
  };
  std::vector<std::string> drawn, hidden;
  for (const eng::Node* n : s->getChildren()) {
    const std::string name = n->getName().empty() ? image(n) : n->getName();
    drawn.push_back(std::to_string(n->getLocalZOrder()) + " " + name);
    if (!n->isVisible()) hidden.push_back(name);
  }
  std::vector<std::string> stack = {"-1 image_eraser",  "0 image_bg",         "0 image_waterBowl",
                                    "0 image_char",     "0 image_panelRight", "0 image_panelLeft",
                                    "1 image_dirtyMask"};
  const auto each = [&](std::vector<std::string>& to, const std::string& prefix, int n) {
    for (int k = 1; k <= n; ++k) to.push_back(prefix + "[" + std::to_string(k) + "]");
  };
  each(stack, "1 image_dustHair", 10);
  each(stack, "1 image_waterDrop", 10);
  stack.push_back("1 image_soapMask");
  each(stack, "1 image_mask", 4);
  each(stack, "1 image_handProbe", 4);
  stack.insert(stack.end(), {"3 render_texture", "5 Setting_Playarea"});
  stack.insert(stack.end(), Twin<TypeParam>::kProbes, "10 fire.png");
  stack.insert(stack.end(),
               {"10 image_soapProbe", "10 image_soap", "10 image_showerProbe", "10 image_shower",
                "10 image_towel", "10 image_razor", "10 image_razorProbe"});
  each(stack, "10 image_hand", 4);
  each(stack, "100 tool_menu", 9);
  EXPECT_EQ(drawn, stack);

  std::vector<std::string> invisible(Twin<TypeParam>::kProbes, "fire.png");
  invisible.push_back("image_soapMask");
  each(invisible, "image_mask", 4);
  each(invisible, "image_handProbe", 4);
  invisible.insert(invisible.end(), {"image_soapProbe", "image_showerProbe", "image_razorProbe"});
  EXPECT_EQ(std::multiset<std::string>(hidden.begin(), hidden.end()),
            std::multiset<std::string>(invisible.begin(), invisible.end()));

  const std::string spa = hand ? "handspa_" : "legspa_";
  const char* star = "1471709227_Star Red.png";
  std::vector<std::pair<const eng::Node*, std::string>> images = {
      {s->image_bg, hand ? "Hand-spa-view-bg.png" : "Leg-spa-view-bg.png"},
      {s->image_waterBowl, spa + "Water-Bowl.png"},
      {s->image_char, hand ? "HandSpa_Char.png" : "LegSpa_Char.png"},
      {s->image_dirtyMask, spa + "dirty-mask.png"},
      {s->image_soapMask, spa + "Soap-Mask.png"},
      {s->image_razor, spa + "Razer-Use.png"},
      {s->image_panelRight, "Leg_spa_panel.png"},
      {s->image_panelLeft, "Leg_spa_panel2.png"},
      {s->cover.image_eraser, "fire.png"},
      {s->image_soapProbe, "legspa_Drop.png"},
      {s->image_soap, "face_spa_soap.png"},
      {s->image_showerProbe, star},
      {s->image_shower, "Shower-use.png"},
      {s->image_towel, "legspa_towel-use.png"},
      {s->image_razorProbe, star}};
  for (int k = 1; k <= 4; ++k) {
    images.push_back({s->image_mask[k], spa + "Mask-" + std::to_string(k) + ".png"});
    images.push_back({s->image_hand[k], "Hand-use.png"});
    images.push_back({s->image_handProbe[k], star});
  }
  for (int k = 1; k <= 10; ++k) {
    images.push_back({s->image_dustHair[k], "legspa_dusthair.png"});
    images.push_back({s->image_waterDrop[k], "Water_Drop.png"});
  }
  for (const auto& [node, file] : images) EXPECT_EQ(image(node), file) << node->getName();
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(s->tools.tool_item[k]->getTag(), k);
  }
  const Setting_Playarea* panel = hand ? Setting_Playareahandspa : Setting_Playarealegspa;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getParent(), static_cast<eng::Node*>(s));

  // The drops are shown but of no size; in the hand spa each stands on its hair, in the leg
  // spa none does. The shower is placed by its top-right corner, the probes are 10 % larger
  // on the arm, and every tool rests off the screen.
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(s->image_waterDrop[k]->getScaleX(), 0.0f);
    EXPECT_EQ(s->image_waterDrop[k]->getScaleY(), 0.0f);
    EXPECT_EQ(s->image_waterDrop[k]->getPosition() == s->image_dustHair[k]->getPosition(), hand)
        << k;
  }
  EXPECT_EQ(s->image_shower->getAnchorPoint(), eng::Vec2(1, 1));
  EXPECT_FLOAT_EQ(s->probes.image_dummyBubble[1]->getScaleX(), hand ? 1.1f : 1.0f);
  for (const eng::Node* tool :
       {s->image_soap, s->image_shower, s->image_towel, s->image_razor, s->image_hand[1]}) {
    EXPECT_FALSE(tool->getBoundingBox().intersectsRect({0, 0, 768, 1024})) << tool->getName();
  }
}

TYPED_TEST(Steps, RubCompletesAtTheThresholdExactlyOnce) {
  auto* s = this->s;
  const int threshold = Twin<TypeParam>::kThreshold;
  this->rub_probes(kSoapContact);
  ASSERT_EQ(s->tool_state, 100);
  EXPECT_EQ(this->count("log", "Dummy_bubble_count=" + std::to_string(threshold)), 1);
  EXPECT_EQ(this->count("log", "Dummy_bubble_count=" + std::to_string(threshold + 1)), 0);
  EXPECT_EQ(this->glitters(), 1);
  EXPECT_EQ(this->count("particle", "create like.plist"), 1);
  EXPECT_EQ(this->count("target", "clear"), 1);
  EXPECT_TRUE(s->image_soapMask->isVisible());
  // The probes still under the soap when it completed are not counted: all armed again.
  EXPECT_EQ(s->probes.Dummy_bubble_count, 0);
  for (int i = 1; i <= s->probes.size(); ++i) EXPECT_TRUE(s->probes.is_dummyBubble[i]) << i;
  this->expect_only_live(3);
  EXPECT_EQ(s->tools.tool_item[3]->getNumberOfRunningActions(), 1u);

  // More rubbing does nothing; the soap has left on its own line.
  const float y = s->image_soap->getPositionY();
  this->drag({100, 300}, {400, 300}, 10);
  EXPECT_EQ(this->glitters(), 1);
  this->wait(2.0);
  EXPECT_EQ(s->image_soap->getPosition(), eng::Vec2(1024, y));
  EXPECT_EQ(s->image_soapProbe->getPosition(), eng::Vec2(1024, y));
}

// The first wash fades the foam one step per newly covered probe and takes the dirt with it
// once the foam is at 9 or below; the completion clears both in any case.
TYPED_TEST(Steps, FirstWashFadesFoamAndDirtProbeByProbe) {
  auto* s = this->s;
  this->rub_probes(kSoapContact);
  this->press(3);
  ASSERT_EQ(s->image_soapMask->getOpacity(), 255);
  int checked = 0;
  this->rub_probes(kShowerContact, [&] {
    if (s->tool_state != 2) return;
    const int covered = s->probes.Dummy_bubble_count;
    const int foam = covered <= 246 ? 255 - covered : 0;
    ASSERT_EQ(s->image_soapMask->getOpacity(), foam) << covered;
    ASSERT_EQ(s->image_dirtyMask->getOpacity(), foam ? 255 : 0) << covered;
    checked += covered > 0;
  });
  EXPECT_GT(checked, 0);
  EXPECT_EQ(s->tool_state, 100);
  EXPECT_EQ(s->image_soapMask->getOpacity(), 0);
  EXPECT_EQ(s->image_dirtyMask->getOpacity(), 0);
  this->expect_only_live(4);
  // The drops grow to (nearly) full size.
  this->wait(2.0);
  EXPECT_GT(s->image_waterDrop[1]->getScale(), 0.9f);
}

TYPED_TEST(Steps, OneRazorMoveTakesSeveralHairsAndTheTenthCompletesOnce) {
  auto* s = this->s;
  s->Tool_clicked(s->tools.tool_item[5]);
  this->wait(1.1);
  // The finger point whose razor contact meets the most hairs at once.
  eng::Vec2 best;
  int most = 0;
  for (int y = 100; y < 600; y += 2) {
    for (int x = 0; x < 600; x += 2) {
      s->image_razorProbe->setPosition(eng::Vec2(float(x), float(y)) + kRazorContact);
      int n = 0;
      for (int k = 1; k <= 10; ++k) {
        n += s->image_dustHair[k]->getBoundingBox().intersectsRect(
            s->image_razorProbe->getBoundingBox());
      }
      if (n > most) {
        most = n;
        best = {float(x), float(y)};
      }
    }
  }
  ASSERT_GE(most, 2);
  std::vector<eng::Vec2> hairs;
  for (int k = 1; k <= 10; ++k) hairs.push_back(s->image_dustHair[k]->getPosition());
  eng::Trace::get().clear();
  this->down(best - eng::Vec2(5, 0));
  this->move(best);
  EXPECT_EQ(s->dustHair_count, most);
  EXPECT_EQ(this->countPrefix("audio", "effect play"), 0);
  this->up(best);
  // Those taken fall 300 units while they fade out; the others stay.
  this->wait(1.0);
  for (int k = 1; k <= 10; ++k) {
    const bool taken = !s->is_dustHair[k];
    EXPECT_EQ(s->image_dustHair[k]->getPosition(), hairs[k - 1] - eng::Vec2(0, taken ? 300 : 0))
        << k;
    EXPECT_EQ(s->image_dustHair[k]->getOpacity(), taken ? 0 : 255) << k;
  }

  this->shave();
  EXPECT_EQ(s->dustHair_count, 10);
  EXPECT_EQ(s->tool_state, 100);
  this->expect_only_live(6);
  EXPECT_EQ(this->glitters(), 1);
  // The hairs fly off and fade, keeping their boxes, but never count again.
  this->drag(best, best + eng::Vec2(10, 0), 3);
  EXPECT_EQ(s->dustHair_count, 10);
  EXPECT_EQ(this->glitters(), 1);
}

// Every step in order, each by sweeping the finger over the limb: each completes with its burst
// in the middle of the screen, opens the next button, and the last one leaves every button
// dimmed. Each wash fades its own overlay probe by probe (the first cream still on, else the
// foam) and leaves the others as they were.
TYPED_TEST(Steps, TwelveStepsCompleteInOrder) {
  auto* s = this->s;
  struct Row {
    int button;  // 0: the soap step is open from the build
    int tool_state;
    int next;
    int washed;  // the overlay a shower fades: 0 the foam, k cream k; -1 no wash
  };
  const std::vector<Row> road = {{0, 1, 3, -1}, {3, 2, 4, 0}, {4, 3, 5, -1}, {5, 4, 6, -1},
                                 {6, 5, 3, -1}, {3, 2, 7, 1}, {7, 6, 3, -1}, {3, 2, 8, 2},
                                 {8, 7, 3, -1}, {3, 2, 9, 3}, {9, 8, 3, -1}, {3, 2, 0, 4}};
  const std::vector<eng::Sprite*> overlays = {s->image_soapMask, s->image_mask[1], s->image_mask[2],
                                              s->image_mask[3], s->image_mask[4]};
  int done = 0;
  for (const Row& row : road) {
    SCOPED_TRACE("step " + std::to_string(done + 1));
    if (row.button) this->press(row.button);
    ASSERT_EQ(s->tool_state, row.tool_state);
    std::vector<int> before;
    before.reserve(overlays.size());
    for (const eng::Sprite* o : overlays) before.push_back(o->getOpacity());
    int faded = 0;
    const auto fade = [&] {
      if (s->tool_state != 2) return;
      const int covered = s->probes.Dummy_bubble_count;
      for (size_t k = 0; k < overlays.size(); ++k) {
        const int want =
            static_cast<int>(k) == row.washed ? (covered <= 246 ? 255 - covered : 0) : before[k];
        ASSERT_EQ(overlays[k]->getOpacity(), want) << "overlay " << k << " at " << covered;
      }
      faded = std::max(faded, covered);
    };
    switch (row.tool_state) {
      case 1:
      case 3:
        this->rub_probes(kSoapContact);
        break;
      case 2:
        this->rub_probes(kShowerContact, fade);
        EXPECT_GT(faded, 50);
        break;
      case 4:
        this->shave();
        break;
      default:
        this->rub_probes(kHandContact);
        break;
    }
    ASSERT_EQ(s->tool_state, 100);
    EXPECT_EQ(this->glitters(), ++done);
    ASSERT_NE(s->image_particle, nullptr);
    EXPECT_EQ(s->image_particle->getPosition(), eng::Vec2(384, 512));
    EXPECT_EQ(s->image_particle->getLocalZOrder(), 100);
    this->expect_only_live(row.next);
    if (done == 3) {
      // The towel dried the drops away.
      this->wait(1.0);
      EXPECT_EQ(s->image_waterDrop[1]->getOpacity(), 0);
    }
  }
  for (int k = 1; k <= 4; ++k) {
    EXPECT_FALSE(s->is_maskOn[k]);
    EXPECT_EQ(s->image_mask[k]->getOpacity(), 0);
  }
  this->wait(2.0);
  EXPECT_EQ(s->image_waterDrop[1]->getOpacity(), 0);
}

}  // namespace
