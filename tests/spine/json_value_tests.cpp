// Each kind of key of the skeleton JSON (number, whole number, boolean, text)
// given each JSON type: what the reader makes of it, or that it refuses the
// file with the key named and nothing left behind.
#include "spine_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace spinetest;

namespace {

// One skeleton with `key: literal` placed in the bone "b", the slot "s" or
// the IK constraint "ik" ("" leaves the key out).
std::string skeletonWith(const std::string& where, const std::string& key, const std::string& literal) {
  auto field = [&](const char* place) {
    return where == place && !literal.empty() ? ", \"" + key + "\": " + literal : "";
  };
  return R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}, {"name": "b", "parent": "root")" +
         field("bone") + R"(}], "slots": [{"name": "s", "bone": "b")" + field("slot") +
         R"(}], "ik": [{"name": "ik", "bones": ["b"], "target": "root")" + field("ik") + "}]}";
}

struct Case {
  const char* where;
  const char* key;
  const char* literal;
  const char* want;  // the value read, as text; "refused" when the file is
};

// What the reader made of the key, as text.
std::string readBack(const spSkeletonData* data, const Case& c) {
  const std::string key = c.key;
  const spBoneData* bone = data->bones[1];
  const spSlotData* slot = data->slots[0];
  const spIkConstraintData* ik = data->ikConstraints[0];
  char text[32];
  auto printed = [&](double v) {
    std::snprintf(text, sizeof text, "%g", v);
    return std::string(text);
  };
  if (key == "x") return printed(bone->x);
  if (key == "scaleX") return printed(bone->scaleX);
  if (key == "length") return printed(bone->length);
  if (key == "mix") return printed(ik->mix);
  if (key == "order") return printed(ik->order);
  if (key == "bendPositive") return printed(ik->bendDirection);
  if (key == "compress") return ik->compress ? "true" : "false";
  if (key == "skin") return bone->skinRequired ? "true" : "false";
  if (key == "attachment") return slot->attachmentName ? slot->attachmentName : "(none)";
  if (key == "blend") return printed(slot->blendMode);
  if (key == "color") return printed(slot->color.g);
  return "unknown key";
}

TEST(SpineJsonValues, EveryKeyKindTakesEveryScalar) {
  const Case cases[] = {
      // Numbers: a number as is, any other scalar 0, the default when missing.
      {"bone", "x", "", "0"},
      {"bone", "x", "12.5", "12.5"},
      {"bone", "x", "-3", "-3"},
      {"bone", "x", "\"12\"", "0"},
      {"bone", "x", "true", "0"},
      {"bone", "x", "false", "0"},
      {"bone", "x", "null", "0"},
      {"bone", "scaleX", "", "1"},
      {"bone", "scaleX", "2", "2"},
      {"bone", "scaleX", "null", "0"},
      {"bone", "scaleX", "\"2\"", "0"},
      {"bone", "length", "true", "0"},
      {"ik", "mix", "", "1"},
      {"ik", "mix", "0.25", "0.25"},
      {"ik", "mix", "\"0.25\"", "0"},
      {"bone", "x", "[1]", "refused"},
      {"bone", "x", "{}", "refused"},
      {"bone", "x", "1e39", "refused"},
      // Whole numbers: cut toward zero, true 1, other scalars 0.
      {"ik", "order", "", "0"},
      {"ik", "order", "2", "2"},
      {"ik", "order", "2.7", "2"},
      {"ik", "order", "-2.7", "-2"},
      {"ik", "order", "true", "1"},
      {"ik", "order", "false", "0"},
      {"ik", "order", "\"3\"", "0"},
      {"ik", "order", "null", "0"},
      {"ik", "order", "{}", "refused"},
      {"ik", "order", "3e9", "refused"},
      // Booleans: a whole number other than 0; text and null are false.
      {"ik", "bendPositive", "", "1"},
      {"ik", "bendPositive", "true", "1"},
      {"ik", "bendPositive", "false", "-1"},
      {"ik", "bendPositive", "1", "1"},
      {"ik", "bendPositive", "0", "-1"},
      {"ik", "bendPositive", "-4", "1"},
      {"ik", "bendPositive", "0.5", "-1"},
      {"ik", "bendPositive", "\"true\"", "-1"},
      {"ik", "bendPositive", "\"false\"", "-1"},
      {"ik", "bendPositive", "null", "-1"},
      {"ik", "bendPositive", "[true]", "refused"},
      {"ik", "compress", "", "false"},
      {"ik", "compress", "1", "true"},
      {"ik", "compress", "true", "true"},
      {"ik", "compress", "\"1\"", "false"},
      {"bone", "skin", "2", "true"},
      {"bone", "skin", "{}", "refused"},
      // Text: a string as is; other scalars hold none, which reads as left out
      // where the key may be left out and is refused where text is needed.
      {"slot", "attachment", "", "(none)"},
      {"slot", "attachment", "\"a\"", "a"},
      {"slot", "attachment", "5", "(none)"},
      {"slot", "attachment", "true", "(none)"},
      {"slot", "attachment", "null", "(none)"},
      {"slot", "attachment", "[\"a\"]", "refused"},
      {"slot", "blend", "", "0"},
      {"slot", "blend", "\"additive\"", "1"},
      {"slot", "blend", "null", "0"},
      {"slot", "blend", "1", "refused"},
      {"slot", "color", "\"ff00ffff\"", "0"},
      {"slot", "color", "7", "1"},  // no colour: the default white
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.where) + " " + c.key + ": " + (*c.literal ? c.literal : "(missing)"));
    spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
    CountingLoader* loader = countingLoaderCreate(atlas);
    spSkeletonJson* reader = spSkeletonJson_create(&loader->super);
    const std::string json = skeletonWith(c.where, c.key, c.literal);
    spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, json.c_str());
    if (std::string(c.want) == "refused") {
      EXPECT_EQ(data, nullptr);
      ASSERT_NE(reader->error, nullptr);
      EXPECT_NE(std::strstr(reader->error, c.key), nullptr) << reader->error;
    } else {
      ASSERT_NE(data, nullptr) << reader->error;
      EXPECT_EQ(readBack(data, c), c.want);
      // It poses.
      spSkeleton* skeleton = spSkeleton_create(data);
      spSkeleton_setToSetupPose(skeleton);
      spSkeleton_updateWorldTransform(skeleton);
      spSkeleton_dispose(skeleton);
    }
    EXPECT_EQ(loader->disposed, loader->configured);
    spSkeletonData_dispose(data);
    spSkeletonJson_dispose(reader);
    spAttachmentLoader_dispose(&loader->super);
    spAtlas_dispose(atlas);
  }
}

}  // namespace
