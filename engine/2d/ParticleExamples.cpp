/*
 * Defines ready-made particle effects as constant tables, with one function that copies a table
 * into a particle system. The macro near the end generates the create and init methods of each
 * effect class. Whichever way an effect is created, initWithTotalParticles sets up the base system
 * first and then calls apply with the table for that class. The tables are only read, so changing
 * one running effect does not alter others.
 */
#include "2d/ParticleExamples.h"

#include "base/Create.h"

namespace mirel2d {

namespace {

// One effect's emission, in the system's own terms.
struct Look {
  // Used only when no particle count is given; createWithTotalParticles replaces it.
  int defaultCount;
  ParticleSystem::Mode mode;
  float duration;
  // gravity mode: gravity x, y, speed, its variance, radial and tangential
  // acceleration with their variances; radius mode: start radius and its
  // variance, end radius, rotation per second and its variance.
  float m[8];
  float angle, angleVar;
  float posVarX, posVarY;
  // life must not be zero when rate is 0, because the emission rate is then found by dividing by
  // it.
  float life, lifeVar;
  float startSize, startSizeVar, endSize;
  Color4F startColor, startColorVar, endColor, endColorVar;
  bool additive;
  // Emission rate: 0 means total / life.
  float rate;
};

using M = ParticleSystem::Mode;
// A marker rather than a real size: as endSize it asks the system to keep each particle at its
// start size.
const float kSizeEqual = static_cast<float>(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);

// Needs a system whose particle count is already set, since the rate may depend on it. It returns
// true so that it can end the && chain in the macro.
bool apply(ParticleSystemQuad* p, const Look& look) {
  p->setDuration(look.duration);
  p->setEmitterMode(look.mode);
  // The mode is set first and decides how m is read: the same slot m[0] is gravity x in one mode
  // and start radius in the other. Radius mode reads m[0] to m[4] and ignores the rest.
  if (look.mode == M::GRAVITY) {
    p->setGravity(Vec2(look.m[0], look.m[1]));
    p->setSpeed(look.m[2]);
    p->setSpeedVar(look.m[3]);
    p->setRadialAccel(look.m[4]);
    p->setRadialAccelVar(look.m[5]);
    p->setTangentialAccel(look.m[6]);
    p->setTangentialAccelVar(look.m[7]);
  } else {
    p->setStartRadius(look.m[0]);
    p->setStartRadiusVar(look.m[1]);
    p->setEndRadius(look.m[2]);
    p->setEndRadiusVar(0.0f);
    p->setRotatePerSecond(look.m[3]);
    p->setRotatePerSecondVar(look.m[4]);
  }
  p->setAngle(look.angle);
  p->setAngleVar(look.angleVar);
  p->setSourcePosition(Vec2::ZERO);
  p->setPosVar(Vec2(look.posVarX, look.posVarY));
  p->setLife(look.life);
  p->setLifeVar(look.lifeVar);
  p->setStartSize(look.startSize);
  p->setStartSizeVar(look.startSizeVar);
  p->setEndSize(look.endSize);
  p->setEndSizeVar(0.0f);
  p->setStartColor(look.startColor);
  p->setStartColorVar(look.startColorVar);
  p->setEndColor(look.endColor);
  p->setEndColorVar(look.endColorVar);
  // Total divided by life keeps the pool about full: fire with 250 particles and a life of 3 emits
  // about 83 per second, and with 60 particles 20 per second. A fixed rate stays the same whatever
  // count the caller gives.
  p->setEmissionRate(look.rate > 0.0f ? look.rate : static_cast<float>(p->getTotalParticles()) / look.life);
  p->setBlendAdditive(look.additive);
  return true;
}

// Stands in the variance slots of the tables, where zero means that the colour does not vary
// between particles.
const Color4F kClear(0, 0, 0, 0);

// clang-format off
const Look kFire{250, M::GRAVITY, -1, {0, 0, 60, 20, 0, 0, 0, 0}, 90, 10, 40, 20, 3, 0.25f, 54, 10, kSizeEqual,
                 {0.76f, 0.25f, 0.12f, 1}, kClear, {0, 0, 0, 1}, kClear, true, 0};
// Gravity works against the launch: a particle leaving at speed 180 along +y loses 90 per second
// and turns after 2 seconds, within even the shortest life of 3.5 - 1 = 2.5.
const Look kFireworks{1500, M::GRAVITY, -1, {0, -90, 180, 50, 0, 0, 0, 0}, 90, 20, 0, 0, 3.5f, 1, 8, 2, kSizeEqual,
                      {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.1f}, {0.1f, 0.1f, 0.1f, 0.2f}, {0.1f, 0.1f, 0.1f, 0.2f}, false, 0};
const Look kSun{350, M::GRAVITY, -1, {0, 0, 20, 5, 0, 0, 0, 0}, 90, 360, 0, 0, 1, 0.5f, 40, 0, kSizeEqual,
                {0.76f, 0.25f, 0.12f, 1}, kClear, {0, 0, 0, 1}, kClear, true, 0};
const Look kGalaxy{200, M::GRAVITY, -1, {0, 0, 60, 10, -80, 0, 80, 0}, 90, 360, 0, 0, 4, 1, 37, 10, kSizeEqual,
                   {0.12f, 0.25f, 0.76f, 1}, {0, 0, 0.2f, 0.1f}, {0, 0, 0, 1}, kClear, true, 0};
const Look kFlower{250, M::GRAVITY, -1, {0, 0, 80, 10, -60, 0, 15, 0}, 90, 360, 0, 0, 4, 1, 30, 10, kSizeEqual,
                   {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 1}, kClear, true, 0};
// Gravity dominates here: after one second it has added 200 on each axis, against a starting speed
// of 10 to 20.
const Look kMeteor{150, M::GRAVITY, -1, {-200, 200, 15, 5, 0, 0, 0, 0}, 90, 360, 0, 0, 2, 1, 60, 10, kSizeEqual,
                   {0.2f, 0.4f, 0.7f, 1}, {0, 0, 0.2f, 0.1f}, {0, 0, 0, 1}, kClear, true, 0};
// Speed, angle, position, life and size have no variance, so particles follow the same path one
// after another and differ only in colour.
const Look kSpiral{500, M::GRAVITY, -1, {0, 0, 150, 0, -380, 0, 45, 0}, 90, 0, 0, 0, 12, 0, 20, 0, kSizeEqual,
                   {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}, false, 0};
// A burst: 7000 per second for 0.1 seconds gives 700 particles, the whole default count. Changing
// the count, rate or duration alone breaks that match.
const Look kExplosion{700, M::GRAVITY, 0.1f, {0, 0, 70, 40, 0, 0, 0, 0}, 90, 360, 0, 0, 5, 2, 15, 10, kSizeEqual,
                      {0.7f, 0.1f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 0}, false, 7000};
const Look kSmoke{200, M::GRAVITY, -1, {0, 0, 25, 10, 0, 0, 0, 0}, 90, 5, 20, 0, 4, 1, 60, 10, kSizeEqual,
                  {0.8f, 0.8f, 0.8f, 1}, {0.02f, 0.02f, 0.02f, 0}, {0, 0, 0, 1}, kClear, false, 0};
// At 10 per second and a life of at most 45 + 15 = 60 seconds, no more than about 600 particles
// are alive, so the 700 slots do not run out.
const Look kSnow{700, M::GRAVITY, -1, {0, -1, 5, 1, 0, 1, 0, 1}, -90, 5, 240, 0, 45, 15, 10, 5, kSizeEqual,
                 {1, 1, 1, 1}, kClear, {1, 1, 1, 0}, kClear, false, 10};
// About 20 * 4.5 = 90 particles are alive at a time, far below the default count. Raising the
// count alone therefore does not make the rain denser; the rate does.
const Look kRain{1000, M::GRAVITY, -1, {10, -10, 130, 30, 0, 1, 0, 1}, -90, 5, 240, 0, 4.5f, 0, 4, 2, kSizeEqual,
                 {0.7f, 0.8f, 1, 1}, kClear, {0.7f, 0.8f, 1, 0.5f}, kClear, false, 20};
// clang-format on

}  // namespace

// The && keeps apply from running on a system whose base setup failed, and create then gets false
// from init. The look is pasted in by name, so its table must be defined above the line that uses
// it.
#define MX_PARTICLE_PRESET(Name, look)                                                      \
  Name* Name::create() {                                                                    \
    return createAutoreleased<Name>([](Name* p) { return p->init(); });                     \
  }                                                                                         \
  Name* Name::createWithTotalParticles(int n) {                                             \
    return createAutoreleased<Name>([n](Name* p) { return p->initWithTotalParticles(n); }); \
  }                                                                                         \
  bool Name::init() { return initWithTotalParticles(look.defaultCount); }                   \
  bool Name::initWithTotalParticles(int n) {                                                \
    return ParticleSystemQuad::initWithTotalParticles(n) && apply(this, look);              \
  }
// Each line ties a class declared in the header to its table; a new effect needs the class, a Look
// and a line here.
MX_PARTICLE_PRESET(ParticleFire, kFire)
MX_PARTICLE_PRESET(ParticleFireworks, kFireworks)
MX_PARTICLE_PRESET(ParticleSun, kSun)
MX_PARTICLE_PRESET(ParticleGalaxy, kGalaxy)
MX_PARTICLE_PRESET(ParticleFlower, kFlower)
MX_PARTICLE_PRESET(ParticleMeteor, kMeteor)
MX_PARTICLE_PRESET(ParticleSpiral, kSpiral)
MX_PARTICLE_PRESET(ParticleExplosion, kExplosion)
MX_PARTICLE_PRESET(ParticleSmoke, kSmoke)
MX_PARTICLE_PRESET(ParticleSnow, kSnow)
MX_PARTICLE_PRESET(ParticleRain, kRain)
#undef MX_PARTICLE_PRESET

}  // namespace mirel2d
