#pragma once
// The physics module: a new `cp` namespace on each start of the script world.

#include "js/TypeDecls.h"

struct JSFunctionSpec;

// The classes of cp (the row's form is in
// bindings/runtime/jsb_class_registration.h), in the order of CpClass, each
// parent before its children. Their objects carry a native's id, not a
// pairing, and are told apart by their own class records (cp_objects.cpp).
// clang-format off
#define CP_CLASSES(C, N, T) \
  C(Base, NoParent, Own, Record, Methods) \
  C(Constraint, Base, Own, Record, Methods) \
  C(GrooveJoint, Constraint, Own, Record, Methods) \
  C(SimpleMotor, Constraint, Own, Record, Methods) \
  C(PivotJoint, Constraint, Own, Record, Methods) \
  C(PinJoint, Constraint, Own, Record, Methods) \
  C(SlideJoint, Constraint, Own, Record, Methods) \
  C(GearJoint, Constraint, Own, Record, Methods) \
  C(DampedRotarySpring, Constraint, Own, Record, Methods) \
  C(DampedSpring, Constraint, Own, Record, Methods) \
  C(RatchetJoint, Constraint, Own, Record, Methods) \
  C(RotaryLimitJoint, Constraint, Own, Record, Methods) \
  C(Arbiter, Base, Own, Record, Methods) \
  C(Space, Base, Own, Record, Methods) \
  C(Body, Base, Own, Record, Methods) \
  C(Shape, Base, Own, Record, Methods) \
  C(CircleShape, Shape, Own, Record, Methods) \
  C(SegmentShape, Shape, Own, Record, Methods) \
  C(PolyShape, Shape, Own, Record, Methods)
// clang-format on

void register_chipmunk_bindings(JSContext* cx, JS::HandleObject global);

// The flat functions, defined on `cp` before the hand-written ones.
extern const JSFunctionSpec cp_flat_functions[];
