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
#define DRAGONBONES_TRANSFORM_METHODS(N, R) \
  N(js_mirelx_dragonbones_Transform_, getRotation, &Transform::getRotation) \
  N(js_mirelx_dragonbones_Transform_, setRotation, &Transform::setRotation)
// clang-format on
DRAGONBONES_TRANSFORM_METHODS(MX_LIST_NAMED_DECLARE, MX_LIST_SKIP)
// clang-format off
#define DRAGONBONES_TRANSFORM_STATICS(S, F, R) \
  S(js_mirelx_dragonbones_Transform_, normalizeRadian, &Transform::normalizeRadian)
// clang-format on
DRAGONBONES_TRANSFORM_STATICS(MX_LIST_NAMED_STATIC_DECLARE, MX_LIST_NAMED_FACTORY_DECLARE, MX_LIST_SKIP)

// clang-format off
#define DRAGONBONES_EVENTOBJECT_STATICS(S, F, R) \
  S(js_mirelx_dragonbones_EventObject_, getTypeIndex, &dragonBones::EventObject::getTypeIndex)
// clang-format on
DRAGONBONES_EVENTOBJECT_STATICS(MX_LIST_NAMED_STATIC_DECLARE, MX_LIST_NAMED_FACTORY_DECLARE, MX_LIST_SKIP)

// clang-format off
#define DRAGONBONES_WORLDCLOCK_METHODS(N, R) \
  N(js_mirelx_dragonbones_WorldClock_, clear, &WorldClock::clear) \
  N(js_mirelx_dragonbones_WorldClock_, contains, &clock_contains) \
  N(js_mirelx_dragonbones_WorldClock_, advanceTime, &WorldClock::advanceTime)
// clang-format on
DRAGONBONES_WORLDCLOCK_METHODS(MX_LIST_NAMED_DECLARE, MX_LIST_SKIP)

const JSFunctionSpec js_mirelx_dragonbones_Transform_methods[] = {
    DRAGONBONES_TRANSFORM_METHODS(MX_LIST_NAMED_ROW, MX_LIST_RAW) JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_Transform_statics[] = {
    DRAGONBONES_TRANSFORM_STATICS(MX_LIST_NAMED_STATIC_ROW, MX_LIST_NAMED_FACTORY_ROW, MX_LIST_RAW) JS_FS_END};

const JSFunctionSpec js_mirelx_dragonbones_EventObject_statics[] = {
    DRAGONBONES_EVENTOBJECT_STATICS(MX_LIST_NAMED_STATIC_ROW, MX_LIST_NAMED_FACTORY_ROW, MX_LIST_RAW) JS_FS_END};

const JSFunctionSpec js_mirelx_dragonbones_WorldClock_methods[] = {
    DRAGONBONES_WORLDCLOCK_METHODS(MX_LIST_NAMED_ROW, MX_LIST_RAW) JS_FS_END};
