// Random sequences of physics calls as the bindings make them (each judged
// by its rule first, stepped as a bound step, some from inside collision
// callbacks), each played in a forked child: Chipmunk's own checks abort
// the child, and after every call the spaces' body, sleep and joint lists
// are checked whole. FZ_FROM/FZ_COUNT/FZ_OPS widen a run; FZ_ONE=<seed>
// plays one seed with its trace.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bindings/cp/cp_rules.h"
#include "bindings/cp/cp_space.h"

namespace {

// Plays seeded random Chipmunk calls over two spaces and aborts the process once the spaces' lists
// disagree with their bodies. run sets up one Fz, which holds the random state and what was made
// so far, and calls op for one move at a time. Collision callbacks reach the same Fz through g_fz
// and may play further moves in mid-step. The graph checks follow each outermost move, when no
// space is stepping, and endAll wakes, checks and empties the spaces. A range of seeds runs in
// forked children, and a failed seed is replayed with its trace.
bool inArr(cpArray* a, void* x) {
  for (int i = 0; i < a->num; ++i)
    if (a->arr[i] == x) return true;
  return false;
}
// Contact-graph invariants outside a step.
const char* graphBroken(cpSpace* s) {
  // Chipmunk parks bodies woken during a step in this list and takes them back in when the space
  // unlocks, so entries are normal inside a callback but not here.
  if (s->rousedBodies->num) return "roused not empty";
  for (int i = 0; i < s->constraints->num; ++i)
    for (int j = i + 1; j < s->constraints->num; ++j)
      if (s->constraints->arr[i] == s->constraints->arr[j]) return "joint listed twice";
  for (int i = 0; i < s->constraints->num; ++i)
    if (((cpConstraint*)s->constraints->arr[i])->space != s) return "joint listed of another space";
  for (int i = 0; i < s->dynamicBodies->num; ++i) {
    auto* b = (cpBody*)s->dynamicBodies->arr[i];
    // The root and next links belong to sleeping groups alone; waking a body must clear both, or
    // it would still count as asleep while being simulated.
    if (b->sleeping.root || b->sleeping.next) return "awake body with root/next";
    if (cpBodyGetType(b) == CP_BODY_TYPE_STATIC) return "static in dynamicBodies";
    if (b->space != s) return "awake body of another space";
  }
  for (int i = 0; i < s->staticBodies->num; ++i) {
    auto* b = (cpBody*)s->staticBodies->arr[i];
    if (cpBodyGetType(b) != CP_BODY_TYPE_STATIC) return "non-static in staticBodies";
    if (b->sleeping.root) return "static with root";
  }
  // Each entry is the root of one sleeping group. The group's other bodies are in no awake list
  // and are reached only through the sleeping.next links from that root.
  for (int i = 0; i < s->sleepingComponents->num; ++i) {
    auto* r = (cpBody*)s->sleepingComponents->arr[i];
    if (r->sleeping.root != r) return "root not its own root";
    int n = 0;
    for (cpBody* b = r; b; b = b->sleeping.next) {
      // A chain linked back into itself would never end; no run makes anywhere near 10000 bodies
      // by default, so passing that count means a cycle.
      if (++n > 10000) return "chain cycle";
      if (b->sleeping.root != r) return "chain body with other root";
      if (cpBodyGetType(b) != CP_BODY_TYPE_DYNAMIC) return "non-dynamic asleep";
      if (inArr(s->dynamicBodies, b)) return "sleeping body listed awake";
      if (b->space != s) return "sleeping body of another space";
      const char* bad = nullptr;
      // The callback has no captures, so that it converts to Chipmunk's plain function pointer; it
      // hands its finding back through the data pointer. A sleeping body keeps its arbiters, so a
      // shape that left the space must not remain in one.
      cpBodyEachArbiter(
          b,
          [](cpBody* body, cpArbiter* arb, void* d) {
            if (arb->a->space != body->space || arb->b->space != body->space)
              *(const char**)d = "sleeping body's arbiter with a shape out of the space";
          },
          &bad);
      if (bad) return bad;
    }
  }
  return nullptr;
}

// State of one seed's run. The vectors hold members whether or not they are in a space at the
// moment, and a freed one must be erased at once, since later moves pick from them blindly. Picks
// go by index and not by address, which lets a seed repeat the same moves in another process.
struct Fz {
  uint32_t st;
  bool log;
  std::vector<cpSpace*> spaces;
  std::vector<cpBody*> bodies;
  std::vector<cpShape*> shapes;
  std::vector<cpConstraint*> joints;
  // Callbacks being played at the moment, one inside another; it limits the nesting and indents
  // the trace.
  int depth = 0;
  bool ending = false;
  uint32_t r(uint32_t n) {
    // The product wraps at 32 bits by design, and the low 8 bits are dropped because they repeat
    // soonest in such a generator. n must not be 0. From seed 0 the state becomes 1013904223,
    // shifted 3960563, and % 29 gives 4: the first move is a shape removal, which returns as there
    // are no shapes yet.
    st = st * 1664525u + 1013904223u;
    return (st >> 8) % n;
  }
  template <class T>
  T pick(std::vector<T>& v) {
    // An empty list gives null without using up a random number, so callers test for null before
    // going on.
    return v.empty() ? nullptr : v[r(v.size())];
  }
  cpBody* anyBody() {
    // One pick in six is a space's own static body, which is not in bodies; otherwise the result
    // may be null while no body has been made.
    if (r(6) == 0) return cpSpaceGetStaticBody(spaces[r(spaces.size())]);
    return pick(bodies);
  }
  cpSpace* anySpace() { return spaces[r(spaces.size())]; }
  int idx(cpBody* b) {
    for (size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i] == b) return (int)i;
    // Static bodies get negative numbers in the trace: -1 for space 0 and -2 for space 1. -99
    // marks a body found in neither place.
    for (size_t i = 0; i < spaces.size(); ++i)
      if (cpSpaceGetStaticBody(spaces[i]) == b) return -1 - (int)i;
    return -99;
  }
  int sidx(cpSpace* s) {
    for (size_t i = 0; i < spaces.size(); ++i)
      if (spaces[i] == s) return (int)i;
    return -1;
  }
  void say(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    // Logging draws no random numbers, so a replay with the trace on makes the same moves as the
    // silent run.
    if (!log) return;
    va_list ap;
    va_start(ap, fmt);
    fprintf(stderr, "%*s", depth * 2, "");
    vfprintf(stderr, fmt, ap);
    fprintf(stderr, "\n");
    va_end(ap);
  }
  void step(cpSpace* s) {
    // Half of the draws are an ordinary frame; the others are very long steps or one close to
    // zero, to strain the solver and the sleep timers.
    cpFloat dts[] = {1.0 / 60, 1.0 / 60, 1.0 / 60, 0.5, 2, 1e-40};
    cpFloat dt = dts[r(6)];
    // A rule's check gives a true value when it refuses the call. That reading holds for the
    // checks throughout this struct.
    if (CpRule<&cpSpaceStep>::check(s, dt)) return;
    // Logged before the call, so that a step that aborts is the last one named. The second line
    // closes it, and callback moves show indented between the two.
    say("step s%d", sidx(s));
    cp_space_step_begins(s);
    cpSpaceStep(s, dt);
    cp_space_step_ends(s);
    say("stepped s%d", sidx(s));
  }
  void op() {
    // Values 21 and 28 have no case of their own and go to default, so a position change comes up
    // twice in 29 draws and a step three times. A case that finds nothing to act on, or is refused
    // by its rule, simply returns and still counts as a move.
    switch (r(29)) {
      case 0: {
        cpBody* b;
        int t = r(4);
        if (t == 0)
          b = cpBodyNewKinematic();
        else if (t == 1)
          b = cpBodyNewStatic();
        else
          b = cpBodyNew(1, 50);
        // x runs from -30 to 29 and y from 3 to 32, over the ground segment and close enough
        // together for the circles to touch.
        cpBodySetPosition(b, cpv(r(60) - 30.0, r(30) + 3.0));
        bodies.push_back(b);
        say("new body b%zu type %d", bodies.size() - 1, t == 0 ? 1 : t == 1 ? 2 : 0);
        cpSpace* s = anySpace();
        // A refused body stays in bodies without a space, for case 1 to try again later.
        if (!CpRule<&cpSpaceAddBody>::check(s, b)) {
          cpSpaceAddBody(s, b);
          say("addBody s%d b%d", sidx(s), idx(b));
        }
        break;
      }
      case 1: {
        cpBody* b = anyBody();
        cpSpace* s = anySpace();
        if (!b || CpRule<&cpSpaceAddBody>::check(s, b)) return;
        say("addBody s%d b%d", sidx(s), idx(b));
        cpSpaceAddBody(s, b);
        break;
      }
      case 2: {
        cpBody* b = anyBody();
        if (!b) return;
        // A body in no space is tried against a random one, so the rule also gets to judge
        // removals of a body the space does not have.
        cpSpace* s = cpBodyGetSpace(b) ? cpBodyGetSpace(b) : anySpace();
        if (CpRule<&cpSpaceRemoveBody>::check(s, b)) return;
        say("removeBody s%d b%d", sidx(s), idx(b));
        cpSpaceRemoveBody(s, b);
        // Shapes and joints already taken out of their space but not freed still point to their
        // body, so the body may be freed only when none in either list names it.
        bool used = false;
        for (cpShape* sh : shapes) used |= cpShapeGetBody(sh) == b;
        for (cpConstraint* c : joints) used |= cpConstraintGetBodyA(c) == b || cpConstraintGetBodyB(c) == b;
        if (!used && r(2)) {
          // The trace line has to come before the erase, as idx finds the body by its place in
          // bodies.
          say("free b%d", idx(b));
          bodies.erase(std::find(bodies.begin(), bodies.end(), b));
          cpBodyFree(b);
        }
        break;
      }
      case 3: {
        cpBody* b = anyBody();
        if (!b) return;
        cpShape* sh = cpCircleShapeNew(b, 5, cpvzero);
        cpShapeSetCollisionType(sh, r(3));
        if (r(8) == 0) cpShapeSetSensor(sh, cpTrue);
        // Mostly the body's own space, but one time in four, or when the body has none, a random
        // space, so that the rule also meets mismatched pairs.
        cpSpace* s = cpBodyGetSpace(b) && r(4) ? cpBodyGetSpace(b) : anySpace();
        if (CpRule<&cpSpaceAddShape>::check(s, sh)) return;
        say("addShape s%d b%d", sidx(s), idx(b));
        cpSpaceAddShape(s, sh);
        shapes.push_back(sh);
        break;
      }
      case 4: {
        cpShape* sh = pick(shapes);
        if (!sh || !cpShapeGetSpace(sh)) return;
        cpSpace* s = cpShapeGetSpace(sh);
        if (CpRule<&cp_space_remove_shape>::check(s, sh)) return;
        say("removeShape of b%d", idx(cpShapeGetBody(sh)));
        cp_space_remove_shape(s, sh);
        // Half of the removed shapes are kept. They cannot be removed twice, as a shape without a
        // space is passed over above, but they keep their body from being freed and can still have
        // their mass set.
        if (r(2)) {
          shapes.erase(std::find(shapes.begin(), shapes.end(), sh));
          cpShapeFree(sh);
        }
        break;
      }
      case 5: {
        cpBody *a = anyBody(), *b = anyBody();
        // Either pick is null before the first body exists, and a joint needs two different
        // bodies.
        if (!a || !b || a == b) return;
        cpConstraint* c;
        int k = r(3);
        if (k == 0)
          c = cpPinJointNew(a, b, cpvzero, cpvzero);
        else if (k == 1)
          c = cpGearJointNew(a, b, 0, 1);
        else
          c = cpPivotJointNew(a, b, cpBodyGetPosition(a));
        // The space follows the first body alone; the second may be in the other space or in none,
        // which is left to the rule to judge.
        cpSpace* s = cpBodyGetSpace(a) ? cpBodyGetSpace(a) : anySpace();
        if (CpRule<&cpSpaceAddConstraint>::check(s, c)) return;
        say("addJoint(%d) s%d b%d b%d", k, sidx(s), idx(a), idx(b));
        cpSpaceAddConstraint(s, c);
        joints.push_back(c);
        break;
      }
      case 6: {
        cpConstraint* c = pick(joints);
        if (!c || !cpConstraintGetSpace(c)) return;
        cpSpace* s = cpConstraintGetSpace(c);
        if (CpRule<&cpSpaceRemoveConstraint>::check(s, c)) return;
        say("removeJoint b%d b%d", idx(cpConstraintGetBodyA(c)), idx(cpConstraintGetBodyB(c)));
        cpSpaceRemoveConstraint(s, c);
        if (r(2)) {
          joints.erase(std::find(joints.begin(), joints.end(), c));
          cpConstraintFree(c);
        }
        break;
      }
      case 7:
      case 8: {
        cpBody* b = anyBody();
        if (!b) return;
        auto t = (cpBodyType)r(3);
        if (CpRule<&cp_body_set_type>::check(b, t)) return;
        say("setType b%d %d (sleeping %d)", idx(b), (int)t, (int)cpBodyIsSleeping(b));
        cp_body_set_type(b, t);
        break;
      }
      case 9:
      case 10: {
        cpBody* b = anyBody();
        if (!b) return;
        // No group means that the body starts a sleeping group of its own; otherwise it is to join
        // that of the picked body.
        cpBody* g = r(2) ? anyBody() : nullptr;
        if (CpRule<&cp_body_sleep_with_group>::check(b, g)) return;
        say("sleepWithGroup b%d g%d", idx(b), g ? idx(g) : -100);
        cp_body_sleep_with_group(b, g);
        break;
      }
      case 11: {
        cpBody* b = anyBody();
        if (!b) return;
        say("activate b%d", idx(b));
        cpBodyActivate(b);
        break;
      }
      case 12: {
        cpBody* b = anyBody();
        if (!b) return;
        // The values range from zero to infinity to try the edges of the rules; those let through
        // go on to the solver in later steps.
        cpFloat m[] = {0, 1, 50, 1e30, 1e-3, INFINITY};
        cpFloat v = m[r(6)];
        if (r(2)) {
          if (CpRule<&cpBodySetMass>::check(b, v)) return;
          say("setMass b%d %g", idx(b), v);
          cpBodySetMass(b, v);
        } else {
          if (CpRule<&cpBodySetMoment>::check(b, v)) return;
          say("setMoment b%d %g", idx(b), v);
          cpBodySetMoment(b, v);
        }
        break;
      }
      case 13: {
        cpShape* sh = pick(shapes);
        if (!sh) return;
        cpFloat m[] = {0, 1, 1e30};
        cpFloat v = m[r(3)];
        if (CpRule<&cpShapeSetMass>::check(sh, v)) return;
        say("shapeSetMass of b%d %g", idx(cpShapeGetBody(sh)), v);
        cpShapeSetMass(sh, v);
        break;
      }
      case 14: {
        cpSpace* s = anySpace();
        // INFINITY is the value with which Chipmunk never puts bodies to sleep; the small ones
        // bring sleep on within few steps.
        cpFloat t[] = {INFINITY, 0, 0.1, 0.5, 1e-3};
        cpFloat v = t[r(5)];
        if (CpRule<&cp_space_set_sleep_time_threshold>::check(s, v)) return;
        say("threshold s%d %g", sidx(s), v);
        cp_space_set_sleep_time_threshold(s, v);
        break;
      }
      case 15: {
        cpBody* b = anyBody();
        if (!b) return;
        // Two times in three the body is stopped, which helps it fall asleep; otherwise each part
        // lies between -50 and 49.
        cpVect v = r(3) ? cpvzero : cpv(r(100) - 50.0, r(100) - 50.0);
        say("setVelocity b%d", idx(b));
        cpBodySetVelocity(b, v);
        break;
      }
      case 16:
      case 17:
      case 18:
        step(anySpace());
        break;
      case 19: {
        cpBody* b = anyBody();
        // Chipmunk asserts that the body is static here, so others are passed over. The null
        // filter wakes what touches any of its shapes.
        if (!b || cpBodyGetType(b) != CP_BODY_TYPE_STATIC) return;
        say("activateStatic b%d", idx(b));
        cpBodyActivateStatic(b, nullptr);
        break;
      }
      case 20: {
        cpSpace* s = anySpace();
        cpFloat v = r(2) ? 0 : 5;
        if (CpRule<&cpSpaceSetIdleSpeedThreshold>::check(s, v)) return;
        say("idleSpeed s%d %g", sidx(s), v);
        cpSpaceSetIdleSpeedThreshold(s, v);
        break;
      }
      case 22: {
        cpBody* b = anyBody();
        if (!b) return;
        cpFloat w = r(2) ? 0 : r(20) - 10.0;
        if (CpRule<&cpBodySetAngularVelocity>::check(b, w)) return;
        say("setAngularVelocity b%d %g", idx(b), w);
        cpBodySetAngularVelocity(b, w);
        break;
      }
      case 23: {
        cpBody* b = anyBody();
        if (!b) return;
        cpVect cog = cpv(r(10) - 5.0, r(10) - 5.0);
        if (CpRule<&cpBodySetCenterOfGravity>::check(b, cog)) return;
        say("setCenterOfGravity b%d", idx(b));
        cpBodySetCenterOfGravity(b, cog);
        break;
      }
      case 24: {
        cpShape* sh = pick(shapes);
        if (!sh || !cpShapeGetSpace(sh)) return;
        cpSpace* s = cpShapeGetSpace(sh);
        if (r(2)) {
          say("setSensor of b%d", idx(cpShapeGetBody(sh)));
          cpShapeSetSensor(sh, !cpShapeGetSensor(sh));
        } else {
          say("setCollisionType of b%d", idx(cpShapeGetBody(sh)));
          cpShapeSetCollisionType(sh, r(3));
        }
        // The rule covers the reindexing alone: when it refuses, the change of sensor or type
        // above stands all the same.
        if (!CpRule<&cpSpaceReindexShape>::check(s, sh)) cpSpaceReindexShape(s, sh);
        break;
      }
      case 25: {
        cpSpace* s = anySpace();
        if (CpRule<&cpSpaceReindexStatic>::check(s)) return;
        say("reindexStatic s%d", sidx(s));
        cpSpaceReindexStatic(s);
        break;
      }
      case 26: {
        cpSpace* s = anySpace();
        // The last value is the largest a 32-bit timestamp can hold.
        cpTimestamp values[] = {0, 1, 3, 100, 4294967295u};
        cpTimestamp v = values[r(5)];
        say("persistence s%d %u", sidx(s), v);
        cp_space_set_collision_persistence(s, v);
        break;
      }
      case 27: {
        cpBody* b = anyBody();
        if (!b) return;
        say("setAngle b%d", idx(b));
        cpBodySetAngle(b, r(7) - 3.0);
        break;
      }
      default: {
        cpBody* b = anyBody();
        if (!b) return;
        say("setPosition b%d", idx(b));
        cpBodySetPosition(b, cpv(r(60) - 30.0, r(30) + 3.0));
        // Moving a body does not update the spatial index by itself. Chipmunk forbids reindexing
        // in a locked space, so a move made inside a callback goes without it.
        if (cpBodyGetSpace(b) && !cpSpaceIsLocked(cpBodyGetSpace(b))) cpSpaceReindexShapesForBody(cpBodyGetSpace(b), b);
        break;
      }
    }
  }
  // What a collision callback's script does: calls on the space and its
  // members, and on the arbiter (ignoring it, calling its wildcards, as a
  // handler chaining to the default one does).
  void arbiterOp(cpArbiter* arb, cpSpace* s) {
    using Call = cpBool (*)(cpArbiter*, cpSpace*);
    using Notice = void (*)(cpArbiter*, cpSpace*);
    switch (r(5)) {
      case 0:
        say("ignore the arbiter");
        cpArbiterIgnore(arb);
        break;
      case 1: {
        Call calls[] = {cpArbiterCallWildcardBeginA, cpArbiterCallWildcardBeginB, cpArbiterCallWildcardPreSolveA,
                        cpArbiterCallWildcardPreSolveB};
        int k = r(4);
        // Chipmunk calls the wildcard functions through these two handler pointers, so both have
        // to be set. k is drawn before the test, and is used up even when the call is dropped.
        if (cp_rules::arbiter_space(arb, s) || !arb->handlerA || !arb->handlerB) return;
        say("wildcard call %d", k);
        calls[k](arb, s);
        break;
      }
      case 2: {
        Notice calls[] = {cpArbiterCallWildcardPostSolveA, cpArbiterCallWildcardPostSolveB,
                          cpArbiterCallWildcardSeparateA, cpArbiterCallWildcardSeparateB};
        int k = r(4);
        if (cp_rules::arbiter_space(arb, s) || !arb->handlerA || !arb->handlerB) return;
        say("wildcard notice %d", k);
        calls[k](arb, s);
        break;
      }
      default:
        op();
        break;
    }
  }
  void inCallback(cpArbiter* arb, cpSpace* s, bool hold) {
    // Two callbacks in three do nothing, and callbacks nest at most three deep, since a move made
    // here can set off further ones. While ending, it returns before drawing or touching anything.
    if (ending || depth > 2 || r(3)) return;
    depth++;
    say("callback s%d hold %d", sidx(s), (int)hold);
    // The optional makes the hold conditional while keeping it in force until this function
    // returns, over all the moves of the loop.
    std::optional<CpWakesHeld> held;
    if (hold) held.emplace(s);
    int n = 1 + r(3);
    for (int i = 0; i < n; ++i) arbiterOp(arb, s);
    depth--;
  }
};

Fz* g_fz;

// Begin and preSolve run held, as the bound handlers are, and sometimes
// reject the contact.
cpBool fzBegin(cpArbiter* arb, cpSpace* s, cpDataPointer) {
  g_fz->inCallback(arb, s, true);
  // One contact in four is rejected while moves are played; during the teardown the answer is
  // always true and no number is drawn.
  return g_fz->ending || g_fz->r(4) != 0;
}
void fzPost(cpArbiter* arb, cpSpace* s, cpDataPointer) { g_fz->inCallback(arb, s, false); }

void endAll(Fz& fz);
void run(uint32_t seed, bool log, int ops) {
  Fz fz;
  fz.st = seed;
  fz.log = log;
  // Chipmunk's callbacks are plain functions, so they find the run through this pointer; it must
  // be set before the first move.
  g_fz = &fz;
  for (int i = 0; i < 2; ++i) {
    cpSpace* s = cpSpaceNew();
    cpSpaceSetGravity(s, cpv(0, -100));
    // The two spaces differ in how soon bodies sleep: 0.1 seconds at rest in the first, about 0.3
    // in the second.
    cpSpaceSetSleepTimeThreshold(s, 0.1 + 0.2 * i);
    // The ground is not put in fz.shapes, so no move picks it for removal; only endAll takes it
    // out.
    cpSpaceAddShape(s, cpSegmentShapeNew(cpSpaceGetStaticBody(s), cpv(-200, 0), cpv(200, 0), 1));
    // The default handler, and wildcard ones for two of the shapes' types.
    cpCollisionHandler* handlers[] = {cpSpaceAddDefaultCollisionHandler(s), cpSpaceAddWildcardHandler(s, 1),
                                      cpSpaceAddWildcardHandler(s, 2)};
    for (cpCollisionHandler* h : handlers) {
      // These replace the default handler's own functions, which would call the wildcard ones, so
      // wildcard handlers run only when arbiterOp calls them.
      h->beginFunc = fzBegin;
      h->preSolveFunc = fzBegin;
      h->postSolveFunc = fzPost;
      h->separateFunc = fzPost;
    }
    fz.spaces.push_back(s);
  }
  for (int i = 0; i < ops; ++i) {
    fz.op();
    for (size_t k = 0; k < fz.spaces.size(); ++k)
      if (const char* why = graphBroken(fz.spaces[k])) {
        fprintf(stderr, "GRAPH s%zu: %s\n", k, why);
        abort();
      }
    // graphBroken starts from the lists and cannot see a body missing from them. This goes the
    // other way: a body with a root must have a space, and its root must be asleep and listed
    // there.
    for (cpBody* b : fz.bodies)
      if (b->sleeping.root && (!b->space || !cpBodyIsSleeping(b->sleeping.root) ||
                               !inArr(b->space->sleepingComponents, b->sleeping.root))) {
        fprintf(stderr, "GRAPH: body b%d with a stale root\n", fz.idx(b));
        abort();
      }
  }
  endAll(fz);
}

void endAll(Fz& fz) {
  // The removals below call the separate callbacks: nothing more is played.
  fz.ending = true;
  for (size_t k = 0; k < fz.spaces.size(); ++k) {
    cpSpace* space = fz.spaces[k];
    // Members are gathered first and changed afterwards, because Chipmunk locks the space while it
    // iterates.
    std::vector<cpBody*> bodies;
    cpSpaceEachBody(
        space, [](cpBody* b, void* d) { ((std::vector<cpBody*>*)d)->push_back(b); }, &bodies);
    // Waking one body wakes its whole group, so the test is made afresh for each. It must come
    // before the joint check, as Chipmunk takes a sleeping group's joints off the space's list
    // until the group wakes.
    for (cpBody* b : bodies)
      if (cpBodyIsSleeping(b)) cpBodyActivate(b);
    if (const char* why = graphBroken(space)) {
      fprintf(stderr, "END GRAPH s%zu: %s\n", k, why);
      abort();
    }
    for (cpConstraint* c : fz.joints) {
      if (c->space != space) continue;
      if (!inArr(space->constraints, c)) {
        fprintf(stderr, "END: joint of b%d b%d lost\n", fz.idx(c->a), fz.idx(c->b));
        abort();
      }
    }
    std::vector<cpShape*> shapes;
    std::vector<cpConstraint*> joints;
    cpSpaceEachShape(
        space, [](cpShape* b, void* d) { ((std::vector<cpShape*>*)d)->push_back(b); }, &shapes);
    cpSpaceEachConstraint(
        space, [](cpConstraint* b, void* d) { ((std::vector<cpConstraint*>*)d)->push_back(b); }, &joints);
    // Shapes and joints leave before the bodies they refer to, and this list, unlike fz.shapes,
    // includes the ground.
    for (cpShape* sh : shapes) cpSpaceRemoveShape(space, sh);
    for (cpConstraint* c : joints) cpSpaceRemoveConstraint(space, c);
    for (cpBody* b : bodies) cpSpaceRemoveBody(space, b);
  }
  // Everything is out of the spaces by now, so no list still names what is freed. Spaces go last,
  // as their static bodies are part of them.
  for (cpConstraint* c : fz.joints) cpConstraintFree(c);
  for (cpShape* sh : fz.shapes) cpShapeFree(sh);
  for (cpBody* b : fz.bodies) cpBodyFree(b);
  for (cpSpace* sp : fz.spaces) cpSpaceFree(sp);
}

TEST(CpSequenceFuzz, EverySeedKeepsTheSpacesWhole) {
  // For example, FZ_FROM=500 with FZ_COUNT=100 plays seeds 500 to 599.
  int from = getenv("FZ_FROM") ? atoi(getenv("FZ_FROM")) : 0;
  int count = getenv("FZ_COUNT") ? atoi(getenv("FZ_COUNT")) : 200;
  int ops = getenv("FZ_OPS") ? atoi(getenv("FZ_OPS")) : 400;
  int bad = 0;
  // Runs in the test's own process, with no fork and no time limit, so an abort stops right there
  // in a debugger.
  if (getenv("FZ_ONE")) {
    run(atoi(getenv("FZ_ONE")), true, ops);
    return;
  }
  for (int seed = from; seed < from + count && bad < 3; ++seed) {
    pid_t pid = fork();
    if (pid == 0) {
      alarm(20);  // a broken list may loop for ever: the seed is named all the same
      // 1 is write-only. The first pass is silent; messages are wanted only from the replay below.
      int fd = open("/dev/null", 1);
      dup2(fd, 2);
      run(seed, false, ops);
      // _exit ends the child without running the parent's exit handlers or going on with the
      // remaining tests.
      _exit(0);
    }
    int status;
    waitpid(pid, &status, 0);
    // An abort or the alarm ends the child by a signal, so WIFEXITED is false and the seed counts
    // as failed.
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      ++bad;
      fprintf(stderr, "=== seed %d failed (status %d); trace:\n", seed, status);
      // The same seed again with the trace on, in another child since it is expected to die too.
      // Its own status is not counted.
      pid = fork();
      if (pid == 0) {
        alarm(20);
        run(seed, true, ops);
        _exit(0);
      }
      waitpid(pid, &status, 0);
    }
  }
  EXPECT_EQ(bad, 0);
}

}  // namespace
