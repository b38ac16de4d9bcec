#include "engine/platform.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/image_cache.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_manager.h"
#include "engine/trace.h"

namespace eng {

namespace {

// A stall (debugger, window drag) advances the game by at most this much in one tick.
constexpr double kLongestTick = 0.25;

// Software GL behind the offscreen driver (Mesa llvmpipe through EGL) keeps frames queued until
// something reads pixels back, so memory grows with each headless frame (1.5 GB after a minute
// of the back spa). Finishing the queued work every this many frames keeps a run flat. Measured
// on a minute of the back spa: finishing every frame took 1.8 x the time of never finishing,
// every 5 frames 1.2 x, every 15 or 30 the same; the resident set grows with the interval
// (111 MB every frame, 124 MB every 15, 140 MB every 30, 171 MB every 60).
constexpr int kHeadlessFinishInterval = 30;

// The renderers that can be asked for, in the order they are tried when none is.
constexpr const char* kRenderers[] = {"opengl", "opengles2"};

struct Injected {
  bool isKey = false;
  TouchPhase phase = TouchPhase::Began;
  Vec2 design;
  int id = 0;
  KeyCode code = KeyCode::Other;
  bool pressed = false;
};

const char* phaseWord(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "down";
    case TouchPhase::Moved:
      return "move";
    case TouchPhase::Ended:
      return "up";
    case TouchPhase::Cancelled:
      return "cancel";
  }
  return "?";
}

KeyCode keyCodeOf(SDL_Keycode k) {
  return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK ? KeyCode::Back
                                                                      : KeyCode::Other;
}

int renderDriverIndex(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcasecmp(info.name, name) == 0) return i;
  }
  return -1;
}

void drawScene(Renderer& r, Scene* scene) {
  r.beginFrame({0, 0, 0, 255});
  if (scene) scene->visit(r, r.designToView());
}

// A point of the window as fractions of its width and height, from its bottom-left corner. Mouse
// pixels, finger positions and scripted design positions all become one of these, so one mapping
// places every touch.
struct WindowPoint {
  double x = 0, y = 0;
};

// The exact fit of the design space to the window: each axis stretched on its own.
struct Placed {
  Vec2 design;  // origin bottom left
  Vec2 view;    // window coordinates, origin top left
};
Placed place(WindowPoint p, Size design, int viewW, int viewH) {
  // In double, so a design position handed in as a fraction comes back as the same float.
  return {Vec2(float(p.x * design.width), float(p.y * design.height)),
          Vec2(float(p.x * viewW), float((1 - p.y) * viewH))};
}

// Input reaches the game only while the frame loop runs: a stopped game sees nothing.
void deliverTouch(TouchPhase phase, int id, const Placed& at) {
  SceneManager& sm = SceneManager::get();
  if (sm.isAnimating()) sm.dispatcher().dispatchTouch(phase, id, at.design, at.view);
}

void deliverKey(KeyCode code, bool pressed) {
  SceneManager& sm = SceneManager::get();
  if (sm.isAnimating()) sm.dispatcher().dispatchKey(code, pressed);
}

using GlFinish = void (*)();

}  // namespace

struct Platform::State {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  bool open = false;
  bool background = false;
  Size design;
  int viewW = 0, viewH = 0;  // window coordinates, where mouse events are reported
  std::vector<Injected> injected;
  // Where each injected touch last was: a cancel is reported there.
  std::map<int, Vec2> injectedAt;
  // Touches held on the window (0 is the mouse, fingers from 1) and where each last was.
  std::map<int, WindowPoint> held;
  // SDL finger ids are large and arbitrary; the game sees small ids from 1.
  std::map<SDL_FingerID, int> fingers;
  // This frame's latest motion of each held touch, delivered once in the input step.
  std::map<int, WindowPoint> pendingMoves;
  GlFinish finish = nullptr;  // set when headless frames must be finished (see above)
  int framesSinceFinish = 0;

  Placed placed(WindowPoint p) const { return place(p, design, viewW, viewH); }
  WindowPoint fromView(float x, float y) const {
    return {double(x) / viewW, 1 - double(y) / viewH};
  }
  WindowPoint fromDesign(Vec2 d) const {
    return {double(d.x) / design.width, double(d.y) / design.height};
  }

  // A press or lift of a window touch: its pending move goes first, so none is lost.
  void touchChanged(TouchPhase phase, int id, WindowPoint at) {
    deliverPendingMove(id);
    if (phase == TouchPhase::Began)
      held[id] = at;
    else
      held.erase(id);
    deliverTouch(phase, id, placed(at));
  }
  void touchMoved(int id, WindowPoint at) {
    held[id] = at;
    pendingMoves[id] = at;
  }
  void deliverPendingMove(int id) {
    auto it = pendingMoves.find(id);
    if (it == pendingMoves.end()) return;
    const WindowPoint at = it->second;
    pendingMoves.erase(it);
    deliverTouch(TouchPhase::Moved, id, placed(at));
  }
  void deliverPendingMoves() {
    while (!pendingMoves.empty()) deliverPendingMove(pendingMoves.begin()->first);
  }
  void forgetWindowTouches() {
    held.clear();
    fingers.clear();
    pendingMoves.clear();
  }

  void onMouseButton(const SDL_MouseButtonEvent& e);
  void onMouseMotion(const SDL_MouseMotionEvent& e);
  void onFinger(const SDL_TouchFingerEvent& e, Uint32 type);
  void runInjected();
  void finishHeadlessFrame();

  void destroyView() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    sdl = nullptr;
    window = nullptr;
  }
};

RendererChoice chooseRenderer(const std::string& explicitName) {
  if (!explicitName.empty()) return {explicitName, "the platform option"};
  const char* env = SDL_getenv("VESPERINE_RENDERER");
  if (env && *env) return {env, "VESPERINE_RENDERER"};
  return {};
}

bool isRendererName(const std::string& name) {
  return std::find(std::begin(kRenderers), std::end(kRenderers), name) != std::end(kRenderers);
}

GlView createGlView(const std::string& title, int w, int h, uint32_t windowFlags,
                    const SurfaceAttributes& attrs, const RendererChoice& renderer,
                    std::string& failure) {
  GlView view;
  if (!renderer.name.empty() && !isRendererName(renderer.name)) {
    failure = "unknown renderer '" + renderer.name + "' asked for by " + renderer.from +
              " (known: opengl, opengles2)";
    return view;
  }
  for (const char* driver : kRenderers) {
    if (!renderer.name.empty() && renderer.name != driver) continue;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencil);
    if (SDL_strcmp(driver, "opengles2") == 0) {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    const int index = renderDriverIndex(driver);
    if (index < 0) {
      failure += std::string(failure.empty() ? "" : "; ") + driver + ": not available";
      continue;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    view.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, windowFlags | SDL_WINDOW_OPENGL);
    // An explicit index: SDL would otherwise fall back to its software renderer in silence.
    if (view.window)
      view.renderer = SDL_CreateRenderer(view.window, index,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (view.renderer) return view;
    failure += std::string(failure.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
    if (view.window) SDL_DestroyWindow(view.window);
    view.window = nullptr;
  }
  return view;
}

Platform& Platform::get() {
  // Never destroyed: other singletons it calls on close may be gone at process exit.
  static Platform* platform = new Platform();
  return *platform;
}

Platform::Platform() : state_(std::make_unique<State>()) {}

Platform::~Platform() {
  close();
}

bool Platform::isOpen() const {
  return state_->open;
}

Renderer* Platform::renderer() const {
  return state_->renderer.get();
}

SDL_Window* Platform::window() const {
  return state_->window;
}

namespace {

// The window's size when the options name none: the design size, shrunk to fit the screen.
void defaultWindowSize(const PlatformOptions& options, Size design, int& w, int& h) {
  w = int(design.width);
  h = int(design.height);
  SDL_Rect usable;
  if (options.headless || SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  const float fit = std::min(
      {1.0f, 0.95f * float(usable.w) / design.width, 0.95f * float(usable.h) / design.height});
  w = std::max(1, int(design.width * fit));
  h = std::max(1, int(design.height * fit));
}

}  // namespace

std::string Platform::open(const PlatformOptions& options) {
  if (state_->open) return "the platform is already open";
  State& s = *state_;
  s.design = options.designSize;
  if (s.design.width <= 0 || s.design.height <= 0)
    s.design = Size(float(options.windowW), float(options.windowH));
  if (s.design.width <= 0 || s.design.height <= 0) return "no design size was given";
  if (options.headless) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // Touches and mouse are told apart by us; SDL's copies of one as the other would double taps.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return std::string("SDL could not start its video: ") + SDL_GetError();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) log("audio unavailable: %s", SDL_GetError());

  Application* app = Application::getInstance();
  if (!app) {
    SDL_Quit();
    return "no application object exists";
  }
  app->initGLContextAttrs();
  const SurfaceAttributes attrs = Application::getSurfaceAttributes();

  int w = options.windowW, h = options.windowH;
  if (w <= 0 || h <= 0) defaultWindowSize(options, s.design, w, h);
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  std::string failure;
  const RendererChoice choice = chooseRenderer(options.renderer);
  const GlView view = createGlView(options.title, w, h, flags, attrs, choice, failure);
  s.window = view.window;
  s.sdl = view.renderer;
  if (!s.sdl) {
    SDL_Quit();
    std::string message;
    if (choice.name.empty())
      message = "no OpenGL renderer could be created (" + failure + ")";
    else if (isRendererName(choice.name))
      message = "the renderer " + choice.name + " asked for by " + choice.from +
                " could not be created (" + failure + ")";
    else
      message = failure;
    log("%s", message.c_str());
    return message;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(s.sdl, &info);
  Trace::get().add("platform", std::string("renderer ") + (info.name ? info.name : "unknown"));

  SceneManager& sm = SceneManager::get();
  sm.setDesignResolution(s.design.width, s.design.height);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(s.sdl, &outW, &outH);
  SDL_GetWindowSize(s.window, &s.viewW, &s.viewH);
  s.renderer = std::make_unique<Renderer>(s.sdl, outW, outH, s.design);
  std::string blend = s.renderer->checkBlendSupport();
  if (!blend.empty()) {
    s.destroyView();
    SDL_Quit();
    return blend;
  }
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0)
    s.finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
  s.framesSinceFinish = 0;
  Audio::get().open();
  // The frame is presented by endFrame.
  sm.setDrawHandler([&s](Scene* scene) {
    drawScene(*s.renderer, scene);
    s.renderer->endFrame();
    s.finishHeadlessFrame();
  });
  s.open = true;
  s.background = false;
  if (!app->applicationDidFinishLaunching()) {
    close();
    return "the application did not finish launching";
  }
  return "";
}

void Platform::State::finishHeadlessFrame() {
  if (!finish || ++framesSinceFinish < kHeadlessFinishInterval) return;
  framesSinceFinish = 0;
  finish();
}

void Platform::close() {
  State& s = *state_;
  if (!s.open) return;
  s.open = false;
  // Everything holding GPU textures goes before the renderer that made them.
  SceneManager& sm = SceneManager::get();
  sm.setDrawHandler({});
  sm.reset();
  AutoreleasePool::get().drain();
  ImageCache::get().clear();
  Audio::get().close();
  s.destroyView();
  s.finish = nullptr;
  s.injected.clear();
  s.injectedAt.clear();
  s.forgetWindowTouches();
  SDL_Quit();
}

void Platform::injectTouch(TouchPhase phase, Vec2 design, int id) {
  Injected e;
  e.phase = phase;
  e.design = design;
  e.id = id;
  state_->injected.push_back(e);
}

void Platform::injectKey(KeyCode code, bool pressed) {
  Injected e;
  e.isKey = true;
  e.code = code;
  e.pressed = pressed;
  state_->injected.push_back(e);
}

void Platform::enterBackground() {
  State& s = *state_;
  if (s.background) return;
  // Fingers resting on the screen will not lift where the game can see it.
  s.deliverPendingMoves();
  for (const auto& [id, at] : s.held) deliverTouch(TouchPhase::Cancelled, id, s.placed(at));
  s.forgetWindowTouches();
  s.background = true;
  if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void Platform::enterForeground() {
  State& s = *state_;
  if (!s.background) return;
  s.background = false;
  if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

void Platform::handleWindowEvent(uint8_t event) {
  State& s = *state_;
  if (event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    SDL_GetWindowSize(s.window, &s.viewW, &s.viewH);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(s.sdl, &outW, &outH);
    s.renderer->setSurfaceSize(outW, outH);
  } else if (event == SDL_WINDOWEVENT_FOCUS_LOST) {
    enterBackground();
  } else if (event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    enterForeground();
  }
}

// The left button is touch 0; SDL's mouse copies of touches are left out.
void Platform::State::onMouseButton(const SDL_MouseButtonEvent& e) {
  if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  if (down == held.contains(0)) return;  // an up without a down (pressed outside the window)
  touchChanged(down ? TouchPhase::Began : TouchPhase::Ended, 0, fromView(float(e.x), float(e.y)));
}

void Platform::State::onMouseMotion(const SDL_MouseMotionEvent& e) {
  if (e.which == SDL_TOUCH_MOUSEID || !held.contains(0)) return;
  touchMoved(0, fromView(float(e.x), float(e.y)));
}

void Platform::State::onFinger(const SDL_TouchFingerEvent& e, Uint32 type) {
  if (e.touchId == SDL_MOUSE_TOUCHID) return;
  const WindowPoint at{e.x, 1 - double(e.y)};
  auto known = fingers.find(e.fingerId);
  if (type == SDL_FINGERDOWN) {
    if (known != fingers.end()) return;  // a repeated down: SDL lost the lift
    int id = 1;
    while (held.contains(id)) ++id;
    fingers[e.fingerId] = id;
    touchChanged(TouchPhase::Began, id, at);
    return;
  }
  if (known == fingers.end()) return;
  const int id = known->second;
  if (type == SDL_FINGERMOTION) {
    touchMoved(id, at);
    return;
  }
  fingers.erase(known);
  touchChanged(TouchPhase::Ended, id, at);
}

// Injected events form the input step of this tick, in the order they came.
void Platform::State::runInjected() {
  std::vector<Injected> batch;
  batch.swap(injected);
  for (const Injected& in : batch) {
    if (in.isKey) {
      Trace::get().add("input", std::string("key ") +
                                    (in.code == KeyCode::Back ? "back" : "other") +
                                    (in.pressed ? " press" : " release"));
      deliverKey(in.code, in.pressed);
      continue;
    }
    Vec2 at = in.design;
    if (in.phase == TouchPhase::Cancelled) {
      Trace::get().add("input", formatString("cancel %d", in.id));
      if (auto last = injectedAt.find(in.id); last != injectedAt.end()) at = last->second;
    } else {
      Trace::get().add("input", formatString("%s %g %g %d", phaseWord(in.phase), double(at.x),
                                             double(at.y), in.id));
    }
    if (in.phase == TouchPhase::Ended || in.phase == TouchPhase::Cancelled)
      injectedAt.erase(in.id);
    else
      injectedAt[in.id] = at;
    deliverTouch(in.phase, in.id, placed(fromDesign(at)));
  }
}

void Platform::step(double dt) {
  State& s = *state_;
  if (!s.open) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
  s.deliverPendingMoves();
  s.runInjected();
  SceneManager::get().tick(dt);
}

void Platform::handleEvent(const SDL_Event& e) {
  State& s = *state_;
  switch (e.type) {
    case SDL_QUIT:
      SceneManager::get().end();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      enterBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      enterForeground();
      break;
    case SDL_APP_LOWMEMORY:
      ImageCache::get().releaseUnused();
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(e.window.event);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      s.onMouseButton(e.button);
      break;
    case SDL_MOUSEMOTION:
      s.onMouseMotion(e.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      s.onFinger(e.tfinger, e.type);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) deliverKey(keyCodeOf(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    default:
      break;
  }
}

int Platform::runLoop() {
  if (!state_->open) return 1;
  SceneManager& sm = SceneManager::get();
  const double freq = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  Uint64 next = last;
  while (state_->open && !sm.isEnded()) {
    const double interval = sm.getAnimationInterval() > 0 ? sm.getAnimationInterval() : 1.0 / 60;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now < next) {
      const double wait = double(next - now) / freq;
      if (wait > 0.002) SDL_Delay(Uint32((wait - 0.001) * 1000));
      continue;
    }
    // One tick per interval; a late frame moves the schedule instead of bursting to catch up.
    const Uint64 period = Uint64(interval * freq);
    next += period;
    if (next <= now) next = now + period;
    const double dt = std::min(double(now - last) / freq, kLongestTick);
    last = now;
    step(dt);
  }
  return 0;
}

bool Platform::screenshot(const std::string& pngFile) {
  State& s = *state_;
  if (!s.open) return false;
  // Drawn again and read before it is presented: nothing ticked since the frame on screen, and
  // the back buffer holds nothing defined once presented.
  drawScene(*s.renderer, SceneManager::get().getRunningScene());
  const bool ok = s.renderer->savePng(pngFile);
  s.renderer->endFrame();
  if (!ok) log("screenshot %s failed: %s", pngFile.c_str(), SDL_GetError());
  return ok;
}

}  // namespace eng
