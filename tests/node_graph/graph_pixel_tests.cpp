// What batches, clips and render textures draw, read back from a real GL
// window (under a virtual X server) with a fixed 1/60 s clock: batches
// against the same nodes unbatched, pixel for pixel; render textures and
// grids inside a stencil clip; frames after a render texture left begun;
// a node drawing into a texture while the frame is drawn; a moving stencil.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/GLNode.h"
#include "2d/Grid.h"
#include "2d/Layer.h"
#include "2d/NodeGrid.h"
#include "2d/ParticleBatchNode.h"
#include "2d/ParticleSystemQuad.h"
#include "2d/RenderTexture.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "TestSupport.h"
#include "actions/ActionMotion.h"
#include "platform/Image.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "window_test.h"

using namespace mirel2d;

namespace {

using RGB = std::array<int, 3>;
const RGB kBlack{0, 0, 0};

std::string rgb_text(const RGB& c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

bool close_to(const RGB& a, const RGB& b, int tolerance = 6) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(a[c] - b[c]) > tolerance) return false;
  return true;
}

class GraphPixels : public mirel2d_test::WindowTest<mirel2d_test::EngineTest> {
 protected:
  void beforeWindow() override { clock = useFixedClock(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock->advance(director->getAnimationInterval());
      director->mainLoop();
    }
  }
  void show(Scene* scene) {
    if (director->getRunningScene())
      director->replaceScene(scene);
    else
      director->runWithScene(scene);
    frames(1);
  }
  RGB pixel(int x, int y) {
    const mirel2d_test::Rgba rgba = mirel2d_test::backBufferPixel(x, y);
    return {rgba[0], rgba[1], rgba[2]};
  }
  // The left and right halves of the window, pixel for pixel: the first difference, or "".
  std::string halvesDiffer() {
    const std::vector<unsigned char> left = mirel2d_test::backBufferRegion(0, 0, 100, 100),
                                     right = mirel2d_test::backBufferRegion(100, 0, 100, 100);
    for (size_t i = 0; i < left.size(); i += 4) {
      for (size_t c = 0; c < 3; ++c) {
        if (left[i + c] != right[i + c]) {
          const size_t p = i / 4;
          return "at (" + std::to_string(p % 100) + ", " + std::to_string(p / 100) + "): unbatched " +
                 rgb_text({left[i], left[i + 1], left[i + 2]}) + ", batched " +
                 rgb_text({right[i], right[i + 1], right[i + 2]});
        }
      }
    }
    return "";
  }
  FixedStepClock* clock = nullptr;
};

// ---------------------------------------------------------------- sprite batches

// 8 x 8 opaque white: sprites tint it with their colour.
Texture2D* white_texture() {
  static std::vector<unsigned char> pixels(8 * 8 * 4, 255);
  auto* texture = new Texture2D();
  texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()), Texture2D::PixelFormat::RGBA8888, 8, 8,
                        Size(8, 8));
  texture->autorelease();
  return texture;
}

// Red, green, blue and yellow 32 x 32 squares, overlapping by half, translucent.
std::vector<Sprite*> gems(Texture2D* texture) {
  const Color3B colours[] = {Color3B(255, 0, 0), Color3B(0, 255, 0), Color3B(0, 0, 255), Color3B(255, 255, 0)};
  std::vector<Sprite*> out;
  for (int i = 0; i < 4; ++i) {
    Sprite* s = Sprite::createWithTexture(texture);
    s->setScale(4);
    s->setColor(colours[i]);
    s->setOpacity(200);
    s->setPosition(25 + 16 * i, 40 + 8 * (i % 2));
    out.push_back(s);
  }
  return out;
}

struct BatchCase {
  const char* name;
  // Adds the gems to the parent (a plain node or the batch).
  std::function<void(Node* parent, const std::vector<Sprite*>& g)> add;
  // After one frame drawn.
  std::function<void(Node* parent, const std::vector<Sprite*>& g)> change;
  bool additive = false;
};

void add_in_order(Node* parent, const std::vector<Sprite*>& g) {
  for (Sprite* s : g) parent->addChild(s);
}

// The same sprites under a plain node (left half) and in a batch (right
// half) draw the same pixels, whatever sets their z-order and when.
TEST_F(GraphPixels, BatchedSpritesDrawAsTheSameSpritesUnderAPlainNode) {
  const BatchCase cases[] = {
      {"z given at add",
       [](Node* p, const std::vector<Sprite*>& g) {
         for (int i = 0; i < 4; ++i) p->addChild(g[i], 4 - i);
       },
       nullptr},
      {"reorderChild after a frame", add_in_order,
       [](Node* p, const std::vector<Sprite*>& g) { p->reorderChild(g[1], 1); }},
      {"setLocalZOrder after a frame, below zero too", add_in_order,
       [](Node*, const std::vector<Sprite*>& g) {
         g[2]->setLocalZOrder(5);
         g[3]->setLocalZOrder(-2);
       }},
      {"a sprite within a sprite, below and above it",
       [](Node* p, const std::vector<Sprite*>& g) {
         p->addChild(g[0]);
         p->addChild(g[1]);
         p->addChild(g[3], 2);
         g[1]->addChild(g[2], -1);
         // In the parent sprite's 8 x 8 space, scaled with it.
         g[2]->setScale(1);
         g[2]->setPosition(6, 1);
       },
       [](Node*, const std::vector<Sprite*>& g) { g[1]->reorderChild(g[2], 1); }},
      {"additive blend, z given at add and changed",
       [](Node* p, const std::vector<Sprite*>& g) {
         for (int i = 0; i < 4; ++i) p->addChild(g[i], i % 2);
       },
       [](Node* p, const std::vector<Sprite*>& g) { p->reorderChild(g[0], 3); }, true},
  };
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Texture2D* texture = white_texture();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(90, 90, 90, 255), 200, 100));
    Node* plain = Node::create();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    ASSERT_NE(batch, nullptr);
    batch->setPosition(100, 0);
    const std::vector<Sprite*> left = gems(texture), right = gems(texture);
    if (c.additive) {
      for (Sprite* s : left) s->setBlendFunc(BlendFunc::ADDITIVE);
      batch->setBlendFunc(BlendFunc::ADDITIVE);
    }
    c.add(plain, left);
    c.add(batch, right);
    scene->addChild(plain);
    scene->addChild(batch);
    show(scene);
    frames(1);
    EXPECT_EQ(halvesDiffer(), "") << "as added";
    if (c.change) {
      c.change(plain, left);
      c.change(batch, right);
      frames(1);
      EXPECT_EQ(halvesDiffer(), "") << "after the change";
    }
  }
}

// Three squares added to a batch with z 3, 2, 1: the first added is on top;
// then the middle one is raised over both. Saved as a screenshot.
TEST_F(GraphPixels, ASpriteBatchDrawsItsSpritesInZOrder) {
  Texture2D* texture = white_texture();
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 200, 100));
  SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
  std::vector<Sprite*> g = gems(texture);
  for (int i = 0; i < 3; ++i) {
    g[i]->setOpacity(255);
    batch->addChild(g[i], 3 - i);
  }
  scene->addChild(batch);
  show(scene);
  frames(1);
  // Red (x 9..41, y 24..56) over green (25..57, 32..64) over blue (41..73, 24..56).
  struct Probe {
    int x, y;
    RGB before, after;  // the reorder raises green over both
  };
  const Probe probes[] = {
      {30, 45, {255, 0, 0}, {0, 255, 0}}, {50, 45, {0, 255, 0}, {0, 255, 0}}, {15, 45, {255, 0, 0}, {255, 0, 0}},
      {65, 45, {0, 0, 255}, {0, 0, 255}}, {50, 60, {0, 255, 0}, {0, 255, 0}}, {100, 45, kBlack, kBlack},
  };
  for (const Probe& p : probes)
    EXPECT_TRUE(close_to(pixel(p.x, p.y), p.before)) << p.x << "," << p.y << ": " << rgb_text(pixel(p.x, p.y));
  batch->reorderChild(g[1], 9);
  frames(1);
  for (const Probe& p : probes)
    EXPECT_TRUE(close_to(pixel(p.x, p.y), p.after))
        << "raised, " << p.x << "," << p.y << ": " << rgb_text(pixel(p.x, p.y));
  mirel2d_test::keepShot(mirel2d_test::backBufferRegion(0, 0, 200, 100), 200, 100, "sprite_batch_after_reorder");
}

// ---------------------------------------------------------------- particle batches

// A still square of `count` particles of one colour, all emitted at once.
ParticleSystemQuad* particle_square(int count, const Color4F& colour, const Vec2& at, float size) {
  ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(count);
  p->setDuration(ParticleSystem::DURATION_INFINITY);
  p->setEmissionRate(1.0e8f);
  p->setLife(100);
  p->setStartSize(size);
  p->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
  p->setStartColor(colour);
  p->setEndColor(colour);
  p->setSpeed(0);
  p->setPosition(at);
  return p;
}

// 80,000 particles in one batch (more than one draw can take) are all drawn.
TEST_F(GraphPixels, TwoBigParticleSystemsInOneBatchAreDrawn) {
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 200, 100));
  ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(nullptr, 80000);
  ASSERT_NE(batch, nullptr);
  ParticleSystemQuad* red = particle_square(40000, Color4F(1, 0, 0, 1), Vec2(50, 50), 30);
  ParticleSystemQuad* green = particle_square(40000, Color4F(0, 1, 0, 1), Vec2(150, 50), 30);
  batch->addChild(red);
  batch->addChild(green);
  scene->addChild(batch);
  show(scene);
  frames(2);
  ASSERT_EQ(red->getParticleCount() + green->getParticleCount(), 80000u);
  EXPECT_TRUE(close_to(pixel(50, 50), {255, 0, 0})) << rgb_text(pixel(50, 50));
  EXPECT_TRUE(close_to(pixel(150, 50), {0, 255, 0})) << rgb_text(pixel(150, 50));
  EXPECT_TRUE(close_to(pixel(100, 50), kBlack)) << "between the squares: " << rgb_text(pixel(100, 50));
}

// Systems of different blends (an additive glow, a plain alpha one, an
// opaque one) over grey draw the same pixels batched (right) as alone (left).
TEST_F(GraphPixels, BatchedParticlesDrawAsTheSameSystemsUnbatched) {
  struct System {
    Color4F colour;
    Vec2 at;
    BlendFunc blend;
  };
  const System systems[] = {
      {Color4F(0.2f, 0.25f, 0.3f, 0.5f), Vec2(35, 50), BlendFunc{GL_SRC_ALPHA, GL_ONE}},
      {Color4F(0.8f, 0.1f, 0.1f, 0.5f), Vec2(50, 45), BlendFunc::ALPHA_NON_PREMULTIPLIED},
      {Color4F(0.1f, 0.6f, 0.2f, 0.4f), Vec2(62, 55), BlendFunc{GL_SRC_ALPHA, GL_ONE}},
      {Color4F(0.3f, 0.3f, 0.9f, 0.7f), Vec2(45, 60), BlendFunc::ALPHA_PREMULTIPLIED},
  };
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(90, 90, 90, 255), 200, 100));
  Node* plain = Node::create();
  ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(nullptr);
  ASSERT_NE(batch, nullptr);
  batch->setPosition(100, 0);
  for (const System& s : systems) {
    for (Node* parent : {plain, static_cast<Node*>(batch)}) {
      ParticleSystemQuad* p = particle_square(30, s.colour, s.at, 24);
      p->setBlendFunc(s.blend);
      parent->addChild(p);
    }
  }
  scene->addChild(plain);
  scene->addChild(batch);
  show(scene);
  frames(2);
  EXPECT_EQ(halvesDiffer(), "");
  // The glow brightens the grey: it is not drawn as an opaque quad.
  const RGB glow = pixel(25, 50);
  EXPECT_GT(glow[0], 90) << rgb_text(glow);
}

// ---------------------------------------------------------------- render textures and grids in a clip

// A render texture over the window drawing `colour` everywhere (its children
// are placed in the texture's own space).
RenderTexture* full_window_texture(Node* content) {
  RenderTexture* rt = RenderTexture::create(200, 100);
  rt->setPosition(100, 50);
  rt->setAutoDraw(true);
  rt->setClearFlags(RenderTexture::CLEAR_COLOR | RenderTexture::CLEAR_STENCIL);
  content->setPosition(content->getPosition() - Vec2(100, 50));
  rt->addChild(content);
  return rt;
}

// Left half of the window.
ClippingNode* left_half_clip() {
  DrawNode* mask = DrawNode::create();
  mask->drawSolidRect(Vec2(0, 0), Vec2(100, 100), Color4F(1, 1, 1, 1));
  return ClippingNode::create(mask);
}

// A render texture and a grid inside a stencil clip draw as they do outside
// it, masked by the clip: their content inside the mask, nothing outside.
TEST_F(GraphPixels, RenderTexturesAndGridsDrawInsideAStencilClip) {
  struct Case {
    const char* name;
    std::function<Node*()> make;
    bool clipped;
    std::vector<std::pair<int, RGB>> row;  // x along y = 50
  };
  const RGB blue{0, 0, 255}, green{0, 255, 0};
  auto texture = [] { return full_window_texture(LayerColor::create(Color4B(0, 0, 255, 255), 200, 100)); };
  auto grid = [] {
    NodeGrid* node = NodeGrid::create();
    node->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 200, 100));
    node->setGrid(Grid3D::create(Size(4, 4)));
    node->getGrid()->setActive(true);
    return node;
  };
  const Case cases[] = {
      {"render texture, no clip", texture, false, {{50, blue}, {150, blue}}},
      {"render texture in a clip", texture, true, {{50, blue}, {99, blue}, {101, kBlack}, {150, kBlack}}},
      {"grid, no clip", grid, false, {{50, green}, {150, green}}},
      {"grid in a clip", grid, true, {{50, green}, {99, green}, {101, kBlack}, {150, kBlack}}},
      {"a clip drawn into a render texture in a clip",
       [] {
         // The inner clip keeps x 50..150 of the texture; the outer one the window's left half.
         DrawNode* mask = DrawNode::create();
         mask->drawSolidRect(Vec2(50, 0), Vec2(150, 100), Color4F(1, 1, 1, 1));
         ClippingNode* inner = ClippingNode::create(mask);
         inner->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 200, 100));
         Node* content = Node::create();
         content->addChild(inner);
         return full_window_texture(content);
       },
       true,
       {{25, kBlack}, {75, blue}, {125, kBlack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 200, 100));
    if (c.clipped) {
      ClippingNode* clip = left_half_clip();
      clip->addChild(c.make());
      scene->addChild(clip);
    } else {
      scene->addChild(c.make());
    }
    show(scene);
    frames(2);
    for (const auto& [x, want] : c.row)
      EXPECT_TRUE(close_to(pixel(x, 50), want)) << x << ": " << rgb_text(pixel(x, 50));
  }
}

// ---------------------------------------------------------------- a render texture left begun

// Begins once, at its first visit, and never ends: a script that threw between begin and end.
class BeginsAndThrows : public Node {
 public:
  explicit BeginsAndThrows(RenderTexture* rt) : _rt(rt) {}
  void visit(Renderer* renderer, const Mat4& transform, uint32_t flags) override {
    if (_rt) _rt->begin();
    _rt = nullptr;
    Node::visit(renderer, transform, flags);
  }

 private:
  RenderTexture* _rt;
};

// The frames after a render texture left begun draw the window again (the
// texture is ended, with a log line, when the frame is drawn), and it can be
// begun and ended again afterwards.
TEST_F(GraphPixels, FramesAfterARenderTextureLeftBegunDrawTheWindow) {
  struct Case {
    const char* name;
    bool duringVisit;
    bool keepTexture;
  };
  const Case cases[] = {
      {"begun between frames", false, true},
      {"begun between frames, then dropped", false, false},
      {"begun during the visit", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mirel2d_test::LogCapture log;
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 200, 100));
    show(scene);
    ASSERT_TRUE(close_to(pixel(100, 50), {255, 0, 0}));
    RenderTexture* rt = RenderTexture::create(32, 32);
    rt->retain();
    if (c.duringVisit) {
      auto* node = new BeginsAndThrows(rt);
      scene->addChild(node);
      node->release();
    } else {
      rt->begin();
    }
    if (!c.keepTexture) rt->release();
    frames(1);  // the frame it was left begun in
    EXPECT_GT(log.countContaining("never ended"), 0u) << "a log line says so";
    for (int i = 0; i < 3; ++i) {
      frames(1);
      EXPECT_TRUE(close_to(pixel(100, 50), {255, 0, 0})) << "frame " << i << ": " << rgb_text(pixel(100, 50));
      EXPECT_TRUE(close_to(pixel(5, 5), {255, 0, 0})) << "the whole window, frame " << i;
    }
    if (c.keepTexture) {
      // Usable again: begun and ended outside a frame, it holds what was visited.
      LayerColor* fill = LayerColor::create(Color4B(0, 255, 0, 255), 32, 32);
      rt->beginWithClear(0, 0, 0, 0);
      fill->visit();
      rt->end();
      Image* image = rt->newImage();
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(image->getData()[1], 255) << "green in the texture";
      rt->release();
    }
  }
}

// ---------------------------------------------------------------- drawing into a texture while drawing

struct DrawingNodeState {
  RenderTexture* rt = nullptr;
  Node* content = nullptr;
  int calls = 0;
};
DrawingNodeState gDrawing;

void draw_into_texture(GLNode*) {
  ++gDrawing.calls;
  gDrawing.rt->beginWithClear(0, 0, 0, 0);
  gDrawing.content->visit();
  gDrawing.rt->end();
}

// A GL node whose drawing renders a node into a texture: each frame runs it
// once, the texture gets only that node, and the rest of the frame still
// reaches the window.
TEST_F(GraphPixels, ANodeDrawingIntoATextureWhileTheFrameIsDrawn) {
  GLNode::DrawHandler previous = GLNode::getDrawHandler();
  GLNode::setDrawHandler(draw_into_texture);
  gDrawing.rt = RenderTexture::create(32, 32);
  gDrawing.rt->retain();
  gDrawing.content = LayerColor::create(Color4B(0, 255, 0, 255), 16, 32);
  gDrawing.content->retain();
  gDrawing.calls = 0;
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 100, 100));
  auto* node = new GLNode();
  node->init();
  scene->addChild(node);
  node->release();
  LayerColor* after = LayerColor::create(Color4B(0, 0, 255, 255), 100, 100);
  after->setPosition(100, 0);
  scene->addChild(after);
  show(scene);
  gDrawing.calls = 0;
  frames(4);
  EXPECT_EQ(gDrawing.calls, 4) << "once a frame";
  EXPECT_TRUE(close_to(pixel(50, 50), {255, 0, 0})) << rgb_text(pixel(50, 50));
  EXPECT_TRUE(close_to(pixel(150, 50), {0, 0, 255})) << "drawn after the node: " << rgb_text(pixel(150, 50));
  Image* image = gDrawing.rt->newImage(false);
  ASSERT_NE(image, nullptr);
  const unsigned char* px = image->getData();
  const auto texel = [&](int x, int y) {
    const unsigned char* p = px + (static_cast<size_t>(y) * 32 + static_cast<size_t>(x)) * 4;
    return RGB{p[0], p[1], p[2]};
  };
  EXPECT_TRUE(close_to(texel(8, 16), {0, 255, 0})) << rgb_text(texel(8, 16));
  EXPECT_TRUE(close_to(texel(24, 16), kBlack)) << "only the node: " << rgb_text(texel(24, 16));
  GLNode::setDrawHandler(previous);
  gDrawing.rt->release();
  gDrawing.content->release();
  gDrawing = DrawingNodeState();
}

// ---------------------------------------------------------------- a moving stencil

// A stencil moved by an action moves the clipped area on the frames it moves.
TEST_F(GraphPixels, AStencilMovedByAnActionMovesTheClip) {
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 200, 100));
  DrawNode* mask = DrawNode::create();
  mask->drawSolidRect(Vec2(0, 0), Vec2(40, 100), Color4F(1, 1, 1, 1));
  ClippingNode* clip = ClippingNode::create(mask);
  clip->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 200, 100));
  scene->addChild(clip);
  show(scene);
  mask->runAction(MoveBy::create(1.0f, Vec2(120, 0)));
  float last = mask->getPositionX();
  for (int frame = 1; frame <= 40; ++frame) {
    frames(1);
    const float x = mask->getPositionX();
    if (frame % 8 != 0) continue;
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_GT(x, last + 10.0f) << "the stencil moves";
    last = x;
    const int left = static_cast<int>(x);
    EXPECT_TRUE(close_to(pixel(left + 20, 50), {255, 255, 255})) << rgb_text(pixel(left + 20, 50));
    EXPECT_TRUE(close_to(pixel(left + 44, 50), kBlack)) << "right of the mask";
    if (left >= 5) {
      EXPECT_TRUE(close_to(pixel(left - 4, 50), kBlack)) << "left of the mask";
    }
  }
}

}  // namespace
