// Particle emitters from XML property lists. Particles live in the emitter's local space.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace eng {

class Emitter : public Node {
 public:
  // Null (and one log line) when the file is missing or malformed; never throws. Each file is
  // read once; every burst of it starts fresh, with a random stream of its own.
  static Emitter* create(const std::string& plistFile);
  // Forgets every file read so far, so the next burst reads its file again (a file that does
  // change: the fuzzer's one scratch file).
  static void forgetDefinitions();
  Emitter();
  ~Emitter() override;

  // A finite burst stops emitting after its duration; once its last particle dies it stops
  // simulating and drawing and stays a harmless node.
  bool isInert() const;
  size_t liveParticles() const;

  void onEnter() override;
  void draw(Renderer& r, const Affine& nodeToView) override;

 private:
  void update(float dt);
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace eng
