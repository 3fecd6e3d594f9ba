#pragma once

#include <string>
#include <vector>

namespace mirel2d {

class Ref;

// Holds one reference per added object and releases them on clear().
// A pool registers itself with the PoolManager on construction.
class AutoreleasePool {
 public:
  explicit AutoreleasePool(const std::string& name = "");
  ~AutoreleasePool();

  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;

  void addObject(Ref* object);
  // Objects autoreleased while clearing wait for the next clear.
  void clear();
  bool contains(Ref* object) const;
  bool isClearing() const;

  const std::string& getName() const { return _name; }
  size_t getObjectCount() const;

  // Internal: drops every entry of an object being destroyed, in every live pool.
  static void forgetEverywhere(Ref* object);

 private:
  void forget(Ref* object);

  std::string _name;
  std::vector<Ref*> _managedObjects;
  std::vector<Ref*> _clearingObjects;
  bool _isClearing = false;
};

class PoolManager {
 public:
  // Creates the manager and its default pool on first use.
  static PoolManager* getInstance();
  // Null when no manager exists; never creates one.
  static PoolManager* peekInstance();
  static void destroyInstance();

  AutoreleasePool* getCurrentPool() const;
  void push(AutoreleasePool* pool);
  // Removes the top pool from the stack (never the default one); does not delete it.
  void pop();
  bool isObjectInPools(Ref* object) const;

  // Internal: called by ~AutoreleasePool.
  void removePool(AutoreleasePool* pool);

 private:
  PoolManager() = default;
  ~PoolManager();

  std::vector<AutoreleasePool*> _pools;
  AutoreleasePool* _defaultPool = nullptr;
};

}  // namespace mirel2d
