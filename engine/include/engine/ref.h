// Intrusive reference counting with an auto-release pool drained at the end of each tick.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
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

// The game's factory: allocate without throwing, zero-fill, construct in place, run the build
// step (`init`), destroy on failure, else hand over auto-released.
template <class T>
T* createZeroFilled() {
  void* mem = ::operator new(sizeof(T), std::nothrow);
  if (!mem) return nullptr;
  std::memset(mem, 0, sizeof(T));
  T* obj = new (mem) T();
  if (!obj->init()) {
    delete obj;
    return nullptr;
  }
  obj->autorelease();
  return obj;
}

}  // namespace eng
