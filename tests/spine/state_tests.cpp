// Animations and the animation state: curves, events, loops, queues, mixes,
// and the life of track entries.
#include "spine_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace spinetest;

namespace {

struct Heard {
  std::string who;  // "entry" or "state"
  int type;
  int entry;  // order of creation
  std::string event;
  int intValue;
};

// Records events of a state; entries are numbered in the order they are seen.
struct Recorder {
  std::vector<Heard> heard;
  std::map<const spTrackEntry*, int> ids;
  std::vector<int> hooked;  // entries whose memory was released
  int id(const spTrackEntry* e) {
    auto it = ids.find(e);
    if (it != ids.end()) return it->second;
    int n = static_cast<int>(ids.size());
    ids[e] = n;
    return n;
  }
  int count(int type, const std::string& who = "state") const {
    return static_cast<int>(
        std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.type == type && h.who == who; }));
  }
  std::string sequence(const std::string& who = "state") const {
    static const char* const names[] = {"start", "interrupt", "end", "complete", "dispose", "event"};
    std::string out;
    for (const Heard& h : heard)
      if (h.who == who)
        out += std::string(out.empty() ? "" : " ") + names[h.type] + std::to_string(h.entry) +
               (h.event.empty() ? "" : ":" + h.event + "/" + std::to_string(h.intValue));
    return out;
  }
};

void record(spAnimationState* state, spEventType type, spTrackEntry* entry, spEvent* event, const char* who) {
  Recorder* r = static_cast<Recorder*>(state->userData);
  r->heard.push_back({who, type, r->id(entry), event ? event->data->name : "", event ? event->intValue : 0});
}

struct Scene {
  Loaded hero{"hero.json"};
  spSkeleton* skeleton = spSkeleton_create(hero.data);
  spAnimationStateData* mixes = spAnimationStateData_create(hero.data);
  spAnimationState* state = spAnimationState_create(mixes);
  Recorder recorder;

  Scene() {
    state->userData = &recorder;
    state->listener = [](spAnimationState* s, spEventType t, spTrackEntry* e, spEvent* ev) {
      record(s, t, e, ev, "state");
    };
    state->entryDisposeHook = [](spAnimationState* s, spTrackEntry* e) {
      Recorder* r = static_cast<Recorder*>(s->userData);
      r->hooked.push_back(r->id(e));
    };
  }
  ~Scene() {
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(mixes);
    spSkeleton_dispose(skeleton);
  }
  spAnimation* animation(const char* name) { return spSkeletonData_findAnimation(hero.data, name); }
  spBone* bone(const char* name) { return spSkeleton_findBone(skeleton, name); }
  void step(float dt) {
    spAnimationState_update(state, dt);
    spAnimationState_apply(state, skeleton);
    spSkeleton_updateWorldTransform(skeleton);
  }
  void listenToEntry(spTrackEntry* e) {
    e->listener = [](spAnimationState* s, spEventType t, spTrackEntry* en, spEvent* ev) {
      record(s, t, en, ev, "entry");
    };
  }
};

struct CurveCase {
  float time;
  float hipRotation, hipX, torsoScaleX, armShearX, armShearY;
};

TEST(SpineAnimation, BoneValuesFollowEachCurveKind) {
  // hip rotate linear 0->90 (setup 90); hip translate stepped 0->10 (setup
  // 10); torso scale bezier (0,1)(0,1), 1->3: x = t^3 and y = 1 - (1-t)^3,
  // so time 0.125 (t = 0.5, a sampled point) is y 0.875; arm shear linear to (20,10).
  const CurveCase cases[] = {
      {0, 90, 10, 1, 0, 0},
      {0.125f, 101.25f, 10, 2.75f, 2.5f, 1.25f},
      // x 0.5 lies between the curve's points at t 0.7 (0.343, 0.973) and
      // t 0.8 (0.512, 0.992): the editor reads the curve as 10 straight pieces.
      {0.5f, 135, 10, 2.981302f, 10, 5},
      {1, 180, 20, 3, 20, 10},
      {2, 180, 20, 3, 20, 10},
  };
  Scene s;
  spAnimation* walk = s.animation("walk");
  ASSERT_NE(walk, nullptr);
  EXPECT_FLOAT_EQ(walk->duration, 1);
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.time);
    spSkeleton_setToSetupPose(s.skeleton);
    spAnimation_apply(walk, s.skeleton, c.time, 0, 1);
    EXPECT_NEAR(s.bone("hip")->rotation, c.hipRotation, kTol);
    EXPECT_NEAR(s.bone("hip")->x, c.hipX, kTol);
    EXPECT_NEAR(s.bone("torso")->scaleX, c.torsoScaleX, kTol);
    EXPECT_NEAR(s.bone("arm")->shearX, c.armShearX, kTol);
    EXPECT_NEAR(s.bone("arm")->shearY, c.armShearY, kTol);
  }
  // Colour, attachment and draw order keys.
  spSkeleton_setToSetupPose(s.skeleton);
  spAnimation_apply(walk, s.skeleton, 0.25f, 0, 1);
  EXPECT_NEAR(spSkeleton_findSlot(s.skeleton, "body")->color.a, 0.75f, kTol);
  EXPECT_STREQ(spSkeleton_findSlot(s.skeleton, "head")->attachment->name, "head");
  EXPECT_STREQ(s.skeleton->drawOrder[0]->data->name, "body");
  spAnimation_apply(walk, s.skeleton, 0.5f, 0, 1);
  EXPECT_STREQ(spSkeleton_findSlot(s.skeleton, "head")->attachment->name, "head-blink");
  const char* const order[] = {"head", "cape", "body", "hitbox", "trail", "marker"};
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(s.skeleton->drawOrder[i]->data->name, order[i]);
}

TEST(SpineAnimation, DeformMovesWeightedAndPlainVertices) {
  // cape: the offset of its second vertex's bone goes (0,0) -> (2,4); hitbox:
  // its first vertex moves by (1,1) for the whole animation.
  const struct {
    const char* slot;
    const char* attachment;
    float time;
    std::vector<float> world;
  } cases[] = {
      {"cape", "cape", 0, {1, 2, 10, 21, 5, 10}},
      {"cape", "cape", 0.5f, {1, 2, 8, 22, 5, 10}},
      {"cape", "cape", 1, {1, 2, 6, 23, 5, 10}},
      {"cape", "cape-alt", 0.5f, {1, 2, 8, 22, 5, 10}},  // inherits its parent's deform
      {"hitbox", "hitbox", 0.5f, {14, 16, 15, 25, 5, 25, 5, 15}},
  };
  Scene s;
  spAnimation* flutter = s.animation("flutter");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.attachment) + " " + std::to_string(c.time));
    spSkeleton_setToSetupPose(s.skeleton);
    spSkeleton_setAttachment(s.skeleton, c.slot, c.attachment);
    spAnimation_apply(flutter, s.skeleton, c.time, 0, 1);
    spSkeleton_updateWorldTransform(s.skeleton);
    spSlot* slot = spSkeleton_findSlot(s.skeleton, c.slot);
    std::vector<float> out(c.world.size());
    spVertexAttachment_computeWorldVertices(reinterpret_cast<spVertexAttachment*>(slot->attachment), slot, out.data());
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.world[i], kTol) << i;
  }
  // Another attachment in the slot drops the deform.
  spSkeleton_setAttachment(s.skeleton, "cape", "cape");
  spAnimation_apply(flutter, s.skeleton, 1, 0, 1);
  EXPECT_GT(spSkeleton_findSlot(s.skeleton, "cape")->attachmentVerticesCount, 0);
  spSkeleton_setToSetupPose(s.skeleton);
  EXPECT_EQ(spSkeleton_findSlot(s.skeleton, "cape")->attachmentVerticesCount, 0);
}

TEST(SpineState, EventsFireOncePerCrossingAndCompleteOncePerLoop) {
  Scene s;
  ASSERT_NE(spAnimationState_setAnimation(s.state, 0, s.animation("walk"), 1), nullptr);
  for (int i = 0; i < 19; ++i) s.step(0.125f);  // applied at 0.125 .. 2.375
  // Keys at 0 and 0.5 of each loop; the one at 2.5 is not reached yet.
  EXPECT_EQ(s.recorder.sequence(),
            "start0 event0:step/1 event0:step/2 complete0 event0:step/1 event0:step/2 complete0 event0:step/1");
  s.step(0.125f);
  EXPECT_EQ(s.recorder.count(SP_ANIMATION_EVENT), 6);
  EXPECT_EQ(s.recorder.count(SP_ANIMATION_COMPLETE), 2);
}

TEST(SpineState, EventValuesComeFromTheKeyOrTheEventData) {
  Scene s;
  spAnimationState_setAnimation(s.state, 0, s.animation("walk"), 0);
  std::vector<std::string> strings;
  static std::vector<std::string>* sink;
  sink = &strings;
  s.state->listener = [](spAnimationState*, spEventType t, spTrackEntry*, spEvent* e) {
    if (t == SP_ANIMATION_EVENT)
      sink->push_back(std::to_string(e->intValue) + " " + std::to_string(e->floatValue).substr(0, 3) + " " +
                      e->stringValue);
  };
  for (int i = 0; i < 12; ++i) s.step(0.125f);
  EXPECT_EQ(strings, (std::vector<std::string>{"1 0.5 left", "2 1.5 right"}));
}

TEST(SpineState, NonLoopingEntryCompletesOnceAndHolds) {
  Scene s;
  spAnimationState_setAnimation(s.state, 0, s.animation("jump"), 0);
  for (int i = 0; i < 24; ++i) s.step(0.125f);
  EXPECT_EQ(s.recorder.sequence(), "start0 event0:hit/0 complete0");
  EXPECT_NEAR(s.bone("hip")->rotation, 130, kTol);
}

TEST(SpineState, CrossFadeMidpointBlendsBothPoses) {
  Scene s;
  spAnimationStateData_setMixByName(s.mixes, "jump", "crouch", 1);
  spAnimationStateData_setMixByName(s.mixes, "jump", "nope", 5);  // ignored
  EXPECT_FLOAT_EQ(spAnimationStateData_getMix(s.mixes, s.animation("jump"), s.animation("crouch")), 1);
  spAnimationState_setAnimation(s.state, 0, s.animation("jump"), 1);
  s.step(0);
  EXPECT_NEAR(s.bone("hip")->rotation, 130, kTol);
  EXPECT_NEAR(s.bone("torso")->x, 13, kTol);
  spTrackEntry* crouch = spAnimationState_setAnimation(s.state, 0, s.animation("crouch"), 1);
  ASSERT_NE(crouch, nullptr);
  EXPECT_FLOAT_EQ(crouch->mixDuration, 1);
  ASSERT_NE(crouch->mixingFrom, nullptr);
  s.step(0);
  s.step(0.5f);
  // Shared key: halfway from 40 to 80. Jump-only key: halfway back to setup.
  EXPECT_NEAR(s.bone("hip")->rotation, 90 + 60, kTol);
  EXPECT_NEAR(s.bone("torso")->x, 5 + 4, kTol);
  s.step(0.5f);
  s.step(0.125f);
  EXPECT_EQ(crouch->mixingFrom, nullptr);
  EXPECT_NEAR(s.bone("hip")->rotation, 170, kTol);
  EXPECT_NEAR(s.bone("torso")->x, 5, kTol);
  EXPECT_EQ(s.recorder.sequence(), "start0 interrupt0 start1 complete1 end0 dispose0");
}

TEST(SpineState, DefaultMixAppliesWithoutAPairMix) {
  Scene s;
  s.mixes->defaultMix = 0.25f;
  spAnimationState_setAnimation(s.state, 0, s.animation("walk"), 1);
  s.step(0);
  spTrackEntry* e = spAnimationState_setAnimation(s.state, 0, s.animation("crouch"), 1);
  EXPECT_FLOAT_EQ(e->mixDuration, 0.25f);
}

TEST(SpineState, QueuedEntriesStartAfterTheirDelay) {
  Scene s;
  spTrackEntry* jump = spAnimationState_setAnimation(s.state, 0, s.animation("jump"), 1);
  spTrackEntry* crouch = spAnimationState_addAnimation(s.state, 0, s.animation("crouch"), 0, 0.5f);
  ASSERT_NE(crouch, nullptr);
  EXPECT_EQ(jump->next, crouch);
  EXPECT_EQ(spAnimationState_getCurrent(s.state, 0), jump);
  float t = 0;
  while (spAnimationState_getCurrent(s.state, 0) == jump && t < 3) {
    s.step(0.125f);
    t += 0.125f;
  }
  // Jump's track time passes 0.5 in the update after the one that applied it at 0.5.
  EXPECT_FLOAT_EQ(t, 0.625f);
  EXPECT_EQ(spAnimationState_getCurrent(s.state, 0), crouch);
  EXPECT_FLOAT_EQ(crouch->trackTime, 0.125f);

  // Without a delay a queued entry follows the end of the one before it.
  spTrackEntry* walk = spAnimationState_addAnimation(s.state, 0, s.animation("walk"), 0, 0);
  EXPECT_FLOAT_EQ(walk->delay, 1);
}

TEST(SpineState, ReplacedAndClearedEntriesEndThenDispose) {
  Scene s;
  spTrackEntry* walk = spAnimationState_setAnimation(s.state, 0, s.animation("walk"), 1);
  s.listenToEntry(walk);
  spTrackEntry* queued = spAnimationState_addAnimation(s.state, 0, s.animation("jump"), 1, 5);
  s.listenToEntry(queued);
  s.step(0.125f);
  spTrackEntry* crouch = spAnimationState_setAnimation(s.state, 0, s.animation("crouch"), 1);
  s.listenToEntry(crouch);
  s.step(0.125f);
  spAnimationState_clearTrack(s.state, 0);
  EXPECT_EQ(spAnimationState_getCurrent(s.state, 0), nullptr);
  // The queued entry never starts: it gets only its dispose. Walk, posed once
  // under crouch, is still faded from when the track clears: crouch ends first.
  EXPECT_EQ(s.recorder.sequence(), "start0 event0:step/1 dispose1 interrupt0 start2 end2 dispose2 end0 dispose0");
  // Each event reaches the entry's listener first, then the state's.
  for (size_t i = 1; i < s.recorder.heard.size(); ++i) {
    const Heard& h = s.recorder.heard[i];
    if (h.who == "state" && h.type != SP_ANIMATION_START && h.type != SP_ANIMATION_INTERRUPT) {
      const Heard& before = s.recorder.heard[i - 1];
      EXPECT_EQ(before.who, "entry");
      EXPECT_EQ(before.type, h.type);
    }
  }
  EXPECT_EQ(s.recorder.hooked, (std::vector<int>{1, 2, 0}));
}

TEST(SpineState, ClearTracksAndNeverAppliedEntriesEndTooAndEventsComeInsideTheCall) {
  Scene s;
  spAnimationState_setAnimation(s.state, 0, s.animation("walk"), 1);
  spAnimationState_setAnimation(s.state, 2, s.animation("jump"), 1);
  // Replaced before it was ever applied: ended at once, inside the call.
  EXPECT_EQ(s.recorder.sequence(), "start0 start1");
  spAnimationState_setAnimation(s.state, 0, s.animation("crouch"), 1);
  EXPECT_EQ(s.recorder.sequence(), "start0 start1 interrupt0 end0 dispose0 start2");
  spAnimationState_clearTracks(s.state);
  EXPECT_EQ(s.recorder.sequence(), "start0 start1 interrupt0 end0 dispose0 start2 end2 dispose2 end1 dispose1");
  EXPECT_EQ(spAnimationState_getCurrent(s.state, 2), nullptr);
}

TEST(SpineState, DisposingTheStateReleasesEveryEntryThroughTheHookWithoutEvents) {
  Recorder* r;
  size_t heardBefore;
  {
    Scene s;
    r = &s.recorder;
    spAnimationStateData_setMixByName(s.mixes, "jump", "crouch", 1);
    spAnimationState_setAnimation(s.state, 0, s.animation("jump"), 1);
    s.step(0.125f);
    spAnimationState_setAnimation(s.state, 0, s.animation("crouch"), 1);  // 0 fades out under 1
    spAnimationState_addAnimation(s.state, 0, s.animation("walk"), 1, 2);
    spAnimationState_setAnimation(s.state, 3, s.animation("walk"), 1);
    s.step(0.125f);
    heardBefore = r->heard.size();
    spAnimationState_dispose(s.state);
    EXPECT_EQ(r->heard.size(), heardBefore);
    std::vector<int> hooked = r->hooked;
    std::sort(hooked.begin(), hooked.end());
    EXPECT_EQ(hooked, (std::vector<int>{0, 1, 2, 3}));
    s.state = spAnimationState_create(s.mixes);  // for the scene's own clean-up
  }
}

TEST(SpineState, ListenersMayChangeTracksWhileEventsAreDelivered) {
  Scene s;
  static spAnimation* crouch;
  crouch = s.animation("crouch");
  s.state->listener = [](spAnimationState* st, spEventType t, spTrackEntry* e, spEvent* ev) {
    record(st, t, e, ev, "state");
    if (t == SP_ANIMATION_COMPLETE) spAnimationState_setAnimation(st, 0, crouch, 1);
    if (t == SP_ANIMATION_START && e->animation == crouch) spAnimationState_clearTrack(st, 0);
  };
  spAnimationState_setAnimation(s.state, 0, s.animation("jump"), 0);
  for (int i = 0; i < 12; ++i) s.step(0.125f);
  EXPECT_EQ(spAnimationState_getCurrent(s.state, 0), nullptr);
  EXPECT_EQ(s.recorder.sequence(), "start0 event0:hit/0 complete0 interrupt0 start1 end1 dispose1 end0 dispose0");
}

// The event at which a listener disposes of the state it hears, and whether it did.
spEventType dispose_when;
bool disposed_by_listener;

void record_then_dispose(spAnimationState* st, spEventType t, spTrackEntry* e, spEvent* ev, const char* who) {
  record(st, t, e, ev, who);
  if (t != dispose_when || disposed_by_listener) return;
  disposed_by_listener = true;
  spAnimationState_dispose(st);
}

// A listener disposing of the state it hears (a node re-initialised from its
// own listener): the drain stops there, every entry goes through the hook
// once, nothing is heard again, and the call that drained gives null.
TEST(SpineState, AListenerMayDisposeOfTheStateItHears) {
  struct Case {
    spEventType when;
    bool byEntry;  // the first entry's own listener, else the state's
  };
  const Case cases[] = {
      {SP_ANIMATION_START, false},     {SP_ANIMATION_EVENT, false},    {SP_ANIMATION_EVENT, true},
      {SP_ANIMATION_COMPLETE, true},   {SP_ANIMATION_COMPLETE, false}, {SP_ANIMATION_INTERRUPT, true},
      {SP_ANIMATION_INTERRUPT, false}, {SP_ANIMATION_END, true},       {SP_ANIMATION_END, false},
      {SP_ANIMATION_DISPOSE, true},    {SP_ANIMATION_DISPOSE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.when) + (c.byEntry ? " by the entry" : " by the state"));
    Scene s;
    dispose_when = c.when;
    disposed_by_listener = false;
    if (!c.byEntry)
      s.state->listener = [](spAnimationState* st, spEventType t, spTrackEntry* e, spEvent* ev) {
        record_then_dispose(st, t, e, ev, "state");
      };
    spAnimationStateData_setMixByName(s.mixes, "jump", "crouch", 0.25f);
    spTrackEntry* first = spAnimationState_setAnimation(s.state, 0, s.animation("jump"), 0);
    if (disposed_by_listener) {
      EXPECT_EQ(first, nullptr);
    }
    if (c.byEntry)
      first->listener = [](spAnimationState* st, spEventType t, spTrackEntry* e, spEvent* ev) {
        record_then_dispose(st, t, e, ev, "entry");
      };
    // A step stops where a listener disposed of the state.
    auto step = [&] {
      spAnimationState_update(s.state, 0.125f);
      if (!disposed_by_listener) spAnimationState_apply(s.state, s.skeleton);
    };
    for (int i = 0; i < 10 && !disposed_by_listener; ++i) step();
    if (!disposed_by_listener) {
      spTrackEntry* second = spAnimationState_setAnimation(s.state, 0, s.animation("crouch"), 1);
      if (disposed_by_listener) {
        EXPECT_EQ(second, nullptr);
      }
    }
    for (int i = 0; i < 4 && !disposed_by_listener; ++i) step();
    if (!disposed_by_listener) spAnimationState_clearTracks(s.state);
    ASSERT_TRUE(disposed_by_listener);
    const Heard& last = s.recorder.heard.back();
    EXPECT_EQ(last.type, c.when);
    EXPECT_EQ(last.who, c.byEntry ? "entry" : "state");
    std::vector<int> hooked = s.recorder.hooked;
    std::sort(hooked.begin(), hooked.end());
    EXPECT_TRUE(std::adjacent_find(hooked.begin(), hooked.end()) == hooked.end()) << "an entry freed twice";
    EXPECT_EQ(hooked.size(), s.recorder.ids.size()) << "every entry freed";
    s.state = spAnimationState_create(s.mixes);  // for the scene's own clean-up
  }
}

TEST(SpineState, TrackIndicesOutOfRangeGiveNullOrDoNothing) {
  Scene s;
  const int bad[] = {-1, -1000, SP_MAX_TRACKS, 1 << 30, 2147483647};
  for (int index : bad) {
    SCOPED_TRACE(index);
    EXPECT_EQ(spAnimationState_setAnimation(s.state, index, s.animation("walk"), 1), nullptr);
    EXPECT_EQ(spAnimationState_addAnimation(s.state, index, s.animation("walk"), 1, 0), nullptr);
    EXPECT_EQ(spAnimationState_getCurrent(s.state, index), nullptr);
    spAnimationState_clearTrack(s.state, index);
  }
  EXPECT_EQ(s.state->tracksCount, 0);
  EXPECT_TRUE(s.recorder.heard.empty());
  spAnimationState_setAnimation(s.state, 1, s.animation("walk"), 1);
  EXPECT_EQ(spAnimationState_getCurrent(s.state, 5), nullptr);
  EXPECT_EQ(spAnimationState_getCurrent(s.state, 0), nullptr);
  EXPECT_EQ(spAnimationState_setAnimation(s.state, 0, nullptr, 1), nullptr);
  EXPECT_EQ(spAnimationState_setAnimationByName(s.state, 0, "nope", 1), nullptr);
}

// Fades far longer than the time between the calls that start them: a
// track keeps at most 64 entries fading out (each posed every frame), and
// the oldest past them end and are disposed of.
TEST(SpineState, LongFadesStartedEveryFrameKeepABoundedChain) {
  Scene s;
  spAnimationStateData_setMixByName(s.mixes, "walk", "jump", 1e6f);
  spAnimationStateData_setMixByName(s.mixes, "jump", "walk", 1e6f);
  const int started = 200;
  for (int i = 0; i < started; ++i) {
    spAnimationState_setAnimation(s.state, 0, s.animation(i % 2 ? "jump" : "walk"), 1);
    s.step(1 / 60.f);
  }
  int fading = 0;
  for (const spTrackEntry* e = spAnimationState_getCurrent(s.state, 0)->mixingFrom; e; e = e->mixingFrom) ++fading;
  EXPECT_EQ(fading, 64);
  const int ended = started - 1 - fading;
  EXPECT_EQ(s.recorder.count(SP_ANIMATION_END), ended);
  EXPECT_EQ(s.recorder.count(SP_ANIMATION_DISPOSE), ended);
  EXPECT_EQ(static_cast<int>(s.recorder.hooked.size()), ended);
  EXPECT_TRUE(std::isfinite(s.bone("hip")->rotation));
}

// Mix durations and update steps that are not finite are ignored: they
// would leave the entries' times NaN or infinite for good.
TEST(SpineState, TimesThatAreNotFiniteAreIgnored) {
  Scene s;
  spAnimationStateData_setMixByName(s.mixes, "walk", "jump", 0.5f);
  for (float bad : {NAN, INFINITY, -INFINITY}) spAnimationStateData_setMixByName(s.mixes, "walk", "jump", bad);
  EXPECT_FLOAT_EQ(spAnimationStateData_getMix(s.mixes, s.animation("walk"), s.animation("jump")), 0.5f);
  spTrackEntry* e = spAnimationState_setAnimation(s.state, 0, s.animation("walk"), 1);
  s.step(0.25f);
  for (float bad : {NAN, INFINITY, -INFINITY}) s.step(bad);
  EXPECT_FLOAT_EQ(e->trackTime, 0.25f);
  s.state->timeScale = INFINITY;
  s.step(0.25f);
  EXPECT_FLOAT_EQ(e->trackTime, 0.25f);
}

TEST(SpineState, TimeScalesMultiply) {
  Scene s;
  s.state->timeScale = 0.5f;
  spTrackEntry* e = spAnimationState_setAnimation(s.state, 0, s.animation("walk"), 1);
  e->timeScale = 0.5f;
  s.step(0);
  s.step(1);
  EXPECT_FLOAT_EQ(e->trackTime, 0.25f);
  EXPECT_NEAR(s.bone("hip")->rotation, 90 + 22.5f, kTol);
  spSkeleton_update(s.skeleton, 0.5f);
  EXPECT_FLOAT_EQ(s.skeleton->time, 0.5f);
}

}  // namespace
