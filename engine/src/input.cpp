#include "engine/input.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/layer.h"
#include "engine/node.h"
#include "engine/scene_manager.h"
#include "engine/trace.h"

namespace eng {

namespace {

template <class L>
struct Registered {
  Node* owner;
  L listener;
  bool removed = false;
};

using TouchRec = Registered<TouchListener>;
using KeyRec = Registered<KeyListener>;

// The listener's handler for a touch that already began.
const std::function<void(Touch*, Event*)>& handlerFor(const TouchListener& l, TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Ended:
      return l.onTouchEnded;
    case TouchPhase::Cancelled:
      return l.onTouchCancelled;
    default:
      return l.onTouchMoved;
  }
}

}  // namespace

struct Dispatcher::State {
  // Records are only marked while a dispatch may hold them, and freed between dispatches.
  std::vector<std::unique_ptr<TouchRec>> touch;
  std::vector<std::unique_ptr<KeyRec>> keys;
  std::unordered_map<const Node*, std::vector<TouchRec*>> touchByOwner;
  struct Tracked {
    Touch touch;
    std::vector<TouchRec*> claimants;  // in priority order
  };
  std::unordered_map<int, Tracked> tracked;
  // Touches that began while the switch was off: nothing of them is delivered.
  std::unordered_set<int> ignored;
  int depth = 0;
  bool dirty = false;
  // Events dropped by the switch, by kind, reported when it goes back on.
  int droppedBegan = 0, droppedMoved = 0, droppedEnded = 0, droppedCancelled = 0, droppedKeys = 0;

  void collect(Node* node, std::vector<TouchRec*>& out) const;
  std::vector<TouchRec*> claimantsOf(Scene* scene, const Touch& touch);
  void compact();
};

// Reverse draw order: children with z >= 0 from the last drawn, the node's own listeners, then
// the children with z < 0.
void Dispatcher::State::collect(Node* node, std::vector<TouchRec*>& out) const {
  if (!node->isRunning()) return;
  const std::vector<Node*>& children = node->getChildren();
  size_t firstNonNegative = 0;
  while (firstNonNegative < children.size() && children[firstNonNegative]->getLocalZOrder() < 0)
    ++firstNonNegative;
  for (size_t i = children.size(); i > firstNonNegative; --i) collect(children[i - 1], out);
  auto own = touchByOwner.find(node);
  if (own != touchByOwner.end())
    for (TouchRec* r : own->second)
      if (!r->removed) out.push_back(r);
  for (size_t i = firstNonNegative; i > 0; --i) collect(children[i - 1], out);
}

void Dispatcher::State::compact() {
  if (!dirty || depth > 0) return;
  for (auto it = touchByOwner.begin(); it != touchByOwner.end();) {
    std::erase_if(it->second, [](const TouchRec* r) { return r->removed; });
    it = it->second.empty() ? touchByOwner.erase(it) : std::next(it);
  }
  std::erase_if(touch, [](const auto& r) { return r->removed; });
  std::erase_if(keys, [](const auto& r) { return r->removed; });
  dirty = false;
}

Dispatcher::Dispatcher() : state_(std::make_unique<State>()) {}
Dispatcher::~Dispatcher() = default;

bool Dispatcher::hasClaim(const Node* owner, int id) const {
  auto it = state_->tracked.find(id);
  if (it == state_->tracked.end()) return false;
  return std::any_of(it->second.claimants.begin(), it->second.claimants.end(),
                     [owner](const TouchRec* r) { return r->owner == owner && !r->removed; });
}

void Dispatcher::addTouchListener(Node* owner, TouchListener listener) {
  if (!owner) return;
  state_->touch.push_back(std::make_unique<TouchRec>(TouchRec{owner, std::move(listener)}));
  state_->touchByOwner[owner].push_back(state_->touch.back().get());
}

void Dispatcher::addKeyListener(Node* owner, KeyListener listener) {
  if (!owner) return;
  state_->keys.push_back(std::make_unique<KeyRec>(KeyRec{owner, std::move(listener)}));
}

void Dispatcher::removeListenersOf(Node* owner) {
  State& s = *state_;
  auto own = s.touchByOwner.find(owner);
  if (own != s.touchByOwner.end()) {
    for (TouchRec* r : own->second) r->removed = true;
    s.dirty = true;
    // The owner's claims go with it.
    for (auto& [id, tracked] : s.tracked)
      std::erase_if(tracked.claimants, [owner](const TouchRec* r) { return r->owner == owner; });
  }
  removeKeyListenersOf(owner);
  s.compact();
}

void Dispatcher::removeKeyListenersOf(Node* owner) {
  for (auto& r : state_->keys)
    if (r->owner == owner && !r->removed) {
      r->removed = true;
      state_->dirty = true;
    }
  state_->compact();
}

void Dispatcher::clear() {
  state_ = std::make_unique<State>();
  enabled_ = true;
}

void Dispatcher::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  State& s = *state_;
  if (on && s.droppedBegan + s.droppedMoved + s.droppedEnded + s.droppedCancelled + s.droppedKeys) {
    Trace::get().add("input", "dropped began " + std::to_string(s.droppedBegan) + " moved " +
                                  std::to_string(s.droppedMoved) + " ended " +
                                  std::to_string(s.droppedEnded) + " cancelled " +
                                  std::to_string(s.droppedCancelled) + " keys " +
                                  std::to_string(s.droppedKeys));
    s.droppedBegan = s.droppedMoved = s.droppedEnded = s.droppedCancelled = s.droppedKeys = 0;
  }
  Trace::get().add("input", on ? "on" : "off");
}

void Dispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 sceneLocation, Vec2 viewLocation) {
  if (phase == TouchPhase::Began) {
    beginTouch(id, sceneLocation, viewLocation);
    return;
  }
  State& s = *state_;
  if (s.ignored.contains(id)) {
    if (phase != TouchPhase::Moved) s.ignored.erase(id);
    return;
  }
  if (!enabled_) {
    dropDuringLock(phase, id);
    return;
  }
  continueTouch(phase, id, sceneLocation, viewLocation);
}

void Dispatcher::beginTouch(int id, Vec2 sceneLocation, Vec2 viewLocation) {
  State& s = *state_;
  // A began with a known id means the old touch's end was lost: its claims are stale.
  s.tracked.erase(id);
  s.ignored.erase(id);
  if (!enabled_) {
    ++s.droppedBegan;
    s.ignored.insert(id);
    return;
  }
  Scene* scene = SceneManager::get().getRunningScene();
  if (!scene) return;
  State::Tracked tracked;
  tracked.touch.id = id;
  tracked.touch.location = tracked.touch.previousLocation = sceneLocation;
  tracked.touch.locationInView = viewLocation;
  tracked.claimants = s.claimantsOf(scene, tracked.touch);
  if (!tracked.claimants.empty()) s.tracked[id] = std::move(tracked);
  s.compact();
}

// Offers the touch down the priority order until a swallowing claimant takes it.
std::vector<TouchRec*> Dispatcher::State::claimantsOf(Scene* scene, const Touch& touch) {
  std::vector<TouchRec*> order;
  collect(scene, order);
  std::vector<TouchRec*> claimants;
  ++depth;
  for (TouchRec* r : order) {
    if (r->removed || !r->listener.onTouchBegan) continue;
    Touch t = touch;
    if (!r->listener.onTouchBegan(&t, nullptr)) continue;
    claimants.push_back(r);
    if (r->listener.swallowTouches) break;
  }
  --depth;
  // A claimant whose node was cleaned up by a later handler of this touch keeps no claim.
  std::erase_if(claimants, [](const TouchRec* r) { return r->removed; });
  return claimants;
}

// Claims survive the lock, but a touch that ends meanwhile loses its claim silently.
void Dispatcher::dropDuringLock(TouchPhase phase, int id) {
  State& s = *state_;
  if (phase == TouchPhase::Moved) {
    ++s.droppedMoved;
    return;
  }
  ++(phase == TouchPhase::Ended ? s.droppedEnded : s.droppedCancelled);
  s.tracked.erase(id);
}

void Dispatcher::continueTouch(TouchPhase phase, int id, Vec2 sceneLocation, Vec2 viewLocation) {
  State& s = *state_;
  auto it = s.tracked.find(id);
  if (it == s.tracked.end()) return;
  Touch& touch = it->second.touch;
  touch.previousLocation = touch.location;
  touch.location = sceneLocation;
  touch.locationInView = viewLocation;
  // Copies: a handler may drop claims, and an end forgets the touch before the handlers run.
  const State::Tracked tracked = it->second;
  if (phase != TouchPhase::Moved) s.tracked.erase(it);
  ++s.depth;
  for (TouchRec* r : tracked.claimants) {
    if (r->removed) continue;
    Touch t = tracked.touch;
    if (const auto& handler = handlerFor(r->listener, phase)) handler(&t, nullptr);
  }
  --s.depth;
  s.compact();
}

void Dispatcher::dispatchKey(KeyCode code, bool pressed) {
  State& s = *state_;
  if (!enabled_) {
    ++s.droppedKeys;
    return;
  }
  ++s.depth;
  const size_t n = s.keys.size();
  for (size_t i = 0; i < n; ++i) {
    KeyRec* r = s.keys[i].get();
    if (r->removed || !r->owner->isRunning()) continue;
    const auto& fn = pressed ? r->listener.onKeyPressed : r->listener.onKeyReleased;
    if (fn) fn(code, nullptr);
  }
  --s.depth;
  s.compact();
}

}  // namespace eng
