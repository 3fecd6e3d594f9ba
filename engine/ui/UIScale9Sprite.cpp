/*
 * Cuts one image into at most nine textured quads and hands them to the renderer as a single
 * command. The create and init variants end in updateWithSprite(), which stores the region, trim
 * offset and untrimmed size, then passes the cap insets to setCapInsets(), and that calls
 * rebuild(). Setters that change geometry or colour go through rebuild() as well, so draw() just
 * submits the quads that are ready. Insets are held twice, as the middle rectangle in _capInsets
 * and as four edge distances, and each setter brings the other form up to date.
 */
#include "ui/UIScale9Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace mirel2d {
namespace ui {

namespace {

// Overload resolution on the argument types picks the initWithFile() variant. The lambda holds the
// arguments by reference, so it must run before this function returns.
template <class... A>
Scale9Sprite* make(A&&... a) {
  return createAutoreleased<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(a...); });
}

// Maps a coordinate of the untrimmed image onto the drawn size: the two
// caps keep their length (or share the size in proportion when it is too
// small) and the middle takes the rest.
float stretch(float v, float low, float high, float whole, float drawn) {
  // With low = high = 10, whole = 60 and drawn = 100, v = 30 gives 10 + 20 * 80 / 40 = 50. With
  // drawn = 10, k is 0.5, so both caps end at 5 and the middle has no width.
  const float caps = low + high;
  if (drawn < caps) {
    const float k = caps > 0 ? drawn / caps : 0.0f;
    if (v <= low) return v * k;
    if (v >= whole - high) return drawn - (whole - v) * k;
    return low * k;
  }
  if (v <= low) return v;
  if (v >= whole - high) return drawn - (whole - v);
  const float middle = whole - caps;
  // The test keeps the division from meeting a zero middle when the caps together cover the whole
  // image.
  return middle > 0 ? low + (v - low) * (drawn - caps) / middle : low;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return make(file); }
Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect) { return make(file, rect); }
// A Rect before the file name means cap insets and one after it means the texture region; the
// order of arguments alone tells them apart.
Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) { return make(capInsets, file); }
Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
  return make(file, rect, capInsets);
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return createAutoreleased<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  return createAutoreleased<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name) {
  return createAutoreleased<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name); });
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
  return createAutoreleased<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

Scale9Sprite::Scale9Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Scale9Sprite::~Scale9Sprite() {
  // Balances the retain() in updateWithSprite().
  if (_sprite) _sprite->release();
}

bool Scale9Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  return true;
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, const Rect& capInsets) {
  return init(sprite, rect, false, capInsets);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets) {
  Vec2 offset;
  Size original = rect.size();
  if (sprite && (rect == Rect::ZERO)) {
    // A zero rect stands for the sprite's own region, so its trimming has to be recovered here.
    // Subtracting the centred margin turns the corner position into an offset from the centre:
    // content 100 wide, region 60 and corner at 25 give 25 - 20 = 5.
    offset =
        sprite->getOffsetPosition() - Vec2((sprite->getContentSize().width - sprite->getTextureRect().width) / 2,
                                           (sprite->getContentSize().height - sprite->getTextureRect().height) / 2);
    original = sprite->getContentSize();
  }
  return init(sprite, rect, rotated, offset, original, capInsets);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize,
                        const Rect& capInsets) {
  if (!init()) return false;
  return updateWithSprite(sprite, rect, rotated, offset, originalSize, capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file) { return initWithFile(file, Rect::ZERO, Rect::ZERO); }
bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect) {
  return initWithFile(file, rect, Rect::ZERO);
}
bool Scale9Sprite::initWithFile(const Rect& capInsets, const std::string& file) {
  return initWithFile(file, Rect::ZERO, capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
  Sprite* sprite = (rect == Rect::ZERO) ? Sprite::create(file) : Sprite::create(file, rect);
  if (!sprite) {
    log("Scale9Sprite: cannot load '%s'", file.c_str());
    return false;
  }
  // The sprite already carries the requested region, so a zero rect is passed on and the region is
  // read back from the sprite.
  return init(sprite, Rect::ZERO, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame) { return initWithSpriteFrame(frame, Rect::ZERO); }

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!frame) {
    log("Scale9Sprite: no sprite frame");
    return false;
  }
  if (!init()) return false;
  setSpriteFrame(frame, capInsets);
  // setSpriteFrame() returns nothing, so the held sprite is what tells success from failure.
  return _sprite != nullptr;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name) {
  return initWithSpriteFrameName(name, Rect::ZERO);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!frame) {
    log("Scale9Sprite: no sprite frame '%s'", name.c_str());
    return false;
  }
  return initWithSpriteFrame(frame, capInsets);
}

// A null frame leaves the current image in place. A new image sets the content size to its own
// untrimmed size, so a preferred size has to be set after this call.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!frame) {
    log("Scale9Sprite::setSpriteFrame: no frame");
    return;
  }
  Sprite* sprite = Sprite::createWithSpriteFrame(frame);
  if (!sprite) return;
  updateWithSprite(sprite, frame->getRect(), frame->isRotated(), frame->getOffset(), frame->getOriginalSize(),
                   capInsets);
}

// With a zero rect the region, rotation, trim offset and untrimmed size are read from the sprite
// and the rotated argument is ignored. With an explicit rect that region counts as untrimmed:
// offset zero, original size equal to the rect.
bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets) {
  if (!sprite) return updateWithSprite(nullptr, rect, rotated, Vec2(), rect.size(), capInsets);
  const Rect region = (rect == Rect::ZERO) ? sprite->getTextureRect() : rect;
  const bool turned = (rect == Rect::ZERO) ? sprite->isTextureRectRotated() : rotated;
  const Size original = (rect == Rect::ZERO) ? sprite->getContentSize() : rect.size();
  const Vec2 offset = (rect == Rect::ZERO) ? sprite->getOffsetPosition() - Vec2((original.width - region.width) / 2,
                                                                                (original.height - region.height) / 2)
                                           : Vec2();
  return updateWithSprite(sprite, region, turned, offset, original, capInsets);
}

bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
                                    const Size& originalSize, const Rect& capInsets) {
  // Retained before the old one is released, so passing the sprite already held cannot destroy it
  // in between.
  if (sprite) sprite->retain();
  if (_sprite) _sprite->release();
  _sprite = sprite;
  if (!sprite) {
    _rect = Rect::ZERO;
    _originalSize = Size::ZERO;
    _quads.clear();
    Node::setContentSize(Size::ZERO);
    return true;
  }
  _rect = (rect == Rect::ZERO) ? sprite->getTextureRect() : rect;
  // Overwrites a blend function set earlier; setBlendFunc() has to follow a change of image.
  _blendFunc = sprite->getBlendFunc();
  _opacityModifyRGB = sprite->isOpacityModifyRGB();
  _rotated = rotated;
  _offset = offset;
  // An empty untrimmed size would make rebuild() draw nothing, so the region's size takes its
  // place.
  _originalSize = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : _rect.size();
  // The preferred size follows the image until one is set.
  Node::setContentSize(_originalSize);
  // Comes last because the default insets and the right and bottom distances are derived from
  // _originalSize. It also does the one rebuild; the size above is set through Node to avoid
  // building with the old insets.
  setCapInsets(capInsets);
  return true;
}

// The copy retains the same sprite and takes over rendering type and state. Its size starts at the
// image's own, and the flips start off.
Scale9Sprite* Scale9Sprite::resizableSpriteWithCapInsets(const Rect& capInsets) const {
  auto* copy = new Scale9Sprite();
  if (!copy->init(_sprite, _rect, _rotated, _offset, _originalSize, capInsets)) {
    copy->release();
    return nullptr;
  }
  copy->setRenderingType(_renderingType);
  copy->setState(_state);
  copy->autorelease();
  return copy;
}

void Scale9Sprite::setContentSize(const Size& size) {
  // Negative sizes become zero. With 0.0f as first argument std::max also returns zero for a NaN,
  // since the comparison with it is false.
  Node::setContentSize(Size(std::max(0.0f, size.width), std::max(0.0f, size.height)));
  rebuild();
}

void Scale9Sprite::setPreferredSize(const Size& size) { setContentSize(size); }

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
  // No insets: the middle third each way.
  _capInsets = (capInsets == Rect::ZERO) ? Rect(_originalSize.width / 3, _originalSize.height / 3,
                                                _originalSize.width / 3, _originalSize.height / 3)
                                         : capInsets;
  // For a 90 x 60 image, zero insets become the rectangle (30, 20, 30, 20), which gives 30 left
  // and right and 20 top and bottom.
  updateInsetsFromCapInsets();
  rebuild();
}

void Scale9Sprite::updateInsetsFromCapInsets() {
  _insetLeft = _capInsets.x;
  _insetTop = _capInsets.y;
  // Right and bottom are what the middle piece leaves over: width 100 with x = 10 and a middle of
  // 70 leaves 20.
  _insetRight = _originalSize.width - _capInsets.x - _capInsets.width;
  _insetBottom = _originalSize.height - _capInsets.y - _capInsets.height;
}

// The reverse of updateInsetsFromCapInsets(), shared by the four edge setters. Values are stored
// as given; rebuild() limits them when it cuts.
void Scale9Sprite::updateCapInsetsFromInsets() {
  _capInsets = Rect(_insetLeft, _insetTop, _originalSize.width - _insetLeft - _insetRight,
                    _originalSize.height - _insetTop - _insetBottom);
  rebuild();
}

void Scale9Sprite::setInsetLeft(float value) {
  _insetLeft = value;
  updateCapInsetsFromInsets();
}
void Scale9Sprite::setInsetTop(float value) {
  _insetTop = value;
  updateCapInsetsFromInsets();
}
void Scale9Sprite::setInsetRight(float value) {
  _insetRight = value;
  updateCapInsetsFromInsets();
}
void Scale9Sprite::setInsetBottom(float value) {
  _insetBottom = value;
  updateCapInsetsFromInsets();
}

void Scale9Sprite::setRenderingType(RenderingType type) {
  _renderingType = type;
  rebuild();
}

// No rebuild is needed, since the state just selects the shader in draw().
void Scale9Sprite::setState(State state) { _state = state; }

void Scale9Sprite::setFlippedX(bool flipped) {
  _flippedX = flipped;
  rebuild();
}

void Scale9Sprite::setFlippedY(bool flipped) {
  _flippedY = flipped;
  rebuild();
}

void Scale9Sprite::disableCascadeColor() { setCascadeColorEnabled(false); }
void Scale9Sprite::disableCascadeOpacity() { setCascadeOpacityEnabled(false); }
void Scale9Sprite::resetRender() { rebuild(); }

// Starts from an empty list, so an image without texture or size leaves nothing to draw. The early
// return also guarantees that W and H are positive for the divisions below.
void Scale9Sprite::rebuild() {
  _quads.clear();
  Texture2D* texture = _sprite ? _sprite->getTexture() : nullptr;
  if (!texture || _originalSize.width <= 0 || _originalSize.height <= 0) return;
  const float W = _originalSize.width, H = _originalSize.height;
  const float PW = _contentSize.width, PH = _contentSize.height;
  // The trimmed region inside the untrimmed image (y up).
  const float rx0 = (W - _rect.width) / 2 + _offset.x, ry0 = (H - _rect.height) / 2 + _offset.y;
  // An image 100 wide, trimmed to 60 with offset 5, has its region from 20 + 5 = 25 to 85.
  const float rx1 = rx0 + _rect.width, ry1 = ry0 + _rect.height;
  const bool slice = _renderingType == RenderingType::SLICE;
  // An inset that is no number is none: no NaN reaches a vertex.
  const auto cap = [slice](float inset, float most) {
    return slice && !std::isnan(inset) ? std::clamp(inset, 0.0f, most) : 0.0f;
  };
  // Left and bottom are limited first and the opposite cap gets at most the rest, so the cut lines
  // never run backwards. With W = 60, insets of 40 and 30 become 40 and 20. In SIMPLE mode the
  // caps are zero and just the middle piece has an area.
  const float L = cap(_insetLeft, W), R = cap(_insetRight, W - L);
  const float B = cap(_insetBottom, H), T = cap(_insetTop, H - B);
  const float xs[4] = {0, L, W - R, W};
  const float ys[4] = {0, B, H - T, H};
  const float tw = texture->getContentSize().width > 0 ? texture->getContentSize().width : 1.0f;
  const float th = texture->getContentSize().height > 0 ? texture->getContentSize().height : 1.0f;
  const auto texAt = [&](float ox, float oy) {
    const float u = ox - rx0, vTop = ry1 - oy;  // in the unrotated region
    // A rotated region lies turned in the texture: the image's height runs along x and its width
    // along y. For _rect (10, 20, 60, 40) the image's top left corner is found at (50, 20).
    if (_rotated) return Tex2F((_rect.x + (_rect.height - vTop)) / tw, (_rect.y + u) / th);
    return Tex2F((_rect.x + u) / tw, (_rect.y + vTop) / th);
  };
  const auto posAt = [&](float ox, float oy) {
    const float x = slice ? stretch(ox, L, R, W, PW) : ox * PW / W;
    const float y = slice ? stretch(oy, B, T, H, PH) : oy * PH / H;
    // Flipping mirrors the finished position and leaves the texture coordinate alone, so the caps
    // change sides along with the picture.
    return Vec3(_flippedX ? PW - x : x, _flippedY ? PH - y : y, 0);
  };
  const Color4B color = vertexColor();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Each piece is cut down to the trimmed region, while positions are still computed in
      // untrimmed space, so trimmed margins stay as blank space. With the region starting at 25
      // and a left cap of 30, the left column covers 25 to 30.
      const float x0 = std::max(xs[col], rx0), x1 = std::min(xs[col + 1], rx1);
      const float y0 = std::max(ys[row], ry0), y1 = std::min(ys[row + 1], ry1);
      if (x1 <= x0 || y1 <= y0) continue;  // an empty piece or one trimmed away
      V3F_C4B_T2F_Quad q;
      q.bl = {posAt(x0, y0), color, texAt(x0, y0)};
      q.br = {posAt(x1, y0), color, texAt(x1, y0)};
      q.tl = {posAt(x0, y1), color, texAt(x0, y1)};
      q.tr = {posAt(x1, y1), color, texAt(x1, y1)};
      _quads.push_back(q);
    }
  }
}

// The colour is stored in the vertices, so a change of colour needs new quads.
void Scale9Sprite::updateColor() { rebuild(); }

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
  Texture2D* texture = _sprite ? _sprite->getTexture() : nullptr;
  if (!renderer || !texture || _quads.empty()) return;
  const char* program = _state == State::GRAY ? GLProgram::SHADER_NAME_POSITION_GRAYSCALE
                                              : GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
  // The command is a local that points into _quads, so its address is valid no longer than this
  // call.
  QuadCommand command;
  command.init(_globalZOrder, texture->getName(), GLProgramState::forNode(this, program), _blendFunc, _quads.data(),
               static_cast<ssize_t>(_quads.size()), transform);
  renderer->addCommand(&command);
}

std::string Scale9Sprite::getDescription() const {
  char text[96];
  std::snprintf(text, sizeof text, "<Scale9Sprite | Tag = %d>", _tag);
  return text;
}

}  // namespace ui
}  // namespace mirel2d
