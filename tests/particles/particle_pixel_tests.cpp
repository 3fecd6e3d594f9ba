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
#include "window_test.h"

using namespace mirel2d;

namespace {

using mirel2d_test::backBufferPixel;

// A still square of particles of one colour, emitted at once (all in one place).
ParticleSystemQuad* square(const Color4F& colour, const Vec2& at, int particles = 20) {
  ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(particles);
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

class ParticlePixels : public mirel2d_test::WindowTest<> {
 protected:
  ParticlePixels() : WindowTest(false) {}
};

TEST_F(ParticlePixels, ASystemAndABatchedSystemDrawTheirParticles) {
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
  const auto white = backBufferPixel(50, 50);
  const auto red = backBufferPixel(150, 50);
  const auto background = backBufferPixel(100, 90);
  EXPECT_GT(white[0], 200);
  EXPECT_GT(white[1], 200);
  EXPECT_GT(red[0], 200);
  EXPECT_LT(red[1], 50);
  EXPECT_LT(background[0], 30) << "outside every particle";
}

// A batch draws each system with its own blend until the batch is given one,
// which then holds for every system (over grey: adding shows, replacing hides it).
TEST_F(ParticlePixels, ABlendGivenToTheBatchHoldsForEverySystem) {
  setRandomSeed(21);
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(100, 100, 100, 255)));
  ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(nullptr);
  ASSERT_NE(batch, nullptr);
  // One particle: a stack of them would add up.
  ParticleSystemQuad* adding = square(Color4F(0.4f, 0, 0, 1), Vec2(50, 50), 1);
  adding->setBlendFunc(BlendFunc::ADDITIVE);
  batch->addChild(adding);
  batch->addChild(square(Color4F(0, 0.4f, 0, 1), Vec2(150, 50), 1));  // replacing what is below
  scene->addChild(batch);
  director->runWithScene(scene);
  for (int i = 0; i < 3; ++i) director->mainLoop();
  ASSERT_GT(adding->getParticleCount(), 0u);
  using RGB = std::array<int, 3>;
  struct Case {
    const char* name;
    const BlendFunc* batchBlend;  // null: none given
    RGB adding, replacing;
  };
  const Case cases[] = {
      {"each its own", nullptr, {202, 100, 100}, {0, 102, 0}},
      {"the batch replaces", &BlendFunc::DISABLE, {102, 0, 0}, {0, 102, 0}},
      {"the batch adds", &BlendFunc::ADDITIVE, {202, 100, 100}, {100, 202, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.batchBlend) batch->setBlendFunc(*c.batchBlend);
    director->drawScene();
    for (const auto& [x, want] : {std::make_pair(50, c.adding), std::make_pair(150, c.replacing)}) {
      const auto got = backBufferPixel(x, 50);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[size_t(k)], want[size_t(k)], 2) << "at " << x << " channel " << k;
    }
  }
}

}  // namespace
