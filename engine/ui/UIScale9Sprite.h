#pragma once
// A sprite drawn as nine pieces cut by cap insets: the corners keep their
// size, the edges and the middle stretch to the preferred size (and all of
// it shrinks in proportion when that size is smaller than the insets).
// Rotated and trimmed sprite frames are cut in their untrimmed space.

#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/Types.h"
#include "ui/UIWidget.h"

namespace mirel2d {

class Sprite;
class SpriteFrame;

namespace ui {

class Scale9Sprite : public Node {
 public:
  enum class State { NORMAL = 0, GRAY = 1 };
  enum class RenderingType { SIMPLE = 0, SLICE = 1 };

  MX_UI_CREATE(Scale9Sprite)
  static Scale9Sprite* create(const std::string& file);
  static Scale9Sprite* create(const std::string& file, const Rect& rect);
  static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
  static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
  static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
  static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);

  Scale9Sprite();
  ~Scale9Sprite() override;

  bool init() override;
  virtual bool init(Sprite* sprite, const Rect& rect, const Rect& capInsets);
  virtual bool init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
  virtual bool init(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize,
                    const Rect& capInsets);
  virtual bool initWithFile(const std::string& file);
  virtual bool initWithFile(const std::string& file, const Rect& rect);
  virtual bool initWithFile(const Rect& capInsets, const std::string& file);
  virtual bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
  virtual bool initWithSpriteFrameName(const std::string& name);
  virtual bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);
  // Takes the look of sprite (null clears it). rect: the sprite's region in
  // its texture (zero: the sprite's own).
  virtual bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
  virtual bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
                                const Size& originalSize, const Rect& capInsets);
  // A new nine-slice sprite of the same image with other cap insets.
  Scale9Sprite* resizableSpriteWithCapInsets(const Rect& capInsets) const;
  void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);

  Sprite* getSprite() const { return _sprite; }
  const Size& getOriginalSize() const { return _originalSize; }
  void setPreferredSize(const Size& size);
  Size getPreferredSize() const { return _contentSize; }
  void setContentSize(const Size& size) override;

  // Left, top, width and height of the middle piece in the untrimmed image
  // (y from the top).
  void setCapInsets(const Rect& capInsets);
  Rect getCapInsets() const { return _capInsets; }
  void setInsetLeft(float value);
  void setInsetTop(float value);
  void setInsetRight(float value);
  void setInsetBottom(float value);
  float getInsetLeft() const { return _insetLeft; }
  float getInsetTop() const { return _insetTop; }
  float getInsetRight() const { return _insetRight; }
  float getInsetBottom() const { return _insetBottom; }

  void setScale9Enabled(bool enabled) { setRenderingType(enabled ? RenderingType::SLICE : RenderingType::SIMPLE); }
  bool isScale9Enabled() const { return _renderingType == RenderingType::SLICE; }
  void setRenderingType(RenderingType type);
  RenderingType getRenderingType() const { return _renderingType; }
  void setState(State state);
  State getState() const { return _state; }
  void setFlippedX(bool flipped);
  bool isFlippedX() const { return _flippedX; }
  void setFlippedY(bool flipped);
  bool isFlippedY() const { return _flippedY; }
  void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
  BlendFunc getBlendFunc() const { return _blendFunc; }
  void disableCascadeColor();
  void disableCascadeOpacity();
  // Rebuilds the pieces from the current image and insets.
  void resetRender();

  // What is drawn: one quad per visible piece, in points.
  const std::vector<V3F_C4B_T2F_Quad>& getQuads() const { return _quads; }

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  std::string getDescription() const override;

 protected:
  void updateColor() override;

 private:
  void updateInsetsFromCapInsets();
  void updateCapInsetsFromInsets();
  void rebuild();

  Sprite* _sprite = nullptr;  // retained; holds the texture
  Rect _rect;                 // region in the texture, unrotated size
  bool _rotated = false;
  Vec2 _offset;  // of the trimmed region from the untrimmed centre
  Size _originalSize;
  Rect _capInsets;
  float _insetLeft = 0, _insetTop = 0, _insetRight = 0, _insetBottom = 0;
  RenderingType _renderingType = RenderingType::SLICE;
  State _state = State::NORMAL;
  bool _flippedX = false;
  bool _flippedY = false;
  BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  std::vector<V3F_C4B_T2F_Quad> _quads;
};

}  // namespace ui
}  // namespace mirel2d
