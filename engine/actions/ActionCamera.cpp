/*
 * Turns an eye point, a centre and an up direction into a view matrix and hands it to the target
 * node as its additional transform. The setters and startWithTarget all go through
 * updateTransform, which does nothing while there is no target, so values set before the start
 * take effect when the action starts. The orbit computes a new eye on each update and relies on
 * setEye to apply it.
 */
#include "actions/ActionCamera.h"

#include <cmath>

#include "2d/Node.h"
#include "math/Mat4.h"

namespace mirel2d {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// The view matrix of an eye looking at centre with the given up direction.
Mat4 look_at(const Vec3& eye, const Vec3& center, const Vec3& up) {
  // Points from the centre towards the eye. The eye must differ from the centre, and up must not
  // be parallel to this direction, or the cross product is zero and gives no side axis. With the
  // default eye (0, 0, 1) and up (0, 1, 0) the axes come out as plain x, y and z.
  const Vec3 forward = (eye - center).getNormalized();
  const Vec3 side = up.getNormalized().cross(forward).getNormalized();
  const Vec3 upward = forward.cross(side);
  return Mat4(side.x, side.y, side.z, -side.dot(eye),          //
              upward.x, upward.y, upward.z, -upward.dot(eye),  //
              forward.x, forward.y, forward.z, -forward.dot(eye), 0.0f, 0.0f, 0.0f, 1.0f);
}

}  // namespace

void ActionCamera::setEye(const Vec3& eye) {
  _eye = eye;
  updateTransform();
}

void ActionCamera::setEye(float x, float y, float z) { setEye(Vec3(x, y, z)); }

void ActionCamera::setCenter(const Vec3& center) {
  _center = center;
  updateTransform();
}

void ActionCamera::setUp(const Vec3& up) {
  _up = up;
  updateTransform();
}

void ActionCamera::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  updateTransform();
}

void ActionCamera::updateTransform() {
  if (!_target) return;
  const Vec2 anchor = _target->getAnchorPointInPoints();
  // Read from right to left: the anchor point is moved to the origin, the view is applied there,
  // and the result is moved back, so the node turns about its anchor and not its corner.
  const Mat4 transform = Mat4::createTranslation(anchor.x, anchor.y, 0.0f) * look_at(_eye, _center, _up) *
                         Mat4::createTranslation(-anchor.x, -anchor.y, 0.0f);
  _target->setAdditionalTransform(&transform);
}

ActionCamera* ActionCamera::clone() const {
  auto* copy = new ActionCamera();
  copy->initWithDuration(_duration);
  copy->_center = _center;
  copy->_eye = _eye;
  copy->_up = _up;
  copy->autorelease();
  return copy;
}

// There is no opposite view, so this is a copy. clone() is virtual, so an orbit gets an orbit with
// the same angles and direction.
ActionCamera* ActionCamera::reverse() const { return clone(); }

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
  return make_action<OrbitCamera>([&](OrbitCamera* o) {
    return o->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
  });
}

bool OrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                   float angleX, float deltaAngleX) {
  _radius = radius;
  _deltaRadius = deltaRadius;
  _angleZ = angleZ;
  _deltaAngleZ = deltaAngleZ;
  _angleX = angleX;
  _deltaAngleX = deltaAngleX;
  return ActionInterval::initWithDuration(duration);
}

void OrbitCamera::update(float t) {
  const float r = _radius + _deltaRadius * t;
  const float zenith = (_angleZ + _deltaAngleZ * t) * kDegreesToRadians;
  const float azimuth = (_angleX + _deltaAngleX * t) * kDegreesToRadians;
  // The zenith is measured from the z axis and the azimuth around it from the x axis. With radius
  // 10, angleZ 0, deltaAngleZ 90 and angleX 0, the eye goes from centre + (0, 0, 10) to centre +
  // (10, 0, 0).
  setEye(std::sin(zenith) * std::cos(azimuth) * r + _center.x, std::sin(zenith) * std::sin(azimuth) * r + _center.y,
         std::cos(zenith) * r + _center.z);
}

OrbitCamera* OrbitCamera::clone() const {
  return create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

}  // namespace mirel2d
