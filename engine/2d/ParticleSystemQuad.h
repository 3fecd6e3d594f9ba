#pragma once
// A particle system drawn as one textured quad per particle (a flat-coloured
// square without texture), in one draw command, or by its batch node.

#include <vector>

#include "2d/ParticleSystem.h"
#include "math/Geometry.h"

namespace mirel2d {

class EventCustom;
class SpriteFrame;

class ParticleSystemQuad : public ParticleSystem {
 public:
  static ParticleSystemQuad* create();
  static ParticleSystemQuad* create(const std::string& filename);
  static ParticleSystemQuad* create(const ValueMap& dictionary);
  static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);
  ParticleSystemQuad() = default;

  bool initWithTotalParticles(int numberOfParticles) override;
  void setTotalParticles(int totalParticles) override;
  void setBatchNode(ParticleBatchNode* batchNode) override;
  void setTexture(Texture2D* texture) override;
  // The part of the texture each particle shows, in pixels.
  void setTextureWithRect(Texture2D* texture, const Rect& rect);
  // The frame's texture and rectangle; null is refused.
  void setDisplayFrame(SpriteFrame* spriteFrame);
  // Vertex data lives in client memory: nothing to rebuild when GL comes back.
  void listenRendererRecreated(EventCustom* event) { (void)event; }
  void updateParticleQuads() override;
  void postStep() override {}
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

  // One quad per live particle, in the system's space (valid after an update).
  const std::vector<V3F_C4B_T2F_Quad>& getQuads() const { return _quads; }

 private:
  void updateTexCoords();
  std::vector<V3F_C4B_T2F_Quad> _quads;
  Rect _textureRect;
  Tex2F _texMin{0.0f, 0.0f}, _texMax{1.0f, 1.0f};
};

}  // namespace mirel2d
