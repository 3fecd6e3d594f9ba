#pragma once
// What Chipmunk would stop the process for, at once or at a later step or
// teardown, refused before the call: one rule per guarded Chipmunk function,
// given the converted (narrowed) arguments, keyed by the function itself so
// the class methods and the flat functions share it. A rule gives the
// refusal's message, or null to go on. Most rules mirror an assertion of the
// library (see the probe tests); the sleeping and body-removal rules keep a
// space out of states its later steps cannot handle.

#include <chipmunk/chipmunk.h>

#include <cmath>

// No check: every function's rule until it has one of its own.
struct CpNoRule {
  template <class... A>
  static const char* check(const A&...) {
    return nullptr;
  }
};
template <auto Fn>
struct CpRule : CpNoRule {};

namespace cp_rules {

inline bool finite(cpFloat x) { return std::isfinite(x); }
inline bool finite(cpVect v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool finite(const cpTransform& t) {
  return finite(t.a) && finite(t.b) && finite(t.c) && finite(t.d) && finite(t.tx) && finite(t.ty);
}
inline bool non_negative(cpFloat x) { return x >= 0 && !std::isnan(x); }
// Chipmunk builds a polygon's hull on the stack, one frame deeper for each
// vertex it may keep: a polygon of many thousands would overflow it.
constexpr int kMaxPolygonVertices = 4096;
// What a joint is given enters its bodies' state at the next step: handles
// pass, every number must be finite.
inline bool finite_arg(cpFloat x) { return finite(x); }
inline bool finite_arg(cpVect v) { return finite(v); }
template <class T>
bool finite_arg(const T*) {
  return true;
}
inline bool dynamic(const cpBody* b) { return cpBodyGetType(const_cast<cpBody*>(b)) == CP_BODY_TYPE_DYNAMIC; }
inline const char* mass(cpFloat m) { return m >= 0 && m < INFINITY ? nullptr : "Mass must be finite and not negative"; }
inline const char* moment(cpFloat i) { return i >= 0 ? nullptr : "Moment must not be negative or NaN"; }
inline const char* unlocked(cpSpace* s) {
  return s && cpSpaceIsLocked(s) ? "The space is locked during a step or query" : nullptr;
}
inline const char* body_new(cpFloat m, cpFloat i) {
  if (const char* why = mass(m)) return why;
  return moment(i);
}
// Every dynamic body a step would move must be sane with positive mass
// and moment.
const char* space_step(cpSpace* space, cpFloat dt);
const char* space_add(cpSpace* space, cpSpace* memberSpace, const char* what);
// A member body leaves only once none of its shapes or joints is in the space.
const char* space_remove_body(cpSpace* space, cpBody* body);

}  // namespace cp_rules

#define CP_RULE(fn, params, ...)                \
  template <>                                   \
  struct CpRule<&fn> {                          \
    static const char* check params __VA_ARGS__ \
  };

#define CP_FINITE_RULE(fn, T, what) \
  CP_RULE(fn, (const void*, T v), { return cp_rules::finite(v) ? nullptr : what " must be finite"; })
#define CP_NON_NEGATIVE_RULE(fn, what) \
  CP_RULE(fn, (const void*, cpFloat v), { return cp_rules::non_negative(v) ? nullptr : what " must not be negative"; })

// Bodies.
CP_RULE(cpBodyNew, (cpFloat m, cpFloat i), { return cp_rules::body_new(m, i); })
CP_RULE(cpBodyInit, (cpBody*, cpFloat m, cpFloat i), { return cp_rules::body_new(m, i); })
CP_RULE(cpBodySetMass, (cpBody * b, cpFloat m), {
  if (!cp_rules::dynamic(b)) return "Only a dynamic body has a mass to set";
  return cp_rules::mass(m);
})
CP_RULE(cpBodySetMoment, (cpBody*, cpFloat i), { return cp_rules::moment(i); })
CP_FINITE_RULE(cpBodySetPosition, cpVect, "Position")
CP_FINITE_RULE(cpBodySetVelocity, cpVect, "Velocity")
CP_FINITE_RULE(cpBodySetForce, cpVect, "Force")
CP_FINITE_RULE(cpBodySetCenterOfGravity, cpVect, "Centre of gravity")
CP_FINITE_RULE(cpBodySetAngle, cpFloat, "Angle")
CP_FINITE_RULE(cpBodySetAngularVelocity, cpFloat, "Angular velocity")
CP_FINITE_RULE(cpBodySetTorque, cpFloat, "Torque")
CP_RULE(cpBodySetType, (cpBody * b, cpBodyType type), {
  if (type != CP_BODY_TYPE_DYNAMIC && type != CP_BODY_TYPE_KINEMATIC && type != CP_BODY_TYPE_STATIC)
    return "Unknown body type";
  return cp_rules::unlocked(cpBodyGetSpace(b));
})
CP_RULE(cpBodyActivateStatic, (cpBody * b, cpShape*),
        { return cpBodyGetType(b) == CP_BODY_TYPE_STATIC ? nullptr : "Only a static body can be activated as static"; })
CP_RULE(cpBodySleepWithGroup, (cpBody * b, cpBody* group), {
  if (!cp_rules::dynamic(b)) return "Only a dynamic body can sleep";
  cpSpace* space = cpBodyGetSpace(b);
  if (!space) return "The body is in no space";
  if (const char* why = cp_rules::unlocked(space)) return why;
  if (!(cpSpaceGetSleepTimeThreshold(space) < INFINITY)) return "Sleeping is not enabled on the space";
  if (group && !cpBodyIsSleeping(group)) return "The group body is not sleeping";
  return nullptr;
})
CP_RULE(cpBodySleep, (cpBody * b), { return CpRule<&cpBodySleepWithGroup>::check(b, nullptr); })
CP_RULE(cpBodyApplyForceAtWorldPoint, (cpBody*, cpVect f, cpVect p),
        { return cp_rules::finite(f) && cp_rules::finite(p) ? nullptr : "Force and point must be finite"; })
CP_RULE(cpBodyApplyForceAtLocalPoint, (cpBody * b, cpVect f, cpVect p),
        { return CpRule<&cpBodyApplyForceAtWorldPoint>::check(b, f, p); })
CP_RULE(cpBodyApplyImpulseAtWorldPoint, (cpBody * b, cpVect f, cpVect p),
        { return CpRule<&cpBodyApplyForceAtWorldPoint>::check(b, f, p); })
CP_RULE(cpBodyApplyImpulseAtLocalPoint, (cpBody * b, cpVect f, cpVect p),
        { return CpRule<&cpBodyApplyForceAtWorldPoint>::check(b, f, p); })
CP_RULE(cpBodyUpdateVelocity, (cpBody * b, cpVect g, cpFloat damping, cpFloat dt), {
  if (!cp_rules::dynamic(b) || !(cpBodyGetMass(b) > 0) || !(cpBodyGetMoment(b) > 0))
    return "Only a dynamic body with positive mass and moment can move";
  return cp_rules::finite(g) && cp_rules::finite(damping) && cp_rules::finite(dt) ? nullptr
                                                                                  : "Arguments must be finite";
})
CP_FINITE_RULE(cpBodyUpdatePosition, cpFloat, "Time step")

// Shapes.
CP_NON_NEGATIVE_RULE(cpShapeSetFriction, "Friction")
// A contact's restitution is the product of its shapes' elasticities: an
// infinite one would make a bounce infinitely fast.
CP_RULE(cpShapeSetElasticity, (const void*, cpFloat e),
        { return cp_rules::non_negative(e) && e < INFINITY ? nullptr : "Elasticity must be finite and not negative"; })
CP_RULE(cpShapeSetMass, (const void*, cpFloat m), { return cp_rules::mass(m); })
CP_RULE(cpShapeSetDensity, (const void*, cpFloat d), { return cp_rules::mass(d); })
CP_FINITE_RULE(cpShapeSetSurfaceVelocity, cpVect, "Surface velocity")
CP_RULE(cpShapeSetBody, (cpShape * s, cpBody*),
        { return cpShapeGetSpace(s) ? "A shape in a space cannot change its body" : nullptr; })
CP_RULE(cpShapeUpdate, (cpShape*, cpTransform t),
        { return cp_rules::finite(t) ? nullptr : "Transform must be finite"; })
CP_RULE(cpCircleShapeNew, (cpBody*, cpFloat r, cpVect offset), {
  return cp_rules::non_negative(r) && r < INFINITY && cp_rules::finite(offset) ? nullptr
                                                                               : "Radius and offset must be finite";
})
CP_RULE(cpSegmentShapeNew, (cpBody*, cpVect a, cpVect b, cpFloat r), {
  return cp_rules::non_negative(r) && r < INFINITY && cp_rules::finite(a) && cp_rules::finite(b)
             ? nullptr
             : "End points and radius must be finite";
})
CP_RULE(cpSegmentShapeSetNeighbors, (cpShape*, cpVect a, cpVect b),
        { return cp_rules::finite(a) && cp_rules::finite(b) ? nullptr : "Neighbours must be finite"; })
CP_RULE(cpPolyShapeNew, (cpBody*, int count, const cpVect* verts, cpTransform t, cpFloat r), {
  if (count < 3) return "A polygon needs at least three vertices";
  if (count > cp_rules::kMaxPolygonVertices) return "A polygon has at most 4096 vertices";
  for (int i = 0; i < count; ++i)
    if (!cp_rules::finite(verts[i])) return "Vertices must be finite";
  return cp_rules::finite(t) && cp_rules::non_negative(r) && r < INFINITY ? nullptr
                                                                          : "Transform and radius must be finite";
})
CP_RULE(cpPolyShapeGetVert, (const cpShape* s, int i),
        { return i >= 0 && i < cpPolyShapeGetCount(s) ? nullptr : "Vertex index out of range"; })

// Arbiters.
CP_RULE(cpArbiterGetDepth, (const cpArbiter* a, int i),
        { return i >= 0 && i < cpArbiterGetCount(a) ? nullptr : "Contact index out of range"; })
CP_RULE(cpArbiterGetPointA, (const cpArbiter* a, int i), { return CpRule<&cpArbiterGetDepth>::check(a, i); })
CP_RULE(cpArbiterGetPointB, (const cpArbiter* a, int i), { return CpRule<&cpArbiterGetDepth>::check(a, i); })
// Set from a callback for the contact's solving: NaN would spread to both bodies.
CP_NON_NEGATIVE_RULE(cpArbiterSetFriction, "Friction")
CP_RULE(cpArbiterSetRestitution, (const void*, cpFloat e),
        { return cp_rules::non_negative(e) && e < INFINITY ? nullptr : "Restitution must be finite and not negative"; })
CP_FINITE_RULE(cpArbiterSetSurfaceVelocity, cpVect, "Surface velocity")

// Spaces.
CP_RULE(cpSpaceSetIterations, (cpSpace*, int n), { return n > 0 ? nullptr : "Iterations must be positive"; })
CP_RULE(cpSpaceSetDamping, (cpSpace*, cpFloat d),
        { return cp_rules::non_negative(d) && d < INFINITY ? nullptr : "Damping must be finite and not negative"; })
CP_FINITE_RULE(cpSpaceSetGravity, cpVect, "Gravity")
// Infinity is how sleeping is switched off; NaN would put bodies to sleep in
// a state the space can no longer wake or remove them from.
CP_NON_NEGATIVE_RULE(cpSpaceSetSleepTimeThreshold, "Sleep time threshold")
CP_NON_NEGATIVE_RULE(cpSpaceSetIdleSpeedThreshold, "Idle speed threshold")
CP_RULE(cpSpaceSetCollisionSlop, (cpSpace*, cpFloat v), {
  return cp_rules::non_negative(v) && v < INFINITY ? nullptr : "Collision slop must be finite and not negative";
})
// The step raises 1 - bias to the power of the time step.
CP_RULE(cpSpaceSetCollisionBias, (cpSpace*, cpFloat v),
        { return v >= 0 && v <= 1 ? nullptr : "Collision bias must be between 0 and 1"; })
CP_RULE(cpSpaceUseSpatialHash, (cpSpace * s, cpFloat dim, int count), {
  if (!(dim > 0 && dim < INFINITY) || count <= 0) return "Cell size and count must be positive";
  return cp_rules::unlocked(s);
})
CP_RULE(cpSpaceStep, (cpSpace * s, cpFloat dt), { return cp_rules::space_step(s, dt); })
CP_RULE(cpSpaceAddBody, (cpSpace * s, cpBody* b), { return cp_rules::space_add(s, cpBodyGetSpace(b), "body"); })
CP_RULE(cpSpaceAddShape, (cpSpace * s, cpShape* sh), { return cp_rules::space_add(s, cpShapeGetSpace(sh), "shape"); })
CP_RULE(cpSpaceAddConstraint, (cpSpace * s, cpConstraint* c),
        { return cp_rules::space_add(s, cpConstraintGetSpace(c), "constraint"); })
CP_RULE(cpSpaceRemoveBody, (cpSpace * s, cpBody* b), { return cp_rules::space_remove_body(s, b); })
CP_RULE(cpSpaceRemoveShape, (cpSpace * s, cpShape* sh),
        { return cpSpaceContainsShape(s, sh) ? cp_rules::unlocked(s) : "The shape is not in this space"; })
CP_RULE(cpSpaceRemoveConstraint, (cpSpace * s, cpConstraint* c),
        { return cpSpaceContainsConstraint(s, c) ? cp_rules::unlocked(s) : "The constraint is not in this space"; })
CP_RULE(cpSpaceReindexShape, (cpSpace * s, cpShape*), { return cp_rules::unlocked(s); })
CP_RULE(cpSpaceReindexShapesForBody, (cpSpace * s, cpBody*), { return cp_rules::unlocked(s); })
CP_RULE(cpSpaceReindexStatic, (cpSpace * s), { return cp_rules::unlocked(s); })
// The queries, given their arguments up to the result they fill.
CP_RULE(cpSpacePointQueryNearest, (cpSpace*, cpVect p, cpFloat distance, cpShapeFilter),
        { return cp_rules::finite(p) && !std::isnan(distance) ? nullptr : "Point and distance must be numbers"; })
CP_RULE(cpSpaceSegmentQueryFirst, (cpSpace*, cpVect a, cpVect b, cpFloat r, cpShapeFilter), {
  return cp_rules::finite(a) && cp_rules::finite(b) && cp_rules::non_negative(r) && r < INFINITY
             ? nullptr
             : "End points and radius must be finite";
})

// A space's spatial hash is replaced by what the space does instead
// (cp_manual.cpp); the arguments are judged as the hash's.
void cp_space_use_spatial_hash(cpSpace* space, cpFloat dim, int count);
template <>
struct CpRule<&cp_space_use_spatial_hash> : CpRule<&cpSpaceUseSpatialHash> {};

// Constraints.
CP_NON_NEGATIVE_RULE(cpConstraintSetMaxForce, "Maximum force")
CP_NON_NEGATIVE_RULE(cpConstraintSetMaxBias, "Maximum bias")
// The step raises it to the power of the time step: an infinite one makes
// the joint's correction infinite.
CP_RULE(cpConstraintSetErrorBias, (const void*, cpFloat v),
        { return cp_rules::non_negative(v) && v < INFINITY ? nullptr : "Error bias must be finite and not negative"; })
CP_RULE(cpGearJointSetRatio, (cpConstraint*, cpFloat r),
        { return cp_rules::finite(r) && r != 0 ? nullptr : "Ratio must be finite and not zero"; })
CP_RULE(cpGearJointNew, (cpBody*, cpBody*, cpFloat phase, cpFloat r),
        { return cp_rules::finite(phase) ? CpRule<&cpGearJointSetRatio>::check(nullptr, r) : "Phase must be finite"; })

// The joints' constructors and setters: every number finite.
struct CpFiniteRule {
  template <class... A>
  static const char* check(const A&... a) {
    return (cp_rules::finite_arg(a) && ...) ? nullptr : "Arguments must be finite";
  }
};
#define CP_FINITE_ARGS(fn) \
  template <>              \
  struct CpRule<&fn> : CpFiniteRule {};
CP_FINITE_ARGS(cpPinJointNew)
CP_FINITE_ARGS(cpPinJointSetAnchorA)
CP_FINITE_ARGS(cpPinJointSetAnchorB)
CP_FINITE_ARGS(cpPinJointSetDist)
CP_FINITE_ARGS(cpSlideJointNew)
CP_FINITE_ARGS(cpSlideJointSetAnchorA)
CP_FINITE_ARGS(cpSlideJointSetAnchorB)
CP_FINITE_ARGS(cpSlideJointSetMin)
CP_FINITE_ARGS(cpSlideJointSetMax)
CP_FINITE_ARGS(cpPivotJointNew)
CP_FINITE_ARGS(cpPivotJointNew2)
CP_FINITE_ARGS(cpPivotJointSetAnchorA)
CP_FINITE_ARGS(cpPivotJointSetAnchorB)
CP_FINITE_ARGS(cpGrooveJointNew)
CP_FINITE_ARGS(cpGrooveJointSetGrooveA)
CP_FINITE_ARGS(cpGrooveJointSetGrooveB)
CP_FINITE_ARGS(cpGrooveJointSetAnchorB)
CP_FINITE_ARGS(cpDampedSpringNew)
CP_FINITE_ARGS(cpDampedSpringSetAnchorA)
CP_FINITE_ARGS(cpDampedSpringSetAnchorB)
CP_FINITE_ARGS(cpDampedSpringSetRestLength)
CP_FINITE_ARGS(cpDampedSpringSetStiffness)
CP_FINITE_ARGS(cpDampedSpringSetDamping)
CP_FINITE_ARGS(cpDampedRotarySpringNew)
CP_FINITE_ARGS(cpDampedRotarySpringSetRestAngle)
CP_FINITE_ARGS(cpDampedRotarySpringSetStiffness)
CP_FINITE_ARGS(cpDampedRotarySpringSetDamping)
CP_FINITE_ARGS(cpRotaryLimitJointNew)
CP_FINITE_ARGS(cpRotaryLimitJointSetMin)
CP_FINITE_ARGS(cpRotaryLimitJointSetMax)
CP_FINITE_ARGS(cpRatchetJointNew)
CP_FINITE_ARGS(cpRatchetJointSetAngle)
CP_FINITE_ARGS(cpRatchetJointSetPhase)
CP_FINITE_ARGS(cpRatchetJointSetRatchet)
CP_FINITE_ARGS(cpGearJointSetPhase)
CP_FINITE_ARGS(cpSimpleMotorNew)
CP_FINITE_ARGS(cpSimpleMotorSetRate)
#undef CP_FINITE_ARGS
