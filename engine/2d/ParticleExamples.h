#pragma once
// Ready-made effects: each sets up a quad system's emission for its look
// (fire, smoke, snow, rain, sun, galaxy, flower, meteor, spiral, explosion,
// fireworks), with a default particle count of its own.

#include "2d/ParticleSystemQuad.h"

namespace mirel2d {

#define MX_PARTICLE_PRESET(Name)                                  \
  class Name : public ParticleSystemQuad {                        \
   public:                                                        \
    static Name* create();                                        \
    static Name* createWithTotalParticles(int numberOfParticles); \
    Name() = default;                                             \
    bool init() override;                                         \
    bool initWithTotalParticles(int numberOfParticles) override;  \
  };
MX_PARTICLE_PRESET(ParticleFire)
MX_PARTICLE_PRESET(ParticleFireworks)
MX_PARTICLE_PRESET(ParticleSun)
MX_PARTICLE_PRESET(ParticleGalaxy)
MX_PARTICLE_PRESET(ParticleFlower)
MX_PARTICLE_PRESET(ParticleMeteor)
MX_PARTICLE_PRESET(ParticleSpiral)
MX_PARTICLE_PRESET(ParticleExplosion)
MX_PARTICLE_PRESET(ParticleSmoke)
MX_PARTICLE_PRESET(ParticleSnow)
MX_PARTICLE_PRESET(ParticleRain)
#undef MX_PARTICLE_PRESET

}  // namespace mirel2d
