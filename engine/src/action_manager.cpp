/*
 * Runs the actions attached to nodes: add() starts one and files it under its target, update()
 * advances those of running targets and deletes the ones that finish. The manager owns entries and
 * actions; entries_ gives the update order and byTarget_ finds an entry by node. While update()
 * loops, removeAll() only marks an entry, and compact() frees it afterwards.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/node.h"

namespace eng {

ActionManager::~ActionManager() {
  clear();
}

void ActionManager::add(Action* action, Node* target) {
  Entry*& entry = byTarget_[target];
  if (!entry) {
    entry = new Entry();
    entry->target = target;
    entries_.push_back(entry);
  }
  action->start(target);
  entry->actions.push_back(action);
}

void ActionManager::removeAll(Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  Entry* entry = it->second;
  // Unmapped at once, so a later add() for this target in the same step builds a fresh entry
  // instead of reviving the removed one.
  byTarget_.erase(it);
  for (Action*& a : entry->actions) {
    delete a;
    a = nullptr;
  }
  entry->removed = true;
  dirty_ = true;
  if (!updating_) compact();
}

size_t ActionManager::count(const Node* target) const {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return 0;
  const auto& actions = it->second->actions;
  return size_t(std::count_if(actions.begin(), actions.end(), [](Action* a) { return a; }));
}

void ActionManager::update(double dt) {
  updating_ = true;
  // Entries added meanwhile wait for the next step.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* entry = entries_[i];
    // The removed flag is tested first, so the target of a dropped entry is not dereferenced.
    if (entry->removed || !entry->target->isRunning()) continue;
    bool finished = false;
    const size_t m = entry->actions.size();
    for (size_t j = 0; j < m && !entry->removed; ++j) {
      Action*& action = entry->actions[j];
      // A negative result means the action is still running; zero or more ends it.
      if (action && action->advance(dt) >= 0) {
        delete action;
        action = nullptr;
        finished = true;
      }
    }
    if (finished && !entry->removed)
      std::erase_if(entry->actions, [](Action* a) { return a == nullptr; });
  }
  updating_ = false;
  if (dirty_) compact();
}

void ActionManager::compact() {
  std::erase_if(entries_, [](Entry* e) {
    if (!e->removed) return false;
    delete e;
    return true;
  });
  dirty_ = false;
}

void ActionManager::clear() {
  for (Entry* e : entries_) {
    for (Action* a : e->actions) delete a;
    delete e;
  }
  entries_.clear();
  byTarget_.clear();
  dirty_ = false;
}

}  // namespace eng
