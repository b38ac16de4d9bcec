#include "engine/platform.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "engine/trace.h"

namespace eng {

namespace {

constexpr float kDesignW = 768, kDesignH = 1024;
// A stall (debugger, window drag) advances the game by at most this much in one tick.
constexpr double kLongestTick = 0.25;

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

}  // namespace

struct Platform::State {
  PlatformOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  bool open = false;
  bool background = false;
  int viewW = 768, viewH = 1024;  // window coordinates, where mouse events are reported
  std::vector<Injected> injected;
  // Where each injected touch last was: a cancel is reported there.
  std::map<int, Vec2> injectedAt;
  bool mouseDown = false;
  Vec2 mouseView;
  // SDL finger ids are large and arbitrary; the game sees small ids from 1 (0 is the mouse).
  std::map<SDL_FingerID, int> fingers;
  std::map<int, Vec2> fingerView;

  void destroyView() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    sdl = nullptr;
    window = nullptr;
  }
};

GlView createGlView(const std::string& title, int w, int h, uint32_t windowFlags,
                    const SurfaceAttributes& attrs, std::string& failure) {
  GlView view;
  for (const char* driver : {"opengl", "opengles2"}) {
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

std::string Platform::open(const PlatformOptions& options) {
  if (state_->open) return "the platform is already open";
  State& s = *state_;
  s.options = options;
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
  if (w <= 0 || h <= 0) {
    w = int(kDesignW);
    h = int(kDesignH);
    SDL_Rect usable;
    if (!options.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      const float fit = std::min({1.0f, 0.95f * usable.w / kDesignW, 0.95f * usable.h / kDesignH});
      w = std::max(1, int(kDesignW * fit));
      h = std::max(1, int(kDesignH * fit));
    }
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  std::string failure;
  const GlView view = createGlView(options.title, w, h, flags, attrs, failure);
  s.window = view.window;
  s.sdl = view.renderer;
  if (!s.sdl) {
    SDL_Quit();
    return "no OpenGL renderer could be created (" + failure + ")";
  }

  SceneManager& sm = SceneManager::get();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(s.sdl, &outW, &outH);
  SDL_GetWindowSize(s.window, &s.viewW, &s.viewH);
  sm.setViewPixelSize(s.viewW, s.viewH);
  s.renderer = std::make_unique<Renderer>(s.sdl, outW, outH, sm.getDesignResolution());
  std::string blend = s.renderer->checkBlendSupport();
  if (!blend.empty()) {
    s.destroyView();
    SDL_Quit();
    return blend;
  }
  Audio::get().open();
  Renderer* r = s.renderer.get();
  // The frame is presented by endFrame.
  sm.setDrawHandler([r](Scene* scene) {
    drawScene(*r, scene);
    r->endFrame();
  });
  s.open = true;
  s.background = false;
  if (!app->applicationDidFinishLaunching()) {
    close();
    return "the application did not finish launching";
  }
  return "";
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
  s.injected.clear();
  s.injectedAt.clear();
  s.fingers.clear();
  s.fingerView.clear();
  s.mouseDown = false;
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

namespace {

// Input reaches the game only while the frame loop runs: a stopped game sees nothing.
void deliverTouch(TouchPhase phase, int id, Vec2 scene, Vec2 view) {
  SceneManager& sm = SceneManager::get();
  if (sm.isAnimating()) sm.dispatcher().dispatchTouch(phase, id, scene, view);
}

void deliverKey(KeyCode code, bool pressed) {
  SceneManager& sm = SceneManager::get();
  if (sm.isAnimating()) sm.dispatcher().dispatchKey(code, pressed);
}

}  // namespace

void Platform::enterBackground() {
  State& s = *state_;
  if (s.background) return;
  // Fingers resting on the screen will not lift where the game can see it.
  if (s.mouseDown)
    deliverTouch(TouchPhase::Cancelled, 0, SceneManager::get().convertToGL(s.mouseView),
                 s.mouseView);
  for (const auto& [id, view] : s.fingerView)
    deliverTouch(TouchPhase::Cancelled, id, SceneManager::get().convertToGL(view), view);
  s.mouseDown = false;
  s.fingers.clear();
  s.fingerView.clear();
  s.background = true;
  if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void Platform::enterForeground() {
  State& s = *state_;
  if (!s.background) return;
  s.background = false;
  if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

void Platform::step(double dt) {
  State& s = *state_;
  if (!s.open) return;
  SceneManager& sm = SceneManager::get();

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        sm.end();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          SDL_GetWindowSize(s.window, &s.viewW, &s.viewH);
          sm.setViewPixelSize(s.viewW, s.viewH);
          int outW = 0, outH = 0;
          SDL_GetRendererOutputSize(s.sdl, &outW, &outH);
          s.renderer->setSurfaceSize(outW, outH);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          enterBackground();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          enterForeground();
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down == s.mouseDown) break;  // an up without a down (pressed outside the window)
        s.mouseDown = down;
        s.mouseView = Vec2(float(e.button.x), float(e.button.y));
        deliverTouch(down ? TouchPhase::Began : TouchPhase::Ended, 0, sm.convertToGL(s.mouseView),
                     s.mouseView);
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !s.mouseDown) break;
        s.mouseView = Vec2(float(e.motion.x), float(e.motion.y));
        deliverTouch(TouchPhase::Moved, 0, sm.convertToGL(s.mouseView), s.mouseView);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        auto known = s.fingers.find(e.tfinger.fingerId);
        int id = 0;
        if (e.type == SDL_FINGERDOWN) {
          if (known != s.fingers.end()) break;  // a repeated down: SDL lost the lift
          id = 1;
          while (s.fingerView.count(id)) ++id;
          s.fingers[e.tfinger.fingerId] = id;
        } else {
          if (known == s.fingers.end()) break;
          id = known->second;
        }
        const Vec2 scene(e.tfinger.x * kDesignW, (1 - e.tfinger.y) * kDesignH);
        const Vec2 view(e.tfinger.x * float(s.viewW), e.tfinger.y * float(s.viewH));
        s.fingerView[id] = view;
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        if (phase == TouchPhase::Ended) {
          s.fingers.erase(e.tfinger.fingerId);
          s.fingerView.erase(id);
        }
        deliverTouch(phase, id, scene, view);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        deliverKey(keyCodeOf(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      default:
        break;
    }
  }

  // Injected events form the input step of this tick, in the order they came.
  std::vector<Injected> injected;
  injected.swap(s.injected);
  for (const Injected& in : injected) {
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
      if (s.injectedAt.count(in.id)) at = s.injectedAt[in.id];
    } else {
      Trace::get().add("input", formatString("%s %g %g %d", phaseWord(in.phase), double(at.x),
                                             double(at.y), in.id));
    }
    if (in.phase == TouchPhase::Ended || in.phase == TouchPhase::Cancelled)
      s.injectedAt.erase(in.id);
    else
      s.injectedAt[in.id] = at;
    const Vec2 view(at.x * float(s.viewW) / kDesignW,
                    (kDesignH - at.y) * float(s.viewH) / kDesignH);
    deliverTouch(in.phase, in.id, at, view);
  }

  sm.tick(dt);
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
