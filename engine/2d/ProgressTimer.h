#pragma once
// Shows part of a sprite: a bar growing from the midpoint along the bar
// change rate's axes, or a radial sweep clockwise from twelve o'clock around
// the midpoint. The visible part is kept as a polygon in the sprite's space
// (vertex positions and texture coordinates).

#include <vector>

#include "2d/Node.h"
#include "base/Types.h"

namespace mirel2d {

class Sprite;

class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL = 0, BAR = 1 };

  static ProgressTimer* create(Sprite* sprite);
  ProgressTimer();
  ~ProgressTimer() override;

  bool initWithSprite(Sprite* sprite);
  Sprite* getSprite() const { return _sprite; }
  // Retained (not a child); the timer takes the sprite's content size.
  void setSprite(Sprite* sprite);
  Type getType() const { return _type; }
  void setType(Type type);
  // Clamped to [0, 100].
  float getPercentage() const { return _percentage; }
  void setPercentage(float percentage);
  // Clamped to [0, 1] on each axis; NaN is refused.
  Vec2 getMidpoint() const { return _midpoint; }
  void setMidpoint(const Vec2& midpoint);
  Vec2 getBarChangeRate() const { return _barChangeRate; }
  // Finite on each axis (others are refused).
  void setBarChangeRate(const Vec2& rate);
  bool isReverseDirection() const { return _reverseDirection; }
  void setReverseDirection(bool reverse);

  // The visible polygon: a quad for bars, a fan around the midpoint for radials.
  const std::vector<V3F_C4B_T2F>& getVertexData() const { return _vertexData; }
  // Area of the visible polygon in points.
  float getVisibleArea() const;
  // The visible polygon with the sprite's texture and blend, tinted by both
  // the sprite's and the timer's colour and opacity.
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  // The sprite's: its texture decides whether colours are premultiplied.
  void setOpacityModifyRGB(bool value) override;
  bool isOpacityModifyRGB() const override;

 private:
  void updateProgress();
  void updateBar();
  void updateRadial();
  V3F_C4B_T2F vertexAt(const Vec2& alpha) const;
  Color4B drawnColor() const;

  Sprite* _sprite = nullptr;
  Type _type = Type::RADIAL;
  float _percentage = 0.0f;
  Vec2 _midpoint;
  Vec2 _barChangeRate{1, 1};
  bool _reverseDirection = false;
  std::vector<V3F_C4B_T2F> _vertexData;
  std::vector<unsigned short> _indices;
};

}  // namespace mirel2d
