// Menus and image items: claiming, swallowing, taps on lift, hits where drawn, the lock rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/image_cache.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene_manager.h"

namespace eng {
namespace {

// Sends touches through the dispatcher and reads the result from two logs. An item's callback adds
// to taps_, while a listener on layer_, beneath the menus, adds to screenLog_. An empty screenLog_
// therefore means the touch was swallowed or dropped, and "began 0", "ended 0" means it fell
// through. addMenu() builds a menu with one item, and touch() and tap() feed the dispatcher with
// phases and ids. The tests that lock input switch the same dispatcher off between phases.
constexpr double kDt = 1.0 / 60;

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene manager and image cache are shared by the process, so each test starts by emptying
    // both.
    SceneManager::get().reset();
    SceneManager::get().setDesignResolution(768, 1024);
    ImageCache::get().clear();
    // Gives the image a size without a file. An unscaled item centred at (300, 900) then covers x
    // 250..350 and y 875..925, which the touch points below rely on.
    ImageCache::get().registerVirtual("button.png", 100, 50);
    ImageCache::get().registerVirtual("wide.png", 200, 40);

    Scene* scene = Scene::create();
    layer_ = Layer::create();
    scene->addChild(layer_);
    TouchListener screen;
    screen.onTouchBegan = [this](Touch* t, Event*) {
      screenLog_.push_back("began " + std::to_string(t->id));
      // Claims the touch, so its lift is reported here too.
      return true;
    };
    screen.onTouchEnded = [this](Touch* t, Event*) {
      screenLog_.push_back("ended " + std::to_string(t->id));
    };
    SceneManager::get().dispatcher().addTouchListener(layer_, screen);
    SceneManager::get().runWithScene(scene);
    SceneManager::get().tick(kDt);
  }
  void TearDown() override {
    SceneManager::get().reset();
    ImageCache::get().clear();
  }

  // A one-item menu placed so the item's centre sits at `at`; taps are counted by name.
  Menu* addMenu(Vec2 at, int z = 0, const std::string& name = "item",
                const std::string& image = "button.png", Node* parent = nullptr) {
    // Both states use the same image. The callback copies name, because it outlives this call.
    ImageItem* item =
        ImageItem::create(image, image, [this, name](ImageItem*) { taps_.push_back(name); });
    Menu* menu = Menu::create(item);
    menu->setPosition(at);
    (parent ? parent : layer_)->addChild(menu, z);
    return menu;
  }
  // Holds only for menus from addMenu(), whose first child is an ImageItem; the cast itself checks
  // nothing.
  static ImageItem* itemOf(Menu* m) { return static_cast<ImageItem*>(m->getChildren().at(0)); }

  void touch(TouchPhase phase, Vec2 at, int id = 0) {
    SceneManager::get().dispatcher().dispatchTouch(phase, id, at, at);
  }
  // down and up may differ, which lets a test begin on an item and lift elsewhere.
  void tap(Vec2 down, Vec2 up, int id = 0) {
    touch(TouchPhase::Began, down, id);
    touch(TouchPhase::Ended, up, id);
  }

  Layer* layer_ = nullptr;
  std::vector<std::string> screenLog_;
  std::vector<std::string> taps_;
};

TEST_F(MenuTest, TapFiresOnLiftOnlyAndSwallowsTheTouch) {
  addMenu({300, 900});
  touch(TouchPhase::Began, {300, 900});
  EXPECT_TRUE(taps_.empty()) << "never at began";
  touch(TouchPhase::Moved, {310, 905});
  // Still inside the item, 20 right and 10 up from where the touch began, so moving within it
  // keeps the tap.
  touch(TouchPhase::Ended, {320, 910});
  EXPECT_EQ(taps_, std::vector<std::string>{"item"});
  EXPECT_TRUE(screenLog_.empty());
}

TEST_F(MenuTest, LiftOutsideTheItemTapsNothingAndStillSwallows) {
  addMenu({300, 900});
  // The claim made at began covers the whole touch, so the screen doesn't get the lift either.
  tap({300, 900}, {500, 500});
  EXPECT_TRUE(taps_.empty());
  EXPECT_TRUE(screenLog_.empty());
}

TEST_F(MenuTest, EdgesOfTheItemCount) {
  addMenu({300, 900});  // 100 x 50 item: x 250..350, y 875..925
  // Begins on the top right corner and lifts on the bottom left one, so all four edges are tried
  // with one tap.
  tap({350, 925}, {250, 875});
  EXPECT_EQ(taps_.size(), 1u);
  // Half a unit past the right edge already misses, and the touch goes to the screen.
  tap({350.5f, 900}, {350.5f, 900});
  EXPECT_EQ(taps_.size(), 1u);
  EXPECT_EQ(screenLog_, (std::vector<std::string>{"began 0", "ended 0"}));
}

TEST_F(MenuTest, MenusThatTakeNothingLetTheTouchFallThrough) {
  struct Case {
    const char* name;
    std::function<void(Menu*, Node* holder)> spoil;
    // The scale 0 case uses {50, 25} instead. Read directly as item coordinates, that point lies
    // inside the 100 x 50 rectangle, while {300, 900} would miss it and prove nothing.
    Vec2 at = {300, 900};
  };
  const Case cases[] = {
      {"disabled menu", [](Menu* m, Node*) { m->setEnabled(false); }},
      {"hidden menu", [](Menu* m, Node*) { m->setVisible(false); }},
      {"hidden item", [](Menu* m, Node*) { itemOf(m)->setVisible(false); }},
      {"disabled item", [](Menu* m, Node*) { itemOf(m)->setEnabled(false); }},
      {"hidden ancestor", [](Menu*, Node* holder) { holder->setVisible(false); }},
      // Near the origin, where a flat transform mistaken for the identity would still hit.
      {"item at scale 0", [](Menu* m, Node*) { itemOf(m)->setScale(0); }, {50, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A parent of its own for each case, so that hiding the ancestor leaves layer_ and its
    // listener alone.
    Node* holder = Node::create();
    layer_->addChild(holder);
    Menu* menu = addMenu(c.at, 0, "item", "button.png", holder);
    c.spoil(menu, holder);
    screenLog_.clear();
    tap(c.at, c.at);
    EXPECT_TRUE(taps_.empty());
    EXPECT_EQ(screenLog_, (std::vector<std::string>{"began 0", "ended 0"}));
    holder->setVisible(false);  // out of the way of the next case
  }
}

TEST_F(MenuTest, ItemWithAMissingImageIsEmptyAndNeverHit) {
  Menu* menu = addMenu({300, 900}, 0, "item", "no_such_image.png");
  ImageItem* item = itemOf(menu);
  EXPECT_EQ(item->getContentSize(), Size(0, 0));
  EXPECT_TRUE(item->getChildren().empty());
  // Edges count as hits, so a 0 x 0 rectangle would still contain its own centre. Touching exactly
  // there shows that an empty item is refused outright.
  tap({300, 900}, {300, 900});
  EXPECT_TRUE(taps_.empty());
  EXPECT_EQ(screenLog_.size(), 2u);
}

TEST_F(MenuTest, ItemSizeFollowsItsNormalImageAndExtraChildrenDoNotHit) {
  Menu* menu = addMenu({300, 900});
  ImageItem* item = itemOf(menu);
  EXPECT_EQ(item->getContentSize(), Size(100, 50));
  EXPECT_TRUE(item->getChildren().empty()) << "its images are not children";

  Node* panel = Sprite::create("wide.png");
  panel->setPosition(50, 200);  // far outside the item's own rectangle
  item->addChild(panel);
  // The middle of the 200 x 40 panel. Being a child of the item is not enough to make it part of
  // the hit area.
  tap(panel->convertToWorldSpace({100, 20}), panel->convertToWorldSpace({100, 20}));
  EXPECT_TRUE(taps_.empty());

  item->setNormalImage("wide.png");
  item->setSelectedImage("wide.png");
  EXPECT_EQ(item->getContentSize(), Size(200, 40));
  // The item now spans x 200..400; with the old image it ended at 350.
  tap({395, 900}, {395, 900});  // inside the new 200-wide image only
  EXPECT_EQ(taps_.size(), 1u);
}

TEST_F(MenuTest, ChangeBetweenBeganAndEndCancelsTheTap) {
  struct Case {
    const char* name;
    // Runs while the touch is down. In the cases that undo the change, the state at the lift
    // equals the state at began, so the tap has to be dropped when the change happens and not by a
    // check at the lift.
    std::function<void(Menu*)> change;
  };
  const Case cases[] = {
      {"disabled", [](Menu* m) { m->setEnabled(false); }},
      {"disabled and enabled again",
       [](Menu* m) {
         m->setEnabled(false);
         m->setEnabled(true);
       }},
      {"menu hidden", [](Menu* m) { m->setVisible(false); }},
      {"item hidden", [](Menu* m) { itemOf(m)->setVisible(false); }},
      {"menu hidden and shown again",
       [](Menu* m) {
         m->setVisible(false);
         m->setVisible(true);
       }},
      {"item hidden and shown again",
       [](Menu* m) {
         itemOf(m)->setVisible(false);
         itemOf(m)->setVisible(true);
       }},
      {"parent hidden and shown again",
       [](Menu* m) {
         // The menu's own flags stay as they were; hiding layer_ above it is enough to cancel.
         m->getParent()->setVisible(false);
         m->getParent()->setVisible(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu* menu = addMenu({300, 900});
    touch(TouchPhase::Began, {300, 900});
    c.change(menu);
    touch(TouchPhase::Ended, {300, 900});
    EXPECT_TRUE(taps_.empty());
    EXPECT_TRUE(screenLog_.empty()) << "the claim still swallows the lift";
    // The next case puts its menu on the same spot, so this one must not take its touches.
    menu->setVisible(false);
    menu->setEnabled(false);
  }
}

TEST_F(MenuTest, LaterDrawnMenuWins) {
  struct Case {
    const char* name;
    int zFirst, zSecond;
    const char* winner;
  };
  const Case cases[] = {
      {"higher z added first", 10, 5, "first"},
      {"higher z added second", 5, 10, "second"},
      {"same z: added later", 7, 7, "second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taps_.clear();
    Menu* a = addMenu({300, 900}, c.zFirst, "first");
    // Shifted by (10, 5), it covers x 260..360 and y 880..930. The tap at (305, 902) is inside
    // both menus, so draw order alone decides.
    Menu* b = addMenu({310, 905}, c.zSecond, "second");
    tap({305, 902}, {305, 902});
    EXPECT_EQ(taps_, std::vector<std::string>{c.winner});
    a->setVisible(false);
    b->setVisible(false);
  }
}

TEST_F(MenuTest, ItemInAZoomedLayerIsHitWhereDrawn) {
  layer_->setAnchorPoint({0.5f, 1.0f});
  layer_->setScale(2.0f);
  Menu* menu = addMenu({300, 900});
  // Where the item's centre is drawn: (384 + 2 * (300 - 384), 1024 + 2 * (900 - 1024)).
  const Vec2 drawn = itemOf(menu)->convertToWorldSpace({50, 25});
  EXPECT_NEAR(drawn.x, 216, 1e-3);
  EXPECT_NEAR(drawn.y, 776, 1e-3);

  // The doubled item covers x 116..316 and y 726..826, so this point lies above it.
  tap({300, 900}, {300, 900});  // the unscaled spot is off the drawn item
  EXPECT_TRUE(taps_.empty());
  // At (311, 731), 5 units inside the right and bottom edges; an item still 100 x 50 around the
  // drawn centre would miss it.
  tap({216 + 95, 776 - 45}, {216 + 95, 776 - 45});  // inside the doubled 200 x 100 image
  EXPECT_EQ(taps_.size(), 1u);
}

TEST_F(MenuTest, ItemIsHitAtItsCurrentScaleAndRotation) {
  Menu* menu = addMenu({300, 900});
  ImageItem* item = itemOf(menu);
  item->setRotation(90);  // now 50 wide, 100 high around the centre
  // Turned, the item covers x 275..325 and y 850..950. This point is a hit only with the rotation,
  // as the upright item ends at y 925.
  tap({300, 945}, {300, 945});
  EXPECT_EQ(taps_.size(), 1u);
  // Inside the upright item but beyond 325, so the count stays at 1.
  tap({345, 900}, {345, 900});
  EXPECT_EQ(taps_.size(), 1u);
  item->setRotation(0);
  item->setScale(0.5f);  // 50 x 25
  // At half scale the item covers x 275..325 and y 887.5..912.5, so 330 misses and (320, 910)
  // hits.
  tap({330, 900}, {330, 900});
  EXPECT_EQ(taps_.size(), 1u);
  tap({320, 910}, {320, 910});
  EXPECT_EQ(taps_.size(), 2u);
}

TEST_F(MenuTest, SecondFingerFallsThrough) {
  addMenu({300, 900});
  touch(TouchPhase::Began, {300, 900}, 0);
  // Lands on the item too, but the menu follows one touch at a time and leaves this one to the
  // screen.
  touch(TouchPhase::Began, {305, 900}, 1);
  EXPECT_EQ(screenLog_, std::vector<std::string>{"began 1"});
  touch(TouchPhase::Ended, {305, 900}, 1);
  EXPECT_TRUE(taps_.empty()) << "the screen owns the second finger";
  // The second finger's lift has not disturbed the claim on touch 0, which still taps.
  touch(TouchPhase::Ended, {300, 900}, 0);
  EXPECT_EQ(taps_.size(), 1u);
}

TEST_F(MenuTest, LiftOrCancelLostToTheLockReleasesTheClaimSilently) {
  for (TouchPhase lost : {TouchPhase::Ended, TouchPhase::Cancelled}) {
    SCOPED_TRACE(lost == TouchPhase::Ended ? "end" : "cancel");
    taps_.clear();
    Menu* menu = addMenu({300, 900});
    Dispatcher& d = SceneManager::get().dispatcher();
    touch(TouchPhase::Began, {300, 900});
    d.setEnabled(false);
    // The locked dispatcher drops this phase, so the menu is never told that the touch it claimed
    // is over.
    touch(lost, {300, 900});
    d.setEnabled(true);
    EXPECT_TRUE(taps_.empty());
    // Reuses id 0, the id of the lost touch. The old claim must neither block this began nor add a
    // second tap.
    tap({300, 900}, {300, 900});
    EXPECT_EQ(taps_.size(), 1u) << "the menu takes the next touch";
    EXPECT_TRUE(screenLog_.empty());
    menu->setVisible(false);
  }
}

TEST_F(MenuTest, NewTouchIdAfterALiftLostToTheLockIsTaken) {
  addMenu({300, 900});
  Dispatcher& d = SceneManager::get().dispatcher();
  touch(TouchPhase::Began, {300, 900}, 0);
  d.setEnabled(false);
  touch(TouchPhase::Ended, {300, 900}, 0);
  d.setEnabled(true);
  // Differs from a second finger in that touch 0 has already been lifted, though the menu did not
  // hear of it. Only a touch that is still down may keep others out.
  touch(TouchPhase::Began, {300, 900}, 3);
  touch(TouchPhase::Ended, {300, 900}, 3);
  EXPECT_EQ(taps_.size(), 1u) << "the stale tracking of touch 0 must not block touch 3";
  EXPECT_TRUE(screenLog_.empty());
}

TEST_F(MenuTest, CancelledTouchNeverTaps) {
  addMenu({300, 900});
  touch(TouchPhase::Began, {300, 900});
  touch(TouchPhase::Cancelled, {300, 900});
  // The cancel has ended the claim, so a late lift with the same id finds nothing to tap.
  touch(TouchPhase::Ended, {300, 900});
  EXPECT_TRUE(taps_.empty());
  tap({300, 900}, {300, 900});
  EXPECT_EQ(taps_.size(), 1u);
}

TEST_F(MenuTest, TouchBegunDuringTheLockIsNeverTaken) {
  addMenu({300, 900});
  Dispatcher& d = SceneManager::get().dispatcher();
  d.setEnabled(false);
  touch(TouchPhase::Began, {300, 900});
  d.setEnabled(true);
  // Nobody claimed the touch while input was locked, so its lift goes to neither the item nor the
  // screen.
  touch(TouchPhase::Ended, {300, 900});
  EXPECT_TRUE(taps_.empty());
  EXPECT_TRUE(screenLog_.empty());
}

TEST_F(MenuTest, CallbackMayReplaceTheSceneDuringTheLift) {
  bool afterReplace = false;
  // Used only for comparing addresses, because the switch frees the old scene. The new scene is
  // created while the old one is alive, so the two addresses differ.
  const Scene* old = SceneManager::get().getRunningScene();
  ImageItem* item = ImageItem::create("button.png", "", [&](ImageItem* self) {
    // Only requests the switch, which waits for the next tick. The item and its menu must stay
    // alive while their own callback and the touch dispatch are still on the stack.
    SceneManager::get().replaceScene(Scene::create());
    afterReplace = self->getParent() != nullptr;  // still alive until the switch
  });
  Menu* menu = Menu::create(item);
  menu->setPosition(300, 900);
  layer_->addChild(menu);
  tap({300, 900}, {300, 900});
  EXPECT_TRUE(afterReplace);
  SceneManager::get().tick(kDt);
  EXPECT_NE(SceneManager::get().getRunningScene(), old);
}

}  // namespace
}  // namespace eng
