// Frame time with 10,000 sprites sharing one texture next to 10,000 sprites
// spread over 10 textures (interleaved, so every sprite breaks the batch),
// with the draw calls per frame. Needs a GL context: without a display run
// it as  xvfb-run -a -s "-screen 0 1280x1024x24" render_bench

#include <GL/glew.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "platform/GLViewImpl.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

using namespace mirel2d;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSprites = 10000;
constexpr int kFrames = 60;

// All four channels of the 16 by 16 image get the same byte, alpha included. The texture is
// autoreleased, so the caller holds no reference of its own to release.
Texture2D* solid_texture(unsigned char shade) {
  std::vector<unsigned char> pixels(16 * 16 * 4, shade);
  auto* texture = new Texture2D();
  texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()), Texture2D::PixelFormat::RGBA8888, 16, 16,
                        Size(16, 16));
  texture->autorelease();
  return texture;
}

struct Result {
  double msPerFrame;
  ssize_t batches;
  ssize_t vertices;
};

Result run(Director* director, int textureCount) {
  std::vector<Texture2D*> textures;
  // The shades run 40, 60 and so on up to 220 for ten textures. A twelfth would reach 260 and wrap
  // in the byte.
  for (int i = 0; i < textureCount; ++i) textures.push_back(solid_texture(static_cast<unsigned char>(40 + i * 20)));
  Scene* scene = Scene::create();
  for (int i = 0; i < kSprites; ++i) {
    // With ten textures, sprites 0, 1 and 2 take textures 0, 1 and 2, so neighbours in child order
    // differ; with one texture the index stays 0.
    Sprite* sprite = Sprite::createWithTexture(textures[static_cast<size_t>(i % textureCount)]);
    // One hundred columns by one hundred rows end at x 594 and y 396, within the 640 by 480 window
    // that main opens.
    sprite->setPosition(static_cast<float>(i % 100) * 6.0f, static_cast<float>(i / 100) * 4.0f);
    scene->addChild(sprite);
  }
  if (director->getRunningScene())
    director->replaceScene(scene);
  else
    director->runWithScene(scene);
  director->mainLoop();  // the scene change
  // A further frame runs before the clock starts, and glFinish then waits for the GPU, so set-up
  // work stays out of the measurement.
  director->mainLoop();
  glFinish();
  const auto start = Clock::now();
  for (int f = 0; f < kFrames; ++f) director->mainLoop();
  // GL calls may return before the GPU has drawn, so waiting here counts the drawing of all 60
  // frames.
  glFinish();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames;
  return {ms, director->getRenderer()->getDrawnBatches(), director->getRenderer()->getDrawnVertices()};
}

}  // namespace

int main() {
  if (!std::getenv("DISPLAY")) {
    std::printf(
        "render_bench needs a GL context; no DISPLAY here. Run it as:\n"
        "  xvfb-run -a -s \"-screen 0 1280x1024x24\" render_bench\n");
    return 0;
  }
  GLView* view = GLViewImpl::createWithRect("render_bench", Rect(0, 0, 640, 480), 1.0f, false);
  if (!view) {
    std::printf("render_bench: no window (and so no GL context) could be made\n");
    return 1;
  }
  Director* director = Director::getInstance();
  director->setOpenGLView(view);
  const Result one = run(director, 1);
  const Result ten = run(director, 10);
  std::printf("%d sprites, 1 texture:   %7.2f ms/frame, %zd draw call(s), %zd vertices per frame\n", kSprites,
              one.msPerFrame, one.batches, one.vertices);
  std::printf("%d sprites, 10 textures: %7.2f ms/frame, %zd draw call(s), %zd vertices per frame\n", kSprites,
              ten.msPerFrame, ten.batches, ten.vertices);
  std::printf("batched over interleaved: %.2fx faster, %.0fx fewer draw calls\n", ten.msPerFrame / one.msPerFrame,
              static_cast<double>(ten.batches) / static_cast<double>(one.batches > 0 ? one.batches : 1));
  Director::destroyInstance();
  // The exit status doubles as a check on batching: sprites sharing one texture must have come out
  // as one draw call.
  return one.batches == 1 ? 0 : 1;
}
