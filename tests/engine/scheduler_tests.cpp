/*
 * Drives a Scheduler by hand and checks which callbacks ran, in what order and with what time
 * step. A timer is known by its target's address together with a key, so plain ints can serve as
 * targets. The tests cover intervals, repeats and delays, changes that a callback makes in the
 * middle of an update, functions queued from other threads, and per-frame updates that a batcher
 * receives in runs. The fixture gives each test a new scheduler, which moves only when the test
 * calls update, directly or through step and frame.
 */
#include <atomic>
#include <cfloat>
#include <thread>

#include <functional>
#include <map>
#include <string>

#include "2d/Component.h"
#include "2d/Node.h"
#include "TestSupport.h"
#include "actions/ActionManager.h"
#include "actions/ActionMotion.h"
#include "base/Scheduler.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;

namespace {

class SchedulerTest : public EngineTest {
 protected:
  void SetUp() override { scheduler = new Scheduler(); }
  void TearDown() override {
    if (scheduler) scheduler->release();
    EngineTest::TearDown();
  }
  void step(float dt, int times) {
    for (int i = 0; i < times; ++i) scheduler->update(dt);
  }

  Scheduler* scheduler = nullptr;
  int targetA = 0;
  int targetB = 0;
};

TEST_F(SchedulerTest, RunsFollowIntervalRepeatAndDelay) {
  struct Case {
    const char* name;
    float interval;
    // Counts the runs after the first, so 2 gives three runs and 0 gives one.
    unsigned int repeat;
    // Takes the place of the first interval: with delay 1.0 and interval 0.5 the runs come at 1.0,
    // 1.5 and 2.0 seconds, and the first gets 1.0 as its time step.
    float delay;
    float dt;
    int updates;
    std::vector<float> expectedDts;
  };
  const Case cases[] = {
      {"every update", 0.0f, MX_REPEAT_FOREVER, 0.0f, 0.25f, 4, {0.25f, 0.25f, 0.25f, 0.25f}},
      {"interval spanning two updates", 0.5f, MX_REPEAT_FOREVER, 0.0f, 0.25f, 8, {0.5f, 0.5f, 0.5f, 0.5f}},
      {"repeat two means three runs", 0.25f, 2, 0.0f, 0.25f, 10, {0.25f, 0.25f, 0.25f}},
      {"repeat zero runs once", 0.25f, 0, 0.0f, 0.25f, 10, {0.25f}},
      {"delay then interval", 0.5f, MX_REPEAT_FOREVER, 1.0f, 0.25f, 8, {1.0f, 0.5f, 0.5f}},
      {"delay with every-update interval", 0.0f, 1, 0.5f, 0.25f, 6, {0.5f, 0.25f}},
      {"one update covering several intervals",
       0.125f,
       MX_REPEAT_FOREVER,
       0.0f,
       0.5f,
       1,
       {0.125f, 0.125f, 0.125f, 0.125f}},
      {"catch-up respects repeat", 0.125f, 1, 0.0f, 1.0f, 1, {0.125f, 0.125f}},
      {"non-binary interval accumulates without drift", 0.1f, MX_REPEAT_FOREVER, 0.0f, 0.05f, 20,
       std::vector<float>(10, 0.1f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> dts;
    scheduler->schedule([&](float dt) { dts.push_back(dt); }, &targetA, c.interval, c.repeat, c.delay, false, "timer");
    step(c.dt, c.updates);
    ASSERT_EQ(dts.size(), c.expectedDts.size());
    for (size_t i = 0; i < dts.size(); ++i) EXPECT_NEAR(dts[i], c.expectedDts[i], 1e-5) << "run " << i;
    bool finite = c.repeat != MX_REPEAT_FOREVER;
    // Every finite row has enough updates to use up its repeats, after which the timer must have
    // removed itself.
    EXPECT_EQ(scheduler->isScheduled("timer", &targetA), !finite);
    // The same target and key serve every row. A timer left behind would only get a new interval
    // and would go on writing to the dts of the finished row.
    scheduler->unscheduleAll();
  }
}

TEST_F(SchedulerTest, CatchUpIsCappedPerUpdate) {
  int runs = 0;
  scheduler->schedule([&](float) { ++runs; }, &targetA, 0.001f, false, "fast");
  // About 1000 intervals fall due at once; the update runs kMaxCatchUpRuns of them and drops the
  // rest.
  scheduler->update(1.0f);
  EXPECT_EQ(runs, static_cast<int>(Scheduler::kMaxCatchUpRuns));
  runs = 0;
  scheduler->update(0.0005f);
  EXPECT_LE(runs, 1) << "the dropped backlog must not come back";
}

TEST_F(SchedulerTest, PausedTargetsNeitherRunNorAccumulate) {
  int runsA = 0, runsB = 0;
  scheduler->schedule([&](float) { ++runsA; }, &targetA, 0.5f, false, "a");
  scheduler->schedule([&](float) { ++runsB; }, &targetB, 0.5f, true, "b");
  EXPECT_FALSE(scheduler->isTargetPaused(&targetA));
  EXPECT_TRUE(scheduler->isTargetPaused(&targetB));

  step(0.25f, 4);
  EXPECT_EQ(runsA, 2);
  EXPECT_EQ(runsB, 0);

  scheduler->pauseTarget(&targetA);
  scheduler->resumeTarget(&targetB);
  // b now has 0.25 of its 0.5 seconds. Had the paused second counted, it would run here at once.
  step(0.25f, 1);
  EXPECT_EQ(runsA, 2);
  EXPECT_EQ(runsB, 0) << "paused time does not count toward the interval";
  step(0.25f, 1);
  EXPECT_EQ(runsB, 1);

  scheduler->resumeTarget(&targetA);
  // These 0.5 seconds give one run. If the 0.5 seconds spent paused had counted too, there would
  // be two and runsA would be 4.
  step(0.25f, 2);
  EXPECT_EQ(runsA, 3);

  // Pause state ends with the target's last timer.
  scheduler->pauseTarget(&targetA);
  scheduler->unscheduleAllForTarget(&targetA);
  EXPECT_FALSE(scheduler->isTargetPaused(&targetA));
}

TEST_F(SchedulerTest, CallbackPausingItsTargetStopsCatchUp) {
  int runs = 0;
  scheduler->schedule(
      [&](float) {
        ++runs;
        scheduler->pauseTarget(&targetA);
      },
      &targetA, 0.125f, false, "t");
  // Eight intervals are due, but the pause made by the first run must stop the other seven.
  scheduler->update(1.0f);
  EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, UnschedulingDuringUpdate) {
  struct Case {
    const char* name;
    int victim;  // index of the timer the first timer removes; -1 = all
    std::vector<int> expectedFirstUpdate;
    std::vector<int> expectedSecondUpdate;
  };
  // A timer removed by its own callback still finishes that call; one removed before its turn is
  // not called at all. In the second row timer 0 asks again in the second update for a timer that
  // is gone, which does nothing.
  const Case cases[] = {
      {"itself", 0, {0, 1, 2}, {1, 2}},
      {"a later timer", 2, {0, 1}, {0, 1}},
      {"everything", -1, {0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> calls;
    int targets[3] = {};
    for (int i = 0; i < 3; ++i) {
      scheduler->schedule(
          [&, i](float) {
            calls.push_back(i);
            if (i != 0) return;
            if (c.victim < 0) {
              scheduler->unscheduleAll();
            } else {
              scheduler->unschedule("t", &targets[c.victim]);
            }
          },
          &targets[i], 0.0f, false, "t");
    }
    scheduler->update(0.1f);
    EXPECT_EQ(calls, c.expectedFirstUpdate);
    calls.clear();
    scheduler->update(0.1f);
    EXPECT_EQ(calls, c.expectedSecondUpdate);
    scheduler->unscheduleAll();
  }
}

TEST_F(SchedulerTest, SchedulingFromCallbackStartsNextUpdate) {
  std::vector<std::string> calls;
  scheduler->schedule(
      [&](float) {
        calls.push_back("spawner");
        // The new timer must sit out the update that created it. The spawner then removes itself,
        // so only one is made.
        scheduler->schedule([&](float) { calls.push_back("spawned"); }, &targetB, 0.0f, false, "spawned");
        scheduler->unschedule("spawner", &targetA);
      },
      &targetA, 0.0f, false, "spawner");
  scheduler->update(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"spawner"}));
  scheduler->update(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"spawner", "spawned"}));
}

TEST_F(SchedulerTest, ReschedulingInsideOwnCallbackReplacesTimer) {
  int oldRuns = 0, newRuns = 0;
  scheduler->schedule(
      [&](float) {
        ++oldRuns;
        scheduler->unschedule("k", &targetA);
        // Still reads the captures of a callback whose timer has just been removed, so the
        // scheduler has to keep the function alive until it returns.
        scheduler->schedule([&](float) { ++newRuns; }, &targetA, 0.0f, false, "k");
      },
      &targetA, 0.0f, false, "k");
  step(0.1f, 3);
  EXPECT_EQ(oldRuns, 1);
  EXPECT_EQ(newRuns, 2);
}

TEST_F(SchedulerTest, SchedulingExistingKeyOnlyChangesInterval) {
  int first = 0, second = 0;
  scheduler->schedule([&](float) { ++first; }, &targetA, 1.0f, false, "k");
  // This key is already taken on targetA, so only the interval is used and the callback is
  // dropped. At 1.0 second the first timer would have run once in the four steps, not four times.
  scheduler->schedule([&](float) { ++second; }, &targetA, 0.25f, false, "k");
  scheduler->schedule([&](float) { ++second; }, &targetB, 0.25f, false, "k");
  step(0.25f, 4);
  EXPECT_EQ(first, 4) << "existing timer kept, now every 0.25s";
  EXPECT_EQ(second, 4) << "only the other target's timer used the second callback";
  scheduler->unschedule("k", &targetA);
  EXPECT_FALSE(scheduler->isScheduled("k", &targetA));
  EXPECT_TRUE(scheduler->isScheduled("k", &targetB));
}

// Many keyed timers and members on one target: each found, changed and
// removed by its own key, whichever order they go in, and the others run on.
TEST_F(SchedulerTest, ManyTimersOnOneTargetAreFoundByTheirKeys) {
  constexpr int kTimers = 500;
  std::vector<int> runs(kTimers, 0);
  auto key = [](int i) { return "k" + std::to_string(i); };
  for (int i = 0; i < kTimers; ++i)
    scheduler->schedule([&runs, i](float) { ++runs[i]; }, &targetA, 1.0f, false, key(i));
  // Every third goes, from the end; every fifth runs twice as often (one
  // that went is scheduled anew, with a callback of its own).
  for (int i = kTimers - 1; i >= 0; --i) {
    // A multiple of both 3 and 5, such as 15, is removed and then scheduled anew with an empty
    // callback: it stays scheduled but runs[15] remains 0. Timer 5 keeps its callback and only
    // changes to 0.5 seconds.
    if (i % 3 == 0) scheduler->unschedule(key(i), &targetA);
    if (i % 5 == 0) scheduler->schedule([](float) {}, &targetA, 0.5f, false, key(i));
  }
  scheduler->unschedule("no such key", &targetA);
  step(0.5f, 4);
  for (int i = 0; i < kTimers; ++i) {
    const int expected = i % 3 == 0 ? 0 : i % 5 == 0 ? 4 : 2;
    ASSERT_EQ(runs[i], expected) << "timer " << i;
    EXPECT_EQ(scheduler->isScheduled(key(i), &targetA), i % 3 != 0 || i % 5 == 0) << "timer " << i;
  }
  scheduler->unscheduleAllForTarget(&targetA);
  for (int i = 0; i < kTimers; ++i) EXPECT_FALSE(scheduler->isScheduled(key(i), &targetA));
  step(1.0f, 1);
  EXPECT_EQ(runs[1], 2);
}

TEST_F(SchedulerTest, TimeScaleMultipliesDeltaTime) {
  std::vector<float> everyFrame;
  int halfSecondRuns = 0;
  scheduler->schedule([&](float dt) { everyFrame.push_back(dt); }, &targetA, 0.0f, false, "frame");
  scheduler->schedule([&](float) { ++halfSecondRuns; }, &targetB, 0.5f, false, "half");
  scheduler->setTimeScale(2.0f);
  step(0.25f, 2);
  EXPECT_EQ(everyFrame, (std::vector<float>{0.5f, 0.5f}));
  EXPECT_EQ(halfSecondRuns, 2);

  scheduler->setTimeScale(0.0f);
  step(0.25f, 4);
  EXPECT_EQ(halfSecondRuns, 2) << "scale 0 freezes time";
  // Timers with interval 0 still run at scale 0, with a time step of 0.
  EXPECT_EQ(everyFrame.back(), 0.0f);

  LogCapture capture;
  scheduler->setTimeScale(-1.0f);
  EXPECT_EQ(scheduler->getTimeScale(), 0.0f);
  EXPECT_EQ(capture.lines.size(), 1u);
}

TEST_F(SchedulerTest, StepsStayWithinAFloatHoweverLargeTheTimeScale) {
  std::vector<float> dts;
  scheduler->schedule([&](float dt) { dts.push_back(dt); }, &targetA, 0.0f, false, "frame");
  scheduler->setTimeScale(FLT_MAX);
  // 16 times FLT_MAX is beyond a float and would become infinity; the step has to stop at FLT_MAX.
  scheduler->update(16.0f);
  ASSERT_EQ(dts.size(), 1u);
  EXPECT_EQ(dts[0], FLT_MAX);
}

// The interval drops to 0 while a catch-up is under way. Going on by subtracting intervals would
// then never finish, so the catch-up has to end; the remaining 0.9 seconds are not delivered, and
// the later runs get 0.25 each.
TEST_F(SchedulerTest, ARunSettingItsIntervalToZeroDuringCatchUpMakesAnEveryUpdateTimer) {
  std::vector<float> dts;
  scheduler->schedule(
      [&](float dt) {
        dts.push_back(dt);
        // The same key again: only the interval changes.
        if (dts.size() == 1) scheduler->schedule([](float) {}, &targetA, 0.0f, false, "t");
      },
      &targetA, 0.1f, false, "t");
  scheduler->update(1.0f);  // ten intervals due; the first run ends the catch-up
  step(0.25f, 2);
  ASSERT_EQ(dts.size(), 3u);
  EXPECT_FLOAT_EQ(dts[0], 0.1f);
  EXPECT_FLOAT_EQ(dts[1], 0.25f) << "one run per update from the next one, with the time step";
  EXPECT_FLOAT_EQ(dts[2], 0.25f);
}

// A node whose update, like most, lets its components run first, and whose
// member timer takes it off its parent; both touch the node afterwards.
class Ticker : public Node {
 public:
  void update(float dt) override {
    Node::update(dt);
    ++ticks;
  }
  void leave(float) {
    removeFromParent();
    ++ticks;
  }
  int ticks = 0;
};

// Takes its owner off its parent, which held the owner's last reference.
class TakeOwnerAway : public Component {
 public:
  void update(float) override {
    if (Node* owner = getOwner()) owner->removeFromParent();
  }
};

TEST_F(SchedulerTest, ANodeLetGoByItsOwnUpdateOrTimerLivesUntilTheCallReturns) {
  const char* const cases[] = {"a component of its update", "its member timer"};
  for (const char* how : cases) {
    SCOPED_TRACE(how);
    const long before = Ref::liveCount();
    auto* parent = new Node();
    auto* ticker = new Ticker();
    ticker->setScheduler(scheduler);  // so that its removal unschedules it here
    parent->addChild(ticker);
    if (how == cases[0]) {
      auto* away = new TakeOwnerAway();
      ticker->addComponent(away);
      away->release();
      scheduler->scheduleUpdate(ticker, 0, false);
    } else {
      // The cast to the base member pointer type is valid only because the target really is a
      // Ticker.
      scheduler->schedule(static_cast<SEL_SCHEDULE>(&Ticker::leave), ticker, 0.0f, false);
    }
    ticker->release();  // the parent holds the last reference
    // The parent's reference goes away in the middle of this call, yet Ticker still increments
    // ticks afterwards, so the node has to be held until the call returns.
    scheduler->update(0.1f);
    EXPECT_EQ(parent->getChildrenCount(), 0);
    scheduler->update(0.1f);  // nothing left to call
    parent->release();
    EXPECT_EQ(Ref::liveCount(), before);
  }
}

TEST_F(SchedulerTest, InvalidSchedulesAreIgnored) {
  LogCapture capture;
  int runs = 0;
  auto cb = [&](float) { ++runs; };
  scheduler->schedule(cb, nullptr, 0.0f, false, "k");
  scheduler->schedule(SchedulerFunc(), &targetA, 0.0f, false, "k");
  step(0.1f, 2);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(scheduler->isScheduled("k", &targetA));
  EXPECT_EQ(capture.lines.size(), 2u);
  scheduler->unschedule("missing", nullptr);
  scheduler->unscheduleAllForTarget(nullptr);
  scheduler->pauseTarget(nullptr);
  EXPECT_FALSE(scheduler->isTargetPaused(nullptr));
}

// Scheduler whose destruction is observable.
class ObservedScheduler : public Scheduler {
 public:
  explicit ObservedScheduler(bool* gone) : _gone(gone) {}
  ~ObservedScheduler() override { *_gone = true; }

 private:
  bool* _gone;
};

TEST_F(SchedulerTest, CallbackDroppingLastReferenceDefersDestruction) {
  bool gone = false;
  auto* s = new ObservedScheduler(&gone);
  int after = 0;
  s->schedule([&](float) { s->release(); }, &targetA, 0.0f, false, "a");
  s->schedule([&](float) { ++after; }, &targetB, 0.0f, false, "b");
  // The first callback gives up the only reference, yet b must still be called. The destructor has
  // run by the time update returns, so afterwards the test reads its own flag and not s.
  s->update(0.1f);
  EXPECT_EQ(after, 1) << "the update finishes with the scheduler still alive";
  EXPECT_TRUE(gone);
}

TEST_F(SchedulerTest, FunctionsFromOtherThreadsRunOnUpdateThread) {
  const auto mainId = std::this_thread::get_id();
  std::atomic<int> ran{0};
  std::atomic<int> offThread{0};
  std::vector<std::thread> producers;
  for (int t = 0; t < 4; ++t) {
    producers.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        scheduler->performFunctionInMainThread([&] {
          if (std::this_thread::get_id() != mainId) ++offThread;
          ++ran;
        });
      }
    });
  }
  // Once the producers are joined all 4 times 50 = 200 functions are queued, so a single update
  // must run them all.
  for (auto& p : producers) p.join();
  EXPECT_EQ(ran.load(), 0) << "nothing runs before update";
  scheduler->update(0.0f);
  EXPECT_EQ(ran.load(), 200);
  EXPECT_EQ(offThread.load(), 0);

  int nested = 0;
  // The inner function is queued while the queue is being run and has to wait, or a function that
  // queues itself could keep an update from ending.
  scheduler->performFunctionInMainThread([&] { scheduler->performFunctionInMainThread([&] { ++nested; }); });
  scheduler->update(0.0f);
  EXPECT_EQ(nested, 0) << "queued while running waits for the next update";
  scheduler->update(0.0f);
  EXPECT_EQ(nested, 1);

  scheduler->performFunctionInMainThread([&] { ++nested; });
  scheduler->removeAllFunctionsToBePerformedInMainThread();
  scheduler->update(0.0f);
  EXPECT_EQ(nested, 1);
}

// Calls its targets the way a script host's batch loop does: in order, each
// only if its flag is set at its turn. Records each batch it was given.
class LoopBatcher : public UpdateBatcher {
 public:
  // Copies the targets and returns one flag per target for the scheduler to fill in; null refuses
  // the batch. Flags start nonzero, so an entry the scheduler failed to write would be called and
  // show up in the trace.
  unsigned char* prepare(void* const* targets, size_t count) override {
    if (refuse) return nullptr;
    _levels.push_back(Level{std::vector<void*>(targets, targets + count), std::vector<unsigned char>(count, 9)});
    batches.push_back(_levels.back().targets.size());
    // Stays valid when a nested update adds a level: growing _levels moves each Level, and a moved
    // vector keeps its buffer.
    return _levels.back().flags.data();
  }
  void run(float dt) override {
    // Moved out first: a nested update may push another level.
    size_t level = _levels.size() - 1;
    // Indexes _levels anew for each target, because a nested prepare may reallocate it and a
    // reference would dangle. Each flag is read at its target's turn, which lets a callback pause
    // or unschedule a later one.
    for (size_t i = 0; i < _levels[level].targets.size(); ++i)
      if (_levels[level].flags[i]) calls[_levels[level].targets[i]](dt);
    // A nested run has already removed its own level, so the last one is this run's again.
    _levels.pop_back();
  }

  // Each batched target needs an entry: calling an empty std::function throws.
  std::map<void*, std::function<void(float)>> calls;
  std::vector<size_t> batches;
  bool refuse = false;

 private:
  struct Level {
    std::vector<void*> targets;
    std::vector<unsigned char> flags;
  };
  std::vector<Level> _levels;
};

class SchedulerBatches : public SchedulerTest {
 protected:
  // A batched target named name whose update records it, then does what the case says.
  void batched(const std::string& name, int priority, bool paused = false) {
    void* target = targetOf(name);
    batcher.calls[target] = [this, name](float) { record(name, name); };
    // The function given to the scheduler records a different entry, so the trace shows whether a
    // target ran through the batcher or alone.
    scheduler->schedulePerFrame([this, name](float) { record(name, name + "(alone)"); }, target, priority, paused,
                                &batcher);
  }
  void record(const std::string& name, const std::string& entry) {
    trace.push_back(entry);
    if (auto it = during.find(name); it != during.end()) it->second();
  }
  void native(const std::string& name, int priority) {
    scheduler->schedulePerFrame([this, name](float) { record(name, name); }, targetOf(name), priority, false);
  }
  // Creates the int on first use. Map elements do not move when others are added, so its address
  // can serve as a lasting target.
  void* targetOf(const std::string& name) { return &names[name]; }
  std::vector<std::string> frame() {
    trace.clear();
    batcher.batches.clear();
    scheduler->update(0.25f);
    return trace;
  }

  LoopBatcher batcher;
  std::map<std::string, int> names;
  std::map<std::string, std::function<void()>> during;
  std::vector<std::string> trace;
};

using Names = std::vector<std::string>;

TEST_F(SchedulerBatches, RunsOfBatchedUpdatesKeepThePriorityOrderWithNativeOnes) {
  batched("a", 0);
  native("n0", 0);
  batched("b", 0);
  batched("c", 0);
  batched("early", -5);
  native("late", 7);
  batched("last", 7);
  EXPECT_EQ(frame(), (Names{"early", "a", "n0", "b", "c", "late", "last"}));
  EXPECT_EQ(batcher.batches, (std::vector<size_t>{2, 2, 1})) << "early+a, then n0 splits, b+c, then late splits";

  scheduler->unscheduleUpdate(targetOf("n0"));
  EXPECT_EQ(frame(), (Names{"early", "a", "b", "c", "late", "last"}));
  EXPECT_EQ(batcher.batches, (std::vector<size_t>{4, 1})) << "a removed native update no longer splits";

  scheduler->pauseTarget(targetOf("early"));
  scheduler->pauseTarget(targetOf("a"));
  scheduler->pauseTarget(targetOf("b"));
  scheduler->pauseTarget(targetOf("c"));
  EXPECT_EQ(frame(), (Names{"late", "last"}));
  EXPECT_EQ(batcher.batches, (std::vector<size_t>{1})) << "a run with nothing due is not handed over";
}

TEST_F(SchedulerBatches, ChangesDuringABatchReachTheLaterTargets) {
  struct Case {
    const char* name;
    std::function<void()> duringA;
    Names first;
    Names second;
  };
  // In the nested row a records itself and calls update, which runs a, b, c and d; a then pauses
  // d, and the outer update goes on with b and c. In the row that moves c, the new priority takes
  // effect in the second update, where c comes before a.
  const Case cases[] = {
      {"pause a later target", [this] { scheduler->pauseTarget(targetOf("c")); }, {"a", "b", "d"}, {"a", "b", "d"}},
      {"resume a paused later target",
       [this] { scheduler->resumeTarget(targetOf("p")); },
       {"a", "b", "c", "p", "d"},
       {"a", "b", "c", "p", "d"}},
      {"unschedule a later target",
       [this] { scheduler->unscheduleUpdate(targetOf("d")); },
       {"a", "b", "c"},
       {"a", "b", "c"}},
      {"unschedule everything", [this] { scheduler->unscheduleAll(); }, {"a"}, {}},
      {"pause everything", [this] { scheduler->pauseAllTargets(); }, {"a"}, {}},
      {"move a later target to another priority",
       [this] { scheduler->schedulePerFrame([](float) {}, targetOf("c"), -1, false, &batcher); },
       {"a", "b", "d"},
       {"c", "a", "b", "d"}},
      {"a nested update of the same scheduler",
       [this] {
         scheduler->update(0.25f);
         scheduler->pauseTarget(targetOf("d"));
       },
       {"a", "a", "b", "c", "d", "b", "c"},
       {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comes before names is cleared, since the scheduler holds addresses of its elements.
    scheduler->unscheduleAll();
    scheduler->release();
    scheduler = new Scheduler();
    names.clear();
    during.clear();
    batched("a", 0);
    batched("b", 0);
    batched("c", 0);
    // Starts paused yet keeps its place between c and d, so it can run in the same update in which
    // a resumes it.
    batched("p", 0, true);
    batched("d", 0);
    int aCalls = 0;
    during["a"] = [&c, &aCalls] {
      // Acts only the first time: the nested update calls a again, and without this check it would
      // recurse without end.
      if (++aCalls == 1) c.duringA();
    };
    EXPECT_EQ(frame(), c.first);
    EXPECT_EQ(frame(), c.second);
  }
}

TEST_F(SchedulerBatches, RefusedBatchesCallEachTargetAlone) {
  batched("a", 0);
  batched("b", 0);
  batched("c", 0);
  // prepare now returns null, so the scheduler must call each target's own function and still skip
  // b, which a has unscheduled.
  batcher.refuse = true;
  during["a"] = [this] { scheduler->unscheduleUpdate(targetOf("b")); };
  EXPECT_EQ(frame(), (Names{"a(alone)", "c(alone)"}));
}

// Pause state of a node that had nothing scheduled when it was paused.
TEST_F(SchedulerTest, WhatAPausedNodeStartsLaterStartsPaused) {
  struct Counter : Node {
    int updates = 0;
    void update(float) override { ++updates; }
  };
  auto* manager = new ActionManager();
  // Actions advance only when the manager is updated, so it is scheduled too.
  scheduler->scheduleUpdate(manager, Scheduler::PRIORITY_SYSTEM, false);
  auto* node = new Counter();
  node->setScheduler(scheduler);
  node->setActionManager(manager);
  node->onEnter();
  node->pause();
  EXPECT_TRUE(node->isPaused());
  node->scheduleUpdate();
  node->runAction(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)));
  step(0.25f, 2);
  EXPECT_EQ(node->updates, 0) << "update scheduled after pause()";
  EXPECT_EQ(node->getPositionX(), 0.0f) << "action run after pause()";

  node->resume();
  EXPECT_FALSE(node->isPaused());
  step(0.25f, 2);
  EXPECT_EQ(node->updates, 2);
  EXPECT_GT(node->getPositionX(), 0.0f);

  node->onExit();
  node->cleanup();
  node->release();
  // Unscheduled before the test drops its reference, so the scheduler is not left with a target
  // that is gone.
  scheduler->unscheduleUpdate(manager);
  manager->release();
}

TEST_F(SchedulerTest, ConcurrentProducerWhileUpdating) {
  std::atomic<bool> stop{false};
  std::atomic<int> queued{0};
  // A plain int will do: the queued functions run inside update, on this thread only.
  int ran = 0;
  std::thread producer([&] {
    while (!stop) {
      scheduler->performFunctionInMainThread([&] { ++ran; });
      ++queued;
    }
  });
  for (int i = 0; i < 200; ++i) scheduler->update(0.01f);
  stop = true;
  producer.join();
  // Picks up what was queued after the last update of the loop; only with the producer joined are
  // the two counts final.
  scheduler->update(0.01f);
  EXPECT_EQ(ran, queued.load());
}

}  // namespace
