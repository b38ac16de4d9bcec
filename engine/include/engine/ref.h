// Intrusive reference counting with an auto-release pool drained at the end of each tick.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace eng {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++refs_; }
  // Deletes the object when the last reference goes.
  void release();
  // Hands one reference to the pool; it is released when the pool drains.
  Ref* autorelease();
  // References held now (a cache tells by it whether anyone else uses an object).
  uint32_t referenceCount() const { return refs_; }

 private:
  uint32_t refs_ = 1;
};

// The pool of objects waiting for their deferred release. Nothing is freed inside a callback:
// the frame loop drains it after drawing.
class AutoreleasePool {
 public:
  static AutoreleasePool& get();
  void add(Ref* r) { objects_.push_back(r); }
  void drain();

 private:
  std::vector<Ref*> objects_;
  std::vector<Ref*> draining_;  // kept to reuse its storage every tick
};

namespace detail {

// The last step of every factory: an object whose build step failed is destroyed, else its one
// reference goes to the pool.
template <class T>
T* handOver(T* obj, bool built) {
  if (!built) {
    delete obj;
    return nullptr;
  }
  obj->autorelease();
  return obj;
}

}  // namespace detail

// How engine nodes are made: construct, run the build step (`init()`, or the given member with
// its arguments), null when it fails, else auto-released. Whoever keeps the node retains it.
template <class T>
T* make() {
  T* obj = new T();
  return detail::handOver(obj, obj->init());
}

template <class T, class... Params, class... Args>
T* make(bool (T::*build)(Params...), Args&&... args) {
  T* obj = new T();
  return detail::handOver(obj, (obj->*build)(std::forward<Args>(args)...));
}

// The game's factory: the same, but allocated without throwing (null when memory runs out) and
// zero-filled before it is constructed.
template <class T>
T* createZeroFilled() {
  void* mem = ::operator new(sizeof(T), std::nothrow);
  if (!mem) return nullptr;
  std::memset(mem, 0, sizeof(T));
  T* obj = new (mem) T();
  return detail::handOver(obj, obj->init());
}

}  // namespace eng
