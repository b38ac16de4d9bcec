// Platform glue: SDL2 window (or the offscreen driver), GL attributes from the application,
// the renderer, events -> touches and keys, lifecycle and low-memory events, the real-time or
// manual clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/math.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace eng {

class Renderer;

// What the game asks of its view. The title and design size are the game's own.
struct PlatformOptions {
  std::string title;
  // The space the game lays itself out in, stretched to the window on each axis (exact fit).
  // None: one design unit is one pixel of the window size below.
  Size designSize;
  bool headless = false;         // SDL_VIDEODRIVER=offscreen, SDL_AUDIODRIVER=dummy, manual clock
  int windowW = 0, windowH = 0;  // 0: the design size, shrunk to fit the screen
  bool resizable = true;
  // The renderer asked for, "opengl" or "opengles2" (a phone's). Empty: the environment variable
  // VESPERINE_RENDERER decides, and when that is empty too, opengl is tried, then opengles2.
  std::string renderer;
};

// Where a renderer was asked for: a name set explicitly wins over the environment.
struct RendererChoice {
  std::string name;  // empty: none asked, the first of the renderers that opens
  std::string from;  // who asked, for messages: "the platform option" or "VESPERINE_RENDERER"
};
RendererChoice chooseRenderer(const std::string& explicitName);
// "opengl" or "opengles2".
bool isRendererName(const std::string& name);

// A window with an OpenGL (or, failing that, OpenGL ES 2) renderer that can draw into textures,
// never SDL's software one, which lacks the custom blend modes. A renderer asked for is the only
// one tried: a phone's renderer is tested only if nothing silently replaces it. SDL's video must
// be initialised. On failure both are null and `failure` names each driver's reason.
struct GlView {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};
GlView createGlView(const std::string& title, int w, int h, uint32_t windowFlags,
                    const SurfaceAttributes& attrs, const RendererChoice& renderer,
                    std::string& failure);

class Platform {
 public:
  static Platform& get();

  // Initialises SDL, asks the application for its surface attributes, creates the view and the
  // renderer (traced on the platform channel as "renderer NAME"), checks the blend modes, opens
  // audio, then calls launch finished once.
  // Returns an empty string on success, else a clear message.
  std::string open(const PlatformOptions& options);
  void close();
  bool isOpen() const;

  // Real-time loop until quit (window closed or SceneManager::end()).
  int runLoop();
  // One frame on the manual clock: pumps platform events, then feeds the injected ones, ticks
  // dt, draws, presents. While the frame loop is stopped input is dropped and nothing ticks.
  // Mouse and finger motion is paced like a device's: each touch moves at most once a frame, to
  // where it was last; presses, lifts and the move before a lift are all delivered, in order.
  // On a low-memory event the images no node holds are released.
  void step(double dt = 1.0 / 60);

  // Injection in design units (origin bottom left), through the real dispatcher: queued, and
  // delivered in order at the start of the next step. Every injected move is delivered.
  void injectTouch(TouchPhase phase, Vec2 design, int id = 0);
  void injectKey(KeyCode code, bool pressed);
  void enterBackground();
  void enterForeground();

  Renderer* renderer() const;
  SDL_Window* window() const;
  // The frame on screen as a PNG file.
  bool screenshot(const std::string& pngFile);

  Platform();
  ~Platform();

 private:
  void handleEvent(const SDL_Event& e);
  void handleWindowEvent(uint8_t event);

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace eng
