// The frame animation: each frame is the sprite's whole image; a blink cycle of 16 x 0.2 s.
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/image_cache.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "test_core_fixture.h"

namespace eng::testing {
namespace {

class FrameAnimationTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    ImageCache::get().clear();
    ImageCache::get().registerVirtual("eyes_open.png", 40, 20);
    ImageCache::get().registerVirtual("eyes_closed.png", 40, 12);
  }
  void TearDown() override {
    CoreTest::TearDown();
    ImageCache::get().clear();
  }
};

TEST_F(FrameAnimationTest, BlinkShowsTheClosedImageOnlyInTheLastFrameOfEachCycle) {
  Sprite* eyes = Sprite::create("eyes_closed.png");
  ASSERT_NE(eyes, nullptr);
  layer_->addChild(eyes);
  std::vector<std::string> frames(15, "eyes_open.png");
  frames.push_back("eyes_closed.png");
  eyes->runAction(act::repeatForever(act::animate(frames, 0.2f)));
  EXPECT_EQ(eyes->getTexture()->getName(), "eyes_closed.png");  // nothing before the first step

  const struct {
    int tick;  // at 1/60 s
    const char* image;
  } expected[] = {{1, "eyes_open.png"},     {179, "eyes_open.png"}, {183, "eyes_closed.png"},
                  {191, "eyes_closed.png"}, {193, "eyes_open.png"}, {375, "eyes_closed.png"}};
  int at = 0;
  for (const auto& e : expected) {
    ticks(e.tick - at);
    at = e.tick;
    EXPECT_EQ(eyes->getTexture()->getName(), e.image) << "tick " << e.tick;
    // The whole image: the content size follows each frame.
    EXPECT_EQ(eyes->getContentSize().height, std::string(e.image) == "eyes_open.png" ? 20 : 12);
  }
}

}  // namespace
}  // namespace eng::testing
