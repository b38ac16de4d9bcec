// Thumbnail moves that can be called off. A category button and a paging arrow each move or park
// thumbnails; a tap in the gap before the previous slide has ended would otherwise leave two moves
// fighting over one thumbnail, and the older one could drag it off its slot. Only the move is
// called off: a thumbnail's bounce (a scale action) keeps running.
#pragma once

#include <map>
#include <memory>

#include "engine/math.h"
#include "engine/sprite.h"

namespace makeover {

class ThumbMoves {
 public:
  // Calls off the thumbnail's running move and starts a linear move to `to` (layer units).
  void slide(eng::Sprite* thumb, eng::Vec2 to, float duration);
  // Calls off the thumbnail's running move and puts it at `to` at once.
  void jump(eng::Sprite* thumb, eng::Vec2 to);

 private:
  void stop(const eng::Sprite* thumb);

  // The switch of each thumbnail's latest move; the move reads it on every step.
  std::map<const eng::Sprite*, std::shared_ptr<bool>> calledOff_;
};

}  // namespace makeover
