#include "tessaly/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "base/Create.h"
#include "base/Log.h"
#include "tessaly/armature/Armature.h"
#include "tessaly/timeline/Frame.h"

namespace mireltessaly {

// ---- ProcessBase

ProcessBase::ProcessBase() = default;
ProcessBase::~ProcessBase() = default;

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
  _phase = kBlend;
  _passFrom = -1;
  _wrapped = false;
}

void ProcessBase::pause() {
  _isPause = true;
  _isPlaying = false;
}

void ProcessBase::resume() {
  if (_isComplete) return;
  _isPause = false;
  _isPlaying = true;
}

void ProcessBase::stop() {
  _isComplete = true;
  _isPlaying = false;
}

void ProcessBase::gotoFrame(int frameIndex) {
  if (_phase == kIdle) return;
  if (frameIndex < 0) frameIndex = 0;
  if (frameIndex > _rawDuration) frameIndex = _rawDuration;
  _phase = kMove;
  _currentFrame = static_cast<float>(frameIndex);
  // A jump crosses no key frame.
  _passFrom = _currentFrame;
  _wrapped = false;
  _curFrameIndex = frameIndex;
  _currentPercent = _rawDuration > 0 ? _currentFrame / static_cast<float>(_rawDuration) : 1;
  updateHandler();
}

int ProcessBase::getCurrentFrameIndex() { return _curFrameIndex; }

void ProcessBase::update(float dt) {
  if (_isComplete || _isPause || _phase == kIdle || _phase == kDone) return;
  if (!(dt >= 0) || dt > 1) return;  // a stalled frame is not played through
  float before = _phase == kMove ? _currentFrame : -1;
  _currentFrame += _processScale * (dt / _animationInternal);
  _passFrom = before;
  advance();
}

void ProcessBase::advance() {
  _wrapped = false;
  if (_phase == kBlend) {
    if (_currentFrame < static_cast<float>(_durationTo)) {
      _currentPercent = _currentFrame / static_cast<float>(_durationTo);
      updateHandler();
      return;
    }
    _currentFrame -= static_cast<float>(_durationTo);
    _phase = kMove;
    _passFrom = -1;
    onMoveStart();
  }
  bool completed = false;
  const float duration = static_cast<float>(_rawDuration);
  if (_currentFrame >= duration) {
    if (_loop && _rawDuration > 0) {
      _currentFrame = std::fmod(_currentFrame, duration);
      _wrapped = true;
    } else {
      _currentFrame = duration;
      _phase = kDone;
      _isComplete = true;
      _isPlaying = false;
      completed = true;
    }
  }
  _curFrameIndex = static_cast<int>(_currentFrame);
  _currentPercent = _rawDuration > 0 ? _currentFrame / duration : 1;
  updateHandler();
  if (_wrapped) onLoopComplete();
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

void Tween::setMovementBoneData(MovementBoneData* data) {
  if (data) data->retain();
  if (_movementBoneData) _movementBoneData->release();
  _movementBoneData = data;
  _shownFrame = nullptr;
}

void Tween::play(MovementBoneData* movementBoneData, int durationTo, int durationTween, int loop, int tweenEasing) {
  setMovementBoneData(movementBoneData);
  _rawDuration = movementBoneData ? static_cast<int>(movementBoneData->duration) : 0;
  _from.copy(&_tweenData);
  ProcessBase::play(durationTo, durationTween, loop, tweenEasing);
  if (_durationTo == 0) advance();
}

void Tween::gotoAndPlay(int frameIndex) {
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

void Tween::poseAt(float frame, BaseData* out, FrameData** keyFrame) const {
  const auto& frames = _movementBoneData->frameList;
  size_t k = 0;
  while (k + 1 < frames.size() && static_cast<float>(frames.at(k + 1)->frameID) <= frame) ++k;
  FrameData* from = frames.at(k);
  FrameData* to = frames.at(k + 1);
  *keyFrame = from;
  if (!to || !from->tween || from->duration <= 0) {
    out->copy(from);
    return;
  }
  float t = (frame - static_cast<float>(from->frameID)) / static_cast<float>(from->duration);
  out->lerp(*from, *to, timeline::tweenTo(t, from->tweenEasing, {}));
}

double Tween::boneFrame(double movementTime) const {
  return (movementTime - _movementBoneData->delay) * _movementBoneData->scale;
}

float Tween::shownFrame(double movementTime) const {
  const double duration = _rawDuration;
  const double frame = boneFrame(movementTime);
  if (_loop && duration > 0) {
    double wrapped = std::fmod(frame, duration);
    return static_cast<float>(wrapped < 0 ? wrapped + duration : wrapped);
  }
  return static_cast<float>(std::min(std::max(frame, 0.0), duration));
}

void Tween::fireFrames(double from, double to) {
  if (!_animation || !_bone || !(to > from)) return;
  const double duration = _rawDuration;
  const bool wraps = _loop && duration > 0;
  if (!wraps) {
    from = std::min(from, duration);
    to = std::min(to, duration);
  }
  // Pass by pass, so that the events of a pass come in frame order.
  for (double pass = wraps ? std::floor(from / duration) : 0;; pass += 1) {
    const double base = pass * duration;
    if (base > to) break;
    for (FrameData* frame : _movementBoneData->frameList) {
      const double at = base + frame->frameID;
      if (at > from && at <= to && !frame->strEvent.empty())
        _animation->frameEvent(_bone, frame->strEvent, frame->frameID, _curFrameIndex);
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
    _tweenData.lerp(_from, target, _currentPercent);
  } else {
    // A movement that just started (or a jump) counts its passes anew.
    if (_passFrom < 0) _passesBase = 0;
    const double before = _passesBase + _passFrom;
    if (_wrapped) _passesBase += _rawDuration;
    const double now = _passesBase + _currentFrame;
    poseAt(shownFrame(now), &_tweenData, &keyFrame);
    // Each key frame the bone's own frames crossed since the last update,
    // once per pass; a movement that just started counts its first frame.
    fireFrames(_passFrom < 0 ? boneFrame(0) - 1e-3 : boneFrame(before), boneFrame(now));
    _passFrom = _currentFrame;
  }
  if (!_bone) return;
  if (keyFrame && keyFrame != _shownFrame && _phase != kBlend) {
    _shownFrame = keyFrame;
    if (keyFrame->displayIndex != _bone->getDisplayManager()->getCurrentDisplayIndex())
      _bone->changeDisplayWithIndex(keyFrame->displayIndex, false);
  }
  _bone->applyTween(_tweenData);
}

// ---- ArmatureAnimation

ArmatureAnimation* ArmatureAnimation::create(Armature* armature) {
  return mirel2d::createAutoreleased<ArmatureAnimation>([armature](ArmatureAnimation* a) { return a->init(armature); });
}

ArmatureAnimation::ArmatureAnimation() = default;

ArmatureAnimation::~ArmatureAnimation() {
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

void ArmatureAnimation::setAnimationData(AnimationData* data) {
  if (data) data->retain();
  if (_animationData) _animationData->release();
  _animationData = data;
}

int ArmatureAnimation::getMovementCount() const { return _animationData ? _animationData->getMovementCount() : 0; }

std::string ArmatureAnimation::getCurrentMovementID() const { return _isComplete ? std::string() : _movementID; }

void ArmatureAnimation::setSpeedScale(float speedScale) {
  if (!(speedScale >= 0)) return;
  _speedScale = speedScale;
  _processScale = (_movementData ? _movementData->scale : 1) * _speedScale;
  for (Tween* tween : tweens()) tween->setProcessScale(_processScale);
}

std::vector<Tween*> ArmatureAnimation::tweens() const {
  std::vector<Tween*> list;
  if (!_armature) return list;
  for (Bone* bone : _armature->getBoneList())
    if (bone->getTween()) list.push_back(bone->getTween());
  return list;
}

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
  movement->retain();
  if (_movementData) _movementData->release();
  _movementData = movement;
  _movementID = movement->name;
  _rawDuration = movement->duration;
  _processScale = movement->scale * _speedScale;
  if (durationTo < 0) durationTo = movement->durationTo;
  int loops = loop < 0 ? (movement->loop ? 1 : 0) : loop;
  ProcessBase::play(durationTo, movement->durationTween, loops, movement->tweenEasing);
  const std::vector<Bone*> bones = _armature ? _armature->getBoneList() : std::vector<Bone*>();
  for (Bone* bone : bones) {
    Tween* tween = bone->getTween();
    MovementBoneData* boneData = movement->getMovementBoneData(bone->getName());
    tween->setProcessScale(_processScale);
    if (!boneData || bone->isIgnoreMovementBoneData()) {
      tween->stop();
      continue;
    }
    tween->play(boneData, durationTo, movement->durationTween, loops, movement->tweenEasing);
  }
  // A movement without blend starts now.
  if (_durationTo == 0) {
    advance();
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
  playMovement(_animationData->getMovement(_movementList[0]), durationTo, 0);
}

void ArmatureAnimation::playWithIndexes(const std::vector<int>& movementIndexes, int durationTo, bool loop) {
  std::vector<std::string> names;
  for (int index : movementIndexes)
    if (_animationData && index >= 0 && index < static_cast<int>(_animationData->movementNames.size()))
      names.push_back(_animationData->movementNames[static_cast<size_t>(index)]);
  playWithNames(names, durationTo, loop);
}

void ArmatureAnimation::gotoAndPlay(int frameIndex) {
  if (!_movementData || frameIndex < 0 || frameIndex >= _movementData->duration) {
    mirel2d::log("armature: frame %d is outside the movement", frameIndex);
    return;
  }
  _isComplete = false;
  _isPause = false;
  _isPlaying = true;
  ProcessBase::gotoFrame(frameIndex);
  for (Tween* tween : tweens())
    if (tween->getMovementBoneData()) tween->gotoAndPlay(frameIndex);
  _frameEvents.clear();
}

void ArmatureAnimation::gotoAndPause(int frameIndex) {
  gotoAndPlay(frameIndex);
  pause();
}

void ArmatureAnimation::pause() {
  for (Tween* tween : tweens()) tween->pause();
  ProcessBase::pause();
}

void ArmatureAnimation::resume() {
  for (Tween* tween : tweens()) tween->resume();
  ProcessBase::resume();
}

void ArmatureAnimation::stop() {
  for (Tween* tween : tweens()) tween->stop();
  ProcessBase::stop();
}

void ArmatureAnimation::update(float dt) {
  // Tweens only queue events here, so the bone list stays as it is.
  if (_armature)
    for (Bone* bone : _armature->getBoneList()) bone->getTween()->update(dt);
  ProcessBase::update(dt);
  dispatchEvents();
}

void ArmatureAnimation::frameEvent(Bone* bone, const std::string& eventName, int originFrameIndex,
                                   int currentFrameIndex) {
  _frameEvents.push_back({bone, eventName, originFrameIndex, currentFrameIndex});
}

void ArmatureAnimation::onMoveStart() { _movementEvents.push_back({START, _movementID}); }
void ArmatureAnimation::onLoopComplete() { _movementEvents.push_back({LOOP_COMPLETE, _movementID}); }
void ArmatureAnimation::onComplete() { _movementEvents.push_back({COMPLETE, _movementID}); }

void ArmatureAnimation::dispatchEvents() {
  // Listeners may play, stop or drop the armature: work on copies, and keep it alive.
  std::vector<FrameEvent> frames;
  frames.swap(_frameEvents);
  std::vector<std::pair<MovementEventType, std::string>> movements;
  movements.swap(_movementEvents);
  if (frames.empty() && movements.empty()) return;
  retain();
  Armature* armature = _armature;
  if (armature) armature->retain();
  auto deliver = [&](bool starts) {
    for (auto& event : movements)
      if ((event.first == START) == starts && _movementEventListener) {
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
  // The next movement of a list follows the completion of the last one.
  bool completed = false;
  for (auto& event : movements) completed = completed || event.first == COMPLETE;
  if (completed && _onMovementList && _animationData) {
    ++_movementIndex;
    if (_movementIndex >= _movementList.size()) {
      _movementIndex = 0;
      if (!_movementListLoop) _onMovementList = false;
    }
    if (_onMovementList) {
      MovementData* next = _animationData->getMovement(_movementList[_movementIndex]);
      if (next) playMovement(next, _movementListDurationTo, 0);
    }
  }
  if (armature) armature->release();
  release();
}

}  // namespace mireltessaly
