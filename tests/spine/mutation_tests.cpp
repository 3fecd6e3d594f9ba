// Damaged input: truncations, byte flips and swapped value types over every
// fixture. Each must load cleanly or give null with an error; under the
// sanitizers nothing may overread or leak.
#include "spine_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <regex>
#include <vector>

using namespace spinetest;

namespace {

// Poses and animates whatever loaded, with world vertices for every slot;
// with checkFinite, every active bone's pose must stay finite.
void exercise(spSkeletonData* data, bool checkFinite = false) {
  // Takes ownership of data: it is disposed at the end together with everything built on it, so a
  // caller must not touch the pointer afterwards.
  spSkeleton* sk = spSkeleton_create(data);
  spAnimationStateData* mixes = spAnimationStateData_create(data);
  spAnimationState* state = spAnimationState_create(mixes);
  spSkeletonClipping* clipper = spSkeletonClipping_create();
  // Room for 2048 x,y pairs. The length check in the last branch below keeps larger attachments
  // from being written past the end.
  float world[4096];
  for (int a = 0; a < data->animationsCount; ++a) {
    // Skeleton and state are shared by all the animations, so each one starts from the pose the
    // previous one left.
    spAnimationState_setAnimation(state, 0, data->animations[a], 1);
    // Steps of 0.3 s pose the animation at 0.3, 0.6, 0.9 and 1.2 s. As it is set to loop, one that
    // lasts a second is also sampled after wrapping round.
    for (int i = 0; i < 4; ++i) {
      spAnimationState_update(state, 0.3f);
      spAnimationState_apply(state, sk);
      // World transforms must follow apply, which only sets local values; the vertex computations
      // below read the bones' world values.
      spSkeleton_updateWorldTransform(sk);
      for (int b = 0; checkFinite && b < sk->bonesCount; ++b) {
        const spBone* bone = sk->bones[b];
        // A bone that needs a skin which is not set stays inactive and gets no world pose in this
        // update, so its values say nothing about the maths under test.
        if (!bone->active) continue;
        EXPECT_TRUE(std::isfinite(bone->a) && std::isfinite(bone->b) && std::isfinite(bone->c) &&
                    std::isfinite(bone->d) && std::isfinite(bone->worldX) && std::isfinite(bone->worldY))
            << bone->data->name;
      }
      for (int s = 0; s < sk->slotsCount; ++s) {
        // Walks the draw order rather than the setup order, because a clip covers the slots drawn
        // between its own slot and its end slot.
        spSlot* slot = sk->drawOrder[s];
        spAttachment* at = slot->attachment;
        if (at && at->type == SP_ATTACHMENT_REGION) {
          spRegionAttachment_computeWorldVertices(reinterpret_cast<spRegionAttachment*>(at), slot->bone, world);
          static const unsigned short kQuad[6] = {0, 1, 2, 2, 3, 0};
          // True only when a clipping attachment earlier in the draw order has started a clip. The
          // quad's four corners are 8 floats, and kQuad splits it into two triangles.
          if (spSkeletonClipping_isClipping(clipper))
            spSkeletonClipping_clipTriangles(clipper, world, 8, kQuad, 6,
                                             reinterpret_cast<spRegionAttachment*>(at)->uvs);
        } else if (at && at->type == SP_ATTACHMENT_POINT) {
          // Points are handled before the general branch since they are not vertex attachments:
          // the cast there would read fields a point does not have.
          float x = 0, y = 0;
          spPointAttachment_computeWorldPosition(reinterpret_cast<spPointAttachment*>(at), slot->bone, &x, &y);
          spPointAttachment_computeWorldRotation(reinterpret_cast<spPointAttachment*>(at), slot->bone);
        } else if (at && reinterpret_cast<spVertexAttachment*>(at)->worldVerticesLength <= 4096) {
          // Every type other than region and point ends up here, as they all begin with the vertex
          // attachment fields.
          spVertexAttachment_computeWorldVertices(reinterpret_cast<spVertexAttachment*>(at), slot, world);
          if (at->type == SP_ATTACHMENT_CLIPPING)
            spSkeletonClipping_clipStart(clipper, slot, reinterpret_cast<spClippingAttachment*>(at));
        }
        // Ends the clip only if this slot is the one it names as its end, so it is called for each
        // slot, with or without an attachment.
        spSkeletonClipping_clipEnd(clipper, slot);
      }
      // Closes a clip whose end slot was never met or never named. Otherwise it would stay active
      // into the next step, where clipStart refuses to begin another.
      spSkeletonClipping_clipEnd2(clipper);
    }
  }
  // Users go before what they point to: the state refers to the mixes, and the skeleton and the
  // mixes both refer to data.
  spSkeletonClipping_dispose(clipper);
  spAnimationState_dispose(state);
  spAnimationStateData_dispose(mixes);
  spSkeleton_dispose(sk);
  spSkeletonData_dispose(data);
}

// Loads one variant of a skeleton; what loads is exercised and freed.
bool loadsJson(spAtlas* atlas, const std::string& json, std::string* error) {
  // The loader has to outlive the skeleton data, because attachments are disposed through the
  // loader that made them. The error text is copied out before the reader that owns it is
  // disposed.
  CountingLoader* loader = countingLoaderCreate(atlas);
  spSkeletonJson* reader = spSkeletonJson_create(&loader->super);
  spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, json.c_str());
  *error = reader->error ? reader->error : "";
  if (data) exercise(data);
  // Covers both outcomes: after a load, exercise has freed the data; after a refusal, the reader
  // itself must have released the attachments it had already made.
  EXPECT_EQ(loader->renderDataLive, 0);
  spSkeletonJson_dispose(reader);
  spAttachmentLoader_dispose(&loader->super);
  return data != nullptr;
}

const char* const kJsonFixtures[] = {"hero.json", "hero-skins-array.json"};

TEST(SpineMutation, TruncatedJsonNeverLoads) {
  spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
  for (const char* name : kJsonFixtures) {
    std::string text = readText(fixture(name));
    // Stopping before the last closing brace means every prefix lacks at least that brace and can
    // never be a complete document. The first cut, 0, gives the reader an empty text.
    size_t end = text.find_last_of('}');
    for (size_t cut = 0; cut < end; cut += 5) {
      std::string error;
      EXPECT_FALSE(loadsJson(atlas, text.substr(0, cut), &error)) << name << " cut at " << cut;
      // Searching backwards from position 0 can match only at the start, so this tests that the
      // error begins with the prefix.
      EXPECT_EQ(error.rfind("Invalid skeleton data: ", 0), 0u) << error;
    }
  }
  spAtlas_dispose(atlas);
}

TEST(SpineMutation, FlippedBytesLoadOrFailCleanly) {
  spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
  // The fixed seed gives the same mutants on every run, so a failure can be repeated.
  std::mt19937 random(32);
  for (const char* name : kJsonFixtures) {
    std::string text = readText(fixture(name));
    int failed = 0;
    for (int i = 0; i < 400; ++i) {
      std::string mutant = text;
      size_t at = random() % mutant.size();
      // Flips one bit. Bit 3 turns '1' (0x31) into '9' (0x39), which may well still load; bit 5
      // turns a space (0x20) into a zero byte, which ends the text early because it is passed as a
      // C string.
      mutant[at] = static_cast<char>(mutant[at] ^ (1 << (random() % 8)));
      std::string error;
      if (!loadsJson(atlas, mutant, &error)) {
        ++failed;
        EXPECT_FALSE(error.empty());
      }
    }
    // Either outcome is accepted for a single mutant, so this floor of more than 100 in 400
    // catches a reader that has stopped noticing damage.
    EXPECT_GT(failed, 100) << name;
  }
  spAtlas_dispose(atlas);
}

TEST(SpineMutation, SwappedValueTypesLoadOnlyWhereTheEditorsPlayerReadsThem) {
  // Each rule turns every value of one key into another type. A scalar where
  // a number or an optional text belongs reads as the player reads it (0, or
  // no text); lists, objects, and scalars where a name is needed, refuse.
  const struct {
    const char* pattern;
    const char* replacement;
    // Whether the whole file must still load once every match of the pattern has been replaced.
    bool loads;
  } swaps[] = {
      {R"("x": -?[0-9.]+)", R"("x": "1")", true},
      {R"("name": "[^"]*")", R"("name": 7)", false},
      {R"("time": [0-9.]+)", R"("time": [])", false},
      {R"("vertices": \[)", R"("vertices": {"a": [)", false},
      {R"("triangles": \[[^\]]*\])", R"("triangles": "0 1 2")", false},
      {R"("bones": \[)", R"("bones": {"a": [)", false},
      {R"("color": "[0-9a-f]+")", R"("color": 16777215)", true},
      {R"("parent": "[^"]*")", R"("parent": true)", false},
      {R"("curve": (\[[^\]]*\]|[0-9.]+))", R"("curve": {})", false},
      {R"("uvs": \[[^\]]*\])", R"("uvs": [ "a" ])", false},
      {R"("offset": -?[0-9]+)", R"("offset": "2")", true},
      {R"("int": [0-9]+)", R"("int": 1.5)", true},
      {R"("x": -?[0-9.]+)", R"("x": {})", false},
  };
  spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
  for (const char* name : kJsonFixtures) {
    std::string text = readText(fixture(name));
    for (const auto& swap : swaps) {
      std::string mutant = std::regex_replace(text, std::regex(swap.pattern), swap.replacement);
      // A pattern that matches nothing would leave the row testing the undamaged fixture, so each
      // rule has to match in both files.
      ASSERT_NE(mutant, text) << swap.pattern;
      std::string error;
      EXPECT_EQ(loadsJson(atlas, mutant, &error), swap.loads) << name << " " << swap.pattern << ": " << error;
      // An error must be reported exactly when the load is refused, never beside a skeleton that
      // loaded.
      EXPECT_EQ(error.empty(), swap.loads) << name << " " << swap.pattern;
    }
  }
  spAtlas_dispose(atlas);
}

bool loadsBinary(spAtlas* atlas, const std::string& bytes, std::string* error) {
  CountingLoader* loader = countingLoaderCreate(atlas);
  spSkeletonBinary* reader = spSkeletonBinary_create(&loader->super);
  // The length is passed explicitly, since binary data may hold zero bytes anywhere.
  spSkeletonData* data = spSkeletonBinary_readSkeletonData(reader, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                           static_cast<int>(bytes.size()));
  *error = reader->error ? reader->error : "";
  // Recorded before exercise, which frees data.
  bool loaded = data != nullptr;
  if (data) exercise(data);
  EXPECT_EQ(loader->renderDataLive, 0);
  spSkeletonBinary_dispose(reader);
  spAttachmentLoader_dispose(&loader->super);
  return loaded;
}

TEST(SpineMutation, DamagedBinariesFailCleanly) {
  spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
  std::string skel = readText(fixture("hero.skel"));
  std::string error;
  // The undamaged file has to load first, or the failures expected below would prove nothing about
  // the damage.
  ASSERT_TRUE(loadsBinary(atlas, skel, &error)) << error;
  // Every byte is read: any cut leaves the reader short.
  for (size_t cut = 0; cut < skel.size(); ++cut) {
    EXPECT_FALSE(loadsBinary(atlas, skel.substr(0, cut), &error)) << cut;
    EXPECT_FALSE(error.empty());
  }
  std::mt19937 random(33);
  int failed = 0;
  for (int i = 0; i < 2000; ++i) {
    std::string mutant = skel;
    // The two flips may land on the same byte, and on the same bit they cancel out, so a mutant
    // can equal the original. That is why only the total of failures is checked, not each mutant.
    for (int k = 0; k < 2; ++k) {
      size_t at = random() % mutant.size();
      mutant[at] = static_cast<char>(mutant[at] ^ (1 << (random() % 8)));
    }
    if (!loadsBinary(atlas, mutant, &error)) {
      ++failed;
      EXPECT_FALSE(error.empty());
    }
  }
  EXPECT_GT(failed, 200);
  spAtlas_dispose(atlas);
}

// The skeletons with constraints, clipping, points, two-colour slots and
// skin-specific bones, in the 3.7 and 3.8 binary layouts and as JSON.
class SpineMutationOfFeatures : public ::testing::TestWithParam<const char*> {};

TEST_P(SpineMutationOfFeatures, DamagedFilesFailCleanly) {
  const std::string dir = std::string(SPINE_REF_DATA) + "/skeletons/";
  spAtlas* atlas = spAtlas_createFromFile((dir + "fixtures.atlas").c_str(), nullptr);
  ASSERT_NE(atlas, nullptr);
  const std::string name = GetParam();
  std::string bytes = readText(dir + name);
  std::string error;
  bool binary = isBinarySkeleton(name);
  // Both formats share one error string, which the loading helpers overwrite on each call, so it
  // always belongs to the latest attempt.
  auto loads = [&](const std::string& b) {
    return binary ? loadsBinary(atlas, b, &error) : loadsJson(atlas, b, &error);
  };
  ASSERT_TRUE(loads(bytes)) << error;
  // Binary files are cut at every byte, JSON at every seventh, which keeps the number of loads
  // down for the longer text form.
  for (size_t cut = 0; cut < bytes.size(); cut += binary ? 1 : 7) {
    EXPECT_FALSE(loads(bytes.substr(0, cut))) << cut;
    EXPECT_FALSE(error.empty());
  }
  std::mt19937 random(51);
  for (int i = 0; i < 300; ++i) {
    std::string mutant = bytes;
    size_t at = random() % mutant.size();
    mutant[at] = static_cast<char>(mutant[at] ^ (1 << (random() % 8)));
    if (!loads(mutant)) {
      EXPECT_FALSE(error.empty());
    }
  }
  spAtlas_dispose(atlas);
}

// Each name becomes a test of its own, so one failing file does not hide the others.
INSTANTIATE_TEST_SUITE_P(Fixtures, SpineMutationOfFeatures,
                         ::testing::Values("ik-3.7.skel", "transform-3.7.skel", "path-3.7.skel", "clipping-3.7.skel",
                                           "point-3.7.skel", "twocolor-3.7.skel", "skins-3.8.skel", "path-3.8.json",
                                           "clipping-3.8.json", "skins-3.8.json"));

// Constraints that feed each other in a cycle, IK on bones of no length or
// onto their own origin, a path of no length and clipping polygons of fewer
// than three points: they load, and every pose stays finite.
TEST(SpineMutation, DegenerateConstraintsAndClipsKeepPosesFinite) {
  // Bone a follows its own child b through "ab" while b follows a through "ba". In "two-zero"
  // neither bone has a length, and t starts at a's origin until "move" carries it to (30, 5). Bone
  // e targets itself, and c and d reach for c. The path's six points all lie at 0, so any division
  // by its length would be by zero. One clip has two points and ends at "sq"; the other has none
  // and names no end.
  const std::string skeleton = R"({
"skeleton": { "spine": "3.8.99" },
"bones": [ { "name": "root" }, { "name": "a", "parent": "root" }, { "name": "b", "parent": "a" },
  { "name": "c", "parent": "root", "length": 10 }, { "name": "d", "parent": "c", "length": 0 },
  { "name": "e", "parent": "root", "length": 0 }, { "name": "t", "parent": "root", "x": 0, "y": 0 },
  { "name": "p1", "parent": "root", "length": 5 }, { "name": "p2", "parent": "p1", "length": 0 } ],
"slots": [ { "name": "path", "bone": "root", "attachment": "flat" }, { "name": "clip", "bone": "root", "attachment": "line" },
  { "name": "clip2", "bone": "root", "attachment": "none" }, { "name": "sq", "bone": "a", "attachment": "sq" } ],
"ik": [ { "name": "two-zero", "order": 0, "bones": [ "a", "b" ], "target": "t", "stretch": true, "softness": 5 },
  { "name": "zero", "order": 1, "bones": [ "e" ], "target": "e", "compress": true, "stretch": true, "uniform": true },
  { "name": "onto", "order": 2, "bones": [ "c", "d" ], "target": "c", "stretch": true } ],
"transform": [ { "name": "ab", "order": 3, "bones": [ "a" ], "target": "b" },
  { "name": "ba", "order": 4, "bones": [ "b" ], "target": "a", "local": true, "relative": true } ],
"path": [ { "name": "flat", "order": 5, "bones": [ "p1", "p2" ], "target": "path", "rotateMode": "chainScale" },
  { "name": "flatPercent", "order": 6, "bones": [ "p1" ], "target": "path", "spacingMode": "percent", "positionMode": "fixed" } ],
"skins": { "default": {
  "path": { "flat": { "type": "path", "vertexCount": 6, "vertices": [ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 ], "lengths": [ 0, 0 ] } },
  "clip": { "line": { "type": "clipping", "end": "sq", "vertexCount": 2, "vertices": [ 0, 0, 10, 0 ] } },
  "clip2": { "none": { "type": "clipping", "vertexCount": 0, "vertices": [] } },
  "sq": { "sq": { "path": "body", "width": 10, "height": 10 } } } },
"animations": { "move": { "bones": { "t": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 30, "y": 5 } ] } } } }
})";
  spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
  CountingLoader* loader = countingLoaderCreate(atlas);
  spSkeletonJson* reader = spSkeletonJson_create(&loader->super);
  // The second variant turns constant speed off, so the path constraint works from the stored
  // lengths, here both 0, instead of measuring the curves itself.
  for (const std::string& variant : {skeleton, std::regex_replace(skeleton, std::regex("\"type\": \"path\","),
                                                                  "\"type\": \"path\", \"constantSpeed\": false,")}) {
    spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, variant.c_str());
    ASSERT_NE(data, nullptr) << (reader->error ? reader->error : "");
    // Frees data on each pass, while reader and loader serve both variants and are disposed after
    // the loop.
    exercise(data, true);
  }
  spSkeletonJson_dispose(reader);
  spAttachmentLoader_dispose(&loader->super);
  spAtlas_dispose(atlas);
}

// Clipped output is indexed by 16 bits: triangles that would need a vertex
// past them are left out, never wrapped onto other triangles' vertices.
TEST(SpineMutation, ClippedOutputStopsAtSixteenBitIndices) {
  const char* skeleton =
      R"({"bones": [{"name": "root"}], "slots": [{"name": "clip", "bone": "root", "attachment": "c"}],
    "skins": {"default": {"clip": {"c": {"type": "clipping", "vertexCount": 4,
      "vertices": [-100, -100, 100, -100, 100, 100, -100, 100]}}}}})";
  spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
  CountingLoader* loader = countingLoaderCreate(atlas);
  spSkeletonJson* reader = spSkeletonJson_create(&loader->super);
  spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, skeleton);
  ASSERT_NE(data, nullptr) << reader->error;
  spSkeleton* sk = spSkeleton_create(data);
  // Attaches "c" to the slot, and the world transform that follows gives clipStart the bone values
  // it needs to place the polygon.
  spSkeleton_setToSetupPose(sk);
  spSkeleton_updateWorldTransform(sk);
  spSkeletonClipping* clipper = spSkeletonClipping_create();
  spSlot* slot = sk->slots[0];
  // The result is the number of convex pieces the polygon was split into; a square is convex
  // already, so it stays one.
  ASSERT_EQ(spSkeletonClipping_clipStart(clipper, slot, reinterpret_cast<spClippingAttachment*>(slot->attachment)), 1);
  // One small triangle inside the clip, drawn 30000 times: each passes
  // through with three vertices of its own.
  const float vertices[6] = {0, 0, 1, 0, 0, 1};
  std::vector<unsigned short> triangles;
  for (int i = 0; i < 30000; ++i) triangles.insert(triangles.end(), {0, 1, 2});
  // The 6 counts floats, not points. The vertices also stand in as texture coordinates, whose
  // values are not looked at here.
  spSkeletonClipping_clipTriangles(clipper, vertices, 6, triangles.data(), static_cast<int>(triangles.size()),
                                   vertices);
  // The count is in floats, two to a vertex. Of the 90000 vertices wanted, 21845 triangles fit:
  // 21845 * 3 = 65535, with indices 0 to 65534. The next triangle would need 65535, 65536 and
  // 65537, and the last two do not fit in 16 bits.
  const int kept = clipper->clippedVerticesCount / 2;
  EXPECT_EQ(kept, 65535);
  ASSERT_EQ(clipper->clippedTrianglesCount, kept);
  // As no vertex is shared, the indices must simply count up from 0. One that had wrapped would
  // show up as a mismatch at its position.
  for (int i = 0; i < clipper->clippedTrianglesCount; ++i)
    ASSERT_EQ(clipper->clippedTriangles[i], i) << "triangle " << i / 3;
  spSkeletonClipping_clipEnd2(clipper);
  spSkeletonClipping_dispose(clipper);
  spSkeleton_dispose(sk);
  spSkeletonData_dispose(data);
  spSkeletonJson_dispose(reader);
  spAttachmentLoader_dispose(&loader->super);
  spAtlas_dispose(atlas);
}

TEST(SpineMutation, DamagedAtlasesLoadOrFailCleanly) {
  std::string text = readText(fixture("hero.atlas"));
  std::mt19937 random(7);
  // Compared with the count at the start rather than with zero, so textures already live do not
  // matter.
  int before = hostCounts().texturesLive;
  auto tryAtlas = [&](const std::string& mutant) {
    spAtlas* atlas = spAtlas_create(mutant.data(), static_cast<int>(mutant.size()), fixtureDir().c_str(), nullptr);
    if (atlas) {
      // Whatever loaded is consistent: every region inside its page.
      for (spAtlasRegion* r = atlas->regions; r; r = r->next) {
        // Texture coordinates are fractions of the page, so a value below 0 or above 1 would
        // sample outside it.
        EXPECT_GE(r->u, 0);
        EXPECT_LE(r->u2, 1);
        EXPECT_LE(r->v2, 1);
      }
    }
    // Reached with a null atlas too, when the damaged text was refused.
    spAtlas_dispose(atlas);
  };
  // A shortened atlas may still be a valid one with fewer regions, so unlike the skeleton cuts
  // these are not required to fail.
  for (size_t cut = 0; cut < text.size(); cut += 3) tryAtlas(text.substr(0, cut));
  for (int i = 0; i < 400; ++i) {
    std::string mutant = text;
    size_t at = random() % mutant.size();
    mutant[at] = static_cast<char>(mutant[at] ^ (1 << (random() % 8)));
    tryAtlas(mutant);
  }
  // Checked once after all the mutants: every page texture created on the way, including for
  // atlases refused midway, must have been released.
  EXPECT_EQ(hostCounts().texturesLive, before);
}

}  // namespace
