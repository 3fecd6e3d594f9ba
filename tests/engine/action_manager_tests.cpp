// Actions run through the action manager: stepping, finishing, removal at any
// time, pausing, ownership and what the script engine is told.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "2d/Node.h"
#include "TestSupport.h"
#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Scheduler.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::FakeScriptEngine;
using mirel2d_test::LogCapture;

namespace {

// Done after a fixed number of steps; can run a hook inside a step.
class CountingAction : public Action {
 public:
  // The returned action belongs to the autorelease pool, so a test that reads it after it finishes
  // must retain it. A deaths counter local to a test also requires clearing the pool inside that
  // test: TearDown clears it only after the locals are gone.
  static CountingAction* make(int steps, int* deaths = nullptr) {
    auto* action = new CountingAction(steps, deaths);
    action->autorelease();
    return action;
  }
  bool isDone() const override { return stepsTaken >= _steps; }
  void step(float dt) override {
    ++stepsTaken;
    elapsed += dt;
    // Runs after the counters change, so a hook sees stepsTaken == 1 during the first step. The
    // hook may stop this very action, which then has to survive until step returns.
    if (onStep) onStep(this);
  }
  void startWithTarget(Node* target) override {
    ++starts;
    Action::startWithTarget(target);
  }
  void stop() override {
    ++stops;
    Action::stop();
  }
  ~CountingAction() override {
    if (_deaths) ++*_deaths;
  }

  int stepsTaken = 0;
  int starts = 0;
  int stops = 0;
  float elapsed = 0;
  std::function<void(CountingAction*)> onStep;

 private:
  CountingAction(int steps, int* deaths) : _steps(steps), _deaths(deaths) {}
  int _steps;
  int* _deaths;
};

// Keeps owner and target of both notifications in call order, so a test can check which node held
// which action and when it let go.
class RecordingScriptEngine : public FakeScriptEngine {
 public:
  void attachNativeRef(void* owner, void* target) override { attached.emplace_back(owner, target); }
  void detachNativeRef(void* owner, void* target) override { detached.emplace_back(owner, target); }
  std::vector<std::pair<void*, void*>> attached, detached;
};

// Drives an action manager of its own by hand, without director or scheduler. The node is put on
// stage in SetUp because actions run on a node that has not entered start paused.
class ActionManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    manager = new ActionManager();
    node = new Node();
    node->setActionManager(manager);
    node->onEnter();
  }
  void TearDown() override {
    // Running actions keep their targets, and the targets keep the manager.
    manager->removeAllActions();
    node->onExit();
    node->release();
    manager->release();
    // Has to come before the base TearDown, which destroys the pool manager; this frees the
    // autoreleased actions that a test left in the pool.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EngineTest::TearDown();
  }
  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) manager->update(dt);
  }

  ActionManager* manager = nullptr;
  Node* node = nullptr;
};

TEST_F(ActionManagerTest, ActionsStepUntilDoneThenStopAndGo) {
  int deaths = 0;
  auto* action = CountingAction::make(3, &deaths);
  EXPECT_EQ(node->runAction(action), action);
  EXPECT_EQ(action->starts, 1);
  EXPECT_EQ(action->getTarget(), node);
  EXPECT_EQ(action->getOriginalTarget(), node);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);
  // Drops the reference from make, leaving the manager's as the one that keeps the action alive.
  // From here the third step destroys it, which is why the final checks read deaths and not the
  // action.
  PoolManager::getInstance()->getCurrentPool()->clear();
  EXPECT_EQ(deaths, 0) << "the manager holds a running action";

  frames(2);
  EXPECT_EQ(action->stepsTaken, 2);
  EXPECT_EQ(action->stops, 0);
  frames(1);
  EXPECT_EQ(deaths, 1) << "stopped, removed and released on its last step";
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// Both actions are retained because their counters are read after the manager has let them go. The
// long one receives 4 steps of 0.25, exactly 1.0, while the short one stops after the first and
// must not be stepped again.
TEST_F(ActionManagerTest, StepsGetTheFrameTimeAndSeveralActionsRunSideBySide) {
  auto* shortOne = CountingAction::make(1);
  auto* longOne = CountingAction::make(4);
  shortOne->retain();
  longOne->retain();
  node->runAction(shortOne);
  node->runAction(longOne);
  frames(4, 0.25f);
  EXPECT_EQ(shortOne->stepsTaken, 1);
  EXPECT_EQ(shortOne->stops, 1);
  EXPECT_FLOAT_EQ(longOne->elapsed, 1.0f);
  EXPECT_EQ(longOne->stops, 1);
  EXPECT_EQ(longOne->getTarget(), nullptr) << "a stopped action forgets its target";
  shortOne->release();
  longOne->release();
}

TEST_F(ActionManagerTest, TargetIsRetainedWhileItsActionsRun) {
  int deaths = 0;
  struct Counted : Node {
    int* deaths = nullptr;
    ~Counted() override { ++*deaths; }
  };
  auto* target = new Counted();
  target->deaths = &deaths;
  target->setActionManager(manager);
  target->onEnter();
  target->runAction(CountingAction::make(2));
  // Gives up the test's own reference, so the node now lives through its running action alone. The
  // second of the two frames finishes that action, and the node dies inside the update.
  target->release();
  EXPECT_EQ(deaths, 0);
  frames(2);
  EXPECT_EQ(deaths, 1) << "released once its last action is done";
}

// Runs the action before onEnter, so two frames leave it at 0 steps. Entering lets the next two
// through, leaving freezes the count at 2, and cleanup removes the action although its node is
// paused.
TEST_F(ActionManagerTest, NodesOffStageStartPausedAndResumeOnEnter) {
  auto* offStage = new Node();
  offStage->setActionManager(manager);
  auto* action = CountingAction::make(5);
  offStage->runAction(action);
  frames(2);
  EXPECT_EQ(action->stepsTaken, 0);
  EXPECT_TRUE(manager->isTargetPaused(offStage));
  offStage->onEnter();
  frames(2);
  EXPECT_EQ(action->stepsTaken, 2);
  offStage->onExit();
  frames(2);
  EXPECT_EQ(action->stepsTaken, 2);
  offStage->cleanup();
  EXPECT_EQ(offStage->getNumberOfRunningActions(), 0) << "cleanup stops everything";
  offStage->release();
}

TEST_F(ActionManagerTest, TagsAndFlagsSelectWhatStops) {
  struct Setup {
    int tag;
    unsigned flags;
  };
  // Tag 1 occurs at indices 0 and 2, which separates stopping the first match from stopping all.
  // Flag 0x2 is shared by index 1 (0x2) and index 3 (0x6), so stopping by 0x2 leaves 0, 2 and 4. A
  // mask of 0 shares a bit with nothing and stops none.
  const Setup setups[] = {{1, 0x1}, {2, 0x2}, {1, 0x4}, {3, 0x6}, {Action::INVALID_TAG, 0}};
  struct Case {
    const char* name;
    std::function<void(Node*)> stop;
    std::vector<int> remaining;  // indices into setups, in order
  };
  const Case cases[] = {
      {"first with the tag", [](Node* n) { n->stopActionByTag(1); }, {1, 2, 3, 4}},
      {"all with the tag", [](Node* n) { n->stopAllActionsByTag(1); }, {1, 3, 4}},
      {"any shared flag bit", [](Node* n) { n->stopActionsByFlags(0x2); }, {0, 2, 4}},
      {"no flag bits", [](Node* n) { n->stopActionsByFlags(0); }, {0, 1, 2, 3, 4}},
      {"everything", [](Node* n) { n->stopAllActions(); }, {}},
  };
  for (const Case& c : cases) {
    std::vector<Action*> actions;
    for (const Setup& s : setups) {
      auto* a = CountingAction::make(100);
      a->setTag(s.tag);
      a->setFlags(s.flags);
      // Stopped actions are still inspected below, so the test holds them itself until the end of
      // the case.
      a->retain();
      actions.push_back(a);
      node->runAction(a);
    }
    c.stop(node);
    std::vector<int> remaining;
    // A running action is one the manager still steps.
    for (auto* a : actions) static_cast<CountingAction*>(a)->stepsTaken = 0;
    // With the counters back at 0, one frame brings each surviving action to exactly 1 and leaves
    // the stopped ones at 0. The limit of 100 steps keeps any from finishing by itself.
    frames(1);
    for (size_t i = 0; i < actions.size(); ++i)
      if (static_cast<CountingAction*>(actions[i])->stepsTaken == 1) remaining.push_back(static_cast<int>(i));
    EXPECT_EQ(remaining, c.remaining) << c.name;
    node->stopAllActions();
    for (auto* a : actions) a->release();
  }
}

TEST_F(ActionManagerTest, GetActionByTagFindsTheFirstRunningOne) {
  auto* a = CountingAction::make(1);
  auto* b = CountingAction::make(5);
  a->setTag(9);
  b->setTag(9);
  node->runAction(a);
  node->runAction(b);
  EXPECT_EQ(node->getActionByTag(9), a);
  // The first action takes its single step and is removed, so the same tag now finds the second
  // one.
  frames(1);
  EXPECT_EQ(node->getActionByTag(9), b);
  EXPECT_EQ(node->getActionByTag(10), nullptr);
  LogCapture logs;
  EXPECT_EQ(node->getActionByTag(Action::INVALID_TAG), nullptr);
  node->stopActionByTag(Action::INVALID_TAG);
  // One line each for the lookup and the stop with INVALID_TAG; the failed search for tag 10 came
  // before the capture.
  EXPECT_EQ(logs.lines.size(), 2u);
}

// Actions run in the order added: self, killer, victim. In the first frame self stops itself, then
// killer removes victim before its turn and adds spawned, leaving killer and spawned running. The
// second frame gives spawned its first step, and in the third killer clears the node from within
// its own step, before spawned is reached.
TEST_F(ActionManagerTest, ChangesDuringAStepAreSafe) {
  int deaths = 0;
  auto* self = CountingAction::make(100, &deaths);
  auto* victim = CountingAction::make(100, &deaths);
  auto* spawned = CountingAction::make(100, &deaths);
  // Spawned is not running yet when the pool is cleared below; without this reference it would be
  // destroyed before killer could add it.
  spawned->retain();
  self->onStep = [&](CountingAction* me) {
    if (me->stepsTaken == 1) node->stopAction(me);
  };
  auto* killer = CountingAction::make(100, &deaths);
  killer->onStep = [&](CountingAction* me) {
    if (me->stepsTaken == 1) {
      node->stopAction(victim);
      node->runAction(spawned);
    }
  };
  node->runAction(self);
  node->runAction(killer);
  node->runAction(victim);
  PoolManager::getInstance()->getCurrentPool()->clear();
  frames(1);
  EXPECT_EQ(deaths, 2) << "the action that stopped itself and the victim are gone";
  EXPECT_EQ(spawned->stepsTaken, 0) << "an action added during an update starts on the next";
  EXPECT_EQ(node->getNumberOfRunningActions(), 2);
  frames(1);
  EXPECT_EQ(spawned->stepsTaken, 1);

  // Replaced between frames, while the old hook is not executing. Killer has already taken two
  // steps, so the new hook acts without checking the count.
  killer->onStep = [&](CountingAction*) { node->stopAllActions(); };
  frames(1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  EXPECT_EQ(deaths, 3) << "the killer itself; the spawned action is still held by the test";
  EXPECT_EQ(spawned->stepsTaken, 1) << "removed before its turn";
  node->runAction(spawned);
  frames(1);
  EXPECT_EQ(spawned->stepsTaken, 2) << "the target can start over after everything was removed mid-update";
  node->stopAllActions();
  spawned->release();
  EXPECT_EQ(deaths, 4);
}

// The action already belongs to node, so both a second target and a repeated run on the same node
// are refused with one log line each, and starts stays at 1.
TEST_F(ActionManagerTest, AnActionRunsOnOneTargetAtATime) {
  auto* action = CountingAction::make(10);
  node->runAction(action);
  auto* other = new Node();
  other->setActionManager(manager);
  LogCapture logs;
  other->runAction(action);
  node->runAction(action);
  EXPECT_EQ(logs.lines.size(), 2u);
  EXPECT_EQ(action->starts, 1);
  EXPECT_EQ(other->getNumberOfRunningActions(), 0);
  other->release();
}

TEST_F(ActionManagerTest, PauseAllAndResumeTargets) {
  auto* second = new Node();
  second->setActionManager(manager);
  second->onEnter();
  auto* a = CountingAction::make(10);
  auto* b = CountingAction::make(10);
  node->runAction(a);
  second->runAction(b);
  // Paused beforehand, so pauseAllRunningActions must leave this node out of its result. Resuming
  // from that list then wakes the first node and keeps the second one paused, as it was.
  manager->pauseTarget(second);
  std::vector<Node*> paused = manager->pauseAllRunningActions();
  EXPECT_EQ(paused, std::vector<Node*>{node}) << "only targets that were running";
  frames(1);
  EXPECT_EQ(a->stepsTaken + b->stepsTaken, 0);
  manager->resumeTargets(paused);
  frames(1);
  EXPECT_EQ(a->stepsTaken, 1);
  EXPECT_EQ(b->stepsTaken, 0);
  second->onExit();
  second->cleanup();
  second->release();
}

TEST_F(ActionManagerTest, NullArgumentsAreLoggedAndIgnored) {
  LogCapture logs;
  manager->addAction(nullptr, node, false);
  manager->addAction(CountingAction::make(1), nullptr, false);
  manager->removeAction(nullptr);
  manager->removeAllActionsFromTarget(nullptr);
  manager->removeActionByTag(1, nullptr);
  manager->removeAllActionsByTag(1, nullptr);
  manager->removeActionsByFlags(1, nullptr);
  node->stopAction(nullptr);
  // Two adds, five removals and the node's stopAction give eight lines. The queries and the pause
  // and resume calls below come after this count, so they are checked only for tolerating null.
  EXPECT_EQ(logs.lines.size(), 8u);
  EXPECT_EQ(manager->getActionByTag(1, nullptr), nullptr);
  EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(nullptr), 0);
  manager->pauseTarget(nullptr);
  manager->resumeTarget(nullptr);
}

// Covers three ways for an action to end: finishing, being stopped, and cleanup of its node. Each
// must report one detach matching its attach, and ending them in the order they were added lets
// both lists be compared with the same pairs.
TEST_F(ActionManagerTest, ScriptEngineSeesEachRunningActionHeldByItsTarget) {
  auto* engine = new RecordingScriptEngine();
  ScriptEngineManager::getInstance()->setScriptEngine(engine);
  auto* finishes = CountingAction::make(1);
  auto* removed = CountingAction::make(5);
  auto* cleaned = CountingAction::make(5);
  node->runAction(finishes);
  node->runAction(removed);
  node->runAction(cleaned);
  using Pairs = std::vector<std::pair<void*, void*>>;
  EXPECT_EQ(engine->attached, (Pairs{{node, finishes}, {node, removed}, {node, cleaned}}));
  frames(1);
  node->stopAction(removed);
  node->cleanup();
  EXPECT_EQ(engine->detached, (Pairs{{node, finishes}, {node, removed}, {node, cleaned}}));
}

// Uses no manager of its own: nodes created here run their actions through the director's, so
// mainLoop is what steps them.
class DirectorActionsTest : public EngineTest {};

TEST_F(DirectorActionsTest, TheDirectorStepsItsManagerEveryFrameAfterTheScheduler) {
  FixedStepClock* clock = useFixedClock();
  Director* director = Director::getInstance();
  director->setAnimationInterval(0.5f);
  auto* node = new Node();
  node->onEnter();
  std::vector<std::string> order;
  auto* action = CountingAction::make(3);
  action->onStep = [&](CountingAction*) { order.push_back("action"); };
  node->runAction(action);
  // Registered after the action was started, so the expected order comes from the director's frame
  // and not from the order of registration.
  director->getScheduler()->schedule([&](float) { order.push_back("timer"); }, node, 0, false, "t");
  director->mainLoop();
  clock->sleepFor(0.5f);
  director->mainLoop();
  EXPECT_EQ(order, (std::vector<std::string>{"timer", "action", "timer", "action"}));
  EXPECT_FLOAT_EQ(action->elapsed, 1.0f);

  director->getScheduler()->setTimeScale(2.0f);
  clock->sleepFor(0.5f);
  // The third step is the action's last, whatever the time scale, since it counts steps and not
  // seconds. The manager drops it here, so the test does not read the action again.
  director->mainLoop();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  node->onExit();
  node->release();
}

TEST_F(DirectorActionsTest, ReplacingTheManagerAndEndingTheDirectorReleaseEverything) {
  int deaths = 0;
  struct Counted : Node {
    int* deaths = nullptr;
    ~Counted() override { ++*deaths; }
  };
  Director* director = Director::getInstance();
  auto* replacement = new ActionManager();
  director->setActionManager(replacement);
  EXPECT_EQ(director->getActionManager(), replacement);
  // The director holds its own reference by now, so the test can give up the one from new.
  replacement->release();
  LogCapture logs;
  director->setActionManager(nullptr);
  EXPECT_EQ(logs.lines.size(), 1u);

  auto* node = new Counted();
  node->deaths = &deaths;
  node->onEnter();
  node->runAction(CountingAction::make(1000));
  node->release();
  PoolManager::getInstance()->getCurrentPool()->clear();
  EXPECT_EQ(deaths, 0) << "kept by its running action";
  // Called inside the test because the node's destructor writes to the local counter. The base
  // TearDown calls it again, so it has to cope with a director that is already gone.
  Director::destroyInstance();
  EXPECT_EQ(deaths, 1) << "ending the director drops the running actions and their targets";
}

}  // namespace
