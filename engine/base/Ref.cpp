/*
 * Keeps the count behind retain and release; the release that brings it to zero deletes the object
 * from inside its own method. An autoreleased object is listed in the current pool, and the
 * destructor undoes the ties others may still have to it: pool entries first, then the script
 * object.
 */
#include "base/Ref.h"

#include <atomic>

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/ScriptSupport.h"

namespace mirel2d {

namespace {
// Live engine objects, for leak checks in tests.
std::atomic<long> gLiveRefs{0};
}  // namespace

long Ref::liveCount() { return gLiveRefs.load(); }

Ref::Ref() : _referenceCount(1) { ++gLiveRefs; }

// Pool entries and the script root belong to the source object, so the copy starts without them.
Ref::Ref(const Ref&) : _rooted(false), _referenceCount(1) { ++gLiveRefs; }

// The count stays as it is, since its holders refer to this object.
Ref& Ref::operator=(const Ref&) { return *this; }

Ref::~Ref() {
  --gLiveRefs;
  if (_autoreleaseCount > 0) {
    // Deleted while a pool still lists it: unlink so the pool never touches freed memory.
    log("Ref %p destroyed while still in an autorelease pool", static_cast<void*>(this));
    AutoreleasePool::forgetEverywhere(this);
  }
  if (ScriptEngineManager* sm = ScriptEngineManager::peekInstance()) {
    if (ScriptEngineProtocol* engine = sm->getScriptEngine()) engine->dropScriptObjectOfNative(this);
  }
}

void Ref::retain() {
  if (_referenceCount == 0) {
    log("Ref::retain on %p whose reference count is 0", static_cast<void*>(this));
    return;
  }
  ++_referenceCount;
}

void Ref::release() {
  if (_referenceCount == 0) {
    log("Ref::release on %p whose reference count is already 0", static_cast<void*>(this));
    return;
  }
  --_referenceCount;
  if (_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
  PoolManager::getInstance()->getCurrentPool()->addObject(this);
  return this;
}

unsigned int Ref::getReferenceCount() const { return _referenceCount; }

}  // namespace mirel2d
