/*
 * Scrolls and zooms a container node behind a fixed view rectangle; the container's position is
 * the scroll offset and its scale the zoom. Touches arrive through a listener registered while the
 * view is in a scene, and turn into calls to setContentOffset and setZoomScale, which report to
 * the delegate. Two scheduled callbacks carry on without touches: one repeats the last drag step
 * as a fling, the other steps a timed offset or zoom. Both finish by bringing a stray offset back
 * between minContainerOffset and maxContainerOffset.
 */
#include "extension/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "base/TakesNumber.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerTouch.h"
#include "event/Touch.h"
#include "renderer/ScissorClip.h"

namespace mirel2d {
namespace extension {

namespace {
// Both callbacks are scheduled with the view as target, so the key is what tells them apart when
// one is stopped.
const char* const kDecelerateKey = "mx_scrollview_decelerate";
const char* const kAnimateKey = "mx_scrollview_animate";
}  // namespace

ScrollView* ScrollView::create() {
  auto* view = new ScrollView();
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

ScrollView* ScrollView::create(const Size& size, Node* container) {
  auto* view = new ScrollView();
  if (!view->initWithViewSize(size, container)) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() {
  // What the user object holds may point back at this view: it goes first.
  setUserObject(nullptr);
  // The scheduled callbacks capture a bare pointer to this view, so they must be gone before it
  // is.
  if (Scheduler* scheduler = getScheduler()) {
    scheduler->unschedule(kDecelerateKey, this);
    scheduler->unschedule(kAnimateKey, this);
  }
  if (_touchListener) {
    if (_eventDispatcher) _eventDispatcher->removeEventListener(_touchListener);
    _touchListener->release();
  }
  if (_container) _container->release();
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

// The container is set before the size, and the state is reset to defaults afterwards, so limits,
// direction or delegate set before this call are lost. With both scale limits at 1, zooming has no
// effect until they are changed. The listener is made just once, even if this runs again.
bool ScrollView::initWithViewSize(const Size& size, Node* container) {
  if (!Layer::init()) return false;
  if (!container) {
    container = Layer::create();
    if (!container) return false;
    container->setContentSize(Size::ZERO);
  }
  setContainer(container);
  setViewSize(size);
  _touchEnabled = true;
  _bounceable = true;
  _clippingToBounds = true;
  _direction = Direction::BOTH;
  _minScale = _maxScale = 1.0f;
  _touches.clear();
  _delegate = nullptr;
  if (!_touchListener) {
    _touchListener = createRetainedTouchListener(this);
  }
  return true;
}

void ScrollView::setContainer(Node* container) {
  // Passing the current container again must stop here: the code below would release it before
  // retaining it.
  if (!container || container == _container) return;
  if (_container) {
    // The Node versions of removeChild and addChild act on the view's own children, while this
    // class's addChild hands nodes on to the container.
    Node::removeChild(_container, true);
    _container->release();
  }
  _container = container;
  _container->retain();
  _container->setIgnoreAnchorPointForPosition(false);
  // With its anchor at the lower-left corner, the container's position is exactly the offset of
  // that corner, also when it is scaled.
  _container->setAnchorPoint(Vec2::ZERO);
  Node::addChild(_container, 0, _container->getTag());
  setViewSize(_viewSize);
}

void ScrollView::setViewSize(const Size& size) {
  _viewSize = size;
  // Qualified because this class's own setContentSize would resize the container instead of the
  // view.
  Node::setContentSize(size);
}

// The content size is the container's: what scrolls.
void ScrollView::setContentSize(const Size& size) {
  // Until a container exists, the size goes to the view itself.
  if (!_container) return Node::setContentSize(size);
  _container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const { return _container ? _container->getContentSize() : _contentSize; }

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
  if (!child) return;
  // Children added to the view land in the container, so they scroll and zoom with it; the
  // container alone becomes a direct child.
  if (_container && child != _container) return _container->addChild(child, localZOrder, tag);
  Node::addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) return;
  if (_container && child != _container) return _container->addChild(child, localZOrder, name);
  Node::addChild(child, localZOrder, name);
}

void ScrollView::setTouchEnabled(bool enabled) {
  _touchEnabled = enabled;
  if (!enabled) endGesture();
}

void ScrollView::endGesture() {
  _touches.clear();
  _dragging = false;
  _touchMoved = false;
  _touchLength = 0;
}

bool ScrollView::holdsTouch(const Touch* touch) const {
  return std::any_of(_touches.begin(), _touches.end(), [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

void ScrollView::forgetTouch(const Touch* touch) {
  _touches.erase(
      std::remove_if(_touches.begin(), _touches.end(), [touch](const RefPtr<Touch>& t) { return t.get() == touch; }),
      _touches.end());
}

void ScrollView::onEnter() {
  Layer::onEnter();
  EventDispatcher* dispatcher = getEventDispatcher();
  // Entering again with the listener still registered must not add it a second time.
  if (_touchListener && dispatcher && !_touchListener->isRegistered())
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void ScrollView::onExit() {
  if (_touchListener && _eventDispatcher) _eventDispatcher->removeEventListener(_touchListener);
  // Its touches end elsewhere now: a drag or a resting finger cut off here
  // would keep the view dragging (or take the next touch for a pinch).
  endGesture();
  Layer::onExit();
}

bool ScrollView::hasVisibleParents() const {
  // The walk starts at this view, so its own visibility counts too.
  for (const Node* node = this; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

Vec2 ScrollView::maxContainerOffset() { return Vec2::ZERO; }

// The lowest offset brings the container's far edge to the view's far edge. A view 200 wide over a
// container 500 wide gives -300 at scale 1 and -800 at scale 2. A container smaller than the view
// gives 0, which pins it to the lower-left corner.
Vec2 ScrollView::minContainerOffset() {
  if (!_container) return Vec2::ZERO;
  const Size size = _container->getContentSize();
  return Vec2(std::min(0.0f, _viewSize.width - size.width * _container->getScaleX()),
              std::min(0.0f, _viewSize.height - size.height * _container->getScaleY()));
}

void ScrollView::clampOffset(Vec2& offset) {
  const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  offset.x = std::max(lo.x, std::min(hi.x, offset.x));
  offset.y = std::max(lo.y, std::min(hi.y, offset.y));
}

void ScrollView::didScroll() {
  if (_delegate) _delegate->scrollViewDidScroll(this);
}

Vec2 ScrollView::getContentOffset() { return _container ? _container->getPosition() : Vec2::ZERO; }

// An immediate offset is clamped only when bouncing is off. An animated one may run past the
// bounds on its way and is pulled back when the animation ends.
void ScrollView::setContentOffset(Vec2 offset, bool animated) {
  if (!_container) return;
  if (animated) return setContentOffsetInDuration(offset, kBounceDuration);
  if (!_bounceable) clampOffset(offset);
  _container->setPosition(offset);
  didScroll();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
  if (!_container) return;
  _animation.offset = true;
  _animation.fromOffset = getContentOffset();
  _animation.toOffset = offset;
  // A negative duration counts as 0, which makes the first step jump straight to the end.
  _animation.duration = std::max(duration, 0.0f);
  _animation.elapsed = 0;
  if (Scheduler* scheduler = getScheduler())
    scheduler->schedule([this](float dt) { stepAnimation(dt); }, this, 0, !_running, kAnimateKey);
}

void ScrollView::stopAnimatedContentOffset() {
  _animation.offset = false;
  // The zoom animation runs on the same scheduled callback, so the callback stays while a zoom
  // still needs it.
  if (!_animation.zoom)
    if (Scheduler* scheduler = getScheduler()) scheduler->unschedule(kAnimateKey, this);
}

// One frame of the running offset or zoom animation; the offset ends back
// within bounds.
void ScrollView::stepAnimation(float dt) {
  // The delegate hears every step and may let the view go.
  RefPtr<ScrollView> keep(this);
  _animation.elapsed += dt;
  // The fraction of the way done: 0.06 s into a 0.15 s animation gives 0.4. A duration of 0 gives
  // 1 at once, which also avoids dividing by zero.
  const float t = _animation.duration > 0 ? std::min(1.0f, _animation.elapsed / _animation.duration) : 1.0f;
  if (_animation.zoom)
    updateTweenAction(_animation.fromScale + (_animation.toScale - _animation.fromScale) * t, "zoomScale");
  // Set after the zoom, which moves the container as well, so when both run the offset has the
  // last word on the position.
  if (_animation.offset && _container) {
    _container->setPosition(_animation.fromOffset + (_animation.toOffset - _animation.fromOffset) * t);
    didScroll();
  }
  if (t < 1.0f) return;
  // Remembered before the flags are cleared, because only an offset animation has to settle the
  // content. Settling is immediate, so it does not start another animation.
  const bool wasOffset = _animation.offset;
  _animation.offset = _animation.zoom = false;
  if (Scheduler* scheduler = getScheduler()) scheduler->unschedule(kAnimateKey, this);
  if (wasOffset) relocateContainer(false);
}

// Corrects only the axis that scrolls: with lower bounds of -300, an offset of (30, -50) becomes
// (0, -50), but in a vertical view x stays at 30. Content already within bounds causes no call and
// no scroll report.
void ScrollView::relocateContainer(bool animated) {
  const Vec2 old = getContentOffset();
  Vec2 target = old;
  clampOffset(target);
  if (_direction == Direction::HORIZONTAL) target.y = old.y;
  if (_direction == Direction::VERTICAL) target.x = old.x;
  if (target != old) setContentOffset(target, animated);
}

void ScrollView::setMinScale(float scale) {
  if (takesNumber(scale, "ScrollView::setMinScale")) _minScale = scale;
}

void ScrollView::setMaxScale(float scale) {
  if (takesNumber(scale, "ScrollView::setMaxScale")) _maxScale = scale;
}

float ScrollView::getZoomScale() { return _container ? _container->getScale() : 1.0f; }

// The test for an unchanged scale comes before clamping: with a maximum of 2, asking for 3 while
// at 2 still goes through and tells the delegate, though nothing moves.
void ScrollView::setZoomScale(float scale) {
  if (!_container || _container->getScale() == scale ||
      !takesNumber(scale, "ScrollView::setZoomScale", Infinity::CLAMPED))
    return;
  RefPtr<ScrollView> keep(this);
  scale = std::max(_minScale, std::min(_maxScale, scale));
  // Zoom about the centre of the view (or of the touches, while pinching).
  Vec2 centre = _touchLength == 0.0f ? Vec2(_viewSize.width / 2, _viewSize.height / 2) : _touchPoint;
  // Finds which container point lies under the centre, scales, then shifts the container to bring
  // that point back. For an unscaled view at the world origin, centre x 100, container at 0 and
  // scale 1 going to 2: the point lands at 200, so the shift is -100.
  const Vec2 world = convertToWorldSpace(centre);
  const Vec2 old = _container->convertToNodeSpace(world);
  _container->setScale(scale);
  const Vec2 moved = _container->convertToWorldSpace(old);
  // From a scale of 0 no point of the container stays put: it stays where it is.
  const Vec2 shift = moved.isFinite() ? world - moved : Vec2::ZERO;
  // The delegate hears of the zoom before the shift is applied; the scroll report follows from
  // setContentOffset.
  if (_delegate) _delegate->scrollViewDidZoom(this);
  setContentOffset(_container->getPosition() + shift);
}

void ScrollView::setZoomScale(float scale, bool animated) {
  if (animated) return setZoomScaleInDuration(scale, kBounceDuration);
  setZoomScale(scale);
}

void ScrollView::setZoomScaleInDuration(float scale, float duration) {
  if (!takesNumber(scale, "ScrollView::setZoomScaleInDuration", Infinity::CLAMPED)) return;
  // Without a positive duration there is nothing to step through, so the scale is applied at once.
  if (duration <= 0) return setZoomScale(scale);
  _animation.zoom = true;
  _animation.fromScale = getZoomScale();
  // Within the limits already, so that every step of the way is a number.
  _animation.toScale = std::max(_minScale, std::min(_maxScale, scale));
  _animation.duration = duration;
  _animation.elapsed = 0;
  if (Scheduler* scheduler = getScheduler())
    scheduler->schedule([this](float dt) { stepAnimation(dt); }, this, 0, !_running, kAnimateKey);
}

void ScrollView::updateTweenAction(float value, const std::string& key) {
  // Any other key is ignored.
  if (key == "zoomScale") setZoomScale(value);
}

// Reaches the container and its direct children, not the view itself, so a fling or animation of
// the view is not paused here.
void ScrollView::pause(Ref*) {
  if (!_container) return;
  _container->pause();
  for (Node* child : _container->getChildren()) child->pause();
}

void ScrollView::resume(Ref*) {
  if (!_container) return;
  for (Node* child : _container->getChildren()) child->resume();
  _container->resume();
}

// In world coordinates, so that touch locations and other nodes' boxes can be compared with it.
Rect ScrollView::getViewRect() { return boundsThrough(getNodeToWorldTransform(), _viewSize); }

// Tests overlap of the two boxes only; the node's visible flag plays no part.
bool ScrollView::isNodeVisible(Node* node) {
  if (!node) return false;
  const Rect view = getViewRect();
  const Rect box = boundsThrough(node->getNodeToWorldTransform(), node->getContentSize());
  return view.intersectsRect(box);
}

void ScrollView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!_visible) return;
  if (!_clippingToBounds || !renderer) return Layer::visit(renderer, parentTransform, parentFlags);
  // Built from the transform handed down by the parent, as the drawing is. The begin and end
  // commands share one global order and must enclose the visit, or the content would be drawn
  // unclipped.
  const Rect clip = boundsThrough(parentTransform * getNodeToParentTransform(), _viewSize);
  addScissorBegin(renderer, _globalZOrder, clip, this);
  Layer::visit(renderer, parentTransform, parentFlags);
  addScissorEnd(renderer, _globalZOrder, this);
}

// ---------------------------------------------------------------------------
// Touches: one drags, two pinch.

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
  if (!touch || !isVisible() || !hasVisibleParents() || !_touchEnabled) return false;
  // Once a drag has passed the threshold no further finger is taken, so a drag cannot turn into a
  // pinch halfway.
  if (_touches.size() > 2 || _touchMoved || !getViewRect().containsPoint(touch->getLocation())) return false;
  // A view without area takes no touch, though its bounds hold a line.
  if (!convertTouchToNodeSpace(touch).isFinite()) return false;
  if (!holdsTouch(touch)) _touches.emplace_back(touch);
  if (_touches.size() == 1) {
    _touchPoint = convertTouchToNodeSpace(touch);
    _touchMoved = false;
    _dragging = true;
    _scrollDistance = Vec2::ZERO;
    _touchLength = 0;
    // A finger put down catches a running fling: the callback is stopped and the last step
    // forgotten.
    _decelerating = false;
    if (Scheduler* scheduler = getScheduler()) scheduler->unschedule(kDecelerateKey, this);
  } else if (_touches.size() == 2) {
    // Fingers at (0, 0) and (60, 80) give a midpoint of (30, 40), the centre of the zoom, and a
    // length of 100. Without a container the length is 0, which keeps onTouchMoved from pinching.
    const Vec2 a = convertTouchToNodeSpace(_touches[0].get()), b = convertTouchToNodeSpace(_touches[1].get());
    _touchPoint = (a + b) * 0.5f;
    _touchLength = _container ? a.distance(b) : 0;
    _dragging = false;
  }
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
  if (!isVisible() || !holdsTouch(touch)) return;
  // After a pinch, the finger that remains does not drag, since only a first touch sets the
  // dragging flag.
  if (_touches.size() == 1 && _dragging) {
    const Vec2 point = convertTouchToNodeSpace(touch);
    if (!point.isFinite()) return;  // the view has lost its area
    Vec2 move = point - _touchPoint;
    // A small wobble is still a tap on what lies inside.
    if (!_touchMoved) {
      const float distance = _direction == Direction::HORIZONTAL ? std::fabs(move.x)
                             : _direction == Direction::VERTICAL ? std::fabs(move.y)
                                                                 : move.length();
      // Returning without updating the touch point lets small moves add up until they pass the
      // threshold.
      if (distance < kMoveThreshold) return;
      // The move that crosses the threshold scrolls nothing, so the content does not jump by that
      // distance. After a first move of 10, a further 3 scrolls by 3.
      move = Vec2::ZERO;
    }
    _touchMoved = true;
    _touchPoint = point;
    // Outside the view the content stands still, but the touch point has already been updated, so
    // nothing jumps when the finger comes back.
    if (!getViewRect().containsPoint(touch->getLocation())) return;
    if (_direction == Direction::HORIZONTAL) move.y = 0;
    if (_direction == Direction::VERTICAL) move.x = 0;
    // Kept as the step the fling repeats after release.
    _scrollDistance = move;
    setContentOffset(getContentOffset() + move);
  } else if (_touches.size() == 2 && !_dragging && _touchLength > 0) {
    const Vec2 a = convertTouchToNodeSpace(_touches[0].get()), b = convertTouchToNodeSpace(_touches[1].get());
    if (!a.isFinite() || !b.isFinite()) return;
    const float length = a.distance(b);
    // Each event scales by the change since the one before: fingers going from 100 to 150 apart
    // take a scale of 1 to 1.5. The old length must stay in place during this call, as a nonzero
    // length makes setZoomScale use the touch point as its centre.
    setZoomScale(getZoomScale() * length / _touchLength);
    _touchLength = length;
  }
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
  if (!holdsTouch(touch)) return;
  // The ending touch is still in the list here, so a size of 1 means the last finger is lifting.
  // After a drag it starts the fling; otherwise, as at the end of a pinch, the content just
  // settles.
  if (_touches.size() == 1 && _touchMoved) {
    _decelerating = true;
    if (Scheduler* scheduler = getScheduler())
      scheduler->schedule([this](float dt) { deaccelerateScrolling(dt); }, this, 0, !_running, kDecelerateKey);
  } else if (_touches.size() == 1) {
    relocateContainer(true);
  }
  forgetTouch(touch);
  if (_touches.empty()) {
    _dragging = false;
    _touchMoved = false;
    _touchLength = 0;
  }
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
  if (!holdsTouch(touch)) return;
  // A cancelled drag starts no fling; the content settles once no finger is left.
  forgetTouch(touch);
  if (_touches.empty()) {
    _dragging = false;
    _touchMoved = false;
    _touchLength = 0;
    relocateContainer(true);
  }
}

// The fling: the last move repeats, slower each frame, until it is slow or
// has gone past an edge; then the content settles back within bounds.
void ScrollView::deaccelerateScrolling(float) {
  // The delegate is told of each step and may release the view, which is still used afterwards.
  RefPtr<ScrollView> keep(this);
  if (_dragging || !_container) {
    if (Scheduler* scheduler = getScheduler()) scheduler->unschedule(kDecelerateKey, this);
    return;
  }
  Vec2 offset = getContentOffset() + _scrollDistance;
  if (!_bounceable) clampOffset(offset);
  _container->setPosition(offset);
  didScroll();
  // A step of 20 shrinks to 19, then 18.05, and drops to 1 or less after 59 frames, which ends the
  // fling if no edge does so first.
  _scrollDistance = _scrollDistance * kDeceleration;
  const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  // How far a fling may overshoot: a 200 by 100 view allows 25 units on each side. Without
  // bouncing the offset is already clamped, so only slowness ends the fling.
  const float margin = _bounceable ? std::min(_viewSize.width, _viewSize.height) / 4 : 0;
  const bool slow = std::fabs(_scrollDistance.x) <= 1 && std::fabs(_scrollDistance.y) <= 1;
  const bool past =
      offset.x < lo.x - margin || offset.x > hi.x + margin || offset.y < lo.y - margin || offset.y > hi.y + margin;
  if (slow || past) {
    _decelerating = false;
    if (Scheduler* scheduler = getScheduler()) scheduler->unschedule(kDecelerateKey, this);
    relocateContainer(true);
  }
}

}  // namespace extension
}  // namespace mirel2d
