// The renderer a phone uses (OpenGL ES 2) and the desktop's (OpenGL) show a player the same
// game: the same moments of one playthrough, drawn by each, compared pixel by pixel.
#include <sys/wait.h>
#include <unistd.h>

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

// The fixture's start, for the child process of a run.
struct HarnessTestAccess : HarnessTest {
  static std::string start(std::function<eng::Scene*()> first, const std::string& renderer) {
    return startGame(std::move(first), renderer);
  }
};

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

// Plays the script under `renderer` in a child process, as a device opens one renderer for the
// life of its process: what the graphics driver keeps loaded from one renderer (the sanitizer
// run keeps Mesa's libraries loaded to the end) must not decide how the other draws. "" or what
// went wrong.
std::string playInAProcessOfItsOwn(const std::string& renderer, const std::string& dir) {
  int report[2];
  if (::pipe(report) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    std::string error;
    resetGameState();
    eng::ScriptHost* host = installScriptHost();
    openFreshStore("renderers_agree_" + renderer);
    eng::Random::get().seed(7);
    error = HarnessTestAccess::start(&HelloWorld::createScene, renderer);
    if (error.empty() && !eng::Trace::get().contains("platform", "renderer " + renderer))
      error = "the trace does not name the renderer " + renderer;
    if (error.empty()) {
      std::filesystem::create_directories(dir);
      error = eng::runScript(kScript, eng::Platform::get(), deviceHooks(host), dir).error;
    }
    (void)!::write(report[1], error.data(), error.size());
    ::_exit(error.empty() ? 0 : 1);
  }
  ::close(report[1]);
  std::string error;
  char buffer[512];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
    error.append(buffer, size_t(n));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
    error = "the " + renderer + " run ended abnormally";
  return error;
}

TEST_F(RenderersAgree, SameMomentsLookTheSameUnderOpenGlAndOpenGlEs2) {
  for (const char* renderer : {"opengl", "opengles2"}) {
    EXPECT_EQ(playInAProcessOfItsOwn(renderer, shotDir() + "/" + renderer), "") << renderer;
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
