// The readers that own their loader: the data they read outlives them in
// either order of disposal, and a reader without an atlas fails cleanly.
// The faults these catch are reads of freed memory: they show under the
// sanitizer build.
#include "spine_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kRef = SPINE_REF_DATA;

using spinetest::OwningReader;

int attachmentCount(const spSkeletonData* data) {
  int count = 0;
  for (int i = 0; i < data->skinsCount; ++i) count += data->skins[i]->entriesCount;
  return count;
}

// Every export with regions, meshes and the vertex kinds, in both layouts and versions.
const char* const kSkeletons[] = {
    "attachments-3.7.json", "attachments-3.7.skel", "attachments-3.8.json", "clipping-3.7.skel", "clipping-3.8.json",
    "deform-3.7.skel",      "deform-3.8.json",      "path-3.7.skel",        "path-3.8.json",     "point-3.7.skel",
    "point-3.8.json",       "skins-3.8.json",       "skins-3.8.skel",       "twocolor-3.7.json", "twocolor-3.7.skel",
};

TEST(SpineReaderLoaderLife, DataOutlivesItsReaderInEitherOrder) {
  for (const char* name : kSkeletons) {
    for (bool readerFirst : {true, false}) {
      SCOPED_TRACE(std::string(name) + (readerFirst ? ", reader disposed first" : ", data disposed first"));
      const std::string path = kRef + "/skeletons/" + name;
      spAtlas* atlas = spAtlas_createFromFile((kRef + "/skeletons/fixtures.atlas").c_str(), nullptr);
      ASSERT_NE(atlas, nullptr);
      OwningReader reader(atlas, path);
      spSkeletonData* data = reader.read(path);
      ASSERT_NE(data, nullptr) << reader.error();
      EXPECT_GT(attachmentCount(data), 0);
      if (readerFirst) {
        reader.dispose();
        // Still usable: a skeleton over it poses and is freed with its attachments.
        spSkeleton* skeleton = spSkeleton_create(data);
        spSkeleton_setToSetupPose(skeleton);
        spSkeleton_updateWorldTransform(skeleton);
        spSkeleton_dispose(skeleton);
        spSkeletonData_dispose(data);
      } else {
        spSkeletonData_dispose(data);
        reader.dispose();
      }
      spAtlas_dispose(atlas);
    }
  }
}

TEST(SpineReaderLoaderLife, AReaderWithoutAnAtlasFailsWithAnError) {
  // As after an atlas file that could not be read.
  spAtlas* missing = spAtlas_createFromFile((kRef + "/skeletons/missing.atlas").c_str(), nullptr);
  ASSERT_EQ(missing, nullptr);
  for (const char* name : {"attachments-3.7.json", "attachments-3.7.skel", "attachments-3.8.json", "skins-3.8.skel"}) {
    SCOPED_TRACE(name);
    const std::string path = kRef + "/skeletons/" + name;
    OwningReader reader(missing, path);
    EXPECT_EQ(reader.read(path), nullptr);
    EXPECT_EQ(reader.error().rfind("No atlas or attachment loader to create attachment: ", 0), 0u) << reader.error();
    reader.dispose();
  }
}

}  // namespace
