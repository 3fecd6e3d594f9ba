/*
 * Moves a node along a smooth curve through a list of control points. On each update
 * cardinal_spline_point picks the segment for t and cardinal_spline_at blends the four points
 * around it; the result goes to the virtual updatePosition, where the relative kinds add their
 * start position. Actions retain the point array they are given, so later edits by its owner
 * change the path, while clones and reverses get arrays of their own. The Catmull-Rom kinds differ
 * from the cardinal ones just in their fixed tension.
 */
#include "actions/ActionCatmullRom.h"

#include <algorithm>
#include <cmath>

#include "2d/Node.h"
#include "base/Log.h"

namespace mirel2d {

namespace {
constexpr float kCatmullRomTension = 0.5f;
}  // namespace

// ---- PointArray

PointArray* PointArray::create(ssize_t capacity) {
  auto* points = new PointArray();
  points->initWithCapacity(capacity);
  points->autorelease();
  return points;
}

bool PointArray::initWithCapacity(ssize_t capacity) {
  // The capacity is only a hint; a huge one must not allocate.
  if (capacity > 0 && capacity <= 4096) _points.reserve(static_cast<size_t>(capacity));
  return true;
}

void PointArray::insertControlPoint(const Vec2& point, ssize_t index) {
  // The upper bound is count(), not the last index, so a large index appends; a negative one
  // inserts at the front.
  const ssize_t at = std::clamp<ssize_t>(index, 0, count());
  _points.insert(_points.begin() + at, point);
}

void PointArray::replaceControlPoint(const Vec2& point, ssize_t index) {
  // Writes refuse a bad index instead of moving it to the nearest end as insertion and reading do,
  // so no other point is changed by mistake.
  if (index < 0 || index >= count()) {
    log("PointArray::replaceControlPoint: index %ld out of range", static_cast<long>(index));
    return;
  }
  _points[static_cast<size_t>(index)] = point;
}

void PointArray::removeControlPointAtIndex(ssize_t index) {
  if (index < 0 || index >= count()) {
    log("PointArray::removeControlPointAtIndex: index %ld out of range", static_cast<long>(index));
    return;
  }
  _points.erase(_points.begin() + index);
}

Vec2 PointArray::getControlPointAtIndex(ssize_t index) const {
  // Needed before the clamp, whose upper bound would be -1 here, below its lower bound of 0.
  if (_points.empty()) return Vec2::ZERO;
  // The spline code depends on this clamp: it asks for the point before the first and those past
  // the last, and gets the end points repeated.
  return _points[static_cast<size_t>(std::clamp<ssize_t>(index, 0, count() - 1))];
}

PointArray* PointArray::reverse() const {
  PointArray* copy = create(count());
  copy->_points.assign(_points.rbegin(), _points.rend());
  return copy;
}

PointArray* PointArray::clone() const {
  PointArray* copy = create(count());
  copy->_points = _points;
  return copy;
}

Vec2 cardinal_spline_at(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  // Tension scales how far the outer points p0 and p3 bend the curve. At tension 1 this is 0 and
  // the segment is the straight line from p1 to p2; at 0.5 it is 0.25.
  const float s = (1.0f - tension) / 2.0f;
  const float b1 = s * ((-t3 + (2.0f * t2)) - t);
  const float b2 = s * (-t3 + t2) + (2.0f * t3 - 3.0f * t2 + 1.0f);
  const float b3 = s * (t3 - 2.0f * t2 + t) + (-2.0f * t3 + 3.0f * t2);
  const float b4 = s * (t3 - t2);
  // The four weights add up to 1. At t = 0 just b2 is 1, giving p1, and at t = 1 just b3 is,
  // giving p2, so the curve passes through its points and segments join without a gap. At t = 0.5
  // with tension 0.5 they are -0.03125, 0.53125, 0.53125 and -0.03125.
  return Vec2(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}

// ---- CardinalSplineTo

CardinalSplineTo::~CardinalSplineTo() {
  if (_points) _points->release();
}

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
  return make_action<CardinalSplineTo>(
      [&](CardinalSplineTo* a) { return a->initWithDuration(duration, points, tension); });
}

bool CardinalSplineTo::initWithDuration(float duration, PointArray* points, float tension) {
  if (!points) {
    log("CardinalSplineTo::initWithDuration: the points are null");
    return false;
  }
  setPoints(points);
  _tension = tension;
  return ActionInterval::initWithDuration(duration);
}

void CardinalSplineTo::setPoints(PointArray* points) {
  // Retained before the old array is released, so setting the array already held does not free it.
  if (points) points->retain();
  if (_points) _points->release();
  _points = points;
}

void CardinalSplineTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Taken as the first reference for spotting outside moves, not as the start of the path: the
  // points are absolute, so the target jumps to the first one at t = 0.
  if (target) _previousPosition = target->getPosition();
  _accumulatedDiff = Vec2::ZERO;
}

Vec2 cardinal_spline_point(const PointArray& points, float tension, float t) {
  const ssize_t count = points.count();
  // One point makes no segment, and the share below would divide by zero.
  if (count <= 1) return points.getControlPointAtIndex(0);
  // Segment p runs from point p to point p + 1 over an equal share of t.
  const float share = 1.0f / static_cast<float>(count - 1);
  ssize_t p;
  float local;
  if (t >= 1.0f) {
    // From the last index the clamped reads all give the last point, except the one before it,
    // whose weight is 0, so the path ends exactly there. An eased t above 1 is held at the end
    // too.
    p = count - 1;
    local = 1.0f;
  } else {
    // Bounded before the cast: eased times leave [0, 1], and may be no number.
    const float segment = t / share;
    p = segment > 0.0f ? static_cast<ssize_t>(std::min(segment, static_cast<float>(count - 1))) : 0;
    // With 5 points the share is 0.25: t = 0.6 gives segment 2.4, so p is 2 and local is 0.1 /
    // 0.25 = 0.4. A negative t stays in segment 0 with a negative local, carrying the curve back
    // beyond the first point.
    local = (t - share * static_cast<float>(p)) / share;
  }
  return cardinal_spline_at(points.getControlPointAtIndex(p - 1), points.getControlPointAtIndex(p),
                            points.getControlPointAtIndex(p + 1), points.getControlPointAtIndex(p + 2), tension, local);
}

void CardinalSplineTo::update(float t) {
  if (!_target || !_points || _points->count() == 0) return;
  const Vec2 position = cardinal_spline_point(*_points, _tension, t);
  // What other actions moved the target by stays added.
  const Vec2 moved = _target->getPosition() - _previousPosition;
  if (moved != Vec2::ZERO) _accumulatedDiff += moved;
  updatePosition(position + _accumulatedDiff);
}

void CardinalSplineTo::updatePosition(const Vec2& newPosition) {
  if (_target) _target->setPosition(newPosition);
  // Must hold the position as written to the target, or the next update would count the action's
  // own movement as an outside one.
  _previousPosition = newPosition;
}

CardinalSplineTo* CardinalSplineTo::clone() const {
  return _points ? create(_duration, _points->clone(), _tension) : nullptr;
}

CardinalSplineTo* CardinalSplineTo::reverse() const {
  return _points ? create(_duration, _points->reverse(), _tension) : nullptr;
}

// ---- CardinalSplineBy

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
  return make_action<CardinalSplineBy>(
      [&](CardinalSplineBy* a) { return a->initWithDuration(duration, points, tension); });
}

void CardinalSplineBy::startWithTarget(Node* target) {
  CardinalSplineTo::startWithTarget(target);
  if (target) _startPosition = target->getPosition();
}

void CardinalSplineBy::updatePosition(const Vec2& newPosition) {
  // The base call stores the sum, start included, so the comparison in update is still between
  // absolute positions.
  CardinalSplineTo::updatePosition(newPosition + _startPosition);
}

CardinalSplineBy* CardinalSplineBy::clone() const {
  return _points ? create(_duration, _points->clone(), _tension) : nullptr;
}

namespace {
// The relative path walked backwards, still relative to its own start.
PointArray* reversed_relative(const PointArray* points) {
  PointArray* out = PointArray::create(points->count());
  const ssize_t count = points->count();
  if (count == 0) return out;
  const Vec2 end = points->getControlPointAtIndex(count - 1);
  // Taking the old end off each point makes it the new origin. (0, 0), (10, 0), (10, 5) becomes
  // (0, 0), (0, -5), (-10, -5), which leads back from where the forward path ended.
  for (ssize_t i = count - 1; i >= 0; --i) out->addControlPoint(points->getControlPointAtIndex(i) - end);
  return out;
}
}  // namespace

CardinalSplineBy* CardinalSplineBy::reverse() const {
  return _points ? create(_duration, reversed_relative(_points), _tension) : nullptr;
}

// ---- Catmull-Rom

CatmullRomTo* CatmullRomTo::create(float duration, PointArray* points) {
  return make_action<CatmullRomTo>([&](CatmullRomTo* a) { return a->initWithDuration(duration, points); });
}

bool CatmullRomTo::initWithDuration(float duration, PointArray* points) {
  return CardinalSplineTo::initWithDuration(duration, points, kCatmullRomTension);
}

CatmullRomTo* CatmullRomTo::clone() const { return _points ? create(_duration, _points->clone()) : nullptr; }

// Absolute points need no shift, just the opposite order; the relative kind below has to go
// through reversed_relative.
CatmullRomTo* CatmullRomTo::reverse() const { return _points ? create(_duration, _points->reverse()) : nullptr; }

CatmullRomBy* CatmullRomBy::create(float duration, PointArray* points) {
  return make_action<CatmullRomBy>([&](CatmullRomBy* a) { return a->initWithDuration(duration, points); });
}

bool CatmullRomBy::initWithDuration(float duration, PointArray* points) {
  // The relative kind shares this init because its points are stored unchanged; the start position
  // is added later, in updatePosition.
  return CardinalSplineTo::initWithDuration(duration, points, kCatmullRomTension);
}

CatmullRomBy* CatmullRomBy::clone() const { return _points ? create(_duration, _points->clone()) : nullptr; }

CatmullRomBy* CatmullRomBy::reverse() const {
  return _points ? create(_duration, reversed_relative(_points)) : nullptr;
}

}  // namespace mirel2d
