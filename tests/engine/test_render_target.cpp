// Render targets and blend pairs through the real renderer, read back pixel by pixel.
#include "engine/image_cache.h"
#include "engine/render_target.h"
#include "engine/texture.h"
#include "test_render_fixture.h"

namespace eng::testing {
namespace {

class TargetTest : public RenderTest {
 protected:
  // A white 4 x 4 brush, as the spa screens' eraser.
  Sprite* brush(BlendPair pair, uint8_t opacity = 255) {
    ImageCache::get().registerVirtual("brush.png", 4, 4);
    Sprite* s = Sprite::create("brush.png");
    s->setName("brush");
    s->setBlendFunc(pair);
    s->setOpacity(opacity);
    return s;
  }
  // Reads the target's pixels (rows from the top), leaving the window as the surface.
  Pixels readTarget(RenderTarget* t) {
    renderer().setTarget(t->getTexture());
    Pixels p = readBack();
    renderer().setTarget(nullptr);
    return p;
  }
  // One frame of `root` into the window, read back before it is presented.
  Pixels frame(Node* root, Colour4B clear = {0, 0, 0, 255}) {
    renderer().beginFrame(clear);
    root->visit(renderer(), renderer().designToView());
    Pixels p = readBack();
    renderer().endFrame();
    return p;
  }
};

TEST_F(TargetTest, StartUpBlendCheckPassesOnGlAndNamesModeAndRendererOnSoftware) {
  EXPECT_EQ(renderer().checkBlendSupport(), "");

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(software, nullptr);
  std::string message;
  {
    Renderer r(software, 8, 8, Size(8, 8));
    message = r.checkBlendSupport();
  }
  EXPECT_NE(message.find("software"), std::string::npos) << message;
  EXPECT_NE(message.find("eraser (ZERO, ONE_MINUS_SRC_ALPHA)"), std::string::npos) << message;
  EXPECT_EQ(Renderer::current(), &renderer());
  SDL_DestroyRenderer(software);
  SDL_FreeSurface(surface);
}

struct BlendCase {
  const char* name;
  Colour4F clear;  // straight
  BlendPair pair;
  uint8_t stampOpacity;
  Colour4B outside;   // premultiplied, read back
  Colour4B expected;  // under the stamp
};

TEST_F(TargetTest, BlendPairsOnPremultipliedTargets) {
  const BlendCase cases[] = {
      {"brush on red, full stamp",
       {1, 0, 0, 1},
       BlendPair::eraser(),
       255,
       {255, 0, 0, 255},
       {0, 0, 0, 0}},
      {"brush on orange, half stamp",
       {1, 0.5f, 0, 1},
       BlendPair::eraser(),
       128,
       {255, 128, 0, 255},
       {127, 64, 0, 127}},
      // Straight alpha on the alpha channel would square it to 64.
      {"normal into transparent, half",
       {0, 0, 0, 0},
       BlendPair::normal(),
       128,
       {0, 0, 0, 0},
       {128, 128, 128, 128}},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    RenderTarget* t = RenderTarget::create(16, 16);
    Sprite* stamp = brush(c.pair, c.stampOpacity);
    stamp->setPosition(8, 8);
    t->beginWithClear(c.clear.r, c.clear.g, c.clear.b, c.clear.a);
    t->visitNode(stamp);
    t->end();
    const Pixels p = readTarget(t);
    EXPECT_TRUE(near(p.at(8, 8), c.expected));
    EXPECT_TRUE(near(p.at(1, 1), c.outside));
  }
}

TEST_F(TargetTest, VisitUsesTheLocalTransformOnlyAndLeavesTheNextFrameUnchanged) {
  Scene* scene = Scene::create();
  Node* parent = Node::create();
  parent->setScale(2);
  parent->setPosition(300, 300);
  scene->addChild(parent);
  Sprite* stamp = brush(BlendPair::normal());
  stamp->setPosition(10, 10);
  parent->addChild(stamp);
  const Pixels before = frame(scene);
  const Rect boxBefore = stamp->getBoundingBox();

  // As the capture does: squeeze the scene, draw into the target, restore.
  RenderTarget* t = RenderTarget::create(64, 64);
  scene->setScaleY(0.8f);
  t->beginWithClear(0, 0, 0, 0);
  t->visitNode(stamp);
  t->end();
  scene->setScaleY(1.0f);

  const Pixels p = readTarget(t);
  EXPECT_TRUE(near(p.at(10, 64 - 10), {255, 255, 255, 255}));  // at its own position, 4 wide
  EXPECT_TRUE(near(p.at(13, 64 - 10), {0, 0, 0, 0}));          // not the parent's 2x
  EXPECT_EQ(stamp->getBoundingBox(), boxBefore);
  EXPECT_EQ(frame(scene).data, before.data);
}

TEST_F(TargetTest, HiddenNodeDrawsNothingAndBeginWithoutClearKeepsContent) {
  RenderTarget* t = RenderTarget::create(16, 16);
  t->beginWithClear(1, 0, 0, 1);
  t->end();
  Sprite* stamp = brush(BlendPair::eraser());
  stamp->setPosition(8, 8);
  stamp->setVisible(false);
  t->begin();
  t->visitNode(stamp);
  t->end();
  EXPECT_TRUE(near(readTarget(t).at(8, 8), {255, 0, 0, 255}));
  EXPECT_EQ(
      Trace::get().lines("target"),
      (std::vector<std::string>{"begin clear 1 0 0 1", "end", "begin", "visit brush 8 8", "end"}));
}

TEST_F(TargetTest, NewTargetIsTransparentAndClearWorksOutsideBeginEnd) {
  RenderTarget* t = RenderTarget::create(16, 16);
  EXPECT_TRUE(near(readTarget(t).at(3, 3), {0, 0, 0, 0}));
  t->beginWithClear(0, 1, 0, 1);
  t->end();
  t->clear(0, 0, 0, 0);
  EXPECT_TRUE(near(readTarget(t).at(3, 3), {0, 0, 0, 0}));
  EXPECT_EQ(renderer().getTarget(), nullptr);
}

TEST_F(TargetTest, OneStrokeOfManyStampsIsOneSubmission) {
  RenderTarget* t = RenderTarget::create(768, 1024);
  Sprite* stamp = brush(BlendPair::eraser());
  stamp->setScale(5);
  t->beginWithClear(1, 0, 0, 1);
  const uint64_t before = renderer().submissions();
  const int stamps = 1300;
  for (int i = 0; i < stamps; ++i) {
    stamp->setPosition(100 + 0.4f * float(i), 100 + 0.6f * float(i));
    t->visitNode(stamp);
  }
  t->end();
  EXPECT_EQ(renderer().submissions() - before, 1u);
  EXPECT_EQ(Trace::get().lines("target").size(), size_t(stamps) + 2);

  const Pixels p = readTarget(t);
  EXPECT_TRUE(near(p.at(100, 1024 - 100), {0, 0, 0, 0}));        // first stamp
  EXPECT_TRUE(near(p.at(100 + 520, 1024 - 880), {0, 0, 0, 0}));  // last stamp
  EXPECT_TRUE(near(p.at(700, 1024 - 100), {255, 0, 0, 255}));    // off the stroke
}

TEST_F(TargetTest, TargetShownAsSpriteIsUprightAndErasedEdgesShowNoDarkFringe) {
  // The target's upper half white, then half of it thinned by a half-alpha stamp.
  RenderTarget* t = RenderTarget::create(64, 64);
  t->setPosition(384, 512);
  ColourLayer* top = ColourLayer::create({255, 255, 255, 255}, 64, 32);
  top->setPosition(0, 32);
  Sprite* stamp = brush(BlendPair::eraser(), 128);
  stamp->setScale(2);
  stamp->setPosition(48, 48);
  t->beginWithClear(0, 0, 0, 0);
  t->visitNode(top);
  t->visitNode(stamp);
  t->end();

  // Shown at (384, 512) over a white frame: the cover spans x 352..416, y 480..544.
  renderer().setTarget(nullptr);
  const Pixels onBlack = frame(t, {0, 0, 0, 255});
  EXPECT_TRUE(near(onBlack.at(370, 1024 - 536), {255, 255, 255, 255}));  // upper half: white
  EXPECT_TRUE(near(onBlack.at(370, 1024 - 488), {0, 0, 0, 255}));        // lower half: empty
  const Pixels onWhite = frame(t, {255, 255, 255, 255});
  // Half-erased white over white stays white; straight-alpha content would darken it.
  EXPECT_TRUE(near(onWhite.at(352 + 48, 1024 - (480 + 48)), {255, 255, 255, 255}));
}

// On a window of two pixels per design unit a target holds two pixels per unit: stamps land on
// the same units as on a one-to-one window, an inner target's end hands the outer one back its
// own mapping, and the target shows over its size in units, not in pixels.
TEST_F(TargetTest, TargetHasTheWindowsPixelDensity) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  Renderer dense(sdl_, w, h, Size(float(w) / 2, float(h) / 2));
  auto read = [&dense](Texture* surface) {
    dense.setTarget(surface);
    Pixels p;
    p.data = dense.readPixels(p.w, p.h);
    dense.setTarget(nullptr);
    return p;
  };
  RenderTarget* outer = RenderTarget::create(16, 16);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->getTexture()->getPixelsWide(), 32);
  EXPECT_EQ(outer->getContentSize(), Size(16, 16));
  Sprite* stamp = brush(BlendPair::normal());  // 4 x 4 units
  stamp->setPosition(8, 8);
  outer->beginWithClear(0, 0, 0, 0);
  RenderTarget* inner = RenderTarget::create(4, 4);
  inner->beginWithClear(0, 0, 0, 0);
  inner->end();
  outer->visitNode(stamp);
  outer->end();

  // Units 6..10 are pixels 12..20 on both axes (rows counted from the top).
  const Pixels p = read(outer->getTexture());
  ASSERT_EQ(p.w, 32);
  EXPECT_TRUE(near(p.at(12, 12), {255, 255, 255, 255}));
  EXPECT_TRUE(near(p.at(19, 19), {255, 255, 255, 255}));
  EXPECT_TRUE(near(p.at(11, 16), {0, 0, 0, 0}));
  EXPECT_TRUE(near(p.at(20, 16), {0, 0, 0, 0}));

  // Shown centred on (100, 100): the stamp covers units 98..102, window pixels 196..204.
  outer->setPosition(100, 100);
  dense.beginFrame({0, 0, 0, 255});
  outer->visit(dense, dense.designToView());
  const Pixels shown = read(nullptr);
  dense.endFrame();
  EXPECT_TRUE(near(shown.at(197, h - 200), {255, 255, 255, 255}));
  EXPECT_TRUE(near(shown.at(205, h - 200), {0, 0, 0, 255}));
}

TEST_F(TargetTest, FarAwayQuadsAreCulledWithoutOverflow) {
  Sprite* far = brush(BlendPair::normal());
  far->setPosition(564654592.0f, 56456456.0f);
  Scene* scene = Scene::create();
  scene->addChild(far);
  const uint64_t before = renderer().submissions();
  const Pixels p = frame(scene);
  EXPECT_EQ(renderer().submissions(), before);
  EXPECT_TRUE(near(p.at(767, 0), {0, 0, 0, 255}));
}

}  // namespace
}  // namespace eng::testing
