// Atlas and skeleton readers, setup pose, world vertices, skins.
#include "spine_test_support.h"
#include "timelines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace spinetest;

namespace {

// The count of live textures is read first and compared as a difference, so textures held
// elsewhere in the process do not matter. Loading has to add two, one for each page, and disposing
// the atlas has to bring the count back to where it began.
TEST(SpineAtlas, ReadsPagesAndRegionsWithTexturesFromTheHost) {
  int before = hostCounts().texturesLive;
  spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(hostCounts().texturesLive, before + 2);
  spAtlasPage* p1 = atlas->pages;
  spAtlasPage* p2 = p1->next;
  ASSERT_NE(p2, nullptr);
  EXPECT_STREQ(p1->name, "hero.png");
  // The page's rendererObject holds what the host's texture loading put there. Its path must be
  // the atlas's own directory joined with the page name, not the bare name written in the atlas.
  EXPECT_EQ(static_cast<PageTexture*>(p1->rendererObject)->path, fixture("hero.png"));
  EXPECT_EQ(p1->format, SP_ATLAS_RGBA8888);
  EXPECT_EQ(p1->minFilter, SP_ATLAS_LINEAR);
  EXPECT_EQ(p1->uWrap, SP_ATLAS_CLAMP_TO_EDGE);
  EXPECT_EQ(p2->minFilter, SP_ATLAS_MIPMAP);
  EXPECT_EQ(p2->magFilter, SP_ATLAS_MIPMAP);
  // This page repeats across but clamps down, so a reader that used one wrap mode for both axes
  // would fail on one of these two lines.
  EXPECT_EQ(p2->uWrap, SP_ATLAS_REPEAT);
  EXPECT_EQ(p2->vWrap, SP_ATLAS_CLAMP_TO_EDGE);
  EXPECT_EQ(p2->width, 32);
  EXPECT_EQ(p2->height, 16);

  spAtlasRegion* head = spAtlas_findRegion(atlas, "head");
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->rotate);
  EXPECT_EQ(head->page, p1);
  // width is the size before packing and stays 20 although the region lies turned on the page.
  // originalWidth is the untrimmed size, 24, of which 20 were kept.
  EXPECT_EQ(head->width, 20);
  EXPECT_EQ(head->originalWidth, 24);
  EXPECT_EQ(head->offsetY, 2);
  // Rotated: the packed rectangle is 10 wide and 20 high.
  EXPECT_FLOAT_EQ(head->u, 24 / 64.f);
  // The region's corner is at (24, 2) on a page 64 wide and 64 high. With the sides swapped by the
  // rotation, u2 is (24 + 10) / 64 and v2 is (2 + 20) / 64. Using the unrotated sides would give
  // 44 / 64 and 12 / 64.
  EXPECT_FLOAT_EQ(head->v, 2 / 64.f);
  EXPECT_FLOAT_EQ(head->u2, 34 / 64.f);
  EXPECT_FLOAT_EQ(head->v2, 22 / 64.f);
  spAtlasRegion* blue = spAtlas_findRegion(atlas, "head-blue");
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->page, p2);
  // Coordinates are divided by the size of the region's own page, here 32 wide, and not by that of
  // the first page.
  EXPECT_FLOAT_EQ(blue->u2, 24 / 32.f);
  EXPECT_EQ(spAtlas_findRegion(atlas, "nope"), nullptr);
  spAtlas_dispose(atlas);
  EXPECT_EQ(hostCounts().texturesLive, before);
}

// Each text breaks one rule, and the reader has to refuse the whole atlas instead of skipping the
// bad field. The region at x 70 starts past the 64 wide page, and the eleven digits of the last
// size do not fit a 32-bit int.
TEST(SpineAtlas, RefusesBrokenText) {
  const char* const cases[] = {
      "",
      "\npage.png\nsize: 64,64\nregion\n  xy: 70, 0\n  size: 4, 4\n",  // outside the page
      "\npage.png\nsize: 64\n",                                        // one number
      "\npage.png\nsize: 64,64\nfilter: Linear,Blurry\n",
      "\npage.png\nsize: 64,64\nregion\n  xy: a, 0\n  size: 4, 4\n",
      "\npage.png\nsize: 64,64\nregion\n  rotate: sideways\n",
      "\npage.png\n",     // no size, no image
      "\nsize: 64,64\n",  // no page name
      "\npage.png\nsize: 99999999999,4\n",
  };
  for (const char* text : cases) {
    spAtlas* atlas = spAtlas_create(text, static_cast<int>(std::strlen(text)), "", nullptr);
    EXPECT_EQ(atlas, nullptr) << text;
    // On the expected path this passes null, so the test also relies on spAtlas_dispose accepting
    // it. If a broken text were read after all, the atlas would still be freed here.
    spAtlas_dispose(atlas);
  }
  EXPECT_EQ(spAtlas_createFromFile(fixture("missing.atlas").c_str(), nullptr), nullptr);
}

// The one-pass reader takes numbers and names as the text spells them:
// signs, tabs and carriage returns around fields, surplus split fields.
TEST(SpineAtlas, ReadsFieldsAsWritten) {
  // With ok false the numbers are placeholders and are not compared. An index of -1 is what a
  // region gets when its text gives none.
  struct Case {
    std::string text;
    bool ok;
    int x, y, width, height, offsetX, offsetY, index;
  };
  // The cases put their one region on this page of 64 by 64. The coordinates that are read
  // successfully stay well inside it, so a refusal comes from the spelling or the sign and not
  // from a region that is too large.
  const std::string page = "\npage.png\nsize: 64,64\n";
  const Case cases[] = {
      {page + "r\n  xy: 1, 2\n  size: 3, 4\n", true, 1, 2, 3, 4, 0, 0, -1},
      {page + "r\r\n\txy:\t+1 ,\t2\r\n  size : 3,4  \r\n  offset: -2, +3\r\n", true, 1, 2, 3, 4, -2, 3, -1},
      {page + "r\n  xy: 0, 0\n  size: 8, 8\n  split: 1, 2, 3, 4, x\n  index: 7\n", true, 0, 0, 8, 8, 0, 0, 7},
      {page + "r\n  xy: 0, 0\n  size: 8, 8\n  index: 0007\n", true, 0, 0, 8, 8, 0, 0, 7},
      {page + "r\n  xy: 1 2, 0\n  size: 3, 4\n", false, 0, 0, 0, 0, 0, 0, 0},
      {page + "r\n  xy: 1, 2, 3\n  size: 3, 4\n", false, 0, 0, 0, 0, 0, 0, 0},
      {page + "r\n  xy: -1, 2\n  size: 3, 4\n", false, 0, 0, 0, 0, 0, 0, 0},
      {page + "r\n  xy: +, 2\n  size: 3, 4\n", false, 0, 0, 0, 0, 0, 0, 0},
      {page + "r\n  xy: 0x1, 2\n  size: 3, 4\n", false, 0, 0, 0, 0, 0, 0, 0},
      {page + "r\n  xy: 1, 2\n  size: 3, 4\n  index: 99999999999999999999999\n", false, 0, 0, 0, 0, 0, 0, 0},
      {page + "r\n  xy: 1, 2\n  size: 3, 4\n" + std::string("s\0x\n", 4), false, 0, 0, 0, 0, 0, 0, 0},
      {page + "r\n  xy: 1, 2\n  size: 3, 4\n  split: 1, 2, 3, 4\n  pad: 1, a\n", false, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The length is passed from the string itself because one case holds a zero byte inside a
    // line. Measuring with strlen would cut that text before the byte, and the case would no
    // longer test it.
    spAtlas* atlas = spAtlas_create(c.text.data(), static_cast<int>(c.text.size()), "", nullptr);
    EXPECT_EQ(atlas != nullptr, c.ok) << c.text;
    // A wrong outcome is already reported by the check above. The fields are looked at only when
    // the atlas was both read and expected to be, so a text accepted by mistake is freed and the
    // remaining cases still run.
    if (!atlas || !c.ok) {
      spAtlas_dispose(atlas);
      continue;
    }
    const spAtlasRegion* r = spAtlas_findRegion(atlas, "r");
    ASSERT_NE(r, nullptr) << c.text;
    // The order here must match that of want below, since the two arrays are compared by position
    // and a failure names only the field's number.
    const int got[7] = {r->x, r->y, r->width, r->height, r->offsetX, r->offsetY, r->index};
    const int want[7] = {c.x, c.y, c.width, c.height, c.offsetX, c.offsetY, c.index};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(got[k], want[k]) << c.text << " field " << k;
    spAtlas_dispose(atlas);
  }
}

// One expected world transform: a, b, c and d are the matrix, with the bone's x axis in (a, c) and
// its y axis in (b, d), and x, y is the world position. The flips are those of the skeleton, not
// of the bone.
struct BoneCase {
  const char* bone;
  int flipX, flipY;
  float a, b, c, d, x, y;
};

// The hand values follow from the parents. The hip's 90 degrees give a = 0, b = -1, c = 1, d = 0,
// so 5 along it moves the torso from (10, 20) to (10, 25). The torso's shear of 45 turns only its
// x axis, to (-0.70711, 0.70711), and leaves b and d as the hip has them. The arm then doubles the
// x axis and halves the y axis.
TEST(SpineSkeleton, SetupPoseMatricesMatchHandValues) {
  // hip: rotated 90 at (10,20); torso: 5 along hip, shearX 45; arm: scale
  // 2 x 0.5 under torso; free: rotation 30, translation only.
  const BoneCase cases[] = {
      {"root", 0, 0, 1, 0, 0, 1, 0, 0},
      {"hip", 0, 0, 0, -1, 1, 0, 10, 20},
      {"torso", 0, 0, -0.70711f, -1, 0.70711f, 0, 10, 25},
      {"arm", 0, 0, -1.41421f, -0.5f, 1.41421f, 0, 10, 25},
      {"free", 0, 0, 0.86603f, -0.5f, 0.5f, 0.86603f, 10, 23},
      {"root", 1, 0, -1, 0, 0, 1, 0, 0},
      {"hip", 1, 0, 0, 1, 1, 0, -10, 20},
      {"torso", 1, 0, 0.70711f, 1, 0.70711f, 0, -10, 25},
      {"arm", 1, 0, 1.41421f, 0.5f, 1.41421f, 0, -10, 25},
      {"free", 1, 0, -0.86603f, 0.5f, 0.5f, 0.86603f, -10, 23},
      {"hip", 0, 1, 0, -1, -1, 0, 10, -20},
      {"free", 0, 1, 0.86603f, -0.5f, -0.5f, -0.86603f, 10, -23},
  };
  Loaded hero("hero.json");
  ASSERT_NE(hero.data, nullptr) << hero.error;
  spSkeleton* sk = spSkeleton_create(hero.data);
  // The hand values are the bones' own transforms: the arm's IK is off here.
  spSkeleton_findIkConstraint(sk, "aim")->mix = 0;
  for (const BoneCase& c : cases) {
    // Both flips are written for each case, as the one skeleton is used throughout and would
    // otherwise keep those of the case before. A flip in x negates a, b and the world x; a flip in
    // y negates c, d and the world y. The hip at (10, 20) thus goes to (-10, 20) or (10, -20).
    sk->flipX = c.flipX;
    sk->flipY = c.flipY;
    spSkeleton_updateWorldTransform(sk);
    spBone* b = spSkeleton_findBone(sk, c.bone);
    ASSERT_NE(b, nullptr);
    SCOPED_TRACE(std::string(c.bone) + " flip " + std::to_string(c.flipX) + std::to_string(c.flipY));
    EXPECT_NEAR(b->a, c.a, kTol);
    EXPECT_NEAR(b->b, c.b, kTol);
    EXPECT_NEAR(b->c, c.c, kTol);
    EXPECT_NEAR(b->d, c.d, kTol);
    EXPECT_NEAR(b->worldX, c.x, kTol);
    EXPECT_NEAR(b->worldY, c.y, kTol);
  }
  // The last case left flipY set, so the flips are cleared before the skeleton is moved. The
  // torso's world x is then its 10 plus the skeleton's 3.
  sk->x = 3;
  sk->flipX = sk->flipY = 0;
  spSkeleton_updateWorldTransform(sk);
  EXPECT_NEAR(spSkeleton_findBone(sk, "torso")->worldX, 13, kTol);
  spSkeleton_dispose(sk);
}

// The world values are x, y pairs in the order the runtime writes them. Their number also sizes
// the output buffer, so a missing or surplus value here makes the test fail or read the wrong
// amount.
struct VertexCase {
  const char* slot;
  const char* attachment;
  std::vector<float> world;
};

TEST(SpineSkeleton, WorldVerticesOfRegionsMeshesAndBoxes) {
  // Corners run bottom left, top left, top right, bottom right in the region's own space. The
  // body's first corner is at (-9, -3) on the torso, whose matrix is given in the test above: x =
  // 10 + 0.70711 * 9 + 3 = 19.36396 and y = 25 - 0.70711 * 9 = 18.63604.
  const VertexCase cases[] = {
      // Trimmed, rotated region on the root: the offsets put it back in place.
      {"head", "head", {-10, -5, -10, 5, 10, 5, 10, -5}},
      // Region at (1,2) on the sheared torso.
      {"body", "body", {19.36396f, 18.63604f, 9.36396f, 18.63604f, -4.77817f, 32.77817f, 5.22183f, 32.77817f}},
      // Weighted: root only, hip only, half each.
      {"cape", "cape", {1, 2, 10, 21, 5, 10}},
      // A linked mesh poses exactly as its parent.
      {"cape", "cape-alt", {1, 2, 10, 21, 5, 10}},
      {"hitbox", "hitbox", {15, 15, 15, 25, 5, 25, 5, 15}},
  };
  Loaded hero("hero.json");
  ASSERT_NE(hero.data, nullptr) << hero.error;
  spSkeleton* sk = spSkeleton_create(hero.data);
  // The vertices are computed from the bones' world matrices, so these have to be brought up to
  // date first. Changing attachments in the loop does not move a bone, so one update serves the
  // whole table.
  spSkeleton_updateWorldTransform(sk);
  for (const VertexCase& c : cases) {
    SCOPED_TRACE(c.attachment);
    // The attachment is set by name for each case because one slot serves two of them: the cape's
    // slot shows first the mesh and then the mesh linked to it.
    ASSERT_TRUE(spSkeleton_setAttachment(sk, c.slot, c.attachment));
    spSlot* slot = spSkeleton_findSlot(sk, c.slot);
    // The filler is far from the expected values, so a vertex the runtime leaves unwritten shows
    // as a failure instead of passing by chance as a zero.
    std::vector<float> out(c.world.size(), -999);
    if (slot->attachment->type == SP_ATTACHMENT_REGION) {
      spRegionAttachment_computeWorldVertices(reinterpret_cast<spRegionAttachment*>(slot->attachment), slot->bone,
                                              out.data());
    } else {
      const spVertexAttachment* v = reinterpret_cast<spVertexAttachment*>(slot->attachment);
      // This has to stop the test before the call below, which writes worldVerticesLength floats
      // into a buffer sized from the expected values.
      ASSERT_EQ(static_cast<size_t>(v->worldVerticesLength), c.world.size());
      spVertexAttachment_computeWorldVertices(v, slot, out.data());
    }
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.world[i], kTol) << i;
  }
  spSkeleton_dispose(sk);
}

TEST(SpineSkeleton, RegionAndMeshTextureCoordinatesFollowTheAtlas) {
  Loaded hero("hero.json");
  ASSERT_NE(hero.data, nullptr) << hero.error;
  // The number is the slot's index in the skeleton: 1 is the head's slot and 2 the cape's. Skin
  // entries are found by slot and name together.
  auto* head = reinterpret_cast<spRegionAttachment*>(spSkin_getAttachment(hero.data->defaultSkin, 1, "head"));
  ASSERT_NE(head, nullptr);
  // Rotated region: bottom-left corner samples (u2, v2).
  const float rotated[8] = {34 / 64.f, 22 / 64.f, 24 / 64.f, 22 / 64.f, 24 / 64.f, 2 / 64.f, 34 / 64.f, 2 / 64.f};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(head->uvs[i], rotated[i]) << i;
  // A mesh's texture coordinates are fractions of its region, and the reader turns them into page
  // coordinates. On the 64 pixel page these vertices lie between 2 and 18 across and between 30
  // and 46 down.
  auto* cape = reinterpret_cast<spMeshAttachment*>(spSkin_getAttachment(hero.data->defaultSkin, 2, "cape"));
  const float uv[6] = {2 / 64.f, 46 / 64.f, 18 / 64.f, 46 / 64.f, 10 / 64.f, 30 / 64.f};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(cape->uvs[i], uv[i]) << i;
  // Both numbers count array elements, not shapes: three indices make one triangle, and a hull of
  // three vertices is six floats.
  EXPECT_EQ(cape->trianglesCount, 3);
  EXPECT_EQ(cape->hullLength, 6);
}

TEST(SpineSkeleton, AttachmentKindsSkinsAndTheirCodes) {
  Loaded hero("hero.json");
  ASSERT_NE(hero.data, nullptr) << hero.error;
  spSkeleton* sk = spSkeleton_create(hero.data);
  const struct {
    const char* slot;
    const char* name;
    int type;  // -1: none
  } kinds[] = {{"body", "body", 0},   {"hitbox", "hitbox", 1}, {"cape", "cape", 2}, {"cape", "cape-alt", 2},
               {"trail", "trail", 4}, {"marker", "marker", 5}, {"nope", "body", -1}};
  // The type is compared as a number, with -1 standing for a null result, so one table covers
  // found attachments and the slot that does not exist. The linked mesh reports the type of a
  // plain mesh, 2, since its source is resolved while reading.
  for (const auto& k : kinds) {
    spAttachment* a = spSkeleton_getAttachmentForSlotName(sk, k.slot, k.name);
    EXPECT_EQ(a ? static_cast<int>(a->type) : -1, k.type) << k.name;
  }
  EXPECT_EQ(hero.data->slots[1]->blendMode, SP_BLEND_MODE_ADDITIVE);
  EXPECT_FLOAT_EQ(hero.data->slots[1]->color.g, 128 / 255.f);
  auto* path = reinterpret_cast<spPathAttachment*>(spSkeleton_getAttachmentForSlotName(sk, "trail", "trail"));
  // The path has six points, which is 12 floats, and one length for every three points, which is
  // two.
  EXPECT_EQ(path->lengthsLength, 2);
  EXPECT_EQ(path->super.worldVerticesLength, 12);

  // Kept for later: the pointer shows first that the skin replaced the head, and at the end that
  // the setup pose brought back the very same attachment.
  spAttachment* defaultHead = spSkeleton_findSlot(sk, "head")->attachment;
  // An unknown skin name returns 0 and leaves the skeleton as it was, which here means without a
  // skin.
  EXPECT_EQ(spSkeleton_setSkinByName(sk, "missing"), 0);
  EXPECT_EQ(sk->skin, nullptr);
  ASSERT_EQ(spSkeleton_setSkinByName(sk, "blue"), 1);
  // The slots take the new skin's attachments; the rest falls back to the default skin.
  spAttachment* head = spSkeleton_findSlot(sk, "head")->attachment;
  EXPECT_NE(head, defaultHead);
  EXPECT_STREQ(reinterpret_cast<spRegionAttachment*>(head)->path, "head-blue");
  auto* cape = reinterpret_cast<spMeshAttachment*>(spSkeleton_findSlot(sk, "cape")->attachment);
  EXPECT_NE(cape->parentMesh, nullptr);
  EXPECT_FLOAT_EQ(cape->color.b, 1);
  // The blue skin has no head-blink of its own, so the lookup goes on to the default skin and has
  // to return that skin's attachment itself, not a copy.
  EXPECT_EQ(spSkeleton_getAttachmentForSlotName(sk, "head", "head-blink"),
            spSkin_getAttachment(hero.data->defaultSkin, 1, "head-blink"));
  EXPECT_EQ(spSkeleton_setAttachment(sk, "head", "head-blink"), 1);
  // A name that is not found returns 0 and must not empty the slot: the next line still finds the
  // attachment set just before.
  EXPECT_EQ(spSkeleton_setAttachment(sk, "head", "nope"), 0);
  EXPECT_STREQ(spSkeleton_findSlot(sk, "head")->attachment->name, "head-blink");
  EXPECT_EQ(spSkeleton_setAttachment(sk, "nope", "head"), 0);
  // A null name is a valid request to empty the slot and returns 1, unlike a name that cannot be
  // found.
  EXPECT_EQ(spSkeleton_setAttachment(sk, "head", nullptr), 1);
  EXPECT_EQ(spSkeleton_findSlot(sk, "head")->attachment, nullptr);
  EXPECT_EQ(spSkeleton_setSkinByName(sk, nullptr), 1);
  EXPECT_EQ(sk->skin, nullptr);
  // The skin was taken off just above, and that order matters: with the blue skin still worn, the
  // setup pose would look up the head there first and the slot would not get the default one.
  spSkeleton_setToSetupPose(sk);
  EXPECT_EQ(spSkeleton_findSlot(sk, "head")->attachment, defaultHead);
  spSkeleton_dispose(sk);
}

TEST(SpineReader, ScaleAppliesToLengthsButNotToRatios) {
  // The same file is read at scale 1 and at scale 2, so the second model can be checked against
  // fixed numbers and, for the mesh, against the first.
  Loaded one("hero.json"), two("hero.json", 2);
  ASSERT_NE(two.data, nullptr) << two.error;
  const spBoneData* hip = spSkeletonData_findBone(two.data, "hip");
  EXPECT_FLOAT_EQ(hip->x, 20);
  EXPECT_FLOAT_EQ(hip->length, 24);
  EXPECT_FLOAT_EQ(hip->rotation, 90);
  EXPECT_FLOAT_EQ(spSkeletonData_findBone(two.data, "arm")->scaleX, 2);
  EXPECT_FLOAT_EQ(two.data->height, 240.5f);
  auto* body = reinterpret_cast<spRegionAttachment*>(spSkin_getAttachment(two.data->defaultSkin, 0, "body"));
  EXPECT_FLOAT_EQ(body->width, 40);
  // The body's left edge is 1 - 20 / 2 = -9 in the file's units, so it is -18 at scale 2. The
  // corner offsets must be worked out from the scaled position and size, or scaled once
  // afterwards, but not both.
  EXPECT_FLOAT_EQ(body->offset[0], -18);
  auto* cape1 = reinterpret_cast<spVertexAttachment*>(spSkin_getAttachment(one.data->defaultSkin, 2, "cape"));
  auto* cape2 = reinterpret_cast<spVertexAttachment*>(spSkin_getAttachment(two.data->defaultSkin, 2, "cape"));
  ASSERT_EQ(cape1->verticesCount, cape2->verticesCount);
  for (int i = 0; i < cape1->verticesCount; ++i)  // x, y scaled; weights kept
    EXPECT_FLOAT_EQ(cape2->vertices[i], cape1->vertices[i] * (i % 3 == 2 ? 1 : 2)) << i;
  spSkeleton* sk = spSkeleton_create(two.data);
  spAnimation_apply(spSkeletonData_findAnimation(two.data, "walk"), sk, 1, 0, 1);
  // Keys follow the same rule as the setup pose. The translated x is a length and doubles with the
  // scale, while the scale key below is a ratio and stays 3.
  EXPECT_FLOAT_EQ(sk->bones[1]->x, 40);
  EXPECT_FLOAT_EQ(sk->bones[2]->scaleX, 3);
  spSkeleton_dispose(sk);
}

// A scale that is not a number refuses the file, as does one that takes a
// length past the floats (the key is named where the file has keys).
TEST(SpineReader, AScaleTakingLengthsPastTheFloatsRefusesTheFile) {
  // A finite scale can still be too large. Floats end near 3.4e38, so at a scale of 1e38 a length
  // of 4 is already past them. The JSON reader can name the key at fault; the binary format has no
  // keys, so its message speaks only of a number.
  const struct {
    const char* file;
    float scale;
    const char* expected;
  } cases[] = {
      {"hero.json", NAN, "scale is not a finite number"},
      {"hero.json", INFINITY, "scale is not a finite number"},
      {"hero.skel", -INFINITY, "scale is not a finite number"},
      {"hero.json", 1e38f, "width is out of range at this scale"},
      {"hero.skel", 1e38f, "number is out of range at this scale"},
  };
  spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.scale));
    // The loader is new for each case, so its counters start afresh and speak for that one read.
    // The atlas is shared, because the cases do not change it.
    CountingLoader* loader = countingLoaderCreate(atlas);
    spSkeletonJson* json = spSkeletonJson_create(&loader->super);
    spSkeletonBinary* binary = spSkeletonBinary_create(&loader->super);
    json->scale = binary->scale = c.scale;
    const std::string path = fixture(c.file);
    // The file's kind decides which reader runs, and the error is taken from that same reader
    // below. Both were given the scale, so the table needs no column for the format.
    spSkeletonData* data = isBinarySkeleton(path) ? spSkeletonBinary_readSkeletonDataFile(binary, path.c_str())
                                                  : spSkeletonJson_readSkeletonDataFile(json, path.c_str());
    EXPECT_EQ(data, nullptr);
    const char* error = isBinarySkeleton(path) ? binary->error : json->error;
    ASSERT_NE(error, nullptr);
    EXPECT_NE(std::strstr(error, c.expected), nullptr) << error;
    // The read may fail after some attachments have been made. Whatever render data they had must
    // be gone by the time the reader returns null.
    EXPECT_EQ(loader->renderDataLive, 0);
    spSkeletonData_dispose(data);
    spSkeletonJson_dispose(json);
    spSkeletonBinary_dispose(binary);
    spAttachmentLoader_dispose(&loader->super);
  }
  spAtlas_dispose(atlas);
}

// Lookups by name past the few a search serves: bones, slots, constraints
// and events by name (the first of a name wins, as the data's find functions
// find it), skin entries by slot and name, and a chain of linked meshes
// listed child first.
TEST(SpineReader, ManyNamesResolveAsTheFirstOfEachName) {
  // Forty is chosen to pass the limit of 32 entries that is checked further down. At or below it
  // the lookups would not reach the table, and the test would cover less than its name says.
  const int n = 40;
  std::string bones = R"({"name": "b0"})", slots, entries, linked, attachmentKeys;
  for (int i = 1; i < n; ++i)
    bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"("})";
  for (int i = 0; i < n; ++i) {
    slots += std::string(i ? ", " : "") + R"({"name": "s)" + std::to_string(i) + R"(", "bone": "b)" +
             std::to_string(i) + R"("})";
    // Each box stores its own number as its vertex's x, so a lookup can tell which entry it found.
    // The second e0 added below stores 99.
    entries += R"("e)" + std::to_string(i) + R"(": {"type": "boundingbox", "vertexCount": 1, "vertices": [)" +
               std::to_string(i) + R"(, 0]}, )";
    // Each linked mesh names the next one as its parent and only the last names the real mesh. l0
    // can therefore be resolved only after walking through the 39 others, none of which is
    // resolved when it is read.
    linked += R"(, "l)" + std::to_string(i) + R"(": {"type": "linkedmesh", "path": "cape", "parent": ")" +
              (i + 1 < n ? "l" + std::to_string(i + 1) : std::string("m")) + R"("})";
  }
  // The ik constraint, the event and the entry e0 each appear twice with different contents. The
  // animation refers to the doubled names and also to the last bone and slot, b39 and s39, which
  // lie furthest from the start of a search.
  const std::string json = R"({"bones": [)" + bones + R"(], "slots": [)" + slots + R"(],
    "ik": [{"name": "ik", "bones": ["b1"], "target": "b0", "mix": 0.25}, {"name": "ik", "bones": ["b2"], "target": "b0"}],
    "skins": {"default": {"s0": {)" +
                           entries + R"("e0": {"type": "boundingbox", "vertexCount": 1, "vertices": [99, 0]},
      "m": {"type": "mesh", "path": "cape", "uvs": [0,0, 1,0, 1,1], "triangles": [0, 1, 2], "vertices": [0,0, 1,0, 1,1]})" +
                           linked + R"(}}},
    "events": {"e": {"int": 1}, "e": {"int": 2}},
    "animations": {"a": {"bones": {"b39": {"rotate": [{"time": 0, "angle": 10}]}},
      "slots": {"s39": {"attachment": [{"time": 0, "name": null}]}},
      "ik": {"ik": [{"time": 0, "mix": 0.5}]}, "events": [{"time": 0, "name": "e"}]}}})";
  spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
  CountingLoader* loader = countingLoaderCreate(atlas);
  spSkeletonJson* reader = spSkeletonJson_create(&loader->super);
  spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, json.c_str());
  ASSERT_NE(data, nullptr) << reader->error;
  EXPECT_EQ(data->bones[n - 1]->parent, data->bones[n - 2]);
  EXPECT_EQ(data->slots[n - 1]->boneData, data->bones[n - 1]);
  const spSkin* skin = data->defaultSkin;
  ASSERT_GT(skin->entriesCount, 32);  // past the search, into the table
  for (int i = 0; i < n; ++i) {
    const std::string name = "e" + std::to_string(i);
    const auto* box = reinterpret_cast<const spVertexAttachment*>(spSkin_getAttachment(skin, 0, name.c_str()));
    ASSERT_NE(box, nullptr) << name;
    // For e0 the value must be 0 from the first entry and not 99 from the repeated one.
    EXPECT_EQ(box->vertices[0], i) << name << ": the first entry of the name";
    // The slot is part of the key: the same name asked for in slot 1 finds nothing, even though
    // slot 0 has it.
    EXPECT_EQ(spSkin_getAttachment(skin, 1, name.c_str()), nullptr) << name << " in another slot";
  }
  const spAttachment* mesh = spSkin_getAttachment(skin, 0, "m");
  for (int i = 0; i < n; ++i) {
    const auto* l =
        reinterpret_cast<const spMeshAttachment*>(spSkin_getAttachment(skin, 0, ("l" + std::to_string(i)).c_str()));
    ASSERT_NE(l, nullptr);
    // The parent is the mesh m itself for every link, not the next mesh in the chain, so using a
    // linked mesh takes one step however long the chain was.
    EXPECT_EQ(&l->parentMesh->super.super, mesh) << "l" << i;
    EXPECT_EQ(l->super.worldVerticesLength, 6) << "l" << i;
  }
  EXPECT_EQ(loader->configured, loader->created);
  // The resolved indices are not in the public types, so the test casts to the runtime's own ones.
  // These casts hold only while the runtime builds its animations and timelines as those types.
  const auto* a = static_cast<const spinternal::AnimationImpl*>(data->animations[0]);
  for (int t = 0; t < a->timelinesCount; ++t) {
    const auto* timeline = static_cast<const spinternal::Timeline*>(a->timelines[t]);
    const bool named = timeline->type == SP_TIMELINE_ROTATE || timeline->type == SP_TIMELINE_ATTACHMENT;
    if (named || timeline->type == SP_TIMELINE_IKCONSTRAINT) {
      // The rotate timeline must point at bone 39 and the attachment timeline at slot 39, both n -
      // 1. The ik timeline must point at 0, the first of the two constraints with that name.
      EXPECT_EQ(timeline->index, named ? n - 1 : 0) << timeline->type;
    }
  }
  ASSERT_NE(a->eventTimeline, nullptr);
  EXPECT_EQ(a->eventTimeline->events[0]->data, data->events[0]);
  // The model is freed before the reader is used again. The count of live render data checked
  // below would otherwise include this model's meshes and could not show that the failed read left
  // nothing behind.
  spSkeletonData_dispose(data);

  // A chain that comes back on itself resolves to nothing.
  const char* cycle = R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
    "skins": {"default": {"s": {"a": {"type": "linkedmesh", "path": "cape", "parent": "b"},
                                "b": {"type": "linkedmesh", "path": "cape", "parent": "a"}}}}})";
  // Here a needs b and b needs a, so following the parents would never reach a real mesh. The
  // reader has to notice this and stop with an error.
  EXPECT_EQ(spSkeletonJson_readSkeletonData(reader, cycle), nullptr);
  ASSERT_NE(reader->error, nullptr);
  EXPECT_NE(std::strstr(reader->error, "linked meshes form a cycle"), nullptr) << reader->error;
  EXPECT_EQ(loader->renderDataLive, 0);
  spSkeletonJson_dispose(reader);
  spAttachmentLoader_dispose(&loader->super);
  spAtlas_dispose(atlas);
}

// A skin's table of entries follows entries appended after it was made.
TEST(SpineSkeleton, SkinLookupsFollowAppendedEntries) {
  // The skin is put together by hand on the stack, which lets the test change its number of
  // entries directly between lookups.
  spSkin skin{};
  std::vector<std::string> names;
  std::vector<spAttachment> attachments(100);
  std::vector<spSkinEntry> entries;
  for (int i = 0; i < 100; ++i) names.push_back("a" + std::to_string(i % 50));
  // Entries 0 to 49 belong to slot 0 and 50 to 99 to slot 1, with the names a0 to a49 used once in
  // each. The entries point into the names and attachments, so neither vector may grow from here
  // on.
  for (int i = 0; i < 100; ++i) entries.push_back({i / 50, const_cast<char*>(names[i].c_str()), &attachments[i]});
  skin.entries = entries.data();
  // The counts pass from a short list to one long enough for the table, and then grow twice more.
  // At 60, entry 55 must be found as a5 in slot 1, while entry 70 must still give null although
  // a20 exists in slot 0.
  for (int count : {10, 40, 60, 100}) {
    skin.entriesCount = count;
    for (int i = 0; i < 100; ++i)
      EXPECT_EQ(spSkin_getAttachment(&skin, i / 50, names[i].c_str()), i < count ? &attachments[i] : nullptr)
          << i << " of " << count;
  }
  // Only what the lookups built for this skin is released. The skin and its entries belong to the
  // test's own variables, so disposing the whole skin would free memory it does not own.
  spinternal::disposeSkinIndex(&skin);
}

TEST(SpineReader, BothSkinLayoutsLoadTheSameModel) {
  Loaded object("hero.json"), array("hero-skins-array.json");
  ASSERT_NE(object.data, nullptr) << object.error;
  ASSERT_NE(array.data, nullptr) << array.error;
  // The two models are compared through their full descriptions, so the layout of the skins in the
  // file must leave no trace in what is described.
  EXPECT_EQ(describe(object.data), describe(array.data));
  EXPECT_STREQ(array.data->version, "3.8.99");
}

TEST(SpineReader, JsonAndBinaryTwinsLoadTheSameModel) {
  // The second scale matters because the two readers apply it in their own code: a length scaled
  // in one and forgotten in the other would not show at scale 1.
  for (float scale : {1.f, 0.5f}) {
    Loaded json("hero.json", scale), binary("hero.skel", scale);
    ASSERT_NE(json.data, nullptr) << json.error;
    ASSERT_NE(binary.data, nullptr) << binary.error;
    EXPECT_EQ(describe(json.data), describe(binary.data));
    EXPECT_EQ(binary.loader->configured, json.loader->configured);
  }
}

TEST(SpineReader, BrokenBinariesGiveNullAndAnError) {
  const std::string skel = readText(fixture("hero.skel"));
  // Bytes are overwritten and never inserted, so everything behind the patch keeps its offset and
  // the rest of the file stays well formed.
  auto patched = [&](size_t at, std::string bytes) {
    std::string s = skel;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // Offsets into the fixture's header: hash string, then the version string.
  const size_t version = 1 + static_cast<unsigned char>(skel[0]) - 1;
  // The last case cuts the file just before the bone count and puts a far larger count in its
  // place with nothing after it. The reader must compare the count with the bytes left before it
  // trusts it, which is why a message about the count is expected and not one about an early end.
  const struct {
    const char* name;
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"empty", "", "the file ends early"},
      {"cut in the bones", skel.substr(0, 80), "the file ends early"},
      {"newer editor", patched(version + 1, "4"), "unsupported editor version 4"},
      {"bone count beyond the bytes", skel.substr(0, skel.find("\x05\x05root")) + "\xff\xff\x03", "bad bone count"},
  };
  spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CountingLoader* loader = countingLoaderCreate(atlas);
    spSkeletonBinary* reader = spSkeletonBinary_create(&loader->super);
    // The size is passed along with the bytes because binary data may hold zeros anywhere. For the
    // empty case it is 0, and the reader must fail without reading a byte.
    spSkeletonData* data = spSkeletonBinary_readSkeletonData(
        reader, reinterpret_cast<const unsigned char*>(c.bytes.data()), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(data, nullptr);
    ASSERT_NE(reader->error, nullptr);
    EXPECT_NE(std::strstr(reader->error, c.expected), nullptr) << reader->error;
    EXPECT_EQ(loader->renderDataLive, 0);
    spSkeletonData_dispose(data);
    spSkeletonBinary_dispose(reader);
    spAttachmentLoader_dispose(&loader->super);
  }
  spAtlas_dispose(atlas);
  Loaded missing("nope.skel");
  EXPECT_EQ(missing.error, "Unable to read skeleton file: " + fixture("nope.skel"));
}

TEST(SpineReader, EveryAttachmentIsConfiguredOnceAndDisposedThroughTheLoader) {
  CountingLoader* loader;
  {
    Loaded hero("hero.json");
    ASSERT_NE(hero.data, nullptr) << hero.error;
    loader = hero.loader;
    // 8 default + 2 blue; the linked meshes after their parent.
    EXPECT_EQ(loader->created, 10);
    EXPECT_EQ(loader->configured, 10);
    // Three of the ten have no image: the hitbox, the trail and the marker. The other seven, five
    // in the default skin and two in the blue one, each hold render data.
    EXPECT_EQ(loader->renderDataLive, 7);
    EXPECT_EQ(loader->disposed, 0);
    spSkeletonData_dispose(hero.data);
    EXPECT_EQ(loader->disposed, 10);
    EXPECT_EQ(loader->renderDataLive, 0);
    // The model was disposed by hand so that the counters could be read while the loader still
    // exists. Clearing the pointer keeps the holder from seeing a freed model when it goes out of
    // scope.
    hero.data = nullptr;
  }
}

struct ErrorCase {
  const char* name;
  std::string json;
  const char* expected;  // part of the error
};

// A skeleton whose slot "s" holds the mesh "cape" of three vertices (these,
// weighted or not) and more of the mesh's keys; then the rest of the file.
std::string withCape(const std::string& vertices, const std::string& keys = "", const std::string& rest = "") {
  // Six values are plain x, y pairs, matching the three texture coordinates. Any other number is
  // read as weights: for each vertex a bone count, then bone, x, y and weight for each bone. The
  // extra keys follow a closed array and the rest follows the skins, so both must begin with a
  // comma.
  return R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
    "skins": {"default": {"s": {"cape": {"type": "mesh", "uvs": [0,0, 1,0, 1,1], "triangles": [0, 1, 2],
    "vertices": [)" +
         vertices + "]" + keys + "}}}}" + rest + "}";
}

TEST(SpineReader, BrokenSkeletonsGiveNullAnErrorAndFreeWhatWasBuilt) {
  // In the case of the missing bone, the second vertex reads 1, 5, 1, 0, 1: one bone with index 5,
  // while the skeleton has only bone 0. The weights cut short stop after the second vertex's x.
  // The hull of 2000000000 fits an int, but doubled to count floats it would be 4000000000, past
  // the limit of 2147483647.
  const ErrorCase cases[] = {
      {"truncated", R"({"bones": [ {"name": "root"})", "Invalid skeleton data: "},
      {"not an object", "[1, 2]", "top level"},
      {"parent after child",
       R"({"bones": [{"name": "root"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "root"}]})",
       "Parent bone not found: b"},
      {"slot bone", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "nope"}]})",
       "Slot bone not found"},
      {"wrong structure", R"({"bones": [{"name": "root", "x": [1]}]})", "x is not a number"},
      {"bones not array", R"({"bones": {"name": "root"}})", "bones is not an array"},
      {"skin slot", R"({"bones": [{"name": "root"}], "skins": {"default": {"nope": {"body": {}}}}})",
       "Skin slot not found"},
      {"mesh index past vertices",
       R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
          "skins": {"default": {"s": {"body": {"width": 1, "height": 1},
            "cape": {"type": "mesh", "uvs": [0,0, 1,0, 1,1], "triangles": [0, 1, 3], "vertices": [0,0, 1,0, 1,1]}}}}})",
       "triangle index is out of range"},
      {"weight names a missing bone", withCape("1, 0, 0, 0, 1, 1, 5, 1, 0, 1, 1, 0, 1, 1, 1"),
       "vertex bone of cape is out of range"},
      {"weights cut short", withCape("1, 0, 0, 0, 1, 1, 0, 0"), "cut short"},
      {"box count beyond the values",
       R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
          "skins": {"default": {"s": {"box": {"type": "boundingbox", "vertexCount": 60000, "vertices": [0, 0]}}}}})",
       "box"},
      {"linked mesh without parent",
       R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
          "skins": {"default": {"s": {"c": {"type": "linkedmesh", "parent": "nope", "path": "cape"}}}}})",
       "Parent mesh not found: nope"},
      {"animation bone",
       R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"nope": {"rotate": [{"time": 0}]}}}}})",
       "Bone not found: nope"},
      {"animation event", R"({"bones": [{"name": "root"}], "animations": {"a": {"events": [{"name": "x"}]}}})",
       "Event not found: x"},
      {"frames out of order",
       R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0}]}}}}})",
       "out of order"},
      {"bad colour", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "zz"}]})",
       "bad colour"},
      {"draw order slot",
       R"({"bones": [{"name": "root"}], "animations": {"a": {"drawOrder": [{"offsets": [{"slot": "q", "offset": 1}]}]}}})",
       "Slot not found: q"},
      {"newer editor", R"({"skeleton": {"spine": "4.1.00"}, "bones": [{"name": "root"}]})",
       "unsupported editor version 4.1.00"},
      // Numbers beyond the floats, and a count that doubles past the ints.
      {"weighted vertex beyond the floats", withCape("1, 0, 1e300, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1"),
       "vertex value is out of range"},
      {"vertex weight beyond the floats", withCape("1, 0, 0, 0, -1e300, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1"),
       "vertex weight is out of range"},
      {"deform value beyond the floats",
       withCape(
           "0,0, 1,0, 1,1", "",
           R"(, "animations": {"a": {"deform": {"default": {"s": {"cape": [{"time": 0, "vertices": [1e300]}]}}}}})"),
       "deform value is out of range"},
      {"curve beyond the floats",
       R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [
            {"time": 0, "curve": [0.25, 1e300, 0.75, 1]}, {"time": 1}]}}}}})",
       "curve is out of range"},
      {"hull past the ints when doubled", withCape("0,0, 1,0, 1,1", R"(, "hull": 2000000000)"),
       "bad hull of mesh cape"},
      {"missing region",
       R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}], "skins": {"default": {"s": {"x": {"path": "nowhere"}}}}})",
       "Region not found: nowhere"},
  };
  spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    CountingLoader* loader = countingLoaderCreate(atlas);
    spSkeletonJson* reader = spSkeletonJson_create(&loader->super);
    spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, c.json.c_str());
    EXPECT_EQ(data, nullptr);
    ASSERT_NE(reader->error, nullptr);
    EXPECT_NE(std::strstr(reader->error, c.expected), nullptr) << reader->error;
    // Attachments that were configured before the error must be disposed through the same loader.
    // The two counts are compared with each other because how many were built depends on where
    // each text breaks.
    EXPECT_EQ(loader->disposed, loader->configured);
    EXPECT_EQ(loader->renderDataLive, 0);
    spSkeletonData_dispose(data);
    spSkeletonJson_dispose(reader);
    spAttachmentLoader_dispose(&loader->super);
  }
  spAtlas_dispose(atlas);
}

TEST(SpineReader, FileErrorsNameTheFile) {
  Loaded missing("nope.json");
  EXPECT_EQ(missing.data, nullptr);
  EXPECT_EQ(missing.error, "Unable to read skeleton file: " + fixture("nope.json"));
  // The same failure has a different message when it comes from a file: the path is put in front,
  // so a user with many skeletons can tell which one was refused.
  Loaded newer("newer-editor.json");
  EXPECT_EQ(newer.data, nullptr);
  EXPECT_EQ(newer.error, "Invalid skeleton file " + fixture("newer-editor.json") +
                             ": unsupported editor version 4.0.64 (3.5 to 3.8 are read)");
  std::string atlas = readText(fixture("hero.atlas"));
  // The line break is part of the search so that only a name ending in cape matches, not a longer
  // name that starts with it. The region is renamed and not removed, which leaves the atlas valid
  // and makes the skeleton's lookup the only thing that fails.
  atlas.replace(atlas.find("cape\n"), 5, "coat\n");
  // The changed atlas is written beside the original because page images are looked up relative to
  // the atlas's directory.
  writeText(fixture("no-cape.atlas"), atlas);
  Loaded noCape("hero.json", 1, "no-cape.atlas");
  EXPECT_EQ(noCape.data, nullptr);
  EXPECT_EQ(noCape.error, "Region not found: cape");
  EXPECT_EQ(noCape.loader->disposed, noCape.loader->configured);
  EXPECT_EQ(noCape.loader->renderDataLive, 0);
}

TEST(SpineReader, SkippedPiecesAreLoggedOnceEach) {
  // The log function is a plain function pointer, so the lambda cannot capture anything and the
  // list has to be static. It then outlives the test, which is why it is cleared before use when
  // the test is run again in one process.
  static std::vector<std::string> lines;
  lines.clear();
  spSetLogFunction([](const char* line) { lines.push_back(line); });
  Loaded hero("hero.json");
  // The log function is taken off before the first assertion, because a failing ASSERT returns
  // from the test at once and would leave later tests writing into this list.
  spSetLogFunction(nullptr);
  ASSERT_NE(hero.data, nullptr);
  // Constraints and point attachments are read now: nothing of hero is skipped.
  EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
