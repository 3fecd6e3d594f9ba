#pragma once
// Pointers to objects something else owns: a Weak<T> reads null once its
// object is gone, whatever order a script drops them in.
// The object clears its handles as it goes, so that reading one costs what
// reading a bare pointer does.

#include <algorithm>
#include <vector>

namespace mirel2d {

class WeakTarget;

class WeakLink {
 public:
  WeakLink() = default;
  WeakLink(const WeakLink&) = delete;
  WeakLink& operator=(const WeakLink&) = delete;

 protected:
  ~WeakLink() { unlink(); }
  inline void link(void* object, WeakTarget* target);
  inline void unlink();

  void* _object = nullptr;

 private:
  friend class WeakTarget;
  WeakTarget* _target = nullptr;
};

// Base of the objects a Weak may name. A destructor may call expireHandles()
// first, so that nothing it lets go of can reach it half destroyed.
class WeakTarget {
 public:
  WeakTarget() = default;
  // A copy is another object, with handles of its own.
  WeakTarget(const WeakTarget&) {}
  WeakTarget& operator=(const WeakTarget&) { return *this; }

 protected:
  ~WeakTarget() { expireHandles(); }
  void expireHandles() {
    _expired = true;
    std::vector<WeakLink*> links;
    links.swap(_links);
    for (WeakLink* link : links) {
      link->_object = nullptr;
      link->_target = nullptr;
    }
  }

 private:
  friend class WeakLink;
  std::vector<WeakLink*> _links;
  bool _expired = false;
};

void WeakLink::link(void* object, WeakTarget* target) {
  unlink();
  if (!target || target->_expired) return;
  target->_links.push_back(this);
  _object = object;
  _target = target;
}

void WeakLink::unlink() {
  if (_target) {
    std::vector<WeakLink*>& links = _target->_links;
    auto at = std::find(links.begin(), links.end(), this);
    if (at != links.end()) {
      *at = links.back();
      links.pop_back();
    }
  }
  _object = nullptr;
  _target = nullptr;
}

template <class T>
class Weak : private WeakLink {
 public:
  Weak() = default;
  Weak(T* target) { reset(target); }  // NOLINT: reads as the pointer it replaces
  Weak(const Weak& other) : WeakLink() { reset(other.get()); }
  Weak& operator=(const Weak& other) {
    reset(other.get());
    return *this;
  }
  Weak& operator=(T* target) {
    reset(target);
    return *this;
  }
  void reset(T* target = nullptr) { link(target, target); }
  T* get() const { return static_cast<T*>(_object); }
  operator T*() const { return get(); }  // NOLINT
  T* operator->() const { return get(); }
};

}  // namespace mirel2d
