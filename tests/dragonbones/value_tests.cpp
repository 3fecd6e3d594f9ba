// The export's loosely typed values (each reader over every JSON type), frame
// actions that fade their animation in (on the armature, on a slot's child
// armature, on every child armature of a bone) and curve samples cut to four
// decimals. Expected values are worked out by hand in the comments.
#include <cmath>

#include "Doubles.h"
#include "dragonBones/JsonValues.h"

using namespace dbtest;

namespace {

// One object {"k": <literal>} ("{}" for a missing key).
rapidjson::Document holder(const std::string& literal) {
  rapidjson::Document doc;
  doc.Parse(literal.empty() ? "{}" : ("{\"k\":" + literal + "}").c_str());
  EXPECT_TRUE(doc.IsObject()) << literal;
  return doc;
}

// Runs a reader; "refused" when it throws.
template <class Read>
std::string outcome(const std::string& literal, Read read) {
  rapidjson::Document doc = holder(literal);
  try {
    return read(doc);
  } catch (const json::JsonValueError& e) {
    EXPECT_NE(e.message.find("\"k\""), std::string::npos) << e.message;
    return "refused";
  }
}

// A literal ("" = the key is missing) and the reader's outcome as text.
struct Case {
  const char* literal;
  const char* want;
};

template <class Read>
void checkTable(const std::vector<Case>& cases, Read read) {
  for (const Case& c : cases) EXPECT_EQ(outcome(c.literal, read), c.want) << c.literal;
}

TEST(DragonBonesValues, BooleansTakeEveryScalar) {
  struct BooleanCase {
    const char* literal;
    const char* withTrueFallback;
    const char* withFalseFallback;
  } cases[] = {
      {"", "true", "false"},           {"true", "true", "true"},
      {"false", "false", "false"},     {"null", "false", "false"},
      {"1", "true", "true"},           {"0", "false", "false"},
      {"-2.5", "true", "true"},        {"0.0", "false", "false"},
      {"\"false\"", "false", "false"}, {"\"0\"", "false", "false"},
      {"\"NaN\"", "false", "false"},   {"\"\"", "false", "false"},
      {"\"null\"", "false", "false"},  {"\"undefined\"", "false", "false"},
      {"\"true\"", "true", "true"},    {"\"1\"", "true", "true"},
      {"\"False\"", "true", "true"},  // only the exact spellings are false
      {"\" 0\"", "true", "true"},      {"\"no\"", "true", "true"},
      {"{}", "refused", "refused"},    {"[]", "refused", "refused"},
  };
  for (const BooleanCase& c : cases) {
    for (bool fallback : {true, false}) {
      const std::string got = outcome(c.literal, [&](const rapidjson::Value& v) -> std::string {
        return json::boolean(v, "k", fallback) ? "true" : "false";
      });
      EXPECT_EQ(got, fallback ? c.withTrueFallback : c.withFalseFallback) << c.literal << " fallback " << fallback;
    }
  }
}

TEST(DragonBonesValues, NumbersTakeNumbersTextAndBooleans) {
  // Printed with %g.
  checkTable(
      {
          {"", "7"},  // the fallback
          {"null", "7"},
          {"12", "12"},
          {"-0.5", "-0.5"},
          {"true", "1"},
          {"false", "0"},
          {"\"NaN\"", "7"},
          {"\"12\"", "12"},
          {"\" 12 \"", "12"},
          {"\"\\t-2.5\\n\"", "-2.5"},
          {"\"1e3\"", "1000"},
          {"\"+4\"", "4"},
          {"\".5\"", "0.5"},
          {"\"5.\"", "5"},
          {"\"0x1A\"", "26"},
          {"\"0b101\"", "5"},
          {"\"0o17\"", "15"},
          {"\"\"", "0"},
          {"\"   \"", "0"},
          {"\"abc\"", "0"},
          {"\"12px\"", "0"},
          {"\"1,5\"", "0"},
          {"\"1e\"", "0"},
          {"\"-0x10\"", "0"},  // a sign before a prefix is no number
          {"\"nan\"", "0"},
          {"\"Infinity\"", "refused"},
          {"\"1e300\"", "refused"},
          {"1e300", "refused"},
          {"{}", "refused"},
          {"[1]", "refused"},
      },
      [](const rapidjson::Value& v) -> std::string {
        char text[32];
        std::snprintf(text, sizeof text, "%g", json::number(v, "k", 7.f));
        return text;
      });
}

TEST(DragonBonesValues, WholeNumbersTakeTheSameFormsButNoFractions) {
  checkTable({{"", "-3"},
              {"4", "4"},
              {"\"4\"", "4"},
              {"true", "1"},
              {"\"x\"", "0"},
              {"2.5", "refused"},
              {"\"2.5\"", "refused"}},
             [](const rapidjson::Value& v) { return std::to_string(json::integer(v, "k", -3)); });
}

TEST(DragonBonesValues, StringsTakeTextNumbersAndBooleans) {
  checkTable(
      {
          {"", "fallback"},
          {"null", "fallback"},
          {"\"abc\"", "abc"},
          {"\"\"", ""},
          {"12", "12"},
          {"-3", "-3"},
          {"0.5", "0.5"},
          {"0.1", "0.1"},
          {"1.25e-3", "0.00125"},
          {"1.5e-7", "1.5e-7"},
          {"123456789012", "123456789012"},
          {"1e21", "1e+21"},
          {"2.5e22", "2.5e+22"},
          {"-0", "0"},
          {"true", "true"},
          {"false", "false"},
          {"{}", "refused"},
          {"[\"a\"]", "refused"},
      },
      [](const rapidjson::Value& v) { return json::string(v, "k", "fallback"); });
}

// A small armature whose keys are written with the types under test.
std::string typedArmature(const std::string& yes, const std::string& no, const std::string& ten,
                          const std::string& ikName) {
  return R"({"frameRate":"10","name":"typed","version":"5.5","armature":[{"name":"arm","frameRate":10,
    "bone":[{"name":"root"},{"name":"upper","parent":"root","length":)" +
         ten + R"(,"inheritRotation":)" + no + R"(,"inheritScale":)" + yes + R"(},
      {"name":"lower","parent":"upper","length":20,"inheritReflection":)" +
         no + R"(,"transform":{"x":)" + ten + R"(,"skY":"90"}},{"name":"target","parent":"root"},
      {"name":7,"parent":"root"}],
    "slot":[{"name":"a","parent":7,"displayIndex":"0","z":"1"}],
    "ik":[{"name":)" +
         ikName + R"(,"bone":"lower","target":"target","chain":"1","bendPositive":)" + no + R"(,"weight":"0.5"}],
    "animation":[{"name":"idle","duration":"4","playTimes":"0","fadeInTime":"0.25",
      "ik":[{"name":)" +
         ikName + R"(,"frame":[{"duration":4,"bendPositive":)" + yes + R"(}]}],
      "bone":[{"name":"upper","frame":[{"duration":"4","tweenEasing":"0","transform":{"x":"5"}}]}]}]}]})";
}

TEST(DragonBonesValues, AFileWithLooselyTypedKeysReadsAsTheEditorMeantIt) {
  struct Case {
    const char* what;
    const char *yes, *no, *ten, *ikName;
  } cases[] = {
      {"booleans as text (the 5.5 export)", "\"true\"", "\"false\"", "\"10\"", "\"arm\""},
      {"booleans as numbers", "1", "0", "10", "\"arm\""},
      {"other spellings", "\"yes\"", "\"0\"", "\" 1e1 \"", "\"arm\""},
      {"booleans as JSON booleans", "true", "false", "10.0", "\"arm\""},
  };
  for (const Case& c : cases) {
    LogCapture log;
    TestFactory factory;
    const std::string text = typedArmature(c.yes, c.no, c.ten, c.ikName);
    DragonBonesData* data = factory.parseDragonBonesData(text.c_str(), "typed");
    ASSERT_NE(data, nullptr) << c.what << ": " << (log.lines.empty() ? "" : log.lines.back());
    EXPECT_TRUE(log.lines.empty()) << c.what;
    EXPECT_EQ(data->frameRate, 10u) << c.what;
    ArmatureData* arm = data->getArmature("arm");
    EXPECT_FLOAT_EQ(arm->getBone("upper")->length, 10.f) << c.what;
    EXPECT_FALSE(arm->getBone("upper")->inheritRotation) << c.what;
    EXPECT_TRUE(arm->getBone("upper")->inheritScale) << c.what;
    EXPECT_FALSE(arm->getBone("lower")->inheritReflection) << c.what;
    EXPECT_FLOAT_EQ(arm->getBone("lower")->transform.x, 10.f) << c.what;
    EXPECT_NEAR(arm->getBone("lower")->transform.skewY, PI / 2, 1e-6) << c.what;
    ASSERT_NE(arm->getBone("7"), nullptr) << c.what;
    EXPECT_EQ(arm->getSlot("a")->parent, arm->getBone("7")) << c.what;
    EXPECT_EQ(arm->getSlot("a")->zOrder, 1) << c.what;
    const IKConstraintData* ik = arm->getConstraint("arm");
    ASSERT_NE(ik, nullptr) << c.what;
    EXPECT_FALSE(ik->bendPositive) << c.what;
    EXPECT_FLOAT_EQ(ik->weight, 0.5f) << c.what;
    EXPECT_EQ(ik->root, arm->getBone("upper")) << c.what;
    AnimationData* idle = arm->getAnimation("idle");
    EXPECT_EQ(idle->frameCount, 4u) << c.what;
    EXPECT_EQ(idle->playTimes, 0u) << c.what;
    EXPECT_FLOAT_EQ(idle->fadeInTime, 0.25f) << c.what;
    ASSERT_EQ(idle->ikTimelines.at("arm").size(), 1u) << c.what;
    EXPECT_TRUE(idle->ikTimelines.at("arm")[0].bendPositive) << c.what;
    const auto& translate = idle->getBoneTimeline("upper")->translateFrames;
    ASSERT_EQ(translate.size(), 1u) << c.what;
    EXPECT_EQ(translate[0].tweenType, TweenType::Line) << c.what;
    EXPECT_FLOAT_EQ(translate[0].x, 5.f) << c.what;
    // It builds and plays.
    Armature* armature = factory.buildArmature("arm", "typed");
    ASSERT_NE(armature, nullptr) << c.what;
    armature->getAnimation()->play("idle");
    armature->advanceTime(0.1f);
    armature->dispose();
  }
}

TEST(DragonBonesValues, AWrongStructureIsRefusedWithTheKeyAndLeavesNothing) {
  struct Case {
    const char *what, *yes, *no, *ten, *ikName, *key;
  } cases[] = {
      {"a boolean as an object", "{}", "false", "10", "\"arm\"", "\"inheritScale\""},
      {"a boolean as a list", "true", "[false]", "10", "\"arm\"", "\"inheritRotation\""},
      {"a number as a list", "true", "false", "[10]", "\"arm\"", "\"length\""},
      {"a number as an object", "true", "false", "{\"v\":10}", "\"arm\"", "\"length\""},
      {"a name as a list", "true", "false", "10", "[\"arm\"]", "\"name\""},
  };
  for (const Case& c : cases) {
    LogCapture log;
    TestFactory factory;
    const std::string text = typedArmature(c.yes, c.no, c.ten, c.ikName);
    EXPECT_EQ(factory.parseDragonBonesData(text.c_str(), "broken"), nullptr) << c.what;
    ASSERT_EQ(log.lines.size(), 1u) << c.what;
    EXPECT_NE(log.lines[0].find("\"broken\""), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.key), std::string::npos) << log.lines[0];
    EXPECT_EQ(factory.getDragonBonesData("broken"), nullptr) << c.what;
    EXPECT_EQ(factory.getDragonBonesData("typed"), nullptr) << c.what;
  }
}

// ---- frame actions

// "kid": hand keyed at x 0 ("idle") or 100 -> 200 over 1 s ("jump", fade-in 0.1 s).
// "hero": the same hand, and three slots showing a kid: s1 and s2 on bone
// "holder", s3 on bone "other". Hero animations key hand at 0 and, at frame 5
// (0.5 s), play "leap" (its own, like kid's jump), "jump" on s1's kid, or
// "jump" on the kids of holder's slots.
const char* const kActions = R"({"frameRate":10,"name":"acts","version":"5.5","armature":[
  {"name":"kid","frameRate":10,"bone":[{"name":"root"},{"name":"hand","parent":"root"}],
   "animation":[
    {"name":"idle","duration":10,"playTimes":0,"bone":[{"name":"hand","frame":[{"duration":10,"transform":{}}]}]},
    {"name":"jump","duration":10,"playTimes":0,"fadeInTime":0.1,"bone":[{"name":"hand","frame":[
      {"duration":10,"tweenEasing":0,"transform":{"x":100}},{"duration":0,"transform":{"x":200}}]}]}]},
  {"name":"hero","frameRate":10,
   "bone":[{"name":"root"},{"name":"hand","parent":"root"},{"name":"holder","parent":"root"},
     {"name":"other","parent":"root"}],
   "slot":[{"name":"s1","parent":"holder"},{"name":"s2","parent":"holder"},{"name":"s3","parent":"other"}],
   "skin":[{"slot":[{"name":"s1","display":[{"type":"armature","name":"kid"}]},
     {"name":"s2","display":[{"type":"armature","name":"kid"}]},
     {"name":"s3","display":[{"type":"armature","name":"kid"}]}]}],
   "animation":[
    {"name":"self","duration":10,"playTimes":0,"bone":[{"name":"hand","frame":[{"duration":10,"transform":{}}]}],
     "frame":[{"duration":5},{"duration":5,"action":"leap"}]},
    {"name":"slot","duration":10,"playTimes":0,"bone":[{"name":"hand","frame":[{"duration":10,"transform":{}}]}],
     "frame":[{"duration":5},{"duration":5,"actions":[{"gotoAndPlay":"jump","slot":"s1"}]}]},
    {"name":"bone","duration":10,"playTimes":0,"bone":[{"name":"hand","frame":[{"duration":10,"transform":{}}]}],
     "frame":[{"duration":5},{"duration":5,"actions":[{"type":"play","name":"jump","bone":"holder"}]}]},
    {"name":"leap","duration":10,"playTimes":0,"fadeInTime":0.1,"bone":[{"name":"hand","frame":[
      {"duration":10,"tweenEasing":0,"transform":{"x":100}},{"duration":0,"transform":{"x":200}}]}]}]}]})";

// Steps of 0.04 s: the playhead passes 0.5 s in step 13, so the action runs
// as step 14 begins. The target fades in over 0.1 s with its playhead held
// at 0 (x 100) while the old animation (x 0) fades out over the same time:
// step 14 weighs it 0.4 (x 40), step 15 0.8 (x 80); step 16 ends the fade
// (0.12 s >= 0.1 s) and lets the playhead run 0.04 s: x 104; step 17 x 108.
// Playing it at once instead would give 104 in step 14.
const float kFadedIn[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 80, 104, 108};

float handX(Armature* armature) {
  for (Bone* bone : armature->getBones()) {
    if (bone->name == "hand") return bone->globalTransformMatrix->tx;
  }
  ADD_FAILURE() << "no hand";
  return NAN;
}

Armature* kidOf(Armature* hero, const char* slot) { return hero->getSlot(slot)->getChildArmature(); }

TEST(DragonBonesActions, FrameActionsFadeInTheirAnimation) {
  struct Case {
    const char* animation;
    bool hero, s1, s2, s3;  // which hands follow the fade (the others stay at 0)
  } cases[] = {
      {"self", true, false, false, false},
      {"slot", false, true, false, false},
      {"bone", false, true, true, false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    TestFactory factory;
    ASSERT_NE(factory.parseDragonBonesData(kActions, "acts"), nullptr);
    Armature* hero = factory.buildArmature("hero", "acts");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(kidOf(hero, "s3"), nullptr);
    hero->getAnimation()->play(c.animation);
    for (int step = 1; step <= 17; ++step) {
      hero->advanceTime(0.04f);
      const float faded = kFadedIn[step - 1];
      EXPECT_NEAR(handX(hero), c.hero ? faded : 0.f, 1e-3) << c.animation << " step " << step;
      EXPECT_NEAR(handX(kidOf(hero, "s1")), c.s1 ? faded : 0.f, 1e-3) << c.animation << " step " << step;
      EXPECT_NEAR(handX(kidOf(hero, "s2")), c.s2 ? faded : 0.f, 1e-3) << c.animation << " step " << step;
      EXPECT_NEAR(handX(kidOf(hero, "s3")), c.s3 ? faded : 0.f, 1e-3) << c.animation << " step " << step;
    }
    EXPECT_EQ(log.lines, std::vector<std::string>()) << c.animation;
    hero->dispose();
  }
}

TEST(DragonBonesActions, AnActionOnAMissingBoneIsLeftOutWithOneLine) {
  std::string text = kActions;
  text.replace(text.find("\"bone\":\"holder\""), 15, "\"bone\":\"nobody\"");
  LogCapture log;
  TestFactory factory;
  ASSERT_NE(factory.parseDragonBonesData(text.c_str(), "acts"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("missing bone \"nobody\""), std::string::npos) << log.lines[0];
  Armature* hero = factory.buildArmature("hero", "acts");
  hero->getAnimation()->play("bone");
  for (int step = 1; step <= 17; ++step) hero->advanceTime(0.04f);
  EXPECT_NEAR(handX(kidOf(hero, "s1")), 0.f, 1e-3);
  EXPECT_EQ(log.lines.size(), 1u);
  hero->dispose();
}

// ---- curve samples

// Bone b tweens x 0 -> 300 over 8 frames (10 frames/s), then 300 -> 0 over 8.
// The curve's middle piece, between anchors (0.3, 0.33337) and (0.6, 0.33337)
// with its controls at the same height, is flat: the samples of a key of 8
// frames sit at 1/10 .. 9/10 of it, so those at 4/10, 5/10 and 6/10 are
// 0.33337, kept as 0.3333 (cut toward zero; rounding would keep 0.3334).
// Between 40% and 60% of each key the tween is then exactly 0.3333 of the way:
// x = 300 * 0.3333 = 99.99 in the first key and 300 - 99.99 = 200.01 in the
// second. At the keys themselves the values are exact: 0, 300, 0.
const char* const kCurves = R"({"frameRate":10,"name":"curves","version":"5.5","armature":[{"name":"c","frameRate":10,
  "bone":[{"name":"b"}],
  "animation":[{"name":"go","duration":16,"playTimes":0,"bone":[{"name":"b","frame":[
    {"duration":8,"curve":[0.1,0.2,0.2,0.3,0.3,0.33337,0.4,0.33337,0.5,0.33337,0.6,0.33337,0.8,0.5,0.9,0.9],
     "transform":{"x":0}},
    {"duration":8,"curve":[0.1,0.2,0.2,0.3,0.3,0.33337,0.4,0.33337,0.5,0.33337,0.6,0.33337,0.8,0.5,0.9,0.9],
     "transform":{"x":300}},
    {"duration":0,"transform":{"x":0}}]}]}]}]})";

TEST(DragonBonesCurves, SamplesAreCutToFourDecimalsTowardZero) {
  TestFactory factory;
  ASSERT_NE(factory.parseDragonBonesData(kCurves, "curves"), nullptr);
  const auto& frames =
      factory.getDragonBonesData("curves")->getArmature("c")->getAnimation("go")->getBoneTimeline("b")->translateFrames;
  ASSERT_EQ(frames.size(), 3u);
  ASSERT_EQ(frames[0].curve.size(), 9u);
  for (int i : {3, 4, 5}) EXPECT_EQ(frames[0].curve[i], 0.3333f) << i;

  Armature* armature = factory.buildArmature("c", "curves");
  armature->getAnimation()->play("go");
  // Steps of 0.05 s from 0; each key lasts 0.8 s. Times and the x wanted.
  // At a key a playhead a hair off the key time (summed 0.05 s steps) moves
  // the tween steeply, hence the looser tolerance there.
  struct Check {
    int steps;  // advances of 0.05 s before the check
    float x, tolerance;
  } checks[] = {
      {7, 99.99f, 2e-3f},    // 0.35 s: 43.75% of the first key
      {8, 99.99f, 2e-3f},    // 0.40 s: 50%
      {9, 99.99f, 2e-3f},    // 0.45 s: 56.25%
      {16, 300.f, 1e-2f},    // 0.80 s: the second key
      {23, 200.01f, 2e-3f},  // 1.15 s: 43.75% of the second key
      {25, 200.01f, 2e-3f},  // 1.25 s: 56.25%
      {32, 0.f, 1e-2f},      // 1.60 s: the loop's end, back at the first key
      {40, 99.99f, 2e-3f},   // 2.00 s: 50% of the first key again
  };
  int done = 0;
  for (const Check& c : checks) {
    for (; done < c.steps; ++done) armature->advanceTime(0.05f);
    float x = 0.f;
    for (Bone* bone : armature->getBones()) x = bone->globalTransformMatrix->tx;
    EXPECT_NEAR(x, c.x, c.tolerance) << "after " << c.steps << " steps";
  }
  armature->dispose();
}

}  // namespace

namespace {

// Keys of fifty million frames: the curve is read at once and tweens as the
// short keys' curve does.
TEST(DragonBonesCurves, LongKeysReadQuicklyAndTweenTheSameCurve) {
  std::string text = kCurves;
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"duration\":16", "\"duration\":100000000"},
                                 {"\"duration\":8", "\"duration\":50000000"}}) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  TestFactory factory;
  ASSERT_NE(factory.parseDragonBonesData(text.c_str(), "long"), nullptr);
  Armature* armature = factory.buildArmature("c", "long");
  AnimationState* go = armature->getAnimation()->play("go");
  struct Check {
    float time, x;
  } checks[] = {{2e6f, 99.99f}, {2.5e6f, 99.99f}, {3e6f, 99.99f}, {7.5e6f, 200.01f}};
  for (const Check& c : checks) {
    go->setCurrentTime(c.time);
    armature->advanceTime(0.f);
    EXPECT_NEAR(armature->getBone("b")->globalTransformMatrix->tx, c.x, 2e-3f) << c.time;
  }
  armature->dispose();
}

}  // namespace
