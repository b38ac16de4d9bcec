#include "spa_common/reveal_cover.h"

namespace spa {

void RevealCover::build(eng::Node* layer, int cover_z, const char* brush_file, eng::Vec2 park,
                        float start_scale) {
  render_texture = eng::RenderTarget::create(768, 1024);
  if (render_texture) {
    render_texture->setName("render_texture");
    render_texture->setPosition(384, 512);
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
  const float d = cur.distance(prev);
  int i = 0;
  for (; static_cast<float>(i) < d; ++i) {
    const float t = static_cast<float>(i) / d;
    image_eraser->setPosition(cur.x + (prev.x - cur.x) * t + offset.x,
                              cur.y + (prev.y - cur.y) * t + offset.y);
    image_eraser->setScale(scale);
    render_texture->visitNode(image_eraser);
  }
  render_texture->end();
  return i;
}

void RevealCover::clear() {
  if (render_texture) render_texture->clear(0, 0, 0, 0);
}

}  // namespace spa
