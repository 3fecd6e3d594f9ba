// Nodes that scheduled, listened or ran an action and are then dropped, in
// every situation a game drops them in, with collections of every kind
// (full, nursery, compacting, and an incremental one whose slices interleave
// with the script) forced between every step: run under AddressSanitizer in
// CI, nothing may touch what a collection or an earlier sweep let go, and the
// callbacks the engine still holds keep running.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Director.h"
#include "base/Ref.h"
#include "bindings/runtime/ScriptingCore.h"
#include "game_world.h"
#include "js/GCAPI.h"
#include "js/SliceBudget.h"

namespace {

// How each kind hands `box.cb` to the engine on the node `box.n`.
struct Kind {
  const char* name;
  const char* registration;
  bool once;  // the engine calls it once, then lets it go
};

const Kind kKinds[] = {
    {"schedule", "box.n.schedule(box.cb, 0);", false},
    {"scheduleOnce", "box.n.scheduleOnce(box.cb, 0);", true},
    {"scheduleUpdate", "box.n.update = box.cb; box.n.scheduleUpdate();", false},
    {"listener",
     "mx.Director.getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority("
     "  mx.EventListener.create({event: mx.EventListener.CUSTOM, eventName: 'ping', callback: box.cb}), box.n);",
     false},
    {"CallFunc",
     "box.n.runAction(mx.RepeatForever.create(mx.Sequence.create(mx.DelayTime.create(0),"
     "  mx.CallFunc.create(box.cb))));",
     false},
};

enum class Situation { NeverAdded, AddedAndRemoved, RemovedInCallback, KeptByTheScene };

struct SituationRow {
  Situation situation;
  const char* name;
};

const SituationRow kSituations[] = {
    {Situation::NeverAdded, "never added"},
    {Situation::AddedAndRemoved, "added and removed"},
    {Situation::RemovedInCallback, "removed during the callback"},
    {Situation::KeptByTheScene, "kept by the scene"},
};

class DroppedNodes : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    mirel2d::setFrameClock(std::make_unique<mirel2d::FixedStepClock>());
  }

  JSContext* cx() { return ScriptingCore::getInstance()->scriptContext(); }

  // One collection of the kind picked by n; an incremental one is started
  // with a tiny budget and then gets a tiny slice at every later step, so the
  // script runs between its sweep groups.
  void collect(unsigned n) {
    ScriptingCore* core = ScriptingCore::getInstance();
    switch (n % 4) {
      case 0:
        eval("forceGC()");
        break;
      case 1:
        core->collectNursery();
        break;
      case 2:
        core->collectAndCompact();
        break;
      default:
        if (!JS::IsIncrementalGCInProgress(cx())) {
          JS::PrepareForFullGC(cx());
          JS::StartIncrementalGC(cx(), JS::GCOptions::Normal, JS::GCReason::API, js::SliceBudget(js::WorkBudget(40)));
        }
        break;
    }
  }

  void sliceIfCollecting() {
    if (JS::IsIncrementalGCInProgress(cx()))
      JS::IncrementalGCSlice(cx(), JS::GCReason::API, js::SliceBudget(js::WorkBudget(40)));
  }

  // A step of script, then a collection.
  void step(const std::string& script) {
    sliceIfCollecting();
    ASSERT_NE(eval(script + "; 'ok'"), "<failed>") << script;
    collect(_steps++);
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      sliceIfCollecting();
      eval("mx.Director.getInstance().getEventDispatcher().dispatchEvent(new mx.EventCustom('ping'))");
      mirel2d::Director::getInstance()->mainLoop();
      collect(_steps++);
    }
  }

  int calls() { return std::stoi(eval("String(box.calls)")); }

  void startScene(bool restart = false) {
    if (restart)
      restartWorld();
    else
      startWorld();
    step(
        "var box = {calls: 0, n: null, removeInCallback: false};"
        "box.cb = function () {"
        "  box.calls++;"
        "  if (box.removeInCallback && box.n) { box.n.removeFromParent(); box.n = null; forceGC(); }"
        "};"
        "var scene = new mx.Scene(); mx.Director.getInstance().runWithScene(scene);");
    frames(1);
  }

  // A node of the next world schedules and is called: the old world's
  // wrappers, tables and holders are gone without touching the new one.
  void restartAndCheckTheNewWorld() {
    startScene(true);
    step("box.n = new mx.Node(); scene.addChild(box.n); box.n.schedule(box.cb, 0); box.n = null;");
    frames(3);
    EXPECT_GE(calls(), 2) << "a node of the new world is called";
  }

  unsigned _steps = 0;
};

TEST_F(DroppedNodes, EveryKindInEverySituationWithCollectionsBetweenSteps) {
  for (const Kind& kind : kKinds) {
    for (const SituationRow& row : kSituations) {
      for (int dropCollections = 1; dropCollections <= 2; ++dropCollections) {
        for (bool restart : {false, true}) {
          SCOPED_TRACE(std::string(kind.name) + ", " + row.name + ", " + std::to_string(dropCollections) +
                       " collection(s)" + (restart ? ", then a restart" : ""));
          _steps = static_cast<unsigned>(dropCollections + (restart ? 2 : 0));  // vary the kinds met
          startScene();
          const bool added = row.situation != Situation::NeverAdded;
          step(std::string("box.n = new mx.Node();") + (added ? " scene.addChild(box.n);" : "") +
               (row.situation == Situation::RemovedInCallback ? " box.removeInCallback = true;" : ""));
          step(kind.registration);
          int before = 0;
          if (row.situation == Situation::AddedAndRemoved) {
            frames(3);
            before = calls();
            EXPECT_GE(before, 1) << "called while in the scene";
            step("box.n.removeFromParent()");
          }
          if (row.situation != Situation::RemovedInCallback) step("box.n = null");
          for (int i = 0; i < dropCollections; ++i) collect(i == 0 ? 0 : 2);
          frames(4);
          const int afterDrop = calls();
          switch (row.situation) {
            case Situation::NeverAdded:
              EXPECT_EQ(afterDrop, 0) << "a node never running is never called";
              break;
            case Situation::AddedAndRemoved:
              EXPECT_EQ(afterDrop, before) << "no call after the removal";
              break;
            case Situation::RemovedInCallback:
              EXPECT_EQ(afterDrop, 1) << "called once, then removed";
              break;
            case Situation::KeptByTheScene: {
              EXPECT_GE(afterDrop, 1) << "the scene's node is called";
              frames(3);
              if (kind.once)
                EXPECT_EQ(calls(), 1);
              else
                EXPECT_GT(calls(), afterDrop) << "still called after the collections";
              break;
            }
          }
          if (restart) restartAndCheckTheNewWorld();
        }
      }
    }
  }
}

// A schedule keeps its function through its node's native references
// whatever the node's extensibility: a node made non-extensible, sealed or
// frozen, before or after it schedules, is still called after collections of
// every kind, and unscheduling still reaches its schedules.
TEST_F(DroppedNodes, NonExtensibleNodesKeepTheirSchedules) {
  // Object(n) is n itself: the extensible node the others are compared with.
  for (const char* lock : {"Object", "Object.preventExtensions", "Object.seal", "Object.freeze"}) {
    for (bool lockFirst : {true, false}) {
      SCOPED_TRACE(std::string(lock) + (lockFirst ? " before" : " after") + " scheduling");
      startScene();
      const std::string locking = std::string(lock) + "(box.n)";
      step("box.n = new mx.Node(); scene.addChild(box.n); box.once = 0;");
      if (lockFirst) step(locking);
      // Held by nothing but the schedules.
      step(
          "box.n.schedule(function () { box.calls++; }, 0);"
          "box.n.scheduleOnce(function () { box.once++; }, 0);");
      if (!lockFirst) step(locking);
      for (unsigned kind = 0; kind < 4; ++kind) collect(kind);
      frames(4);
      const int early = calls();
      EXPECT_GE(early, 3) << "called after the collections";
      for (unsigned kind = 0; kind < 4; ++kind) collect(kind);
      frames(8);
      EXPECT_GT(calls(), early) << "still called";
      EXPECT_EQ(eval("String(box.once)"), "1") << "the one-off ran once";
      step("box.n.unscheduleAllCallbacks()");
      frames(1);
      const int stopped = calls();
      frames(3);
      EXPECT_EQ(calls(), stopped) << "unscheduled";
    }
  }
}

// The scheduling natives run script in their middle (native references);
// here each such call compacts the heap, so a native that kept its node or
// target by address across it would use a stale one. Every schedule must
// still run until unscheduled, and only its own.
TEST_F(DroppedNodes, SchedulingNativesWhileEveryNativeReferenceCompacts) {
  startScene();
  step(
      "['registerNativeRef', 'unregisterNativeRef'].forEach(function (name) {"
      "  var original = jsb[name];"
      "  jsb[name] = function (owner, target) { test.compactingGC(); return original(owner, target); };"
      "});"
      "var runs = {a: 0, b: 0, u: 0, t: 0}, sched = mx.Director.getInstance().getScheduler();"
      "var n = new mx.Node(); scene.addChild(n);"
      "var fa = function () { runs.a++; }, fb = function () { runs.b++; }, ft = function () { runs.t++; };"
      "var target = {};"
      "n.schedule(fa, 0); n.schedule(fb, 0);"
      "n.update = function () { runs.u++; }; n.scheduleUpdate();"
      "sched.scheduleCallbackForTarget(target, ft, 0);");
  auto counts = [this] { return eval("[runs.a, runs.b, runs.u, runs.t].join(' ')"); };
  frames(2);
  EXPECT_EQ(counts(), "2 2 2 2");
  struct Row {
    const char* script;
    const char* result;
    const char* after;  // the counts two frames later
  };
  const Row rows[] = {
      {"n.unschedule(fa)", "undefined", "2 4 4 4"},
      {"n.pause()", "undefined", "2 4 4 6"},
      {"n.resume()", "undefined", "2 6 6 8"},
      {"n.unscheduleUpdate()", "undefined", "2 8 6 10"},
      {"sched.isScheduled(ft, target) && sched.isScheduled(fb, n)", "true", "2 10 6 12"},
      {"sched.unscheduleCallbackForTarget(target, ft)", "undefined", "2 12 6 12"},
      {"(n.schedule(fa, 0), n.unscheduleAllCallbacks())", "undefined", "2 12 6 12"},
      {"n.schedule(fa, 0)", "undefined", "4 12 6 12"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    sliceIfCollecting();
    EXPECT_EQ(eval("String(" + std::string(row.script) + ")"), row.result);
    collect(_steps++);
    frames(2);
    EXPECT_EQ(counts(), row.after);
  }
}

// Random drops of scheduled, listening and acting nodes, in and out of the
// scene, under random collections; a sentinel node kept by the scene must be
// called every frame, and at the end every dropped node is gone.
TEST_F(DroppedNodes, SoakOfRandomDropsUnderCollections) {
  startScene();
  long baseline = mirel2d::Ref::liveCount();
  step(
      "var live = []; var sentinel = new mx.Node(); scene.addChild(sentinel);"
      "var sentinelCalls = 0; sentinel.schedule(function () { sentinelCalls++; }, 0);"
      "var kinds = [" +
      [] {
        std::string list;
        for (const Kind& kind : kKinds) list += std::string("function (box) {") + kind.registration + "},";
        return list;
      }() +
      "];"
      "function makeNode(kind, addIt) {"
      "  var box = {calls: 0, removeInCallback: kind % 2 === 0, n: new mx.Node()};"
      "  box.cb = function () {"
      "    box.calls++;"
      "    if (box.removeInCallback && box.n && box.calls > 2) { box.n.removeFromParent(); box.n = null; }"
      "  };"
      "  if (addIt) scene.addChild(box.n);"
      "  kinds[kind](box);"
      "  live.push(box);"
      "}"
      "function dropSome(which) {"
      "  var box = live[which % live.length]; if (!box) return;"
      "  if (box.n && (which & 1)) box.n.removeFromParent();"
      "  box.n = null; live.splice(which % live.length, 1);"
      "}");
  std::mt19937 random(42);
  for (int frame = 0; frame < 240; ++frame) {
    const int before = std::stoi(eval("String(sentinelCalls)"));
    for (int i = 0; i < 3; ++i)
      step("makeNode(" + std::to_string(random() % 5) + ", " + (random() % 3 ? "true" : "false") + ")");
    step("dropSome(" + std::to_string(random() % 1000) + ")");
    step("dropSome(" + std::to_string(random() % 1000) + ")");
    frames(1);
    ASSERT_GT(std::stoi(eval("String(sentinelCalls)")), before) << "the sentinel is called at frame " << frame;
  }
  // Actions of a node that never ran stay with the action manager (as they
  // would for a node kept by native code alone) until it lets them go.
  step(
      "while (live.length) dropSome(1); scene.removeAllChildren();"
      "mx.Director.getInstance().getActionManager().removeAllActions();");
  while (JS::IsIncrementalGCInProgress(cx())) sliceIfCollecting();
  eval("forceGC()");
  frames(2);
  eval("forceGC()");
  frames(1);
  EXPECT_LE(mirel2d::Ref::liveCount(), baseline + 10) << "dropped nodes and their holders are let go";
}

}  // namespace
