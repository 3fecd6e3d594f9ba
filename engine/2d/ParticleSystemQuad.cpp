/*
 * Turns the base system's particle arrays into vertex quads and submits them to the renderer. The
 * texture setters lead to setTextureWithRect, where the pixel rectangle is reduced to the
 * coordinate range _texMin to _texMax. updateParticleQuads combines that range with each
 * particle's position, size, spin and colour to fill _quads, and draw submits _quads as they
 * stand. A changed rectangle therefore reaches the vertices only at the next updateParticleQuads.
 */
#include "2d/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "2d/ParticleBatchNode.h"
#include "2d/SpriteFrame.h"
#include "base/Create.h"
#include "base/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace mirel2d {

ParticleSystemQuad* ParticleSystemQuad::create() {
  return createAutoreleased<ParticleSystemQuad>([](ParticleSystemQuad* p) { return p->init(); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& filename) {
  return createAutoreleased<ParticleSystemQuad>([&](ParticleSystemQuad* p) { return p->initWithFile(filename); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary) {
  return createAutoreleased<ParticleSystemQuad>(
      [&](ParticleSystemQuad* p) { return p->initWithDictionary(dictionary); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles) {
  return createAutoreleased<ParticleSystemQuad>(
      [&](ParticleSystemQuad* p) { return p->initWithTotalParticles(numberOfParticles); });
}

bool ParticleSystemQuad::initWithTotalParticles(int numberOfParticles) {
  if (!ParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
  _quads.clear();
  // Room is set aside up front so that resizing in updateParticleQuads does not reallocate while
  // the count stays within this number.
  _quads.reserve(static_cast<size_t>(numberOfParticles));
  return true;
}

void ParticleSystemQuad::setTotalParticles(int totalParticles) {
  ParticleSystem::setTotalParticles(totalParticles);
  // Quads past the particle count left by the base call are dropped at once, so a draw before the
  // next update does not show them. The list is not grown here, since new quads would have no
  // particle data yet.
  if (_quads.size() > _particleCount) _quads.resize(_particleCount);
}

void ParticleSystemQuad::setBatchNode(ParticleBatchNode* batchNode) {
  ParticleSystem::setBatchNode(batchNode);
  // The batch node's texture is adopted only if the base call really left this batch node in
  // place.
  if (batchNode && _batchNode == batchNode && batchNode->getTexture()) setTexture(batchNode->getTexture());
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
  const Size size = texture ? texture->getContentSize() : Size();
  setTextureWithRect(texture, Rect(0, 0, size.width, size.height));
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rect) {
  ParticleSystem::setTexture(texture);
  _textureRect = rect;
  updateTexCoords();
}

void ParticleSystemQuad::setDisplayFrame(SpriteFrame* spriteFrame) {
  if (!spriteFrame) {
    log("ParticleSystemQuad::setDisplayFrame: the frame is null");
    return;
  }
  if (spriteFrame->isRotated()) log("ParticleSystemQuad::setDisplayFrame: rotated frames are shown unrotated");
  setTextureWithRect(spriteFrame->getTexture(), spriteFrame->getRect());
}

void ParticleSystemQuad::updateTexCoords() {
  // Without a usable texture size the division below could be by zero, so the range falls back to
  // the whole unit square.
  if (!_texture || _texture->getPixelsWide() <= 0 || _texture->getPixelsHigh() <= 0) {
    _texMin = Tex2F(0.0f, 0.0f);
    _texMax = Tex2F(1.0f, 1.0f);
    return;
  }
  const float wide = static_cast<float>(_texture->getPixelsWide());
  const float high = static_cast<float>(_texture->getPixelsHigh());
  // A rectangle at (16, 0) of 32 by 32 pixels in a 64 by 32 texture gives _texMin (0.25, 0) and
  // _texMax (0.75, 1).
  _texMin = Tex2F(_textureRect.x / wide, _textureRect.y / high);
  _texMax = Tex2F((_textureRect.x + _textureRect.width) / wide, (_textureRect.y + _textureRect.height) / high);
}

void ParticleSystemQuad::updateParticleQuads() {
  const ParticleData& d = _particleData;
  // Capping at maxCount keeps the loop from indexing the particle arrays beyond their stated size.
  const unsigned int count = std::min(_particleCount, d.maxCount);
  _quads.resize(count);
  const Mat4 worldToNode = getWorldToNodeTransform();
  const Vec2 origin = emitterOrigin();
  // A channel as a byte (NaN is 0).
  auto byte = [](float c) { return static_cast<uint8_t>(c > 0.0f ? std::min(c, 1.0f) * 255.0f : 0.0f); };
  for (unsigned int i = 0; i < count; ++i) {
    const Vec2 p = drawnPosition(i, worldToNode, origin);
    // The system's displayed colour and opacity tint every particle.
    const Color4B colour =
        vertexColor(Color4B(byte(d.colorR[i]), byte(d.colorG[i]), byte(d.colorB[i]), byte(d.colorA[i])));
    const float half = d.size[i] / 2.0f;
    // Spin is clockwise, in degrees.
    const float r = -d.rotation[i] * 3.14159265358979323846f / 180.0f;
    // The angle was negated because this rotation formula turns counter-clockwise with y up. At 90
    // degrees c is 0 and s is -1, so the bottom-left corner (-h, -h) moves to (-h, h), a clockwise
    // quarter turn.
    const float c = std::cos(r), s = std::sin(r);
    auto corner = [&](float x, float y) { return Vec3(x * c - y * s + p.x, x * s + y * c + p.y, 0.0f); };
    V3F_C4B_T2F_Quad& q = _quads[i];
    q.bl.vertices = corner(-half, -half);
    q.br.vertices = corner(half, -half);
    q.tl.vertices = corner(-half, half);
    q.tr.vertices = corner(half, half);
    q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = colour;
    // A particle with no place (a free system under a node of no area has no
    // world-to-node transform, a particle's numbers may have overflowed) is
    // drawn nowhere: a quad of one point, not NaN vertices.
    for (V3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
      // One bad corner collapses the whole quad, yet its entry stays, so quad i still belongs to
      // particle i.
      if (std::isfinite(v->vertices.x) && std::isfinite(v->vertices.y)) continue;
      q.bl.vertices = q.br.vertices = q.tl.vertices = q.tr.vertices = Vec3(0.0f, 0.0f, 0.0f);
      break;
    }
    // Texture rows run downwards while y runs up, so the bottom corners take the larger v.
    q.bl.texCoords = Tex2F(_texMin.u, _texMax.v);
    q.br.texCoords = Tex2F(_texMax.u, _texMax.v);
    q.tl.texCoords = Tex2F(_texMin.u, _texMin.v);
    q.tr.texCoords = Tex2F(_texMax.u, _texMin.v);
  }
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
  // A batched system is drawn by its batch node.
  if (!renderer || _batchNode || _quads.empty()) return;
  // Name 0 stands for no texture and selects the colour-only program below.
  const unsigned int texture = _texture ? _texture->getName() : 0;
  QuadCommand command;
  command.init(_globalZOrder, texture,
               GLProgramState::forNode(this, texture ? GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP
                                                     : GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP),
               _blendFunc, _quads.data(), static_cast<ssize_t>(_quads.size()), transform);
  renderer->addCommand(&command);
}

}  // namespace mirel2d
