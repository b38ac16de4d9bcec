#include "engine/menu.h"

#include "engine/scene_manager.h"

namespace eng {

// --- ImageItem ----------------------------------------------------------------------------------

ImageItem::ImageItem() {
  setAnchorPoint({0.5f, 0.5f});
}

ImageItem::~ImageItem() {
  if (normal_) normal_->release();
  if (selectedImage_) selectedImage_->release();
}

ImageItem* ImageItem::create(const std::string& normal, const std::string& selected,
                             ItemCallback callback) {
  return make<ImageItem>(&ImageItem::initWithFiles, normal, selected, std::move(callback));
}

bool ImageItem::initWithFiles(const std::string& normal, const std::string& selected,
                              ItemCallback cb) {
  callback_ = std::move(cb);
  setNormalImage(normal);
  setSelectedImage(selected);
  return true;
}

namespace {

// The item's images are private sprites, not children: they sit at the item's lower-left corner
// so the item's own transform places them, and they never show up among its children.
Sprite* loadImage(const std::string& file, uint8_t opacity) {
  Sprite* s = file.empty() ? nullptr : Sprite::create(file);
  if (!s) return nullptr;
  s->retain();
  s->setAnchorPoint({0, 0});
  s->setPosition(0, 0);
  s->setOpacity(opacity);
  return s;
}

void replace(Sprite*& slot, Sprite* image) {
  if (slot) slot->release();
  slot = image;
}

}  // namespace

void ImageItem::setNormalImage(const std::string& file) {
  replace(normal_, loadImage(file, getOpacity()));
  setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void ImageItem::setSelectedImage(const std::string& file) {
  replace(selectedImage_, loadImage(file, getOpacity()));
}

void ImageItem::setOpacity(uint8_t o) {
  Node::setOpacity(o);
  if (normal_) normal_->setOpacity(o);
  if (selectedImage_) selectedImage_->setOpacity(o);
}

void ImageItem::activate() {
  if (callback_) callback_(this);
}

void ImageItem::draw(Renderer& r, const Affine& nodeToView) {
  Sprite* image = selected_ && selectedImage_ ? selectedImage_ : normal_;
  if (!image) return;
  image->setColor(getColor());
  image->draw(r, nodeToView);
}

// --- Menu ---------------------------------------------------------------------------------------

Menu::Menu() {
  placedByCorner_ = true;
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(SceneManager::get().getWinSize());
}

Menu::~Menu() = default;

Menu* Menu::create(std::initializer_list<ImageItem*> items) {
  return make<Menu>(&Menu::initWithItems, std::vector<ImageItem*>(items));
}

Menu* Menu::create(ImageItem* item) {
  return create({item});
}

bool Menu::initWithItems(const std::vector<ImageItem*>& items) {
  for (ImageItem* item : items)
    if (item) addChild(item);
  return true;
}

void Menu::setEnabled(bool e) {
  enabled_ = e;
  // A touch resting on the menu while it is switched off must not tap when it lifts, even if
  // the menu is switched on again before that.
  if (!e && tracked_) {
    tracked_->setSelected(false);
    tracked_ = nullptr;
  }
}

bool Menu::takesTouches() const {
  if (!enabled_) return false;
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

ImageItem* Menu::itemAt(Vec2 sceneLocation) const {
  // Later items draw on top, so they are asked first.
  const std::vector<Node*>& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<ImageItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    const Size size = item->getContentSize();
    if (size.width <= 0 || size.height <= 0) continue;  // no image: nothing hits it
    const Affine toWorld = item->getNodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) continue;  // squashed flat
    const Vec2 local = toWorld.inverse().apply(sceneLocation);
    if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
  }
  return nullptr;
}

uint64_t Menu::hidesOnThePath(const ImageItem* item) const {
  uint64_t hides = item->timesHidden();
  for (const Node* n = this; n; n = n->getParent()) hides += n->timesHidden();
  return hides;
}

bool Menu::trackedStillTakes() const {
  return tracked_ && takesTouches() && hidesOnThePath(tracked_) == hidesAtBegan_;
}

void Menu::onEnter() {
  Node::onEnter();
  if (listening_) return;
  listening_ = true;
  TouchListener l;
  l.swallowTouches = true;
  l.onTouchBegan = [this](Touch* t, Event*) { return touchBegan(*t); };
  l.onTouchMoved = [this](Touch* t, Event*) { touchMoved(*t); };
  l.onTouchEnded = [this](Touch* t, Event*) { touchEnded(*t); };
  l.onTouchCancelled = [this](Touch* t, Event*) { touchCancelled(*t); };
  SceneManager::get().dispatcher().addTouchListener(this, std::move(l));
}

void Menu::onExit() {
  Node::onExit();
  dropTracking();
  if (listening_) SceneManager::get().dispatcher().removeListenersOf(this);
  listening_ = false;
}

bool Menu::touchBegan(const Touch& t) {
  // One tracked touch per menu, so a second finger falls through. A tracked touch whose claim
  // the dispatcher dropped (its end was lost in the input lock) is stale and goes.
  if (trackedTouch_ != -1 && trackedTouch_ != t.id &&
      SceneManager::get().dispatcher().hasClaim(this, trackedTouch_))
    return false;
  dropTracking();
  if (!takesTouches()) return false;
  ImageItem* item = itemAt(t.location);
  if (!item) return false;
  tracked_ = item;
  trackedTouch_ = t.id;
  hidesAtBegan_ = hidesOnThePath(item);
  item->setSelected(true);
  return true;
}

void Menu::touchMoved(const Touch& t) {
  if (t.id != trackedTouch_ || !tracked_) return;
  tracked_->setSelected(trackedStillTakes() && itemAt(t.location) == tracked_);
}

void Menu::touchEnded(const Touch& t) {
  if (t.id != trackedTouch_) return;
  const bool taps = trackedStillTakes() && itemAt(t.location) == tracked_;
  ImageItem* item = tracked_;
  dropTracking();
  if (taps) item->activate();
}

void Menu::touchCancelled(const Touch& t) {
  if (t.id == trackedTouch_) dropTracking();
}

void Menu::dropTracking() {
  if (tracked_) tracked_->setSelected(false);
  tracked_ = nullptr;
  trackedTouch_ = -1;
}

}  // namespace eng
