/*
 * Runs actions that do their whole work in one update, such as showing, flipping, moving or
 * removing a node or calling a function. Starting an action clears its done flag; the first update
 * after that sets the flag and calls the subclass's perform, and later updates do nothing until
 * the next start. Clones and reverses are new actions built through create from the stored
 * settings, so they carry neither the target nor the done flag.
 */
#include "actions/ActionInstant.h"

#include "2d/Node.h"
#include "2d/Sprite.h"

namespace mirel2d {

// Clearing the flag here lets the same action object run again: without it, a second start would
// leave update returning early.
void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _done = false;
}

// The elapsed time is ignored, so even a step of 0 seconds completes the action.
void ActionInstant::step(float) { update(1.0f); }

void ActionInstant::update(float) {
  if (_done) return;
  // Set before perform, so that a callback that updates this action again during the call does not
  // perform it twice.
  _done = true;
  perform();
}

// ---- visibility

Show* Show::create() {
  return make_action<Show>([](Show*) { return true; });
}
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::perform() {
  if (_target) _target->setVisible(true);
}

Hide* Hide::create() {
  return make_action<Hide>([](Hide*) { return true; });
}
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::perform() {
  if (_target) _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
  return make_action<ToggleVisibility>([](ToggleVisibility*) { return true; });
}
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// Toggling is its own inverse: a visible node goes hidden, then visible again.
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }
void ToggleVisibility::perform() {
  if (_target) _target->setVisible(!_target->isVisible());
}

// ---- RemoveSelf

RemoveSelf* RemoveSelf::create(bool isNeedCleanUp) {
  return make_action<RemoveSelf>([&](RemoveSelf* r) { return r->init(isNeedCleanUp); });
}
bool RemoveSelf::init(bool isNeedCleanUp) {
  _isNeedCleanUp = isNeedCleanUp;
  return true;
}
RemoveSelf* RemoveSelf::clone() const { return create(_isNeedCleanUp); }
// Removal is not undone: the reverse removes the target too, with the same cleanup setting.
RemoveSelf* RemoveSelf::reverse() const { return create(_isNeedCleanUp); }
void RemoveSelf::perform() {
  // Held: leaving the stage runs the node's exit callbacks, which may stop
  // this action and so let go of its target.
  if (const RefPtr<Node> target = _target) target->removeFromParentAndCleanup(_isNeedCleanUp);
}

// ---- flips

FlipX* FlipX::create(bool x) {
  return make_action<FlipX>([&](FlipX* f) { return f->initWithFlipX(x); });
}
bool FlipX::initWithFlipX(bool x) {
  _flipped = x;
  return true;
}
FlipX* FlipX::clone() const { return create(_flipped); }
// The flag is an absolute state, not a toggle: the reverse of create(true) sets false, even if the
// sprite was already flipped beforehand.
FlipX* FlipX::reverse() const { return create(!_flipped); }
void FlipX::perform() {
  // The cast yields null for a null target as well as for a node that isn't a Sprite, so both are
  // skipped.
  if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedX(_flipped);
}

FlipY* FlipY::create(bool y) {
  return make_action<FlipY>([&](FlipY* f) { return f->initWithFlipY(y); });
}
bool FlipY::initWithFlipY(bool y) {
  _flipped = y;
  return true;
}
FlipY* FlipY::clone() const { return create(_flipped); }
FlipY* FlipY::reverse() const { return create(!_flipped); }
void FlipY::perform() {
  if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedY(_flipped);
}

// ---- Place

Place* Place::create(const Vec2& position) {
  return make_action<Place>([&](Place* p) { return p->initWithPosition(position); });
}
bool Place::initWithPosition(const Vec2& position) {
  _position = position;
  return true;
}
Place* Place::clone() const { return create(_position); }
// The node's earlier position is not recorded, so the reverse places it at the same point again.
Place* Place::reverse() const { return create(_position); }
void Place::perform() {
  if (_target) _target->setPosition(_position);
}

// ---- call-function actions

CallFunc* CallFunc::create(const std::function<void()>& func) {
  return make_action<CallFunc>([&](CallFunc* c) { return c->initWithFunction(func); });
}
bool CallFunc::initWithFunction(const std::function<void()>& func) {
  _function = func;
  return true;
}
void CallFunc::execute() {
  // A copy: the call may replace the action's function.
  if (std::function<void()> fn = _function) fn();
}
CallFunc* CallFunc::clone() const { return create(_function); }
// Goes through the virtual clone; the reverse calls the same function again.
CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func) {
  return make_action<CallFuncN>([&](CallFuncN* c) { return c->initWithFunction(func); });
}
bool CallFuncN::initWithFunction(const std::function<void(Node*)>& func) {
  _functionN = func;
  return true;
}
// The node function takes precedence; the plain function held by the base runs only when it is
// empty. The target is passed on unchecked, so the function must accept null.
void CallFuncN::execute() {
  if (std::function<void(Node*)> fn = _functionN) {
    fn(_target);
  } else {
    CallFunc::execute();
  }
}
CallFuncN* CallFuncN::clone() const { return create(_functionN); }
CallFuncN* CallFuncN::reverse() const { return clone(); }

}  // namespace mirel2d
