// Engine events reaching a real script world: scheduler updates, component
// events, and the schedule tables across the end of a world.

#include "base/Director.h"
#include "base/ScriptSupport.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_schedule_wrappers.h"
#include "game_world.h"
#include "js/PropertyAndElement.h"
#include "js/Realm.h"
#include "jsapi.h"

namespace {

// Tests here play the engine's part: they build native event records, dispatch them into a running
// script world and read the effects back through eval.
class ScriptEvents : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    startWorld();
  }
  // The engine object of a global script variable.
  void* nativeOf(const char* name) {
    // The lookup reads a property of the global object, so test scripts must declare the variable
    // with var; a top-level let or const would not be found. The context must be in the global's
    // realm before the property is read, and the value is rooted because script access can trigger
    // a collection. A missing variable, a non-object or an object without a proxy gives null. The
    // pointer is borrowed.
    ScriptingCore* core = ScriptingCore::getInstance();
    JSContext* cx = core->scriptContext();
    JS::RootedObject global(cx, core->mainGlobalObject());
    JSAutoRealm ar(cx, global);
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, global, name, &value) || !value.isObject()) return nullptr;
    JSProxy* proxy = proxy_for_object(&value.toObject());
    return proxy ? proxy->native : nullptr;
  }
  // The event refers to this call's own action and delta by address, so it is valid only while
  // dispatchEvent runs. The result is 1 where a script handler took the event and 0 otherwise.
  int send(int type, void* native, int action, float delta = 0.0f) {
    mirel2d::EngineBasicEventData data{native, &action, &delta};
    mirel2d::EngineScriptEvent event{type, &data};
    return ScriptingCore::getInstance()->dispatchEvent(&event);
  }
};

TEST_F(ScriptEvents, SchedulerUpdatesReachScriptOverridesOnly) {
  eval(
      "var calls = [];"
      "var Mover = mx.Node.extend({ update: function (dt) { calls.push(dt); } });"
      "var mover = new Mover(); var thrower = new (mx.Node.extend({ update: function () { throw new Error('boom'); } "
      "}))();");
  void* mover = nativeOf("mover");
  // The later checks would prove nothing with a null target, so the test stops here.
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(send(mirel2d::kScriptActionEvent, mover, 0, 0.25f), 1);
  EXPECT_EQ(send(mirel2d::kScriptActionEvent, mover, 1, 0.25f), 0) << "only action 0";
  // The error ends inside the dispatcher: the caller sees 0, as if nothing had been handled, and
  // finds the message in the log.
  EXPECT_EQ(send(mirel2d::kScriptActionEvent, nativeOf("thrower"), 0, 0.25f), 0);
  EXPECT_TRUE(logHas("boom")) << "a throwing override is reported";
  // A single entry shows that action 1 did not reach the override, although it was sent to the
  // same object with the same delta.
  EXPECT_EQ(eval("calls.join(',')"), "0.25");
  EXPECT_EQ(send(7, mover, 0), 0);
  EXPECT_EQ(ScriptingCore::getInstance()->dispatchEvent(nullptr), 0);
  // The address of a local has no script object paired with it, so the lookup must fail without
  // treating it as an engine object.
  int unpaired = 0;
  EXPECT_EQ(send(mirel2d::kScriptActionEvent, &unpaired, 0), 0) << "no script object, nothing delivered";
}

TEST_F(ScriptEvents, ComponentEventsPauseAndResumeTheComponentsSchedules) {
  // The callback scheduled here gives the scheduler something to pause for comp, which the
  // isTargetPaused checks rely on.
  eval(
      "var seen = [];"
      "var comp = new mx.Component();"
      "['onEnter', 'onExit', 'onAdd', 'onRemove', 'update'].forEach(function (name) {"
      "  comp[name] = function (arg) { seen.push(name + ':' + arg); };"
      "});"
      "var scheduler = mx.Director.getInstance().getScheduler();"
      "scheduler.scheduleCallbackForTarget(comp, function () {}, 0.5);");
  void* comp = nativeOf("comp");
  ASSERT_NE(comp, nullptr);
  // Action 1 arrives as onExit and pauses the component's schedules; action 0 below arrives as
  // onEnter and resumes them.
  EXPECT_EQ(send(mirel2d::kComponentEvent, comp, 1), 1);
  EXPECT_EQ(eval("String(scheduler.isTargetPaused(comp))"), "true");
  EXPECT_EQ(send(mirel2d::kComponentEvent, comp, 0), 1);
  EXPECT_EQ(eval("String(scheduler.isTargetPaused(comp))"), "false");
  EXPECT_EQ(send(mirel2d::kComponentEvent, comp, 4, 0.5f), 1);
  EXPECT_EQ(send(mirel2d::kComponentEvent, comp, 9), 0);
  // The unknown action 9 adds nothing, and neither onAdd nor onRemove is called along the way.
  EXPECT_EQ(eval("seen.join(' ')"), "onExit:1 onEnter:1 update:1");
}

TEST_F(ScriptEvents, TheEndOfAWorldEmptiesTheScheduleTables) {
  eval(
      "var node = new mx.Node(); var other = new mx.Node();"
      "node.schedule(function () {}, 1); node.scheduleUpdate();"
      "other.scheduleOnce(function () {}, 2);");
  // The node holds two wrappers, one for its callback and one for its update, and the other node
  // holds one.
  EXPECT_EQ(schedule_wrapper_count(), 3u);
  eval("node.unscheduleAllCallbacks();");
  // Unscheduling all callbacks takes the node's update along with its timer, so 3 minus 2 leaves
  // the other node's entry.
  EXPECT_EQ(schedule_wrapper_count(), 1u);
  startWorld();  // ends the world first, as a restart does
  EXPECT_EQ(schedule_wrapper_count(), 0u);
  mirel2d::Director::getInstance()->mainLoop();  // nothing left to call into the ended world
  // The new world is usable after the old one's tables were emptied.
  EXPECT_EQ(eval("typeof mx.Node"), "function");
}

// Functions the engine holds without a script owner keep what they refer to
// while held, yet a node or listener their closures refer back to is still
// collected once the engine lets the function go.
TEST_F(ScriptEvents, HeldFunctionsReferringBackAreCollectedOnceLetGo) {
  eval(
      "var director = mx.Director.getInstance(); var scene = new mx.Scene(); director.runWithScene(scene);"
      "var parent = new mx.Node(); scene.addChild(parent);");
  auto frames = [](int n) {
    for (int i = 0; i < n; ++i) mirel2d::Director::getInstance()->mainLoop();
  };
  // The scene has to be running before nodes are added, so that their schedules can fire in the
  // frames below.
  frames(2);
  // Each pattern pairs one way of handing the engine a function with the step that makes the
  // engine let it go.
  struct Pattern {
    const char* make;   // inside a function with `node` (a child of parent) and `calls`
    const char* letGo;  // at top level
  };
  // Every function here refers to its node, so a strong reference from the engine that outlives
  // letGo would keep the whole cycle alive.
  const Pattern patterns[] = {
      {"node.schedule(function () { calls.push(node.getTag()); }, 0);", "parent.removeAllChildren();"},
      {"node.update = function () { calls.push(node.getTag()); }; node.scheduleUpdate();",
       "parent.removeAllChildren();"},
      {"director.getScheduler().scheduleCallbackForTarget(node, function () { calls.push(node.getTag()); }, 0);",
       "parent.removeAllChildren();"},
      {"director.getScheduler().scheduleUpdateForTarget({update: function () { calls.push(node.getTag()); }}, 0, "
       "false);"
       "held = node;",
       "director.getScheduler().unscheduleAllCallbacks(); parent.removeAllChildren(); held = null;"},
      {"held = {}; director.getScheduler().schedule(function () { calls.push(node.getTag()); }, held, 0, 4294967294, "
       "0, "
       "false, 'k');",
       "director.getScheduler().unschedule('k', held); held = null; parent.removeAllChildren();"},
      {"director.getScheduler().scheduleCallbackForTarget({}, function () { calls.push(node.getTag()); }, 0, 0);",
       "parent.removeAllChildren();"},
      {"held = director.getEventDispatcher().addCustomListener('held', function () { calls.push(node.getTag(), typeof "
       "held); });"
       "node.listener = held;",
       "director.getEventDispatcher().removeListener(held); held = null; parent.removeAllChildren();"},
  };
  for (const Pattern& pattern : patterns) {
    // Dropping the previous pattern's globals and collecting first keeps its leftovers out of the
    // baseline.
    eval("var calls = [], held = null; forceGC();");
    frames(1);
    const long baseline = mirel2d::Ref::liveCount();
    // The wrapping function keeps node out of the global scope. Afterwards only the parent, the
    // closure and whatever the pattern stores in held can keep it reachable.
    eval(std::string("(function () { var node = new mx.Node(); parent.addChild(node); ") + pattern.make + "})();");
    // This collection comes while the engine still holds the function, which must survive it and
    // be called in the frames that follow.
    eval("forceGC();");
    frames(2);
    // Only the custom listener pattern reacts to this event; the others are called by the frames
    // above.
    eval("director.getEventDispatcher().dispatchEvent(new mx.EventCustom('held'));");
    EXPECT_NE(eval("String(calls.length > 0)"), "false") << pattern.make << ": called after a collection";
    eval(pattern.letGo);
    // Letting go can take several steps, as one collection may free what the next one needs gone,
    // so collections and frames alternate three times.
    for (int i = 0; i < 3; ++i) {
      eval("forceGC(); parent.unscheduleAllCallbacks();");  // the schedule tables let dead entries go at their next use
      frames(1);
    }
    // Equality checks both directions: a higher count means something is still held, and a lower
    // one means something outside the pattern was released.
    EXPECT_EQ(mirel2d::Ref::liveCount(), baseline) << pattern.make;
  }
}

}  // namespace
