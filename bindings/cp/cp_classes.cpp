// The 19 physics classes: their method tables and the registration of `cp`.

#include "bindings/cp/cp_manual.h"
#include "bindings/cp/cp_native.h"
#include "bindings/cp/cp_nodes.h"
#include "bindings/cp/cp_space.h"
#include "bindings/cp/jsb_cp.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "jsapi.h"

namespace {

namespace arbiter {
constexpr CpClass kClass = CpClass::Arbiter;
const JSFunctionSpec methods[] = {cp_method_row<kClass, &cpArbiterCallWildcardBeginA>("callWildcardBeginA"),
                                  cp_method_row<kClass, &cpArbiterCallWildcardBeginB>("callWildcardBeginB"),
                                  cp_method_row<kClass, &cpArbiterCallWildcardPostSolveA>("callWildcardPostSolveA"),
                                  cp_method_row<kClass, &cpArbiterCallWildcardPostSolveB>("callWildcardPostSolveB"),
                                  cp_method_row<kClass, &cpArbiterCallWildcardPreSolveA>("callWildcardPreSolveA"),
                                  cp_method_row<kClass, &cpArbiterCallWildcardPreSolveB>("callWildcardPreSolveB"),
                                  cp_method_row<kClass, &cpArbiterCallWildcardSeparateA>("callWildcardSeparateA"),
                                  cp_method_row<kClass, &cpArbiterCallWildcardSeparateB>("callWildcardSeparateB"),
                                  cp_method_row<kClass, &cpArbiterGetCount>("getCount"),
                                  cp_method_row<kClass, &cpArbiterGetDepth>("getDepth"),
                                  cp_method_row<kClass, &cpArbiterGetFriction>("getFriction"),
                                  cp_method_row<kClass, &cpArbiterGetNormal>("getNormal"),
                                  cp_method_row<kClass, &cpArbiterGetPointA>("getPointA"),
                                  cp_method_row<kClass, &cpArbiterGetPointB>("getPointB"),
                                  cp_method_row<kClass, &cpArbiterGetRestitution>("getRestitution"),
                                  cp_method_row<kClass, &cpArbiterGetSurfaceVelocity>("getSurfaceVelocity"),
                                  cp_method_row<kClass, &cpArbiterIgnore>("ignore"),
                                  cp_method_row<kClass, &cpArbiterIsFirstContact>("isFirstContact"),
                                  cp_method_row<kClass, &cpArbiterIsRemoval>("isRemoval"),
                                  cp_method_row<kClass, &cpArbiterSetFriction>("setFriction"),
                                  cp_method_row<kClass, &cpArbiterSetRestitution>("setRestitution"),
                                  cp_method_row<kClass, &cpArbiterSetSurfaceVelocity>("setSurfaceVelocity"),
                                  cp_method_row<kClass, &cpArbiterTotalImpulse>("totalImpulse"),
                                  cp_method_row<kClass, &cpArbiterTotalKE>("totalKE"),
                                  MX_FN_AS("getShapes", JSB_cpArbiter_getShapes, 2),
                                  MX_FN_AS("getBodies", JSB_cpArbiter_getBodies, 2),
                                  JS_FS_END};
}  // namespace arbiter

namespace body {
constexpr CpClass kClass = CpClass::Body;
const JSFunctionSpec methods[] = {cp_method_row<kClass, &cpBodyActivate>("activate"),
                                  cp_method_row<kClass, &cpBodyActivateStatic>("activateStatic"),
                                  cp_method_row<kClass, &cpBodyApplyForceAtLocalPoint>("applyForceAtLocalPoint"),
                                  cp_method_row<kClass, &cpBodyApplyForceAtWorldPoint>("applyForceAtWorldPoint"),
                                  cp_method_row<kClass, &cpBodyApplyImpulseAtLocalPoint>("applyImpulseAtLocalPoint"),
                                  cp_method_row<kClass, &cpBodyApplyImpulseAtWorldPoint>("applyImpulseAtWorldPoint"),
                                  MX_FN_AS("destroy", JSB_cpBody_destroy, 0),
                                  cp_method_row<kClass, &cpBodyGetAngle>("getAngle"),
                                  cp_method_row<kClass, &cpBodyGetAngularVelocity>("getAngularVelocity"),
                                  cp_method_row<kClass, &cpBodyGetCenterOfGravity>("getCenterOfGravity"),
                                  cp_method_row<kClass, &cpBodyGetForce>("getForce"),
                                  cp_method_row<kClass, &cpBodyGetMass>("getMass"),
                                  cp_method_row<kClass, &cpBodyGetMoment>("getMoment"),
                                  cp_method_row<kClass, &cpBodyGetPosition>("getPosition"),
                                  cp_method_row<kClass, &cpBodyGetRotation>("getRotation"),
                                  cp_method_row<kClass, &cpBodyGetSpace>("getSpace"),
                                  cp_method_row<kClass, &cpBodyGetTorque>("getTorque"),
                                  cp_method_row<kClass, &cpBodyGetType>("getType"),
                                  cp_method_row<kClass, &cpBodyGetVelocity>("getVelocity"),
                                  cp_method_row<kClass, &cpBodyGetVelocityAtLocalPoint>("getVelocityAtLocalPoint"),
                                  cp_method_row<kClass, &cpBodyGetVelocityAtWorldPoint>("getVelocityAtWorldPoint"),
                                  MX_FN_AS("init", JSB_cpBody_init, 2),
                                  cp_method_row<kClass, &cpBodyIsSleeping>("isSleeping"),
                                  cp_method_row<kClass, &cpBodyKineticEnergy>("kineticEnergy"),
                                  cp_method_row<kClass, &cpBodyLocalToWorld>("localToWorld"),
                                  cp_method_row<kClass, &cpBodySetAngle>("setAngle"),
                                  cp_method_row<kClass, &cpBodySetAngularVelocity>("setAngularVelocity"),
                                  cp_method_row<kClass, &cpBodySetCenterOfGravity>("setCenterOfGravity"),
                                  cp_method_row<kClass, &cpBodySetForce>("setForce"),
                                  cp_method_row<kClass, &cpBodySetMass>("setMass"),
                                  cp_method_row<kClass, &cpBodySetMoment>("setMoment"),
                                  cp_method_row<kClass, &cpBodySetPosition>("setPosition"),
                                  cp_method_row<kClass, &cpBodySetTorque>("setTorque"),
                                  cp_method_row<kClass, &cpBodySetType>("setType"),
                                  cp_method_row<kClass, &cpBodySetVelocity>("setVelocity"),
                                  cp_method_row<kClass, &cpBodySleep>("sleep"),
                                  cp_method_row<kClass, &cpBodySleepWithGroup>("sleepWithGroup"),
                                  cp_method_row<kClass, &cpBodyUpdatePosition>("updatePosition"),
                                  cp_method_row<kClass, &cpBodyUpdateVelocity>("updateVelocity"),
                                  cp_method_row<kClass, &cpBodyWorldToLocal>("worldToLocal"),
                                  MX_FN_AS("eachShape", JSB_cpBody_eachShape, 2),
                                  MX_FN_AS("eachArbiter", JSB_cpBody_eachArbiter, 2),
                                  MX_FN_AS("eachConstraint", JSB_cpBody_eachConstraint, 2),
                                  JS_FS_END};
}  // namespace body

namespace shape {
constexpr CpClass kClass = CpClass::Shape;
const JSFunctionSpec methods[] = {cp_method_row<kClass, &cpShapeCacheBB>("cacheBB"),
                                  MX_FN_AS("destroy", JSB_cpShape_destroy, 0),
                                  MX_FN_AS("filterNew", JSB_cpShape_filterNew, 2),
                                  cp_method_row<kClass, &cpShapeGetArea>("getArea"),
                                  cp_method_row<kClass, &cpShapeGetBB>("getBB"),
                                  cp_method_row<kClass, &cpShapeGetBody>("getBody"),
                                  cp_method_row<kClass, &cpShapeGetCenterOfGravity>("getCenterOfGravity"),
                                  cp_method_row<kClass, &cpShapeGetCollisionType>("getCollisionType"),
                                  cp_method_row<kClass, &cpShapeGetDensity>("getDensity"),
                                  cp_method_row<kClass, &cpShapeGetElasticity>("getElasticity"),
                                  cp_method_row<kClass, &cpShapeGetFilter>("getFilter"),
                                  cp_method_row<kClass, &cpShapeGetFriction>("getFriction"),
                                  cp_method_row<kClass, &cpShapeGetMass>("getMass"),
                                  cp_method_row<kClass, &cpShapeGetMoment>("getMoment"),
                                  cp_method_row<kClass, &cpShapeGetSensor>("getSensor"),
                                  cp_method_row<kClass, &cpShapeGetSpace>("getSpace"),
                                  cp_method_row<kClass, &cpShapeGetSurfaceVelocity>("getSurfaceVelocity"),
                                  MX_FN_AS("setBody", JSB_cpShape_setBody, 1),
                                  cp_method_row<kClass, &cpShapeSetCollisionType>("setCollisionType"),
                                  cp_method_row<kClass, &cpShapeSetDensity>("setDensity"),
                                  cp_method_row<kClass, &cpShapeSetElasticity>("setElasticity"),
                                  cp_method_row<kClass, &cpShapeSetFilter>("setFilter"),
                                  cp_method_row<kClass, &cpShapeSetFriction>("setFriction"),
                                  cp_method_row<kClass, &cpShapeSetMass>("setMass"),
                                  cp_method_row<kClass, &cpShapeSetSensor>("setSensor"),
                                  cp_method_row<kClass, &cpShapeSetSurfaceVelocity>("setSurfaceVelocity"),
                                  cp_method_row<kClass, &cpShapeUpdate>("update"),
                                  MX_FN_AS("pointQuery", JSB_cpShape_pointQuery, 2),
                                  MX_FN_AS("segmentQuery", JSB_cpShape_segmentQuery, 4),
                                  JS_FS_END};
}  // namespace shape

namespace circle {
constexpr CpClass kClass = CpClass::CircleShape;
const JSFunctionSpec methods[] = {cp_method_row<kClass, &cpCircleShapeGetOffset>("getOffset"),
                                  cp_method_row<kClass, &cpCircleShapeGetRadius>("getRadius"), JS_FS_END};
}  // namespace circle

namespace segment {
constexpr CpClass kClass = CpClass::SegmentShape;
const JSFunctionSpec methods[] = {cp_method_row<kClass, &cpSegmentShapeGetA>("getA"),
                                  cp_method_row<kClass, &cpSegmentShapeGetB>("getB"),
                                  cp_method_row<kClass, &cpSegmentShapeGetNormal>("getNormal"),
                                  cp_method_row<kClass, &cpSegmentShapeGetRadius>("getRadius"),
                                  cp_method_row<kClass, &cpSegmentShapeSetNeighbors>("setNeighbors"),
                                  JS_FS_END};
}  // namespace segment

namespace poly {
constexpr CpClass kClass = CpClass::PolyShape;
const JSFunctionSpec methods[] = {cp_method_row<kClass, &cpPolyShapeGetCount>("getCount"),
                                  cp_method_row<kClass, &cpPolyShapeGetRadius>("getRadius"),
                                  cp_method_row<kClass, &cpPolyShapeGetVert>("getVert"),
                                  MX_FN_AS("getVerts", JSB_cpPolyShape_getVerts, 0), JS_FS_END};
}  // namespace poly

namespace space {
constexpr CpClass kClass = CpClass::Space;
const JSFunctionSpec methods[] = {cp_method_row<kClass, &cpSpaceContainsBody>("containsBody"),
                                  cp_method_row<kClass, &cpSpaceContainsConstraint>("containsConstraint"),
                                  cp_method_row<kClass, &cpSpaceContainsShape>("containsShape"),
                                  MX_FN_AS("destroy", JSB_cpSpace_destroy, 0),
                                  cp_method_row<kClass, &cpSpaceGetCollisionBias>("getCollisionBias"),
                                  cp_method_row<kClass, &cpSpaceGetCollisionPersistence>("getCollisionPersistence"),
                                  cp_method_row<kClass, &cpSpaceGetCollisionSlop>("getCollisionSlop"),
                                  cp_method_row<kClass, &cpSpaceGetCurrentTimeStep>("getCurrentTimeStep"),
                                  cp_method_row<kClass, &cpSpaceGetDamping>("getDamping"),
                                  cp_method_row<kClass, &cpSpaceGetGravity>("getGravity"),
                                  cp_method_row<kClass, &cpSpaceGetIdleSpeedThreshold>("getIdleSpeedThreshold"),
                                  cp_method_row<kClass, &cpSpaceGetIterations>("getIterations"),
                                  cp_method_row<kClass, &cpSpaceGetSleepTimeThreshold>("getSleepTimeThreshold"),
                                  cp_method_row<kClass, &cpSpaceGetStaticBody>("getStaticBody"),
                                  MX_FN_AS("init", JSB_cpSpace_init, 0),
                                  cp_method_row<kClass, &cpSpaceIsLocked>("isLocked"),
                                  cp_method_row<kClass, &cpSpaceReindexShape>("reindexShape"),
                                  cp_method_row<kClass, &cpSpaceReindexShapesForBody>("reindexShapesForBody"),
                                  cp_method_row<kClass, &cpSpaceReindexStatic>("reindexStatic"),
                                  cp_method_row<kClass, &cpSpaceSetCollisionBias>("setCollisionBias"),
                                  cp_method_row<kClass, &cpSpaceSetCollisionPersistence>("setCollisionPersistence"),
                                  cp_method_row<kClass, &cpSpaceSetCollisionSlop>("setCollisionSlop"),
                                  cp_method_row<kClass, &cpSpaceSetDamping>("setDamping"),
                                  cp_method_row<kClass, &cpSpaceSetGravity>("setGravity"),
                                  cp_method_row<kClass, &cpSpaceSetIdleSpeedThreshold>("setIdleSpeedThreshold"),
                                  cp_method_row<kClass, &cpSpaceSetIterations>("setIterations"),
                                  cp_method_row<kClass, &cpSpaceSetSleepTimeThreshold>("setSleepTimeThreshold"),
                                  MX_FN_AS("step", JSB_cpSpace_step, 1),
                                  cp_method_row<kClass, &cpSpaceUseSpatialHash>("useSpatialHash"),
                                  MX_FN_AS("eachConstraint", JSB_cpSpace_eachConstraint, 2),
                                  MX_FN_AS("addCollisionHandler", JSB_cpSpace_addCollisionHandler, 2),
                                  MX_FN_AS("eachBody", JSB_cpSpace_eachBody, 2),
                                  MX_FN_AS("addShape", JSB_cpSpace_addShape, 1),
                                  MX_FN_AS("eachShape", JSB_cpSpace_eachShape, 2),
                                  MX_FN_AS("addConstraint", JSB_cpSpace_addConstraint, 1),
                                  MX_FN_AS("removeBody", JSB_cpSpace_removeBody, 1),
                                  MX_FN_AS("addPostStepCallback", JSB_cpSpace_addPostStepCallback, 3),
                                  MX_FN_AS("removeConstraint", JSB_cpSpace_removeConstraint, 1),
                                  MX_FN_AS("addBody", JSB_cpSpace_addBody, 1),
                                  MX_FN_AS("removeShape", JSB_cpSpace_removeShape, 1),
                                  MX_FN_AS("segmentQueryFirst", JSB_cpSpace_segmentQueryFirst, 4),
                                  MX_FN_AS("pointQueryNearest", JSB_cpSpace_pointQueryNearest, 3),
                                  MX_FN_AS("removeCollisionHandler", JSB_cpSpace_removeCollisionHandler, 2),
                                  MX_FN_AS("setDefaultCollisionHandler", JSB_cpSpace_setDefaultCollisionHandler, 2),
                                  JS_FS_END};
}  // namespace space

namespace constraint {
constexpr CpClass kClass = CpClass::Constraint;
const JSFunctionSpec methods[] = {MX_FN_AS("destroy", JSB_cpConstraint_destroy, 0),
                                  cp_method_row<kClass, &cpConstraintGetBodyA>("getBodyA"),
                                  cp_method_row<kClass, &cpConstraintGetBodyB>("getBodyB"),
                                  cp_method_row<kClass, &cpConstraintGetCollideBodies>("getCollideBodies"),
                                  cp_method_row<kClass, &cpConstraintGetErrorBias>("getErrorBias"),
                                  cp_method_row<kClass, &cpConstraintGetImpulse>("getImpulse"),
                                  cp_method_row<kClass, &cpConstraintGetMaxBias>("getMaxBias"),
                                  cp_method_row<kClass, &cpConstraintGetMaxForce>("getMaxForce"),
                                  cp_method_row<kClass, &cpConstraintGetSpace>("getSpace"),
                                  cp_method_row<kClass, &cpConstraintIsDampedRotarySpring>("isDampedRotarySpring"),
                                  cp_method_row<kClass, &cpConstraintIsDampedSpring>("isDampedSpring"),
                                  cp_method_row<kClass, &cpConstraintIsGearJoint>("isGearJoint"),
                                  cp_method_row<kClass, &cpConstraintIsGrooveJoint>("isGrooveJoint"),
                                  cp_method_row<kClass, &cpConstraintIsPinJoint>("isPinJoint"),
                                  cp_method_row<kClass, &cpConstraintIsPivotJoint>("isPivotJoint"),
                                  cp_method_row<kClass, &cpConstraintIsRatchetJoint>("isRatchetJoint"),
                                  cp_method_row<kClass, &cpConstraintIsRotaryLimitJoint>("isRotaryLimitJoint"),
                                  cp_method_row<kClass, &cpConstraintIsSimpleMotor>("isSimpleMotor"),
                                  cp_method_row<kClass, &cpConstraintIsSlideJoint>("isSlideJoint"),
                                  cp_method_row<kClass, &cpConstraintSetCollideBodies>("setCollideBodies"),
                                  cp_method_row<kClass, &cpConstraintSetErrorBias>("setErrorBias"),
                                  cp_method_row<kClass, &cpConstraintSetMaxBias>("setMaxBias"),
                                  cp_method_row<kClass, &cpConstraintSetMaxForce>("setMaxForce"),
                                  JS_FS_END};
}  // namespace constraint

// A property pair of a joint class: getX and setX over Chipmunk's pair.
#define CP_PAIR(Cls, Prop) \
  cp_method_row<kClass, &cp##Cls##Get##Prop>("get" #Prop), cp_method_row<kClass, &cp##Cls##Set##Prop>("set" #Prop)

// A joint class: its methods and its constructor over Chipmunk's cp<Cls>New.
#define CP_JOINT(Cls, ...)                                              \
  namespace joint_##Cls {                                               \
    constexpr CpClass kClass = CpClass::Cls;                            \
    const JSFunctionSpec methods[] = {__VA_ARGS__, JS_FS_END};          \
    constexpr JSNative construct = cp_construct<kClass, &cp##Cls##New>; \
  }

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
#undef CP_JOINT
#undef CP_PAIR

const JSFunctionSpec baseMethods[] = {MX_FN_AS("getHandle", JSB_cpBase_getHandle, 0),
                                      MX_FN_AS("setHandle", JSB_cpBase_setHandle, 1), JS_FS_END};

struct ClassRow {
  CpClass cls;
  JSNative constructor;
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
    {CpClass::CircleShape, cp_construct<CpClass::CircleShape, &cpCircleShapeNew>, circle::methods},
    {CpClass::SegmentShape, cp_construct<CpClass::SegmentShape, &cpSegmentShapeNew>, segment::methods},
    {CpClass::PolyShape, JSB_cpPolyShape_constructor, poly::methods},
};

const JSFunctionSpec kHandWrittenFlat[] = {
    MX_FN_AS("spaceAddCollisionHandler", JSB_cpSpaceAddCollisionHandler, 8),
    MX_FN_AS("spaceRemoveCollisionHandler", JSB_cpSpaceRemoveCollisionHandler, 3),
    MX_FN_AS("arbiterGetBodies", JSB_cpArbiterGetBodies, 1),
    MX_FN_AS("arbiterGetShapes", JSB_cpArbiterGetShapes, 1),
    MX_FN_AS("bodyGetUserData", JSB_cpBodyGetUserData, 1),
    MX_FN_AS("bodySetUserData", JSB_cpBodySetUserData, 2),
    MX_FN_AS("areaForPoly", JSB_cpAreaForPoly, 1),
    MX_FN_AS("momentForPoly", JSB_cpMomentForPoly, 3),
    MX_FN_AS("centroidForPoly", JSB_cpCentroidForPoly, 1),
    MX_FN_AS("recenterPoly", JSB_cpRecenterPoly, 1),
    MX_FN_AS("momentForSegment", JSB_cpMomentForSegment, 4),
    JS_FS_END};

}  // namespace

void register_chipmunk_bindings(JSContext* cx, JS::HandleObject global) {
  cp_drain();
  JS::RootedObject cp(cx, JS_NewPlainObject(cx));
  if (!cp) return;
  JS::RootedValue cpValue(cx, JS::ObjectValue(*cp));
  if (!JS_SetProperty(cx, global, "cp", cpValue)) return;
  JS::RootedObject parent(cx), proto(cx);
  for (const ClassRow& row : kRows) {
    parent = row.cls == CpClass::Base ? nullptr : cp_prototype(cp_class_parent(row.cls));
    proto =
        JS_InitClass(cx, cp, parent, cp_jsclass(row.cls), row.constructor, 0, nullptr, row.methods, nullptr, nullptr);
    if (!proto) {
      JS_ClearPendingException(cx);
      continue;
    }
    cp_set_prototype(row.cls, proto);
  }
  // The flat functions of the table are read-only; the hand-written ones writable.
  const FunctionTableSpec flat[] = {{"cp", cp_flat_functions}, {"cp", kHandWrittenFlat}};
  define_function_tables(cx, global, flat);
  register_physics_node_bindings(cx, global);
}
