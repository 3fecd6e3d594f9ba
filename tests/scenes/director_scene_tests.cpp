// The director's scene stack, frame by frame, and what it tells the script engine.

#include <functional>
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "2d/Scene.h"
#include "TestSupport.h"
#include "base/Scheduler.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::FakeScriptEngine;
using mirel2d_test::LogCapture;

namespace {

// Where the traced scenes and the overriding engine write their events. It points at the fixture's
// trace from SetUp to TearDown and is null outside that span. The writers push through it
// unchecked, so no traced scene may get an event then.
std::vector<std::string>* gTrace = nullptr;

class TracedScene : public Scene {
 public:
  explicit TracedScene(std::string name) : _name(std::move(name)) {}
  void onEnter() override {
    gTrace->push_back(_name + ".enter");
    Scene::onEnter();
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

// Records which scenes the engine asks to keep reachable.
class RootingEngine : public FakeScriptEngine {
 public:
  // No duplicate check here: a scene rooted twice would show up twice, while one unroot drops
  // every entry for it. The exact comparisons in the test therefore also catch double rooting.
  void rootNativeObject(Ref* native) override { rooted.push_back(native); }
  void unrootNativeObject(Ref* native) override {
    rooted.erase(std::remove(rooted.begin(), rooted.end(), native), rooted.end());
  }
  std::vector<Ref*> rooted;
};

class DirectorScenes : public EngineTest {
 public:
  void SetUp() override {
    gTrace = &trace;
    useFixedClock();
    director = Director::getInstance();
    // The first reference of each new scene belongs to the fixture, so a(), b() and c() stay valid
    // after the director lets a scene go. Their indices follow this order of names.
    for (const char* name : {"a", "b", "c"}) {
      scenes.push_back(new TracedScene(name));
    }
  }
  void TearDown() override {
    // The director goes first, while gTrace is still set and the fixture still holds its scenes: a
    // scene let go here may write exit and cleanup entries.
    Director::destroyInstance();
    for (Scene* s : scenes) s->release();
    gTrace = nullptr;
    EngineTest::TearDown();
  }
  // Clears the trace before running one frame, so the result holds only that frame's events.
  // Anything a call wrote beforehand must be compared first. The entries also stay in trace for
  // later checks.
  std::vector<std::string> frame() {
    trace.clear();
    director->mainLoop();
    return trace;
  }
  Scene* a() { return scenes[0]; }
  Scene* b() { return scenes[1]; }
  Scene* c() { return scenes[2]; }

  Director* director = nullptr;
  std::vector<Scene*> scenes;
  std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

TEST_F(DirectorScenes, StackOperationsTakeEffectAtTheNextFrame) {
  struct Step {
    const char* name;
    std::function<void(DirectorScenes&)> change;
    // Events written during the call itself. An empty list demands silence, since the comparison
    // is exact.
    Trace whenCalled;
    Trace nextFrame;
    const char* running;
    size_t stackSize;
  };
  // The steps share one director, so each builds on the stack the one before left: a, then a b,
  // then a b c. Popping to level 1 cleans up b at once because it already exited when c came in,
  // while c is still running and must wait for the frame.
  const Step steps[] = {
      {"run a", [](DirectorScenes& t) { t.director->runWithScene(t.a()); }, {}, {"a.enter"}, "a", 1},
      {"push b", [](DirectorScenes& t) { t.director->pushScene(t.b()); }, {}, {"a.exit", "b.enter"}, "b", 2},
      {"push c", [](DirectorScenes& t) { t.director->pushScene(t.c()); }, {}, {"b.exit", "c.enter"}, "c", 3},
      {"pop to level 1: b goes at once, c at the frame",
       [](DirectorScenes& t) { t.director->popToSceneStackLevel(1); },
       {"b.cleanup"},
       {"c.exit", "c.cleanup", "a.enter"},
       "a",
       1},
      {"push b again", [](DirectorScenes& t) { t.director->pushScene(t.b()); }, {}, {"a.exit", "b.enter"}, "b", 2},
      {"pop", [](DirectorScenes& t) { t.director->popScene(); }, {}, {"b.exit", "b.cleanup", "a.enter"}, "a", 1},
      {"replace a with c",
       [](DirectorScenes& t) { t.director->replaceScene(t.c()); },
       {},
       {"a.exit", "a.cleanup", "c.enter"},
       "c",
       1},
      {"level beyond the stack changes nothing",
       [](DirectorScenes& t) { t.director->popToSceneStackLevel(5); },
       {},
       {},
       "c",
       1},
  };
  EXPECT_EQ(director->getRunningScene(), nullptr);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    trace.clear();
    step.change(*this);
    EXPECT_EQ(trace, step.whenCalled);
    EXPECT_EQ(frame(), step.nextFrame);
    Scene* expected = step.running[0] == 'a' ? a() : step.running[0] == 'b' ? b() : c();
    EXPECT_EQ(director->getRunningScene(), expected);
    EXPECT_TRUE(expected->isRunning());
    EXPECT_EQ(director->getSceneStackSize(), step.stackSize);
  }
}

TEST_F(DirectorScenes, ReplacingAPendingSceneDropsIt) {
  director->runWithScene(a());
  frame();
  trace.clear();
  director->pushScene(b());
  director->replaceScene(c());  // b never ran
  EXPECT_EQ(trace, (Trace{"b.cleanup"}));
  EXPECT_EQ(frame(), (Trace{"a.exit", "c.enter"})) << "a stays below; pushing sent no cleanup";
  // Replacing swaps only the top entry: a b becomes a c, so the size stays 2.
  EXPECT_EQ(director->getSceneStackSize(), 2u);
  EXPECT_FALSE(b()->isRunning());
}

TEST_F(DirectorScenes, PoppingTheLastSceneEndsTheDirector) {
  director->runWithScene(a());
  frame();
  director->popScene();
  // The exit and cleanup checked below both come from this frame, because frame() clears the trace
  // before running it.
  frame();
  EXPECT_TRUE(director->isEnded());
  EXPECT_EQ(director->getRunningScene(), nullptr);
  EXPECT_EQ(trace, (Trace{"a.exit", "a.cleanup"})) << "the purge lets the running scene go";
}

TEST_F(DirectorScenes, ScenesStayRootedExactlyWhileHeld) {
  auto* engine = new RootingEngine();
  ScriptEngineManager::getInstance()->setScriptEngine(engine);
  director->runWithScene(a());
  // Rooting happens in the call, before a first frame has made a the running scene.
  EXPECT_EQ(engine->rooted, (std::vector<Ref*>{a()}));
  frame();
  director->pushScene(b());
  frame();
  EXPECT_EQ(engine->rooted, (std::vector<Ref*>{a(), b()}));
  director->popScene();
  EXPECT_EQ(engine->rooted, (std::vector<Ref*>{a(), b()})) << "b still runs until the next frame";
  frame();
  EXPECT_EQ(engine->rooted, (std::vector<Ref*>{a()}));
  director->replaceScene(c());
  frame();
  EXPECT_EQ(engine->rooted, (std::vector<Ref*>{c()}));
  // Taken while c sits both on the stack and in the running slot, on top of the fixture's own
  // reference. A count of 3, say, must fall to 1, which TearDown then releases.
  const unsigned int before = c()->getReferenceCount();
  director->end();
  frame();
  EXPECT_TRUE(engine->rooted.empty());
  EXPECT_EQ(c()->getReferenceCount(), before - 2) << "stack and running slot let go";
}

TEST_F(DirectorScenes, NullScenesAndServicesAreRefused) {
  LogCapture capture;
  director->runWithScene(nullptr);
  director->pushScene(nullptr);
  director->replaceScene(nullptr);
  director->setScheduler(nullptr);
  director->setEventDispatcher(nullptr);
  director->setActionManager(nullptr);
  // Six refused calls, six lines. A refused setter must also keep the service already in place,
  // which the next checks read back for two of them.
  EXPECT_EQ(capture.lines.size(), 6u);
  EXPECT_NE(director->getScheduler(), nullptr);
  EXPECT_NE(director->getEventDispatcher(), nullptr);
  director->popScene();
  EXPECT_EQ(capture.lines.size(), 7u) << "nothing to pop";
  frame();
  // Popping an empty stack differs from popping the last scene: the director carries on and counts
  // the frame.
  EXPECT_FALSE(director->isEnded());
  EXPECT_EQ(director->getTotalFrames(), 1u);
}

TEST_F(DirectorScenes, NestedFramesAreIgnored) {
  int ticks = 0;
  int target = 0;
  // The callback runs inside a frame and tries to start another through both entry points. Were
  // either let through, the nested frame could run the callback again and recurse. It refers to
  // locals of this test, so frames may run only while the body does.
  director->getScheduler()->schedule(
      [&](float) {
        ++ticks;
        director->mainLoop();
        director->drawScene();
      },
      &target, 0.0f, false, "nest");
  LogCapture capture;
  frame();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(director->getTotalFrames(), 1u);
  EXPECT_EQ(capture.countContaining("nested frame is ignored"), 2u);
  frame();
  // A second tick shows that the guard is lifted again when a frame ends.
  EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorScenes, MatrixStacksAndProjection) {
  using T = MATRIX_STACK_TYPE;
  const Mat4 shift = Mat4::createTranslation(1.0f, 2.0f, 3.0f);
  director->loadIdentityMatrix(T::MATRIX_STACK_MODELVIEW);
  // The push copies the identity on top, so the two shifts change the copy alone: (1, 2, 3) twice
  // gives (2, 4, 6), and the pop brings the identity back.
  director->pushMatrix(T::MATRIX_STACK_MODELVIEW);
  director->multiplyMatrix(T::MATRIX_STACK_MODELVIEW, shift);
  director->multiplyMatrix(T::MATRIX_STACK_MODELVIEW, shift);
  EXPECT_EQ(director->getMatrix(T::MATRIX_STACK_MODELVIEW), Mat4::createTranslation(2.0f, 4.0f, 6.0f));
  director->popMatrix(T::MATRIX_STACK_MODELVIEW);
  EXPECT_EQ(director->getMatrix(T::MATRIX_STACK_MODELVIEW), Mat4::IDENTITY);
  director->loadMatrix(T::MATRIX_STACK_TEXTURE, shift);
  EXPECT_EQ(director->getMatrix(T::MATRIX_STACK_TEXTURE), shift);

  LogCapture capture;
  director->popMatrix(T::MATRIX_STACK_TEXTURE);  // the last one stays
  // 7 names no stack, so the push is refused and the read below falls back to the identity.
  // Together with the refused pop that makes the three lines.
  director->pushMatrix(static_cast<T>(7));
  EXPECT_EQ(director->getMatrix(static_cast<T>(7)), Mat4::IDENTITY);
  EXPECT_EQ(director->getMatrix(T::MATRIX_STACK_TEXTURE), shift);
  EXPECT_EQ(capture.lines.size(), 3u);
  director->resetMatrixStack();
  EXPECT_EQ(director->getMatrix(T::MATRIX_STACK_TEXTURE), Mat4::IDENTITY);

  // The 2D projection maps the window onto clip space.
  director->setProjection(Director::Projection::_2D);
  const Size win = director->getWinSize();
  Vec3 corner = director->getMatrix(T::MATRIX_STACK_PROJECTION).transformPoint(Vec3(win.width, win.height, 0.0f));
  EXPECT_NEAR(corner.x, 1.0f, 1e-5);
  EXPECT_NEAR(corner.y, 1.0f, 1e-5);
  // The 3D one sees the plane z = 0 exactly like the 2D one.
  director->setProjection(Director::Projection::_3D);
  // A perspective projection can leave w other than 1, so x and y must be divided by it before
  // they compare with clip space. That is why the full Vec4 is kept here.
  Vec4 clip = director->getMatrix(T::MATRIX_STACK_PROJECTION).transformVector(Vec4(win.width, win.height, 0.0f, 1.0f));
  EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-4);
  EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-4);
}

TEST_F(DirectorScenes, SizesAndCoordinatesWithoutAView) {
  EXPECT_EQ(director->getWinSize(), Size(Director::kDefaultDesignWidth, Director::kDefaultDesignHeight));
  EXPECT_EQ(director->getVisibleSize(), director->getWinSize());
  EXPECT_EQ(director->getVisibleOrigin(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(director->convertToGL(Vec2(10.0f, 40.0f)), Vec2(10.0f, Director::kDefaultDesignHeight - 40.0f));
  EXPECT_EQ(director->convertToUI(director->convertToGL(Vec2(3.0f, 4.0f))), Vec2(3.0f, 4.0f));
  director->setContentScaleFactor(2.0f);
  EXPECT_EQ(director->getWinSizeInPixels(),
            Size(2 * Director::kDefaultDesignWidth, 2 * Director::kDefaultDesignHeight));
  EXPECT_EQ(a()->getContentSize(), director->getWinSize()) << "a scene covers the window";
}

TEST_F(DirectorScenes, DeltaTimeZeroOnRequestAndFrameRate) {
  frame();
  EXPECT_NEAR(director->getFrameRate(), 60.0f, 1e-3);
  // The request holds for one frame: that frame reports zero time and clears the flag itself.
  director->setNextDeltaTimeZero(true);
  EXPECT_TRUE(director->isNextDeltaTimeZero());
  frame();
  EXPECT_EQ(director->getDeltaTime(), 0.0f);
  EXPECT_FALSE(director->isNextDeltaTimeZero());
}

// ---------------------------------------------------------------- node events to the script engine

// A script engine whose "script" overrides onEnter of one node: the override
// runs, then calls back into the engine as a script's _super would.
class OverridingEngine : public FakeScriptEngine {
 public:
  // Returns 1 to say the script has dealt with the event and 0 to let the engine do its own work.
  // For the overridden node the order is: write the script's entry, set the flag, call onEnter
  // again. That inner call uses the flag up and does the engine's work without dispatching
  // kLifeEnter a second time. Without the flag it would come back here without end.
  int dispatchEvent(EngineScriptEvent* event) override {
    FakeScriptEngine::dispatchEvent(event);
    if (!event || event->type != kNodeEvent) return 0;
    auto* data = static_cast<EngineBasicEventData*>(event->data);
    actions.push_back(*data->action);
    if (data->native != overridden || *data->action != Node::kLifeEnter) return 0;
    gTrace->push_back("script onEnter");
    setFromScriptFlag(true);
    static_cast<Node*>(data->native)->onEnter();
    return 1;
  }
  // While null it matches no node, so events are only recorded.
  void* overridden = nullptr;
  std::vector<int> actions;
};

TEST_F(DirectorScenes, NodeEventsGoToTheScriptEngineAndOverridesRunTheEngineWorkOnce) {
  auto* engine = new OverridingEngine();
  ScriptEngineManager::getInstance()->setScriptEngine(engine);
  auto* layer = new TracedScene("layer");
  engine->overridden = layer;
  director->runWithScene(a());
  frame();
  engine->actions.clear();
  trace.clear();
  a()->addChild(layer);
  EXPECT_EQ(trace, (Trace{"layer.enter", "script onEnter", "layer.enter"}))
      << "the override, then the engine's own work once";
  EXPECT_TRUE(layer->isRunning());
  EXPECT_FALSE(engine->fromScriptFlag()) << "the flag is used up";
  // onEnter ran twice, yet kLifeEnter stands here once: the inner call was not dispatched.
  EXPECT_EQ(engine->actions, (std::vector<int>{Node::kLifeEnter, Node::kLifeEnterTransitionDidFinish}));
  engine->actions.clear();
  layer->removeFromParent();
  EXPECT_EQ(engine->actions,
            (std::vector<int>{Node::kLifeExitTransitionDidStart, Node::kLifeExit, Node::kLifeCleanup}));
  EXPECT_FALSE(layer->isRunning());
  layer->release();
}

}  // namespace
