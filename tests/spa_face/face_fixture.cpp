#include "face_fixture.h"

#include "screens/scene_skeleton.h"

namespace {
const bool kPlatform = registerHeadlessPlatform("spa_face");
}  // namespace

void FaceTest::SetUp() {
  PlatformTest::SetUp();
  // Input left off by an earlier test would drop this one's touches; turning it back on reports
  // what was dropped, which is no part of this test's trace.
  sm().dispatcher().setEnabled(true);
  eng::Trace::get().clear();
}

void FaceTest::tapButton(int k) {
  tap(skeleton::at(face_spa::kButtonPlaces[k - 1].x, face_spa::kButtonPlaces[k - 1].y));
}

void FaceTest::rubFace(Face* s, const std::function<void()>& after) {
  const int state = s->tool_state;
  // The probes span x 252..491, y 349..615; one move per 13 units is finer than any tool.
  for (float y = 340; y <= 625 && s->tool_state == state; y += 40) {
    drag({230, y}, {510, y}, 22, after);
  }
}
