// Per-frame updates, member timers and pausing of the scheduler.

#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/Scheduler.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;

namespace {

// A counted target whose update and member timer record into a shared trace.
class Ticker : public Ref {
 public:
  // The trace pointer is borrowed, so the vector must outlive every call the scheduler can still
  // make into this target.
  Ticker(std::vector<std::string>* trace, std::string name) : _trace(trace), _name(std::move(name)) {}
  // A dt equal to the 0.25 that frame() passes leaves the bare name, and any other value is
  // appended. The exact float comparison holds because 0.25 has an exact binary form. A dt of 0.5
  // gives "t:0.500000", since std::to_string prints six decimals.
  void update(float dt) { _trace->push_back(_name + (dt == 0.25f ? "" : ":" + std::to_string(dt))); }
  void tick(float) { _trace->push_back(_name + ".tick"); }

 private:
  std::vector<std::string>* _trace;
  std::string _name;
};

// The cast turns a pointer to a Ticker member into the scheduler's general selector type, so the
// result may only be scheduled on targets that really are Tickers. Each call yields the same
// member pointer, which is how a later unschedule or isScheduled names the same timer.
SEL_SCHEDULE tick_selector() { return static_cast<SEL_SCHEDULE>(&Ticker::tick); }

// Each test drives a scheduler of its own by hand, so only what the test itself schedules can show
// up in the trace.
class SchedulerUpdates : public EngineTest {
 protected:
  void SetUp() override { scheduler = new Scheduler(); }
  // The scheduler goes first, while every target it may still hold is alive. Then the fixture
  // gives up its own reference to each ticker, and the base class cleans up last.
  void TearDown() override {
    scheduler->release();
    for (Ticker* t : tickers) t->release();
    EngineTest::TearDown();
  }
  // The fixture keeps the reference that new created. The returned pointer is borrowed and stays
  // valid until TearDown, even after the target is unscheduled.
  Ticker* ticker(const std::string& name) {
    tickers.push_back(new Ticker(&trace, name));
    return tickers.back();
  }
  // Runs exactly one scheduler step and returns a copy of what it recorded. Clearing first means
  // each expectation covers a single frame, not the sum of earlier ones.
  std::vector<std::string> frame() {
    trace.clear();
    scheduler->update(0.25f);
    return trace;
  }

  Scheduler* scheduler = nullptr;
  std::vector<Ticker*> tickers;
  // Tickers keep the address of this vector, so it is cleared between frames but never replaced.
  std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

TEST_F(SchedulerUpdates, UpdatesRunByPriorityThenArrivalBeforeTimers) {
  Ticker* late = ticker("late");
  Ticker* zeroA = ticker("zeroA");
  Ticker* early = ticker("early");
  Ticker* zeroB = ticker("zeroB");
  Ticker* timed = ticker("timed");
  // The timer is scheduled before any update and still has to run last, so call order between the
  // two kinds cannot explain the result.
  scheduler->schedule(tick_selector(), timed, 0.0f, false);
  scheduler->scheduleUpdate(late, 5, false);
  scheduler->scheduleUpdate(zeroA, 0, false);
  scheduler->scheduleUpdate(early, -3, false);
  scheduler->scheduleUpdate(zeroB, 0, false);
  // Priorities -3, 0, 0 and 5 run in ascending order. The two zeros keep the order in which they
  // were scheduled.
  EXPECT_EQ(frame(), (Trace{"early", "zeroA", "zeroB", "late", "timed.tick"}));

  // Same priority: still one update. Another priority: moved, still one.
  scheduler->scheduleUpdate(zeroA, 0, false);
  // Moving from 0 to -10 puts zeroB ahead of early at -3, while zeroA keeps its place.
  scheduler->scheduleUpdate(zeroB, -10, false);
  EXPECT_EQ(frame(), (Trace{"zeroB", "early", "zeroA", "late", "timed.tick"}));

  scheduler->unscheduleUpdate(early);
  // The repeated call finds nothing to remove and must leave the other entries alone.
  scheduler->unscheduleUpdate(early);
  EXPECT_EQ(frame(), (Trace{"zeroB", "zeroA", "late", "timed.tick"}));
}

// Removals between frames are closed up in batches: until then the removed
// entries stay behind the live ones, which must neither run them nor lose
// their order, also when a removed target is scheduled again.
TEST_F(SchedulerUpdates, ManyRemovalsBetweenFramesKeepTheRestInOrder) {
  std::vector<Ticker*> t;
  // Even targets get priority 0 and odd ones priority 1, and each also gets a timer, so both lists
  // have gaps to close.
  for (int i = 0; i < 8; ++i) {
    t.push_back(ticker("u" + std::to_string(i)));
    scheduler->scheduleUpdate(t.back(), i % 2, false);
    scheduler->schedule(tick_selector(), t.back(), 0.0f, false);
  }
  for (int i : {1, 2, 4, 6}) scheduler->unscheduleUpdate(t[i]);
  for (int i : {0, 2, 5}) scheduler->unschedule(tick_selector(), t[i]);
  scheduler->scheduleUpdate(t[2], 0, false);  // removed, then back: last among its priority
  // The removed timer comes back as a new arrival, so u0.tick runs after u7.tick and not in its
  // old first place.
  scheduler->schedule(tick_selector(), t[0], 0.0f, false);
  // Of the updates, u0 and the returned u2 remain at priority 0, and u3, u5 and u7 at priority 1.
  // Of the timers, 1, 3, 4, 6 and 7 were never touched, and 0 was added again.
  EXPECT_EQ(frame(),
            (Trace{"u0", "u2", "u3", "u5", "u7", "u1.tick", "u3.tick", "u4.tick", "u6.tick", "u7.tick", "u0.tick"}));
  // Some of these entries are already gone, so the loop also repeats removals before the scheduler
  // is checked to be empty.
  for (int i = 0; i < 8; ++i) {
    scheduler->unscheduleUpdate(t[i]);
    scheduler->unschedule(tick_selector(), t[i]);
  }
  EXPECT_EQ(frame(), Trace{});
  scheduler->scheduleUpdate(t[7], 0, false);
  EXPECT_EQ(frame(), Trace{"u7"});
}

TEST_F(SchedulerUpdates, ChangesDuringATickApplyFromTheRightFrame) {
  Ticker* a = ticker("a");
  Ticker* b = ticker("b");
  Ticker* added = ticker("added");
  int runs = 0;
  // Only the address matters: it is the key that identifies the per-frame function, which needs no
  // Ref as its target.
  int marker = 0;
  // The first update removes b (at once) and adds another (from the next frame).
  scheduler->schedulePerFrame(
      [&](float) {
        trace.push_back("first");
        // The changes happen in the first call only, so the second frame shows their effect
        // undisturbed.
        if (runs++ == 0) {
          scheduler->unscheduleUpdate(b);
          // Priority -100 sorts before the entry now running at -1, so the new update must neither
          // run late in this frame nor shift the loop's position.
          scheduler->scheduleUpdate(added, -100, false);
          scheduler->schedule(tick_selector(), added, 0.0f, false);
          scheduler->unscheduleUpdate(&marker);  // itself, mid-call
        }
      },
      &marker, -1, false);
  scheduler->scheduleUpdate(a, 0, false);
  scheduler->scheduleUpdate(b, 0, false);
  EXPECT_EQ(frame(), (Trace{"first", "a"})) << "what the tick adds waits for the next one";
  // The function removed itself and b stays removed, so only a and the two entries of added are
  // left.
  EXPECT_EQ(frame(), (Trace{"added", "a", "added.tick"}));
}

TEST_F(SchedulerUpdates, PausingByPriorityReturnsWhatItPaused) {
  Ticker* low = ticker("low");
  Ticker* high = ticker("high");
  Ticker* timed = ticker("timed");
  scheduler->scheduleUpdate(low, -5, false);
  scheduler->scheduleUpdate(high, 5, false);
  scheduler->schedule(tick_selector(), timed, 0.0f, false);

  std::set<void*> paused = scheduler->pauseAllTargetsWithMinPriority(0);
  EXPECT_EQ(paused, (std::set<void*>{high, timed})) << "every timer target, updates from the minimum up";
  EXPECT_EQ(frame(), (Trace{"low"}));
  EXPECT_TRUE(scheduler->isTargetPaused(high));
  EXPECT_FALSE(scheduler->isTargetPaused(low));

  // Passing back the returned set restores exactly the targets that the pause call stopped.
  scheduler->resumeTargets(paused);
  EXPECT_EQ(frame(), (Trace{"low", "high", "timed.tick"}));

  std::set<void*> all = scheduler->pauseAllTargets();
  // The set holds low, high and timed, one entry for each target.
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(frame(), Trace{});
  scheduler->resumeTarget(low);
  EXPECT_EQ(frame(), (Trace{"low"}));
}

TEST_F(SchedulerUpdates, TargetPausedBeforeUpdateKeepsItsStateAndTimeScaleApplies) {
  Ticker* t = ticker("t");
  // The last argument files the update already paused, so it must not run before resumeTarget.
  scheduler->scheduleUpdate(t, 0, true);
  EXPECT_TRUE(scheduler->isTargetPaused(t));
  EXPECT_EQ(frame(), Trace{});
  scheduler->resumeTarget(t);
  // The scale multiplies the frame's delta: 0.25 times 2 reaches the target as 0.5.
  scheduler->setTimeScale(2.0f);
  EXPECT_EQ(frame(), (Trace{"t:0.500000"}));
}

TEST_F(SchedulerUpdates, RemovingByMinimumPriorityKeepsLowUpdates) {
  Ticker* low = ticker("low");
  Ticker* zero = ticker("zero");
  Ticker* timed = ticker("timed");
  scheduler->scheduleUpdate(low, -1, false);
  scheduler->scheduleUpdate(zero, 0, false);
  scheduler->schedule(tick_selector(), timed, 0.0f, false);
  // The minimum is inclusive, so zero at 0 goes and low at -1 stays. Member timers have no
  // priority and are removed as well.
  scheduler->unscheduleAllWithMinPriority(0);
  EXPECT_EQ(frame(), (Trace{"low"}));
  EXPECT_FALSE(scheduler->isScheduled(tick_selector(), timed));
  scheduler->unscheduleAll();
  EXPECT_EQ(frame(), Trace{});
}

TEST_F(SchedulerUpdates, MemberTimersAreKeyedBySelectorAndTarget) {
  Ticker* a = ticker("a");
  Ticker* b = ticker("b");
  // A repeat count of 2 means two runs after the first, three in all.
  scheduler->schedule(tick_selector(), a, 0.5f, 2, 0.0f, false);
  scheduler->schedule(tick_selector(), b, 0.0f, false);
  EXPECT_TRUE(scheduler->isScheduled(tick_selector(), a));
  // Scheduling again changes only the interval: still three runs, now every frame.
  scheduler->schedule(tick_selector(), a, 0.0f, false);
  int aRuns = 0;
  // Six frames are more than the three runs allowed, so a timer whose count was reset or lost
  // would show up as extra runs.
  for (int i = 0; i < 6; ++i)
    for (const std::string& entry : frame()) aRuns += entry == "a.tick";
  EXPECT_EQ(aRuns, 3);
  // A timer that has used up its repeats is removed without an unschedule call.
  EXPECT_FALSE(scheduler->isScheduled(tick_selector(), a));
  scheduler->unschedule(tick_selector(), b);
  EXPECT_EQ(frame(), Trace{});
  // The keyed timers of the same target are separate.
  int keyed = 0;
  scheduler->schedule([&](float) { ++keyed; }, b, 0.0f, false, "");
  EXPECT_TRUE(scheduler->isScheduled("", b)) << "the empty key is a key like any other";
  EXPECT_FALSE(scheduler->isScheduled(tick_selector(), b));
  frame();
  EXPECT_EQ(keyed, 1);
}

TEST_F(SchedulerUpdates, ScriptEntriesAndInvalidCallsAreSafe) {
  int runs = 0;
  unsigned int id = scheduler->scheduleScriptFunc([&](float) { ++runs; }, 0.0f, false);
  EXPECT_NE(id, 0u);
  frame();
  scheduler->unscheduleScriptEntry(id);
  // An id that was never handed out must be ignored.
  scheduler->unscheduleScriptEntry(id + 100);
  frame();
  EXPECT_EQ(runs, 1);

  // The capture starts just before the invalid calls, which are a null function, a null target and
  // both at once. Each must be refused with one log line.
  LogCapture capture;
  scheduler->schedulePerFrame(nullptr, &runs, 0, false);
  scheduler->schedulePerFrame([](float) {}, nullptr, 0, false);
  scheduler->schedule(nullptr, nullptr, 0.0f, false);
  EXPECT_EQ(capture.lines.size(), 3u);
  scheduler->unscheduleUpdate(nullptr);
  scheduler->unschedule(tick_selector(), nullptr);
  EXPECT_FALSE(scheduler->isScheduled(tick_selector(), nullptr));
  // An empty set shows that none of the refused calls left an entry behind.
  EXPECT_TRUE(scheduler->pauseAllTargets().empty());
}

}  // namespace
