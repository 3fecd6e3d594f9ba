#pragma once
// Camera actions: they look at the target from an eye point, through the
// target's additional transform (a look-at matrix about its anchor point).

#include "actions/ActionInterval.h"
#include "math/Vec3.h"

namespace mirel2d {

class ActionCamera : public ActionInterval {
 public:
  ActionCamera() = default;

  void setEye(const Vec3& eye);
  void setEye(float x, float y, float z);
  const Vec3& getEye() const { return _eye; }
  void setCenter(const Vec3& center);
  const Vec3& getCenter() const { return _center; }
  void setUp(const Vec3& up);
  const Vec3& getUp() const { return _up; }

  void startWithTarget(Node* target) override;
  ActionCamera* clone() const override;
  ActionCamera* reverse() const override;

 protected:
  void updateTransform();

  Vec3 _center{0.0f, 0.0f, 0.0f};
  Vec3 _eye{0.0f, 0.0f, 1.0f};
  Vec3 _up{0.0f, 1.0f, 0.0f};
};

// Moves the eye on a sphere around the centre: radius and two angles
// (degrees), each changing linearly by its delta over the duration.
class OrbitCamera : public ActionCamera {
 public:
  OrbitCamera() = default;
  static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                             float angleX, float deltaAngleX);
  bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                        float deltaAngleX);

  void update(float t) override;
  OrbitCamera* clone() const override;

 private:
  float _radius = 0, _deltaRadius = 0;
  float _angleZ = 0, _deltaAngleZ = 0;
  float _angleX = 0, _deltaAngleX = 0;
};

}  // namespace mirel2d
