/*
 * Each action goes through the same three stages: create() stores the settings through
 * make_action(), startWithTarget() reads the node's current state, and update(t) writes start plus
 * a share t of the delta. Position actions write through move_stacked(), which keeps movement made
 * by others. Scale, rotation and skew are written outright from the start values, so a change made
 * by others to the same property is overwritten at the next update. To actions work out their
 * delta at the start, so update() relies on startWithTarget() having run; with no target it does
 * nothing.
 */
#include "actions/ActionMotion.h"

#include <cmath>

#include "2d/Node.h"
#include "actions/TweenFunctions.h"

namespace mirel2d {

namespace {

// Moves the target to start + offset, first taking in what others moved it
// by since this action's last update.
void move_stacked(Node* target, Vec2& start, Vec2& previous, const Vec2& offset) {
  // Whatever the node moved since `previous` was not done by this action, so it shifts the start.
  // With start x 100, previous 110 and the node now at 115, start becomes 105, and an offset of 20
  // puts the node at 125.
  start += target->getPosition() - previous;
  const Vec2 position = start + offset;
  target->setPosition(position);
  // Must match what was just set, or the next call would take this action's own movement for
  // someone else's.
  previous = position;
}

// The start angle in (-360, 360) and the shorter turn to the destination.
void shorter_turn(float& start, float& diff, float destination, float fullTurn) {
  // fmod keeps the sign of the start angle: with a full turn of 360, 725 becomes 5 and -725
  // becomes -5.
  start = start > 0 ? std::fmod(start, fullTurn) : std::fmod(start, -fullTurn);
  diff = destination - start;
  // From 350 to 10 the difference is -340, which becomes 20, so the angle ends at 370, the same
  // direction as 10. From 10 to 350 it is 340, which becomes -20. Exactly 180 either way is left
  // as it is.
  if (diff > 180.0f) diff -= 360.0f;
  if (diff < -180.0f) diff += 360.0f;
}

}  // namespace

// ---- MoveBy / MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& deltaPosition) {
  return make_action<MoveBy>([&](MoveBy* a) { return a->initWithDuration(duration, deltaPosition); });
}

bool MoveBy::initWithDuration(float duration, const Vec2& deltaPosition) {
  _positionDelta = deltaPosition;
  // Named with its class because this overload hides the base one. The base call also resets the
  // elapsed time and counts a new run.
  return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Both begin at the same point, so the first update finds no outside movement to take in.
  if (target) _previousPosition = _startPosition = target->getPosition();
}

void MoveBy::update(float t) {
  // The offset is computed from the whole delta each time, not added step by step, so at t = 1 it
  // is exactly the delta.
  if (_target) move_stacked(_target, _startPosition, _previousPosition, _positionDelta * t);
}

// Copies the settings and none of the progress; the copy comes from create(), autoreleased.
MoveBy* MoveBy::clone() const { return create(_duration, _positionDelta); }

// Travels back by the same delta from wherever the node is when the reverse starts, not to a
// remembered position.
MoveBy* MoveBy::reverse() const { return create(_duration, -_positionDelta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return make_action<MoveTo>([&](MoveTo* a) { return a->initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
  // The delta can't be known yet, as it depends on where the node is at the start.
  _endPosition = position;
  return ActionInterval::initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // From x 30 to an end of 100 the delta is 70. It is fixed here, so a node that something else
  // pushes by 5 during the run ends at 105.
  if (target) _positionDelta = _endPosition - target->getPosition();
}

// Passes the end point, since _positionDelta belongs to the node this action was started on.
MoveTo* MoveTo::clone() const { return create(_duration, _endPosition); }

// ---- JumpBy / JumpTo

JumpBy* JumpBy::create(float duration, const Vec2& position, float height, int jumps) {
  return make_action<JumpBy>([&](JumpBy* a) { return a->initWithDuration(duration, position, height, jumps); });
}

bool JumpBy::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
  _delta = position;
  _height = height;
  _jumps = jumps;
  return ActionInterval::initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Equal at first, as in MoveBy, so that move_stacked() sees no outside movement.
  if (target) _previousPosition = _startPosition = target->getPosition();
}

void JumpBy::update(float t) {
  if (!_target) return;
  // Each hop is the parabola 4h f (1 - f) over its fraction f.
  const float hop = std::fmod(t * static_cast<float>(_jumps), 1.0f);
  // With 2 jumps and t = 0.25, hop is 0.5 and the arc is at its full height, on top of a quarter
  // of the delta. At t = 1 hop wraps to 0, so the arc vanishes and the whole delta remains.
  const float y = _height * 4.0f * hop * (1.0f - hop) + _delta.y * t;
  move_stacked(_target, _startPosition, _previousPosition, Vec2(_delta.x * t, y));
}

JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }

// The height keeps its sign, so the hops of the way back rise in the same direction.
JumpBy* JumpBy::reverse() const { return create(_duration, -_delta, _height, _jumps); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return make_action<JumpTo>([&](JumpTo* a) { return a->initWithDuration(duration, position, height, jumps); });
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
  _endPosition = position;
  // This puts the absolute position in _delta for now; startWithTarget() replaces it before
  // update() uses it.
  return JumpBy::initWithDuration(duration, position, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // Worked out anew at each start, so a second run from another place still heads for the same end
  // point.
  if (target) _delta = _endPosition - target->getPosition();
}

JumpTo* JumpTo::clone() const { return create(_duration, _endPosition, _height, _jumps); }

// ---- BezierBy / BezierTo

BezierBy* BezierBy::create(float duration, const _mxBezierConfig& config) {
  return make_action<BezierBy>([&](BezierBy* a) { return a->initWithDuration(duration, config); });
}

bool BezierBy::initWithDuration(float duration, const _mxBezierConfig& config) {
  _config = config;
  return ActionInterval::initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) _previousPosition = _startPosition = target->getPosition();
}

void BezierBy::update(float t) {
  if (!_target) return;
  // The first point is 0 because the configured points are offsets from the start; move_stacked()
  // adds the start position.
  const float x =
      tweenfunc::bezieratFunction(0.0f, _config.controlPoint_1.x, _config.controlPoint_2.x, _config.endPosition.x, t);
  const float y =
      tweenfunc::bezieratFunction(0.0f, _config.controlPoint_1.y, _config.controlPoint_2.y, _config.endPosition.y, t);
  move_stacked(_target, _startPosition, _previousPosition, Vec2(x, y));
}

BezierBy* BezierBy::clone() const { return create(_duration, _config); }

BezierBy* BezierBy::reverse() const {
  // The same curve walked from its end: the control points taken from the end,
  // in turn.
  _mxBezierConfig back;
  // With control points (10, 0) and (20, 0) and end (30, 10), the way back has (-10, -10), (-20,
  // -10) and end (-30, -10).
  back.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
  back.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
  back.endPosition = -_config.endPosition;
  return create(_duration, back);
}

BezierTo* BezierTo::create(float duration, const _mxBezierConfig& config) {
  return make_action<BezierTo>([&](BezierTo* a) { return a->initWithDuration(duration, config); });
}

bool BezierTo::initWithDuration(float duration, const _mxBezierConfig& config) {
  // Kept apart from _config, which each start overwrites with relative points. Without the copy a
  // second start would subtract a position twice.
  _toConfig = config;
  return BezierBy::initWithDuration(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  if (!target) return;
  // Read before any update has moved the node, so it equals the start position the base class just
  // stored.
  const Vec2 start = target->getPosition();
  _config.controlPoint_1 = _toConfig.controlPoint_1 - start;
  _config.controlPoint_2 = _toConfig.controlPoint_2 - start;
  _config.endPosition = _toConfig.endPosition - start;
}

// Hands on the absolute points; _config may hold ones relative to this action's own node.
BezierTo* BezierTo::clone() const { return create(_duration, _toConfig); }

// ---- ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale) {
  return make_action<ScaleTo>([&](ScaleTo* a) { return a->initWithDuration(duration, scale); });
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return make_action<ScaleTo>([&](ScaleTo* a) { return a->initWithDuration(duration, scaleX, scaleY); });
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY, float scaleZ) {
  return make_action<ScaleTo>([&](ScaleTo* a) { return a->initWithDuration(duration, scaleX, scaleY, scaleZ); });
}

// One value covers all three axes, z included, unlike the overload with two.
bool ScaleTo::initWithDuration(float duration, float scale) { return initWithDuration(duration, scale, scale, scale); }

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
  // Two values give z an end of 1, so a node with another z scale is brought to 1 over the run.
  return initWithDuration(duration, scaleX, scaleY, 1.0f);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY, float scaleZ) {
  _endX = scaleX;
  _endY = scaleY;
  _endZ = scaleZ;
  return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  _startX = target->getScaleX();
  _startY = target->getScaleY();
  _startZ = target->getScaleZ();
  // Fixed at the start: a node at 2 going to 5 has a delta of 3 and stands at 3.5 when t is 0.5.
  _deltaX = _endX - _startX;
  _deltaY = _endY - _startY;
  _deltaZ = _endZ - _startZ;
}

void ScaleTo::update(float t) {
  if (!_target) return;
  _target->setScaleX(_startX + _deltaX * t);
  _target->setScaleY(_startY + _deltaY * t);
  _target->setScaleZ(_startZ + _deltaZ * t);
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY, _endZ); }

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale, scale); }
// Here the 1 for z is a factor, so z keeps its scale.
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) { return create(duration, scaleX, scaleY, 1.0f); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY, float scaleZ) {
  // Uses the init of ScaleTo, so the _end fields hold factors rather than final scales.
  return make_action<ScaleBy>([&](ScaleBy* a) { return a->initWithDuration(duration, scaleX, scaleY, scaleZ); });
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Replaces the deltas the base class set by reading the factors as end scales. From 2 with a
  // factor of 3 the delta is 2 * 3 - 2 = 4, ending at 6.
  _deltaX = _startX * _endX - _startX;
  _deltaY = _startY * _endY - _startY;
  _deltaZ = _startZ * _endZ - _startZ;
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _endX, _endY, _endZ); }

// Inverse factors undo the scaling: a factor of 4 is followed by 0.25.
ScaleBy* ScaleBy::reverse() const { return create(_duration, 1.0f / _endX, 1.0f / _endY, 1.0f / _endZ); }

// ---- RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float dstAngle) { return create(duration, dstAngle, dstAngle); }

RotateTo* RotateTo::create(float duration, float dstAngleX, float dstAngleY) {
  return make_action<RotateTo>([&](RotateTo* a) { return a->initWithDuration(duration, dstAngleX, dstAngleY); });
}

bool RotateTo::initWithDuration(float duration, float dstAngleX, float dstAngleY) {
  _dstX = dstAngleX;
  _dstY = dstAngleY;
  return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  _startX = target->getRotationSkewX();
  _startY = target->getRotationSkewY();
  // The start is reduced too, so a node at 725 going to 30 is written from 5 and turns by 25. The
  // two axes are handled separately and may turn opposite ways.
  shorter_turn(_startX, _diffX, _dstX, 360.0f);
  shorter_turn(_startY, _diffY, _dstY, 360.0f);
}

void RotateTo::update(float t) {
  if (!_target) return;
  _target->setRotationSkewX(_startX + _diffX * t);
  _target->setRotationSkewY(_startY + _diffY * t);
}

RotateTo* RotateTo::clone() const { return create(_duration, _dstX, _dstY); }

// The same angle on both axes.
RotateBy* RotateBy::create(float duration, float deltaAngle) { return create(duration, deltaAngle, deltaAngle); }

RotateBy* RotateBy::create(float duration, float deltaAngleX, float deltaAngleY) {
  return make_action<RotateBy>([&](RotateBy* a) { return a->initWithDuration(duration, deltaAngleX, deltaAngleY); });
}

bool RotateBy::initWithDuration(float duration, float deltaAngle) {
  return initWithDuration(duration, deltaAngle, deltaAngle);
}

bool RotateBy::initWithDuration(float duration, float deltaAngleX, float deltaAngleY) {
  _deltaX = deltaAngleX;
  _deltaY = deltaAngleY;
  return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  // The angle is taken as it is and the delta is not shortened, so a delta of 720 makes two full
  // turns.
  _startX = target->getRotationSkewX();
  _startY = target->getRotationSkewY();
}

void RotateBy::update(float t) {
  if (!_target) return;
  _target->setRotationSkewX(_startX + _deltaX * t);
  _target->setRotationSkewY(_startY + _deltaY * t);
}

RotateBy* RotateBy::clone() const { return create(_duration, _deltaX, _deltaY); }

RotateBy* RotateBy::reverse() const { return create(_duration, -_deltaX, -_deltaY); }

// ---- SkewTo / SkewBy

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
  return make_action<SkewTo>([&](SkewTo* a) { return a->initWithDuration(duration, skewX, skewY); });
}

bool SkewTo::initWithDuration(float duration, float skewX, float skewY) {
  _skewX = skewX;
  _skewY = skewY;
  return ActionInterval::initWithDuration(duration);
}

void SkewTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  _startX = target->getSkewX();
  _startY = target->getSkewY();
  // The start is reduced by 180 here, not 360: from 200 to 30 it becomes 20 and the delta is 10.
  shorter_turn(_startX, _deltaX, _skewX, 180.0f);
  shorter_turn(_startY, _deltaY, _skewY, 180.0f);
}

void SkewTo::update(float t) {
  if (!_target) return;
  _target->setSkewX(_startX + _deltaX * t);
  _target->setSkewY(_startY + _deltaY * t);
}

SkewTo* SkewTo::clone() const { return create(_duration, _skewX, _skewY); }

SkewBy* SkewBy::create(float duration, float deltaSkewX, float deltaSkewY) {
  // Uses the init of SkewTo, which puts the amounts in _skewX and _skewY.
  return make_action<SkewBy>([&](SkewBy* a) { return a->initWithDuration(duration, deltaSkewX, deltaSkewY); });
}

void SkewBy::startWithTarget(Node* target) {
  // Skips SkewTo::startWithTarget() on purpose of the delta: the shorter way would change the
  // amount asked for, while here 270 stays 270.
  ActionInterval::startWithTarget(target);
  if (!target) return;
  _startX = target->getSkewX();
  _startY = target->getSkewY();
  // Copied into the deltas because the inherited update() reads those.
  _deltaX = _skewX;
  _deltaY = _skewY;
}

SkewBy* SkewBy::clone() const { return create(_duration, _skewX, _skewY); }

SkewBy* SkewBy::reverse() const { return create(_duration, -_skewX, -_skewY); }

}  // namespace mirel2d
