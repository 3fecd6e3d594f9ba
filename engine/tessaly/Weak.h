#pragma once
// Pointers between armature objects that do not own what they name: a Weak<T>
// reads null once its object is gone, whatever order a script drops them in.

#include <memory>

namespace mireltessaly {

// Base of the objects a Weak may name. Its token turns false when the object
// goes; a destructor may call expireHandles() first, so that nothing it lets
// go of can reach it half destroyed.
class WeakTarget {
 public:
  WeakTarget() = default;
  // A copy is another object, with handles of its own.
  WeakTarget(const WeakTarget&) {}
  WeakTarget& operator=(const WeakTarget&) { return *this; }

  std::shared_ptr<const bool> lifeToken() const {
    if (_expired) return nullptr;
    if (!_alive) _alive = std::make_shared<bool>(true);
    return _alive;
  }

 protected:
  ~WeakTarget() { expireHandles(); }
  void expireHandles() {
    _expired = true;
    if (_alive) *_alive = false;
    _alive.reset();
  }

 private:
  mutable std::shared_ptr<bool> _alive;
  bool _expired = false;
};

template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) { reset(target); }  // NOLINT: reads as the pointer it replaces
  Weak& operator=(T* target) {
    reset(target);
    return *this;
  }
  void reset(T* target = nullptr) {
    _alive = target ? target->lifeToken() : nullptr;
    _ptr = _alive ? target : nullptr;
  }
  T* get() const { return _alive && *_alive ? _ptr : nullptr; }
  operator T*() const { return get(); }  // NOLINT
  T* operator->() const { return get(); }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<const bool> _alive;
};

}  // namespace mireltessaly
