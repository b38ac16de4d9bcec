// The face spa: the character's face fills the screen and the player treats it in ten steps,
// each with a tool picked from the buttons along the sides: soap, shower, towel, eyebrow hairs,
// pimples, eye slices, pink cream mask, shower, blue cream mask, shower. The build lives in
// spa_screen_playarea.cpp, the step machine in face_steps.cpp.
#pragma once

#include "engine/particles.h"
#include "engine/sprite.h"
#include "spa_common/spa_screen.h"
#include "spa_common/tool_steps.h"
#include "spa_face/face_places.h"

// It keeps no layout members: the factors come from the window size where used. The step in
// progress, the tool buttons, the cover and the probes are the shared tool steps' (tool_steps.h).
class spa_screen_playarea : public spa::SpaScreen<spa_screen_playarea>, public spa::ToolSteps {
 public:
  // tool_state values: 0 until a tool is chosen, the step in progress, kNoStep between two steps.
  static constexpr int kNoTool = 0;
  static constexpr int kSoap = 1;
  static constexpr int kShower = 2;
  static constexpr int kTowel = 3;
  static constexpr int kEyebrows = 4;
  static constexpr int kPimples = 5;
  static constexpr int kSlices = 6;
  static constexpr int kPinkMask = 7;
  static constexpr int kBlueMask = 8;

  bool init() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  // The build.
  void Create_Character(float);
  void Create_toolPanel(float);
  void Create_UsedImages(float);

  // What the tool buttons bring.
  void Tool_clicked(eng::ImageItem* sender);

  // Rub-to-reveal painting and the coverage probes.
  void setMask();
  // The probe pass with `tool`'s own box; the step's loop sound starts under `guard` at the
  // first newly covered probe. True when the step is done.
  bool count_probes(const eng::Node* tool, const char* loop_sound, bool& guard);

  // One move of each step (the point is the touch's, uncorrected).
  void soap_move(eng::Touch* touch);
  void shower_move(eng::Vec2 p);
  void towel_move(eng::Vec2 p);
  void eyebrow_move(eng::Vec2 p);
  void pimple_move(eng::Vec2 p);
  void slice_move(eng::Vec2 p);
  void brush_move(eng::Touch* touch, eng::Sprite* brush, bool& guard);

  // The completions.
  void soap_complete();
  void shower_complete();
  void towel_complete();
  void eyebrow_complete();
  void pimple_complete();
  void slice_complete();
  void brush_complete(eng::Sprite* brush, eng::Sprite* overlay);
  // The mask the next shower washes: pink, else blue, else the foam.
  eng::Sprite* wash_target() const;

  void WaterDropEffect(float);
  void partice(float);

  eng::Sprite* image_bg{};
  eng::Sprite* image_panel{};
  eng::Sprite* image_char{};
  eng::Sprite* image_hairCap{};
  eng::Sprite* image_eyes{};
  eng::Sprite* image_dirtyMask{};
  eng::Sprite* image_soapMask{};
  eng::Sprite* image_pinkCreamMask{};
  eng::Sprite* image_blueCreamMask{};

  eng::Sprite* image_leftEyebrow[face_spa::kHairsPerSide + 1]{};
  eng::Sprite* image_rightEyebrow[face_spa::kHairsPerSide + 1]{};
  bool is_leftEyebrow[face_spa::kHairsPerSide + 1]{};
  bool is_rightEyebrow[face_spa::kHairsPerSide + 1]{};
  int eyebrow_count{};
  eng::Sprite* image_pimple[face_spa::kPimples + 1]{};
  bool is_pimple[face_spa::kPimples + 1]{};
  int pimple_count{};

  eng::Sprite* image_soap{};
  eng::Sprite* image_shower{};
  eng::Sprite* image_towel{};
  eng::Sprite* image_eyebrowRemover{};
  eng::Sprite* image_pimpleRemover{};
  eng::Sprite* image_pinkBrush{};
  eng::Sprite* image_blueBrush{};
  eng::Sprite* image_orangeTool{};
  // Hidden: its box is the touching point of the removers and of the dragged slice.
  eng::Sprite* image_toolProbe{};
  // The slices on the eyes, hidden until placed; their boxes are the slots.
  eng::Sprite* image_orangeLeft{};
  eng::Sprite* image_orangeRight{};
  // The left (right) eye slot is still empty.
  bool is_orangeLeft{}, is_orangeRight{};

  eng::Vec2 waterDrop_pos[face_spa::kDrops + 1]{};
  eng::Sprite* image_waterDrop[face_spa::kDrops + 1]{};

  // Set by the pink (blue) brush's button: the next shower washes that mask. The pink flag is
  // cleared by its wash, the blue one never.
  bool is_pinkMaskOn{}, is_blueMaskOn{};
  bool is_creamSound{}, is_showerSound{}, is_towelSound{}, is_pinkCreamSound{}, is_blueCreamSound{};
  int log_index{};

  float particle_x{}, particle_y{};
  eng::Emitter* image_particle{};
};
