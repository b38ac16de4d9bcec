// The node tree: ownership, z-order, transform, box, visibility, opacity, running state,
// and the per-node entry points into actions and timers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

class Action;
class Renderer;
class Node;

// A scheduled member callback. Identity of a timer = (node, selector).
using Selector = void (Node::*)(float);

// The time base of actions and timers: what is due after d seconds is due once the elapsed time
// reaches d - kTimeTolerance, so sums of dt = 1/60 land on the expected tick.
inline constexpr double kTimeTolerance = 1e-4;

class Node : public Ref {
 public:
  static Node* create();
  Node();
  ~Node() override;
  virtual bool init() { return true; }

  // --- tree ---------------------------------------------------------------------------------
  // Retains the child. Children sort by z, stably in add order. A null child is ignored (logged).
  void addChild(Node* child);
  void addChild(Node* child, int z);
  void addChild(Node* child, int z, int tag);
  Node* getParent() const { return parent_; }
  const std::vector<Node*>& getChildren() const { return children_; }
  int getLocalZOrder() const { return z_; }

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& getName() const { return name_; }

  // --- transform ----------------------------------------------------------------------------
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  const Vec2& getAnchorPoint() const { return anchor_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // The horizontal scale (the game reads uniform scales only).
  float getScale() const { return scaleX_; }
  // Degrees, positive clockwise on screen.
  void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }
  virtual void setContentSize(const Size& s) { contentSize_ = s; }
  const Size& getContentSize() const { return contentSize_; }

  // Node space -> parent space. Ordinary nodes put their anchor on the position; layers, scenes
  // and menus (placedByCorner) put their lower-left corner there and use the anchor as pivot.
  Affine getNodeToParentTransform() const;
  // Node space -> scene (world) space, computed from the current state of every ancestor.
  Affine getNodeToWorldTransform() const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  // Upright box of the transformed content rect in parent space; children excluded.
  Rect getBoundingBox() const;

  // --- look ---------------------------------------------------------------------------------
  // Hidden nodes draw nothing (nor their subtree) but keep their box, actions and timers.
  void setVisible(bool v) {
    if (visible_ && !v) ++timesHidden_;
    visible_ = v;
  }
  bool isVisible() const { return visible_; }
  // How often the node went from shown to hidden: lets a menu notice a hide and show again
  // while a finger rests on it.
  uint64_t timesHidden() const { return timesHidden_; }
  // An exact byte; no cascade to children.
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t getOpacity() const { return opacity_; }
  void setColor(Colour3B c) { colour_ = c; }
  Colour3B getColor() const { return colour_; }

  // --- running state ------------------------------------------------------------------------
  // A node runs while it is in the running scene. Timers, actions and listeners registered on a
  // node that does not run wait until it enters.
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onExit();
  // Removes every action, timer and listener of this node and its subtree (scene release).
  void cleanup();

  // --- actions ------------------------------------------------------------------------------
  // Takes ownership and takes the start values now; nothing changes until the next action step.
  Action* runAction(Action* action);
  // Removes every action at once, no final step.
  void stopAllActions();
  size_t getNumberOfRunningActions() const;

  // --- timers -------------------------------------------------------------------------------
  // Every frame / every `interval` seconds / once after `delay`. Scheduling what is already
  // scheduled only updates its interval (a pending one-shot keeps its first due time).
  template <class T>
  void schedule(void (T::*sel)(float)) {
    scheduleSelector(static_cast<Selector>(sel), 0, false);
  }
  template <class T>
  void schedule(void (T::*sel)(float), float interval) {
    scheduleSelector(static_cast<Selector>(sel), interval, false);
  }
  template <class T>
  void scheduleOnce(void (T::*sel)(float), float delay) {
    scheduleSelector(static_cast<Selector>(sel), delay, true);
  }
  template <class T>
  void unschedule(void (T::*sel)(float)) {
    unscheduleSelector(static_cast<Selector>(sel));
  }
  template <class T>
  bool isScheduled(void (T::*sel)(float)) const {
    return isSelectorScheduled(static_cast<Selector>(sel));
  }
  void scheduleSelector(Selector sel, float intervalOrDelay, bool once);
  void unscheduleSelector(Selector sel);
  bool isSelectorScheduled(Selector sel) const;
  // Keyed closures for engine code and tests; identity = (node, key).
  void scheduleKeyed(const std::string& key, std::function<void(float)> fn, float intervalOrDelay,
                     bool once);
  void unscheduleKeyed(const std::string& key);
  void unscheduleAll();

  // --- drawing ------------------------------------------------------------------------------
  // Draws children with z < 0, then itself, then the rest; skipped when hidden.
  virtual void visit(Renderer& r, const Affine& parentToView);
  // Draws this node alone with the given node-to-view transform.
  virtual void draw(Renderer& r, const Affine& nodeToView);

 protected:
  // Layers, colour layers, scenes and menus are placed by their lower-left corner.
  bool placedByCorner_ = false;

 private:
  void insertSorted(Node* child);

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  int z_ = 0;
  int tag_ = -1;
  std::string name_;
  Vec2 position_;
  Vec2 anchor_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  Size contentSize_;
  bool visible_ = true;
  uint64_t timesHidden_ = 0;
  uint8_t opacity_ = 255;
  Colour3B colour_;
  bool running_ = false;
};

}  // namespace eng
