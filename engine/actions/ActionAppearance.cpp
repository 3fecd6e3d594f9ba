/*
 * Changes a node's colour, opacity, visibility or progress percentage over time, each update
 * computing the value afresh from stored end values and t. Where the start is taken from the
 * target, startWithTarget reads it, so it has to run before update. Colour and opacity pass
 * through channel_at, which keeps them within a byte. A fade in and a fade out can be linked: one
 * retains the other and, when it starts, takes the other's recorded start opacity as its own end.
 * Without a target nothing is drawn, though the progress actions still compute their value.
 */
#include "actions/ActionAppearance.h"

#include <algorithm>
#include <cmath>

#include "2d/Node.h"
#include "2d/ProgressTimer.h"
#include "base/Log.h"

namespace mirel2d {

namespace {
// A channel at time t. Eased times overshoot [0, 1]: the channel stops at 0
// and 255 instead of wrapping round. A time that is no number leaves it at
// `from`, as does any time when it does not change.
unsigned char channel_at(int from, int delta, float t) {
  // The delta test is needed because 0 times an infinite t is no number. The cast drops the
  // fraction: from 0 by 255 at t = 0.5 gives 127.5, stored as 127.
  const float value = static_cast<float>(from) + (delta == 0 || std::isnan(t) ? 0.0f : static_cast<float>(delta) * t);
  return value > 0.0f ? static_cast<unsigned char>(std::min(value, 255.0f)) : 0;
}
// The subtraction is done in int, so a falling channel gets a negative delta: 255 to 0 gives -255,
// and t = 0.25 yields 191.
unsigned char channel_between(unsigned char from, unsigned char to, float t) { return channel_at(from, to - from, t); }
unsigned char channel_by(short from, short delta, float t) { return channel_at(from, delta, t); }
ProgressTimer* as_progress_timer(Node* target) { return dynamic_cast<ProgressTimer*>(target); }
// Progress actions keep their value on targets that are not timers.
void drive_progress(Node* target, float percent) {
  if (ProgressTimer* timer = as_progress_timer(target)) timer->setPercentage(percent);
}
}  // namespace

// ---- TintTo / TintBy

TintTo* TintTo::create(float duration, const Color3B& color) { return create(duration, color.r, color.g, color.b); }

TintTo* TintTo::create(float duration, unsigned char red, unsigned char green, unsigned char blue) {
  return make_action<TintTo>([&](TintTo* a) { return a->initWithDuration(duration, red, green, blue); });
}

bool TintTo::initWithDuration(float duration, unsigned char red, unsigned char green, unsigned char blue) {
  _to = Color3B(red, green, blue);
  return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at each start rather than at creation, so an action run again begins from the colour the
  // target has by then.
  if (target) _from = target->getColor();
}

void TintTo::update(float t) {
  if (!_target) return;
  _target->setColor(Color3B(channel_between(_from.r, _to.r, t), channel_between(_from.g, _to.g, t),
                            channel_between(_from.b, _to.b, t)));
}

TintTo* TintTo::clone() const { return create(_duration, _to); }

TintBy* TintBy::create(float duration, short deltaRed, short deltaGreen, short deltaBlue) {
  return make_action<TintBy>([&](TintBy* a) { return a->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue); });
}

bool TintBy::initWithDuration(float duration, short deltaRed, short deltaGreen, short deltaBlue) {
  _deltaR = deltaRed;
  _deltaG = deltaGreen;
  _deltaB = deltaBlue;
  return ActionInterval::initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  const Color3B color = target->getColor();
  _fromR = color.r;
  _fromG = color.g;
  _fromB = color.b;
}

void TintBy::update(float t) {
  if (!_target) return;
  // Built from the colour at the start, not the current one, so dropped fractions do not add up
  // from frame to frame. A colour set by something else meanwhile is overwritten.
  _target->setColor(
      Color3B(channel_by(_fromR, _deltaR, t), channel_by(_fromG, _deltaG, t), channel_by(_fromB, _deltaB, t)));
}

TintBy* TintBy::clone() const { return create(_duration, _deltaR, _deltaG, _deltaB); }

TintBy* TintBy::reverse() const {
  // Negating a short yields an int, hence the casts. The way back is exact only if no channel hit
  // a limit: 200 plus 100 stops at 255, and the reverse then ends at 155.
  return create(_duration, static_cast<short>(-_deltaR), static_cast<short>(-_deltaG), static_cast<short>(-_deltaB));
}

// ---- FadeTo / FadeIn / FadeOut

FadeTo::~FadeTo() {
  if (_reverseAction) _reverseAction->release();
}

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
  return make_action<FadeTo>([&](FadeTo* a) { return a->initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, unsigned char opacity) {
  _toOpacity = opacity;
  return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
  if (_target) _target->setOpacity(channel_between(_fromOpacity, _toOpacity, t));
}

FadeTo* FadeTo::clone() const { return create(_duration, _toOpacity); }

void FadeTo::adoptReverseAction(FadeTo* action) {
  // Follows the chain from the new action to see whether it leads back here. Each link is
  // retained, so a loop would keep its actions alive for good. Refusing loops here also lets this
  // walk end. A refused call leaves the old link in place.
  for (const FadeTo* link = action; link; link = link->_reverseAction) {
    if (link == this) {
      log("FadeTo::setReverseAction: the actions would return to each other");
      return;
    }
  }
  // Retained before the old one is released, so passing the action already held does not destroy
  // it.
  if (action) action->retain();
  if (_reverseAction) _reverseAction->release();
  _reverseAction = action;
}

unsigned char FadeTo::returnOpacity(unsigned char otherwise) const {
  // _fromOpacity is filled in when the other action starts, so that action has to start before
  // this one for its value to mean anything.
  return _reverseAction ? _reverseAction->_fromOpacity : otherwise;
}

FadeIn* FadeIn::create(float duration) {
  return make_action<FadeIn>([&](FadeIn* a) { return a->initWithDuration(duration, 255); });
}

void FadeIn::setReverseAction(FadeTo* action) { adoptReverseAction(action); }

void FadeIn::startWithTarget(Node* target) {
  // Set before each start, which replaces the end value given at init: 255, or the linked action's
  // start opacity as it stands now.
  _toOpacity = returnOpacity(255);
  FadeTo::startWithTarget(target);
}

FadeIn* FadeIn::clone() const { return create(_duration); }

FadeTo* FadeIn::reverse() const {
  FadeOut* back = FadeOut::create(_duration);
  // The new action retains this one, which keeps the recorded start opacity readable later; the
  // const_cast is there because retaining needs a non-const pointer. If this fade in started at
  // 100 and ran to 255, its reverse goes from 255 back to 100, not to 0.
  if (back) back->setReverseAction(const_cast<FadeIn*>(this));
  return back;
}

FadeOut* FadeOut::create(float duration) {
  return make_action<FadeOut>([&](FadeOut* a) { return a->initWithDuration(duration, 0); });
}

void FadeOut::setReverseAction(FadeTo* action) { adoptReverseAction(action); }

void FadeOut::startWithTarget(Node* target) {
  _toOpacity = returnOpacity(0);
  FadeTo::startWithTarget(target);
}

// The copy has no link to a reverse action, so it fades to 0 even when this one would return
// elsewhere.
FadeOut* FadeOut::clone() const { return create(_duration); }

FadeTo* FadeOut::reverse() const {
  FadeIn* back = FadeIn::create(_duration);
  if (back) back->setReverseAction(const_cast<FadeOut*>(this));
  return back;
}

// ---- Blink

Blink* Blink::create(float duration, int times) {
  return make_action<Blink>([&](Blink* a) { return a->initWithDuration(duration, times); });
}

bool Blink::initWithDuration(float duration, int times) {
  _times = times;
  return ActionInterval::initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) _originalVisible = target->isVisible();
}

void Blink::stop() {
  // Restored before the base stop, which forgets the target. This also covers an action stopped
  // halfway through a hidden phase.
  if (_target) _target->setVisible(_originalVisible);
  ActionInterval::stop();
}

void Blink::update(float t) {
  // Zero or negative times leave the visibility alone and keep the division below from dividing by
  // zero.
  if (!_target || _times <= 0) return;
  // Each blink is hidden for its first half and shown for its second.
  const float slice = 1.0f / static_cast<float>(_times);
  // With 2 times the slice is 0.5: t = 0.1 is hidden, 0.3 is shown, and 0.6 leaves 0.1 within the
  // second slice, so it is hidden again.
  const float within = std::fmod(t, slice);
  _target->setVisible(t >= 1.0f ? _originalVisible : within > slice / 2.0f);
}

Blink* Blink::clone() const { return create(_duration, _times); }

Blink* Blink::reverse() const { return create(_duration, _times); }

// ---- ProgressTo / ProgressFromTo

ProgressTo* ProgressTo::create(float duration, float percent) {
  return make_action<ProgressTo>([&](ProgressTo* a) { return a->initWithDuration(duration, percent); });
}

bool ProgressTo::initWithDuration(float duration, float percent) {
  _to = percent;
  return ActionInterval::initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  const ProgressTimer* timer = as_progress_timer(target);
  // With no timer to ask, a new run goes on from the value the last one reached, 0 at first.
  _from = timer ? timer->getPercentage() : _current;
}

void ProgressTo::update(float t) {
  // Computed even without a timer, so getPercentage() still follows the action. No limit is
  // applied here, so an eased t above 1 passes the end value.
  _current = _from + (_to - _from) * t;
  drive_progress(_target, _current);
}

ProgressTo* ProgressTo::clone() const { return create(_duration, _to); }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
  return make_action<ProgressFromTo>(
      [&](ProgressFromTo* a) { return a->initWithDuration(duration, fromPercentage, toPercentage); });
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
  _from = fromPercentage;
  _to = toPercentage;
  return ActionInterval::initWithDuration(duration);
}

void ProgressFromTo::update(float t) {
  _current = _from + (_to - _from) * t;
  drive_progress(_target, _current);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(_duration, _from, _to); }

// Both ends are fixed at init and not read from the target, so swapping them is an exact reverse:
// 20 to 80 becomes 80 to 20.
ProgressFromTo* ProgressFromTo::reverse() const { return create(_duration, _to, _from); }

}  // namespace mirel2d
