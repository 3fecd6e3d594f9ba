// Script update(dt) overrides as the engine scheduler runs them, batched into
// one call into script per run of consecutive script targets: order with
// native updates, pausing, unscheduling and errors while the batch runs.

#include <string>
#include <vector>

#include "base/Director.h"
#include "base/Scheduler.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_schedule_wrappers.h"
#include "game_world.h"
#include "js/GCAPI.h"
#include "js/Realm.h"
#include "jsapi.h"

namespace {

// A shrinking full collection, with compaction on for its length: moves what it can.
bool shrinking_gc(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  const uint32_t compacting = JS_GetGCParameter(cx, JSGC_COMPACTING_ENABLED);
  JS_SetGCParameter(cx, JSGC_COMPACTING_ENABLED, 1);
  JS::PrepareForFullGC(cx);
  JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
  JS_SetGCParameter(cx, JSGC_COMPACTING_ENABLED, compacting);
  args.rval().setUndefined();
  return true;
}

class ScriptUpdates : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    startWorld();
    ScriptingCore* core = ScriptingCore::getInstance();
    JSContext* cx = core->scriptContext();
    JS::RootedObject global(cx, core->mainGlobalObject());
    JSAutoRealm ar(cx, global);
    JS_DefineFunction(cx, global, "shrinkingGC", shrinking_gc, 0, 0);
    scheduler = mirel2d::Director::getInstance()->getScheduler();
    // add(name, priority, during, paused): a plain script object whose update
    // records its name, then runs `during` (with the call's number).
    eval(
        "var sched = mx.Director.getInstance().getScheduler(); var trace = []; var targets = {};"
        "function add(name, priority, during, paused) {"
        "  var calls = 0;"
        "  var t = { update: function (dt) { trace.push(name); if (during) during(++calls, dt); } };"
        "  targets[name] = t;"
        "  sched.scheduleUpdateForTarget(t, priority, !!paused);"
        "  return t;"
        "}");
  }
  void TearDown() override {
    for (int* target : nativeTargets) {
      scheduler->unscheduleUpdate(target);
      delete target;
    }
    GameWorld::TearDown();
  }
  // A native per-frame update between the script ones.
  void native(const std::string& name, int priority) {
    nativeTargets.push_back(new int(0));
    std::string push = "trace.push('" + name + "')";
    scheduler->schedulePerFrame([push](float) { ScriptingCore::getInstance()->evaluateScript(push.c_str()); },
                                nativeTargets.back(), priority, false);
  }
  std::string frame() {
    eval("trace = []");
    scheduler->update(0.25f);
    return eval("trace.join(' ')");
  }
  size_t logCount(const std::string& text) const {
    size_t n = 0;
    for (const auto& line : log) n += line.find(text) != std::string::npos;
    return n;
  }

  mirel2d::Scheduler* scheduler = nullptr;
  std::vector<int*> nativeTargets;
};

TEST_F(ScriptUpdates, OrderAcrossPrioritiesWithNativeUpdatesBetween) {
  eval("add('a', 0); add('early', -5);");
  native("n0", 0);
  native("late", 7);
  eval("add('b', 0); add('last', 7); add('first', -9)");
  EXPECT_EQ(frame(), "first early a n0 b late last");
  eval("sched.scheduleUpdateForTarget(targets.b, -9, false)");
  EXPECT_EQ(frame(), "first b early a n0 late last") << "a new priority moves the target";
}

TEST_F(ScriptUpdates, ChangesDuringTheLoopReachLaterTargets) {
  struct Case {
    const char* name;
    const char* setup;
    std::vector<std::string> frames;
  };
  const Case cases[] = {
      {"pause a later target, resume a paused one",
       "add('a', 0, function () { sched.pauseTarget(targets.c); sched.resumeTarget(targets.p); });"
       "add('b', 0); add('p', 0, null, true); add('c', 0);",
       {"a b p", "a b p"}},
      {"a target pausing itself",
       "add('a', 0, function () { sched.pauseTarget(targets.a); }); add('b', 0);",
       {"a b", "b"}},
      {"unschedule a later target",
       "add('a', 0, function (n) { if (n === 1) sched.unscheduleUpdate(targets.c); }); add('b', 0); add('c', 0);",
       {"a b", "a b"}},
      {"unschedule everything of a later target",
       "add('a', 0, function () { sched.unscheduleAllForTarget(targets.b); }); add('b', 0); add('c', 0);",
       {"a c", "a c"}},
      {"unschedule every update",
       "add('a', 0, function () { sched.unscheduleAllCallbacksWithMinPriority(-100); }); add('b', 0);",
       {"a", ""}},
      {"a target scheduled during the loop starts next frame",
       "add('a', 0, function (n) { if (n === 1) add('new', -1); }); add('b', 0);",
       {"a b", "new a b"}},
      {"update replaced or removed between calls",
       "add('a', 0, function (n) { if (n === 1) { targets.b.update = function () { trace.push('b2'); };"
       "  delete targets.c.update; } }); add('b', 0); add('c', 0); add('d', 0);",
       {"a b2 d", "a b2 d"}},
      {"a collection that moves objects in the middle of the loop",
       "var junk = []; for (var i = 0; i < 20000; i++) junk.push({i: i});"
       "add('a', 0, function () { junk = null; shrinkingGC(); }); add('b', 0); add('c', 0, function (n, dt) {"
       "  trace.push(String(dt)); });",
       {"a b c 0.25", "a b c 0.25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eval("for (var k in targets) sched.unscheduleUpdate(targets[k]); targets = {};");
    EXPECT_EQ(eval(std::string(c.setup) + "'ok'"), "ok");
    for (const std::string& expected : c.frames) EXPECT_EQ(frame(), expected);
  }
}

TEST_F(ScriptUpdates, AThrowingUpdateIsReportedAndTheNextStillRuns) {
  eval(
      "add('a', 0); add('b', 0, function () { throw new Error('boom-b'); });"
      "add('c', 0, function () { throw 'plain-c'; }); add('d', 0);");
  native("n", 0);
  eval("add('e', 0, function () { throw new Error('boom-e'); });");
  EXPECT_EQ(frame(), "a b c d n e");
  const size_t once = logCount("boom-b");
  EXPECT_GE(once, 1u);
  EXPECT_EQ(logCount("plain-c"), once);
  EXPECT_EQ(logCount("boom-e"), once);
  EXPECT_EQ(frame(), "a b c d n e");
  EXPECT_EQ(logCount("boom-b"), 2 * once) << "reported again in the next frame";
}

TEST_F(ScriptUpdates, NodesMovedWhileTheirUpdateIsFiledStayFound) {
  // Filing a node's update runs script (its native references); a collection
  // there moves the new node, which must still be found under its new place.
  eval(
      "var Updater = mx.Node.extend({ update: function () {} }); var keep = jsb.registerNativeRef;"
      "jsb.registerNativeRef = function (owner, target) { shrinkingGC(); keep(owner, target); };"
      "var movers = []; for (var i = 0; i < 20; i++) { var m = new Updater(); m.scheduleUpdate(); movers.push(m); }"
      "jsb.registerNativeRef = keep; shrinkingGC();");
  EXPECT_EQ(schedule_wrapper_count(), 20u);
  eval("movers.forEach(function (m) { m.unscheduleUpdate(); });");
  EXPECT_EQ(schedule_wrapper_count(), 0u) << "every update was found under its node and let go";
}

// Schedules taken away one by one in every way a game does, with collections
// that move the functions and targets in between, and nodes collected with
// their schedules still filed: afterwards exactly the kept ones run, and the
// tables hold exactly their wrappers.
TEST_F(ScriptUpdates, ManySchedulesTakenAwayOneByOne) {
  // Node i has one schedule: its own closure, a method all share, or an update.
  eval(
      "var director = mx.Director.getInstance(), scene = new mx.Scene(); director.runWithScene(scene);"
      "var ran = [];"
      "var Ticker = mx.Node.extend({ tick: function () { ran.push(this.id); if (this.stop) this.unschedule(this.tick); "
      "} });"
      "var nodes = [];"
      "for (var i = 0; i < 60; i++) {"
      "  var n = new Ticker(); n.id = i; scene.addChild(n); nodes.push(n);"
      "  if (i % 3 === 0) { n.own = function () { ran.push(this.id); if (this.stop) this.unschedule(this.own); };"
      "    n.schedule(n.own, 0); }"
      "  else if (i % 3 === 1) n.schedule(n.tick, 0);"
      "  else { n.update = function () { ran.push(this.id); if (this.stop) this.unscheduleUpdate(); };"
      "    n.scheduleUpdate(); }"
      "}"
      // Nodes sharing the method, dropped with their schedules filed: collected.
      "(function () { for (var i = 0; i < 20; i++) { var lost = new Ticker(); lost.schedule(lost.tick, 1); } })();");
  mirel2d::Director::getInstance()->mainLoop();  // the scene runs
  eval("shrinkingGC()");
  EXPECT_EQ(schedule_wrapper_count(), 60u) << "the dropped nodes' schedules went with them";
  eval(
      "function fn(n) { return [n.own, n.tick, n.update][n.id % 3]; }"
      "function takeAway(n) {"
      "  var way = n.id % 7;"
      "  if (way === 0) n.id % 3 === 2 ? n.unscheduleUpdate() : n.unschedule(fn(n));"
      "  if (way === 1) { n.unschedule(fn(n)); n.unschedule(fn(n)); n.unscheduleUpdate(); n.unscheduleUpdate(); }"
      "  if (way === 2) n.stop = true;"  // from inside its own callback, at its next run
      "  if (way === 3) n.removeFromParent();"
      "  if (way === 4) n.unscheduleAllCallbacks();"
      "  if (way === 5) { director.getScheduler().unscheduleAllForTarget(n); n.unschedule(fn(n)); }"
      "}"
      "nodes.slice(0, 30).forEach(takeAway); shrinkingGC(); nodes.slice(30).forEach(takeAway); shrinkingGC();");
  std::string kept;
  size_t keptCount = 0;
  for (int i = 6; i < 60; i += 7, ++keptCount) kept += (kept.empty() ? "" : " ") + std::to_string(i);
  mirel2d::Director::getInstance()->mainLoop();  // those stopping themselves run once more
  eval("ran = []");
  mirel2d::Director::getInstance()->mainLoop();
  EXPECT_EQ(eval("ran.sort(function (a, b) { return a - b; }).join(' ')"), kept);
  EXPECT_EQ(schedule_wrapper_count(), keptCount);
  eval("nodes.forEach(function (n) { n.unschedule(fn(n)); n.unscheduleUpdate(); }); nodes = []; shrinkingGC();");
  EXPECT_EQ(schedule_wrapper_count(), 0u);
}

}  // namespace
