#pragma once

namespace mirel2d {

class AutoreleasePool;

// Intrusive reference count; starts at 1 for the creator.
class Ref {
 public:
  void retain();
  // Deletes the object when the count reaches 0.
  void release();
  // Hands one reference to the current autorelease pool.
  Ref* autorelease();
  unsigned int getReferenceCount() const;
  // How many engine objects exist right now (a test hook for leak checks).
  static long liveCount();

  virtual ~Ref();

  // Set by the script engine when it roots the script object.
  bool _rooted = false;

 protected:
  Ref();
  // Copies are new objects: they get their own count.
  Ref(const Ref&);
  Ref& operator=(const Ref&);

  unsigned int _referenceCount;

 private:
  friend class AutoreleasePool;
  // Number of pool entries that still hold this object.
  unsigned int _autoreleaseCount = 0;
};

// Smart holder that retains on acquire and releases on reset.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : _ptr(p) {
    if (_ptr) _ptr->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o._ptr) {}
  RefPtr(RefPtr&& o) noexcept : _ptr(o._ptr) { o._ptr = nullptr; }
  ~RefPtr() { reset(); }
  RefPtr& operator=(const RefPtr& o) {
    reset(o._ptr);
    return *this;
  }
  RefPtr& operator=(RefPtr&& o) noexcept {
    if (this != &o) {
      reset();
      _ptr = o._ptr;
      o._ptr = nullptr;
    }
    return *this;
  }
  void reset(T* p = nullptr) {
    if (p) p->retain();
    T* old = _ptr;
    _ptr = p;
    if (old) old->release();
  }
  T* get() const { return _ptr; }
  T* operator->() const { return _ptr; }
  explicit operator bool() const { return _ptr != nullptr; }

 private:
  T* _ptr = nullptr;
};

}  // namespace mirel2d
