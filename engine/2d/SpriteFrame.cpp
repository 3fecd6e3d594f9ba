/*
 * Describes a piece of a texture whose image is either given at once or named by file and loaded
 * on first request. The short forms of create and init end in the full init methods, which set one
 * source and clear the other before setAll fills in the geometry. The frame holds its own
 * reference to the texture and gives it up in the destructor.
 */
#include "2d/SpriteFrame.h"

#include "base/Create.h"
#include "base/Log.h"
#include "base/ScriptRefs.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace mirel2d {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
  return createAutoreleased<SpriteFrame>([&](SpriteFrame* f) { return f->initWithTextureFilename(filename, rect); });
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
  return createAutoreleased<SpriteFrame>(
      [&](SpriteFrame* f) { return f->initWithTextureFilename(filename, rect, rotated, offset, originalSize); });
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  return createAutoreleased<SpriteFrame>([&](SpriteFrame* f) { return f->initWithTexture(texture, rect); });
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
  return createAutoreleased<SpriteFrame>(
      [&](SpriteFrame* f) { return f->initWithTexture(texture, rect, rotated, offset, originalSize); });
}

SpriteFrame::~SpriteFrame() {
  if (_texture) _texture->release();
}

// Points equal pixels, so both copies of a value are written together: a rect 64 by 32 reads the
// same through getRect and getRectInPixels.
void SpriteFrame::setAll(const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize) {
  _rect = _rectInPixels = rect;
  _rotated = rotated;
  _offset = _offsetInPixels = offset;
  _originalSize = _originalSizeInPixels = originalSize;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect) {
  return initWithTexture(texture, rect, false, Vec2(), rect.size());
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
  holdRef(this, _texture, texture);
  // With no name left over from an earlier init, getTexture cannot load that file when the texture
  // given here is null.
  _textureFilename.clear();
  setAll(rect, rotated, offset, originalSize);
  return true;
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rect) {
  return initWithTextureFilename(filename, rect, false, Vec2(), rect.size());
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize) {
  // The old texture has to go, since getTexture loads the new name only while _texture is null.
  holdRef<Texture2D>(this, _texture, nullptr);
  _textureFilename = filename;
  setAll(rect, rotated, offset, originalSize);
  return true;
}

void SpriteFrame::setRect(const Rect& rect) { _rect = _rectInPixels = rect; }
void SpriteFrame::setRectInPixels(const Rect& rect) { _rect = _rectInPixels = rect; }
void SpriteFrame::setOffset(const Vec2& offset) { _offset = _offsetInPixels = offset; }
void SpriteFrame::setOffsetInPixels(const Vec2& offset) { _offset = _offsetInPixels = offset; }

void SpriteFrame::setAnchorPoint(const Vec2& anchor) {
  _anchorPoint = anchor;
  _hasAnchorPoint = true;
}

Texture2D* SpriteFrame::getTexture() {
  if (!_texture && !_textureFilename.empty()) {
    // A failed load leaves _texture null, so the next call tries the file again.
    if (Texture2D* loaded = TextureCache::getInstance()->addImage(_textureFilename)) holdRef(this, _texture, loaded);
  }
  return _texture;
}

// The file name stays, so setting null on a frame made by file name makes the next getTexture load
// it again.
void SpriteFrame::setTexture(Texture2D* texture) { holdRef(this, _texture, texture); }

SpriteFrame* SpriteFrame::clone() const {
  auto* copy = new SpriteFrame();
  // Fields are read directly instead of through getTexture, so cloning loads nothing; a copy of a
  // frame not yet loaded loads by the same name later.
  copy->_textureFilename = _textureFilename;
  holdRef(copy, copy->_texture, _texture);
  copy->setAll(_rect, _rotated, _offset, _originalSize);
  copy->_anchorPoint = _anchorPoint;
  copy->_hasAnchorPoint = _hasAnchorPoint;
  copy->_polygonInfo = _polygonInfo;
  copy->autorelease();
  return copy;
}

}  // namespace mirel2d
