// Damaged input: truncations, byte flips and swapped value types over every
// fixture. Each must load cleanly or give null with an error; under the
// sanitizers nothing may overread or leak.
#include "SpineTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <regex>

using namespace spinetest;

namespace {

// Poses and animates whatever loaded, with world vertices for every slot.
void exercise(spSkeletonData* data) {
  spSkeleton* sk = spSkeleton_create(data);
  spAnimationStateData* mixes = spAnimationStateData_create(data);
  spAnimationState* state = spAnimationState_create(mixes);
  // Shared by every slot. Vertex attachments that need more than 4096 floats are skipped below,
  // because damaged input can still load with a large count.
  float world[4096];
  for (int a = 0; a < data->animationsCount; ++a) {
    spAnimationState_setAnimation(state, 0, data->animations[a], 1);
    // Four steps of 0.3 cover 1.2 seconds of each animation.
    for (int i = 0; i < 4; ++i) {
      spAnimationState_update(state, 0.3f);
      spAnimationState_apply(state, sk);
      // World vertices are computed from the bones' world transforms, so these must be refreshed
      // after each pose is applied.
      spSkeleton_updateWorldTransform(sk);
      for (int s = 0; s < sk->slotsCount; ++s) {
        spSlot* slot = sk->slots[s];
        spAttachment* at = slot->attachment;
        if (at && at->type == SP_ATTACHMENT_REGION)
          spRegionAttachment_computeWorldVertices(reinterpret_cast<spRegionAttachment*>(at), slot->bone, world);
        else if (at && reinterpret_cast<spVertexAttachment*>(at)->worldVerticesLength <= 4096)
          spVertexAttachment_computeWorldVertices(reinterpret_cast<spVertexAttachment*>(at), slot, world);
      }
    }
  }
  // The state, its mixes and the skeleton all refer to the data, so the data goes last. exercise
  // takes ownership: callers must not use the pointer afterwards.
  spAnimationState_dispose(state);
  spAnimationStateData_dispose(mixes);
  spSkeleton_dispose(sk);
  spSkeletonData_dispose(data);
}

// Loads one variant of a skeleton; what loads is exercised and freed.
bool loadsJson(spAtlas* atlas, const std::string& json, std::string* error) {
  CountingLoader* loader = countingLoaderCreate(atlas);
  spSkeletonJson* reader = spSkeletonJson_create(&loader->super);
  spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, json.c_str());
  *error = reader->error ? reader->error : "";
  if (data) exercise(data);
  // Loaded data has been freed by now, so the count must be zero whether the load worked or
  // failed. It is read before the loader that holds it is disposed.
  EXPECT_EQ(loader->renderDataLive, 0);
  spSkeletonJson_dispose(reader);
  spAttachmentLoader_dispose(&loader->super);
  // The data is already freed at this point; only whether the pointer was null still matters.
  return data != nullptr;
}

const char* const kJsonFixtures[] = {"hero.json", "hero-skins-array.json"};

TEST(SpineMutation, TruncatedJsonNeverLoads) {
  spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
  for (const char* name : kJsonFixtures) {
    std::string text = readText(fixture(name));
    // The last brace closes the root object. Every cut ends before it, so no prefix is a complete
    // document, whatever whitespace follows the brace.
    size_t end = text.find_last_of('}');
    for (size_t cut = 0; cut < end; cut += 5) {
      std::string error;
      EXPECT_FALSE(loadsJson(atlas, text.substr(0, cut), &error)) << name << " cut at " << cut;
      // rfind with position 0 can only match at the start, which makes this a prefix test.
      EXPECT_EQ(error.rfind("Invalid skeleton data: ", 0), 0u) << error;
    }
  }
  spAtlas_dispose(atlas);
}

TEST(SpineMutation, FlippedBytesLoadOrFailCleanly) {
  spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
  // A fixed seed gives the same mutants on every run, so a failure can be repeated.
  std::mt19937 random(32);
  for (const char* name : kJsonFixtures) {
    std::string text = readText(fixture(name));
    int failed = 0;
    for (int i = 0; i < 400; ++i) {
      std::string mutant = text;
      size_t at = random() % mutant.size();
      // Flips exactly one of the eight bits, so the mutant always differs from the fixture.
      mutant[at] = static_cast<char>(mutant[at] ^ (1 << (random() % 8)));
      std::string error;
      if (!loadsJson(atlas, mutant, &error)) {
        // Either outcome is accepted, since a changed letter in a name can still load; a refusal
        // must explain itself.
        ++failed;
        EXPECT_FALSE(error.empty());
      }
    }
    // More than a quarter of the 400 mutants must be refused, which shows that the damage reaches
    // the reader's checks.
    EXPECT_GT(failed, 100) << name;
  }
  spAtlas_dispose(atlas);
}

TEST(SpineMutation, SwappedValueTypesNeverLoad) {
  // Each rule turns every value of one key into another type.
  const struct {
    const char* pattern;
    const char* replacement;
  } swaps[] = {
      {R"("x": -?[0-9.]+)", R"("x": "1")"},
      {R"("name": "[^"]*")", R"("name": 7)"},
      {R"("time": [0-9.]+)", R"("time": [])"},
      {R"("vertices": \[)", R"("vertices": {"a": [)"},
      {R"("triangles": \[[^\]]*\])", R"("triangles": "0 1 2")"},
      {R"("bones": \[)", R"("bones": {"a": [)"},
      {R"("color": "[0-9a-f]+")", R"("color": 16777215)"},
      {R"("parent": "[^"]*")", R"("parent": true)"},
      {R"("curve": (\[[^\]]*\]|[0-9.]+))", R"("curve": {})"},
      {R"("uvs": \[[^\]]*\])", R"("uvs": [ "a" ])"},
      {R"("offset": -?[0-9]+)", R"("offset": "2")"},
      {R"("int": [0-9]+)", R"("int": 1.5)"},
  };
  spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
  for (const char* name : kJsonFixtures) {
    std::string text = readText(fixture(name));
    for (const auto& swap : swaps) {
      std::string mutant = std::regex_replace(text, std::regex(swap.pattern), swap.replacement);
      // Proves that the pattern matched; otherwise the undamaged fixture would be tested.
      ASSERT_NE(mutant, text) << swap.pattern;
      std::string error;
      EXPECT_FALSE(loadsJson(atlas, mutant, &error)) << name << " " << swap.pattern;
      EXPECT_FALSE(error.empty());
    }
  }
  spAtlas_dispose(atlas);
}

// Follows the same steps as the JSON loader, but passes the length explicitly because binary data
// can contain zero bytes.
bool loadsBinary(spAtlas* atlas, const std::string& bytes, std::string* error) {
  CountingLoader* loader = countingLoaderCreate(atlas);
  spSkeletonBinary* reader = spSkeletonBinary_create(&loader->super);
  spSkeletonData* data = spSkeletonBinary_readSkeletonData(reader, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                           static_cast<int>(bytes.size()));
  *error = reader->error ? reader->error : "";
  // Noted before exercise frees the data.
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
  // The intact file has to load first, or the failures below would say nothing about the damage.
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
    // Two flips per mutant. They can land on the same bit and cancel out, so a mutant may equal
    // the original and load.
    for (int k = 0; k < 2; ++k) {
      size_t at = random() % mutant.size();
      mutant[at] = static_cast<char>(mutant[at] ^ (1 << (random() % 8)));
    }
    if (!loadsBinary(atlas, mutant, &error)) {
      ++failed;
      EXPECT_FALSE(error.empty());
    }
  }
  // Only a tenth of the 2000 mutants must fail: many flips just change a number to another valid
  // one.
  EXPECT_GT(failed, 200);
  spAtlas_dispose(atlas);
}

TEST(SpineMutation, DamagedAtlasesLoadOrFailCleanly) {
  std::string text = readText(fixture("hero.atlas"));
  std::mt19937 random(7);
  // The live count is shared by the whole host, so leaks are measured against its value at the
  // start.
  int before = hostCounts().texturesLive;
  auto tryAtlas = [&](const std::string& mutant) {
    spAtlas* atlas = spAtlas_create(mutant.data(), static_cast<int>(mutant.size()), fixtureDir().c_str(), nullptr);
    if (atlas) {
      // Whatever loaded is consistent: every region inside its page.
      for (spAtlasRegion* r = atlas->regions; r; r = r->next) {
        // Texture coordinates are fractions of the page, so a region that leaves its page shows up
        // as a value below 0 or above 1.
        EXPECT_GE(r->u, 0);
        EXPECT_LE(r->u2, 1);
        EXPECT_LE(r->v2, 1);
      }
    }
    // Also reached with null when the atlas was refused, so this relies on dispose accepting null.
    spAtlas_dispose(atlas);
  };
  // Starts with empty text and grows by three bytes; a cut may still leave a valid shorter atlas,
  // so neither outcome is required.
  for (size_t cut = 0; cut < text.size(); cut += 3) tryAtlas(text.substr(0, cut));
  for (int i = 0; i < 400; ++i) {
    std::string mutant = text;
    size_t at = random() % mutant.size();
    mutant[at] = static_cast<char>(mutant[at] ^ (1 << (random() % 8)));
    tryAtlas(mutant);
  }
  // Covers refused atlases too: a page texture loaded before the error must have been given back.
  EXPECT_EQ(hostCounts().texturesLive, before);
}

}  // namespace
