// Counted ownership: natives go when nothing holds them any more, members
// live as long as their space, and nothing is freed twice or while a script
// can still reach it.

#include <gtest/gtest.h>

#include "bindings/cp/cp_ids.h"
#include "game_world.h"

namespace {

class PhysicsOwnership : public GameWorld {
 protected:
  void collect() { eval("forceGC(); new cp.Body(1, 1); 'ok'"); }  // the call drains the queue
};

TEST_F(PhysicsOwnership, UnreachableNativesAreFreed) {
  startWorld();
  size_t before = cp_live_count();
  eval(
      "(function () { for (var i = 0; i < 200; i++) new cp.CircleShape(new cp.Body(1, 1), 1, {x: 0, y: 0}); })(); "
      "'ok'");
  EXPECT_GE(cp_live_count(), before + 400);
  collect();
  EXPECT_LE(cp_live_count(), before + 2) << "bodies and shapes both went";
}

TEST_F(PhysicsOwnership, MembersLiveWithTheirSpace) {
  startWorld();
  eval(
      "var space = new cp.Space();"
      "(function () { for (var i = 0; i < 100; i++) {"
      "  var b = space.addBody(new cp.Body(1, 1)); space.addShape(new cp.CircleShape(b, 1, {x: 0, y: 0})); } })(); "
      "'ok'");
  size_t held = cp_live_count();
  collect();
  EXPECT_GE(cp_live_count(), held) << "a space holds its members";
  EXPECT_EQ(eval("var n = 0; space.eachShape(function (s) { n += s.getBody().getMass(); }); String(n)"), "100");
  eval("space = null; 'ok'");
  collect();  // the space goes and lets its members go
  collect();  // then their objects, and with them the members
  EXPECT_LT(cp_live_count(), held - 150) << "the members went with the space";
}

TEST_F(PhysicsOwnership, DestroyThenCollectFreesOnce) {
  startWorld();
  size_t before = cp_live_count();
  EXPECT_EQ(eval("var b = new cp.Body(1, 1); b.destroy(); var m; try { b.getMass(); } catch (e) { m = e.message; } m"),
            "Invalid private object");
  EXPECT_EQ(cp_live_count(), before);
  eval("b = null; 'ok'");
  collect();  // the finalizer finds no native to release
  EXPECT_LE(cp_live_count(), before + 1);
}

TEST_F(PhysicsOwnership, TwoObjectsOnOneIdEachDropTheirOwn) {
  startWorld();
  eval(
      "var b = new cp.Body(2, 1); var h = b.getHandle();"
      "(function () { for (var i = 0; i < 50; i++) new cp.Base(h); })(); 'ok'");
  collect();
  EXPECT_EQ(eval("String(cp.Body.prototype.getMass.call(new cp.Base(h)))"), "2") << "the native outlives its borrowers";
  eval("b = null; 'ok'");
  collect();
  EXPECT_EQ(eval("var m; try { new cp.Base(h); } catch (e) { m = e.message; } m"),
            "Error converting arguments for JSB_cpBase_constructor")
      << "once the last object went, the id is retired";
}

TEST_F(PhysicsOwnership, ShapesOnAStaticBodyKeepTheirSpaceUsable) {
  startWorld();
  eval(
      "var ground = (function () { var s = new cp.Space();"
      "  return new cp.SegmentShape(s.getStaticBody(), {x: 0, y: 0}, {x: 1, y: 0}, 0); })(); 'ok'");
  collect();
  EXPECT_EQ(eval("String(ground.getBody().getType())"), "2") << "the static body is still there";
  EXPECT_EQ(eval("String(ground.getBody().getSpace() !== null)"), "true");
  eval("ground = null; 'ok'");
  collect();
  collect();
}

}  // namespace
