#pragma once
// Draws every particle system below it in one pass: the children's quads,
// moved into the batch node's space, go into its texture atlas and out in
// one draw per run of neighbouring systems that share a blend: each system
// draws with its own, as it would alone, unless a blend was set on the batch
// node, which then holds for every system. Children must be particle
// systems; they take the batch node's texture.

#include <sys/types.h>

#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/Types.h"

namespace mirel2d {

class ParticleSystem;
class Texture2D;
class TextureAtlas;

class ParticleBatchNode : public Node {
 public:
  static constexpr int kDefaultCapacity = 500;

  // Null for a file that does not load or a capacity outside [0, TextureAtlas::kMaxCapacity].
  static ParticleBatchNode* create(const std::string& fileImage, int capacity = kDefaultCapacity);
  static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = kDefaultCapacity);
  ParticleBatchNode() = default;
  ~ParticleBatchNode() override;

  bool initWithFile(const std::string& fileImage, int capacity);
  bool initWithTexture(Texture2D* texture, int capacity);

  // Only particle systems are taken.
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  using Node::addChild;
  void removeChild(Node* child, bool cleanup) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  // Child at an index of the children's order; indices outside it are refused.
  void removeChildAtIndex(int index, bool doCleanup);
  // Places a child system's quads at a quad index of the atlas (0 to the
  // atlas's quad count); other systems and indices are refused.
  void insertChild(ParticleSystem* system, int index);
  // Hides one quad of the atlas until the next draw; indices outside it are refused.
  void disableParticle(int particleIndex);

  Texture2D* getTexture() const;
  void setTexture(Texture2D* texture);
  // Every system draws with this blend from now on (until a new texture is
  // given with initWithTexture).
  void setBlendFunc(const BlendFunc& blendFunc) {
    _blendFunc = blendFunc;
    _blendChosen = true;
  }
  // The one set, else the one the texture's alpha suggests.
  const BlendFunc& getBlendFunc() const { return _blendFunc; }
  TextureAtlas* getTextureAtlas() const { return _textureAtlas; }
  // Retained; null leaves the batch node without atlas (it then draws nothing).
  void setTextureAtlas(TextureAtlas* atlas);

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  // Refills the atlas from the children (draw does this too).
  void updateAtlas();

 private:
  bool mayAdopt(Node* child);
  void adopted(Node* child);
  // A child system's quads in the atlas and the blend it draws them with.
  struct Run {
    ssize_t first, count;
    BlendFunc blend;
  };
  std::vector<Run> _runs;
  TextureAtlas* _textureAtlas = nullptr;
  BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  bool _blendChosen = false;
};

}  // namespace mirel2d
