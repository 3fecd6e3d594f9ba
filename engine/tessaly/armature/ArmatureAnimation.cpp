/*
 * Plays an armature's movements: a clock counted in frames is shared code for the animation as a
 * whole and for the tween of each bone. A step first runs the blend from the old pose, then the
 * movement itself, and calls a handler that poses the bone. The animation passes its play, pause,
 * jump and update calls to the tweens before or after its own clock, so all of them run at the
 * same scale. Tweens queue the events of the key frames they cross, the animation's clock queues
 * start, loop and completion, and both queues are delivered after the step. Handlers and listeners
 * may run script that plays again or drops objects, hence the held references and the play serial.
 */
#include "tessaly/armature/ArmatureAnimation.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/Create.h"
#include "base/Log.h"
#include "tessaly/armature/Armature.h"
#include "tessaly/timeline/Frame.h"

namespace mireltessaly {

namespace {

// A scale from script or data: finite, not negative, at most limit.
bool saneScale(float scale, float limit) { return std::isfinite(scale) && scale >= 0 && scale <= limit; }

// The speed factor a movement plays at; one a script set out of bounds plays at 1.
float movementScale(const MovementData* movement, bool tell) {
  if (!movement) return 1;
  if (saneScale(movement->scale, kMaxSpeedFactor)) return movement->scale;
  // Starting a movement passes tell as true, while setSpeedScale passes false, so changing the
  // speed does not log the same bad scale again.
  if (tell)
    mirel2d::log("armature: movement \"%s\" has a scale of %g, outside 0 to %g; it plays at 1", movement->name.c_str(),
                 movement->scale, kMaxSpeedFactor);
  return 1;
}

}  // namespace

// ---- ProcessBase

ProcessBase::ProcessBase() = default;
ProcessBase::~ProcessBase() = default;

// A refused scale leaves the old one in force. Infinity and NaN fail the check as well, so the
// frame count stays a number.
void ProcessBase::setProcessScale(float processScale) {
  if (!saneScale(processScale, kMaxProcessScale)) {
    mirel2d::log("armature: process scale %g refused (0 to %g)", processScale, kMaxProcessScale);
    return;
  }
  _processScale = processScale;
}

// Rewinds the clock. _rawDuration is not set here: the caller must set it first, as advance
// measures the movement against it. Any loop value but 0 means looping.
void ProcessBase::play(int durationTo, int durationTween, int loop, int tweenEasing) {
  _isComplete = false;
  _isPause = false;
  _isPlaying = true;
  _currentFrame = 0;
  _currentPercent = 0;
  _curFrameIndex = 0;
  _durationTo = durationTo < 0 ? 0 : durationTo;
  _durationTween = durationTween;
  _loop = loop != 0;
  _tweenEasing = tweenEasing;
  // Even a play without blend begins in this phase, and it takes a call to advance to leave it.
  // Callers make that call themselves when _durationTo is 0, so the first pose does not wait for
  // an update.
  _phase = kBlend;
  // A negative _passFrom marks a movement that has not shown a frame yet; Tween::updateHandler
  // takes it as the sign to count passes from zero and to include the first key frame.
  _passFrom = -1;
  _passesCrossed = 0;
  _wraps = 0;
}

void ProcessBase::pause() {
  _isPause = true;
  _isPlaying = false;
}

// A completed or stopped process stays stopped; it takes a new play or a jump to run it again.
void ProcessBase::resume() {
  if (_isComplete) return;
  _isPause = false;
  _isPlaying = true;
}

// Sets the flags without calling onComplete, so a stop is not reported as a completion. The phase
// is kept, so a later gotoFrame still works.
void ProcessBase::stop() {
  _isComplete = true;
  _isPlaying = false;
}

// Jumps into the movement and shows the frame at once, also from the middle of a blend, whose rest
// is dropped. onMoveStart is not called for it. A tween put to rest is idle and ignores the jump.
void ProcessBase::gotoFrame(int frameIndex) {
  if (_phase == kIdle) return;
  if (frameIndex < 0) frameIndex = 0;
  if (frameIndex > _rawDuration) frameIndex = _rawDuration;
  _phase = kMove;
  _currentFrame = static_cast<float>(frameIndex);
  // A jump crosses no key frame.
  _passFrom = _currentFrame;
  _passesCrossed = 0;
  _wraps = 0;
  _curFrameIndex = frameIndex;
  _currentPercent = _rawDuration > 0 ? _currentFrame / static_cast<float>(_rawDuration) : 1;
  updateHandler();
}

int ProcessBase::getCurrentFrameIndex() { return _curFrameIndex; }

void ProcessBase::update(float dt) {
  if (_isComplete || _isPause || _phase == kIdle || _phase == kDone) return;
  // Written as a negation so that a NaN dt is turned away too.
  if (!(dt >= 0) || dt > 1) return;  // a stalled frame is not played through
  float before = _phase == kMove ? _currentFrame : -1;
  // dt over _animationInternal is the number of frames elapsed, which the scale then stretches.
  _currentFrame += _processScale * (dt / _animationInternal);
  _passFrom = before;
  advance();
}

// Settles the phase after _currentFrame has moved, then calls the handler, then the loop and
// completion hooks.
void ProcessBase::advance() {
  _passesCrossed = 0;
  _wraps = 0;
  if (_phase == kBlend) {
    if (_currentFrame < static_cast<float>(_durationTo)) {
      _currentPercent = _currentFrame / static_cast<float>(_durationTo);
      updateHandler();
      return;
    }
    // Time left over from the blend counts for the movement: with a blend of 10 frames and the
    // clock at 12, the movement begins at frame 2.
    _currentFrame -= static_cast<float>(_durationTo);
    _phase = kMove;
    _passFrom = -1;
    onMoveStart();
  }
  bool completed = false;
  const float duration = static_cast<float>(_rawDuration);
  if (_currentFrame >= duration) {
    // A looping movement with no duration takes the other branch and completes at once, which also
    // avoids dividing by zero.
    if (_loop && _rawDuration > 0) {
      // With a duration of 20 and the clock at 45, two passes are crossed and frame 5 remains.
      // Reaching exactly 20 already counts as frame 0 of the next pass. _wraps is capped to bound
      // the number of loop events, while _passesCrossed keeps the full count that the tween's
      // running time needs.
      _passesCrossed = std::floor(static_cast<double>(_currentFrame) / duration);
      _wraps = static_cast<int>(std::min<double>(_passesCrossed, kMaxPassesPerUpdate));
      _currentFrame = std::fmod(_currentFrame, duration);
    } else {
      _currentFrame = duration;
      // The state is final before the handler runs, so script that plays anew from there is not
      // overwritten afterwards.
      _phase = kDone;
      _isComplete = true;
      _isPlaying = false;
      completed = true;
    }
  }
  // Held within the duration, which an int holds (a float of it may not).
  _curFrameIndex = static_cast<int>(std::min<double>(_currentFrame, _rawDuration));
  _currentPercent = _rawDuration > 0 ? _currentFrame / duration : 1;
  // The handler may run script that plays anew: what this step crossed is told as it was.
  const int wraps = _wraps;
  updateHandler();
  for (int i = 0; i < wraps; ++i) onLoopComplete();
  if (completed) onComplete();
}

// ---- Tween

Tween* Tween::create(Bone* bone) {
  return mirel2d::createAutoreleased<Tween>([bone](Tween* t) { return t->init(bone); });
}

Tween::~Tween() {
  if (_movementBoneData) _movementBoneData->release();
}

bool Tween::init(Bone* bone) {
  _bone = bone;
  _animation = nullptr;
  return true;
}

void Tween::setAnimation(ArmatureAnimation* animation) { _animation = animation; }

// Returns the bone to its bind pose. The default pose also becomes _tweenData, so the next
// movement blends from it, and the idle phase makes updates and jumps pass this tween by.
void Tween::rest() {
  stop();
  _phase = kIdle;
  setMovementBoneData(nullptr);
  BaseData bind;
  _tweenData.copy(&bind);
  if (Bone* bone = _bone) bone->applyTween(_tweenData);
}

void Tween::setMovementBoneData(MovementBoneData* data) {
  // Retained before the old one is released, since both may be the same object.
  if (data) data->retain();
  if (_movementBoneData) _movementBoneData->release();
  _movementBoneData = data;
  // Forgetting the shown key frame makes the new movement's first key frame choose its display,
  // even if it is the same key frame as before.
  _shownFrame = nullptr;
}

void Tween::play(MovementBoneData* movementBoneData, int durationTo, int durationTween, int loop, int tweenEasing) {
  setMovementBoneData(movementBoneData);
  const float duration = movementBoneData ? movementBoneData->duration : 0;
  // Converting a float outside the range of int is undefined, so large durations stop at INT_MAX;
  // zero, negative and NaN durations become 0.
  _rawDuration = !(duration > 0) ? 0 : duration >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(duration);
  // The blend starts from the pose the bone has now, even halfway through another movement. It
  // must be copied before advance writes a new one to _tweenData.
  _from.copy(&_tweenData);
  ProcessBase::play(durationTo, durationTween, loop, tweenEasing);
  if (_durationTo == 0) advance();
}

void Tween::gotoAndPlay(int frameIndex) {
  // The jump lands in pass 0. This has to come before gotoFrame, whose handler already adds to the
  // base, and the handler does not reset it here because a jump leaves _passFrom at 0 or more.
  _passesBase = 0;
  ProcessBase::gotoFrame(frameIndex);
  _isComplete = false;
  _isPause = false;
  _isPlaying = true;
}

void Tween::gotoAndPause(int frameIndex) {
  gotoAndPlay(frameIndex);
  pause();
}

// Finds the last key frame at or before frame and mixes it with the next one. The list must not be
// empty and must be ordered by frameID; a frame before the first key takes the first key's pose.
void Tween::poseAt(float frame, BaseData* out, FrameData** keyFrame) const {
  const auto& frames = _movementBoneData->frameList;
  size_t k = 0;
  while (k + 1 < frames.size() && static_cast<float>(frames.at(k + 1)->frameID) <= frame) ++k;
  FrameData* from = frames.at(k);
  FrameData* to = frames.at(k + 1);
  *keyFrame = from;
  // With nothing to tween towards, or no length to divide by, the key's own pose is held.
  if (!to || !from->tween || from->duration <= 0) {
    out->copy(from);
    return;
  }
  // For a key at frame 10 lasting 5 frames, frame 12 gives t = 0.4 before easing.
  float t = (frame - static_cast<float>(from->frameID)) / static_cast<float>(from->duration);
  out->lerp(*from, *to, timeline::tweenTo(t, from->tweenEasing, {}));
}

// Converts movement time to the bone's own frames: with a delay of 4 and a scale of 2, time 10 is
// frame 12 and time 0 is frame -8. The result is not yet wrapped or clamped.
double Tween::boneFrame(double movementTime) const {
  return (movementTime - _movementBoneData->delay) * _movementBoneData->scale;
}

float Tween::shownFrame(double movementTime) const {
  const double duration = _rawDuration;
  const double frame = boneFrame(movementTime);
  if (_loop && duration > 0) {
    // fmod keeps the sign of its first operand, so a delayed bone needs the duration added: frame
    // -8 of a 20-frame loop shows frame 12.
    double wrapped = std::fmod(frame, duration);
    return static_cast<float>(wrapped < 0 ? wrapped + duration : wrapped);
  }
  return static_cast<float>(std::min(std::max(frame, 0.0), duration));
}

// Reports the events of key frames after from and up to and including to, so a key landed on
// exactly is told once and not again by the next step. Both are bone frames counted across passes.
// In a 20-frame loop, going from 18 to 43 tells a key at 5 once (at 25) and a key at 19 twice (at
// 19 and 39).
void Tween::fireFrames(double from, double to) {
  ArmatureAnimation* animation = _animation;
  Bone* bone = _bone;
  if (!animation || !bone || !(to > from)) return;
  const double duration = _rawDuration;
  const bool wraps = _loop && duration > 0;
  if (!wraps) {
    // Once a movement that does not loop is past its end, both bounds equal the duration and no
    // key lies between them.
    from = std::min(from, duration);
    to = std::min(to, duration);
  } else {
    // After a very large step, just the latest passes are told, which bounds the work and the
    // queue.
    from = std::max(from, to - kMaxPassesPerUpdate * duration);
  }
  // Pass by pass, so that the events of a pass come in frame order; counted,
  // as a pass of a far-off frame may not move a double.
  double pass = wraps ? std::floor(from / duration) : 0;
  for (int n = 0; n <= kMaxPassesPerUpdate; ++n, pass += 1) {
    const double base = pass * duration;
    if (base > to) break;
    for (FrameData* frame : _movementBoneData->frameList) {
      const double at = base + frame->frameID;
      if (at > from && at <= to && !frame->strEvent.empty())
        animation->frameEvent(bone, frame->strEvent, frame->frameID, _curFrameIndex);
    }
    if (!wraps) break;
  }
}

void Tween::updateHandler() {
  if (!_movementBoneData || _movementBoneData->frameList.empty()) return;
  FrameData* keyFrame = nullptr;
  if (_phase == kBlend) {
    BaseData target;
    poseAt(shownFrame(0), &target, &keyFrame);
    // Blends towards the pose the bone has at movement time 0, delay included. Display changes and
    // events wait until the blend is over.
    _tweenData.lerp(_from, target, _currentPercent);
  } else {
    // A movement that just started (or a jump) counts its passes anew.
    if (_passFrom < 0) _passesBase = 0;
    // Movement time keeps growing over the loops, as a bone with its own scale does not wrap where
    // the movement does: at scale 1.5 and duration 20, time 20 is bone frame 30, which shows frame
    // 10, not 0. With a base of 20, a step from frame 18 over the end to 3 runs from 38 to 43. So
    // before must be read ahead of adding the crossed passes.
    const double before = _passesBase + _passFrom;
    _passesBase += _passesCrossed * _rawDuration;
    const double now = _passesBase + _currentFrame;
    poseAt(shownFrame(now), &_tweenData, &keyFrame);
    // Each key frame the bone's own frames crossed since the last update,
    // once per pass; a movement that just started counts its first frame.
    fireFrames(_passFrom < 0 ? boneFrame(0) - 1e-3 : boneFrame(before), boneFrame(now));
    _passFrom = _currentFrame;
  }
  Bone* bone = _bone;
  if (!bone) return;
  // The display is touched when a new key frame is reached, so one that script has set in between
  // stays until the next key.
  if (keyFrame && keyFrame != _shownFrame && _phase != kBlend) {
    _shownFrame = keyFrame;
    // The display's onEnter may run script, which may let the bone go: the
    // frame is not read after it, the bone is asked for again.
    const int displayIndex = keyFrame->displayIndex;
    if (displayIndex != bone->getDisplayManager()->getCurrentDisplayIndex()) {
      mirel2d::RefPtr<Bone> hold(bone);
      bone->changeDisplayWithIndex(displayIndex, false);
    }
    bone = _bone;
    if (!bone) return;
  }
  // Comes after the display change, so the pose is applied with the new display already in place.
  bone->applyTween(_tweenData);
}

// ---- ArmatureAnimation

ArmatureAnimation* ArmatureAnimation::create(Armature* armature) {
  return mirel2d::createAutoreleased<ArmatureAnimation>([armature](ArmatureAnimation* a) { return a->init(armature); });
}

ArmatureAnimation::ArmatureAnimation() = default;

ArmatureAnimation::~ArmatureAnimation() {
  expireHandles();
  if (_userObject) _userObject->release();
  if (_movementData) _movementData->release();
  if (_animationData) _animationData->release();
}

bool ArmatureAnimation::init(Armature* armature) {
  _armature = armature;
  return true;
}

void ArmatureAnimation::setUserObject(mirel2d::Ref* userObject) {
  if (userObject) userObject->retain();
  if (_userObject) _userObject->release();
  _userObject = userObject;
}

// The movement being played is retained on its own, so exchanging the data does not free it.
void ArmatureAnimation::setAnimationData(AnimationData* data) {
  if (data) data->retain();
  if (_animationData) _animationData->release();
  _animationData = data;
}

int ArmatureAnimation::getMovementCount() const { return _animationData ? _animationData->getMovementCount() : 0; }

// Empty after a stop too, as stop sets the same flag as completion.
std::string ArmatureAnimation::getCurrentMovementID() const { return _isComplete ? std::string() : _movementID; }

// Runs the callback for the tween of every bone still there, in bone list order, which is
// therefore also the order in which frame events are queued.
template <class Each>
void ArmatureAnimation::eachTween(Each each) {
  mirel2d::RefPtr<ArmatureAnimation> keep(this);
  // By index, the bounds read again at each step: a tween may run script
  // that adds or removes bones, or drops the armature. A bone may go while
  // its tween runs: the tween is held, and the bone is not read after.
  for (size_t i = 0;; ++i) {
    Armature* armature = _armature;
    if (!armature || i >= armature->getBoneList().size()) return;
    Bone* bone = armature->getBoneList()[i];
    mirel2d::RefPtr<Tween> tween(bone->getTween());
    each(bone, tween.get());
  }
}

void ArmatureAnimation::setSpeedScale(float speedScale) {
  if (!saneScale(speedScale, kMaxSpeedFactor)) {
    mirel2d::log("armature: speed scale %g refused (0 to %g)", speedScale, kMaxSpeedFactor);
    return;
  }
  _speedScale = speedScale;
  // The two factors multiply: a movement scale of 0.5 at a speed scale of 2 plays at 1. The tweens
  // get the same product, or they would drift from the animation's clock and its loop events.
  _processScale = movementScale(_movementData, false) * _speedScale;
  eachTween([this](Bone*, Tween* tween) { tween->setProcessScale(_processScale); });
}

// An unknown name changes nothing: the current movement and any movement list go on. A known one
// ends the list.
void ArmatureAnimation::play(const std::string& animationName, int durationTo, int loop) {
  MovementData* movement = _animationData ? _animationData->getMovement(animationName) : nullptr;
  if (!movement) {
    mirel2d::log("armature: no movement \"%s\"", animationName.c_str());
    return;
  }
  _onMovementList = false;
  playMovement(movement, durationTo, loop);
}

void ArmatureAnimation::playMovement(MovementData* movement, int durationTo, int loop) {
  mirel2d::RefPtr<ArmatureAnimation> keep(this);
  // Held for the whole call, since script run by a tween may play something else and so release
  // _movementData while the callback below still reads this movement.
  mirel2d::RefPtr<MovementData> held(movement);
  // Each play and jump takes a new serial. A caller that finds it changed after running script
  // knows it was overtaken and leaves the rest alone.
  const unsigned serial = ++_playSerial;
  movement->retain();
  if (_movementData) _movementData->release();
  _movementData = movement;
  _movementID = movement->name;
  _rawDuration = movement->duration;
  _processScale = movementScale(movement, true) * _speedScale;
  // Negative arguments mean the movement's own settings: loop -1 follows its loop flag, 0 plays
  // once and 1 loops.
  if (durationTo < 0) durationTo = movement->durationTo;
  const int loops = loop < 0 ? (movement->loop ? 1 : 0) : loop;
  const int durationTween = movement->durationTween, easing = movement->tweenEasing;
  ProcessBase::play(durationTo, durationTween, loops, easing);
  eachTween([&](Bone* bone, Tween* tween) {
    // A display's onEnter may have played another movement: that one stands.
    if (_playSerial != serial) return;
    tween->setProcessScale(_processScale);
    MovementBoneData* boneData = movement->getMovementBoneData(bone->getName());
    if (bone->isIgnoreMovementBoneData()) {
      // A bone that ignores movements keeps the pose it has, and script can move it freely.
      tween->stop();
    } else if (!boneData) {
      // Not in this movement: back to the bind pose if the last one moved it.
      if (tween->getMovementBoneData())
        tween->rest();
      else
        tween->stop();
    } else {
      tween->play(boneData, durationTo, durationTween, loops, easing);
    }
  });
  // A movement without blend starts now.
  if (_playSerial == serial && _durationTo == 0) {
    advance();
    // Tweens without blend have already queued their first frame events above, ahead of the start
    // event from advance; dispatchEvents puts the start first.
    dispatchEvents();
  }
}

void ArmatureAnimation::playWithIndex(int animationIndex, int durationTo, int loop) {
  if (!_animationData || animationIndex < 0 ||
      animationIndex >= static_cast<int>(_animationData->movementNames.size())) {
    mirel2d::log("armature: no movement at index %d", animationIndex);
    return;
  }
  play(_animationData->movementNames[static_cast<size_t>(animationIndex)], durationTo, loop);
}

// Plays the known names in turn and drops the others. If none is known, whatever is playing goes
// on untouched.
void ArmatureAnimation::playWithNames(const std::vector<std::string>& movementNames, int durationTo, bool loop) {
  std::vector<std::string> known;
  for (const std::string& name : movementNames)
    if (_animationData && _animationData->getMovement(name)) known.push_back(name);
  if (known.empty()) return;
  _movementList = known;
  _movementListLoop = loop;
  _movementListDurationTo = durationTo;
  _movementIndex = 0;
  _onMovementList = true;
  // Played without looping whatever the movement's own flag says, because the list moves on at
  // completion and a looping movement does not complete. The list state must be set before this
  // call, as a movement of no length completes inside it.
  playMovement(_animationData->getMovement(_movementList[0]), durationTo, 0);
}

// Indexes out of range are skipped: with three movements, 0, 9 and 2 play the first and the third.
void ArmatureAnimation::playWithIndexes(const std::vector<int>& movementIndexes, int durationTo, bool loop) {
  std::vector<std::string> names;
  for (int index : movementIndexes)
    if (_animationData && index >= 0 && index < static_cast<int>(_animationData->movementNames.size()))
      names.push_back(_animationData->movementNames[static_cast<size_t>(index)]);
  playWithNames(names, durationTo, loop);
}

// Accepts frames from 0 up to but not including the duration, also after the movement has
// completed, and plays on from there.
void ArmatureAnimation::gotoAndPlay(int frameIndex) {
  if (!_movementData || frameIndex < 0 || frameIndex >= _movementData->duration) {
    mirel2d::log("armature: frame %d is outside the movement", frameIndex);
    return;
  }
  mirel2d::RefPtr<MovementData> movement(_movementData);
  const unsigned serial = ++_playSerial;
  _isComplete = false;
  _isPause = false;
  _isPlaying = true;
  ProcessBase::gotoFrame(frameIndex);
  // Only the bones this movement moves: the others keep their pose.
  eachTween([&](Bone* bone, Tween* tween) {
    MovementBoneData* boneData = tween->getMovementBoneData();
    if (_playSerial == serial && boneData && !bone->isIgnoreMovementBoneData() &&
        boneData == movement->getMovementBoneData(bone->getName()))
      tween->gotoAndPlay(frameIndex);
  });
  // The jump itself tells no key frames, so what is dropped here was queued before it.
  if (_playSerial == serial) _frameEvents.clear();
}

// The jump has already posed the bones when the pause takes hold, so the frame asked for is the
// one that stays.
void ArmatureAnimation::gotoAndPause(int frameIndex) {
  gotoAndPlay(frameIndex);
  pause();
}

// The tweens have clocks and flags of their own, so they and the animation must be paused, resumed
// and stopped together.
void ArmatureAnimation::pause() {
  eachTween([](Bone*, Tween* tween) { tween->pause(); });
  ProcessBase::pause();
}

void ArmatureAnimation::resume() {
  eachTween([](Bone*, Tween* tween) { tween->resume(); });
  ProcessBase::resume();
}

// Queues no COMPLETE event, so a movement list does not move on; the bones keep their last pose.
void ArmatureAnimation::stop() {
  eachTween([](Bone*, Tween* tween) { tween->stop(); });
  ProcessBase::stop();
}

// Events wait until all tweens and the clock have stepped, so listeners see the bones in the new
// pose and do not run in the middle of the walk.
void ArmatureAnimation::update(float dt) {
  mirel2d::RefPtr<ArmatureAnimation> keep(this);
  eachTween([dt](Bone*, Tween* tween) { tween->update(dt); });
  ProcessBase::update(dt);
  dispatchEvents();
}

void ArmatureAnimation::frameEvent(Bone* bone, const std::string& eventName, int originFrameIndex,
                                   int currentFrameIndex) {
  if (bone) _frameEvents.push_back({bone, eventName, originFrameIndex, currentFrameIndex});
}

// The name is copied when the event is queued, so an event still tells of its own movement if
// another one starts before delivery.
void ArmatureAnimation::onMoveStart() { _movementEvents.push_back({START, _movementID}); }
void ArmatureAnimation::onLoopComplete() { _movementEvents.push_back({LOOP_COMPLETE, _movementID}); }
void ArmatureAnimation::onComplete() { _movementEvents.push_back({COMPLETE, _movementID}); }

// Delivers what has been queued: starts first, then frame events, then loops and completions. A
// step that leaves the blend and crosses key frames is thus told in a sensible order, whichever
// clock queued first.
void ArmatureAnimation::dispatchEvents() {
  // Inside a listener's call (or the list's next movement, started below)
  // events wait for the next update: nothing here calls itself.
  if (_dispatching) return;
  // Listeners may play, stop or drop the armature: work on copies, and keep it alive.
  std::vector<FrameEvent> frames;
  frames.swap(_frameEvents);
  std::vector<std::pair<MovementEventType, std::string>> movements;
  movements.swap(_movementEvents);
  if (frames.empty() && movements.empty()) return;
  mirel2d::RefPtr<ArmatureAnimation> keep(this);
  mirel2d::RefPtr<Armature> held(_armature.get());
  Armature* armature = held.get();
  // Read before any listener runs, to tell afterwards whether one of them played or jumped.
  const unsigned serial = _playSerial;
  _dispatching = true;
  auto deliver = [&](bool starts) {
    for (auto& event : movements)
      if ((event.first == START) == starts && _movementEventListener) {
        // Called through a copy, because a listener may replace or clear itself, which would
        // destroy the function while it runs.
        MovementEventListener listener = _movementEventListener;
        listener(armature, event.first, event.second);
      }
  };
  deliver(true);
  for (FrameEvent& event : frames) {
    if (!_frameEventListener) break;
    // A bone removed by an earlier listener no longer has events to tell.
    if (event.bone->getArmature() != armature) continue;
    FrameEventListener listener = _frameEventListener;
    listener(event.bone.get(), event.name, event.origin, event.current);
  }
  deliver(false);
  // The next movement of a list follows the completion of the last one,
  // unless a listener played something else.
  bool completed = false;
  for (auto& event : movements) completed = completed || event.first == COMPLETE;
  if (completed && _onMovementList && _animationData && _playSerial == serial) {
    ++_movementIndex;
    // In a list of three, completing index 2 leads back to 0; without looping the list ends there.
    if (_movementIndex >= _movementList.size()) {
      _movementIndex = 0;
      if (!_movementListLoop) _onMovementList = false;
    }
    if (_onMovementList) {
      MovementData* next = _animationData->getMovement(_movementList[_movementIndex]);
      // Started while _dispatching is still set, so the events of a movement of no length stay
      // queued for the next update instead of nesting one call per list entry.
      if (next) playMovement(next, _movementListDurationTo, 0);
    }
  }
  _dispatching = false;
}

}  // namespace mireltessaly
