// Collision callbacks and physics sprites: begin and preSolve handled in
// script against the same handlers in C on one settled pile (cost per
// callback over the C handlers), and 2,000 physics sprites whose
// transforms follow their bodies each frame against plain sprites moved
// from script.

#include <chipmunk/chipmunk.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "2d/Sprite.h"
#include "bench_world.h"
#include "bindings/cp/cp_ids.h"
#include "bindings/cp/jsb_cp.h"
#include "extension/PhysicsSprite.h"

namespace {

// Runs two separate measurements in one script world, each building its own space in script and
// then reaching the native objects behind it through their integer handles. The first steps a pile
// of circles with no handlers, C handlers and script handlers in turn, and takes differences
// between the totals. The second steps a field of bodies alone, then with sprites following them,
// and subtracts the bare step time from the rest. Both use the same number of frames per run.
constexpr int kFrames = 120;
constexpr int kSprites = 2000;
long cCallbacks = 0;

// Returns cpTrue so that the collision is handled as usual, just as the script handlers return
// true; otherwise the pile would move differently under each variant.
cpBool counted(cpArbiter*, cpSpace*, cpDataPointer) {
  ++cCallbacks;
  return cpTrue;
}

void eval(ScriptingCore* core, const std::string& script) { core->evaluateScript(script.c_str()); }

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The expression must yield the handle of a space, because the entry's native pointer is cast
// without looking at its kind. A result that is not an integer, or an id without an entry, gives
// null.
cpSpace* space_of(ScriptingCore* core, const char* expr) {
  JS::RootedValue v(core->scriptContext());
  core->evaluateScript(expr, &v);
  CpEntry* e = v.isInt32() ? cp_entry(v.toInt32()) : nullptr;
  return e ? static_cast<cpSpace*>(e->native) : nullptr;
}

double number_of(ScriptingCore* core, const char* expr) {
  JS::RootedValue v(core->scriptContext());
  core->evaluateScript(expr, &v);
  return v.isNumber() ? v.toNumber() : 0;
}

void callbacks(ScriptingCore* core) {
  // Circles of radius 2 start 4.1 apart, 40 to a row, so neighbours begin with a gap of 0.1:
  // circle 41 starts at x = 4.1 - 80 = -75.9 and y = 2 + 4.1 = 6.1. The 120 steps at the end let
  // the pile settle before anything is timed.
  core->evaluateScript(
      "var pile = new cp.Space(); pile.setGravity({x: 0, y: -100}); pile.setIterations(10);"
      "var ground = new cp.SegmentShape(pile.getStaticBody(), {x: -200, y: 0}, {x: 200, y: 0}, 1);"
      "ground.setCollisionType(1); ground.setFriction(1); pile.addShape(ground);"
      "for (var i = 0; i < 400; i++) { var b = pile.addBody(new cp.Body(1, 10));"
      "  b.setPosition({x: (i % 40) * 4.1 - 80, y: 2 + Math.floor(i / 40) * 4.1});"
      "  var c = pile.addShape(new cp.CircleShape(b, 2, {x: 0, y: 0})); c.setCollisionType(1); c.setFriction(0.7); }"
      "for (var f = 0; f < 120; f++) pile.step(1 / 60);"
      "var calls = 0; function frames(n) { for (var f = 0; f < n; f++) pile.step(1 / 60); }");
  cpSpace* space = space_of(core, "pile.getHandle()");
  if (!space) return;
  auto timed = [&]() {
    auto start = std::chrono::steady_clock::now();
    eval(core, "frames(" + std::to_string(kFrames) + ")");
    return ms_since(start);
  };
  // Runs alternate so the pile's slow changes fall on every variant alike.
  cpCollisionHandler* h = cpSpaceAddCollisionHandler(space, 1, 1);
  // A copy by value, because the handler that h points to is overwritten in each round.
  const cpCollisionHandler bare = *h;
  double none = 0, inC = 0, inScript = 0, scriptCalls = 0;
  for (int round = 0; round < 3; ++round) {
    // Puts back the starting functions and user data, so the run without handlers does not call
    // what an earlier round installed.
    h->beginFunc = bare.beginFunc;
    h->preSolveFunc = bare.preSolveFunc;
    h->userData = bare.userData;
    none += timed();
    h->beginFunc = counted;
    h->preSolveFunc = counted;
    inC += timed();
    // The count restarts here in each round, and number_of adds it to the total before the next
    // round clears it. Null leaves the last two callbacks unset, so only begin and preSolve count.
    eval(core,
         "calls = 0; pile.addCollisionHandler(1, 1, function (arb, s) { calls++; return true; },"
         "  function (arb, s) { calls++; return true; }, null, null);");
    inScript += timed();
    scriptCalls += number_of(core, "calls");
    eval(core, "pile.removeCollisionHandler(1, 1);");
  }
  none /= 3;
  inC /= 3;
  inScript /= 3;
  scriptCalls /= 3;
  // The C count is a long, so this division drops any fraction, while the script count is a double
  // and keeps it.
  cCallbacks /= 3;
  // A C callback costs next to nothing: the script's cost per callback is
  // its frame time over the C handlers' divided by its callbacks.
  const double perScript = scriptCalls > 0 ? (inScript - inC) * 1e6 / scriptCalls : 0;
  std::printf("pile of 400, %d frames: no handlers %.3f ms/frame, C begin/preSolve %.3f, script %.3f\n", kFrames,
              none / kFrames, inC / kFrames, inScript / kFrames);
  std::printf("begin/preSolve in script: %.1f ns per callback over C (%.0f callbacks per run, C %ld)\n", perScript,
              scriptCalls, cCallbacks);
}

void sprites(ScriptingCore* core) {
  // The bodies have no shapes, so they fall and spin without colliding. follow() turns radians
  // into degrees and flips the sign: an angle of pi / 2 becomes a rotation of -90.
  eval(core,
       "var field = new cp.Space(); field.setGravity({x: 0, y: -10}); var bodies = [];"
       "for (var i = 0; i < " +
           std::to_string(kSprites) +
           "; i++) { var b = field.addBody(new cp.Body(1, 10));"
           "  b.setPosition({x: i % 50 * 3, y: Math.floor(i / 50) * 3}); b.setAngularVelocity(1); bodies.push(b); }"
           "var plain = bodies.map(function () { return new mx.Sprite(); });"
           "var deg = 180 / Math.PI;"
           "function follow() { for (var i = 0; i < bodies.length; i++) { var b = bodies[i];"
           "  plain[i].setPosition(b.getPosition()); plain[i].setRotation(-b.getAngle() * deg); } }");
  std::vector<mirel2d::extension::PhysicsSprite*> followers;
  std::vector<mirel2d::Sprite*> plain;
  JSContext* cx = core->scriptContext();
  for (int i = 0; i < kSprites; ++i) {
    JS::RootedValue v(cx);
    core->evaluateScript(("bodies[" + std::to_string(i) + "].getHandle()").c_str(), &v);
    CpEntry* e = v.isInt32() ? cp_entry(v.toInt32()) : nullptr;
    auto* s = mirel2d::extension::PhysicsSprite::create();
    // Each sprite in the two lists is held by one reference, which the release loops at the end of
    // the function give back.
    s->retain();
    if (e) s->setCPBody(static_cast<cpBody*>(e->native));
    followers.push_back(s);
    auto* p = mirel2d::Sprite::create();
    p->retain();
    plain.push_back(p);
  }
  float sink = 0;
  auto start = std::chrono::steady_clock::now();
  // One script call per frame, as in the two loops below, so subtracting this time also removes
  // the cost of entering script.
  for (int f = 0; f < kFrames; ++f) core->evaluateScript("field.step(1 / 60)");
  const double stepOnly = ms_since(start);
  start = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) {
    core->evaluateScript("field.step(1 / 60)");
    // Asking for the transform is what makes a sprite take up its body's place within the timed
    // loop; the plain sprites are read the same way, so both pay for it.
    for (auto* s : followers) sink += s->getNodeToParentTransform().m[12];
  }
  const double followed = ms_since(start);
  start = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) {
    core->evaluateScript("field.step(1 / 60); follow()");
    for (auto* s : plain) sink += s->getNodeToParentTransform().m[12];
  }
  const double fromScript = ms_since(start);
  // With 120 ms for the steps alone and 240 ms with followers, this gives (240 - 120) / 120 = 1 ms
  // per frame for the sprites.
  const double own = (followed - stepOnly) / kFrames, scripted = (fromScript - stepOnly) / kFrames;
  std::printf("%d physics sprites following bodies: %.3f ms per frame over the step (%.3f ms step)\n", kSprites, own,
              stepOnly / kFrames);
  std::printf("%d plain sprites moved from script:  %.3f ms per frame over the step (%.1fx the physics sprites)\n",
              kSprites, scripted, own > 0 ? scripted / own : 0.0);
  // Printing the sum keeps the transform reads from being optimised away.
  std::printf("(checksum %g)\n", static_cast<double>(sink));
  for (auto* s : followers) s->release();
  for (auto* p : plain) p->release();
}

}  // namespace

int main() {
  std::filesystem::path dir = make_bench_dir(MX_FRAMEWORK_DIR);
  if (dir.empty()) return 1;
  ScriptingCore* core = ScriptingCore::getInstance();
  if (!start_bench_worlds(core, 1,
                          {js_mirelx_register_module, register_core_manual_bindings, register_chipmunk_bindings}))
    return 1;
  callbacks(core);
  sprites(core);
  delete core;
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
