// Particle systems draw real pixels: a system on its own and one inside a
// batch node, over a black background, in a GL window under a virtual X server.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "2d/Layer.h"
#include "2d/ParticleBatchNode.h"
#include "2d/ParticleSystemQuad.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/Random.h"
#include "platform/GLViewImpl.h"

using namespace mirel2d;

namespace {

std::array<unsigned char, 4> pixel_at(int x, int y) {
  std::array<unsigned char, 4> rgba{};
  glFinish();
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// A still square of particles of one colour, emitted at once.
ParticleSystemQuad* square(const Color4F& colour, const Vec2& at) {
  ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(20);
  p->setDuration(ParticleSystem::DURATION_INFINITY);
  p->setEmissionRate(10000);
  p->setLife(100);
  p->setStartSize(30);
  p->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
  p->setStartColor(colour);
  p->setEndColor(colour);
  p->setSpeed(0);
  p->setPosition(at);
  p->setBlendFunc(BlendFunc::DISABLE);
  return p;
}

TEST(ParticlePixels, ASystemAndABatchedSystemDrawTheirParticles) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
  GLView* view = GLViewImpl::createWithRect("particles", Rect(0, 0, 200, 100), 1.0f, false);
  ASSERT_NE(view, nullptr);
  Director* director = Director::getInstance();
  director->setOpenGLView(view);
  setRandomSeed(21);

  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
  ParticleSystemQuad* alone = square(Color4F(1, 1, 1, 1), Vec2(50, 50));
  scene->addChild(alone);
  ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(nullptr);
  ASSERT_NE(batch, nullptr);
  batch->addChild(square(Color4F(1, 0, 0, 1), Vec2(150, 50)));
  scene->addChild(batch);
  director->runWithScene(scene);
  for (int i = 0; i < 3; ++i) {
    director->mainLoop();
    view->pollEvents();
  }
  ASSERT_GT(alone->getParticleCount(), 0u);
  director->drawScene();
  const auto white = pixel_at(50, 50);
  const auto red = pixel_at(150, 50);
  const auto background = pixel_at(100, 90);
  EXPECT_GT(white[0], 200);
  EXPECT_GT(white[1], 200);
  EXPECT_GT(red[0], 200);
  EXPECT_LT(red[1], 50);
  EXPECT_LT(background[0], 30) << "outside every particle";
  Director::destroyInstance();
}

}  // namespace
