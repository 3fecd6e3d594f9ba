#pragma once
// A scroll view: a layer that shows part of a larger container node through
// its view rectangle, scrolled and zoomed by touches or by calls, with
// bounce at the edges and deceleration after a fling.

#include <string>
#include <vector>

#include "2d/Layer.h"

namespace mirel2d {
class Touch;
class Event;
class EventListenerTouchOneByOne;

namespace extension {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView*) {}
  virtual void scrollViewDidZoom(ScrollView*) {}
};

class ScrollView : public Layer {
 public:
  enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };
  // Seconds of an animated offset, and the fling's slowdown per frame.
  static constexpr float kBounceDuration = 0.15f;
  static constexpr float kDeceleration = 0.95f;
  static constexpr float kMoveThreshold = 7.0f;

  static ScrollView* create();
  static ScrollView* create(const Size& size, Node* container);
  ScrollView();
  ~ScrollView() override;
  bool init() override;
  // container: the node scrolled; null makes an empty layer.
  virtual bool initWithViewSize(const Size& size, Node* container);

  // The container's position: (0, 0) shows its lower-left corner.
  virtual void setContentOffset(Vec2 offset, bool animated = false);
  Vec2 getContentOffset();
  virtual void setContentOffsetInDuration(const Vec2& offset, float duration);
  void stopAnimatedContentOffset();
  virtual void setZoomScale(float scale);
  virtual void setZoomScale(float scale, bool animated);
  float getZoomScale();
  virtual void setZoomScaleInDuration(float scale, float duration);
  // Zoom scales of NaN, and limits that are not finite, are refused (logged);
  // a zoom scale is kept within the limits.
  void setMinScale(float scale);
  void setMaxScale(float scale);
  // Offsets the container may take (when not bouncing past them).
  Vec2 minContainerOffset();
  Vec2 maxContainerOffset();
  bool isNodeVisible(Node* node);
  void pause(Ref* sender);
  void resume(Ref* sender);
  bool isDragging() const { return _dragging; }
  bool isTouchMoved() const { return _touchMoved; }
  bool isBounceable() const { return _bounceable; }
  void setBounceable(bool bounceable) { _bounceable = bounceable; }
  Size getViewSize() const { return _viewSize; }
  void setViewSize(const Size& size);
  Node* getContainer() { return _container; }
  void setContainer(Node* container);
  Direction getDirection() const { return _direction; }
  virtual void setDirection(Direction direction) { _direction = direction; }
  ScrollViewDelegate* getDelegate() { return _delegate; }
  void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
  bool isClippingToBounds() const { return _clippingToBounds; }
  void setClippingToBounds(bool clipping) { _clippingToBounds = clipping; }
  bool isTouchEnabled() const { return _touchEnabled; }
  void setTouchEnabled(bool enabled);
  bool hasVisibleParents() const;
  // Recomputes the bounds after the container changed size.
  void updateInset() {}
  // A tweened property by name ("zoomScale").
  void updateTweenAction(float value, const std::string& key);

  void setContentSize(const Size& size) override;
  const Size& getContentSize() const override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  using Node::addChild;
  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
  void onEnter() override;
  // Ends a gesture in progress: the view hears no more of its touches.
  void onExit() override;

  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);

 protected:
  Rect getViewRect();
  void relocateContainer(bool animated);
  void deaccelerateScrolling(float dt);
  void stepAnimation(float dt);
  void clampOffset(Vec2& offset);
  void didScroll();
  bool holdsTouch(const Touch* touch) const;
  void forgetTouch(const Touch* touch);
  // Lets go of every touch: no drag, no pinch.
  void endGesture();

  ScrollViewDelegate* _delegate = nullptr;
  Direction _direction = Direction::BOTH;
  bool _dragging = false;
  bool _touchMoved = false;
  bool _bounceable = true;
  bool _clippingToBounds = true;
  bool _touchEnabled = true;
  bool _decelerating = false;
  Node* _container = nullptr;
  Size _viewSize;
  float _minScale = 1;
  float _maxScale = 1;
  Vec2 _scrollDistance;
  Vec2 _touchPoint;
  float _touchLength = 0;
  // The fingers on the view (held: a view that leaves the scene hears no
  // more of them, and lets them go).
  std::vector<RefPtr<Touch>> _touches;
  EventListenerTouchOneByOne* _touchListener = nullptr;
  // The running animation of an offset or a zoom.
  struct Animation {
    bool offset = false;
    bool zoom = false;
    Vec2 fromOffset, toOffset;
    float fromScale = 1, toScale = 1;
    float duration = 0, elapsed = 0;
  } _animation;
};

}  // namespace extension
}  // namespace mirel2d
