/*
 * Scrolls content by moving an inner container behind a view that clips. Touches come in through
 * the view's own handlers or, from child widgets, through interceptTouchEvent(); trackDragMove()
 * decides whether this view or one around it gets the drag. A drag moves the container through
 * scrollChildren(), and a release may start an auto-scroll for glide or bounce, which update()
 * advances frame by frame. Both end in moveContainerTo(), which refreshes bars and edge flags
 * before it reports the move. Container positions run from a negative minimum (top, right) up to
 * zero (bottom, left). Listeners run in the middle of these steps and may start, stop or drop
 * things, so state is set before an event and tested again after it.
 */
#include "ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include <typeinfo>

#include "2d/DrawNode.h"
#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "event/Touch.h"
#include "ui/UIScale9Sprite.h"

namespace mirel2d {
namespace ui {

namespace {

// Seconds, as passed to startAutoScroll().
constexpr float kBounceBackDuration = 1.0f;
constexpr float kInertiaMovementFactor = 0.7f;
// Used twice while braking: time is divided by it, so it runs twenty times faster, and the
// remaining path is multiplied by it.
constexpr float kOutOfBoundaryBrakingFactor = 0.05f;
// The release velocity is averaged over this many latest moves, so the start of a long drag does
// not count.
constexpr size_t kTouchMovesKept = 5;
constexpr float kBarFadeTime = 0.2f;
// Far above the container, which is added at 1, so the bars are drawn over the content.
constexpr int kScrollBarZOrder = 1 << 20;
constexpr float kEdgeEpsilon = 0.001f;

// Nodes looked at, at most, to tell where one child of a scroll view draws;
// a larger child is simply visited.
constexpr int kDrawnBoundsLookLimit = 32;

// How far past its box a node of a kind that keeps to its box may draw
// (in its own space), or a negative value for a node that may draw anywhere
// (a draw node, particles, a custom GL node, a sprite with a shader of its
// own, a label whose text may overflow its set dimensions, or any kind not
// known here).
float draw_margin(const Node* node) {
  // Exact types are compared here because an unknown subclass of Node may draw something itself.
  // The casts further down accept subclasses too.
  const std::type_info& type = typeid(*node);
  if (type == typeid(Node) || type == typeid(ProtectedNode) || type == typeid(Scene)) return 0;  // draw nothing
  if (dynamic_cast<const Widget*>(node) || dynamic_cast<const Layer*>(node) || dynamic_cast<const Scale9Sprite*>(node))
    return 0;  // what they show is children of theirs, or fills their box
  if (dynamic_cast<const Sprite*>(node)) return node->getGLProgramState() || node->getGLProgram() ? -1 : 0;
  if (const auto* label = dynamic_cast<const Label*>(node)) {
    // Sized by its text, so only its effects (and slanted letters) stick out.
    if (label->getDimensions().width > 0 || label->getDimensions().height > 0) return -1;
    // An outline of 2, a shadow at (3, -3) with blur 1 and a height of 20 give 2 + 3 + 3 + 1 + 5 =
    // 14. The sum is generous and applied on all four sides.
    const Size shadow = label->isShadowEnabled() ? label->getShadowOffset() : Size();
    const float blur = label->isShadowEnabled() ? label->getShadowBlurRadius() : 0.0f;
    return std::max(0, label->getOutlineSize()) + std::fabs(shadow.width) + std::fabs(shadow.height) + blur +
           label->getContentSize().height / 4;
  }
  return -1;
}

// Where node and everything below it draw, in the space that parentToView
// maps the node's parent's space to; false when that is not known (or would
// take more than *budget nodes to find out).
bool drawn_bounds(const Node* node, const AffineTransform& parentToView, Rect* out, int* budget) {
  // The counter is shared by the whole recursion, so it limits the nodes of the subtree and not
  // its depth: from 32, the 33rd node gives up.
  if (--*budget < 0) return false;
  const float margin = draw_margin(node);
  // Written as a negation so that a NaN margin counts as unknown too.
  if (!(margin >= 0)) return false;
  // Needed for the children only; the node's own bounding box is already in its parent's space and
  // is mapped by parentToView alone.
  const AffineTransform toView = node->getNodeToParentAffineTransform().concat(parentToView);
  Rect own = node->getBoundingBox();
  if (margin > 0) {
    // The margin is in the node's own space, so the larger scale carries it into the parent's: 14
    // at scales 2 and 1 becomes 28.
    const float m = margin * std::max(std::fabs(node->getScaleX()), std::fabs(node->getScaleY()));
    own = Rect(own.x - m, own.y - m, own.width + 2 * m, own.height + 2 * m);
  }
  Rect drawn = parentToView.apply(own);
  const auto* widget = dynamic_cast<const Widget*>(node);
  // Children of a clipping widget cannot show outside its box, so the box is enough and their
  // nodes cost no budget.
  if (!(widget && widget->clipsChildren())) {
    auto add = [&](const std::vector<Node*>& children) {
      for (const Node* child : children) {
        if (!child->isVisible()) continue;
        Rect below;
        // One unknown descendant makes the whole answer unknown, and *out is then left unwritten.
        if (!drawn_bounds(child, toView, &below, budget)) return false;
        drawn = drawn.unionWithRect(below);
      }
      return true;
    };
    if (!add(node->getChildren())) return false;
    const auto* protectedNode = dynamic_cast<const ProtectedNode*>(node);
    if (protectedNode && !add(protectedNode->getProtectedChildren())) return false;
  }
  *out = drawn;
  return true;
}

// The container that moves. While its view clips, it visits only the
// children that draw into the view, so long lists cost what is visible; a
// child that may draw outside its box (a draw node of size 0, particles) is
// culled by what it draws where that is known, else always visited.
class ScrollContainer : public Layout {
 public:
  MX_UI_CREATE(ScrollContainer)

  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override {
    auto* view = dynamic_cast<ScrollView*>(getParent());
    Rect shown;
    // Culling needs a clipping scroll view as parent and a simple placement; otherwise everything
    // is visited the ordinary way.
    if (!_visible || !view || !view->isClippingEnabled() || !viewRectInOwnSpace(view, &shown)) {
      Layout::visit(renderer, parentTransform, parentFlags);
      return;
    }
    // The layout has to run before the culling, which measures the children where the layout puts
    // them.
    if (isLayoutDirty()) doLayout();
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    const Mat4 modelView = _modelViewTransform;
    // The two loops below split the list at local z-order 0 and depend on this order.
    sortAllChildren();
    std::vector<Node*> visible;
    for (Node* child : _children) {
      if (child->getParent() != this) continue;
      Rect drawn;
      // A fresh budget per child, so one large child cannot use up that of the next.
      int budget = kDrawnBoundsLookLimit;
      // With the identity transform the bounds come out in the container's own space, the same one
      // as shown. A child whose bounds are unknown is kept.
      if (!drawn_bounds(child, AffineTransform::IDENTITY, &drawn, &budget) || drawn.intersectsRect(shown))
        visible.push_back(child);
    }
    // Visiting runs the children's own code, which may remove siblings; these references keep the
    // collected pointers valid until the loops are done.
    for (Node* child : visible) child->retain();
    size_t i = 0;
    // Children with negative z-order go under the container's own drawing, the rest over it.
    for (; i < visible.size() && visible[i]->getLocalZOrder() < 0; ++i) visible[i]->visit(renderer, modelView, flags);
    draw(renderer, modelView, flags);
    for (; i < visible.size(); ++i) visible[i]->visit(renderer, modelView, flags);
    for (Node* child : visible) child->release();
  }

 private:
  // Only a plain placement (no rotation, positive scale) is culled.
  bool viewRectInOwnSpace(const ScrollView* view, Rect* out) const {
    if (getRotationSkewX() != 0 || getRotationSkewY() != 0 || getSkewX() != 0 || getSkewY() != 0) return false;
    const float sx = getScaleX(), sy = getScaleY();
    // The negated tests turn away NaN scales as well. Protected children are not in the list that
    // visit() culls, so a container that has some takes the ordinary way.
    if (!(sx > 0) || !(sy > 0) || !_protectedChildren.empty()) return false;
    // The container's lower left corner in the view. With anchor zero, scale 1, position (0, -300)
    // and a view of 200 x 100, the visible part is (0, 300, 200, 100).
    const Vec2 origin =
        getPosition() - Vec2(_anchorPoint.x * _contentSize.width * sx, _anchorPoint.y * _contentSize.height * sy);
    const Size& size = view->getContentSize();
    *out = Rect(-origin.x / sx, -origin.y / sy, size.width / sx, size.height / sy);
    return true;
  }
};

// One axis of a drag step with bounce on: free within the bounds, resisted
// beyond them, more the further out; moving back in is free.
float resisted_move(float pos, float delta, float lo, float hi, float extent) {
  // The step is split at the bound. With pos = -5, delta = 20, hi = 0 and extent = 100, the first
  // 5 are free and the other 15 are halved, so the result is 12.5 and the position 7.5. From there
  // the overshoot lowers the factor to 50 / 107.5, so a further 10 moves about 4.65. With no delta
  // the result is zero.
  const float end = pos + delta;
  const float freeEnd = delta > 0 ? std::min(end, std::max(pos, hi)) : std::max(end, std::min(pos, lo));
  const float beyond = end - freeEnd;
  const float overshoot = delta > 0 ? std::max(0.0f, freeEnd - hi) : std::max(0.0f, lo - freeEnd);
  const float factor = extent > 0 ? 0.5f * extent / (extent + overshoot) : 0.5f;
  return freeEnd + beyond * factor - pos;
}

bool near_zero(const Vec2& v) { return std::fabs(v.x) < kEdgeEpsilon && std::fabs(v.y) < kEdgeEpsilon; }

}  // namespace

// ---------------------------------------------------------------------------
// ScrollView

ScrollView::ScrollView() {
  _clippingEnabled = true;
  // Made here, so a view bound by a script constructor (no init) has its content too.
  _innerContainer = ScrollContainer::create();
  if (_innerContainer) {
    // The bounds below take the container's position to be its lower left corner, which holds for
    // a zero anchor.
    _innerContainer->setAnchorPoint(Vec2::ZERO);
    // A protected child, because addChild() on the view is redirected into the container.
    addProtectedChild(_innerContainer, 1);
  }
}

ScrollView::~ScrollView() = default;

bool ScrollView::init() {
  if (!Layout::init() || !_innerContainer) return false;
  setTouchEnabled(true);
  _innerContainer->setContentSize(_contentSize);
  rebuildScrollBars();
  // Records the edges at which the view starts. Nothing is moving yet, so no event is sent.
  updateEdges();
  return true;
}

void ScrollView::onEnter() {
  Layout::onEnter();
  scheduleUpdate();
}

void ScrollView::onExit() {
  // Whatever was moving stops here, silently: nothing fires for a view that left.
  unscheduleUpdate();
  // Cleared before the base call, so a touch that ends from there on finds _touching false and
  // starts no bounce or glide.
  _autoScrolling = false;
  _touching = false;
  _dragging = false;
  _scrolling = false;
  Layout::onExit();
}

void ScrollView::update(float dt) {
  // Listeners called further down may drop the last outside reference; this one keeps the object
  // alive until the method returns. The other methods that hold such a reference do it for the
  // same reason.
  RefPtr<ScrollView> keep(this);
  Layout::update(dt);
  // Drag timing is measured on this clock, so it advances in steps of a frame.
  _clock += dt;
  ensureContentLaidOut();
  if (_autoScrolling) processAutoScrolling(dt);
  if (_verticalBar) _verticalBar->update(dt);
  if (_horizontalBar) _horizontalBar->update(dt);
}

void ScrollView::setDirection(Direction direction) {
  _direction = direction;
  // The direction decides which bars exist and which edges count, so both are worked out again.
  rebuildScrollBars();
  updateEdges();
}

// --- container ---

void ScrollView::setLayoutType(Type type) {
  if (_innerContainer) _innerContainer->setLayoutType(type);
}

Layout::Type ScrollView::getLayoutType() const {
  return _innerContainer ? _innerContainer->getLayoutType() : Layout::getLayoutType();
}

void ScrollView::forceDoLayout() {
  RefPtr<ScrollView> keep(this);
  Layout::forceDoLayout();
  if (_innerContainer) _innerContainer->forceDoLayout();
}

void ScrollView::setInnerContainerSize(const Size& size) {
  if (!_innerContainer) return;
  Size fitted = size;
  // The container is never smaller than the view. The negated comparison also replaces a NaN.
  if (!(fitted.width >= _contentSize.width)) fitted.width = _contentSize.width;
  if (!(fitted.height >= _contentSize.height)) fitted.height = _contentSize.height;
  const Size old = _innerContainer->getContentSize();
  Vec2 pos = _innerContainer->getPosition();
  _innerContainer->setContentSize(fitted);
  // The content's top edge stays where it was, then the whole is kept inside.
  pos.y -= fitted.height - old.height;
  // Must follow setContentSize(), since the bounds depend on the new size. In a view 100 high,
  // content grown from 300 to 400 at y = -200 moves to -300, which still shows its top.
  pos += getHowMuchOutOfBoundary(pos - _innerContainer->getPosition());
  moveContainerTo(pos);
  // moveContainerTo() does nothing when the position stays the same, but the new size still
  // changes edges and bars, so they are refreshed here in any case.
  updateEdges();
  updateScrollBars(getHowMuchOutOfBoundary());
}

const Size& ScrollView::getInnerContainerSize() const {
  static const Size none;
  return _innerContainer ? _innerContainer->getContentSize() : none;
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
  Vec2 pos = position;
  // With bounce on a position outside the bounds is accepted as it is.
  if (!_bounceEnabled) pos += getHowMuchOutOfBoundary(pos - getInnerContainerPosition());
  moveContainerTo(pos);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
  return _innerContainer ? _innerContainer->getPosition() : Vec2::ZERO;
}

// A view of 100 x 100 over content of 100 x 300 gives (0, -200): y = -200 shows the top of the
// content and y = 0 its bottom. The limit of zero covers content smaller than the view.
Vec2 ScrollView::getMinContainerPosition() const {
  const Size& inner = getInnerContainerSize();
  return Vec2(std::min(0.0f, _contentSize.width - inner.width), std::min(0.0f, _contentSize.height - inner.height));
}

Vec2 ScrollView::getMaxContainerPosition() const { return Vec2::ZERO; }

// Returns the correction that brings the container back inside after adding addition, or zero if
// it is inside. With a minimum y of -200, a position of -210 gives +10, so a positive y means the
// content was pulled past its top.
Vec2 ScrollView::getHowMuchOutOfBoundary(const Vec2& addition) const {
  const Vec2 pos = getInnerContainerPosition() + addition;
  const Vec2 lo = getMinContainerPosition(), hi = getMaxContainerPosition();
  Vec2 out;
  if (pos.x > hi.x) out.x = hi.x - pos.x;
  if (pos.x < lo.x) out.x = lo.x - pos.x;
  if (pos.y > hi.y) out.y = hi.y - pos.y;
  if (pos.y < lo.y) out.y = lo.y - pos.y;
  return out;
}

Vec2 ScrollView::flattenVectorByDirection(const Vec2& v) const {
  return Vec2(isHorizontal() ? v.x : 0.0f, isVertical() ? v.y : 0.0f);
}

void ScrollView::onSizeChanged() {
  Layout::onSizeChanged();
  if (!_innerContainer) return;
  // Passing the present size through the setter enlarges a container that is now smaller than the
  // view and pulls its position into the new bounds.
  setInnerContainerSize(_innerContainer->getContentSize());
  rebuildScrollBars();
}

// Returns true only if the container moved, which callers use to decide about SCROLLING. Positions
// that are not finite are refused, since they would spoil later steps. Edge events go out before
// CONTAINER_MOVED, and SCROLLING follows both.
bool ScrollView::moveContainerTo(const Vec2& position) {
  if (!_innerContainer || position == _innerContainer->getPosition()) return false;
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return false;
  RefPtr<ScrollView> keep(this);
  _innerContainer->setPosition(position);
  updateScrollBars(getHowMuchOutOfBoundary());
  updateEdges();
  onContainerMoved();
  dispatchEvent(EventType::CONTAINER_MOVED);
  return true;
}

void ScrollView::updateEdges() {
  if (!_innerContainer) return;
  const Vec2 pos = getInnerContainerPosition();
  const Vec2 lo = getMinContainerPosition(), hi = getMaxContainerPosition();
  const bool now[4] = {isVertical() && pos.y <= lo.y + kEdgeEpsilon, isVertical() && pos.y >= hi.y - kEdgeEpsilon,
                       isHorizontal() && pos.x >= hi.x - kEdgeEpsilon, isHorizontal() && pos.x <= lo.x + kEdgeEpsilon};
  static const EventType arrivals[4] = {EventType::SCROLL_TO_TOP, EventType::SCROLL_TO_BOTTOM,
                                        EventType::SCROLL_TO_LEFT, EventType::SCROLL_TO_RIGHT};
  bool fire[4];
  for (int i = 0; i < 4; ++i) {
    // An event belongs to the step onto an edge, not to staying there. The flags are all stored
    // before the first dispatch, because a listener may move the container and come back into this
    // method.
    fire[i] = now[i] && !_atEdge[i];
    _atEdge[i] = now[i];
  }
  // Only motion arrives at an edge; a view whose content fits sits at all of them.
  if (!_scrolling && !_autoScrolling) return;
  for (int i = 0; i < 4; ++i) {
    if (fire[i]) dispatchEvent(arrivals[i]);
  }
}

void ScrollView::dispatchEvent(EventType type) {
  if (!_eventCallback) return;
  RefPtr<ScrollView> keep(this);
  // Called through a copy, since the listener may replace or clear _eventCallback while it runs.
  ScrollViewCallback callback = _eventCallback;
  callback(this, type);
}

// --- children live in the container ---

void ScrollView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }
void ScrollView::addChild(Node* child, int localZOrder) {
  if (_innerContainer) _innerContainer->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
  if (_innerContainer) _innerContainer->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  if (_innerContainer) _innerContainer->addChild(child, localZOrder, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
  if (_innerContainer) _innerContainer->removeChild(child, cleanup);
}
void ScrollView::removeAllChildren() { removeAllChildrenWithCleanup(true); }
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
  if (_innerContainer) _innerContainer->removeAllChildrenWithCleanup(cleanup);
}
// Looks in the container, so the scroll bars, protected children of the view, are not found here.
Node* ScrollView::getChildByTag(int tag) const {
  return _innerContainer ? _innerContainer->getChildByTag(tag) : nullptr;
}
Node* ScrollView::getChildByName(const std::string& name) const {
  return _innerContainer ? _innerContainer->getChildByName(name) : nullptr;
}

// --- auto-scroll ---

void ScrollView::startAutoScrollToDestination(const Vec2& destination, float timeInSec, bool attenuated) {
  startAutoScroll(destination - getInnerContainerPosition(), timeInSec, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& delta, float timeInSec, bool attenuated) {
  // The scroll that is replaced reports its end before the state of the new one is written.
  if (_autoScrolling) stopAutoScroll();
  // Movement along an axis that does not scroll is dropped.
  const Vec2 move = flattenVectorByDirection(delta);
  if (!std::isfinite(move.x) || !std::isfinite(move.y) || !std::isfinite(timeInSec)) return;
  _autoScrolling = true;
  _autoScrollStartPosition = getInnerContainerPosition();
  _autoScrollTargetDelta = move;
  _autoScrollAttenuate = attenuated;
  _autoScrollTotalTime = timeInSec;
  _autoScrollAccumulatedTime = 0;
  _autoScrollBraking = false;
  // A scroll that starts outside the bounds is on its way back and must not be braked.
  _autoScrollIsBounceBack = !near_zero(getHowMuchOutOfBoundary());
  // Without a duration the move is finished inside this call, including its events.
  if (timeInSec <= 0) processAutoScrolling(0);
}

void ScrollView::processAutoScrolling(float dt) {
  RefPtr<ScrollView> keep(this);
  // Past an edge (not on the way back from one) time runs faster and the path shrinks.
  if (_bounceEnabled && !_autoScrollBraking && !_autoScrollIsBounceBack && !near_zero(getHowMuchOutOfBoundary())) {
    _autoScrollBraking = true;
    // The path is shortened from here on, so the point where braking began has to be kept.
    _autoScrollBrakingStartPosition = getInnerContainerPosition();
  }
  const float brakingFactor = _autoScrollBraking ? kOutOfBoundaryBrakingFactor : 1.0f;
  // While braking, a frame of 0.016 s counts as 0.32 s.
  _autoScrollAccumulatedTime += dt / brakingFactor;
  float percentage =
      _autoScrollTotalTime > 0 ? std::min(1.0f, _autoScrollAccumulatedTime / _autoScrollTotalTime) : 1.0f;
  if (_autoScrollAttenuate) {
    // Fast at first, then slowing: after half the time, (-0.5)^5 + 1 = 0.97 of the way is done.
    const float p = percentage - 1;
    percentage = p * p * p * p * p + 1;
  }
  // The whole way is always the end, whatever the epsilon.
  bool reachedEnd = percentage >= 1 || std::fabs(percentage - 1) <= _autoScrollStopEpsilon;
  Vec2 next = _autoScrollStartPosition + _autoScrollTargetDelta * (reachedEnd ? 1.0f : percentage);
  if (_bounceEnabled) {
    // Just the part after the braking point shrinks. If that point is y = 10 and the plain path
    // says 50, the container goes to 10 + 40 * 0.05 = 12.
    if (_autoScrollBraking)
      next = _autoScrollBrakingStartPosition + (next - _autoScrollBrakingStartPosition) * brakingFactor;
  } else {
    // Without bounce the scroll stops at the bound it hits, even if time is left.
    const Vec2 out = getHowMuchOutOfBoundary(next - getInnerContainerPosition());
    if (!near_zero(out)) {
      next += out;
      reachedEnd = true;
    }
  }
  if (moveContainerTo(next)) dispatchEvent(EventType::SCROLLING);
  // A listener may have stopped the scroll during the move; that already sent AUTOSCROLL_ENDED, so
  // it must not go out again.
  if (!reachedEnd || !_autoScrolling) return;
  // Cleared before the event, so the test after it can tell whether the listener started a new
  // scroll.
  _autoScrolling = false;
  dispatchEvent(EventType::AUTOSCROLL_ENDED);
  // A listener may have started another scroll, or the view may have left.
  if (_autoScrolling || _touching) return;
  // A glide that ended outside the bounds goes on as a bounce, and SCROLLING_ENDED waits until
  // that is over.
  if (startBounceBackIfNeeded()) return;
  // This call may start another scroll, hence the second look at _autoScrolling.
  onMotionEnded();
  if (!_autoScrolling) endScrolling();
}

void ScrollView::stopAutoScroll() {
  if (!_autoScrolling) return;
  // _scrolling is left alone, so a finger that catches gliding content and drags on continues the
  // same scroll without a second SCROLLING_BEGAN.
  _autoScrolling = false;
  dispatchEvent(EventType::AUTOSCROLL_ENDED);
}

bool ScrollView::startBounceBackIfNeeded() {
  if (!_bounceEnabled) return false;
  // The correction itself is the path back. With a minimum y of -200 and the container at -210,
  // BOUNCE_TOP is sent and the container scrolls by +10.
  const Vec2 out = flattenVectorByDirection(getHowMuchOutOfBoundary());
  if (near_zero(out)) return false;
  if (out.y > 0) dispatchEvent(EventType::BOUNCE_TOP);
  if (out.y < 0) dispatchEvent(EventType::BOUNCE_BOTTOM);
  if (out.x < 0) dispatchEvent(EventType::BOUNCE_LEFT);
  if (out.x > 0) dispatchEvent(EventType::BOUNCE_RIGHT);
  startAutoScroll(out, kBounceBackDuration, true);
  return true;
}

void ScrollView::startAttenuatingAutoScroll(const Vec2& delta, const Vec2& initialVelocity) {
  // Faster flings glide longer, up to five seconds.
  const float time = std::min(5.0f, std::sqrt(std::sqrt(initialVelocity.length() / 5.0f)));
  startAutoScroll(delta, time, true);
}

void ScrollView::jumpToDestination(const Vec2& destination) {
  stopAutoScroll();
  Vec2 pos = destination;
  // Jumps are kept within the bounds even with bounce on, unlike setInnerContainerPosition().
  pos += getHowMuchOutOfBoundary(pos - getInnerContainerPosition());
  moveContainerTo(pos);
}

void ScrollView::endScrolling() {
  // Makes the end event go out once per scroll, and not at all for a touch that moved nothing.
  if (!_scrolling) return;
  _scrolling = false;
  dispatchEvent(EventType::SCROLLING_ENDED);
}

// --- the scroll and jump family ---

namespace {
// std::clamp would let a NaN through, so values that are not finite count as 0.
float clamp_percent(float percent) { return std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f; }
}  // namespace

// Defines a scrollTo and a jumpTo method from one pair of expressions, which may use lo and pos;
// the void casts quiet the warning where one of them is not used. The layout is brought up to date
// first because lo depends on the content's size.
#define MX_SCROLL_TO(name, xExpr, yExpr)                                          \
  void ScrollView::scrollTo##name(float timeInSec, bool attenuated) {             \
    ensureContentLaidOut();                                                       \
    const Vec2 lo = getMinContainerPosition(), pos = getInnerContainerPosition(); \
    (void)lo;                                                                     \
    (void)pos;                                                                    \
    startAutoScrollToDestination(Vec2(xExpr, yExpr), timeInSec, attenuated);      \
  }                                                                               \
  void ScrollView::jumpTo##name() {                                               \
    ensureContentLaidOut();                                                       \
    const Vec2 lo = getMinContainerPosition(), pos = getInnerContainerPosition(); \
    (void)lo;                                                                     \
    (void)pos;                                                                    \
    jumpToDestination(Vec2(xExpr, yExpr));                                        \
  }
// The top and the right lie at the minimum, the bottom and the left at zero. One-axis variants
// pass pos for the other axis to leave it where it is.
MX_SCROLL_TO(Bottom, pos.x, 0.0f)
MX_SCROLL_TO(Top, pos.x, lo.y)
MX_SCROLL_TO(Left, 0.0f, pos.y)
MX_SCROLL_TO(Right, lo.x, pos.y)
MX_SCROLL_TO(TopLeft, 0.0f, lo.y)
MX_SCROLL_TO(TopRight, lo.x, lo.y)
MX_SCROLL_TO(BottomLeft, 0.0f, 0.0f)
MX_SCROLL_TO(BottomRight, lo.x, 0.0f)
#undef MX_SCROLL_TO

void ScrollView::scrollToPercentVertical(float percent, float timeInSec, bool attenuated) {
  ensureContentLaidOut();
  // 0 percent is the top and 100 the bottom, so the percentage is reversed: with a minimum of
  // -200, 25 percent gives -150.
  const float y = getMinContainerPosition().y * (1 - clamp_percent(percent) / 100);
  startAutoScrollToDestination(Vec2(getInnerContainerPosition().x, y), timeInSec, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated) {
  ensureContentLaidOut();
  // Not reversed, since 0 percent is the left edge at x = 0: with a minimum of -200, 25 percent
  // gives -50.
  const float x = getMinContainerPosition().x * clamp_percent(percent) / 100;
  startAutoScrollToDestination(Vec2(x, getInnerContainerPosition().y), timeInSec, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated) {
  if (_direction != Direction::BOTH) return;
  ensureContentLaidOut();
  const Vec2 lo = getMinContainerPosition();
  const Vec2 destination(lo.x * clamp_percent(percent.x) / 100, lo.y * (1 - clamp_percent(percent.y) / 100));
  startAutoScrollToDestination(destination, timeInSec, attenuated);
}

void ScrollView::jumpToPercentVertical(float percent) {
  ensureContentLaidOut();
  jumpToDestination(
      Vec2(getInnerContainerPosition().x, getMinContainerPosition().y * (1 - clamp_percent(percent) / 100)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  ensureContentLaidOut();
  jumpToDestination(Vec2(getMinContainerPosition().x * clamp_percent(percent) / 100, getInnerContainerPosition().y));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
  if (_direction != Direction::BOTH) return;
  ensureContentLaidOut();
  const Vec2 lo = getMinContainerPosition();
  jumpToDestination(Vec2(lo.x * clamp_percent(percent.x) / 100, lo.y * (1 - clamp_percent(percent.y) / 100)));
}

// --- touches ---

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
  RefPtr<ScrollView> keep(this);
  const bool taken = Layout::onTouchBegan(touch, event);
  // A press is recorded only for a touch the base class accepted; the move and release handlers
  // rely on _touching from here.
  if (taken) handlePressLogic(touch);
  return taken;
}

// The result of trackDragMove() is not needed here, because propagateTouchEvent() looks at
// _dragging itself.
void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  RefPtr<ScrollView> keep(this);
  // Decided before the move goes up: a drag this view takes stays its own.
  if (touch && _touching) trackDragMove(this, touch, _propagateTouchEvents);
  Layout::onTouchMoved(touch, event);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
  RefPtr<ScrollView> keep(this);
  // The base call comes first, while _dragging is still set, because propagateTouchEvent() tests
  // it and handleReleaseLogic() clears it.
  Layout::onTouchEnded(touch, event);
  if (_touching) handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
  RefPtr<ScrollView> keep(this);
  Layout::onTouchCancelled(touch, event);
  if (_touching) handleReleaseLogic(touch);
}

void ScrollView::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  // The views around were told the touch ended (canceled) when this view took its drag.
  if (sender == this && _dragging && event != TouchEventType::BEGAN) return;
  Layout::propagateTouchEvent(event, sender, touch);
}

// Handles touches that began on a widget inside the view. They are passed further out until this
// view takes the drag; from then on the views around hear no more of them.
void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  if (!_touchEnabled || !touch || !sender || _direction == Direction::NONE) {
    Layout::interceptTouchEvent(event, sender, touch);
    return;
  }
  RefPtr<ScrollView> keep(this);
  switch (event) {
    case TouchEventType::BEGAN:
      handlePressLogic(touch);
      // The views around may be handed the drag later.
      Layout::interceptTouchEvent(event, sender, touch);
      break;
    case TouchEventType::MOVED:
      if (trackDragMove(sender, touch, true)) Layout::interceptTouchEvent(event, sender, touch);
      break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED: {
      // Remembered now, since handleReleaseLogic() resets _dragging before the last test.
      const bool took = _dragging;
      if (_dragging && sender != this) sender->setHighlighted(false);
      if (_touching) handleReleaseLogic(touch);
      if (!took) Layout::interceptTouchEvent(event, sender, touch);
      break;
    }
  }
}

bool ScrollView::runsAlong(const Vec2& offset) const {
  switch (_direction) {
    case Direction::VERTICAL:
      // A tie counts as along, so an exact diagonal belongs to this view in either direction.
      return std::fabs(offset.y) >= std::fabs(offset.x);
    case Direction::HORIZONTAL:
      return std::fabs(offset.x) >= std::fabs(offset.y);
    case Direction::BOTH:
      return true;
    case Direction::NONE:
      break;
  }
  return false;
}

// Finds the nearest ancestor that could take a drag itself; views with touch off or without a
// direction are passed over.
ScrollView* ScrollView::enclosingScrollView() const {
  for (Node* n = _parent; n; n = n->getParent()) {
    auto* view = dynamic_cast<ScrollView*>(n);
    if (view && view->isTouchEnabled() && view->getDirection() != Direction::NONE) return view;
  }
  return nullptr;
}

// Returns true while the views around should still hear the moves and false once this view owns
// the drag. enclosingViewsHeard tells whether they are being told of this touch at all; if not,
// the view does not count as nested.
bool ScrollView::trackDragMove(Widget* sender, Touch* touch, bool enclosingViewsHeard) {
  // Not (or no longer) this view's touch: the views around decide.
  if (!_touching) return true;
  if (_dragging) {
    // The child under the finger loses the touch (it ends canceled, no click).
    if (sender != this) sender->setHighlighted(false);
    handleMoveLogic(touch);
    return false;
  }
  const bool nested = enclosingViewsHeard && enclosingScrollView();
  // A view alone takes its own touch at the first move; a child's touch, or any
  // touch of a nested view, once the finger has gone far enough to tell a drag.
  const float threshold = sender == this && !nested ? 0.0f : _childFocusCancelOffset;
  if ((sender->getTouchBeganPosition() - touch->getLocation()).length() <= threshold) {
    // The last position follows the finger below the threshold too, so the content does not jump
    // by that distance when the drag is taken.
    _touchLastPosition = convertToNodeSpace(touch->getLocation());
    return true;
  }
  if (nested && !runsAlong(convertToNodeSpace(touch->getLocation()) - _touchBeganPosition)) {
    // Across this view: the view around takes it from here; this one settles as released.
    handleReleaseLogic(touch);
    // The release cleared _touching, so later moves of this touch leave at the first test.
    return true;
  }
  _dragging = true;
  if (sender != this) sender->setHighlighted(false);
  // The views around saw the touch begin and have to let go of it. The base version is called
  // directly, since this class's own would treat CANCELED as a release of the drag just taken.
  if (enclosingViewsHeard) Layout::interceptTouchEvent(TouchEventType::CANCELED, sender, touch);
  handleMoveLogic(touch);
  return false;
}

void ScrollView::handlePressLogic(Touch* touch) {
  // The finger catches moving content.
  stopAutoScroll();
  _touching = true;
  _dragging = false;
  // Kept in the view's own space, so drag distances fit the container's position when the view is
  // scaled.
  _touchBeganPosition = _touchLastPosition = convertToNodeSpace(touch->getLocation());
  _touchMoveDeltas.clear();
  _touchMoveTimes.clear();
  _touchMoveTime = _clock;
  if (_verticalBar) _verticalBar->onTouchBegan();
  if (_horizontalBar) _horizontalBar->onTouchBegan();
}

void ScrollView::handleMoveLogic(Touch* touch) {
  const Vec2 p = convertToNodeSpace(touch->getLocation());
  const Vec2 delta = flattenVectorByDirection(p - _touchLastPosition);
  // Stored before the early return, so a move across the scroll direction is not added to the next
  // one.
  _touchLastPosition = p;
  if (delta == Vec2::ZERO || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
  // The scroll begins with the first real movement and not with the press, so a tap sends no such
  // event.
  if (!_scrolling) {
    _scrolling = true;
    dispatchEvent(EventType::SCROLLING_BEGAN);
  }
  // Distances and times are parallel lists; the oldest entry has to leave both together.
  if (_touchMoveDeltas.size() >= kTouchMovesKept) {
    _touchMoveDeltas.erase(_touchMoveDeltas.begin());
    _touchMoveTimes.erase(_touchMoveTimes.begin());
  }
  _touchMoveDeltas.push_back(delta);
  // The time since the previous move, or since the press for the first one.
  _touchMoveTimes.push_back(static_cast<float>(_clock - _touchMoveTime));
  _touchMoveTime = _clock;
  scrollChildren(delta);
}

void ScrollView::scrollChildren(const Vec2& delta) {
  const Vec2 pos = getInnerContainerPosition();
  Vec2 real = delta;
  if (_bounceEnabled) {
    const Vec2 lo = getMinContainerPosition(), hi = getMaxContainerPosition();
    real.x = resisted_move(pos.x, delta.x, lo.x, hi.x, _contentSize.width);
    real.y = resisted_move(pos.y, delta.y, lo.y, hi.y, _contentSize.height);
  } else {
    // Without bounce the step is cut so that it ends exactly on the bound.
    real += getHowMuchOutOfBoundary(real);
  }
  if (moveContainerTo(pos + flattenVectorByDirection(real))) dispatchEvent(EventType::SCROLLING);
}

Vec2 ScrollView::calculateTouchMoveVelocity() const {
  float totalTime = 0;
  for (float t : _touchMoveTimes) totalTime += t;
  // A pause before the release counts as time without movement.
  totalTime += static_cast<float>(_clock - _touchMoveTime);
  // A drag that took too long, or that rested before the release, has no velocity and so no glide.
  // The test for zero time also protects the division. Five moves of 10 in 0.1 s together give 500
  // per second.
  if (_touchMoveDeltas.empty() || totalTime <= 0 || totalTime >= _touchTotalTimeThreshold) return Vec2::ZERO;
  Vec2 total;
  for (const Vec2& d : _touchMoveDeltas) total += d;
  return total / totalTime;
}

void ScrollView::handleReleaseLogic(Touch*) {
  RefPtr<ScrollView> keep(this);
  _touching = false;
  if (_verticalBar) _verticalBar->onTouchEnded();
  if (_horizontalBar) _horizontalBar->onTouchEnded();
  // The bounce is tried first, so content already outside its bounds returns instead of gliding
  // further out. _dragging is still needed here and is cleared afterwards.
  if (!startBounceBackIfNeeded() && _inertiaScrollEnabled && _dragging) {
    const Vec2 velocity = flattenVectorByDirection(calculateTouchMoveVelocity());
    // The factor makes a distance of the velocity: 500 per second glides 350, in about 3.2
    // seconds.
    if (!near_zero(velocity)) startAttenuatingAutoScroll(velocity * kInertiaMovementFactor, velocity);
  }
  _dragging = false;
  // The auto-scroll now running will end the scroll itself in processAutoScrolling().
  if (_autoScrolling) return;
  onMotionEnded();
  if (!_autoScrolling) endScrolling();
}

// --- scroll bars ---

void ScrollView::rebuildScrollBars() {
  // Bars are thrown away and made anew from the _bar fields of the view, so settings made while
  // there was no bar are not lost.
  if (_verticalBar) {
    removeProtectedChild(_verticalBar);
    _verticalBar = nullptr;
  }
  if (_horizontalBar) {
    removeProtectedChild(_horizontalBar);
    _horizontalBar = nullptr;
  }
  if (!_scrollBarEnabled) return;
  auto make = [this](Direction d, const Vec2& corner, int tag) {
    ScrollViewBar* bar = ScrollViewBar::create(this, d);
    if (!bar) return bar;
    bar->setWidth(_barWidth);
    bar->setBarColor(_barColor);
    bar->setBarOpacity(_barOpacity);
    bar->setAutoHideTime(_barAutoHideTime);
    bar->setAutoHideEnabled(_barAutoHide);
    bar->setPositionFromCorner(corner);
    addProtectedChild(bar, kScrollBarZOrder, tag);
    return bar;
  };
  if (isVertical()) _verticalBar = make(Direction::VERTICAL, _barCornerVertical, kVerticalBarTag);
  if (isHorizontal()) _horizontalBar = make(Direction::HORIZONTAL, _barCornerHorizontal, kHorizontalBarTag);
  // Needed after the bars are added: without a parent, onScrolled() cannot compute a length or a
  // position.
  updateScrollBars(getHowMuchOutOfBoundary());
}

void ScrollView::updateScrollBars(const Vec2& outOfBoundary) {
  if (_verticalBar) _verticalBar->onScrolled(outOfBoundary);
  if (_horizontalBar) _horizontalBar->onScrolled(outOfBoundary);
}

void ScrollView::setScrollBarEnabled(bool enabled) {
  if (enabled == _scrollBarEnabled) return;
  _scrollBarEnabled = enabled;
  rebuildScrollBars();
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& position) {
  setScrollBarPositionFromCornerForVertical(position);
  setScrollBarPositionFromCornerForHorizontal(position);
}

void ScrollView::setScrollBarPositionFromCornerForVertical(const Vec2& position) {
  _barCornerVertical = position;
  if (_verticalBar) _verticalBar->setPositionFromCorner(position);
}

void ScrollView::setScrollBarPositionFromCornerForHorizontal(const Vec2& position) {
  _barCornerHorizontal = position;
  if (_horizontalBar) _horizontalBar->setPositionFromCorner(position);
}

// The value is stored in the view for later rebuilds and passed on to the bars that exist now.
#define MX_BAR_SETTER(name, Type, field, barCall)       \
  void ScrollView::setScrollBar##name(Type value) {     \
    field = value;                                      \
    if (_verticalBar) _verticalBar->barCall(value);     \
    if (_horizontalBar) _horizontalBar->barCall(value); \
  }
MX_BAR_SETTER(Width, float, _barWidth, setWidth)
MX_BAR_SETTER(Color, const Color3B&, _barColor, setBarColor)
MX_BAR_SETTER(Opacity, uint8_t, _barOpacity, setBarOpacity)
MX_BAR_SETTER(AutoHideEnabled, bool, _barAutoHide, setAutoHideEnabled)
MX_BAR_SETTER(AutoHideTime, float, _barAutoHideTime, setAutoHideTime)
#undef MX_BAR_SETTER

void ScrollView::copySpecialProperties(const Widget* model) {
  Layout::copySpecialProperties(model);
  auto* view = dynamic_cast<const ScrollView*>(model);
  if (!view) return;
  // The size goes first, because the position may be limited by bounds that depend on it. The
  // listener is copied further down, so these two steps do not reach it.
  setInnerContainerSize(view->getInnerContainerSize());
  setInnerContainerPosition(view->getInnerContainerPosition());
  setDirection(view->getDirection());
  setBounceEnabled(view->_bounceEnabled);
  setInertiaScrollEnabled(view->_inertiaScrollEnabled);
  _touchTotalTimeThreshold = view->_touchTotalTimeThreshold;
  _eventCallback = view->_eventCallback;
  _barCornerVertical = view->_barCornerVertical;
  _barCornerHorizontal = view->_barCornerHorizontal;
  _barWidth = view->_barWidth;
  _barColor = view->_barColor;
  _barOpacity = view->_barOpacity;
  _barAutoHide = view->_barAutoHide;
  _barAutoHideTime = view->_barAutoHideTime;
  _scrollBarEnabled = view->_scrollBarEnabled;
  // The bar fields were assigned directly, so the bars have to be made again to show them.
  rebuildScrollBars();
  copyContentChildren(view);
}

void ScrollView::copyContentChildren(const ScrollView* model) {
  Layout* content = model->getInnerContainer();
  if (!content) return;
  // Cloning a scroll view calls its copied listener: a held copy of the list.
  for (Widget* w : content->widgetChildren()) {
    // A clone that fails is left out; the others keep their z-order and tag.
    if (Widget* copy = w->clone()) addChild(copy, w->getLocalZOrder(), w->getTag());
  }
}

// ---------------------------------------------------------------------------
// ScrollViewBar

ScrollViewBar::ScrollViewBar(ScrollView* parent, ScrollView::Direction direction) : _direction(direction) {
  (void)parent;
}

ScrollViewBar::~ScrollViewBar() = default;

ScrollViewBar* ScrollViewBar::create(ScrollView* parent, ScrollView::Direction direction) {
  auto* bar = new ScrollViewBar(parent, direction);
  if (!bar->init()) {
    bar->release();
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

bool ScrollViewBar::init() {
  if (!ProtectedNode::init()) return false;
  _drawNode = DrawNode::create();
  if (!_drawNode) return false;
  addProtectedChild(_drawNode);
  _shownOpacity = 1;  // differs from what follows, so the first showing applies
  // An auto-hiding bar starts invisible and first appears on a scroll or touch.
  showOpacity(_autoHideEnabled ? 0 : _barOpacity);
  return true;
}

void ScrollViewBar::setPositionFromCorner(const Vec2& position) {
  // The axes change roles with the direction: (5, 10) puts a vertical bar 5 from the right edge
  // and leaves 10 free at both ends.
  if (_direction == ScrollView::Direction::VERTICAL) {
    _marginFromBoundary = position.x;
    _marginForLength = position.y;
  } else {
    _marginForLength = position.x;
    _marginFromBoundary = position.y;
  }
  onScrolled(Vec2::ZERO);
}

Vec2 ScrollViewBar::getPositionFromCorner() const {
  if (_direction == ScrollView::Direction::VERTICAL) return Vec2(_marginFromBoundary, _marginForLength);
  return Vec2(_marginForLength, _marginFromBoundary);
}

void ScrollViewBar::setWidth(float width) {
  _width = std::isfinite(width) ? std::max(0.0f, width) : _width;
  redraw();
}

void ScrollViewBar::setAutoHideEnabled(bool enabled) {
  _autoHideEnabled = enabled;
  _autoHideRemainingTime = 0;
  showOpacity(enabled ? 0 : _barOpacity);
}

void ScrollViewBar::setBarColor(const Color3B& color) {
  _barColor = color;
  redraw();
}

void ScrollViewBar::setBarOpacity(uint8_t opacity) {
  _barOpacity = opacity;
  // A hidden bar must not appear because of a new opacity; the next scroll or touch applies it.
  if (!_autoHideEnabled || _autoHideRemainingTime > 0) showOpacity(opacity);
}

void ScrollViewBar::showOpacity(uint8_t opacity) {
  // Called during the fade in each frame, so it skips the redraw when neither the opacity nor the
  // visibility would change.
  if (opacity == _shownOpacity && isVisible() == (opacity > 0)) return;
  _shownOpacity = opacity;
  setOpacity(opacity);
  setVisible(opacity > 0);
  redraw();
}

void ScrollViewBar::onScrolled(const Vec2& outOfBoundary) {
  if (_autoHideEnabled) {
    // The fade is part of the countdown, so the bar stays at full opacity for _autoHideTime.
    _autoHideRemainingTime = _autoHideTime + kBarFadeTime;
    showOpacity(_barOpacity);
  }
  auto* view = dynamic_cast<ScrollView*>(getParent());
  if (!view) return;
  const bool vertical = _direction == ScrollView::Direction::VERTICAL;
  const Size& viewSize = view->getContentSize();
  const Size& inner = view->getInnerContainerSize();
  const float innerMeasure = vertical ? inner.height : inner.width;
  const float viewMeasure = vertical ? viewSize.height : viewSize.width;
  const float out = std::fabs(vertical ? outOfBoundary.y : outOfBoundary.x);
  // Overshooting shortens the bar, as if the content had grown by twenty times the overshoot.
  const float lengthDenominator = innerMeasure + out * 20;
  // A view of 100 over content of 400 gives a quarter of the track. An overshoot of 5 makes it 100
  // / 500, a fifth.
  const float lengthRatio = lengthDenominator > 0 ? viewMeasure / lengthDenominator : 1.0f;
  const float track = std::max(0.0f, viewMeasure - 2 * _marginForLength);
  _length = track * std::min(1.0f, lengthRatio);
  const Vec2 pos = view->getInnerContainerPosition();
  const float offset = vertical ? -pos.y : -pos.x;
  // Adding the overshoot keeps the bar at its end. With the same sizes, y = -300 gives 300 / 300
  // and an overshoot to -305 gives 305 / 305. At the other end the offset turns negative and is
  // clamped to 0.
  const float positionDenominator = innerMeasure - viewMeasure + out;
  float ratio = positionDenominator > 0 ? offset / positionDenominator : 0.0f;
  ratio = std::clamp(std::isfinite(ratio) ? ratio : 0.0f, 0.0f, 1.0f);
  const float along = (track - _length) * ratio + _marginForLength;
  if (vertical) {
    setPosition(Vec2(viewSize.width - _marginFromBoundary, along));
  } else {
    setPosition(Vec2(along, _marginFromBoundary));
  }
  redraw();
}

void ScrollViewBar::onTouchBegan() {
  _touching = true;
  if (_autoHideEnabled) {
    _autoHideRemainingTime = _autoHideTime + kBarFadeTime;
    showOpacity(_barOpacity);
  }
}

void ScrollViewBar::onTouchEnded() { _touching = false; }

void ScrollViewBar::update(float dt) {
  // The countdown stands still while a finger is down, and a bar that has faded out costs nothing
  // more.
  if (!_autoHideEnabled || _touching || _autoHideRemainingTime <= 0) return;
  _autoHideRemainingTime = std::max(0.0f, _autoHideRemainingTime - dt);
  // Stays at 1 until the last kBarFadeTime seconds: with 0.1 s left, an opacity of 200 is shown as
  // 100.
  const float shown = std::min(1.0f, _autoHideRemainingTime / kBarFadeTime);
  showOpacity(static_cast<uint8_t>(std::lround(_barOpacity * shown)));
}

void ScrollViewBar::redraw() {
  if (!_drawNode) return;
  _drawNode->clear();
  if (_shownOpacity == 0 || _length <= 0 || _width <= 0) return;
  const Color4F colour(_barColor.r / 255.0f, _barColor.g / 255.0f, _barColor.b / 255.0f, _shownOpacity / 255.0f);
  // The bar is centred on its position across its length, so the margin from the boundary is
  // measured to its middle line.
  const float half = _width / 2;
  if (_direction == ScrollView::Direction::VERTICAL) {
    _drawNode->drawSolidRect(Vec2(-half, 0), Vec2(half, _length), colour);
  } else {
    _drawNode->drawSolidRect(Vec2(0, -half), Vec2(_length, half), colour);
  }
}

}  // namespace ui
}  // namespace mirel2d
