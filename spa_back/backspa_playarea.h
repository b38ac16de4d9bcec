// The back spa: eight steps on the character's back, each opened by the one before it. Pour the
// purple mask from its bottle, paint it on with the hand, wash it off with the shower, rub until
// the glow shows, paint the orange mask on with the brush, wash it off with the orange shower,
// place six ice pieces on their rings down the spine, then pick tattoos as often as wished.
//
// The tools stand on stands at the sides; where a step is lives in its state and hold ints, and
// for the ice, the hand, the brush and the rub button in their sprites' opacity. A state is 0
// locked, 1 open, 2 done. A hold is 1 while a finger has the step's tool; 0 and 2 both mean not
// held, and no gate tells them apart: 0 before the first take and after the hand, the brush or
// the rub tool is let go; 2 after the bottle or a shower is put back at a lift, and once a step
// is done. The ice's hold stays 1 from its first take (the pieces' opacity tells which one is
// carried), and the ice and tattoo steps never reach 2. The painting steps use the shared
// rub-to-reveal cover and coverage probes; the showers and the rub step an opacity while two
// boxes meet.
#pragma once

#include "engine/particles.h"
#include "engine/sprite.h"
#include "spa_common/probe_field.h"
#include "spa_common/reveal_cover.h"
#include "spa_common/spa_screen.h"

class backspa_playarea : public spa::SpaScreen<backspa_playarea>, public skeleton::Layout {
 public:
  bool init() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  // The 88 hidden coverage probes over the back.
  void Dummy_MaskImage_Create(float);
  // Snapshot of the present look into the cover, then the painting step's mask shown under it.
  void setMask();
  // Step-completion feedback: glitter, a praise voice, a burst at (particle_x, particle_y).
  void partice(float);
  void water_drop_finish(float);
  void Ice_Finsih_Method(float);
  // End of the input lock after a finished step.
  void settouchenable_true(float);

  // Seconds of the input lock after a finished step; also the wait before the ice step ends.
  float touch_delay{};

  int bottle_hold{}, bottle_state{};
  int purple_hold{}, purple_state{};
  int shower_hold{}, shower_state{};
  int rub_hold{}, rub_state{};
  int orange_hold{}, orange_state{};
  int orange_shower_hold{}, orange_shower_state{};
  int ice_hold{}, ice_state{};
  int tattoo_state{};

  // The loop of this kind has been started in the current touch.
  bool is_creamSound{}, is_showerSound{};

  eng::Sprite* image_bg{};
  eng::Sprite* image_char{};
  eng::Sprite* image_stand[6]{};
  eng::Sprite* image_standRight1{};
  eng::Sprite* image_standRight2{};
  eng::Sprite* image_purpleBottle{};
  eng::Sprite* image_purpleDrop1{};
  eng::Sprite* image_purpleDrop2{};
  // Hidden: its box is where the bottle pours.
  eng::Sprite* image_pourTarget{};
  eng::Sprite* image_purpleMask{};
  eng::Sprite* image_hand{};
  // Hidden stars kept at fixed offsets from their tools: the tools' contact areas.
  eng::Sprite* image_handProbe{};
  eng::Sprite* image_showerButton{};
  eng::Sprite* image_shower{};
  eng::Sprite* image_waterDrop[6]{};
  eng::Sprite* image_showerProbe{};
  eng::Sprite* image_rubButton{};
  eng::Sprite* image_rubTool{};
  eng::Sprite* image_rubEffect{};
  // Hidden copy of the glow: its box is what the rub tool must meet.
  eng::Sprite* image_rubArea{};
  eng::Sprite* image_orangeButton{};
  eng::Sprite* image_orangeBrush{};
  eng::Sprite* image_orangeBrushProbe{};
  eng::Sprite* image_orangeMask{};
  eng::Sprite* image_orangeShowerButton{};
  eng::Sprite* image_orangeShower{};
  eng::Sprite* image_orangeShowerProbe{};
  eng::Sprite* image_iceBowl{};
  eng::Sprite* image_iceBowlIce{};
  eng::Sprite* image_ice[7]{};
  eng::Sprite* image_iceRing[7]{};
  eng::Sprite* image_tattooBox{};
  eng::Sprite* image_tattooPanel{};
  eng::Sprite* image_tattooChoice[6]{};
  eng::Sprite* image_tattoo{};

  // The cover (render_texture) and its eraser, and the probes with their flags and count.
  spa::RevealCover cover{};
  spa::ProbeField probes{};

  eng::Emitter* image_particle{};
  float particle_x{}, particle_y{};

 private:
  // What differs between the two painting steps (hand on the purple mask, brush on the orange).
  struct Painting {
    int& state;
    int& hold;
    eng::Sprite* tool{};
    // The hidden star at star_offset from the tool: what the probes are tested against.
    eng::Sprite* star{};
    eng::Vec2 star_offset{};
    // Where the eraser stamps lie from the finger's path.
    eng::Vec2 stamp_offset{};
    eng::Sprite* mask{};
    // The step the completion opens.
    int& next_state;
    // The purple drops are cleared away when the purple mask is done.
    bool clears_drops{};
  };
  // What differs between the two showers.
  struct Shower {
    int& state;
    int& hold;
    eng::Sprite* button{};
    // Where the button stands while the shower is not held (design units).
    eng::Vec2 home{};
    // Held by its top-right corner.
    eng::Sprite* tool{};
    // The spray's contact area, at the tool's position minus spray_offset.
    eng::Sprite* star{};
    eng::Vec2 spray_offset{};
    eng::Sprite* mask{};
    int& next_state;
    // The orange shower also takes the glow away and brings the ice rings out.
    bool is_orange{};
  };

  Painting purple_painting();
  Painting orange_painting();
  Shower purple_shower();
  Shower orange_shower();

  void build_nodes();
  void add_showers_and_rub();
  void add_orange_ice_and_tattoo();

  // Touch-down blocks.
  void take_bottle(eng::Vec2 p);
  void take_painting_tool(const Painting& step, eng::Vec2 p);
  void grab_shower(const Shower& step, eng::Vec2 p);
  void take_rub_tool(eng::Vec2 p);
  void take_ice(eng::Vec2 p);
  void open_tattoo_panel(eng::Vec2 p);
  void pick_tattoo(eng::Vec2 p);

  // Touch-moved branches.
  void drag_bottle(eng::Vec2 p);
  void pour();
  void paint(const Painting& step, const eng::Touch* touch);
  void complete_painting(const Painting& step);
  void wash_mask(const Shower& step, eng::Vec2 p);
  void complete_wash(const Shower& step);
  void rub(eng::Vec2 p);
  void complete_rub();
  void drag_ice(eng::Vec2 p);

  // Touch-ended blocks.
  void return_bottle();
  void release_painting_tool(const Painting& step);
  void put_shower_away(const Shower& step);
  void put_rub_tool_back();
  void place_ice();

  void rearm_probes();
  void send_rub_tool_home();
  void lock_input();
};
