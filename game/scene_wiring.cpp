// Fills the scene table with every screen the others open. It runs as the program starts, before
// main or the library-load hook, in every program that links this folder: the desktop program,
// the game library a Java host loads, and the tests.
#include "app/scene_table.h"
#include "makeover/dressup_screen_playarea.h"
#include "makeover/makeup_screen_playarea.h"
#include "screens/activity_chooser.h"
#include "screens/title_screen.h"
#include "spa_back/backspa_playarea.h"
#include "spa_face/spa_screen_playarea.h"
#include "spa_hand_leg/hand_spa_playarea.h"
#include "spa_hand_leg/leg_spa_playarea.h"

namespace {

bool wire_scenes() {
  scene_table::set(SceneId::title, &HelloWorld::createScene);
  scene_table::set(SceneId::chooser, &level_screen::createScene);
  scene_table::set(SceneId::hand_spa, &Hand_Spa_Playarea::createScene);
  scene_table::set(SceneId::leg_spa, &Leg_Spa_Playarea::createScene);
  scene_table::set(SceneId::face_spa, &spa_screen_playarea::createScene);
  scene_table::set(SceneId::back_spa, &backspa_playarea::createScene);
  scene_table::set(SceneId::makeup, &makeup_screen_playarea::createScene);
  scene_table::set(SceneId::dressup, &dressup_screen_playarea::createScene);
  return true;
}

[[maybe_unused]] const bool kWired = wire_scenes();

}  // namespace
