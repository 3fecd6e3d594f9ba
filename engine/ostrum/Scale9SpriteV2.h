#pragma once
// A sprite drawn four ways over its content size: simple (stretched),
// sliced (nine pieces by its insets: corners kept, edges and centre
// stretched), tiled (the frame repeated, cut at the far edges) and filled
// (part of the simple sprite: a horizontal or vertical band from the fill
// start over the fill range, or a radial sector round the fill centre; a
// range of 1 is the whole turn or length). The grey state draws it in grey.
// Geometry is computed on the CPU when something changed and can be read
// without GL.

#include <cstdint>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/Types.h"

namespace mirel2d {
class SpriteFrame;
class Texture2D;
}  // namespace mirel2d

namespace ostrum {

class Scale9SpriteV2 : public mirel2d::Node {
 public:
  enum class RenderingType { SIMPLE = 0, SLICED = 1, TILED = 2, FILLED = 3 };
  enum class FillType { HORIZONTAL = 0, VERTICAL = 1, RADIAL = 2 };
  enum class State { NORMAL = 0, GRAY = 1 };
  // Most tiles the tiled type draws; beyond, the far tiles are left out (logged once per change).
  static constexpr size_t kMaxTiles = 16384;

  Scale9SpriteV2() = default;
  ~Scale9SpriteV2() override;
  bool init() override;

  // The whole texture as the frame. A null texture or an empty name clears
  // the sprite (true); a file that cannot be loaded leaves it as it was (false).
  bool setTexture(const std::string& file);
  bool setTexture(mirel2d::Texture2D* texture);
  // A frame of the sprite-frame cache, or a frame object; null or "" clears.
  bool setSpriteFrame(const std::string& name);
  bool setSpriteFrame(mirel2d::SpriteFrame* frame);
  mirel2d::SpriteFrame* getSpriteFrame() const { return _frame; }

  void setBlendFunc(const mirel2d::BlendFunc& blend) { _blend = blend; }
  void setBlendFunc(unsigned int src, unsigned int dst) { _blend = mirel2d::BlendFunc{src, dst}; }
  const mirel2d::BlendFunc& getBlendFunc() const { return _blend; }

  // Fractions of the content (0,0 bottom left); clamped to the content.
  void setFillCenter(const mirel2d::Vec2& center);
  void setFillCenter(float x, float y) { setFillCenter(mirel2d::Vec2(x, y)); }
  const mirel2d::Vec2& getFillCenter() const { return _fillCenter; }
  void setFillStart(float start);
  float getFillStart() const { return _fillStart; }
  void setFillRange(float range);
  float getFillRange() const { return _fillRange; }
  void setFillType(FillType type);
  FillType getFillType() const { return _fillType; }
  void setRenderingType(RenderingType type);
  RenderingType getRenderingType() const { return _renderingType; }
  void setState(State state) { _state = state; }
  State getState() const { return _state; }

  // Insets in points of the frame, kept within it.
  void setInsetLeft(float v) { setInset(_insetLeft, v); }
  void setInsetTop(float v) { setInset(_insetTop, v); }
  void setInsetRight(float v) { setInset(_insetRight, v); }
  void setInsetBottom(float v) { setInset(_insetBottom, v); }
  float getInsetLeft() const { return _insetLeft; }
  float getInsetTop() const { return _insetTop; }
  float getInsetRight() const { return _insetRight; }
  float getInsetBottom() const { return _insetBottom; }

  // Kept for shaders that distort the image; the default programs do not use them.
  void setDistortionOffset(const mirel2d::Vec2& v) { _distortionOffset = v; }
  const mirel2d::Vec2& getDistortionOffset() const { return _distortionOffset; }
  void setDistortionTiling(const mirel2d::Vec2& v) { _distortionTiling = v; }
  const mirel2d::Vec2& getDistortionTiling() const { return _distortionTiling; }

  // With it (the default) the content size of a new frame is its trimmed
  // size; without, its original size, the trimmed image placed inside.
  void enableTrimmedContentSize(bool enabled);
  bool isTrimmedContentSizeEnabled() const { return _trimmed; }

  void setContentSize(const mirel2d::Size& size) override;
  void draw(mirel2d::Renderer* renderer, const mirel2d::Mat4& transform, uint32_t flags) override;

  // What is drawn, in node space: vertices (colour from the node) and
  // triangle indices into them. Empty without a frame.
  const std::vector<mirel2d::V3F_C4B_T2F>& getVertices();
  const std::vector<unsigned short>& getIndices();

 private:
  // An image-fraction rectangle (s right, t down from the top) drawn over a
  // rectangle of node space.
  struct Piece {
    float x0, y0, x1, y1;
    float s0, t0, s1, t1;
  };
  bool useFrame(mirel2d::SpriteFrame* frame);
  void rebuild();
  void addPiece(const Piece& p);
  void addPolygon(const std::vector<mirel2d::Vec2>& pointsAsFractions, const Piece& base);
  mirel2d::Tex2F uv(float s, float t) const;
  Piece simplePiece() const;
  void buildSliced();
  void buildTiled();
  void buildFilled(const Piece& base);
  void markDirty() { _dirty = true; }
  void setInset(float& inset, float v);

  mirel2d::SpriteFrame* _frame = nullptr;  // retained
  mirel2d::BlendFunc _blend = mirel2d::BlendFunc::ALPHA_PREMULTIPLIED;
  mirel2d::Vec2 _fillCenter{0.5f, 0.5f};
  float _fillStart = 0.0f;
  float _fillRange = 1.0f;
  FillType _fillType = FillType::HORIZONTAL;
  RenderingType _renderingType = RenderingType::SIMPLE;
  State _state = State::NORMAL;
  float _insetLeft = 0, _insetTop = 0, _insetRight = 0, _insetBottom = 0;
  mirel2d::Vec2 _distortionOffset{0, 0};
  mirel2d::Vec2 _distortionTiling{1, 1};
  bool _trimmed = true;
  bool _dirty = true;
  std::vector<mirel2d::V3F_C4B_T2F> _verts;
  std::vector<unsigned short> _indices;
};

}  // namespace ostrum
