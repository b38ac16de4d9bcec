// Drawing: batched textured triangles with premultiplied alpha and custom blend pairs, into the
// window or into a render target. One mapping from design space (y up) to pixel space serves both.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

class Texture;

enum class BlendFactor : uint16_t {
  Zero = 0,
  One = 1,
  SrcColor = 0x0300,
  OneMinusSrcColor = 0x0301,
  SrcAlpha = 0x0302,
  OneMinusSrcAlpha = 0x0303,
  DstAlpha = 0x0304,
  OneMinusDstAlpha = 0x0305,
  DstColor = 0x0306,
  OneMinusDstColor = 0x0307,
};

// A (source, destination) factor pair, applied to colour and alpha alike. Textures are
// premultiplied, so the normal pair is (ONE, ONE_MINUS_SRC_ALPHA).
struct BlendPair {
  BlendFactor src = BlendFactor::One;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
  static constexpr BlendPair normal() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
  static constexpr BlendPair eraser() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }
  static constexpr BlendPair additive() { return {BlendFactor::One, BlendFactor::One}; }
  // Maps a pair written for straight-alpha textures (particle files) to its premultiplied twin.
  static BlendPair fromStraightAlphaGl(int glSrc, int glDst);
  constexpr bool operator==(const BlendPair&) const = default;
};

struct Vertex {
  Vec2 position;    // view pixels of the current surface, origin top left
  Colour4B colour;  // premultiplied
  Vec2 uv;          // 0..1
};

class Renderer {
 public:
  // One SDL submission as it was made (benchmarks replay them through plain SDL).
  struct Batch {
    Texture* target = nullptr;  // the surface drawn into (null: the window)
    Texture* texture = nullptr;
    BlendPair blend;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };

  // Wraps an existing SDL renderer drawing a surface of pixelW x pixelH for the design size.
  // The newest renderer becomes the current one (texture uploads and render targets use it);
  // destroying it drops the GPU copies it made and restores the one before.
  Renderer(SDL_Renderer* sdl, int pixelW, int pixelH, Size design);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  static Renderer* current();
  // A texture about to be destroyed: triangles queued with it are submitted first.
  static void textureGone(const Texture* texture);

  // Composes the custom blend modes the game needs and checks the renderer accepts them.
  // Returns an empty string when fine, else a message naming the mode and the renderer.
  std::string checkBlendSupport();

  // Design space -> current surface pixels (exact fit; y flipped).
  const Affine& designToView() const;
  void setSurfaceSize(int pixelW, int pixelH);

  // A sprite quad: `rect` in image pixels (top-left origin), drawn over the content rectangle
  // (0,0)-(content) mapped by `nodeToView`. `colour` is straight; opacity is applied here.
  void drawQuad(Texture* texture, const Rect& rect, bool flipX, Size content,
                const Affine& nodeToView, Colour3B tint, uint8_t opacity, BlendPair blend);
  // A solid rectangle (colour layers).
  void drawRect(Size content, const Affine& nodeToView, Colour3B colour, uint8_t opacity,
                BlendPair blend);
  // Raw triangles (particles); positions already in view pixels.
  void drawTriangles(Texture* texture, const std::vector<Vertex>& vertices, BlendPair blend);

  // Executes every queued triangle now.
  void flush();
  // Redirects drawing into `target` (null: back to the window), its pixels spanning `design`
  // units (empty: one unit per pixel), so a target can be as sharp as the window.
  void setTarget(Texture* target, Size design = {});
  Texture* getTarget() const;
  // The units the current target spans (the design size for the window).
  Size getTargetDesign() const;
  // Window pixels per design unit on each axis.
  Vec2 windowDensity() const;

  // Clears the current surface (window or target) to `colour`, premultiplied.
  void clear(Colour4B colour);

  void beginFrame(Colour4B clear);
  void endFrame();

  // Read-back of the current surface (tests, screenshots), RGBA8 rows top first.
  std::vector<uint8_t> readPixels(int& w, int& h);
  bool savePng(const std::string& file);

  SDL_Renderer* sdl() const;
  // Count of SDL submissions so far (tests and benchmarks).
  uint64_t submissions() const;
  // Copies every later submission into `out` (null: stop recording).
  void recordSubmissions(std::vector<Batch>* out);
  // The SDL blend mode composed for a pair (colour and alpha alike).
  static int sdlBlendMode(BlendPair pair);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace eng
