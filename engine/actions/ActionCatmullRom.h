#pragma once
// Paths through control points: a cardinal spline of a given tension
// (0.5 is the Catmull-Rom curve used by the CatmullRom actions).

#include <vector>

#include "actions/ActionInterval.h"
#include "math/Vec2.h"

namespace mirel2d {

// A list of control points; indices out of range read the nearest end.
class PointArray : public Ref {
 public:
  PointArray() = default;
  static PointArray* create(ssize_t capacity);
  bool initWithCapacity(ssize_t capacity);

  void addControlPoint(const Vec2& point) { _points.push_back(point); }
  void insertControlPoint(const Vec2& point, ssize_t index);
  void replaceControlPoint(const Vec2& point, ssize_t index);
  void removeControlPointAtIndex(ssize_t index);
  // Zero for an empty array.
  Vec2 getControlPointAtIndex(ssize_t index) const;
  ssize_t count() const { return static_cast<ssize_t>(_points.size()); }
  const std::vector<Vec2>& getControlPoints() const { return _points; }
  PointArray* reverse() const;
  PointArray* clone() const;

 private:
  std::vector<Vec2> _points;
};

// The point at t in [0, 1] between p1 and p2 of a cardinal spline.
Vec2 cardinal_spline_at(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t);
// The point at t in [0, 1] along a whole spline through the array's points
// (each segment an equal share of t); zero for an empty array.
Vec2 cardinal_spline_point(const PointArray& points, float tension, float t);

// Moves through absolute points. No points: the target stays put; one point:
// the target goes there.
class CardinalSplineTo : public ActionInterval {
 public:
  CardinalSplineTo() = default;
  ~CardinalSplineTo() override;
  static CardinalSplineTo* create(float duration, PointArray* points, float tension);
  // A null point array is refused (logged).
  bool initWithDuration(float duration, PointArray* points, float tension);

  PointArray* getPoints() const { return _points; }
  void setPoints(PointArray* points);
  float getTension() const { return _tension; }

  void startWithTarget(Node* target) override;
  void update(float t) override;
  virtual void updatePosition(const Vec2& newPosition);
  CardinalSplineTo* clone() const override;
  CardinalSplineTo* reverse() const override;

 protected:
  PointArray* _points = nullptr;  // retained
  float _tension = 0;
  Vec2 _previousPosition;
  Vec2 _accumulatedDiff;
};

// Moves through points relative to where it starts.
class CardinalSplineBy : public CardinalSplineTo {
 public:
  CardinalSplineBy() = default;
  static CardinalSplineBy* create(float duration, PointArray* points, float tension);

  void startWithTarget(Node* target) override;
  void updatePosition(const Vec2& newPosition) override;
  CardinalSplineBy* clone() const override;
  CardinalSplineBy* reverse() const override;

 protected:
  Vec2 _startPosition;
};

class CatmullRomTo : public CardinalSplineTo {
 public:
  CatmullRomTo() = default;
  static CatmullRomTo* create(float duration, PointArray* points);
  bool initWithDuration(float duration, PointArray* points);
  CatmullRomTo* clone() const override;
  CatmullRomTo* reverse() const override;
};

class CatmullRomBy : public CardinalSplineBy {
 public:
  CatmullRomBy() = default;
  static CatmullRomBy* create(float duration, PointArray* points);
  bool initWithDuration(float duration, PointArray* points);
  CatmullRomBy* clone() const override;
  CatmullRomBy* reverse() const override;
};

}  // namespace mirel2d
