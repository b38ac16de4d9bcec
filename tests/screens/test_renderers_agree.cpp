// The renderer a phone uses (OpenGL ES 2) and the desktop's (OpenGL) show a player the same
// game: the same moments of one playthrough, drawn by each, compared pixel by pixel.
#include <filesystem>
#include <string>

#include "engine/platform.h"
#include "engine/random.h"
#include "engine/script.h"
#include "screens/title_screen.h"
#include "support/harness_test.h"
#include "support/pixels.h"
#include "support/shots.h"

namespace {

using RenderersAgree = HarnessTest;

// The title, the language pop-up over it, the chooser, and the hand spa halfway through its
// first rub: sprites, a dimming layer, menus, and the cover drawn into a render target with the
// brush's blend pair.
constexpr const char* kScript =
    "wait 1.2\n"
    "shot title.png\n"
    "tap 56 964\n"
    "wait 2.2\n"
    "shot popup.png\n"
    "tap 380 570\n"
    "wait 1.2\n"
    "tap 407 473\n"
    "wait 1.2\n"
    "shot chooser.png\n"
    "tap 605 470\n"
    "wait 1.5\n"
    "drag 0 201 482 201 0.267\n"
    "drag 0 231 482 231 0.267\n"
    "drag 0 261 482 261 0.267\n"
    "drag 0 291 482 291 0.267\n"
    "drag 0 321 482 321 0.267\n"
    "shot hand_spa.png\n";

const char* const kMoments[] = {"title.png", "popup.png", "chooser.png", "hand_spa.png"};
const eng::Rect kScreen{0, 0, 768, 1024};

TEST_F(RenderersAgree, SameMomentsLookTheSameUnderOpenGlAndOpenGlEs2) {
  for (const char* renderer : {"opengl", "opengles2"}) {
    SCOPED_TRACE(renderer);
    // A fresh game each time, as a new process would start it.
    eng::Platform::get().close();
    resetGameState();
    host_ = installScriptHost();
    openFreshStore(std::string("renderers_agree_") + renderer);
    eng::Random::get().seed(7);
    ASSERT_EQ(startGame(&HelloWorld::createScene, renderer), "");
    ASSERT_TRUE(eng::Trace::get().contains("platform", std::string("renderer ") + renderer));
    const std::string dir = shotDir() + "/" + renderer;
    std::filesystem::create_directories(dir);
    const eng::ScriptResult result =
        eng::runScript(kScript, eng::Platform::get(), deviceHooks(host_), dir);
    ASSERT_EQ(result.exitCode, 0) << result.error;
  }
  for (const char* moment : kMoments) {
    SCOPED_TRACE(moment);
    const Pixels gl = shot(std::string("opengl/") + moment);
    const Pixels gles2 = shot(std::string("opengles2/") + moment);
    ASSERT_FALSE(gl.empty());
    ASSERT_FALSE(gles2.empty());
    EXPECT_LE(gles2.changedShare(gl, kScreen, 16), 0.005);
  }
  // The moments are unlike one another, so agreeing is not a matter of both showing nothing.
  EXPECT_GT(shot("opengl/hand_spa.png").changedShare(shot("opengl/title.png"), kScreen, 16), 0.3);
}

}  // namespace
