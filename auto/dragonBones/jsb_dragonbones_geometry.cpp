// Natives of dragonBones.Transform, EventObject and WorldClock (Matrix has
// fields only).

#include "dragonBones/Animation.h"
#include "dragonBones/jsb_dragonbones_auto.h"
#include "dragonBones/jsb_dragonbones_shapes.h"

#define MX_SOURCE_PATH "auto/jsb_dragonbones_geometry"

using dragonBones::IAnimatable;
using dragonBones::Transform;
using dragonBones::WorldClock;

namespace {

// An Armature is found in a clock's list by its animatable part.
bool clock_contains(WorldClock* self, IAnimatable* value) { return self->contains(value); }

}  // namespace

// clang-format off
#define DRAGONBONES_TRANSFORM_METHODS(N, B, R) \
  N(js_mirelx_dragonbones_Transform_, getRotation, &Transform::getRotation) \
  N(js_mirelx_dragonbones_Transform_, setRotation, &Transform::setRotation)
// clang-format on
// clang-format off
#define DRAGONBONES_TRANSFORM_STATICS(S, F, B, R) \
  S(js_mirelx_dragonbones_Transform_, normalizeRadian, &Transform::normalizeRadian)
// clang-format on

// clang-format off
#define DRAGONBONES_EVENTOBJECT_STATICS(S, F, B, R) \
  S(js_mirelx_dragonbones_EventObject_, getTypeIndex, &dragonBones::EventObject::getTypeIndex)
// clang-format on

// clang-format off
#define DRAGONBONES_WORLDCLOCK_METHODS(N, B, R) \
  N(js_mirelx_dragonbones_WorldClock_, clear, &WorldClock::clear) \
  N(js_mirelx_dragonbones_WorldClock_, contains, &clock_contains) \
  N(js_mirelx_dragonbones_WorldClock_, advanceTime, &WorldClock::advanceTime)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_dragonbones_Transform_methods, DRAGONBONES_TRANSFORM_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_Transform_statics, DRAGONBONES_TRANSFORM_STATICS)

MX_NAMED_STATIC_TABLE(js_mirelx_dragonbones_EventObject_statics, DRAGONBONES_EVENTOBJECT_STATICS)

MX_NAMED_METHOD_TABLE(js_mirelx_dragonbones_WorldClock_methods, DRAGONBONES_WORLDCLOCK_METHODS)
