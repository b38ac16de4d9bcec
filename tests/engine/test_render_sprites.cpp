// Textures, the image cache, sprites and colour layers, drawn through the real renderer.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image_cache.h"
#include "engine/render_target.h"
#include "engine/texture.h"
#include "test_render_fixture.h"

namespace eng::testing {
namespace {

// Checks how images become textures and how sprites and colour layers put them on screen, from the
// cache's handling of good, absent and refused files to single blended pixels. Pixel checks go
// through drawAlone(), which renders one node into a small transparent target, so expected values
// are premultiplied and nothing else contributes. Nodes are placed with y upwards while pixel rows
// count from the top, hence the "16 - y" in the coordinates. Refusals are checked through the log
// and asset traces, where repeated requests must not add lines.
class SpriteTest : public RenderTest {
 protected:
  // Draws `node` alone into a fresh transparent w x h target and reads it back.
  Pixels drawAlone(Node* node, int w = 16, int h = 16) {
    RenderTarget* t = RenderTarget::create(w, h);
    t->beginWithClear(0, 0, 0, 0);
    t->visitNode(node);
    t->end();
    // readBack() reads the current surface, so the target is selected for it and the window
    // restored afterwards; otherwise later drawing would land in this target.
    renderer().setTarget(t->getTexture());
    Pixels p = readBack();
    renderer().setTarget(nullptr);
    return p;
  }
  static std::vector<std::string> logLines() { return Trace::get().lines("log"); }
};

TEST_F(SpriteTest, CacheLoadsOncePremultipliesAndRemembersMissingFiles) {
  const std::string file = writePng("half.png", 3, 2, [](int, int) {
    return Colour4B{255, 0, 0, 128};
  });
  Texture* t = ImageCache::get().addImage(file);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getPixelsWide(), 3);
  EXPECT_EQ(t->getPixelsHigh(), 2);
  // The same pointer comes back, not an equal copy.
  EXPECT_EQ(ImageCache::get().addImage(file), t);

  Sprite* s = Sprite::create(file);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(3, 2));
  EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // With its corner at the origin the 3 x 2 image fills columns 0 to 2 of the two bottom rows, 14
  // and 15, so the pixel read at (1, 15) lies inside it.
  s->setAnchorPoint({0, 0});
  // Straight (255, 0, 0, 128) becomes premultiplied (128, 0, 0, 128) and composes as such.
  EXPECT_TRUE(near(drawAlone(s).at(1, 15), {128, 0, 0, 128}));

  EXPECT_EQ(Sprite::create("nowhere.png"), nullptr);
  EXPECT_EQ(Sprite::create("nowhere.png"), nullptr);
  // Three requests through two entry points share one remembered failure: one "asset" line and one
  // log line in all.
  EXPECT_EQ(ImageCache::get().addImage("nowhere.png"), nullptr);
  EXPECT_EQ(Trace::get().lines("asset"), std::vector<std::string>{"missing nowhere.png"});
  size_t mentions = 0;
  for (const std::string& line : logLines()) mentions += line.find("nowhere.png") != line.npos;
  EXPECT_EQ(mentions, 1u);

  writeFile("broken.png", "not a png at all");
  EXPECT_EQ(Sprite::create("broken.png"), nullptr);
  EXPECT_TRUE(Trace::get().contains("asset", "missing broken.png"));
}

TEST_F(SpriteTest, AnImageTheRendererCannotTakeIsLoggedOnceAndTriedAfreshByTheNextRenderer) {
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(sdl_, &info), 0);
  // Built directly rather than through the cache, so the width, one pixel over what the renderer
  // takes, gets as far as upload(). The test holds the reference and gives it up with release() at
  // the end.
  auto* huge = new Texture("huge.png", info.max_texture_width + 1, 2);
  auto failures = [] {
    size_t n = 0;
    // rfind() with position 0 can match only at the start of the line, so this counts lines that
    // begin with the texture's name.
    for (const std::string& line : logLines()) n += line.rfind("texture huge.png:", 0) == 0;
    return n;
  };
  EXPECT_EQ(huge->upload(sdl_), nullptr);
  EXPECT_EQ(huge->upload(sdl_), nullptr);
  EXPECT_EQ(failures(), 1u) << "not tried every frame";
  // Dropping the GPU copies also forgets the remembered failure, which is why the next upload logs
  // again.
  Texture::dropGpuCopies(sdl_);
  EXPECT_EQ(huge->upload(sdl_), nullptr);
  EXPECT_EQ(failures(), 2u) << "a renderer made after this one's end tries again";
  huge->release();
}

// Files a player's device could hold under an image's name that must never reach a decoder:
// tiny files of other formats, and PNGs, that declare a 30000 x 30000 image (the seeds of the
// image fuzz target). Each is refused from its header: a null, one log line with the reason.
TEST_F(SpriteTest, ImagesOfOtherFormatsOrBeyondTheSizeLimitAreRefusedBeforeDecoding) {
  const struct {
    const char* seed;
    const char* reason;
  } hostile[] = {
      {"huge.png", "30000 x 30000 pixels, larger than "},
      {"svg.png", "not a PNG image"},
      {"gif.png", "not a PNG image"},
      {"lbm.png", "not a PNG image"},
      {"bmp.png", "not a PNG image"},
      {"xcf.png", "not a PNG image"},
      {"pnm.png", "not a PNG image"},
  };
  const std::filesystem::path seeds = std::filesystem::path(TEST_SOURCE_DIR) / "fuzz/image/corpus";
  for (const auto& file : hostile) {
    SCOPED_TRACE(file.seed);
    Trace::get().clear();
    std::filesystem::copy_file(seeds / file.seed, dir_ / file.seed,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Sprite::create(file.seed), nullptr);
    EXPECT_EQ(ImageCache::get().addImage(file.seed), nullptr);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    // Compared as a prefix, because the size message ends with a limit that varies with the
    // renderer.
    EXPECT_EQ(
        lines[0].find(std::string("image ") + file.seed + " could not be loaded: " + file.reason),
        0u)
        << lines[0];
  }
  // The counterpart to the refusals: a valid file copied from the same folder loads, so the
  // refusals are not caused by the copying.
  std::filesystem::copy_file(seeds / "small.png", dir_ / "small_seed.png");
  EXPECT_NE(ImageCache::get().addImage("small_seed.png"), nullptr) << "a PNG seed that loads";
}

TEST_F(SpriteTest, ControlBytesInANameAreEscapedInItsLogLine) {
  // Written raw, the newline would split the log line and the escape byte could start a terminal
  // sequence. They appear as \x0a and \x1b, while the printable "[2J" stays as it is.
  EXPECT_EQ(ImageCache::get().addImage("a\nb\x1b[2J.png"), nullptr);
  EXPECT_EQ(logLines(), std::vector<std::string>{
                            "image a\\x0ab\\x1b[2J.png could not be loaded: file not found"});
}

// The limit is the renderer's largest texture, at most 4096: an image at it loads, one pixel
// more is refused before decoding.
TEST_F(SpriteTest, AnImageAtTheSizeLimitLoadsAndOnePixelMoreDoesNot) {
  const int side = Texture::maxSide();
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(sdl_, &info), 0);
  // A renderer that takes 16384 gives 4096; one that takes 2048 gives 2048.
  EXPECT_EQ(side, std::min({4096, info.max_texture_width, info.max_texture_height}));
  auto white = [](int, int) { return Colour4B{255, 255, 255, 255}; };
  // Strips one pixel thick test width and height separately and keep the images small even at the
  // limit.
  Texture* wide = ImageCache::get().addImage(writePng("wide.png", side, 1, white));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->getPixelsWide(), side);
  EXPECT_EQ(ImageCache::get().addImage(writePng("wider.png", side + 1, 1, white)), nullptr);
  EXPECT_EQ(ImageCache::get().addImage(writePng("taller.png", 1, side + 1, white)), nullptr);
  const std::string limit = std::to_string(side) + " x " + std::to_string(side);
  EXPECT_EQ(logLines(), (std::vector<std::string>{
                            "image wider.png could not be loaded: " + std::to_string(side + 1) +
                                " x 1 pixels, larger than " + limit,
                            "image taller.png could not be loaded: 1 x " +
                                std::to_string(side + 1) + " pixels, larger than " + limit}));
}

TEST_F(SpriteTest, TextureChangeKeepsTheRectangleAndNeverSamplesOutsideTheImage) {
  ImageCache::get().registerVirtual("worn.png", 8, 8, {255, 0, 0, 255});
  ImageCache::get().registerVirtual("small.png", 4, 4, {0, 0, 255, 255});
  ImageCache::get().registerVirtual("large.png", 12, 12, {0, 255, 0, 255});
  Sprite* s = Sprite::create("worn.png");
  s->setAnchorPoint({0, 0});
  s->setPosition(2, 2);
  // With the corner at (2, 2) the box spans 2 to 10 on both axes, so a local point is the target
  // point minus 2.
  const Rect box = s->getBoundingBox();

  s->setTexture("small.png");
  EXPECT_EQ(s->getContentSize(), Size(8, 8));
  EXPECT_EQ(s->getBoundingBox(), box);
  // The kept 8 x 8 rectangle reaches past the 4 x 4 image: only its top-left 4 x 4 shows.
  Pixels p = drawAlone(s);
  EXPECT_TRUE(near(p.at(3, 16 - 8), {0, 0, 255, 255}));  // local (1, 6)
  EXPECT_TRUE(near(p.at(8, 16 - 8), {0, 0, 0, 0}));      // local (6, 6): past the image
  EXPECT_TRUE(near(p.at(3, 16 - 3), {0, 0, 0, 0}));      // local (1, 1): below it

  s->setTexture("large.png");
  EXPECT_EQ(s->getContentSize(), Size(8, 8));
  p = drawAlone(s);
  // Local (6, 1) was empty with the small image; the 12 x 12 one covers it.
  EXPECT_TRUE(near(p.at(8, 16 - 3), {0, 255, 0, 255}));
  EXPECT_TRUE(near(p.at(11, 16 - 11), {0, 0, 0, 0}));  // still an 8 x 8 sprite

  // Neither a null texture nor a name that cannot be loaded replaces the current image.
  s->setTexture(static_cast<Texture*>(nullptr));
  EXPECT_EQ(s->getTexture(), ImageCache::get().addImage("large.png"));
  s->setTexture("missing.png");
  EXPECT_EQ(s->getTexture(), ImageCache::get().addImage("large.png"));

  // Unlike setTexture(), this call takes on the new image's size and full rectangle.
  s->setSpriteImage(ImageCache::get().addImage("small.png"));
  EXPECT_EQ(s->getContentSize(), Size(4, 4));
  EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 4, 4));
}

TEST_F(SpriteTest, FlipXMirrorsInsideTheContentRectangle) {
  const std::string file = writePng("halves.png", 4, 2, [](int x, int) {
    return x < 2 ? Colour4B{255, 0, 0, 255} : Colour4B{0, 0, 255, 255};
  });
  Sprite* s = Sprite::create(file);
  // Anchored at its centre, the 4 x 2 sprite spans x 6 to 10. The flip must mirror about x = 8, so
  // column 6 turns from red to blue and column 11 stays empty.
  s->setPosition(8, 8);
  const Rect box = s->getBoundingBox();
  s->setFlippedX(true);
  EXPECT_EQ(s->getBoundingBox(), box);
  const Pixels p = drawAlone(s);
  EXPECT_TRUE(near(p.at(6, 8), {0, 0, 255, 255}, 4));  // left half now blue
  EXPECT_TRUE(near(p.at(9, 8), {255, 0, 0, 255}, 4));
  EXPECT_TRUE(near(p.at(11, 8), {0, 0, 0, 0}));  // nothing outside the 4-wide box
}

TEST_F(SpriteTest, ColourLayerDrawsItsPremultipliedColourWithoutCascadingOpacity) {
  ImageCache::get().registerVirtual("body.png", 4, 4, {0, 255, 0, 255});
  // Alpha 0 makes the layer itself vanish; if opacity passed down to children, the green body
  // would vanish with it.
  ColourLayer* invisible = ColourLayer::create({255, 0, 0, 0}, 16, 8);
  Sprite* body = Sprite::create("body.png");
  body->setPosition(4, 4);
  invisible->addChild(body);
  Pixels p = drawAlone(invisible);
  EXPECT_TRUE(near(p.at(4, 16 - 4), {0, 255, 0, 255}));  // the child at its own opacity
  EXPECT_TRUE(near(p.at(12, 16 - 4), {0, 0, 0, 0}));     // the layer itself: nothing

  ColourLayer* half = ColourLayer::create({255, 0, 0, 128}, 8, 8);
  // Placed by its corner, the layer spans x 5 to 13. Centred on the same point it would span 1 to
  // 9 and colour column 3, which is checked to be empty.
  half->setPosition(5, 0);
  p = drawAlone(half);
  EXPECT_TRUE(near(p.at(6, 16 - 2), {128, 0, 0, 128}));  // placed by its corner
  EXPECT_TRUE(near(p.at(3, 16 - 2), {0, 0, 0, 0}));
}

}  // namespace
}  // namespace eng::testing
