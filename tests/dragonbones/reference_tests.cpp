// Every reference case (tests/data/dragonbones-ref) played step by step and
// compared with the recorded poses: bone matrices, display indices, colours,
// draw order, deformed meshes and the events of each step, in order.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstring>
#include <set>

#include "Doubles.h"
#include "dragonBones/JsonValues.h"

using namespace dbtest;

namespace {

// Each case is played in a factory of its own, and its state is read back after every fixed 1/60 s
// advance at which a reference frame was kept. The case list serves twice: its names become the
// test parameters, and each run looks its entry up again for the files, operations and step count.
// Results travel as text, where an empty string means agreement and anything else describes the
// first difference. The same run can be repeated with the skeleton data rewritten into other JSON
// types before parsing. A separate test needs no recorded poses and compares two armatures with
// each other, bit for bit.
const std::string kRefDir = std::string(DB_TEST_DATA) + "-ref";

std::string readRef(const std::string& name) {
  // A file that can't be opened yields an empty string here, so callers notice it only when the
  // JSON fails to parse as an object.
  std::ifstream in(kRefDir + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Cases still known to differ from the reference; each one fixed leaves the set.
const std::set<std::string> kKnownGaps = {};

std::vector<std::string> caseNames() {
  rapidjson::Document doc;
  doc.Parse(readRef("cases.json").c_str());
  std::vector<std::string> names;
  // With an absent or malformed list this returns no names instead of failing while the tests are
  // being registered.
  if (!doc.IsObject() || !doc.HasMember("cases")) return names;
  for (const auto& c : doc["cases"].GetArray()) names.emplace_back(c["case"].GetString());
  return names;
}

// An absolute margin shared by matrix parts, colour parts and vertex values; display indices, z
// values and events are compared exactly.
constexpr double kTolerance = 0.01;

// Compares one kept frame; returns the first difference, empty when all agree.
class FrameChecker {
 public:
  explicit FrameChecker(Armature* armature) : _armature(armature) {}

  // Walks the recorded frame, not the armature, so bones or slots that the armature has but the
  // frame doesn't list go unreported. The order is bones, slots, meshes, events, and the first
  // mismatch returns at once.
  std::string check(const rapidjson::Value& frame, const std::vector<DeliveredEvent>& events) {
    std::string out;
    std::map<std::string, Bone*> bones;
    std::map<std::string, Slot*> slots;
    std::map<std::string, int> zs;
    // Gathered anew for each frame, since the child armature a slot shows may change between steps
    // and old pointers would then be stale.
    collect(_armature, "", bones, slots, zs);
    for (const auto& b : frame["bones"].GetObject()) {
      auto it = bones.find(b.name.GetString());
      if (it == bones.end()) return std::string("no bone ") + b.name.GetString();
      const Matrix& m = *it->second->globalTransformMatrix;
      const float got[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
      for (int i = 0; i < 6; ++i) {
        if (std::fabs(got[i] - b.value[i].GetDouble()) > kTolerance)
          return "bone " + std::string(b.name.GetString()) + " matrix[" + std::to_string(i) + "] " +
                 std::to_string(got[i]) + " want " + std::to_string(b.value[i].GetDouble());
      }
    }
    for (const auto& s : frame["slots"].GetObject()) {
      auto it = slots.find(s.name.GetString());
      if (it == slots.end()) return std::string("no slot ") + s.name.GetString();
      const Slot* slot = it->second;
      const std::string name = s.name.GetString();
      if (slot->getDisplayIndex() != s.value["display"].GetInt())
        return "slot " + name + " display " + std::to_string(slot->getDisplayIndex()) + " want " +
               std::to_string(s.value["display"].GetInt());
      // The z value is optional in a frame. Indexing zs adds no entry here, because collect fills
      // it with the same keys as slots and the name was found there.
      if (s.value.HasMember("z") && zs[name] != s.value["z"].GetInt())
        return "slot " + name + " z " + std::to_string(zs[name]) + " want " + std::to_string(s.value["z"].GetInt());
      const ColorTransform& c = slot->_colorTransform;
      // The recorded array must use this order: the four multipliers with alpha first, then the
      // four offsets. Casting the offsets lets one loop compare all eight.
      const float got[8] = {c.alphaMultiplier,    c.redMultiplier,    c.greenMultiplier,    c.blueMultiplier,
                            float(c.alphaOffset), float(c.redOffset), float(c.greenOffset), float(c.blueOffset)};
      const auto& want = s.value["color"];
      for (int i = 0; i < 8; ++i) {
        if (std::fabs(got[i] - want[i].GetDouble()) > kTolerance)
          return "slot " + name + " color[" + std::to_string(i) + "] " + std::to_string(got[i]) + " want " +
                 std::to_string(want[i].GetDouble());
      }
    }
    if (frame.HasMember("mesh")) {
      for (const auto& m : frame["mesh"].GetObject()) {
        auto it = slots.find(m.name.GetString());
        if (it == slots.end()) return std::string("no mesh slot ") + m.name.GetString();
        std::vector<float> got;
        it->second->deformedVertices(got);
        // The lengths must agree before the loop below, which indexes both lists by the recorded
        // length.
        if (got.size() != m.value.Size())
          return "mesh " + std::string(m.name.GetString()) + " has " + std::to_string(got.size()) + " values";
        for (rapidjson::SizeType i = 0; i < m.value.Size(); ++i) {
          if (std::fabs(got[i] - m.value[i].GetDouble()) > kTolerance)
            return "mesh " + std::string(m.name.GetString()) + "[" + std::to_string(i) + "] " + std::to_string(got[i]) +
                   " want " + std::to_string(m.value[i].GetDouble());
        }
      }
    }
    const auto& want = frame["events"];
    // Joining the events into one string makes order, count and content a single comparison: types
    // a and b with empty names and states give "[a  ][b  ]", which differs from "[b  ][a  ]" and
    // from "[a  ]".
    std::string gotList, wantList;
    for (const auto& e : events) gotList += "[" + e.type + " " + e.name + " " + e.state + "]";
    for (const auto& e : want.GetArray())
      wantList += "[" + std::string(e[0].GetString()) + " " + e[1].GetString() + " " + e[2].GetString() + "]";
    if (gotList != wantList) return "events " + gotList + " want " + wantList;
    return out;
  }

 private:
  // Keys are paths: a bone "root" in the child armature of slot "hand" is stored as "hand/root",
  // while the top armature's names have no prefix.
  static void collect(Armature* armature, const std::string& prefix, std::map<std::string, Bone*>& bones,
                      std::map<std::string, Slot*>& slots, std::map<std::string, int>& zs) {
    for (Bone* bone : armature->getBones()) bones[prefix + bone->name] = bone;
    for (Slot* slot : armature->getSlots()) {
      slots[prefix + slot->name] = slot;
      zs[prefix + slot->name] = slot->getZOrder();
      // Only the top level has an empty prefix, so the descent stops after one level and
      // grandchildren aren't collected.
      if (prefix.empty() && slot->getChildArmature())
        collect(slot->getChildArmature(), slot->name + "/", bones, slots, zs);
    }
  }
  Armature* _armature;
};

// How the data file's values are written: as exported, or each member's
// boolean and number in another JSON type the editor's player reads the same.
enum class Typing { AsExported, AsText, BooleansAsNumbers, NumbersAsBooleans };

// Rewrites the tree in place. The allocator must be that of the document owning the value, because
// new strings are stored in it.
void retype(rapidjson::Value& value, Typing typing, rapidjson::Document::AllocatorType& alloc) {
  if (value.IsArray()) {
    for (auto& item : value.GetArray()) {
      // Scalars directly inside an array are passed over, but objects in it are entered: under
      // AsText, {"x":1,"c":[0,1]} becomes {"x":"1","c":[0,1]}.
      if (item.IsObject() || item.IsArray()) retype(item, typing, alloc);  // plain lists stay numbers
    }
    return;
  }
  if (!value.IsObject()) return;
  for (auto& m : value.GetObject()) {
    rapidjson::Value& v = m.value;
    const std::string key = m.name.GetString();
    if (v.IsObject() || v.IsArray()) {
      retype(v, typing, alloc);
    } else if (typing == Typing::AsText && (v.IsBool() || v.IsNumber()) && key != "type" && key != "blendMode") {
      // ("type" and "blendMode" written as text are names, not codes.)
      const std::string text = v.IsBool() ? (v.GetBool() ? "true" : "false") : json::numberText(v.GetDouble());
      // Passing the allocator makes the value copy the characters; without the copy it would point
      // into the local text, which dies at the end of this branch.
      v.SetString(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), alloc);
    } else if (typing == Typing::BooleansAsNumbers && v.IsBool()) {
      v.SetInt(v.GetBool() ? 1 : 0);
    } else if (typing == Typing::NumbersAsBooleans && v.IsNumber() && (v.GetDouble() == 0 || v.GetDouble() == 1)) {
      // Only exact 0 and 1 get here, as a boolean can't carry another number: 1 becomes true,
      // while 2 or 0.5 stays as it was.
      v.SetBool(v.GetDouble() == 1);
    }
  }
}

std::string retyped(const std::string& text, Typing typing) {
  // The exported text goes through untouched, so the plain run parses the file's own bytes and not
  // a reserialised copy.
  if (typing == Typing::AsExported) return text;
  rapidjson::Document doc;
  doc.Parse(text.c_str());
  retype(doc, typing, doc.GetAllocator());
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> writer(out);
  doc.Accept(writer);
  return out.GetString();
}

// Plays one case; returns the first difference with its step, or empty.
std::string playCase(const std::string& name, Typing typing = Typing::AsExported) {
  // This document must live as long as spec, which points into it. The reference document below is
  // likewise held for the frame pointers in kept.
  rapidjson::Document cases;
  cases.Parse(readRef("cases.json").c_str());
  const rapidjson::Value* spec = nullptr;
  for (const auto& c : cases["cases"].GetArray()) {
    if (name == c["case"].GetString()) spec = &c;
  }
  if (!spec) return "no case";
  rapidjson::Document ref;
  const std::string refText = readRef("ref/" + name + ".json");
  ref.Parse(refText.c_str());
  if (!ref.IsObject()) return "no reference";

  TestFactory factory;
  const auto& files = (*spec)["files"];
  // Only the skeleton file is retyped; the atlas is read as it stands. Both are registered under
  // the same data name.
  if (!factory.parseDragonBonesData(retyped(readRef(files[0].GetString()), typing).c_str(),
                                    (*spec)["data"].GetString()))
    return "data refused";
  if (!factory.parseTextureAtlasData(readRef(files[1].GetString()).c_str(), &factory.rawTag,
                                     (*spec)["data"].GetString()))
    return "atlas refused";
  Armature* armature = factory.buildArmature((*spec)["armature"].GetString());
  if (!armature) return "not built";
  RecordingDisplay* display = factory.displayOf(armature);
  WorldClock clock;
  clock.add(armature);

  // Maps a step to its recorded frame, as frames needn't exist for every step.
  std::map<int, const rapidjson::Value*> kept;
  for (const auto& f : ref["frames"].GetArray()) kept[f["step"].GetInt()] = &f;
  FrameChecker checker(armature);
  const int steps = (*spec)["steps"].GetInt();
  std::string problem;
  for (int step = 0; step < steps && problem.empty(); ++step) {
    display->events.clear();  // what the ops set off counts for this step
    for (const auto& op : (*spec)["ops"].GetArray()) {
      // The whole list is scanned at each step, so operations sharing a step run in their listed
      // order, before the clock moves.
      if (op["step"].GetInt() != step) continue;
      const std::string kind = op["op"].GetString();
      if (kind == "play") {
        // Any kind other than "play" is treated as a fade-in and must carry all the fields read in
        // the other branch.
        armature->getAnimation()->play(op["animation"].GetString(), op["playTimes"].GetInt());
      } else {
        armature->getAnimation()->fadeIn(op["animation"].GetString(), float(op["fadeTime"].GetDouble()),
                                         op["playTimes"].GetInt(), op["layer"].GetInt(), op["group"].GetString(),
                                         int(AnimationFadeOutMode::SameLayerAndGroup), op["additive"].GetBool());
      }
    }
    // The check follows the advance, so step n is compared after n + 1 advances: step 0 at 1/60 s,
    // step 29 at 0.5 s.
    clock.advanceTime(1.f / 60.f);
    auto it = kept.find(step);
    if (it != kept.end()) {
      problem = checker.check(*it->second, display->events);
    } else if (!display->events.empty()) {
      // A step without a recorded frame must be silent, otherwise an extra event there would pass
      // unnoticed.
      problem = "events " + display->events.front().type + " in a step with none";
    }
    if (!problem.empty()) problem = "step " + std::to_string(step) + ": " + problem;
  }
  // Taken off the clock first, so that the clock never holds a disposed armature.
  clock.remove(armature);
  armature->dispose();
  return problem;
}

class DragonBonesReference : public ::testing::TestWithParam<std::string> {};

TEST_P(DragonBonesReference, MatchesAtEveryKeptStep) {
  const std::string name = GetParam();
  const std::string problem = playCase(name);
  // A listed case is skipped while it differs and fails once it matches, which keeps the set from
  // going stale.
  if (kKnownGaps.count(name)) {
    EXPECT_FALSE(problem.empty()) << name << " now matches: take it out of the known gaps";
    if (!problem.empty()) GTEST_SKIP() << "known gap: " << problem;
  } else {
    EXPECT_EQ(problem, "");
  }
}

// The same poses when every boolean and number of the data is written as
// text, booleans as 0/1, or 0/1 numbers as booleans.
TEST_P(DragonBonesReference, MatchesWithValuesInOtherJsonTypes) {
  const std::string name = GetParam();
  if (kKnownGaps.count(name)) GTEST_SKIP() << "known gap";
  // AsExported is left out because the test above covers it. EXPECT lets the remaining typings run
  // after one fails.
  for (Typing typing : {Typing::AsText, Typing::BooleansAsNumbers, Typing::NumbersAsBooleans})
    EXPECT_EQ(playCase(name, typing), "") << "typing " << static_cast<int>(typing);
}

// The case name becomes the test name's suffix, so names must be unique and use only characters
// GoogleTest accepts, such as letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DragonBonesReference, ::testing::ValuesIn(caseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The mesh fixture's deforms, which key part of a mesh (a tween works on the
// keyed offsets alone): an armature that went another way to a time deforms
// its meshes and bones to the same bits as a fresh one played straight to
// that time.
TEST(DragonBonesDeform, AWarmMeshEqualsAFreshOneBitForBit) {
  TestFactory factory;
  ASSERT_TRUE(factory.parseDragonBonesData(readRef("data/mesh_ske.json").c_str(), "mesh"));
  ASSERT_TRUE(factory.parseTextureAtlasData(readRef("data/mesh_tex.json").c_str(), &factory.rawTag, "mesh"));
  // One warm armature serves all the cases, so each case also inherits the history of those before
  // it.
  Armature* warm = factory.buildArmature("mesh");
  ASSERT_TRUE(warm);
  struct Case {
    const char* why;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*drive)(Animation&);  // what the warm armature does before it goes to `time`
    float time;
  };
  const Case cases[] = {
      {"into the second key", [](Animation&) {}, 0.3f},
      {"back into the first key", [](Animation&) {}, 0.1f},
      {"onto the key", [](Animation&) {}, 0.25f},
      {"after a jump to the end", [](Animation& a) { a.gotoAndPlayByTime("deform", 0.999f); }, 0.05f},
      {"after the other animation, which deforms nothing",
       [](Animation& a) { a.fadeIn("bend", 0.1f)->setCurrentTime(0.4f); }, 0.45f},
      {"after a fade from the other animation half done",
       [](Animation& a) {
         a.gotoAndPlayByTime("bend", 0.2f);
         a.fadeIn("deform", 0.2f);
       },
       0.35f},
      {"with the other animation on a layer above", [](Animation& a) { a.fadeIn("bend", 0.f, -1, 1, "", 0); }, 0.15f},
  };
  for (const Case& c : cases) {
    Animation& animation = *warm->getAnimation();
    c.drive(animation);
    // Seven steps are about 0.117 s: enough to outlast the 0.1 s fade, but only some 58% of the
    // 0.2 s one, which is therefore cut off midway by the jump below.
    for (int i = 0; i < 7; ++i) warm->advanceTime(1.f / 60.f);
    // Past the jump's first advance, which eases from the offsets there were.
    animation.gotoAndPlayByTime("deform", c.time);
    Armature* fresh = factory.buildArmature("mesh");
    ASSERT_TRUE(fresh);
    fresh->getAnimation()->gotoAndPlayByTime("deform", c.time);
    // Both get identical calls, so rounding in the time sums can't differ. The poses compared are
    // 1/60 s past the case's time, for example about 0.317 s for 0.3.
    for (Armature* a : {warm, fresh}) {
      a->advanceTime(0.f);
      a->advanceTime(1.f / 60.f);
    }
    for (const char* name : {"plain", "skinned"}) {
      std::vector<float> got, want;
      warm->getSlot(name)->deformedVertices(got);
      fresh->getSlot(name)->deformedVertices(want);
      ASSERT_EQ(got.size(), want.size()) << c.why << ": slot " << name;
      for (std::size_t i = 0; i < got.size(); ++i) {
        // Comparing bytes is stricter than ==, which would let 0.0 match -0.0.
        EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof(float)), 0)
            << c.why << ": slot " << name << " value " << i << ": " << got[i] << " want " << want[i];
      }
    }
    // The bones as well: a state alone poses them without the blend.
    const auto& warmBones = warm->getBones();
    const auto& freshBones = fresh->getBones();
    ASSERT_EQ(warmBones.size(), freshBones.size());
    for (std::size_t k = 0; k < warmBones.size(); ++k) {
      // Reads six floats starting at a, which relies on the matrix storing its six parts next to
      // each other. Bones are paired by index, so both armatures must list them in the same order.
      EXPECT_EQ(std::memcmp(&warmBones[k]->globalTransformMatrix->a, &freshBones[k]->globalTransformMatrix->a,
                            6 * sizeof(float)),
                0)
          << c.why << ": bone " << warmBones[k]->name;
    }
    fresh->dispose();
  }
  warm->dispose();
}

}  // namespace
