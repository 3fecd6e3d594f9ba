// The 19 physics classes: their method tables and the registration of `cp`.

#include <iterator>

#include "bindings/cp/cp_manual.h"
#include "bindings/cp/cp_native.h"
#include "bindings/cp/cp_nodes.h"
#include "bindings/cp/cp_space.h"
#include "bindings/cp/jsb_cp.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "jsapi.h"

#undef MX_BIND_PREFIX
// The method tables, constructors and class records below are named JSB_cp plus the class plus
// _methods, _constructor or _class. Most of them sit in an anonymous namespace, so only the class
// table built further down can reach them, and it does so by those names. A new entry has to
// follow the same spelling. The undef before this line lets the file set its own prefix even if a
// header has already defined one.
#define MX_BIND_PREFIX JSB_cp

// The script classes as types, which their rows key them by.
namespace cp_script {
// These structs are empty because only the identity of each type matters. The namespace keeps
// short names such as Space, Body and Shape apart from others, and since it is a named one, a
// struct declared the same way in another source file is the same type. A new class needs more
// than a struct here: also a CpClass value, an entry in CP_CLASSES, a method table and a
// constructor.
struct Base {};
struct Constraint {};
struct GrooveJoint {};
struct SimpleMotor {};
struct PivotJoint {};
struct PinJoint {};
struct SlideJoint {};
struct GearJoint {};
struct DampedRotarySpring {};
struct DampedSpring {};
struct RatchetJoint {};
struct RotaryLimitJoint {};
struct Arbiter {};
struct Space {};
struct Body {};
struct Shape {};
struct CircleShape {};
struct SegmentShape {};
struct PolyShape {};
}  // namespace cp_script

namespace {

using namespace cp_script;

// In the cp_method_row rows the Chipmunk function is a template argument, so each row gets its own
// native, made at compile time from that function's signature. getShapes and getBodies are written
// by hand because Chipmunk returns both results through pointer arguments, which a script cannot
// supply. In a JSFunctionSpec the argument count only becomes the function's length property;
// SpiderMonkey does not enforce it, so a native has to check what it was given. JS_FS_END must
// stay last, because readers of the table stop there.
const JSFunctionSpec JSB_cpArbiter_methods[] = {
    cp_method_row<CpClass::Arbiter, &cpArbiterCallWildcardBeginA>("callWildcardBeginA"),
    cp_method_row<CpClass::Arbiter, &cpArbiterCallWildcardBeginB>("callWildcardBeginB"),
    cp_method_row<CpClass::Arbiter, &cpArbiterCallWildcardPostSolveA>("callWildcardPostSolveA"),
    cp_method_row<CpClass::Arbiter, &cpArbiterCallWildcardPostSolveB>("callWildcardPostSolveB"),
    cp_method_row<CpClass::Arbiter, &cpArbiterCallWildcardPreSolveA>("callWildcardPreSolveA"),
    cp_method_row<CpClass::Arbiter, &cpArbiterCallWildcardPreSolveB>("callWildcardPreSolveB"),
    cp_method_row<CpClass::Arbiter, &cpArbiterCallWildcardSeparateA>("callWildcardSeparateA"),
    cp_method_row<CpClass::Arbiter, &cpArbiterCallWildcardSeparateB>("callWildcardSeparateB"),
    cp_method_row<CpClass::Arbiter, &cpArbiterGetCount>("getCount"),
    cp_method_row<CpClass::Arbiter, &cpArbiterGetDepth>("getDepth"),
    cp_method_row<CpClass::Arbiter, &cpArbiterGetFriction>("getFriction"),
    cp_method_row<CpClass::Arbiter, &cpArbiterGetNormal>("getNormal"),
    cp_method_row<CpClass::Arbiter, &cpArbiterGetPointA>("getPointA"),
    cp_method_row<CpClass::Arbiter, &cpArbiterGetPointB>("getPointB"),
    cp_method_row<CpClass::Arbiter, &cpArbiterGetRestitution>("getRestitution"),
    cp_method_row<CpClass::Arbiter, &cpArbiterGetSurfaceVelocity>("getSurfaceVelocity"),
    cp_method_row<CpClass::Arbiter, &cpArbiterIgnore>("ignore"),
    cp_method_row<CpClass::Arbiter, &cpArbiterIsFirstContact>("isFirstContact"),
    cp_method_row<CpClass::Arbiter, &cpArbiterIsRemoval>("isRemoval"),
    cp_method_row<CpClass::Arbiter, &cpArbiterSetFriction>("setFriction"),
    cp_method_row<CpClass::Arbiter, &cpArbiterSetRestitution>("setRestitution"),
    cp_method_row<CpClass::Arbiter, &cpArbiterSetSurfaceVelocity>("setSurfaceVelocity"),
    cp_method_row<CpClass::Arbiter, &cpArbiterTotalImpulse>("totalImpulse"),
    cp_method_row<CpClass::Arbiter, &cpArbiterTotalKE>("totalKE"),
    MX_FN_AS("getShapes", JSB_cpArbiter_getShapes, 2),
    MX_FN_AS("getBodies", JSB_cpArbiter_getBodies, 2),
    JS_FS_END};

// setType, sleep and sleepWithGroup bind the project's cp_body_ functions, not Chipmunk's own;
// binding cpBodySetType and the like directly would bypass them. The each methods are written by
// hand because Chipmunk's iterators take a C function pointer and a data pointer, where a script
// has a function object. User data has no row here: scripts reach it through the flat
// bodyGetUserData and bodySetUserData.
const JSFunctionSpec JSB_cpBody_methods[] = {
    cp_method_row<CpClass::Body, &cpBodyActivate>("activate"),
    cp_method_row<CpClass::Body, &cpBodyActivateStatic>("activateStatic"),
    cp_method_row<CpClass::Body, &cpBodyApplyForceAtLocalPoint>("applyForceAtLocalPoint"),
    cp_method_row<CpClass::Body, &cpBodyApplyForceAtWorldPoint>("applyForceAtWorldPoint"),
    cp_method_row<CpClass::Body, &cpBodyApplyImpulseAtLocalPoint>("applyImpulseAtLocalPoint"),
    cp_method_row<CpClass::Body, &cpBodyApplyImpulseAtWorldPoint>("applyImpulseAtWorldPoint"),
    MX_FN_AS("destroy", JSB_cpBody_destroy, 0),
    cp_method_row<CpClass::Body, &cpBodyGetAngle>("getAngle"),
    cp_method_row<CpClass::Body, &cpBodyGetAngularVelocity>("getAngularVelocity"),
    cp_method_row<CpClass::Body, &cpBodyGetCenterOfGravity>("getCenterOfGravity"),
    cp_method_row<CpClass::Body, &cpBodyGetForce>("getForce"),
    cp_method_row<CpClass::Body, &cpBodyGetMass>("getMass"),
    cp_method_row<CpClass::Body, &cpBodyGetMoment>("getMoment"),
    cp_method_row<CpClass::Body, &cpBodyGetPosition>("getPosition"),
    cp_method_row<CpClass::Body, &cpBodyGetRotation>("getRotation"),
    cp_method_row<CpClass::Body, &cpBodyGetSpace>("getSpace"),
    cp_method_row<CpClass::Body, &cpBodyGetTorque>("getTorque"),
    cp_method_row<CpClass::Body, &cpBodyGetType>("getType"),
    cp_method_row<CpClass::Body, &cpBodyGetVelocity>("getVelocity"),
    cp_method_row<CpClass::Body, &cpBodyGetVelocityAtLocalPoint>("getVelocityAtLocalPoint"),
    cp_method_row<CpClass::Body, &cpBodyGetVelocityAtWorldPoint>("getVelocityAtWorldPoint"),
    MX_FN_AS("init", JSB_cpBody_init, 2),
    cp_method_row<CpClass::Body, &cpBodyIsSleeping>("isSleeping"),
    cp_method_row<CpClass::Body, &cpBodyKineticEnergy>("kineticEnergy"),
    cp_method_row<CpClass::Body, &cpBodyLocalToWorld>("localToWorld"),
    cp_method_row<CpClass::Body, &cpBodySetAngle>("setAngle"),
    cp_method_row<CpClass::Body, &cpBodySetAngularVelocity>("setAngularVelocity"),
    cp_method_row<CpClass::Body, &cpBodySetCenterOfGravity>("setCenterOfGravity"),
    cp_method_row<CpClass::Body, &cpBodySetForce>("setForce"),
    cp_method_row<CpClass::Body, &cpBodySetMass>("setMass"),
    cp_method_row<CpClass::Body, &cpBodySetMoment>("setMoment"),
    cp_method_row<CpClass::Body, &cpBodySetPosition>("setPosition"),
    cp_method_row<CpClass::Body, &cpBodySetTorque>("setTorque"),
    cp_method_row<CpClass::Body, &cp_body_set_type>("setType"),
    cp_method_row<CpClass::Body, &cpBodySetVelocity>("setVelocity"),
    cp_method_row<CpClass::Body, &cp_body_sleep>("sleep"),
    cp_method_row<CpClass::Body, &cp_body_sleep_with_group>("sleepWithGroup"),
    cp_method_row<CpClass::Body, &cpBodyUpdatePosition>("updatePosition"),
    cp_method_row<CpClass::Body, &cpBodyUpdateVelocity>("updateVelocity"),
    cp_method_row<CpClass::Body, &cpBodyWorldToLocal>("worldToLocal"),
    MX_FN_AS("eachShape", JSB_cpBody_eachShape, 2),
    MX_FN_AS("eachArbiter", JSB_cpBody_eachArbiter, 2),
    MX_FN_AS("eachConstraint", JSB_cpBody_eachConstraint, 2),
    JS_FS_END};

// These rows hold what all kinds of shape share; the circle, segment and polygon tables add only
// what is particular to each. pointQuery and segmentQuery are written by hand because Chipmunk
// fills an info struct through a pointer. destroy and setBody also go through hand-written
// natives, so they should not be turned into generated rows over cpShapeFree or cpShapeSetBody
// without checking what those natives do besides the call.
const JSFunctionSpec JSB_cpShape_methods[] = {
    cp_method_row<CpClass::Shape, &cpShapeCacheBB>("cacheBB"),
    MX_FN_AS("destroy", JSB_cpShape_destroy, 0),
    MX_FN_AS("filterNew", JSB_cpShape_filterNew, 2),
    cp_method_row<CpClass::Shape, &cpShapeGetArea>("getArea"),
    cp_method_row<CpClass::Shape, &cpShapeGetBB>("getBB"),
    cp_method_row<CpClass::Shape, &cpShapeGetBody>("getBody"),
    cp_method_row<CpClass::Shape, &cpShapeGetCenterOfGravity>("getCenterOfGravity"),
    cp_method_row<CpClass::Shape, &cpShapeGetCollisionType>("getCollisionType"),
    cp_method_row<CpClass::Shape, &cpShapeGetDensity>("getDensity"),
    cp_method_row<CpClass::Shape, &cpShapeGetElasticity>("getElasticity"),
    cp_method_row<CpClass::Shape, &cpShapeGetFilter>("getFilter"),
    cp_method_row<CpClass::Shape, &cpShapeGetFriction>("getFriction"),
    cp_method_row<CpClass::Shape, &cpShapeGetMass>("getMass"),
    cp_method_row<CpClass::Shape, &cpShapeGetMoment>("getMoment"),
    cp_method_row<CpClass::Shape, &cpShapeGetSensor>("getSensor"),
    cp_method_row<CpClass::Shape, &cpShapeGetSpace>("getSpace"),
    cp_method_row<CpClass::Shape, &cpShapeGetSurfaceVelocity>("getSurfaceVelocity"),
    MX_FN_AS("setBody", JSB_cpShape_setBody, 1),
    cp_method_row<CpClass::Shape, &cpShapeSetCollisionType>("setCollisionType"),
    cp_method_row<CpClass::Shape, &cpShapeSetDensity>("setDensity"),
    cp_method_row<CpClass::Shape, &cpShapeSetElasticity>("setElasticity"),
    cp_method_row<CpClass::Shape, &cpShapeSetFilter>("setFilter"),
    cp_method_row<CpClass::Shape, &cpShapeSetFriction>("setFriction"),
    cp_method_row<CpClass::Shape, &cpShapeSetMass>("setMass"),
    cp_method_row<CpClass::Shape, &cpShapeSetSensor>("setSensor"),
    cp_method_row<CpClass::Shape, &cpShapeSetSurfaceVelocity>("setSurfaceVelocity"),
    cp_method_row<CpClass::Shape, &cpShapeUpdate>("update"),
    MX_FN_AS("pointQuery", JSB_cpShape_pointQuery, 2),
    MX_FN_AS("segmentQuery", JSB_cpShape_segmentQuery, 4),
    JS_FS_END};

// The class argument matters here: Chipmunk's circle getters assert that the shape really is a
// circle, and a failed hard assertion aborts the process. A row keyed by plain Shape would let a
// segment or polygon through to them. There are getters only, as Chipmunk keeps the functions that
// change a circle's radius or offset in its separate unsafe header.
const JSFunctionSpec JSB_cpCircleShape_methods[] = {
    cp_method_row<CpClass::CircleShape, &cpCircleShapeGetOffset>("getOffset"),
    cp_method_row<CpClass::CircleShape, &cpCircleShapeGetRadius>("getRadius"), JS_FS_END};

// getRadius has the same script name as in the circle and polygon tables but calls a different
// Chipmunk function, one that accepts segments alone, so these rows cannot be merged into the
// Shape table. setNeighbors takes the points before and after the segment in a chain, so that
// shapes sliding along it do not catch on the joints.
const JSFunctionSpec JSB_cpSegmentShape_methods[] = {
    cp_method_row<CpClass::SegmentShape, &cpSegmentShapeGetA>("getA"),
    cp_method_row<CpClass::SegmentShape, &cpSegmentShapeGetB>("getB"),
    cp_method_row<CpClass::SegmentShape, &cpSegmentShapeGetNormal>("getNormal"),
    cp_method_row<CpClass::SegmentShape, &cpSegmentShapeGetRadius>("getRadius"),
    cp_method_row<CpClass::SegmentShape, &cpSegmentShapeSetNeighbors>("setNeighbors"),
    JS_FS_END};

// getVert takes an index from 0 to getCount() - 1, so a box with 4 vertices accepts 0 to 3;
// Chipmunk asserts on an index past the end. getVerts is written by hand because Chipmunk has no
// call that returns all the vertices at once.
const JSFunctionSpec JSB_cpPolyShape_methods[] = {cp_method_row<CpClass::PolyShape, &cpPolyShapeGetCount>("getCount"),
                                                  cp_method_row<CpClass::PolyShape, &cpPolyShapeGetRadius>("getRadius"),
                                                  cp_method_row<CpClass::PolyShape, &cpPolyShapeGetVert>("getVert"),
                                                  MX_FN_AS("getVerts", JSB_cpPolyShape_getVerts, 0), JS_FS_END};

// Adding and removing bodies, shapes and constraints goes through hand-written natives, as do step
// and the callbacks, so these rows should not be swapped for Chipmunk's functions of similar
// names. Chipmunk locks the space during a step and asserts if something is added or removed then;
// isLocked lets a script test for this, and addPostStepCallback is the way to put such a change
// off until the step ends. The collision persistence, sleep threshold and spatial hash rows bind
// the project's cp_space_ functions.
const JSFunctionSpec JSB_cpSpace_methods[] = {
    cp_method_row<CpClass::Space, &cpSpaceContainsBody>("containsBody"),
    cp_method_row<CpClass::Space, &cpSpaceContainsConstraint>("containsConstraint"),
    cp_method_row<CpClass::Space, &cpSpaceContainsShape>("containsShape"),
    MX_FN_AS("destroy", JSB_cpSpace_destroy, 0),
    cp_method_row<CpClass::Space, &cpSpaceGetCollisionBias>("getCollisionBias"),
    cp_method_row<CpClass::Space, &cp_space_get_collision_persistence>("getCollisionPersistence"),
    cp_method_row<CpClass::Space, &cpSpaceGetCollisionSlop>("getCollisionSlop"),
    cp_method_row<CpClass::Space, &cpSpaceGetCurrentTimeStep>("getCurrentTimeStep"),
    cp_method_row<CpClass::Space, &cpSpaceGetDamping>("getDamping"),
    cp_method_row<CpClass::Space, &cpSpaceGetGravity>("getGravity"),
    cp_method_row<CpClass::Space, &cpSpaceGetIdleSpeedThreshold>("getIdleSpeedThreshold"),
    cp_method_row<CpClass::Space, &cpSpaceGetIterations>("getIterations"),
    cp_method_row<CpClass::Space, &cpSpaceGetSleepTimeThreshold>("getSleepTimeThreshold"),
    cp_method_row<CpClass::Space, &cpSpaceGetStaticBody>("getStaticBody"),
    MX_FN_AS("init", JSB_cpSpace_init, 0),
    cp_method_row<CpClass::Space, &cpSpaceIsLocked>("isLocked"),
    cp_method_row<CpClass::Space, &cpSpaceReindexShape>("reindexShape"),
    cp_method_row<CpClass::Space, &cpSpaceReindexShapesForBody>("reindexShapesForBody"),
    cp_method_row<CpClass::Space, &cpSpaceReindexStatic>("reindexStatic"),
    cp_method_row<CpClass::Space, &cpSpaceSetCollisionBias>("setCollisionBias"),
    cp_method_row<CpClass::Space, &cp_space_set_collision_persistence>("setCollisionPersistence"),
    cp_method_row<CpClass::Space, &cpSpaceSetCollisionSlop>("setCollisionSlop"),
    cp_method_row<CpClass::Space, &cpSpaceSetDamping>("setDamping"),
    cp_method_row<CpClass::Space, &cpSpaceSetGravity>("setGravity"),
    cp_method_row<CpClass::Space, &cpSpaceSetIdleSpeedThreshold>("setIdleSpeedThreshold"),
    cp_method_row<CpClass::Space, &cpSpaceSetIterations>("setIterations"),
    cp_method_row<CpClass::Space, &cp_space_set_sleep_time_threshold>("setSleepTimeThreshold"),
    MX_FN_AS("step", JSB_cpSpace_step, 1),
    cp_method_row<CpClass::Space, &cp_space_use_spatial_hash>("useSpatialHash"),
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

// These rows serve every joint kind. The ten is... tests match the ten CP_JOINT classes below one
// for one, so a new kind needs a test here as well as its own table. Chipmunk asserts that the
// values given to setMaxForce, setErrorBias and setMaxBias are not negative; infinity is accepted,
// and is the default for the force and bias limits.
const JSFunctionSpec JSB_cpConstraint_methods[] = {
    MX_FN_AS("destroy", JSB_cpConstraint_destroy, 0),
    cp_method_row<CpClass::Constraint, &cpConstraintGetBodyA>("getBodyA"),
    cp_method_row<CpClass::Constraint, &cpConstraintGetBodyB>("getBodyB"),
    cp_method_row<CpClass::Constraint, &cpConstraintGetCollideBodies>("getCollideBodies"),
    cp_method_row<CpClass::Constraint, &cpConstraintGetErrorBias>("getErrorBias"),
    cp_method_row<CpClass::Constraint, &cpConstraintGetImpulse>("getImpulse"),
    cp_method_row<CpClass::Constraint, &cpConstraintGetMaxBias>("getMaxBias"),
    cp_method_row<CpClass::Constraint, &cpConstraintGetMaxForce>("getMaxForce"),
    cp_method_row<CpClass::Constraint, &cpConstraintGetSpace>("getSpace"),
    cp_method_row<CpClass::Constraint, &cpConstraintIsDampedRotarySpring>("isDampedRotarySpring"),
    cp_method_row<CpClass::Constraint, &cpConstraintIsDampedSpring>("isDampedSpring"),
    cp_method_row<CpClass::Constraint, &cpConstraintIsGearJoint>("isGearJoint"),
    cp_method_row<CpClass::Constraint, &cpConstraintIsGrooveJoint>("isGrooveJoint"),
    cp_method_row<CpClass::Constraint, &cpConstraintIsPinJoint>("isPinJoint"),
    cp_method_row<CpClass::Constraint, &cpConstraintIsPivotJoint>("isPivotJoint"),
    cp_method_row<CpClass::Constraint, &cpConstraintIsRatchetJoint>("isRatchetJoint"),
    cp_method_row<CpClass::Constraint, &cpConstraintIsRotaryLimitJoint>("isRotaryLimitJoint"),
    cp_method_row<CpClass::Constraint, &cpConstraintIsSimpleMotor>("isSimpleMotor"),
    cp_method_row<CpClass::Constraint, &cpConstraintIsSlideJoint>("isSlideJoint"),
    cp_method_row<CpClass::Constraint, &cpConstraintSetCollideBodies>("setCollideBodies"),
    cp_method_row<CpClass::Constraint, &cpConstraintSetErrorBias>("setErrorBias"),
    cp_method_row<CpClass::Constraint, &cpConstraintSetMaxBias>("setMaxBias"),
    cp_method_row<CpClass::Constraint, &cpConstraintSetMaxForce>("setMaxForce"),
    JS_FS_END};

// A property pair of a joint class: getX and setX over Chipmunk's pair.
#define CP_PAIR(Cls, Prop)                                       \
  cp_method_row<CpClass::Cls, &cp##Cls##Get##Prop>("get" #Prop), \
      cp_method_row<CpClass::Cls, &cp##Cls##Set##Prop>("set" #Prop)

// A joint class: its methods and its constructor over Chipmunk's cp<Cls>New.
#define CP_JOINT(Cls, ...)                                                 \
  const JSFunctionSpec JSB_cp##Cls##_methods[] = {__VA_ARGS__, JS_FS_END}; \
  constexpr JSNative JSB_cp##Cls##_constructor = cp_construct<CpClass::Cls, &cp##Cls##New>;

// CP_PAIR(PinJoint, Dist) becomes two rows, getDist over cpPinJointGetDist and setDist over
// cpPinJointSetDist, so the property must be spelled exactly as Chipmunk spells it. With three
// pairs this table has six rows and the end marker. The same line also defines
// JSB_cpPinJoint_constructor over cpPinJointNew. The macro supplies its own semicolons, so none
// follows a use. PivotJoint is therefore built by cpPivotJointNew, which takes one pivot in world
// coordinates, and not by cpPivotJointNew2, which takes two anchors.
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

const JSFunctionSpec JSB_cpBase_methods[] = {MX_FN_AS("getHandle", JSB_cpBase_getHandle, 0),
                                             MX_FN_AS("setHandle", JSB_cpBase_setHandle, 1), JS_FS_END};

// The classes without a constructor of their own.
constexpr JSNative JSB_cpConstraint_constructor = JSB_cp_noConstructor;
// Chipmunk makes arbiters itself when shapes touch and has no public function to create one, so
// there is nothing to bind.
constexpr JSNative JSB_cpArbiter_constructor = JSB_cp_noConstructor;
// A Chipmunk shape is made as a circle, segment or polygon, never as a bare shape. The name is
// still needed, since the class table takes a constructor for each class.
constexpr JSNative JSB_cpShape_constructor = JSB_cp_noConstructor;
// The arguments follow cpCircleShapeNew: body, radius, offset. PolyShape has no such line because
// cpPolyShapeNew takes a count and a C array of points, which do not match script arguments one to
// one.
constexpr JSNative JSB_cpCircleShape_constructor = cp_construct<CpClass::CircleShape, &cpCircleShapeNew>;
// The arguments are the body, the two end points in the body's own coordinates, and the radius.
constexpr JSNative JSB_cpSegmentShape_constructor = cp_construct<CpClass::SegmentShape, &cpSegmentShapeNew>;

// Each class's class record (cp_objects.cpp tells objects apart by them).
#define CP_CLASS_RECORD(Cls, ...) const JSClass& JSB_cp##Cls##_class = *cp_jsclass(CpClass::Cls);
// Each record is a reference and not a copy because SpiderMonkey identifies a class by the address
// of its JSClass; a copy would compare unequal to the class of every real object. cp_jsclass is
// dereferenced at once, so it must return a record for every CpClass value.
CP_CLASSES(CP_CLASS_RECORD, , )
#undef CP_CLASS_RECORD

MX_CLASS_TABLE(kClasses, CP_CLASSES)
static_assert(std::size(kClasses) == kCpClassCount, "one row a class, in the order of CpClass");

// These functions end up on the cp object and take the object they act on as their first argument:
// spaceRemoveCollisionHandler declares 3 arguments where the method removeCollisionHandler
// declares 2, the extra one being the space. The polygon helpers are written by hand because
// Chipmunk wants a vertex count and a C pointer, which a script array cannot stand in for
// directly.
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

// The value of c is used directly as a row index, so the rows must be in the order of CpClass. The
// static_assert above proves only their number: two swapped rows would compile and return the
// wrong prototype. The row points to the slot that holds the prototype, so each call reads its
// current value. The result is a bare pointer; a caller must root it before doing anything that
// may collect garbage.
JSObject* cp_prototype(CpClass c) { return *kClasses[static_cast<int>(c)].prototype; }

// Nothing is returned, so a caller can learn of a failure only from an exception pending on cx or
// from what is absent on global. An early return also skips the physics node bindings at the end.
void register_chipmunk_bindings(JSContext* cx, JS::HandleObject global) {
  // This comes before anything new is created and before the early returns, so it runs on every
  // registration, even one that then fails.
  cp_drain();
  // Rooted because the calls below allocate and may trigger a collection, which could free or move
  // an object held only by a bare pointer. The result is null when memory runs out.
  JS::RootedObject cp(cx, JS_NewPlainObject(cx));
  if (!cp) return;
  // JS::ObjectValue takes a reference, so the null check has to come first.
  JS::RootedValue cpValue(cx, JS::ObjectValue(*cp));
  // cp goes onto the global before it is filled, because the flat function tables below are given
  // only the global and the name "cp" and need to find the object there. A property of that name
  // already on the global is overwritten.
  if (!JS_SetProperty(cx, global, "cp", cpValue)) return;
  // The classes are defined on the cp object passed in, not on the global. cp_prototype reads the
  // same rows, so it should not be used for a new context before this call.
  register_class_table(cx, cp, kClasses, "cp");
  // The flat functions of the table are read-only; the hand-written ones writable.
  const FunctionTableSpec flat[] = {{"cp", cp_flat_functions}, {"cp", kHandWrittenFlat}};
  // Both tables name the same target, so generated and hand-written functions sit side by side on
  // cp. A function name should appear in only one of them: the generated ones come first and are
  // read-only, so a second definition would clash with the first.
  define_function_tables(cx, global, flat);
  // Last, so that cp and its classes are already in place when the node classes are set up. It
  // receives the global and not cp.
  register_physics_node_bindings(cx, global);
}
