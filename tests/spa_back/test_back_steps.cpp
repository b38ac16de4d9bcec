// The back spa's steps one by one: which tool reacts when, the pour, painting and its stroke,
// the showers' and the rub's counters, the input locks, the ice's opacity machine, the tattoos,
// two fingers and the loop sounds.
#include <cmath>

#include "app/game_state.h"
#include "back_fixture.h"
#include "engine/audio.h"
#include "engine/image_cache.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "screens/activity_chooser.h"

namespace {

TEST_F(BackSpaTest, OnlyTheOpenStepsToolReacts) {
  backspa_playarea* s = open();
  const std::vector<eng::Vec2> others = {
      s->image_showerButton->getPosition(),   s->image_rubButton->getPosition(),
      s->image_orangeBrush->getPosition(),    s->image_orangeShowerButton->getPosition(),
      s->image_iceBowlIce->getPosition(),     s->image_tattooBox->getPosition(),
      s->image_tattooChoice[3]->getPosition()};
  for (const eng::Vec2& p : others) tap(p);
  EXPECT_EQ(plays("click.mp3"), 0);
  EXPECT_EQ(s->image_tattoo->getScale(), 0.0f);
  EXPECT_EQ(s->shower_hold + s->rub_hold + s->orange_hold + s->ice_hold, 0);

  pour(s);
  eng::Trace::get().clear();
  tap(s->image_purpleBottle->getPosition());
  tap(s->image_iceBowlIce->getPosition());
  tap(s->image_showerButton->getPosition());
  EXPECT_EQ(plays("click.mp3"), 0);
  tap(s->image_hand->getPosition());
  EXPECT_EQ(plays("click.mp3"), 1);
}

TEST_F(BackSpaTest, AShortDragSlidesHomeAndThePourHappensWithinTheMove) {
  backspa_playarea* s = open();
  const eng::Vec2 home = s->image_purpleBottle->getPosition();
  down(home);
  moves(home, {300, 700}, 5);
  up({300, 700});
  wait(0.5);
  expect_near(s->image_purpleBottle->getPosition(), home);
  EXPECT_EQ(s->bottle_state, 1);

  // Taken again at once, it pours the moment its box meets the target, finger still down.
  down(home);
  eng::Trace::get().clear();
  const eng::Vec2 target = s->image_pourTarget->getPosition();
  for (int i = 1; i <= 20 && s->purple_state == 0; ++i)
    move(home + (target - home) * (float(i) / 20.0f));
  ASSERT_EQ(s->purple_state, 1);
  EXPECT_EQ(s->bottle_state, 2);
  EXPECT_TRUE(lines("audio").empty());
  EXPECT_TRUE(sm().dispatcher().isEnabled());
  move({600, 600});
  EXPECT_EQ(s->image_purpleBottle->getPosition(), eng::Vec2(392, 500));

  // Lifted while it still tilts: it goes home upright all the same.
  wait(0.1);
  up({600, 600});
  wait(0.4);
  EXPECT_FALSE(s->image_purpleDrop1->isVisible());
  EXPECT_EQ(s->image_hand->getPosition(), eng::Vec2(-430, 350));
  wait(0.15);
  EXPECT_TRUE(s->image_purpleDrop1->isVisible());
  wait(0.1);
  EXPECT_FLOAT_EQ(s->image_purpleBottle->getRotation(), 0.0f);
  expect_near(s->image_purpleBottle->getPosition(), home);
  wait(0.7);
  expect_near(s->image_purpleDrop1->getPosition(), {420, 400});
  expect_near(s->image_purpleDrop2->getPosition(), {430, 430});
  wait(0.85);
  expect_near(s->image_hand->getPosition(), {400, 350});
  // Poured: the bottle no longer reacts.
  eng::Trace::get().clear();
  tap(home);
  EXPECT_EQ(plays("click.mp3"), 0);
}

// The eraser stamps once per unit from the finger back towards the previous point, at scale 4,
// at each tool's own offset; a move of no length stamps nothing but still counts the probes.
TEST_F(BackSpaTest, StrokesStampOncePerUnitAtEachToolsOffset) {
  for (const bool brush : {false, true}) {
    backspa_playarea* s = open();
    eng::Sprite* tool = brush ? s->image_orangeBrush : s->image_hand;
    (brush ? s->orange_state : s->purple_state) = 1;
    tool->setPosition(400, 350);
    const eng::Vec2 stamp = brush ? eng::Vec2(0, -30) : eng::Vec2(50, 60);
    for (const auto& [d, stamps] :
         std::vector<std::pair<float, int>>{{0.0f, 0}, {2.0f, 2}, {2.3f, 3}}) {
      SCOPED_TRACE(tool->getName() + " d " + std::to_string(d));
      const eng::Vec2 from = tool->getPosition();
      down(from);
      eng::Trace::get().clear();
      const eng::Vec2 to{from.x + d, from.y};
      move(to);
      std::vector<std::string> want;
      for (int i = 0; i < stamps; ++i) {
        const float t = static_cast<float>(i) / d;
        want.push_back(eng::formatString("visit image_eraser %g %g",
                                         double(to.x + (from.x - to.x) * t + stamp.x),
                                         double(to.y + stamp.y)));
      }
      std::vector<std::string> got;
      for (const std::string& l : lines("target"))
        if (l.rfind("visit image_eraser", 0) == 0) got.push_back(l);
      EXPECT_EQ(got, want);
      if (stamps) {
        EXPECT_EQ(s->cover.image_eraser->getScale(), 4.0f);
      } else {
        // No stamp, but the star has come over the back and the probes under it count.
        EXPECT_GT(s->probes.Dummy_bubble_count, 0);
      }
      up(to);
      wait(0.6);
    }
  }
}

TEST_F(BackSpaTest, PaintingCompletesOnceAtTheEightyEighthProbe) {
  backspa_playarea* s = open();
  pour(s);
  eng::Trace::get().clear();
  const eng::Vec2 hand = s->image_hand->getPosition();
  down(hand);
  EXPECT_EQ(plays("click.mp3"), 1);
  EXPECT_EQ(s->image_hand->getOpacity(), 250);
  EXPECT_EQ(s->image_hand->getPosition(), hand);
  EXPECT_TRUE(s->image_purpleMask->isVisible());
  EXPECT_EQ(count("target", "begin clear"), 1);

  const eng::Vec2 end = sweep_probes(s, hand, {50, 50}, [s] { return s->purple_state == 2; });
  ASSERT_EQ(s->purple_state, 2);
  EXPECT_EQ(count("log", "Dummy_bubble_count=88"), 1);
  EXPECT_EQ(countPrefix("log", "Dummy_bubble_count="), 88);
  EXPECT_EQ(count("log", "Dummy_Mask_Enable"), 88);
  EXPECT_EQ(s->probes.Dummy_bubble_count, 0);
  EXPECT_EQ(plays("Cream_playing.mp3"), 1);
  EXPECT_EQ(plays("spa_glitter.mp3"), 1);
  EXPECT_EQ(count("target", "clear"), 1);
  EXPECT_EQ(s->image_purpleDrop1->getPosition(), eng::Vec2(2000, 2000));
  EXPECT_EQ(s->image_purpleDrop2->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(s->shower_state, 1);
  EXPECT_EQ(s->purple_hold, 2);
  // The burst over the middle of the screen, above everything.
  ASSERT_NE(s->image_particle, nullptr);
  EXPECT_EQ(s->image_particle->getPosition(), eng::Vec2(384, 512));
  EXPECT_EQ(s->image_particle->getLocalZOrder(), 100);
  EXPECT_FALSE(sm().dispatcher().isEnabled());
  up(end);
  wait(0.6);
  EXPECT_EQ(s->image_hand->getPosition(), eng::Vec2(-430, 350));
  EXPECT_EQ(s->image_handProbe->getPosition(), eng::Vec2(-430, 350));
  EXPECT_EQ(s->image_hand->getOpacity(), 250);
  wait(0.5);
  EXPECT_TRUE(sm().dispatcher().isEnabled());
}

// A probe counts when the tool's contact star meets it: the star hangs at (50, 50) from the
// hand and at (-50, -10) from the brush, and meets every probe whose centre lies within a star's
// size of its own.
TEST_F(BackSpaTest, ProbesCountWhereTheToolsContactStarMeetsThem) {
  for (const bool brush : {false, true}) {
    SCOPED_TRACE(brush ? "brush" : "hand");
    backspa_playarea* s = open();
    (brush ? s->orange_state : s->purple_state) = 1;
    eng::Sprite* tool = brush ? s->image_orangeBrush : s->image_hand;
    const eng::Vec2 offset = brush ? eng::Vec2(-50, -10) : eng::Vec2(50, 50);
    down(tool->getPosition());
    const eng::Vec2 star{380, 330};
    move(star - offset);
    const eng::Size reach = s->probes.image_dummyBubble[1]->getBoundingBox().size;
    std::vector<int> want, got;
    for (int i = 1; i <= 88; ++i) {
      const eng::Vec2 p = s->probes.image_dummyBubble[i]->getPosition();
      if (std::abs(p.x - star.x) <= reach.width && std::abs(p.y - star.y) <= reach.height)
        want.push_back(i);
      if (!s->probes.is_dummyBubble[i]) got.push_back(i);
    }
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(got, want);
    EXPECT_EQ(s->probes.Dummy_bubble_count, static_cast<int>(want.size()));
    up(star - offset);
  }
}

// 255 - 3 * 68 = 51 after 68 moves on which the spray meets the mask; the 69th takes it to 0 and
// completes the wash in the same move.
TEST_F(BackSpaTest, TheShowerWashesTheMaskOffAtTheSixtyNinthMeetingMove) {
  backspa_playarea* s = open();
  play_up_to(s, 2);
  ASSERT_EQ(s->shower_state, 1);
  eng::Trace::get().clear();
  down(s->image_showerButton->getPosition());
  EXPECT_EQ(plays("click.mp3"), 2);
  EXPECT_EQ(s->image_showerButton->getPosition(), eng::Vec2(2000, 2000));
  // A move that misses the mask starts the water all the same.
  move({700, 900});
  EXPECT_EQ(plays("shower_playing.mp3"), 1);
  EXPECT_EQ(s->image_purpleMask->getOpacity(), 255);
  const eng::Vec2 spray{355, 356};  // over a drop
  wiggle(spray + eng::Vec2{100, 150}, 68);
  EXPECT_EQ(s->image_purpleMask->getOpacity(), 51);
  EXPECT_EQ(s->shower_state, 1);
  EXPECT_GT(s->image_waterDrop[3]->getScale(), 0.5f);
  EXPECT_EQ(s->image_waterDrop[1]->getScale(), 0.0f);
  wiggle(spray + eng::Vec2{100, 150}, 1);
  EXPECT_EQ(s->image_purpleMask->getOpacity(), 0);
  EXPECT_EQ(s->shower_state, 2);
  EXPECT_EQ(s->rub_state, 1);
  EXPECT_EQ(s->shower_hold, 2);
  EXPECT_EQ(plays("cool.mp3"), 1);
  EXPECT_EQ(plays("spa_glitter.mp3"), 0);
  EXPECT_EQ(count("log", "opacity decres...."), 1);
  EXPECT_EQ(count("log", "intersects...."), 69);
  EXPECT_EQ(s->image_shower->getPosition(), eng::Vec2(414.948761f, -2000));
  expect_near(s->image_showerButton->getPosition(), {723.442017f, 797.531067f});
  // A drop met in this very move goes on growing to (POSX + POSY) / 2 for up to 0.2 s.
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(s->image_waterDrop[k]->getScale(), 1.0f, 0.01f);
  up({0, 0});
  wait(1.9);
  EXPECT_GT(s->image_waterDrop[1]->getScale(), 0.9f);
  wait(1.2);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(s->image_waterDrop[k]->getScale(), 0.0f);
}

// Every lift while a shower step is open puts the shower away and stops what plays, held or not.
TEST_F(BackSpaTest, EveryLiftPutsTheShowerAway) {
  backspa_playarea* s = open();
  s->shower_state = 1;
  s->image_purpleMask->setVisible(true);
  down(s->image_showerButton->getPosition());
  wiggle({455, 506}, 10);
  up({455, 506});
  EXPECT_EQ(s->shower_hold, 2);
  EXPECT_EQ(s->image_purpleMask->getOpacity(), 225);
  EXPECT_EQ(s->image_shower->getPosition(), eng::Vec2(414.948761f, -2000));
  eng::Trace::get().clear();
  tap({600, 100});
  EXPECT_EQ(count("audio", "effects stop all"), 1);
  EXPECT_EQ(s->shower_state, 1);
}

// The spray hangs at (100, 150) below and left of the held shower's corner, the orange one's at
// (100, 50): with the spray just clear of the mask's lower edge nothing is washed, a little higher
// the mask fades.
TEST_F(BackSpaTest, TheSprayWashesWhereItHangsFromTheShower) {
  for (const bool orange : {false, true}) {
    SCOPED_TRACE(orange ? "orange shower" : "shower");
    backspa_playarea* s = open();
    (orange ? s->orange_shower_state : s->shower_state) = 1;
    eng::Sprite* mask = orange ? s->image_orangeMask : s->image_purpleMask;
    mask->setVisible(true);
    const eng::Vec2 offset = orange ? eng::Vec2(100, 50) : eng::Vec2(100, 150);
    down((orange ? s->image_orangeShowerButton : s->image_showerButton)->getPosition());
    // The spray's centre when its box's top edge lies on the mask's lower edge.
    const float edge = mask->getBoundingBox().getMinY() -
                       s->probes.image_dummyBubble[1]->getBoundingBox().size.height / 2;
    const float x = mask->getPositionX();
    move(eng::Vec2(x, edge - 4) + offset);
    EXPECT_EQ(mask->getOpacity(), 255);
    move(eng::Vec2(x, edge + 4) + offset);
    EXPECT_EQ(mask->getOpacity(), 252);
    up({0, 0});
  }
}

// Put back before the glow is full, the rub tool leaves and its button comes home: it can be
// taken again, and the glow goes on from where it stood.
TEST_F(BackSpaTest, TheRubToolPutBackEarlyCanBeTakenAgain) {
  backspa_playarea* s = open();
  s->rub_state = 1;
  down(s->image_rubButton->getPosition());
  wiggle({400, 350}, 20);
  up({400, 350});
  EXPECT_EQ(s->rub_hold, 0);
  EXPECT_EQ(s->image_rubEffect->getOpacity(), 40);
  wait(0.7);
  expect_near(s->image_rubTool->getPosition(), {-55.545654f, 770.575317f});
  expect_near(s->image_rubButton->getPosition(), {51.545654f, 770.575317f});
  eng::Trace::get().clear();
  down(s->image_rubButton->getPosition());
  EXPECT_EQ(plays("click.mp3"), 1);
  EXPECT_EQ(s->rub_hold, 1);
  wiggle({400, 350}, 100);
  EXPECT_EQ(s->image_rubEffect->getOpacity(), 255);
  EXPECT_EQ(s->rub_state, 2);
  up({400, 350});
}

// 2 * 120 = 240: the glow completes at the 120th move on which the tool meets the rub area.
TEST_F(BackSpaTest, TheRubCompletesAtTheHundredAndTwentiethMeetingMove) {
  backspa_playarea* s = open();
  s->rub_state = 1;
  down(s->image_rubButton->getPosition());
  EXPECT_EQ(s->rub_hold, 1);
  EXPECT_EQ(s->image_rubTool->getPosition(), eng::Vec2(51, 770));
  EXPECT_EQ(s->image_rubButton->getPosition(), eng::Vec2(2000, 2000));
  // Off the back the tool neither sounds nor brings the glow up.
  wiggle({650, 900}, 3);
  EXPECT_EQ(plays("Cream_playing.mp3"), 0);
  EXPECT_EQ(s->image_rubEffect->getOpacity(), 0);
  wiggle({400, 350}, 119);
  EXPECT_EQ(plays("Cream_playing.mp3"), 1);
  EXPECT_EQ(s->image_rubEffect->getOpacity(), 238);
  EXPECT_EQ(s->rub_state, 1);
  eng::Trace::get().clear();
  wiggle({400, 350}, 1);
  EXPECT_EQ(s->image_rubEffect->getOpacity(), 255);
  EXPECT_EQ(s->rub_state, 2);
  EXPECT_EQ(s->rub_hold, 2);
  EXPECT_EQ(s->orange_state, 1);
  EXPECT_EQ(s->image_rubButton->getOpacity(), 200);
  EXPECT_EQ(plays("spa_glitter.mp3") + plays("cool.mp3"), 0);
  EXPECT_FALSE(sm().dispatcher().isEnabled());
  up({400, 350});
  wait(1.1);
  expect_near(s->image_rubTool->getPosition(), {-55.545654f, 770.575317f});
  expect_near(s->image_rubButton->getPosition(), {51.545654f, 770.575317f});
  eng::Trace::get().clear();
  tap(s->image_rubButton->getPosition());
  EXPECT_EQ(plays("click.mp3"), 0);
}

// The orange shower also takes the glow away and brings the rings out; its button stands at
// 640 until the first lift of its step and at 650 from then on.
TEST_F(BackSpaTest, TheOrangeShowerOpensTheIce) {
  backspa_playarea* s = open();
  play_up_to(s, 5);
  ASSERT_EQ(s->orange_shower_state, 1);
  // Like the hand, the brush has left off the left edge, for good.
  EXPECT_EQ(s->image_orangeBrush->getPosition(), eng::Vec2(-430, 350));
  EXPECT_EQ(s->image_orangeBrush->getOpacity(), 250);
  EXPECT_EQ(s->image_orangeShowerButton->getPositionY(), 640.0f);
  EXPECT_EQ(s->image_rubEffect->getScale(), 1.0f);
  tap({600, 100});
  EXPECT_EQ(s->image_orangeShowerButton->getPositionY(), 650.0f);
  down(s->image_orangeShowerButton->getPosition());
  wiggle({500, 400}, 69);
  EXPECT_EQ(s->orange_shower_state, 2);
  EXPECT_EQ(s->ice_state, 1);
  EXPECT_EQ(s->image_rubEffect->getScale(), 0.0f);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(s->image_iceRing[k]->getScale(), 1.0f);
  EXPECT_EQ(s->image_orangeShowerButton->getPositionY(), 650.0f);
}

// A lift inside the lock is not delivered: no release, no stop, no log, the guards stay set; so
// with no delivered lift from the purple paint to the rub, the rub plays no loop. A touch begun
// inside the lock is never delivered; a finger that outlasts it is heard again.
TEST_F(BackSpaTest, TheLockAfterACompletionDropsEventsButNotLaterOnes) {
  backspa_playarea* s = open();
  play_up_to(s, 1);
  const eng::Vec2 hand = s->image_hand->getPosition();
  down(hand);
  const eng::Vec2 end = sweep_probes(s, hand, {50, 50}, [s] { return s->purple_state == 2; });
  const int lifts = countPrefix("log", "x= ");
  up(end);
  EXPECT_EQ(countPrefix("log", "x= "), lifts);
  EXPECT_TRUE(s->is_creamSound);
  // Begun in the lock, moved and lifted after it: nothing of it arrives.
  down(s->image_showerButton->getPosition(), 1);
  wait(1.1);
  move({500, 500}, 1);
  up({500, 500}, 1);
  EXPECT_EQ(s->shower_hold, 0);
  EXPECT_EQ(countPrefix("log", "x= "), lifts);
  EXPECT_TRUE(s->is_creamSound);

  // The wash in one touch, lifted in its own lock, then the rub: silent.
  shower(s->image_showerButton, {100, 150}, s->shower_state);
  ASSERT_EQ(s->rub_state, 1);
  const int loops = plays("Cream_playing.mp3");
  down(s->image_rubButton->getPosition());
  wiggle({400, 350}, 10);
  EXPECT_EQ(plays("Cream_playing.mp3"), loops);
  // This finger outlasts no lock: its lift is delivered and clears the guard.
  up({400, 350});
  EXPECT_FALSE(s->is_creamSound);
  EXPECT_EQ(countPrefix("log", "x= "), lifts + 1);
}

// Opacities: 200 waiting, 255 current, 250 placed last, 230 placed; the bowl 255 while a piece
// may be taken, 250 while one is out.
TEST_F(BackSpaTest, IcePiecesGoOnlyOntoTheirOwnRings) {
  backspa_playarea* s = open();
  s->ice_state = 1;
  for (int k = 1; k <= 6; ++k) s->image_iceRing[k]->setScale(1.0f);
  const eng::Vec2 bowl = s->image_iceBowlIce->getPosition();
  auto ring = [s](int k) { return s->image_iceRing[k]->getPosition(); };
  auto opacities = [s] {
    std::vector<int> o;
    for (int k = 1; k <= 6; ++k) o.push_back(s->image_ice[k]->getOpacity());
    o.push_back(s->image_iceBowlIce->getOpacity());
    return o;
  };

  // Dropped on ring 4, piece 1 stays where it fell, still current, and blocks the bowl.
  drop_ice(s, ring(4));
  EXPECT_EQ(opacities(), (std::vector<int>{255, 200, 200, 200, 200, 200, 250}));
  EXPECT_EQ(s->image_ice[1]->getPosition(), ring(4));
  eng::Trace::get().clear();
  tap(bowl);
  EXPECT_EQ(plays("click.mp3"), 0);
  // The next drag anywhere moves it; a box that only touches its ring snaps to the ring.
  down({600, 900});
  moves({600, 900}, ring(1) + eng::Vec2(44, 0), 3);
  up({0, 0});
  EXPECT_EQ(opacities(), (std::vector<int>{250, 200, 200, 200, 200, 200, 255}));
  EXPECT_EQ(s->image_ice[1]->getPosition(), ring(1));
  EXPECT_EQ(s->image_iceRing[1]->getScale(), 0.0f);

  down(bowl);
  EXPECT_EQ(opacities(), (std::vector<int>{230, 255, 200, 200, 200, 200, 250}));
  // Half a unit further than touching its ring: it stays out.
  moves(bowl, ring(2) + eng::Vec2(44.5f, 0), 3);
  up({0, 0});
  EXPECT_EQ(s->image_ice[2]->getOpacity(), 255);
  down({0, 0});
  moves({0, 0}, ring(2), 2);
  up({0, 0});
  for (int k = 3; k <= 6; ++k) drop_ice(s, ring(k));
  EXPECT_EQ(opacities(), (std::vector<int>{230, 230, 230, 230, 230, 250, 250}));
  eng::Trace::get().clear();
  wait(0.9);
  EXPECT_EQ(s->tattoo_state, 0);
  tap(bowl);
  EXPECT_EQ(plays("click.mp3"), 0);
  wait(0.2);
  EXPECT_EQ(s->tattoo_state, 1);
  EXPECT_EQ(plays("spa_glitter.mp3"), 1);
  wait(1.0);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(s->image_ice[k]->getScale(), 0.0f);
  EXPECT_EQ(s->ice_state, 1);
}

// A choice at scale 0 is a point: one unit off its centre misses. Once the panel is open every
// pick shows the whole image of its tattoo and repeats the feedback.
TEST_F(BackSpaTest, TattoosArePickedFromTheOpenedPanelAsOftenAsWished) {
  // Of a size of its own, so that keeping the old image's rectangle would show.
  eng::ImageCache::get().registerVirtual("Tattoo-4.png", 150, 90);
  backspa_playarea* s = open();
  s->tattoo_state = 1;
  const eng::Vec2 choice1 = s->image_tattooChoice[1]->getPosition();
  tap(choice1 + eng::Vec2(1, 0));
  EXPECT_EQ(s->image_tattoo->getScale(), 0.0f);
  EXPECT_EQ(plays("spa_glitter.mp3"), 0);
  tap(choice1);
  EXPECT_EQ(s->image_tattoo->getScale(), 1.0f);
  EXPECT_EQ(plays("spa_glitter.mp3"), 1);
  EXPECT_EQ(plays("click.mp3"), 0);

  tap(s->image_tattooBox->getPosition());
  EXPECT_EQ(plays("click.mp3"), 1);
  wait(0.5);
  EXPECT_EQ(s->image_tattooPanel->getScale(), 1.0f);
  for (int pick : {4, 4, 2}) {
    tap(s->image_tattooChoice[pick]->getPosition() + eng::Vec2(40, 40));
    EXPECT_EQ(s->image_tattoo->getTexture()->getName(), eng::formatString("Tattoo-%d.png", pick));
  }
  EXPECT_EQ(plays("spa_glitter.mp3"), 4);
  tap(s->image_tattooChoice[4]->getPosition());
  EXPECT_EQ(s->image_tattoo->getTextureRect(), eng::Rect(0, 0, 150, 90));
  EXPECT_EQ(s->image_tattoo->getContentSize(), eng::Size(150, 90));
  EXPECT_EQ(s->image_tattoo->getPosition(), eng::Vec2(412, 425));
}

// Finger B's lift releases the hand that finger A holds and ends A's loop.
TEST_F(BackSpaTest, AnyFingersLiftReleasesTheHeldTool) {
  backspa_playarea* s = open();
  pour(s);
  const eng::Vec2 hand = s->image_hand->getPosition();
  down(hand, 0);
  moves(hand, {330, 300}, 5, 0);
  const unsigned loop = lastEffectId("Cream_playing.mp3");
  ASSERT_NE(loop, 0u);
  down({700, 100}, 1);
  eng::Trace::get().clear();
  up({700, 100}, 1);
  EXPECT_EQ(s->purple_hold, 0);
  EXPECT_EQ(count("audio", "effect stop " + std::to_string(loop) + " playing"), 1);
  EXPECT_EQ(count("log", "x= 700.000000  y = 100.000000"), 1);
  up({330, 300}, 0);
}

// With the sound off the feedback leaves the effects silent.
TEST_F(BackSpaTest, FeedbackKeepsTheSoundSwitchOff) {
  is_music_on = false;
  eng::Audio::get().setEffectsVolume(0.0f);
  backspa_playarea* s = open();
  play_up_to(s, 2);
  EXPECT_EQ(plays("spa_glitter.mp3"), 1);
  EXPECT_EQ(eng::Audio::get().getEffectsVolume(), 0.0f);
}

// A cancelled touch and a scene switch both end the loop that the touch started.
TEST_F(BackSpaTest, LoopSoundsEndWithTheirTouchOrScreen) {
  backspa_playarea* s = open();
  pour(s);
  const eng::Vec2 hand = s->image_hand->getPosition();
  down(hand);
  moves(hand, {330, 300}, 5);
  unsigned loop = lastEffectId("Cream_playing.mp3");
  ASSERT_NE(loop, 0u);
  touch(eng::TouchPhase::Cancelled, {330, 300}, 0);
  EXPECT_EQ(count("audio", "effect stop " + std::to_string(loop) + " playing"), 1);
  EXPECT_EQ(s->purple_hold, 0);

  s = open();
  s->shower_state = 1;
  down(s->image_showerButton->getPosition());
  move({600, 600});
  loop = lastEffectId("shower_playing.mp3");
  ASSERT_NE(loop, 0u);
  sm().replaceScene(level_screen::createScene());
  step(2);
  ASSERT_EQ(running()->getName(), "level_screen");
  EXPECT_EQ(count("audio", "effect stop " + std::to_string(loop) + " playing"), 1);
}

}  // namespace
