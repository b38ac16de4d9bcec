// What the player sees of the two painting steps: taking the tool leaves the picture as it was
// (the cover holds everything that showed, the glow too), rubbing shows the mask only where the
// tool's stamps went, and a tool taken again after an early release shows the whole mask at once.
#include "back_fixture.h"
#include "engine/sprite.h"

namespace {

struct PaintingTool {
  const char* name;
  eng::Sprite* backspa_playarea::*tool;
  // Where its eraser stamps lie from the finger.
  eng::Vec2 stamp_offset;
};

void PrintTo(const PaintingTool& t, std::ostream* os) {
  *os << t.name;
}

class BackLooksTest : public BackSpaTest, public testing::WithParamInterface<PaintingTool> {
 protected:
  // The purple step as the pour opens it; the orange one as the rub leaves the back, with the
  // glow at full strength.
  backspa_playarea* openStep() {
    backspa_playarea* s = open();
    if (GetParam().tool == &backspa_playarea::image_hand) {
      pour(s);
    } else {
      s->rub_state = 2;
      s->orange_state = 1;
      s->image_rubEffect->setOpacity(255);
      s->image_rubButton->setOpacity(200);
      step();
    }
    return s;
  }
  // The frame with the cover taken away: what lies under it.
  static Pixels underTheCover(backspa_playarea* s) {
    s->cover.render_texture->setVisible(false);
    Pixels live = shown();
    s->cover.render_texture->setVisible(true);
    return live;
  }
};

TEST_P(BackLooksTest, TakingTheToolChangesNothingAndRubbingShowsWhatLiesUnderItsPath) {
  backspa_playarea* s = openStep();
  eng::Sprite* tool = s->*GetParam().tool;
  const eng::Rect back = s->image_char->getBoundingBox();
  const Pixels before = shown();
  down(tool->getPosition());
  ASSERT_EQ(tool->getOpacity(), 250);
  // The mask is shown under the snapshot: the back looks as it did, the drops and the glow too.
  EXPECT_LT(shown().changedShare(before, back, 5), 0.001);

  // Along y 250 over the back, then away to the lower right so the tool hides neither spot.
  moves(tool->getPosition(), {300, 250}, 10);
  moves({300, 250}, {500, 250}, 20);
  moves({500, 250}, {650, 150}, 10);
  const Pixels rubbed = shown();
  const Pixels under = underTheCover(s);
  // Boxes wide enough, sampled as their means, that no single pixel of a label decides.
  const eng::Rect on_path = square(eng::Vec2(400, 250) + GetParam().stamp_offset, 12);
  const eng::Rect off_path = square({350, 480}, 12);
  EXPECT_GT(rubbed.mean(on_path).differs(before.mean(on_path)), 30) << "the mask shows";
  EXPECT_LE(rubbed.mean(on_path).differs(under.mean(on_path)), 6) << "as it lies under the cover";
  EXPECT_LE(rubbed.mean(off_path).differs(before.mean(off_path)), 6) << "the cover stays";
  EXPECT_GT(under.mean(off_path).differs(before.mean(off_path)), 30) << "over the mask";
  up({650, 150});
}

// Put down early, the tool waits on the back (the brush too, not on its jar) at full opacity
// with the progress kept; taken again it captures anew with its mask already showing, so the
// whole mask appears at once.
TEST_P(BackLooksTest, AnEarlyReleaseKeepsTheProgressAndTheRetakeShowsTheWholeMask) {
  backspa_playarea* s = openStep();
  eng::Sprite* tool = s->*GetParam().tool;
  down(tool->getPosition());
  moves(tool->getPosition(), {300, 250}, 6);
  const int covered = s->probes.Dummy_bubble_count;
  ASSERT_GT(covered, 0);
  up({300, 250});
  EXPECT_EQ(s->purple_hold + s->orange_hold, 0);
  EXPECT_EQ(tool->getOpacity(), 255);
  wait(0.5);
  expect_near(tool->getPosition(), {400, 350});
  EXPECT_EQ(s->probes.Dummy_bubble_count, covered);

  // Far from the stroke the cover still hides the mask, until the retake.
  const eng::Rect untouched = square({520, 250}, 12);
  const Pixels before = shown();
  down(tool->getPosition());
  EXPECT_EQ(s->purple_hold + s->orange_hold, 1);
  EXPECT_GT(shown().mean(untouched).differs(before.mean(untouched)), 30);
  EXPECT_EQ(s->probes.Dummy_bubble_count, covered);
  up(tool->getPosition());
}

INSTANTIATE_TEST_SUITE_P(
    Tools, BackLooksTest,
    testing::Values(PaintingTool{"hand", &backspa_playarea::image_hand, {50, 60}},
                    PaintingTool{"brush", &backspa_playarea::image_orangeBrush, {0, -30}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
