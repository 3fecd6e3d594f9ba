// The 19 physics classes: their method tables and the registration of `cp`.

#include "cp_manual.h"
#include "cp_native.h"
#include "cp_nodes.h"
#include "cp_space.h"
#include "jsapi.h"
#include "jsb_cp.h"

namespace {

namespace arbiter {
// Each class namespace reuses the names `kClass` and `methods`; the namespace alone keeps them
// apart, and kRows picks a table by its qualified name, such as `arbiter::methods`.
constexpr CpClass kClass = CpClass::Arbiter;
// A CP_M row names a script method and the Chipmunk function behind it; a CP_H row names a
// hand-written native instead. getShapes and getBodies are of the second kind because Chipmunk
// hands back both results through out-pointers, which has no direct counterpart in a script call.
// The table carries no count, so JS_FS_END must stay last: JS_InitClass reads rows until it meets
// it.
const JSFunctionSpec methods[] = {CP_M("callWildcardBeginA", cpArbiterCallWildcardBeginA),
                                  CP_M("callWildcardBeginB", cpArbiterCallWildcardBeginB),
                                  CP_M("callWildcardPostSolveA", cpArbiterCallWildcardPostSolveA),
                                  CP_M("callWildcardPostSolveB", cpArbiterCallWildcardPostSolveB),
                                  CP_M("callWildcardPreSolveA", cpArbiterCallWildcardPreSolveA),
                                  CP_M("callWildcardPreSolveB", cpArbiterCallWildcardPreSolveB),
                                  CP_M("callWildcardSeparateA", cpArbiterCallWildcardSeparateA),
                                  CP_M("callWildcardSeparateB", cpArbiterCallWildcardSeparateB),
                                  CP_M("getCount", cpArbiterGetCount),
                                  CP_M("getDepth", cpArbiterGetDepth),
                                  CP_M("getFriction", cpArbiterGetFriction),
                                  CP_M("getNormal", cpArbiterGetNormal),
                                  CP_M("getPointA", cpArbiterGetPointA),
                                  CP_M("getPointB", cpArbiterGetPointB),
                                  CP_M("getRestitution", cpArbiterGetRestitution),
                                  CP_M("getSurfaceVelocity", cpArbiterGetSurfaceVelocity),
                                  CP_M("ignore", cpArbiterIgnore),
                                  CP_M("isFirstContact", cpArbiterIsFirstContact),
                                  CP_M("isRemoval", cpArbiterIsRemoval),
                                  CP_M("setFriction", cpArbiterSetFriction),
                                  CP_M("setRestitution", cpArbiterSetRestitution),
                                  CP_M("setSurfaceVelocity", cpArbiterSetSurfaceVelocity),
                                  CP_M("totalImpulse", cpArbiterTotalImpulse),
                                  CP_M("totalKE", cpArbiterTotalKE),
                                  CP_H("getShapes", JSB_cpArbiter_getShapes, 2),
                                  CP_H("getBodies", JSB_cpArbiter_getBodies, 2),
                                  JS_FS_END};
}  // namespace arbiter

namespace body {
constexpr CpClass kClass = CpClass::Body;
// Plain queries, setters and actions go straight to Chipmunk. Creation and destruction go through
// hand-written natives, and so do the three each methods: Chipmunk's iterators take a C function
// pointer and a data pointer, so a script function needs native code in between to be called for
// each item.
const JSFunctionSpec methods[] = {CP_M("activate", cpBodyActivate),
                                  CP_M("activateStatic", cpBodyActivateStatic),
                                  CP_M("applyForceAtLocalPoint", cpBodyApplyForceAtLocalPoint),
                                  CP_M("applyForceAtWorldPoint", cpBodyApplyForceAtWorldPoint),
                                  CP_M("applyImpulseAtLocalPoint", cpBodyApplyImpulseAtLocalPoint),
                                  CP_M("applyImpulseAtWorldPoint", cpBodyApplyImpulseAtWorldPoint),
                                  CP_H("destroy", JSB_cpBody_destroy, 0),
                                  CP_M("getAngle", cpBodyGetAngle),
                                  CP_M("getAngularVelocity", cpBodyGetAngularVelocity),
                                  CP_M("getCenterOfGravity", cpBodyGetCenterOfGravity),
                                  CP_M("getForce", cpBodyGetForce),
                                  CP_M("getMass", cpBodyGetMass),
                                  CP_M("getMoment", cpBodyGetMoment),
                                  CP_M("getPosition", cpBodyGetPosition),
                                  CP_M("getRotation", cpBodyGetRotation),
                                  CP_M("getSpace", cpBodyGetSpace),
                                  CP_M("getTorque", cpBodyGetTorque),
                                  CP_M("getType", cpBodyGetType),
                                  CP_M("getVelocity", cpBodyGetVelocity),
                                  CP_M("getVelocityAtLocalPoint", cpBodyGetVelocityAtLocalPoint),
                                  CP_M("getVelocityAtWorldPoint", cpBodyGetVelocityAtWorldPoint),
                                  CP_H("init", JSB_cpBody_init, 2),
                                  CP_M("isSleeping", cpBodyIsSleeping),
                                  CP_M("kineticEnergy", cpBodyKineticEnergy),
                                  CP_M("localToWorld", cpBodyLocalToWorld),
                                  CP_M("setAngle", cpBodySetAngle),
                                  CP_M("setAngularVelocity", cpBodySetAngularVelocity),
                                  CP_M("setCenterOfGravity", cpBodySetCenterOfGravity),
                                  CP_M("setForce", cpBodySetForce),
                                  CP_M("setMass", cpBodySetMass),
                                  CP_M("setMoment", cpBodySetMoment),
                                  CP_M("setPosition", cpBodySetPosition),
                                  CP_M("setTorque", cpBodySetTorque),
                                  CP_M("setType", cpBodySetType),
                                  CP_M("setVelocity", cpBodySetVelocity),
                                  CP_M("sleep", cpBodySleep),
                                  CP_M("sleepWithGroup", cpBodySleepWithGroup),
                                  CP_M("updatePosition", cpBodyUpdatePosition),
                                  CP_M("updateVelocity", cpBodyUpdateVelocity),
                                  CP_M("worldToLocal", cpBodyWorldToLocal),
                                  CP_H("eachShape", JSB_cpBody_eachShape, 2),
                                  CP_H("eachArbiter", JSB_cpBody_eachArbiter, 2),
                                  CP_H("eachConstraint", JSB_cpBody_eachConstraint, 2),
                                  JS_FS_END};
}  // namespace body

namespace shape {
constexpr CpClass kClass = CpClass::Shape;
// Holds what applies to a shape of any kind; the circle, segment and polygon tables add only what
// is particular to theirs. filterNew is hand-written because Chipmunk's cpShapeFilterNew takes a
// group and two masks but no shape, so there is no `this` to pass as its first argument. The two
// queries are hand-written as well, since Chipmunk fills a result struct through a pointer.
const JSFunctionSpec methods[] = {CP_M("cacheBB", cpShapeCacheBB),
                                  CP_H("destroy", JSB_cpShape_destroy, 0),
                                  CP_H("filterNew", JSB_cpShape_filterNew, 2),
                                  CP_M("getArea", cpShapeGetArea),
                                  CP_M("getBB", cpShapeGetBB),
                                  CP_M("getBody", cpShapeGetBody),
                                  CP_M("getCenterOfGravity", cpShapeGetCenterOfGravity),
                                  CP_M("getCollisionType", cpShapeGetCollisionType),
                                  CP_M("getDensity", cpShapeGetDensity),
                                  CP_M("getElasticity", cpShapeGetElasticity),
                                  CP_M("getFilter", cpShapeGetFilter),
                                  CP_M("getFriction", cpShapeGetFriction),
                                  CP_M("getMass", cpShapeGetMass),
                                  CP_M("getMoment", cpShapeGetMoment),
                                  CP_M("getSensor", cpShapeGetSensor),
                                  CP_M("getSpace", cpShapeGetSpace),
                                  CP_M("getSurfaceVelocity", cpShapeGetSurfaceVelocity),
                                  CP_H("setBody", JSB_cpShape_setBody, 1),
                                  CP_M("setCollisionType", cpShapeSetCollisionType),
                                  CP_M("setDensity", cpShapeSetDensity),
                                  CP_M("setElasticity", cpShapeSetElasticity),
                                  CP_M("setFilter", cpShapeSetFilter),
                                  CP_M("setFriction", cpShapeSetFriction),
                                  CP_M("setMass", cpShapeSetMass),
                                  CP_M("setSensor", cpShapeSetSensor),
                                  CP_M("setSurfaceVelocity", cpShapeSetSurfaceVelocity),
                                  CP_M("update", cpShapeUpdate),
                                  CP_H("pointQuery", JSB_cpShape_pointQuery, 2),
                                  CP_H("segmentQuery", JSB_cpShape_segmentQuery, 4),
                                  JS_FS_END};
}  // namespace shape

namespace circle {
constexpr CpClass kClass = CpClass::CircleShape;
// Both rows only read. This table binds no setter for offset or radius, so a script that needs
// other values has to make a new circle.
const JSFunctionSpec methods[] = {CP_M("getOffset", cpCircleShapeGetOffset), CP_M("getRadius", cpCircleShapeGetRadius),
                                  JS_FS_END};
}  // namespace circle

namespace segment {
constexpr CpClass kClass = CpClass::SegmentShape;
// The end points and the radius can be read but not set through this table. setNeighbors is the
// one row that changes the segment: it tells Chipmunk where the adjoining segments lie, so that
// bodies sliding along a chain do not catch on the joints between them.
const JSFunctionSpec methods[] = {CP_M("getA", cpSegmentShapeGetA),
                                  CP_M("getB", cpSegmentShapeGetB),
                                  CP_M("getNormal", cpSegmentShapeGetNormal),
                                  CP_M("getRadius", cpSegmentShapeGetRadius),
                                  CP_M("setNeighbors", cpSegmentShapeSetNeighbors),
                                  JS_FS_END};
}  // namespace segment

namespace poly {
constexpr CpClass kClass = CpClass::PolyShape;
// getVert reads one vertex by index, from 0 to getCount() - 1, so a box uses 0 to 3. getVerts is
// not in this table; it is put on the prototype after registration from kPolyAdditions.
const JSFunctionSpec methods[] = {CP_M("getCount", cpPolyShapeGetCount), CP_M("getRadius", cpPolyShapeGetRadius),
                                  CP_M("getVert", cpPolyShapeGetVert), JS_FS_END};
}  // namespace poly

namespace space {
constexpr CpClass kClass = CpClass::Space;
// Settings, contains tests and reindexing map directly onto Chipmunk, while adding, removing,
// iterating, stepping and the callbacks use hand-written natives. Chipmunk locks the space while
// it steps and refuses to add or remove objects then; isLocked reports that state, and
// addPostStepCallback is the way to put such work off until the step is over. Four more methods
// reach the same prototype later, from kSpaceAdditions.
const JSFunctionSpec methods[] = {CP_M("containsBody", cpSpaceContainsBody),
                                  CP_M("containsConstraint", cpSpaceContainsConstraint),
                                  CP_M("containsShape", cpSpaceContainsShape),
                                  CP_H("destroy", JSB_cpSpace_destroy, 0),
                                  CP_M("getCollisionBias", cpSpaceGetCollisionBias),
                                  CP_M("getCollisionPersistence", cpSpaceGetCollisionPersistence),
                                  CP_M("getCollisionSlop", cpSpaceGetCollisionSlop),
                                  CP_M("getCurrentTimeStep", cpSpaceGetCurrentTimeStep),
                                  CP_M("getDamping", cpSpaceGetDamping),
                                  CP_M("getGravity", cpSpaceGetGravity),
                                  CP_M("getIdleSpeedThreshold", cpSpaceGetIdleSpeedThreshold),
                                  CP_M("getIterations", cpSpaceGetIterations),
                                  CP_M("getSleepTimeThreshold", cpSpaceGetSleepTimeThreshold),
                                  CP_M("getStaticBody", cpSpaceGetStaticBody),
                                  CP_H("init", JSB_cpSpace_init, 0),
                                  CP_M("isLocked", cpSpaceIsLocked),
                                  CP_M("reindexShape", cpSpaceReindexShape),
                                  CP_M("reindexShapesForBody", cpSpaceReindexShapesForBody),
                                  CP_M("reindexStatic", cpSpaceReindexStatic),
                                  CP_M("setCollisionBias", cpSpaceSetCollisionBias),
                                  CP_M("setCollisionPersistence", cpSpaceSetCollisionPersistence),
                                  CP_M("setCollisionSlop", cpSpaceSetCollisionSlop),
                                  CP_M("setDamping", cpSpaceSetDamping),
                                  CP_M("setGravity", cpSpaceSetGravity),
                                  CP_M("setIdleSpeedThreshold", cpSpaceSetIdleSpeedThreshold),
                                  CP_M("setIterations", cpSpaceSetIterations),
                                  CP_M("setSleepTimeThreshold", cpSpaceSetSleepTimeThreshold),
                                  CP_H("step", JSB_cpSpace_step, 1),
                                  CP_M("useSpatialHash", cpSpaceUseSpatialHash),
                                  CP_H("eachConstraint", JSB_cpSpace_eachConstraint, 2),
                                  CP_H("addCollisionHandler", JSB_cpSpace_addCollisionHandler, 2),
                                  CP_H("eachBody", JSB_cpSpace_eachBody, 2),
                                  CP_H("addShape", JSB_cpSpace_addShape, 1),
                                  CP_H("eachShape", JSB_cpSpace_eachShape, 2),
                                  CP_H("addConstraint", JSB_cpSpace_addConstraint, 1),
                                  CP_H("removeBody", JSB_cpSpace_removeBody, 1),
                                  CP_H("addPostStepCallback", JSB_cpSpace_addPostStepCallback, 3),
                                  CP_H("removeConstraint", JSB_cpSpace_removeConstraint, 1),
                                  CP_H("addBody", JSB_cpSpace_addBody, 1),
                                  CP_H("removeShape", JSB_cpSpace_removeShape, 1),
                                  JS_FS_END};
}  // namespace space

namespace constraint {
constexpr CpClass kClass = CpClass::Constraint;
// What the ten joint classes have in common; their own tables below hold only the properties of
// one kind. The ten is tests, one for each joint class, let a script find out which kind it holds
// when it was given a constraint rather than making it, for instance by an iterator.
const JSFunctionSpec methods[] = {CP_H("destroy", JSB_cpConstraint_destroy, 0),
                                  CP_M("getBodyA", cpConstraintGetBodyA),
                                  CP_M("getBodyB", cpConstraintGetBodyB),
                                  CP_M("getCollideBodies", cpConstraintGetCollideBodies),
                                  CP_M("getErrorBias", cpConstraintGetErrorBias),
                                  CP_M("getImpulse", cpConstraintGetImpulse),
                                  CP_M("getMaxBias", cpConstraintGetMaxBias),
                                  CP_M("getMaxForce", cpConstraintGetMaxForce),
                                  CP_M("getSpace", cpConstraintGetSpace),
                                  CP_M("isDampedRotarySpring", cpConstraintIsDampedRotarySpring),
                                  CP_M("isDampedSpring", cpConstraintIsDampedSpring),
                                  CP_M("isGearJoint", cpConstraintIsGearJoint),
                                  CP_M("isGrooveJoint", cpConstraintIsGrooveJoint),
                                  CP_M("isPinJoint", cpConstraintIsPinJoint),
                                  CP_M("isPivotJoint", cpConstraintIsPivotJoint),
                                  CP_M("isRatchetJoint", cpConstraintIsRatchetJoint),
                                  CP_M("isRotaryLimitJoint", cpConstraintIsRotaryLimitJoint),
                                  CP_M("isSimpleMotor", cpConstraintIsSimpleMotor),
                                  CP_M("isSlideJoint", cpConstraintIsSlideJoint),
                                  CP_M("setCollideBodies", cpConstraintSetCollideBodies),
                                  CP_M("setErrorBias", cpConstraintSetErrorBias),
                                  CP_M("setMaxBias", cpConstraintSetMaxBias),
                                  CP_M("setMaxForce", cpConstraintSetMaxForce),
                                  JS_FS_END};
}  // namespace constraint

// A property pair of a joint class: getX and setX over Chipmunk's pair.
#define CP_PAIR(Cls, Prop) CP_M("get" #Prop, cp##Cls##Get##Prop), CP_M("set" #Prop, cp##Cls##Set##Prop)

// Makes one namespace per joint with its class constant, method table and constructor. `Cls` is
// pasted into several names at once: GearJoint gives the namespace joint_GearJoint, the enum
// member CpClass::GearJoint and the Chipmunk function cpGearJointNew. The token must therefore be
// spelled as in both the enum and Chipmunk, or the expansion does not compile. `construct` exists
// because kRows needs a plain function with the native signature, while cp_construct is a
// template.
#define CP_JOINT(Cls, ...)                                        \
  namespace joint_##Cls {                                         \
    constexpr CpClass kClass = CpClass::Cls;                      \
    const JSFunctionSpec methods[] = {__VA_ARGS__, JS_FS_END};    \
    bool construct(JSContext* cx, unsigned argc, JS::Value* vp) { \
      return cp_construct<kClass, &cp##Cls##New>(cx, argc, vp);   \
    }                                                             \
  }

// CP_PAIR(PinJoint, Dist) becomes getDist over cpPinJointGetDist and setDist over
// cpPinJointSetDist, so the three pairs here make six methods. A property fits this form only if
// Chipmunk has both functions; one with just a getter needs its own CP_M row. GrooveJoint lists an
// AnchorB but no AnchorA, because the groove's two end points take the place of an anchor on the
// first body.
CP_JOINT(PinJoint, CP_PAIR(PinJoint, AnchorA), CP_PAIR(PinJoint, AnchorB), CP_PAIR(PinJoint, Dist))
CP_JOINT(SlideJoint, CP_PAIR(SlideJoint, AnchorA), CP_PAIR(SlideJoint, AnchorB), CP_PAIR(SlideJoint, Min),
         CP_PAIR(SlideJoint, Max))
CP_JOINT(PivotJoint, CP_PAIR(PivotJoint, AnchorA), CP_PAIR(PivotJoint, AnchorB))
CP_JOINT(GrooveJoint, CP_PAIR(GrooveJoint, GrooveA), CP_PAIR(GrooveJoint, GrooveB), CP_PAIR(GrooveJoint, AnchorB))
CP_JOINT(DampedSpring, CP_PAIR(DampedSpring, AnchorA), CP_PAIR(DampedSpring, AnchorB),
         CP_PAIR(DampedSpring, RestLength), CP_PAIR(DampedSpring, Stiffness), CP_PAIR(DampedSpring, Damping))
CP_JOINT(DampedRotarySpring, CP_PAIR(DampedRotarySpring, RestAngle), CP_PAIR(DampedRotarySpring, Stiffness),
         CP_PAIR(DampedRotarySpring, Damping))
CP_JOINT(RotaryLimitJoint, CP_PAIR(RotaryLimitJoint, Min), CP_PAIR(RotaryLimitJoint, Max))
CP_JOINT(RatchetJoint, CP_PAIR(RatchetJoint, Angle), CP_PAIR(RatchetJoint, Phase), CP_PAIR(RatchetJoint, Ratchet))
CP_JOINT(GearJoint, CP_PAIR(GearJoint, Phase), CP_PAIR(GearJoint, Ratio))
CP_JOINT(SimpleMotor, CP_PAIR(SimpleMotor, Rate))

const JSFunctionSpec baseMethods[] = {CP_H("getHandle", JSB_cpBase_getHandle, 0),
                                      CP_H("setHandle", JSB_cpBase_setHandle, 1), JS_FS_END};

// Circles and segments are built from plain values, so the shared template serves them. Polygons
// have a constructor of their own in kRows, since cpPolyShapeNew takes a vertex array with a
// count. The class is written out in full because these wrappers stand outside the namespaces that
// define `kClass`.
bool construct_circle(JSContext* cx, unsigned argc, JS::Value* vp) {
  return cp_construct<CpClass::CircleShape, &cpCircleShapeNew>(cx, argc, vp);
}
// The Chipmunk function is a template argument rather than a run-time one, so each wrapper keeps
// the bare native signature and needs no table to find out what it builds.
bool construct_segment(JSContext* cx, unsigned argc, JS::Value* vp) {
  return cp_construct<CpClass::SegmentShape, &cpSegmentShapeNew>(cx, argc, vp);
}

// One class to register. A new class needs a row in kRows, placed after the row of its parent.
struct ClassRow {
  // The key for everything kept elsewhere about the class: registration uses it to get the JSClass
  // and the parent, and to store the finished prototype.
  CpClass cls;
  // No row leaves this null. Constraint, Arbiter and Shape, which scripts do not construct
  // themselves, name JSB_cp_noConstructor here.
  JSNative constructor;
  // Points to an array that ends with JS_FS_END; the row holds no length.
  const JSFunctionSpec* methods;
};
// Registration order: each parent before its children.
const ClassRow kRows[] = {
    {CpClass::Base, JSB_cpBase_constructor, baseMethods},
    {CpClass::Constraint, JSB_cp_noConstructor, constraint::methods},
    {CpClass::GrooveJoint, joint_GrooveJoint::construct, joint_GrooveJoint::methods},
    {CpClass::SimpleMotor, joint_SimpleMotor::construct, joint_SimpleMotor::methods},
    {CpClass::PivotJoint, joint_PivotJoint::construct, joint_PivotJoint::methods},
    {CpClass::PinJoint, joint_PinJoint::construct, joint_PinJoint::methods},
    {CpClass::SlideJoint, joint_SlideJoint::construct, joint_SlideJoint::methods},
    {CpClass::GearJoint, joint_GearJoint::construct, joint_GearJoint::methods},
    {CpClass::DampedRotarySpring, joint_DampedRotarySpring::construct, joint_DampedRotarySpring::methods},
    {CpClass::DampedSpring, joint_DampedSpring::construct, joint_DampedSpring::methods},
    {CpClass::RatchetJoint, joint_RatchetJoint::construct, joint_RatchetJoint::methods},
    {CpClass::RotaryLimitJoint, joint_RotaryLimitJoint::construct, joint_RotaryLimitJoint::methods},
    {CpClass::Arbiter, JSB_cp_noConstructor, arbiter::methods},
    {CpClass::Space, JSB_cpSpace_constructor, space::methods},
    {CpClass::Body, JSB_cpBody_constructor, body::methods},
    {CpClass::Shape, JSB_cp_noConstructor, shape::methods},
    {CpClass::CircleShape, construct_circle, circle::methods},
    {CpClass::SegmentShape, construct_segment, segment::methods},
    {CpClass::PolyShape, JSB_cpPolyShape_constructor, poly::methods},
};

// JSPROP_READONLY is left out, so a script may assign its own function over one of these, while
// JSPROP_PERMANENT keeps the property from being deleted.
constexpr unsigned kWritable = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// Functions placed on `cp` itself, which take the object they work on as an argument instead of
// `this`. The number in each row becomes the function's `length` in script; the engine does not
// enforce it, so checking the arguments is up to the native. spaceRemoveCollisionHandler has 3
// where the method removeCollisionHandler in kSpaceAdditions has 2, the extra one being the space.
const JSFunctionSpec kHandWrittenFlat[] = {
    JS_FN("spaceAddCollisionHandler", JSB_cpSpaceAddCollisionHandler, 8, kWritable),
    JS_FN("spaceRemoveCollisionHandler", JSB_cpSpaceRemoveCollisionHandler, 3, kWritable),
    JS_FN("arbiterGetBodies", JSB_cpArbiterGetBodies, 1, kWritable),
    JS_FN("arbiterGetShapes", JSB_cpArbiterGetShapes, 1, kWritable),
    JS_FN("bodyGetUserData", JSB_cpBodyGetUserData, 1, kWritable),
    JS_FN("bodySetUserData", JSB_cpBodySetUserData, 2, kWritable),
    JS_FN("areaForPoly", JSB_cpAreaForPoly, 1, kWritable),
    JS_FN("momentForPoly", JSB_cpMomentForPoly, 3, kWritable),
    JS_FN("centroidForPoly", JSB_cpCentroidForPoly, 1, kWritable),
    JS_FN("recenterPoly", JSB_cpRecenterPoly, 1, kWritable),
    JS_FN("momentForSegment", JSB_cpMomentForSegment, 4, kWritable),
    JS_FS_END};

// Kept out of `space::methods` because these rows spell out their own flags through JS_FN. They
// are defined on the finished prototype, so existing and future Space objects both see them.
const JSFunctionSpec kSpaceAdditions[] = {
    JS_FN("segmentQueryFirst", JSB_cpSpace_segmentQueryFirst, 4, kWritable),
    JS_FN("pointQueryNearest", JSB_cpSpace_pointQueryNearest, 3, kWritable),
    JS_FN("removeCollisionHandler", JSB_cpSpace_removeCollisionHandler, 2, kWritable),
    JS_FN("setDefaultCollisionHandler", JSB_cpSpace_setDefaultCollisionHandler, 2, kWritable), JS_FS_END};

const JSFunctionSpec kPolyAdditions[] = {JS_FN("getVerts", JSB_cpPolyShape_getVerts, 0, kWritable), JS_FS_END};

}  // namespace

// Builds the `cp` object and hangs all the physics classes on it, then adds the flat functions,
// the extra methods and the two node bindings. A class or function table that fails is passed over
// so the others still get registered, but without the `cp` object itself nothing further is done.
void register_chipmunk_bindings(JSContext* cx, JS::HandleObject global) {
  cp_drain();
  JS::RootedObject cp(cx, JS_NewPlainObject(cx));
  if (!cp) return;
  JS::RootedValue cpValue(cx, JS::ObjectValue(*cp));
  // Stored on the global before any class is made. The classes are then defined on `cp`, so
  // scripts write cp.Space and no class name of this table lands among the globals.
  if (!JS_SetProperty(cx, global, "cp", cpValue)) return;
  // Both are rooted because JS_InitClass allocates and may set off a collection, which could move
  // or free an object known only by a raw pointer.
  JS::RootedObject parent(cx), proto(cx);
  for (const ClassRow& row : kRows) {
    // Base has no parent here. Other rows read the prototype that an earlier pass stored, which is
    // why the order of kRows matters: Shape is row 16 and CircleShape row 17. With the two
    // swapped, the lookup would come before this run had stored the parent's new prototype.
    parent = row.cls == CpClass::Base ? nullptr : cp_prototype(cp_class_parent(row.cls));
    // The 0 is the `length` of the constructor, not a limit on its arguments. The null arguments
    // after it mean no accessor properties and no static members, so these tables offer state only
    // through get and set methods.
    proto =
        JS_InitClass(cx, cp, parent, cp_jsclass(row.cls), row.constructor, 0, nullptr, row.methods, nullptr, nullptr);
    if (!proto) {
      // Cleared so that the next row does not start with a pending exception. The failed class
      // stores no prototype in this run.
      JS_ClearPendingException(cx);
      continue;
    }
    // Later rows need this as their parent, and the additions after the loop look up Space and
    // PolyShape the same way.
    cp_set_prototype(row.cls, proto);
  }
  // Generated flat functions are read-only; the hand-written ones writable.
  if (!JS_DefineFunctions(cx, cp, cp_generated_flat_functions) || !JS_DefineFunctions(cx, cp, kHandWrittenFlat))
    JS_ClearPendingException(cx);
  // Looked up again instead of kept from the loop, where `proto` ends as the result of the last
  // row. A missing prototype skips the additions and nothing else.
  proto = cp_prototype(CpClass::Space);
  if (proto && !JS_DefineFunctions(cx, proto, kSpaceAdditions)) JS_ClearPendingException(cx);
  proto = cp_prototype(CpClass::PolyShape);
  if (proto && !JS_DefineFunctions(cx, proto, kPolyAdditions)) JS_ClearPendingException(cx);
  // These two come last, when `cp` and its prototypes are in place. They are given the global, not
  // `cp`.
  register_physics_sprite_bindings(cx, global);
  register_physics_debug_node_bindings(cx, global);
}
