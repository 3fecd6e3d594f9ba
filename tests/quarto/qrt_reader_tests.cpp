// The scene reader: what an accepted file builds and binds, what a refused
// one leaves behind (nothing but one log line), and sequences at exact frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "QuartoTestScenes.h"
#include "TestSupport.h"
#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "quarto/QRTAnimationManager.h"
#include "quarto/QRTReader.h"

using mirel2d::Node;
using mirel2d::Ref;
using mirelquarto::QRTAnimationManager;
using mirelquarto::QRTReader;

namespace {

// One frame at 60 per second, so times in a scene turn into frame counts: 0.25 s is 15 frames.
constexpr float kDt = 1.0f / 60.0f;

// An owner that resolves its own selectors and takes its outlets.
class Owner : public Ref, public mirelquarto::QRTSelectorResolver, public mirelquarto::QRTMemberVariableAssigner {
 public:
  // Records every name asked for, known or not, so a test can check the order of the lookups. The
  // casts turn Owner members into Ref member pointers, which is valid only while they are called
  // on an Owner.
  mirelquarto::SEL_MenuHandler onResolveQRTBlockSelector(Ref*, const char* name) override {
    resolved.push_back(name);
    if (std::string(name) == "onA:") return static_cast<mirelquarto::SEL_MenuHandler>(&Owner::onA);
    if (std::string(name) == "onB:") return static_cast<mirelquarto::SEL_MenuHandler>(&Owner::onB);
    return nullptr;
  }
  mirelquarto::SEL_QRTControlHandler onResolveQRTBlockControlSelector(Ref*, const char*) override { return nullptr; }
  // Stores the outlet name and the node's name as one string, so a single comparison shows that
  // the right node reached the right outlet. Returning true reports the outlet as taken.
  bool onAssignQRTOutletVariable(Ref*, const char* name, Node* node) override {
    outlets.push_back(std::string(name) + "=" + node->getName());
    return true;
  }
  void onA(Ref*) { calls.push_back("A"); }
  void onB(Ref*) { calls.push_back("B"); }
  // The first two lists fill while a file is read; calls fills only when an item is activated.
  std::vector<std::string> resolved, outlets, calls;
};

// Keeps each completion in order of arrival, so one reported twice shows up as an extra entry.
class Delegate : public mirelquarto::QRTAnimationManagerDelegate {
 public:
  void completedAnimationSequenceNamed(const char* name) override { completed.push_back(name); }
  std::vector<std::string> completed;
};

class Reader : public mirel2d_test::EngineTest {
 protected:
  void SetUp() override { director = mirel2d::Director::getInstance(); }
  // The sound player is set through a static call and outlives a test. The one in the sequence
  // test captures a local vector by reference, so it has to be gone before another test plays a
  // cue.
  void TearDown() override {
    mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
    mirelquarto::QRTAnimationManager::setSoundPlayer(nullptr);
    EngineTest::TearDown();
  }
  // The name "scene" given here is what the refusal test later looks for in the log prefix
  // "QRTReader: scene: ".
  Node* read(QRTReader& reader, const std::string& text, Ref* owner = nullptr) {
    return reader.readNodeGraphFromString(text, "scene", owner, mirel2d::Size(480, 320));
  }
  // Steps the action manager directly, so the time that passes is exactly n frames, whatever the
  // machine's speed.
  void frames(int n) {
    for (int i = 0; i < n; ++i) director->getActionManager()->update(kDt);
  }
  mirel2d::Director* director = nullptr;
};

TEST_F(Reader, BuildsTheTreeAndBindsOwnerCallbacksAndOutletsInFileOrder) {
  QRTReader reader;
  Owner owner;
  Node* root = read(reader, quarto_test::kTreeScene, &owner);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getName(), "root");
  ASSERT_EQ(root->getChildren().size(), 3u);
  auto* hero = dynamic_cast<mirel2d::Sprite*>(root->getChildByName("hero"));
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->getOpacity(), 200);
  EXPECT_EQ(owner.outlets, std::vector<std::string>({"hero=hero"}));
  EXPECT_EQ(owner.resolved, std::vector<std::string>({"onA:", "onB:"}));
  auto* menu = dynamic_cast<mirel2d::Menu*>(root->getChildren()[1]);
  ASSERT_NE(menu, nullptr);
  // Activated in the reverse of file order: getting B and then A shows that each item is tied to
  // its own selector, not merely to the order of binding.
  static_cast<mirel2d::MenuItem*>(menu->getChildByName("b"))->activate();
  static_cast<mirel2d::MenuItem*>(menu->getChildByName("a"))->activate();
  EXPECT_EQ(owner.calls, std::vector<std::string>({"B", "A"}));
  // Callback names and nodes are parallel lists in file order, so index 0 pairs "onA:" with item a
  // and index 1 pairs "onB:" with item b.
  ASSERT_EQ(reader.getOwnerCallbackNames().size(), 2u);
  EXPECT_EQ(reader.getOwnerCallbackNames()[1].asString(), "onB:");
  EXPECT_EQ(reader.getOwnerCallbackNodes().at(0)->getName(), "a");
  EXPECT_EQ(reader.getAnimationManager()->getDocumentControllerName(), "Doc");
  // The expected entry is the callback's target and name joined by a colon, from "document" and
  // "half" in the scene.
  EXPECT_EQ(reader.getAnimationManager()->getKeyframeCallbacks().at(0).asString(), "document:half");
}

TEST_F(Reader, MissingSpriteFrameLeavesTheSpriteEmptyWithOneLogLine) {
  QRTReader reader;
  mirel2d_test::LogCapture log;
  // A missing frame is not a refusal: the read still returns its root, and the log line is the
  // only sign of the problem.
  Node* root = read(reader, R"({"root": {"class": "Sprite", "properties": {"spriteFrame": "nowhere.png"}}})");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(static_cast<mirel2d::Sprite*>(root)->getTexture(), nullptr);
  EXPECT_EQ(log.countContaining("nowhere.png"), 1u);
}

// Runs "move" frame by frame up to its last frame, then over the chain into "back" and past its
// end, checking the values and the delegate's list at each stage.
TEST_F(Reader, ASequenceFollowsItsEasingThenChainsAndReportsEachCompletionOnce) {
  QRTReader reader;
  Delegate delegate;
  std::vector<std::string> sounds;
  QRTAnimationManager::setSoundPlayer([&](const mirelquarto::QRTSoundCue& cue) {
    // std::to_string(1.5f) gives "1.500000"; three characters of it leave "1.5", which is the form
    // compared below.
    sounds.push_back(cue.file + "@" + std::to_string(cue.pitch).substr(0, 3));
  });
  Node* root = read(reader, quarto_test::kTreeScene);
  ASSERT_NE(root, nullptr);
  root->onEnter();
  QRTAnimationManager* manager = reader.getAnimationManager();
  manager->setDelegate(&delegate);
  Node* hero = root->getChildByName("hero");
  manager->runAnimationsForSequenceNamed("move");
  // [frames run, expected x (100 t^2), visible]
  struct Row {
    int frames;
    float x;
    bool visible;
  };
  // Frames add up to 15, 30, 45 and 59. With an ease-in of rate 2, t = 0.25 gives 100 * 0.0625 =
  // 6.25, and 59/60 squared gives 96.694. The visible key at 0.5 s has taken effect by the second
  // row, and the rows stop one frame short of the 1 s end.
  const Row rows[] = {{15, 6.25f, true}, {15, 25.0f, false}, {15, 56.25f, false}, {14, 96.694f, false}};
  for (const Row& row : rows) {
    frames(row.frames);
    EXPECT_NEAR(hero->getPositionX(), row.x, 0.05f);
    EXPECT_EQ(hero->isVisible(), row.visible);
  }
  // The 60th frame reaches 1 s: "move" completes here, and the sequence it names as chained
  // starts.
  frames(1);
  EXPECT_EQ(sounds, std::vector<std::string>({"click.wav@1.5"}));
  EXPECT_EQ(delegate.completed, std::vector<std::string>({"move"}));
  frames(15);
  // Rotation goes from 0 to 90 in 0.5 s, which is 3 degrees a frame, so 15 frames give 45. The
  // tolerance of 3.1 allows one frame of shift at the handover.
  EXPECT_NEAR(hero->getRotation(), 45.0f, 3.1f) << "the chained sequence runs (within a frame)";
  // "move" left hero hidden and "back" has no visible channel, so true here can only come from the
  // value being restored when the chain moved on.
  EXPECT_TRUE(hero->isVisible()) << "properties the chained sequence leaves alone go back to their read values";
  // Together with the 15 before, 45 frames are 0.75 s, well past the 0.5 s of "back". It chains to
  // nothing, so no running name is left.
  frames(30);
  EXPECT_EQ(delegate.completed, std::vector<std::string>({"move", "back"}));
  EXPECT_EQ(manager->getLastCompletedSequenceName(), "back");
  EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
  root->onExit();
}

// Visibility does not blend: each key shows from its own time on.
TEST_F(Reader, VisibleKeysSwitchAtTheirTime) {
  QRTReader reader;
  Node* root = read(reader, R"({"sequences": [{"id": 0, "name": "blink", "duration": 1}], "root": {"class": "Node",
      "animated": {"0": {"visible": [{"time": 0, "value": false}, {"time": 0.5, "value": true},
                                     {"time": 0.75, "value": false}]}}}})");
  ASSERT_NE(root, nullptr);
  root->onEnter();
  reader.getAnimationManager()->runAnimationsForSequenceNamed("blink");
  // [frames run so far, visible]; a frame either side of each key for the clock's rounding.
  struct Row {
    int frames;
    bool visible;
  };
  // The keys at 0.5 s and 0.75 s fall on frames 30 and 45, hence the pairs 29 and 31, 44 and 46.
  // The last row stops at 59, before the sequence ends at 60.
  const Row rows[] = {{1, false}, {15, false}, {29, false}, {31, true}, {44, true}, {46, false}, {59, false}};
  int run = 0;
  for (const Row& row : rows) {
    // Rows hold running totals, so only the difference is stepped: 1, 14, 14, 2, 13, 2 and 13
    // frames. The rows must therefore stay in ascending order.
    frames(row.frames - run);
    run = row.frames;
    EXPECT_EQ(root->isVisible(), row.visible) << "after " << row.frames << " frames";
  }
  root->onExit();
}

TEST_F(Reader, ARootGivenToAManagerLivesAsLongAsTheManagerHoldsIt) {
  auto* manager = new QRTAnimationManager();
  manager->setRootNode(Node::create());
  // Emptying the pool drops the reference that Node::create left there, so from here on only the
  // manager's own reference keeps the node alive.
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
  ASSERT_NE(manager->getRootNode(), nullptr);
  // Writing to the node touches its memory, so a root that was already freed would show up under a
  // memory checker.
  manager->getRootNode()->setName("still here");
  manager->setRootNode(nullptr);
  manager->release();
}

// These readers work on the file being read; called with no read in progress they have to return
// false or an empty string, not reach for a document that isn't there.
TEST_F(Reader, OutsideAReadTheChannelReadersGiveNothing) {
  QRTReader reader;
  auto* seq = mirelquarto::QRTSequence::create();
  EXPECT_FALSE(reader.readSoundKeyframesForSeq(seq));
  EXPECT_FALSE(reader.readCallbackKeyframesForSeq(seq));
  EXPECT_EQ(reader.readUTF8(), "");
}

// Builds depth levels of children below an outer node, so depth + 1 nodes in all. For example,
// nested(1) gives {"class": "Node", "children": [{"class": "Node"}]}. The second loop closes one
// object and one list per level, and the final brace closes the outer node.
std::string nested(int depth) {
  std::string s = R"({"class": "Node")";
  for (int i = 0; i < depth; ++i) s += R"(, "children": [{"class": "Node")";
  for (int i = 0; i < depth; ++i) s += "}]";
  return s + "}";
}

std::string with_root(const std::string& root) { return R"({"root": )" + root + "}"; }
// The argument is pasted after a comma, so it must start with a key and bring no leading comma of
// its own.
std::string node_with(const std::string& rest) { return with_root(R"({"class": "Node", )" + rest + "}"); }
// Here the extra text follows the list directly, so it must begin with its own comma, as the
// auto-play row does.
std::string sequences(const std::string& list, const std::string& more = "") {
  return R"({"sequences": )" + list + more + R"(, "root": {"class": "Node"}})";
}

// [what, file text, part of the one log line]
struct Refusal {
  const char* what;
  std::string text;
  // Matched as a substring of the log line. It should be particular to the rule being tested, or a
  // file refused for some other reason would still pass.
  const char* because;
};

TEST_F(Reader, RefusesMalformedScenesWithOneLogLineAndNothingLeftBehind) {
  // Each row breaks one rule in an otherwise well-formed file, so the reason in the log is
  // unambiguous. The deep brackets are balanced, leaving depth as the only ground for refusal. In
  // the oversize row the padding alone is kMaxFileBytes long, so the text around it takes the
  // total over the limit.
  const Refusal rows[] = {
      {"truncated JSON", R"({"root": {"class": "Node")", "malformed JSON"},
      {"not an object", "[1, 2]", "one JSON object"},
      {"no root", "{}", "no \"root\""},
      {"unknown document key", R"({"root": {"class": "Node"}, "extra": 1})", "unknown key \"extra\""},
      {"unsupported version", R"({"version": 2, "root": {"class": "Node"}})", "version"},
      {"unknown class", with_root(R"({"class": "Widget"})"), "unknown class \"Widget\""},
      {"script layer without its loader", with_root(R"({"class": ""})"), "unknown class \"\""},
      {"unknown property", node_with(R"("properties": {"colour": [1, 2, 3]})"), "\"colour\" is unknown"},
      {"position of the wrong type", node_with(R"("properties": {"position": "10,20"})"), "\"position\""},
      {"opacity out of range", node_with(R"("properties": {"opacity": 300})"), "\"opacity\""},
      {"colour of two channels", node_with(R"("properties": {"color": [1, 2]})"), "\"color\""},
      {"visible as text", node_with(R"("properties": {"visible": "yes"})"), "\"visible\""},
      {"fractional tag", node_with(R"("properties": {"tag": 1.5})"), "\"tag\""},
      {"children not a list", node_with(R"("children": {})"), "\"children\""},
      {"outlet of no target", node_with(R"("memberVar": {"target": "nobody", "name": "x"})"), "memberVar"},
      {"block callback on a plain node",
       node_with(R"("callbacks": [{"selector": "f", "target": "owner", "kind": "block"}])"), "no block callbacks"},
      {"control callback on a menu item",
       with_root(R"({"class": "MenuItem", "callbacks": [{"selector": "f", "target": "owner", "kind": "control"}]})"),
       "no control callbacks"},
      {"callback of unknown kind", node_with(R"("callbacks": [{"selector": "f", "target": "owner", "kind": "x"}])"),
       "kind"},
      {"dangling chain", sequences(R"([{"id": 0, "name": "a", "duration": 1, "chainedSequenceId": 5}])"),
       "unknown sequence 5"},
      {"chain into itself", sequences(R"([{"id": 0, "name": "a", "duration": 1, "chainedSequenceId": 0}])"), "cycle"},
      {"chain cycle of two", sequences(R"([{"id": 0, "name": "a", "duration": 1, "chainedSequenceId": 1},
                     {"id": 1, "name": "b", "duration": 1, "chainedSequenceId": 0}])"),
       "cycle"},
      {"duplicate sequence id",
       sequences(R"([{"id": 0, "name": "a", "duration": 1}, {"id": 0, "name": "b", "duration": 1}])"), "unique"},
      {"auto-play of no sequence",
       sequences(R"([{"id": 0, "name": "a", "duration": 1}])", R"(, "autoPlaySequenceId": 4)"), "autoPlaySequenceId"},
      {"negative duration", sequences(R"([{"id": 0, "name": "a", "duration": -1}])"), "duration"},
      {"callback keyframe past the end",
       sequences(
           R"([{"id": 0, "name": "a", "duration": 1, "callbacks": [{"time": 2, "name": "f", "target": "owner"}]}])"),
       "callbacks of sequence"},
      {"animated unknown sequence", node_with(R"("animated": {"3": {"rotation": [{"time": 0, "value": 1}]}})"),
       "unknown sequence \"3\""},
      // An id wider than an int names no sequence: truncated, 4294967296 would be sequence 0.
      {"animated id past an int",
       R"({"sequences": [{"id": 0, "name": "a", "duration": 1}], "root": {"class": "Node",
           "animated": {"4294967296": {"rotation": [{"time": 0, "value": 1}]}}}})",
       "unknown sequence \"4294967296\""},
      {"animated id past a long",
       R"({"sequences": [{"id": 0, "name": "a", "duration": 1}], "root": {"class": "Node",
           "animated": {"18446744073709551616": {"rotation": [{"time": 0, "value": 1}]}}}})",
       "unknown sequence"},
      {"negative animated id",
       R"({"sequences": [{"id": 0, "name": "a", "duration": 1}], "root": {"class": "Node",
           "animated": {"-4294967296": {"rotation": [{"time": 0, "value": 1}]}}}})",
       "unknown sequence"},
      {"keyframe of the wrong shape",
       R"({"sequences": [{"id": 0, "name": "a", "duration": 1}], "root": {"class": "Node",
           "animated": {"0": {"position": [{"time": 0, "value": 5}]}}}})",
       "does not fit"},
      {"keyframe past any float",
       R"({"sequences": [{"id": 0, "name": "a", "duration": 1}], "root": {"class": "Node",
           "animated": {"0": {"opacity": [{"time": 0, "value": 1e300}]}}}})",
       "does not fit"},
      {"keyframes out of order",
       R"({"sequences": [{"id": 0, "name": "a", "duration": 1}], "root": {"class": "Node",
           "animated": {"0": {"rotation": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 2}]}}}})",
       "in order"},
      {"unknown easing",
       R"({"sequences": [{"id": 0, "name": "a", "duration": 1}], "root": {"class": "Node",
           "animated": {"0": {"rotation": [{"time": 0, "value": 1, "easing": "wobble"}]}}}})",
       "easing"},
      {"tag is not animatable",
       R"({"sequences": [{"id": 0, "name": "a", "duration": 1}], "root": {"class": "Node",
           "animated": {"0": {"tag": [{"time": 0, "value": 1}]}}}})",
       "cannot be animated"},
      {"nesting past the cap", with_root(nested(mirelquarto::QRTReaderLimits::kMaxDepth + 1)), "nesting deeper"},
      {"JSON nested a hundred thousand deep", std::string(100000, '[') + std::string(100000, ']'),
       "nested deeper than"},
      {"oversize text",
       R"({"root": {"class": "Node"}, "pad": ")" + std::string(mirelquarto::QRTReaderLimits::kMaxFileBytes, 'x') +
           "\"}",
       "larger than"},
  };
  // One reader serves all rows and has already accepted a scene. Each refusal must therefore leave
  // that scene's manager, callback lists and outlets as they were, not just avoid adding anything.
  QRTReader reader;
  Owner owner;
  ASSERT_NE(read(reader, quarto_test::kTreeScene, &owner), nullptr);
  QRTAnimationManager* before = reader.getAnimationManager();
  const size_t outlets = owner.outlets.size();
  for (const Refusal& row : rows) {
    // Objects left in the pool by earlier reads go before counting; freed later, they would lower
    // the count and could hide something this row leaves behind.
    mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
    const long live = Ref::liveCount();
    // Made anew for each row, so the single line expected below belongs to this row alone.
    mirel2d_test::LogCapture log;
    EXPECT_EQ(read(reader, row.text, &owner), nullptr) << row.what;
    // A fatal check, because the next lines index the first log entry.
    ASSERT_EQ(log.lines.size(), 1u) << row.what;
    EXPECT_NE(log.lines[0].find("QRTReader: scene: "), std::string::npos) << row.what << ": " << log.lines[0];
    EXPECT_NE(log.lines[0].find(row.because), std::string::npos) << row.what << ": " << log.lines[0];
    mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(Ref::liveCount(), live) << row.what << ": nothing of the refused file is left";
    // The same pointer as before the loop: a refused file must not replace the manager of the last
    // accepted one.
    EXPECT_EQ(reader.getAnimationManager(), before) << row.what;
    // The two names are "onA:" and "onB:" from the accepted tree scene.
    EXPECT_EQ(reader.getOwnerCallbackNames().size(), 2u) << row.what;
    EXPECT_EQ(owner.outlets.size(), outlets) << row.what;
  }
}

TEST_F(Reader, ResolutionScaleMultipliesPositionsSizesAndPositionKeyframes) {
  QRTReader::setResolutionScale(2.0f);
  QRTReader::setResolutionScale(-1.0f);  // refused: the scale stays
  QRTReader reader;
  Node* root = read(reader, R"({"sequences": [{"id": 0, "name": "a", "duration": 1}], "root": {"class": "Node",
      "properties": {"position": [3, 4], "contentSize": [5, 6]},
      "animated": {"0": {"position": [{"time": 0, "value": [10, 0]}]}}}})");
  // The scale is static, so it is put back before the first fatal check, which could leave the
  // test early and pass a scale of 2 on to later tests. It also means the sequence below plays at
  // scale 1, so its keyframe must have been scaled while being read.
  QRTReader::setResolutionScale(1.0f);
  ASSERT_NE(root, nullptr);
  // At scale 2 the position (3, 4) becomes (6, 8) and the width 5 becomes 10.
  EXPECT_EQ(root->getPosition(), mirel2d::Vec2(6, 8));
  EXPECT_EQ(root->getContentSize().width, 10);
  root->onEnter();
  reader.getAnimationManager()->runAnimationsForSequenceNamed("a");
  frames(2);
  // The only key is at time 0, so its value holds from there on: 10 read at scale 2 gives 20, not
  // the 6 that the node's own position has.
  EXPECT_FLOAT_EQ(root->getPositionX(), 20.0f);
  root->onExit();
}

}  // namespace
