// Natives of dragonBones.Transform, EventObject and WorldClock (Matrix has
// fields only).

#include "dragonBones/Animation.h"
#include "dragonbones/jsb_dragonbones_shapes.h"
#include "jsb_dragonbones_auto.h"

// Binds the rotation helpers of Transform, the type index of EventObject and the calls that drive
// a WorldClock. Most natives forward directly to the C++ member. The clock's membership test
// passes through a wrapper whose parameter type makes the binding convert the script object to its
// animatable part first.
#define MX_SOURCE_PATH "auto/jsb_dragonbones_geometry"

using dragonBones::IAnimatable;
using dragonBones::Transform;
using dragonBones::WorldClock;

namespace {

// An Armature is found in a clock's list by its animatable part.
bool clock_contains(WorldClock* self, IAnimatable* value) { return self->contains(value); }

}  // namespace

DB_METHOD(Transform, getRotation, &Transform::getRotation)
DB_METHOD(Transform, setRotation, &Transform::setRotation)
DB_STATIC(Transform, normalizeRadian, &Transform::normalizeRadian)

DB_TYPE_INDEX(EventObject)

DB_METHOD(WorldClock, clear, &WorldClock::clear)
DB_METHOD(WorldClock, contains, &clock_contains)
DB_METHOD(WorldClock, advanceTime, &WorldClock::advanceTime)

const JSFunctionSpec js_mirelx_dragonbones_Transform_methods[] = {DB_FN(Transform, getRotation, 0),
                                                                  DB_FN(Transform, setRotation, 1), JS_FS_END};
// normalizeRadian works on the number passed in, not on a transform, so it is a static.
const JSFunctionSpec js_mirelx_dragonbones_Transform_statics[] = {DB_FN(Transform, normalizeRadian, 1), JS_FS_END};

const JSFunctionSpec js_mirelx_dragonbones_EventObject_statics[] = {DB_FN(EventObject, getTypeIndex, 0), JS_FS_END};

// Binding contains without the wrapper would lose that fixed parameter type.
const JSFunctionSpec js_mirelx_dragonbones_WorldClock_methods[] = {
    DB_FN(WorldClock, clear, 0), DB_FN(WorldClock, contains, 1), DB_FN(WorldClock, advanceTime, 1), JS_FS_END};
