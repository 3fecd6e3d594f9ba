/*
 * Drives the director frame by frame and checks delta times, event order, pausing, the deferred
 * end and restart, view ownership and scene changes made from inside scene handlers. The fixture's
 * frame() calls mainLoop() once and then moves a fixed clock on by one interval, which lets the
 * tests compare times exactly. Requests such as end() and restart() are carried out by the next
 * mainLoop(), so a test that makes one inside a callback needs a second frame() to see the result.
 */
#include <functional>
#include <set>

#include "2d/Scene.h"
#include "TestSupport.h"
#include "base/Scheduler.h"
#include "event/EventCustom.h"
#include "event/EventDispatcher.h"
#include "exit_hook.h"
#include "platform/GLView.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::FakeScriptEngine;
using mirel2d_test::LogCapture;
using mirel2d_test::Probe;

namespace {

// Headless view that records what the director does with it.
class FakeView : public GLView {
 public:
  // Kept outside the view so that a test can still read it once the view is gone; it must outlive
  // the view, whose destructor writes to it.
  struct Record {
    int swaps = 0;
    int ends = 0;
    bool destroyed = false;
  };
  // Autoreleased, so a view that is handed straight to the director belongs to the director alone
  // once the pool is cleared.
  static FakeView* create(Record* record) {
    auto* v = new FakeView(record);
    v->autorelease();
    return v;
  }
  ~FakeView() override { _record->destroyed = true; }
  void end() override { ++_record->ends; }
  bool isOpenGLReady() override { return false; }
  void swapBuffers() override { ++_record->swaps; }
  bool windowShouldClose() override { return false; }

 private:
  explicit FakeView(Record* record) : _record(record) {}
  Record* _record;
};

class DirectorTest : public EngineTest {
 public:
  void SetUp() override {
    clock = useFixedClock();
    director = Director::getInstance();
    director->setAnimationInterval(interval);
  }
  // One frame as the application loop would run it.
  void frame() {
    // The loop runs before the clock moves, so the first frame happens at the starting time and
    // each later one exactly an interval after the one before.
    director->mainLoop();
    clock->sleepFor(interval);
  }
  // Records into a member: EVENT_RESET also fires when TearDown destroys the director.
  void recordEvents() {
    for (const char* name : {Director::EVENT_BEFORE_UPDATE, Director::EVENT_AFTER_UPDATE, Director::EVENT_BEFORE_DRAW,
                             Director::EVENT_AFTER_VISIT, Director::EVENT_AFTER_DRAW, Director::EVENT_RESET}) {
      director->getEventDispatcher()->addCustomEventListener(
          name, [this](EventCustom* e) { events.push_back(e->getEventName()); });
    }
  }

  std::vector<std::string> events;
  const float interval = 1.0f / 60.0f;
  FixedStepClock* clock = nullptr;
  Director* director = nullptr;
  // Its address is what counts: callbacks are scheduled and looked up under it together with a
  // key, and its value is not used.
  int target = 0;
};

// Listeners register by text, so a changed value would silently cut off any that spell the name
// out.
TEST_F(DirectorTest, EventNamesAreStable) {
  EXPECT_STREQ(Director::EVENT_BEFORE_UPDATE, "director_before_update");
  EXPECT_STREQ(Director::EVENT_AFTER_UPDATE, "director_after_update");
  EXPECT_STREQ(Director::EVENT_AFTER_VISIT, "director_after_visit");
  EXPECT_STREQ(Director::EVENT_AFTER_DRAW, "director_after_draw");
  EXPECT_STREQ(Director::EVENT_BEFORE_DRAW, "director_before_draw");
  EXPECT_STREQ(Director::EVENT_RESET, "director_reset");
}

TEST_F(DirectorTest, SchedulerSeesExactlyTheIntervalEachFrame) {
  std::vector<float> dts;
  director->getScheduler()->schedule([&](float dt) { dts.push_back(dt); }, &target, 0.0f, false, "dt");
  for (int i = 0; i < 120; ++i) frame();
  ASSERT_EQ(dts.size(), 120u);
  // 120 frames make two seconds of clock time, over which rounding could build up, yet each delta
  // must equal the interval exactly. ASSERT stops at the first mismatch instead of reporting up to
  // 120.
  for (float dt : dts) ASSERT_EQ(dt, interval);
  EXPECT_EQ(director->getTotalFrames(), 120u);
  EXPECT_EQ(director->getDeltaTime(), interval);
}

TEST_F(DirectorTest, FrameEventsInOrderEveryFrame) {
  recordEvents();
  // The callback writes into the same list as the listeners, which places the scheduler's work
  // between the before and after update events.
  director->getScheduler()->schedule([&](float) { events.push_back("update"); }, &target, 0.0f, false, "u");
  const std::vector<std::string> oneFrame = {"director_before_update", "update",
                                             "director_after_update",  "director_before_draw",
                                             "director_after_visit",   "director_after_draw"};
  for (int i = 0; i < 3; ++i) {
    events.clear();
    frame();
    EXPECT_EQ(events, oneFrame) << "frame " << i;
  }
}

TEST_F(DirectorTest, DeltaTimeClampsAndRestartsAfterGaps) {
  struct Case {
    const char* name;
    std::function<void(DirectorTest&)> gap;
    float expectedDt;
  };
  const Case cases[] = {
      {"long stall clamps to one second", [](DirectorTest& t) { t.clock->sleepFor(5.0); }, 1.0f},
      {"stop/start resets to the interval",
       [](DirectorTest& t) {
         // The frame run while stopped must not count as the new starting point, nor may the 3 s
         // that follow it. Without a reset the delta would show up as the clamped 1.0.
         t.director->stopAnimation();
         t.frame();
         t.clock->sleepFor(3.0);
         t.director->startAnimation();
       },
       1.0f / 60.0f},
      {"resume after pause resets to the interval",
       [](DirectorTest& t) {
         t.director->pause();
         // Half a second is below the one-second clamp, so the clamp cannot hide a missing reset:
         // the delta would then be about 0.517, the pause plus the interval before it.
         t.clock->sleepFor(0.5);
         t.director->resume();
       },
       1.0f / 60.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frame();
    c.gap(*this);
    // Calls mainLoop() and moves the clock separately, instead of using frame(), because the gap
    // has to fall directly before this loop. In the first case the clock has moved 5 s plus one
    // interval, and the delta must be 1.0.
    director->mainLoop();
    EXPECT_EQ(director->getDeltaTime(), c.expectedDt);
    clock->sleepFor(interval);
  }
}

TEST_F(DirectorTest, PausedDirectorDrawsWithoutUpdating) {
  int updates = 0, performed = 0;
  director->getScheduler()->schedule([&](float) { ++updates; }, &target, 0.0f, false, "u");
  recordEvents();
  director->pause();
  EXPECT_TRUE(director->isPaused());
  // What other threads finished still arrives while the game is paused.
  director->getScheduler()->performFunctionInMainThread([&] { ++performed; });
  frame();
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(performed, 1);
  // A paused frame skips both update events as well as the scheduled callback, while the three
  // drawing events are still sent.
  EXPECT_EQ(events, (std::vector<std::string>{"director_before_draw", "director_after_visit", "director_after_draw"}));
  director->resume();
  frame();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(performed, 1) << "once only";
}

// The autoreleased probe dies in a frame that draws nothing, so the pool is drained whether or not
// the animation runs. Otherwise objects would pile up for as long as it is stopped.
TEST_F(DirectorTest, StoppedAnimationDrawsNothingButStillDrainsPool) {
  int draws = 0, deaths = 0;
  director->getEventDispatcher()->addCustomEventListener(Director::EVENT_AFTER_DRAW, [&](EventCustom*) { ++draws; });
  director->stopAnimation();
  EXPECT_FALSE(director->isAnimating());
  (new Probe(&deaths))->autorelease();
  frame();
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(deaths, 1);
  director->startAnimation();
  frame();
  EXPECT_EQ(draws, 1);
}

// The first frame runs to its end although its callback called end(): it still draws and swaps
// once. The second frame does the purge in place of an update, so the reset event is the single
// one sent.
TEST_F(DirectorTest, EndTakesEffectAtNextMainLoop) {
  FakeView::Record view;
  director->setOpenGLView(FakeView::create(&view));
  recordEvents();
  int runs = 0;
  director->getScheduler()->schedule(
      [&](float) {
        ++runs;
        director->end();
        EXPECT_FALSE(director->isEnded()) << "end() must not purge inside the caller";
      },
      &target, 0.0f, false, "ender");
  frame();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(director->isEnded());
  EXPECT_EQ(view.swaps, 1);
  EXPECT_EQ(events.back(), "director_after_draw") << "the frame that called end() completes";

  events.clear();
  frame();
  EXPECT_TRUE(director->isEnded());
  // The listener hears the reset event, so it must be sent before the purge removes the listeners.
  EXPECT_EQ(events, (std::vector<std::string>{"director_reset"}));
  EXPECT_EQ(view.ends, 1);
  EXPECT_TRUE(view.destroyed) << "purge released the view";
  EXPECT_EQ(director->getOpenGLView(), nullptr);
  EXPECT_FALSE(director->getScheduler()->isScheduled("ender", &target));
  EXPECT_FALSE(director->getEventDispatcher()->hasEventListener(Director::EVENT_AFTER_DRAW));

  // A loop after the end must do nothing: the callback count and the frame total both stay at 1.
  frame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(director->getTotalFrames(), 1u);
}

TEST_F(DirectorTest, RestartNotifiesScriptEngineOnceAndClearsState) {
  auto* engine = new FakeScriptEngine();
  ScriptEngineManager::getInstance()->setScriptEngine(engine);
  int runs = 0, deaths = 0;
  director->getScheduler()->schedule(
      [&](float) {
        ++runs;
        // Two requests in the same frame must merge into one restart, which the single dispatched
        // type below confirms.
        director->restart();
        director->restart();
      },
      &target, 0.0f, false, "restarter");
  frame();
  frame();
  EXPECT_EQ(runs, 1) << "the restart frame does not update";
  EXPECT_EQ(engine->dispatchedTypes, (std::vector<int>{kRestartGame}));
  EXPECT_FALSE(director->getScheduler()->isScheduled("restarter", &target));
  // The first frame had counted one, so the zero shows that the restart reset the total and did
  // not count its own frame.
  EXPECT_EQ(director->getTotalFrames(), 0u);
  EXPECT_FALSE(director->isEnded());
  EXPECT_TRUE(director->isAnimating());

  (new Probe(&deaths))->autorelease();
  std::vector<float> dts;
  director->getScheduler()->schedule([&](float dt) { dts.push_back(dt); }, &target, 0.0f, false, "after");
  // After the restart the director must work as before: the new callback ticks once with a plain
  // interval, and the pool is drained again.
  frame();
  EXPECT_EQ(dts, (std::vector<float>{interval}));
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(engine->dispatchedTypes.size(), 1u);
}

TEST_F(DirectorTest, RestartWithoutScriptEngineIsQuiet) {
  director->restart();
  frame();
  // A restart must not create the script engine manager merely to find out that there is no engine
  // to notify.
  EXPECT_EQ(ScriptEngineManager::peekInstance(), nullptr);
  EXPECT_TRUE(director->isAnimating());
}

TEST_F(DirectorTest, ViewOwnershipAndInvalidInterval) {
  FakeView::Record first, second;
  auto* a = FakeView::create(&first);
  director->setOpenGLView(a);
  // Setting the same view again must not add a reference. The count of 2 is the pool's plus the
  // director's.
  director->setOpenGLView(a);
  EXPECT_EQ(a->getReferenceCount(), 2u);
  director->setOpenGLView(FakeView::create(&second));
  // Takes away the pool's references, so the replaced view dies and the current one lives on
  // through the director.
  PoolManager::getInstance()->getCurrentPool()->clear();
  EXPECT_TRUE(first.destroyed);
  EXPECT_FALSE(second.destroyed);
  EXPECT_EQ(first.ends, 0) << "replacing a view does not end it";

  LogCapture capture;
  // Zero, a negative and a far too long interval are each refused with one logged line, and the
  // earlier value stays in force.
  for (float bad : {0.0f, -1.0f, 1e9f}) director->setAnimationInterval(bad);
  EXPECT_EQ(director->getAnimationInterval(), interval);
  EXPECT_EQ(capture.lines.size(), 3u);

  Director::destroyInstance();
  EXPECT_TRUE(second.destroyed);
  // Destroying the director ends the view once before letting go of it, unlike the replacement
  // above.
  EXPECT_EQ(second.ends, 1);
  EXPECT_EQ(Director::peekInstance(), nullptr);
}

// The incoming scene is held while the outgoing one exits: its exit may drop
// the stack's reference to it (a change of scene made there waits a frame).
// While it runs it stays rooted, even though that exit took it off the stack.
TEST_F(DirectorTest, AnExitThatChangesScenesAgainLeavesTheIncomingSceneAlive) {
  auto* engine = new FakeScriptEngine();
  ScriptEngineManager::getInstance()->setScriptEngine(engine);
  auto* first = new mirel2d_test::RunsOnExit<Scene>();  // its exit changes scenes again
  director->runWithScene(first);
  first->release();
  frame();
  auto* second = new Scene();  // held by the stack alone
  Scene* third = Scene::create();
  director->replaceScene(second);
  // Gives up the test's own reference, so nothing here keeps the scene alive when the exit hook
  // takes it off the stack.
  second->release();
  first->then = [&] { director->replaceScene(third); };
  // In this frame the first scene exits and its hook puts the third in the second's place on the
  // stack. The second must still become the running scene and stay rooted in the script engine;
  // the third follows a frame later.
  frame();
  EXPECT_EQ(director->getRunningScene(), second);
  EXPECT_EQ(engine->rooted.count(second), 1u);
  frame();
  EXPECT_EQ(director->getRunningScene(), third);
  // Comparing the whole set also shows that the first two scenes were unrooted again and not just
  // that the third was added.
  EXPECT_EQ(engine->rooted, (std::set<Ref*>{third}));
}

TEST_F(DirectorTest, APopToALevelWhoseHandlersEmptyTheStackEndsTheDirector) {
  Scene* root = Scene::create();
  auto* between = new mirel2d_test::RunsOnCleanup<Scene>();
  director->runWithScene(root);
  director->pushScene(between);
  between->release();
  frame();
  director->pushScene(Scene::create());
  frame();
  // Popped on the way to the root, the scene between pops the root itself.
  between->then = [&] { director->popScene(); };
  // The stack holds three scenes. Popping the top and then the one between runs the latter's
  // cleanup, which pops the root, so the count goes to 0 in the middle of this call. The next
  // frame finds nothing to run and ends the director.
  director->popToRootScene();
  EXPECT_EQ(director->getSceneStackSize(), 0u);
  frame();
  EXPECT_TRUE(director->isEnded());
}

TEST_F(DirectorTest, AFrameStartedFromAnExitDuringTheEndIsIgnored) {
  auto* first = new mirel2d_test::RunsOnExit<Scene>();
  director->runWithScene(first);
  first->release();
  frame();
  auto* other = new Scene();
  // Runs while the director is purging. The scene it asks for must not enter, and the nested
  // mainLoop() must be turned away with a logged line instead of starting a frame within the
  // purge.
  first->then = [&] {
    director->replaceScene(other);
    director->mainLoop();
  };
  director->end();
  LogCapture capture;
  frame();
  EXPECT_TRUE(director->isEnded());
  EXPECT_EQ(capture.countContaining("called from inside a frame"), 1u);
  EXPECT_FALSE(other->isRunning()) << "the scene asked for during the end never entered";
  // The test kept its own reference so that the scene could still be asked whether it is running.
  other->release();
}

TEST_F(DirectorTest, DestroyInstanceFromFrameCallbackIsDeferredSafely) {
  int after = 0;
  director->getScheduler()->schedule([&](float) { Director::destroyInstance(); }, &target, 0.0f, false, "a");
  director->getEventDispatcher()->addCustomEventListener(Director::EVENT_AFTER_DRAW, [&](EventCustom*) { ++after; });
  Director* d = director;
  // The callback destroys the shared instance in the middle of its own frame. This reference keeps
  // the object valid so that it can be examined after peekInstance() has gone null.
  d->retain();
  d->mainLoop();
  EXPECT_TRUE(d->isEnded());
  EXPECT_EQ(after, 0) << "purge removed the listener before the draw events";
  EXPECT_EQ(Director::peekInstance(), nullptr);
  d->release();
}

}  // namespace
