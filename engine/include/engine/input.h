// Touches, keys and the shared event dispatcher with its global on/off switch.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace eng {

class Node;

struct Touch {
  int id = 0;
  Vec2 location;          // scene coordinates, origin bottom left
  Vec2 previousLocation;  // the last delivered location of this touch (began for the first move)
  Vec2 locationInView;    // view pixels, origin top left
  int getId() const { return id; }
  Vec2 getLocation() const { return location; }
  Vec2 getPreviousLocation() const { return previousLocation; }
  Vec2 getLocationInView() const { return locationInView; }
};

// Carried for the handlers' signatures; holds nothing the game reads.
struct Event {};

enum class KeyCode { Back = 6, Other = 0 };

// A one-touch listener bound to a node; priority is the node's place in the reverse draw order,
// computed when a touch is dispatched. Only claimants (began returned true) get moves and ends.
struct TouchListener {
  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  // Optional: without it a cancel only drops the claim.
  std::function<void(Touch*, Event*)> onTouchCancelled;
  // A swallowing claimant keeps the touch from everything ranked below it (menus do).
  bool swallowTouches = false;
};

struct KeyListener {
  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Dispatcher {
 public:
  // Listeners live until their node is cleaned up (scene release) or removed.
  void addTouchListener(Node* owner, TouchListener listener);
  void addKeyListener(Node* owner, KeyListener listener);
  void removeListenersOf(Node* owner);
  void removeKeyListenersOf(Node* owner);
  // Whether a listener of `owner` still claims touch `id` (claims can go silently in a lock).
  bool hasClaim(const Node* owner, int id) const;
  // Drops every listener, claim and dropped-event count (scene manager reset).
  void clear();

  // The global switch. Off: every touch and key event is dropped (never queued); claims stay,
  // but a claimed touch that ends or is cancelled meanwhile loses its claim silently, and a touch
  // that begins meanwhile is never delivered.
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }

  // Entry points for the platform glue and the harness (scene coordinates).
  void dispatchTouch(TouchPhase phase, int id, Vec2 sceneLocation, Vec2 viewLocation);
  void dispatchKey(KeyCode code, bool pressed);

  Dispatcher();
  ~Dispatcher();

 private:
  void beginTouch(int id, Vec2 sceneLocation, Vec2 viewLocation);
  void dropDuringLock(TouchPhase phase, int id);
  void continueTouch(TouchPhase phase, int id, Vec2 sceneLocation, Vec2 viewLocation);

  struct State;
  std::unique_ptr<State> state_;
  bool enabled_ = true;
};

}  // namespace eng
