// Skeletons drawn in a real window: solid regions land on the expected
// pixels, and an additive slot brightens what lies under it.

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "glue/spine/SkeletonRenderer.h"
#include "platform/GLViewImpl.h"
#include "platform/Image.h"
#include "renderer/Renderer.h"
#include "window_test.h"

using namespace mirel2d;
using spine::SkeletonRenderer;

namespace {

using RGBA = std::array<int, 4>;

// Draws small skeletons in a window and compares pixels read from its back buffer. The fixture
// writes a white page and its atlas, skeleton() turns a list of boxes into JSON and loads it as a
// node, frame() shows the scene, and near() judges what pixel() reads. Boxes are centred on their
// x and y, and the tests place the node at (50, 50), so a box at x 60 covers window columns 90 to
// 130.
void write_file(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// One white 8 x 8 page; each slot shows a 40 x 40 box at (x, y) in its colour and blend mode.
struct Box {
  // Hex digits in the order red, green, blue, alpha: 640000ff is an opaque red of 100.
  const char* colour;
  const char* blend;
  int x, y;
};

std::string skeleton_json(const std::vector<Box>& boxes) {
  std::string slots, skin;
  for (size_t i = 0; i < boxes.size(); ++i) {
    // The name ties a slot to its entry in the skin, so both strings must use the same one. Slots
    // are drawn in list order, later ones on top.
    const std::string name = "s" + std::to_string(i);
    slots += std::string(i ? "," : "") + "{\"name\": \"" + name + "\", \"bone\": \"root\", \"attachment\": \"box\"," +
             " \"color\": \"" + boxes[i].colour + "\", \"blend\": \"" + boxes[i].blend + "\"}";
    skin += std::string(i ? "," : "") + "\"" + name + "\": {\"box\": {\"x\": " + std::to_string(boxes[i].x) +
            ", \"y\": " + std::to_string(boxes[i].y) + ", \"width\": 40, \"height\": 40}}";
  }
  return "{\"skeleton\": {\"spine\": \"3.6.53\"}, \"bones\": [{\"name\": \"root\"}], \"slots\": [" + slots +
         "], \"skins\": {\"default\": {" + skin + "}}}";
}

class SpinePixels : public mirel2d_test::WindowTest<> {
 protected:
  void beforeWindow() override {
    char pattern[] = "/tmp/spine_pixels_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    // White texels leave a slot's colour unchanged, so the expected pixels can be read straight
    // from the box list.
    std::vector<unsigned char> white(8 * 8 * 4, 255);
    Image image;
    ASSERT_TRUE(image.initWithRawData(white.data(), static_cast<ssize_t>(white.size()), 8, 8, 8));
    ASSERT_TRUE(image.saveToFile(dir + "/solid.png", false));
    // Nearest filtering and a region that fills the page keep the colour solid right up to a box's
    // edge.
    write_file(dir + "/solid.atlas",
               "solid.png\nsize: 8,8\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\nbox\n"
               "  rotate: false\n  xy: 0, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: -1\n");
  }
  void TearDown() override {
    // The base class finishes first, and the files go last. dir is still empty if the folder could
    // not be made, and then nothing is deleted.
    WindowTest::TearDown();
    if (!dir.empty()) (void)system(("rm -rf '" + dir + "'").c_str());
  }

  SkeletonRenderer* skeleton(const std::vector<Box>& boxes) {
    // Each call overwrites the same file, which works because the node has read it by the time
    // this returns.
    write_file(dir + "/boxes.json", skeleton_json(boxes));
    SkeletonRenderer* node = SkeletonRenderer::createWithFile(dir + "/boxes.json", dir + "/solid.atlas");
    node->updateWorldTransform();
    return node;
  }

  void frame(Scene* scene) {
    director->runWithScene(scene);
    director->mainLoop();
    // A draw comes last, so the checks that follow read the picture just made.
    director->drawScene();
  }

  // y counts upwards from the bottom, as node positions do.
  RGBA pixel(int x, int y) {
    const mirel2d_test::Rgba rgba = mirel2d_test::backBufferPixel(x, y);
    return RGBA{rgba[0], rgba[1], rgba[2], rgba[3]};
  }

  std::string dir;
};

::testing::AssertionResult near(const RGBA& got, const RGBA& want) {
  // Alpha is left out of the comparison. A difference of up to 2 per channel passes, so 126 to 130
  // all count as 128, which absorbs rounding in the blending.
  for (int c = 0; c < 3; ++c)
    if (std::abs(got[c] - want[c]) > 2)
      return ::testing::AssertionFailure() << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ") want ("
                                           << want[0] << ", " << want[1] << ", " << want[2] << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(SpinePixels, SolidRegionsDrawAtTheirPlaces) {
  Scene* scene = Scene::create();
  SkeletonRenderer* node = skeleton({{"ff0000ff", "normal", 0, 0}, {"00ff00ff", "normal", 60, 0}});
  // The red box now covers 30 to 70 on both axes and the green one 90 to 130 across. The points at
  // 33, 67 and 127 test just inside the edges, and 80 falls in the gap.
  node->setPosition(50, 50);
  scene->addChild(node);
  frame(scene);
  struct {
    int x, y;
    RGBA want;
  } cases[] = {
      {50, 50, {255, 0, 0, 255}},  {33, 33, {255, 0, 0, 255}}, {67, 67, {255, 0, 0, 255}}, {110, 50, {0, 255, 0, 255}},
      {127, 40, {0, 255, 0, 255}}, {80, 50, {0, 0, 0, 255}},   {50, 80, {0, 0, 0, 255}},   {150, 50, {0, 0, 0, 255}},
  };
  for (const auto& c : cases) EXPECT_TRUE(near(pixel(c.x, c.y), c.want)) << c.x << "," << c.y;
  // Half the node's opacity halves the premultiplied colour over black.
  node->setOpacity(128);
  // The scene is already running, so drawing once more is enough to show the new opacity: 255 x
  // 128 / 255 = 128.
  director->drawScene();
  EXPECT_TRUE(near(pixel(50, 50), {128, 0, 0, 255}));
}

TEST_F(SpinePixels, AnAdditiveSlotBrightensWhatIsUnderIt) {
  Scene* scene = Scene::create();
  // Added before the skeleton, so it lies underneath and gives the additive slot something to add
  // to.
  scene->addChild(LayerColor::create(Color4B(100, 100, 100, 255), 200, 100));
  SkeletonRenderer* node = skeleton({{"640000ff", "additive", 0, 0}, {"640000ff", "normal", 60, 0}});
  node->setPosition(50, 50);
  scene->addChild(node);
  frame(scene);
  // Red adds up to 100 + 100 = 200, while green and blue add 0 to the grey's 100.
  EXPECT_TRUE(near(pixel(50, 50), {200, 100, 100, 255})) << "added to the grey";
  EXPECT_TRUE(near(pixel(110, 50), {100, 0, 0, 255})) << "a normal slot covers it";
  EXPECT_TRUE(near(pixel(150, 50), {100, 100, 100, 255})) << "the grey alone";
}

// A clipping slot cuts the slot after it to its polygon and stops at its end
// slot; a slot with a dark colour tints the texture's dark texels with it.
TEST_F(SpinePixels, AClippedSlotAndATwoColourSlot) {
  // One 16 x 8 page: a white region and a black one.
  std::vector<unsigned char> page(16 * 8 * 4, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      // Four bytes per pixel in rows of 16: pixel (8, 0) starts at byte 32 and is the first black
      // one. Alpha is 255 in both halves, so black texels cover what is below.
      unsigned char* p = &page[static_cast<size_t>(y * 16 + x) * 4];
      p[0] = p[1] = p[2] = x < 8 ? 255 : 0;
      p[3] = 255;
    }
  Image image;
  ASSERT_TRUE(image.initWithRawData(page.data(), static_cast<ssize_t>(page.size()), 16, 8, 8));
  ASSERT_TRUE(image.saveToFile(dir + "/two.png", false));
  write_file(dir + "/two.atlas",
             "two.png\nsize: 16,8\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\nwhite\n"
             "  rotate: false\n  xy: 0, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: -1\nblack\n"
             "  rotate: false\n  xy: 8, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: -1\n");
  // Here skins is an array, while skeleton_json() writes it as an object keyed by name; the loader
  // has to read both layouts.
  write_file(dir + "/two.json", R"({
"skeleton": { "spine": "3.8.99" },
"bones": [ { "name": "root" } ],
"slots": [
  { "name": "clip", "bone": "root", "attachment": "clip" },
  { "name": "inside", "bone": "root", "color": "ff0000ff", "attachment": "white" },
  { "name": "tinted", "bone": "root", "dark": "00ff00", "attachment": "black" },
  { "name": "plain", "bone": "root", "attachment": "black" } ],
"skins": [ { "name": "default", "attachments": {
  "clip": { "clip": { "type": "clipping", "end": "inside", "vertexCount": 4, "vertices": [ -30, -30, 0, -30, 0, 30, -30, 30 ] } },
  "inside": { "white": { "width": 40, "height": 40 } },
  "tinted": { "black": { "x": 100, "width": 40, "height": 40 } },
  "plain": { "black": { "x": 100, "y": 30, "width": 40, "height": 20 } } } } ]
})");
  Scene* scene = Scene::create();
  // A blue ground differs from the red, green and black drawn on it, so a clipped pixel cannot be
  // mistaken for a drawn one.
  scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 200, 100));
  SkeletonRenderer* node = SkeletonRenderer::createWithFile(dir + "/two.json", dir + "/two.atlas");
  ASSERT_TRUE(node->hasSkeleton());
  node->updateWorldTransform();
  node->setPosition(50, 50);
  scene->addChild(node);
  frame(scene);
  // The polygon covers window columns 20 to 50 and the region 30 to 70, so red remains only from
  // 30 to 50. Column 60 lies in the region alone and 25 in the polygon alone.
  EXPECT_TRUE(near(pixel(40, 50), {255, 0, 0, 255})) << "inside the clip polygon";
  EXPECT_TRUE(near(pixel(60, 50), {0, 0, 255, 255})) << "clipped away";
  EXPECT_TRUE(near(pixel(25, 50), {0, 0, 255, 255})) << "outside the region";
  // This slot comes after the clip's end slot, so it is drawn whole although it lies far outside
  // the polygon.
  EXPECT_TRUE(near(pixel(150, 40), {0, 255, 0, 255})) << "black texels take the dark colour";
  EXPECT_TRUE(near(pixel(150, 85), {0, 0, 0, 255})) << "a slot without one stays black";
  // The index is the slot's place in the list, from 0: tinted is 2 and plain is 3. Only the slot
  // with a dark colour has such a state.
  EXPECT_NE(node->twoColorState(2), nullptr);
  EXPECT_EQ(node->twoColorState(3), nullptr);
}
