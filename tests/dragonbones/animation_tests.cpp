// Animation control and the events of each advance: fades, loops, layers,
// weights, masks, time scales, and delivery (pools, sound, dispose).
#include <cmath>
#include <functional>
#include <limits>

#include "Doubles.h"

using namespace dbtest;
using Types = std::vector<std::string>;

namespace {

struct Anim : HeroWorld {
  Armature* hero = nullptr;
  RecordingDisplay* display = nullptr;
  Animation* animation = nullptr;
  Anim() {
    hero = factory.buildArmature("hero");
    display = factory.displayOf(hero);
    animation = hero->getAnimation();
  }
  ~Anim() {
    if (!hero->isPooled()) hero->dispose();
  }
  Types step(float t) {
    display->events.clear();
    display->objects.clear();
    hero->advanceTime(t);
    return display->types();
  }
  Bone* bone(const char* name) { return hero->getBone(name); }
  // The child sword plays on its own; keep its events out of pool counts.
  void quietChild() { factory.displayOf(hero->getSlot("weapon")->getChildArmature())->listening = false; }
};

TEST(DragonBonesEvents, FinitePlayCountLoopsThenCompletes) {
  Anim a;
  a.animation->play("jump");
  EXPECT_EQ(a.step(0.1f), (Types{"fadeIn", "fadeInComplete", "start", "frameEvent:takeoff"}));
  // The next loop's first key comes before the end of the loop is told.
  EXPECT_EQ(a.step(0.35f), (Types{"frameEvent:takeoff", "loopComplete"}));
  EXPECT_EQ(a.animation->getState("jump")->getCurrentPlayTimes(), 1u);
  EXPECT_EQ(a.step(0.5f), (Types{"loopComplete", "complete"}));
  EXPECT_TRUE(a.animation->isCompleted());
  EXPECT_FALSE(a.animation->isPlaying());
  EXPECT_FLOAT_EQ(a.animation->getState("jump")->getCurrentTime(), 0.4f);
  EXPECT_EQ(a.step(1.f), Types{});
  EXPECT_EQ(a.display->events.empty(), true);
}

TEST(DragonBonesEvents, EndlessPlayLoopsWithoutCompleting) {
  Anim a;
  a.animation->play("walk");
  // A key's sound comes before its events.
  EXPECT_EQ(a.step(0.6f),
            (Types{"fadeIn", "fadeInComplete", "start", "frameEvent:step", "soundEvent:thud", "frameEvent:step2"}));
  EXPECT_EQ(a.display->events[3].bone, "body");
  EXPECT_EQ(a.display->events[3].state, "walk");
  EXPECT_EQ(a.step(1.f), (Types{"frameEvent:step", "soundEvent:thud", "frameEvent:step2", "loopComplete"}));
  for (int i = 0; i < 5; ++i) a.step(1.f);
  EXPECT_FALSE(a.animation->isCompleted());
  EXPECT_EQ(a.animation->getState("walk")->getCurrentPlayTimes(), 6u);
}

TEST(DragonBonesEvents, CrossFadeOrdersEventsAndMixesWeights) {
  Anim a;
  a.animation->play("walk");
  a.step(0.1f);
  AnimationState* jump = a.animation->fadeIn("jump", 0.2f);
  // The new state waits for its fade (pause flag on); the old one fades out.
  // States go in the order they were added: the old one's fade-out first.
  EXPECT_EQ(a.step(0.1f), (Types{"fadeOut", "fadeIn"}));
  EXPECT_NEAR(a.bone("hand")->animationPose.x, 1.5f, 1e-5f);  // 3 at half weight
  EXPECT_FLOAT_EQ(jump->getCurrentTime(), 0.f);
  EXPECT_EQ(a.step(0.15f), (Types{"fadeOutComplete", "fadeInComplete", "start", "frameEvent:takeoff"}));
  EXPECT_EQ(a.animation->getState("walk"), nullptr);
  EXPECT_EQ(a.animation->getStates().size(), 1u);
  EXPECT_NEAR(a.bone("hand")->animationPose.x, 3.f, 1e-5f);
  EXPECT_EQ(a.display->events[0].state, "walk");
  EXPECT_EQ(a.display->events[1].state, "jump");
}

TEST(DragonBonesEvents, DeliveryRules) {
  // Nobody listens: no event object is even made.
  {
    Anim a;
    a.display->listening = false;
    a.quietChild();
    const std::size_t pooled = BaseObject::pooledCount(EventObject::getTypeIndex());
    a.animation->play("walk");
    EXPECT_EQ(a.step(0.6f), Types{});
    EXPECT_EQ(BaseObject::pooledCount(EventObject::getTypeIndex()), pooled);
  }
  // Sound events go to the shared sound manager when it is set.
  {
    Anim a;
    RecordingDisplay sounds;
    sound_event_manager = &sounds;
    a.animation->play("walk");
    EXPECT_EQ(a.step(0.6f), (Types{"fadeIn", "fadeInComplete", "start", "frameEvent:step", "frameEvent:step2"}));
    EXPECT_EQ(sounds.types(), Types{"soundEvent:thud"});
    sound_event_manager = nullptr;
  }
  // Every event object goes back to its pool, and comes out again.
  {
    Anim a;
    a.quietChild();
    BaseObject::clearPool(EventObject::getTypeIndex());
    a.animation->play("walk");
    a.step(0.6f);
    EXPECT_EQ(BaseObject::pooledCount(EventObject::getTypeIndex()), 6u);
    EventObject* last = a.display->objects.back();
    EXPECT_TRUE(last->isPooled());
    EXPECT_EQ(last->animationState, nullptr);
    a.step(1.f);
    EXPECT_EQ(a.display->objects.front(), last);
  }
}

TEST(DragonBonesEvents, DisposeFromAListenerActsAfterTheAdvance) {
  Anim a;
  bool disposedDuring = false;
  a.display->onEvent = [&](EventObject* e) {
    if (e->type == EventObject::START) {
      a.hero->dispose();
      disposedDuring = a.hero->isPooled();
    }
  };
  a.animation->play("jump");
  EXPECT_EQ(a.step(0.1f), (Types{"fadeIn", "fadeInComplete", "start", "frameEvent:takeoff"}));
  EXPECT_FALSE(disposedDuring);
  EXPECT_TRUE(a.hero->isPooled());
  EXPECT_EQ(a.display->resets, 1);
  EXPECT_EQ(a.hero->getAnimation(), nullptr);
}

TEST(DragonBonesEvents, ResetFromAListenerKeepsTheAdvancesEventsValid) {
  Anim a;
  a.display->onEvent = [&](EventObject* e) {
    if (e->type == EventObject::START) a.animation->reset();
  };
  a.animation->play("jump");
  EXPECT_EQ(a.step(0.1f), (Types{"fadeIn", "fadeInComplete", "start", "frameEvent:takeoff"}));
  for (const auto& e : a.display->events) EXPECT_EQ(e.state, "jump") << e.type;
  EXPECT_EQ(a.animation->getStates().size(), 0u);
  EXPECT_EQ(a.step(0.1f), Types{});
}

// A listener returning what the advance's queued events point at (their
// state, bone or slot, or the event itself) and clearing the pools: events
// about what went are dropped, the rest arrive whole, and the event being
// delivered refuses its pool until it was delivered.
TEST(DragonBonesEvents, QueuedEventsHoldOrDropWhatTheyPointAt) {
  struct Case {
    const char* what;
    std::function<BaseObject*(EventObject*)> victim;
    bool laterDropped;  // the later events of the advance point at it too
  };
  const Case cases[] = {
      {"the state", [](EventObject* e) { return e->animationState; }, true},
      {"the event", [](EventObject* e) { return e; }, false},
  };
  for (const Case& c : cases) {
    Anim a;
    a.quietChild();
    bool returned = false;
    EventObject* first = nullptr;
    a.display->onEvent = [&](EventObject* e) {
      if (returned) {
        // Whatever arrives after the return points at live objects only.
        if (e->animationState) {
          EXPECT_EQ(e->animationState->getName(), "jump") << c.what;
        }
        return;
      }
      returned = true;
      first = e;
      LogCapture log;
      c.victim(e)->returnToPool();
      BaseObject::clearPool(0);
      EXPECT_FALSE(e->isPooled()) << c.what << ": the event being delivered stays";
      EXPECT_EQ(e->type, EventObject::FADE_IN) << c.what;
    };
    a.animation->play("jump");
    const Types heard = a.step(0.1f);
    ASSERT_TRUE(returned) << c.what;
    if (c.laterDropped) {
      EXPECT_EQ(heard, Types{"fadeIn"}) << c.what;
    } else {
      EXPECT_EQ(heard, (Types{"fadeIn", "fadeInComplete", "start", "frameEvent:takeoff"})) << c.what;
    }
    EXPECT_TRUE(first->isPooled()) << c.what << ": delivered, then pooled";
    a.step(0.5f);
  }
}

// A child armature's listener returning a slot of its parent while the
// parent is updating its slots (the child advances inside that walk): the
// parent skips it from then on.
TEST(DragonBonesEvents, AChildsListenerMayReturnASlotOfItsParent) {
  Anim a;
  Armature* child = a.hero->getSlot("weapon")->getChildArmature();
  ASSERT_NE(child, nullptr);
  int heard = 0;
  a.factory.displayOf(child)->onEvent = [&](EventObject*) {
    if (heard++ > 0) return;
    a.hero->getSlot("flag")->returnToPool();  // updated after the weapon
    BaseObject::clearPool(0);
  };
  child->getAnimation()->play("swing");
  a.step(0.1f);
  EXPECT_GT(heard, 0);
  EXPECT_EQ(a.hero->getSlot("flag"), nullptr);
  EXPECT_EQ(a.hero->getSlots().size(), 4u);
  a.step(0.1f);
}

// A bone returned by a listener: the queued frame event naming it is dropped.
TEST(DragonBonesEvents, AnEventAboutABoneThatWentIsDropped) {
  Anim a;
  a.quietChild();
  a.display->onEvent = [&](EventObject* e) {
    if (e->type == EventObject::START) {
      a.bone("body")->returnToPool();
      BaseObject::clearPool(0);
    }
  };
  a.animation->play("walk");
  EXPECT_EQ(a.step(0.1f), (Types{"fadeIn", "fadeInComplete", "start"}));
  a.step(1.f);
  for (const auto& e : a.display->events) EXPECT_NE(e.bone, "body");
}

TEST(DragonBonesEvents, StatesAndControllersReturnedByHandLeaveTheirOwners) {
  Anim a;
  AnimationState* state = a.animation->play("walk");
  state->returnToPool();
  EXPECT_EQ(a.animation->getStates().size(), 0u);
  EXPECT_EQ(a.animation->getLastAnimationState(), nullptr);
  a.step(0.1f);
  a.animation->returnToPool();
  EXPECT_EQ(a.hero->getAnimation(), nullptr);
  a.step(0.1f);  // nothing to animate, nothing freed twice
}

// However the steps fall (short ones between keys, ones landing on a key or
// a loop's end, ones over whole loops, a playhead moved by hand, a play count
// running out or raised), each key passed is told once, in time order: the
// keys at k * duration + position within each step, worked out here afresh.
TEST(DragonBonesEvents, StepsOfAnySizeTellEachPassedKeyOnce) {
  struct Case {
    const char* name;
    const char* animation;
    std::vector<float> steps;
    int moveAfter = -1;  // after this step the playhead is moved to `moveTo`
    float moveTo = 0.f;
    int playTimesAfter = -1;  // after this step the play count becomes `playTimes`
    unsigned playTimes = 0;
  };
  const std::vector<float> sixtieths(150, 1.f / 60.f);
  const Case cases[] = {
      {"sixtieths over loops", "walk", sixtieths},
      {"quarters land on keys and loop ends", "walk", std::vector<float>(12, 0.25f)},
      {"halves", "walk", std::vector<float>(6, 0.5f)},
      {"mixed sizes", "walk", {0.3f, 0.7f, 1.f, 0.05f, 2.5f, 0.45f, 0.5f, 0.01f, 0.2f}},
      {"moved back", "walk", std::vector<float>(10, 0.2f), 4, 0.1f},
      {"moved onto a key", "walk", std::vector<float>(10, 0.15f), 2, 0.5f},
      {"moved forward loops", "walk", std::vector<float>(8, 0.1f), 3, 3.4f},
      {"a count running out", "jump", std::vector<float>(12, 0.1f)},
      {"loop ends exactly", "jump", std::vector<float>(4, 0.4f)},
      {"a count raised", "jump", std::vector<float>(30, 1.f / 30.f), -1, 0.f, 4, 4},
      {"a count made endless", "jump", std::vector<float>(30, 0.05f), -1, 0.f, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Anim a;
    const AnimationData* data = a.hero->getArmatureData()->getAnimation(c.animation);
    ASSERT_NE(data, nullptr);
    AnimationState* state = a.animation->play(c.animation);
    const double d = data->duration;
    double time = 0.0;
    bool first = true;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const double from = time;
      time = static_cast<float>(time) + c.steps[i];
      if (state->playTimes > 0) time = std::min(time, d * state->playTimes);
      Types expected;
      for (long long k = 0; state->playTimes == 0 || k < static_cast<long long>(state->playTimes); ++k) {
        if (k * d > time) break;
        for (const EventFrameData& e : data->events) {
          const double at = static_cast<double>(k) * d + e.position;
          if ((first ? at >= from : at > from) && at <= time) expected.push_back(e.type + ":" + e.name);
        }
      }
      first = false;
      Types told;
      for (const std::string& type : a.step(c.steps[i])) {
        if (type.rfind(EventObject::FRAME_EVENT, 0) == 0 || type.rfind(EventObject::SOUND_EVENT, 0) == 0)
          told.push_back(type);
      }
      EXPECT_EQ(told, expected) << "step " << i;
      if (static_cast<int>(i) == c.moveAfter) {
        state->setCurrentTime(c.moveTo);
        time = c.moveTo;
      }
      if (static_cast<int>(i) == c.playTimesAfter) state->playTimes = c.playTimes;
    }
  }
}

// The playhead within its loop and the loop it is in are found without a
// division while the playhead stays well inside the loop found last time: at
// and around loop ends, and around where that shortcut stops, they must be
// what the division gives (the remainder of the playhead by the duration, and
// a loop ending where the quotient's whole part moves on).
TEST(DragonBonesAnimation, PlayheadNearLoopEndsIsTheRemainder) {
  Anim a;
  for (const char* name : {"walk", "jump"}) {
    SCOPED_TRACE(name);
    AnimationState* state = a.animation->play(name, 0);
    ASSERT_NE(state, nullptr);
    a.step(0.f);
    const float d = state->getTotalTime();
    ASSERT_GT(d, 0.f);
    const auto loopOf = [d](float t) { return static_cast<unsigned>(static_cast<float>(static_cast<double>(t) / d)); };
    float previous = 0.f;
    for (const double k : {0.0, 1.0, 2.0, 7.0, 1000.0, 123456.0}) {
      std::vector<float> times{static_cast<float>((k + 0.5) * d)};
      for (const double edge : {k * d, (k + 1.0) * d, (k + 1.0) * d * (1.0 - 0x1p-20)}) {
        float t = static_cast<float>(edge);
        for (int i = 0; i < 4; ++i) t = std::nextafter(t, 0.f);
        for (int i = 0; i < 9; ++i, t = std::nextafter(t, HUGE_VALF)) times.push_back(t);
        times.push_back(static_cast<float>((k + 0.5) * d));  // back into the loop, as last found
      }
      for (const float t : times) {
        state->setCurrentTime(t);
        const Types told = a.step(0.f);
        const bool loopEnded = std::find(told.begin(), told.end(), "loopComplete") != told.end();
        EXPECT_TRUE(sameBits(state->_playheadTime(), std::fmod(t, d)))
            << "at " << t << ": " << state->_playheadTime() << " for " << std::fmod(t, d);
        EXPECT_EQ(loopEnded, loopOf(t) != loopOf(previous)) << "at " << t;
        previous = t;
      }
    }
  }
}

TEST(DragonBonesAnimation, FadeInDefaultsAndModes) {
  Anim a;
  AnimationState* first = a.animation->fadeIn("walk");
  EXPECT_FLOAT_EQ(first->fadeTotalTime, 0.f);  // nothing was playing
  EXPECT_EQ(first->playTimes, 0u);
  EXPECT_EQ(first->getLayer(), 0);
  EXPECT_EQ(first->getGroup(), "");
  EXPECT_TRUE(first->displayControl);
  EXPECT_FALSE(first->additiveBlending);
  AnimationState* second = a.animation->fadeIn("walk", -1.f, 3);
  EXPECT_FLOAT_EQ(second->fadeTotalTime, 0.2f);  // the data's own fade-in time
  EXPECT_EQ(second->playTimes, 3u);
  EXPECT_TRUE(first->isFadingOut());
  EXPECT_EQ(a.animation->getState("walk"), second);
  EXPECT_EQ(a.animation->getLastAnimationState(), second);

  struct Case {
    int mode;
    int layer;
    const char* group;
    bool fadesOut;  // the walk state on layer 0, group ""
  } cases[] = {{0, 0, "", false}, {1, 0, "g", true},  {1, 1, "", false}, {2, 1, "", true},   {2, 0, "g", false},
               {3, 0, "", true},  {3, 0, "g", false}, {4, 5, "g", true}, {99, 5, "g", true}, {-5, 0, "", false}};
  for (const auto& c : cases) {
    Anim b;
    AnimationState* walk = b.animation->fadeIn("walk");
    b.animation->fadeIn("jump", 0.f, -1, c.layer, c.group, c.mode);
    EXPECT_EQ(walk->isFadingOut(), c.fadesOut) << "mode " << c.mode << " layer " << c.layer << " group " << c.group;
  }
  LogCapture log;
  EXPECT_EQ(a.animation->fadeIn("nope"), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(DragonBonesAnimation, PlayStopAndGoto) {
  Anim a;
  EXPECT_EQ(a.animation->play()->getName(), "walk");  // the default animation
  a.step(0.1f);
  a.animation->stop("");
  EXPECT_FALSE(a.animation->isPlaying());
  AnimationState* walk = a.animation->getState("walk");
  a.step(0.3f);
  EXPECT_FLOAT_EQ(walk->getCurrentTime(), 0.1f);
  EXPECT_EQ(a.animation->play(), nullptr);  // resumes
  EXPECT_TRUE(a.animation->isPlaying());
  a.step(0.1f);
  EXPECT_NEAR(walk->getCurrentTime(), 0.2f, 1e-6f);
  AnimationState* again = a.animation->play();  // playing: starts it anew
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, walk);
  a.animation->stop("walk");
  EXPECT_FALSE(again->isPlaying());

  AnimationState* stopped = a.animation->gotoAndStopByTime("walk", 0.25f);
  a.step(0.5f);
  EXPECT_FALSE(stopped->isPlaying());
  EXPECT_NEAR(a.bone("body")->animationPose.x, 5.f, 1e-4f);
  EXPECT_NEAR(a.animation->gotoAndPlayByProgress("jump", 0.5f)->getCurrentTime(), 0.2f, 1e-6f);
  EXPECT_NEAR(a.animation->gotoAndPlayByFrame("walk", 5)->getCurrentTime(), 0.5f, 1e-6f);
  EXPECT_NEAR(a.animation->gotoAndStopByFrame("walk", 2)->getCurrentTime(), 0.2f, 1e-6f);
  EXPECT_EQ(a.animation->gotoAndPlayByTime("nope", 1.f), nullptr);
  EXPECT_TRUE(a.animation->hasAnimation("jump"));
  EXPECT_EQ(a.animation->getAnimationNames(), (std::vector<std::string>{"walk", "jump", "wave"}));

  a.animation->reset();
  EXPECT_EQ(a.animation->getLastAnimationState(), nullptr);
  EXPECT_EQ(a.animation->getLastAnimationName(), "");
  a.hero->advanceTime(0.1f);
  EXPECT_FLOAT_EQ(a.bone("body")->getGlobal().x, 10.f);  // back in the setup pose
}

// Each track remembers the key it was in; a playhead that jumps back, skips
// keys or wraps round must still give the pose a fresh state has at that time.
TEST(DragonBonesAnimation, APoseDependsOnlyOnTheTimeNotOnTheWayThere) {
  Anim a;
  a.quietChild();
  AnimationState* walk = a.animation->play("walk");
  a.step(0.f);
  struct Jump {
    float to;
    const char* why;
  };
  const Jump jumps[] = {{0.05f, "inside the first key"}, {0.95f, "several keys ahead"}, {0.1f, "back to an early key"},
                        {0.5f, "exactly on a key"},      {0.45f, "just before it"},     {0.f, "the start"},
                        {0.999f, "the last moment"},     {0.3f, "back again"},          {0.31f, "a small step on"}};
  for (const Jump& jump : jumps) {
    walk->setCurrentTime(jump.to);
    a.step(0.f);
    Anim fresh;
    fresh.quietChild();
    fresh.animation->gotoAndPlayByTime("walk", jump.to);
    fresh.step(0.f);
    for (const char* name : {"root", "body", "arm", "hand"}) {
      const Matrix& got = a.bone(name)->_globalTransformMatrix;
      const Matrix& want = fresh.bone(name)->_globalTransformMatrix;
      const float g[6] = {got.a, got.b, got.c, got.d, got.tx, got.ty};
      const float w[6] = {want.a, want.b, want.c, want.d, want.tx, want.ty};
      for (int i = 0; i < 6; ++i) EXPECT_EQ(g[i], w[i]) << jump.why << ": bone " << name << " [" << i << "]";
    }
  }
}

TEST(DragonBonesAnimation, LayersWeightsAdditiveAndTimeScales) {
  Anim a;
  a.animation->fadeIn("walk");
  AnimationState* wave = a.animation->fadeIn("wave", 0.f, -1, 1, "", 0);
  wave->weight = 0.25f;
  a.step(0.25f);
  // Layer 1 takes a quarter; walk on layer 0 gets the other three quarters.
  EXPECT_NEAR(a.bone("body")->animationPose.y, 0.5f, 1e-5f);
  EXPECT_NEAR(a.bone("body")->animationPose.x, 5.f * 0.75f, 1e-4f);
  // Additive blending weighs the layers the same way (as the editor's player does).
  wave->additiveBlending = true;
  wave->weight = 1.f;
  a.step(0.f);
  EXPECT_NEAR(a.bone("body")->animationPose.y, 2.f, 1e-5f);
  EXPECT_NEAR(a.bone("body")->animationPose.x, 0.f, 1e-4f);

  a.animation->timeScale = 2.f;
  a.animation->getState("walk")->timeScale = 0.5f;
  a.step(0.1f);
  EXPECT_NEAR(a.animation->getState("walk")->getCurrentTime(), 0.35f, 1e-5f);
  EXPECT_NEAR(wave->getCurrentTime(), 0.45f, 1e-5f);
}

TEST(DragonBonesAnimation, BoneMasks) {
  Anim a;
  AnimationState* wave = a.animation->fadeIn("wave");
  struct Case {
    const char* bone;
    bool recursive;
    std::vector<std::string> mask;
  } cases[] = {{"arm", true, {"arm", "hand"}},
               {"arm", false, {"arm"}},
               {"root", true, {"body", "arm", "hand"}},
               {"nope", true, {}}};
  for (const auto& c : cases) {
    wave->removeAllBoneMask();
    wave->addBoneMask(c.bone, c.recursive);
    for (const char* name : {"body", "arm", "hand"}) {
      const bool in = std::find(c.mask.begin(), c.mask.end(), name) != c.mask.end();
      EXPECT_EQ(wave->containsBoneMask(name), in) << c.bone << " " << name;
    }
  }
  wave->removeAllBoneMask();
  wave->addBoneMask("arm", false);
  a.step(0.1f);
  EXPECT_FLOAT_EQ(a.bone("body")->animationPose.y, 0.f);
  EXPECT_FLOAT_EQ(a.bone("arm")->animationPose.y, 4.f);
  EXPECT_FLOAT_EQ(a.bone("hand")->animationPose.y, 0.f);
  wave->addBoneMask("arm");
  wave->removeBoneMask("arm");
  EXPECT_FALSE(wave->containsBoneMask("hand"));
}

TEST(DragonBonesAnimation, ChildArmaturesInheritAnimations) {
  Anim a;
  Armature* sword = a.hero->getSlot("weapon")->getChildArmature();
  a.animation->fadeIn("walk");
  EXPECT_NE(sword->getAnimation()->getState("walk"), nullptr);
  a.hero->getSlot("weapon")->inheritAnimation = false;
  sword->getAnimation()->reset();
  a.animation->fadeIn("walk");
  EXPECT_EQ(sword->getAnimation()->getState("walk"), nullptr);
}

// Numbers no animation can honour, given by hand (a state's fields are set
// as given): the playhead, the loop count and every bone's pose stay finite,
// and the loop count saturates instead of wrapping.
TEST(DragonBonesAnimation, OddNumbersLeaveTheStateFinite) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::function<void(Anim&, AnimationState*)> set;
    unsigned playTimes;  // the loop count after a second of play
  } cases[] = {
      {"time scale +Infinity", [&](Anim&, AnimationState* s) { s->timeScale = inf; }, 0},
      {"time scale -Infinity", [&](Anim&, AnimationState* s) { s->timeScale = -inf; }, 0},
      {"time scale at the float limit", [](Anim&, AnimationState* s) { s->timeScale = 3e38f; }, 4294967295u},
      {"controller time scale at the float limit",
       [](Anim& a, AnimationState* s) {
         a.animation->timeScale = 3e38f;
         s->timeScale = 3e38f;
       },
       0},
      {"playhead near the float limit", [](Anim&, AnimationState* s) { s->setCurrentTime(3e38f); }, 4294967295u},
      {"weight +Infinity", [&](Anim&, AnimationState* s) { s->weight = inf; }, 1},
      {"fade-in time +Infinity", [&](Anim&, AnimationState* s) { s->fadeTotalTime = inf; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Anim a;
    a.quietChild();
    AnimationState* walk = a.animation->play("walk");
    c.set(a, walk);
    for (float step : {0.f, 0.5f, 0.f, 0.5f}) a.step(step);
    EXPECT_TRUE(std::isfinite(walk->getCurrentTime())) << walk->getCurrentTime();
    EXPECT_EQ(walk->getCurrentPlayTimes(), c.playTimes);
    for (Bone* bone : a.hero->getBones()) {
      const Matrix& m = bone->_globalTransformMatrix;
      for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) EXPECT_TRUE(std::isfinite(v)) << bone->name;
    }
  }
}

// An animation of a tiny length: the loop count saturates.
TEST(DragonBonesAnimation, ATinyDurationSaturatesTheLoopCount) {
  Anim a;
  a.quietChild();
  AnimationData* data = a.hero->getArmatureData()->getAnimation("walk");
  const float kept = data->duration;
  data->duration = 1e-40f;
  AnimationState* walk = a.animation->play("walk");
  for (int i = 0; i < 3; ++i) a.step(1.f);
  EXPECT_EQ(walk->getCurrentPlayTimes(), 4294967295u);
  EXPECT_TRUE(std::isfinite(walk->getCurrentTime()));
  data->duration = kept;
}

}  // namespace

TEST(DragonBonesAnimation, FrameActionsReachThisArmatureAndChildArmatures) {
  const char* text = R"({"frameRate":10,"name":"acts","version":"5.5","armature":[
    {"name":"main","bone":[{"name":"root"}],"slot":[{"name":"holder","parent":"root"}],
     "skin":[{"slot":[{"name":"holder","display":[{"type":"armature","name":"kid"}]}]}],
     "animation":[{"name":"go","duration":10,"playTimes":0,"frame":[
       {"duration":2,"actions":[{"gotoAndPlay":"spin","slot":"holder"}]},
       {"duration":2,"actions":[{"gotoAndPlay":"nothing","slot":"holder"}]},
       {"duration":6,"actions":[{"gotoAndStop":"go"}]}]}]},
    {"name":"kid","bone":[{"name":"k"}],"animation":[{"name":"rest","duration":4},{"name":"spin","duration":4}]}]})";
  LogCapture log;
  TestFactory factory;
  ASSERT_NE(factory.parseDragonBonesData(text, "acts"), nullptr);
  Armature* main = factory.buildArmature("main", "acts");
  Armature* kid = main->getSlot("holder")->getChildArmature();
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->getAnimation()->getLastAnimationName(), "rest") << "shown: its default animation";
  main->getAnimation()->play("go");
  main->advanceTime(0.1f);
  main->advanceTime(0.1f);  // the key's action runs with the next advance
  EXPECT_EQ(kid->getAnimation()->getLastAnimationName(), "spin");
  for (int i = 0; i < 3; ++i) main->advanceTime(0.1f);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("nothing"), std::string::npos) << log.lines[0];
  EXPECT_FALSE(main->getAnimation()->getState("go")->isPlaying()) << "stopped by its own key";
  main->dispose();
}
