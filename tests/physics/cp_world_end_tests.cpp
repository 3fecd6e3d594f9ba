// A world ends, and a space goes, whatever its members are doing: asleep,
// joined to sleeping or static bodies, already taken out by script, with
// post-step callbacks still queued. A member freed while a space still
// lists it shows as a Chipmunk abort or, with freed memory filled (below),
// as garbage read back by the next removal.

#include <gtest/gtest.h>

#include "bindings/cp/cp_ids.h"
#include "game_world.h"

// Freed memory is filled in the AddressSanitizer build, so that a read of
// freed Chipmunk memory (which is not instrumented) goes wrong visibly.
extern "C" const char* __asan_default_options() { return "max_free_fill_size=4096:free_fill_byte=255"; }

namespace {

const char* kPrelude =
    "function world() { var s = new cp.Space(); s.setSleepTimeThreshold(0.3); return s; }"
    "function box(s, x, y) {"
    "  var b = s.addBody(new cp.Body(1, cp.momentForBox(1, 10, 10))); b.setPosition({x: x, y: y});"
    "  s.addShape(new cp.CircleShape(b, 5, {x: 0, y: 0})); return b; }"
    "function settle(s) { for (var i = 0; i < 120; i++) s.step(1 / 60); }";

struct EndCase {
  const char* name;
  const char* setup;  // leaves `space` and answers whether its bodies sleep
};

const EndCase kCases[] = {
    {"a body pivoted to the static body",
     "var space = world(); var b = box(space, 0, 0);"
     "space.addConstraint(new cp.PivotJoint(b, space.getStaticBody(), {x: 0, y: 0}));"
     "settle(space); String(!!b.isSleeping())"},
    {"a sleeping group joined by constraints",
     "var space = world(); var a = box(space, 0, 0), b = box(space, 20, 0), c = box(space, 40, 0);"
     "space.addConstraint(new cp.PinJoint(a, b, {x: 0, y: 0}, {x: 0, y: 0}));"
     "space.addConstraint(new cp.PinJoint(b, c, {x: 0, y: 0}, {x: 0, y: 0}));"
     "space.addConstraint(new cp.PivotJoint(c, space.getStaticBody(), {x: 40, y: 0}));"
     "settle(space); String(!!(a.isSleeping() && b.isSleeping() && c.isSleeping()))"},
    {"two sleeping groups, one put to sleep by script",
     "var space = world(); var a = box(space, 0, 0), b = box(space, 100, 0);"
     "space.addConstraint(new cp.PivotJoint(a, space.getStaticBody(), {x: 0, y: 0}));"
     "space.addConstraint(new cp.DampedSpring(b, space.getStaticBody(), {x: 0, y: 0}, {x: 100, y: 0}, 0, 1, 1));"
     "space.step(1 / 60); b.sleep(); settle(space); String(!!(a.isSleeping() && b.isSleeping()))"},
    {"a sleeping body whose shape the script took out",
     "var space = world(); var b = box(space, 0, 0), other = box(space, 50, 0);"
     "space.addConstraint(new cp.PivotJoint(b, space.getStaticBody(), {x: 0, y: 0}));"
     "space.addConstraint(new cp.PivotJoint(other, space.getStaticBody(), {x: 50, y: 0}));"
     "settle(space); var asleep = !!(b.isSleeping() && other.isSleeping());"
     "space.eachShape(function (s) { if (s.getBody() === b) space.removeShape(s); });"
     "settle(space); String(asleep && !!other.isSleeping())"},
    {"a sleeping body with post-step callbacks queued",
     "var space = world(); var b = box(space, 0, 0);"
     "space.addConstraint(new cp.PivotJoint(b, space.getStaticBody(), {x: 0, y: 0}));"
     "settle(space); space.addPostStepCallback(function () { throw new Error('never'); });"
     "String(!!b.isSleeping())"},
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class PhysicsWorldEnd : public GameWorld, public ::testing::WithParamInterface<EndCase> {
 protected:
  void start() {
    startWorld();
    eval(kPrelude);
  }
  void build() {
    if (!started) start();
    ASSERT_EQ(eval(GetParam().setup), "true") << GetParam().name << ": its bodies fall asleep";
  }
  bool started = false;
  void collect() { eval("forceGC(); new cp.Body(1, 1); 'ok'"); }  // the call drains the queue
  void expectUsable() {
    EXPECT_EQ(eval("var s = world(); var b = box(s, 0, 0); settle(s); s.destroy(); 'alive'"), "alive");
  }
};

using PhysicsWorldEndDestroy = GameWorld;

TEST_P(PhysicsWorldEnd, WorldRestarts) {
  build();
  restartWorld();
  eval(kPrelude);
  expectUsable();
}

TEST_P(PhysicsWorldEnd, SpaceCollected) {
  start();
  started = true;
  collect();
  size_t before = cp_live_count();
  build();
  eval("space = a = b = c = other = undefined; 'dropped'");
  for (int i = 0; i < 4; ++i) collect();  // the space, then its members, then their objects
  EXPECT_LE(cp_live_count(), before + 4) << "the space and its members went";
  expectUsable();
}

// A space with nothing on its static body may be destroyed by script: its
// sleeping members, constraints among them included, leave it and go.
TEST_F(PhysicsWorldEndDestroy, SleepingGroupsLeaveADestroyedSpace) {
  startWorld();
  eval(kPrelude);
  eval("forceGC(); new cp.Body(1, 1); 'ok'");
  size_t before = cp_live_count();
  ASSERT_EQ(eval("var space = world(); var a = box(space, 0, 0), b = box(space, 20, 0), c = box(space, 90, 0);"
                 "space.addConstraint(new cp.PinJoint(a, b, {x: 0, y: 0}, {x: 0, y: 0}));"
                 "space.addConstraint(new cp.DampedSpring(b, c, {x: 0, y: 0}, {x: 0, y: 0}, 70, 1, 1));"
                 "settle(space); String(!!(a.isSleeping() && c.isSleeping()))"),
            "true");
  EXPECT_EQ(eval("space.destroy(); space = a = b = c = undefined; 'gone'"), "gone");
  for (int i = 0; i < 4; ++i) eval("forceGC(); new cp.Body(1, 1); 'ok'");
  EXPECT_LE(cp_live_count(), before + 1) << "the members and their constraints went too";
}

INSTANTIATE_TEST_SUITE_P(Sleeping, PhysicsWorldEnd, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
