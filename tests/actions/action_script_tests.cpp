// Actions made and run from script in a real world: frames through the
// director with a fixed step, the wrapping methods' ownership, a soak of
// many actions made, run, stopped, rebound and collected, and when an
// action's time starts (frames of the times a test gives them, game speeds).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "actions/ActionManager.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/Scheduler.h"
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
    mirel2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    eval("forceGC();");
    frames(1);
    GameWorld::TearDown();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame(1.0 / 60.0);
  }
  // One frame whose clock moves by dt; records the frame's time, the sum of
  // the time steps so far, under the frame's number.
  void frame(double dt) {
    mirel2d::Director* director = mirel2d::Director::getInstance();
    const unsigned number = director->getTotalFrames();
    _clock->advance(dt);
    director->mainLoop();
    _now += director->getDeltaTime();
    times[number] = _now;
  }
  double number(const std::string& script) { return std::stod(eval(script)); }
  // A running scene, `scene`, and the director and its dispatcher as `director` and `dispatcher`.
  void runScene() {
    eval(
        "var director = mx.Director.getInstance(); var dispatcher = director.getEventDispatcher();"
        "var scene = new mx.Scene(); director.runWithScene(scene);");
    frames(1);
  }
  // The engine objects alive once script garbage is collected and a frame
  // has drained the pool.
  long liveAfterCollection() {
    eval("forceGC();");
    frames(1);
    return mirel2d::Ref::liveCount();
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
  double _now = 0.0;
  std::map<unsigned, double> times;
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

// What the wrapping natives leave `move` standing for, when script run by
// their arguments (a valueOf, a getter) rebinds it first; meanwhile a running
// sequence steps the move `move` stood for at the start, which must live on.
TEST_F(ScriptActions, WrappingNativesWrapWhatTheObjectStandsForOnceTheirArgumentsAreRead) {
  eval(R"js(
    var node = new mx.Node();
    // Outermost first: the class whose getInnerAction takes the action.
    function chain(a) {
      var names = [];
      while (a) {
        var next = null, name = "leaf";
        for (var k of ["Repeat", "RepeatForever", "Speed", "ActionEase"]) {
          try { next = mx[k].prototype.getInnerAction.call(a); name = k; break; } catch (e) {}
        }
        names.push(name);
        a = next;
      }
      return names.join(">");
    }
    function duration(a) { try { return a.getDuration().toFixed(2); } catch (e) { return "-"; } }
    function attempt(f) {
      try { var r = f(); return r === move ? "this" : typeof r === "number" ? r.toFixed(2) : String(r); }
      catch (e) { return e.message; }
    }
    function elementAfter(first, get) {
      var list = [first];
      Object.defineProperty(list, 1, {get: get, enumerable: true});
      return list;
    }
  )js");
  ASSERT_NE(stage("node"), nullptr);
  const long baseline = liveAfterCollection();
  const std::pair<const char*, const char*> rows[] = {
      {"move.repeat({valueOf: function () { move.repeat(20); return 3; }})", "this | Repeat>Repeat>leaf 6.00"},
      {"move._speed({valueOf: function () { move.repeat(20); return 2; }})", "this | Speed>Repeat>leaf -"},
      {"move.easing({get tag() { move.repeat(20); return 3; }})", "this | ActionEase>Repeat>leaf 2.00"},
      {"move.repeat({valueOf: function () { move.easing({tag: 6}); return 2; }})",
       "this | Repeat>ActionEase>leaf 0.20"},
      {"move.repeat({valueOf: function () { move.repeatForever(); return 2; }})",
       "this | Repeat>RepeatForever>leaf 0.00"},
      {"move.easing({get tag() { move.repeat(2); return 4; }}, {get tag() { move.repeat(3); return 6; }})",
       "this | ActionEase>Repeat>Repeat>leaf 0.60"},
      // A speed is no interval action: nothing is left to ease.
      {"move.easing({tag: 0, get param() { move._speed(3); return 2; }})",
       "js_mirelx_ActionInterval_easing : Invalid Native Object | Speed>leaf -"},
      {"move.repeat({valueOf: function () { throw new Error('no'); }})", "no | leaf 0.10"},
      // The array's second element hands `move` another move, dropping the
      // one read first.
      {"mx.Sequence.create(elementAfter(move, function () {"
       "  __adoptNative(move, mx.MoveBy.create(2, {x: 10, y: 0})); return mx.DelayTime.create(0.5); })).getDuration()",
       "2.50 | leaf 2.00"},
  };
  int row = 0;
  for (const auto& [call, expected] : rows) {
    eval(R"js(var move = mx.MoveBy.create(0.1, {x: 10, y: 0});
            node.runAction(mx.Sequence.create(move, mx.DelayTime.create(0.5)));)js");
    EXPECT_EQ(
        eval(std::string("attempt(function () { return ") + call + "; }) + ' | ' + chain(move) + ' ' + duration(move)"),
        expected)
        << call;
    ++row;
    frames(2);
    eval("forceGC();");
  }
  frames(40);
  EXPECT_EQ(eval("node.getPositionX()"), std::to_string(10 * row)) << "every sequence moved its node by 10";
  eval("node.stopAllActions(); move = null;");
  EXPECT_EQ(liveAfterCollection(), baseline) << "each action released once, and none left unpaired";
}

// stop() called by a script on a running action of each kind takes it off its
// node: no callback of it runs again, and run again it plays whole, as a
// fresh one does.
TEST_F(ScriptActions, StopFromScriptEndsTheActionAndItMayRunAgain) {
  eval(R"js(
    var node = new mx.Node(), other = new mx.Node(), marks = [];
    function mark(name) { return mx.CallFunc.create(function (n) { marks.push(n ? name : name + "(no node)"); }); }
    function round() { return mx.Sequence.create(mark("a"), mx.MoveBy.create(0.2, {x: 10, y: 0}), mark("b")); }
    var kinds = {
      "Sequence": function () { return round(); },
      "Spawn": function () { return mx.Spawn.create(round(), mx.DelayTime.create(0.1)); },
      "Repeat": function () { return mx.Repeat.create(round(), 2); },
      "repeat()": function () { return round().repeat(2); },
      "RepeatForever": function () { return mx.RepeatForever.create(round()); },
      "Speed": function () { return mx.Speed.create(round(), 2); },
      "EaseSineIn": function () { return mx.EaseSineIn.create(round()); },
      "easing()": function () { return round().easing({tag: 16}); },
      "ReverseTime": function () { return mx.ReverseTime.create(round()); },
      "TargetedAction": function () { return mx.TargetedAction.create(other, round()); }
    };
  )js");
  ASSERT_NE(stage("node"), nullptr);
  ASSERT_NE(stage("other"), nullptr);
  for (const char* kind : {"Sequence", "Spawn", "Repeat", "repeat()", "RepeatForever", "Speed", "EaseSineIn",
                           "easing()", "ReverseTime", "TargetedAction"}) {
    SCOPED_TRACE(kind);
    const std::string make = std::string("kinds[\"") + kind + "\"]()";
    eval("marks = []; node.runAction(" + make + ");");
    frames(40);
    const std::string whole = eval("marks.join()");
    eval("node.stopAllActions(); marks = []; var a = " + make + "; node.runAction(a);");
    frames(5);
    EXPECT_EQ(eval("a.stop(); node.getNumberOfRunningActions()"), "0");
    const std::string stopped = eval("marks.join()");
    frames(40);
    EXPECT_EQ(eval("marks.join()"), stopped) << "no callback after stop()";
    EXPECT_EQ(eval("marks = []; node.runAction(a); node.getNumberOfRunningActions()"), "1");
    frames(40);
    EXPECT_EQ(eval("marks.join()"), whole) << "run again, it plays as a fresh one";
    eval("node.stopAllActions();");
  }
  // Stopped from its own callback: what follows never runs.
  eval(R"js(marks = [];
          var self = mx.Sequence.create(mark("a"), mx.CallFunc.create(function () { self.stop(); }), mark("b"));
          node.runAction(self);)js");
  frames(10);
  EXPECT_EQ(eval("marks.join() + ' ' + node.getNumberOfRunningActions()"), "a 0");
}

// Actions given themselves from script, directly or through others, are
// refused and run as they were; nothing is left holding itself, and trees
// that share branches are walked once per branch by the collector.
TEST_F(ScriptActions, ActionsGivenThemselvesFromScriptAreRefused) {
  eval(R"js(
    var node = new mx.Node();
    function d() { return mx.DelayTime.create(0.05); }
  )js");
  ASSERT_NE(stage("node"), nullptr);
  const long baseline = liveAfterCollection();
  // Each makes `a`, has something try to contain itself, and keeps in `r`
  // what that gave; `a` then runs.
  const std::pair<const char*, const char*> rows[] = {
      {"var a = mx.Spawn.create(d(), d()); var r = a.init([a]);", "false"},
      {"var a = mx.Spawn.create(d(), d()); var r = a.initWithTwoActions(d(), a);", "false"},
      {"var a = mx.Sequence.create(d(), d()); var r = a.initWithTwoActions(a, d());", "false"},
      {"var a = mx.Repeat.create(d(), 2); a.setInnerAction(a); var r = a.getDuration().toFixed(2) + ' ' + "
       "a.initWithAction(a, 2);",
       "0.10 false"},
      {"var a = mx.RepeatForever.create(d()); a.setInnerAction(a); var r = a.initWithAction(a);", "false"},
      {"var a = mx.EaseSineIn.create(d()); var r = a.initWithAction(a);", "false"},
      {"var a = mx.EaseIn.create(d(), 2); var r = a.initWithAction(a, 3) + ' ' + a.getRate();", "false 2"},
      {"var a = mx.EaseElasticOut.create(d()); var r = a.initWithAction(a);", "false"},
      {"var a = mx.ReverseTime.create(d()); var r = a.initWithAction(a);", "false"},
      {"var a = mx.TargetedAction.create(node, d()); var r = a.initWithTarget(node, a);", "false"},
      {"var b = mx.Sequence.create(d(), d()); var a = mx.Sequence.create(b, d()); var r = b.init([a, d()]);", "false"},
      {"var e = mx.EaseSineIn.create(d()); var a = mx.Repeat.create(e, 2); var r = e.initWithAction(a);", "false"},
  };
  for (const auto& [attempt, expected] : rows) {
    log.clear();
    EXPECT_EQ(eval(std::string("(function () { ") + attempt + " node.runAction(a); return String(r); })()"), expected)
        << attempt;
    EXPECT_TRUE(logHas("would contain itself")) << attempt;
    frames(10);
    eval("node.stopAllActions();");
  }
  // Sixty levels of spawns, each of the one below twice.
  EXPECT_EQ(eval("var kept = d(); for (var i = 0; i < 60; i++) kept = mx.Spawn.create(kept, kept);"
                 "forceGC(); kept.getDuration().toFixed(2)"),
            "0.05");
  eval("kept = null;");
  EXPECT_EQ(liveAfterCollection(), baseline) << "nothing left holding itself";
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

constexpr double kFrame = 1.0 / 60.0;

struct Origin {
  const char* name;
  // Script run between two frames that makes go() run in the next frame (or at once).
  const char* arm;
  // go() runs before the next frame's updates, at the last frame's time: they step the action.
  bool beforeUpdates;
};

const Origin kOrigins[] = {
    {"a script update", "host.update = function () { if (armed) { armed = false; go(); } }; host.scheduleUpdate();",
     false},
    {"a timer", "host.scheduleOnce(go, 0.01);", false},
    {"a listener called during a frame",
     "listen('spawn'); host.scheduleOnce(function () { dispatcher.dispatchEvent(new mx.EventCustom('spawn')); }, "
     "0.01);",
     false},
    // The mover's actions come after the host's: they are stepped later in the same pass.
    {"a CallFunc",
     "host.runAction(mx.CallFunc.create(go)); mover.runAction(mx.RepeatForever.create(mx.DelayTime.create(1)));",
     false},
    {"a listener called between frames", "listen('spawn'); dispatcher.dispatchEvent(new mx.EventCustom('spawn'));",
     true},
    {"a listener of the frame's start", "listen('director_before_update');", true},
};

struct Frames {
  const char* name;
  std::vector<double> steps;  // the time steps of the frames after the arming
};

const Frames kFrames[] = {
    {"a long frame when it is run", {0.3, kFrame, 0.25, kFrame, 0.5, kFrame, 0.3}},
    {"a long frame after it is run", {kFrame, 0.3, kFrame, 0.25, 0.5, kFrame, 0.3}},
};

TEST_F(ScriptActions, AnActionsTimeStartsWhenItIsRun) {
  runScene();
  for (const Origin& origin : kOrigins) {
    for (const Frames& frames : kFrames) {
      SCOPED_TRACE(std::string(origin.name) + ", " + frames.name);
      eval(
          "var ranAt = -1, armed = true; var mover = new mx.Node(), host = new mx.Node();"
          "scene.addChild(mover); scene.addChild(host);"
          "function go() { ranAt = director.getTotalFrames(); mover.runAction(mx.MoveBy.create(1, {x: 100, y: 0})); }"
          "var listener = null; function listen(name) {"
          "  listener = mx.EventListenerCustom.create(name, function () { if (armed) { armed = false; go(); } });"
          "  dispatcher.addEventListenerWithFixedPriority(listener, 1); }");
      frame(kFrame);
      const unsigned armedBefore = mirel2d::Director::getInstance()->getTotalFrames();
      ASSERT_NE(eval(std::string(origin.arm) + "; 'armed'"), "<failed>");
      double start = -1.0;
      for (double step : frames.steps) {
        frame(step);
        const unsigned now = mirel2d::Director::getInstance()->getTotalFrames() - 1;
        if (start < 0.0) {
          ASSERT_EQ(number("ranAt"), armedBefore) << "go() ran when the frame after the arming did";
          start = origin.beforeUpdates ? times[armedBefore - 1] : times[armedBefore];
        }
        const double expected = 100.0 * std::min(1.0, std::max(0.0, times[now] - start));
        EXPECT_NEAR(number("mover.getPositionX()"), expected, 1e-3) << "frame " << now - armedBefore;
      }
      EXPECT_EQ(eval("mover.getPositionX()"), "100");
      ASSERT_EQ(eval("mover.removeFromParent(); host.removeFromParent();"
                     "if (listener) dispatcher.removeListener(listener); 'ok'"),
                "ok");
    }
  }
}

// A wave of units sent by a timer along a two-leg path, each at its own
// speed; a unit arrives in the first frame whose game time reaches the time
// it was sent plus its path's length over its speed.
TEST_F(ScriptActions, UnitsArriveWhenTheirSpeedSaysAtEveryGameSpeedWithHitches) {
  runScene();
  eval(R"(
      var Wave = mx.Node.extend({
          ctor: function () {
              this._super();
              this.now = 0; this.before = 0; this.sent = 0; this.units = []; this.late = [];
              this.scheduleUpdate();
              this.schedule(this.send, 0.25);
          },
          update: function (dt) { this.before = this.now; this.now += dt; },
          send: function () {
              if (this.sent === 24) return;
              var wave = this, speed = [80, 120, 200, 320][this.sent % 4], sentAt = this.now;
              var unit = new mx.Node(); unit.setPosition(0, 0); this.addChild(unit);
              var trip = (150 + 90) / speed;
              var record = {sentAt: sentAt, trip: trip, arrivedAt: -1, before: -1};
              this.units.push(record);
              unit.runAction(mx.Sequence.create(mx.MoveBy.create(150 / speed, {x: 150, y: 0}),
                  mx.MoveBy.create(90 / speed, {x: 0, y: 90}),
                  mx.CallFunc.create(function () {
                      record.arrivedAt = wave.now; record.before = wave.before;
                      if (unit.getPositionX() !== 150 || unit.getPositionY() !== 90) wave.late.push("off the path");
                      unit.removeFromParent();
                  })));
              this.sent++;
          },
          arrived: function () { return this.units.filter(function (u) { return u.arrivedAt >= 0; }).length; },
          // Units that arrived before their time, or a frame after it.
          wrong: function () {
              return this.late.concat(this.units.filter(function (u) {
                  return u.arrivedAt - u.sentAt < u.trip - 1e-4 || u.before - u.sentAt >= u.trip + 1e-4;
              }).map(function (u) { return JSON.stringify(u); }));
          }
      });
  )");
  const std::vector<double> hitches = {kFrame, kFrame, 0.2, kFrame, 0.35, kFrame, kFrame, 0.1, kFrame, 0.45};
  for (float scale : {1.0f, 2.0f, 4.0f}) {
    SCOPED_TRACE("time scale " + std::to_string(scale));
    mirel2d::Director::getInstance()->getScheduler()->setTimeScale(scale);
    eval("var wave = new Wave(); scene.addChild(wave);");
    for (int i = 0; i < 2000 && eval("wave.arrived()") != "24"; ++i) frame(hitches[i % hitches.size()]);
    EXPECT_EQ(eval("wave.arrived()"), "24");
    EXPECT_EQ(eval("wave.wrong().join('\\n')"), "");
    eval("wave.removeFromParent();");
  }
}

}  // namespace
