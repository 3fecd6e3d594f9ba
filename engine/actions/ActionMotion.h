/*
 * Declares the motion actions in pairs, an absolute To and a relative By, all timed by
 * ActionInterval. For move, jump and Bezier the To class derives from the By class and only turns
 * its end point into a delta at the start, sharing update(). For scale and skew it is the other
 * way round, and the two rotations are separate classes. Settings made by initWithDuration() last
 * across runs, while start values and deltas of To actions are refreshed by each
 * startWithTarget(). The To classes return null from reverse(), so callers must check.
 */
#pragma once
// Interval actions that move, jump, curve, scale, rotate and skew their
// target. By actions are relative and reversible; several of them may move
// one node at once (each adds what it did since its last update to what the
// others do).

#include "actions/ActionInterval.h"
#include "math/Vec2.h"

namespace mirel2d {

// Base of MoveTo as well, which reuses update() and changes only how the delta is found.
class MoveBy : public ActionInterval {
 public:
  MoveBy() = default;
  // The result is autoreleased, so a caller that keeps it must retain it.
  static MoveBy* create(float duration, const Vec2& deltaPosition);
  bool initWithDuration(float duration, const Vec2& deltaPosition);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* clone() const override;
  MoveBy* reverse() const override;

 protected:
  // A setting here, but in MoveTo a value derived at each start.
  Vec2 _positionDelta;
  // Not constant during a run: it shifts by whatever others move the node.
  Vec2 _startPosition;
  // Where this action last put the node; the difference from the node's actual position is the
  // movement of others.
  Vec2 _previousPosition;
};

// Its end point is reached exactly only if nothing else moves the node during the run, since
// outside movement is kept.
class MoveTo : public MoveBy {
 public:
  MoveTo() = default;
  static MoveTo* create(float duration, const Vec2& position);
  bool initWithDuration(float duration, const Vec2& position);

  void startWithTarget(Node* target) override;
  MoveTo* clone() const override;
  // An absolute move has no reverse.
  MoveTo* reverse() const override { return nullptr; }

 private:
  // The setting that survives restarts, and the one clone() copies.
  Vec2 _endPosition;
};

// Parabolic hops: `jumps` arcs of `height` while travelling by the delta.
class JumpBy : public ActionInterval {
 public:
  JumpBy() = default;
  static JumpBy* create(float duration, const Vec2& position, float height, int jumps);
  bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  JumpBy* clone() const override;
  JumpBy* reverse() const override;

 protected:
  // Shifted during the run by outside movement, as in MoveBy.
  Vec2 _startPosition;
  // The net travel, without the arcs; JumpTo recomputes it at each start.
  Vec2 _delta;
  float _height = 0;
  // With 0 jumps the arc term stays 0 and the move is a straight line.
  int _jumps = 0;
  Vec2 _previousPosition;
};

// Keeps the arcs of JumpBy and replaces just the travel, once the node's position is known.
class JumpTo : public JumpBy {
 public:
  JumpTo() = default;
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

  void startWithTarget(Node* target) override;
  JumpTo* clone() const override;
  // Overridden because the inherited version would build a JumpBy from the delta of the latest
  // start.
  JumpTo* reverse() const override { return nullptr; }

 private:
  Vec2 _endPosition;
};

// A cubic Bezier curve: start, two control points, end.
struct _mxBezierConfig {
  // Comes first in the struct, ahead of the control points, which matters when it is filled by
  // position.
  Vec2 endPosition;
  Vec2 controlPoint_1;
  Vec2 controlPoint_2;
};

// Takes its points as offsets from the node's position at the start, so the curve itself begins at
// (0, 0).
class BezierBy : public ActionInterval {
 public:
  BezierBy() = default;
  static BezierBy* create(float duration, const _mxBezierConfig& config);
  bool initWithDuration(float duration, const _mxBezierConfig& config);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  BezierBy* clone() const override;
  BezierBy* reverse() const override;

 protected:
  // Always relative to the start by the time update() reads it; BezierTo rewrites it at each
  // start.
  _mxBezierConfig _config;
  Vec2 _startPosition;
  Vec2 _previousPosition;
};

// Its points are absolute: made relative when it starts.
class BezierTo : public BezierBy {
 public:
  BezierTo() = default;
  static BezierTo* create(float duration, const _mxBezierConfig& config);
  bool initWithDuration(float duration, const _mxBezierConfig& config);

  void startWithTarget(Node* target) override;
  BezierTo* clone() const override;
  BezierTo* reverse() const override { return nullptr; }

 private:
  // The absolute points as given, kept unchanged so that each start can derive _config from them.
  _mxBezierConfig _toConfig;
};

// Interpolates each axis on its own from the scale found at the start. ScaleBy shares its init and
// update() and differs in the deltas.
class ScaleTo : public ActionInterval {
 public:
  ScaleTo() = default;
  static ScaleTo* create(float duration, float scale);
  // Leaves z to end at 1, whereas the overload with one value applies it to z too.
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  static ScaleTo* create(float duration, float scaleX, float scaleY, float scaleZ);
  bool initWithDuration(float duration, float scale);
  bool initWithDuration(float duration, float scaleX, float scaleY);
  bool initWithDuration(float duration, float scaleX, float scaleY, float scaleZ);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;
  ScaleTo* reverse() const override { return nullptr; }

 protected:
  float _startX = 1, _startY = 1, _startZ = 1;
  // Final scales here, but factors in ScaleBy.
  float _endX = 1, _endY = 1, _endZ = 1;
  // Set by startWithTarget(); a subclass that changes the meaning of the end values must set them
  // again after the base call.
  float _deltaX = 0, _deltaY = 0, _deltaZ = 0;
};

// Multiplies the scale it starts from.
class ScaleBy : public ScaleTo {
 public:
  ScaleBy() = default;
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  static ScaleBy* create(float duration, float scaleX, float scaleY, float scaleZ);

  void startWithTarget(Node* target) override;
  ScaleBy* clone() const override;
  // Divides by the factors, so it needs them to be nonzero.
  ScaleBy* reverse() const override;
};

// Turns by the shorter way to the angle (degrees).
class RotateTo : public ActionInterval {
 public:
  RotateTo() = default;
  static RotateTo* create(float duration, float dstAngle);
  static RotateTo* create(float duration, float dstAngleX, float dstAngleY);
  bool initWithDuration(float duration, float dstAngleX, float dstAngleY);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override;
  RotateTo* reverse() const override { return nullptr; }

 private:
  // The angles as given; clone() copies these and not the shortened turn.
  float _dstX = 0, _dstY = 0;
  // Reduced to less than one full turn, so it may differ from the angle read from the node.
  float _startX = 0, _startY = 0;
  float _diffX = 0, _diffY = 0;
};

// Not derived from RotateTo: the amount is used in full, with its sign giving the direction.
class RotateBy : public ActionInterval {
 public:
  RotateBy() = default;
  static RotateBy* create(float duration, float deltaAngle);
  static RotateBy* create(float duration, float deltaAngleX, float deltaAngleY);
  bool initWithDuration(float duration, float deltaAngle);
  bool initWithDuration(float duration, float deltaAngleX, float deltaAngleY);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override;
  RotateBy* reverse() const override;

 private:
  // Settings, not derived values, so starting again repeats the same turn from the new angles.
  float _deltaX = 0, _deltaY = 0;
  float _startX = 0, _startY = 0;
};

// Skews by the shorter way to the angles (degrees).
class SkewTo : public ActionInterval {
 public:
  SkewTo() = default;
  static SkewTo* create(float duration, float skewX, float skewY);
  bool initWithDuration(float duration, float skewX, float skewY);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  SkewTo* clone() const override;
  SkewTo* reverse() const override { return nullptr; }

 protected:
  float _skewX = 0, _skewY = 0;  // the To angles, or the By amounts
  float _startX = 0, _startY = 0;
  // What update() applies: the shortened difference in SkewTo, the plain amount in SkewBy.
  float _deltaX = 0, _deltaY = 0;
};

// Inherits init and update() from SkewTo, but has its own start so that the amounts are not
// shortened.
class SkewBy : public SkewTo {
 public:
  SkewBy() = default;
  static SkewBy* create(float duration, float deltaSkewX, float deltaSkewY);

  void startWithTarget(Node* target) override;
  SkewBy* clone() const override;
  SkewBy* reverse() const override;
};

}  // namespace mirel2d
