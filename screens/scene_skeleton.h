// The skeleton every screen class follows, as helpers over the screen: factory, scene factory,
// the common head and tail of the build step, layout factors, the layout-scale poll, the back
// key, the one touch listener, touch correction and the input lock. A screen derives from
// skeleton::Screen (skeleton_screen.h), which forwards its callbacks to these helpers.
//
// Everything a build step schedules or registers starts only when the screen enters the
// running scene, so the order of the tail's steps has no visible effect.
#pragma once

#include <string>

#include "app/admob_helper.h"
#include "app/game_state.h"
#include "app/scene_table.h"
#include "engine/actions.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"

namespace skeleton {

// When the back key starts to work: one second after the build, or from the first frame.
enum class KeysOn { after_1s, at_once };

// Touch-correction thresholds in design units: the whole window, or its lower half.
inline constexpr float kWholeWindow = 1024.0f;
inline constexpr float kLowerHalf = 512.0f;

// --- factories ------------------------------------------------------------------------------

// Allocate without throwing, zero-fill, construct, build; null when the build fails. The
// screens' fields do not rely on the fill: each has an initialiser of its own.
template <class T>
T* create() {
  return eng::createZeroFilled<T>();
}

// A new scene whose only child, at z 0, is a new screen. If the screen cannot be built the
// scene stays empty (logged), so a switch never hands the scene manager a null scene.
template <class T>
eng::Scene* createScene() {
  eng::Scene* scene = eng::Scene::create();
  T* screen = T::create();
  if (screen) {
    scene->addChild(screen, 0);
  } else {
    eng::log("createScene: the screen could not be built");
  }
  return scene;
}

// --- layout ---------------------------------------------------------------------------------

// Window width / 768 and height / 1024 (both 1.0 with the design size).
float posx();
float posy();
// Design point -> layer point.
inline eng::Vec2 at(float x, float y) {
  return {x * posx(), y * posy()};
}
// The uniform scale of a menu item with its own factor k: k * (POSX + POSY) / 2.
inline float item_scale(float k = 1.0f) {
  return k * (posx() + posy()) / 2;
}
// Sprite scale k * (POSX, POSY).
void scale_sprite(eng::Node* node, float k = 1.0f);

// A pulse for ever between two uniform scales, `seconds` each way.
inline eng::Action* pulse(float seconds, float first, float second) {
  return eng::act::repeatForever(
      eng::act::sequence({eng::act::scaleTo(seconds, first), eng::act::scaleTo(seconds, second)}));
}

// Runs `action` on `node`; when the node is null (a missing image) the action is dropped.
void run(eng::Node* node, eng::Action* action);

// A sprite of `file` at design point (x, y), scaled k * (POSX, POSY), added to `parent` at `z`.
// Null, and nothing added, when the file does not load.
eng::Sprite* add_sprite(eng::Node* parent, const std::string& file, float x, float y,
                        float k = 1.0f, int z = 0);

// --- build step head and tail ---------------------------------------------------------------

// The shared event dispatcher on / off (the input lock and its release).
void input_on();
void input_off();

// Head steps 1-2: the layer's own set-up, then input on, so that a lock begun on the previous
// screen ends here. The node name makes the trace's scene lines name the screen.
template <class T>
bool begin(T* screen, const char* name) {
  if (!screen->eng::Layer::init()) return false;
  screen->setName(name);
  input_on();
  return true;
}

// Head steps 3-4: anchor (0.5, 1.0), so that scaling keeps the top edge, and layout factors.
template <class T>
void layout(T* screen) {
  screen->setAnchorPoint({0.5f, 1.0f});
  screen->win_size = eng::SceneManager::get().getWinSize();
  screen->POSX = screen->win_size.width / 768;
  screen->POSY = screen->win_size.height / 1024;
}

// The whole common head, which the hand and leg spas, the makeup and the dress-up open with. The
// others call the steps on their own: the title (it zooms between the two halves), the chooser
// (keys on between begin and layout), the back spa (its first fields set between them), the face
// spa (no layout members: begin, then the anchor) and the language pop-up (begin, then the factors
// without the anchor).
template <class T>
bool head(T* screen, const char* name) {
  if (!begin(screen, name)) return false;
  layout(screen);
  return true;
}

// Keypad and keyboard handling on; the engine keeps a single listener however often it is done.
template <class T>
void keys_on(T* screen) {
  screen->setKeypadEnabled(true);
  screen->setKeyboardEnabled(true);
}

// The one touch listener, at the layer's scene-graph priority, not swallowing, which calls the
// screen's handlers: the engine layer's virtuals, as the screen overrides them.
void register_touch(eng::Layer* screen);

// Tail: start the layout-scale poll, register the touch listener, set up the back key. Only
// screens whose keys come on after 1 s have a set_keypad_enable.
template <KeysOn keys, class T>
void tail(T* screen) {
  screen->scheduleOnce(&T::delay_5_second, 0.0f);
  register_touch(screen);
  if constexpr (keys == KeysOn::after_1s) {
    screen->scheduleOnce(&T::set_keypad_enable, 1.0f);
  } else {
    keys_on(screen);
  }
}

// --- layout-scale poll ----------------------------------------------------------------------

template <class T>
void delay_5_second(T* screen) {
  screen->schedule(&T::getscale_method);
}

// Asks the host every frame until it has reported a scale other than 1.0 (on this or an earlier
// screen), then hands over to view_scale.
template <class T>
void getscale_method(T* screen) {
  if (scale_view == 1.0f) {
    AdmobHelper::getScale_View();
    eng::log("continues call= %f", static_cast<double>(scale_view));
    return;
  }
  screen->unschedule(&T::getscale_method);
  eng::log("not zero call= %f", static_cast<double>(scale_view));
  screen->schedule(&T::view_scale);
}

// Waits until the layer is unscaled vertically (the title's zoom has ended), then squeezes it
// about its top edge in 0.3 s.
template <class T>
void view_scale(T* screen) {
  if (screen->getScaleY() != 1.0f) return;
  screen->runAction(eng::act::sequence({eng::act::scaleTo(0.3f, posx(), posy() * scale_view)}));
  screen->unschedule(&T::view_scale);
  eng::log("tarvel_VIEW_SCALE= %f", static_cast<double>(scale_view));
}

// --- back key -------------------------------------------------------------------------------

// Only the back key counts, on every screen.
//
// The title asks the host for its exit dialog and waits for nothing.
void on_exit_key(eng::KeyCode code);

// Every other screen asks for the host's back-key dialog and polls for the confirmation. A
// second press schedules the poll again, which only updates its interval: one poll runs.
template <class T>
void on_back_key(T* screen, eng::KeyCode code) {
  if (code != eng::KeyCode::Back) return;
  eng::log("You pressed back button");
  AdmobHelper::keybackNativeAdDialog();
  screen->schedule(&T::keyBackClicked);
}

// The back-key poll, every frame for the rest of the screen's life: once the host has confirmed,
// take the confirmation and switch to `target`.
void back_poll(SceneId target);

// --- touches --------------------------------------------------------------------------------

// Whether a node exists and its box (in its parent's space, edges included) holds the point,
// whether the node is visible or not: a missing image is never hit.
inline bool hit(const eng::Node* node, eng::Vec2 p) {
  return node && node->getBoundingBox().containsPoint(p);
}

// The default touch-ended handler: logs where the touch ended.
void log_touch(const eng::Touch* touch);

// While the host's layout scale is in force, lowers a touch-down point at or below
// threshold * POSY by 40 * POSY. Only touch-downs are corrected; x never is.
eng::Vec2 touch_correction(eng::Vec2 point, float threshold);

// --- input lock -----------------------------------------------------------------------------

// Input off now, back on when the screen's release callback runs after t seconds. A lock asked
// for while a release is pending keeps that release and its time.
template <class T, class Owner>
void lock_input(T* screen, float t, void (Owner::*release)(float)) {
  input_off();
  screen->scheduleOnce(release, t);
}

template <class T>
void lock_input(T* screen, float t) {
  lock_input(screen, t, &T::set_touch_enable);
}

}  // namespace skeleton
