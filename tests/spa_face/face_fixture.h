// Set-up of the face-spa tests: the shared platform fixture, with the face spa's tool buttons
// and a rub of the finger over the face.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "spa_face/spa_screen_playarea.h"
#include "support/platform_test.h"

using Face = spa_screen_playarea;

class FaceTest : public PlatformTest {
 protected:
  void SetUp() override;

  // Runs a fresh face spa and lets its first frame pass.
  static Face* open() { return PlatformTest::open<Face>(); }

  // The tool button k, tapped where it is drawn.
  static void tapButton(int k);

  // Raster sweep of the finger over every probe with a tool at the finger, rows 40 units apart,
  // until the step in progress is over; `after` runs after every move.
  static void rubFace(Face* s, const std::function<void()>& after = {});
};
