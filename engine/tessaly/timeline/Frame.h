#pragma once
// Key frames of a timeline. A frame sits at a frame index of one timeline and
// changes one property of the timeline's node: onEnter() sets the frame's own
// value when playback reaches the frame, and apply(percent) moves a tweened
// frame towards the next key frame of the same kind (percent 0..1 of the way,
// eased by the frame's tween type).
//
// Frames hold their node (retained); their timeline is a back pointer that
// the timeline clears when it lets the frame go.

#include <string>
#include <vector>

#include "base/Create.h"
#include "base/Ref.h"
#include "base/Types.h"
#include "math/Vec2.h"

namespace mirel2d {
class Node;
class Sprite;
}  // namespace mirel2d

namespace mireltessaly {
namespace timeline {

class Timeline;

// Easing of a tweened frame. CUSTOM_EASING uses the frame's easing
// parameters as a cubic Bezier curve (see Frame::tweenPercent).
enum TweenType : int {
  CUSTOM_EASING = -1,
  Linear = 0,
  Sine_EaseIn,
  Sine_EaseOut,
  Sine_EaseInOut,
  Quad_EaseIn,
  Quad_EaseOut,
  Quad_EaseInOut,
  Cubic_EaseIn,
  Cubic_EaseOut,
  Cubic_EaseInOut,
  Quart_EaseIn,
  Quart_EaseOut,
  Quart_EaseInOut,
  Quint_EaseIn,
  Quint_EaseOut,
  Quint_EaseInOut,
  Expo_EaseIn,
  Expo_EaseOut,
  Expo_EaseInOut,
  Circ_EaseIn,
  Circ_EaseOut,
  Circ_EaseInOut,
  Elastic_EaseIn,
  Elastic_EaseOut,
  Elastic_EaseInOut,
  Back_EaseIn,
  Back_EaseOut,
  Back_EaseInOut,
  Bounce_EaseIn,
  Bounce_EaseOut,
  Bounce_EaseInOut,
  TWEEN_EASING_MAX = 10000
};

// Eased progress of t in [0, 1]. Custom easing takes 8 parameters (the
// points P0..P3 of a cubic Bezier curve as x, y pairs) or 4 (P1 and P2, with
// P0 = (0, 0) and P3 = (1, 1)); the curve is read as y at x = t. Any other
// parameter count, or an unknown type, is linear.
float tweenTo(float t, int type, const std::vector<float>& params);

class Frame : public mirel2d::Ref {
 public:
  ~Frame() override;

  // A fresh, autoreleased copy of the frame's values (no node, no timeline).
  virtual Frame* clone() = 0;

  void setFrameIndex(unsigned int index) { _frameIndex = index; }
  unsigned int getFrameIndex() const { return _frameIndex; }
  // Moves the frame into timeline (to its end), or out of its timeline for null.
  void setTimeline(Timeline* timeline);
  Timeline* getTimeline() const { return _timeline; }
  virtual void setNode(mirel2d::Node* node);
  mirel2d::Node* getNode() const { return _node; }
  void setTween(bool tween) { _tween = tween; }
  bool isTween() const { return _tween; }
  void setTweenType(TweenType type) { _tweenType = type; }
  TweenType getTweenType() const { return _tweenType; }
  void setEasingParams(const std::vector<float>& params) { _easingParams = params; }
  const std::vector<float>& getEasingParams() const { return _easingParams; }
  // Frames that act even when playback jumps over them (events).
  bool isEnterWhenPassed() const { return _enterWhenPassed; }

  // Playback reached this frame; next is the following key frame (or this one).
  virtual void onEnter(Frame* next, int currentFrameIndex);
  // Moves a tweened frame percent of the way to the next key frame.
  void apply(float percent);
  float tweenPercent(float percent) const { return tweenTo(percent, _tweenType, _easingParams); }

 protected:
  friend class Timeline;
  Frame() = default;
  // A copy has the values, not the node or the timeline.
  Frame(const Frame& other);
  Frame& operator=(const Frame&) = delete;
  virtual void onApply(float) {}
  // The next frame as one of this frame's kind, tweening only when both tween.
  template <class F>
  F* tweenTarget(Frame* next) const {
    auto* other = dynamic_cast<F*>(next);
    return (_tween && other && other != this) ? other : nullptr;
  }

  unsigned int _frameIndex = 0;
  bool _tween = true;
  TweenType _tweenType = Linear;
  std::vector<float> _easingParams;
  bool _enterWhenPassed = false;
  Timeline* _timeline = nullptr;
  mirel2d::Node* _node = nullptr;
};

// create() and clone() of each frame kind.
template <class Self, class Base = Frame>
class FrameOf : public Base {
 public:
  static Self* create() {
    return mirel2d::createAutoreleased<Self>([](Self*) { return true; });
  }
  Frame* clone() override {
    auto* copy = new Self(static_cast<const Self&>(*this));
    copy->autorelease();
    return copy;
  }
};

class VisibleFrame : public FrameOf<VisibleFrame> {
 public:
  void onEnter(Frame* next, int currentFrameIndex) override;
  void setVisible(bool visible) { _visible = visible; }
  bool isVisible() const { return _visible; }

 private:
  bool _visible = true;
};

// A sprite frame from the sprite-frame cache, else an image file.
class TextureFrame : public FrameOf<TextureFrame> {
 public:
  void onEnter(Frame* next, int currentFrameIndex) override;
  void setTextureName(const std::string& name) { _textureName = name; }
  const std::string& getTextureName() const { return _textureName; }

 private:
  std::string _textureName;
};

class RotationFrame : public FrameOf<RotationFrame> {
 public:
  void onEnter(Frame* next, int currentFrameIndex) override;
  void setRotation(float rotation) { _rotation = rotation; }
  float getRotation() const { return _rotation; }

 protected:
  void onApply(float percent) override;

 private:
  float _rotation = 0;
  float _between = 0;
};

class SkewFrame : public FrameOf<SkewFrame> {
 public:
  void onEnter(Frame* next, int currentFrameIndex) override;
  void setSkewX(float skew) { _skewX = skew; }
  float getSkewX() const { return _skewX; }
  void setSkewY(float skew) { _skewY = skew; }
  float getSkewY() const { return _skewY; }

 protected:
  void onApply(float percent) override;
  // Where the values go: the node's skew, or its rotational skew.
  virtual void put(float x, float y);

  float _skewX = 0, _skewY = 0;
  float _betweenX = 0, _betweenY = 0;
};

class RotationSkewFrame : public FrameOf<RotationSkewFrame, SkewFrame> {
 protected:
  void put(float x, float y) override;
};

class PositionFrame : public FrameOf<PositionFrame> {
 public:
  void onEnter(Frame* next, int currentFrameIndex) override;
  void setPosition(const mirel2d::Vec2& position) { _position = position; }
  const mirel2d::Vec2& getPosition() const { return _position; }
  void setX(float x) { _position.x = x; }
  void setY(float y) { _position.y = y; }
  float getX() const { return _position.x; }
  float getY() const { return _position.y; }

 protected:
  void onApply(float percent) override;

 private:
  mirel2d::Vec2 _position;
  mirel2d::Vec2 _between;
};

class ScaleFrame : public FrameOf<ScaleFrame> {
 public:
  void onEnter(Frame* next, int currentFrameIndex) override;
  void setScale(float scale) { _scaleX = _scaleY = scale; }
  void setScaleX(float scale) { _scaleX = scale; }
  float getScaleX() const { return _scaleX; }
  void setScaleY(float scale) { _scaleY = scale; }
  float getScaleY() const { return _scaleY; }

 protected:
  void onApply(float percent) override;

 private:
  float _scaleX = 1, _scaleY = 1;
  float _betweenX = 0, _betweenY = 0;
};

class AnchorPointFrame : public FrameOf<AnchorPointFrame> {
 public:
  void onEnter(Frame* next, int currentFrameIndex) override;
  void setAnchorPoint(const mirel2d::Vec2& point) { _anchorPoint = point; }
  const mirel2d::Vec2& getAnchorPoint() const { return _anchorPoint; }

 protected:
  void onApply(float percent) override;

 private:
  mirel2d::Vec2 _anchorPoint;
  mirel2d::Vec2 _between;
};

enum InnerActionType : int { LoopAction = 0, NoLoopAction = 1, SingleFrame = 2 };

// Plays the timeline the node runs itself (an ActionTimeline run on the node).
// The timeline this frame is in is not restarted from it (refused, logged),
// nor one that enters this frame again while it is entering.
class InnerActionFrame : public FrameOf<InnerActionFrame> {
 public:
  void onEnter(Frame* next, int currentFrameIndex) override;
  void setInnerActionType(InnerActionType type) { _innerActionType = type; }
  InnerActionType getInnerActionType() const { return _innerActionType; }
  void setStartFrameIndex(int index) { _startFrameIndex = index; }
  int getStartFrameIndex() const { return _startFrameIndex; }
  void setEndFrameIndex(int index) { _endFrameIndex = index; }
  int getEndFrameIndex() const { return _endFrameIndex; }
  void setSingleFrameIndex(int index) { _singleFrameIndex = index; }
  int getSingleFrameIndex() const { return _singleFrameIndex; }
  // With a name, the range is that of the inner timeline's animation of that name.
  void setAnimationName(const std::string& name) { _animationName = name; }
  const std::string& getAnimationName() const { return _animationName; }
  void setEnterWithName(bool withName) { _enterWithName = withName; }
  bool isEnterWithName() const { return _enterWithName; }

 private:
  InnerActionType _innerActionType = LoopAction;
  int _startFrameIndex = 0;
  int _endFrameIndex = 0;
  int _singleFrameIndex = 0;
  std::string _animationName;
  bool _enterWithName = false;
  bool _entering = false;
};

class ColorFrame : public FrameOf<ColorFrame> {
 public:
  void onEnter(Frame* next, int currentFrameIndex) override;
  void setColor(const mirel2d::Color3B& color) { _color = color; }
  const mirel2d::Color3B& getColor() const { return _color; }

 protected:
  void onApply(float percent) override;

 private:
  mirel2d::Color3B _color{255, 255, 255};
  int _betweenR = 0, _betweenG = 0, _betweenB = 0;
};

class AlphaFrame : public FrameOf<AlphaFrame> {
 public:
  void onEnter(Frame* next, int currentFrameIndex) override;
  void setAlpha(unsigned char alpha) { _alpha = alpha; }
  unsigned char getAlpha() const { return _alpha; }

 protected:
  void onApply(float percent) override;

 private:
  unsigned char _alpha = 255;
  int _between = 0;
};

// Tells the action timeline (its frame-event callback) when reached or passed.
class EventFrame : public FrameOf<EventFrame> {
 public:
  EventFrame() { _enterWhenPassed = true; }
  void init() { _enterWhenPassed = true; }
  void onEnter(Frame* next, int currentFrameIndex) override;
  void setEvent(const std::string& event) { _event = event; }
  const std::string& getEvent() const { return _event; }

 private:
  std::string _event;
};

class ZOrderFrame : public FrameOf<ZOrderFrame> {
 public:
  void onEnter(Frame* next, int currentFrameIndex) override;
  void setZOrder(int zorder) { _zorder = zorder; }
  int getZOrder() const { return _zorder; }

 private:
  int _zorder = 0;
};

// Nodes with a blend function: sprites, draw nodes and bone nodes.
class BlendFuncFrame : public FrameOf<BlendFuncFrame> {
 public:
  void onEnter(Frame* next, int currentFrameIndex) override;
  void setBlendFunc(const mirel2d::BlendFunc& blendFunc) { _blendFunc = blendFunc; }
  const mirel2d::BlendFunc& getBlendFunc() const { return _blendFunc; }

 private:
  mirel2d::BlendFunc _blendFunc = mirel2d::BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace timeline
}  // namespace mireltessaly
