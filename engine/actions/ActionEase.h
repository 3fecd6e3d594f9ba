/*
 * Declares a class tree in which the base holds the inner action and forwards start, stop and
 * progress to it, while the concrete classes mainly supply a curve by overriding ease. Curves that
 * share a tunable number sit below a class that stores it, so the number can be changed through
 * that class without knowing the curve. Macros declare the repetitive concrete classes, and the
 * matching macros in the source file must define the same set of methods.
 */
#pragma once
// Easing actions: each wraps one interval action and re-times it along an
// easing curve (see TweenFunctions.h). A null inner action makes init fail.

#include "actions/ActionInterval.h"

namespace mirel2d {

// Used directly, this class passes time through unchanged, because its own ease returns t. The
// inner action may be missing until initWithAction succeeds, so the forwarding methods test for
// it.
class ActionEase : public ActionInterval {
 public:
  ActionEase() = default;

  bool initWithAction(ActionInterval* action);
  // Null until an action has been set. The pointer is borrowed: _inner keeps the ownership.
  virtual ActionInterval* getInnerAction() { return _inner.get(); }

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // Shows the wrapped action to a visitor, with data handed on untouched; without an inner action
  // the visitor is not called.
  void visitInnerActions(InnerVisitor visit, void* data) const override {
    if (_inner) visit(_inner.get(), data);
  }
  // The base has no create of its own and answers null here. A concrete class must override both
  // methods, or it can be neither copied nor reversed.
  ActionEase* clone() const override { return nullptr; }
  ActionEase* reverse() const override { return nullptr; }

 protected:
  // The eased progress handed to the inner action.
  virtual float ease(float t) const { return t; }
  // Keeps the wrapped action alive for as long as the wrapper refers to it.
  RefPtr<ActionInterval> _inner;
};

// Stores the exponent-like rate for its subclasses but does not override ease, so a plain
// EaseRateAction runs its inner action at the normal pace whatever the rate.
class EaseRateAction : public ActionEase {
 public:
  EaseRateAction() = default;
  static EaseRateAction* create(ActionInterval* action, float rate);
  bool initWithAction(ActionInterval* action, float rate);
  // The subclasses read _rate on each ease call, so a new rate takes effect at the next update,
  // even while running.
  void setRate(float rate) { _rate = rate; }
  float getRate() const { return _rate; }
  EaseRateAction* clone() const override;
  EaseRateAction* reverse() const override;

 protected:
  // Holds until initWithAction overwrites it with the caller's rate.
  float _rate = 2.0f;
};

// The narrower return types let a caller clone or reverse a concrete ease without a cast.
#define MX_DECLARE_RATE_EASE(Name)                           \
  class Name : public EaseRateAction {                       \
   public:                                                   \
    Name() = default;                                        \
    static Name* create(ActionInterval* action, float rate); \
    Name* clone() const override;                            \
    Name* reverse() const override;                          \
                                                             \
   protected:                                                \
    float ease(float t) const override;                      \
  };
MX_DECLARE_RATE_EASE(EaseIn)
MX_DECLARE_RATE_EASE(EaseOut)
MX_DECLARE_RATE_EASE(EaseInOut)
#undef MX_DECLARE_RATE_EASE

class EaseElastic : public ActionEase {
 public:
  EaseElastic() = default;
  bool initWithAction(ActionInterval* action, float period = 0.3f);
  // Like the rate, the period is read on each ease call and may change in mid-run.
  void setPeriod(float period) { _period = period; }
  float getPeriod() const { return _period; }

 protected:
  float _period = 0.3f;
};

// The return type of reverse is the shared parent, since the reverse of an In class is an Out
// class and not the class itself.
#define MX_DECLARE_ELASTIC_EASE(Name)                          \
  class Name : public EaseElastic {                            \
   public:                                                     \
    Name() = default;                                          \
    static Name* create(ActionInterval* action);               \
    static Name* create(ActionInterval* action, float period); \
    Name* clone() const override;                              \
    EaseElastic* reverse() const override;                     \
                                                               \
   protected:                                                  \
    float ease(float t) const override;                        \
  };
MX_DECLARE_ELASTIC_EASE(EaseElasticIn)
MX_DECLARE_ELASTIC_EASE(EaseElasticOut)
MX_DECLARE_ELASTIC_EASE(EaseElasticInOut)
#undef MX_DECLARE_ELASTIC_EASE

class EaseBounce : public ActionEase {
 public:
  EaseBounce() = default;
};

// The easing curves without parameters.
#define MX_DECLARE_EASE(Name, Parent)            \
  class Name : public Parent {                   \
   public:                                       \
    Name() = default;                            \
    static Name* create(ActionInterval* action); \
    Name* clone() const override;                \
    ActionEase* reverse() const override;        \
                                                 \
   protected:                                    \
    float ease(float t) const override;          \
  };
// The second argument is the parent. The three bounce curves get EaseBounce, so they can be
// recognised as a group; the others derive straight from ActionEase.
MX_DECLARE_EASE(EaseExponentialIn, ActionEase)
MX_DECLARE_EASE(EaseExponentialOut, ActionEase)
MX_DECLARE_EASE(EaseExponentialInOut, ActionEase)
MX_DECLARE_EASE(EaseSineIn, ActionEase)
MX_DECLARE_EASE(EaseSineOut, ActionEase)
MX_DECLARE_EASE(EaseSineInOut, ActionEase)
MX_DECLARE_EASE(EaseBounceIn, EaseBounce)
MX_DECLARE_EASE(EaseBounceOut, EaseBounce)
MX_DECLARE_EASE(EaseBounceInOut, EaseBounce)
MX_DECLARE_EASE(EaseBackIn, ActionEase)
MX_DECLARE_EASE(EaseBackOut, ActionEase)
MX_DECLARE_EASE(EaseBackInOut, ActionEase)
MX_DECLARE_EASE(EaseQuadraticActionIn, ActionEase)
MX_DECLARE_EASE(EaseQuadraticActionOut, ActionEase)
MX_DECLARE_EASE(EaseQuadraticActionInOut, ActionEase)
MX_DECLARE_EASE(EaseQuarticActionIn, ActionEase)
MX_DECLARE_EASE(EaseQuarticActionOut, ActionEase)
MX_DECLARE_EASE(EaseQuarticActionInOut, ActionEase)
MX_DECLARE_EASE(EaseQuinticActionIn, ActionEase)
MX_DECLARE_EASE(EaseQuinticActionOut, ActionEase)
MX_DECLARE_EASE(EaseQuinticActionInOut, ActionEase)
MX_DECLARE_EASE(EaseCircleActionIn, ActionEase)
MX_DECLARE_EASE(EaseCircleActionOut, ActionEase)
MX_DECLARE_EASE(EaseCircleActionInOut, ActionEase)
MX_DECLARE_EASE(EaseCubicActionIn, ActionEase)
MX_DECLARE_EASE(EaseCubicActionOut, ActionEase)
MX_DECLARE_EASE(EaseCubicActionInOut, ActionEase)
#undef MX_DECLARE_EASE

// A cubic Bezier timing curve with coefficients p0..p3 (all 0 until set).
class EaseBezierAction : public ActionEase {
 public:
  EaseBezierAction() = default;
  static EaseBezierAction* create(ActionInterval* action);
  // Call it after create, which takes no coefficients; ease picks up the new values at the next
  // update.
  virtual void setBezierParamer(float p0, float p1, float p2, float p3);
  EaseBezierAction* clone() const override;
  EaseBezierAction* reverse() const override;

 protected:
  float ease(float t) const override;

 private:
  float _p0 = 0, _p1 = 0, _p2 = 0, _p3 = 0;
};

}  // namespace mirel2d
