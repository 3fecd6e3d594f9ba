// Armatures against what a script or a data file may do: objects dropped in
// any order, script run inside the walks over bones, movements that would
// call themselves, numbers that would hang a frame, and the poses and colours
// a movement leaves behind. What could hang runs under a watchdog.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "2d/Node.h"
#include "ArmatureFixture.h"
#include "actions/TweenFunctions.h"
#include "base/Scheduler.h"
#include "rapidjson/document.h"
#include "tessaly/timeline/Frame.h"

using namespace mireltessaly;
using mirel2d::Node;
using mirel2d_test::LogCapture;
using tessaly_test::ArmatureTest;
using tessaly_test::kDt;

namespace {

// Runs fn; one that has not ended after the bound ends the process, naming
// itself, rather than leaving a hang to the test's time-out.
void withinSeconds(double seconds, const std::string& what, const std::function<void()>& fn) {
  // The watchdog captures these locals and the arguments by reference, so it has to be joined
  // before this function returns. fn must not throw: unwinding past a thread still joinable ends
  // the process.
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate covers a spurious wake-up and an fn that ended before the wait began. The
    // result is false only if done is still unset when the bound runs out.
    if (!ended.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return done; })) {
      std::fprintf(stderr, "hung: %s did not end within %g s\n", what.c_str(), seconds);
      // A hung fn cannot be stopped or unwound from this thread, so the process ends at once,
      // without destructors or exit handlers.
      std::_Exit(3);
    }
  });
  fn();
  {
    // Setting done under the lock keeps the notification from falling between the watchdog's look
    // at done and its sleep. Lost there, it would leave join waiting for the rest of the bound.
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  ended.notify_one();
  watchdog.join();
}

// Gives up the references the autorelease pool holds, as the end of a frame would. What create()
// returned and nobody retained is destroyed here, so a test retains what it uses after a drain.
void drain() { mirel2d::PoolManager::getInstance()->getCurrentPool()->clear(); }

// Armature "rig": bones a, b (showing an image) and c. Movements: "both"
// moves a (x 0 -> 100) and b (x 50 -> 150) over 10 frames; "onlyA" moves a
// alone; "tint" colours b red at half alpha, "plain" names b without colour,
// "fadeOut" blends into that over 4 frames; "stand" lasts no frame; "tick"
// loops over 1 frame with the event "tick" at 0; "swap" shows b's second
// display at once, "swapLater" at frame 2. Armature "outer" shows armature
// "inner" (bone "core") on its bone "holder".
const char* kRig = R"({
  "armatures": [
    {"name": "rig", "bones": [{"name": "a"}, {"name": "b", "displays": [{"name": "b.png"}]}, {"name": "c"}]},
    {"name": "outer", "bones": [{"name": "holder", "displays": [{"name": "inner", "type": 1}]}]},
    {"name": "inner", "bones": [{"name": "core"}]}],
  "animations": [{"name": "rig", "movements": [
    {"name": "both", "duration": 10, "loop": false, "bones": [
      {"name": "a", "frames": [{"index": 0, "x": 0}, {"index": 10, "x": 100}]},
      {"name": "b", "frames": [{"index": 0, "x": 50}, {"index": 10, "x": 150}]}]},
    {"name": "onlyA", "duration": 10, "loop": false, "bones": [
      {"name": "a", "frames": [{"index": 0}, {"index": 10, "x": 10}]}]},
    {"name": "tint", "duration": 4, "bones": [
      {"name": "b", "frames": [{"index": 0, "color": {"a": 128, "r": 255, "g": 0, "b": 0}}]}]},
    {"name": "plain", "duration": 4, "bones": [{"name": "b", "frames": [{"index": 0}]}]},
    {"name": "fadeOut", "duration": 4, "durationTo": 4, "bones": [{"name": "b", "frames": [{"index": 0}]}]},
    {"name": "stand", "duration": 0, "bones": [{"name": "a", "frames": [{"index": 0}]}]},
    {"name": "tick", "duration": 1, "loop": true, "bones": [
      {"name": "a", "frames": [{"index": 0, "event": "tick"}, {"index": 1}]}]},
    {"name": "swap", "duration": 4, "bones": [{"name": "b", "frames": [{"index": 0, "displayIndex": 1}]}]},
    {"name": "swapLater", "duration": 4, "loop": false, "bones": [
      {"name": "b", "frames": [{"index": 0}, {"index": 2, "displayIndex": 1}]}]}]}]
})";

class Rig : public ArmatureTest {
 protected:
  void SetUp() override {
    load("rig.json", kRig, "rig");
    // A fatal failure inside load returns from load alone. Going on would use an armature that may
    // not be there.
    if (HasFatalFailure()) return;
    listen();
  }
  // A new armature of the file in place of the last, its counts at 0.
  void remake() {
    // The fixture holds one reference to its armature: it is given up here and taken again on the
    // new one, which the next drain would destroy otherwise. Draining in between lets the old one
    // go before its successor is made.
    armature->release();
    drain();
    armature = Armature::create("rig");
    armature->retain();
    listen();
  }
  void listen() {
    movements[0] = movements[1] = movements[2] = frameEvents = 0;
    onMovement = nullptr;
    // The animation belongs to the armature, so the pointer is fetched anew for each one and the
    // callbacks are set again.
    anim = armature->getAnimation();
    anim->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string& id) {
      ++movements[type];
      // Read at the time of the event, so a test may set the hook after listen. The count is
      // raised first, and the hook may call play from inside the event.
      if (onMovement) onMovement(type, id);
    });
    anim->setFrameEventCallFunc([this](Bone*, const std::string&, int, int) { ++frameEvents; });
  }
  void step(int frames) {
    // One update of kDt is one frame at speed 1: after 10 of them "both", 10 frames long, has a at
    // x 100.
    for (int i = 0; i < frames; ++i) armature->update(kDt);
  }
  Bone* bone(const char* name) { return armature->getBone(name); }
  MovementBoneData* movementBone(const char* movement, const char* name) {
    // Gives a tween its data directly, without an animation in between. No lookup is checked, so
    // both names must be in the file.
    return ArmatureDataManager::getInstance()->getAnimationData("rig")->getMovement(movement)->getMovementBoneData(
        name);
  }

  // Not retained: valid as long as the current armature keeps this animation.
  ArmatureAnimation* anim = nullptr;
  int movements[3] = {0, 0, 0};
  int frameEvents = 0;
  std::function<void(MovementEventType, const std::string&)> onMovement;
};

// Each row drops the object a pointer names, then uses what held the pointer.
TEST_F(Rig, PointersBetweenArmatureObjectsReadNullOnceTheirTargetIsGone) {
  struct Row {
    const char* what;
    std::function<void()> run;
  };
  const Row rows[] = {
      {"a nested armature's parent bone, when the outer armature goes",
       [&] {
         Armature* outer = Armature::create("outer");
         outer->retain();
         Bone* holder = outer->getBone("holder");
         Armature* inner = holder->getChildArmature();
         ASSERT_NE(inner, nullptr);
         // Keeps the inner armature alive past the outer one, which would take it along. The check
         // before the release shows that the pointer was set in the first place.
         inner->retain();
         EXPECT_EQ(inner->getParentBone(), holder);
         outer->release();
         drain();
         EXPECT_EQ(inner->getParentBone(), nullptr);
         // An update must also get by without a parent bone.
         inner->update(kDt);
         inner->release();
       }},
      {"an armature's parent bone set by a script",
       [&] {
         // The pool has the one reference to this bone, so the drain destroys it while the
         // armature still names it.
         armature->setParentBone(Bone::create("gone"));
         drain();
         EXPECT_EQ(armature->getParentBone(), nullptr);
       }},
      {"an animation made for an armature",
       [&] {
         Armature* made = Armature::create("rig");
         made->retain();
         ArmatureAnimation* other = ArmatureAnimation::create(made);
         other->retain();
         // play looks movements up by name in this data, so "both" can still be found after the
         // armature is gone.
         other->setAnimationData(made->getAnimation()->getAnimationData());
         made->release();
         drain();
         EXPECT_EQ(other->getArmature(), nullptr);
         other->play("both", 0);
         other->update(kDt);
         other->gotoAndPlay(2);
         other->release();
       }},
      {"an animation replaced by setAnimation",
       [&] {
         Armature* made = Armature::create("rig");
         made->retain();
         ArmatureAnimation* first = made->getAnimation();
         first->retain();
         // The armature now has another animation, yet the first one still points back at it.
         // Clearing the pointer of the current animation alone, when the armature goes, would miss
         // this one.
         made->setAnimation(ArmatureAnimation::create(made));
         made->release();
         drain();
         EXPECT_EQ(first->getArmature(), nullptr);
         first->play("both", 0);
         first->update(kDt);
         first->release();
       }},
      {"a tween made for a bone",
       [&] {
         Tween* tween = Tween::create(Bone::create("gone"));
         tween->retain();
         drain();
         // The data comes from the fixture's armature file, not from the bone that is gone, so
         // what is tried here is the missing bone alone.
         tween->play(movementBone("both", "a"), 0, 0, 1, 0);
         tween->update(kDt);
         tween->gotoAndPlay(3);
         tween->release();
       }},
      {"a tween given an animation",
       [&] {
         Tween* tween = Tween::create(bone("a"));
         tween->retain();
         tween->setAnimation(ArmatureAnimation::create(armature));
         drain();
         EXPECT_EQ(tween->getAnimation(), nullptr);
         // "tick" has an event on frame 0, so the tween has something to tell and no animation to
         // tell it to.
         tween->play(movementBone("tick", "a"), 0, 0, 1, 0);
         tween->update(kDt);
         tween->release();
       }},
      {"a bone's parent bone set by a script",
       [&] {
         Bone* child = Bone::create("child");
         child->retain();
         child->setParentBone(Bone::create("gone"));
         drain();
         EXPECT_EQ(child->getParentBone(), nullptr);
         child->release();
       }},
      {"a bone's child armature set by a script",
       [&] {
         bone("a")->setChildArmature(Armature::create());
         drain();
         EXPECT_EQ(bone("a")->getChildArmature(), nullptr);
       }},
      {"the bone of a collider detector, a skin and a display manager",
       [&] {
         Bone* gone = Bone::create("gone");
         ColliderDetector* detector = ColliderDetector::create(gone);
         Skin* skin = Skin::create();
         skin->setBone(gone);
         DisplayManager* manager = DisplayManager::create(gone);
         // The casts give the list one element type, so that a single loop can retain three
         // unrelated classes.
         for (mirel2d::Ref* held : {static_cast<mirel2d::Ref*>(detector), static_cast<mirel2d::Ref*>(skin),
                                    static_cast<mirel2d::Ref*>(manager)})
           held->retain();
         drain();
         EXPECT_EQ(detector->getBone(), nullptr);
         EXPECT_EQ(skin->getBone(), nullptr);
         // A display manager without its bone must still take a display and show it; index -1
         // appends, so the new display is number 0.
         manager->addDisplay(Node::create(), -1);
         manager->changeDisplayWithIndex(0, true);
         EXPECT_NE(manager->getDisplayRenderNode(), nullptr);
         for (mirel2d::Ref* held : {static_cast<mirel2d::Ref*>(detector), static_cast<mirel2d::Ref*>(skin),
                                    static_cast<mirel2d::Ref*>(manager)})
           held->release();
       }},
      {"an armature's batch node",
       [&] {
         armature->setBatchNode(BatchNode::create());
         drain();
         EXPECT_EQ(armature->getBatchNode(), nullptr);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.run();
    // Clears the row's leftovers, so that nothing kept alive by the pool reaches the next row.
    drain();
  }
}

// Shows up as a bone's display; its onEnter changes the armature's bone list.
class ListChanger : public Node {
 public:
  std::function<void()> onEntered;
  void onEnter() override {
    // The base runs first, so the node has entered by the time the hook changes the list its
    // caller is walking.
    Node::onEnter();
    if (onEntered) onEntered();
  }
};

TEST_F(Rig, WalksOverTheBonesSurviveADisplayChangingTheBoneList) {
  struct Row {
    const char* movement;
    int frames;
    bool adds;  // else removes bone c, the bone after b
  };
  // "swap" changes the display inside play itself, before any update. "swapLater" does it at frame
  // 2, so 3 updates put the change inside an update's walk. Each is tried with a list that grows
  // and one that shrinks.
  const Row rows[] = {{"swap", 0, true}, {"swap", 0, false}, {"swapLater", 3, true}, {"swapLater", 3, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.movement) + (row.adds ? ", adding bones" : ", removing a bone"));
    remake();
    // Entered by hand, as no scene runs here: a display shown under a node that has not entered
    // would get no onEnter, and the hook would never run.
    armature->onEnter();
    auto* changer = new ListChanger();
    changer->autorelease();
    int added = 0;
    changer->onEntered = [&] {
      if (row.adds) {
        // Enough to move the list's storage.
        for (int i = 0; i < 40; ++i) armature->addBone(Bone::create("new" + std::to_string(added++)), "");
      } else if (Bone* c = armature->getBone("c")) {
        armature->removeBone(c, false);
        // Drops what the pool holds of c while the walk is still under way, so that a walk relying
        // on a stale pointer meets a destroyed bone.
        drain();
      }
    };
    // Appended after "b.png" it becomes display 1, the one both movements ask for. The bone's hold
    // on it matters too: the drain in the hook empties the pool while this node's own onEnter is
    // running.
    bone("b")->addDisplay(changer, -1);
    armature->getAnimation()->play(row.movement, 0);
    step(row.frames);
    EXPECT_EQ(bone("b")->getDisplayRenderNode(), changer);
    // 3 bones and 40 new ones make 43; without c there are 2. A hook run twice would give 83, so
    // this also shows that the display entered once.
    EXPECT_EQ(armature->getBoneList().size(), row.adds ? 43u : 2u);
    // Two more walks, now over the changed list from its start.
    step(2);
    // Undoes the onEnter made by hand before the armature is released by the next remake.
    armature->onExit();
    armature->cleanup();
  }
}

TEST_F(Rig, InstantMovementsThatRepeatPlayOncePerUpdate) {
  struct Row {
    const char* what;
    std::function<void()> start;
  };
  const Row rows[] = {
      {"a looping list of one instant movement", [&] { anim->playWithNames({"stand"}); }},
      {"a looping list of two",
       [&] {
         anim->playWithNames({"stand", "stand"}, -1, true);
       }},
      {"a listener replaying it on completion",
       [&] {
         // The same loop by way of a script: play is called from inside the completion event of
         // the movement it starts.
         onMovement = [&](MovementEventType type, const std::string&) {
           if (type == COMPLETE) anim->play("stand");
         };
         anim->play("stand");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    remake();
    withinSeconds(20, row.what, [&] {
      row.start();
      // With the play at the call this makes 1 + 5 = 6 starts, each with its completion.
      step(5);
    });
    EXPECT_EQ(movements[START], 6) << "one at the call, then one an update";
    EXPECT_EQ(movements[COMPLETE], 6);
  }
}

TEST_F(Rig, EachLoopPassOfAnUpdateTellsItsEventsAndCompletion) {
  struct Row {
    float speed;
    int updates;
    int completions;
    int events;  // the frame at the start counts once
  };
  // "tick" is 1 frame long. At speed 1 an update makes one pass: 30 completions, and 30 events
  // after the one at the start. At speed 2 it makes two: 60 and 61. At 100 a single update would
  // make 100, and the bound on passes counts instead.
  const Row rows[] = {{1, 30, 30, 31}, {2, 30, 60, 61}, {100, 1, kMaxPassesPerUpdate, kMaxPassesPerUpdate + 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE("speed " + std::to_string(row.speed));
    remake();
    anim->setSpeedScale(row.speed);
    anim->play("tick", 0);
    step(row.updates);
    EXPECT_EQ(movements[LOOP_COMPLETE], row.completions);
    EXPECT_EQ(frameEvents, row.events);
  }
}

TEST_F(Rig, SpeedsThatWouldHangAFrameAreRefused) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    const char* what;
    std::function<void()> set;
  };
  const Row rows[] = {
      {"infinite speed scale", [&] { anim->setSpeedScale(inf); }},
      {"NaN speed scale", [&] { anim->setSpeedScale(std::nanf("")); }},
      {"negative speed scale", [&] { anim->setSpeedScale(-1); }},
      {"speed scale past the bound", [&] { anim->setSpeedScale(kMaxSpeedFactor * 2); }},
      {"infinite process scale", [&] { anim->setProcessScale(inf); }},
      {"process scale past the bound", [&] { bone("a")->getTween()->setProcessScale(kMaxProcessScale * 2); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    remake();
    anim->play("both", 0);
    // Opened after remake and play, so the one line expected below is the setter's.
    LogCapture log;
    row.set();
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FLOAT_EQ(anim->getSpeedScale(), 1);
    anim->setSpeedScale(1);
    // a goes from x 0 to 100 in 10 frames, so 5 frames at speed 1 give 50. A refused value that
    // had reached the tween would put it elsewhere.
    step(5);
    EXPECT_NEAR(bone("a")->getPositionX(), 50, 1e-3);
  }
  // A movement a script gave a scale of 1e12 plays at 1.
  remake();
  MovementData* tick = ArmatureDataManager::getInstance()->getAnimationData("rig")->getMovement("tick");
  // This is the manager's own data, which play reads: the change reaches an armature that already
  // exists, and it stays until set again.
  tick->scale = 1e12f;
  LogCapture log;
  withinSeconds(20, "a movement of scale 1e12", [&] {
    anim->play("tick", 0);
    step(3);
  });
  // Told once, at play, and not again in the 3 updates. At a scale of 1 each of those is one pass,
  // hence 3 completions.
  EXPECT_EQ(log.countContaining("\"tick\" has a scale of"), 1u);
  EXPECT_EQ(movements[LOOP_COMPLETE], 3);
  // A bone of speed 1e12 made by code (no file gives one) plays its last passes only.
  MovementBoneData* fast = MovementBoneData::create();
  fast->scale = 1e12f;
  fast->duration = 1;
  for (int index : {0, 1}) {
    FrameData* frame = FrameData::create();
    frame->frameID = index;
    // Frame 0 lasts the whole movement and frame 1, lasting 0, closes it. The event sits on frame
    // 0 alone, so a pass tells it once.
    frame->duration = 1 - index;
    if (index == 0) frame->strEvent = "tick";
    fast->addFrameData(frame);
  }
  // The passes of "tick" above have raised the count already.
  frameEvents = 0;
  withinSeconds(20, "a bone of speed 1e12", [&] {
    // Played on the tween itself, so the check that play makes on a movement's scale is not
    // involved and the bound on passes has to hold by itself.
    bone("a")->getTween()->play(fast, 0, 0, 1, 0);
    step(3);
  });
  EXPECT_GE(frameEvents, 3 * kMaxPassesPerUpdate);
  // With N passes an update, 3 updates tell at least 3N events. One more for each update and one
  // for the start are allowed: 3N + 4 at most.
  EXPECT_LE(frameEvents, 3 * (kMaxPassesPerUpdate + 1) + 1);
}

TEST_F(Rig, AParentCycleIsRefused) {
  struct Row {
    const char* what;
    std::function<void(Bone* p, Bone* q)> link;  // tries to hang p below q, q being below p
  };
  const Row rows[] = {
      {"setParentBone", [](Bone* p, Bone* q) { p->setParentBone(q); }},
      {"setParentBone to itself", [](Bone* p, Bone*) { p->setParentBone(p); }},
      {"addChildBone", [](Bone* p, Bone* q) { q->addChildBone(p); }},
      {"addChildBone of itself", [](Bone* p, Bone*) { p->addChildBone(p); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Bone* p = Bone::create("p");
    Bone* q = Bone::create("q");
    p->addChildBone(q);
    // Capture starts after the permitted link of q below p, so the one line counted is the
    // refusal.
    LogCapture log;
    row.link(p, q);
    EXPECT_EQ(log.lines.size(), 1u);
    // A refusal leaves both ends as they were: p still at the top, q still below it.
    EXPECT_EQ(p->getParentBone(), nullptr);
    EXPECT_EQ(q->getParentBone(), p);
    withinSeconds(20, std::string("a walk up after ") + row.what, [&] {
      Bone* r = Bone::create("r");
      // Hanging r below q, then s below r, makes the cycle check climb through q and p. Had the
      // refused link been half made, that climb might never end, hence the watchdog.
      q->addChildBone(r);
      r->addChildBone(Bone::create("s"));
    });
    drain();
  }
}

TEST_F(Rig, BonesAMovementDoesNotNameKeepTheirBindPose) {
  anim->play("both", 0);
  step(10);
  EXPECT_NEAR(bone("b")->getPositionX(), 150, 1e-3);
  anim->play("onlyA", 0);
  // No update lies between play and this check: the bone goes back when the movement starts. The
  // file gives b no position, so its bind pose is x 0.
  EXPECT_NEAR(bone("b")->getPositionX(), 0, 1e-3) << "back to the bind pose";
  // Jumps within the movement move its own bones only.
  anim->gotoAndPlay(2);
  for (int i = 0; i < 4; ++i) {
    step(1);
    EXPECT_NEAR(bone("b")->getPositionX(), 0, 1e-3) << "frame " << 3 + i;
    EXPECT_NEAR(bone("a")->getPositionX(), 3 + i, 1e-3) << "frame " << 3 + i;
  }
}

TEST_F(Rig, AMovementWithoutColourGivesTheDisplaysTheirOwnColourBack) {
  struct Row {
    const char* next;
    int blending;  // frames of the next movement's blend looked at half way
  };
  const Row rows[] = {{"plain", 0}, {"fadeOut", 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("tint, then ") + row.next);
    // No remake between the rows: the second one starts from the display as the first one left it.
    Node* display = bone("b")->getDisplayRenderNode();
    ASSERT_NE(display, nullptr);
    anim->play("tint", 0);
    step(1);
    EXPECT_EQ(display->getColor(), mirel2d::Color3B(255, 0, 0));
    EXPECT_EQ(display->getOpacity(), 128);
    anim->play(row.next);
    if (row.blending) {
      // 2 of the 4 blend frames: green and blue are half way from 0 to 255, which rounds to 128,
      // and red is 255 at both ends.
      step(row.blending / 2);
      EXPECT_EQ(display->getColor(), mirel2d::Color3B(255, 128, 128)) << "half way";
    }
    // For "fadeOut" 5 more updates end the blend and go on into the movement; for "plain" one is
    // enough.
    step(row.blending + 1);
    EXPECT_EQ(display->getColor(), mirel2d::Color3B::WHITE);
    EXPECT_EQ(display->getOpacity(), 255);
  }
}

TEST_F(Rig, ANodeTheBoneHangsBelowStaysWhereItWas) {
  Node* scene = Node::create();
  // Gives the armature a parent, so that being moved elsewhere would show.
  scene->addChild(armature);
  Armature* outer = Armature::create("outer");
  scene->addChild(outer);
  Bone* holder = outer->getBone("holder");
  Armature* inner = holder->getChildArmature();
  ASSERT_NE(inner, nullptr);
  struct Row {
    const char* what;
    std::function<void()> run;
    Node* node;  // stays with its parent
  };
  const Row rows[] = {
      {"a bone shown with its own armature",
       [&] {
         Bone* b = bone("b");
         b->addDisplay(armature, -1);
         // Showing the armature would make it a child of b, which it contains itself. Display 0
         // must stay the one shown.
         b->changeDisplayWithIndex(1, true);
         EXPECT_EQ(b->getDisplayManager()->getCurrentDisplayIndex(), 0);
         EXPECT_EQ(b->getChildArmature(), nullptr);
         // Takes the armature out of the display list again, so b does not keep it.
         b->removeDisplay(1);
       },
       armature},
      {"a bone hung below the armature it shows", [&] { inner->getBone("core")->addChildBone(holder); }, holder},
      {"a bone added to the armature it shows", [&] { inner->addBone(holder, ""); }, holder},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Read before the attempt: taking the node from its old parent and then refusing would fail
    // here.
    Node* parent = row.node->getParent();
    LogCapture log;
    row.run();
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(row.node->getParent(), parent);
  }
  // Refusal must also leave no entry in the bone list: a bone listed but not attached would be
  // found by its name.
  EXPECT_EQ(inner->getBone("holder"), nullptr);
  EXPECT_EQ(holder->getParentBone(), nullptr);
}

// Colours of an action file under easings that overshoot both ends: each
// channel holds at 0 or 255 where the curve leaves 0..1.
TEST_F(ArmatureTest, ActionFileColoursHoldAtTheirEndsUnderAnOvershootingEasing) {
  Node* root = Node::create();
  root->retain();
  Node* target = Node::create();
  // The tag by which the action file below names its node.
  target->setTag(5);
  root->addChild(target);
  rapidjson::Document doc;
  doc.Parse(R"({"actions": [{"name": "flash", "unittime": 0.1, "nodes": [{"tag": 5, "frames": [
      {"index": 0, "color": {"r": 0, "g": 255, "b": 0}, "tweenType": 27},
      {"index": 10, "color": {"r": 255, "g": 0, "b": 0}}]}]}]})");
  ActionManagerEx* manager = ActionManagerEx::getInstance();
  ASSERT_TRUE(manager->initWithDictionary("colours.json", doc, root, 0));
  // Found under the same file name that it was registered with.
  ASSERT_NE(manager->playActionByName("colours.json", "flash"), nullptr);
  auto* scheduler = mirel2d::Director::getInstance()->getScheduler();
  auto expected = [](int from, int to, float eased) {
    const float v = from + (to - from) * eased;
    // With eased at -0.1, red is 0 - 25.5 and holds at 0, while green is 255 + 25.5 and holds at
    // 255. Without the hold a channel stored in a byte could wrap round to the far end.
    return v <= 0 ? 0 : v >= 255 ? 255 : static_cast<int>(std::lround(v));
  };
  // 10 frames of 0.1 s last 1 s, so the time i * 0.02 is also the share of the way, from 0.02 to
  // 0.98. Both ends are left out.
  for (int i = 1; i < 50; ++i) {
    scheduler->update(0.02f);
    const float eased = mirel2d::tweenfunc::backEaseInOut(i * 0.02f);
    // One step of slack, as the action's summed time and i * 0.02 may round to different sides.
    EXPECT_NEAR(target->getColor().r, expected(0, 255, eased), 1) << "at " << i * 0.02f << " s";
    EXPECT_NEAR(target->getColor().g, expected(255, 0, eased), 1) << "at " << i * 0.02f << " s";
  }
  // The manager goes first, while the nodes its actions were made for are still alive.
  ActionManagerEx::destroyInstance();
  root->release();
}

}  // namespace
