// The face spa's steps: the whole visit by raster sweeps and drags, the loop sounds, the picking
// steps, the eye slices with their input lock, and the water drops.
#include <set>

#include "app/game_state.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "face_fixture.h"
#include "screens/activity_chooser.h"

namespace {

// Opacity, or -1 while hidden.
int look(const eng::Node* n) {
  return n->isVisible() ? n->getOpacity() : -1;
}

std::set<int> live_buttons(const Face* s) {
  std::set<int> out;
  for (int k = 1; k <= 10; ++k) {
    if (s->tools.tool_menu[k]->isEnabled() && s->tools.tool_item[k]->getOpacity() == 255)
      out.insert(k);
  }
  return out;
}

class FaceSteps : public FaceTest {
 protected:
  // The remover's contact sits 40 left of and 40 above the finger: one row at y 562 takes
  // every hair of both eyebrows.
  static void pluckHairs() { drag({290, 562}, {580, 562}, 60); }
  // The pimple remover's contact sits at the finger + (90, 50).
  static void popPimples() {
    for (const eng::Vec2& pimple : face_spa::kPimplePlaces) {
      const eng::Vec2 finger = pimple - eng::Vec2(90, 50);
      drag(finger - eng::Vec2(20, 0), finger + eng::Vec2(20, 0), 8);
    }
  }
  // Down through each eye slot; each drop locks input for 3 s.
  static void placeSlices() {
    drag({307, 700}, {307, 540}, 20);
    wait(3.1);
    drag({443, 700}, {443, 540}, 20);
  }
  // Tools 1..10 taken without going through the buttons' menus.
  static void choose(Face* s, int k) { s->Tool_clicked(s->tools.tool_item[k]); }
  static int voices() {
    int n = 0;
    for (const char* v :
         {"Cool!.mp3", "Fantastic!.mp3", "I like it.mp3", "nice.mp3", "Perfect.mp3"})
      n += plays(v);
    return n;
  }
};

// Every step of the visit completes with the placeholder art: a raster sweep of the smallest
// probe-step tools meets all 100 probes, and every hair, pimple and slot can be reached.
TEST_F(FaceSteps, RasterSweepsAndDragsCompleteTheWholeVisit) {
  Face* s = open();
  std::vector<int> states{s->tool_state};
  enum Play { rub, hairs, pimples, slices };
  struct Row {
    int button;
    Play play;
    std::set<int> next;
    bool pulse;
    // Foam, dirt, pink and blue after the step (-1: hidden).
    std::vector<int> masks;
  };
  const std::vector<Row> visit = {
      {1, rub, {3}, true, {255, 255, -1, -1}},    {3, rub, {4}, true, {0, 0, -1, -1}},
      {4, rub, {5}, true, {0, 0, -1, -1}},        {5, hairs, {6}, true, {0, 0, -1, -1}},
      {6, pimples, {7, 8}, true, {0, 0, -1, -1}}, {7, slices, {9}, false, {0, 0, -1, -1}},
      {9, rub, {3}, true, {0, 0, 255, -1}},       {3, rub, {10}, true, {0, 0, 0, -1}},
      {10, rub, {3}, true, {0, 0, 0, 255}},       {3, rub, {}, false, {0, 0, 0, 0}},
  };
  const std::vector<eng::Sprite*> masks = {s->image_soapMask, s->image_dirtyMask,
                                           s->image_pinkCreamMask, s->image_blueCreamMask};
  for (size_t n = 0; n < visit.size(); ++n) {
    const Row& row = visit[n];
    SCOPED_TRACE(testing::Message() << "step " << n + 1 << ", button " << row.button);
    tapButton(row.button);
    states.push_back(s->tool_state);
    std::vector<int> before;
    before.reserve(masks.size());
    for (const eng::Sprite* m : masks) before.push_back(look(m));
    // A wash fades only its own mask, one step per newly covered probe.
    auto fade = [&] {
      if (s->tool_state != Face::kShower) return;
      eng::Sprite* target = s->wash_target();
      for (size_t m = 0; m < masks.size(); ++m) {
        if (masks[m] == target) {
          EXPECT_EQ(masks[m]->getOpacity(), 255 - s->probes.Dummy_bubble_count);
        } else {
          EXPECT_EQ(look(masks[m]), before[m]) << masks[m]->getName();
        }
      }
    };
    switch (row.play) {
      case rub:
        rubFace(s, fade);
        break;
      case hairs:
        pluckHairs();
        break;
      case pimples:
        popPimples();
        break;
      case slices:
        placeSlices();
        break;
    }
    ASSERT_EQ(s->tool_state, Face::kNoStep);
    states.push_back(s->tool_state);
    EXPECT_EQ(plays("spa_glitter.mp3"), static_cast<int>(n + 1));
    EXPECT_EQ(live_buttons(s), row.next);
    for (int k : row.next) {
      EXPECT_EQ(s->tools.tool_item[k]->getNumberOfRunningActions(), row.pulse ? 1u : 0u) << k;
    }
    std::vector<int> after;
    after.reserve(masks.size());
    for (const eng::Sprite* m : masks) after.push_back(look(m));
    EXPECT_EQ(after, row.masks);
    // Past the slide-out, and past the input lock of the eye slices.
    wait(3.1);
  }
  EXPECT_EQ(states, (std::vector<int>{0, 1,   100, 2,   100, 3,   100, 4,   100, 5,  100,
                                      6, 100, 7,   100, 2,   100, 8,   100, 2,   100}));
  EXPECT_EQ(count("particle", "create ExplodingRing.plist"), 10);
  EXPECT_EQ(s->image_particle->getPosition(), eng::Vec2(384, 512));
  EXPECT_EQ(s->image_particle->getLocalZOrder(), 100);
  // The tools have left to the right on their own line.
  EXPECT_EQ(s->image_blueBrush->getPositionX(), 1024);
}

// The snapshot of each painting step holds the face as it looks, without the step's own overlay:
// taking it changes no pixel of the face, although it draws the bottom panel after the overlays.
TEST_F(FaceSteps, SnapshotLeavesTheFaceAsItWas) {
  const std::vector<std::string> soap_list = {
      "image_char",      "image_soapMask",       "image_hairCap",
      "image_eyes",      "image_dirtyMask",      "image_panel",
      "image_pimple[1]", "image_leftEyebrow[1]", "image_rightEyebrow[1]",
      "image_pimple[2]", "image_leftEyebrow[2]", "image_rightEyebrow[2]",
      "image_pimple[3]", "image_leftEyebrow[3]", "image_rightEyebrow[3]",
      "image_pimple[4]", "image_leftEyebrow[4]", "image_rightEyebrow[4]"};
  std::vector<std::string> cream_list = soap_list;
  cream_list.insert(cream_list.begin() + 2, {"image_pinkCreamMask", "image_blueCreamMask"});
  for (const auto& [button, list] :
       std::vector<std::pair<int, std::vector<std::string>>>{{1, soap_list}, {9, cream_list}}) {
    SCOPED_TRACE(testing::Message() << "button " << button);
    sm().reset();
    Face* s = open();
    choose(s, button);
    wait(1.0);
    const Pixels before = shown();
    ASSERT_EQ(before.width(), 768);
    eng::Trace::get().clear();
    // Below the face, so the tool taken to the finger hides none of it.
    down({600, 150});
    std::vector<std::string> visited;
    for (const std::string& l : lines("target")) {
      if (l.rfind("visit ", 0) == 0) visited.push_back(l.substr(6, l.find(' ', 6) - 6));
    }
    EXPECT_EQ(visited, list);
    const eng::Sprite* overlay = button == 1 ? s->image_soapMask : s->image_pinkCreamMask;
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(shown().changedShare(before, eng::Rect(230, 330, 400, 370), 8), 0.0);
    up({600, 150});
  }
}

// What a rub of the soap shows: the foam in a track about 150 wide, 50 units above the finger,
// and the face as it was everywhere else; the tool stays in sight above the snapshot.
TEST_F(FaceSteps, RubShowsTheFoamAlongItsTrackUnderTheTool) {
  Face* s = open();
  tapButton(1);
  wait(1.0);
  s->image_soap->setVisible(false);
  const Pixels before = shown();
  s->image_soapMask->setVisible(true);
  const Pixels foam = shown();
  s->image_soapMask->setVisible(false);
  s->image_soap->setVisible(true);

  const eng::Vec2 from{300, 440}, to{440, 440};
  down(from);
  ASSERT_EQ(s->image_soap->getPosition(), from);
  // The soap is drawn over the snapshot, which holds the face under it.
  const Pixels with_soap = shown();
  s->image_soap->setVisible(false);
  EXPECT_GT(with_soap.changedShare(shown(), square(from, 60), 20), 0.8);

  move(to);
  up(to);
  const Pixels rubbed = shown();
  expectRubbed(
      {
          {"25 above the track", {370, 515}, true},
          {"50 above the track", {400, 540}, true},
          {"45 below the track", {420, 445}, true},
          {"100 below the track's start", {280, 390}, false},
          {"90 beyond the track's end", {530, 515}, false},
      },
      rubbed, foam, before);
}

// Tapping the live button of the step in progress again flies the tool back and keeps the
// progress; the snapshot is not taken again.
TEST_F(FaceSteps, RetapKeepsTheProgress) {
  Face* s = open();
  tapButton(1);
  drag({230, 500}, {510, 500}, 22);
  const int covered = s->probes.Dummy_bubble_count;
  ASSERT_GT(covered, 10);
  ASSERT_EQ(count("target", "begin clear"), 1);
  tapButton(1);
  EXPECT_EQ(plays("Tap.mp3"), 2);
  wait(1.0);
  EXPECT_EQ(s->image_soap->getPosition(), eng::Vec2(615.618774f, 875.401978f));
  EXPECT_EQ(s->image_soap->getOpacity(), 254);
  drag({230, 420}, {510, 420}, 22);
  EXPECT_GT(s->probes.Dummy_bubble_count, covered);
  EXPECT_EQ(count("target", "begin clear"), 1);
}

// The soap's loop starts with the first move of a touch, the others at the first newly covered
// probe; each at most once per touch, stopped at its end, on a cancel and when the screen goes.
TEST_F(FaceSteps, LoopSoundsBelongToOneTouch) {
  Face* s = open();
  choose(s, 1);
  drag({600, 800}, {610, 800}, 3);
  EXPECT_EQ(s->probes.Dummy_bubble_count, 0);
  EXPECT_EQ(plays("Cream_playing.mp3"), 1);
  const unsigned soap = lastEffectId("Cream_playing.mp3");
  EXPECT_EQ(count("audio", "effect stop " + std::to_string(soap) + " playing"), 1);
  rubFace(s);
  ASSERT_EQ(s->tool_state, Face::kNoStep);

  choose(s, 3);
  drag({600, 800}, {610, 800}, 3);
  EXPECT_EQ(plays("shower_playing.mp3"), 0);
  drag({230, 500}, {510, 500}, 22);
  EXPECT_EQ(plays("shower_playing.mp3"), 1);

  // The 100th probe: every effect stops, then the glitter and one voice; the touch's end then
  // finds its loop already stopped and spares the voice.
  s->probes.threshold = s->probes.Dummy_bubble_count + 2;
  eng::Trace::get().clear();
  drag({230, 420}, {510, 420}, 22);
  ASSERT_EQ(s->tool_state, Face::kNoStep);
  const unsigned shower = lastEffectId("shower_playing.mp3");
  const std::vector<std::string> audio = lines("audio");
  const auto at = [&](const std::string& prefix) {
    return std::find_if(audio.begin(), audio.end(),
                        [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }) -
           audio.begin();
  };
  EXPECT_LT(at("effect play shower_playing.mp3"), at("effects stop all"));
  EXPECT_LT(at("effects stop all"), at("effect play spa_glitter.mp3"));
  EXPECT_EQ(voices(), 1);
  EXPECT_EQ(count("audio", "effect stop " + std::to_string(shower) + " idle"), 1);

  // A cancelled touch counts as its end.
  s->probes.threshold = 100;
  choose(s, 4);
  down({230, 500});
  move({400, 500});
  const unsigned towel = lastEffectId("towel_playing.mp3");
  ASSERT_NE(towel, 0u);
  platform().injectTouch(eng::TouchPhase::Cancelled, {400, 500});
  step();
  EXPECT_EQ(count("audio", "effect stop " + std::to_string(towel) + " playing"), 1);
  EXPECT_FALSE(s->is_towelSound);

  // Leaving the screen mid-rub stops the loop.
  down({230, 420});
  move({400, 420});
  const unsigned second = lastEffectId("towel_playing.mp3");
  ASSERT_NE(second, towel);
  sm().replaceScene(level_screen::createScene());
  step();
  EXPECT_FALSE(eng::Audio::get().isEffectPlaying(second));
  EXPECT_EQ(count("audio", "effect stop " + std::to_string(second) + " playing"), 1);
}

// Only the soap's loop starts with the move: every other probe step waits for its first newly
// covered probe, so a rub beside the face stays silent.
TEST_F(FaceSteps, ProbeStepLoopsStartAtTheFirstNewProbe) {
  const std::vector<std::pair<int, const char*>> steps = {
      {3, "shower_playing.mp3"},
      {4, "towel_playing.mp3"},
      {9, "Cream_playing.mp3"},
      {10, "Cream_playing.mp3"},
  };
  for (const auto& [button, loop] : steps) {
    SCOPED_TRACE(testing::Message() << "button " << button);
    sm().reset();
    eng::Trace::get().clear();
    Face* s = open();
    choose(s, button);
    drag({600, 800}, {610, 800}, 3);
    EXPECT_EQ(plays(loop), 0);
    drag({230, 500}, {510, 500}, 22);
    ASSERT_GT(s->probes.Dummy_bubble_count, 0);
    EXPECT_EQ(plays(loop), 1);
  }
}

// One move over two hairs takes both; a hair in flight is not taken again; the step completes
// once, with the eighth hair, and its feedback cuts the last "close.mp3".
TEST_F(FaceSteps, PickingStepsCompleteOnceWithTheLastPiece) {
  Face* s = open();
  choose(s, 5);
  // Contact at (310, 612): it meets left hairs 1 (x 312..326) and 2 (x 293..307).
  down({350, 572});
  move({350, 572});
  EXPECT_EQ(plays("close.mp3"), 2);
  EXPECT_EQ(s->eyebrow_count, 2);
  EXPECT_FALSE(s->is_leftEyebrow[1] || s->is_leftEyebrow[2]);
  move({351, 572});
  EXPECT_EQ(plays("close.mp3"), 2);
  up({351, 572});
  wait(1.0);
  EXPECT_EQ(s->image_leftEyebrow[1]->getOpacity(), 0);
  EXPECT_FLOAT_EQ(s->image_leftEyebrow[1]->getPositionY(), 608.906372f - 300);

  eng::Trace::get().clear();
  pluckHairs();
  EXPECT_EQ(s->eyebrow_count, 8);
  EXPECT_EQ(plays("close.mp3"), 6);
  EXPECT_EQ(plays("spa_glitter.mp3"), 1);
  const std::vector<std::string> audio = lines("audio");
  const auto last_close = std::find_if(audio.rbegin(), audio.rend(), [](const std::string& l) {
    return l.rfind("effect play close.mp3", 0) == 0;
  });
  EXPECT_EQ(*(last_close.base()), "effects stop all");
  EXPECT_EQ(live_buttons(s), std::set<int>{6});
  // The probes are not part of the picking steps.
  EXPECT_EQ(s->probes.Dummy_bubble_count, 0);

  tapButton(6);
  popPimples();
  EXPECT_EQ(s->pimple_count, 4);
  EXPECT_EQ(plays("close.mp3"), 10);
  EXPECT_EQ(plays("spa_glitter.mp3"), 2);
  EXPECT_EQ(live_buttons(s), (std::set<int>{7, 8}));
  wait(1.0);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(s->image_pimple[i]->getOpacity(), 0) << i;
}

// A remover takes a piece at the tip it is drawn with (the dark dot of its image): the tool is
// drawn at its offset from the finger and its contact lies under that tip.
TEST_F(FaceSteps, RemoversTakeThePieceUnderTheirTip) {
  struct Remover {
    const char* name;
    int button;
    eng::Vec2 piece;
    eng::Vec2 contact;  // from the finger
    eng::Sprite* Face::*tool;
    eng::Vec2 drawn;  // the tool's centre from the finger
  };
  const std::vector<Remover> removers = {
      {"eyebrow remover",
       5,
       face_spa::kLeftHairPlaces[0],
       {-40, 40},
       &Face::image_eyebrowRemover,
       {0, 0}},
      {"pimple remover",
       6,
       face_spa::kPimplePlaces[0],
       {90, 50},
       &Face::image_pimpleRemover,
       {50, 40}},
  };
  for (const Remover& r : removers) {
    SCOPED_TRACE(r.name);
    sm().reset();
    eng::Trace::get().clear();
    Face* s = open();
    choose(s, r.button);
    const eng::Vec2 finger = r.piece - r.contact;
    down(finger - eng::Vec2(5, 0));
    move(finger);
    EXPECT_GE(plays("close.mp3"), 1);
    EXPECT_EQ((s->*r.tool)->getPosition(), finger + r.drawn);
    EXPECT_LT(shown().mean(square(r.piece, 2)).luma(), 40);
    up(finger);
  }
}

// Each slice dropped on an eye locks out every touch, tap and key for 3 s while timers and
// actions run on; the dragged slice is back at the tool place when input returns.
TEST_F(FaceSteps, EyeSlicesLockInputWhileTheSliceComesBack) {
  Face* s = open();
  choose(s, 7);
  wait(1.0);
  down({307, 700});
  move({307, 600});
  EXPECT_TRUE(s->is_orangeLeft);
  move({307, 560});
  EXPECT_FALSE(s->is_orangeLeft);
  EXPECT_TRUE(s->image_orangeLeft->isVisible());
  EXPECT_EQ(plays("Particle_sound.mp3"), 1);
  EXPECT_FALSE(sm().dispatcher().isEnabled());
  step();
  EXPECT_FALSE(s->image_orangeTool->isVisible());

  // Lost in the lock: the rest of this drag, a touch on the right slot, a tap on a live
  // button, the back key.
  const int log_index = s->log_index;
  move({443, 520});
  up({443, 520});
  drag({443, 700}, {443, 520}, 10);
  tapButton(7);
  backKey();
  EXPECT_TRUE(s->is_orangeRight);
  EXPECT_EQ(plays("Tap.mp3"), 1);
  EXPECT_EQ(count("log", "You pressed back button"), 0);
  EXPECT_EQ(s->log_index, log_index);
  // Timers keep running meanwhile: the blink goes on.
  EXPECT_EQ(s->image_eyes->getNumberOfRunningActions(), 1u);

  wait(2.0);
  EXPECT_TRUE(s->image_orangeTool->isVisible());
  EXPECT_FALSE(sm().dispatcher().isEnabled());
  wait(3.0 - 2.0 - 17.0 / 60 + 1.0 / 60);
  EXPECT_TRUE(sm().dispatcher().isEnabled());
  EXPECT_EQ(s->image_orangeTool->getPosition(), eng::Vec2(615.618774f, 875.401978f));

  drag({443, 700}, {443, 540}, 20);
  EXPECT_FALSE(s->is_orangeRight);
  EXPECT_EQ(s->tool_state, Face::kNoStep);
  EXPECT_EQ(plays("spa_glitter.mp3"), 1);
  // The pink brush's button opens without a pulse.
  EXPECT_EQ(live_buttons(s), std::set<int>{9});
  EXPECT_EQ(s->tools.tool_item[9]->getNumberOfRunningActions(), 0u);
  wait(3.1);
  EXPECT_FALSE(s->image_orangeLeft->isVisible() || s->image_orangeRight->isVisible());
  // The slice ends parked at the right, not flown in.
  EXPECT_TRUE(s->image_orangeTool->isVisible());
  EXPECT_EQ(s->image_orangeTool->getPosition(), eng::Vec2(1024.618774f, 875.401978f));
  EXPECT_TRUE(sm().dispatcher().isEnabled());
}

// A contact wide enough to meet both slots in one move fills both, locks once and completes in
// that move.
TEST_F(FaceSteps, BothSlotsInOneMoveCompleteOnce) {
  Face* s = open();
  choose(s, 8);
  s->image_toolProbe->setScale(4.0f);  // 96 wide: more than the 46-unit gap between the slots
  down({375, 512});
  move({375, 512});
  EXPECT_FALSE(s->is_orangeLeft || s->is_orangeRight);
  EXPECT_EQ(plays("Particle_sound.mp3"), 2);
  EXPECT_EQ(plays("spa_glitter.mp3"), 1);
  EXPECT_EQ(s->tool_state, Face::kNoStep);
  wait(3.0);
  EXPECT_TRUE(sm().dispatcher().isEnabled());
  EXPECT_EQ(count("input", "on"), 1);
}

// Drops fall from where they are when picked again; the towel hides them for good, though the
// later showers run their timer again.
TEST_F(FaceSteps, DropsRunAfterAShowerUntilTheTowelTakesThem) {
  Face* s = open();
  choose(s, 1);
  rubFace(s);
  choose(s, 3);
  s->probes.threshold = 1;
  // The voice's draw, then drop 5 twice, 0.1 s apart.
  eng::Random::get().script({0, 4, 29});
  drag({230, 500}, {300, 500}, 3);
  ASSERT_EQ(s->tool_state, Face::kNoStep);
  eng::Sprite* drop = s->image_waterDrop[5];
  const eng::Vec2 home = s->waterDrop_pos[5];
  ASSERT_TRUE(s->isScheduled(&Face::WaterDropEffect));
  float lowest = home.y;
  float picked_again_at = 0;
  for (int f = 0; f < 40; ++f) {
    step();
    if (f == 6) picked_again_at = drop->getPositionY();
    lowest = std::min(lowest, drop->getPositionY());
  }
  EXPECT_LT(picked_again_at, home.y);
  EXPECT_NEAR(lowest, picked_again_at - 100, 4);
  EXPECT_EQ(drop->getPosition(), home);

  choose(s, 4);
  drag({230, 500}, {300, 500}, 3);
  ASSERT_EQ(s->tool_state, Face::kNoStep);
  EXPECT_FALSE(s->isScheduled(&Face::WaterDropEffect));
  for (int k = 1; k <= face_spa::kDrops; ++k) EXPECT_FALSE(s->image_waterDrop[k]->isVisible());

  choose(s, 9);
  s->probes.threshold = 100;
  rubFace(s);
  choose(s, 3);
  s->probes.threshold = 1;
  drag({230, 500}, {300, 500}, 3);
  EXPECT_TRUE(s->isScheduled(&Face::WaterDropEffect));
  wait(1.0);
  for (int k = 1; k <= face_spa::kDrops; ++k) EXPECT_FALSE(s->image_waterDrop[k]->isVisible());
}

}  // namespace
