#pragma once
// The space's script callbacks: post-step callbacks and collision handlers
// (their natives are in cp_manual.h), and the one path every Chipmunk
// callback takes into script.

#include <chipmunk/chipmunk.h>

#include <array>
#include <cstdint>
#include <vector>

#include "bindings/runtime/jsb_holders.h"
#include "js/TypeDecls.h"

// A script function a Chipmunk callback calls. With an owner (the space
// object of the method forms) the function is kept by a native reference
// of the owner to a box made for this callback alone, so two callbacks of
// one function never drop each other's reference, and the callback only
// watches it weakly: a function closing over its space never pins it.
// Without an owner the callback keeps the function itself. `this` is kept
// strongly unless it is the owner.
class CpCallback : public TracedHolder {
 public:
  CpCallback(JSContext* cx, JS::HandleValue self, JS::HandleValue fn, JS::HandleValue owner);
  ~CpCallback() override;
  CpCallback(const CpCallback&) = delete;
  CpCallback& operator=(const CpCallback&) = delete;

  // Lets go without running script (teardown): the owner's reference, if
  // the owner lives on, goes with the owner.
  void abandon() { forgetWorld(); }
  bool present() const { return live() && _fn.isSet(); }
  bool invoke(JSContext* cx, const JS::HandleValueArray& args, JS::MutableHandleValue rval);

  void trace(JSTracer* trc) override;
  void sweep(JSTracer* trc) override;
  void forgetWorld() override;

 private:
  std::array<HeldValue*, 4> values() { return {&_self, &_fn, &_box, &_owner}; }

  HeldValue _self;
  HeldValue _fn;
  HeldValue _box;
  HeldValue _owner;
  bool _owned = false;
  bool _selfIsOwner = false;
};

// Every step of a space goes between these two. Before it, a body put to
// sleep by script while touching or jointed to a body outside its group is
// woken (with its group), as the step would wake it; Chipmunk's own
// contact graph never holds that state and breaks on it. After it, the
// bodies script woke while the step built its contacts are woken.
void cp_space_step_begins(cpSpace* space);
void cp_space_step_ends(cpSpace* space);

// Wakes the sleeping bodies the body touches (at `shape` only, when one is
// given) or is jointed to. A body put to sleep apart from them (by script)
// keeps records of their contacts and joints that a change of this body
// would leave wrong: its type to or from static, a shape leaving the space.
void cp_wake_partners(cpBody* body, cpShape* shape = nullptr);

// Around a script call made while a step of the space builds its contacts
// (begin and preSolve): a sleeping body the script wakes would be restored
// into the contact graph the step is about to build, and listed there twice.
// Its wake is put back and done once the step has returned.
class CpWakesHeld {
 public:
  explicit CpWakesHeld(cpSpace* space);
  ~CpWakesHeld();
  CpWakesHeld(const CpWakesHeld&) = delete;
  CpWakesHeld& operator=(const CpWakesHeld&) = delete;

 private:
  cpSpace* _space;
  int _roused;
  std::vector<void*> _roots;
};

// Runs the script callbacks queued for after a step of the space (by id),
// once each, outside Chipmunk. Every form of step calls it when the step
// returns.
void cp_space_run_post_steps(int32_t spaceId);

// Before a space is freed (queued free, destroy, the flat free, the end of
// the world): its collision handlers are reset to do nothing and their
// records deleted, its queued post-step callbacks dropped, so no script runs
// while its members are taken out.
void cp_space_teardown(cpSpace* space);
void cp_handlers_teardown(cpSpace* space);

// Whether a Chipmunk callback is calling into script right now.
bool cp_in_callback();

// The one way into script from a Chipmunk callback: in the main realm, with
// frees held back; a failure is reported and cleared. Absent when the
// function is gone (its world ended or it was collected).
enum class CpCall { Done, Failed, Absent };
CpCall cp_call_script(CpCallback* fn, const JS::HandleValueArray& args, JS::MutableHandleValue rval);
