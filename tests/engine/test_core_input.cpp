// The dispatcher with plain listeners: priority by reverse draw order, claims and swallowing,
// previous locations, the global switch and its lock rules, and keyboard listeners.
#include <string>
#include <vector>

#include "test_core_fixture.h"

namespace eng::testing {
namespace {

// Sends touches and keys straight to the dispatcher and compares the complete log of callbacks, so
// that wrong order, extra calls and missing calls all show. A began is offered to listeners in
// reverse draw order, and one that returns true holds a claim on that touch id, which brings it
// the later moves and the end or cancel. Turning the dispatcher off holds back callbacks, yet an
// end or cancel still clears the claim. Delivery happens inside the call, so ticks are needed only
// where a scene has to switch.
class InputTest : public CoreTest {
 protected:
  // A listener on `owner` logging "<name> <phase> <id> <x>,<y> prev <px>,<py>".
  void listen(Node* owner, const std::string& name, bool claims = true, bool swallow = false,
              bool withCancel = true) {
    TouchListener l;
    l.swallowTouches = swallow;
    // The name and the claim answer are captured by value because the callback runs long after
    // listen has returned.
    l.onTouchBegan = [=, this](Touch* t, Event*) {
      note(name, "began", *t);
      return claims;
    };
    l.onTouchMoved = [=, this](Touch* t, Event*) { note(name, "moved", *t); };
    l.onTouchEnded = [=, this](Touch* t, Event*) { note(name, "ended", *t); };
    // Without this the listener has no cancel callback at all, which is a case of its own for the
    // dispatcher.
    if (withCancel)
      l.onTouchCancelled = [=, this](Touch* t, Event*) { note(name, "cancelled", *t); };
    manager().dispatcher().addTouchListener(owner, l);
  }
  void note(const std::string& name, const std::string& phase, const Touch& t) {
    log_.push_back(name + " " + phase + " " + std::to_string(t.id) + " " + pt(t.location) +
                   " prev " + pt(t.previousLocation));
  }
  static std::string pt(Vec2 p) {
    // Fractions are cut off by the cast, so the tests use whole coordinates.
    return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
  }
  static void touch(TouchPhase phase, Vec2 at, int id = 0) {
    // No earlier point is passed, so the previous locations in the log come from what the
    // dispatcher remembers for each id.
    SceneManager::get().dispatcher().dispatchTouch(phase, id, at, at);
  }
  static void setOn(bool on) { SceneManager::get().dispatcher().setEnabled(on); }
  std::vector<std::string> log_;
};

TEST_F(InputTest, OnlyClaimantsGetMovesAndEndsWithTheirPreviousLocation) {
  listen(layer_, "screen");
  Node* other = addNode();
  listen(other, "other", false);
  touch(TouchPhase::Began, {10, 10});
  touch(TouchPhase::Moved, {20, 30});
  touch(TouchPhase::Moved, {25, 35});
  touch(TouchPhase::Ended, {26, 36});
  // The child is drawn after its parent and so is asked first; it declines, and the touch goes on
  // to the layer. For a began, the previous location equals the current one.
  EXPECT_EQ(log_, (std::vector<std::string>{
                      "other began 0 10,10 prev 10,10", "screen began 0 10,10 prev 10,10",
                      "screen moved 0 20,30 prev 10,10", "screen moved 0 25,35 prev 20,30",
                      "screen ended 0 26,36 prev 25,35"}));
}

TEST_F(InputTest, PriorityIsReverseDrawOrderComputedAtDispatchTime) {
  Node* low = addNode();
  Node* high = Node::create();
  layer_->addChild(high, 5);
  Node* sameZLater = addNode();
  Node* below = Node::create();
  layer_->addChild(below, -1);
  // The listeners are added in an order unlike the expected one, so the result can come only from
  // the tree and the z values.
  listen(layer_, "layer", false);
  listen(low, "low", false);
  listen(high, "high", false);
  listen(sameZLater, "later", false);
  listen(below, "below", false);
  touch(TouchPhase::Began, {0, 0});
  ASSERT_EQ(log_.size(), 5u);
  EXPECT_EQ(log_[0].substr(0, 4), "high");
  EXPECT_EQ(log_[1].substr(0, 5), "later");
  EXPECT_EQ(log_[2].substr(0, 3), "low");
  EXPECT_EQ(log_[3].substr(0, 5), "layer");  // after its z >= 0 children, before z < 0 ones
  EXPECT_EQ(log_[4].substr(0, 5), "below");

  // A pop-up added while the screen runs ranks first at once.
  log_.clear();
  Node* popup = Node::create();
  layer_->addChild(popup, 5000);
  listen(popup, "popup", false);
  // Id 0 was never ended, so a second id keeps this touch a separate one.
  touch(TouchPhase::Began, {0, 0}, 1);
  EXPECT_EQ(log_.front().substr(0, 5), "popup");
}

TEST_F(InputTest, SwallowingClaimantHidesTheTouchFromListenersBelow) {
  listen(layer_, "screen");
  Node* menuLike = addNode();
  listen(menuLike, "menu", true, true);
  touch(TouchPhase::Began, {1, 1});
  touch(TouchPhase::Ended, {1, 1});
  // The layer would claim if asked, but it sees neither the began nor the end.
  EXPECT_EQ(log_,
            (std::vector<std::string>{"menu began 0 1,1 prev 1,1", "menu ended 0 1,1 prev 1,1"}));
}

TEST_F(InputTest, NodesThatDoNotRunGetNothing) {
  Node* loose = Node::create();
  loose->retain();
  listen(loose, "loose");
  touch(TouchPhase::Began, {1, 1});
  EXPECT_TRUE(log_.empty());
  loose->release();
}

TEST_F(InputTest, TwoTouchesKeepTheirOwnClaimsAndPreviousLocations) {
  listen(layer_, "screen");
  touch(TouchPhase::Began, {10, 10}, 0);
  touch(TouchPhase::Began, {100, 100}, 1);
  touch(TouchPhase::Moved, {20, 20}, 0);
  touch(TouchPhase::Moved, {110, 110}, 1);
  touch(TouchPhase::Moved, {30, 30}, 0);
  EXPECT_EQ(log_[2], "screen moved 0 20,20 prev 10,10");
  // With one shared previous location this line would read prev 20,20, the last point of touch 0.
  EXPECT_EQ(log_[3], "screen moved 1 110,110 prev 100,100");
  EXPECT_EQ(log_[4], "screen moved 0 30,30 prev 20,20");
}

TEST_F(InputTest, ClaimSurvivesTheLockButLosesItsMoves) {
  listen(layer_, "screen");
  touch(TouchPhase::Began, {10, 10});
  setOn(false);
  touch(TouchPhase::Moved, {20, 20});
  setOn(true);
  touch(TouchPhase::Moved, {30, 30});
  // The move dropped at 20,20 does not count as a previous location: the next delivered move still
  // reports 10,10, so a listener that adds up differences loses no distance.
  EXPECT_EQ(log_, (std::vector<std::string>{"screen began 0 10,10 prev 10,10",
                                            "screen moved 0 30,30 prev 10,10"}));
  // The counts of dropped input are written when the dispatcher is turned on again, just before
  // the "on" line.
  EXPECT_EQ(Trace::get().lines("input"),
            (std::vector<std::string>{"off", "dropped began 0 moved 1 ended 0 cancelled 0 keys 0",
                                      "on"}));
}

TEST_F(InputTest, EndOrCancelDuringTheLockDropsTheClaimSilently) {
  for (TouchPhase lost : {TouchPhase::Ended, TouchPhase::Cancelled}) {
    log_.clear();
    Node* n = addNode();
    listen(n, "n");
    touch(TouchPhase::Began, {1, 1});
    setOn(false);
    touch(lost, {2, 2});
    setOn(true);
    // Touch id 0 must have no owner by now, although the listener was never told that it ended.
    touch(TouchPhase::Moved, {3, 3});
    touch(TouchPhase::Ended, {3, 3});
    EXPECT_EQ(log_, std::vector<std::string>{"n began 0 1,1 prev 1,1"});
    // Drops the listener of this round. The node stays on the running layer, so otherwise it would
    // log a second "n began" in the next round.
    n->cleanup();
  }
}

TEST_F(InputTest, TouchBegunDuringTheLockIsNeverDelivered) {
  listen(layer_, "screen");
  setOn(false);
  touch(TouchPhase::Began, {1, 1});
  setOn(true);
  // A claim is made only by a delivered began, so the rest of this touch finds no listener even
  // though the dispatcher is on again.
  touch(TouchPhase::Moved, {2, 2});
  touch(TouchPhase::Ended, {2, 2});
  EXPECT_TRUE(log_.empty());
  touch(TouchPhase::Began, {5, 5});  // the next touch with that id is a fresh one
  EXPECT_EQ(log_, std::vector<std::string>{"screen began 0 5,5 prev 5,5"});
}

TEST_F(InputTest, ReusedIdReplacesAStaleClaim) {
  Node* n = addNode();
  int begans = 0;
  TouchListener l;
  // Claims the first touch and declines the second, so a move that arrives later could only come
  // through the old claim.
  l.onTouchBegan = [&](Touch*, Event*) { return ++begans == 1; };
  l.onTouchMoved = [&](Touch*, Event*) { log_.push_back("moved"); };
  manager().dispatcher().addTouchListener(n, l);
  touch(TouchPhase::Began, {1, 1});
  touch(TouchPhase::Began, {1, 1});  // the end of the first was lost
  touch(TouchPhase::Moved, {2, 2});
  EXPECT_EQ(begans, 2);
  EXPECT_TRUE(log_.empty());
}

TEST_F(InputTest, CancelGoesToTheCancelCallbackOnceOrOnlyDropsTheClaim) {
  Node* with = addNode();
  Node* without = addNode();
  listen(with, "with");
  listen(without, "without", true, false, false);
  touch(TouchPhase::Began, {1, 1});
  touch(TouchPhase::Cancelled, {2, 2});
  touch(TouchPhase::Moved, {3, 3});
  touch(TouchPhase::Ended, {3, 3});
  // The listener added last is asked first. It has no cancel callback, and the cancel is not
  // turned into an ended call; its claim just goes away.
  EXPECT_EQ(log_,
            (std::vector<std::string>{"without began 0 1,1 prev 1,1", "with began 0 1,1 prev 1,1",
                                      "with cancelled 0 2,2 prev 1,1"}));
}

TEST_F(InputTest, ReplacedSceneListenersGetNothingAfterTheSwitch) {
  listen(layer_, "old");
  touch(TouchPhase::Began, {1, 1});
  // This points scene_ at the new scene, while layer_ still refers to the old layer.
  Layer* next = makeScreen("next");
  listen(next, "new");
  manager().replaceScene(scene_);
  touch(TouchPhase::Moved, {2, 2});  // the old scene still runs until the switch
  ticks(1);
  // Touch 0 was claimed in the old scene. The new layer does not inherit it and must wait for a
  // began of its own.
  touch(TouchPhase::Moved, {3, 3});
  touch(TouchPhase::Ended, {3, 3});
  touch(TouchPhase::Began, {4, 4}, 1);
  EXPECT_EQ(log_, (std::vector<std::string>{"old began 0 1,1 prev 1,1", "old moved 0 2,2 prev 1,1",
                                            "new began 1 4,4 prev 4,4"}));
}

class KeyLayer : public Layer {
 public:
  static KeyLayer* create() { return createZeroFilled<KeyLayer>(); }
  // Only releases are recorded, so a press leaves no entry.
  void onKeyReleased(KeyCode code, Event*) override { codes.push_back(int(code)); }
  std::vector<int> codes;
};

TEST_F(InputTest, KeyboardListenerIsRegisteredOnceAndGetsReleasesOnly) {
  KeyLayer* screen = KeyLayer::create();
  layer_->addChild(screen);
  screen->setKeypadEnabled(true);
  screen->setKeyboardEnabled(true);
  screen->setKeypadEnabled(true);
  Dispatcher& d = manager().dispatcher();
  d.dispatchKey(KeyCode::Back, true);
  d.dispatchKey(KeyCode::Back, false);
  // One entry after three enabling calls shows a single registration; a second one would give {6,
  // 6}. The 6 is the numeric value of KeyCode::Back.
  EXPECT_EQ(screen->codes, std::vector<int>{6});
  d.setEnabled(false);
  d.dispatchKey(KeyCode::Back, false);
  d.setEnabled(true);
  EXPECT_EQ(screen->codes.size(), 1u);
  // One call is enough to undo all three above, so enabling is a switch and not a count.
  screen->setKeypadEnabled(false);
  d.dispatchKey(KeyCode::Back, false);
  EXPECT_EQ(screen->codes.size(), 1u);
}

TEST_F(InputTest, KeysReachOnlyRunningLayers) {
  KeyLayer* waiting = KeyLayer::create();
  waiting->retain();
  waiting->setKeypadEnabled(true);
  manager().dispatcher().dispatchKey(KeyCode::Back, false);
  // The key is lost rather than kept for later, which is why a single code is expected once the
  // layer has entered.
  EXPECT_TRUE(waiting->codes.empty());
  layer_->addChild(waiting);
  waiting->release();
  manager().dispatcher().dispatchKey(KeyCode::Back, false);
  EXPECT_EQ(waiting->codes, std::vector<int>{6});
}

TEST_F(InputTest, DefaultLayerDoesNotClaim) {
  Touch t;
  // A layer that wants touches has to override this and return true.
  EXPECT_FALSE(layer_->onTouchBegan(&t, nullptr));
}

}  // namespace
}  // namespace eng::testing
