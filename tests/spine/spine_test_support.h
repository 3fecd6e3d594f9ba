// Host side of the skeleton runtime for tests: the three host functions
// (counted), page images written at test time, and a loader that keeps
// render data per attachment the way the engine glue does.
#pragma once

#include <spine/spine.h>

#include <string>
#include <vector>

namespace spinetest {

// How far a computed float may be from the value a test expects.
inline constexpr float kTol = 1e-4f;

struct HostCounts {
  int filesRead = 0;
  int texturesMade = 0;
  int texturesLive = 0;
};
HostCounts& hostCounts();

struct PageTexture {  // what the host keeps in a page's renderer object
  std::string path;
  int width, height;
};

// A fresh directory holding the fixtures and their page images.
std::string fixtureDir();
std::string fixture(const std::string& name);
std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& text);
void writePng(const std::string& path, int width, int height);

// Wraps an atlas loader: counts and gives each region and mesh a render-data
// block at configure time, freed at dispose.
struct CountingLoader {
  spAttachmentLoader super;
  spAtlasAttachmentLoader* atlasLoader;
  int created, configured, disposed, renderDataLive;
  std::vector<spAttachmentType> configuredTypes;
};
CountingLoader* countingLoaderCreate(spAtlas* atlas);

// A skeleton file is read as binary when named .skel, as JSON otherwise.
inline bool isBinarySkeleton(const std::string& path) {
  return path.size() > 5 && path.compare(path.size() - 5, 5, ".skel") == 0;
}

// One reader owning its loader over `atlas`, binary or JSON by the file's name.
struct OwningReader {
  spSkeletonJson* json = nullptr;
  spSkeletonBinary* binary = nullptr;
  OwningReader(spAtlas* atlas, const std::string& path) {
    if (isBinarySkeleton(path))
      binary = spSkeletonBinary_createWithAtlas(atlas);
    else
      json = spSkeletonJson_createWithAtlas(atlas);
  }
  spSkeletonData* read(const std::string& path) {
    return binary ? spSkeletonBinary_readSkeletonDataFile(binary, path.c_str())
                  : spSkeletonJson_readSkeletonDataFile(json, path.c_str());
  }
  std::string error() const {
    const char* e = binary ? binary->error : json->error;
    return e ? e : "";
  }
  void dispose() {
    spSkeletonBinary_dispose(binary);
    spSkeletonJson_dispose(json);
    binary = nullptr;
    json = nullptr;
  }
};

// Loads a fixture skeleton (binary for .skel) with its atlas; owns all of it.
struct Loaded {
  spAtlas* atlas = nullptr;
  CountingLoader* loader = nullptr;
  spSkeletonData* data = nullptr;
  std::string error;
  Loaded(const std::string& json, float scale = 1, const std::string& atlasName = "hero.atlas");
  ~Loaded();
};

// A text dump of a skeleton data model, for comparing two readings.
std::string describe(const spSkeletonData* data);

}  // namespace spinetest
