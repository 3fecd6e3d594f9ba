#pragma once
// A node's hold on a Chipmunk object it follows (a body) or draws (a space).
// Whoever owns those objects may install a keeper: the node then holds one
// counted reference through it, and never touches an object the keeper says
// is gone. Without a keeper the pointer is bare and its owner must outlive
// the node.

#include <cstdint>

namespace mirel2d {
namespace extension {

class PhysicsKeeper {
 public:
  virtual ~PhysicsKeeper() = default;
  // A token for one counted reference on native, or 0 when it is unknown.
  virtual int64_t hold(void* native) = 0;
  virtual void release(int64_t token) = 0;
  // The native a token holds, or null once it has gone.
  virtual void* native(int64_t token) = 0;
};

// The keeper for holds made from now on (null: bare pointers).
void setPhysicsKeeper(PhysicsKeeper* keeper);

class PhysicsHold {
 public:
  PhysicsHold() = default;
  ~PhysicsHold() { reset(nullptr); }
  PhysicsHold(const PhysicsHold&) = delete;
  PhysicsHold& operator=(const PhysicsHold&) = delete;

  // Holds native instead (null lets go). False, holding nothing, when a
  // keeper does not know it.
  bool reset(void* native);
  void* get() const;

 private:
  void* _native = nullptr;
  PhysicsKeeper* _keeper = nullptr;
  int64_t _token = 0;
};

}  // namespace extension
}  // namespace mirel2d
