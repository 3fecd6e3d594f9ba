// Building through the hooks, the slot hook order and dirty flags, poses in
// y-down space, and misuse of the armature's bone and slot lists.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "Doubles.h"

using namespace dbtest;
using Calls = std::vector<std::string>;

namespace {

struct Built : HeroWorld {
  Armature* hero = nullptr;
  Built() {
    calls().clear();
    hero = factory.buildArmature("hero");
  }
  ~Built() {
    if (hero && !hero->isPooled()) hero->dispose();
  }
  Slot* slot(const char* name) { return hero->getSlot(name); }
  void step(float t = 0.1f) {
    calls().clear();
    hero->advanceTime(t);
  }
};

TEST(DragonBonesBuild, ResolvesNames) {
  HeroWorld world;
  ASSERT_NE(world.factory.parseDragonBonesData(readFixture("hero.json").c_str(), "copy"), nullptr);
  struct Case {
    const char *armature, *data, *skin;
    const char* expectedData;  // null: no armature
  } cases[] = {
      {"hero", "", "", "heroData"},  {"hero", "copy", "", "copy"},  {"hero", "heroData", "gold", "heroData"},
      {"sword", "", "", "heroData"}, {"hero", "nope", "", nullptr}, {"nope", "", "", nullptr},
      {"hero", "", "nope", nullptr},
  };
  for (const auto& c : cases) {
    LogCapture log;
    Armature* a = world.factory.buildArmature(c.armature, c.data, c.skin);
    if (!c.expectedData) {
      EXPECT_EQ(a, nullptr) << c.armature << "/" << c.data << "/" << c.skin;
      EXPECT_EQ(log.lines.size(), 1u);
      continue;
    }
    ASSERT_NE(a, nullptr) << c.armature << "/" << c.data;
    EXPECT_EQ(a->getArmatureData()->parent, world.factory.getDragonBonesData(c.expectedData));
    EXPECT_EQ(a->getName(), c.armature);
    EXPECT_EQ(a->getSkinData()->name, c.skin);
    a->dispose();
  }
}

TEST(DragonBonesBuild, SlotsGetRegionsAndChildren) {
  Built b;
  ASSERT_NE(b.hero, nullptr);
  EXPECT_EQ(b.hero->getBones().size(), 4u);
  EXPECT_EQ(b.hero->getSlots().size(), 5u);
  EXPECT_EQ(b.hero->getBone("hand")->getParent(), b.hero->getBone("arm"));
  EXPECT_EQ(b.slot("body")->_displayData->texture->name, "body");
  Armature* sword = b.slot("weapon")->getChildArmature();
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->getParent(), b.slot("weapon"));
  // The child plays its default action.
  ASSERT_NE(sword->getAnimation()->getLastAnimationState(), nullptr);
  EXPECT_EQ(sword->getAnimation()->getLastAnimationName(), "swing");

  Armature* gold = b.factory.buildArmature("hero", "", "gold");
  ASSERT_NE(gold, nullptr);
  // A region missing from the atlas: the display has none and shows nothing.
  EXPECT_EQ(gold->getSlot("body")->_displayData->texture, nullptr);
  EXPECT_NE(gold->getSlot("arm")->_displayData->texture, nullptr);
  gold->dispose();
}

TEST(DragonBonesHooks, BuildCallsEachSlotHookInOrder) {
  Built b;
  const Calls image = {"pickRenderDisplay", "attachDisplay", "refreshFrame",
                       "applyBlendMode",    "applyColor",    "applyTransform"};
  EXPECT_EQ(callsOf("body"), image);
  EXPECT_EQ(callsOf("arm"), image);
  EXPECT_EQ(callsOf("weapon"),
            (Calls{"pickRenderDisplay", "attachDisplay", "applyBlendMode", "applyColor", "applyTransform"}));
  EXPECT_EQ(callsOf("cape"), (Calls{"pickRenderDisplay", "attachDisplay", "refreshFrame", "applyBlendMode",
                                    "applyColor", "refreshMesh"}));
  EXPECT_EQ(callsOf("flag"), (Calls{"pickRenderDisplay", "attachDisplay", "refreshFrame", "applyBlendMode",
                                    "applyColor", "refreshMesh", "applyTransform"}));
  EXPECT_EQ(b.slot("arm")->_blendMode, BlendMode::Add);
  EXPECT_FLOAT_EQ(b.slot("arm")->_colorTransform.alphaMultiplier, 0.5f);
  // Nothing changed: no hook runs (the child's own blade keeps swinging).
  b.step();
  for (const char* name : {"body", "arm", "weapon", "cape", "flag"}) EXPECT_EQ(callsOf(name), Calls{}) << name;
  EXPECT_EQ(callsOf("blade"), Calls{"applyTransform"});
}

TEST(DragonBonesHooks, DisplayChangesRunTheirHooks) {
  Built b;
  Slot* body = b.slot("body");
  b.step();
  body->setDisplayIndex(1);  // same raw display, other data and origin
  b.step();
  EXPECT_EQ(callsOf("body"), (Calls{"refreshFrame", "applyTransform"}));
  EXPECT_FLOAT_EQ(body->getGlobal().x, 12.f);

  calls().clear();
  body->setDisplay(&b.factory.extraTag, DisplayType::Image);
  EXPECT_EQ(callsOf("body"), (Calls{"adoptDisplay", "pickRenderDisplay", "swapDisplay"}));
  b.step();
  EXPECT_EQ(callsOf("body"), (Calls{"applyColor", "applyTransform"}));
  EXPECT_EQ(body->getDisplay(), &b.factory.extraTag);

  calls().clear();
  body->setDisplay(&b.factory.rawTag, DisplayType::Image);
  EXPECT_EQ(callsOf("body"), (Calls{"pickRenderDisplay", "swapDisplay", "releaseDisplay"}));
  b.step();
  EXPECT_EQ(callsOf("body"), (Calls{"refreshFrame", "applyColor", "applyTransform"}));

  body->setDisplayIndex(-1);
  b.step();
  EXPECT_EQ(callsOf("body"), (Calls{"refreshFrame", "applyTransform"}));
  EXPECT_EQ(body->getDisplay(), nullptr);
}

TEST(DragonBonesHooks, ColourAndDisplayKeysAndMeshes) {
  Built b;
  b.hero->getAnimation()->play("jump");
  b.step(0.1f);
  EXPECT_EQ(callsOf("arm"), Calls{"applyColor"});
  EXPECT_FLOAT_EQ(b.slot("arm")->_colorTransform.alphaMultiplier, 1.f);
  EXPECT_EQ(callsOf("weapon"), Calls{"applyTransform"});  // the hand moved
  EXPECT_EQ(callsOf("body"), Calls{});
  b.step(0.1f);
  EXPECT_EQ(callsOf("arm"), Calls{});
  EXPECT_EQ(callsOf("body"), (Calls{"refreshFrame", "applyTransform"}));  // display key to index 1
  EXPECT_EQ(b.slot("body")->getDisplayIndex(), 1);

  // Body moves: the skinned cape re-skins without a transform, the plain flag
  // (on the arm below the body) moves without re-meshing.
  b.hero->getAnimation()->play("walk");
  b.step(0.1f);
  EXPECT_EQ(callsOf("cape"), Calls{"refreshMesh"});
  EXPECT_EQ(callsOf("flag"), Calls{"applyTransform"});
  calls().clear();
  b.hero->getBone("body")->setVisible(false);
  // Only the slots on that bone hear of it, at once.
  EXPECT_EQ(calls(), (Calls{"body.applyVisibility", "cape.applyVisibility"}));
}

TEST(DragonBonesPose, MatchesHandValuesInYDownSpace) {
  Built b;
  Bone* arm = b.hero->getBone("arm");
  Bone* hand = b.hero->getBone("hand");
  EXPECT_FLOAT_EQ(b.hero->getBone("body")->getGlobal().x, 10.f);
  EXPECT_FLOAT_EQ(arm->getGlobal().x, 40.f);
  EXPECT_FLOAT_EQ(arm->getGlobal().y, 20.f);
  EXPECT_NEAR(arm->globalTransformMatrix->a, 0.f, 1e-6f);
  EXPECT_NEAR(arm->globalTransformMatrix->b, 1.f, 1e-6f);
  EXPECT_NEAR(arm->globalTransformMatrix->c, -1.f, 1e-6f);
  EXPECT_NEAR(hand->getGlobal().x, 40.f, 1e-4f);
  EXPECT_NEAR(hand->getGlobal().y, 35.f, 1e-4f);  // rotated 90 degrees: local x points down
  EXPECT_NEAR(b.slot("body")->getGlobal().x, 11.f, 1e-5f);

  b.hero->getAnimation()->play("walk");
  b.step(0.25f);  // half way through the 0 -> 10 key
  EXPECT_NEAR(b.hero->getBone("body")->getGlobal().x, 15.f, 1e-4f);
  EXPECT_NEAR(hand->getGlobal().x, 45.f, 1e-4f);
  EXPECT_NEAR(hand->getGlobal().y, 35.f, 1e-4f);

  // The offset is the user's and adds to the pose.
  hand->offset.y = 2.f;
  hand->invalidUpdate();
  b.step(0.f);
  EXPECT_NEAR(hand->getGlobal().x, 43.f, 1e-4f);
  EXPECT_NEAR(hand->origin.x, 15.f, 1e-6f);
}

// Skinned meshes invert their bones' poses, and bones and IK ask whether a
// parent mirrors: both hold at scales whose float products overflow (1e20)
// or vanish (1e-25), and only a truly singular matrix has no inverse.
TEST(DragonBonesPose, MatrixInverseAndMirrorHoldAtExtremeScales) {
  const float inf = HUGE_VALF, nan = std::nanf("");
  struct Case {
    const char* what;
    Matrix m;
    Matrix want;  // the inverse
    bool mirrors;
  } cases[] = {
      {"identity", {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}, false},
      {"scaled and moved", {2, 0, 0, 4, 6, 8}, {0.5f, 0, 0, 0.25f, -3, -2}, false},
      {"turned a quarter", {0, 1, -1, 0, 0, 0}, {0, -1, 1, 0, 0, 0}, false},
      {"flipped", {-1, 0, 0, 1, 5, 0}, {-1, 0, 0, 1, 5, 0}, true},
      {"huge", {1e20f, 0, 0, 1e20f, 1e20f, 0}, {1e-20f, 0, 0, 1e-20f, -1, 0}, false},
      {"huge and mirrored", {1e20f, 1e20f, 2e20f, 1e20f, 0, 0}, {-1e-20f, 1e-20f, 2e-20f, -1e-20f, 0, 0}, true},
      {"tiny", {1e-25f, 0, 0, 1e-25f, 1e-25f, 0}, {1e25f, 0, 0, 1e25f, -1, 0}, false},
      {"tiny and mirrored", {1e-25f, 0, 0, -1e-25f, 0, 0}, {1e25f, 0, 0, -1e25f, 0, 0}, true},
      {"inverse past the float range", {1e-40f, 0, 0, 1e-40f, 0, 0}, {FLT_MAX, 0, 0, FLT_MAX, 0, 0}, false},
      {"singular", {1, 2, 2, 4, 3, 3}, {1, 0, 0, 1, 0, 0}, false},
      {"zero", {0, 0, 0, 0, 0, 0}, {1, 0, 0, 1, 0, 0}, false},
      {"infinite", {inf, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}, false},
      {"NaN", {nan, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.m.mirrors(), c.mirrors) << c.what;
    Matrix got = c.m;
    got.invert();
    const float g[] = {got.a, got.b, got.c, got.d, got.tx, got.ty};
    const float w[] = {c.want.a, c.want.b, c.want.c, c.want.d, c.want.tx, c.want.ty};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(g[i], w[i], std::fabs(w[i]) * 1e-6f + 1e-6f) << c.what << " entry " << i;
  }
}

TEST(DragonBonesPose, LegacyLayoutAnimatesLikeTheSplitOne) {
  TestFactory factory;
  ASSERT_NE(factory.parseDragonBonesData(readFixture("legacy.json").c_str()), nullptr);
  Armature* legacy = factory.buildArmature("hero5");
  ASSERT_NE(legacy, nullptr);
  // A top-level armature starts nothing at build, whatever its default actions.
  EXPECT_EQ(legacy->getAnimation()->getLastAnimationName(), "");
  legacy->getAnimation()->play();
  EXPECT_EQ(legacy->getAnimation()->getLastAnimationName(), "walk");
  legacy->advanceTime(0.75f);
  Bone* body = legacy->getBone("body");
  EXPECT_NEAR(body->animationPose.x, 5.f, 1e-4f);
  EXPECT_NEAR(body->animationPose.skewY, 15.f * PI / 180.f, 1e-5f);
  EXPECT_NEAR(body->animationPose.scaleX, 1.5f, 1e-5f);
  EXPECT_NEAR(body->getGlobal().x, 15.f, 1e-4f);
  EXPECT_EQ(legacy->getSlot("body")->getDisplayIndex(), 1);
  legacy->dispose();
}

// The IK fixture's armature playing its reach, advanced by steps of 1/60 s.
struct Reaching {
  TestFactory factory;
  Armature* armature = nullptr;
  Reaching() {
    const std::string dir = std::string(DB_TEST_DATA) + "-ref/data/";
    EXPECT_NE(factory.parseDragonBonesData(readFile(dir + "ik_ske.json").c_str(), "ik"), nullptr);
    EXPECT_NE(factory.parseTextureAtlasData(readFile(dir + "ik_tex.json").c_str(), &factory.rawTag, "ik"), nullptr);
    armature = factory.buildArmature("ik", "ik");
    if (armature) armature->getAnimation()->play("reach");
  }
  ~Reaching() {
    if (armature && !armature->isPooled()) armature->dispose();
  }
  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

void expectSameBits(const float* got, const float* want, int count, const std::string& what) {
  for (int i = 0; i < count; ++i) {
    std::uint32_t g, w;
    std::memcpy(&g, &got[i], 4);
    std::memcpy(&w, &want[i], 4);
    EXPECT_EQ(g, w) << what << " [" << i << "] " << got[i] << " want " << want[i];
  }
}

// Every bone's and slot's matrix.
std::vector<float> poseOf(const Armature& armature) {
  std::vector<float> out;
  for (const Bone* b : armature.getBones())
    out.insert(out.end(), &b->_globalTransformMatrix.a, &b->_globalTransformMatrix.a + 6);
  for (const Slot* s : armature.getSlots())
    out.insert(out.end(), &s->_globalTransformMatrix.a, &s->_globalTransformMatrix.a + 6);
  return out;
}

// What an advance made from bit-identical inputs is kept and set again (IK
// solves and the angle of a chain's tip from its root, a bone's
// decomposition, a slot's local matrix). After each change
// the armature agrees bit for bit with a twin that went the same way but
// solves afresh, with the decomposition of each bone's matrix, and with each
// slot's matrix made anew from its bone and its own transform.
TEST(DragonBonesPose, KeptResultsFollowEveryChange) {
  struct Change {
    const char* what;
    bool moves;  // (each change that should move something does, or the case would test nothing)
    std::function<void(Armature&)> apply;
  };
  // A script sets the offset of a bone or slot and tells the armature.
  using Edit = std::function<void(Transform&)>;
  auto bone = [](const char* name, Edit edit) {
    return [=](Armature& a) {
      edit(a.getBone(name)->offset);
      a.getBone(name)->invalidUpdate();
    };
  };
  auto slot = [](const char* name, Edit edit) {
    return [=](Armature& a) {
      edit(a.getSlot(name)->offset);
      a.getSlot(name)->invalidUpdate();
    };
  };
  const Change changes[] = {
      {"nothing (the chain at rest)", false, [](Armature&) {}},
      {"bend flipped", true, [](Armature& a) { a._constraints[0].bendPositive = !a._constraints[0].bendPositive; }},
      {"weight changed", true, [](Armature& a) { a._constraints[2].weight = 0.3f; }},
      {"a parent only moved", true, bone("root", [](Transform& t) { t.x = 7.f; })},
      {"a parent mirrored", true, bone("root", [](Transform& t) { t.scaleX = -1.f; })},
      {"a tip's offset set by a script", true, bone("lower", [](Transform& t) { t.skewX = t.skewY = 0.2f; })},
      {"a target moved by a script", true, bone("target_pt", [](Transform& t) { t.y = -15.f; })},
      {"a slot's offset set by a script", true,
       slot("s_lower",
            [](Transform& t) {
              t.x = 4.f;
              t.skewX = t.skewY = 0.5f;
            })},
      {"a slot's offset set and set back", false, [&](Armature& a) {
         slot("s_lower", [](Transform& t) { t.y = 3.f; })(a);
         a.advanceTime(0.f);
         slot("s_lower", [](Transform& t) { t = Transform(); })(a);
       }}};
  for (const Change& change : changes) {
    Reaching warm, twin;
    ASSERT_NE(warm.armature, nullptr);
    ASSERT_NE(twin.armature, nullptr);
    // The targets move for 48 steps and stop where they started; the chains
    // then come to rest.
    for (int i = 0; i < 80; ++i) {
      if (i == 48) {
        warm.armature->getAnimation()->gotoAndStopByTime("reach", 0.f);
        twin.armature->getAnimation()->gotoAndStopByTime("reach", 0.f);
      }
      warm.armature->advanceTime(1.f / 60.f);
      twin.armature->advanceTime(1.f / 60.f);
      for (Bone* b : warm.armature->getBones()) b->getGlobal();  // as a script reading them would
    }
    std::vector<float> before = poseOf(*twin.armature);
    change.apply(*warm.armature);
    change.apply(*twin.armature);
    for (int i = 0; i < 3; ++i) {
      for (IKConstraint& ik : twin.armature->_constraints) {
        ik._solved.valid = false;
        ik._rootAngle = IKConstraint::Arctangent();
      }
      warm.armature->advanceTime(1.f / 60.f);
      twin.armature->advanceTime(1.f / 60.f);
      const std::string when = std::string(change.what) + ", step " + std::to_string(i) + ": ";
      for (Bone* b : warm.armature->getBones()) {
        Bone* t = twin.armature->getBone(b->name);
        expectSameBits(&b->_globalTransformMatrix.a, &t->_globalTransformMatrix.a, 6, when + b->name + " matrix");
        expectSameBits(&b->getGlobal().x, &t->getGlobal().x, 6, when + b->name + " global");
        bool chained = false;
        for (const IKConstraint& ik : warm.armature->_constraints) chained = chained || ik.bone == b || ik.root == b;
        const float scaleX = b->origin.scaleX * b->animationPose.scaleX * b->offset.scaleX;
        // (IK sets these, a root's is its own transform, a mirrored bone keeps its sign.)
        if (chained || !b->getParent() || scaleX < 0.f) continue;
        Transform fresh;
        fresh.decompose(b->_globalTransformMatrix);
        expectSameBits(&b->getGlobal().x, &fresh.x, 6, when + b->name + " decomposed");
      }
      for (Slot* slot : warm.armature->getSlots()) {
        Transform local = slot->origin;
        local.add(slot->offset);
        Matrix m;
        local.toMatrix(m);
        Matrix want = *slot->getParent()->globalTransformMatrix;
        want.concat(m);
        expectSameBits(&slot->_globalTransformMatrix.a, &want.a, 6, when + slot->name + " matrix");
      }
    }
    EXPECT_EQ(poseOf(*twin.armature) != before, change.moves) << change.what;
  }
}

// A bone under its parent's whole matrix (or a root) makes its matrix four
// numbers at a time: each must be the bits the same steps give one at a
// time, the local transform's matrix after the parent's, through every
// frame of animations that move, turn, scale, skew and mirror bones.
TEST(DragonBonesPose, InheritedMatricesMatchTheStepsOneAtATime) {
  const struct {
    const char* fixture;
    const char* animation;
  } cases[] = {{"ik", "bones"}, {"ik", "reach"}, {"inherit", "spin"}, {"inherit", "flip"}, {"inherit", "skew"}};
  const std::string dir = std::string(DB_TEST_DATA) + "-ref/data/";
  for (const auto& c : cases) {
    TestFactory factory;
    ASSERT_NE(factory.parseDragonBonesData(Reaching::readFile(dir + c.fixture + "_ske.json").c_str(), c.fixture),
              nullptr);
    Armature* armature = factory.buildArmature(c.fixture, c.fixture);
    ASSERT_NE(armature, nullptr);
    armature->getAnimation()->play(c.animation);
    for (int step = 0; step < 40; ++step) {
      armature->advanceTime(1.f / 60.f);
      for (Bone* b : armature->getBones()) {
        const BoneData* data = b->boneData;
        if (b->getParent() && data && !(data->inheritScale && data->inheritRotation && data->inheritTranslation))
          continue;
        bool chained = false;  // (IK places these)
        for (const IKConstraint& ik : armature->_constraints) chained = chained || ik.bone == b || ik.root == b;
        if (chained) continue;
        Transform local;
        local.x = b->origin.x + b->animationPose.x + b->offset.x;
        local.y = b->origin.y + b->animationPose.y + b->offset.y;
        local.skewX = b->origin.skewX + b->animationPose.skewX + b->offset.skewX;
        local.skewY = b->origin.skewY + b->animationPose.skewY + b->offset.skewY;
        local.scaleX = b->origin.scaleX * b->animationPose.scaleX * b->offset.scaleX;
        local.scaleY = b->origin.scaleY * b->animationPose.scaleY * b->offset.scaleY;
        Matrix want;
        local.toMatrix(want);
        if (b->getParent()) want = Matrix(b->getParent()->_globalTransformMatrix).concat(want);
        expectSameBits(&b->_globalTransformMatrix.a, &want.a, 6,
                       std::string(c.fixture) + "/" + c.animation + " step " + std::to_string(step) + " " + b->name);
      }
    }
    armature->dispose();
  }
}

TEST(DragonBonesArmature, MisuseIsIgnoredWithALogLine) {
  Built b;
  Built other;
  Bone* loose = BaseObject::borrowObject<Bone>();
  loose->name = "loose";
  Bone* looseToo = BaseObject::borrowObject<Bone>();
  ActionData* noAction = nullptr;
  struct Case {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"addBone null", [&] { b.hero->addBone(nullptr); }},
      {"addBone unknown parent", [&] { b.hero->addBone(loose, "nope"); }},
      {"addBone already in an armature", [&] { b.hero->addBone(other.hero->getBone("hand"), "root"); }},
      {"removeBone null", [&] { b.hero->removeBone(nullptr); }},
      {"removeBone foreign", [&] { b.hero->removeBone(other.hero->getBone("hand")); }},
      {"removeBone loose", [&] { b.hero->removeBone(loose); }},
      {"addSlot null", [&] { b.hero->addSlot(nullptr, "root"); }},
      {"addSlot already in an armature", [&] { b.hero->addSlot(other.hero->getSlot("arm"), "root"); }},
      {"removeSlot null", [&] { b.hero->removeSlot(nullptr); }},
      {"removeSlot foreign", [&] { b.hero->removeSlot(other.hero->getSlot("arm")); }},
      {"bufferAction null", [&] { b.hero->_bufferAction(noAction); }},
      {"child armature holding itself", [&] { b.slot("weapon")->setChildArmature(b.hero); }},
      {"parent below itself", [&] { b.hero->getBone("body")->_setParent(b.hero->getBone("hand")); }},
      {"parent in another armature", [&] { b.hero->getBone("hand")->_setParent(other.hero->getBone("body")); }},
      {"parent outside an armature",
       [&] {
         loose->_setParent(looseToo);
         EXPECT_EQ(loose->getParent(), nullptr);
       }},
      {"display at an index far past the list",
       [&] {
         Slot* arm = b.slot("arm");
         const int kept = arm->getDisplayIndex();
         arm->setDisplayIndex(2000000000);
         arm->setDisplay(&b.factory.extraTag, DisplayType::Image);
         EXPECT_EQ(arm->getDisplayList().size(), 1u);
         arm->setDisplayIndex(kept);
       }},
  };
  for (const auto& c : cases) {
    LogCapture log;
    c.call();
    EXPECT_EQ(log.lines.size(), 1u) << c.what;
    EXPECT_EQ(b.hero->getBones().size(), 4u) << c.what;
    EXPECT_EQ(b.hero->getSlots().size(), 5u) << c.what;
    EXPECT_EQ(other.hero->getBones().size(), 4u) << c.what;
    EXPECT_EQ(b.hero->getBone("hand")->getParent(), b.hero->getBone("arm")) << c.what;
  }
  b.hero->advanceTime(0.1f);
  loose->returnToPool();
  looseToo->returnToPool();
}

// A bone or slot moved out of its armature by hand (to none or to another)
// keeps no parent there: the armature going leaves nothing dangling.
TEST(DragonBonesArmature, AnObjectLeavingItsArmatureLeavesItsParentThere) {
  for (bool toOther : {false, true}) {
    SCOPED_TRACE(toOther ? "to another armature" : "to none");
    Built b;
    Built other;
    Armature* to = toOther ? other.hero : nullptr;
    Bone* hand = b.hero->getBone("hand");
    Slot* flag = b.slot("flag");
    ASSERT_NE(hand->getParent(), nullptr);
    ASSERT_NE(flag->getParent(), nullptr);
    hand->_setArmature(to);
    flag->_setArmature(to);
    EXPECT_EQ(hand->getParent(), nullptr);
    EXPECT_EQ(flag->getParent(), nullptr);
    EXPECT_EQ(hand->getArmature(), to);
    EXPECT_EQ(flag->getArmature(), to);
    b.hero->dispose();
    b.hero = nullptr;
    BaseObject::clearPool(Bone::getTypeIndex());  // really gone
    other.hero->invalidUpdate();
    other.hero->advanceTime(0.1f);  // poses the moved bone and slot from nothing of the armature gone
    if (!toOther) {
      hand->returnToPool();
      flag->returnToPool();
    }
  }
}

TEST(DragonBonesArmature, AddAndRemoveKeepTheTreeWhole) {
  Built b;
  Bone* extra = BaseObject::borrowObject<Bone>();
  extra->name = "extra";
  b.hero->addBone(extra, "hand");
  EXPECT_EQ(extra->getParent(), b.hero->getBone("hand"));
  EXPECT_TRUE(b.hero->getBone("body")->contains(extra));
  EXPECT_FALSE(b.hero->getBone("body")->contains(nullptr));
  EXPECT_FALSE(extra->contains(extra));
  EXPECT_TRUE(b.hero->getBone("arm")->contains(b.slot("flag")));
  // Removing the arm hands its children to the body.
  Bone* arm = b.hero->getBone("arm");
  b.hero->removeBone(arm);
  EXPECT_EQ(b.hero->getBone("hand")->getParent(), b.hero->getBone("body"));
  EXPECT_EQ(b.slot("flag")->getParent(), b.hero->getBone("body"));
  EXPECT_EQ(arm->getArmature(), nullptr);
  arm->returnToPool();
  b.hero->advanceTime(0.1f);
  EXPECT_EQ(b.hero->getBones().size(), 4u);
}

TEST(DragonBonesArmature, RemovedBonesLeaveSkinnedMeshes) {
  Built b;
  Bone* body = b.hero->getBone("body");
  b.hero->removeBone(body);
  EXPECT_EQ(b.slot("cape")->getParent(), b.hero->getBone("root"));
  body->returnToPool();
  BaseObject::clearPool(Bone::getTypeIndex());  // really gone
  calls().clear();
  b.hero->invalidUpdate();
  b.hero->advanceTime(0.1f);
  EXPECT_EQ(callsOf("cape"), Calls{"refreshMesh"});
  ASSERT_EQ(b.slot("cape")->_meshBones.size(), 2u);
  EXPECT_EQ(b.slot("cape")->_meshBones[1], nullptr);
}

TEST(DragonBonesArmature, DisposeReturnsEverythingAndResetsTheDisplay) {
  Built b;
  RecordingDisplay* display = b.factory.displayOf(b.hero);
  Armature* sword = b.slot("weapon")->getChildArmature();
  RecordingDisplay* swordDisplay = b.factory.displayOf(sword);
  calls().clear();
  b.hero->dispose();
  EXPECT_TRUE(b.hero->isPooled());
  EXPECT_TRUE(sword->isPooled());
  EXPECT_EQ(display->resets, 1);
  EXPECT_EQ(swordDisplay->resets, 1);
  EXPECT_EQ(callsOf("body"), Calls{"releaseDisplay"});
  b.hero->dispose();  // a second dispose does nothing
  EXPECT_EQ(display->resets, 1);
  // Taken again from the pool, it is clean.
  Armature* again = b.factory.buildArmature("hero");
  EXPECT_EQ(again, b.hero);
  EXPECT_EQ(again->getBones().size(), 4u);
  again->dispose();
}

TEST(DragonBonesArmature, ChildArmatureCanBeReplacedAndDisposesTheOldOne) {
  Built b;
  Armature* sword = b.slot("weapon")->getChildArmature();
  Armature* other = b.factory.buildArmature("sword");
  calls().clear();
  b.slot("weapon")->setChildArmature(other);
  EXPECT_TRUE(sword->isPooled());
  EXPECT_EQ(other->getParent(), b.slot("weapon"));
  EXPECT_EQ(callsOf("weapon"), (Calls{"pickRenderDisplay", "swapDisplay"}));
  // The child is disposed on its own: the slot forgets it.
  other->dispose();
  EXPECT_EQ(b.slot("weapon")->getChildArmature(), nullptr);
  b.hero->advanceTime(0.1f);
}

}  // namespace

// Script-reachable returns of objects the runtime still uses: each is
// refused with a log line and stays usable; after the pools are cleared the
// data still builds and plays (the sanitizer build catches any freed read).
TEST(DragonBonesPool, ObjectsInUseRefuseThePool) {
  HeroWorld w;
  DragonBonesData* data = w.factory.getDragonBonesData("heroData");
  ASSERT_NE(data, nullptr);
  ArmatureData* hero = data->getArmature("hero");
  TextureAtlasData* atlas = w.factory.getTextureAtlasData("heroData")->front();
  Armature* playing = w.factory.buildArmature("hero");
  playing->getAnimation()->play("walk");
  struct Case {
    const char* what;
    BaseObject* object;
    const char* why;
  };
  const Case cases[] = {
      {"data with armatures built from it", data, "armatures built from it are alive"},
      {"an atlas the factory holds", atlas, "a factory holds it"},
      {"a region of an atlas", atlas->getTexture(atlas->textures.begin()->first), "part of other data"},
      {"armature data of a data set", hero, "part of other data"},
      {"bone data", hero->getBone("arm"), "part of other data"},
      {"slot data", hero->getSlot("arm"), "part of other data"},
      {"skin data", hero->getDefaultSkin(), "part of other data"},
      {"animation data", hero->getAnimation("walk"), "part of other data"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.object, nullptr) << c.what;
    LogCapture log;
    c.object->returnToPool();
    BaseObject::clearPool(0);
    EXPECT_FALSE(c.object->isPooled()) << c.what;
    ASSERT_EQ(log.lines.size(), 1u) << c.what;
    EXPECT_NE(log.lines[0].find(c.why), std::string::npos) << c.what << ": " << log.lines[0];
    playing->advanceTime(0.1f);
    Armature* built = w.factory.buildArmature("hero");
    ASSERT_NE(built, nullptr) << c.what;
    EXPECT_NE(built->getSlot("arm")->_displayData->texture, nullptr) << c.what;
    built->dispose();
  }
  // A region stays in the one atlas that holds it.
  {
    RecordingAtlas* other = BaseObject::borrowObject<RecordingAtlas>();
    TextureData* region = atlas->textures.begin()->second;
    LogCapture log;
    other->addTexture(region);
    EXPECT_EQ(other->getTexture(region->name), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(region->parent, atlas);
    other->returnToPool();
  }
  // Once nothing uses it, the data goes as before.
  w.factory.removeDragonBonesData("heroData", false);
  {
    LogCapture log;
    data->returnToPool();
    EXPECT_FALSE(data->isPooled()) << "the armature still plays from it";
  }
  playing->dispose();
  data->returnToPool();
  EXPECT_TRUE(data->isPooled());
  BaseObject::clearPool(0);
}

// A data object's parent bone: one of the same armature data (or, for script-
// made free data, another free one), never a bone of another data set, nor
// for a bone itself or one below it.
TEST(DragonBonesData, ParentsAreBonesOfTheSameData) {
  HeroWorld w;
  ASSERT_NE(w.factory.parseDragonBonesData(readFixture("hero.json").c_str(), "copy"), nullptr);
  ArmatureData* hero = w.factory.getDragonBonesData("heroData")->getArmature("hero");
  ArmatureData* copy = w.factory.getDragonBonesData("copy")->getArmature("hero");
  ArmatureData* sword = w.factory.getDragonBonesData("heroData")->getArmature("sword");
  BoneData* freeBone = BaseObject::borrowObject<BoneData>();
  BoneData* freeParent = BaseObject::borrowObject<BoneData>();
  BoneData* hand = hero->getBone("hand");
  SlotData* slot = hero->getSlot("arm");
  struct Case {
    const char* what;
    std::function<bool()> link;
    bool taken;
  };
  const Case cases[] = {
      {"bone: a bone of the same data", [&] { return hand->setParent(hero->getBone("arm")); }, true},
      {"bone: another data set", [&] { return hand->setParent(copy->getBone("arm")); }, false},
      {"bone: another armature", [&] { return hand->setParent(sword->getBone("blade")); }, false},
      {"bone: a free bone", [&] { return hand->setParent(freeBone); }, false},
      {"bone: itself", [&] { return hand->setParent(hand); }, false},
      {"bone: one below it", [&] { return hero->getBone("body")->setParent(hand); }, false},
      {"bone: none", [&] { return hand->setParent(nullptr); }, true},
      {"free bone: a free bone", [&] { return freeBone->setParent(freeParent); }, true},
      {"free bone: a bone of a data set", [&] { return freeBone->setParent(hand); }, false},
      {"slot: a bone of the same data", [&] { return slot->setParent(hero->getBone("body")); }, true},
      {"slot: another data set", [&] { return slot->setParent(copy->getBone("arm")); }, false},
      {"slot: a free bone", [&] { return slot->setParent(freeBone); }, false},
  };
  for (const Case& c : cases) {
    BoneData* handBefore = hand->parent;
    BoneData* slotBefore = slot->parent;
    LogCapture log;
    EXPECT_EQ(c.link(), c.taken) << c.what;
    EXPECT_EQ(log.lines.size(), c.taken ? 0u : 1u) << c.what;
    if (!c.taken) {
      EXPECT_EQ(hand->parent, handBefore) << c.what;
      EXPECT_EQ(slot->parent, slotBefore) << c.what;
    }
  }
  // Removing the other data set leaves nothing dangling here.
  w.factory.removeDragonBonesData("copy");
  BaseObject::clearPool(0);
  Armature* built = w.factory.buildArmature("hero", "heroData");
  ASSERT_NE(built, nullptr);
  built->advanceTime(0.1f);
  built->dispose();
  freeBone->returnToPool();
  freeParent->returnToPool();
}

TEST(DragonBonesArmature, DataLetGoOfStaysWhileArmaturesBuiltFromItLive) {
  for (const bool atlasFirst : {false, true}) {
    auto factory = std::make_unique<TestFactory>();  // it owns the test displays: kept to the end
    ASSERT_NE(factory->parseDragonBonesData(readFixture("hero.json").c_str()), nullptr);
    ASSERT_NE(factory->parseTextureAtlasData(readFixture("hero_atlas.json").c_str(), &factory->rawTag), nullptr);
    DragonBonesData* data = factory->getDragonBonesData("heroData");
    Armature* first = factory->buildArmature("hero");
    Armature* second = factory->buildArmature("hero");
    first->getAnimation()->play("walk");
    if (atlasFirst) factory->removeTextureAtlasData("hero_atlas");
    factory->removeDragonBonesData("heroData");
    EXPECT_EQ(factory->getDragonBonesData("heroData"), nullptr);
    factory->clear();
    EXPECT_FALSE(data->isPooled());
    first->advanceTime(0.3f);
    EXPECT_EQ(first->getArmatureData()->name, "hero");
    first->dispose();
    EXPECT_FALSE(data->isPooled()) << "the second armature still holds it";
    second->getAnimation()->play("jump");
    second->advanceTime(0.3f);
    second->dispose();
    EXPECT_TRUE(data->isPooled() || DragonBonesData::retiredData().empty());
    EXPECT_TRUE(DragonBonesData::retiredData().empty());
  }
}
