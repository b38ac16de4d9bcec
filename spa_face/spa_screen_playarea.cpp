/*
 * Builds the face spa's scene and its starting state. The init method adds the background, then
 * the face with its overlays and tools, the buttons, the probes and drops, and last the cover,
 * before it opens the first step by enabling buttons. Pieces that come in sets are indexed from 1,
 * and their flags start true and are cleared by the step code as pieces are dealt with. After
 * that, a tap reaches Tool_clicked, which picks the step and brings its tool in.
 */
#include "spa_face/spa_screen_playarea.h"

#include "app/admob_helper.h"
#include "app/game_state.h"
#include "engine/actions.h"
#include "engine/image_cache.h"
#include "engine/log.h"
#include "screens/scene_skeleton.h"
#include "screens/settings_panel.h"
#include "spa_common/named_sprites.h"
#include "spa_common/step_feedback.h"

namespace {

using Face = spa_screen_playarea;
using namespace face_spa;
using spa::add;
using spa::indexed;

// Tools rest far beyond the right edge until a button brings them in.
constexpr eng::Vec2 kToolRest{3819.004883f, 586.87677f};
// The eraser waits far off screen between strokes.
constexpr eng::Vec2 kEraserPark{12000, 12000};
constexpr float kEraserScale = 5.0f;

constexpr const char* kOpenEyes = "face_spa_char_Open_eyes.png";
constexpr const char* kClosedEyes = "face_spa_char_close_eyes.png";

// Open for 3.0 s, closed for 0.2 s, for ever; open from the very first frame.
void blink(eng::Sprite* eyes) {
  if (!eyes) return;
  // 15 frames of 0.2 s make the 3.0 s open and one more the 0.2 s closed, a cycle of 3.2 s.
  std::vector<std::string> frames(15, kOpenEyes);
  frames.push_back(kClosedEyes);
  eyes->runAction(eng::act::repeatForever(eng::act::animate(std::move(frames), 0.2f)));
  // The sprite was created with the closed image, so the open one is set here instead of waiting
  // for the animation.
  eyes->setSpriteImage(eng::ImageCache::get().addImage(kOpenEyes));
}

}  // namespace

bool Face::init() {
  if (!skeleton::begin(this, "spa_screen_playarea")) return false;
  setAnchorPoint({0.5f, 1.0f});
  log_index = 1;
  image_bg = add(this, "face_spa_bg.png", {384, 512}, 0, "image_bg");
  image_panel = add(this, "face_spa_panel.png", {384, 235.433762f}, 1, "image_panel");
  Create_Character(1.0f);
  Create_toolPanel(1.0f);
  Create_UsedImages(1.0f);
  // At z 3 the cover lies over the face and its overlays (z 0 and 1) but under the tools (z 10),
  // so it hides a fresh overlay and not the tool rubbing it.
  cover.build(this, 3, "fire.png", kEraserPark, kEraserScale);
  is_creamSound = is_showerSound = is_towelSound = false;
  is_pinkCreamSound = is_blueCreamSound = false;
  // Has to come before the two calls below, or it would dim those buttons again. Buttons 1 and 2
  // both start the soap step.
  Tool_Desable(1.0f);
  enable_tool(1);
  enable_tool(2);
  probes.Dummy_bubble_count = 0;
  Setting_Playareaspa = Setting_Playarea::create();
  addChild(Setting_Playareaspa, 5);
  skeleton::tail<skeleton::KeysOn::at_once>(this);
  AdmobHelper::isDataConnection();
  eng::log(" Internet check");
  return true;
}

void Face::Create_Character(float) {
  image_char = add(this, "face_spa_char.png", {389.990143f, 401.182404f}, 0, "image_char");
  image_hairCap =
      add(this, "face_spa_hair_cap.png", {427.927704f, 702.686218f}, 1, "image_hairCap");
  image_eyes = add(this, kClosedEyes, {422.935913f, 523.980286f}, 1, "image_eyes");
  blink(image_eyes);
  image_dirtyMask =
      add(this, "face_spa_dust_mask.png", {434.916199f, 490.036133f}, 1, "image_dirtyMask");
  // Hidden, like the two cream masks below, until setMask has taken the snapshot without it and
  // shows it under the cover.
  image_soapMask =
      add(this, "face_spa_soap_mask.png", {416.94577f, 482.049316f}, 1, "image_soapMask", false);
  image_pinkCreamMask = add(this, "face_spa_pink_cream_mask.png", {416.94577f, 479.05423f}, 1,
                            "image_pinkCreamMask", false);
  image_blueCreamMask = add(this, "face_spa_blue_cream_mask.png", {419.940857f, 481.050934f}, 1,
                            "image_blueCreamMask", false);
  for (int i = 1; i <= kHairsPerSide; ++i) {
    image_leftEyebrow[i] = add(this, eng::formatString("face_spa_left_side_eyebrow_%d.png", i),
                               kLeftHairPlaces[i - 1], 1, indexed("image_leftEyebrow", i));
    // True while the hair is on the face; eyebrow_move clears it, so a hair counts once towards
    // the 8 that end the step.
    is_leftEyebrow[i] = true;
    image_rightEyebrow[i] = add(this, eng::formatString("face_spa_right_side_eyebrow_%d.png", i),
                                kRightHairPlaces[i - 1], 1, indexed("image_rightEyebrow", i));
    is_rightEyebrow[i] = true;
    image_pimple[i] = add(this, "Pimple1.png", kPimplePlaces[i - 1], 1, indexed("image_pimple", i));
    is_pimple[i] = true;
  }
  image_soap = add(this, "face_spa_soap.png", kToolRest, 10, "image_soap");
  image_shower = add(this, "face_spa_shower.png", kToolRest, 10, "image_shower");
  image_towel = add(this, "face_spa_towel.png", kToolRest, 10, "image_towel");
  image_eyebrowRemover =
      add(this, "face_spa_EyeBrowRemover.png", kToolRest, 10, "image_eyebrowRemover");
  image_pimpleRemover =
      add(this, "face_spa_pimple_remover.png", kToolRest, 10, "image_pimpleRemover");
  image_pinkBrush = add(this, "face_spa_pink_cream_brush.png", kToolRest, 10, "image_pinkBrush");
  image_blueBrush = add(this, "face_spa_blue_cream_brush.png", kToolRest, 10, "image_blueBrush");
  // Stays hidden: it follows the finger, and its overlap with a hair, pimple or eye slot decides a
  // hit.
  image_toolProbe = add(this, "Pimple1.png", kToolRest, 10, "image_toolProbe", false);
  image_orangeLeft =
      add(this, "face_spa_orange_1.png", {307.126526f, 510.003296f}, 10, "image_orangeLeft", false);
  image_orangeRight = add(this, "face_spa_orange_2.png", {442.903046f, 512.998413f}, 10,
                          "image_orangeRight", false);
  // True means the slot is still empty; slice_move clears it when a slice lands there.
  is_orangeLeft = is_orangeRight = true;
  image_orangeTool = add(this, "face_spa_orange_1.png", kToolRest, 10, "image_orangeTool");
}

void Face::Create_toolPanel(float) {
  // The callback holds a plain pointer to this screen, so the buttons must not outlive it.
  tools.build(this, "face_spa_panel_item_%d.png", kButtonPlaces, kButtons,
              [this](eng::ImageItem* item) { Tool_clicked(item); });
}

void Face::Create_UsedImages(float) {
  probes.build(this, "fire.png", 1.0f, probe_places(), 10, kProbes);
  for (int k = 1; k <= kDrops; ++k) {
    // WaterDropEffect jumps a drop back here after its 100-unit run; without a stored home,
    // repeated runs would carry it ever lower.
    waterDrop_pos[k] = skeleton::at(kDropHomes[k - 1].x, kDropHomes[k - 1].y);
  }
  for (int k = 1; k <= kDrops; ++k) {
    image_waterDrop[k] =
        add(this, "Water_Drop.png", kDropHomes[k - 1], 10, indexed("image_waterDrop", k));
    // Unseen until WaterDropEffect picks the drop and sets it to 255.
    if (image_waterDrop[k]) image_waterDrop[k]->setOpacity(0);
  }
}

void Face::partice(float) {
  // The position is read from the members, so centred_feedback sets them before it calls this.
  image_particle = spa::partice(this, "ExplodingRing.plist", particle_x, particle_y);
}
