#pragma once
// What Chipmunk would stop the process for, at once or at a later step or
// teardown, refused before the call: one rule per guarded Chipmunk function,
// given the converted (narrowed) arguments, keyed by the function itself so
// the class methods and the flat functions share it. A rule gives the
// refusal's message, or null to go on. Most rules mirror an assertion of the
// library (see the probe tests); the others keep a space out of states its
// later steps, removals or teardown cannot handle: where a shape or joint
// may be while its body is elsewhere, what may sleep and with whom, what a
// joint needs of its bodies, and what a step would make of every body.

#include <chipmunk/chipmunk.h>

#include <cfloat>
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
// The solver's passes per step: each costs a pass over every contact and
// joint, so a count near the int range would never end a frame.
constexpr int kMaxIterations = 1000;
// Chipmunk keeps a 32 KiB contact buffer for every step of persistence: the
// steps it is given are bounded, what the script set is read back. At 0 it
// would pool each contact in the step that uses it, still listed by the
// bodies (a shape's removal then misses it, a later contact reuses it):
// Chipmunk is given at least 1.
constexpr unsigned kMinCollisionPersistence = 1;
constexpr unsigned kMaxCollisionPersistence = 100;

// A step: every body that may move in it (asleep or awake) sane, with a
// positive mass and moment when dynamic, and within what the step can solve
// after its integration; the damping over the step finite; every joint
// solvable.
const char* space_step(cpSpace* space, cpFloat dt);
// What a body's own integration would make of it.
const char* velocity_update(const cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt);
const char* position_update(const cpBody* body, cpFloat dt);
// Membership: a shape or joint joins the space its bodies are in (a static
// or kinematic body may also be in none), and a body joins the space its
// shapes and joints are already in.
const char* space_add_body(cpSpace* space, cpBody* body);
const char* space_add_shape(cpSpace* space, cpShape* shape);
const char* space_add_constraint(cpSpace* space, cpConstraint* constraint);
// A member body leaves only once none of its shapes or joints is in the space.
const char* space_remove_body(cpSpace* space, cpBody* body);
// A type change keeps the space's own static body static, the body's shapes
// and joints in its own space, and every joint of the body solvable.
const char* body_set_type(cpBody* body, cpBodyType type);
// A change of mass, moment or centre keeps every joint of the body solvable
// and, during a step, a positive mass and moment.
const char* body_set_mass(cpBody* body, cpFloat mass);
const char* body_set_moment(cpBody* body, cpFloat moment);
const char* body_set_center_of_gravity(cpBody* body, cpVect cog);
// A shape's mass sets its body's mass, moment and centre again from all its
// shapes: the same for the body that results.
const char* shape_set_mass(cpShape* shape, cpFloat mass);
// A joint's new anchor keeps it solvable.
const char* pivot_set_anchor(cpConstraint* joint, cpVect anchor, bool onA);
const char* groove_set(cpConstraint* joint, cpVect grooveA, cpVect grooveB, cpVect anchorB);
// Sleep: a sane dynamic body of a space that sleeps, with a positive mass
// and moment, in a group of the same space.
const char* body_sleep(cpBody* body, cpBody* group);
bool any_sleeping(cpSpace* space);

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
  if (const char* why = cp_rules::mass(m)) return why;
  return cp_rules::body_set_mass(b, m);
})
// A static or kinematic body's moment stays infinite: a finite one would
// let contacts and joints turn it.
CP_RULE(cpBodySetMoment, (cpBody * b, cpFloat i), {
  if (!cp_rules::dynamic(b)) return "Only a dynamic body has a moment to set";
  if (const char* why = cp_rules::moment(i)) return why;
  return cp_rules::body_set_moment(b, i);
})
CP_FINITE_RULE(cpBodySetPosition, cpVect, "Position")
CP_FINITE_RULE(cpBodySetVelocity, cpVect, "Velocity")
CP_FINITE_RULE(cpBodySetForce, cpVect, "Force")
CP_RULE(cpBodySetCenterOfGravity, (cpBody * b, cpVect cog), {
  if (!cp_rules::finite(cog)) return "Centre of gravity must be finite";
  return cp_rules::body_set_center_of_gravity(b, cog);
})
CP_FINITE_RULE(cpBodySetAngle, cpFloat, "Angle")
CP_FINITE_RULE(cpBodySetAngularVelocity, cpFloat, "Angular velocity")
CP_FINITE_RULE(cpBodySetTorque, cpFloat, "Torque")
CP_RULE(cpBodySetType, (cpBody * b, cpBodyType type), {
  if (type != CP_BODY_TYPE_DYNAMIC && type != CP_BODY_TYPE_KINEMATIC && type != CP_BODY_TYPE_STATIC)
    return "Unknown body type";
  if (const char* why = cp_rules::unlocked(cpBodyGetSpace(b))) return why;
  return cp_rules::body_set_type(b, type);
})
CP_RULE(cpBodyActivateStatic, (cpBody * b, cpShape*),
        { return cpBodyGetType(b) == CP_BODY_TYPE_STATIC ? nullptr : "Only a static body can be activated as static"; })
CP_RULE(cpBodySleepWithGroup, (cpBody * b, cpBody* group), { return cp_rules::body_sleep(b, group); })
CP_RULE(cpBodySleep, (cpBody * b), { return cp_rules::body_sleep(b, nullptr); })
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
  if (!cp_rules::finite(g) || !cp_rules::finite(damping) || !cp_rules::finite(dt)) return "Arguments must be finite";
  return cp_rules::velocity_update(b, g, damping, dt);
})
CP_RULE(cpBodyUpdatePosition, (cpBody * b, cpFloat dt), {
  if (!cp_rules::finite(dt)) return "Time step must be finite";
  return cp_rules::position_update(b, dt);
})

// Shapes.
CP_NON_NEGATIVE_RULE(cpShapeSetFriction, "Friction")
// A contact's restitution is the product of its shapes' elasticities: an
// infinite one would make a bounce infinitely fast.
CP_RULE(cpShapeSetElasticity, (const void*, cpFloat e),
        { return cp_rules::non_negative(e) && e < INFINITY ? nullptr : "Elasticity must be finite and not negative"; })
CP_RULE(cpShapeSetMass, (cpShape * s, cpFloat m), {
  if (const char* why = cp_rules::mass(m)) return why;
  return cp_rules::shape_set_mass(s, m);
})
CP_RULE(cpShapeSetDensity, (cpShape * s, cpFloat d), {
  if (const char* why = cp_rules::mass(d)) return why;
  if (const char* why = cp_rules::mass(d * cpShapeGetArea(s))) return why;
  return cp_rules::shape_set_mass(s, d * cpShapeGetArea(s));
})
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
// A wildcard call runs a handler of the arbiter's own space.
namespace cp_rules {
inline const char* arbiter_space(cpArbiter* arb, cpSpace* space) {
  cpBody *a, *b;
  cpArbiterGetBodies(arb, &a, &b);
  return cpBodyGetSpace(a) == space || cpBodyGetSpace(b) == space ? nullptr : "The arbiter is not of this space";
}
}  // namespace cp_rules
#define CP_WILDCARD_RULE(fn) CP_RULE(fn, (cpArbiter * a, cpSpace * s), { return cp_rules::arbiter_space(a, s); })
CP_WILDCARD_RULE(cpArbiterCallWildcardBeginA)
CP_WILDCARD_RULE(cpArbiterCallWildcardBeginB)
CP_WILDCARD_RULE(cpArbiterCallWildcardPreSolveA)
CP_WILDCARD_RULE(cpArbiterCallWildcardPreSolveB)
CP_WILDCARD_RULE(cpArbiterCallWildcardPostSolveA)
CP_WILDCARD_RULE(cpArbiterCallWildcardPostSolveB)
CP_WILDCARD_RULE(cpArbiterCallWildcardSeparateA)
CP_WILDCARD_RULE(cpArbiterCallWildcardSeparateB)
#undef CP_WILDCARD_RULE
// Set from a callback for the contact's solving: NaN would spread to both bodies.
CP_NON_NEGATIVE_RULE(cpArbiterSetFriction, "Friction")
CP_RULE(cpArbiterSetRestitution, (const void*, cpFloat e),
        { return cp_rules::non_negative(e) && e < INFINITY ? nullptr : "Restitution must be finite and not negative"; })
CP_FINITE_RULE(cpArbiterSetSurfaceVelocity, cpVect, "Surface velocity")

// Spaces.
CP_RULE(cpSpaceSetIterations, (cpSpace*, int n),
        { return n > 0 && n <= cp_rules::kMaxIterations ? nullptr : "Iterations must be between 1 and 1000"; })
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
CP_RULE(cpSpaceAddBody, (cpSpace * s, cpBody* b), { return cp_rules::space_add_body(s, b); })
CP_RULE(cpSpaceAddShape, (cpSpace * s, cpShape* sh), { return cp_rules::space_add_shape(s, sh); })
CP_RULE(cpSpaceAddConstraint, (cpSpace * s, cpConstraint* c), { return cp_rules::space_add_constraint(s, c); })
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

// Calls replaced by what the space does instead (cp_manual.cpp), their
// arguments judged as the originals': the spatial hash; a second sleep,
// which does nothing; a type change, a shape's removal and switching
// sleeping off, which wake first; the collision persistence, which Chipmunk
// is given bounded and the getter reads back as set.
void cp_space_use_spatial_hash(cpSpace* space, cpFloat dim, int count);
template <>
struct CpRule<&cp_space_use_spatial_hash> : CpRule<&cpSpaceUseSpatialHash> {};
void cp_body_sleep(cpBody* body);
void cp_body_sleep_with_group(cpBody* body, cpBody* group);
CP_RULE(cp_body_sleep_with_group, (cpBody * b, cpBody* group),
        { return cpBodyIsSleeping(b) && !group ? nullptr : cp_rules::body_sleep(b, group); })
CP_RULE(cp_body_sleep, (cpBody * b), { return CpRule<&cp_body_sleep_with_group>::check(b, nullptr); })
// A type change wakes a sleeping body first: Chipmunk wakes it only while
// it is dynamic, after the change, and so leaves it listed asleep. A change
// to or from static also wakes the bodies asleep against it first.
void cp_body_set_type(cpBody* body, cpBodyType type);
template <>
struct CpRule<&cp_body_set_type> : CpRule<&cpBodySetType> {};
// A shape leaving wakes the bodies asleep against it first, as Chipmunk
// does only for a static body's shape.
void cp_space_remove_shape(cpSpace* space, cpShape* shape);
template <>
struct CpRule<&cp_space_remove_shape> : CpRule<&cpSpaceRemoveShape> {};
void cp_space_set_collision_persistence(cpSpace* space, cpTimestamp value);
cpTimestamp cp_space_get_collision_persistence(const cpSpace* space);
// Sleeping switched off wakes every sleeping body first: a contact with one
// would otherwise be threaded onto it in every later step. During a step the
// contacts it has made with them already are threaded so. A threshold of 0
// is given as the smallest positive one, which keeps kinematic bodies awake.
void cp_space_set_sleep_time_threshold(cpSpace* space, cpFloat threshold);
CP_RULE(cp_space_set_sleep_time_threshold, (cpSpace * s, cpFloat t), {
  if (const char* why = CpRule<&cpSpaceSetSleepTimeThreshold>::check(s, t)) return why;
  return t == INFINITY && cpSpaceIsLocked(s) && cp_rules::any_sleeping(s)
             ? "Sleeping cannot be switched off during a step while bodies sleep"
             : nullptr;
})

// Constraints.
CP_NON_NEGATIVE_RULE(cpConstraintSetMaxForce, "Maximum force")
CP_NON_NEGATIVE_RULE(cpConstraintSetMaxBias, "Maximum bias")
// The step raises it to the power of the time step: an infinite one makes
// the joint's correction infinite.
CP_RULE(cpConstraintSetErrorBias, (const void*, cpFloat v),
        { return cp_rules::non_negative(v) && v < INFINITY ? nullptr : "Error bias must be finite and not negative"; })
CP_RULE(cpGearJointSetRatio, (cpConstraint*, cpFloat r),
        { return cp_rules::finite(r) && r != 0 ? nullptr : "Ratio must be finite and not zero"; })
// A joint joins two bodies: one joined to itself breaks its body's list of
// joints, which the joint's removal then follows into freed memory.
namespace cp_rules {
inline const char* two_bodies(const cpBody* a, const cpBody* b) {
  return a != b ? nullptr : "A joint joins two different bodies";
}
}  // namespace cp_rules
CP_RULE(cpGearJointNew, (cpBody * a, cpBody* b, cpFloat phase, cpFloat r), {
  if (const char* why = cp_rules::two_bodies(a, b)) return why;
  return cp_rules::finite(phase) ? CpRule<&cpGearJointSetRatio>::check(nullptr, r) : "Phase must be finite";
})

// The joints' setters: every number finite.
struct CpFiniteRule {
  template <class... A>
  static const char* check(const A&... a) {
    return (cp_rules::finite_arg(a) && ...) ? nullptr : "Arguments must be finite";
  }
};
// Their constructors: two bodies, every number finite.
struct CpJointNewRule {
  template <class... A>
  static const char* check(const cpBody* a, const cpBody* b, const A&... rest) {
    if (const char* why = cp_rules::two_bodies(a, b)) return why;
    return CpFiniteRule::check(rest...);
  }
};
#define CP_FINITE_ARGS(fn) \
  template <>              \
  struct CpRule<&fn> : CpFiniteRule {};
#define CP_JOINT_NEW(fn) \
  template <>            \
  struct CpRule<&fn> : CpJointNewRule {};
CP_JOINT_NEW(cpPinJointNew)
CP_FINITE_ARGS(cpPinJointSetAnchorA)
CP_FINITE_ARGS(cpPinJointSetAnchorB)
CP_FINITE_ARGS(cpPinJointSetDist)
CP_JOINT_NEW(cpSlideJointNew)
CP_FINITE_ARGS(cpSlideJointSetAnchorA)
CP_FINITE_ARGS(cpSlideJointSetAnchorB)
CP_FINITE_ARGS(cpSlideJointSetMin)
CP_FINITE_ARGS(cpSlideJointSetMax)
CP_JOINT_NEW(cpPivotJointNew)
CP_JOINT_NEW(cpPivotJointNew2)
// A pivot or groove is solved by inverting a matrix its anchors enter.
CP_RULE(cpPivotJointSetAnchorA, (cpConstraint * c, cpVect v),
        { return cp_rules::finite(v) ? cp_rules::pivot_set_anchor(c, v, true) : "Arguments must be finite"; })
CP_RULE(cpPivotJointSetAnchorB, (cpConstraint * c, cpVect v),
        { return cp_rules::finite(v) ? cp_rules::pivot_set_anchor(c, v, false) : "Arguments must be finite"; })
CP_JOINT_NEW(cpGrooveJointNew)
CP_RULE(cpGrooveJointSetGrooveA, (cpConstraint * c, cpVect v), {
  if (!cp_rules::finite(v)) return "Arguments must be finite";
  return cp_rules::groove_set(c, v, cpGrooveJointGetGrooveB(c), cpGrooveJointGetAnchorB(c));
})
CP_RULE(cpGrooveJointSetGrooveB, (cpConstraint * c, cpVect v), {
  if (!cp_rules::finite(v)) return "Arguments must be finite";
  return cp_rules::groove_set(c, cpGrooveJointGetGrooveA(c), v, cpGrooveJointGetAnchorB(c));
})
CP_RULE(cpGrooveJointSetAnchorB, (cpConstraint * c, cpVect v), {
  if (!cp_rules::finite(v)) return "Arguments must be finite";
  return cp_rules::groove_set(c, cpGrooveJointGetGrooveA(c), cpGrooveJointGetGrooveB(c), v);
})
CP_FINITE_ARGS(cpDampedSpringSetAnchorA)
CP_FINITE_ARGS(cpDampedSpringSetAnchorB)
CP_FINITE_ARGS(cpDampedSpringSetRestLength)
CP_FINITE_ARGS(cpDampedSpringSetStiffness)
CP_FINITE_ARGS(cpDampedRotarySpringSetRestAngle)
CP_FINITE_ARGS(cpDampedRotarySpringSetStiffness)
// A spring's damping is raised to e^(damping * step): a negative one makes
// its correction infinite.
#define CP_SPRING_DAMPING(fn)           \
  CP_RULE(fn, (const void*, cpFloat d), \
          { return cp_rules::non_negative(d) && d < INFINITY ? nullptr : "Damping must be finite and not negative"; })
CP_SPRING_DAMPING(cpDampedSpringSetDamping)
CP_SPRING_DAMPING(cpDampedRotarySpringSetDamping)
#undef CP_SPRING_DAMPING
CP_RULE(cpDampedSpringNew, (cpBody * a, cpBody* b, cpVect anchorA, cpVect anchorB, cpFloat rest, cpFloat k, cpFloat d),
        {
          if (const char* why = CpJointNewRule::check(a, b, anchorA, anchorB, rest, k, d)) return why;
          return cp_rules::non_negative(d) ? nullptr : "Damping must be finite and not negative";
        })
CP_RULE(cpDampedRotarySpringNew, (cpBody * a, cpBody* b, cpFloat rest, cpFloat k, cpFloat d), {
  if (const char* why = CpJointNewRule::check(a, b, rest, k, d)) return why;
  return cp_rules::non_negative(d) ? nullptr : "Damping must be finite and not negative";
})
CP_JOINT_NEW(cpRotaryLimitJointNew)
CP_FINITE_ARGS(cpRotaryLimitJointSetMin)
CP_FINITE_ARGS(cpRotaryLimitJointSetMax)
CP_JOINT_NEW(cpRatchetJointNew)
CP_FINITE_ARGS(cpRatchetJointSetAngle)
CP_FINITE_ARGS(cpRatchetJointSetPhase)
CP_FINITE_ARGS(cpRatchetJointSetRatchet)
CP_FINITE_ARGS(cpGearJointSetPhase)
CP_JOINT_NEW(cpSimpleMotorNew)
CP_FINITE_ARGS(cpSimpleMotorSetRate)
#undef CP_FINITE_ARGS
#undef CP_JOINT_NEW
