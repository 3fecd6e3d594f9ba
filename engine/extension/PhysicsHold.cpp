#include "extension/PhysicsHold.h"

namespace mirel2d {
namespace extension {

namespace {
PhysicsKeeper* currentKeeper = nullptr;
}

void setPhysicsKeeper(PhysicsKeeper* keeper) { currentKeeper = keeper; }

bool PhysicsHold::reset(void* native) {
  PhysicsKeeper* keeper = _keeper;
  int64_t token = _token;
  _native = nullptr;
  _keeper = nullptr;
  _token = 0;
  bool ok = true;
  if (native) {
    if (currentKeeper) {
      // Held before the old one is let go, in case both are the same.
      int64_t held = currentKeeper->hold(native);
      if (held) {
        _native = native;
        _keeper = currentKeeper;
        _token = held;
      } else {
        ok = false;
      }
    } else {
      _native = native;
    }
  }
  if (keeper && token) keeper->release(token);
  return ok;
}

void* PhysicsHold::get() const {
  if (!_native) return nullptr;
  return _keeper ? _keeper->native(_token) : _native;
}

}  // namespace extension
}  // namespace mirel2d
