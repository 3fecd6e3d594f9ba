/*
 * Turns a rectangle of a texture into a coloured four-corner quad and either queues it with the
 * renderer or mirrors it into a batch node's atlas. The init variants end in the initWithTexture
 * that takes a rotation flag; later frame, flip and rect changes rebuild the same _quad through
 * setTextureCoords and updateOffsetAndQuad. Texture, rotation flag and trim offset must be in
 * place before the quad is computed from them. While _batchNode is set, draw returns early and
 * quad changes go out through pushQuadToAtlas, which marks the sprite dirty for the batch.
 */
#include "2d/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "2d/Animation.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Create.h"
#include "base/Log.h"
#include "base/ScriptRefs.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "renderer/TextureCache.h"
#include "renderer/VisibleRect.h"

namespace mirel2d {

namespace {

// Size in pixels, or an empty size for a null texture; setTextureCoords copes with the zeros.
Size textureSize(Texture2D* texture) {
  return texture ? Size(static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()))
                 : Size();
}
}  // namespace

Sprite* Sprite::create() {
  return createAutoreleased<Sprite>([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& filename) {
  return createAutoreleased<Sprite>([&](Sprite* s) { return s->initWithFile(filename); });
}
Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
  return createAutoreleased<Sprite>([&](Sprite* s) { return s->initWithFile(filename, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return createAutoreleased<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return createAutoreleased<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return createAutoreleased<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

// Fills the quad's colours at once, so they are valid even if no colour is ever set. Called from a
// constructor, updateColor resolves to this class's version, not to an override further down.
Sprite::Sprite() {
  _anchorPoint = Vec2(0.5f, 0.5f);
  updateColor();
}

// Leaving the batch comes first: removeSpriteFromAtlas calls back into this sprite and walks its
// children, so it needs the object still whole.
Sprite::~Sprite() {
  // The batch keeps a plain pointer to each of its sprites.
  if (_batchNode) _batchNode->removeSpriteFromAtlas(this);
  if (_texture) _texture->release();
}

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(Texture2D* texture) {
  return initWithTexture(texture, Rect(Vec2(), textureSize(texture)), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

// Each step feeds the next. Flips and trim offset are cleared because setTextureRect reads them,
// the batch is dropped so that setTexture's batch check cannot refuse the texture, and the texture
// precedes the rect because texture coordinates are divided by its size. The rect's own size
// serves as the untrimmed size.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  _flippedX = _flippedY = false;
  _unflippedOffsetPositionFromCenter = Vec2();
  setBatchNode(nullptr);
  setTexture(texture);
  setTextureRect(rect, rotated, rect.size());
  return true;
}

// The resource name and type are noted only when the image loads, so a failed load leaves the
// previous values in place.
Texture2D* Sprite::textureOfFile(const std::string& filename) {
  if (filename.empty()) {
    log("Sprite::initWithFile: empty file name");
    return nullptr;
  }
  Texture2D* texture = TextureCache::getInstance()->addImage(filename);
  if (texture) {
    _resourceName = filename;
    _resourceType = RESOURCE_FILE;
  }
  return texture;
}

bool Sprite::initWithFile(const std::string& filename) {
  Texture2D* texture = textureOfFile(filename);
  return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
  Texture2D* texture = textureOfFile(filename);
  return texture && initWithTexture(texture, rect);
}

// Initialises from the frame's texture and rect, then applies the frame again through
// setSpriteFrame, which adds what the first step leaves at defaults: trim offset, original size,
// anchor point and polygon. The local reference keeps the frame alive across both steps.
bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    log("Sprite::initWithSpriteFrame: no frame");
    return false;
  }
  RefPtr<SpriteFrame> keep(frame);
  if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
  setSpriteFrame(frame);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!frame) return false;
  _resourceName = name;
  _resourceType = RESOURCE_SPRITE_FRAME_NAME;
  return initWithSpriteFrame(frame);
}

// The polygon is stored last. Set earlier, it could be replaced by a plain quad while
// initWithTexture runs updateOffsetAndQuad. An empty file name gives a sprite with no texture,
// which draw skips.
bool Sprite::initWithPolygon(const PolygonInfo& info) {
  Texture2D* texture = info.filename.empty() ? nullptr : TextureCache::getInstance()->addImage(info.filename);
  if (!initWithTexture(texture, info.rect)) return false;
  setPolygonInfo(info);
  return true;
}

// Leaves the rect and the quad's texture coordinates as they are. After a change to a texture of
// another size, call setTextureRect too: a coordinate of 0.25 means pixel 64 in a texture 256 wide
// but pixel 128 in one 512 wide.
void Sprite::setTexture(Texture2D* texture) {
  if (_batchNode && texture != _batchNode->getTexture()) {
    log("Sprite::setTexture: a sprite in a batch node must use the batch's texture");
    return;
  }
  holdRef(this, _texture, texture);
  if (texture) followTextureAlpha(texture->hasPremultipliedAlpha(), &_blendFunc);
}

// Unlike the pointer version, this also resets the rect to the whole new image. If the file gives
// no texture, the sprite keeps what it shows.
void Sprite::setTexture(const std::string& filename) {
  Texture2D* texture = filename.empty() ? nullptr : TextureCache::getInstance()->addImage(filename);
  if (!texture) {
    log("Sprite::setTexture: no texture for '%s'", filename.c_str());
    return;
  }
  setTexture(texture);
  setTextureRect(Rect(Vec2(), textureSize(texture)));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size()); }

// The rotation flag is stored first because setTextureCoords reads it; content size and _rect must
// both be current before updateOffsetAndQuad centres one within the other.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  _rectRotated = rotated;
  setContentSize(untrimmedSize);
  setVertexRect(rect);
  setTextureCoords(rect);
  updateOffsetAndQuad();
}

// Stores the rect only. The corners follow at the next updateOffsetAndQuad.
void Sprite::setVertexRect(const Rect& rect) { _rect = rect; }

void Sprite::setTextureCoords(const Rect& rect) {
  const Size size = textureSize(_texture);
  // With no texture the size is zero; dividing by 1 instead keeps the coordinates finite.
  const float tw = size.width > 0 ? size.width : 1.0f;
  const float th = size.height > 0 ? size.height : 1.0f;
  // A rotated frame's rect holds the upright width and height, so the region in the texture has
  // them exchanged. In a 256x128 texture, rect (64, 32, 32, 64) spans u 0.25 to 0.375 and v 0.25
  // to 0.75 upright, but u 0.25 to 0.5 and v 0.25 to 0.5 when rotated.
  const float rw = _rectRotated ? rect.height : rect.width;
  const float rh = _rectRotated ? rect.width : rect.height;
  float left = rect.x / tw, right = (rect.x + rw) / tw;
  float top = rect.y / th, bottom = (rect.y + rh) / th;
  if (_rectRotated) {
    // Stored a quarter turn clockwise: the image's left edge is the region's top.
    if (_flippedX) std::swap(top, bottom);
    // The flip axes are exchanged as well: the image's vertical runs along the texture's
    // horizontal here.
    if (_flippedY) std::swap(left, right);
    _quad.bl.texCoords = Tex2F(left, top);
    _quad.br.texCoords = Tex2F(left, bottom);
    _quad.tl.texCoords = Tex2F(right, top);
    _quad.tr.texCoords = Tex2F(right, bottom);
  } else {
    if (_flippedX) std::swap(left, right);
    if (_flippedY) std::swap(top, bottom);
    _quad.bl.texCoords = Tex2F(left, bottom);
    _quad.br.texCoords = Tex2F(right, bottom);
    _quad.tl.texCoords = Tex2F(left, top);
    _quad.tr.texCoords = Tex2F(right, top);
  }
}

// Places the rect inside the untrimmed content box. With content 100x80, rect 60x40 and trim
// offset (5, -3), the lower-left corner is (5 + 20, -3 + 20) = (25, 17) and the upper-right (85,
// 57). Flipped in x, the offset becomes -5 and the left edge 15, so the trimmed image mirrors
// about the centre of the box.
void Sprite::updateOffsetAndQuad() {
  Vec2 relative = _unflippedOffsetPositionFromCenter;
  if (_flippedX) relative.x = -relative.x;
  if (_flippedY) relative.y = -relative.y;
  _offsetPosition =
      Vec2(relative.x + (_contentSize.width - _rect.width) / 2, relative.y + (_contentSize.height - _rect.height) / 2);
  const float x1 = _offsetPosition.x, y1 = _offsetPosition.y;
  const float x2 = x1 + _rect.width, y2 = y1 + _rect.height;
  _quad.bl.vertices = Vec3(x1, y1, 0);
  _quad.br.vertices = Vec3(x2, y1, 0);
  _quad.tl.vertices = Vec3(x1, y2, 0);
  _quad.tr.vertices = Vec3(x2, y2, 0);
  // Ordering the edges keeps the half extents non-negative even for a rect of negative size. The
  // corners (25, 17) and (85, 57) give centre (55, 37) and half extents (30, 20).
  const float left = std::min(x1, x2), right = std::max(x1, x2);
  const float bottom = std::min(y1, y2), top = std::max(y1, y2);
  _quadBounds[0] = (left + right) * 0.5f;
  _quadBounds[1] = (bottom + top) * 0.5f;
  _quadBounds[2] = (right - left) * 0.5f;
  _quadBounds[3] = (top - bottom) * 0.5f;
  // A polygon made for the current rect is kept; a missing one, or one made for another rect,
  // becomes a plain quad.
  if (_polyInfo.getVertCount() == 0 || _polyInfo.rect != _rect) _polyInfo.setQuad(_rect, textureSize(_texture));
  pushQuadToAtlas();
}

// Does nothing until the batch has given the sprite an atlas index. The quad written here is still
// in the sprite's own space, so the dirty flag asks SpriteBatchNode::updateTransform to write it
// again in the batch's space.
void Sprite::pushQuadToAtlas() {
  if (_batchNode && _textureAtlas && _atlasIndex != INDEX_NOT_INITIALIZED) {
    _textureAtlas->updateQuad(_quad, _atlasIndex);
    _dirty = true;
  }
}

void Sprite::updateColor() {
  const Color4B color = vertexColor();
  _quad.bl.colors = _quad.br.colors = _quad.tl.colors = _quad.tr.colors = color;
  pushQuadToAtlas();
}

// The offset and texture go in before setTextureRect, which computes the quad from them. The
// frame's original size becomes the content size, so trimmed frames of one animation keep a common
// box.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    log("Sprite::setSpriteFrame: no frame");
    return;
  }
  RefPtr<SpriteFrame> keep(frame);
  _unflippedOffsetPositionFromCenter = frame->getOffset();
  Texture2D* texture = frame->getTexture();
  // Skipped for an unchanged texture, so switching frames within one sheet does not run _blendFunc
  // through followTextureAlpha again.
  if (texture != _texture) setTexture(texture);
  _rectRotated = frame->isRotated();
  setTextureRect(frame->getRect(), _rectRotated, frame->getOriginalSize());
  if (frame->hasAnchorPoint()) setAnchorPoint(frame->getAnchorPoint());
  // Must follow setTextureRect, which may replace the polygon with a plain quad when the rect
  // changes.
  if (frame->hasPolygonInfo()) _polyInfo = frame->getPolygonInfo();
}

// A name the cache does not know leaves the sprite unchanged.
void Sprite::setSpriteFrame(const std::string& spriteFrameName) {
  if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName)) {
    setSpriteFrame(frame);
  }
}

SpriteFrame* Sprite::getSpriteFrame() const {
  return SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _unflippedOffsetPositionFromCenter,
                                        _contentSize);
}

// Compares texture, rect, rotation and trim offset, but not the original size. False for a null
// frame.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  return frame && frame->getTexture() == _texture && frame->getRect() == _rect && frame->isRotated() == _rectRotated &&
         frame->getOffset() == _unflippedOffsetPositionFromCenter;
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animationName, ssize_t frameIndex) {
  Animation* animation = AnimationCache::getInstance()->getAnimation(animationName);
  if (!animation) {
    log("Sprite::setDisplayFrameWithAnimationName: no animation '%s'", animationName.c_str());
    return;
  }
  const auto& frames = animation->getFrames();
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  if (frameIndex < 0 || static_cast<size_t>(frameIndex) >= frames.size()) {
    log("Sprite::setDisplayFrameWithAnimationName: no frame %zd in '%s'", frameIndex, animationName.c_str());
    return;
  }
  setSpriteFrame(frames[static_cast<size_t>(frameIndex)]->getSpriteFrame());
}

// Both halves of the quad depend on the flip: the texture coordinates swap sides, and a trimmed
// image's corners move within the content box.
void Sprite::setFlippedX(bool flippedX) {
  if (_flippedX == flippedX) return;
  _flippedX = flippedX;
  setTextureCoords(_rect);
  updateOffsetAndQuad();
}

void Sprite::setFlippedY(bool flippedY) {
  if (_flippedY == flippedY) return;
  _flippedY = flippedY;
  setTextureCoords(_rect);
  updateOffsetAndQuad();
}

// Leaving a batch also forgets the atlas index, which stops pushQuadToAtlas from writing. Joining
// does not assign one: the batch must follow up with setAtlasIndex, as appendChild and reindex do.
void Sprite::setBatchNode(SpriteBatchNode* batchNode) {
  _batchNode = batchNode;
  if (!batchNode) {
    _atlasIndex = INDEX_NOT_INITIALIZED;
    _textureAtlas = nullptr;
  } else {
    _textureAtlas = batchNode->getTextureAtlas();
  }
}

// Does not touch _quad, which is what draw submits.
void Sprite::setPolygonInfo(const PolygonInfo& info) { _polyInfo = info; }

void Sprite::setRotationSkewX(float degrees) {
  Node::setRotationSkewX(degrees);
  if (_batchNode) _dirty = true;
}

void Sprite::setRotationSkewY(float degrees) {
  Node::setRotationSkewY(degrees);
  if (_batchNode) _dirty = true;
}

// A sprite added to a batched sprite joins the batch (when it can: same
// texture), a sprite removed from one leaves it: the batch draws what the
// tree holds and keeps no pointer to a sprite gone from it.
void Sprite::addChild(Node* child, int localZOrder, int tag) {
  Node::addChild(child, localZOrder, tag);
  joinBatch(child);
}

void Sprite::addChild(Node* child, int localZOrder, const std::string& name) {
  Node::addChild(child, localZOrder, name);
  joinBatch(child);
}

// The parent check covers a child that Node::addChild did not attach. A sprite already in a batch,
// or with a different texture, stays an ordinary child outside this batch.
void Sprite::joinBatch(Node* child) {
  auto* sprite = dynamic_cast<Sprite*>(child);
  if (!_batchNode || !sprite || sprite->getParent() != this || sprite->_batchNode) return;
  if (sprite->getTexture() == _batchNode->getTexture()) _batchNode->appendChild(sprite);
}

// The batch is told before the tree: the test needs the parent link still set, and the child may
// not outlive its removal. Batched sprites below the child leave with it.
void Sprite::removeChild(Node* child, bool cleanup) {
  auto* sprite = dynamic_cast<Sprite*>(child);
  if (_batchNode && sprite && sprite->getParent() == this) _batchNode->removeSpriteFromAtlas(sprite);
  Node::removeChild(child, cleanup);
}

void Sprite::removeAllChildrenWithCleanup(bool cleanup) {
  if (_batchNode) {
    for (Node* child : std::vector<Node*>(_children))
      if (auto* sprite = dynamic_cast<Sprite*>(child)) _batchNode->removeSpriteFromAtlas(sprite);
  }
  Node::removeAllChildrenWithCleanup(cleanup);
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
  if (!renderer || !_texture || _batchNode) return;
  // Wholly outside what the renderer shows: not queued.
  const Rect* visible = cullingRect(renderer->getCurrentRenderQueue(), transform.m, _glProgramState || _glProgram);
  // _quadBounds is in the sprite's own space and is tested under the transform. A null rect means
  // no culling for this draw.
  if (visible && boundsOutside(*visible, transform.m, _quadBounds)) return;
  // A cell of a grid texture (a tileset's tile) samples only that cell.
  const V3F_C4B_T2F_Quad* quad = &_quad;
  V3F_C4B_T2F_Quad moved;
  unsigned int name = 0;
  // fitToCell adjusts a copy, so _quad keeps its exact coordinates for later draws and for
  // getQuad. Its result selects between the cell copy's texture name and the ordinary one.
  if (_texture->hasCellGrid()) {
    moved = _quad;
    quad = &moved;
    name = _texture->fitToCell(getTextureRegion(), &moved) ? _texture->getCellCopyName() : _texture->getName();
  } else {
    name = _texture->getName();
  }
  QuadCommand command;
  command.init(_globalZOrder, name, GLProgramState::forNode(this, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP),
               _blendFunc, quad, 1, transform);
  renderer->addCommand(&command);
}

// Reports texture id 0 when there is no texture.
std::string Sprite::getDescription() const {
  char text[128];
  std::snprintf(text, sizeof text, "<Sprite | Tag = %d, TextureID = %u>", _tag, _texture ? _texture->getName() : 0u);
  return text;
}

}  // namespace mirel2d
