// The back spa's build, its three touch handlers as tables of rules over the eight steps, and its
// use of the scene skeleton. The steps themselves live in backspa_masks.cpp (painting, showers,
// rub) and backspa_pour_ice_tattoo.cpp.
#include "spa_back/backspa_playarea.h"

#include "app/game_state.h"
#include "engine/log.h"
#include "screens/scene_skeleton.h"
#include "screens/settings_panel.h"
#include "spa_back/back_nodes.h"
#include "spa_common/loop_sound.h"
#include "spa_common/named_sprites.h"
#include "spa_common/step_feedback.h"
#include "spa_common/step_rules.h"

using namespace back_spa;

namespace {

// Picture for the four contact stars. Each is added hidden, so what counts is its box, which takes
// its size from this image: another picture would change how far a tool reaches.
const char* const kStar = "1471709227_Star Red.png";

using spa::add;
using spa::indexed;

// Waiting on the back at scale 0 until a step brings it out.
eng::Sprite* add_unscaled(eng::Node* layer, const std::string& file, eng::Vec2 at,
                          const std::string& name) {
  eng::Sprite* sprite = add(layer, file, at, 1, name);
  // A file that does not load gives null here, which set_scale ignores, so the field simply stays
  // null.
  set_scale(sprite, 0);
  return sprite;
}

}  // namespace

// Builds the screen once. A failed begin returns before any node is made, and only the bottle step
// is opened: the other states keep their initial 0, so their gates stay shut until an earlier step
// sets them to 1.
bool backspa_playarea::init() {
  if (!skeleton::begin(this, "backspa_playarea")) return false;
  touch_delay = 1.0f;
  bottle_state = 1;
  probes.Dummy_bubble_count = 0;
  skeleton::layout(this);
  build_nodes();
  Dummy_MaskImage_Create(0.1f);
  Setting_Playareabackspa = Setting_Playarea::create();
  // At z 5 the settings panel draws over the props at z 1 and the cover at z 3, but under the hand
  // and the orange brush at z 10.
  addChild(Setting_Playareabackspa, 5);
  skeleton::tail<skeleton::KeysOn::after_1s>(this);
  return true;
}

// Every node in creation order: with equal z a later one draws above an earlier one, so the items
// on a stand come after the stand.
void backspa_playarea::build_nodes() {
  image_bg = add(this, "Main_Bg.png", {384, 512}, 0, "image_bg");
  image_char = add(this, "back_Charactor.png", {442.902832f, 368.236176f}, 0, "image_char");
  // At z 3 the cover hides the masks, stands and buttons at z 1 but not the hand and orange brush
  // at z 10, so a mask can be shown beneath the snapshot while its tool stays in view. The eraser
  // is parked far off the screen until erase_stroke moves it.
  cover.build(this, 3, "fire.png", {1200000, 1200000}, 1.0f);
  const eng::Vec2 stands[6] = {{},
                               {56.537426f, 880.403137f},
                               {56.539097f, 744.617920f},
                               {56.539097f, 600.852417f},
                               {56.537426f, 450.098389f},
                               {56.537426f, 290.362396f}};
  // Slot 0 of the table is a filler so that k matches the field index: k = 3 puts image_stand[3]
  // at height 600.85.
  for (int k = 1; k <= 5; ++k) {
    image_stand[k] = add(this, "Stand.png", stands[k], 1, indexed("image_stand", k));
  }
  image_standRight1 = add(this, "Stand.png", {713.957642f, 785.550720f}, 1, "image_standRight1");
  image_standRight2 = add(this, "Stand.png", {717.451843f, 623.816345f}, 1, "image_standRight2");
  // setFlippedX is called directly on the sprite, so unlike the guarded helpers it needs its own
  // null test.
  if (image_standRight1) image_standRight1->setFlippedX(true);
  if (image_standRight2) image_standRight2->setFlippedX(true);

  // This position equals kBottleHome, where return_bottle sends the bottle after a lift. Change
  // both together, or the bottle comes to rest in a different place from where it started.
  image_purpleBottle =
      add(this, "purple-mask-button.png", {55.537426f, 915.403137f}, 1, "image_purpleBottle");
  // Both drops wait at height 1500, well above the back; pour runs drop_fall on them, which hides
  // them, brings them to (430, 480) and only then shows them falling.
  image_purpleDrop1 = add(this, "purple_drop.png", {430, 1500}, 1, "image_purpleDrop1");
  image_purpleDrop2 = add(this, "purple_drop.png", {430, 1500}, 1, "image_purpleDrop2");
  set_opacity(image_purpleDrop1, 250);
  set_opacity(image_purpleDrop2, 250);
  image_purpleMask =
      add(this, "purple-mask.png", {415.953674f, 363.244324f}, 1, "image_purpleMask", false);
  // meets compares bounding boxes and does not look at visibility, so a hidden sprite still works
  // as a target.
  image_pourTarget = add(this, "purple_drop.png", {430, 465}, 1, "image_pourTarget", false);
  // Starts off the left side at height 350, the same height pour brings it in to, so the hand
  // slides in level and stops at x = 400.
  image_hand = add(this, "Hand-use.png", {-430, 350}, 10, "image_hand");
  image_handProbe = add(this, kStar, {-430, 350}, 1, "image_handProbe", false);
  add_showers_and_rub();
  add_orange_ice_and_tattoo();
}

void backspa_playarea::add_showers_and_rub() {
  image_showerButton =
      add(this, "Shower-button.png", {723.442017f, 797.531067f}, 1, "image_showerButton");
  // Parked at -2000, far below the back, so the star meets nothing before the shower is taken.
  image_showerProbe = add(this, kStar, {414.948761f, -2000}, 1, "image_showerProbe", false);
  image_shower = add(this, "Shower-use.png", {1000, 915.403137f}, 1, "image_shower");
  // With the anchor at (1, 1) the position is the top-right corner, and the picture hangs down and
  // to the left of it. Spray offsets are measured from that corner.
  if (image_shower) image_shower->setAnchorPoint({1, 1});
  const eng::Vec2 drops[6] = {{},
                              {413.950409f, 444.111511f},
                              {454.883179f, 376.223022f},
                              {355.047150f, 356.255798f},
                              {399.973328f, 292.360779f},
                              {319.106171f, 281.378815f}};
  for (int k = 1; k <= 5; ++k) {
    image_waterDrop[k] =
        add_unscaled(this, "Water_Drop.png", drops[k], indexed("image_waterDrop", k));
  }
  image_rubButton = add(this, "Rub-button.png", {51.545654f, 770.575317f}, 1, "image_rubButton");
  // The glow starts at opacity 0 but stays visible as a node, so raising its opacity is enough to
  // bring it out. The hidden copy below has the same file and centre, and so the same box.
  image_rubEffect = add(this, "Rub-eefect.png", {411.953674f, 363.244324f}, 1, "image_rubEffect");
  set_opacity(image_rubEffect, 0);
  image_rubArea =
      add(this, "Rub-eefect.png", {411.953674f, 363.244324f}, 1, "image_rubArea", false);
  image_rubTool = add(this, "Rub-tool-use.png", {-55.537426f, 770.575317f}, 1, "image_rubTool");
}

void backspa_playarea::add_orange_ice_and_tattoo() {
  image_orangeButton =
      add(this, "Orange-mask-button.png", {55.537426f, 630}, 1, "image_orangeButton");
  // Same centre and z as the purple mask but created later, so where both are shown the orange one
  // is on top.
  image_orangeMask =
      add(this, "Orange-mask.png", {415.953674f, 363.244324f}, 1, "image_orangeMask", false);
  // The brush rests exactly on its button at (55.54, 630); z 10 keeps it in front of the button
  // now and above the cover while painting.
  image_orangeBrush =
      add(this, "Orange-mask-brush.png", {55.537426f, 630}, 10, "image_orangeBrush");
  image_orangeBrushProbe = add(this, kStar, {-430, 350}, 1, "image_orangeBrushProbe", false);
  image_orangeShowerButton =
      add(this, "orange_Shower-button.png", {723.442017f, 640}, 1, "image_orangeShowerButton");
  image_orangeShowerProbe =
      add(this, kStar, {414.948761f, -2000}, 1, "image_orangeShowerProbe", false);
  image_orangeShower =
      add(this, "orange_Shower-use.png", {1000, 915.403137f}, 1, "image_orangeShower");
  if (image_orangeShower) image_orangeShower->setAnchorPoint({1, 1});

  image_iceBowl = add(this, "Ice-bowl.png", {45.557014f, 464.078857f}, 1, "image_iceBowl");
  image_iceBowlIce =
      add(this, "Ice-bowl_ice.png", {43.557014f, 476.078857f}, 1, "image_iceBowlIce");
  // Rings are paired with pieces by index: place_ice accepts piece k only on ring k, so the order
  // here, from height 470 down to 281, is the order in which the spine is filled.
  const eng::Vec2 rings[7] = {{},
                              {451.888275f, 470.069000f},
                              {429.924408f, 434.128174f},
                              {411.953979f, 398.187317f},
                              {392.985229f, 358.253021f},
                              {373.018097f, 318.318756f},
                              {353.050934f, 281.379547f}};
  for (int k = 1; k <= 6; ++k) {
    image_iceRing[k] = add_unscaled(this, "Ice_Ring.png", rings[k], indexed("image_iceRing", k));
  }
  // Piece 1 is the current one; the others wait their turn.
  for (int k = 1; k <= 6; ++k) {
    // All six pieces wait off the left edge at the height of the bowl's ice, and drag_ice moves
    // only the one whose opacity is 255.
    image_ice[k] = add(this, eng::formatString("Ice-%d.png", k), {-43.557014f, 476.078857f}, 1,
                       indexed("image_ice", k));
    // These opacities are read back as state. take_ice promotes piece k + 1 only when piece k is
    // at 250, and at the first take none is, so piece 1 must start at 255 or nothing would follow
    // the finger. Once it is placed it becomes 250, and the next take turns it to 230 and piece 2
    // to 255.
    set_opacity(image_ice[k], k == 1 ? 255 : 200);
  }

  image_tattoo = add_unscaled(this, "Tattoo-1.png", {412, 425}, "image_tattoo");
  image_tattooBox = add(this, "Tattoo-box.png", {43.557014f, 315.323700f}, 1, "image_tattooBox");
  image_tattooPanel =
      add_unscaled(this, "Tattoo_Panel.png", {384, 156.584915f}, "image_tattooPanel");
  // The choices share the panel's height and are created after it, so they lie on top of it when
  // both are scaled up.
  const float choices[6] = {0, 132.414078f, 258.207062f, 386.995087f, 509.792969f, 636.584290f};
  for (int k = 1; k <= 5; ++k) {
    image_tattooChoice[k] =
        add_unscaled(this, eng::formatString("Pannel-tattoo-%d.png", k), {choices[k], 156.584915f},
                     indexed("image_tattooChoice", k));
  }
}

// --- touches --------------------------------------------------------------------------------

namespace {

using B = backspa_playarea;

// The gates of the step rules: a step is open (its state 1), or open with its tool held.
template <int B::*State>
bool is_open(const B& s) {
  // The member pointers are template arguments, so each gate is a plain function that can sit in a
  // constexpr table. A finished step (2) fails the test just as a locked one (0) does.
  return s.*State == 1;
}

template <int B::*State, int B::*Hold>
bool is_held(const B& s) {
  return s.*State == 1 && s.*Hold == 1;
}

}  // namespace

// A touch runs every rule whose gate holds, also while another step's tool is held.
bool backspa_playarea::onTouchBegan(eng::Touch* touch, eng::Event*) {
  // These gates test the state alone, since the hold is what a touch down is about to set. Each
  // action does its own hit test.
  static constexpr spa::StepRule<B, eng::Vec2> kRules[] = {
      {is_open<&B::bottle_state>, [](B& s, eng::Vec2 p) { s.take_bottle(p); }},
      {is_open<&B::purple_state>,
       [](B& s, eng::Vec2 p) { s.take_painting_tool(s.purple_painting(), p); }},
      {is_open<&B::shower_state>, [](B& s, eng::Vec2 p) { s.grab_shower(s.purple_shower(), p); }},
      {is_open<&B::rub_state>, [](B& s, eng::Vec2 p) { s.take_rub_tool(p); }},
      {is_open<&B::orange_state>,
       [](B& s, eng::Vec2 p) { s.take_painting_tool(s.orange_painting(), p); }},
      {is_open<&B::orange_shower_state>,
       [](B& s, eng::Vec2 p) { s.grab_shower(s.orange_shower(), p); }},
      {is_open<&B::ice_state>, [](B& s, eng::Vec2 p) { s.take_ice(p); }},
      {is_open<&B::tattoo_state>,
       [](B& s, eng::Vec2 p) {
         // One touch goes to both calls: the first reacts only to the box, the second only to the
         // five choices, so a miss in one does not stop the other.
         s.open_tattoo_panel(p);
         s.pick_tattoo(p);
       }},
  };
  // The touch-down point is corrected once for all rules, while the move rules read the touch's
  // own location.
  spa::run_rules(*this, kRules,
                 skeleton::touch_correction(touch->getLocation(), skeleton::kWholeWindow));
  return true;
}

// Each rule needs its hold, which only a touch down sets, so no rule can open a later one within
// the same move.
void backspa_playarea::onTouchesMoved(eng::Touch* touch, eng::Event*) {
  // The rules receive the touch rather than a point because paint takes the touch itself. The
  // tattoo step has no entry, as nothing in it is dragged.
  static constexpr spa::StepRule<B, eng::Touch*> kRules[] = {
      {is_held<&B::bottle_state, &B::bottle_hold>,
       [](B& s, eng::Touch* t) { s.drag_bottle(t->getLocation()); }},
      {is_held<&B::purple_state, &B::purple_hold>,
       [](B& s, eng::Touch* t) { s.paint(s.purple_painting(), t); }},
      {is_held<&B::shower_state, &B::shower_hold>,
       [](B& s, eng::Touch* t) { s.wash_mask(s.purple_shower(), t->getLocation()); }},
      {is_held<&B::rub_state, &B::rub_hold>, [](B& s, eng::Touch* t) { s.rub(t->getLocation()); }},
      {is_held<&B::orange_state, &B::orange_hold>,
       [](B& s, eng::Touch* t) { s.paint(s.orange_painting(), t); }},
      {is_held<&B::orange_shower_state, &B::orange_shower_hold>,
       [](B& s, eng::Touch* t) { s.wash_mask(s.orange_shower(), t->getLocation()); }},
      {is_held<&B::ice_state, &B::ice_hold>,
       [](B& s, eng::Touch* t) { s.drag_ice(t->getLocation()); }},
  };
  spa::run_rules(*this, kRules, touch);
}

// Every lift that is delivered (a cancelled touch counts as one) runs every release whose gate
// holds, whichever finger took the tool.
void backspa_playarea::onTouchesEnded(eng::Touch* touch, eng::Event*) {
  // The bottle's gate also accepts state 2 because pour sets it in the middle of a drag: the lift
  // that follows must still send the tilted bottle home. is_held would refuse it, which is also
  // why the bottle stops following the finger once it has poured.
  static constexpr spa::StepRule<B, eng::Touch*> kRules[] = {
      {[](const B& s) { return s.bottle_state == 1 || s.bottle_state == 2; },
       [](B& s, eng::Touch*) { s.return_bottle(); }},
      {is_held<&B::purple_state, &B::purple_hold>,
       [](B& s, eng::Touch*) { s.release_painting_tool(s.purple_painting()); }},
      {is_open<&B::shower_state>, [](B& s, eng::Touch*) { s.put_shower_away(s.purple_shower()); }},
      {is_held<&B::rub_state, &B::rub_hold>, [](B& s, eng::Touch*) { s.put_rub_tool_back(); }},
      {is_held<&B::orange_state, &B::orange_hold>,
       [](B& s, eng::Touch*) { s.release_painting_tool(s.orange_painting()); }},
      {is_open<&B::orange_shower_state>,
       [](B& s, eng::Touch*) { s.put_shower_away(s.orange_shower()); }},
      {is_held<&B::ice_state, &B::ice_hold>, [](B& s, eng::Touch*) { s.place_ice(); }},
  };
  spa::run_rules(*this, kRules, touch);
  // Clearing both guards lets the next touch start its loop again; a guard left set would make
  // start_loop_once return at once and the tool stay silent.
  spa::end_touch_sounds(sound_id, {&is_creamSound, &is_showerSound});
  skeleton::log_touch(touch);
}

// --- feedback and locks ---------------------------------------------------------------------

void backspa_playarea::partice(float) {
  // The float is ignored. The burst appears at whatever particle_x and particle_y last held, so a
  // step that wants it elsewhere sets them before the call.
  image_particle = spa::partice(this, "like.plist", particle_x, particle_y);
}

// No touch, move, lift or key reaches the screen until settouchenable_true.
void backspa_playarea::lock_input() {
  // A lift that falls within the lock runs neither the release rules nor end_touch_sounds, so code
  // that locks input in mid-drag cannot count on them.
  skeleton::lock_input(this, touch_delay, &backspa_playarea::settouchenable_true);
}

void backspa_playarea::settouchenable_true(float dt) {
  set_touch_enable(dt);
}
