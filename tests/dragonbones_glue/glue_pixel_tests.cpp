// An armature with an image slot and a mesh slot drawn into a real window
// (under a virtual X server), its pixels read back.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "base/Director.h"
#include "dragonbones/MXArmatureDisplay.h"
#include "dragonbones/MXFactory.h"
#include "platform/GLViewImpl.h"
#include "renderer/Renderer.h"

using namespace mirel2d;

namespace {

std::array<unsigned char, 4> pixel_at(int x, int y) {
  std::vector<unsigned char> rgba;
  if (!Renderer::readPixels(x, y, 1, 1, &rgba)) return {};
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

std::string data(const char* name) { return std::string(DB_GLUE_DATA) + "/" + name; }

TEST(DBGluePixels, ImageAndMeshSlotsDrawYFlippedWhereTheDataPutsThem) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
  GLView* view = GLViewImpl::createWithRect("glue", Rect(0, 0, 200, 100), 1.0f, false);
  ASSERT_NE(view, nullptr);
  Director* director = Director::getInstance();
  director->setOpenGLView(view);
  dragonBones::MXFactory* factory = dragonBones::MXFactory::getFactory();
  ASSERT_NE(factory->readDragonBonesFile(data("glue.json"), "glue"), nullptr);
  ASSERT_NE(factory->readTextureAtlasFile(data("glue_atlas.json"), "glue"), nullptr);
  dragonBones::MXArmatureDisplay* display = factory->buildArmatureDisplay("pix", "glue");
  ASSERT_NE(display, nullptr);
  display->setPosition(100, 50);
  Scene* scene = Scene::create();
  scene->addChild(display);
  director->runWithScene(scene);
  director->mainLoop();
  view->pollEvents();
  director->mainLoop();
  director->drawScene();  // read before presenting

  // Image "red", 16×16 centred on (-40, 20) with y down: (60, 30) in the window.
  auto red = pixel_at(60, 30);
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[1], 0);
  auto notRed = pixel_at(60, 70);
  EXPECT_EQ(notRed[0], 0) << "not mirrored";
  // Mesh "green", x 20..36 and y -30..-14 (down): (120..136, 64..80).
  auto green = pixel_at(128, 72);
  EXPECT_EQ(green[1], 255);
  EXPECT_EQ(green[0], 0);
  auto notGreen = pixel_at(128, 28);
  EXPECT_EQ(notGreen[1], 0) << "not mirrored";

  display->dispose();
  Director::destroyInstance();
}

}  // namespace
