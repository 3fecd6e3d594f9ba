// The factory over real files, the texture cache and the runtime's pools.

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "2d/SpriteFrame.h"
#include "GlueWorld.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace dbglue {
namespace {

namespace fs = std::filesystem;
using mirel2d::Texture2D;
using mirel2d::TextureCache;

// Runtime log lines of one test.
struct RuntimeLog {
  std::vector<std::string> lines;
  // The handler captures this, so it must not outlive the object. The destructor removes it even
  // when a failed ASSERT leaves the test early.
  RuntimeLog() {
    setLogHandler([this](const std::string& line) { lines.push_back(line); });
  }
  ~RuntimeLog() { setLogHandler(nullptr); }
};

// A private copy of the fixtures, so files can go missing.
class DBGlueFactory : public GlueWorld {
 protected:
  // Process id and test name together make the directory name, so test processes running side by
  // side do not delete each other's files.
  void SetUp() override {
    GlueWorld::SetUp();
    dir = fs::temp_directory_path() / ("mxdbglue_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    for (const char* name : {"glue.json", "glue_atlas.json", "glue.png"})
      fs::copy_file(dataPath(name), dir / name, fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    GlueWorld::TearDown();
    // The error_code overload reports a failed removal through its argument instead of throwing
    // out of the teardown.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string file(const std::string& name) const { return (dir / name).string(); }
  void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
  fs::path dir;
};

TEST_F(DBGlueFactory, NameCacheAndReparseUnderTheEmptyName) {
  DragonBonesData* first = factory->readDragonBonesFile(file("glue.json"), "named");
  ASSERT_NE(first, nullptr);
  // With the file gone, a second read under "named" can succeed only from what the factory holds.
  // The same path under "other" has to go to the disk and so gives null.
  fs::remove(dir / "glue.json");
  EXPECT_EQ(factory->readDragonBonesFile(file("glue.json"), "named"), first) << "held: nothing is read";
  EXPECT_EQ(factory->readDragonBonesFile(file("glue.json"), "other"), nullptr) << "missing file";
  EXPECT_EQ(factory->readDragonBonesFile(file("absent.json")), nullptr);

  // Under the empty name the file is parsed again; the runtime keeps its first copy.
  MXFactory fresh;
  ASSERT_NE(fresh.readDragonBonesFile(dataPath("glue.json")), nullptr);
  // Installed after the first read, so the single line expected below belongs to the second one.
  // Being declared after the factory, it is also destroyed before it.
  RuntimeLog log;
  EXPECT_NE(fresh.readDragonBonesFile(dataPath("glue.json")), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("already in the factory"), std::string::npos);
}

TEST_F(DBGlueFactory, ImagePathBesideTheAtlasFile) {
  TextureAtlasData* beside = factory->readTextureAtlasFile(file("glue_atlas.json"), "beside");
  ASSERT_NE(beside, nullptr);
  EXPECT_EQ(beside->imagePath, file("glue.png"));
  EXPECT_NE(dynamic_cast<MXTextureAtlasData*>(beside)->texture, nullptr);

  // Without "/" the path stays as the file says, found through the search path.
  mirel2d::FileUtils::getInstance()->addSearchPath(dir.string());
  TextureAtlasData* plain = factory->readTextureAtlasFile("glue_atlas.json", "plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->imagePath, "glue.png");
  EXPECT_NE(dynamic_cast<MXTextureAtlasData*>(plain)->texture, nullptr);
  std::vector<std::string> paths = mirel2d::FileUtils::getInstance()->getSearchPaths();
  // Erased with and without the trailing slash, as either spelling may be on the list. Otherwise
  // the list would keep a directory that TearDown removes.
  paths.erase(std::remove(paths.begin(), paths.end(), dir.string() + "/"), paths.end());
  paths.erase(std::remove(paths.begin(), paths.end(), dir.string()), paths.end());
  mirel2d::FileUtils::getInstance()->setSearchPaths(paths);
  EXPECT_EQ(factory->readTextureAtlasFile(file("absent.json")), nullptr);
}

TEST_F(DBGlueFactory, FormatCodePicksThePixelFormatOnceAndACachedTextureIsReused) {
  // Letter case in the format name does not matter, as the mixed rows show. An unknown name gives
  // code 0 and the engine's default format.
  struct Case {
    const char* format;
    int code;
    Texture2D::PixelFormat expected;
  } cases[] = {
      {"RGBA5551", 6, Texture2D::PixelFormat::RGB5A1},   {"rgba4444", 3, Texture2D::PixelFormat::RGBA4444},
      {"rgb565", 5, Texture2D::PixelFormat::RGB565},     {"BGRA8888", 2, Texture2D::PixelFormat::BGRA8888},
      {"rgba8888", 1, Texture2D::PixelFormat::RGBA8888}, {"something", 0, Texture2D::getDefaultAlphaPixelFormat()},
  };
  const Texture2D::PixelFormat defaultFormat = Texture2D::getDefaultAlphaPixelFormat();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // A new image path for each row, since the texture cache goes by path. With one shared path,
    // later rows would get the first row's texture and its pixel format.
    const std::string image = "image" + std::to_string(n++) + ".png";
    fs::copy_file(dir / "glue.png", dir / image);
    std::string atlasText = readFile(file("glue_atlas.json"));
    // Swaps the 8 characters of "RGBA8888" for the row's name. The atlas file must contain that
    // text: if find gives npos, replace throws out_of_range.
    atlasText.replace(atlasText.find("RGBA8888"), 8, c.format);
    // The format name also serves as the atlas name, so the rows do not share an atlas entry in
    // the factory.
    auto* atlas = dynamic_cast<MXTextureAtlasData*>(factory->parseTextureAtlasData(atlasText, file(image), c.format));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->format, c.code);
    EXPECT_EQ(atlas->imagePath, file(image));
    ASSERT_NE(atlas->texture, nullptr);
    EXPECT_EQ(atlas->texture->getPixelFormat(), c.expected);
    EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), defaultFormat) << "default restored";
  }
  // The same image under another format code: the cached texture, unchanged.
  std::string atlasText = readFile(file("glue_atlas.json"));
  atlasText.replace(atlasText.find("RGBA8888"), 8, "RGB565");
  auto* again =
      dynamic_cast<MXTextureAtlasData*>(factory->parseTextureAtlasData(atlasText, file("image0.png"), "again"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->texture, TextureCache::getInstance()->getTextureForKey(file("image0.png")));
  // The first row loaded image0.png as RGBA5551. Asking for RGB565 now changes the atlas's code,
  // but the texture found in the cache keeps its RGB5A1 pixels.
  EXPECT_EQ(again->texture->getPixelFormat(), Texture2D::PixelFormat::RGB5A1);
}

TEST_F(DBGlueFactory, MissingImageGivesEmptySlotsAndNoTextureDisplay) {
  MXFactory bare;
  // Removed before the atlas is read, so the atlas itself parses while its texture stays null. The
  // build must still succeed, with slots that show nothing.
  fs::remove(dir / "glue.png");
  ASSERT_NE(bare.readDragonBonesFile(file("glue.json"), "g"), nullptr);
  auto* atlas = dynamic_cast<MXTextureAtlasData*>(bare.readTextureAtlasFile(file("glue_atlas.json"), "g"));
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->texture, nullptr);
  MXArmatureDisplay* display = bare.buildArmatureDisplay("stage", "g");
  ASSERT_NE(display, nullptr);
  for (const char* name : {"img", "mesh", "glow"}) {
    DBMXSprite* sprite = spriteOf(slotOf(display->getArmature(), name));
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isVisible()) << name;
    EXPECT_EQ(sprite->getTexture(), nullptr) << name;
    EXPECT_FALSE(sprite->hasMeshPolygon()) << name;
  }
  std::vector<std::string> lines;
  // The sink writes to a local vector, so it is taken off right after the one call under test.
  // That also keeps the failed lookups further down out of the count.
  mirel2d::setLogSink([&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(bare.getTextureDisplay("red", "g"), nullptr);
  mirel2d::setLogSink(nullptr);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(bare.getTextureDisplay("no such region", "g"), nullptr);
  EXPECT_EQ(bare.buildArmatureDisplay("no such armature", "g"), nullptr);
  display->dispose();
}

TEST_F(DBGlueFactory, NestedArmaturePlaysItsDefaultAnimationAtBuild) {
  MXArmatureDisplay* display = build("stage");
  Armature* child = slotOf(display->getArmature(), "kid")->getChildArmature();
  ASSERT_NE(child, nullptr);
  // Nothing in this test calls play, so a running "spin" can only have been started while the
  // parent was built.
  EXPECT_TRUE(child->getAnimation()->isPlaying());
  EXPECT_EQ(child->getAnimation()->getLastAnimationName(), "spin");
  // Goes from the display pointer the runtime holds back to the engine node. The checks below then
  // find that node hanging under the parent's node.
  MXArmatureDisplay* childNode = MXArmatureDisplay::fromInterface(child->getDisplay());
  ASSERT_NE(childNode, nullptr);
  EXPECT_EQ(childNode->getParent(), display);
  EXPECT_EQ(MXArmatureDisplay::fromNode(childNode), childNode);
  display->dispose();
}

TEST_F(DBGlueFactory, TextureDisplaysShareOneRetainedFrame) {
  auto* region = dynamic_cast<MXTextureData*>(factory->findTextureData("glue", "blue"));
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->spriteFrame, nullptr) << "made on first use";
  mirel2d::Sprite* a = factory->getTextureDisplay("blue", "glue");
  mirel2d::Sprite* b = factory->getTextureDisplay("blue", "glue");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  ASSERT_NE(region->spriteFrame, nullptr);
  EXPECT_EQ(a->getTexture(), region->spriteFrame->getTexture());
  EXPECT_EQ(b->getTexture(), region->spriteFrame->getTexture());
  // The region "blue" starts at x 32 in the atlas, so the sprite must carry the region's rectangle
  // and not one that starts at 0.
  EXPECT_EQ(a->getTextureRect().x, 32.f);
  // Lets the autoreleased sprites go along with their hold on the frame, which leaves the region's
  // reference to be counted. Neither a nor b may be used after this.
  drainPool();
  EXPECT_EQ(region->spriteFrame->getReferenceCount(), 1u) << "the region's one reference";
}

TEST_F(DBGlueFactory, PooledRegionReleasesItsFrameAndClearedAtlasLeavesItsTexture) {
  auto* region = dynamic_cast<MXTextureData*>(factory->findTextureData("glue", "red"));
  mirel2d::SpriteFrame* frame = region->getSpriteFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(region->getSpriteFrame(), frame) << "one frame per region";
  // The test's own reference keeps the frame alive past the removal of the atlas, so its count can
  // still be read. After the drain the two references are the region's and this one.
  frame->retain();
  drainPool();
  EXPECT_EQ(frame->getReferenceCount(), 2u);
  Texture2D* texture = frame->getTexture();
  factory->removeTextureAtlasData("glue");
  EXPECT_EQ(frame->getReferenceCount(), 1u) << "the pooled region let go";
  // The region object can still be read here because removal sends it back to the runtime's pool
  // and does not delete it.
  EXPECT_EQ(region->spriteFrame, nullptr);
  // Removing the atlas data does not take the image out of the texture cache; the same texture is
  // found under its path.
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(dataPath("glue.png")), texture);
  frame->release();

  // Taken again from the pool, a region makes a new frame on first use.
  ASSERT_NE(factory->readTextureAtlasFile(dataPath("glue_atlas.json"), "glue"), nullptr);
  auto* again = dynamic_cast<MXTextureData*>(factory->findTextureData("glue", "red"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->spriteFrame, nullptr);
  EXPECT_NE(again->getSpriteFrame(), nullptr);
}

TEST_F(DBGlueFactory, SharedFactoryMadeOnFirstUseAndClearedAtReset) {
  MXFactory* shared = MXFactory::getFactory();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(MXFactory::getFactory(), shared);
  ASSERT_NE(shared->readDragonBonesFile(dataPath("glue.json"), "kept"), nullptr);
  EXPECT_NE(shared->getSoundEventManater(), nullptr);
  // Resetting the director also ends the shared factory, so the pointer in shared is not used past
  // this line. A new director is made before the factory is asked for again.
  mirel2d::Director::destroyInstance();
  mirel2d::Director::getInstance();
  EXPECT_EQ(MXFactory::getFactory()->getDragonBonesData("kept"), nullptr) << "a new, empty factory";
  // The factory made by the last getFactory call is not the fixture's, so TearDown would not
  // delete it. It goes here, while a director exists.
  MXFactory::destroyFactory();
}

}  // namespace
}  // namespace dbglue
