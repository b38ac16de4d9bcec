#include "engine/ref.h"

namespace eng {

void Ref::release() {
  if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::get().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::get() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::drain() {
  // A destructor may hand more objects to the pool; those go in the same drain.
  while (!objects_.empty()) {
    draining_.swap(objects_);
    for (Ref* r : draining_) r->release();
    draining_.clear();
  }
}

}  // namespace eng
