// Grids and transitions as drawn in a real GL context (under a virtual X
// server), with a fixed 1/60 s clock. Expected colours come from the
// effect's geometry, never from our own output.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "2d/NodeGrid.h"
#include "2d/Transition.h"
#include "TestSupport.h"
#include "actions/ActionTypes.h"
#include "base/Director.h"
#include "platform/GLViewImpl.h"
#include "renderer/Renderer.h"
#include "window_test.h"

using namespace mirel2d;

namespace {

using RGB = std::array<int, 3>;
const RGB kRed{255, 0, 0}, kBlue{0, 0, 255};

bool near(const RGB& a, const RGB& b) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(a[c] - b[c]) > 8) return false;
  return true;
}

std::string str(const RGB& c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

class GridPixels : public mirel2d_test::WindowTest<mirel2d_test::EngineTest> {
 protected:
  void beforeWindow() override { clock = useFixedClock(); }
  static Scene* coloured(const Color4B& color) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(color, 200, 100));
    return scene;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock->advance(director->getAnimationInterval());
      director->mainLoop();
    }
  }
  RGB pixel(int x, int y) {
    const mirel2d_test::Rgba rgba = mirel2d_test::backBufferPixel(x, y);
    return {rgba[0], rgba[1], rgba[2]};
  }
  FixedStepClock* clock = nullptr;
};

TEST_F(GridPixels, SplitColumnsMoveTheCapturedDrawing) {
  Scene* scene = coloured(Color4B(0, 0, 255, 255));
  NodeGrid* grid = NodeGrid::create();
  grid->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 200, 100));
  scene->addChild(grid);
  director->runWithScene(scene);
  frames(1);
  grid->runAction(SplitCols::create(1.0f, 2));
  frames(30);
  // Half-way: the left column has slid down by half the height, the right one up.
  struct Case {
    int x, y;
    RGB want;
  };
  for (const Case& c : {Case{50, 25, kRed}, Case{50, 75, kBlue}, Case{150, 75, kRed}, Case{150, 25, kBlue}}) {
    const RGB got = pixel(c.x, c.y);
    EXPECT_TRUE(near(got, c.want)) << c.x << "," << c.y << " got " << str(got);
  }
}

struct TransitionCase {
  std::string name;
  std::function<TransitionScene*(Scene*)> make;
  // Mid-way: a pixel that shows neither scene's colour, or one of each.
  std::vector<std::pair<std::array<int, 2>, RGB>> midway;
};

TEST_F(GridPixels, TransitionsShowNeitherSceneMidwayAndTheIncomingOneAtTheEnd) {
  const RGB kNeither{-1, -1, -1};
  const std::vector<TransitionCase> cases = {
      {"Fade", [](Scene* s) { return TransitionFade::create(1, s); }, {{{100, 50}, kNeither}}},
      {"CrossFade", [](Scene* s) { return TransitionCrossFade::create(1, s); }, {{{100, 50}, kNeither}}},
      // The tiles go from the bottom-left corner first.
      {"FadeTR", [](Scene* s) { return TransitionFadeTR::create(1, s); }, {{{3, 3}, kBlue}, {{196, 96}, kRed}}},
  };
  for (const TransitionCase& c : cases) {
    SCOPED_TRACE(c.name);
    director->replaceScene(coloured(Color4B(255, 0, 0, 255)));
    frames(2);
    ASSERT_TRUE(near(pixel(100, 50), kRed));
    Scene* incoming = coloured(Color4B(0, 0, 255, 255));
    director->replaceScene(c.make(incoming));
    frames(31);
    for (const auto& [at, want] : c.midway) {
      const RGB got = pixel(at[0], at[1]);
      if (want == kNeither) {
        EXPECT_FALSE(near(got, kRed) || near(got, kBlue)) << "got " << str(got);
      } else {
        EXPECT_TRUE(near(got, want)) << at[0] << "," << at[1] << " got " << str(got);
      }
    }
    if (c.name == "CrossFade") {
      // The outgoing scene lies over the incoming one by its opacity: the
      // two shares add up to the whole, without a dip in between.
      const RGB got = pixel(100, 50);
      EXPECT_NEAR(got[0] + got[2], 255, 6) << "got " << str(got);
    }
    frames(30);
    EXPECT_EQ(director->getRunningScene(), incoming);
    EXPECT_TRUE(near(pixel(100, 50), kBlue)) << "got " << str(pixel(100, 50));
    EXPECT_TRUE(near(pixel(3, 96), kBlue));
  }
}

}  // namespace
