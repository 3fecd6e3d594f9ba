#pragma once
// The base of everything a node can run over time. The action manager owns
// running actions: it calls startWithTarget once, then step(dt) every frame
// until isDone(), then stop(). The action retains its target and original
// target from startWithTarget (or their setters) until stop(), so an action
// driven by hand never reaches a node that is gone.

#include <string>

#include "base/Ref.h"

namespace mirel2d {

class Node;

class Action : public Ref {
 public:
  static const int INVALID_TAG = -1;

  Action();
  ~Action() override;

  virtual std::string description() const;

  // A fresh, autoreleased copy; null for kinds that cannot be copied.
  virtual Action* clone() const { return nullptr; }
  // A fresh, autoreleased action doing the opposite; null when there is none.
  virtual Action* reverse() const { return nullptr; }

  // A bare action has nothing left to do.
  virtual bool isDone() const;
  virtual void startWithTarget(Node* target);
  // Called once when the action finishes; both targets are forgotten.
  virtual void stop();
  // Between startWithTarget() and stop().
  bool isRunning() const { return _running; }
  // dt: seconds since the last frame.
  virtual void step(float dt);
  // t: progress, 0 at the start and 1 at the end.
  virtual void update(float t);

  // Calls visit for each action this one runs itself (composites and
  // wrappers), so holders of script values can be reached through them.
  using InnerVisitor = void (*)(Action* inner, void* data);
  virtual void visitInnerActions(InnerVisitor, void*) const {}
  // Calls visit for this action and each action it runs, at any depth: each
  // once (a script may build trees that share branches) and without
  // recursion (or deep ones).
  void visitTree(InnerVisitor visit, void* data) const;
  // Whether `action` is this one or one it runs, at any depth.
  bool contains(const Action* action) const;
  // Whether this action may take `inner` to run: false (logged, naming
  // `caller`) when `inner` is this action or runs it, and, unless
  // `whileRunning`, when this action runs now.
  bool mayRun(const Action* inner, const char* caller, bool whileRunning = false) const;

  Node* getTarget() const { return _target; }
  void setTarget(Node* target);
  Node* getOriginalTarget() const { return _originalTarget; }
  void setOriginalTarget(Node* target);

  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }
  unsigned int getFlags() const { return _flags; }
  void setFlags(unsigned int flags) { _flags = flags; }

 protected:
  bool _running = false;  // first: it fits in what Ref leaves unused
  Node* _originalTarget = nullptr;
  // Where the action applies; may differ from the original target (e.g. a targeted action).
  Node* _target = nullptr;
  int _tag = INVALID_TAG;
  unsigned int _flags = 0;
};

// Puts `action` in a composite's `slot`. The action the slot held is let go
// at the end of the frame (autoreleased), not at once: one of its callbacks
// may be what replaces it, and it must outlive that call. So composites call
// what they hold without holding it for each call.
template <class T, class U>
void replace_inner(RefPtr<T>& slot, U* action) {
  if (T* old = slot.get()) {
    old->retain();
    old->autorelease();
  }
  slot.reset(action);
}

}  // namespace mirel2d
