// Runs the actions of every node. Actions of a node advance in the order they were run, so the
// latest started absolute action writes last and wins.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Takes ownership and starts the action (it captures its start values now); its first step
  // comes with the next action step.
  void add(Action* action, Node* target);
  // Deletes every action of `target` at once, without a final step.
  void removeAll(Node* target);
  size_t count(const Node* target) const;

  // The action step of a tick: advances the actions of running nodes by dt.
  void update(double dt);
  // Drops every action (scene manager reset).
  void clear();

 private:
  struct Entry {
    Node* target = nullptr;
    std::vector<Action*> actions;  // in start order; null once finished during a step
    bool removed = false;
  };
  void compact();

  std::vector<Entry*> entries_;
  std::unordered_map<const Node*, Entry*> byTarget_;
  bool updating_ = false;
  bool dirty_ = false;
};

}  // namespace eng
