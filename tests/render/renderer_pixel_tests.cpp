// What the renderer draws, read back from a real GL context (under a
// virtual X server): render textures, saved files, sprites, clipping and
// batching. Expected pixels come from the test's own arithmetic or from
// libpng directly, never from our own output.

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../support/pngsuite_reference.h"
#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/Layer.h"
#include "2d/ProgressTimer.h"
#include "2d/RenderTexture.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "ostrum/GraphicsNode.h"
#include "ostrum/Scale9SpriteV2.h"
#include "platform/FileUtils.h"
#include "platform/GLViewImpl.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "tessaly/TessalyTypes.h"
#include "window_test.h"

using namespace mirel2d;

namespace {

using RGBA = std::array<int, 4>;

// Decoded by libpng itself, as 8-bit RGBA rows top to bottom.
bool decode_png(const std::string& path, int* w, int* h, std::vector<unsigned char>* rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  rgba->assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, rgba->data(), 0, nullptr)) return false;
  *w = static_cast<int>(image.width);
  *h = static_cast<int>(image.height);
  return true;
}

RGBA at(const std::vector<unsigned char>& rows, int width, int x, int row) {
  const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rows[i], rows[i + 1], rows[i + 2], rows[i + 3]};
}

::testing::AssertionResult near(const RGBA& got, const RGBA& want, int tolerance, bool alpha = true) {
  for (int c = 0; c < (alpha ? 4 : 3); ++c) {
    if (std::abs(got[c] - want[c]) > tolerance) {
      return ::testing::AssertionFailure()
             << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ", " << got[3] << ") want (" << want[0] << ", "
             << want[1] << ", " << want[2] << ", " << want[3] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

class RendererPixels : public mirel2d_test::WindowTest<> {
 protected:
  // Runs the scene and draws one more frame without presenting it.
  void frame(Scene* scene) {
    if (director->getRunningScene() != scene) {
      if (director->getRunningScene())
        director->replaceScene(scene);
      else
        director->runWithScene(scene);
      director->mainLoop();
    }
    director->drawScene();
  }
  RGBA window(int x, int y) {
    const mirel2d_test::Rgba rgba = mirel2d_test::backBufferPixel(x, y);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
  }
};

// A 64 x 64 texture: blue clear, a red 32 x 32 layer at the origin, a green dot at (48, 48).
RenderTexture* layer_and_dot_texture() {
  RenderTexture* rt = RenderTexture::create(64, 64);
  if (!rt) return nullptr;
  LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 32, 32);
  DrawNode* dot = DrawNode::create();
  dot->drawDot(Vec2(48, 48), 6, Color4F(0, 1, 0, 1));
  rt->beginWithClear(0, 0, 1, 1);
  layer->visit();
  dot->visit();
  rt->end();
  return rt;
}

struct PixelCase {
  int x, y;  // y up from the bottom row
  RGBA rgba;
};

const PixelCase kLayerAndDot[] = {
    {10, 10, {255, 0, 0, 255}}, {31, 31, {255, 0, 0, 255}}, {32, 10, {0, 0, 255, 255}}, {48, 48, {0, 255, 0, 255}},
    {52, 48, {0, 255, 0, 255}}, {48, 56, {0, 0, 255, 255}}, {60, 5, {0, 0, 255, 255}},  {5, 60, {0, 0, 255, 255}},
};

// A uniform or attribute callback (a script's) may set another for its
// uniform or attribute while it runs: what it captured lives until it returns.
TEST_F(RendererPixels, ProgramStateCallbacksMayReplaceThemselves) {
  GLProgram* program =
      GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  ASSERT_NE(program, nullptr);
  GLProgramState* state = GLProgramState::create(program);
  ASSERT_NE(state, nullptr);
  std::vector<std::string> seen;
  const std::string uniformLabel(64, 'u'), attribLabel(64, 'a');  // held on the heap by the callbacks
  state->setUniformCallback(0, [state, uniformLabel, &seen](GLProgram*, Uniform*) {
    state->setUniformCallback(0, nullptr);
    seen.push_back(uniformLabel);
  });
  state->setVertexAttribCallback(GLProgram::ATTRIBUTE_NAME_POSITION, [state, attribLabel, &seen](VertexAttrib*) {
    state->setVertexAttribCallback(GLProgram::ATTRIBUTE_NAME_POSITION, nullptr);
    seen.push_back(attribLabel);
  });
  state->apply(Mat4::IDENTITY);
  EXPECT_EQ(seen, (std::vector<std::string>{attribLabel, uniformLabel}));
}

TEST_F(RendererPixels, RenderTextureHoldsWhatWasVisitedBetweenBeginAndEnd) {
  RenderTexture* rt = layer_and_dot_texture();
  ASSERT_NE(rt, nullptr);
  ASSERT_TRUE(rt->hasFramebuffer());
  Image* image = rt->newImage();
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->getWidth(), 64);
  std::vector<unsigned char> rows(image->getData(), image->getData() + image->getDataLen());
  for (const PixelCase& c : kLayerAndDot)
    EXPECT_TRUE(near(at(rows, 64, c.x, 63 - c.y), c.rgba, 1)) << "at " << c.x << ", " << c.y;
  // Unflipped, the rows come bottom-up.
  Image* raw = rt->newImage(false);
  std::vector<unsigned char> up(raw->getData(), raw->getData() + raw->getDataLen());
  EXPECT_TRUE(near(at(up, 64, 10, 10), {255, 0, 0, 255}, 1));
}

TEST_F(RendererPixels, SavedPngDecodesToTheSamePixelsAfterTheCallback) {
  char dir[] = "/tmp/mx_render_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  FileUtils::getInstance()->setWritablePath(std::string(dir) + "/");
  RenderTexture* rt = layer_and_dot_texture();
  ASSERT_NE(rt, nullptr);
  std::string calledWith;
  bool existedAtCall = false;
  ASSERT_TRUE(rt->saveToFile("shot.png", Image::Format::PNG, true, [&](RenderTexture* who, const std::string& path) {
    EXPECT_EQ(who, rt);
    calledWith = path;
    existedAtCall = FileUtils::getInstance()->isFileExist(path);
  }));
  EXPECT_FALSE(rt->saveToFile("shot.png", Image::Format::JPG)) << "the format must match the name";
  EXPECT_FALSE(rt->saveToFile("shot.bmp"));
  director->getScheduler()->update(0.0f);  // runs the main-thread queue
  const std::string path = std::string(dir) + "/shot.png";
  EXPECT_EQ(calledWith, path);
  EXPECT_TRUE(existedAtCall);
  int w = 0, h = 0;
  std::vector<unsigned char> rows;
  ASSERT_TRUE(decode_png(path, &w, &h, &rows));
  ASSERT_EQ(w, 64);
  ASSERT_EQ(h, 64);
  for (const PixelCase& c : kLayerAndDot)
    EXPECT_TRUE(near(at(rows, 64, c.x, 63 - c.y), c.rgba, 1)) << "at " << c.x << ", " << c.y;
  std::remove(path.c_str());
  rmdir(dir);
  FileUtils::getInstance()->setWritablePath("");
}

TEST_F(RendererPixels, SpriteDrawnOneToOneMatchesTheDecodedImage) {
  // Drawn texels are the file's samples (the suite's reference decode), whatever its gAMA chunk says.
  const std::string file = MX_PNGSUITE_DIR "/basn2c08.png";
  int w = 0, h = 0;
  const std::vector<unsigned char> expected = pngsuite_reference_rgba(MX_PNGSUITE_DIR, "basn2c08.png", &w, &h);
  ASSERT_FALSE(expected.empty());
  Scene* scene = Scene::create();
  Sprite* sprite = Sprite::create(file);
  ASSERT_NE(sprite, nullptr);
  sprite->setAnchorPoint(Vec2(0, 0));
  sprite->setPosition(10, 20);
  scene->addChild(sprite);
  frame(scene);
  std::vector<unsigned char> got;
  glReadBuffer(GL_BACK);
  ASSERT_TRUE(Renderer::readPixels(10, 20, w, h, &got));
  int mismatches = 0;
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) {
      // Window rows go up, image rows down.
      if (!near(at(got, w, x, h - 1 - row), at(expected, w, x, row), 1, false)) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
  // Flipped horizontally, the first column shows the last one.
  sprite->setFlippedX(true);
  director->drawScene();
  ASSERT_TRUE(Renderer::readPixels(10, 20, w, h, &got));
  EXPECT_TRUE(near(at(got, w, 0, h - 1), at(expected, w, w - 1, 0), 1, false));
}

// A 40 x 20 texture: the left half transparent, the right half opaque white.
Texture2D* half_transparent_texture() {
  std::vector<unsigned char> pixels(40 * 20 * 4, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 20; x < 40; ++x)
      for (int c = 0; c < 4; ++c) pixels[(static_cast<size_t>(y) * 40 + static_cast<size_t>(x)) * 4 + c] = 255;
  auto* texture = new Texture2D();
  texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()), Texture2D::PixelFormat::RGBA8888, 40, 20,
                        Size(40, 20));
  texture->autorelease();
  return texture;
}

TEST_F(RendererPixels, ClippingShowsChildrenOnlyWhereTheStencilDraws) {
  const RGBA green{0, 255, 0, 255}, black{0, 0, 0, 255};
  struct Case {
    const char* name;
    bool sprite;  // stencil: half-transparent sprite over x 80..120, y 40..60; else a rectangle 20..60
    bool inverted;
    float threshold;
    std::vector<PixelCase> pixels;
  };
  const Case cases[] = {
      {"rectangle", false, false, 1.0f, {{40, 40, green}, {100, 80, black}, {10, 10, black}}},
      {"inverted rectangle", false, true, 1.0f, {{40, 40, black}, {100, 80, green}, {10, 10, green}}},
      {"sprite, no threshold", true, false, 1.0f, {{90, 50, green}, {110, 50, green}, {60, 50, black}}},
      {"sprite, alpha above 0.5", true, false, 0.5f, {{90, 50, black}, {110, 50, green}, {60, 50, black}}},
      {"inverted sprite, alpha above 0.5", true, true, 0.5f, {{90, 50, green}, {110, 50, black}, {60, 50, green}}},
  };
  for (const Case& c : cases) {
    Scene* scene = Scene::create();
    Node* stencil;
    if (c.sprite) {
      Sprite* sprite = Sprite::createWithTexture(half_transparent_texture());
      sprite->setPosition(100, 50);
      stencil = sprite;
    } else {
      DrawNode* rect = DrawNode::create();
      rect->drawSolidRect(Vec2(20, 20), Vec2(60, 60), Color4F(1, 1, 1, 1));
      stencil = rect;
    }
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(c.inverted);
    clip->setAlphaThreshold(c.threshold);
    clip->addChild(LayerColor::create(Color4B(0, 255, 0, 255)));
    scene->addChild(clip);
    frame(scene);
    for (const PixelCase& p : c.pixels)
      EXPECT_TRUE(near(window(p.x, p.y), p.rgba, 1)) << c.name << " at " << p.x << ", " << p.y;
  }
}

TEST_F(RendererPixels, SpritesOfOneTextureAreOneDrawCall) {
  const std::string a = MX_PNGSUITE_DIR "/basn2c08.png", b = MX_PNGSUITE_DIR "/basn0g08.png";
  struct Case {
    const char* name;
    bool alternate;
    bool batchNode;
    ssize_t batches;
  };
  const Case cases[] = {
      {"100 sprites, one texture", false, false, 1},
      {"100 sprites, two textures alternating", true, false, 100},
      {"100 sprites in a batch node", false, true, 1},
  };
  for (const Case& c : cases) {
    Scene* scene = Scene::create();
    Node* parent = scene;
    if (c.batchNode) {
      parent = SpriteBatchNode::create(a);
      scene->addChild(parent);
    }
    for (int i = 0; i < 100; ++i) {
      Sprite* sprite = Sprite::create(c.alternate && i % 2 ? b : a);
      sprite->setPosition(static_cast<float>(i % 20) * 10.0f, static_cast<float>(i / 20) * 20.0f);
      parent->addChild(sprite);
    }
    frame(scene);
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), c.batches) << c.name;
    EXPECT_EQ(director->getRenderer()->getDrawnVertices(), 400) << c.name;
  }
}

// Two rectangles as triangles commands, each over its own four vertices:
// red at x 20..60, then green at x 40..80 (y 20..60).
class TwoMeshes : public Node {
 public:
  unsigned firstTexture = 0, secondTexture = 0;
  BlendFunc secondBlend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t) override {
    static const unsigned short indices[] = {0, 1, 2, 2, 3, 0};
    const struct {
      float x;
      Color4B colour;
      unsigned texture;
      BlendFunc blend;
    } meshes[] = {{20, Color4B(255, 0, 0, 255), firstTexture, BlendFunc::ALPHA_NON_PREMULTIPLIED},
                  {40, Color4B(0, 255, 0, 255), secondTexture, secondBlend}};
    for (const auto& m : meshes) {
      V3F_C4B_T2F verts[4];
      const Vec2 corners[] = {{m.x, 20}, {m.x + 40, 20}, {m.x + 40, 60}, {m.x, 60}};
      for (int i = 0; i < 4; ++i) verts[i] = {Vec3(corners[i].x, corners[i].y, 0), m.colour, {0.5f, 0.5f}};
      TrianglesCommand::Triangles t;
      t.verts = verts;
      t.vertCount = 4;
      t.indices = indices;
      t.indexCount = 6;
      TrianglesCommand command;
      command.init(0, m.texture, nullptr, m.blend, t, transform);
      renderer->addCommand(&command);
    }
  }
};

TEST_F(RendererPixels, TrianglesCommandsDrawInOrderWithTheirOwnVerticesJoinedOrNot) {
  std::vector<unsigned char> white(4 * 4 * 4, 255);
  auto* texture = new Texture2D();
  texture->initWithData(white.data(), static_cast<ssize_t>(white.size()), Texture2D::PixelFormat::RGBA8888, 4, 4,
                        Size(4, 4));
  auto* other = new Texture2D();
  other->initWithData(white.data(), static_cast<ssize_t>(white.size()), Texture2D::PixelFormat::RGBA8888, 4, 4,
                      Size(4, 4));
  struct Case {
    const char* name;
    bool otherTexture;
    BlendFunc blend;
    ssize_t draws;
  };
  const Case cases[] = {
      {"one texture and blend: one draw", false, BlendFunc::ALPHA_NON_PREMULTIPLIED, 1},
      {"another texture: two draws", true, BlendFunc::ALPHA_NON_PREMULTIPLIED, 2},
      {"another blend: two draws", false, BlendFunc::ALPHA_PREMULTIPLIED, 2},
  };
  const RGBA red{255, 0, 0, 255}, green{0, 255, 0, 255}, black{0, 0, 0, 255};
  for (const Case& c : cases) {
    Scene* scene = Scene::create();
    auto* meshes = new TwoMeshes();
    meshes->firstTexture = texture->getName();
    meshes->secondTexture = c.otherTexture ? other->getName() : texture->getName();
    meshes->secondBlend = c.blend;
    scene->addChild(meshes);
    meshes->release();
    frame(scene);
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), c.draws) << c.name;
    EXPECT_EQ(director->getRenderer()->getDrawnVertices(), 8) << c.name;
    // The second mesh lies over the first and is drawn from its own vertices.
    for (const PixelCase& p : {PixelCase{30, 40, red}, PixelCase{50, 40, green}, PixelCase{70, 40, green},
                               PixelCase{90, 40, black}, PixelCase{50, 70, black}})
      EXPECT_TRUE(near(window(p.x, p.y), p.rgba, 1)) << c.name << " at " << p.x << ", " << p.y;
  }
  texture->release();
  other->release();
}

TEST_F(RendererPixels, NodeColourOpacityAndBlendReachThePixels) {
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
  // Half-transparent red over blue, blended by source alpha.
  LayerColor* half = LayerColor::create(Color4B(255, 0, 0, 128), 50, 50);
  scene->addChild(half);
  // A white sprite tinted green.
  std::vector<unsigned char> white(8 * 8 * 4, 255);
  auto* texture = new Texture2D();
  texture->initWithData(white.data(), static_cast<ssize_t>(white.size()), Texture2D::PixelFormat::RGBA8888, 8, 8,
                        Size(8, 8));
  Sprite* sprite = Sprite::createWithTexture(texture);
  texture->release();
  sprite->setColor(Color3B(0, 255, 0));
  sprite->setPosition(150, 50);
  scene->addChild(sprite);
  frame(scene);
  EXPECT_TRUE(near(window(20, 20), {128, 0, 127, 255}, 2, false));
  EXPECT_TRUE(near(window(150, 50), {0, 255, 0, 255}, 1));
  EXPECT_TRUE(near(window(100, 80), {0, 0, 255, 255}, 1));
  half->setVisible(false);
  director->drawScene();
  EXPECT_TRUE(near(window(20, 20), {0, 0, 255, 255}, 1));
}

// A sprite wholly outside the window is not queued; one reaching into it by
// any part still draws there. The window is 200 x 100; the sprite is 8 x 8,
// white tinted green, centred on its position.
TEST_F(RendererPixels, SpritesWhollyOutsideTheWindowAreNotQueued) {
  struct Case {
    const char* name;
    float x, y, rotation, parentX;
    int vertices;
    int pixelX, pixelY;  // green there when drawn; -1: no pixel checked
    bool grown = false;  // shown first with a 2 x 2 part of its texture, then with all of it
  };
  const Case cases[] = {
      {"inside", 50, 50, 0, 0, 4, 50, 50},
      {"over the left edge", -2, 50, 0, 0, 4, 1, 50},
      {"over the top edge", 100, 102, 0, 0, 4, 100, 98},
      {"just off the left edge", -5.5f, 50, 0, 0, 0, -1, -1},
      {"off the right edge", 210, 50, 0, 0, 0, -1, -1},
      {"off the top edge", 100, 110, 0, 0, 0, -1, -1},
      {"off the bottom edge", 100, -10, 0, 0, 0, -1, -1},
      // Turned 45 degrees its corner reaches 5.66 from its centre.
      {"turned, a corner over the left edge", -4.5f, 50, 45, 0, 4, 0, 50},
      {"under a parent moved off", 50, 50, 0, -1000, 0, -1, -1},
      {"under a parent moved back in", 1050, 50, 0, -1000, 4, 50, 50},
      // Culled by its first 2 x 2 quad, it reaches pixel 0 with its 8 x 8 one.
      {"grown after a frame, over the left edge", -3, 50, 0, 0, 4, 0, 50, true},
  };
  std::vector<unsigned char> white(8 * 8 * 4, 255);
  auto* texture = new Texture2D();
  texture->initWithData(white.data(), static_cast<ssize_t>(white.size()), Texture2D::PixelFormat::RGBA8888, 8, 8,
                        Size(8, 8));
  for (const Case& c : cases) {
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    parent->setPosition(c.parentX, 0);
    scene->addChild(parent);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setColor(Color3B(0, 255, 0));
    sprite->setPosition(c.x, c.y);
    sprite->setRotation(c.rotation);
    parent->addChild(sprite);
    if (c.grown) {
      sprite->setTextureRect(Rect(0, 0, 2, 2));
      frame(scene);
      EXPECT_EQ(director->getRenderer()->getDrawnVertices(), 0) << c.name;
      sprite->setTextureRect(Rect(0, 0, 8, 8));
    }
    frame(scene);
    EXPECT_EQ(director->getRenderer()->getDrawnVertices(), c.vertices) << c.name;
    if (c.pixelX >= 0) {
      EXPECT_TRUE(near(window(c.pixelX, c.pixelY), {0, 255, 0, 255}, 1)) << c.name;
    }
  }
  texture->release();
}

TEST_F(RendererPixels, ProgressTimerShowsItsVisiblePart) {
  std::vector<unsigned char> white(40 * 20 * 4, 255);
  auto* texture = new Texture2D();
  texture->initWithData(white.data(), static_cast<ssize_t>(white.size()), Texture2D::PixelFormat::RGBA8888, 40, 20,
                        Size(40, 20));
  Sprite* sprite = Sprite::createWithTexture(texture);
  texture->release();
  struct Case {
    const char* name;
    ProgressTimer::Type type;
    float percent;
    std::vector<PixelCase> pixels;  // the timer covers x 20..60, y 20..40
  };
  const RGBA white4{255, 255, 255, 255}, black{0, 0, 0, 255};
  const Case cases[] = {
      {"bar at half", ProgressTimer::Type::BAR, 50, {{25, 30, white4}, {38, 30, white4}, {45, 30, black}}},
      {"bar full", ProgressTimer::Type::BAR, 100, {{25, 30, white4}, {55, 30, white4}}},
      {"radial quarter", ProgressTimer::Type::RADIAL, 25, {{45, 35, white4}, {35, 35, black}, {45, 25, black}}},
  };
  for (const Case& c : cases) {
    Scene* scene = Scene::create();
    ProgressTimer* timer = ProgressTimer::create(sprite);
    ASSERT_NE(timer, nullptr);
    timer->setType(c.type);
    timer->setMidpoint(Vec2(c.type == ProgressTimer::Type::BAR ? 0.0f : 0.5f, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(c.percent);
    timer->setAnchorPoint(Vec2(0, 0));
    timer->setPosition(20, 20);
    scene->addChild(timer);
    frame(scene);
    for (const PixelCase& p : c.pixels)
      EXPECT_TRUE(near(window(p.x, p.y), p.rgba, 1)) << c.name << " at " << p.x << ", " << p.y;
  }
}

// An armature's displays are sprites queued one after another: those of one
// texture draw in one call, across bones and armatures; each change of
// texture in drawing order costs a call.
TEST_F(RendererPixels, ArmatureDisplaysDrawInAsFewCallsAsTheirTexturesAllow) {
  std::vector<unsigned char> white(16 * 16 * 4, 255);
  Texture2D* textures[2];
  for (auto*& texture : textures) {
    texture = new Texture2D();
    texture->initWithData(white.data(), static_cast<ssize_t>(white.size()), Texture2D::PixelFormat::RGBA8888, 16, 16,
                          Size(16, 16));
  }
  // Frames "a0", "a1" of the first texture, "b0", "b1" of the second.
  for (int t = 0; t < 2; ++t)
    for (int i = 0; i < 2; ++i)
      SpriteFrameCache::getInstance()->addSpriteFrame(
          SpriteFrame::createWithTexture(textures[t], Rect(8.f * i, 0, 8, 8)),
          std::string(1, char('a' + t)) + std::to_string(i));
  const std::string file = ::testing::TempDir() + "draw_calls_rig.json";
  std::ofstream(file) << R"({"armatures": [{"name": "rig", "bones": [{"name": "b0"}, {"name": "b1", "parent": "b0"},
                            {"name": "b2"}, {"name": "b3", "parent": "b2"}]}]})";
  ASSERT_TRUE(mireltessaly::ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
  struct Case {
    std::vector<std::string> armatures;  // per armature, the frames its four bones show
    ssize_t draws;
  };
  const Case cases[] = {
      {{"a0 a1 a0 a1"}, 1}, {{"a0 a1 a1 a0", "a1 a0 a0 a1"}, 1}, {{"a0 a1 b0 b1"}, 2},
      {{"a0 b0 a1 b1"}, 4}, {{"a0 a1 b0 b1", "b0 b1 a0 a1"}, 3},
  };
  for (const Case& c : cases) {
    Scene* scene = Scene::create();
    std::string name;
    for (const std::string& frames : c.armatures) {
      name += "[" + frames + "]";
      auto* armature = mireltessaly::Armature::create("rig");
      ASSERT_NE(armature, nullptr);
      for (int b = 0; b < 4; ++b) {
        mireltessaly::Bone* bone = armature->getBone("b" + std::to_string(b));
        bone->addDisplay(mireltessaly::Skin::createWithSpriteFrameName(frames.substr(3 * b, 2)), 0);
        bone->changeDisplayWithIndex(0, true);
      }
      armature->setPosition(50, 50);
      scene->addChild(armature);
    }
    frame(scene);
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), c.draws) << name;
  }
  mireltessaly::ArmatureDataManager::destroyInstance();
  for (auto* texture : textures) texture->release();
}

}  // namespace

TEST_F(RendererPixels, GraphicsNodeFillsAndStrokesItsPaths) {
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
  ostrum::GraphicsNode* g = ostrum::GraphicsNode::create();
  g->setFillColor(Color4F(1, 0, 0, 1));
  g->circle(50, 50, 30);
  g->fill();
  // A green L stroke, 6 wide, round-joined, over the right half.
  g->setStrokeColor(Color4F(0, 1, 0, 1));
  g->setLineWidth(6);
  g->setLineJoin(ostrum::GraphicsNode::LineJoin::ROUND);
  g->beginPath();
  g->moveTo(120, 20);
  g->lineTo(180, 20);
  g->lineTo(180, 80);
  g->stroke();
  scene->addChild(g);
  frame(scene);
  EXPECT_TRUE(near(window(50, 50), {255, 0, 0, 255}, 1));
  EXPECT_TRUE(near(window(50, 78), {255, 0, 0, 255}, 1));   // inside the rim
  EXPECT_TRUE(near(window(50, 83), {0, 0, 255, 255}, 1));   // outside it
  EXPECT_TRUE(near(window(74, 74), {0, 0, 255, 255}, 1));   // beyond the circle's diagonal
  EXPECT_TRUE(near(window(150, 22), {0, 255, 0, 255}, 1));  // on the line, within half its width
  EXPECT_TRUE(near(window(150, 25), {0, 0, 255, 255}, 1));  // beyond it
  EXPECT_TRUE(near(window(182, 50), {0, 255, 0, 255}, 1));
  EXPECT_TRUE(near(window(150, 50), {0, 0, 255, 255}, 1));
}

// Paths that cross themselves fill where they wind round: a pentagram whole,
// its centre too, and a bow tie as its two triangles, nothing in its notches.
TEST_F(RendererPixels, GraphicsNodeFillsPathsThatCrossThemselves) {
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
  ostrum::GraphicsNode* g = ostrum::GraphicsNode::create();
  g->setFillColor(Color4F(1, 0, 0, 1));
  // A pentagram of radius 45 round (50, 50), each point joined to the second one on.
  for (int i = 0; i < 5; ++i) {
    const float a = 1.5707963f + 2.5132741f * static_cast<float>(i);
    g->lineTo(50 + 45 * std::cos(a), 50 + 45 * std::sin(a));
  }
  g->close();
  g->fill();
  g->setFillColor(Color4F(0, 1, 0, 1));
  g->beginPath();
  g->moveTo(110, 10);
  g->lineTo(190, 90);
  g->lineTo(190, 10);
  g->lineTo(110, 90);
  g->close();
  g->fill();
  scene->addChild(g);
  frame(scene);
  mirel2d_test::keepShot(mirel2d_test::backBufferRegion(0, 0, 200, 100), 200, 100, "graphics_crossing_fills");
  const PixelCase cases[] = {
      {50, 50, {255, 0, 0, 255}},   // the pentagram's centre, wound round twice
      {50, 85, {255, 0, 0, 255}},   // its top point
      {14, 60, {255, 0, 0, 255}},   // its left point
      {32, 74, {0, 0, 255, 255}},   // between the top and left points
      {50, 20, {0, 0, 255, 255}},   // between the two lower points
      {120, 50, {0, 255, 0, 255}},  // the bow tie's left triangle
      {180, 50, {0, 255, 0, 255}},  // its right one
      {150, 80, {0, 0, 255, 255}},  // its notch above the crossing
      {150, 20, {0, 0, 255, 255}},  // and below
  };
  for (const PixelCase& c : cases) EXPECT_TRUE(near(window(c.x, c.y), c.rgba, 1)) << c.x << ", " << c.y;
}

TEST_F(RendererPixels, Scale9SpriteV2SlicesFillsAndGreys) {
  // A 4 x 4 texture: a one-texel red frame round a 2 x 2 white centre.
  std::vector<unsigned char> pixels(4 * 4 * 4, 255);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if (x == 0 || y == 0 || x == 3 || y == 3) {
        unsigned char* p = &pixels[static_cast<size_t>((y * 4 + x) * 4)];
        p[1] = p[2] = 0;
      }
  auto* texture = new Texture2D();
  texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()), Texture2D::PixelFormat::RGBA8888, 4, 4,
                        Size(4, 4));
  texture->setAliasTexParameters();  // texel-exact edges
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
  // Sliced by one-texel insets over 80 x 80: a red rim of one pixel, white inside.
  auto* sliced = new ostrum::Scale9SpriteV2();
  sliced->init();
  sliced->autorelease();
  sliced->setTexture(texture);
  sliced->setRenderingType(ostrum::Scale9SpriteV2::RenderingType::SLICED);
  sliced->setInsetLeft(1);
  sliced->setInsetRight(1);
  sliced->setInsetTop(1);
  sliced->setInsetBottom(1);
  sliced->setContentSize(Size(80, 80));
  sliced->setAnchorPoint(Vec2(0, 0));
  sliced->setPosition(10, 10);
  scene->addChild(sliced);
  // Filled from the left over a quarter of its width, and grey.
  auto* filled = new ostrum::Scale9SpriteV2();
  filled->init();
  filled->autorelease();
  filled->setTexture(texture);
  texture->release();
  filled->setRenderingType(ostrum::Scale9SpriteV2::RenderingType::FILLED);
  filled->setFillRange(0.25f);
  filled->setContentSize(Size(80, 80));
  filled->setAnchorPoint(Vec2(0, 0));
  filled->setPosition(110, 10);
  filled->setState(ostrum::Scale9SpriteV2::State::GRAY);
  scene->addChild(filled);
  frame(scene);
  EXPECT_TRUE(near(window(50, 50), {255, 255, 255, 255}, 1));
  EXPECT_TRUE(near(window(12, 50), {255, 255, 255, 255}, 1));  // the rim stays one texel wide
  EXPECT_TRUE(near(window(10, 50), {255, 0, 0, 255}, 1));
  EXPECT_TRUE(near(window(5, 50), {0, 0, 255, 255}, 1));
  EXPECT_TRUE(near(window(111, 50), {76, 76, 76, 255}, 3));  // the first texel column, red, as its grey
  EXPECT_TRUE(near(window(128, 50), {76, 76, 76, 255}, 3));
  EXPECT_TRUE(near(window(140, 50), {0, 0, 255, 255}, 1));  // past the filled quarter
}
