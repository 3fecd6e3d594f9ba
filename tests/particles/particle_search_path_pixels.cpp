// A particle file's texture is looked for next to the file first, then
// through the search paths: the particles show the colour of the image found
// (drawn in a GL window under a virtual X server).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "2d/ParticleSystemQuad.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "platform/FileUtils.h"
#include "test_png.h"
#include "window_test.h"

using namespace mirel2d;
namespace fs = std::filesystem;

namespace {

// Still white particles of size 30 at (100, 50), drawn without blending, so
// that they show their texture's colour as it is.
std::string plist(const std::string& textureName) {
  std::string keys;
  auto real = [&](const char* key, double v) {
    keys += "<key>" + std::string(key) + "</key><real>" + std::to_string(v) + "</real>";
  };
  keys += "<key>maxParticles</key><integer>20</integer><key>emitterType</key><integer>0</integer>";
  keys += "<key>blendFuncSource</key><integer>1</integer><key>blendFuncDestination</key><integer>0</integer>";
  real("duration", -1);
  real("emissionRate", 10000);
  real("particleLifespan", 100);
  real("startParticleSize", 30);
  real("finishParticleSize", 30);
  real("sourcePositionx", 100);
  real("sourcePositiony", 50);
  for (const char* c : {"startColor", "finishColor"})
    for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) real((std::string(c) + channel).c_str(), 1);
  keys += "<key>textureFileName</key><string>" + textureName + "</string>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + keys + "</dict></plist>";
}

using RGB = std::array<int, 3>;

struct Case {
  const char* name;
  const char* textureName;   // as the particle file gives it
  const char* besideFile;    // an image of that name next to the particle file ("" for none)
  const char* inSearchPath;  // an image of that name in a search path folder ("" for none)
  RGB colour;                // what the particles show
};

const RGB kBeside{255, 0, 0}, kSearched{0, 255, 0};

const Case kCases[] = {
    {"only through the search paths", "spark.png", "", "spark.png", kSearched},
    {"a folder in the name, through the search paths", "fx/spark.png", "", "fx/spark.png", kSearched},
    {"next to the particle file before the search paths", "spark.png", "spark.png", "spark.png", kBeside},
};

class ParticleTexturePixels : public mirel2d_test::WindowTest<> {
 protected:
  ParticleTexturePixels() : WindowTest(false) {}
  void SetUp() override {
    WindowTest::SetUp();
    if (unready()) return;
    root = fs::temp_directory_path() / ("mx_particle_paths_" + std::to_string(getpid()));
    searchPaths = FileUtils::getInstance()->getSearchPaths();
  }
  void TearDown() override {
    FileUtils::getInstance()->setSearchPaths(searchPaths);
    WindowTest::TearDown();
    if (!root.empty()) fs::remove_all(root);
  }
  static bool writeImage(const fs::path& path, const RGB& c) {
    fs::create_directories(path.parent_path());
    return mirel2d_test::writePng(path.string(), 4, 4, [&](int, int) {
      return mirel2d_test::Rgba8{static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]),
                                 static_cast<unsigned char>(c[2]), 255};
    });
  }
  fs::path root;
  std::vector<std::string> searchPaths;
};

}  // namespace

TEST_F(ParticleTexturePixels, TheTextureIsFoundBesideTheFileThenThroughTheSearchPaths) {
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Folders of their own per case: the texture cache keeps what it loaded.
    const fs::path effects = root / std::to_string(n) / "effects", searched = root / std::to_string(n) / "searched";
    ++n;
    fs::create_directories(effects);
    std::ofstream(effects / "fire.plist") << plist(c.textureName);
    if (*c.besideFile) {
      ASSERT_TRUE(writeImage(effects / c.besideFile, kBeside));
    }
    if (*c.inSearchPath) {
      ASSERT_TRUE(writeImage(searched / c.inSearchPath, kSearched));
    }
    FileUtils::getInstance()->setSearchPaths(searchPaths);
    FileUtils::getInstance()->addSearchPath(searched.string());

    ParticleSystemQuad* particles = ParticleSystemQuad::create((effects / "fire.plist").string());
    ASSERT_NE(particles, nullptr) << "the texture is found";
    ASSERT_NE(particles->getTexture(), nullptr);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    scene->addChild(particles);
    director->runWithScene(scene);
    for (int i = 0; i < 3; ++i) director->mainLoop();
    ASSERT_GT(particles->getParticleCount(), 0u);
    director->drawScene();
    const auto centre = mirel2d_test::backBufferPixel(100, 50);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(centre[k], c.colour[k], 2) << "channel " << k;
    const auto outside = mirel2d_test::backBufferPixel(180, 90);
    EXPECT_LT(outside[0] + outside[1], 30) << "no particle there";
  }
}
