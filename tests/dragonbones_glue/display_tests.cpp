// The armature display node: event order, listeners, disposal, self-advance
// and what a node without armature or dispatcher does.

#include <string>
#include <vector>

#include "2d/Scene.h"
#include "GlueWorld.h"
#include "base/Scheduler.h"
#include "event/EventDispatcher.h"

namespace dbglue {
namespace {

// Drives display nodes by hand and checks what reaches callbacks, listeners and the playhead.
// Events come from stepping an animation past its key frames, through update, the scheduler or the
// armature itself. The later tests follow a node through dispose: the armature, animation and
// dispatcher go, yet the node must still accept calls for as long as someone holds a reference to
// it. Reference counts are compared only after a pool drain, since autoreleased objects would
// distort them.
class DBGlueDisplay : public GlueWorld {};

// Gives -1 when no animation state exists, which is below a real play time and so cannot be
// mistaken for the start of an animation.
float playhead(MXArmatureDisplay* display) {
  AnimationState* state = display->getAnimation()->getLastAnimationState();
  return state ? state->getCurrentTime() : -1.f;
}

TEST_F(DBGlueDisplay, CallbackRunsBeforeListenersOfTheEventsType) {
  MXArmatureDisplay* display = build("stage");
  std::vector<std::string> seen;
  display->setEventCallback([&](EventObject* e) { seen.push_back("callback " + e->type + " " + e->name); });
  display->addEvent(EventObject::FRAME_EVENT, [&](EventObject* e) { seen.push_back("listener 1 " + e->name); });
  display->addEvent(EventObject::FRAME_EVENT, [&](EventObject* e) { seen.push_back("listener 2 " + e->name); });
  display->addEvent(EventObject::COMPLETE, [&](EventObject*) { seen.push_back("complete"); });
  display->getAnimation()->play("idle");
  // The step has to pass the "ping" frame but stop short of the end, because the complete listener
  // is expected to stay silent.
  display->update(0.15f);
  const std::vector<std::string> frame = {"callback frameEvent ping", "listener 1 ping", "listener 2 ping"};
  // Looks for the three entries as one unbroken run. The callback is not tied to a type and may
  // record other events before or after them, so comparing the whole list would be too strict.
  auto at = std::search(seen.begin(), seen.end(), frame.begin(), frame.end());
  EXPECT_NE(at, seen.end()) << ::testing::PrintToString(seen);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "complete"), 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "callback soundEvent boom"), 0) << "sound goes to the shared node";

  // removeEvent takes every listener of the type at once.
  seen.clear();
  display->removeEvent(EventObject::FRAME_EVENT);
  // Starts again from time 0 so the same step crosses the same frame. The callback must still
  // report it, which shows that removeEvent took the listeners and left the callback.
  display->getAnimation()->gotoAndPlayByTime("idle", 0.f);
  display->update(0.15f);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "callback frameEvent ping"), seen.end());
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "listener 1 ping"), 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "listener 2 ping"), 0);
  display->dispose();
}

TEST_F(DBGlueDisplay, SoundEventsOfEveryArmatureReachTheSharedNode) {
  MXArmatureDisplay* shared = factory->getSoundEventManater();
  ASSERT_NE(shared, nullptr);
  std::vector<std::string> sounds;
  shared->setEventCallback([&](EventObject* e) { sounds.push_back(e->armature ? e->armature->getName() : "?"); });
  MXArmatureDisplay* a = build("stage");
  MXArmatureDisplay* b = build("stage");
  for (MXArmatureDisplay* d : {a, b}) {
    d->getAnimation()->play("idle");
    d->update(0.15f);
  }
  EXPECT_EQ(sounds, (std::vector<std::string>{"stage", "stage"}));
  // The callback writes to a local vector while the shared node belongs to the factory and
  // outlives this body, so it is taken off before the vector goes.
  shared->clearEventCallback();
  a->dispose();
  b->dispose();
}

TEST_F(DBGlueDisplay, DisposeTwiceAndLiveCountReturns) {
  build("stage")->dispose();  // sprite frames are made once, kept by their regions
  drainPool();
  const long start = mirel2d::Ref::liveCount();
  MXArmatureDisplay* display = build("stage");
  EXPECT_GT(mirel2d::Ref::liveCount(), start);
  display->retain();  // a holder outside the armature, like a script object
  display->dispose();
  EXPECT_EQ(display->getArmature(), nullptr);
  EXPECT_EQ(display->getAnimation(), nullptr);
  EXPECT_EQ(display->dispatcher, nullptr);
  display->dispose();
  EXPECT_EQ(display->getArmature(), nullptr);
  // Gives back the reference taken by retain above. The armature's side was already given up in
  // dispose, so the count can return to its start value.
  display->release();
  drainPool();
  EXPECT_EQ(mirel2d::Ref::liveCount(), start);
}

TEST_F(DBGlueDisplay, SelfAdvanceStopsWhenTurnedOff) {
  MXArmatureDisplay* display = build("stage");
  display->getAnimation()->play("idle");
  auto* scene = mirel2d::Scene::create();
  scene->addChild(display);
  // Entered by hand because no scene is run through the director here; this lets the scheduler
  // advance the node.
  scene->onEnter();
  mirel2d::Scheduler* scheduler = mirel2d::Director::getInstance()->getScheduler();
  const float t0 = playhead(display);
  scheduler->update(0.1f);
  const float t1 = playhead(display);
  EXPECT_GT(t1, t0) << "self-advancing after the build";
  display->advanceTimeBySelf(false);
  scheduler->update(0.1f);
  // Exact equality is meant: with self-advance off, the playhead is not touched at all, so no
  // rounding can creep in.
  EXPECT_EQ(playhead(display), t1);
  display->getArmature()->advanceTime(0.1f);
  EXPECT_GT(playhead(display), t1) << "advanced by someone else";
  scene->onExit();
  display->dispose();
  scene->removeAllChildren();
}

TEST_F(DBGlueDisplay, NodeWithoutArmatureOrDispatcherDoesNothing) {
  drainPool();
  const long start = mirel2d::Ref::liveCount();
  auto* lone = MXArmatureDisplay::create();
  ASSERT_NE(lone, nullptr);
  // While the node has its own dispatcher, the getter returns that one. After the dispose further
  // down it returns the director's instead.
  EXPECT_EQ(lone->getEventDispatcher(), lone->dispatcher);
  lone->update(0.1f);
  EXPECT_EQ(lone->getAnimation(), nullptr);
  lone->dispose();
  // No listener was added, so the true answer speaks for the dispatcher being there. Disposing of
  // a node without an armature leaves it in place.
  EXPECT_TRUE(lone->hasEvent("start")) << "its own dispatcher is live";
  drainPool();
  EXPECT_EQ(mirel2d::Ref::liveCount(), start) << "the node's own dispatcher went with it";

  // After the reset the released dispatcher is never touched again.
  MXArmatureDisplay* display = build("stage");
  display->retain();
  int calls = 0;
  display->setEventCallback([&](EventObject*) { ++calls; });
  display->dispose();
  EXPECT_EQ(display->getEventDispatcher(), mirel2d::Director::getInstance()->getEventDispatcher());
  EXPECT_FALSE(display->hasEvent("start"));
  // With its dispatcher gone, the node must drop this listener. Putting it on the director's
  // dispatcher would be wrong too, and the hasEventListener check below looks for that.
  display->addEvent("start", [&](EventObject*) { ++calls; });
  display->removeEvent("start");
  // Borrowed from the runtime's pool by the test itself, so the test also returns it once delivery
  // is over.
  EventObject* event = BaseObject::borrowObject<EventObject>();
  event->type = EventObject::START;
  display->deliverEvent(event);
  event->returnToPool();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(mirel2d::Director::getInstance()->getEventDispatcher()->hasEventListener("start"));
  display->update(0.1f);
  display->release();
}

}  // namespace
}  // namespace dbglue
