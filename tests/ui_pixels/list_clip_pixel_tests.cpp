// A list drawn in a real GL context (under a virtual X server): its items
// show only inside the list's rectangle, wherever the content is scrolled,
// and items out of view cost no drawing.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "2d/DrawNode.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "platform/GLViewImpl.h"
#include "renderer/Renderer.h"
#include "ui/UIScrollView.h"
#include "window_test.h"

using namespace mirel2d;

namespace {

using RGB = std::array<int, 3>;

class ListPixels : public mirel2d_test::WindowTest<> {
 protected:
  void frame(Scene* scene) {
    if (director->getRunningScene() != scene) {
      director->runWithScene(scene);
      director->mainLoop();
    }
    director->drawScene();
  }
  RGB pixel(int x, int y) {
    const mirel2d_test::Rgba rgba = mirel2d_test::backBufferPixel(x, y);
    return {rgba[0], rgba[1], rgba[2]};
  }
  // A scene that shows blue wherever nothing else is drawn.
  static Scene* blueScene() {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    return scene;
  }
  // A view without scroll bars covering x 50..150, y 30..70 of the window.
  template <class V>
  static V* viewOver(Scene* scene) {
    V* view = V::create();
    view->setContentSize(Size(100, 40));
    view->setPosition(Vec2(50, 30));
    view->setScrollBarEnabled(false);
    scene->addChild(view);
    return view;
  }
};

// An item of the list: a solid 100 x 40 block, red and green in turn.
ui::Widget* block(bool red) {
  ui::Layout* item = ui::Layout::create();
  item->setContentSize(Size(100, 40));
  item->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
  item->setBackGroundColor(red ? Color3B(255, 0, 0) : Color3B(0, 255, 0));
  return item;
}

TEST_F(ListPixels, AListDrawsItsItemsOnlyInsideItsRect) {
  Scene* scene = blueScene();
  // The list shows one item's height.
  ui::ListView* list = viewOver<ui::ListView>(scene);
  for (int i = 0; i < 8; ++i) list->pushBackCustomItem(block(i % 2 == 0));
  const RGB red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
  struct Probe {
    int x, y;
    RGB want;
    const char* what;
  };
  struct Case {
    const char* name;
    int item;  // the item put in view
    std::vector<Probe> probes;
  };
  const std::vector<Case> cases = {
      {"first item in view",
       0,
       {{100, 50, red, "inside"},
        {100, 20, blue, "below: the next items are cut"},
        {100, 80, blue, "above"},
        {40, 50, blue, "left"},
        {160, 50, blue, "right"}}},
      {"a middle item in view",
       3,
       {{100, 50, green, "inside"},
        {100, 75, blue, "above: earlier items are cut"},
        {100, 25, blue, "below: later items are cut"}}},
  };
  for (const Case& c : cases) {
    list->jumpToItem(c.item, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    frame(scene);
    for (const Probe& p : c.probes) EXPECT_EQ(pixel(p.x, p.y), p.want) << c.name << ": " << p.what;
  }
}

TEST_F(ListPixels, ItemsOutOfViewCostNoDrawing) {
  Scene* scene = Scene::create();
  ui::ListView* list = ui::ListView::create();
  list->setContentSize(Size(100, 40));
  list->setScrollBarEnabled(false);
  scene->addChild(list);
  auto drawnWith = [&](int items) {
    list->removeAllItems();
    for (int i = 0; i < items; ++i) list->pushBackCustomItem(block(i % 2 == 0));
    frame(scene);
    return director->getRenderer()->getDrawnVertices();
  };
  const ssize_t few = drawnWith(4);
  const ssize_t many = drawnWith(400);
  EXPECT_GT(few, 0);
  EXPECT_EQ(many, few) << "the same items are in view";
}

// A child whose box does not hold what it draws (a draw node of size 0 whose
// origin lies far outside the view) still shows where it draws inside the
// view; what falls outside the view is cut as always.
TEST_F(ListPixels, AClippedViewDrawsAChildThatDrawsIntoItFromOutsideItsBox) {
  Scene* scene = blueScene();
  ui::ScrollView* view = viewOver<ui::ScrollView>(scene);
  struct Case {
    const char* name;
    Vec2 origin;  // where the draw node stands in the content
  };
  const Case cases[] = {{"origin far left and below", Vec2(-500, -500)},
                        {"origin far right and above", Vec2(900, 700)}};
  for (const Case& c : cases) {
    DrawNode* paint = DrawNode::create();
    paint->setPosition(c.origin);
    // Red over the left half of the view, green over the right half, in the content's space.
    paint->drawSolidRect(Vec2(0, 0) - c.origin, Vec2(50, 40) - c.origin, Color4F(1, 0, 0, 1));
    paint->drawSolidRect(Vec2(50, 0) - c.origin, Vec2(100, 40) - c.origin, Color4F(0, 1, 0, 1));
    paint->drawSolidRect(Vec2(-200, 0) - c.origin, Vec2(0, 40) - c.origin, Color4F(1, 1, 1, 1));
    ASSERT_EQ(paint->getContentSize(), Size()) << "its box is empty";
    view->addChild(paint);
    frame(scene);
    EXPECT_EQ(pixel(75, 50), (RGB{255, 0, 0})) << c.name << ": the left half";
    EXPECT_EQ(pixel(125, 50), (RGB{0, 255, 0})) << c.name << ": the right half";
    EXPECT_EQ(pixel(40, 50), (RGB{0, 0, 255})) << c.name << ": what it draws left of the view is cut";
    EXPECT_EQ(pixel(100, 20), (RGB{0, 0, 255})) << c.name << ": below the view";
    mirel2d_test::keepShot(mirel2d_test::backBufferRegion(0, 0, 200, 100), 200, 100,
                           std::string("clip_draw_node_") + (c.origin.x < 0 ? "left" : "right"));
    view->removeChild(paint);
  }
}

// The page indicator: a dot per page (10 points wide, 23 apart), centred on
// the indicator's position, the current page's dot in its own colour; pages
// that run vertically are counted from the top.
TEST_F(ListPixels, ThePageIndicatorDrawsADotPerPageAndMarksTheCurrentOne) {
  Scene* scene = blueScene();
  const RGB white{255, 255, 255}, red{255, 0, 0}, blue{0, 0, 255};
  struct Case {
    const char* name;
    ui::ScrollView::Direction direction;
    Vec2 anchor;                // the indicator's position, of the view's size
    std::vector<Vec2> centres;  // of the dots of pages 0, 1, 2 in the window
  };
  const Case cases[] = {
      {"horizontal", ui::ScrollView::Direction::HORIZONTAL, Vec2(0.5f, 0.1f), {{67, 10}, {100, 10}, {133, 10}}},
      {"vertical", ui::ScrollView::Direction::VERTICAL, Vec2(0.9f, 0.5f), {{180, 83}, {180, 50}, {180, 17}}},
  };
  for (const Case& c : cases) {
    ui::PageView* pages = ui::PageView::create();
    pages->setDirection(c.direction);
    pages->setContentSize(Size(200, 100));
    for (int i = 0; i < 3; ++i) pages->addPage(ui::Layout::create());
    pages->setIndicatorEnabled(true);
    pages->setIndicatorIndexNodesColor(Color3B(255, 255, 255));
    pages->setIndicatorSelectedIndexColor(Color3B(255, 0, 0));
    pages->setIndicatorPositionAsAnchorPoint(c.anchor);
    scene->addChild(pages);
    for (int current : {0, 2}) {
      pages->setCurrentPageIndex(current);
      frame(scene);
      for (int i = 0; i < 3; ++i) {
        const Vec2& p = c.centres[static_cast<size_t>(i)];
        EXPECT_EQ(pixel(static_cast<int>(p.x), static_cast<int>(p.y)), i == current ? red : white)
            << c.name << ", page " << current << " shown: dot " << i;
      }
      const Vec2 between = (c.centres[0] + c.centres[1]) * 0.5f;
      EXPECT_EQ(pixel(static_cast<int>(between.x), static_cast<int>(between.y)), blue) << c.name << ": between";
    }
    mirel2d_test::keepShot(mirel2d_test::backBufferRegion(0, 0, 200, 100), 200, 100,
                           std::string("page_indicator_") + c.name);
    scene->removeChild(pages);
  }
}

}  // namespace
