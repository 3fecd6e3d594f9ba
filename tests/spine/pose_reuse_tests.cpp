// The runtime keeps what a pose was made from between frames (angles and
// their sines, path measures, target angles) and reuses it while the inputs
// keep their bits. A skeleton posed frame after frame, back and forth in time,
// must then pose bit for bit as one made fresh and posed at another time first.
#include <spine/spine.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Everything a renderer reads of a pose, as raw bits.
std::vector<unsigned char> poseBits(spSkeleton* sk) {
  std::vector<unsigned char> out;
  auto add = [&out](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    out.insert(out.end(), b, b + n);
  };
  for (int i = 0; i < sk->bonesCount; ++i) {
    const spBone* b = sk->bones[i];
    const float m[6] = {b->a, b->b, b->c, b->d, b->worldX, b->worldY};
    add(m, sizeof m);
  }
  std::vector<float> world;
  for (int i = 0; i < sk->slotsCount; ++i) {
    spSlot* slot = sk->drawOrder[i];
    add(&slot->data->index, sizeof(int));
    add(&slot->color, sizeof slot->color);
    const spAttachment* a = slot->attachment;
    if (!a) continue;
    add(a->name, std::strlen(a->name));
    if (a->type == SP_ATTACHMENT_REGION) {
      world.resize(8);
      spRegionAttachment_computeWorldVertices(reinterpret_cast<const spRegionAttachment*>(a), slot->bone, world.data());
    } else if (a->type == SP_ATTACHMENT_MESH || a->type == SP_ATTACHMENT_LINKED_MESH || a->type == SP_ATTACHMENT_PATH ||
               a->type == SP_ATTACHMENT_CLIPPING || a->type == SP_ATTACHMENT_BOUNDING_BOX) {
      const auto* v = reinterpret_cast<const spVertexAttachment*>(a);
      world.resize(static_cast<size_t>(v->worldVerticesLength));
      spVertexAttachment_computeWorldVertices(v, slot, world.data());
    } else {
      continue;
    }
    add(world.data(), world.size() * sizeof(float));
  }
  return out;
}

spSkin* wornSkin(const spSkeletonData* data) {
  for (int i = 0; i < data->skinsCount; ++i)
    if (data->skins[i] != data->defaultSkin) return data->skins[i];
  return nullptr;
}

// Where the skeleton stands and how it is flipped, for the i-th pose: held
// for a few poses, then changed (a kept pose made under others must not show).
struct Placement {
  float x, y;
  int flipX, flipY;
};
Placement placement(size_t i) {
  static const Placement kPlacements[] = {
      {0, 0, 0, 0}, {12.5f, -3, 0, 0}, {12.5f, -3, 1, 0}, {0, 0, 1, 1}, {-7, 40, 0, 1}};
  return kPlacements[(i / 4) % (sizeof kPlacements / sizeof kPlacements[0])];
}

void poseAt(spSkeleton* sk, const spAnimation* animation, float time, const Placement& at = {0, 0, 0, 0}) {
  spSkeleton_setToSetupPose(sk);
  sk->x = at.x;
  sk->y = at.y;
  sk->flipX = at.flipX;
  sk->flipY = at.flipY;
  spAnimation_apply(animation, sk, time, 1, 1);
  spSkeleton_updateWorldTransform(sk);
}

// Every animation of the skeleton, posed frame after frame on one skeleton,
// against fresh skeletons with another history.
void expectWarmPosesAsFresh(spSkeletonData* data) {
  ASSERT_GT(data->animationsCount, 0);
  spSkin* skin = wornSkin(data);
  auto make = [&] {
    spSkeleton* sk = spSkeleton_create(data);
    if (skin) spSkeleton_setSkin(sk, skin);
    return sk;
  };
  // Made posed in another setup pose (the bones moved and turned while it is
  // made), so that nothing it keeps from its first pose matches the warm
  // skeleton's: what either keeps too long shows.
  auto makeElsewhere = [&] {
    std::vector<spBoneData> setup;
    for (int b = 0; b < data->bonesCount; ++b) {
      setup.push_back(*data->bones[b]);
      data->bones[b]->x += 1.5f;
      data->bones[b]->rotation += 7;
    }
    spSkeleton* sk = make();
    for (int b = 0; b < data->bonesCount; ++b) *data->bones[b] = setup[static_cast<size_t>(b)];
    return sk;
  };
  // Forward in uneven steps, then back, then each time twice in a row.
  std::vector<float> times;
  for (int f = 0; f < 150; ++f) times.push_back(f * (1 / 60.f) * (1 + (f % 3) * 0.5f));
  for (int f = 120; f >= 0; f -= 7) times.push_back(f / 60.f);
  for (int f = 0; f < 40; f += 3) times.insert(times.end(), 2, f / 30.f);
  for (int a = 0; a < data->animationsCount; ++a) {
    const spAnimation* animation = data->animations[a];
    SCOPED_TRACE(animation->name);
    // Standing still, then moved and flipped now and then.
    for (bool placed : {false, true}) {
      SCOPED_TRACE(placed ? "moved and flipped" : "in place");
      spSkeleton* warm = make();
      for (size_t i = 0; i < times.size(); ++i) {
        const Placement at = placed ? placement(i) : Placement{0, 0, 0, 0};
        poseAt(warm, animation, times[i], at);
        // A skeleton is made posed where it stands first, so the root's
        // place is checked as posing gives it.
        const spBone* root = warm->root;
        const float rootX = (at.flipX ? -root->x : root->x) + at.x, rootY = (at.flipY ? -root->y : root->y) + at.y;
        EXPECT_EQ(std::memcmp(&root->worldX, &rootX, sizeof rootX), 0) << "time " << times[i];
        EXPECT_EQ(std::memcmp(&root->worldY, &rootY, sizeof rootY), 0) << "time " << times[i];
        EXPECT_EQ(root->a < 0, at.flipX != 0) << "time " << times[i];
        if (i % 5 != 0 && i + 1 < times.size() && times[i] != times[i + 1]) continue;
        // Another history: made, posed at another time and place, then at this one.
        spSkeleton* fresh = makeElsewhere();
        poseAt(fresh, animation, times[i] + 0.55f, placed ? placement(i + 4) : at);
        poseAt(fresh, animation, times[i], at);
        EXPECT_TRUE(poseBits(warm) == poseBits(fresh)) << "time " << times[i];
        spSkeleton_dispose(fresh);
      }
      spSkeleton_dispose(warm);
    }
  }
}

class SpinePoseReuse : public ::testing::TestWithParam<const char*> {};

TEST_P(SpinePoseReuse, AWarmSkeletonPosesAsAFreshOne) {
  const std::string dir = std::string(SPINE_REF_DATA) + "/skeletons/";
  spAtlas* atlas = spAtlas_createFromFile((dir + "fixtures.atlas").c_str(), nullptr);
  ASSERT_NE(atlas, nullptr);
  spSkeletonJson* reader = spSkeletonJson_createWithAtlas(atlas);
  spSkeletonData* data = spSkeletonJson_readSkeletonDataFile(reader, (dir + GetParam() + ".json").c_str());
  ASSERT_NE(data, nullptr) << reader->error;
  expectWarmPosesAsFresh(data);
  spSkeletonData_dispose(data);
  spSkeletonJson_dispose(reader);
  spAtlas_dispose(atlas);
}

// Paths whose points do not follow from their slot's bone alone: deformed
// (constant speed and not) and weighted to two bones, each held still for a
// while and then moved, so that kept measures and placements are met and
// must be dropped at the right frames.
const char* const kPathsMadeAnew = R"({"skeleton": {"spine": "3.7.94"},
  "bones": [{"name": "root"}, {"name": "pathbone", "parent": "root"}, {"name": "w1", "parent": "root", "x": -40},
    {"name": "w2", "parent": "root", "x": 40},
    {"name": "a1", "parent": "root", "length": 20}, {"name": "a2", "parent": "a1", "x": 20, "length": 20},
    {"name": "a3", "parent": "a2", "x": 20, "length": 20},
    {"name": "b1", "parent": "root", "length": 15}, {"name": "b2", "parent": "b1", "x": 15, "length": 15},
    {"name": "b3", "parent": "b2", "x": 15, "length": 15},
    {"name": "c1", "parent": "root", "length": 30}, {"name": "c2", "parent": "c1", "x": 30, "length": 25},
    {"name": "c3", "parent": "c2", "x": 25, "length": 20}],
  "slots": [{"name": "open", "bone": "pathbone", "attachment": "open"},
    {"name": "loose", "bone": "pathbone", "attachment": "loose"},
    {"name": "weighted", "bone": "root", "attachment": "weighted"}],
  "path": [
    {"name": "tangent", "order": 0, "bones": ["a1", "a2", "a3"], "target": "open", "positionMode": "percent",
     "spacingMode": "length", "rotateMode": "tangent", "position": 0.1, "spacing": 2},
    {"name": "loose", "order": 1, "bones": ["c1", "c2", "c3"], "target": "loose", "positionMode": "percent",
     "spacingMode": "percent", "rotateMode": "chainScale", "position": 0.1, "spacing": 0.2},
    {"name": "chain", "order": 2, "bones": ["b1", "b2", "b3"], "target": "weighted", "positionMode": "fixed",
     "spacingMode": "fixed", "rotateMode": "chain", "position": 30, "spacing": 25, "rotateMix": 0.9}],
  "skins": {"default": {
    "open": {"open": {"type": "path", "closed": false, "constantSpeed": true, "vertexCount": 9,
      "vertices": [-120, -20, -100, 0, -80, 20, -20, 60, 0, 40, 20, 20, 80, -40, 100, 0, 120, 40],
      "lengths": [114.467, 238.088, 238.088]}},
    "loose": {"loose": {"type": "path", "closed": false, "constantSpeed": false, "vertexCount": 9,
      "vertices": [-120, -20, -100, 0, -80, 20, -20, 60, 0, 40, 20, 20, 80, -40, 100, 0, 120, 40],
      "lengths": [114.467, 238.088, 238.088]}},
    "weighted": {"weighted": {"type": "path", "closed": true, "constantSpeed": false, "vertexCount": 6,
      "vertices": [2, 2, -20, 0, 0.5, 3, -100, 0, 0.5,  2, 2, 0, 30, 0.7, 3, -80, 30, 0.3,
                   2, 2, 40, 30, 0.2, 3, -40, 30, 0.8,  2, 2, 80, 0, 0.5, 3, 0, 0, 0.5,
                   2, 2, 40, -30, 0.6, 3, -40, -30, 0.4,  2, 2, 0, -30, 0.5, 3, -80, -30, 0.5],
      "lengths": [150, 300]}}}},
  "animations": {
    "wave": {
      "bones": {
        "pathbone": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 0}, {"time": 1, "angle": 20},
                                {"time": 2, "angle": 0}]},
        "w1": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.7, "x": 0, "y": 0},
                             {"time": 1.4, "x": 10, "y": -5}, {"time": 2, "x": 0, "y": 0}]}},
      "deform": {"default": {
        "open": {"open": [{"time": 0}, {"time": 0.4}, {"time": 1.2, "offset": 4, "vertices": [5, 3, -2, 4]},
                          {"time": 2}]},
        "loose": {"loose": [{"time": 0, "vertices": [1, 1]}, {"time": 0.6, "vertices": [1, 1]},
                            {"time": 1.5, "offset": 6, "vertices": [0, 8, 3, -3]}, {"time": 2, "vertices": [1, 1]}]}}},
      "paths": {"chain": {"position": [{"time": 0, "position": 30}, {"time": 1, "position": 30},
                                       {"time": 2, "position": 90}]}}},
    "hold": {
      "bones": {"w2": {"rotate": [{"time": 0, "angle": 10}]}},
      "deform": {"default": {"open": {"open": [{"time": 0, "vertices": [2, 2]}]}}}}}})";

TEST(SpinePoseReuseOfPaths, DeformedAndWeightedPathsPoseAsFresh) {
  const std::string dir = std::string(SPINE_REF_DATA) + "/skeletons/";
  spAtlas* atlas = spAtlas_createFromFile((dir + "fixtures.atlas").c_str(), nullptr);
  ASSERT_NE(atlas, nullptr);
  spSkeletonJson* reader = spSkeletonJson_createWithAtlas(atlas);
  spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, kPathsMadeAnew);
  ASSERT_NE(data, nullptr) << reader->error;
  expectWarmPosesAsFresh(data);
  spSkeletonData_dispose(data);
  spSkeletonJson_dispose(reader);
  spAtlas_dispose(atlas);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SpinePoseReuse,
                         ::testing::Values("attachments-3.7", "clipping-3.7", "curves-3.7", "deform-3.7",
                                           "draworder-3.7", "events-3.7", "ik-3.7", "mix-3.7", "path-3.7", "point-3.7",
                                           "skins-3.8", "transform-3.7", "twocolor-3.7", "path-3.8", "ik-3.8",
                                           "transform-3.8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-' || c == '.') c = '_';
                           return name;
                         });

// Bones the update order poses before an IK constraint they do not depend on
// (a sibling, a target's child) and those that must wait for it (the chain's
// children, a child of its first bone): after posing, every bone no
// constraint moves holds the matrix its local values give under its parent's
// final one.
const char* const kAroundIk = R"({"skeleton": {"spine": "3.8.99"},
  "bones": [{"name": "root"}, {"name": "a", "parent": "root", "length": 20}, {"name": "b", "parent": "a", "x": 20,
    "length": 15}, {"name": "c", "parent": "b", "x": 15, "rotation": 10}, {"name": "p", "parent": "a", "x": 8, "y": 3},
    {"name": "t", "parent": "root", "x": 25, "y": 10}, {"name": "tc", "parent": "t", "x": 4, "rotation": 30},
    {"name": "s", "parent": "root", "x": -10, "rotation": 45}, {"name": "sc", "parent": "s", "x": 6},
    {"name": "o", "parent": "root", "x": 5, "y": -5, "length": 10}, {"name": "oc", "parent": "o", "x": 10}],
  "ik": [{"name": "two", "order": 0, "bones": ["a", "b"], "target": "t", "softness": 4},
    {"name": "one", "order": 1, "bones": ["o"], "target": "tc"}],
  "animations": {"move": {"bones": {
    "a": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 50}]},
    "s": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -80}]},
    "o": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 30}]},
    "t": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": -30, "y": 20}]},
    "tc": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}}})";

TEST(SpinePoseOrder, BonesAroundAnIkPoseFromTheirParentsFinalMatrix) {
  spSkeletonJson* reader = spSkeletonJson_create(nullptr);
  spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, kAroundIk);
  ASSERT_NE(data, nullptr) << reader->error;
  spSkeleton* sk = spSkeleton_create(data);
  const char* const kFree[] = {"root", "c", "p", "t", "tc", "s", "sc", "oc"};
  for (int f = 0; f <= 20; ++f) {
    const Placement at = placement(static_cast<size_t>(f));
    poseAt(sk, data->animations[0], f / 20.f, at);
    for (const char* name : kFree) {
      spBone* bone = spSkeleton_findBone(sk, name);
      const float posed[6] = {bone->a, bone->b, bone->c, bone->d, bone->worldX, bone->worldY};
      spBone_updateWorldTransformWith(bone, bone->x, bone->y, bone->rotation, bone->scaleX, bone->scaleY, bone->shearX,
                                      bone->shearY);
      const float fresh[6] = {bone->a, bone->b, bone->c, bone->d, bone->worldX, bone->worldY};
      EXPECT_EQ(std::memcmp(posed, fresh, sizeof posed), 0) << name << " at frame " << f;
    }
  }
  spSkeleton_dispose(sk);
  spSkeletonData_dispose(data);
  spSkeletonJson_dispose(reader);
}

}  // namespace
