/*
 * Keeps a tree of reference-counted nodes in z order, turns position, scale, rotation and anchor
 * into transforms, and walks the tree to enter, exit, clean up and draw it. A parent owns one
 * reference to each child, while the child's link back to its parent is a plain pointer. Actions,
 * timers and input listeners live in engine-wide tables that refer to the node, so they have to be
 * cleared before it goes; cleanup and the destructor do that, onExit does not.
 */
#include "engine/node.h"

#include <algorithm>

#include "engine/action_manager.h"
#include "engine/actions.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/scheduler.h"

namespace eng {

Node* Node::create() {
  return make<Node>();
}

Node::Node() = default;

Node::~Node() {
  // Normally cleanup already ran at the scene release; this keeps the engine tables free of
  // pointers to a node that goes some other way (tests, engine-owned helpers).
  SceneManager& sm = SceneManager::get();
  sm.actions().removeAll(this);
  sm.scheduler().unscheduleAll(this);
  sm.dispatcher().removeListenersOf(this);
  for (Node* child : children_) {
    // A child that someone else still retains outlives this node, so its back link is cleared
    // before the release.
    child->parent_ = nullptr;
    child->release();
  }
}

// --- tree -------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
  addChild(child, child ? child->z_ : 0);
}

void Node::addChild(Node* child, int z) {
  if (!child) {
    log("addChild: null child ignored");
    return;
  }
  if (child->parent_) {
    log("addChild: node already has a parent");
    return;
  }
  // Taken only after both refusals above; the destructor gives this reference back.
  child->retain();
  child->z_ = z;
  child->parent_ = this;
  insertSorted(child);
  // Comes last so that the enter hook finds the parent link and the z order in place. Under a
  // parent that is not running, the child waits for that parent's onEnter.
  if (running_) child->onEnter();
}

void Node::addChild(Node* child, int z, int tag) {
  if (child) child->tag_ = tag;
  addChild(child, z);
}

void Node::insertSorted(Node* child) {
  // After every sibling of the same or lower z: stable in add order.
  auto at = std::upper_bound(children_.begin(), children_.end(), child->z_,
                             [](int z, const Node* n) { return z < n->z_; });
  // With siblings at z 0, 0 and 5, a new child of z 0 goes in at index 2. Drawing and touch
  // collection both rely on the negative z values coming first.
  children_.insert(at, child);
}

// --- transform --------------------------------------------------------------------------------

Affine Node::getNodeToParentTransform() const {
  // parent = P [+ A] + R(theta) * S * (local - A).
  Affine t = Affine::rotation(rotation_) * Affine::scaling(scaleX_, scaleY_);
  // The anchor is a fraction of the content size: 0.5 of a width of 100 puts the pivot 50 from the
  // left edge.
  const float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
  // When placed by corner, the position names the lower-left corner of the unscaled, unrotated
  // node, so the pivot lies one anchor offset further on.
  const float px = placedByCorner_ ? position_.x + ax : position_.x;
  const float py = placedByCorner_ ? position_.y + ay : position_.y;
  // Picks the translation that lands the pivot on (px, py): with ax 50, scale 2, no rotation and
  // px 100, tx is 0 and local 50 maps to 100.
  t.tx = px - (t.a * ax + t.c * ay);
  t.ty = py - (t.b * ax + t.d * ay);
  return t;
}

Affine Node::getNodeToWorldTransform() const {
  Affine t = getNodeToParentTransform();
  // Each ancestor multiplies from the left, because the node's own transform applies to the point
  // first.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
  return getNodeToWorldTransform().apply(local);
}

// If the node or an ancestor is scaled to zero on an axis, inverse() yields identity and the point
// comes back unchanged.
Vec2 Node::convertToNodeSpace(Vec2 world) const {
  return getNodeToWorldTransform().inverse().apply(world);
}

Rect Node::getBoundingBox() const {
  return transformRect(Rect(0, 0, contentSize_.width, contentSize_.height),
                       getNodeToParentTransform());
}

// --- running state ----------------------------------------------------------------------------

void Node::onEnter() {
  running_ = true;
  // A copy: an enter hook may add children, which enter at once through addChild.
  const std::vector<Node*> children = children_;
  // Skips a child that already entered through addChild, or that no longer belongs to this node.
  for (Node* child : children)
    if (!child->running_ && child->parent_ == this) child->onEnter();
}

void Node::onExit() {
  running_ = false;
  const std::vector<Node*> children = children_;
  for (Node* child : children)
    if (child->running_) child->onExit();
}

// Covers the whole subtree, whether running or not, and leaves running_ and the tree itself alone.
void Node::cleanup() {
  SceneManager& sm = SceneManager::get();
  sm.actions().removeAll(this);
  sm.scheduler().unscheduleAll(this);
  sm.dispatcher().removeListenersOf(this);
  for (Node* child : children_) child->cleanup();
}

// --- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (action) SceneManager::get().actions().add(action, this);
  return action;
}

void Node::stopAllActions() {
  SceneManager::get().actions().removeAll(this);
}

size_t Node::getNumberOfRunningActions() const {
  return SceneManager::get().actions().count(this);
}

// --- timers -----------------------------------------------------------------------------------

void Node::scheduleSelector(Selector sel, float intervalOrDelay, bool once) {
  SceneManager::get().scheduler().schedule(this, sel, intervalOrDelay, once);
}

void Node::unscheduleSelector(Selector sel) {
  SceneManager::get().scheduler().unschedule(this, sel);
}

bool Node::isSelectorScheduled(Selector sel) const {
  return SceneManager::get().scheduler().isScheduled(this, sel);
}

void Node::scheduleKeyed(const std::string& key, std::function<void(float)> fn,
                         float intervalOrDelay, bool once) {
  SceneManager::get().scheduler().scheduleKeyed(this, key, std::move(fn), intervalOrDelay, once);
}

void Node::unscheduleKeyed(const std::string& key) {
  SceneManager::get().scheduler().unscheduleKeyed(this, key);
}

void Node::unscheduleAll() {
  SceneManager::get().scheduler().unscheduleAll(this);
}

// --- drawing ----------------------------------------------------------------------------------

void Node::visit(Renderer& r, const Affine& parentToView) {
  // Hides the whole subtree, since the children are visited from here too.
  if (!visible_) return;
  const Affine nodeToView = parentToView * getNodeToParentTransform();
  size_t i = 0;
  // One index serves both loops thanks to the z order: children at -1, 0 and 3 draw as -1, this
  // node, 0, 3.
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(r, nodeToView);
  draw(r, nodeToView);
  for (; i < children_.size(); ++i) children_[i]->visit(r, nodeToView);
}

void Node::draw(Renderer&, const Affine&) {}

}  // namespace eng
