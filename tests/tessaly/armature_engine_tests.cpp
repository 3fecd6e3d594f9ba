// Armatures from hand-written data files, stepped at 1/60 s: eased tweens,
// blending, event order, queues, colliders; refused files; asynchronous
// loads; attribute files and action files.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "2d/Node.h"
#include "ArmatureFixture.h"
#include "TestSupport.h"
#include "actions/ActionInstant.h"
#include "base/Scheduler.h"
#include "rapidjson/document.h"
#include "tessaly/TessalyTypes.h"
#include "tessaly/armature/DataReader.h"

using namespace mireltessaly;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;
using tessaly_test::ArmatureTest;
using tessaly_test::kDt;
using tessaly_test::writeFile;

namespace {

// One armature "hero": root at (10, 0), arm under it at (0, 20) with a
// contoured display. Movements: "walk" loops over 10 frames (arm x 0 -> 100,
// quadratic in, event "step" at 5); "wave" plays once over 4 frames (arm x
// 200) with event "end" at 4; "rest" holds arm x 0.
const char* kHero = R"({
  "version": 2,
  "armatures": [{"name": "hero", "bones": [
    {"name": "root", "x": 10},
    {"name": "arm", "parent": "root", "y": 20, "displays": [{"name": "arm.png"}]}]}],
  "animations": [{"name": "hero", "movements": [
    {"name": "walk", "duration": 10, "loop": true, "bones": [
      {"name": "arm", "frames": [{"index": 0, "x": 0, "tweenEasing": 4}, {"index": 5, "x": 25, "event": "step", "tweenEasing": 4},
                                 {"index": 10, "x": 100}]}]},
    {"name": "wave", "duration": 4, "loop": false, "durationTo": 4, "bones": [
      {"name": "arm", "frames": [{"index": 0, "x": 200}, {"index": 4, "x": 200, "event": "end"}]}]},
    {"name": "rest", "duration": 2, "loop": false, "bones": [{"name": "arm", "frames": [{"index": 0}]}]}]}],
  "textures": [{"name": "arm.png", "width": 20, "height": 10,
                "contours": [[{"x": 0, "y": 0}, {"x": 10, "y": 0}, {"x": 10, "y": 5}]]}]
})";

// Plays the "hero" file and keeps a single list of what both listeners hear, so that tests can
// check the order between movement and frame events. Movement events read "type:movement" and
// frame events "bone:event@origin/current".
class Armatures : public ArmatureTest {
 protected:
  void SetUp() override {
    load("hero.json", kHero, "hero");
    // An ASSERT inside load returns from load only; without this check SetUp would go on with a
    // null armature.
    if (HasFatalFailure()) return;
    anim = armature->getAnimation();
    anim->setMovementEventCallFunc([this](Armature* a, MovementEventType type, const std::string& id) {
      EXPECT_EQ(a, armature);
      // The event type is written as its number. In the expectations below 0 is a start, 1 a
      // completion and 2 the end of a loop.
      events.push_back(std::to_string(type) + ":" + id);
    });
    anim->setFrameEventCallFunc([this](Bone* bone, const std::string& name, int origin, int current) {
      events.push_back(bone->getName() + ":" + name + "@" + std::to_string(origin) + "/" + std::to_string(current));
    });
  }
  // One update of 1/60 s moves a movement on by one frame, so the argument counts movement frames
  // as long as no blending is under way.
  void step(int frames) {
    for (int i = 0; i < frames; ++i) armature->update(kDt);
  }
  // The arm's position relative to its parent bone: the root's own x of 10 is not part of it.
  float armX() { return armature->getBone("arm")->getPositionX(); }

  ArmatureAnimation* anim = nullptr;
  std::vector<std::string> events;
};

// The parent is checked twice, as a bone and as a scene node, because the bone tree must also be
// the node tree for transforms to pass down. An armature name that no file defined gives null
// instead of an empty armature.
TEST_F(Armatures, BuildsTheBoneTreeFromTheFile) {
  Bone* arm = armature->getBone("arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->getParentBone(), armature->getBone("root"));
  EXPECT_EQ(arm->getParent(), armature->getBone("root"));
  EXPECT_FLOAT_EQ(arm->getPositionY(), 20);
  EXPECT_EQ(armature->getVersion(), 2);
  EXPECT_EQ(anim->getMovementCount(), 3);
  EXPECT_NE(arm->getDisplayRenderNode(), nullptr);
  EXPECT_EQ(arm->getDisplayRenderNodeType(), CS_DISPLAY_SPRITE);
  EXPECT_EQ(Armature::create("nobody"), nullptr);
}

TEST_F(Armatures, MidTweenPoseIsTheEasedKeyFrameValue) {
  // The 0 asks for no blending, so frame counting starts with the first update.
  anim->play("walk", 0);
  step(2);
  // Quadratic in from 0 to 25 over frames 0..5: at frame 2, 25 * (2/5)^2.
  EXPECT_NEAR(armature->getBone("arm")->getTween()->getTweenData().x, 4.0f, 1e-3);
  step(5);  // frame 7: from 25 to 100 over 5..10, quadratic in at 2/5
  // Frame 7 is 2 of the 5 frames into the second segment, so the eased share is (2/5)^2 = 0.16 and
  // x is 25 + 75 * 0.16 = 37.
  EXPECT_NEAR(armX(), 25 + 75 * 0.16f, 1e-3);
}

// In 21 updates the 10-frame loop passes its event at 5 and 15 and its end at 10 and 20; update 21
// adds nothing. The frame number in the event is counted within the pass, so the second one reads
// 5 again and not 15.
TEST_F(Armatures, LoopingMovementEventsInOrder) {
  anim->play("walk", 0);
  step(21);
  std::vector<std::string> want = {"0:walk", "arm:step@5/5", "2:walk", "arm:step@5/5", "2:walk"};
  EXPECT_EQ(events, want);
  EXPECT_EQ(anim->getCurrentMovementID(), "walk");
}

TEST_F(Armatures, OneShotMovementBlendsThenCompletes) {
  anim->play("walk", 0);
  step(10);  // back at frame 0: arm x 0
  events.clear();
  anim->play("wave");  // its own durationTo: 4 frames of blending towards x 200
  step(2);
  // Blending goes from the pose at the switch, x 0, to the first key frame of "wave", x 200. Two
  // of four frames is halfway, hence 100.
  EXPECT_NEAR(armX(), 100, 1e-3);
  // The start event waits for the blending to end, so even "0:wave" is not there yet.
  EXPECT_TRUE(events.empty());
  // Two updates finish the blending and four play the movement, so this ends exactly on the last
  // frame. The frame event at 4 must come before the completion event of the same update.
  step(6);
  std::vector<std::string> want = {"0:wave", "arm:end@4/4", "1:wave"};
  EXPECT_EQ(events, want);
  EXPECT_TRUE(anim->isComplete());
  step(3);
  EXPECT_EQ(events.size(), 3u) << "nothing after completion";
}

TEST_F(Armatures, QueuePlaysEachMovementOnceInOrder) {
  // The 0 turns off the blending "wave" would otherwise have, and false makes the queue run once
  // instead of looping.
  anim->playWithNames({"rest", "wave"}, 0, false);
  // The two movements last 2 + 4 frames, so 12 updates leave room for the change from one to the
  // next.
  step(12);
  std::vector<std::string> starts;
  // Keeps only starts and completions. Frame events begin with the bone's name, so "arm:end@4/4"
  // is passed over.
  for (const std::string& e : events)
    if (e[0] == '0' || e[0] == '1') starts.push_back(e);
  std::vector<std::string> want = {"0:rest", "1:rest", "0:wave", "1:wave"};
  EXPECT_EQ(starts, want);
}

// "walk" loops and so never completes by itself: isComplete can only hold here because of the
// stop, made at the end of the first pass from inside the update that reports it. The remaining
// updates check that a stopped armature can still be stepped.
TEST_F(Armatures, ListenerMayStopTheArmatureFromAnEvent) {
  // Replaces the fixture's listener, so movement events are no longer recorded in this test.
  anim->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string&) {
    if (type == LOOP_COMPLETE) anim->stop();
  });
  anim->play("walk", 0);
  step(30);
  EXPECT_TRUE(anim->isComplete());
}

TEST_F(Armatures, ColliderVerticesFollowTheRotatedBone) {
  Bone* arm = armature->getBone("arm");
  armature->setPosition(100, 50);
  armature->getBone("root")->setRotation(90);
  // An update of zero time recomputes bone transforms and collider vertices from the new position
  // and rotation without moving any animation on.
  armature->update(0);
  ColliderDetector* detector = arm->getColliderDetector();
  ASSERT_NE(detector, nullptr);
  // The body comes from the contour of the texture "arm.png", which the arm's display names; its
  // three points give the three vertices.
  const auto& vertices = detector->getColliderBodyList().at(0)->getCalculatedVertexList();
  ASSERT_EQ(vertices.size(), 3u);
  // root at (110, 50) turned a quarter clockwise: its +y points along +x, its +x along -y.
  EXPECT_NEAR(vertices[0].x, 130, 1e-3);
  // The first contour point is the arm's origin, 20 up from the root. The turn sends that offset
  // along +x, so it lands at (110 + 20, 50).
  EXPECT_NEAR(vertices[0].y, 50, 1e-3);
  // The second point lies 10 further along the arm's x, which now points down: (130, 50 - 10).
  EXPECT_NEAR(vertices[1].x, 130, 1e-3);
  EXPECT_NEAR(vertices[1].y, 40, 1e-3);
}

// Bones of one 10-frame movement, x from 0 (frame 0) to 100 (frame 10),
// linear, event "hit" at frame 4: each with its own delay and speed scale.
// After f frames of the movement a bone shows its own frame
// (f - delay) * scale, wrapped when the movement loops, held at the ends
// when it plays once.
const char* kDelays = R"({
  "armatures": [{"name": "rig", "bones": [{"name": "plain"}, {"name": "late"}, {"name": "fast"},
                                          {"name": "early_slow"}]}],
  "animations": [{"name": "rig", "movements": [
    {"name": "loop", "duration": 10, "loop": true, "bones": [
      {"name": "plain", "frames": [{"index": 0}, {"index": 4, "x": 40, "event": "hit"}, {"index": 10, "x": 100}]},
      {"name": "late", "delay": 3, "frames": [{"index": 0}, {"index": 4, "x": 40, "event": "hit"}, {"index": 10, "x": 100}]},
      {"name": "fast", "scale": 2, "frames": [{"index": 0}, {"index": 4, "x": 40, "event": "hit"}, {"index": 10, "x": 100}]},
      {"name": "early_slow", "delay": -4, "scale": 0.5,
       "frames": [{"index": 0}, {"index": 4, "x": 40, "event": "hit"}, {"index": 10, "x": 100}]}]},
    {"name": "once", "duration": 10, "loop": false, "bones": [
      {"name": "plain", "frames": [{"index": 0}, {"index": 10, "x": 100}]},
      {"name": "late", "delay": 3, "frames": [{"index": 0}, {"index": 10, "x": 100}]},
      {"name": "fast", "scale": 2, "frames": [{"index": 0}, {"index": 10, "x": 100}]},
      {"name": "early_slow", "delay": -4, "scale": 0.5, "frames": [{"index": 0}, {"index": 10, "x": 100}]}]}]}]
})";

// Loads the rig whose bones differ only in delay and speed scale, and records which bone fired and
// at which frame the listener was told, in the order of the calls.
class BoneDelays : public ArmatureTest {
 protected:
  void SetUp() override {
    load("rig.json", kDelays, "rig");
    if (HasFatalFailure()) return;
    armature->getAnimation()->setFrameEventCallFunc([this](Bone* bone, const std::string&, int, int current) {
      hits.push_back(bone->getName() + "@" + std::to_string(current));
    });
  }
  // Reads the tween's value. As the key frames are linear from 0 to 100 over 10 frames, this is
  // ten times the bone's own frame.
  float x(const char* bone) { return armature->getBone(bone)->getTween()->getTweenData().x; }

  std::vector<std::string> hits;
};

TEST_F(BoneDelays, EachBoneShowsItsOwnFrameOfTheMovement) {
  struct Row {
    const char* movement;
    int frames;  // movement frames stepped
    const char* bone;
    float x;
  };
  // Loop rows wrap the bone's frame and "once" rows clamp it. For "late" after 2 frames, 2 - 3 =
  // -1 becomes 9 in the loop (x 90) but is held at 0 when played once (x 0). For "fast" after 6
  // frames of "once", 12 is held at 10, giving 100.
  const Row rows[] = {
      {"loop", 2, "plain", 20},       {"loop", 2, "late", 90},        // (2 - 3) wraps to frame 9
      {"loop", 2, "fast", 40},        {"loop", 2, "early_slow", 30},  // (2 + 4) / 2 = 3
      {"loop", 7, "plain", 70},       {"loop", 7, "late", 40},
      {"loop", 7, "fast", 40},         // 14 wraps to 4
      {"loop", 7, "early_slow", 55},   // 5.5
      {"loop", 14, "early_slow", 90},  // 9: a slow bone goes on across the movement's passes
      {"loop", 12, "late", 90},       {"once", 2, "late", 0},
      {"once", 5, "late", 20},                                         // held at frame 0 until its delay passed
      {"once", 6, "fast", 100},       {"once", 10, "early_slow", 70},  // fast ends early; the slow bone is at 7
      {"once", 10, "late", 70},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.movement) + " after " + std::to_string(row.frames) + " frames: " + row.bone);
    // Playing again starts the movement from its beginning, so the rows can share one armature and
    // do not depend on their order.
    armature->getAnimation()->play(row.movement, 0);
    for (int i = 0; i < row.frames; ++i) armature->update(kDt);
    EXPECT_NEAR(x(row.bone), row.x, 1e-2);
  }
}

TEST_F(BoneDelays, FrameEventsComeWhenTheBoneReachesTheirFrame) {
  // Twenty updates are two full passes. "early_slow" shows (f + 4) / 2, which is 4 at update 4
  // and, after a whole turn of its ten frames, only again at update 24, so it is heard once.
  armature->getAnimation()->play("loop", 0);
  for (int i = 0; i < 20; ++i) armature->update(kDt);
  // Two passes of the movement: plain at 4 and 14; late 3 frames after (7, 17);
  // fast twice a pass (2, 7, 12, 17); early_slow once every 20 frames, at 4.
  const std::vector<std::string> want = {"fast@2", "plain@4", "early_slow@4", "late@7", "fast@7",
                                         "fast@2", "plain@4", "late@7",       "fast@7"};
  // The number after "@" is the movement's frame within its pass, not the bone's own: "fast"
  // reaches its frame 4 at movement frame 2, and again at 7, where 14 wraps to 4. Bones that fire
  // in the same update come in file order, so "plain" precedes "early_slow" and "late" precedes
  // "fast".
  EXPECT_EQ(hits, want);
}

// [name, file text] of files that must load nothing.
struct Malformed {
  const char* name;
  const char* text;
};

// A bone made without init (as a script's `new` makes it) is whole: its
// display calls act on an empty display list.
TEST_F(EngineTest, ABoneMadeWithoutInitHasItsParts) {
  // Made with `new`, so the test holds its only reference and must release it at the end.
  auto* bone = new Bone();
  EXPECT_EQ(bone->getDisplayRenderNode(), nullptr);
  EXPECT_EQ(bone->getColliderDetector(), nullptr);
  // From here to the named display change the results do not matter: the calls must only get
  // through with no display at index 0 and none called "none".
  bone->getDisplayRenderNodeType();
  bone->updateColor();
  bone->updateZOrder();
  bone->removeDisplay(0);
  bone->changeDisplayWithIndex(0, true);
  bone->changeDisplayWithName("none", true);
  auto* display = mirel2d::Node::create();
  bone->addDisplay(display, 0);
  // Adding a display does not by itself settle which one is shown, so the test selects index 0
  // before asking for the rendered node.
  bone->changeDisplayWithIndex(0, true);
  EXPECT_EQ(bone->getDisplayRenderNode(), display);
  bone->release();
}

TEST(ArmatureFiles, MalformedFilesAreRefusedWholeWithOneLogLine) {
  // The cases run from bad syntax through wrong types and broken bone trees to values out of
  // range. A frame index of 5 lies past a duration of 4, and 1e39 is valid JSON but larger than
  // the greatest float, about 3.4e38. The last case pairs a valid armature with a bad texture: the
  // armature must not be kept either, which shows that a file is taken whole or not at all.
  const Malformed cases[] = {
      {"not JSON", "{\"armatures\": ["},
      {"not an object", "[1, 2]"},
      {"bone name of wrong type", R"({"armatures": [{"name": "a", "bones": [{"name": 3}]}]})"},
      {"number of wrong type", R"({"armatures": [{"name": "a", "bones": [{"name": "b", "x": "1"}]}]})"},
      {"unknown parent", R"({"armatures": [{"name": "a", "bones": [{"name": "b", "parent": "zz"}]}]})"},
      {"cycle",
       R"({"armatures": [{"name": "a", "bones": [{"name": "b", "parent": "c"}, {"name": "c", "parent": "b"}]}]})"},
      {"own parent", R"({"armatures": [{"name": "a", "bones": [{"name": "b", "parent": "b"}]}]})"},
      {"duplicate bone", R"({"armatures": [{"name": "a", "bones": [{"name": "b"}, {"name": "b"}]}]})"},
      {"negative duration", R"({"animations": [{"name": "a", "movements": [{"name": "m", "duration": -1}]}]})"},
      {"negative durationTo",
       R"({"animations": [{"name": "a", "movements": [{"name": "m", "duration": 1, "durationTo": -2}]}]})"},
      {"frame past the end", R"({"animations": [{"name": "a", "movements": [{"name": "m", "duration": 4,
          "bones": [{"name": "b", "frames": [{"index": 5}]}]}]}]})"},
      {"frames out of order", R"({"animations": [{"name": "a", "movements": [{"name": "m", "duration": 4,
          "bones": [{"name": "b", "frames": [{"index": 2}, {"index": 1}]}]}]}]})"},
      {"bone scale zero", R"({"animations": [{"name": "a", "movements": [{"name": "m", "duration": 4,
          "bones": [{"name": "b", "scale": 0, "frames": [{"index": 0}]}]}]}]})"},
      {"bone scale that would hang a frame", R"({"animations": [{"name": "a", "movements": [{"name": "m",
          "duration": 4, "bones": [{"name": "b", "scale": 1e12, "frames": [{"index": 0}]}]}]}]})"},
      {"movement scale past the bound",
       R"({"animations": [{"name": "a", "movements": [{"name": "m", "duration": 4, "scale": 101}]}]})"},
      {"number past any float", R"({"armatures": [{"name": "a", "bones": [{"name": "b", "x": 1e39}]}]})"},
      {"bone delay of wrong type", R"({"animations": [{"name": "a", "movements": [{"name": "m", "duration": 4,
          "bones": [{"name": "b", "delay": "2", "frames": [{"index": 0}]}]}]}]})"},
      {"display type unknown",
       R"({"armatures": [{"name": "a", "bones": [{"name": "b", "displays": [{"type": 9}]}]}]})"},
      {"contour not points", R"({"textures": [{"name": "t", "contours": [[1, 2]]}]})"},
      {"good armature, bad texture", R"({"armatures": [{"name": "good"}], "textures": [{"name": 1}]})"},
  };
  for (const Malformed& c : cases) {
    // A fresh manager per case, so that the emptiness checked below can only concern this file.
    ArmatureDataManager::destroyInstance();
    // Made inside the loop, so the line count starts at zero for each case.
    LogCapture log;
    EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo(writeFile("bad.json", c.text))) << c.name;
    EXPECT_EQ(log.lines.size(), 1u) << c.name;
    auto* manager = ArmatureDataManager::getInstance();
    EXPECT_TRUE(manager->getArmatureDatas().empty() && manager->getAnimationDatas().empty() &&
                manager->getTextureDatas().empty())
        << c.name;
  }
  ArmatureDataManager::destroyInstance();
  // These tests use no fixture, so no TearDown drains the pool for them.
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(ArmatureFiles, RemovingAFileForgetsItsRecords) {
  ArmatureDataManager::destroyInstance();
  auto* manager = ArmatureDataManager::getInstance();
  // The path is kept because removal must name the file by the same path that was used to add it.
  std::string path = writeFile("hero2.json", kHero);
  ASSERT_TRUE(manager->addArmatureFileInfo(path));
  // Shows that the record was there, so its absence after the removal means something.
  EXPECT_NE(manager->getTextureData("arm.png"), nullptr);
  manager->removeArmatureFileInfo(path);
  EXPECT_EQ(manager->getArmatureData("hero"), nullptr);
  EXPECT_EQ(manager->getTextureData("arm.png"), nullptr);
  ArmatureDataManager::destroyInstance();
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

// Bones "a" and "b" under "root", each with the event "hit" at frame 2 of the
// movement "go": one update queues both events, a's first.
const char* kTwins = R"({
  "version": 2,
  "armatures": [{"name": "twins", "bones": [
    {"name": "root"}, {"name": "a", "parent": "root"}, {"name": "b", "parent": "root"}]}],
  "animations": [{"name": "twins", "movements": [
    {"name": "go", "duration": 4, "loop": false, "bones": [
      {"name": "a", "frames": [{"index": 0}, {"index": 2, "event": "hit"}, {"index": 4}]},
      {"name": "b", "frames": [{"index": 0}, {"index": 2, "event": "hit"}, {"index": 4}]}]}]}],
  "textures": []
})";

// Has no SetUp of its own, as its test loads the file anew for each case.
class TwinBones : public ArmatureTest {};

// A frame-event listener that removes bones: the events queued in the same
// update for a bone it removed are dropped (the bone is never used after it
// went), those of bones still in the armature come.
TEST_F(TwinBones, BonesRemovedByAFrameEventListenerGetNoLaterEvents) {
  struct Case {
    const char* remove;  // by the first listener call; null: nothing
    bool recursive;
    std::vector<std::string> heard;
  };
  // The expectations follow from a's event being delivered first. Removing "b", or "root" with its
  // children, takes b out before its turn, so only a is heard. Removing "a" during its own event
  // leaves b in the armature, and b's event still comes.
  const Case cases[] = {
      {nullptr, false, {"a:hit", "b:hit"}},
      {"b", false, {"a:hit"}},
      {"root", true, {"a:hit"}},
      {"a", false, {"a:hit", "b:hit"}},
  };
  for (const Case& c : cases) {
    // load retains a new armature and overwrites the pointer, so the previous one is released
    // first. Setting it to null keeps TearDown from releasing it a second time if load fails.
    if (armature) armature->release();
    armature = nullptr;
    load("twins.json", kTwins, "twins");
    ASSERT_NE(armature, nullptr);
    std::vector<std::string> heard;
    ArmatureAnimation* anim = armature->getAnimation();
    anim->play("go", 0);
    // The lambda refers to locals of this pass of the loop. That holds because the armature is not
    // updated again after the pass ends.
    anim->setFrameEventCallFunc([&](Bone* bone, const std::string& name, int, int) {
      heard.push_back(bone->getName() + ":" + name);
      // Only the first event removes something; later ones are just recorded.
      if (!c.remove || heard.size() > 1) return;
      if (Bone* gone = armature->getBone(c.remove)) armature->removeBone(gone, c.recursive);
      // Draining the pool at once means a removed bone is not kept alive merely by a pending
      // autorelease while its event is still queued.
      mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
    });
    // Six updates run past the movement's 4 frames, so a late event would be heard too.
    for (int i = 0; i < 6; ++i) armature->update(kDt);
    EXPECT_EQ(heard, c.heard) << (c.remove ? c.remove : "nothing removed");
  }
}

// Records each progress call of an asynchronous load.
class ProgressProbe : public mirel2d::Ref {
 public:
  // Cuts the number to four characters without rounding: 1/3 gives "0.33" and 2/3, printed as
  // 0.666667, gives "0.66".
  void onProgress(float p) { calls->push_back(name + ":" + std::to_string(p).substr(0, 4)); }
  // Points to the fixture's list, which is not owned here and must be set before the first call.
  std::vector<std::string>* calls = nullptr;
  std::string name;
};

// Lets tests start background loads and then run the scheduler by hand, since progress reaches the
// probes only from there.
class AsyncLoads : public EngineTest {
 protected:
  // A probe whose progress calls are recorded in `calls` under `name`.
  template <class Probe = ProgressProbe>
  Probe* probe(const std::string& name) {
    // The caller owns the one reference from `new` and releases it when done. A count of 1
    // therefore means that the manager has let go.
    auto* made = new Probe();
    made->calls = &calls;
    made->name = name;
    return made;
  }
  // Frames of the main loop, 2 ms apart, until done() holds; a generous bound,
  // so that a slow worker only makes it take longer.
  void pumpUntil(const std::function<bool()>& done) {
    auto* scheduler = mirel2d::Director::getInstance()->getScheduler();
    // At 2 ms a turn, 2500 turns allow at least 5 seconds. Running out is not reported here: the
    // caller's own checks fail instead.
    for (int i = 0; i < 2500 && !done(); ++i) {
      scheduler->update(kDt);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  std::vector<std::string> calls;
};

// The middle file is broken on purpose. A failed load still counts as progress, so three requests
// report 1/3, 2/3 and 1 in the order asked, and the good files on either side of it are loaded.
TEST_F(AsyncLoads, ProgressComesInRequestOrderOnTheMainThread) {
  ArmatureDataManager::destroyInstance();
  auto* manager = ArmatureDataManager::getInstance();
  std::vector<ProgressProbe*> probes;
  const char* files[3][2] = {{"a", kHero}, {"b", "{bad"}, {"c", R"({"armatures": [{"name": "c"}]})"}};
  for (auto& f : files) {
    ProgressProbe* loading = probe(f[0]);
    manager->addArmatureFileInfoAsync(writeFile(std::string(f[0]) + ".json", f[1]), loading,
                                      static_cast<SEL_ProgressSelector>(&ProgressProbe::onProgress));
    // One reference is the test's and one the manager's, which keeps the target alive until its
    // call.
    EXPECT_EQ(loading->getReferenceCount(), 2u) << "retained until called";
    probes.push_back(loading);
  }
  // Holds even if the worker has already finished, as the results are handed over only in a
  // scheduler update.
  EXPECT_TRUE(calls.empty()) << "nothing before the main thread runs";
  pumpUntil([&] { return calls.size() >= 3; });
  std::vector<std::string> want = {"a:0.33", "b:0.66", "c:1.00"};
  EXPECT_EQ(calls, want);
  EXPECT_NE(manager->getArmatureData("hero"), nullptr);
  EXPECT_NE(manager->getArmatureData("c"), nullptr);
  // Each target's count is back to the test's own reference, so this release destroys the probe.
  for (ProgressProbe* probe : probes) {
    EXPECT_EQ(probe->getReferenceCount(), 1u) << "let go after its call";
    probe->release();
  }
  ArmatureDataManager::destroyInstance();
}

// Nesting no reader needs (it would overflow a recursive parser) is refused on
// the worker too: one log line naming the file, progress still reported.
TEST_F(AsyncLoads, DeeplyNestedFileIsRefusedWithItsName) {
  ArmatureDataManager::destroyInstance();
  auto* manager = ArmatureDataManager::getInstance();
  ProgressProbe* deep = probe("deep");
  // The brackets balance, so the depth of 120000 is the only reason to refuse the file.
  const std::string path = writeFile("deep.json", std::string(120000, '[') + std::string(120000, ']'));
  // In place before the request, so a message is caught however soon the load fails.
  LogCapture log;
  manager->addArmatureFileInfoAsync(path, deep, static_cast<SEL_ProgressSelector>(&ProgressProbe::onProgress));
  pumpUntil([&] { return !calls.empty(); });
  // A single request is all of the work, so even its refusal reports 1.00.
  EXPECT_EQ(calls, std::vector<std::string>{"deep:1.00"});
  // The text starts at the end of the file name, as the path before it varies with the temporary
  // directory and the process id.
  EXPECT_EQ(log.countContaining("deep.json\" is not JSON: JSON nested deeper than 512 levels"), 1u);
  deep->release();
  ArmatureDataManager::destroyInstance();
}

// The first load's progress callback destroys the manager: the loads left
// stop (their targets let go, never called) and nothing touches the manager.
class DestroyingProbe : public ProgressProbe {
 public:
  void onProgressDestroying(float p) {
    // Records first, so the call is on the list before the manager goes. The probe itself stays
    // alive through the test's own reference.
    onProgress(p);
    ArmatureDataManager::destroyInstance();
  }
};

TEST_F(AsyncLoads, AManagerDestroyedByAProgressCallbackStopsItsLoads) {
  ArmatureDataManager::destroyInstance();
  // Valid only until the first progress call; after the pumping the test uses the static functions
  // alone.
  auto* manager = ArmatureDataManager::getInstance();
  std::vector<ProgressProbe*> probes;
  const char* names[] = {"a", "b", "c"};
  // All three loads are requested before the scheduler first runs, so two are still waiting when
  // the manager is destroyed.
  for (const char* name : names) {
    DestroyingProbe* loading = probe<DestroyingProbe>(name);
    manager->addArmatureFileInfoAsync(writeFile(std::string("destroyed_") + name + ".json", kHero), loading,
                                      static_cast<SEL_ProgressSelector>(&DestroyingProbe::onProgressDestroying));
    probes.push_back(loading);
  }
  // Until the first load is reported and every target is let go.
  pumpUntil([&] {
    // Each count is 2 while its load is pending, so waiting for 1 covers the loads that are
    // dropped without a call.
    for (ProgressProbe* p : probes)
      if (p->getReferenceCount() != 1) return false;
    return !calls.empty();
  });
  // Only the first of three loads reports, as 1/3; "b" and "c" must not appear.
  EXPECT_EQ(calls, std::vector<std::string>{"a:0.33"});
  for (ProgressProbe* probe : probes) {
    EXPECT_EQ(probe->getReferenceCount(), 1u) << probe->name << " let go";
    probe->release();
  }
  ArmatureDataManager::destroyInstance();
}

TEST(Attributes, ParseAddsValuesAndDefaultsFillTheRest) {
  ComAttribute* attributes = ComAttribute::create();
  // Keeps the attributes beyond the pool's next drain; the release below pairs with it.
  attributes->retain();
  std::string path = writeFile("attrs.json", R"({"hp": 12, "speed": 2.5, "boss": true, "title": "Ogre"})");
  ASSERT_TRUE(attributes->parse(path));
  EXPECT_EQ(attributes->getInt("hp"), 12);
  EXPECT_FLOAT_EQ(attributes->getFloat("speed"), 2.5f);
  EXPECT_TRUE(attributes->getBool("boss"));
  EXPECT_EQ(attributes->getString("title"), "Ogre");
  EXPECT_EQ(attributes->getInt("missing", 7), 7);
  EXPECT_EQ(attributes->getString("missing", "none"), "none");
  // Starts after the good parse, so the one line counted belongs to the refused file.
  LogCapture log;
  // "hp" is valid and stands before the array that is not. It must still read 12 and not 1, which
  // shows that nothing is applied until the whole file has been accepted.
  EXPECT_FALSE(attributes->parse(writeFile("attrs_bad.json", R"({"hp": 1, "list": [1]})")));
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(attributes->getInt("hp"), 12) << "a refused file changes nothing";
  attributes->release();
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

// Numbers a float holds are read; one past the float range refuses the file.
TEST(Attributes, NumbersBeyondAFloatRefuseTheFile) {
  struct Case {
    const char* text;
    bool read;
  } cases[] = {
      {R"({"speed": 3.4e38})", true},
      {R"({"speed": -3.4e38})", true},
      {R"({"speed": 1e39})", false},
      {R"({"speed": -1e300})", false},
  };
  // Gives each case a file name of its own.
  int file = 0;
  for (const Case& c : cases) {
    ComAttribute* attributes = ComAttribute::create();
    LogCapture log;
    EXPECT_EQ(attributes->parse(writeFile("attrs_range" + std::to_string(file++) + ".json", c.text)), c.read) << c.text;
    EXPECT_EQ(log.lines.size(), c.read ? 0u : 1u) << c.text;
    // An accepted value is finite because it fits in a float, and a refused file leaves the
    // default 0. An infinity would mean that the range check came after the narrowing.
    EXPECT_TRUE(std::isfinite(attributes->getFloat("speed", 0))) << c.text;
  }
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

// Records what reaches the audio engine.
class RecordingAudio : public AudioBackend {
 public:
  // Calls in the order they arrive, with file names and loop flags where the backend gets them.
  // The getters return fixed values and leave no entry.
  std::vector<std::string> calls;
  void note(const std::string& call) { calls.push_back(call); }
  void end() override { note("end"); }
  void preloadBackgroundMusic(const char* f) override { note(std::string("preloadMusic ") + f); }
  void playBackgroundMusic(const char* f, bool loop) override {
    note(std::string("playMusic ") + f + (loop ? " loop" : ""));
  }
  void stopBackgroundMusic(bool release) override { note(release ? "stopMusic release" : "stopMusic"); }
  void pauseBackgroundMusic() override { note("pauseMusic"); }
  void resumeBackgroundMusic() override { note("resumeMusic"); }
  void rewindBackgroundMusic() override { note("rewindMusic"); }
  bool willPlayBackgroundMusic() override { return true; }
  bool isBackgroundMusicPlaying() override { return false; }
  float getBackgroundMusicVolume() override { return 0.5f; }
  void setBackgroundMusicVolume(float) override { note("musicVolume"); }
  float getEffectsVolume() override { return 0.25f; }
  void setEffectsVolume(float) override { note("effectsVolume"); }
  unsigned int playEffect(const char* f, bool loop) override {
    note(std::string("playEffect ") + f + (loop ? " loop" : ""));
    // A fixed id, so the test can tell that it comes back through ComAudio unchanged.
    return 7;
  }
  void pauseEffect(unsigned int) override { note("pauseEffect"); }
  void pauseAllEffects() override { note("pauseAllEffects"); }
  void resumeEffect(unsigned int) override { note("resumeEffect"); }
  void resumeAllEffects() override { note("resumeAllEffects"); }
  void stopEffect(unsigned int id) override { note("stopEffect " + std::to_string(id)); }
  void stopAllEffects() override { note("stopAllEffects"); }
  void preloadEffect(const char* f) override { note(std::string("preloadEffect ") + f); }
  void unloadEffect(const char* f) override { note(std::string("unloadEffect ") + f); }
};

TEST(Audio, ComAudioForwardsItsFileAndLoopFlag) {
  RecordingAudio audio;
  // The backend is a local object handed over by pointer, so it must be taken out again before the
  // test returns.
  ComAudio::setBackend(&audio);
  ComAudio* com = ComAudio::create();
  com->setFile("theme.ogg");
  com->setLoop(true);
  com->start();
  com->playBackgroundMusic("other.ogg");
  EXPECT_EQ(com->playEffect(), 7u);
  com->stopEffect(7);
  com->stop();
  // start and playEffect without arguments use the component's file and loop flag. A file passed
  // directly plays without the flag, although setLoop(true) is in force. stop ends the music and
  // does not ask for its release.
  std::vector<std::string> want = {"playMusic theme.ogg loop", "playMusic other.ogg", "playEffect theme.ogg loop",
                                   "stopEffect 7", "stopMusic"};
  EXPECT_EQ(audio.calls, want);
  EXPECT_FLOAT_EQ(com->getEffectsVolume(), 0.25f);
  ComAudio::setBackend(nullptr);
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

// Needs nothing beyond the engine fixture, whose director supplies the scheduler that moves the
// actions.
class Actions : public EngineTest {};

TEST_F(Actions, AnActionFileMovesItsNodeOverTime) {
  mirel2d::Node* root = mirel2d::Node::create();
  // Held by the test itself, because the manager is given this tree to look for nodes in.
  root->retain();
  mirel2d::Node* target = mirel2d::Node::create();
  // The file names nodes by tag, so this must match the "tag": 5 below.
  target->setTag(5);
  root->addChild(target);
  rapidjson::Document doc;
  doc.Parse(R"({"actions": [{"name": "slide", "unittime": 0.1, "nodes": [{"tag": 5, "frames": [
      {"index": 0, "position": {"x": 0, "y": 0}, "opacity": 255},
      {"index": 10, "position": {"x": 100, "y": 50}, "opacity": 55}]}]}]})");
  auto* manager = ActionManagerEx::getInstance();
  // Loaded as "ui/actions.json" but asked for as "actions.json" from here on: actions are looked
  // up by file name without the folder. The 3 is the version number read back next.
  ASSERT_TRUE(manager->initWithDictionary("ui/actions.json", doc, root, 3));
  EXPECT_EQ(manager->getTessalyVersionNumber(), 3);
  bool ended = false;
  ActionObject* action =
      manager->playActionByName("actions.json", "slide", mirel2d::CallFunc::create([&] { ended = true; }));
  ASSERT_NE(action, nullptr);
  // The last frame index times the unit time: 10 * 0.1 s = 1 s.
  EXPECT_NEAR(action->getTotalTime(), 1.0f, 1e-5);
  auto* scheduler = mirel2d::Director::getInstance()->getScheduler();
  // A quarter of the second, so each value is a quarter of the way: x 25, y 12.5 and opacity 255 -
  // 200 / 4 = 205.
  scheduler->update(0.25f);
  EXPECT_NEAR(target->getPositionX(), 25, 1e-3);
  EXPECT_NEAR(target->getPositionY(), 12.5f, 1e-3);
  EXPECT_EQ(target->getOpacity(), 205);
  // Brings the total to 1.25 s, past the end. The node must stop at the last frame's x of 100, and
  // the callback runs once the action is over.
  scheduler->update(1.0f);
  EXPECT_NEAR(target->getPositionX(), 100, 1e-3);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(action->isPlaying());
  EXPECT_EQ(manager->getActionByName("actions.json", "nothing"), nullptr);

  rapidjson::Document bad;
  // A tag given as text is refused with one log line, like the malformed armature files.
  bad.Parse(R"({"actions": [{"name": "x", "nodes": [{"tag": "five"}]}]})");
  LogCapture log;
  EXPECT_FALSE(manager->initWithDictionary("bad.json", bad, root, 0));
  EXPECT_EQ(log.lines.size(), 1u);
  // The manager goes first, while the nodes its actions move are still held by root.
  ActionManagerEx::destroyInstance();
  root->release();
}

}  // namespace
