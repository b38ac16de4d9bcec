// Checks the generated asset folder against the manifest: every file present, images at their
// exact sizes with the alpha their role needs, sounds decodable, particle files one-shot bursts.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "manifest.h"
#include "placeholder_art.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssetDir = TEST_ASSET_DIR;

const std::vector<assets::ManifestEntry>& manifest() {
  static const auto entries = assets::read_manifest(ASSET_MANIFEST);
  return entries;
}

std::vector<assets::ManifestEntry> entries_of(const std::string& kind) {
  std::vector<assets::ManifestEntry> out;
  for (const auto& e : manifest()) {
    if (e.kind == kind) out.push_back(e);
  }
  return out;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Loads an image as RGBA32 so pixels can be read the same way whatever PNG flavour it is.
SurfacePtr load_rgba(const std::string& file) {
  SurfacePtr loaded(IMG_Load((kAssetDir / file).string().c_str()), SDL_FreeSurface);
  if (!loaded) return {nullptr, SDL_FreeSurface};
  return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

assets::Rgba pixel(const SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch +
                  std::ptrdiff_t(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(PlaceholderSet, EveryManifestFileIsThere) {
  ASSERT_FALSE(manifest().empty());
  for (const auto& entry : manifest()) {
    EXPECT_TRUE(fs::is_regular_file(kAssetDir / entry.file)) << entry.file;
  }
}

TEST(PlaceholderImages, ImagesHaveTheManifestSize) {
  for (const auto& entry : entries_of("image")) {
    const SurfacePtr image = load_rgba(entry.file);
    ASSERT_TRUE(image) << entry.file << ": " << IMG_GetError();
    EXPECT_EQ(image->w, entry.width) << entry.file;
    EXPECT_EQ(image->h, entry.height) << entry.file;
  }
}

// Backgrounds and limbs hide what is parked beneath them, so an opaque flat look must stay opaque
// at every pixel, label included.
TEST(PlaceholderImages, OpaqueFillsHaveNoSeeThroughPixel) {
  for (const auto& entry : entries_of("image")) {
    const auto look = assets::parse_look(entry.look);
    if (look.shape != assets::Shape::Fill || look.colour.a != 255) continue;
    const SurfacePtr image = load_rgba(entry.file);
    ASSERT_TRUE(image) << entry.file;
    int see_through = 0;
    for (int y = 0; y < image->h; ++y) {
      for (int x = 0; x < image->w; ++x) see_through += pixel(image.get(), x, y).a != 255;
    }
    EXPECT_EQ(see_through, 0) << entry.file;
  }
}

TEST(PlaceholderImages, ShapedImagesHaveTheirAlphaProfile) {
  struct Probe {
    const char* file;
    int x, y;
    int min_alpha, max_alpha;
  };
  const Probe probes[] = {
      {"fire.png", 16, 16, 255, 255},  // soft brush: full at the centre...
      {"fire.png", 0, 16, 0, 0},       // ...nothing at the rim
      {"fire.png", 0, 0, 0, 0},
      {"fire.png", 24, 16, 60, 200},  // ...and falling off in between
      {"1471709227_Star Red.png", 32, 32, 255, 255},
      {"1471709227_Star Red.png", 2, 2, 0, 0},
      {"1471709227_Star Red.png", 62, 62, 0, 0},
      {"black_bg.png", 5, 5, 140, 165},  // dimming backdrop, about 60 %
      {"black_bg.png", 760, 1000, 140, 165},
      {"handspa_Mask-1.png", 2, 2, 160, 200},         // creams about 70 %
      {"MakeupView_Use_hair_3.png", 190, 240, 0, 0},  // hair frame: see-through middle
      {"MakeupView_Use_hair_3.png", 2, 240, 255, 255},
      {"play.png", 0, 0, 0, 30},  // rounded button corner
      {"play.png", 110, 60, 255, 255},
  };
  for (const auto& p : probes) {
    const SurfacePtr image = load_rgba(p.file);
    ASSERT_TRUE(image) << p.file;
    const int alpha = pixel(image.get(), p.x, p.y).a;
    EXPECT_GE(alpha, p.min_alpha) << p.file << " at " << p.x << "," << p.y;
    EXPECT_LE(alpha, p.max_alpha) << p.file << " at " << p.x << "," << p.y;
  }
  const SurfacePtr star = load_rgba("1471709227_Star Red.png");
  const auto centre = pixel(star.get(), 32, 32);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 80);
}

class PlaceholderSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_Quit();
  }

  // Decoded length in seconds at the mixer's format.
  static double seconds(const Mix_Chunk* chunk) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const int frame_bytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return static_cast<double>(chunk->alen) / frame_bytes / rate;
  }
};

TEST_F(PlaceholderSounds, EverySoundDecodesToAShortClip) {
  for (const auto& entry : entries_of("sound")) {
    Mix_Chunk* chunk = Mix_LoadWAV((kAssetDir / entry.file).string().c_str());
    ASSERT_NE(chunk, nullptr) << entry.file << ": " << Mix_GetError();
    EXPECT_GT(seconds(chunk), 0.05) << entry.file;
    EXPECT_LT(seconds(chunk), 8.5) << entry.file;
    Mix_FreeChunk(chunk);
  }
}

// A loop plays seamlessly only if decoding gives back exactly the synthesised length: encoder
// padding left in would put a gap of silence at every turn.
TEST_F(PlaceholderSounds, LoopsDecodeToTheirExactLength) {
  const std::map<std::string, double> loops{{"Cream_playing.mp3", 2.0},
                                            {"shower_playing.mp3", 2.0},
                                            {"towel_playing.mp3", 2.0},
                                            {"Tinselwickmakeover.mp3", 6.0}};
  for (const auto& [file, length] : loops) {
    Mix_Chunk* chunk = Mix_LoadWAV((kAssetDir / file).string().c_str());
    ASSERT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
    EXPECT_NEAR(seconds(chunk), length, 0.002) << file;
    Mix_FreeChunk(chunk);
  }
}

double real_value(const pugi::xml_node& dict, const char* key) {
  for (auto k = dict.child("key"); k; k = k.next_sibling("key")) {
    if (std::string(k.text().get()) == key) return k.next_sibling().text().as_double();
  }
  ADD_FAILURE() << "missing key " << key;
  return 0.0;
}

std::string string_value(const pugi::xml_node& dict, const char* key) {
  for (auto k = dict.child("key"); k; k = k.next_sibling("key")) {
    if (std::string(k.text().get()) == key) return k.next_sibling("string").text().get();
  }
  return {};
}

// The game never removes a burst, so each must emit briefly, fade out and be gone within ~1 s.
TEST(PlaceholderParticles, EveryFileIsAShortFadingBurst) {
  for (const auto& entry : entries_of("particle")) {
    SCOPED_TRACE(entry.file);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssetDir / entry.file).string().c_str()));
    const auto dict = doc.child("plist").child("dict");
    ASSERT_TRUE(dict);
    const double duration = real_value(dict, "duration");
    EXPECT_GE(duration, 0.1);
    EXPECT_LE(duration, 0.2);
    const double emitted = real_value(dict, "emissionRate") * duration;
    EXPECT_NEAR(emitted, real_value(dict, "maxParticles"), 1.0);
    EXPECT_LE(duration + real_value(dict, "particleLifespan") +
                  real_value(dict, "particleLifespanVariance"),
              1.05);
    EXPECT_EQ(real_value(dict, "finishColorAlpha"), 0.0);
    EXPECT_EQ(real_value(dict, "finishColorVarianceAlpha"), 0.0);
    for (const char* key : {"blendFuncSource", "blendFuncDestination"}) {
      const double gl_enum = real_value(dict, key);
      EXPECT_TRUE(gl_enum == 0 || gl_enum == 1 || gl_enum == 770 || gl_enum == 771) << key;
    }
    const std::string texture = string_value(dict, "textureFileName");
    EXPECT_EQ(texture, "fire.png");
    EXPECT_TRUE(fs::is_regular_file(kAssetDir / texture));
  }
}

TEST(PlaceholderLook, MalformedLooksAreRejected) {
  const char* bad[] = {
      "",                        // no shape
      "fill",                    // no colour
      "blob FFFFFFFF",           // unknown shape
      "fill FFFFFF",             // colour without alpha
      "fill GGFFFFFF",           // not hex
      "fill FFFFFFFF dot=3",     // mark without y
      "fill FFFFFFFF dot=3,x",   // mark with a bad number
      "fill FFFFFFFF spot=3,4",  // unknown mark
  };
  for (const char* look : bad) {
    EXPECT_THROW(assets::parse_look(look), std::invalid_argument) << '"' << look << '"';
  }
  const auto look = assets::parse_look("button 1E63C8FF dot=10,20 dash=5,6,7");
  EXPECT_EQ(look.shape, assets::Shape::Button);
  EXPECT_EQ(look.colour, (assets::Rgba{0x1E, 0x63, 0xC8, 0xFF}));
  ASSERT_EQ(look.marks.size(), 2u);
  EXPECT_EQ(look.marks[1].kind, assets::Mark::Kind::Dash);
  EXPECT_EQ(look.marks[1].size, 7);
}

}  // namespace
