// Each refusal rule against the library: the raw call with the same
// arguments ends the process (a forked probe), and the rule refuses them.
// A rule without such a probe would refuse something harmless.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "bindings/cp/cp_rules.h"

namespace {

struct Probe {
  const char* name;
  std::function<void()> raw;          // must abort
  std::function<const char*()> rule;  // must refuse
};

cpBody* dynamicBody() { return cpBodyNew(1, 1); }
cpSpace* spaceWith(cpBody* b) {
  cpSpace* s = cpSpaceNew();
  cpSpaceAddBody(s, b);
  return s;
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
       cpSpace* s = spaceWith(cpBodyNew(0, 0));
       cpSpaceStep(s, 0.1);
     },
     [] { return cp_rules::space_step(spaceWith(cpBodyNew(0, 0)), 0.1); }},
};

void PrintTo(const Probe& p, std::ostream* os) { *os << p.name; }

class RuleProbe : public ::testing::TestWithParam<Probe> {};

TEST_P(RuleProbe, LibraryAbortsAndRuleRefuses) {
  const Probe& p = GetParam();
  EXPECT_DEATH(p.raw(), "") << p.name;
  EXPECT_NE(p.rule(), nullptr) << p.name;
}

INSTANTIATE_TEST_SUITE_P(Rules, RuleProbe, ::testing::ValuesIn(kProbes),
                         [](const ::testing::TestParamInfo<Probe>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Legal values pass: an infinite moment, zero mass, a static body's moment.
TEST(RuleProbe, LegalValuesPass) {
  EXPECT_EQ(CpRule<&cpBodyNew>::check(0.0, INFINITY), nullptr);
  EXPECT_EQ(CpRule<&cpBodyNew>::check(2.0, 3.0), nullptr);
  EXPECT_EQ(CpRule<&cpSpaceSetIterations>::check(cpSpaceNew(), 1), nullptr);
  EXPECT_EQ(cp_rules::space_step(spaceWith(cpBodyNew(1, 1)), 1.0 / 60), nullptr);
  EXPECT_EQ(CpRule<&cpShapeSetFriction>::check(nullptr, 0.0), nullptr);
}

}  // namespace
