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

MX_NAMED_METHOD(js_mirelx_dragonbones_Transform_getRotation, &Transform::getRotation)
MX_NAMED_METHOD(js_mirelx_dragonbones_Transform_setRotation, &Transform::setRotation)
MX_NAMED_STATIC(js_mirelx_dragonbones_Transform_normalizeRadian, &Transform::normalizeRadian)

MX_NAMED_STATIC(js_mirelx_dragonbones_EventObject_getTypeIndex, &dragonBones::EventObject::getTypeIndex)

MX_NAMED_METHOD(js_mirelx_dragonbones_WorldClock_clear, &WorldClock::clear)
MX_NAMED_METHOD(js_mirelx_dragonbones_WorldClock_contains, &clock_contains)
MX_NAMED_METHOD(js_mirelx_dragonbones_WorldClock_advanceTime, &WorldClock::advanceTime)

const JSFunctionSpec js_mirelx_dragonbones_Transform_methods[] = {
    MX_FN_OF(js_mirelx_dragonbones_Transform_, getRotation, 0),
    MX_FN_OF(js_mirelx_dragonbones_Transform_, setRotation, 1), JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_Transform_statics[] = {
    MX_FN_OF(js_mirelx_dragonbones_Transform_, normalizeRadian, 1), JS_FS_END};

const JSFunctionSpec js_mirelx_dragonbones_EventObject_statics[] = {
    MX_FN_OF(js_mirelx_dragonbones_EventObject_, getTypeIndex, 0), JS_FS_END};

const JSFunctionSpec js_mirelx_dragonbones_WorldClock_methods[] = {
    MX_FN_OF(js_mirelx_dragonbones_WorldClock_, clear, 0), MX_FN_OF(js_mirelx_dragonbones_WorldClock_, contains, 1),
    MX_FN_OF(js_mirelx_dragonbones_WorldClock_, advanceTime, 1), JS_FS_END};
