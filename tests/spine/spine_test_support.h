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
