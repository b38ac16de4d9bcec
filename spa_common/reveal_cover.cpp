#include "spa_common/reveal_cover.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_manager.h"

namespace spa {

namespace {

bool finite(eng::Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// Cuts the segment a-b down to its part inside `box` (edges included), keeping its direction;
// false when it misses the box. A segment wholly inside is left exactly as it was. Worked in
// double so that a point 1e30 units away still gives the right entry point.
bool clipToBox(eng::Vec2& a, eng::Vec2& b, const eng::Rect& box) {
  const double ax = a.x, ay = a.y, dx = double(b.x) - ax, dy = double(b.y) - ay;
  double t0 = 0, t1 = 1;
  // Keeps the t where p * t <= q.
  auto keep = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    return t0 <= t1;
  };
  if (!keep(-dx, ax - box.getMinX()) || !keep(dx, box.getMaxX() - ax) ||
      !keep(-dy, ay - box.getMinY()) || !keep(dy, box.getMaxY() - ay))
    return false;
  if (t1 < 1) b = {float(ax + t1 * dx), float(ay + t1 * dy)};
  if (t0 > 0) a = {float(ax + t0 * dx), float(ay + t0 * dy)};
  return true;
}

}  // namespace

void RevealCover::build(eng::Node* layer, int cover_z, const char* brush_file, eng::Vec2 park,
                        float start_scale) {
  const eng::Size design = eng::SceneManager::get().getDesignResolution();
  render_texture =
      eng::RenderTarget::create(int(std::lround(design.width)), int(std::lround(design.height)));
  if (render_texture) {
    render_texture->setName("render_texture");
    render_texture->setPosition(design.width / 2, design.height / 2);
    layer->addChild(render_texture, cover_z);
  }
  image_eraser = eng::Sprite::create(brush_file);
  if (image_eraser) {
    image_eraser->setName("image_eraser");
    image_eraser->setPosition(park);
    image_eraser->setBlendFunc(eng::BlendPair::eraser());
    image_eraser->setScale(start_scale);
    layer->addChild(image_eraser, -1);
  }
}

void RevealCover::setMask(std::initializer_list<eng::Node*> nodes) {
  if (!render_texture) return;
  render_texture->beginWithClear(0, 0, 0, 0);
  for (eng::Node* node : nodes) render_texture->visitNode(node);
  render_texture->end();
}

int RevealCover::erase_stroke(eng::Vec2 cur, eng::Vec2 prev, eng::Vec2 offset, float scale) {
  if (!render_texture || !image_eraser) return 0;
  render_texture->begin();
  // Finger points whose stamp can touch the cover: the cover grown by the brush's reach at this
  // scale and by the offset. It holds the whole screen, so a finger's stroke is never cut.
  const eng::Size brush = image_eraser->getContentSize();
  const float reach = 0.5f * std::abs(scale) * std::hypot(brush.width, brush.height);
  const eng::Rect cover = render_texture->getBoundingBox();
  const float growX = reach + std::abs(offset.x), growY = reach + std::abs(offset.y);
  const eng::Rect reachable(cover.getMinX() - growX, cover.getMinY() - growY,
                            cover.size.width + 2 * growX, cover.size.height + 2 * growY);
  int i = 0;
  if (finite(cur) && finite(prev) && finite(offset) && clipToBox(cur, prev, reachable)) {
    const float d = cur.distance(prev);
    for (; static_cast<float>(i) < d; ++i) {
      const float t = static_cast<float>(i) / d;
      image_eraser->setPosition(cur.x + (prev.x - cur.x) * t + offset.x,
                                cur.y + (prev.y - cur.y) * t + offset.y);
      image_eraser->setScale(scale);
      render_texture->visitNode(image_eraser);
    }
  }
  render_texture->end();
  return i;
}

void RevealCover::clear() {
  if (render_texture) render_texture->clear(0, 0, 0, 0);
}

}  // namespace spa
