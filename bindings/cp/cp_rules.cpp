// The rules that look past their own arguments: at a step, at a change of
// membership, type, mass or sleep, and at what a joint needs of its bodies.
// Each mirrors what a later step, removal or teardown of Chipmunk stops the
// process for (see the probe tests).

#include <chipmunk/chipmunk_structs.h>

#include "bindings/cp/cp_rules.h"

namespace cp_rules {

namespace {

const char* const kLocked = "The space is locked during a step or query";

// What a step's solving multiplies a body's position and velocity by (time
// steps, inverse masses, stiffness, elasticity, the ratio of two steps, its
// iterations) stays finite in doubles for values up to this; a script's own
// numbers are single precision, far below it.
constexpr cpFloat kSolvable = 1e60;
bool solvable(cpFloat x) { return std::fabs(x) <= kSolvable; }
bool solvable(cpVect v) { return solvable(v.x) && solvable(v.y); }

// ---- Joints

// What a joint's solving uses of a body: its inverse mass and moment, and
// its centre of gravity (the lever arms of its anchors start there).
struct Inertia {
  cpFloat mInv, iInv;
  cpVect cog;
};
Inertia inertia_of(const cpBody* b) { return {b->m_inv, b->i_inv, b->cog}; }

enum class Solve { Linear, Matrix, Rotary };

Solve solve_of(const cpConstraint* c) {
  if (cpConstraintIsPivotJoint(c) || cpConstraintIsGrooveJoint(c)) return Solve::Matrix;
  if (cpConstraintIsPinJoint(c) || cpConstraintIsSlideJoint(c) || cpConstraintIsDampedSpring(c)) return Solve::Linear;
  return Solve::Rotary;
}

// A joint as its next step will solve it: its bodies and, for a pivot or a
// groove, the anchors the lever arms reach (a groove's first arm ends
// somewhere along the groove, so at most as far as its farther end).
struct JointView {
  Solve solve;
  const cpBody* bodyA;
  const cpBody* bodyB;
  Inertia a, b;
  cpVect anchorsA[2];
  int countA = 0;
  cpVect anchorB = cpvzero;
};

JointView view_of(const cpConstraint* c) {
  JointView j;
  j.solve = solve_of(c);
  j.bodyA = cpConstraintGetBodyA(c);
  j.bodyB = cpConstraintGetBodyB(c);
  j.a = inertia_of(j.bodyA);
  j.b = inertia_of(j.bodyB);
  if (cpConstraintIsPivotJoint(c)) {
    j.anchorsA[0] = cpPivotJointGetAnchorA(c);
    j.countA = 1;
    j.anchorB = cpPivotJointGetAnchorB(c);
  } else if (cpConstraintIsGrooveJoint(c)) {
    j.anchorsA[0] = cpGrooveJointGetGrooveA(c);
    j.anchorsA[1] = cpGrooveJointGetGrooveB(c);
    j.countA = 2;
    j.anchorB = cpGrooveJointGetAnchorB(c);
  }
  return j;
}

// A pivot or groove inverts a 2x2 matrix whose determinant is at least
// m * (m + l) (m the inverse masses, l the lever terms), computed as the
// difference of two products near l squared: once l outgrows m by about
// 2^50 rounding makes it zero and the step aborts. This keeps a wide margin.
constexpr cpFloat kMaxLeverRatio = 1099511627776.0;  // 2^40

const char* judge(const JointView& j) {
  // A body without mass or moment is refused by the step itself.
  if (!finite(j.a.mInv) || !finite(j.a.iInv) || !finite(j.b.mInv) || !finite(j.b.iInv)) return nullptr;
  if (j.solve == Solve::Rotary)
    return j.a.iInv + j.b.iInv > 0 ? nullptr : "A rotary joint in the space joins two bodies that cannot turn";
  cpFloat mSum = j.a.mInv + j.b.mInv;
  if (!(mSum > 0)) return "A joint in the space joins two bodies that cannot move";
  if (j.solve == Solve::Linear) return nullptr;
  cpFloat armA = 0;
  for (int i = 0; i < j.countA; ++i) armA = cpfmax(armA, cpvlengthsq(cpvsub(j.anchorsA[i], j.a.cog)));
  cpFloat armB = cpvlengthsq(cpvsub(j.anchorB, j.b.cog));
  cpFloat lever = j.a.iInv * armA + j.b.iInv * armB;
  return lever <= kMaxLeverRatio * mSum ? nullptr
                                        : "A pivot or groove joint in the space reaches too far for its bodies' masses";
}

// Every joint of the body in a space, judged with the body as `after`.
const char* judge_joints_of(cpBody* body, Inertia after) {
  struct Scan {
    const cpBody* body;
    Inertia after;
    const char* why;
  } scan{body, after, nullptr};
  cpBodyEachConstraint(
      body,
      [](cpBody*, cpConstraint* c, void* data) {
        auto* s = static_cast<Scan*>(data);
        if (s->why || !cpConstraintGetSpace(c)) return;
        JointView j = view_of(c);
        if (j.bodyA == s->body) j.a = s->after;
        if (j.bodyB == s->body) j.b = s->after;
        s->why = judge(j);
      },
      &scan);
  return scan.why;
}

// ---- Membership

// Whether the body is in a space other than `space`, or in none while
// dynamic: a dynamic body outside the space its shape or joint is in is
// joined into that space's contact graph and left there.
const char* placed(cpSpace* space, const cpBody* body) {
  cpSpace* own = cpBodyGetSpace(const_cast<cpBody*>(body));
  if (own == space) return nullptr;
  if (own) return "The body is in another space";
  return dynamic(body) ? "Add the dynamic body to the space first" : nullptr;
}

// Whether every shape and joint of the body that is in a space is in
// `space` (with null: whether none is in any).
bool members_in(cpBody* body, cpSpace* space) {
  struct Scan {
    cpSpace* space;
    bool ok;
    void see(cpSpace* in) { ok = ok && (!in || in == space); }
  } scan{space, true};
  cpBodyEachShape(
      body, [](cpBody*, cpShape* s, void* data) { static_cast<Scan*>(data)->see(cpShapeGetSpace(s)); }, &scan);
  cpBodyEachConstraint(
      body, [](cpBody*, cpConstraint* c, void* data) { static_cast<Scan*>(data)->see(cpConstraintGetSpace(c)); },
      &scan);
  return scan.ok;
}

// During a step the space integrates its awake dynamic bodies after the
// callbacks that may change them: each must keep a positive mass and moment.
const char* keeps_mass(const cpBody* body, cpFloat m, cpFloat i) {
  cpSpace* space = cpBodyGetSpace(const_cast<cpBody*>(body));
  if (!dynamic(body) || !space || !cpSpaceIsLocked(space) || (m > 0 && i > 0)) return nullptr;
  return "A body keeps a positive mass and moment during a step";
}

const char* state_finite(const cpBody* b) {
  return finite(b->p) && finite(b->v) && finite(b->f) && finite(b->a) && finite(b->w) && finite(b->t)
             ? nullptr
             : "A body in the space has a state that is not finite";
}

}  // namespace

// ---- Steps

const char* velocity_update(const cpBody* b, cpVect gravity, cpFloat damping, cpFloat dt) {
  // Chipmunk's own integration, on the same numbers.
  cpVect v = cpvadd(cpvmult(b->v, damping), cpvmult(cpvadd(gravity, cpvmult(b->f, b->m_inv)), dt));
  cpFloat w = b->w * damping + b->t * b->i_inv * dt;
  return solvable(v) && solvable(w) ? nullptr : "A body's velocity would leave the range a step can solve";
}

const char* position_update(const cpBody* b, cpFloat dt) {
  cpVect p = cpvadd(b->p, cpvmult(cpvadd(b->v, b->v_bias), dt));
  cpFloat a = b->a + (b->w + b->w_bias) * dt;
  return solvable(p) && solvable(a) ? nullptr : "A body's position would leave the range a step can solve";
}

const char* space_step(cpSpace* space, cpFloat dt) {
  if (!(dt >= 0 && dt < INFINITY)) return "Time step must be finite and not negative";
  if (cpSpaceIsLocked(space)) return kLocked;
  // The step scales every velocity by it, and a callback may first set any
  // velocity a script can give.
  cpFloat damping = cpfpow(cpSpaceGetDamping(space), dt);
  if (!solvable(damping * FLT_MAX)) return "The space's damping raised to the time step is not finite";
  struct Check {
    cpVect gravity;
    cpFloat damping, dt;
    const char* why = nullptr;
  } check{cpSpaceGetGravity(space), damping, dt};
  auto judgeJoint = [](cpConstraint* c, void* data) {
    auto* check = static_cast<Check*>(data);
    if (!check->why) check->why = judge(view_of(c));
  };
  // Sleeping bodies too: a contact or a change wakes them inside a step.
  cpSpaceEachBody(
      space,
      [](cpBody* b, void* data) {
        auto* c = static_cast<Check*>(data);
        cpBodyType type = cpBodyGetType(b);
        if (c->why || type == CP_BODY_TYPE_STATIC) return;
        if (type == CP_BODY_TYPE_DYNAMIC &&
            (!(cpBodyGetMass(b) > 0 && cpBodyGetMass(b) < INFINITY) || !(cpBodyGetMoment(b) > 0))) {
          c->why = "A dynamic body in the space lacks a positive mass and moment";
          return;
        }
        if ((c->why = state_finite(b))) return;
        if ((c->why = position_update(b, c->dt))) return;
        if (type == CP_BODY_TYPE_DYNAMIC && (c->why = velocity_update(b, c->gravity, c->damping, c->dt))) return;
        // A sleeping body's joints are off the space's list until it wakes.
        if (cpBodyIsSleeping(b))
          cpBodyEachConstraint(
              b,
              [](cpBody*, cpConstraint* j, void* data) {
                auto* c = static_cast<Check*>(data);
                if (!c->why) c->why = judge(view_of(j));
              },
              data);
      },
      &check);
  if (!check.why) cpSpaceEachConstraint(space, judgeJoint, &check);
  return check.why;
}

// ---- Membership

const char* space_add_body(cpSpace* space, cpBody* body) {
  if (cpBodyGetSpace(body)) return "Already in a space";
  if (const char* why = unlocked(space)) return why;
  return members_in(body, space) ? nullptr : "A shape or joint of the body is in another space";
}

const char* space_add_shape(cpSpace* space, cpShape* shape) {
  if (cpShapeGetSpace(shape)) return "Already in a space";
  if (const char* why = unlocked(space)) return why;
  return placed(space, cpShapeGetBody(shape));
}

const char* space_add_constraint(cpSpace* space, cpConstraint* c) {
  if (cpConstraintGetSpace(c)) return "Already in a space";
  if (const char* why = unlocked(space)) return why;
  if (const char* why = placed(space, cpConstraintGetBodyA(c))) return why;
  if (const char* why = placed(space, cpConstraintGetBodyB(c))) return why;
  return judge(view_of(c));
}

const char* space_remove_body(cpSpace* space, cpBody* body) {
  if (body == cpSpaceGetStaticBody(space) || !cpSpaceContainsBody(space, body)) return "The body is not in this space";
  if (const char* why = unlocked(space)) return why;
  // A shape or joint left in the space would keep the body in its contact
  // and sleeping graph outside the space: later steps could put it to sleep
  // where nothing can wake or remove it.
  return members_in(body, nullptr) ? nullptr : "Remove the body's shapes and constraints from the space first";
}

// ---- Bodies

const char* body_set_type(cpBody* body, cpBodyType type) {
  cpSpace* space = cpBodyGetSpace(body);
  if (type == cpBodyGetType(body)) return nullptr;
  // The space lists its own static body nowhere: as anything else it would
  // be listed, and its removal at the space's end refused.
  if (space && cpSpaceGetStaticBody(space) == body) return "A space's static body stays static";
  // The type moves the body's shapes between the indexes of its own space.
  if (!members_in(body, space)) return "A shape or joint of the body is in a space the body is not in";
  if (type == CP_BODY_TYPE_DYNAMIC) return nullptr;  // its mass comes from its shapes; the step judges it
  return judge_joints_of(body, Inertia{0, 0, body->cog});
}

const char* body_set_mass(cpBody* body, cpFloat mass) {
  if (const char* why = keeps_mass(body, mass, body->i)) return why;
  return judge_joints_of(body, Inertia{1 / mass, body->i_inv, body->cog});
}

const char* body_set_moment(cpBody* body, cpFloat moment) {
  if (const char* why = keeps_mass(body, body->m, moment)) return why;
  return judge_joints_of(body, Inertia{body->m_inv, 1 / moment, body->cog});
}

const char* body_set_center_of_gravity(cpBody* body, cpVect cog) {
  return judge_joints_of(body, Inertia{body->m_inv, body->i_inv, cog});
}

const char* shape_set_mass(cpShape* shape, cpFloat mass) {
  cpBody* body = cpShapeGetBody(shape);
  if (!body || !dynamic(body)) return nullptr;
  // Chipmunk sums the masses of the shapes in the body's list again (the
  // shape itself only when it is in a space).
  struct Sum {
    const cpShape* changed;
    cpFloat mass;
    cpFloat m = 0, i = 0;
    cpVect cog = cpvzero;
  } sum{shape, mass};
  cpBodyEachShape(
      body,
      [](cpBody*, cpShape* s, void* data) {
        auto* sum = static_cast<Sum*>(data);
        const cpShapeMassInfo& info = s->massInfo;
        cpFloat m = s == sum->changed ? sum->mass : info.m;
        if (!(m > 0)) return;
        cpFloat total = sum->m + m;
        sum->i += m * info.i + cpvdistsq(sum->cog, info.cog) * (m * sum->m) / total;
        sum->cog = cpvlerp(sum->cog, info.cog, m / total);
        sum->m = total;
      },
      &sum);
  if (const char* why = keeps_mass(body, sum.m, sum.i)) return why;
  return judge_joints_of(body, Inertia{1 / sum.m, 1 / sum.i, sum.cog});
}

// ---- Joints

const char* pivot_set_anchor(cpConstraint* joint, cpVect anchor, bool onA) {
  if (!cpConstraintGetSpace(joint)) return nullptr;
  JointView j = view_of(joint);
  (onA ? j.anchorsA[0] : j.anchorB) = anchor;
  return judge(j);
}

const char* groove_set(cpConstraint* joint, cpVect grooveA, cpVect grooveB, cpVect anchorB) {
  if (!cpConstraintGetSpace(joint)) return nullptr;
  JointView j = view_of(joint);
  j.anchorsA[0] = grooveA;
  j.anchorsA[1] = grooveB;
  j.anchorB = anchorB;
  return judge(j);
}

// ---- Sleep

const char* body_sleep(cpBody* body, cpBody* group) {
  if (!dynamic(body)) return "Only a dynamic body can sleep";
  cpSpace* space = cpBodyGetSpace(body);
  if (!space) return "The body is in no space";
  if (cpSpaceIsLocked(space)) return kLocked;
  if (!(cpSpaceGetSleepTimeThreshold(space) < INFINITY)) return "Sleeping is not enabled on the space";
  if (group && !cpBodyIsSleeping(group)) return "The group body is not sleeping";
  if (group && cpBodyGetSpace(group) != space) return "The group body is in another space";
  cpBody* root = group ? group->sleeping.root : nullptr;
  // Asleep already: Chipmunk lets it be only when the group is its own.
  if (cpBodyIsSleeping(body)) return body->sleeping.root == root ? nullptr : "The body sleeps in another group";
  // Woken by the step, it must be one the step can move.
  if (!(body->m > 0 && body->m < INFINITY) || !(body->i > 0))
    return "Only a body with a positive mass and moment can sleep";
  // Touching or jointed to a body outside its group, it is woken before the
  // next step (cp_space_step_begins).
  return state_finite(body);
}

bool any_sleeping(cpSpace* space) { return space->sleepingComponents->num > 0; }

}  // namespace cp_rules
