// Scenes built and stepped from script equal the same scenes built and
// stepped in C on the same library, bit for bit, once every number is
// narrowed to single precision on the way in and out as the bindings do.

#include <gtest/gtest.h>

#include <chipmunk/chipmunk.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game_world.h"

namespace {

// Builds three small scenes twice, once in C and once through script, and compares the logged
// motion of their bodies number by number. Each C function has a twin in kScript that must create
// objects, set properties and log in the same order, because the solver's result depends on that
// order. On the C side n() and nv() imitate the narrowing the bindings apply: 0.7 becomes
// 0.699999988079071. The script's numbers travel back as comma-separated text. A last test checks
// what a restart does to the namespace and the ids.
double n(double x) { return static_cast<double>(static_cast<float>(x)); }
cpVect nv(double x, double y) { return cpv(n(x), n(y)); }

// Adds six numbers per body and step, in the order of the script's log(). expectBitEqual compares
// by index, so a change to one must be made in the other.
void logBody(std::vector<double>& out, cpBody* b) {
  cpVect p = cpBodyGetPosition(b), v = cpBodyGetVelocity(b);
  for (double x : {p.x, p.y, cpBodyGetAngle(b), v.x, v.y, cpBodyGetAngularVelocity(b)}) out.push_back(n(x));
}

// Frees the space with everything in it.
void freeSpace(cpSpace* s) {
  // Members are gathered first, since the space is locked while it iterates and refuses removals.
  std::vector<cpShape*> shapes;
  std::vector<cpConstraint*> constraints;
  std::vector<cpBody*> bodies;
  cpSpaceEachShape(
      s, [](cpShape* x, void* d) { static_cast<std::vector<cpShape*>*>(d)->push_back(x); }, &shapes);
  cpSpaceEachConstraint(
      s, [](cpConstraint* x, void* d) { static_cast<std::vector<cpConstraint*>*>(d)->push_back(x); }, &constraints);
  cpSpaceEachBody(
      s, [](cpBody* x, void* d) { static_cast<std::vector<cpBody*>*>(d)->push_back(x); }, &bodies);
  // Shapes and constraints go before the bodies they point to, because removing them still reads
  // those bodies. The space goes last.
  for (cpShape* x : shapes) cpSpaceRemoveShape(s, x), cpShapeFree(x);
  for (cpConstraint* x : constraints) cpSpaceRemoveConstraint(s, x), cpConstraintFree(x);
  for (cpBody* x : bodies) cpSpaceRemoveBody(s, x), cpBodyFree(x);
  cpSpaceFree(s);
}

cpSpace* spaceWithGround() {
  cpSpace* s = cpSpaceNew();
  cpSpaceSetGravity(s, nv(0, -100));
  cpSpaceSetIterations(s, 10);
  cpShape* g = cpSegmentShapeNew(cpSpaceGetStaticBody(s), nv(-100, 0), nv(100, 0), n(0));
  cpShapeSetFriction(g, n(1));
  cpShapeSetElasticity(g, n(0.5));
  cpSpaceAddShape(s, g);
  return s;
}

std::vector<double> fallInC() {
  std::vector<double> out;
  cpSpace* s = spaceWithGround();
  cpBody* b = cpSpaceAddBody(s, cpBodyNew(n(1), n(12.5)));
  cpBodySetPosition(b, nv(0, 50));
  cpShape* c = cpSpaceAddShape(s, cpCircleShapeNew(b, n(5), nv(0, 0)));
  cpShapeSetFriction(c, n(0.7));
  cpShapeSetElasticity(c, n(0.5));
  for (int i = 0; i < 120; ++i) {
    // The step length is narrowed too, since the script's dt crosses the bindings as an argument
    // like any other.
    cpSpaceStep(s, n(1.0 / 60));
    logBody(out, b);
  }
  freeSpace(s);
  return out;
}

std::vector<double> stackInC() {
  std::vector<double> out;
  cpSpace* s = spaceWithGround();
  std::vector<cpBody*> boxes;
  // Same corners in the same order as the flat list [-5, -5, -5, 5, 5, 5, 5, -5] given to
  // cp.PolyShape.
  cpVect verts[] = {nv(-5, -5), nv(-5, 5), nv(5, 5), nv(5, -5)};
  for (int k = 0; k < 5; ++k) {
    // The moment of a 10 by 10 box of mass 1: (100 + 100) / 12 = 16.67.
    cpBody* b = cpSpaceAddBody(s, cpBodyNew(n(1), n(16.666666666666668)));
    // Centres are 10.5 apart for boxes 10 high, so each starts 0.5 above the one below and shifted
    // 0.5 sideways; the last, k = 4, is at (2, 47). The sum is made in double and narrowed once,
    // as in the script.
    cpBodySetPosition(b, nv(k * 0.5, 5 + 10.5 * k));
    cpShape* box = cpSpaceAddShape(s, cpPolyShapeNew(b, 4, verts, cpTransformTranslate(nv(0, 0)), 0));
    cpShapeSetFriction(box, n(0.8));
    boxes.push_back(b);
  }
  for (int i = 0; i < 90; ++i) {
    cpSpaceStep(s, n(1.0 / 60));
    // Every box is logged after each step, bottom to top, giving 90 * 5 * 6 = 2700 numbers.
    for (cpBody* b : boxes) logBody(out, b);
  }
  freeSpace(s);
  return out;
}

std::vector<double> pairInC() {
  std::vector<double> out;
  cpSpace* s = cpSpaceNew();
  cpSpaceSetGravity(s, nv(0, -100));
  cpBody* a = cpSpaceAddBody(s, cpBodyNew(n(1), n(10)));
  cpBodySetPosition(a, nv(0, 100));
  cpBody* b = cpSpaceAddBody(s, cpBodyNew(n(1), n(10)));
  cpBodySetPosition(b, nv(30, 100));
  cpSpaceAddShape(s, cpCircleShapeNew(a, n(3), nv(0, 0)));
  cpSpaceAddShape(s, cpCircleShapeNew(b, n(3), nv(0, 0)));
  // The pivot goes in before the pin, as in the script: constraints are solved in the order they
  // were added, and swapping them would change the low bits.
  cpSpaceAddConstraint(s, cpPivotJointNew(cpSpaceGetStaticBody(s), a, nv(-20, 100)));
  cpSpaceAddConstraint(s, cpPinJointNew(a, b, nv(0, 0), nv(0, 0)));
  for (int i = 0; i < 90; ++i) {
    cpSpaceStep(s, n(1.0 / 60));
    logBody(out, a);
    logBody(out, b);
  }
  freeSpace(s);
  return out;
}

// Reads the global SCENE and returns the log as one string. The fall scene also forces a
// collection every 40 steps, so a space, body or shape freed too early would show up in its
// numbers.
const char* const kScript = R"((function () {
  var out = [], dt = 1 / 60;
  function log(b) {
    var p = b.getPosition(), v = b.getVelocity();
    out.push(p.x, p.y, b.getAngle(), v.x, v.y, b.getAngularVelocity());
  }
  function spaceWithGround() {
    var s = new cp.Space();
    s.setGravity({x: 0, y: -100});
    s.setIterations(10);
    var g = new cp.SegmentShape(s.getStaticBody(), {x: -100, y: 0}, {x: 100, y: 0}, 0);
    g.setFriction(1);
    g.setElasticity(0.5);
    s.addShape(g);
    return s;
  }
  var scenes = {
    fall: function () {
      var s = spaceWithGround();
      var b = s.addBody(new cp.Body(1, 12.5));
      b.setPosition({x: 0, y: 50});
      var c = s.addShape(new cp.CircleShape(b, 5, {x: 0, y: 0}));
      c.setFriction(0.7);
      c.setElasticity(0.5);
      for (var i = 0; i < 120; i++) { s.step(dt); if (i % 40 == 0) forceGC(); log(b); }
    },
    stack: function () {
      var s = spaceWithGround(), boxes = [];
      for (var k = 0; k < 5; k++) {
        var b = s.addBody(new cp.Body(1, 16.666666666666668));
        b.setPosition({x: k * 0.5, y: 5 + 10.5 * k});
        var box = s.addShape(new cp.PolyShape(b, [-5, -5, -5, 5, 5, 5, 5, -5], {x: 0, y: 0}));
        box.setFriction(0.8);
        boxes.push(b);
      }
      for (var i = 0; i < 90; i++) { s.step(dt); boxes.forEach(log); }
    },
    pair: function () {
      var s = new cp.Space();
      s.setGravity({x: 0, y: -100});
      var a = s.addBody(new cp.Body(1, 10));
      a.setPosition({x: 0, y: 100});
      var b = s.addBody(new cp.Body(1, 10));
      b.setPosition({x: 30, y: 100});
      s.addShape(new cp.CircleShape(a, 3, {x: 0, y: 0}));
      s.addShape(new cp.CircleShape(b, 3, {x: 0, y: 0}));
      s.addConstraint(new cp.PivotJoint(s.getStaticBody(), a, {x: -20, y: 100}));
      s.addConstraint(new cp.PinJoint(a, b, {x: 0, y: 0}, {x: 0, y: 0}));
      for (var i = 0; i < 90; i++) { s.step(dt); log(a); log(b); }
    }
  };
  scenes[SCENE]();
  return out.join(",");
})())";

// Nothing is lost in the text: JavaScript prints the shortest decimal that reads back as the same
// double, and strtod restores it.
std::vector<double> parse(const std::string& text) {
  std::vector<double> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(std::strtod(item.c_str(), nullptr));
  return out;
}

class PhysicsScenes : public GameWorld {
 protected:
  std::vector<double> inScript(const std::string& scene) {
    // One eval sets SCENE and runs the script, whose last expression is the result. The name is
    // pasted between quotes unescaped, so it must be a plain key of scenes.
    return parse(eval("var SCENE = '" + scene + "'; " + kScript));
  }
};

void expectBitEqual(const std::vector<double>& script, const std::vector<double>& c) {
  // Checked first so that the loop never reads past the shorter list. A failure leaves this helper
  // only, not the calling test.
  ASSERT_EQ(script.size(), c.size());
  for (size_t i = 0; i < c.size(); ++i) ASSERT_EQ(script[i], c[i]) << "value " << i;
}

TEST_F(PhysicsScenes, FallOntoGroundEqualsC) {
  startWorld();
  auto c = fallInC();
  // The log has 120 * 6 = 720 numbers, so size - 5 is index 715, the y of the last step. A ball of
  // radius 5 on a ground of no thickness rests near y = 5. This guards against two equal logs of a
  // ball that never landed.
  EXPECT_LT(c[c.size() - 5], 6.0) << "the ball rests on the ground";
  expectBitEqual(inScript("fall"), c);
}

TEST_F(PhysicsScenes, StackEqualsC) {
  startWorld();
  expectBitEqual(inScript("stack"), stackInC());
}

TEST_F(PhysicsScenes, JointedPairEqualsC) {
  startWorld();
  expectBitEqual(inScript("pair"), pairInC());
}

// Each start puts a new namespace on the global; ids go on growing.
TEST_F(PhysicsScenes, RestartGivesNewNamespace) {
  startWorld();
  EXPECT_EQ(eval("var b = new cp.Body(1, 1); String(b.getHandle() > 0)"), "true");
  // Kept on the C++ side, because the script's globals do not carry over the restart.
  std::string first = eval("String(new cp.Body(1, 1).getHandle())");
  restartWorld();
  EXPECT_EQ(eval("typeof cp.Space + typeof cp.Body.prototype.getMass"), "functionfunction");
  std::string second = eval("String(new cp.Body(1, 1).getHandle())");
  // Compared as numbers, since as text "10" would sort before "9".
  EXPECT_GT(std::stol(second), std::stol(first)) << "ids are never reused in a run";
}

}  // namespace
