// Natives of dragonBones.Transform, EventObject and WorldClock (Matrix has
// fields only).

#include "bindings/dragonBones/jsb_dragonbones_auto.h"
#include "bindings/dragonBones/jsb_dragonbones_binding.h"
#include "dragonBones/Animation.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_dragonbones_auto"

using dragonBones::IAnimatable;
using dragonBones::Transform;
using dragonBones::WorldClock;

namespace {

// An Armature is found in a clock's list by its animatable part.
bool clock_contains(WorldClock* self, IAnimatable* value) { return self->contains(value); }

}  // namespace

// clang-format off
#define DRAGONBONES_TRANSFORM_METHODS(M, B, R) \
  M(Transform, getRotation) \
  M(Transform, setRotation)
// clang-format on
// clang-format off
#define DRAGONBONES_TRANSFORM_STATICS(S, F, B, R) \
  S(Transform, normalizeRadian)
// clang-format on

// clang-format off
#define DRAGONBONES_EVENTOBJECT_STATICS(S, F, B, R) \
  S(EventObject, getTypeIndex)
// clang-format on

// The natives of the later stage (manual/dragonBones/jsb_dragonbones_manual.cpp).
MX_NATIVE(js_mirelx_dragonbones_WorldClock_add);
MX_NATIVE(js_mirelx_dragonbones_WorldClock_remove);
// clang-format off
#define DRAGONBONES_WORLDCLOCK_METHODS(M, B, R) \
  M(WorldClock, clear) \
  B(WorldClock, contains, method<&clock_contains>()) \
  M(WorldClock, advanceTime) \
  R(MX_LATER_STAGE) \
  R(MX_FN(WorldClock, add, 1)) \
  R(MX_FN(WorldClock, remove, 1))
// clang-format on
MX_METHOD_TABLE(Transform, DRAGONBONES_TRANSFORM_METHODS)
MX_STATIC_TABLE(Transform, DRAGONBONES_TRANSFORM_STATICS)

MX_STATIC_TABLE(EventObject, DRAGONBONES_EVENTOBJECT_STATICS)

MX_METHOD_TABLE(WorldClock, DRAGONBONES_WORLDCLOCK_METHODS)
