/*
 * Defers release() calls: addObject() records a pointer without retaining it, and clear() later
 * gives up one reference per record. Each pool gathers entries in _managedObjects and moves them
 * to _clearingObjects while it releases them, so destructors can add or forget objects meanwhile.
 * PoolManager keeps a stack whose top is the current pool, while livePools() also lists popped
 * pools, which forgetEverywhere() must still reach.
 */
#include "base/AutoreleasePool.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Ref.h"

namespace mirel2d {

namespace {
PoolManager* s_poolManager = nullptr;

// Every live pool, stacked or not; leaked on purpose so it outlives static destruction.
std::vector<AutoreleasePool*>& livePools() {
  static auto* pools = new std::vector<AutoreleasePool*>();
  return *pools;
}
}  // namespace

AutoreleasePool::AutoreleasePool(const std::string& name) : _name(name) {
  livePools().push_back(this);
  PoolManager::getInstance()->push(this);
}

// Clearing comes first, while the pool is still listed, so forgetEverywhere() can still reach its
// entries. peekInstance() avoids creating a new manager during teardown.
AutoreleasePool::~AutoreleasePool() {
  clear();
  auto& pools = livePools();
  pools.erase(std::remove(pools.begin(), pools.end(), this), pools.end());
  if (PoolManager* pm = PoolManager::peekInstance()) pm->removePool(this);
}

void AutoreleasePool::addObject(Ref* object) {
  if (!object) {
    log("AutoreleasePool::addObject: null object ignored");
    return;
  }
  if (object->getReferenceCount() == 0) {
    log("AutoreleasePool::addObject: object %p has no reference left", static_cast<void*>(object));
    return;
  }
  // Counts entries, not objects: an object added twice has two entries and gets two release()
  // calls from clear().
  ++object->_autoreleaseCount;
  _managedObjects.push_back(object);
}

void AutoreleasePool::clear() {
  if (_isClearing) {
    log("AutoreleasePool::clear: pool '%s' is already clearing", _name.c_str());
    return;
  }
  _isClearing = true;
  // New autoreleases land in the emptied _managedObjects and wait for the next clear.
  _clearingObjects.swap(_managedObjects);
  for (size_t i = 0; i < _clearingObjects.size(); ++i) {
    Ref* obj = _clearingObjects[i];
    if (!obj) continue;  // forgotten by a destructor during this clear
    // The slot and the count are settled before release(), because that call may destroy the
    // object and obj must not be touched afterwards.
    _clearingObjects[i] = nullptr;
    --obj->_autoreleaseCount;
    obj->release();
  }
  _clearingObjects.clear();
  _isClearing = false;
}

bool AutoreleasePool::contains(Ref* object) const {
  if (!object) return false;
  if (std::find(_managedObjects.begin(), _managedObjects.end(), object) != _managedObjects.end()) return true;
  return std::find(_clearingObjects.begin(), _clearingObjects.end(), object) != _clearingObjects.end();
}

bool AutoreleasePool::isClearing() const { return _isClearing; }

size_t AutoreleasePool::getObjectCount() const {
  // During a clear this adds new entries to those not yet released: two new ones and a batch of
  // {null, A, B} give 4.
  size_t n = _managedObjects.size();
  for (Ref* r : _clearingObjects) n += r ? 1 : 0;
  return n;
}

void AutoreleasePool::forgetEverywhere(Ref* object) {
  for (AutoreleasePool* pool : livePools()) pool->forget(object);
}

void AutoreleasePool::forget(Ref* object) {
  _managedObjects.erase(std::remove(_managedObjects.begin(), _managedObjects.end(), object), _managedObjects.end());
  // Slots are nulled, not erased, because clear() may be walking this vector by index and a shift
  // would make it skip an entry.
  for (Ref*& r : _clearingObjects) {
    if (r == object) r = nullptr;
  }
}

PoolManager* PoolManager::getInstance() {
  if (!s_poolManager) {
    s_poolManager = new PoolManager();
    // The pool constructor pushes itself onto the manager set above.
    s_poolManager->_defaultPool = new AutoreleasePool("mirel2d default pool");
  }
  return s_poolManager;
}

PoolManager* PoolManager::peekInstance() { return s_poolManager; }

void PoolManager::destroyInstance() {
  if (!s_poolManager) return;
  PoolManager* pm = s_poolManager;
  // Destructors may autorelease again; drain a bounded number of rounds while the manager is live.
  for (int round = 0; round < 16; ++round) {
    bool any = false;
    for (size_t i = pm->_pools.size(); i-- > 0;) {
      // Clearing may run destructors that shrink the stack, so the index is checked again: if
      // three pools become one at i = 2, i = 1 is skipped and i = 0 is still drained.
      if (i >= pm->_pools.size()) continue;
      AutoreleasePool* pool = pm->_pools[i];
      if (pool->getObjectCount() > 0) {
        any = true;
        pool->clear();
      }
    }
    if (!any) break;
  }
  // Set to null before the delete, so the default pool's destructor finds no manager and does not
  // call back into one being destroyed.
  s_poolManager = nullptr;
  delete pm;
}

PoolManager::~PoolManager() {
  AutoreleasePool* def = _defaultPool;
  _defaultPool = nullptr;
  _pools.clear();  // user pools outlive us and find no manager on destruction
  delete def;
}

AutoreleasePool* PoolManager::getCurrentPool() const { return _pools.empty() ? _defaultPool : _pools.back(); }

void PoolManager::push(AutoreleasePool* pool) {
  if (!pool) {
    log("PoolManager::push: null pool ignored");
    return;
  }
  if (std::find(_pools.begin(), _pools.end(), pool) != _pools.end()) {
    log("PoolManager::push: pool '%s' is already on the stack", pool->getName().c_str());
    return;
  }
  _pools.push_back(pool);
}

void PoolManager::pop() {
  if (_pools.size() <= 1) {
    log("PoolManager::pop: the default pool cannot be popped");
    return;
  }
  _pools.pop_back();
}

bool PoolManager::isObjectInPools(Ref* object) const {
  if (!object) return false;
  // Searches stacked pools only; an object held by a popped pool is not found.
  for (AutoreleasePool* pool : _pools) {
    if (pool->contains(object)) return true;
  }
  return false;
}

void PoolManager::removePool(AutoreleasePool* pool) {
  _pools.erase(std::remove(_pools.begin(), _pools.end(), pool), _pools.end());
}

}  // namespace mirel2d
