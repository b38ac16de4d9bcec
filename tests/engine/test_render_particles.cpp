// Emitters from property-list files: loading, the finite burst, drawing, their own randomness.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image_cache.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/texture.h"
#include "test_render_fixture.h"

namespace eng::testing {
namespace {

// Builds particle emitters from property lists written by the tests or shipped with the project,
// advances them in fixed time steps and judges them by live counts, trace and log lines,
// submissions and pixels. Most tests start from the text of kBurst, and some edit it by searching
// for exact substrings, so respelling a key or value there can break them. The fixture provides
// the running scene that emitters join, and drawCalls() renders that scene without advancing it,
// so counts and pixels belong to the moment the last tick left. The closing test checks only the
// mapping of blend factors.
std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
         "</dict></plist>\n";
}

// A small all-round burst: 0.1 s of emission, particles living 0.3 s.
const std::string kBurst = plist(
    "<key>textureFileName</key><string>spark.png</string>"
    "<key>maxParticles</key><integer>20</integer>"
    "<key>duration</key><real>0.1</real>"
    "<key>emissionRate</key><real>600</real>"
    "<key>particleLifespan</key><real>0.3</real>"
    "<key>particleLifespanVariance</key><real>0.05</real>"
    "<key>emitterType</key><integer>0</integer>"
    "<key>angle</key><real>90</real><key>angleVariance</key><real>360</real>"
    "<key>speed</key><real>100</real><key>speedVariance</key><real>20</real>"
    "<key>gravityx</key><real>0</real><key>gravityy</key><real>-50</real>"
    "<key>startParticleSize</key><real>8</real><key>finishParticleSize</key><real>-1</real>"
    "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>"
    "<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>"
    "<key>finishColorAlpha</key><real>0</real>"
    "<key>blendFuncSource</key><integer>770</integer>"
    "<key>blendFuncDestination</key><integer>1</integer>"
    "<key>rotationIsDir</key><false/>");

class ParticleTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // kBurst names this image; registering it virtually lets an emitter find its texture without a
    // PNG on disk.
    ImageCache::get().registerVirtual("spark.png", 8, 8);
    scene_ = Scene::create();
    SceneManager::get().runWithScene(scene_);
  }
  // Simulated time, not waiting: 3 ticks are 0.05 s and 60 ticks are 1 s. A kBurst particle is
  // gone by 0.1 + 0.3 + 0.05 = 0.45 s at the latest, so 60 ticks outlast the whole burst.
  static void ticks(int n) {
    for (int i = 0; i < n; ++i) SceneManager::get().tick(1.0 / 60);
  }
  // The renderer's counter keeps running, so the result is a difference. The second reading comes
  // after endFrame(), so a batch handed over only at the end of the frame is counted too.
  uint64_t drawCalls() {
    const uint64_t before = renderer().submissions();
    renderer().beginFrame({0, 0, 0, 255});
    scene_->visit(renderer(), renderer().designToView());
    renderer().endFrame();
    return renderer().submissions() - before;
  }
  Scene* scene_ = nullptr;
};

TEST_F(ParticleTest, MissingOrMalformedFilesGiveNullAndOneLogLineEach) {
  // The four files fail at different depths: XML that is never closed, XML whose root holds no
  // dictionary, a real that is not a number, and a key with no value after it.
  writeFile("not_xml.plist", "<plist><dict><key>duration</key>");
  writeFile("no_dict.plist", "<?xml version=\"1.0\"?><plist><array/></plist>");
  writeFile("bad_number.plist", plist("<key>duration</key><real>soon</real>"));
  writeFile("no_value.plist", plist("<key>duration</key>"));
  for (const char* file :
       {"absent.plist", "not_xml.plist", "no_dict.plist", "bad_number.plist", "no_value.plist"}) {
    SCOPED_TRACE(file);
    // Cleared for each file, so the counts below belong to that file alone.
    Trace::get().clear();
    EXPECT_EQ(Emitter::create(file), nullptr);
    EXPECT_EQ(Emitter::create(file), nullptr);
    // Two attempts give one log line but two "particle" lines: the trace records every call, the
    // log only the first failure.
    EXPECT_EQ(Trace::get().lines("log").size(), 1u);
    EXPECT_EQ(Trace::get().lines("particle"),
              (std::vector<std::string>{std::string("null ") + file, std::string("null ") + file}));
  }
  // Particle files never change while the game runs: a failed one is not read again.
  writeFile("absent.plist", kBurst);
  EXPECT_EQ(Emitter::create("absent.plist"), nullptr);
}

TEST_F(ParticleTest, FiniteBurstEmitsDrawsThenGoesInertAndStaysAChild) {
  writeFile("burst.plist", kBurst);
  Emitter* e = Emitter::create("burst.plist");
  ASSERT_NE(e, nullptr);
  e->setPosition(384, 512);
  e->setScale(1.0f, 0.9f);
  scene_->addChild(e, 5);
  ticks(3);
  // 0.05 s at 600 particles a second would be 30, so the pool limit of 20 is what holds the count
  // down.
  EXPECT_GT(e->liveParticles(), 0u);
  EXPECT_LE(e->liveParticles(), 20u);
  EXPECT_EQ(drawCalls(), 1u);  // every particle in one batch

  ticks(60);
  EXPECT_TRUE(e->isInert());
  EXPECT_EQ(e->liveParticles(), 0u);
  // A finished emitter does not detach itself; whoever added it must remove it.
  EXPECT_EQ(e->getParent(), scene_);
  EXPECT_EQ(drawCalls(), 0u);
  // The whole list is compared, so a second "inert" line from the many ticks after the burst's end
  // would fail here.
  EXPECT_EQ(Trace::get().lines("particle"),
            (std::vector<std::string>{"create burst.plist", "inert burst.plist"}));
}

// Every burst of a file shares one reading of it, yet starts fresh with a random stream of its own.
TEST_F(ParticleTest, BurstsOfOneFileShareItsReadingAndEachStartsFresh) {
  writeFile("burst.plist", kBurst);
  Emitter* first = Emitter::create("burst.plist");
  ASSERT_NE(first, nullptr);
  // Spoils the file between the two creations: a second reading would find no property list and
  // return null.
  writeFile("burst.plist", "no longer a property list");
  Emitter* second = Emitter::create("burst.plist");
  ASSERT_NE(second, nullptr) << "the file was read again";
  for (Emitter* e : {first, second}) {
    // Same place and same age, so any difference between the two pictures can come only from their
    // random streams.
    e->setPosition(384, 512);
    scene_->addChild(e);
  }
  ticks(3);
  // Hides one burst and draws the other. No tick runs between the two calls, so both are seen at
  // the same instant.
  auto drawnAlone = [&](Emitter* shown) {
    first->setVisible(first == shown);
    second->setVisible(second == shown);
    EXPECT_EQ(drawCalls(), 1u);
    return readBack().data;
  };
  EXPECT_NE(drawnAlone(first), drawnAlone(second)) << "both bursts drew the same particles";

  ticks(60);
  ASSERT_TRUE(first->isInert());
  Emitter* later = Emitter::create("burst.plist");
  ASSERT_NE(later, nullptr);
  scene_->addChild(later);
  ticks(3);
  // Exactly 20: emission has offered 30 by now, and none has died, since the shortest life is 0.3
  // - 0.05 = 0.25 s. Counts left over from the finished first burst would show up as fewer.
  EXPECT_EQ(later->liveParticles(), 20u) << "a later burst fills its whole pool again";
  ticks(60);
  EXPECT_TRUE(later->isInert());
}

TEST_F(ParticleTest, EmittersLeaveTheGameRandomSequenceAlone) {
  writeFile("burst.plist", kBurst);
  // Queues two known values in the game's generator. Had creation or the 10 ticks, which span the
  // whole 0.1 s of emission, drawn even one number, the first next() would not return 7.
  Random::get().script({7, 8});
  Emitter* e = Emitter::create("burst.plist");
  scene_->addChild(e);
  ticks(10);
  EXPECT_EQ(Random::get().next(), 7u);
  EXPECT_EQ(Random::get().next(), 8u);
}

TEST_F(ParticleTest, ShippedParticleFilesLoad) {
  // Points the cache at the project's own particle folder instead of files written by the test.
  ImageCache::get().setSearchPath(std::string(TEST_SOURCE_DIR) + "/assets/particles");
  ImageCache::get().registerVirtual("fire.png", 32, 32);
  for (const char* file :
       {"ExplodingRing.plist", "dress.plist", "Complete_Star_Blue_Particle.plist", "like.plist",
        "ToolCompleteParticle.plist"}) {
    SCOPED_TRACE(file);
    Emitter* e = Emitter::create(file);
    ASSERT_NE(e, nullptr);
    scene_->addChild(e);
  }
  ticks(5);
  // The cast holds only because this test adds nothing but emitters to the scene; another kind of
  // child would make it undefined behaviour.
  for (Node* n : scene_->getChildren()) EXPECT_GT(static_cast<Emitter*>(n)->liveParticles(), 0u);
  // With the 5 ticks before, a shipped effect has about 5.1 s to finish. A file with endless
  // emission or a longer run fails the check below.
  ticks(300);
  for (Node* n : scene_->getChildren()) EXPECT_TRUE(static_cast<Emitter*>(n)->isInert());
}

// kBurst carrying its image inline: a 4 x 4 opaque green PNG as base64, wrapped as files wrap it.
std::string burstWithImage(const std::string& base64) {
  std::string body = kBurst;
  const std::string key = "<key>textureFileName</key><string>spark.png</string>";
  // The key must match kBurst character for character: find() would otherwise return npos and
  // replace() would throw. The new name is registered nowhere, so only the inline data can supply
  // a picture, and the line breaks around the base64 must be skipped by the decoder.
  body.replace(body.find(key), key.size(),
               "<key>textureFileName</key><string>not_shipped.png</string>"
               "<key>textureImageData</key><string>\n  " +
                   base64 + "\n</string>");
  return body;
}

TEST_F(ParticleTest, AnImageCarriedInTheFileIsDecodedAndDrawn) {
  const struct {
    const char* encoding;
    const char* base64;
  } images[] = {
      {"gzip",
       "H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAkC0iwgzMEGJFd+nFcHpPg9XRxDKuYkJ/zoZ/MUZ2DQCZB/+OdKfzhQ"
       "isHT1c9lnVNCEwD/E0z7SAAAAA=="},
      {"zlib",
       "eJzrDPBz5+WS4mJgYOD19HAJAtIsIMzBBiRXfpxXB6T4PV0cQyrmJCf86GfzFGdg0AmQf/jnSn84UIrB09XPZZ1T"
       "QhMAECgRww=="},
      {"plain PNG",
       "iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAYAAACp8Z5+AAAAD0lEQVR4nGNg+I8GSRcAACxQH+H81I9XAAAAAElF"
       "TkSuQmCC"},
  };
  for (const auto& image : images) {
    SCOPED_TRACE(image.encoding);
    // Starts every encoding from an empty cache and a new scene, so neither a texture nor an
    // emitter of the previous round can supply the green pixels.
    SceneManager::get().reset();
    ImageCache::get().clear();
    Trace::get().clear();
    scene_ = Scene::create();
    SceneManager::get().runWithScene(scene_);
    const std::string file = std::string("inline_") + image.encoding + ".plist";
    writeFile(file, burstWithImage(image.base64));
    Emitter* e = Emitter::create(file);
    ASSERT_NE(e, nullptr);
    e->setPosition(384, 512);
    scene_->addChild(e);
    ticks(3);
    // Scans a 200 x 200 square centred on the emitter. At 0.05 s a particle has moved about 120 *
    // 0.05 = 6 units at most, so all lie well inside. Low red and blue rule out the white spark
    // image, while the loose green bound allows for fading over black.
    auto showsGreen = [this] {
      EXPECT_EQ(drawCalls(), 1u);
      const Pixels p = readBack();
      for (int row = 412; row < 612; ++row)
        for (int x = 284; x < 484; ++x)
          if (p.at(x, row).g > 100 && p.at(x, row).r < 40 && p.at(x, row).b < 40) return true;
      return false;
    };
    EXPECT_TRUE(showsGreen()) << "the particles show the inline image";
    Texture::dropGpuCopies(sdl_);
    EXPECT_TRUE(showsGreen()) << "no file to reload from: the pixels were kept";
    EXPECT_TRUE(Trace::get().lines("asset").empty()) << "the file name is not looked for";
  }
}

TEST_F(ParticleTest, AnInlineImageThatDoesNotDecodeLeavesAnEmitterThatDrawsNothing) {
  const struct {
    const char* what;
    const char* base64;
    const char* reason;
  } broken[] = {
      {"not base64", "this is *not* base64", "embedded image is not base64"},
      {"cut gzip", "H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAkC0iwgzMEGJFd+nFcHpPg9XRxD",
       "embedded image does not inflate"},
      {"not an image", "aGVsbG8gd29ybGQ=", "not a PNG image"},
      // Files declaring 30000 x 30000: a GIF as it is, an SVG and a PNG gzip-compressed, refused
      // from their first bytes, before they are all inflated.
      {"GIF", "R0lGODlhMHUwdYAAAAAAAP///ywAAAAAMHUwdQACAkQBADs=", "not a PNG image"},
      {"gzip SVG",
       "H4sIAAAAAAACA7MpLktXqMjNySu2VcooKSmw0tcvLy/XKzfWyy9K1zcyMDDQB6pQUijPTCnJsFUyBgoYKClkpGam"
       "Z5TAuHY2RanJJXiV6NvZgMyxAwA0AYR1bwAAAA==",
       "embedded image is not a PNG image"},
      {"gzip huge PNG",
       "H4sIAAAAAAACA+sM8HPn5ZLiYmBg4PX0cAliYCg1AGEONqBImvqPXQwMjC88XRxDKua8PWjICBQ8tOCrfy6P/AKG"
       "UTC8QB1bcC4DI//bHdwgnqern8s6p4QmAIvXsLUhAgAA",
       "embedded image is 30000 x 30000 pixels, larger than "},
  };
  for (const auto& image : broken) {
    SCOPED_TRACE(image.what);
    Trace::get().clear();
    const std::string file = std::string("broken_") + image.what + ".plist";
    writeFile(file, burstWithImage(image.base64));
    // Both creations must return an emitter, yet the trace and log checks below allow one report
    // between them. Emitters from earlier rounds stay in the scene, which is harmless to the count
    // of 0 because they draw nothing either.
    for (int i = 0; i < 2; ++i) {
      Emitter* e = Emitter::create(file);
      ASSERT_NE(e, nullptr);
      scene_->addChild(e);
    }
    ticks(3);
    EXPECT_EQ(drawCalls(), 0u);
    EXPECT_EQ(Trace::get().lines("asset"),
              std::vector<std::string>{"missing " + file + " (textureImageData)"})
        << "decoded and logged once";
    const std::vector<std::string> lines = Trace::get().lines("log");
    ASSERT_EQ(lines.size(), 1u);
    // Only the start of the line is compared, since the size message goes on with a limit that
    // depends on the renderer.
    EXPECT_EQ(
        lines[0].find("image " + file + " (textureImageData) could not be loaded: " + image.reason),
        0u)
        << lines[0];
  }
}

// The image a file names is looked for beside it, and only inside the asset folder: a name that
// climbs out, or an absolute one, is refused even when a real image lies there.
TEST_F(ParticleTest, AnImageNameOutsideTheAssetFolderIsRefused) {
  const std::filesystem::path assets = dir_ / "assets";
  std::filesystem::create_directories(assets / "particles");
  ImageCache::get().setSearchPath(assets.string());
  // A real PNG one level above the asset folder, so a refusal cannot be mistaken for a file that
  // is absent.
  const std::string outside = (dir_ / writePng("outside.png", 8, 8, [](int, int) {
                                 return Colour4B{255, 255, 255, 255};
                               })).string();
  const struct {
    const char* plist;
    std::string image;
    std::string lookedFor;
    const char* reason;
  } cases[] = {
      {"particles/climbs.plist", "../../outside.png", "particles/../../outside.png",
       "climbs out of the assets with .."},
      {"absolute.plist", outside, outside, "an absolute name, outside the assets"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plist);
    Trace::get().clear();
    std::string body = kBurst;
    // 9 is the length of "spark.png".
    body.replace(body.find("spark.png"), 9, c.image);
    writeFile("assets/" + std::string(c.plist), body);
    Emitter* e = Emitter::create(c.plist);
    ASSERT_NE(e, nullptr);
    e->setPosition(384, 512);
    scene_->addChild(e);
    ticks(3);
    EXPECT_EQ(drawCalls(), 0u) << "the image outside is not drawn";
    EXPECT_EQ(
        Trace::get().lines("log"),
        std::vector<std::string>{"image " + c.lookedFor + " could not be loaded: " + c.reason});
  }
}

TEST(BlendPairTest, StraightAlphaPairsFromFilesMapToPremultipliedTwins) {
  EXPECT_EQ(BlendPair::fromStraightAlphaGl(770, 771), BlendPair::normal());
  EXPECT_EQ(BlendPair::fromStraightAlphaGl(770, 1), BlendPair::additive());
  // Premultiplied colour already contains its alpha, so the source factors 770 and 1 both end at
  // normal() when paired with 771.
  EXPECT_EQ(BlendPair::fromStraightAlphaGl(1, 771), BlendPair::normal());
  EXPECT_EQ(BlendPair::fromStraightAlphaGl(0, 771), BlendPair::eraser());
  // Factors that are not recognised fall back to normal blending.
  EXPECT_EQ(BlendPair::fromStraightAlphaGl(12345, -3), BlendPair::normal());
}

}  // namespace
}  // namespace eng::testing
