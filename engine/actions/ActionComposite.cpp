/*
 * Runs actions inside other actions and drives a few simple ones by time. A composite's init
 * checks its inner actions with mayRun before it stores them, then works out the duration where it
 * has one. A run then goes startWithTarget, update or step, stop, and the composite turns its own
 * progress or frame time into that of the inner actions. An inner update can call back into the
 * composite, so Sequence, Spawn, Repeat and RepeatForever note _starts and _target beforehand and
 * ask runChanged before they go on. Copies are built through create from copied inner actions, and
 * are null when an inner action gives none.
 */
#include "actions/ActionComposite.h"

#include <algorithm>
#include <cmath>

#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"

namespace mirel2d {

namespace {

// The actions a sequence or spawn (`owner`) takes: none may be null, contain
// the owner, or replace what the owner runs now.
bool collect(const Action* owner, const std::vector<FiniteTimeAction*>& actions,
             std::vector<RefPtr<FiniteTimeAction>>& out, const char* caller) {
  if (actions.empty()) {
    log("%s: no actions", caller);
    return false;
  }
  for (FiniteTimeAction* action : actions) {
    if (!action) {
      log("%s: a null action", caller);
      return false;
    }
    if (!owner->mayRun(action, caller)) return false;
  }
  // Filled only once every action has passed, so a refused list leaves `out` as it was.
  out.assign(actions.begin(), actions.end());
  return true;
}

// Puts `actions` in a sequence's or spawn's `slot`, letting go of the old
// ones as replace_inner does.
void replace_all(std::vector<RefPtr<FiniteTimeAction>>& slot, std::vector<RefPtr<FiniteTimeAction>>&& actions) {
  for (const auto& old : slot) {
    // The retain is balanced later by the autorelease pool. Without the pair, the assignment below
    // could destroy an action whose update is still on the call stack.
    old->retain();
    old->autorelease();
  }
  slot = std::move(actions);
}

// Copies of every action (clone, or reverse when `reversed`); false when one
// has none.
bool copy_all(const std::vector<RefPtr<FiniteTimeAction>>& from, bool reversed, std::vector<FiniteTimeAction*>& out) {
  for (const auto& action : from) {
    FiniteTimeAction* copy = reversed ? action->reverse() : action->clone();
    // One missing copy fails the whole list, since a composite lacking one of its actions would
    // play something else. `out` holds plain pointers; the create they are passed to does the
    // retaining.
    if (!copy) return false;
    out.push_back(copy);
  }
  return true;
}

}  // namespace

// ---- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return make_action<Sequence>([&](Sequence* s) { return s->init(actions); });
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
  return make_action<Sequence>([&](Sequence* s) { return s->initWithTwoActions(first, second); });
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> kept;
  // The new actions gather in a local list, so a refusal returns before the old actions, ends or
  // duration are touched.
  if (!collect(this, actions, kept, "Sequence::init")) return false;
  // Not running, yet a bare update() may have entered an action.
  leave();
  replace_all(_actions, std::move(kept));
  _ends.clear();
  double total = 0;
  for (const auto& action : _actions) {
    // A negative duration counts as 0, so the ends never go down, which the search in update
    // relies on. Durations 1, 2 and 0.5 give ends 1, 3 and 3.5.
    total += std::max(0.0f, action->getDuration());
    _ends.push_back(total);
  }
  return ActionInterval::initWithDuration(durationFrom(total));
}

bool Sequence::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) { return init({first, second}); }

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No inner action is started here. The first update enters one, and -1 tells it to walk from the
  // beginning.
  _current = -1;
}

void Sequence::stop() {
  // At most one inner action is open at a time: update stops those it passes, so only the current
  // one is left to stop.
  leave();
  ActionInterval::stop();
}

void Sequence::leave() {
  // Setting -1 afterwards makes a second call do nothing, so init, stop and a callback may each
  // call this without stopping an action twice.
  if (_current >= 0 && static_cast<size_t>(_current) < _actions.size()) _actions[static_cast<size_t>(_current)]->stop();
  _current = -1;
}

// Records the index before the action gets its first update, so a stop() made from that action's
// callback finds it through leave().
void Sequence::enter(long index) {
  _actions[static_cast<size_t>(index)]->startWithTarget(_target);
  _current = index;
}

// Maps the sequence's progress to one action and its local progress, in three steps: find the
// action that owns this moment, finish those between it and the current one, then update it.
void Sequence::update(float t) {
  if (_actions.empty()) return;
  const long last = static_cast<long>(_actions.size()) - 1;
  const double now = static_cast<double>(t) * _duration;
  // The last action is the default, so t of 1 or more lands on it whatever rounding did to the
  // ends.
  long index = last;
  if (t < 1.0f) {
    // A boundary reached within float rounding still belongs to the action
    // ending there.
    const double tolerance = 1e-6 + _duration * 1e-7;
    for (long i = 0; i < last; ++i) {
      if (now < _ends[static_cast<size_t>(i)] + tolerance) {
        index = i;
        break;
      }
    }
  }
  // Every action passed over runs to its end (or back to its start) exactly
  // once. A callback among them may stop this sequence, start it again or
  // give it other actions: the walk ends there, and the new run is left as it
  // stands.
  const unsigned run = _starts;
  Node* const target = _target;
  if (_current != index) {
    const long direction = _current < index ? 1 : -1;
    // Starts with the open action, or with 0 when none is. Going from action 0 to 2, action 0 gets
    // its final update and stop, then action 1 is entered, updated to 1 and stopped; action 2 is
    // entered after the loop. Going back from 2 to 0 does the same in the other direction with
    // progress 0.
    for (long k = _current < index ? std::max(_current, 0L) : _current; k != index; k += direction) {
      if (k != _current) enter(k);
      FiniteTimeAction* passed = _actions[static_cast<size_t>(k)].get();
      passed->update(direction > 0 ? 1.0f : 0.0f);
      // Must come before the stop and the next enter: by now `_actions` and `_current` may belong
      // to another run.
      if (runChanged(run, target)) return;
      passed->stop();
    }
    enter(index);
  }
  FiniteTimeAction* action = _actions[static_cast<size_t>(index)].get();
  const double begin = index > 0 ? _ends[static_cast<size_t>(index) - 1] : 0.0;
  const double length = _ends[static_cast<size_t>(index)] - begin;
  float local = 1.0f;
  // With lengths 1, 2 and 0.5, t = 0.5 gives now = 1.75, which falls in the second action: (1.75 -
  // 1) / 2 = 0.375. The clamp takes up the boundary tolerance and eased progress below 0. An
  // action of no length keeps 1, which also avoids dividing by zero.
  if (t < 1.0f && length > 0) local = static_cast<float>(std::clamp((now - begin) / length, 0.0, 1.0));
  action->update(local);
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  return copy_all(_actions, false, copies) ? create(copies) : nullptr;
}

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> copies;
  if (!copy_all(_actions, true, copies)) return nullptr;
  // Both the order and each action are reversed: A then B becomes reversed B, then reversed A.
  std::reverse(copies.begin(), copies.end());
  return create(copies);
}

// ---- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return make_action<Spawn>([&](Spawn* s) { return s->init(actions); });
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
  return make_action<Spawn>([&](Spawn* s) { return s->initWithTwoActions(first, second); });
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<RefPtr<FiniteTimeAction>> kept;
  if (!collect(this, actions, kept, "Spawn::init")) return false;
  replace_all(_actions, std::move(kept));
  float longest = 0;
  // Starting from 0 keeps the result from being negative even if every inner duration is.
  for (const auto& action : _actions) longest = std::max(longest, action->getDuration());
  return ActionInterval::initWithDuration(longest);
}

bool Spawn::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) { return init({first, second}); }

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // All inner actions start together and stay started until the spawn stops, including those that
  // finish early.
  for (const auto& action : _actions) action->startWithTarget(target);
}

void Spawn::stop() {
  for (const auto& action : _actions) action->stop();
  ActionInterval::stop();
}

void Spawn::update(float t) {
  // As a sequence's walk: a callback that stops, starts or changes this spawn
  // ends the walk, so the old progress never reaches the new run.
  const unsigned run = _starts;
  Node* const target = _target;
  for (size_t i = 0; i < _actions.size(); ++i) {
    FiniteTimeAction* action = _actions[i].get();
    const float length = action->getDuration();
    float local = 1.0f;
    // Rescales the spawn's progress to the action's own length. In a spawn of 4 seconds, a 1
    // second action gets 0.4 at t = 0.1 and 1 from t = 0.25 on, and goes on getting 1 with each
    // later update.
    if (length > 0 && t < 1.0f) local = static_cast<float>(std::min(1.0, static_cast<double>(t) * _duration / length));
    action->update(local);
    // Checked before the loop reads `_actions` again, as a callback may have put another list
    // there.
    if (runChanged(run, target)) return;
  }
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  return copy_all(_actions, false, copies) ? create(copies) : nullptr;
}

Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> copies;
  // The reversed actions still start together: a 1 second action beside a 4 second one plays in
  // the first second. ReverseTime around the spawn would play it in the last.
  return copy_all(_actions, true, copies) ? create(copies) : nullptr;
}

// ---- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
  return make_action<Repeat>([&](Repeat* r) { return r->initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
  if (!action) {
    log("Repeat::initWithAction: the action is null");
    return false;
  }
  if (!mayRun(action, "Repeat::initWithAction")) return false;
  replaceInner(action);
  _times = times;
  _total = 0;
  // Multiplied in double, so a large count loses no precision before durationFrom. Zero times
  // gives a product of 0, and update then does nothing.
  return ActionInterval::initWithDuration(durationFrom(static_cast<double>(action->getDuration()) * times));
}

void Repeat::setInnerAction(FiniteTimeAction* action) {
  if (!action) {
    log("Repeat::setInnerAction: the action is null");
    return;
  }
  // Allowed during a run, unlike init. The duration, `_times` and `_total` stay as they are, so
  // the new action plays the rounds that are left within the time already set.
  if (mayRun(action, "Repeat::setInnerAction", true)) replaceInner(action);
}

void Repeat::replaceInner(FiniteTimeAction* action) {
  // The next update starts the new one.
  if (_innerRunning) {
    // The flag is set only right after `_inner` has been started, so the pointer cannot be null
    // here.
    _inner->stop();
    _innerRunning = false;
  }
  replace_inner(_inner, action);
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Counts the finished rounds of this run. update compares it with the rounds that progress calls
  // for, so it has to go back to 0 with each start.
  _total = 0;
  if (_inner) {
    _inner->startWithTarget(target);
    _innerRunning = true;
  }
}

void Repeat::stop() {
  // After the last round update has already stopped the inner action; the flag keeps it from being
  // stopped a second time.
  if (_inner && _innerRunning) _inner->stop();
  _innerRunning = false;
  ActionInterval::stop();
}

// Turns progress into a number of rounds, finishes the whole ones not yet played, then moves the
// round under way to the fraction left.
void Repeat::update(float t) {
  if (!_inner || _times == 0) return;
  // Eased progress may leave [0, 1] (or be no number): before the start is
  // the first round's start, after the end the last round's end.
  double progress = t >= 1.0f ? _times : static_cast<double>(t) * _times;
  if (!(progress > 0.0)) progress = 0.0;
  progress = std::min<double>(progress, _times);
  const auto whole = static_cast<unsigned int>(std::floor(progress));
  // A callback of the inner action may start this repeat again, stop it or
  // change its action: the rounds left of the old run are then dropped.
  const unsigned run = _starts;
  Node* const target = _target;
  FiniteTimeAction* const inner = _inner.get();
  // Swapping the inner action through setInnerAction does not start a new run, so the pointer is
  // compared as well.
  const auto changed = [&] { return runChanged(run, target) || _inner.get() != inner; };
  // Past the bound, the earliest rounds are skipped, the one under way with them.
  if (whole > _total && whole - _total > kMaxRoundsPerUpdate) {
    if (_innerRunning) {
      inner->stop();
      _innerRunning = false;
    }
    // With none finished and whole = 100000, the count jumps to 34464 and the last 65536 rounds
    // are played. Testing whole > _total first keeps the unsigned subtraction from wrapping.
    _total = whole - kMaxRoundsPerUpdate;
  }
  // With 3 rounds, t = 0.5 gives progress 1.5: one round is finished here and the next is updated
  // to 0.5 below. At t = 1 the other two finish here.
  while (_total < whole) {
    if (!_innerRunning) {
      inner->startWithTarget(_target);
      _innerRunning = true;
    }
    inner->update(1.0f);
    // Leaves before the stop and the count, which would otherwise act on the new run or the new
    // action.
    if (changed()) return;
    inner->stop();
    _innerRunning = false;
    ++_total;
  }
  // False once every round is finished, so the inner action stays stopped at its end and no extra
  // round begins.
  if (_total < _times) {
    if (!_innerRunning) {
      inner->startWithTarget(_target);
      _innerRunning = true;
    }
    // Progress gone back past a finished round stays at this round's start.
    inner->update(static_cast<float>(std::clamp(progress - _total, 0.0, 1.0)));
  }
}

Repeat* Repeat::clone() const {
  FiniteTimeAction* inner = _inner ? _inner->clone() : nullptr;
  return inner ? create(inner, _times) : nullptr;
}

Repeat* Repeat::reverse() const {
  FiniteTimeAction* inner = _inner ? _inner->reverse() : nullptr;
  // All rounds are alike, so reversing the inner action is enough and the count carries over.
  return inner ? create(inner, _times) : nullptr;
}

// ---- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return make_action<RepeatForever>([&](RepeatForever* r) { return r->initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
  if (!action) {
    log("RepeatForever::initWithAction: the action is null");
    return false;
  }
  if (!mayRun(action, "RepeatForever::initWithAction")) return false;
  // No duration is set: this action is never done, and step hands frame time straight to the inner
  // action instead of turning it into progress.
  replace_inner(_inner, action);
  return true;
}

void RepeatForever::setInnerAction(ActionInterval* action) {
  if (!action) {
    log("RepeatForever::setInnerAction: the action is null");
    return;
  }
  if (!mayRun(action, "RepeatForever::setInnerAction", true)) return;
  // While running, the new action takes over where the old one stops.
  if (_inner && _running) _inner->stop();
  replace_inner(_inner, action);
  // The new action begins from its start; the time the old one had run is not handed on.
  if (_running) _inner->startWithTarget(_target);
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (_inner) _inner->startWithTarget(target);
}

void RepeatForever::stop() {
  if (_inner) _inner->stop();
  ActionInterval::stop();
}

// Steps the inner action and, when that ends it, restarts it with the leftover time so that loops
// do not drift by part of a frame.
void RepeatForever::step(float dt) {
  if (!_inner) return;
  // A callback of the inner action may stop this action, start it again or
  // change its action: the old round then ends here.
  const unsigned run = _starts;
  Node* const target = _target;
  ActionInterval* const inner = _inner.get();
  inner->step(dt);
  if (runChanged(run, target) || _inner.get() != inner || !inner->isDone()) return;
  // The time past the end starts the next round; at most one restart per step.
  const float length = inner->getDuration();
  // Read before the restart, which begins the inner action's time anew. An action of 1 second at
  // 1.25 elapsed leaves 0.25 for the next round.
  float over = inner->getElapsed() - length;
  if (!(over > 0.0f)) over = 0.0f;
  // Whole rounds inside one huge step are dropped: 2.5 over a length of 1 leaves 0.5. The length
  // test keeps fmod from a zero divisor.
  if (length > 0.0f && over > length) over = std::fmod(over, length);
  inner->stop();
  inner->startWithTarget(_target);
  if (over > 0.0f) inner->step(over);
}

RepeatForever* RepeatForever::clone() const {
  ActionInterval* inner = _inner ? _inner->clone() : nullptr;
  return inner ? create(inner) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
  ActionInterval* inner = _inner ? _inner->reverse() : nullptr;
  return inner ? create(inner) : nullptr;
}

// ---- Speed

Speed* Speed::create(ActionInterval* action, float speed) {
  return make_action<Speed>([&](Speed* s) { return s->initWithAction(action, speed); });
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
  if (!action) {
    log("Speed::initWithAction: the action is null");
    return false;
  }
  // Speed has no duration of its own; the inner action alone decides when it is done.
  if (!mayRun(action, "Speed::initWithAction")) return false;
  replace_inner(_inner, action);
  _speed = speed;
  return true;
}

void Speed::setInnerAction(ActionInterval* action) {
  if (!action) {
    log("Speed::setInnerAction: the action is null");
    return;
  }
  if (!mayRun(action, "Speed::setInnerAction", true)) return;
  if (_inner && _running) _inner->stop();
  replace_inner(_inner, action);
  if (_running) _inner->startWithTarget(_target);
}

// Without an inner action there is nothing to wait for, so it counts as done. Around a
// RepeatForever it never is.
bool Speed::isDone() const { return !_inner || _inner->isDone(); }

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  if (_inner) _inner->startWithTarget(target);
}

void Speed::stop() {
  if (_inner) _inner->stop();
  Action::stop();
}

void Speed::step(float dt) {
  // The speed is read at each step, so setSpeed works in mid-run. At speed 2 a frame of 0.1 passes
  // on 0.2; at 0 the inner action gets no time.
  if (_inner) _inner->step(dt * _speed);
}

Speed* Speed::clone() const {
  ActionInterval* inner = _inner ? _inner->clone() : nullptr;
  return inner ? create(inner, _speed) : nullptr;
}

Speed* Speed::reverse() const {
  ActionInterval* inner = _inner ? _inner->reverse() : nullptr;
  // The inner action is what gets reversed; the speed keeps its value and sign.
  return inner ? create(inner, _speed) : nullptr;
}

// ---- ReverseTime

ReverseTime* ReverseTime::create(FiniteTimeAction* action) {
  return make_action<ReverseTime>([&](ReverseTime* r) { return r->initWithAction(action); });
}

bool ReverseTime::initWithAction(FiniteTimeAction* action) {
  if (!action) {
    log("ReverseTime::initWithAction: the action is null");
    return false;
  }
  if (!mayRun(action, "ReverseTime::initWithAction")) return false;
  replace_inner(_other, action);
  return ActionInterval::initWithDuration(action->getDuration());
}

void ReverseTime::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (_other) _other->startWithTarget(target);
}

void ReverseTime::stop() {
  if (_other) _other->stop();
  ActionInterval::stop();
}

void ReverseTime::update(float t) {
  // The inner action is started normally but sees progress fall from 1 to 0. A Sequence inside
  // therefore runs forward through its actions on the first update to reach the end, then walks
  // back through them.
  if (_other) _other->update(1.0f - t);
}

ReverseTime* ReverseTime::clone() const {
  FiniteTimeAction* other = _other ? _other->clone() : nullptr;
  return other ? create(other) : nullptr;
}

ReverseTime* ReverseTime::reverse() const {
  FiniteTimeAction* other = _other ? _other->clone() : nullptr;
  return other ? create(other) : nullptr;
}

// ---- TargetedAction

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
  return make_action<TargetedAction>([&](TargetedAction* a) { return a->initWithTarget(target, action); });
}

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action) {
  if (!target || !action) {
    log("TargetedAction::initWithTarget: the %s is null", target ? "action" : "target");
    return false;
  }
  if (!mayRun(action, "TargetedAction::initWithTarget")) return false;
  // Stored only after the checks, so a refused init keeps the earlier target and action together.
  _forced = target;
  replace_inner(_action, action);
  return ActionInterval::initWithDuration(action->getDuration());
}

void TargetedAction::setForcedTarget(Node* target) {
  if (!target) {
    log("TargetedAction::setForcedTarget: the target is null");
    return;
  }
  // An inner action already started keeps the node it was started with; the new target counts from
  // the next startWithTarget.
  _forced = target;
}

void TargetedAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The node passed in serves only the base class; the inner action gets the forced one.
  if (_action) _action->startWithTarget(_forced.get());
}

void TargetedAction::stop() {
  if (_action) _action->stop();
  ActionInterval::stop();
}

void TargetedAction::update(float t) {
  if (_action) _action->update(t);
}

TargetedAction* TargetedAction::clone() const {
  FiniteTimeAction* action = _action ? _action->clone() : nullptr;
  // The copy acts on the same forced node, whichever node it is later run on.
  return action ? create(_forced.get(), action) : nullptr;
}

TargetedAction* TargetedAction::reverse() const {
  FiniteTimeAction* action = _action ? _action->reverse() : nullptr;
  return action ? create(_forced.get(), action) : nullptr;
}

// ---- DelayTime

DelayTime* DelayTime::create(float duration) {
  return make_action<DelayTime>([&](DelayTime* d) { return d->initWithDuration(duration); });
}

DelayTime* DelayTime::clone() const { return create(_duration); }

// Waiting has no direction, so the reverse is the same delay.
DelayTime* DelayTime::reverse() const { return create(_duration); }

// ---- Follow

Follow* Follow::create(Node* followed, const Rect& boundary) {
  return make_action<Follow>([&](Follow* f) { return f->initWithTarget(followed, boundary); });
}

Follow* Follow::createWithOffset(Node* followed, float xOffset, float yOffset, const Rect& boundary) {
  return make_action<Follow>(
      [&](Follow* f) { return f->initWithTargetAndOffset(followed, xOffset, yOffset, boundary); });
}

bool Follow::initWithTarget(Node* followed, const Rect& boundary) {
  return initWithTargetAndOffset(followed, 0.0f, 0.0f, boundary);
}

bool Follow::initWithTargetAndOffset(Node* followed, float xOffset, float yOffset, const Rect& boundary) {
  if (!followed) {
    log("Follow::initWithTargetAndOffset: the followed node is null");
    return false;
  }
  _followed = followed;
  _worldRect = boundary;
  _offset = Vec2(xOffset, yOffset);
  // An all-zero rectangle, the default argument, stands for no boundary.
  _boundarySet = !(boundary == Rect::ZERO);
  _boundaryFullyCovered = false;
  // The screen in the scene's units, the same with or without a window.
  const Director* director = Director::getInstance();
  const Vec2 origin = director->getVisibleOrigin();
  const Size screen = director->getVisibleSize();
  // Holds the screen's centre plus the offset, not just half a size: the point where step keeps
  // the followed node.
  _halfScreenSize = Vec2(origin.x + screen.width * 0.5f + xOffset, origin.y + screen.height * 0.5f + yOffset);
  if (_boundarySet) {
    // These are the limits of the target's position, not edges of the world. A world from 0 to
    // 1000 on a screen 480 wide with origin 0 gives left -520 and right 0, so x stays between
    // them.
    _leftBoundary = -((boundary.x + boundary.width) - (origin.x + screen.width));
    _rightBoundary = -(boundary.x - origin.x);
    _topBoundary = -(boundary.y - origin.y);
    _bottomBoundary = -((boundary.y + boundary.height) - (origin.y + screen.height));
    // A world narrower than the screen: centre it on that axis.
    if (_rightBoundary < _leftBoundary) _rightBoundary = _leftBoundary = (_leftBoundary + _rightBoundary) * 0.5f;
    // The same on the vertical axis: a world 200 high from 0 on a screen 320 high gives top 0 and
    // bottom 120, so both become 60. It also keeps the lower limit from exceeding the upper, which
    // std::clamp requires.
    if (_topBoundary < _bottomBoundary) _topBoundary = _bottomBoundary = (_topBoundary + _bottomBoundary) * 0.5f;
    // True when both axes have a single position left, either centred above or because the world
    // is exactly as large as the screen.
    _boundaryFullyCovered = _topBoundary == _bottomBoundary && _leftBoundary == _rightBoundary;
  }
  return true;
}

bool Follow::isDone() const { return !_followed || !_followed->isRunning(); }

void Follow::step(float) {
  if (!_target || !_followed) return;
  // Worked out afresh from the followed node at each step, so the frame time is not needed and no
  // error builds up. With the centre at (240, 160) and the node at (300, 200), the target goes to
  // (-60, -40).
  const Vec2 wanted = _halfScreenSize - _followed->getPosition();
  if (!_boundarySet) {
    _target->setPosition(wanted);
    return;
  }
  if (_boundaryFullyCovered) {
    _target->setPosition(_leftBoundary, _bottomBoundary);
    return;
  }
  _target->setPosition(std::clamp(wanted.x, _leftBoundary, _rightBoundary),
                       std::clamp(wanted.y, _bottomBoundary, _topBoundary));
}

void Follow::stop() { Action::stop(); }

Follow* Follow::clone() const {
  Follow* copy = createWithOffset(_followed.get(), _offset.x, _offset.y, _worldRect);
  // Creating the copy derives the flag from the rectangle again, which would lose a value given
  // through setBoundarySet.
  if (copy) copy->_boundarySet = _boundarySet;
  return copy;
}

Follow* Follow::reverse() const { return clone(); }

// ---- ActionFloat

ActionFloat* ActionFloat::create(float duration, float from, float to, Callback callback) {
  return make_action<ActionFloat>([&](ActionFloat* a) { return a->initWithDuration(duration, from, to, callback); });
}

bool ActionFloat::initWithDuration(float duration, float from, float to, Callback callback) {
  _from = from;
  _to = to;
  _callback = std::move(callback);
  return ActionInterval::initWithDuration(duration);
}

// Progress is not clamped, so easing may overshoot: from 10 to 20, t = 1.1 passes on 21. An empty
// callback is skipped.
void ActionFloat::update(float t) {
  // A copy: the call may give the action another callback.
  if (const Callback callback = _callback) callback(_from + (_to - _from) * t);
}

ActionFloat* ActionFloat::clone() const { return create(_duration, _from, _to, _callback); }

// Swapping the two ends reverses a linear change; the callback stays the same.
ActionFloat* ActionFloat::reverse() const { return create(_duration, _to, _from, _callback); }

// ---- ActionTween

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
  return make_action<ActionTween>([&](ActionTween* a) { return a->initWithDuration(duration, key, from, to); });
}

bool ActionTween::initWithDuration(float duration, const std::string& key, float from, float to) {
  _key = key;
  _from = from;
  _to = to;
  return ActionInterval::initWithDuration(duration);
}

void ActionTween::update(float t) {
  // The cast also gives null for a null target, so that case is skipped along with nodes that are
  // not delegates.
  if (auto* delegate = dynamic_cast<ActionTweenDelegate*>(_target))
    delegate->updateTweenAction(_from + (_to - _from) * t, _key);
}

ActionTween* ActionTween::clone() const { return create(_duration, _key, _from, _to); }

ActionTween* ActionTween::reverse() const { return create(_duration, _key, _to, _from); }

// ---- Animate

namespace {
// Slack for time summed from float steps, far below one frame at 60 Hz, so
// a frame starts on the step that reaches its start time.
constexpr float kFrameTimeSlack = 1e-4f;

float animate_duration(const Animation* animation) {
  // An animation of 0.5 seconds with 3 loops lasts 1.5. update splits progress by the same
  // product, so the two must agree.
  return animation->getDuration() * static_cast<float>(animation->getLoops());
}
}  // namespace

Animate* Animate::create(Animation* animation) {
  return make_action<Animate>([&](Animate* a) { return a->initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
  if (!animation) {
    log("Animate::initWithAnimation: the animation is null");
    return false;
  }
  _animation = animation;
  _currentFrameIndex = -1;
  return ActionInterval::initWithDuration(animate_duration(animation));
}

void Animate::setAnimation(Animation* animation) {
  if (!animation) {
    log("Animate::setAnimation: the animation is null");
    return;
  }
  _animation = animation;
  // update reads t as a share of all loops, so the duration has to change together with the
  // animation.
  setDuration(animate_duration(animation));
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No real index is -1, so the first update sets a frame even when it is frame 0.
  _currentFrameIndex = -1;
  auto* sprite = dynamic_cast<Sprite*>(target);
  // The reference keeps the original frame alive while the sprite shows others. Null means there
  // is nothing to put back.
  _originalFrame.reset(sprite && _animation && _animation->getRestoreOriginalFrame() ? sprite->getSpriteFrame()
                                                                                     : nullptr);
}

void Animate::stop() {
  auto* sprite = dynamic_cast<Sprite*>(_target);
  if (sprite && _originalFrame) sprite->setSpriteFrame(_originalFrame.get());
  // Cleared so that another stop cannot put an old frame back over a newer one.
  _originalFrame.reset();
  ActionInterval::stop();
}

void Animate::update(float t) {
  if (!_animation)  // made by script without an animation
    return;
  const float loop = _animation->getDuration();
  const float loops = static_cast<float>(_animation->getLoops());
  // Time into the current loop; the end of the last loop shows its last frame.
  float time = loop;
  if (t < 1.0f && loop > 0.0f) {
    const float elapsed = t * loop * loops;
    // With a loop of 0.5 and 3 loops, t = 0.5 gives elapsed 0.75, less one whole loop, so 0.25.
    // Just before a boundary the slack already counts the next loop and the time comes out
    // slightly negative, hence the max with 0 below.
    time = elapsed - std::floor((elapsed + kFrameTimeSlack) / loop) * loop;
  }
  const int index = _animation->frameIndexAt(std::max(time, 0.0f) + kFrameTimeSlack);
  // The sprite is touched only when the index changes, so repeated updates within one frame cost
  // no frame switch.
  if (index < 0 || index == _currentFrameIndex) return;
  _currentFrameIndex = index;
  auto* sprite = dynamic_cast<Sprite*>(_target);
  SpriteFrame* frame = _animation->getFrames()[static_cast<size_t>(index)]->getSpriteFrame();
  if (sprite && frame) sprite->setSpriteFrame(frame);
}

// The copy shares the same Animation object instead of duplicating it.
Animate* Animate::clone() const { return _animation ? create(_animation.get()) : nullptr; }

Animate* Animate::reverse() const {
  if (!_animation) return nullptr;
  const auto& frames = _animation->getFrames();
  std::vector<AnimationFrame*> backwards;
  // Frames are cloned so the reversed animation does not share frame objects with this one.
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) backwards.push_back((*it)->clone());
  Animation* animation = Animation::create(backwards, _animation->getDelayPerUnit(), _animation->getLoops());
  // Animation::create is not given this flag, so it is carried over separately.
  animation->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
  return create(animation);
}

}  // namespace mirel2d
