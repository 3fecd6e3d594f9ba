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

class SpinePoseReuse : public ::testing::TestWithParam<const char*> {};

TEST_P(SpinePoseReuse, AWarmSkeletonPosesAsAFreshOne) {
  const std::string dir = std::string(SPINE_REF_DATA) + "/skeletons/";
  spAtlas* atlas = spAtlas_createFromFile((dir + "fixtures.atlas").c_str(), nullptr);
  ASSERT_NE(atlas, nullptr);
  spSkeletonJson* reader = spSkeletonJson_createWithAtlas(atlas);
  spSkeletonData* data = spSkeletonJson_readSkeletonDataFile(reader, (dir + GetParam() + ".json").c_str());
  ASSERT_NE(data, nullptr) << reader->error;
  ASSERT_GT(data->animationsCount, 0);
  spSkin* skin = wornSkin(data);
  auto make = [&] {
    spSkeleton* sk = spSkeleton_create(data);
    if (skin) spSkeleton_setSkin(sk, skin);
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
        spSkeleton* fresh = make();
        poseAt(fresh, animation, times[i] + 0.55f, placed ? placement(i + 4) : at);
        poseAt(fresh, animation, times[i], at);
        EXPECT_TRUE(poseBits(warm) == poseBits(fresh)) << "time " << times[i];
        spSkeleton_dispose(fresh);
      }
      spSkeleton_dispose(warm);
    }
  }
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

}  // namespace
