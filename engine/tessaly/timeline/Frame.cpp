/*
 * Writes key-frame values to a node and blends them towards the next key frame. For the kinds that
 * tween, onEnter() writes the frame's own value and stores the difference to the next frame;
 * apply() then eases the percentage through tweenTo() and hands it to onApply(), which adds that
 * share of the difference. onEnter() therefore has to run before apply(), and again after a value
 * changes, or the blend works from an old difference. Kinds without an onApply() act only on
 * entering.
 */
#include "tessaly/timeline/Frame.h"

#include <cmath>

#include "2d/DrawNode.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/ActionManager.h"
#include "actions/TweenFunctions.h"
#include "base/Log.h"
#include "base/ScriptRefs.h"
#include "tessaly/timeline/ActionTimeline.h"
#include "tessaly/timeline/BoneNode.h"
#include "tessaly/timeline/Timeline.h"

namespace mireltessaly {
namespace timeline {

using mirel2d::Node;
namespace tf = mirel2d::tweenfunc;

namespace {

float bezier(float p0, float p1, float p2, float p3, float s) {
  const float u = 1 - s;
  return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}

// y of the curve at x = t: x(s) is searched by bisection, which needs no
// derivative and stays exact enough (2^-24) for any control points whose x
// runs from x0 to x3.
float customEase(float t, const std::vector<float>& p) {
  float x[4], y[4];
  // Eight values give all four points, so t is compared with the curve's own x; where x rises from
  // 0 to 2, t = 1 is only part of the way along.
  if (p.size() == 8) {
    for (int i = 0; i < 4; ++i) x[i] = p[2 * i], y[i] = p[2 * i + 1];
  } else if (p.size() == 4) {
    x[0] = 0, y[0] = 0, x[1] = p[0], y[1] = p[1], x[2] = p[2], y[2] = p[3], x[3] = 1, y[3] = 1;
  } else {
    return t;
  }
  // Only x is checked, because the search compares it with t. A non-finite y comes out in the
  // result, where Frame::apply() drops it.
  for (float v : x)
    if (!std::isfinite(v)) return t;
  // If x falls from P0 to P3, the comparison below has to flip, or the search would close in on
  // the wrong end.
  const bool rising = x[3] >= x[0];
  float lo = 0, hi = 1;
  for (int i = 0; i < 24; ++i) {
    // With the four values 0.5, 0, 0.5, 1 and t = 0.5, the first mid of 0.5 gives x = 0.5, so hi
    // moves there, lo climbs towards it, and y comes out at about 0.5.
    const float mid = (lo + hi) / 2;
    const float xm = bezier(x[0], x[1], x[2], x[3], mid);
    if ((xm < t) == rising)
      lo = mid;
    else
      hi = mid;
  }
  return bezier(y[0], y[1], y[2], y[3], (lo + hi) / 2);
}

}  // namespace

float tweenTo(float t, int type, const std::vector<float>& params) {
  switch (type) {
    case CUSTOM_EASING:
      return customEase(t, params);
    case Sine_EaseIn:
      return tf::sineEaseIn(t);
    case Sine_EaseOut:
      return tf::sineEaseOut(t);
    case Sine_EaseInOut:
      return tf::sineEaseInOut(t);
    case Quad_EaseIn:
      return tf::quadEaseIn(t);
    case Quad_EaseOut:
      return tf::quadEaseOut(t);
    case Quad_EaseInOut:
      return tf::quadEaseInOut(t);
    case Cubic_EaseIn:
      return tf::cubicEaseIn(t);
    case Cubic_EaseOut:
      return tf::cubicEaseOut(t);
    case Cubic_EaseInOut:
      return tf::cubicEaseInOut(t);
    case Quart_EaseIn:
      return tf::quartEaseIn(t);
    case Quart_EaseOut:
      return tf::quartEaseOut(t);
    case Quart_EaseInOut:
      return tf::quartEaseInOut(t);
    case Quint_EaseIn:
      return tf::quintEaseIn(t);
    case Quint_EaseOut:
      return tf::quintEaseOut(t);
    case Quint_EaseInOut:
      return tf::quintEaseInOut(t);
    case Expo_EaseIn:
      return tf::expoEaseIn(t);
    case Expo_EaseOut:
      return tf::expoEaseOut(t);
    case Expo_EaseInOut:
      return tf::expoEaseInOut(t);
    case Circ_EaseIn:
      return tf::circEaseIn(t);
    case Circ_EaseOut:
      return tf::circEaseOut(t);
    case Circ_EaseInOut:
      return tf::circEaseInOut(t);
    case Elastic_EaseIn:
      return tf::elasticEaseIn(t, 0.3f);
    case Elastic_EaseOut:
      return tf::elasticEaseOut(t, 0.3f);
    case Elastic_EaseInOut:
      return tf::elasticEaseInOut(t, 0.3f);
    case Back_EaseIn:
      return tf::backEaseIn(t);
    case Back_EaseOut:
      return tf::backEaseOut(t);
    case Back_EaseInOut:
      return tf::backEaseInOut(t);
    case Bounce_EaseIn:
      return tf::bounceEaseIn(t);
    case Bounce_EaseOut:
      return tf::bounceEaseOut(t);
    case Bounce_EaseInOut:
      return tf::bounceEaseInOut(t);
    default:
      return t;
  }
}

// ---- Frame

Frame::~Frame() { mirel2d::holdRef(this, _node, static_cast<Node*>(nullptr)); }

void Frame::setNode(Node* node) { mirel2d::holdRef(this, _node, node); }

void Frame::onEnter(Frame*, int) {}

// _timeline is not written here: the timeline's insertFrame() and detach() set it together with
// the list. Leaving a timeline can release the last reference, so hold the frame if it is used
// afterwards.
void Frame::setTimeline(Timeline* timeline) {
  if (timeline == _timeline) return;
  if (timeline)
    timeline->addFrame(this);
  else if (_timeline)
    _timeline->removeFrame(this);
}

// Guarantees onApply() a node and a finite percentage, which is why the overrides use _node
// unchecked. The percentage is not clamped.
void Frame::apply(float percent) {
  if (!_tween || !_node || !std::isfinite(percent)) return;
  const float eased = tweenPercent(percent);
  if (std::isfinite(eased)) onApply(eased);
}

// A field added to Frame must be added here too, or clone() loses it. The derived kinds use their
// implicit copy constructors, so their fields follow by themselves.
Frame::Frame(const Frame& other)
    : Ref(other),
      _frameIndex(other._frameIndex),
      _tween(other._tween),
      _tweenType(other._tweenType),
      _easingParams(other._easingParams),
      _enterWhenPassed(other._enterWhenPassed) {}

// ---- VisibleFrame

void VisibleFrame::onEnter(Frame*, int) {
  if (_node) _node->setVisible(_visible);
}

// ---- TextureFrame

void TextureFrame::onEnter(Frame*, int) {
  // A null node and a node that is not a sprite both end up as null here and are ignored.
  auto* sprite = dynamic_cast<mirel2d::Sprite*>(_node);
  if (!sprite || _textureName.empty()) return;
  if (mirel2d::SpriteFrame* frame = mirel2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(_textureName))
    sprite->setSpriteFrame(frame);
  else
    sprite->setTexture(_textureName);
}

// ---- RotationFrame

void RotationFrame::onEnter(Frame* next, int) {
  auto* to = tweenTarget<RotationFrame>(next);
  // The difference is 0 when the frame is last, when next is of another kind, or when either frame
  // does not tween. It is a plain subtraction: 350 to 10 gives -340, so halfway the node stands at
  // 180 instead of taking the short way over 360.
  _between = to ? to->_rotation - _rotation : 0;
  if (_node) _node->setRotation(_rotation);
}

void RotationFrame::onApply(float percent) {
  // With no difference the node is left alone, so a rotation set elsewhere after entering stays.
  if (_between != 0) _node->setRotation(_rotation + percent * _between);
}

// ---- SkewFrame, RotationSkewFrame

void SkewFrame::onEnter(Frame* next, int) {
  auto* to = tweenTarget<SkewFrame>(next);
  _betweenX = to ? to->_skewX - _skewX : 0;
  _betweenY = to ? to->_skewY - _skewY : 0;
  // put() is virtual, so RotationSkewFrame reuses this entering and tweening and changes only
  // where the values go.
  if (_node) put(_skewX, _skewY);
}

void SkewFrame::onApply(float percent) {
  if (_betweenX != 0 || _betweenY != 0) put(_skewX + percent * _betweenX, _skewY + percent * _betweenY);
}

void SkewFrame::put(float x, float y) {
  _node->setSkewX(x);
  _node->setSkewY(y);
}

void RotationSkewFrame::put(float x, float y) {
  _node->setRotationSkewX(x);
  _node->setRotationSkewY(y);
}

// ---- PositionFrame

void PositionFrame::onEnter(Frame* next, int) {
  auto* to = tweenTarget<PositionFrame>(next);
  _between = to ? mirel2d::Vec2(to->_position.x - _position.x, to->_position.y - _position.y) : mirel2d::Vec2();
  if (_node) _node->setPosition(_position);
}

// Works from the frame's own position, not the node's current one, so repeated calls do not add
// up.
void PositionFrame::onApply(float percent) {
  if (_between.x != 0 || _between.y != 0)
    _node->setPosition(_position.x + percent * _between.x, _position.y + percent * _between.y);
}

// ---- ScaleFrame

void ScaleFrame::onEnter(Frame* next, int) {
  auto* to = tweenTarget<ScaleFrame>(next);
  _betweenX = to ? to->_scaleX - _scaleX : 0;
  _betweenY = to ? to->_scaleY - _scaleY : 0;
  if (_node) _node->setScale(_scaleX, _scaleY);
}

void ScaleFrame::onApply(float percent) {
  // Both axes are written when either one differs. From 1 to 3, 0.25 of the way gives 1.5.
  if (_betweenX != 0 || _betweenY != 0) _node->setScale(_scaleX + percent * _betweenX, _scaleY + percent * _betweenY);
}

// ---- AnchorPointFrame

void AnchorPointFrame::onEnter(Frame* next, int) {
  auto* to = tweenTarget<AnchorPointFrame>(next);
  _between =
      to ? mirel2d::Vec2(to->_anchorPoint.x - _anchorPoint.x, to->_anchorPoint.y - _anchorPoint.y) : mirel2d::Vec2();
  if (_node) _node->setAnchorPoint(_anchorPoint);
}

void AnchorPointFrame::onApply(float percent) {
  if (_between.x != 0 || _between.y != 0)
    _node->setAnchorPoint(mirel2d::Vec2(_anchorPoint.x + percent * _between.x, _anchorPoint.y + percent * _between.y));
}

// ---- InnerActionFrame

namespace {
struct InnerSearch {
  const Node* node;
  ActionTimeline* found;
};

void findInner(mirel2d::Action* action, void* data) {
  auto* search = static_cast<InnerSearch*>(data);
  // The first match is kept. An action on the node that is not an ActionTimeline leaves found
  // null, so the search goes on.
  if (search->found || !action || action->getOriginalTarget() != search->node) return;
  search->found = dynamic_cast<ActionTimeline*>(action);
}
}  // namespace

void InnerActionFrame::onEnter(Frame*, int) {
  if (!_node) return;
  const Node* node = _node;
  const mirel2d::ActionManager* manager = node->getActionManager();
  if (!manager) return;
  InnerSearch search{_node, nullptr};
  manager->visitActions(findInner, &search);
  // Held because playing it may run callbacks that stop and release it.
  mirel2d::RefPtr<ActionTimeline> inner(search.found);
  if (!inner) return;
  // Restarting the timeline that plays this frame would enter this frame again, and so on.
  if (_entering || (_timeline && inner.get() == _timeline->getActionTimeline())) {
    mirel2d::log("ActionTimeline: an inner action frame at %u would restart its own timeline", _frameIndex);
    return;
  }
  // Keeps this frame alive if a callback removes it from its timeline; _entering is still written
  // at the end.
  mirel2d::RefPtr<InnerActionFrame> keep(this);
  // Must be cleared on every way out from here on, or the frame would refuse to act from then on.
  _entering = true;
  int start = _startFrameIndex, end = _endFrameIndex;
  // An unknown name falls back to the start and end indices set on the frame.
  if (_enterWithName && inner->IsAnimationInfoExists(_animationName)) {
    AnimationInfo info = inner->getAnimationInfo(_animationName);
    start = info.startIndex;
    end = info.endIndex;
  }
  switch (_innerActionType) {
    case LoopAction:
      inner->gotoFrameAndPlay(start, end, true);
      break;
    case NoLoopAction:
      inner->gotoFrameAndPlay(start, end, false);
      break;
    // Uses only its own index; a range found by name has no effect here.
    case SingleFrame:
      inner->gotoFrameAndPause(_singleFrameIndex);
      break;
  }
  _entering = false;
}

// ---- ColorFrame

void ColorFrame::onEnter(Frame* next, int) {
  auto* to = tweenTarget<ColorFrame>(next);
  // The subtraction is done in int, so a darker target gives a negative difference: 200 to 50 is
  // -150.
  _betweenR = to ? to->_color.r - _color.r : 0;
  _betweenG = to ? to->_color.g - _color.g : 0;
  _betweenB = to ? to->_color.b - _color.b : 0;
  if (_node) _node->setColor(_color);
}

namespace {
// Clamps before the cast, since easing may overshoot and converting an out-of-range float to
// uint8_t is undefined. From 50 with a difference of 200, 1.1 of the way is 270 and becomes 255.
uint8_t mix(uint8_t from, int between, float percent) {
  const float v = std::round(from + percent * between);
  return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}
}  // namespace

void ColorFrame::onApply(float percent) {
  if (_betweenR == 0 && _betweenG == 0 && _betweenB == 0) return;
  _node->setColor(mirel2d::Color3B(mix(_color.r, _betweenR, percent), mix(_color.g, _betweenG, percent),
                                   mix(_color.b, _betweenB, percent)));
}

// ---- AlphaFrame

void AlphaFrame::onEnter(Frame* next, int) {
  auto* to = tweenTarget<AlphaFrame>(next);
  _between = to ? to->_alpha - _alpha : 0;
  if (_node) _node->setOpacity(_alpha);
}

void AlphaFrame::onApply(float percent) {
  // Shares mix() with the colours, so opacity is rounded and clamped in the same way.
  if (_between != 0) _node->setOpacity(mix(_alpha, _between, percent));
}

// ---- EventFrame

void EventFrame::onEnter(Frame*, int) {
  // Held across emitFrameEvent(), whose callback may release the action timeline.
  mirel2d::RefPtr<ActionTimeline> action(_timeline ? _timeline->getActionTimeline() : nullptr);
  if (!action) return;
  const int index = static_cast<int>(_frameIndex);
  // Tests the frame's own index, not the playback position, with both ends included: in a range of
  // 10 to 20 an event at 20 is sent, one at 21 is not.
  if (index >= action->getStartFrame() && index <= action->getEndFrame()) action->emitFrameEvent(this);
}

// ---- ZOrderFrame

void ZOrderFrame::onEnter(Frame*, int) {
  if (_node) _node->setLocalZOrder(_zorder);
}

// ---- BlendFuncFrame

void BlendFuncFrame::onEnter(Frame*, int) {
  // The first matching type takes the blend function; a node of another type, or null, is left
  // unchanged.
  if (auto* sprite = dynamic_cast<mirel2d::Sprite*>(_node))
    sprite->setBlendFunc(_blendFunc);
  else if (auto* bone = dynamic_cast<BoneNode*>(_node))
    bone->setBlendFunc(_blendFunc);
  else if (auto* draw = dynamic_cast<mirel2d::DrawNode*>(_node))
    draw->setBlendFunc(_blendFunc);
}

}  // namespace timeline
}  // namespace mireltessaly
