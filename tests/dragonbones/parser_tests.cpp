// Reading the 5.x export: values, both bone-timeline layouts, the atlas, and
// refusal of every kind of bad input without touching the factory's tables.
#include <cstring>

#include "Doubles.h"

using namespace dbtest;

namespace {

// The JSON gives angles in degrees and the parsed data holds radians, so expected values are
// written in degrees times this: 90 * kDeg is PI / 2.
constexpr float kDeg = PI / 180.f;

// Checks the hero fixture field by field. ASSERT ends the test at once, so it stands before a
// pointer or index that later lines use; EXPECT lets the remaining checks run after a mismatch.
TEST(DragonBonesParser, ReadsArmatureData) {
  HeroWorld world;
  DragonBonesData* data = world.factory.getDragonBonesData("heroData");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->frameRate, 10u);
  EXPECT_EQ(data->getArmatureNames(), (std::vector<std::string>{"hero", "sword"}));
  ArmatureData* hero = data->getArmature("hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->getBone("hand")->parent, hero->getBone("arm"));
  EXPECT_EQ(hero->getBone("root")->parent, nullptr);
  EXPECT_FLOAT_EQ(hero->getBone("body")->length, 40.f);
  EXPECT_FLOAT_EQ(hero->getBone("arm")->transform.skewY, 90.f * kDeg);
  // A parent's pose is needed before its children's, so the sorted list has to begin with the bone
  // that has no parent.
  EXPECT_EQ(hero->sortedBones.front()->name, "root");
  SlotData* arm = hero->getSlot("arm");
  EXPECT_EQ(arm->blendMode, BlendMode::Add);
  EXPECT_FLOAT_EQ(arm->color.alphaMultiplier, 0.5f);
  EXPECT_EQ(hero->getSlot("flag")->zOrder, 4);
  EXPECT_EQ(hero->getDefaultSkin()->name, "");
  ASSERT_NE(hero->getSkin("gold"), nullptr);
  SkinSlotData* weapon = hero->getDefaultSkin()->getSlot("weapon");
  ASSERT_EQ(weapon->displays.size(), 1u);
  EXPECT_EQ(weapon->displays[0]->type, DisplayType::Armature);
  // The display names its child armature in the file; after parsing it must point at the very
  // ArmatureData object of the same data set, not at a copy.
  EXPECT_EQ(weapon->displays[0]->armature, data->getArmature("sword"));
  DisplayData* arms = hero->getDefaultSkin()->getSlot("arm")->displays[0];
  EXPECT_FLOAT_EQ(arms->pivot.x, 0.f);
  EXPECT_FLOAT_EQ(arms->pivot.y, 1.f);

  MeshData* cape = hero->getDefaultSkin()->getSlot("cape")->displays[0]->mesh;
  ASSERT_NE(cape, nullptr);
  EXPECT_TRUE(cape->skinned);
  // The order of this list matters: entry 1 here is the bone that the second coordinate pair and
  // the second weight of a vertex belong to.
  ASSERT_EQ(cape->bones.size(), 2u);
  EXPECT_EQ(cape->bones[1]->name, "body");
  // Vertex 2 (10,10) weighs root and body; in body's space it sits at (0,-10).
  ASSERT_EQ(cape->boneVertices[2].size(), 4u);
  // A vertex holds one x, y pair for each bone it weighs, in that bone's own space, so indices 2
  // and 3 are the pair for its second bone. Body rests at (10,20), which turns (10,10) into
  // (0,-10).
  EXPECT_FLOAT_EQ(cape->boneVertices[2][2], 0.f);
  EXPECT_FLOAT_EQ(cape->boneVertices[2][3], -10.f);
  EXPECT_FLOAT_EQ(cape->weights[2][1], 0.5f);
  // The flag's mesh is not bound to several bones and so moves whole with its slot. The armature
  // tests depend on this difference: cape gets refreshMesh, flag gets applyTransform.
  EXPECT_FALSE(hero->getDefaultSkin()->getSlot("flag")->displays[0]->mesh->skinned);

  AnimationData* walk = hero->getAnimation("walk");
  // Ten frames at the data's 10 frames a second make the duration of one second, and put a key at
  // frame 5 at position 0.5.
  EXPECT_EQ(walk->frameCount, 10u);
  EXPECT_FLOAT_EQ(walk->duration, 1.f);
  EXPECT_EQ(walk->playTimes, 0u);
  EXPECT_FLOAT_EQ(walk->fadeInTime, 0.2f);
  ASSERT_EQ(walk->events.size(), 3u);
  // A key's sound first, then its events.
  EXPECT_FLOAT_EQ(walk->events[1].position, 0.5f);
  EXPECT_EQ(walk->events[1].type, EventObject::SOUND_EVENT);
  EXPECT_EQ(walk->events[2].name, "step2");
  // An unknown bone gives null, which callers must be ready for: an animation need not have a
  // timeline for each bone.
  EXPECT_EQ(walk->getBoneTimeline("nobody"), nullptr);
  EXPECT_EQ(hero->getDefaultAnimation(), walk);
  EXPECT_EQ(data->getArmature("sword")->actions.size(), 1u);
}

// The legacy layout keeps move, turn and scale together in one list of frames. The parser has to
// split that list into three tracks, so each track ends up with a key for each of the three
// frames.
TEST(DragonBonesParser, BothBoneTimelineLayoutsGiveTheSameTracks) {
  TestFactory factory;
  ASSERT_NE(factory.parseDragonBonesData(readFixture("legacy.json").c_str()), nullptr);
  ArmatureData* armature = factory.getDragonBonesData("legacyData")->getArmature("hero5");
  BoneTimelineData* t = armature->getAnimation("walk")->getBoneTimeline("body");
  ASSERT_EQ(t->translateFrames.size(), 3u);
  ASSERT_EQ(t->rotateFrames.size(), 3u);
  ASSERT_EQ(t->scaleFrames.size(), 3u);
  // LegacyLayoutAnimatesLikeTheSplitOne samples these same tracks at 0.75 s, half way from this
  // key to the last, and expects x 5, 15 degrees and scale 1.5. A change to the fixture's middle
  // key must be followed there too.
  EXPECT_FLOAT_EQ(t->translateFrames[1].x, 10.f);
  EXPECT_FLOAT_EQ(t->translateFrames[1].position, 0.5f);
  EXPECT_FLOAT_EQ(t->rotateFrames[1].rotate, 30.f * kDeg);
  EXPECT_FLOAT_EQ(t->scaleFrames[1].x, 2.f);
  SlotTimelineData* s = armature->getAnimation("walk")->getSlotTimeline("body");
  ASSERT_EQ(s->displayFrames.size(), 2u);
  EXPECT_EQ(s->displayFrames[1].displayIndex, 1);
  EXPECT_FLOAT_EQ(s->colorFrames[1].color.alphaMultiplier, 0.5f);
  EXPECT_EQ(armature->getSlot("body")->blendMode, BlendMode::Add);
}

// Each bone key keeps its tween to the next key (the first, after the last)
// as the next key's numbers minus its own, which must be those of the keys
// as finally read (rotations unwrapped, turns added) bit for bit: a tween
// adds it instead of subtracting the keys again.
TEST(DragonBonesParser, BoneKeysKeepTheirTweenToTheNextKey) {
  const char* fixtures[] = {"hero.json", "legacy.json", "../dragonbones-ref/data/tweens_ske.json",
                            "../dragonbones-ref/data/inherit_ske.json", "../dragonbones-ref/data/child_ske.json"};
  // The two pointers to members pick the pair of channels to compare, so one lambda serves all
  // three frame types. The first channel must be in toNext[0] and the second in toNext[1].
  auto check = [](const auto& frames, auto a, auto b, const std::string& what) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // The last key wraps to the first: with three keys, key 2 is paired with key 0. A track with
      // a single key is paired with itself, which makes its difference zero.
      const auto& next = frames[i + 1 < frames.size() ? i + 1 : 0];
      // Bits are compared rather than nearness, because a difference taken before unwrapping or in
      // another order of operations could round differently and still pass a tolerance.
      EXPECT_TRUE(sameBits(frames[i].toNext[0], next.*a - frames[i].*a)) << what << " key " << i;
      EXPECT_TRUE(sameBits(frames[i].toNext[1], next.*b - frames[i].*b)) << what << " key " << i;
    }
  };
  // Counts the rotate tracks with at least two keys, where there is a real tween to compare.
  int tracks = 0;
  for (const char* name : fixtures) {
    TestFactory factory;
    DragonBonesData* data = factory.parseDragonBonesData(readFixture(name).c_str(), "d");
    ASSERT_NE(data, nullptr) << name;
    for (const auto& [armatureName, armature] : data->armatures) {
      for (const auto& [animationName, animation] : armature->animations) {
        for (const auto& [bone, t] : animation->boneTimelines) {
          const std::string what = std::string(name) + " " + animationName + " " + bone;
          check(t->translateFrames, &TranslateFrame::x, &TranslateFrame::y, what + " translate");
          check(t->rotateFrames, &RotateFrame::rotate, &RotateFrame::skew, what + " rotate");
          check(t->scaleFrames, &ScaleFrame::x, &ScaleFrame::y, what + " scale");
          tracks += t->rotateFrames.size() > 1;
        }
      }
    }
  }
  // Without this floor the test would pass on fixtures whose tracks are empty or hold one key,
  // having compared nothing of interest.
  EXPECT_GT(tracks, 10);
}

TEST(DragonBonesParser, ReadsTheAtlasAndItsScaleRule) {
  // Zero and a negative number do not count as a scale from the caller, and both leave the atlas
  // at 0.5. A positive one replaces that: 2 gives 2, not 2 times 0.5.
  struct Case {
    float scale;
    float expected;
  } cases[] = {{0.f, 0.5f}, {-1.f, 0.5f}, {2.f, 2.f}};
  for (const auto& c : cases) {
    TestFactory factory;
    TextureAtlasData* atlas =
        factory.parseTextureAtlasData(readFixture("hero_atlas.json").c_str(), &factory.extraTag, "", c.scale);
    ASSERT_NE(atlas, nullptr);
    EXPECT_FLOAT_EQ(atlas->scale, c.expected) << c.scale;
    EXPECT_EQ(atlas->imagePath, "hero.png");
    EXPECT_EQ(atlas->format, 3);
    // The static_cast has no check at run time. It holds because TestFactory makes its atlases as
    // RecordingAtlas, which keeps the texture pointer handed to the parse call.
    EXPECT_EQ(static_cast<RecordingAtlas*>(atlas)->texture, &factory.extraTag);
    TextureData* alt = atlas->getTexture("body_alt");
    ASSERT_NE(alt, nullptr);
    EXPECT_TRUE(alt->rotated);
    EXPECT_EQ(alt->parent, atlas);
    // The frame is optional: body_alt has none and arm has one, so code reading a region must test
    // the pointer first, as the ASSERT below does.
    EXPECT_EQ(alt->frame, nullptr);
    TextureData* arm = atlas->getTexture("arm");
    ASSERT_NE(arm->frame, nullptr);
    EXPECT_FLOAT_EQ(arm->frame->height, 20.f);
    // This goes through the factory's tables instead of the atlas pointer, so it also shows that
    // the parse registered the atlas under heroData.
    EXPECT_EQ(factory.findTextureData("heroData", "sword")->region.height, 24.f);
    // A region the atlas lacks is null and not an error. The gold skin's body display relies on
    // this: it builds with no texture.
    EXPECT_EQ(factory.findTextureData("heroData", "body_gold"), nullptr);
  }
}

// A valid document that each bad case edits in one place.
const char* kBase = R"({"version":"5.5","name":"d","frameRate":24,"armature":[{"name":"a",
"bone":[{"name":"r"},{"name":"b","parent":"r"}],
"slot":[{"name":"s","parent":"b"}],
"skin":[{"slot":[{"name":"s","display":[{"type":"mesh","name":"m","vertices":[0,0,1,0,1,1],"uvs":[0,0,1,0,1,1],
"triangles":[0,1,2],"weights":[1,0,1,1,0,1,1,1,1],"bonePose":[0,1,0,0,1,0,0,1,1,0,0,1,0,0]}]}]}],
"animation":[{"name":"go","duration":4,"bone":[{"name":"b","frame":[{"duration":4,"transform":{"x":1}}]}]}]}]})";

// Replaces the first match only, so a pattern needs enough context to reach the intended place:
// "duration":4,"bone" finds the animation's duration, {"duration":4,"transform" the frame's. A
// pattern that is not found fails the test, since otherwise the unedited, valid document would be
// parsed as a bad case.
std::string edit(const std::string& from, const std::string& to) {
  std::string s = kBase;
  const auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// Each refusal is all or nothing: null is returned, one line is logged, the bad name is not
// registered, and data parsed earlier under another name is still there.
TEST(DragonBonesParser, RefusesBadDataWithOneLineAndLeavesTheFactoryAlone) {
  // The text is a std::string because edit() returns temporaries that a plain pointer would
  // outlive. In kBase the weights run vertex by vertex as a count and then bone and weight pairs,
  // so turning the last count into 9 claims pairs past the end of the list. Each bonePose entry is
  // a bone index and six matrix numbers; changing the second index from 1 to 0 leaves bone 1
  // weighted but without a pose.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"malformed", edit("\"bone\":[", "\"bone\":[[")},
      {"truncated", std::string(kBase).substr(0, 120)},
      {"empty", ""},
      {"binary export", "DBDT\x01\x02\x03"},
      {"old version", edit("\"5.5\"", "\"4.5\"")},
      {"no version", edit("\"version\":\"5.5\",", "")},
      {"version is a list", edit("\"5.5\"", "[5.5]")},
      {"name is an object", edit("\"name\":\"a\"", "\"name\":{}")},
      {"bones are a number", edit("\"bone\":[{\"name\":\"r\"},{\"name\":\"b\",\"parent\":\"r\"}],", "\"bone\":7,")},
      {"transform x is a list", edit("\"x\":1", "\"x\":[1]")},
      {"unknown parent", edit("\"parent\":\"r\"", "\"parent\":\"q\"")},
      {"cyclic parents", edit("{\"name\":\"r\"}", "{\"name\":\"r\",\"parent\":\"b\"}")},
      {"self parent", edit("{\"name\":\"r\"}", "{\"name\":\"r\",\"parent\":\"r\"}")},
      {"slot on a missing bone", edit("\"parent\":\"b\"}]", "\"parent\":\"z\"}]")},
      {"skin names a missing slot",
       edit("\"slot\":[{\"name\":\"s\",\"display\"", "\"slot\":[{\"name\":\"t\",\"display\"")},
      {"animation of a missing bone",
       edit("\"bone\":[{\"name\":\"b\",\"frame\"", "\"bone\":[{\"name\":\"c\",\"frame\"")},
      {"triangle index past the vertices", edit("\"triangles\":[0,1,2]", "\"triangles\":[0,1,3]")},
      {"triangles not in threes", edit("\"triangles\":[0,1,2]", "\"triangles\":[0,1]")},
      {"weight bone past the bones", edit("\"weights\":[1,0,1,", "\"weights\":[1,5,1,")},
      {"weights cut short", edit("1,1,1],\"bonePose\"", "1,1],\"bonePose\"")},
      {"weights too many", edit("1,1,1],\"bonePose\"", "1,1,1,1],\"bonePose\"")},
      {"weight count past the list", edit("1,1,1],\"bonePose\"", "9,1,1],\"bonePose\"")},
      {"weighted bone without pose", edit("\"bonePose\":[0,1,0,0,1,0,0,1,", "\"bonePose\":[0,1,0,0,1,0,0,0,")},
      {"odd-length vertices", edit("\"vertices\":[0,0,1,0,1,1]", "\"vertices\":[0,0,1,0,1,1,2]")},
      {"UVs shorter than vertices", edit("\"uvs\":[0,0,1,0,1,1]", "\"uvs\":[0,0,1,0]")},
      {"negative animation duration", edit("\"duration\":4,\"bone\"", "\"duration\":-4,\"bone\"")},
      {"negative frame duration", edit("{\"duration\":4,\"transform\"", "{\"duration\":-1,\"transform\"")},
      {"frame rate zero", edit("\"frameRate\":24", "\"frameRate\":0")},
      {"frame rate negative", edit("\"frameRate\":24", "\"frameRate\":-3")},
      {"duplicate bone", edit("{\"name\":\"b\",\"parent\":\"r\"}", "{\"name\":\"r\"}")},
      {"no armature", edit("\"armature\":[{", "\"armature\":[],\"x\":[{")},
      {"huge number", edit("\"x\":1", "\"x\":1e300")},
  };
  for (const auto& c : cases) {
    LogCapture log;
    TestFactory factory;
    // The unedited document must parse first. That shows the edit alone causes the refusal, and it
    // gives the factory an entry the failed parse could damage.
    ASSERT_NE(factory.parseDragonBonesData(kBase, "kept"), nullptr);
    // Counted after the good parse, so the check below measures just what the bad one logs.
    const std::size_t before = log.lines.size();
    EXPECT_EQ(factory.parseDragonBonesData(c.text.c_str(), "bad"), nullptr) << c.what;
    // An ASSERT, because lines.back() on an empty list is undefined. The line must also quote the
    // name the caller gave, so a log reader can tell which data was refused.
    ASSERT_EQ(log.lines.size(), before + 1) << c.what;
    EXPECT_NE(log.lines.back().find("\"bad\""), std::string::npos) << c.what << ": " << log.lines.back();
    EXPECT_EQ(factory.getDragonBonesData("bad"), nullptr) << c.what;
    EXPECT_NE(factory.getDragonBonesData("kept"), nullptr) << c.what;
  }
}

// A scale of zero inside the file is refused, unlike a zero passed by the caller, which falls back
// to the atlas's scale. That case has an empty region list, so nothing but the scale can be the
// cause.
TEST(DragonBonesParser, RefusesBadAtlases) {
  struct Case {
    const char* what;
    const char* text;
  } cases[] = {
      {"malformed", "{\"SubTexture\":[}"},
      {"no regions", "{\"imagePath\":\"a.png\"}"},
      {"regions not a list", "{\"SubTexture\":{}}"},
      {"region not an object", "{\"SubTexture\":[3]}"},
      {"negative width", "{\"SubTexture\":[{\"name\":\"a\",\"width\":-1}]}"},
      {"size is an object", "{\"SubTexture\":[{\"name\":\"a\",\"width\":{}}]}"},
      {"scale zero", "{\"scale\":0,\"SubTexture\":[]}"},
      {"negative frame", "{\"SubTexture\":[{\"name\":\"a\",\"frameWidth\":-2}]}"},
      {"region twice", "{\"SubTexture\":[{\"name\":\"a\"},{\"name\":\"a\"}]}"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    TestFactory factory;
    EXPECT_EQ(factory.parseTextureAtlasData(c.text, nullptr, "bad"), nullptr) << c.what;
    EXPECT_EQ(log.lines.size(), 1u) << c.what;
    EXPECT_EQ(factory.getTextureAtlasData("bad"), nullptr) << c.what;
  }
}

// Every fixture cut short anywhere, and with single characters broken: a
// refusal is null plus one log line; what still parses must build and run.
TEST(DragonBonesParser, MutationRunOverEveryFixture) {
  const char* fixtures[] = {"hero.json", "legacy.json", "hero_atlas.json"};
  // Structural characters, a sign, digits and a letter, so a replacement may break the syntax,
  // change a number or merely rename something. The array has no terminating null, so sizeof gives
  // exactly its eight entries.
  const char replacements[] = {'x', '-', '9', ']', '}', '"', '[', '0'};
  for (const char* name : fixtures) {
    const std::string text = readFixture(name);
    ASSERT_FALSE(text.empty()) << name;
    const bool atlas = std::strstr(name, "atlas") != nullptr;
    int parsed = 0, refused = 0;
    // Parses one mutated text with a fresh factory and log, so no run sees another's leftovers.
    // With mustFail set, a successful parse is itself a failure; without it either outcome is
    // allowed, but a refusal still has to be null with one log line.
    auto run = [&](const std::string& mutated, bool mustFail, std::size_t at) {
      LogCapture log;
      TestFactory factory;
      if (atlas) {
        TextureAtlasData* a = factory.parseTextureAtlasData(mutated.c_str(), nullptr, "m");
        // The conditional yields the counter itself, not its value, so the increment lands on
        // parsed or refused.
        ++(a ? parsed : refused);
        if (!a || mustFail) {
          EXPECT_EQ(a, nullptr) << name << " at " << at;
          EXPECT_EQ(log.lines.size(), 1u) << name << " at " << at;
        }
        return;
      }
      DragonBonesData* data = factory.parseDragonBonesData(mutated.c_str(), "m");
      ++(data ? parsed : refused);
      if (!data || mustFail) {
        EXPECT_EQ(data, nullptr) << name << " at " << at;
        EXPECT_EQ(log.lines.size(), 1u) << name << " at " << at;
        return;
      }
      for (const auto& armatureName : data->getArmatureNames()) {
        Armature* armature = factory.buildArmature(armatureName, "m");
        // A mutation may leave data that parses but gives no armature to build; that is allowed
        // and skipped.
        if (!armature) continue;
        for (const auto& animation : armature->getAnimation()->getAnimationNames()) {
          // The fade lasts 0.1 s and a step is 0.13 s, so the first advance already goes past the
          // fade's end. The four steps together cover 0.52 s of each animation.
          armature->getAnimation()->fadeIn(animation, 0.1f);
          for (int i = 0; i < 4; ++i) armature->advanceTime(0.13f);
        }
        armature->dispose();
      }
    };
    // The bound leaves off at least the last two characters. Dropping one alone could remove just
    // a final newline, and the text would still be valid although mustFail is set. The first cut,
    // at 0, is the empty text.
    for (std::size_t cut = 0; cut + 1 < text.size(); cut += 7) run(text.substr(0, cut), true, cut);
    for (std::size_t at = 0; at < text.size(); at += 3) {
      std::string mutated = text;
      // Positions go up by 3 and the table has 8 entries, which share no factor, so all the
      // replacements take turns: position 0 gives x, 3 gives ], 6 gives [ and 9 gives -. The
      // choice depends on the position alone, so a failure repeats at the same place.
      mutated[at] = replacements[at % sizeof(replacements)];
      // A character replaced by itself leaves the valid fixture, which would raise the parsed
      // count without testing a mutation.
      if (mutated != text) run(mutated, false, at);
    }
    // Both outcomes happen, so the build-and-run path is exercised too.
    EXPECT_GT(parsed, 50) << name;
    EXPECT_GT(refused, 50) << name;
  }
}

}  // namespace

namespace {

// One small armature (a two-bone arm, a target, a four-vertex mesh, three
// slots) with room for IK constraints and an animation's extra timelines.
std::string armatureWith(const std::string& ik, const std::string& animation) {
  // Both arguments are pasted in as raw JSON. The first goes inside the "ik" list, so it is bare
  // objects without brackets; the second follows a finished member, so it must start with a comma.
  // Either may be empty.
  return R"({"frameRate":10,"name":"bad","version":"5.5","armature":[{"name":"arm","frameRate":10,
    "bone":[{"name":"root"},{"name":"upper","parent":"root","length":20},{"name":"lower","parent":"upper","length":20,
      "transform":{"x":20}},{"name":"tip","parent":"lower","transform":{"x":20}},{"name":"target","parent":"root"}],
    "slot":[{"name":"a","parent":"root"},{"name":"b","parent":"upper"},{"name":"m","parent":"root"}],
    "skin":[{"slot":[{"name":"m","display":[{"type":"mesh","name":"quad","vertices":[0,0,10,0,0,10,10,10],
      "uvs":[0,0,1,0,0,1,1,1],"triangles":[0,1,2,1,3,2]}]}]}],
    "ik":[)" +
         ik + R"(],
    "animation":[{"name":"idle","duration":4,"playTimes":0)" +
         animation + R"(}]}]})";
}

}  // namespace

// Unlike the refusals above, these faults cost just the faulty part: the parse succeeds, logs one
// line, and the armature still builds and plays.
TEST(DragonBonesParser, BadConstraintsAndKeysAreLeftOutWithOneLine) {
  // A valid constraint, shared by the animation cases so that the animation is their one fault.
  // There the quad has 4 vertices, or 8 numbers, and a deform at offset 6 with 4 values would
  // reach 10. The z-order list is pairs of slot and shift: [0,2,2,0] moves slot 0 by 2 and slot 2
  // by 0, so both claim place 2.
  const std::string ik = R"({"name":"arm","bone":"lower","target":"target","chain":1})";
  struct Case {
    const char* what;
    std::string ik, animation;
    const char* line;  // the one log line, in part
  } cases[] = {
      {"a target its own chain moves", R"({"name":"loop","bone":"lower","target":"tip","chain":1})", "",
       "its own chain moves"},
      {"a chain on a missing bone", R"({"name":"lost","bone":"nobody","target":"target"})", "", "missing bone"},
      {"a chain longer than the tree", R"({"name":"long","bone":"upper","target":"target","chain":5})", "",
       "one or two bones"},
      {"an IK key for no constraint", ik, R"(,"ik":[{"name":"ghost","frame":[{"duration":4,"weight":0.5}]}])",
       "no constraint"},
      {"deform past the mesh", ik,
       R"(,"ffd":[{"name":"quad","slot":"m","frame":[{"duration":4,"offset":6,"vertices":[1,2,3,4]}]}])", "do not fit"},
      {"deform of no mesh", ik, R"(,"ffd":[{"name":"nothing","slot":"m","frame":[{"duration":4}]}])", "no mesh"},
      {"a z-order move past the end", ik, R"(,"zOrder":{"frame":[{"duration":4,"zOrder":[0,5]}]})", "out of range"},
      {"two slots moved to one place", ik, R"(,"zOrder":{"frame":[{"duration":4,"zOrder":[0,2,2,0]}]})",
       "out of range"},
      {"an action on a missing animation", ik, R"(,"frame":[{"duration":2,"action":"nowhere"},{"duration":2}])",
       "missing animation"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    TestFactory factory;
    const std::string text = armatureWith(c.ik, c.animation);
    ASSERT_NE(factory.parseDragonBonesData(text.c_str(), "bad"), nullptr) << c.what;
    ASSERT_EQ(log.lines.size(), 1u) << c.what;
    EXPECT_NE(log.lines[0].find(c.line), std::string::npos) << c.what << ": " << log.lines[0];
    // What is left plays without trouble.
    Armature* armature = factory.buildArmature("arm", "bad");
    ASSERT_NE(armature, nullptr) << c.what;
    armature->getAnimation()->play("idle");
    // The animation is 4 frames at 10 a second, 0.4 s, so these 1.2 s play it about three times
    // and pass its keys and its loop point repeatedly.
    for (int i = 0; i < 12; ++i) armature->advanceTime(0.1f);
    // Still the one line from parsing: playback must not report the dropped part again.
    EXPECT_EQ(log.lines.size(), 1u) << c.what;
    armature->dispose();
  }
}

// A mesh weighing more bones than its 16-bit bone references can name is
// refused, not wrapped round to the first bones.
TEST(DragonBonesParser, AMeshWeighingMoreBonesThanItCanNameIsRefused) {
  // Two vertices, each weighing half of the bones (a vertex names at most 65535).
  const int count = 65537, half = count / 2;
  // All the other bones hang directly from b0, which keeps the tree flat however many there are.
  std::string bones = "{\"name\":\"b0\"}", weights, poses;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    if (i) bones += ",{\"name\":\"b" + n + "\",\"parent\":\"b0\"}";
    // Starts a vertex with its bone count: 32768 for the first and 32769 for the second. Both fit
    // the limit for one vertex, so it is the mesh's total of 65537 that is too large. Sixteen bits
    // name indices 0 to 65535, and bone 65536 would wrap to 0.
    if (i == 0 || i == half) weights += (i ? "," : "") + std::to_string(i ? count - half : half);
    weights += "," + n + ",0.00001";
    // Each bone gets a pose, its index and then an identity matrix, so the mesh cannot be refused
    // for a missing one.
    poses += (i ? "," : "") + n + ",1,0,0,1,0,0";
  }
  const std::string text = "{\"version\":\"5.5\",\"name\":\"wide\",\"armature\":[{\"name\":\"a\",\"bone\":[" + bones +
                           "],\"slot\":[{\"name\":\"s\",\"parent\":\"b0\"}],\"skin\":[{\"slot\":[{\"name\":\"s\","
                           "\"display\":[{\"type\":\"mesh\",\"name\":\"m\",\"vertices\":[0,0,1,1],\"uvs\":[0,0,1,1],"
                           "\"triangles\":[],\"weights\":[" +
                           weights + "],\"bonePose\":[" + poses + "]}]}]}]}]}";
  LogCapture log;
  TestFactory factory;
  EXPECT_EQ(factory.parseDragonBonesData(text.c_str(), "wide"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  // The message is checked because a slip in this long assembled text would also give null and one
  // line, but for another reason.
  EXPECT_NE(log.lines[0].find("too many bones"), std::string::npos) << log.lines[0];
}

// Numbers a file or a caller gives that a float or an int cannot hold once
// worked on: a scale that would overflow every coordinate is refused with a
// line (the data reads at scale 1); a colour offset eased far past its keys
// is held at 2^29 rather than wrapped.
TEST(DragonBonesParser, NumbersPastWhatTheRuntimeHoldsAreRefusedOrHeld) {
  const char* text = R"({"version":"5.5","name":"n","frameRate":10,"armature":[{"name":"a",
    "bone":[{"name":"b","transform":{"x":1000000000}}],"slot":[{"name":"s","parent":"b"}],
    "animation":[{"name":"fade","duration":8,"playTimes":0,"slot":[{"name":"s","colorFrame":[
      {"duration":4,"tweenEasing":1000000000,"value":{"aO":0}},{"duration":4,"value":{"aO":100000000}}]}]}]}]})";
  LogCapture log;
  TestFactory factory;
  // At this scale the bone's x would be 1e9 * 1e30 = 1e39, past the largest float of about 3.4e38.
  DragonBonesData* data = factory.parseDragonBonesData(text, "n", 1e30f);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("scale 1e+30 is out of range"), std::string::npos) << log.lines[0];
  // The unscaled value shows that the scale was dropped while the rest of the data was kept.
  EXPECT_FLOAT_EQ(data->getArmature("a")->getBone("b")->transform.x, 1e9f);

  Armature* armature = factory.buildArmature("a", "n");
  armature->getAnimation()->play("fade");
  // The first key lasts 4 frames at 10 a second, 0.4 s, so 0.1 s is a quarter of it.
  armature->advanceTime(0.1f);  // a quarter into the eased key: far below its first value
  // This is -2^29, the lower end of the held range. The keys run from 0 to 100000000, so the huge
  // easing alone drives the value this far below them.
  EXPECT_EQ(armature->getSlot("s")->_colorTransform.alphaOffset, -536870912);
  armature->dispose();
}
