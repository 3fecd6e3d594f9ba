// An armature with an image slot and a mesh slot drawn into a real window
// (under a virtual X server), its pixels read back.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "base/Director.h"
#include "glue/dragonbones/MXArmatureDisplay.h"
#include "glue/dragonbones/MXFactory.h"
#include "platform/GLViewImpl.h"
#include "renderer/Renderer.h"
#include "window_test.h"

using namespace mirel2d;

namespace {

using mirel2d_test::backBufferPixel;

std::string data(const char* name) { return std::string(DB_GLUE_DATA) + "/" + name; }

class DBGluePixels : public mirel2d_test::WindowTest<> {
 protected:
  DBGluePixels() : WindowTest(false) {}
};

TEST_F(DBGluePixels, ImageAndMeshSlotsDrawYFlippedWhereTheDataPutsThem) {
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
  auto red = backBufferPixel(60, 30);
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[1], 0);
  auto notRed = backBufferPixel(60, 70);
  EXPECT_EQ(notRed[0], 0) << "not mirrored";
  // Mesh "green", x 20..36 and y -30..-14 (down): (120..136, 64..80).
  auto green = backBufferPixel(128, 72);
  EXPECT_EQ(green[1], 255);
  EXPECT_EQ(green[0], 0);
  auto notGreen = backBufferPixel(128, 28);
  EXPECT_EQ(notGreen[1], 0) << "not mirrored";

  display->dispose();
}

}  // namespace
