#pragma once
// A node whose sprite children (and their sprite children) all use one
// texture and keep their quads in one atlas, in the order a plain parent
// would draw them (z-order, then arrival).

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "2d/Node.h"
#include "base/Types.h"

namespace mirel2d {

class Sprite;
class Texture2D;
class TextureAtlas;

class SpriteBatchNode : public Node {
 public:
  static constexpr ssize_t DEFAULT_CAPACITY = 29;

  static SpriteBatchNode* create(const std::string& fileImage, ssize_t capacity = DEFAULT_CAPACITY);
  static SpriteBatchNode* createWithTexture(Texture2D* texture, ssize_t capacity = DEFAULT_CAPACITY);

  SpriteBatchNode();
  ~SpriteBatchNode() override;

  bool init() override;
  bool initWithFile(const std::string& fileImage, ssize_t capacity = DEFAULT_CAPACITY);
  bool initWithTexture(Texture2D* texture, ssize_t capacity = DEFAULT_CAPACITY);

  TextureAtlas* getTextureAtlas() const { return _textureAtlas; }
  // Retained.
  void setTextureAtlas(TextureAtlas* atlas);
  Texture2D* getTexture() const;
  void setTexture(Texture2D* texture);
  BlendFunc getBlendFunc() const { return _blendFunc; }
  void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
  const std::vector<Sprite*>& getDescendants() const { return _descendants; }

  using Node::addChild;
  // Only sprites of the batch's texture are taken.
  void addChild(Node* child, int zOrder, int tag) override;
  void addChild(Node* child, int zOrder, const std::string& name) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void removeChildAtIndex(ssize_t index, bool doCleanup);

  void appendChild(Sprite* sprite);
  void removeSpriteFromAtlas(Sprite* sprite);
  void insertQuadFromSprite(Sprite* sprite, ssize_t index);
  ssize_t rebuildIndexInOrder(Sprite* parent, ssize_t index);
  ssize_t highestAtlasIndexInChild(Sprite* sprite);
  ssize_t lowestAtlasIndexInChild(Sprite* sprite);
  ssize_t atlasIndexForChild(Sprite* sprite, int z);
  // Files the sprite at atlas index `z` without touching the atlas's quads.
  SpriteBatchNode* addSpriteWithoutQuad(Sprite* child, int z, int aTag);
  void increaseAtlasCapacity();
  void reorderBatch(bool reorder);
  void updateTransform() override;
  // Every shown descendant's quad in one command: one draw call.
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 private:
  bool acceptsChild(Node* child) const;
  void reindex();
  void collectInDrawOrder(Node* node, std::vector<Sprite*>* out);
  // Puts _descendants in draw order, rebuilding the atlas when that moved a
  // sprite or when `rebuild` asks for it anyway.
  void followDrawOrder(bool rebuild);

  TextureAtlas* _textureAtlas = nullptr;
  BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  std::vector<Sprite*> _descendants;
  std::vector<V3F_C4B_T2F_Quad> _drawQuads;  // reused from frame to frame
  // Runs of _drawQuads drawn from the texture's cell copy (true) or its pixels.
  std::vector<std::pair<bool, size_t>> _drawRuns;
  std::vector<Sprite*> _ordered;  // the draw order, reused likewise
};

}  // namespace mirel2d
