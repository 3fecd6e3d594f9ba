// Each refusal rule against the library: the raw call with the same
// arguments ends the process (a forked probe), and the rule refuses them.
// A rule without such a probe would refuse something harmless. Then what is
// handled instead: the raw sequence ends the process, the bindings' form of
// it runs on.

#include <gtest/gtest.h>

#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bindings/cp/cp_rules.h"
#include "bindings/cp/cp_space.h"

namespace {

// Runs three tables of Chipmunk call sequences as parameterised tests. The first table pairs a raw
// sequence, which has to die in a forked child, with a rule check in the test process, which has
// to return a message instead of null. The other two hold sequences written once against a struct
// of function pointers and run twice, first with the library's functions and then with the
// bindings' versions. One of these compares dying with running on, the other inspects the contact
// and joint lists left behind. The cases build their own bodies and spaces and free none of them,
// so no case depends on another.
struct Probe {
  const char* name;
  std::function<void()> raw;          // must abort
  std::function<const char*()> rule;  // must refuse
};

cpBody* dynamicBody() { return cpBodyNew(1, 1); }
// The space comes back with the body already a member, which is what makes a second cpSpaceAddBody
// of the same body the "added twice" case.
cpSpace* spaceWith(cpBody* b) {
  cpSpace* s = cpSpaceNew();
  cpSpaceAddBody(s, b);
  return s;
}
// A sleeping-enabled space with a ground and a ball resting on it.
struct Resting {
  // There is no destructor: the space and its members outlive the struct. That suits sequences
  // that leave the space in a state in which taking it apart could itself fail.
  cpSpace* space = cpSpaceNew();
  cpBody* ball = cpSpaceAddBody(space, cpBodyNew(1, 50));
  explicit Resting(bool sleeping = true) {
    cpSpaceSetGravity(space, cpv(0, -100));
    // Without a finite threshold the space has sleeping disabled and cpBodySleep aborts. Cases
    // that pass false are about a single step and need no sleep.
    if (sleeping) cpSpaceSetSleepTimeThreshold(space, 0.5);
    cpSpaceAddShape(space, cpSegmentShapeNew(cpSpaceGetStaticBody(space), cpv(-200, 0), cpv(200, 0), 1));
    // The ground has radius 1, so its top is at y = 1. A ball of radius 5 centred at y = 6 has its
    // lowest point at 6 - 5 = 1 and touches from the first step.
    cpBodySetPosition(ball, cpv(0, 6));
    cpSpaceAddShape(space, cpCircleShapeNew(ball, 5, cpvzero));
  }
  // Gives the body a circle of radius 5 like the ball's, so positions can be worked out from the
  // radii. The shape is the body's only one, which later lets shapeList stand for "its shape".
  cpBody* add(cpBody* b, cpVect at) {
    cpSpaceAddBody(space, b);
    cpBodySetPosition(b, at);
    cpSpaceAddShape(space, cpCircleShapeNew(b, 5, cpvzero));
    return b;
  }
  void steps(int n) {
    // Calls the library's step directly whatever form is under test. Sequences that take a Forms
    // must use the free function steps() instead, or the bound run would step raw.
    for (int i = 0; i < n; ++i) cpSpaceStep(space, 1.0 / 60);
  }
};
// What the space's end does with its members (bindings/cp/cp_ids.cpp).
void removeEveryBody(cpSpace* s) {
  // Bodies are gathered first because cpSpaceEachBody locks the space while it iterates, and
  // removing a body from a locked space aborts.
  std::vector<cpBody*> bodies;
  cpSpaceEachBody(
      s, [](cpBody* b, void* d) { static_cast<std::vector<cpBody*>*>(d)->push_back(b); }, &bodies);
  for (cpBody* b : bodies) cpSpaceRemoveBody(s, b);
}
cpConstraint* pinnedPair(Resting& r, cpBody** other) {
  *other = r.add(cpBodyNew(1, 50), cpv(40, 6));
  // The ball is the joint's body A and the new body its body B. They stand 40 apart at the same
  // height, and each rests on the ground.
  return cpSpaceAddConstraint(r.space, cpPinJointNew(r.ball, *other, cpvzero, cpvzero));
}

const Probe kProbes[] = {
    {"negative mass", [] { cpBodyNew(-1, 1); }, [] { return CpRule<&cpBodyNew>::check(-1.0, 1.0); }},
    {"infinite mass", [] { cpBodyNew(INFINITY, 1); }, [] { return CpRule<&cpBodyNew>::check(INFINITY, 1.0); }},
    {"NaN mass", [] { cpBodyNew(NAN, 1); }, [] { return CpRule<&cpBodyNew>::check(NAN, 1.0); }},
    {"negative moment", [] { cpBodyNew(1, -1); }, [] { return CpRule<&cpBodyNew>::check(1.0, -1.0); }},
    {"mass of a static body", [] { cpBodySetMass(cpBodyNewStatic(), 1); },
     [] { return CpRule<&cpBodySetMass>::check(cpBodyNewStatic(), 1.0); }},
    {"NaN position", [] { cpBodySetPosition(dynamicBody(), cpv(NAN, 0)); },
     [] { return CpRule<&cpBodySetPosition>::check(dynamicBody(), cpv(NAN, 0)); }},
    {"infinite velocity", [] { cpBodySetVelocity(dynamicBody(), cpv(INFINITY, 0)); },
     [] { return CpRule<&cpBodySetVelocity>::check(dynamicBody(), cpv(INFINITY, 0)); }},
    {"NaN angle", [] { cpBodySetAngle(dynamicBody(), NAN); },
     [] { return CpRule<&cpBodySetAngle>::check(dynamicBody(), NAN); }},
    {"infinite torque", [] { cpBodySetTorque(dynamicBody(), INFINITY); },
     [] { return CpRule<&cpBodySetTorque>::check(dynamicBody(), INFINITY); }},
    {"iterations zero", [] { cpSpaceSetIterations(cpSpaceNew(), 0); },
     [] { return CpRule<&cpSpaceSetIterations>::check(cpSpaceNew(), 0); }},
    {"static body activated as static", [] { cpBodyActivateStatic(dynamicBody(), nullptr); },
     [] { return CpRule<&cpBodyActivateStatic>::check(dynamicBody(), nullptr); }},
    {"sleep outside a space", [] { cpBodySleep(dynamicBody()); },
     [] { return CpRule<&cpBodySleep>::check(dynamicBody()); }},
    {"sleep without sleeping enabled",
     [] {
       cpBody* b = dynamicBody();
       spaceWith(b);
       cpBodySleep(b);
     },
     [] {
       cpBody* b = dynamicBody();
       spaceWith(b);
       return CpRule<&cpBodySleep>::check(b);
     }},
    {"body added twice",
     [] {
       cpBody* b = dynamicBody();
       // spaceWith has already added b, so this is the second add to the same space.
       cpSpaceAddBody(spaceWith(b), b);
     },
     [] {
       cpBody* b = dynamicBody();
       return CpRule<&cpSpaceAddBody>::check(spaceWith(b), b);
     }},
    {"body removed twice", [] { cpSpaceRemoveBody(cpSpaceNew(), dynamicBody()); },
     [] { return CpRule<&cpSpaceRemoveBody>::check(cpSpaceNew(), dynamicBody()); }},
    {"setBody on a member",
     [] {
       cpSpace* s = cpSpaceNew();
       cpShape* c = cpSpaceAddShape(s, cpCircleShapeNew(cpSpaceGetStaticBody(s), 1, cpvzero));
       cpShapeSetBody(c, dynamicBody());
     },
     [] {
       cpSpace* s = cpSpaceNew();
       cpShape* c = cpSpaceAddShape(s, cpCircleShapeNew(cpSpaceGetStaticBody(s), 1, cpvzero));
       return CpRule<&cpShapeSetBody>::check(c, dynamicBody());
     }},
    {"negative friction", [] { cpShapeSetFriction(cpCircleShapeNew(dynamicBody(), 1, cpvzero), -1); },
     [] { return CpRule<&cpShapeSetFriction>::check(nullptr, -1.0); }},
    {"negative elasticity", [] { cpShapeSetElasticity(cpCircleShapeNew(dynamicBody(), 1, cpvzero), -1); },
     [] { return CpRule<&cpShapeSetElasticity>::check(nullptr, -1.0); }},
    {"vertex index",
     [] {
       cpVect v[] = {{0, 0}, {0, 1}, {1, 0}};
       // A triangle has the indices 0 to 2, so 3 is the first one past the end.
       cpPolyShapeGetVert(cpPolyShapeNew(dynamicBody(), 3, v, cpTransformIdentity, 0), 3);
     },
     [] {
       cpVect v[] = {{0, 0}, {0, 1}, {1, 0}};
       return CpRule<&cpPolyShapeGetVert>::check(cpPolyShapeNew(dynamicBody(), 3, v, cpTransformIdentity, 0), 3);
     }},
    {"negative damping", [] { cpSpaceSetDamping(cpSpaceNew(), -1); },
     [] { return CpRule<&cpSpaceSetDamping>::check(cpSpaceNew(), -1.0); }},
    {"negative max force",
     [] { cpConstraintSetMaxForce(cpPinJointNew(dynamicBody(), dynamicBody(), cpvzero, cpvzero), -1); },
     [] { return CpRule<&cpConstraintSetMaxForce>::check(nullptr, -1.0); }},
    {"negative max bias",
     [] { cpConstraintSetMaxBias(cpPinJointNew(dynamicBody(), dynamicBody(), cpvzero, cpvzero), -1); },
     [] { return CpRule<&cpConstraintSetMaxBias>::check(nullptr, -1.0); }},
    {"negative error bias",
     [] { cpConstraintSetErrorBias(cpPinJointNew(dynamicBody(), dynamicBody(), cpvzero, cpvzero), -1); },
     [] { return CpRule<&cpConstraintSetErrorBias>::check(nullptr, -1.0); }},
    {"massless dynamic body at step",
     [] {
       // Creating and adding a body of zero mass is legal, as a script may set its mass later.
       // Only the step needs the mass, so the refusal belongs to space_step and not to cpBodyNew.
       cpSpace* s = spaceWith(cpBodyNew(0, 0));
       cpSpaceStep(s, 0.1);
     },
     [] { return cp_rules::space_step(spaceWith(cpBodyNew(0, 0)), 0.1); }},
    {"static body of a space made kinematic",
     [] {
       cpSpace* s = cpSpaceNew();
       cpBodySetType(cpSpaceGetStaticBody(s), CP_BODY_TYPE_KINEMATIC);
       // The type change alone goes through. It puts the space's own static body among the listed
       // bodies, and the removal then aborts because a space never gives up that body.
       removeEveryBody(s);
     },
     [] { return CpRule<&cpBodySetType>::check(cpSpaceGetStaticBody(cpSpaceNew()), CP_BODY_TYPE_KINEMATIC); }},
    {"static body whose shape is in a space made dynamic",
     [] {
       cpSpace* s = cpSpaceNew();
       cpBody* free = cpBodyNewStatic();
       cpShape* c = cpSpaceAddShape(s, cpCircleShapeNew(free, 1, cpvzero));
       // The body itself was never added to the space, so the type change does not move its shape
       // between the static and dynamic indexes. The removal then looks for the shape in the index
       // for the new type, where it is not.
       cpBodySetType(free, CP_BODY_TYPE_DYNAMIC);
       cpSpaceRemoveShape(s, c);
     },
     [] {
       cpBody* free = cpBodyNewStatic();
       cpSpaceAddShape(cpSpaceNew(), cpCircleShapeNew(free, 1, cpvzero));
       return CpRule<&cpBodySetType>::check(free, CP_BODY_TYPE_DYNAMIC);
     }},
    {"shape added to another space than its body's",
     [] {
       Resting r, other;
       cpSpaceAddShape(other.space, cpCircleShapeNew(r.ball, 5, cpvzero));
       // Adding the shape succeeds, so both spaces are stepped in turn to bring out the conflict.
       // Sixty steps are one second, which is past the 0.5 s sleep threshold.
       for (int i = 0; i < 60; ++i) {
         r.steps(1);
         other.steps(1);
       }
     },
     [] {
       Resting r, other;
       return CpRule<&cpSpaceAddShape>::check(other.space, cpCircleShapeNew(r.ball, 5, cpvzero));
     }},
    {"pinned pair made kinematic",
     [] {
       Resting r;
       cpBody* other;
       pinnedPair(r, &other);
       cpBodySetType(r.ball, CP_BODY_TYPE_KINEMATIC);
       cpBodySetType(other, CP_BODY_TYPE_KINEMATIC);
       r.steps(1);
     },
     [] {
       Resting r;
       cpBody* other;
       pinnedPair(r, &other);
       cpBodySetType(r.ball, CP_BODY_TYPE_KINEMATIC);
       // One kinematic body in a pinned pair is allowed, so the rule is asked about the second
       // after the first has changed. Both inverse masses would then be zero, leaving the joint
       // nothing to move and a division by zero.
       return CpRule<&cpBodySetType>::check(other, CP_BODY_TYPE_KINEMATIC);
     }},
    {"damped rotary spring on a body of infinite moment",
     [] {
       Resting r;
       // An infinite moment has an inverse of zero, and so has the static body. The spring divides
       // by the sum of the two, here 0 + 0.
       cpBodySetMoment(r.ball, INFINITY);
       cpSpaceAddConstraint(r.space, cpDampedRotarySpringNew(cpSpaceGetStaticBody(r.space), r.ball, 0, 1, 1));
       r.steps(1);
     },
     [] {
       Resting r;
       cpBodySetMoment(r.ball, INFINITY);
       return CpRule<&cpSpaceAddConstraint>::check(
           r.space, cpDampedRotarySpringNew(cpSpaceGetStaticBody(r.space), r.ball, 0, 1, 1));
     }},
    {"pivot reaching far for its body's mass",
     [] {
       Resting r;
       cpBodySetMoment(r.ball, 1);
       cpConstraint* p =
           cpSpaceAddConstraint(r.space, cpPivotJointNew(r.ball, cpSpaceGetStaticBody(r.space), cpv(0, 6)));
       // The pivot solver adds the inverse mass, 1, to the squared arm. With the inverse moment
       // also 1 the diagonal terms are 4.9e23 and 1e24, where a double cannot hold the added 1.
       // The determinant becomes 4.9e23 * 1e24 - (7e23)^2, which cancels to nothing or to rounding
       // noise, and the joint cannot be solved.
       cpPivotJointSetAnchorA(p, cpv(1e12, 7e11));
       r.steps(3);
     },
     [] {
       Resting r;
       cpBodySetMoment(r.ball, 1);
       cpConstraint* p =
           cpSpaceAddConstraint(r.space, cpPivotJointNew(r.ball, cpSpaceGetStaticBody(r.space), cpv(0, 6)));
       return CpRule<&cpPivotJointSetAnchorA>::check(p, cpv(1e12, 7e11));
     }},
    {"joint of a body to itself",
     [] {
       Resting r;
       // Removal takes the joint off the list of each of its two bodies. Here that is the same
       // list twice, and the second pass does not find it. The rule refuses earlier, when the
       // joint is made.
       cpSpaceRemoveConstraint(r.space,
                               cpSpaceAddConstraint(r.space, cpPinJointNew(r.ball, r.ball, cpvzero, cpv(1, 0))));
     },
     [] {
       Resting r;
       return CpRule<&cpPinJointNew>::check(r.ball, r.ball, cpvzero, cpv(1, 0));
     }},
    {"sleep of a sleeping body",
     [] {
       Resting r;
       cpBodySleep(r.ball);
       cpBodySleep(r.ball);
     },
     [] {
       Resting r;
       cpBodySleep(r.ball);
       // This rule belongs to the library's cpBodySleep. The bindings' cp_body_sleep has a rule of
       // its own that lets a sleeping body through, as LegalValuesPass checks.
       return CpRule<&cpBodySleep>::check(r.ball);
     }},
    {"sleep of a massless body",
     [] {
       Resting r;
       cpBody* m = cpSpaceAddBody(r.space, cpBodyNew(0, 0));
       cpBodySleep(m);
       // A sleeping body is not integrated, so it has to be awake again for the step to meet its
       // zero mass.
       cpBodyActivate(m);
       r.steps(1);
     },
     [] {
       Resting r;
       return CpRule<&cpBodySleep>::check(cpSpaceAddBody(r.space, cpBodyNew(0, 0)));
     }},
    {"damping above 1 over a long step",
     [] {
       Resting r(false);
       cpSpaceSetDamping(r.space, 7);
       // The step scales velocities by damping to the power of dt. With damping 7 that leaves the
       // range of a double once dt passes about 365, since 7^365 is over 1.8e308; here dt is 2^32.
       cpSpaceStep(r.space, 4294967296.0);
     },
     [] {
       Resting r(false);
       cpSpaceSetDamping(r.space, 7);
       return cp_rules::space_step(r.space, 4294967296.0);
     }},
    {"velocity that a step makes infinite",
     [] {
       Resting r(false);
       // The factor for one step is 7^(1/60), about 1.033, and 1.75e308 * 1.033 is about 1.81e308,
       // above the largest double of about 1.798e308. The velocity is finite before the step and
       // infinite after it.
       cpBodySetVelocity(r.ball, cpv(1.75e308, 0));
       cpSpaceSetDamping(r.space, 7);
       r.steps(1);
     },
     [] {
       Resting r(false);
       cpBodySetVelocity(r.ball, cpv(1.75e308, 0));
       cpSpaceSetDamping(r.space, 7);
       return cp_rules::space_step(r.space, 1.0 / 60);
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Probe.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Probe& p, std::ostream* os) { *os << p.name; }

// A case's test name: its description with every other character than a
// letter or digit made '_'.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  // GoogleTest accepts only letters, digits and underscores here, and names within a suite must
  // differ. Two descriptions that differ only in punctuation would collide: "body's" and "body s"
  // both become "body_s".
  std::string name = info.param.name;
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class RuleProbe : public ::testing::TestWithParam<Probe> {};

TEST_P(RuleProbe, LibraryAbortsAndRuleRefuses) {
  const Probe& p = GetParam();
  // The raw sequence runs in a child, so its damage stays out of this process. The empty pattern
  // accepts any message, including none, as with a plain crash.
  EXPECT_DEATH(p.raw(), "") << p.name;
  // The rule runs in the test process, so the setup inside a rule lambda must itself be legal; an
  // abort there would end the whole run.
  EXPECT_NE(p.rule(), nullptr) << p.name;
}

INSTANTIATE_TEST_SUITE_P(Rules, RuleProbe, ::testing::ValuesIn(kProbes), caseName<Probe>);

// Legal values pass: an infinite moment, zero mass, a static body's moment.
TEST(RuleProbe, LegalValuesPass) {
  EXPECT_EQ(CpRule<&cpBodyNew>::check(0.0, INFINITY), nullptr);
  EXPECT_EQ(CpRule<&cpBodyNew>::check(2.0, 3.0), nullptr);
  EXPECT_EQ(CpRule<&cpSpaceSetIterations>::check(cpSpaceNew(), 1), nullptr);
  // 1000 is the highest count let through and 1001 the first refused; both sides of the limit are
  // checked.
  EXPECT_EQ(CpRule<&cpSpaceSetIterations>::check(cpSpaceNew(), 1000), nullptr);
  EXPECT_NE(CpRule<&cpSpaceSetIterations>::check(cpSpaceNew(), 1001), nullptr) << "a step would not end";
  EXPECT_EQ(cp_rules::space_step(spaceWith(cpBodyNew(1, 1)), 1.0 / 60), nullptr);
  // The value alone decides this rule, so no shape is needed, here or in the negative friction
  // probe.
  EXPECT_EQ(CpRule<&cpShapeSetFriction>::check(nullptr, 0.0), nullptr);
  Resting r;
  cpBody* other;
  pinnedPair(r, &other);
  EXPECT_EQ(CpRule<&cpBodySetType>::check(r.ball, CP_BODY_TYPE_KINEMATIC), nullptr) << "one body left to move";
  // The ball is pinned to an awake body, and a raw sleep in that state followed by steps ends the
  // process (see kHandled). It is usable here because no step follows.
  cpBodySleep(r.ball);
  EXPECT_EQ(CpRule<&cp_body_sleep>::check(r.ball), nullptr) << "a second sleep does nothing";
}

// What is handled rather than refused: a sequence of calls made raw ends the
// process, made as the bindings make them it runs to its end.
struct Forms {
  // kRaw and kBound fill these members by position, so all three must keep one order. The
  // threshold setter and the step have the same signature, so swapping them would compile without
  // a warning.
  void (*sleep)(cpBody*);
  void (*sleepTimeThreshold)(cpSpace*, cpFloat);
  void (*step)(cpSpace*, cpFloat);
  void (*setType)(cpBody*, cpBodyType);
  void (*removeShape)(cpSpace*, cpShape*);
  void (*persistence)(cpSpace*, cpTimestamp);
};
void boundStep(cpSpace* s, cpFloat dt) {
  // The bindings' work before and after a step has to surround each cpSpaceStep. A sequence that
  // skipped either half would not be testing the bound form.
  cp_space_step_begins(s);
  cpSpaceStep(s, dt);
  cp_space_step_ends(s);
}
const Forms kRaw{cpBodySleep,   cpSpaceSetSleepTimeThreshold, cpSpaceStep,
                 cpBodySetType, cpSpaceRemoveShape,           cpSpaceSetCollisionPersistence};
const Forms kBound{cp_body_sleep,         cp_space_set_sleep_time_threshold, boundStep, cp_body_set_type,
                   cp_space_remove_shape, cp_space_set_collision_persistence};

void steps(const Forms& f, Resting& r, int n) {
  for (int i = 0; i < n; ++i) f.step(r.space, 1.0 / 60);
}

// A ball resting on the resting one, and their contact: `first` is the body
// Chipmunk keeps its records by (the arbiter's first body).
struct Stack {
  cpBody* first;
  cpBody* second;
  cpShape* topShape;
  Stack(const Forms& f, Resting& r) {
    // The lower ball's top is at 6 + 5 = 11, and a ball of radius 5 centred at 16 reaches down to
    // 11, so the two touch.
    cpBody* top = r.add(cpBodyNew(1, 50), cpv(0, 16));
    topShape = top->shapeList;
    // A contact record exists only after a step has found the collision. Five steps are about
    // 0.083 s, well under the 0.5 s threshold, so neither ball falls asleep by itself.
    steps(f, r, 5);
    // Both stay null if no contact is found, and the sequences use them without a check, so the
    // placement above must keep producing one.
    first = second = nullptr;
    cpBodyEachArbiter(
        top,
        [](cpBody*, cpArbiter* arb, void* data) {
          auto* stack = static_cast<Stack*>(data);
          // Read from the fields because cpArbiterGetBodies swaps the pair to suit the body being
          // iterated, which would hide the order the library stores. The top ball touches only the
          // lower one, so the callback has one contact to report.
          stack->first = arb->body_a;
          stack->second = arb->body_b;
        },
        this);
  }
  // The body of the pair that is not `b`.
  cpBody* other(cpBody* b) const { return b == first ? second : first; }
};

struct Handled {
  const char* name;
  // A plain function pointer, so a sequence cannot capture anything; whatever differs between the
  // two runs has to come in through f.
  void (*sequence)(const Forms& f);
};

const Handled kHandled[] = {
    {"second sleep",
     [](const Forms& f) {
       Resting r;
       f.sleep(r.ball);
       f.sleep(r.ball);
       steps(f, r, 5);
     }},
    {"sleep of a body jointed to an awake one",
     [](const Forms& f) {
       Resting r;
       cpBody* other;
       pinnedPair(r, &other);
       f.sleep(r.ball);
       steps(f, r, 5);
     }},
    {"sleeping switched off while a body sleeps under another",
     [](const Forms& f) {
       Resting r;
       steps(f, r, 2);
       f.sleep(r.ball);
       f.sleepTimeThreshold(r.space, INFINITY);
       // Its lowest point is at 17 - 5 = 12, one above the sleeper's top at 11. It falls that gap
       // and lands on the sleeping ball well within the sixty steps.
       r.add(cpBodyNew(1, 50), cpv(0, 17));
       steps(f, r, 60);
     }},
    // The step sleeps every group none of whose bodies idled less than the
    // threshold: a kinematic body never idles at all.
    {"a kinematic body in a space that sleeps at once",
     [](const Forms& f) {
       Resting r;
       // At (60, 30) it touches neither the ground nor the ball, so no contact plays a part in
       // this case.
       r.add(cpBodyNewKinematic(), cpv(60, 30));
       f.sleepTimeThreshold(r.space, 0);
       steps(f, r, 3);
     }},
    // The sleeper left the contact's points in the step's buffer (its
    // partner was not static), and takes them back as its own to free
    // (its partner is static now).
    {"a body put to sleep on an awake one that is then made static",
     [](const Forms& f) {
       Resting r;
       Stack stack(f, r);
       f.sleep(stack.second);
       f.setType(stack.first, CP_BODY_TYPE_STATIC);
       // Waking has no entry in Forms, so both runs use the library's call. What differs is the
       // state that the sleep and the type change left behind.
       cpBodyActivate(stack.second);
       steps(f, r, 2);
     }},
};

void PrintTo(const Handled& h, std::ostream* os) { *os << h.name; }

class HandledProbe : public ::testing::TestWithParam<Handled> {};

TEST_P(HandledProbe, LibraryAbortsAndTheFormRunsOn) {
  const Handled& h = GetParam();
  // Both runs are in children, so the parent's state is the same before and after each case.
  EXPECT_DEATH(h.sequence(kRaw), "") << h.name;
  EXPECT_EXIT(
      {
        h.sequence(kBound);
        std::_Exit(0);  // no exit handlers: the world of other tests lives in the parent
      },
      ::testing::ExitedWithCode(0), "")
      << h.name;
}

INSTANTIATE_TEST_SUITE_P(Handled, HandledProbe, ::testing::ValuesIn(kHandled), caseName<Handled>);

// What a change of a body leaves of the records a body asleep beside it
// keeps of their contacts and joints, once every body is awake again: the
// space's list holds each joint once, and no contact holds a shape that
// left the space. Raw, the sequence leaves them wrong; bound, right.
const char* records_wrong(cpSpace* space) {
  // Copied out first, because waking a body moves it between the space's lists, which must not
  // happen while they are iterated.
  std::vector<cpBody*> bodies;
  cpSpaceEachBody(
      space, [](cpBody* b, void* d) { static_cast<std::vector<cpBody*>*>(d)->push_back(b); }, &bodies);
  for (cpBody* b : bodies) cpBodyActivate(b);
  struct Scan {
    cpSpace* space;
    const char* why = nullptr;
  } scan{space};
  for (cpBody* b : bodies) {
    cpBodyEachConstraint(
        b,
        [](cpBody*, cpConstraint* c, void* data) {
          auto* scan = static_cast<Scan*>(data);
          cpArray* listed = scan->space->constraints;
          // Compares pointers, and the one right answer is 1: a count of 0 means the space lost
          // the joint, 2 that waking listed it again. A joint between two listed bodies is counted
          // from both sides, which does no harm.
          int n = static_cast<int>(std::count(listed->arr, listed->arr + listed->num, c));
          if (n != 1) scan->why = n ? "a joint listed twice" : "a joint the space no longer lists";
        },
        &scan);
    cpBodyEachArbiter(
        b,
        [](cpBody*, cpArbiter* arb, void* data) {
          auto* scan = static_cast<Scan*>(data);
          // A shape's space is null once it has been removed, so this catches a contact that
          // outlived its shape.
          if (cpShapeGetSpace(arb->a) != scan->space || cpShapeGetSpace(arb->b) != scan->space)
            scan->why = "a contact with a shape that left the space";
        },
        &scan);
  }
  // Null means the records are right. With several faults the last one found is reported.
  return scan.why;
}

struct Records {
  const char* name;
  const char* (*sequence)(const Forms& f);
};

const Records kRecords[] = {
    {"a body jointed to an awake one put to sleep, that one then made static",
     [](const Forms& f) {
       Resting r;
       cpBody* other;
       cpConstraint* pin = pinnedPair(r, &other);
       // The bodies are asked of the joint and not taken as ball and other, because the case
       // depends on which side sleeps: B sleeps while A becomes static.
       f.sleep(cpConstraintGetBodyB(pin));
       f.setType(cpConstraintGetBodyA(pin), CP_BODY_TYPE_STATIC);
       return records_wrong(r.space);
     }},
    {"a body asleep jointed to a static one that is then made dynamic",
     [](const Forms& f) {
       Resting r;
       cpBody* post = cpSpaceAddBody(r.space, cpBodyNewStatic());
       cpSpaceAddConstraint(r.space, cpPinJointNew(post, r.ball, cpvzero, cpvzero));
       f.sleep(r.ball);
       f.setType(post, CP_BODY_TYPE_DYNAMIC);
       // A body turned dynamic starts without mass or moment, so both are set before it is used.
       // They cannot be set earlier, since setting the mass of a static body aborts (see kProbes).
       cpBodySetMass(post, 1);
       cpBodySetMoment(post, 1);
       return records_wrong(r.space);
     }},
    {"a body put to sleep on an awake one whose shape then leaves",
     [](const Forms& f) {
       Resting r;
       Stack stack(f, r);
       f.sleep(stack.first);
       cpBody* leaving = stack.other(stack.first);
       // Either ball can be the contact's first body, so the shape to remove is chosen by
       // comparison. Each ball has a single shape, so the head of shapeList is the right one.
       f.removeShape(r.space, leaving == r.ball ? r.ball->shapeList : stack.topShape);
       return records_wrong(r.space);
     }},
    // Kept for no step, a contact is pooled by the step that uses it while
    // its bodies still list it.
    {"a contact kept for no step whose shape then leaves",
     [](const Forms& f) {
       Resting r;
       Stack stack(f, r);
       // Set after Stack has made its contact with the default persistence, so that the one step
       // below works on a contact that already exists.
       f.persistence(r.space, 0);
       steps(f, r, 1);
       f.removeShape(r.space, stack.topShape);
       return records_wrong(r.space);
     }},
};

void PrintTo(const Records& r, std::ostream* os) { *os << r.name; }

class SleepRecordsProbe : public ::testing::TestWithParam<Records> {};

TEST_P(SleepRecordsProbe, LibraryLeavesThemWrongAndTheFormRight) {
  const Records& r = GetParam();
  // Both runs happen in this process without a fork, so a raw sequence in this table may spoil
  // records but must not abort.
  EXPECT_NE(r.sequence(kRaw), nullptr) << r.name;
  // Comparing as strings with null passes only for null, and a failure prints the reason that was
  // found.
  EXPECT_STREQ(r.sequence(kBound), nullptr) << r.name;
}

INSTANTIATE_TEST_SUITE_P(SleepRecords, SleepRecordsProbe, ::testing::ValuesIn(kRecords), caseName<Records>);

}  // namespace
