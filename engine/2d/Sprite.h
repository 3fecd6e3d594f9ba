#pragma once
// A node showing one rectangle of a texture (or a polygon of it). The quad
// holds the corner positions in the sprite's space and the texture
// coordinates, with rotated frames, flips and trimmed offsets applied. In a
// batch node the sprite's quad also lives in the batch's atlas.

#include <sys/types.h>

#include <string>

#include "2d/Node.h"
#include "2d/PolygonInfo.h"
#include "base/Types.h"

namespace mirel2d {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;
class TextureAtlas;

class Sprite : public Node {
 public:
  static constexpr ssize_t INDEX_NOT_INITIALIZED = -1;
  enum ResourceType { RESOURCE_NONE = -1, RESOURCE_FILE = 0, RESOURCE_SPRITE_FRAME_NAME = 1 };

  static Sprite* create();
  static Sprite* create(const std::string& filename);
  static Sprite* create(const std::string& filename, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& name);

  Sprite();
  ~Sprite() override;

  bool init() override;
  // The whole texture.
  virtual bool initWithTexture(Texture2D* texture);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
  virtual bool initWithFile(const std::string& filename);
  virtual bool initWithFile(const std::string& filename, const Rect& rect);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithSpriteFrameName(const std::string& name);
  virtual bool initWithPolygon(const PolygonInfo& info);

  virtual Texture2D* getTexture() const { return _texture; }
  // A sprite in a batch keeps the batch's texture.
  virtual void setTexture(Texture2D* texture);
  void setTexture(const std::string& filename);
  virtual BlendFunc getBlendFunc() const { return _blendFunc; }
  virtual void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }

  virtual void setTextureRect(const Rect& rect);
  // untrimmedSize becomes the content size.
  virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  virtual void setVertexRect(const Rect& rect);
  const Rect& getTextureRect() const { return _rect; }
  // The texture's pixels the sprite shows (the rect turned back for rotated frames).
  Rect getTextureRegion() const { return _rectRotated ? Rect(_rect.x, _rect.y, _rect.height, _rect.width) : _rect; }
  bool isTextureRectRotated() const { return _rectRotated; }
  const Vec2& getOffsetPosition() const { return _offsetPosition; }

  virtual void setSpriteFrame(SpriteFrame* frame);
  // By name from the shared sprite-frame cache.
  virtual void setSpriteFrame(const std::string& spriteFrameName);
  // A new frame describing what the sprite shows.
  virtual SpriteFrame* getSpriteFrame() const;
  virtual bool isFrameDisplayed(SpriteFrame* frame) const;
  // Frame `frameIndex` of the named animation of the shared animation cache.
  virtual void setDisplayFrameWithAnimationName(const std::string& animationName, ssize_t frameIndex);

  void setFlippedX(bool flippedX);
  bool isFlippedX() const { return _flippedX; }
  void setFlippedY(bool flippedY);
  bool isFlippedY() const { return _flippedY; }

  virtual void setDirty(bool dirty) { _dirty = dirty; }
  virtual bool isDirty() const { return _dirty; }
  ssize_t getAtlasIndex() const { return _atlasIndex; }
  void setAtlasIndex(ssize_t atlasIndex) { _atlasIndex = atlasIndex; }
  virtual SpriteBatchNode* getBatchNode() const { return _batchNode; }
  // Not retained (the batch holds the sprite).
  virtual void setBatchNode(SpriteBatchNode* batchNode);
  TextureAtlas* getTextureAtlas() const { return _textureAtlas; }
  // Not retained.
  void setTextureAtlas(TextureAtlas* atlas) { _textureAtlas = atlas; }

  int getResourceType() const { return _resourceType; }
  const std::string& getResourceName() const { return _resourceName; }

  const PolygonInfo& getPolygonInfo() const { return _polyInfo; }
  void setPolygonInfo(const PolygonInfo& info);
  const V3F_C4B_T2F_Quad& getQuad() const { return _quad; }

  void setRotationSkewX(float degrees) override;
  void setRotationSkewY(float degrees) override;
  using Node::addChild;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  // One textured quad; a sprite in a batch is drawn by its batch.
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  std::string getDescription() const override;

 protected:
  void joinBatch(Node* child);
  void updateColor() override;
  void setTextureCoords(const Rect& rect);
  void updateOffsetAndQuad();
  void pushQuadToAtlas();
  // The cached texture of an image file (noted as the sprite's resource).
  Texture2D* textureOfFile(const std::string& filename);

  // What draw() reads of a sprite it culls sits on one line: the quad's
  // bounds as centre and half extents, kept with its vertices.
  Texture2D* _texture = nullptr;
  SpriteBatchNode* _batchNode = nullptr;
  float _quadBounds[4] = {0.f, 0.f, 0.f, 0.f};
  BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  Rect _rect;
  bool _rectRotated = false;
  Vec2 _offsetPosition;
  Vec2 _unflippedOffsetPositionFromCenter;
  bool _flippedX = false;
  bool _flippedY = false;
  bool _dirty = false;
  ssize_t _atlasIndex = INDEX_NOT_INITIALIZED;
  TextureAtlas* _textureAtlas = nullptr;
  int _resourceType = RESOURCE_NONE;
  std::string _resourceName;
  PolygonInfo _polyInfo;
  V3F_C4B_T2F_Quad _quad;
};

}  // namespace mirel2d
