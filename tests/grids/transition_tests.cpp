// Scene transitions driven frame by frame with a fixed 1/60 s clock: when
// the director switches, which events each scene gets, and the refused
// initialisations.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "2d/Transition.h"
#include "TestSupport.h"
#include "actions/ActionTypes.h"
#include "base/Director.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;

namespace {

// Points at the current fixture's trace from SetUp to TearDown and is null outside that span. The
// scenes write through it without a check, so a TracedScene may receive events only while a
// fixture is set up.
std::vector<std::string>* gTrace = nullptr;

// A scene that logs its lifecycle as "name.event". Each override records before it calls the base
// class, so a scene's own entry comes ahead of anything the base call sets off.
class TracedScene : public Scene {
 public:
  // init() is called by hand because the tests build these scenes with new instead of a create()
  // function. Whoever calls new holds a reference and has to release it.
  explicit TracedScene(std::string name) : _name(std::move(name)) { init(); }
  void onEnter() override {
    gTrace->push_back(_name + ".enter");
    Scene::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    gTrace->push_back(_name + ".enterDone");
    Scene::onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    gTrace->push_back(_name + ".exitStart");
    Scene::onExitTransitionDidStart();
  }
  void onExit() override {
    gTrace->push_back(_name + ".exit");
    Scene::onExit();
  }
  void cleanup() override {
    gTrace->push_back(_name + ".cleanup");
    Scene::cleanup();
  }

 private:
  std::string _name;
};

using Trace = std::vector<std::string>;
using Make = std::function<TransitionScene*(float, Scene*)>;

// Starts each test with a running and b idle, both owned by the fixture. A test then requests a
// scene change and steps the director with frame(), comparing the trace with the expected order of
// events.
class Transitions : public EngineTest {
 protected:
  void SetUp() override {
    gTrace = &trace;
    clock = useFixedClock();
    director = Director::getInstance();
    a = new TracedScene("a");
    b = new TracedScene("b");
    director->runWithScene(a);
    frame();
    // The frame above lets a enter; dropping those entries here means a test's trace holds only
    // what the test itself caused.
    trace.clear();
  }
  void TearDown() override {
    // The director goes first, while both scenes are still held and gTrace is still set: events
    // sent to a scene during the teardown would be written through that pointer.
    Director::destroyInstance();
    a->release();
    b->release();
    gTrace = nullptr;
    EngineTest::TearDown();
  }
  // One frame of 1/60 s.
  void frame() {
    // The clock moves before the loop runs, so the loop sees exactly one animation interval pass,
    // however long the test really takes.
    clock->advance(director->getAnimationInterval());
    director->mainLoop();
  }
  FixedStepClock* clock = nullptr;
  Director* director = nullptr;
  TracedScene* a = nullptr;
  TracedScene* b = nullptr;
  Trace trace;
};

// Gives every create(duration, scene) the one signature the table of kinds needs. Kinds that take
// a third argument are listed with a lambda of their own.
template <class T>
Make maker() {
  return [](float d, Scene* s) -> TransitionScene* { return T::create(d, s); };
}

TEST_F(Transitions, EveryKindSwitchesExactlyAfterItsDurationWithTheEventsInOrder) {
  const std::vector<std::pair<std::string, Make>> kinds = {
      {"Scene", maker<TransitionScene>()},
      {"RotoZoom", maker<TransitionRotoZoom>()},
      {"JumpZoom", maker<TransitionJumpZoom>()},
      {"MoveInL", maker<TransitionMoveInL>()},
      {"MoveInR", maker<TransitionMoveInR>()},
      {"MoveInT", maker<TransitionMoveInT>()},
      {"MoveInB", maker<TransitionMoveInB>()},
      {"SlideInL", maker<TransitionSlideInL>()},
      {"SlideInR", maker<TransitionSlideInR>()},
      {"SlideInT", maker<TransitionSlideInT>()},
      {"SlideInB", maker<TransitionSlideInB>()},
      {"ShrinkGrow", maker<TransitionShrinkGrow>()},
      {"FlipX", maker<TransitionFlipX>()},
      {"FlipY", maker<TransitionFlipY>()},
      {"FlipAngular", maker<TransitionFlipAngular>()},
      {"ZoomFlipX", maker<TransitionZoomFlipX>()},
      {"ZoomFlipY", maker<TransitionZoomFlipY>()},
      {"ZoomFlipAngular", maker<TransitionZoomFlipAngular>()},
      {"Fade", maker<TransitionFade>()},
      {"CrossFade", maker<TransitionCrossFade>()},
      {"TurnOffTiles", maker<TransitionTurnOffTiles>()},
      {"SplitCols", maker<TransitionSplitCols>()},
      {"SplitRows", maker<TransitionSplitRows>()},
      {"FadeTR", maker<TransitionFadeTR>()},
      {"FadeBL", maker<TransitionFadeBL>()},
      {"FadeUp", maker<TransitionFadeUp>()},
      {"FadeDown", maker<TransitionFadeDown>()},
      {"PageTurn", [](float d, Scene* s) -> TransitionScene* { return TransitionPageTurn::create(d, s, false); }},
      {"PageTurn back", [](float d, Scene* s) -> TransitionScene* { return TransitionPageTurn::create(d, s, true); }},
      {"Progress", maker<TransitionProgress>()},
      {"ProgressRadialCCW", maker<TransitionProgressRadialCCW>()},
      {"ProgressRadialCW", maker<TransitionProgressRadialCW>()},
      {"ProgressHorizontal", maker<TransitionProgressHorizontal>()},
      {"ProgressVertical", maker<TransitionProgressVertical>()},
      {"ProgressInOut", maker<TransitionProgressInOut>()},
      {"ProgressOutIn", maker<TransitionProgressOutIn>()},
      {"SceneOriented",
       [](float d, Scene* s) -> TransitionScene* {
         return TransitionSceneOriented::create(d, s, TransitionScene::Orientation::LEFT_OVER);
       }},
  };
  for (const auto& [name, make] : kinds) {
    SCOPED_TRACE(name);
    // Each kind goes from whichever scene runs to the other one.
    TracedScene* from = static_cast<TracedScene*>(director->getRunningScene());
    // The scenes swap roles on every pass: the first kind goes from a to b, the second from b to
    // a. That also makes the scene one effect brought in the outgoing scene of the next.
    TracedScene* to = from == a ? b : a;
    const std::string f = from == a ? "a" : "b", t = from == a ? "b" : "a";
    TransitionScene* transition = make(1.0f, to);
    ASSERT_NE(transition, nullptr);
    director->replaceScene(transition);
    // Drops the closing events of the previous kind. The replacement itself takes effect in the
    // next frame, so its events are still to come.
    trace.clear();
    frame();
    EXPECT_EQ(director->getRunningScene(), transition);
    // Both scenes are on stage from here on: the outgoing one has only been told that its exit
    // began, and the incoming one has no enterDone yet.
    EXPECT_EQ(trace, (Trace{f + ".exitStart", t + ".enter"}));
    trace.clear();
    int frames = 0;
    // The frame that started the transition is not counted, so 1.0 s at 1/60 s a frame gives 60.
    // The limit of 200 ends the loop for a kind that never finishes.
    while (director->getRunningScene() == transition && frames < 200) {
      frame();
      ++frames;
    }
    EXPECT_EQ(frames, 60) << "one second at 60 frames a second";
    EXPECT_EQ(director->getRunningScene(), to);
    // The outgoing scene leaves before the incoming one is told that the transition is over, and
    // its cleanup comes last, since replaceScene drops it for good.
    EXPECT_EQ(trace, (Trace{f + ".exit", t + ".enterDone", f + ".cleanup"}));
    // Effects may hide, move or scale the scene they bring in, so it has to be back in its plain
    // state once the switch is done.
    EXPECT_TRUE(to->isVisible());
    EXPECT_EQ(to->getPosition(), Vec2(0, 0));
    EXPECT_EQ(to->getScale(), 1.0f);
  }
}

TEST_F(Transitions, PushedTransitionLeavesTheSceneBelowIntact) {
  director->pushScene(TransitionFade::create(0.5f, b));
  // The fade needs one frame to start and 30 for its 0.5 s; 40 leaves some to spare.
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_EQ(director->getRunningScene(), b);
  EXPECT_EQ(trace, (Trace{"a.exitStart", "b.enter", "a.exit", "b.enterDone"})) << "a stays in the stack: no cleanup";
  trace.clear();
  director->popScene();
  frame();
  // Popping drops b for good, hence its cleanup, and a enters a second time without having been
  // cleaned up.
  EXPECT_EQ(trace, (Trace{"b.exitStart", "b.exit", "b.cleanup", "a.enter", "a.enterDone"}));
}

TEST_F(Transitions, InterruptedTransitionLetsBothScenesGo) {
  // The fixture knows only a and b, so this test releases c itself.
  auto* c = new TracedScene("c");
  director->replaceScene(TransitionFade::create(1.0f, b));
  frame();
  trace.clear();
  director->replaceScene(c);
  frame();
  EXPECT_EQ(director->getRunningScene(), c);
  // a has no exitStart here because it got one in the frame that started the fade, before the
  // trace was cleared. b had only entered, so it goes through its whole exit. Both are cleaned up
  // before c enters.
  EXPECT_EQ(trace, (Trace{"a.exit", "b.exitStart", "b.exit", "a.cleanup", "b.cleanup", "c.enter", "c.enterDone"}));
  c->release();
}

TEST_F(Transitions, RefusedIncomingScenes) {
  EXPECT_EQ(TransitionFade::create(1, nullptr), nullptr);
  EXPECT_EQ(TransitionFade::create(1, a), nullptr) << "a runs already";
  EXPECT_EQ(TransitionSlideInL::create(1, nullptr), nullptr);
  // Built with new because create() offers no way to pass a transition to itself as the incoming
  // scene.
  auto* t = new TransitionCrossFade();
  EXPECT_FALSE(t->initWithDuration(1, t));
  t->release();
  TransitionScene* ok = TransitionScene::create(0.3f, b);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->getInScene(), b);
  // The outgoing scene is the one running when the transition is created; no replaceScene call is
  // needed for it to be known.
  EXPECT_EQ(ok->getOutScene(), a);
  EXPECT_FLOAT_EQ(ok->getDuration(), 0.3f);
}

TEST_F(Transitions, FinishOutsideTheDirectorSwitchesNothing) {
  TransitionScene* t = TransitionScene::create(1, b);
  // This transition was never handed to the director, so finishing it must not bring b in.
  t->finish();
  frame();
  EXPECT_EQ(director->getRunningScene(), a);
}

TEST_F(Transitions, UnknownOrientationsActAsTheDefault) {
  using O = TransitionScene::Orientation;
  struct Case {
    std::string name;
    TransitionSceneOriented* t;
    O expected;
  };
  // The fallback depends on the kind: 7 becomes RIGHT_OVER for FlipX but UP_OVER for FlipY, and 5
  // becomes LEFT_OVER for the plain oriented transition. Valid values pass through unchanged. None
  // of these transitions is run.
  const std::vector<Case> cases = {
      {"FlipX 7", TransitionFlipX::create(1, b, static_cast<O>(7)), O::RIGHT_OVER},
      {"FlipX -1", TransitionFlipX::create(1, b, static_cast<O>(-1)), O::RIGHT_OVER},
      {"FlipX left", TransitionFlipX::create(1, b, O::LEFT_OVER), O::LEFT_OVER},
      {"FlipY 7", TransitionFlipY::create(1, b, static_cast<O>(7)), O::UP_OVER},
      {"FlipY down", TransitionFlipY::create(1, b, O::DOWN_OVER), O::DOWN_OVER},
      {"ZoomFlipAngular 9", TransitionZoomFlipAngular::create(1, b, static_cast<O>(9)), O::RIGHT_OVER},
      {"Oriented 5", TransitionSceneOriented::create(1, b, static_cast<O>(5)), O::LEFT_OVER},
      {"FlipX default", TransitionFlipX::create(1, b), O::RIGHT_OVER},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.t, nullptr) << c.name;
    EXPECT_EQ(c.t->getEffectiveOrientation(), c.expected) << c.name;
  }
}

TEST_F(Transitions, EasingOfTheEasedKinds) {
  auto* moveIn = TransitionMoveInL::create(1, b);
  ActionInterval* eased = moveIn->easeActionWithAction(moveIn->action());
  EXPECT_NE(dynamic_cast<EaseOut*>(eased), nullptr);
  // A null action is passed on as null instead of being wrapped in an easing.
  EXPECT_EQ(moveIn->easeActionWithAction(nullptr), nullptr);
  auto* split = TransitionSplitRows::create(1, b);
  EXPECT_NE(dynamic_cast<SplitRows*>(split->action()), nullptr);
  auto* fadeUp = TransitionFadeUp::create(1, b);
  EXPECT_NE(dynamic_cast<FadeOutUpTiles*>(fadeUp->actionWithSize(Size(4, 3))), nullptr);
  // A grid without columns has no tiles to fade, so no action is made; 4 by 3 above is accepted.
  EXPECT_EQ(fadeUp->actionWithSize(Size(0, 3)), nullptr);
}

}  // namespace
