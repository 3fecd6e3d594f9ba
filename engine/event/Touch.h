#pragma once
// One finger (or the mouse acting as one). Points are stored as the view
// reports them (window coordinates, y down); the location getters give GL
// coordinates (y up), which is what nodes work in.

#include "base/Ref.h"
#include "math/Vec2.h"

namespace mirel2d {

class Touch : public Ref {
 public:
  Touch();
  ~Touch() override;

  // x and y in view coordinates. The first call also fixes the start point.
  void setTouchInfo(int id, float x, float y);
  void setTouchInfo(int id, float x, float y, float force, float maxForce);

  int getID() const { return _id; }

  Vec2 getLocation() const;
  Vec2 getPreviousLocation() const;
  Vec2 getStartLocation() const;
  // Location minus previous location, in GL coordinates.
  Vec2 getDelta() const;

  Vec2 getLocationInView() const { return _point; }
  Vec2 getPreviousLocationInView() const { return _prevPoint; }
  Vec2 getStartLocationInView() const { return _startPoint; }

  float getCurrentForce() const { return _force; }
  float getMaxForce() const { return _maxForce; }

  // View to GL coordinates: flips y over the director's view height. Without
  // a view (headless) the two coordinate systems are the same.
  static Vec2 viewToGL(const Vec2& inView);

 private:
  int _id = 0;
  bool _startPointCaptured = false;
  Vec2 _startPoint;
  Vec2 _point;
  Vec2 _prevPoint;
  float _force = 0.0f;
  float _maxForce = 0.0f;
};

}  // namespace mirel2d
