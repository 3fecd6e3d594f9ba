// Actions made and run from script in a real world: frames through the
// director with a fixed step, the wrapping methods' ownership, and a soak of
// many actions made, run, stopped, rebound and collected.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "2d/Node.h"
#include "actions/ActionManager.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_proxy.h"
#include "game_world.h"
#include "js/Realm.h"
#include "jsapi.h"

namespace {

class ScriptActions : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    auto clock = std::make_unique<mirel2d::FixedStepClock>();
    _clock = clock.get();
    mirel2d::setFrameClock(std::move(clock));
    startWorld();
    frames(1);  // the first frame's time step is settled
  }
  void TearDown() override {
    // Nodes staged here never leave the stage: actions still running on them
    // would otherwise finish, and free their objects, inside the next test.
    mirel2d::Director::getInstance()->getActionManager()->removeAllActions();
    eval("forceGC();");
    frames(1);
    GameWorld::TearDown();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      _clock->advance(1.0 / 60.0);
      mirel2d::Director::getInstance()->mainLoop();
    }
  }
  // The running engine node behind a script variable.
  mirel2d::Node* stage(const char* variable) {
    ScriptingCore* core = ScriptingCore::getInstance();
    JSContext* cx = core->scriptContext();
    JS::RootedObject global(cx, core->mainGlobalObject());
    JSAutoRealm ar(cx, global);
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, global, variable, &value) || !value.isObject()) return nullptr;
    JSProxy* proxy = proxy_for_object(&value.toObject());
    auto* node = proxy ? dynamic_cast<mirel2d::Node*>(static_cast<mirel2d::Ref*>(proxy->native)) : nullptr;
    if (node) node->onEnter();
    return node;
  }

  mirel2d::FixedStepClock* _clock = nullptr;
};

TEST_F(ScriptActions, RepeatedMoveReachesItsEndAtExactFrames) {
  eval(
      "var node = new mx.Node(); var move = mx.MoveBy.create(1, {x: 100, y: "
      "0}); var same = move.repeat(2);"
      "node.runAction(move);");
  EXPECT_EQ(eval("same === move"), "true");
  ASSERT_NE(stage("node"), nullptr);
  frames(60);
  EXPECT_EQ(eval("node.getPositionX()"), "100");
  frames(60);
  EXPECT_EQ(eval("node.getPositionX()"), "200");
  EXPECT_EQ(eval("node.getNumberOfRunningActions()"), "0");
}

TEST_F(ScriptActions, SequencesSpawnsAndCallFuncFromScript) {
  eval(
      "var node = new mx.Node(); var target = {name: 't'}; var calls = [];"
      "var done = mx.CallFunc.create(function (n, data) { calls.push([this "
      "=== target, n === node, data]); },"
      "                              target, 42);"
      "node.runAction(mx.Sequence.create([mx.MoveTo.create(0.5, {x: 30, y: "
      "60}), mx.RotateBy.create(0.5, 90),"
      "                                   done]));"
      "node.runAction(mx.Spawn.create(mx.ScaleTo.create(0.25, 2), "
      "mx.FadeTo.create(0.5, 0)));");
  ASSERT_NE(stage("node"), nullptr);
  frames(30);
  EXPECT_EQ(eval("node.getPositionX() + ',' + node.getPositionY() + ',' + "
                 "node.getScale() + ',' + node.getOpacity()"),
            "30,60,2,0");
  EXPECT_EQ(eval("calls.length"), "0");
  frames(15);
  EXPECT_EQ(eval("Math.round(node.getRotation())"), "45");
  frames(15);
  EXPECT_EQ(eval("JSON.stringify(calls)"), "[[true,true,42]]");
  frames(30);
  EXPECT_EQ(eval("calls.length"), "1");
}

TEST_F(ScriptActions, ForeverSpeedAndEasingFromScript) {
  eval(
      "var node = new mx.Node(); var spin = mx.RotateBy.create(1, "
      "360).repeatForever(); spin.setTag(9);"
      "node.runAction(spin); var fast = mx.MoveBy.create(1, {x: 100, y: "
      "0})._speed(2);"
      "node.runAction(fast); var eased = mx.ScaleTo.create(1, 3).easing({tag: "
      "19});"
      "node.runAction(eased);");
  ASSERT_NE(stage("node"), nullptr);
  frames(30);
  EXPECT_EQ(eval("node.getPositionX()"), "100");
  EXPECT_EQ(eval("node.getScale()"), "1.5") << "quadratic in: 1 + 2 * 0.25";
  EXPECT_EQ(eval("Math.round(node.getRotation())"), "180");
  eval("node.stopActionByTag(9)");
  frames(30);
  EXPECT_EQ(eval("Math.round(node.getRotation())"), "180");
  EXPECT_EQ(eval("node.getNumberOfRunningActions()"), "0");
}

TEST_F(ScriptActions, PathActionsFromScriptPoints) {
  eval(
      "var node = new mx.Node(); node.runAction(mx.BezierBy.create(1, [{x: 0, "
      "y: 100}, {x: 100, y: 100},"
      "                                                                 {x: "
      "100, y: 0}]));");
  ASSERT_NE(stage("node"), nullptr);
  frames(30);
  EXPECT_EQ(eval("Math.round(node.getPositionX() * 1000) + ',' + "
                 "Math.round(node.getPositionY() * 1000)"),
            "50000,75000");
  eval(
      "var path = new mx.Node(); path.runAction(mx.CatmullRomTo.create(1, "
      "[{x: 0, y: 0}, {x: 100, y: 0},"
      "                                                                     "
      "{x: 100, y: 100}]));");
  ASSERT_NE(stage("path"), nullptr);
  frames(15);
  EXPECT_EQ(eval("Math.round(path.getPositionX() * 1000) + ',' + "
                 "Math.round(path.getPositionY() * 1000)"),
            "50000,-3125");
}

TEST_F(ScriptActions, RebindingReleasesEachReplacedActionOnce) {
  eval("forceGC();");
  frames(1);
  const long baseline = mirel2d::Ref::liveCount();
  eval(
      "(function () {"
      "  var a = mx.MoveBy.create(1, {x: 1, y: 1});"
      "  a.repeat(3); a.repeatForever(); a._speed(2);"
      "  var b = mx.DelayTime.create(1); b.easing({tag: 3}, {tag: 6}, {tag: "
      "99});"
      "  var c = new mx.Sequence(); c.ctor(); c.ctor(); c.ctor();"
      "  var d = mx.RotateBy.create(1, 5); try { d.easing({tag: 77}); } catch "
      "(e) {}"
      "})();");
  eval("forceGC();");
  frames(1);
  EXPECT_EQ(mirel2d::Ref::liveCount(), baseline);
}

TEST_F(ScriptActions, TenThousandActionsMadeRunStoppedReboundAndCollected) {
  eval(
      "var nodes = []; for (var i = 0; i < 50; i++) nodes.push(new "
      "mx.Node());");
  for (int i = 0; i < 50; ++i) {
    eval("var current = nodes[" + std::to_string(i) + "];");
    ASSERT_NE(stage("current"), nullptr);
  }
  eval("forceGC();");
  frames(1);
  const long baseline = mirel2d::Ref::liveCount();
  for (int round = 0; round < 20; ++round) {
    ASSERT_EQ(eval("(function () {"
                   "  for (var i = 0; i < 500; i++) {"
                   "    var n = nodes[i % 50];"
                   "    var a = mx.Sequence.create(mx.MoveBy.create(0.05, {x: "
                   "1, y: 0}), mx.RotateBy.create(0.05, 3));"
                   "    if (i % 3 === 0) a.repeat(2); else if (i % 3 === 1) "
                   "a.easing({tag: i % 34, param: 2});"
                   "    else a = mx.Spawn.create([a, "
                   "mx.CallFunc.create(function () {}, null, i)]);"
                   "    a.setTag(i % 7); n.runAction(a);"
                   "    if (i % 5 === 0) n.stopActionByTag(i % 7);"
                   "  }"
                   "  return 'ok';"
                   "})()"),
              "ok");
    frames(3);
    // Every kind of collection in turn, so that the actions' objects move.
    eval("[forceGC, test.minorGC, test.compactingGC][" + std::to_string(round % 3) + "]();");
  }
  eval("nodes.forEach(function (n) { n.stopAllActions(); }); forceGC();");
  frames(1);
  EXPECT_EQ(mirel2d::Ref::liveCount(), baseline);
}

// A callback's values live as long as the action that calls it, yet a node
// and the actions whose closures refer back to it (or to the actions
// themselves) are all collected once the node has left the stage.
TEST_F(ScriptActions, NodesWhoseActionClosuresReferToThemAreCollected) {
  eval("var parent = new mx.Node();");
  ASSERT_NE(stage("parent"), nullptr);
  const char* patterns[] = {
      // The closure refers to the node running it.
      "node.runAction(mx.Sequence.create(mx.DelayTime.create(5),"
      "  mx.CallFunc.create(function () { node.setTag(1); })));",
      // The node also keeps its action, and the callback's this is the node.
      "node.seq = mx.Sequence.create(mx.DelayTime.create(5),"
      "  mx.CallFunc.create(function (n, d) { this.setTag(d); }, node, 2));"
      "node.runAction(node.seq);",
      // Forever, through a wrapper, with the callback referring to its own
      // action.
      "var spin = mx.Sequence.create(mx.DelayTime.create(0.02),"
      "  mx.CallFunc.create(function () { spin.getTag(); node.getTag(); }))"
      "  .repeatForever();"
      "node.runAction(spin);",
      // A clone run and kept by the node, the template kept as well.
      "node.template = mx.Sequence.create(mx.DelayTime.create(5),"
      "  mx.CallFunc.create(function () { node.template.getTag(); }));"
      "node.current = node.template.clone(); node.runAction(node.current);",
      // Made and kept by the node without ever running.
      "node.later = mx.Spawn.create(mx.CallFunc.create(function () { node; }),"
      "  mx.MoveBy.create(1, {x: 1, y: 0}));",
  };
  for (const char* pattern : patterns) {
    eval("forceGC();");
    frames(1);
    const long baseline = mirel2d::Ref::liveCount();
    eval(std::string("(function () { var node = new mx.Node(); "
                     "parent.addChild(node); ") +
         pattern + "})();");
    frames(3);
    eval("forceGC();");
    frames(1);
    EXPECT_GT(mirel2d::Ref::liveCount(), baseline) << pattern << ": alive while on stage";
    eval("parent.removeAllChildren();");
    for (int i = 0; i < 3; ++i) {
      eval("forceGC();");
      frames(1);
    }
    EXPECT_EQ(mirel2d::Ref::liveCount(), baseline) << pattern;
  }
}

}  // namespace
