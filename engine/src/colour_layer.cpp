/*
 * Draws a filled rectangle from the node's content size, colour and opacity, read afresh at each
 * draw.
 */
#include "engine/layer.h"
#include "engine/renderer.h"

namespace eng {

ColourLayer* ColourLayer::create(Colour4B colour, float width, float height) {
  return make<ColourLayer>(&ColourLayer::initWithColour, colour, width, height);
}

bool ColourLayer::initWithColour(Colour4B colour, float width, float height) {
  if (!Layer::init()) return false;
  setContentSize(Size(width, height));
  // Alpha is kept apart from the colour, as the node's opacity.
  setColor({colour.r, colour.g, colour.b});
  setOpacity(colour.a);
  return true;
}

void ColourLayer::draw(Renderer& r, const Affine& nodeToView) {
  r.drawRect(getContentSize(), nodeToView, getColor(), getOpacity(), BlendPair::normal());
}

}  // namespace eng
