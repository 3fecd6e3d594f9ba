// A seeded stress of spaces from script: spaces, members, handlers in both
// forms and post-step callbacks built and dropped; handlers replaced,
// removed and collections forced (minor, full and compacting) inside
// callbacks; spaces dropped mid-contact. It must end cleanly, and the
// natives it made must all go again (flat memory).

#include <gtest/gtest.h>

#include <chipmunk/chipmunk_structs.h>

#include <string>

#include "bindings/cp/cp_ids.h"
#include "bindings/cp/cp_rules.h"
#include "game_world.h"

namespace {

// Drives physics spaces from script through eval, and watches from the native side that what the
// script drops is given back. kStress evaluates to a function of a seed and a number of rounds,
// and returns the callbacks run and the errors caught, joined by a colon. The first test keeps it
// as a script global and compares cp_live_count before and after each run, with settle in between,
// as natives go only after collections. The other tests restart the world under live handlers, and
// count a space's contact buffers over many steps.
const char* const kStress = R"((function (seed, rounds) {
  var state = seed >>> 0;
  function rand(n) {  // a small LCG: the same run for the same seed
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % n;
  }
  var gcs = [function () {}, forceGC, test.minorGC, test.compactingGC];
  function maybeGC() { if (rand(16) === 0) gcs[rand(gcs.length)](); }
  var all = {group: 0, categories: 4294967295, mask: 4294967295};
  var kept = [], caught = 0, calls = 0;
  function tryIt(fn) { try { fn(); } catch (e) { caught++; } }

  function handlerSet(space, form) {
    function phase(result) {
      return function (arb, s) {
        calls++;
        maybeGC();
        var r = rand(12);
        if (r === 0) tryIt(function () { space.addCollisionHandler(rand(3), rand(3), phase(true), null, phase(), null); });
        else if (r === 1) tryIt(function () { space.removeCollisionHandler(rand(3), rand(3)); });
        else if (r === 2) tryIt(function () { space.setDefaultCollisionHandler(phase(), phase(true), null, phase()); });
        else if (r === 3) tryIt(function () { space.step(1 / 60); });
        else if (r === 4) tryIt(function () { space.addBody(new cp.Body(1, 1)); });
        else if (r === 5) space.addPostStepCallback(function () { maybeGC(); });
        else if (r === 6 && form === 0) kept.push(arb);
        else if (r === 7) throw new Error("stress throw");
        else if (r === 8) tryIt(function () { space.pointQueryNearest({x: 0, y: 0}, 50, all); });
        return rand(4) !== 0 || result;
      };
    }
    var a = rand(3), b = rand(3);
    if (form === 0) space.addCollisionHandler(a, b, phase(), phase(), phase(), phase());
    else cp.spaceAddCollisionHandler(space.getHandle(), a, b, phase(), phase(), null, phase());
  }

  function build() {
    var s = new cp.Space();
    s.setGravity({x: 0, y: -100});
    var ground = new cp.SegmentShape(s.getStaticBody(), {x: -50, y: 0}, {x: 50, y: 0}, 1);
    ground.setCollisionType(rand(3));
    s.addShape(ground);
    var n = 3 + rand(8);
    for (var i = 0; i < n; i++) {
      var b = s.addBody(new cp.Body(1, 10));
      b.setPosition({x: rand(40) - 20, y: 2 + rand(20)});
      var shape = rand(2) ? new cp.CircleShape(b, 2, {x: 0, y: 0})
                          : new cp.PolyShape(b, [-2, -2, -2, 2, 2, 2, 2, -2], {x: 0, y: 0});
      shape.setCollisionType(rand(3));
      s.addShape(shape);
    }
    if (rand(2)) s.addConstraint(new cp.PinJoint(s.getStaticBody(), b, {x: 0, y: 30}, {x: 0, y: 0}));
    var h = 1 + rand(3);
    for (var k = 0; k < h; k++) handlerSet(s, rand(2));
    if (rand(2)) s.setDefaultCollisionHandler(function () { calls++; maybeGC(); return rand(3) !== 0; }, null, null, null);
    return s;
  }

  var spaces = [];
  for (var round = 0; round < rounds; round++) {
    if (spaces.length < 4 || rand(3) === 0) spaces.push(build());
    spaces.forEach(function (s) {
      if (rand(4) === 0) s.addPostStepCallback(function () { calls++; maybeGC(); });
      s.step(1 / 60);
      if (rand(10) === 0) {
        var victim = null;
        s.eachShape(function (sh) { if (!victim && sh.getBody() !== s.getStaticBody()) victim = sh; });
        if (victim) s.removeShape(victim);
      }
    });
    // Drop a space mid-contact now and then: only its object goes.
    if (rand(4) === 0) spaces.splice(rand(spaces.length), 1);
    kept.forEach(function (arb) { tryIt(function () { arb.getCount(); }); });
    kept = [];
    maybeGC();
  }
  spaces = null;
  return calls + ":" + caught;
}))";

class SpaceStress : public GameWorld {
 protected:
  // Two collections (the first finalizes spaces, the second what they held),
  // each followed by a native call that drains the queue of frees.
  void settle() {
    // Each turn runs both collections before its native call, so the next turn can collect what
    // the last one's frees let go.
    for (int i = 0; i < 3; ++i) eval("forceGC(); test.compactingGC(); new cp.Body(1, 1); 'ok'");
  }
};

TEST_F(SpaceStress, SeededRunsEndCleanAndGiveEverythingBack) {
  startWorld();
  // The script text is a function in parentheses, so it can be assigned as it is; the closing 'ok'
  // gives eval a plain string to return.
  eval("var stress = " + std::string(kStress) + "; 'ok'");
  settle();
  // Counted after settling, so that leftovers of the world's start do not hide natives lost later.
  size_t before = cp_live_count();
  for (unsigned seed : {1u, 7u, 1234u}) {
    std::string result = eval("stress(" + std::to_string(seed) + ", 80)");
    // The rounds call step outside tryIt, so an error thrown in a handler must not come out of
    // step, or it would end the whole run here.
    ASSERT_NE(result, "<failed>") << "seed " << seed;
    EXPECT_NE(result.find(':'), std::string::npos) << result;
    // Only a count of exactly zero starts with "0:"; a result such as "10:3" starts with "10" and
    // passes.
    EXPECT_NE(result.substr(0, 2), "0:") << "callbacks ran, seed " << seed;
    settle();
    // The base count is not taken again between seeds, so leftovers add up: two natives left by
    // each seed would make 6 after the third and fail.
    EXPECT_LE(cp_live_count(), before + 4) << "natives left after seed " << seed;
  }
  // Caught errors are only counted by the script, so this text can reach the log only from the
  // throw inside a handler.
  EXPECT_TRUE(logHas("stress throw")) << "a throw in a callback is reported";
  EXPECT_EQ(eval("var s = new cp.Space(); s.step(1 / 60); 'usable'"), "usable");
}

TEST_F(SpaceStress, WorldRestartWithLiveHandlersAndCallbacks) {
  startWorld();
  // Each handler closes over its own space, and keep holds every space as well, so all five are
  // alive at the restart. None is ever stepped, which leaves their post-step callbacks queued.
  eval(
      "var keep = []; for (var i = 0; i < 5; i++) { var s = new cp.Space(); var b = s.addBody(new cp.Body(1, 1));"
      "s.addShape(new cp.CircleShape(b, 1, {x: 0, y: 0}));"
      "s.addCollisionHandler(0, 0, function () { return s; }, null, null, null);"
      "cp.spaceAddCollisionHandler(s.getHandle(), 1, 1, function () {}, null, null, null);"
      "s.addPostStepCallback(function () { keep.push(s); }); keep.push(s); } 'ok'");
  restartWorld();
  // The property is set only by the callback, so the answer would be "undefined" if the new world
  // did not run it during the step.
  EXPECT_EQ(eval("var s = new cp.Space(); s.addPostStepCallback(function () { s.ran = 1; }); s.step(1 / 60);"
                 "String(s.ran)"),
            "1");
}

// Chipmunk keeps a 32 KiB contact buffer for each step of persistence: at
// the largest value a script can set, its buffers stay as few as the bound
// allows over many steps, empty or in contact, while the getter reads back
// what was set.
TEST_F(SpaceStress, LargestPersistenceKeepsMemoryFlat) {
  startWorld();
  // The first space stays empty, while in the second a ball of radius 5 starts at height 5, just
  // touching a ground of no thickness. One value is set by the method and one through the handle;
  // -1 reads back as 4294967295, its unsigned 32-bit form.
  ASSERT_EQ(
      eval("var spaces = [new cp.Space(), new cp.Space()];"
           "var b = spaces[1].addBody(new cp.Body(1, 10)); b.setPosition({x: 0, y: 5});"
           "spaces[1].setGravity({x: 0, y: -100});"
           "spaces[1].addShape(new cp.CircleShape(b, 5, {x: 0, y: 0}));"
           "spaces[1].addShape(new cp.SegmentShape(spaces[1].getStaticBody(), {x: -50, y: 0}, {x: 50, y: 0}, 0));"
           "spaces[0].setCollisionPersistence(-1); cp.spaceSetCollisionPersistence(spaces[1].getHandle(), 4294967295);"
           "function run(n) { for (var i = 0; i < n; i++) spaces.forEach(function (s) { s.step(1 / 60); }); }"
           "spaces.map(function (s) { return s.getCollisionPersistence(); }).join()"),
      "4294967295,4294967295");
  // Goes from the script's handle to the native space and reads Chipmunk's own list of buffers; -1
  // stands for a handle with no entry.
  auto buffers = [this](int index) {
    int32_t id = std::stoi(eval("String(spaces[" + std::to_string(index) + "].getHandle())"));
    CpEntry* e = cp_entry(id);
    return e ? static_cast<cpSpace*>(e->native)->allocatedBuffers->num : -1;
  };
  eval("run(1000); 'ok'");
  // The first 1000 steps let the number of buffers reach its steady level before it is noted.
  int early[] = {buffers(0), buffers(1)};
  eval("run(9000); 'ok'");
  for (int i : {0, 1}) {
    // With a buffer kept for each step, 10000 steps would hold some 312 MiB in one space, so even
    // slow growth shows here.
    EXPECT_EQ(buffers(i), early[i]) << "space " << i << ": no buffer more after 9000 steps";
    EXPECT_LE(buffers(i), static_cast<int>(cp_rules::kMaxCollisionPersistence) + 2) << "space " << i;
  }
  // Rounding to one decimal lets the solver's small overlap at rest pass, while a ball that sank
  // or bounced away would not read 5.0.
  EXPECT_EQ(eval("String(spaces[1].getCollisionPersistence()) + ' ' + b.getPosition().y.toFixed(1)"), "4294967295 5.0")
      << "read back as set; the ball rests";
}

}  // namespace
