#include "Animation.h"

#include <algorithm>
#include <climits>

#include "Armature.h"

namespace dragonBones {

namespace {

// The frame in force at `time` (the last one holds) and the tween progress to the next.
template <class Frame>
const Frame* sample(const std::vector<Frame>& frames, float time, const Frame*& next, float& progress) {
  next = nullptr;
  progress = 0.f;
  if (frames.empty()) return nullptr;
  auto it = std::upper_bound(frames.begin(), frames.end(), time,
                             [](float t, const Frame& f) { return t < f.position; });
  const Frame* frame = it == frames.begin() ? &frames.front() : &*(it - 1);
  if (it != frames.end() && it != frames.begin() && frame->duration > 0.f && !std::isnan(frame->tweenEasing)) {
    next = &*it;
    const float p = (time - frame->position) / frame->duration;
    progress = frame->tweenProgress(p < 0.f ? 0.f : (p > 1.f ? 1.f : p));
  }
  return frame;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// ---- AnimationState

void AnimationState::clearForReuse() {
  if (_armature && _armature->getAnimation()) _armature->getAnimation()->_forgetState(this);
  displayControl = true;
  additiveBlending = false;
  playTimes = 1;
  timeScale = 1.f;
  weight = 1.f;
  autoFadeOutTime = -1.f;
  fadeTotalTime = 0.f;
  _fadeProgress = 0.f;
  _isPlaying = true;
  _pausePlayheadFade = false;
  _started = false;
  _fadeState = -1;
  _subFadeState = -1;
  _layer = 0;
  _fadeTime = 0.f;
  _duration = 0.f;
  _time = 0.0;
  _name.clear();
  _group.clear();
  _boneMask.clear();
  _animationData = nullptr;
  _armature = nullptr;
}

void AnimationState::_init(Armature* armature, AnimationData* data, float fadeInTime, int playTimesValue, int layer,
                           const std::string& group, bool additive, bool display, bool pauseFadeIn) {
  _armature = armature;
  _animationData = data;
  _name = data->name;
  _duration = data->duration;
  _time = data->position;
  playTimes = playTimesValue < 0 ? data->playTimes : static_cast<unsigned>(playTimesValue);
  fadeTotalTime = fadeInTime;
  _layer = layer;
  _group = group;
  additiveBlending = additive;
  displayControl = display;
  _pausePlayheadFade = pauseFadeIn;
}

void AnimationState::fadeOut(float fadeOutTime, bool pausePlayhead) {
  if (!(fadeOutTime >= 0.f) || !std::isfinite(fadeOutTime)) fadeOutTime = 0.f;
  _pausePlayheadFade = pausePlayhead;
  if (_fadeState <= 0) {
    _fadeState = 1;
    _subFadeState = -1;
  } else if (_subFadeState > 0) {
    return;
  }
  // Start from the present weight so an interrupted fade-in does not jump.
  const float from = _fadeProgress;
  if (fadeOutTime <= 0.f || from <= 0.f) {
    fadeTotalTime = 0.f;
    _fadeTime = 0.f;
  } else {
    fadeTotalTime = fadeOutTime / from;
    _fadeTime = fadeTotalTime * (1.f - from);
  }
}

bool AnimationState::isCompleted() const {
  if (playTimes == 0) return false;
  if (_duration <= 0.f) return _started;
  return _time >= static_cast<double>(_duration) * playTimes;
}

unsigned AnimationState::getCurrentPlayTimes() const {
  if (isCompleted()) return playTimes;
  if (_duration <= 0.f) return 0;
  return static_cast<unsigned>(_time / _duration);
}

float AnimationState::getCurrentTime() const {
  if (_duration <= 0.f) return 0.f;
  if (isCompleted()) return _duration;
  return static_cast<float>(std::fmod(_time, static_cast<double>(_duration)));
}

void AnimationState::setCurrentTime(float value) {
  if (!(value >= 0.f) || !std::isfinite(value)) value = 0.f;
  double t = value;
  if (playTimes > 0 && _duration > 0.f) t = std::min(t, static_cast<double>(_duration) * playTimes);
  _time = t;
}

void AnimationState::addBoneMask(const std::string& name, bool recursive) {
  ArmatureData* data = _armature ? _armature->getArmatureData() : nullptr;
  BoneData* root = data ? data->getBone(name) : nullptr;
  if (!root || !_animationData) return;
  for (BoneData* bone : data->sortedBones) {
    bool inside = bone == root;
    for (BoneData* p = bone->parent; recursive && !inside && p; p = p->parent) inside = p == root;
    if (inside && _animationData->getBoneTimeline(bone->name) && !containsBoneMask(bone->name))
      _boneMask.push_back(bone->name);
  }
}

void AnimationState::removeBoneMask(const std::string& name, bool recursive) {
  ArmatureData* data = _armature ? _armature->getArmatureData() : nullptr;
  BoneData* root = data ? data->getBone(name) : nullptr;
  _boneMask.erase(std::remove_if(_boneMask.begin(), _boneMask.end(),
                                 [&](const std::string& masked) {
                                   if (masked == name) return true;
                                   if (!recursive || !root) return false;
                                   BoneData* bone = data->getBone(masked);
                                   for (BoneData* p = bone ? bone->parent : nullptr; p; p = p->parent) {
                                     if (p == root) return true;
                                   }
                                   return false;
                                 }),
                  _boneMask.end());
}

bool AnimationState::containsBoneMask(const std::string& name) const {
  return std::find(_boneMask.begin(), _boneMask.end(), name) != _boneMask.end();
}

void AnimationState::_event(const char* type, const EventFrameData* frame) {
  EventObject* event = _armature ? _armature->_makeEvent(type) : nullptr;
  if (!event) return;
  event->animationState = this;
  if (frame) {
    event->name = frame->name;
    if (!frame->bone.empty()) event->bone = _armature->getBone(frame->bone);
    if (!frame->slot.empty()) event->slot = _armature->getSlot(frame->slot);
  }
  _armature->_bufferEvent(event);
}

void AnimationState::_advanceFade(float passedTime) {
  if (_fadeState == 0) {
    _fadeProgress = 1.f;
    return;
  }
  if (_subFadeState > 0) return;
  if (_subFadeState < 0) {
    _subFadeState = 0;
    _event(_fadeState < 0 ? EventObject::FADE_IN : EventObject::FADE_OUT);
  }
  _fadeTime += passedTime > 0.f ? passedTime : 0.f;
  if (fadeTotalTime <= 0.f || _fadeTime >= fadeTotalTime) {
    if (_fadeState < 0) {
      _fadeState = 0;
      _subFadeState = -1;
      _fadeProgress = 1.f;
      _event(EventObject::FADE_IN_COMPLETE);
    } else {
      _subFadeState = 1;
      _fadeProgress = 0.f;
      _event(EventObject::FADE_OUT_COMPLETE);
    }
    return;
  }
  const float p = _fadeTime / fadeTotalTime;
  _fadeProgress = _fadeState < 0 ? p : 1.f - p;
}

void AnimationState::_advancePlayhead(float passedTime) {
  if (!_isPlaying || isCompleted()) return;
  if (_fadeState != 0 && _pausePlayheadFade && fadeTotalTime > 0.f) return;
  const bool first = !_started;
  if (first) {
    _started = true;
    _event(EventObject::START);
  }
  const auto& events = _animationData->events;
  if (_duration <= 0.f) {
    if (first) {
      for (const auto& e : events) _event(e.type.c_str(), &e);
      if (playTimes > 0) {
        _event(EventObject::LOOP_COMPLETE);
        _event(EventObject::COMPLETE);
      }
    }
    return;
  }
  const double d = _duration;
  const double total = playTimes > 0 ? d * playTimes : HUGE_VAL;
  double prev = _time;
  double next = std::min(prev + passedTime, total);
  if (next < 0.0) next = 0.0;
  if (next <= prev && !first) {
    _time = next;
    return;
  }
  // A huge step over a short animation reports only its last hundred loops.
  if ((next - prev) / d > 100.0) prev = next - 100.0 * d;
  const auto firstLoop = static_cast<long long>(prev / d);
  const auto lastLoop = static_cast<long long>(next / d);
  for (long long k = firstLoop; k <= lastLoop; ++k) {
    const double base = static_cast<double>(k) * d;
    if (k > 0 && base > prev && base <= next) _event(EventObject::LOOP_COMPLETE);
    if (playTimes > 0 && k >= static_cast<long long>(playTimes)) break;
    for (const auto& e : events) {
      const double at = base + e.position;
      if ((at > prev && at <= next && at < base + d) || (first && at == prev)) _event(e.type.c_str(), &e);
    }
  }
  _time = next;
  if (isCompleted()) {
    _event(EventObject::COMPLETE);
    if (autoFadeOutTime >= 0.f) fadeOut(autoFadeOutTime);
  }
}

void AnimationState::_advanceTime(float passedTime, float fadePassedTime) {
  _advanceFade(fadePassedTime);
  _advancePlayhead(passedTime);
}

// ---- Animation

void Animation::clearForReuse() {
  if (_armature && _armature->_animation == this) _armature->_animation = nullptr;
  _armature = nullptr;
  std::vector<AnimationState*> states;
  states.swap(_animationStates);
  states.insert(states.end(), _releaseLater.begin(), _releaseLater.end());
  _releaseLater.clear();
  for (AnimationState* state : states) state->returnToPool();
  _animationNames.clear();
  _lastAnimationState = nullptr;
  _isPlaying = true;
  timeScale = 1.f;
}

void Animation::_init(Armature* armature) {
  _armature = armature;
  ArmatureData* data = armature ? armature->getArmatureData() : nullptr;
  _animationNames = data ? data->animationNames : std::vector<std::string>();
}

AnimationState* Animation::fadeIn(const std::string& animationName, float fadeInTime, int playTimes, int layer,
                                  const std::string& group, int fadeOutMode, bool additiveBlending,
                                  bool displayControl, bool pauseFadeOut, bool pauseFadeIn) {
  ArmatureData* armatureData = _armature ? _armature->getArmatureData() : nullptr;
  AnimationData* data = armatureData ? armatureData->getAnimation(animationName) : nullptr;
  if (!data) {
    log("fadeIn: no animation \"" + animationName + "\"");
    return nullptr;
  }
  const auto mode = static_cast<AnimationFadeOutMode>(std::clamp(fadeOutMode, 0, 4));
  if (!(fadeInTime >= 0.f) || !std::isfinite(fadeInTime)) fadeInTime = _animationStates.empty() ? 0.f : data->fadeInTime;
  _isPlaying = true;
  for (AnimationState* state : _animationStates) {
    bool out = false;
    switch (mode) {
      case AnimationFadeOutMode::None: break;
      case AnimationFadeOutMode::SameLayer: out = state->getLayer() == layer; break;
      case AnimationFadeOutMode::SameGroup: out = state->getGroup() == group; break;
      case AnimationFadeOutMode::SameLayerAndGroup: out = state->getLayer() == layer && state->getGroup() == group; break;
      case AnimationFadeOutMode::All: out = true; break;
    }
    if (out) state->fadeOut(fadeInTime, pauseFadeOut);
  }
  AnimationState* state = BaseObject::borrowObject<AnimationState>();
  state->_init(_armature, data, fadeInTime, playTimes, layer, group, additiveBlending, displayControl, pauseFadeIn);
  auto at = std::find_if(_animationStates.begin(), _animationStates.end(),
                         [&](const AnimationState* s) { return s->getLayer() < layer; });
  _animationStates.insert(at, state);
  _lastAnimationState = state;
  for (Slot* slot : _armature->getSlots()) {
    Armature* child = slot->getChildArmature();
    Animation* childAnimation = child ? child->getAnimation() : nullptr;
    if (!childAnimation || !slot->inheritAnimation || !childAnimation->hasAnimation(animationName)) continue;
    if (!childAnimation->getState(animationName)) childAnimation->fadeIn(animationName);
  }
  return state;
}

AnimationState* Animation::play(const std::string& animationName, int playTimes) {
  constexpr int all = static_cast<int>(AnimationFadeOutMode::All);
  if (!animationName.empty()) return fadeIn(animationName, 0.f, playTimes, 0, "", all);
  if (!_lastAnimationState) {
    ArmatureData* data = _armature ? _armature->getArmatureData() : nullptr;
    AnimationData* fallback = data ? data->getDefaultAnimation() : nullptr;
    return fallback ? fadeIn(fallback->name, 0.f, playTimes, 0, "", all) : nullptr;
  }
  if (_isPlaying && _lastAnimationState->isPlaying())
    return fadeIn(_lastAnimationState->getName(), 0.f, playTimes, 0, "", all);
  _isPlaying = true;
  _lastAnimationState->play();
  return nullptr;
}

void Animation::stop(const std::string& animationName) {
  if (animationName.empty()) {
    _isPlaying = false;
    return;
  }
  if (AnimationState* state = getState(animationName)) state->stop();
}

void Animation::reset() {
  std::vector<AnimationState*> states;
  states.swap(_animationStates);
  _lastAnimationState = nullptr;
  for (AnimationState* state : states) {
    // During event delivery the events of this advance still name these states.
    if (_armature && _armature->_lockDispose) {
      _releaseLater.push_back(state);
    } else {
      state->returnToPool();
    }
  }
  _isPlaying = false;
  if (!_armature) return;
  for (Bone* bone : _armature->getBones()) {
    bone->animationPose.identity();
    bone->invalidUpdate();
  }
}

AnimationState* Animation::gotoAndPlayByTime(const std::string& animationName, float time, int playTimes) {
  AnimationState* state = fadeIn(animationName, 0.f, playTimes, 0, "", static_cast<int>(AnimationFadeOutMode::All));
  if (state) state->setCurrentTime(time);
  return state;
}

AnimationState* Animation::gotoAndPlayByProgress(const std::string& animationName, float progress, int playTimes) {
  ArmatureData* data = _armature ? _armature->getArmatureData() : nullptr;
  AnimationData* animation = data ? data->getAnimation(animationName) : nullptr;
  const float p = std::isfinite(progress) ? std::clamp(progress, 0.f, 1.f) : 0.f;
  return gotoAndPlayByTime(animationName, animation ? animation->duration * p : 0.f, playTimes);
}

AnimationState* Animation::gotoAndPlayByFrame(const std::string& animationName, unsigned frame, int playTimes) {
  ArmatureData* data = _armature ? _armature->getArmatureData() : nullptr;
  AnimationData* animation = data ? data->getAnimation(animationName) : nullptr;
  float time = 0.f;
  if (animation && animation->frameCount > 0)
    time = animation->duration * std::min(frame, animation->frameCount) / animation->frameCount;
  return gotoAndPlayByTime(animationName, time, playTimes);
}

AnimationState* Animation::gotoAndStopByTime(const std::string& animationName, float time) {
  AnimationState* state = gotoAndPlayByTime(animationName, time, 1);
  if (state) state->stop();
  return state;
}

AnimationState* Animation::gotoAndStopByProgress(const std::string& animationName, float progress) {
  AnimationState* state = gotoAndPlayByProgress(animationName, progress, 1);
  if (state) state->stop();
  return state;
}

AnimationState* Animation::gotoAndStopByFrame(const std::string& animationName, unsigned frame) {
  AnimationState* state = gotoAndPlayByFrame(animationName, frame, 1);
  if (state) state->stop();
  return state;
}

AnimationState* Animation::getState(const std::string& animationName) const {
  AnimationState* fading = nullptr;
  for (AnimationState* state : _animationStates) {
    if (state->getName() != animationName) continue;
    if (!state->isFadingOut()) return state;
    fading = state;
  }
  return fading;
}

bool Animation::hasAnimation(const std::string& animationName) const {
  ArmatureData* data = _armature ? _armature->getArmatureData() : nullptr;
  return data && data->getAnimation(animationName);
}

bool Animation::isPlaying() const {
  if (_animationStates.size() > 1) return _isPlaying && !isCompleted();
  return _isPlaying && _lastAnimationState && _lastAnimationState->isPlaying();
}

bool Animation::isCompleted() const {
  if (!_lastAnimationState || !_lastAnimationState->isCompleted()) return false;
  for (AnimationState* state : _animationStates) {
    if (!state->isCompleted()) return false;
  }
  return true;
}

const std::string& Animation::getLastAnimationName() const {
  static const std::string none;
  return _lastAnimationState ? _lastAnimationState->getName() : none;
}

void Animation::_advanceTime(float passedTime) {
  if (!_isPlaying || !_armature) return;
  float dt = passedTime * timeScale;
  if (!(dt >= 0.f) || !std::isfinite(dt)) dt = 0.f;
  for (AnimationState* state : _animationStates) state->_advanceTime(dt * state->timeScale, dt);
  _applyPoses();
}

void Animation::_applyPoses() {
  for (Bone* bone : _armature->getBones()) {
    float x = 0.f, y = 0.f, skewX = 0.f, skewY = 0.f, scaleX = 0.f, scaleY = 0.f;
    int layer = INT_MIN;
    float left = 1.f, layerWeight = 0.f;
    for (AnimationState* state : _animationStates) {
      BoneTimelineData* timeline = state->getAnimationData()->getBoneTimeline(bone->name);
      if (!timeline || !state->_affectsBone(bone->name)) continue;
      float w = state->weight * state->_fadeProgress;
      if (!(w > 0.f)) continue;
      if (!state->additiveBlending) {
        if (state->getLayer() != layer) {
          if (layer != INT_MIN) left -= layerWeight;
          if (left <= 0.f) break;
          layer = state->getLayer();
          layerWeight = 0.f;
        }
        w *= left;
        layerWeight += w;
      }
      const float time = state->getCurrentTime();
      const TranslateFrame* tn;
      const RotateFrame* rn;
      const ScaleFrame* sn;
      float tp, rp, sp;
      if (const TranslateFrame* t = sample(timeline->translateFrames, time, tn, tp)) {
        x += (tn ? lerp(t->x, tn->x, tp) : t->x) * w;
        y += (tn ? lerp(t->y, tn->y, tp) : t->y) * w;
      }
      if (const RotateFrame* r = sample(timeline->rotateFrames, time, rn, rp)) {
        const float rotate = rn ? lerp(r->rotate, rn->rotate, rp) : r->rotate;
        const float skew = rn ? lerp(r->skew, rn->skew, rp) : r->skew;
        skewY += rotate * w;
        skewX += (rotate + skew) * w;
      }
      if (const ScaleFrame* s = sample(timeline->scaleFrames, time, sn, sp)) {
        scaleX += ((sn ? lerp(s->x, sn->x, sp) : s->x) - 1.f) * w;
        scaleY += ((sn ? lerp(s->y, sn->y, sp) : s->y) - 1.f) * w;
      }
    }
    Transform pose;
    pose.x = x;
    pose.y = y;
    pose.skewX = skewX;
    pose.skewY = skewY;
    pose.scaleX = 1.f + scaleX;
    pose.scaleY = 1.f + scaleY;
    if (pose != bone->animationPose) {
      bone->animationPose = pose;
      bone->invalidUpdate();
    }
  }
  for (Slot* slot : _armature->getSlots()) {
    for (AnimationState* state : _animationStates) {
      if (!state->displayControl || state->isFadingOut()) continue;
      if (!slot->displayController.empty() && slot->displayController != state->getName() &&
          slot->displayController != state->getGroup())
        continue;
      SlotTimelineData* timeline = state->getAnimationData()->getSlotTimeline(slot->name);
      if (!timeline) continue;
      const float time = state->getCurrentTime();
      const DisplayFrame* dn;
      const ColorFrame* cn;
      float dp, cp;
      if (const DisplayFrame* d = sample(timeline->displayFrames, time, dn, dp)) slot->setDisplayIndex(d->displayIndex);
      if (const ColorFrame* c = sample(timeline->colorFrames, time, cn, cp)) {
        ColorTransform color = c->color;
        if (cn) {
          color.alphaMultiplier = lerp(c->color.alphaMultiplier, cn->color.alphaMultiplier, cp);
          color.redMultiplier = lerp(c->color.redMultiplier, cn->color.redMultiplier, cp);
          color.greenMultiplier = lerp(c->color.greenMultiplier, cn->color.greenMultiplier, cp);
          color.blueMultiplier = lerp(c->color.blueMultiplier, cn->color.blueMultiplier, cp);
          color.alphaOffset = static_cast<int>(lerp(c->color.alphaOffset, cn->color.alphaOffset, cp));
          color.redOffset = static_cast<int>(lerp(c->color.redOffset, cn->color.redOffset, cp));
          color.greenOffset = static_cast<int>(lerp(c->color.greenOffset, cn->color.greenOffset, cp));
          color.blueOffset = static_cast<int>(lerp(c->color.blueOffset, cn->color.blueOffset, cp));
        }
        slot->_setColor(color);
      }
      break;  // the highest layer that drives the slot wins
    }
  }
}

void Animation::_forgetState(AnimationState* state) {
  _animationStates.erase(std::remove(_animationStates.begin(), _animationStates.end(), state), _animationStates.end());
  _releaseLater.erase(std::remove(_releaseLater.begin(), _releaseLater.end(), state), _releaseLater.end());
  if (_lastAnimationState == state) _lastAnimationState = nullptr;
}

void Animation::_releaseFadedStates() {
  std::vector<AnimationState*> later;
  later.swap(_releaseLater);
  for (AnimationState* state : later) state->returnToPool();
  for (auto it = _animationStates.begin(); it != _animationStates.end();) {
    AnimationState* state = *it;
    if (!state->isFadeOutComplete()) {
      ++it;
      continue;
    }
    it = _animationStates.erase(it);
    if (state == _lastAnimationState) _lastAnimationState = nullptr;
    state->returnToPool();
  }
}

// ---- WorldClock

WorldClock WorldClock::clock;

WorldClock::~WorldClock() {
  // A clock holding this one must not advance it once it is gone.
  if (getClock()) getClock()->remove(this);
  clear();
}

void WorldClock::advanceTime(float passedTime) {
  if (!(passedTime >= 0.f) || !std::isfinite(passedTime)) passedTime = 0.f;
  const float t = passedTime * timeScale;
  time += std::fabs(t);
  if (t == 0.f) return;
  ++_depth;
  for (std::size_t i = 0; i < _animatebles.size(); ++i) {
    if (IAnimatable* a = _animatebles[i]) a->advanceTime(t);
  }
  if (--_depth == 0) _animatebles.erase(std::remove(_animatebles.begin(), _animatebles.end(), nullptr), _animatebles.end());
}

bool WorldClock::contains(const IAnimatable* value) const {
  return value && std::find(_animatebles.begin(), _animatebles.end(), value) != _animatebles.end();
}

void WorldClock::add(IAnimatable* value) {
  if (!value || contains(value)) return;
  // A clock that holds this one (at any depth) would advance forever.
  if (auto* other = dynamic_cast<WorldClock*>(value)) {
    for (const IAnimatable* c = this; c; c = c->getClock()) {
      if (c == other) {
        log("WorldClock.add: the clocks would hold each other");
        return;
      }
    }
  }
  if (value->_clock) value->_clock->remove(value);
  value->_clock = this;
  _animatebles.push_back(value);
}

void WorldClock::remove(IAnimatable* value) {
  if (!value) return;
  auto it = std::find(_animatebles.begin(), _animatebles.end(), value);
  if (it == _animatebles.end()) return;
  *it = nullptr;
  value->_clock = nullptr;
}

void WorldClock::clear() {
  for (IAnimatable*& a : _animatebles) {
    if (a) a->_clock = nullptr;
    a = nullptr;
  }
  if (_depth == 0) _animatebles.clear();
}

}  // namespace dragonBones
