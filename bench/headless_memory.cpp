// Resident memory of long headless runs: each screen of the game sits on the headless platform
// for a stretch of game time (default 10 minutes), and its resident set after 10 s is compared
// with the one at the end. Every screen runs in a process of its own, so one cannot inflate
// another's figure.
//
//   headless_memory [--minutes M] [--jobs N] [--screen NAME]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/scene_manager.h"
#include "headless_game.h"
#include "makeover/dressup_screen_playarea.h"
#include "makeover/makeup_screen_playarea.h"
#include "screens/activity_chooser.h"
#include "screens/title_screen.h"
#include "spa_back/backspa_playarea.h"
#include "spa_face/spa_screen_playarea.h"
#include "spa_hand_leg/hand_spa_playarea.h"
#include "spa_hand_leg/leg_spa_playarea.h"

namespace {

constexpr int kFramesPerSecond = 60;

struct Screen {
  const char* name;
  std::function<eng::Scene*()> create;
  // Input that brings the screen up once the first scene runs (the pop-up opens from the title).
  std::function<void(eng::Platform&)> reach;
};

void step(eng::Platform& platform, int frames) {
  for (int i = 0; i < frames; ++i) platform.step();
}

const std::vector<Screen>& screens() {
  static const std::vector<Screen> all = {
      {"title", &HelloWorld::createScene, {}},
      {"pop-up", &HelloWorld::createScene,
       [](eng::Platform& p) {
         // The title's language button, once the title takes touches.
         step(p, 72);
         p.injectTouch(eng::TouchPhase::Began, {56, 964});
         step(p, 1);
         p.injectTouch(eng::TouchPhase::Ended, {56, 964});
       }},
      {"chooser", &level_screen::createScene, {}},
      {"hand spa", &Hand_Spa_Playarea::createScene, {}},
      {"leg spa", &Leg_Spa_Playarea::createScene, {}},
      {"face spa", &spa_screen_playarea::createScene, {}},
      {"back spa", &backspa_playarea::createScene, {}},
      {"makeup", &makeup_screen_playarea::createScene, {}},
      {"dress-up", &dressup_screen_playarea::createScene, {}},
  };
  return all;
}

double residentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Figures {
  double at10s = 0, atEnd = 0, seconds = 0;
};

// Runs in the child: the game started as the desktop program starts it, headless.
int runScreen(const Screen& screen, int minutes, int resultFd) {
  const std::filesystem::path store = std::filesystem::temp_directory_path() /
                                      ("headless_memory_" + std::to_string(getpid()) + ".store");
  const std::string failure = bench::startHeadlessGame(screen.create, store);
  if (!failure.empty()) {
    std::fprintf(stderr, "%s: %s\n", screen.name, failure.c_str());
    return 1;
  }
  eng::Platform& platform = eng::Platform::get();
  const auto start = std::chrono::steady_clock::now();
  int frames = 0;
  if (screen.reach) {
    const uint64_t before = eng::SceneManager::get().frame();
    screen.reach(platform);
    frames = int(eng::SceneManager::get().frame() - before);
  }
  Figures f;
  step(platform, 10 * kFramesPerSecond - frames);
  f.at10s = residentMegabytes();
  step(platform, (minutes * 60 - 10) * kFramesPerSecond);
  f.atEnd = residentMegabytes();
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  platform.close();
  std::filesystem::remove(store);
  return write(resultFd, &f, sizeof f) == ssize_t(sizeof f) ? 0 : 1;
}

struct Child {
  const Screen* screen;
  pid_t pid;
  int fd;
};

void report(const Child& c) {
  Figures f;
  const bool ok = read(c.fd, &f, sizeof f) == ssize_t(sizeof f);
  close(c.fd);
  int status = 0;
  waitpid(c.pid, &status, 0);
  if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::printf("%-10s failed\n", c.screen->name);
    return;
  }
  std::printf("%-10s %10.1f %10.1f %7.3f %9.1f\n", c.screen->name, f.at10s, f.atEnd,
              f.atEnd / f.at10s, f.seconds);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int minutes = 10, jobs = 3;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--minutes") == 0) minutes = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--jobs") == 0) jobs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--screen") == 0) only = argv[i + 1];
  }
  std::printf("%d min of game time per screen, 60 frames a second, %d at a time\n", minutes, jobs);
  std::printf("%-10s %10s %10s %7s %9s\n", "screen", "RSS 10 s", "RSS end", "ratio", "wall s");
  std::printf("%-10s %10s %10s %7s %9s\n", "", "(MiB)", "(MiB)", "", "");
  std::fflush(stdout);
  std::vector<Child> running;
  for (const Screen& screen : screens()) {
    if (!only.empty() && only != screen.name) continue;
    if (int(running.size()) == jobs) {
      report(running.front());
      running.erase(running.begin());
    }
    int fds[2];
    if (pipe(fds) != 0) return 1;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      _exit(runScreen(screen, minutes, fds[1]));
    }
    close(fds[1]);
    running.push_back({&screen, pid, fds[0]});
  }
  for (const Child& c : running) report(c);
  return 0;
}
