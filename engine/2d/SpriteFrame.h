#pragma once
// A named piece of a texture: the rectangle (in the texture, unrotated size),
// whether it is stored rotated a quarter turn clockwise, its offset from the
// centre of the untrimmed original and the original size. Points equal
// pixels (content scale 1).

#include <string>

#include "2d/PolygonInfo.h"
#include "base/Ref.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

namespace mirel2d {

class Texture2D;

class SpriteFrame : public Ref {
 public:
  static SpriteFrame* create(const std::string& filename, const Rect& rect);
  static SpriteFrame* create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                             const Size& originalSize);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                        const Size& originalSize);

  SpriteFrame() = default;
  ~SpriteFrame() override;

  bool initWithTexture(Texture2D* texture, const Rect& rect);
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize);
  // The texture is loaded through the shared texture cache when first asked for.
  bool initWithTextureFilename(const std::string& filename, const Rect& rect);
  bool initWithTextureFilename(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);

  const Rect& getRect() const { return _rect; }
  void setRect(const Rect& rect);
  const Rect& getRectInPixels() const { return _rectInPixels; }
  void setRectInPixels(const Rect& rect);
  bool isRotated() const { return _rotated; }
  void setRotated(bool rotated) { _rotated = rotated; }
  const Vec2& getOffset() const { return _offset; }
  void setOffset(const Vec2& offset);
  const Vec2& getOffsetInPixels() const { return _offsetInPixels; }
  void setOffsetInPixels(const Vec2& offset);
  const Size& getOriginalSize() const { return _originalSize; }
  void setOriginalSize(const Size& size) { _originalSize = size; }
  const Size& getOriginalSizeInPixels() const { return _originalSizeInPixels; }
  void setOriginalSizeInPixels(const Size& size) { _originalSizeInPixels = size; }
  const Vec2& getAnchorPoint() const { return _anchorPoint; }
  void setAnchorPoint(const Vec2& anchor);
  bool hasAnchorPoint() const { return _hasAnchorPoint; }

  Texture2D* getTexture();
  // Retained.
  void setTexture(Texture2D* texture);
  const std::string& getTextureFilename() const { return _textureFilename; }

  const PolygonInfo& getPolygonInfo() const { return _polygonInfo; }
  void setPolygonInfo(const PolygonInfo& info) { _polygonInfo = info; }
  bool hasPolygonInfo() const { return _polygonInfo.getVertCount() > 0; }

  // A new frame with the same values and texture.
  SpriteFrame* clone() const;

 private:
  void setAll(const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

  Texture2D* _texture = nullptr;
  std::string _textureFilename;
  Rect _rect;
  Rect _rectInPixels;
  bool _rotated = false;
  Vec2 _offset;
  Vec2 _offsetInPixels;
  Size _originalSize;
  Size _originalSizeInPixels;
  Vec2 _anchorPoint;
  bool _hasAnchorPoint = false;
  PolygonInfo _polygonInfo;
};

}  // namespace mirel2d
