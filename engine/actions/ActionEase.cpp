/*
 * Plays an inner interval action at a bent pace: the wrapper receives progress t, runs it through
 * the virtual ease curve and passes the result to the inner action's update. Start and stop are
 * forwarded to the same inner action, which initWithAction must have set first. Three macros write
 * the create, clone, reverse and ease methods of most concrete classes, grouped by whether the
 * curve takes a rate, a period or no parameter. Copying and reversing build a new wrapper around a
 * cloned or reversed inner action and carry the curve's parameters over.
 */
#include "actions/ActionEase.h"

#include <cmath>

#include "actions/TweenFunctions.h"
#include "base/Log.h"

namespace mirel2d {

// The wrapper takes over the inner action's duration, so both span the same time. A null action,
// or one that mayRun turns down, fails before _inner is touched, which leaves a previously set
// action in place.
bool ActionEase::initWithAction(ActionInterval* action) {
  if (!action) {
    log("ActionEase::initWithAction: the action is null");
    return false;
  }
  if (!mayRun(action, "ActionEase::initWithAction")) return false;
  replace_inner(_inner, action);
  return ActionInterval::initWithDuration(action->getDuration());
}

// The base is started first, then the inner action on the same target, so that update can forward
// progress from the first frame.
void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (_inner) _inner->startWithTarget(target);
}

// Stops in the opposite order to startWithTarget: the inner action ends before the wrapper does.
void ActionEase::stop() {
  if (_inner) _inner->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  if (!_inner) return;
  // A curve given parameters that make no number (a rate or Bezier
  // coefficient from script) leaves the time as it is.
  const float eased = ease(t);
  // The check catches infinities as well as NaN. A finite value outside 0 to 1 passes through
  // unchanged, which the back and elastic curves need in order to overshoot.
  _inner->update(std::isfinite(eased) ? eased : t);
}

// ---- rate

EaseRateAction* EaseRateAction::create(ActionInterval* action, float rate) {
  return make_action<EaseRateAction>([&](EaseRateAction* e) { return e->initWithAction(action, rate); });
}

// The rate is stored after the base init has accepted the action, so a failed call leaves the old
// rate.
bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
  if (!ActionEase::initWithAction(action)) return false;
  _rate = rate;
  return true;
}

// The copy gets its own clone of the inner action instead of sharing this one. Without an inner
// action there is nothing to copy and the result is null.
EaseRateAction* EaseRateAction::clone() const { return _inner ? create(_inner->clone(), _rate) : nullptr; }

// Inverts the rate along with the inner action: rate 2 becomes 0.5, and reversing again gives 2.
EaseRateAction* EaseRateAction::reverse() const { return _inner ? create(_inner->reverse(), 1.0f / _rate) : nullptr; }

// ReverseRate is pasted as text into reverse, so the expression may read _rate of the object being
// reversed. The generated classes need their own create and clone, since those of EaseRateAction
// would build a plain EaseRateAction, which has no curve.
#define MX_DEFINE_RATE_EASE(Name, ReverseRate, Curve)                                               \
  Name* Name::create(ActionInterval* action, float rate) {                                          \
    return make_action<Name>([&](Name* e) { return e->initWithAction(action, rate); });             \
  }                                                                                                 \
  Name* Name::clone() const { return _inner ? create(_inner->clone(), _rate) : nullptr; }           \
  Name* Name::reverse() const { return _inner ? create(_inner->reverse(), ReverseRate) : nullptr; } \
  float Name::ease(float t) const { return Curve(t, _rate); }
// EaseIn and EaseOut reverse into their own class with the inverse rate, for instance EaseIn at
// rate 4 into EaseIn at 0.25, and not into each other. EaseInOut keeps its rate.
MX_DEFINE_RATE_EASE(EaseIn, 1.0f / _rate, tweenfunc::easeIn)
MX_DEFINE_RATE_EASE(EaseOut, 1.0f / _rate, tweenfunc::easeOut)
MX_DEFINE_RATE_EASE(EaseInOut, _rate, tweenfunc::easeInOut)
#undef MX_DEFINE_RATE_EASE

// ---- elastic

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
  if (!ActionEase::initWithAction(action)) return false;
  _period = period;
  return true;
}

// Reverse names the class that reverse builds, so In and Out turn into each other while InOut
// turns into itself. The period goes along unchanged.
#define MX_DEFINE_ELASTIC_EASE(Name, Reverse, Curve)                                                            \
  Name* Name::create(ActionInterval* action) { return create(action, 0.3f); }                                   \
  Name* Name::create(ActionInterval* action, float period) {                                                    \
    return make_action<Name>([&](Name* e) { return e->initWithAction(action, period); });                       \
  }                                                                                                             \
  Name* Name::clone() const { return _inner ? create(_inner->clone(), _period) : nullptr; }                     \
  EaseElastic* Name::reverse() const { return _inner ? Reverse::create(_inner->reverse(), _period) : nullptr; } \
  float Name::ease(float t) const { return Curve(t, _period); }
MX_DEFINE_ELASTIC_EASE(EaseElasticIn, EaseElasticOut, tweenfunc::elasticEaseIn)
MX_DEFINE_ELASTIC_EASE(EaseElasticOut, EaseElasticIn, tweenfunc::elasticEaseOut)
MX_DEFINE_ELASTIC_EASE(EaseElasticInOut, EaseElasticInOut, tweenfunc::elasticEaseInOut)
#undef MX_DEFINE_ELASTIC_EASE

// ---- the curves without parameters

#define MX_DEFINE_EASE(Name, Reverse, Curve)                                                          \
  Name* Name::create(ActionInterval* action) {                                                        \
    return make_action<Name>([&](Name* e) { return e->initWithAction(action); });                     \
  }                                                                                                   \
  Name* Name::clone() const { return _inner ? create(_inner->clone()) : nullptr; }                    \
  ActionEase* Name::reverse() const { return _inner ? Reverse::create(_inner->reverse()) : nullptr; } \
  float Name::ease(float t) const { return Curve(t); }
MX_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, tweenfunc::expoEaseIn)
MX_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, tweenfunc::expoEaseOut)
MX_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut, tweenfunc::expoEaseInOut)
MX_DEFINE_EASE(EaseSineIn, EaseSineOut, tweenfunc::sineEaseIn)
MX_DEFINE_EASE(EaseSineOut, EaseSineIn, tweenfunc::sineEaseOut)
MX_DEFINE_EASE(EaseSineInOut, EaseSineInOut, tweenfunc::sineEaseInOut)
MX_DEFINE_EASE(EaseBounceIn, EaseBounceOut, tweenfunc::bounceEaseIn)
MX_DEFINE_EASE(EaseBounceOut, EaseBounceIn, tweenfunc::bounceEaseOut)
MX_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut, tweenfunc::bounceEaseInOut)
MX_DEFINE_EASE(EaseBackIn, EaseBackOut, tweenfunc::backEaseIn)
MX_DEFINE_EASE(EaseBackOut, EaseBackIn, tweenfunc::backEaseOut)
MX_DEFINE_EASE(EaseBackInOut, EaseBackInOut, tweenfunc::backEaseInOut)
MX_DEFINE_EASE(EaseQuadraticActionIn, EaseQuadraticActionOut, tweenfunc::quadEaseIn)
MX_DEFINE_EASE(EaseQuadraticActionOut, EaseQuadraticActionIn, tweenfunc::quadEaseOut)
MX_DEFINE_EASE(EaseQuadraticActionInOut, EaseQuadraticActionInOut, tweenfunc::quadEaseInOut)
MX_DEFINE_EASE(EaseQuarticActionIn, EaseQuarticActionOut, tweenfunc::quartEaseIn)
MX_DEFINE_EASE(EaseQuarticActionOut, EaseQuarticActionIn, tweenfunc::quartEaseOut)
MX_DEFINE_EASE(EaseQuarticActionInOut, EaseQuarticActionInOut, tweenfunc::quartEaseInOut)
MX_DEFINE_EASE(EaseQuinticActionIn, EaseQuinticActionOut, tweenfunc::quintEaseIn)
MX_DEFINE_EASE(EaseQuinticActionOut, EaseQuinticActionIn, tweenfunc::quintEaseOut)
MX_DEFINE_EASE(EaseQuinticActionInOut, EaseQuinticActionInOut, tweenfunc::quintEaseInOut)
MX_DEFINE_EASE(EaseCircleActionIn, EaseCircleActionOut, tweenfunc::circEaseIn)
MX_DEFINE_EASE(EaseCircleActionOut, EaseCircleActionIn, tweenfunc::circEaseOut)
MX_DEFINE_EASE(EaseCircleActionInOut, EaseCircleActionInOut, tweenfunc::circEaseInOut)
MX_DEFINE_EASE(EaseCubicActionIn, EaseCubicActionOut, tweenfunc::cubicEaseIn)
MX_DEFINE_EASE(EaseCubicActionOut, EaseCubicActionIn, tweenfunc::cubicEaseOut)
MX_DEFINE_EASE(EaseCubicActionInOut, EaseCubicActionInOut, tweenfunc::cubicEaseInOut)
#undef MX_DEFINE_EASE

// ---- Bezier timing

EaseBezierAction* EaseBezierAction::create(ActionInterval* action) {
  // Takes no coefficients, so the caller follows up with setBezierParamer, as clone and reverse do
  // below.
  return make_action<EaseBezierAction>([&](EaseBezierAction* e) { return e->initWithAction(action); });
}

void EaseBezierAction::setBezierParamer(float p0, float p1, float p2, float p3) {
  _p0 = p0;
  _p1 = p1;
  _p2 = p2;
  _p3 = p3;
}

// Reads the coefficients on each call, so a change made in mid-run shows at the next update.
float EaseBezierAction::ease(float t) const { return tweenfunc::bezieratFunction(_p0, _p1, _p2, _p3, t); }

EaseBezierAction* EaseBezierAction::clone() const {
  // create knows nothing of the coefficients, so they are copied in a second step; without it the
  // copy would run on zeros.
  EaseBezierAction* copy = _inner ? create(_inner->clone()) : nullptr;
  if (copy) copy->setBezierParamer(_p0, _p1, _p2, _p3);
  return copy;
}

EaseBezierAction* EaseBezierAction::reverse() const {
  EaseBezierAction* back = _inner ? create(_inner->reverse()) : nullptr;
  // The four go in back to front: 0, 0.2, 0.6, 1 becomes 1, 0.6, 0.2, 0. Reversing twice restores
  // the order.
  if (back) back->setBezierParamer(_p3, _p2, _p1, _p0);
  return back;
}

}  // namespace mirel2d
