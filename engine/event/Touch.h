#pragma once
// One finger (or the mouse acting as one). Points are stored as the view
// reports them (design coordinates, y down); the location getters give GL
// coordinates (y up), which is what nodes work in.

#include "base/Ref.h"
#include "event/PointTrail.h"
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

  Vec2 getLocationInView() const { return _trail.current; }
  Vec2 getPreviousLocationInView() const { return _trail.previous; }
  Vec2 getStartLocationInView() const { return _trail.start; }

  float getCurrentForce() const { return _force; }
  float getMaxForce() const { return _maxForce; }

  // View to GL coordinates: flips y over the height of the design area (the
  // director's window size, with or without a view).
  static Vec2 viewToGL(const Vec2& inView);

 private:
  int _id = 0;
  PointTrail _trail;
  float _force = 0.0f;
  float _maxForce = 0.0f;
};

}  // namespace mirel2d
