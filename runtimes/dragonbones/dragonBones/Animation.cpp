#include "Animation.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "Armature.h"

namespace dragonBones {

namespace {

// The key in force at `time`: the last one starting at or before it.
template <class Frame>
int keyAt(const std::vector<Frame>& frames, float time) {
  if (frames.empty()) return -1;
  auto it =
      std::upper_bound(frames.begin(), frames.end(), time, [](float t, const Frame& f) { return t < f.position; });
  return it == frames.begin() ? 0 : static_cast<int>(it - frames.begin()) - 1;
}

// The same, looked for first where the playhead was last time (`cursor`) and
// in the key after it, where it almost always is; `cursor` follows.
template <class Frame>
int searchKeyAt(const std::vector<Frame>& frames, float time, int& cursor) {
  const int count = static_cast<int>(frames.size());
  if (count == 0) return -1;
  int i = std::clamp(cursor, 0, count - 1);
  if (i > 0 && time < frames[i].position) {
    i = keyAt(frames, time);
  } else if (i + 1 < count && !(time < frames[i + 1].position)) {
    i = i + 2 >= count || time < frames[i + 2].position ? i + 1 : keyAt(frames, time);
  }
  cursor = i;
  return i;
}

// The same, where the playhead is still in the key it was in last time.
template <class Frame>
inline int keyAt(const std::vector<Frame>& frames, float time, int& cursor) {
  const auto key = frames.begin() + cursor;
  if (cursor >= 0 && key < frames.end() && !(time < key->from) && time < key->until) return cursor;
  return searchKeyAt(frames, time, cursor);
}

// Key `i` (none when negative), the key it tweens to (null when it holds) and
// the eased progress. A tweening last key with a length tweens back to the first.
template <class Frame>
inline const Frame* sample(const std::vector<Frame>& frames, int i, float time, const Frame*& next, float& progress) {
  next = nullptr;
  progress = 0.f;
  if (i < 0) return nullptr;
  const Frame* frame = &frames[i];
  if (!frame->tweensToNext) return frame;
  next = frame + 1 == frames.data() + frames.size() ? frames.data() : frame + 1;
  progress = frame->tweenProgress((time - frame->position) / frame->duration);
  return frame;
}

template <class T>
inline T lerp(T a, T b, T t) {
  return a + (b - a) * t;
}

// The keys of a track an animation does not have.
const std::vector<DisplayFrame> noDisplays;
const std::vector<ColorFrame> noColors;
const std::vector<DeformFrame> noFrames;

// std::fmod(t, d) for t >= 0 and d > 0, exactly, without its bit-by-bit loop,
// given `quotient`, the double t / d: below 2^29 loops its floor is the whole
// number of loops, and what is left is a float, so the double arithmetic
// gives it exactly.
float loopTime(float t, float d, double quotient) {
  if (t < d) return t;
  if (!(quotient < 536870912.0)) return std::fmod(t, d);
  const double loops = static_cast<double>(static_cast<long long>(quotient));
  return static_cast<float>(static_cast<double>(t) - loops * d);
}

// Whole loops as an unsigned or a long long: a huge playhead or a tiny
// duration saturates (at a count a double still holds exactly) instead of
// overflowing the cast.
template <class Int>
Int wholeLoops(double loops) {
  constexpr double most = std::is_same_v<Int, unsigned> ? 4294967295.0 : 9007199254740992.0;
  if (!(loops > 0.0)) return 0;
  return loops < most ? static_cast<Int>(loops) : static_cast<Int>(most);
}

// The playhead never passes the largest float: it is kept in single precision.
constexpr double kLastPlayhead = FLT_MAX;

// Whether a keyed track arrives at a new key: always after it was reset, which
// happens when the state starts to run and, for tracks of several keys, at
// every new loop. A track of one key or none has one place to arrive at (0).
inline bool arrive(const AnimationState& state, AnimationState::Track& track, int key, std::size_t keyCount) {
  if (keyCount > 1 ? state._loopReset : state._justStarted) track.key = -1;
  if (!state._timeChanged) return false;
  const int at = key < 0 ? 0 : key;
  if (track.key == at) return false;
  track.key = at;
  return true;
}

// The two values a bone track keys, at `time`: its key's, tweened towards
// the next key's; a track without keys leaves them as they are.
// `last` is the key the track was in last time (null at first), and follows.
template <auto A, auto B, class Frame>
__attribute__((always_inline)) inline void pairAt(const std::vector<Frame>& frames, float time, const Frame*& last,
                                                  float& a, float& b) {
  const Frame* key = last;
  if (!key || time < key->from || !(time < key->until)) {
    if (frames.empty()) return;
    int cursor = key ? static_cast<int>(key - frames.data()) : 0;
    key = last = &frames[searchKeyAt(frames, time, cursor)];
  }
  if (!key->tweensToNext) {
    a = key->*A;
    b = key->*B;
    return;
  }
  // The linear tween inline, as tweenProgress has it.
  const float linear = (time - key->position) / key->duration;
  const float p = __builtin_expect(key->tweenType == TweenType::Line, 1) ? (linear <= 0.f   ? 0.f
                                                                            : linear >= 1.f ? 1.f
                                                                                            : linear)
                                                                         : key->tweenProgress(linear);
  a = key->*A + key->toNext[0] * p;
  b = key->*B + key->toNext[1] * p;
}

// Sets a bone's animation pose (skewY is the rotation), marking the bone for
// an update when any part changed.
inline void setPose(Bone& bone, float x, float y, float rotation, float skewX, float scaleX, float scaleY) {
  const Transform pose{x, y, skewX, rotation, scaleX, scaleY};
  if (pose == bone.animationPose) return;
  bone.animationPose = pose;
  bone.invalidUpdate();
}

// The setup pose, which a bone no state keys mostly has already: equal bits
// are equal numbers, so only a pose of other bits is compared as numbers.
inline void setSetupPose(Bone& bone) {
  static const Transform setup;
  if (std::memcmp(&bone.animationPose, &setup, sizeof setup) == 0) return;
  setPose(bone, setup.x, setup.y, setup.skewY, setup.skewX, setup.scaleX, setup.scaleY);
}

// Four offsets at once (a Quad): the same float operations on each lane as
// one at a time, so the results are the same bits.
typedef int LaneMask __attribute__((vector_size(16)));

template <class T>
inline T splat(float x) {
  if constexpr (std::is_same_v<T, float>) {
    return x;
  } else {
    return T{x, x, x, x};
  }
}

// Moves the deform offsets `out` to `target(i, lanes)` (the value at i, or at
// the four from i when `lanes` is a Quad), or with `Ease` each `share` of the
// way there, for i in [from, to). True when any offset changed.
template <bool Ease, class Target>
inline bool moveOffsets(float* out, std::size_t from, std::size_t to, float share, Target target) {
  if (from >= to) return false;
  std::size_t i = from;
  LaneMask stayed = ~LaneMask{};
  const Quad shares = splat<Quad>(share);
  for (; i + 4 <= to; i += 4) {
    const Quad v = target(i, Quad{});
    const Quad old = load<Quad>(out + i);
    const LaneMask same = v == old;
    const Quad eased = Ease ? old + (v - old) * shares : v;
    // An offset already there keeps its bits (+0 and -0 compare equal).
    const LaneMask bits = (same & __builtin_bit_cast(LaneMask, old)) | (~same & __builtin_bit_cast(LaneMask, eased));
    std::memcpy(out + i, &bits, sizeof bits);
    stayed &= same;
  }
  bool changed = (stayed[0] & stayed[1] & stayed[2] & stayed[3]) == 0;
  for (; i < to; ++i) {
    const float v = target(i, 0.f);
    const float old = out[i];
    if (v == old) continue;
    out[i] = Ease ? old + (v - old) * share : v;
    changed = true;
  }
  return changed;
}

template <bool Ease>
bool deformEased(float* out, std::size_t count, const DeformFrame* frame, const DeformFrame* next, float progress,
                 float share) {
  // Every offset outside the keyed range of both keys is +0 in each, and so is
  // their tween: only that range is worked out, the rest goes to 0.
  std::size_t from = count, to = 0;
  for (const DeformFrame* key : {frame, next}) {
    if (!key || key->keyedFrom >= key->keyedTo) continue;
    from = std::min(from, key->keyedFrom);
    to = std::max(to, std::min(key->keyedTo, count));
  }
  if (from >= to) from = to = 0;
  // Widened to whole groups of four lanes: +0 tweens and holds as +0.
  from &= ~std::size_t{3};
  to = std::min(count, (to + 3) & ~std::size_t{3});
  const auto zero = [](std::size_t, auto lanes) { return decltype(lanes){}; };
  bool changed = moveOffsets<Ease>(out, 0, from, share, zero);
  changed = moveOffsets<Ease>(out, to, count, share, zero) || changed;
  if (from == to) return changed;
  const float* a = frame->vertices.data();
  if (next) {
    const float* b = next->vertices.data();
    return moveOffsets<Ease>(out, from, to, share,
                             [a, b, progress](std::size_t i, auto lanes) {
                               using T = decltype(lanes);
                               return lerp(load<T>(a + i), load<T>(b + i), splat<T>(progress));
                             }) ||
           changed;
  }
  return moveOffsets<Ease>(out, from, to, share,
                           [a](std::size_t i, auto lanes) { return load<decltype(lanes)>(a + i); }) ||
         changed;
}

// Sets the deform offsets to those of `frame`, tweened towards `next` by
// `progress` (an offset a key lacks is 0), or with `ease` moves each `share`
// of the way there; `values` is scratch space. True when any offset changed.
bool deform(std::vector<float>& offsets, std::vector<float>& values, const DeformFrame* frame, const DeformFrame* next,
            float progress, bool ease, float share) {
  const std::size_t count = offsets.size();
  // Keys as long as the offsets (as read, they always are): the keyed range alone.
  if ((!frame || frame->vertices.size() >= count) && (!next || next->vertices.size() >= count)) {
    return ease ? deformEased<true>(offsets.data(), count, frame, next, progress, share)
                : deformEased<false>(offsets.data(), count, frame, next, progress, share);
  }
  values.resize(count);
  float* v = values.data();
  // One plain loop after another: the key's offsets, the tween, then the change.
  const std::size_t fromCount = frame ? std::min(frame->vertices.size(), count) : 0;
  if (fromCount) std::copy_n(frame->vertices.data(), fromCount, v);
  std::fill(v + fromCount, v + count, 0.f);
  if (next) {
    const std::size_t toCount = std::min(next->vertices.size(), count);
    const float* to = next->vertices.data();
    for (std::size_t i = 0; i < toCount; ++i) v[i] = lerp(v[i], to[i], progress);
    for (std::size_t i = toCount; i < count; ++i) v[i] = lerp(v[i], 0.f, progress);
  }
  return ease ? moveOffsets<true>(offsets.data(), 0, count, share,
                                  [v](std::size_t i, auto lanes) { return load<decltype(lanes)>(v + i); })
              : moveOffsets<false>(offsets.data(), 0, count, share,
                                   [v](std::size_t i, auto lanes) { return load<decltype(lanes)>(v + i); });
}

// A colour's four offsets, worked out in floats, as ints: an ease that
// overshoots far (a strong ease of a large offset) is held at 2^29 either
// way instead of overflowing the cast (NaN: -2^29).
void setOffsets(ColorTransform& c, Quad offsets) {
  const Quad most = splat<Quad>(536870912.f);
  offsets = offsets > -most ? offsets : -most;
  offsets = offsets < most ? offsets : most;
  const LaneMask whole = __builtin_convertvector(offsets, LaneMask);
  c.alphaOffset = whole[0];
  c.redOffset = whole[1];
  c.greenOffset = whole[2];
  c.blueOffset = whole[3];
}

Quad offsetsOf(const ColorTransform& c) {
  return Quad{float(c.alphaOffset), float(c.redOffset), float(c.greenOffset), float(c.blueOffset)};
}

ColorTransform lerpColor(const ColorTransform& a, const ColorTransform& b, float t) {
  ColorTransform c;
  c.alphaMultiplier = lerp(a.alphaMultiplier, b.alphaMultiplier, t);
  c.redMultiplier = lerp(a.redMultiplier, b.redMultiplier, t);
  c.greenMultiplier = lerp(a.greenMultiplier, b.greenMultiplier, t);
  c.blueMultiplier = lerp(a.blueMultiplier, b.blueMultiplier, t);
  setOffsets(c, lerp(offsetsOf(a), offsetsOf(b), splat<Quad>(t)));
  return c;
}

}  // namespace

// ---- AnimationState

void AnimationState::clearForReuse() {
  if (_armature && _armature->getAnimation()) _armature->getAnimation()->_forgetState(this);
  EventObject::_dropEventsAbout(this);
  displayControl = true;
  additiveBlending = false;
  playTimes = 1;
  timeScale = 1.f;
  weight = 1.f;
  autoFadeOutTime = -1.f;
  fadeTotalTime = 0.f;
  _fadeProgress = 0.f;
  _timeChanged = _started = _justStarted = _loopChanged = _loopReset = false;
  _isPlaying = true;
  _pausePlayheadFade = false;
  _fadePaused = false;
  _playState = -1;
  _fadeState = -1;
  _subFadeState = -1;
  _layer = 0;
  _currentPlayTimes = 0;
  _fadeTime = 0.f;
  _duration = 0.f;
  _currentTime = -1.f;
  _time = 0.0;
  _loopFrom = _loopUntil = 0.0;
  _loop = 0;
  _name.clear();
  _group.clear();
  _boneMask.clear();
  _bound = false;
  _boundVersion = 0;
  _slotsSettled = false;
  _eventsKnown = false;
  _boneBindings.clear();
  _unkeyedBones.clear();
  _slotBindings.clear();
  _ikBindings.clear();
  _zOrderTrack = Track();
  _animationData = nullptr;
  _armature = nullptr;
}

void AnimationState::_init(Armature* armature, AnimationData* data, float fadeInTime, int playTimesValue, int layer,
                           const std::string& group, bool additive, bool display, bool pauseFadeIn) {
  _armature = armature;
  _animationData = data;
  _name = data->name;
  _duration = data->duration;
  _time = 0.0;
  _loopFrom = _loopUntil = 0.0;
  _eventsKnown = false;
  playTimes = playTimesValue < 0 ? data->playTimes : static_cast<unsigned>(playTimesValue);
  fadeTotalTime = fadeInTime;
  _layer = layer;
  _group = group;
  additiveBlending = additive;
  displayControl = display;
  // A fading-in state holds its first pose until the fade is over.
  _fadePaused = pauseFadeIn;
}

void AnimationState::fadeOut(float fadeOutTime, bool pausePlayhead) {
  if (!(fadeOutTime >= 0.f) || !std::isfinite(fadeOutTime)) fadeOutTime = 0.f;
  if (pausePlayhead) _fadePaused = true;
  if (_fadeState > 0) {
    // Already leaving: only a quicker fade-out replaces the running one.
    if (fadeOutTime > fadeTotalTime - _fadeTime) return;
  } else {
    _fadeState = 1;
    _subFadeState = -1;
    if (fadeOutTime <= 0.f || _fadeProgress <= 0.f) _fadeProgress = 0.000001f;
  }
  displayControl = false;
  // Start from the present weight so an interrupted fade-in does not jump.
  fadeTotalTime = _fadeProgress > 0.000001f ? fadeOutTime / _fadeProgress : 0.f;
  _fadeTime = fadeTotalTime * (1.f - _fadeProgress);
}

unsigned AnimationState::getCurrentPlayTimes() const {
  if (playTimes > 0 && _time >= static_cast<double>(_duration) * playTimes) return playTimes;
  return _duration > 0.f ? wholeLoops<unsigned>(static_cast<float>(_time) / _duration) : 0;
}

float AnimationState::getCurrentTime() const {
  if (_duration <= 0.f) return 0.f;
  if (playTimes > 0 && _time >= static_cast<double>(_duration) * playTimes) return _duration;
  return std::fmod(static_cast<float>(_time), _duration);
}

void AnimationState::setCurrentTime(float value) {
  if (!(value >= 0.f) || !std::isfinite(value)) value = 0.f;
  double t = value;
  if (playTimes > 0 && _duration > 0.f) t = std::min(t, static_cast<double>(_duration) * playTimes);
  _time = t;
  // Moved back before the end: no longer complete.
  if (_playState > 0 && (playTimes == 0 || t < static_cast<double>(_duration) * playTimes)) _playState = 0;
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
  _bound = false;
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
  _bound = false;
}

inline void AnimationState::_bind() {
  if (!_bound || _boundVersion != _armature->_structureVersion) _rebind();
}

void AnimationState::_rebind() {
  _bound = true;
  _slotsSettled = false;
  _boundVersion = _armature->_structureVersion;
  const auto& bones = _armature->getBones();
  _boneBindings.clear();
  _unkeyedBones.clear();
  for (std::size_t i = 0; i < bones.size(); ++i) {
    BoneTimelineData* timeline = _animationData->getBoneTimeline(bones[i]->name);
    const bool masked = !_boneMask.empty() && !containsBoneMask(bones[i]->name);
    if (!timeline || masked) {
      _unkeyedBones.push_back(bones[i]);
      continue;
    }
    BoneBinding binding;
    binding.bone = i;
    binding.target = bones[i];
    binding.timeline = timeline;
    _boneBindings.push_back(binding);
  }
  // Tracks follow their slot and constraint across a change of the lists.
  std::vector<SlotBinding> slots;
  for (Slot* slot : _armature->getSlots()) {
    auto old = std::find_if(_slotBindings.begin(), _slotBindings.end(),
                            [slot](const SlotBinding& b) { return b.slot == slot; });
    SlotBinding binding = old != _slotBindings.end() ? *old : SlotBinding();
    binding.slot = slot;
    binding.timeline = _animationData->getSlotTimeline(slot->name);
    binding.settles =
        !binding.timeline || (binding.timeline->displayFrames.size() <= 1 && binding.timeline->colorFrames.size() <= 1);
    binding.deformDisplay = nullptr;
    binding.deform = nullptr;
    slots.push_back(binding);
  }
  _slotBindings.swap(slots);
  std::vector<IKBinding> iks;
  for (const IKConstraint& ik : _armature->_constraints) {
    auto old =
        std::find_if(_ikBindings.begin(), _ikBindings.end(), [&ik](const IKBinding& b) { return b.data == ik.data; });
    IKBinding binding = old != _ikBindings.end() ? *old : IKBinding();
    binding.data = ik.data;
    auto it = _animationData->ikTimelines.find(ik.data->name);
    binding.frames = it == _animationData->ikTimelines.end() || it->second.empty() ? nullptr : &it->second;
    iks.push_back(binding);
  }
  _ikBindings.swap(iks);
}

bool AnimationState::containsBoneMask(const std::string& name) const {
  return std::find(_boneMask.begin(), _boneMask.end(), name) != _boneMask.end();
}

void AnimationState::_event(const char* type, const EventFrameData* frame) {
  if (!_armature) return;
  if (frame && frame->type.empty()) {
    _armature->_bufferAction(&frame->action);
    return;
  }
  // Nobody to tell: no event made (and no name compared).
  if (!_armature->getDisplay() && !sound_event_manager) return;
  EventObject* event = _armature->_makeEvent(type);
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
  const bool out = _fadeState > 0;
  if (_subFadeState < 0) {
    _subFadeState = 0;
    _event(out ? EventObject::FADE_OUT : EventObject::FADE_IN);
  }
  _fadeTime += passedTime > 0.f ? passedTime : 0.f;
  if (_fadeTime >= fadeTotalTime) {
    _subFadeState = 1;
    _fadeProgress = out ? 0.f : 1.f;
  } else if (_fadeTime > 0.f) {
    const float p = _fadeTime / fadeTotalTime;
    _fadeProgress = out ? 1.f - p : p;
  } else {
    _fadeProgress = out ? 1.f : 0.f;
  }
  if (_subFadeState > 0) {
    if (!out) {
      _fadePaused = false;
      _fadeState = 0;
    }
    _event(out ? EventObject::FADE_OUT_COMPLETE : EventObject::FADE_IN_COMPLETE);
  }
}

// Going on from where the last run of events ended with no key due: the keys
// are sorted, so none lies in this step; only the loop it ends in may move on.
inline bool AnimationState::_skipEvents(double from, double to) {
  if (!_eventsKnown || from != _eventsTo || !(to < _eventsNextAt)) return false;
  if (!(to < _eventsNextLoopAt) && !(playTimes > 0 && _eventsLoop + 1 >= static_cast<long long>(playTimes)))
    return false;
  const auto loop = wholeLoops<long long>(to / _duration);
  _eventsTo = to;
  if (loop == _eventsLoop) return true;
  // Into the next loop before its first key: the run there starts at that key.
  _eventsKnown = loop == _eventsLoop + 1 && to < _eventsNextLoopAt;
  if (_eventsKnown) _rememberEvents(loop, 0);
  return true;
}

// Playing on within the loop found last time, short of the last loop's end:
// what the general steps of _advancePlayhead come to then, without their
// cases. False when the advance is not such a one (nothing changed).
inline bool AnimationState::_playOn(float passedTime) {
  if (!_isPlaying || _fadePaused || _playState != 0 || _currentPlayTimes != _loop) return false;
  const double time = static_cast<float>(_time) + passedTime;
  const float t = static_cast<float>(time);
  if (!(t >= _loopFrom && t < _loopUntil && (playTimes == 0 || time < static_cast<double>(_duration) * playTimes)))
    return false;
  const double prevAbsolute = _time;
  const float prevTime = _currentTime;
  _time = time;
  _currentTime = _loop ? static_cast<float>(static_cast<double>(t) - _loopFrom) : t;
  _timeChanged = _currentTime != prevTime;
  _justStarted = _loopChanged = _loopReset = false;
  _started = true;
  if (_timeChanged && !_animationData->events.empty() && !_skipEvents(prevAbsolute, _time))
    _fireEvents(prevAbsolute, _time, false);
  return true;
}

void AnimationState::_advancePlayhead(float passedTime) {
  const bool running = _isPlaying && !_fadePaused;
  const int prevState = _playState;
  const unsigned prevPlayTimes = _currentPlayTimes;
  const float prevTime = _currentTime;
  const double prevAbsolute = _time;
  // Single precision, as the editor's player keeps its clock.
  if (running) _time = static_cast<float>(_time) + passedTime;
  if (_time < 0.0) _time = 0.0;
  if (_time > kLastPlayhead) _time = kLastPlayhead;
  const double d = _duration;
  const double total = playTimes > 0 ? d * playTimes : HUGE_VAL;
  if (playTimes > 0 && _time >= total) {
    _time = total;
    if (_playState <= 0 && running) _playState = 1;
    _currentPlayTimes = playTimes;
    _currentTime = _duration;
  } else {
    if (_playState != 0 && running) _playState = 0;
    if (d > 0.0) {
      const float t = static_cast<float>(_time);
      if (t >= _loopFrom && t < _loopUntil) {
        // Within the loop of last time, short of its end by more than the
        // quotient's rounding could carry: its floor, and its truncation as a
        // float, are that loop's number, without the division.
        _currentPlayTimes = _loop;
        _currentTime = _loop ? static_cast<float>(static_cast<double>(t) - _loopFrom) : t;
      } else {
        // One division for both: the float quotient t / duration is the double
        // one rounded to float (a double holds more than twice a float's digits,
        // so rounding twice gives the once-rounded quotient).
        const double quotient = static_cast<double>(t) / d;
        _currentPlayTimes = wholeLoops<unsigned>(static_cast<float>(quotient));
        _currentTime = loopTime(t, _duration, quotient);
        // The loop's start is exact (a float times a whole number below 2^29);
        // its end is brought in by a millionth of the playhead's size.
        if (quotient < 536870000.0) {
          _loop = static_cast<unsigned>(quotient);
          _loopFrom = _loop * d;
          _loopUntil = (_loop + 1.0) * d * (1.0 - 0x1p-20);
        }
      }
    } else {
      _currentPlayTimes = 0;
      _currentTime = 0.f;
    }
  }
  _timeChanged = _currentTime != prevTime || _currentPlayTimes != prevPlayTimes;
  _justStarted = prevState < 0 && _playState >= 0;
  _loopChanged = !_justStarted && _currentPlayTimes != prevPlayTimes;
  _loopReset = _justStarted || (_loopChanged && _playState <= 0);
  _started = _playState >= 0;
  if (!_timeChanged || !_started) return;
  if (_justStarted) _event(EventObject::START);
  // Keys of this advance in time order: a loop's last key before the next
  // loop's first; the loop's end after all of them.
  if (!_animationData->events.empty() && (_justStarted || !_skipEvents(prevAbsolute, _time)))
    _fireEvents(_justStarted ? -1.0 : prevAbsolute, _time, _justStarted);
  if (_loopChanged) {
    _event(EventObject::LOOP_COMPLETE);
    if (_playState > 0) _event(EventObject::COMPLETE);
  } else if (_justStarted && _playState > 0) {
    _event(EventObject::LOOP_COMPLETE);
    _event(EventObject::COMPLETE);
  }
  if (_playState > 0 && prevState <= 0 && autoFadeOutTime >= 0.f) fadeOut(autoFadeOutTime);
}

void AnimationState::_fireEvents(double from, double to, bool inclusive) {
  const auto& events = _animationData->events;
  const double d = _duration;
  if (d <= 0.0) {
    if (inclusive) {
      for (const auto& e : events) _event(e.type.c_str(), &e);
    }
    return;
  }
  _eventsKnown = false;
  // A huge step over a short animation reports only its last hundred loops.
  if ((to - from) / d > 100.0) from = to - 100.0 * d;
  const auto firstLoop = wholeLoops<long long>(std::max(from, 0.0) / d);
  const auto lastLoop = wholeLoops<long long>(to / d);
  for (long long k = firstLoop; k <= lastLoop; ++k) {
    if (playTimes > 0 && k >= static_cast<long long>(playTimes)) break;
    const double base = static_cast<double>(k) * d;
    // Events are kept by position: those of this step are one run of them.
    auto e = std::partition_point(events.begin(), events.end(), [&](const EventFrameData& event) {
      const double at = base + event.position;
      return !(at > from || (inclusive && at >= from));
    });
    for (; e != events.end() && base + e->position <= to; ++e) _event(e->type.c_str(), &*e);
    // The run of the last loop ended before the first key after `to`.
    if (k == lastLoop) {
      _eventsTo = to;
      _rememberEvents(k, static_cast<std::size_t>(e - events.begin()));
    }
  }
}

void AnimationState::_rememberEvents(long long loop, std::size_t next) {
  const auto& events = _animationData->events;
  const double d = _duration;
  const double base = static_cast<double>(loop) * d;
  _eventsKnown = true;
  _eventsLoop = loop;
  _eventsNext = next;
  _eventsNextAt = next < events.size() ? base + events[next].position : HUGE_VAL;
  // Never past the loop after: a step stopping short of it spans two loops at most.
  _eventsNextLoopAt =
      std::min(static_cast<double>(loop + 1) * d + events.front().position, static_cast<double>(loop + 2) * d);
}

inline void AnimationState::_advanceTime(float passedTime, float fadePassedTime) {
  // A step no clock can take (a time scale of Infinity, or of Infinity times
  // a step of 0) is no step: the playhead keeps a number.
  if (!std::isfinite(passedTime)) passedTime = 0.f;
  if (_fadeState == 0 && _subFadeState > 0) _subFadeState = 0;
  if (_fadeState != 0 && _subFadeState <= 0) _advanceFade(fadePassedTime);
  if (!_playOn(passedTime)) _advancePlayhead(passedTime);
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
                                  const std::string& group, int fadeOutMode, bool additiveBlending, bool displayControl,
                                  bool pauseFadeOut, bool pauseFadeIn) {
  ArmatureData* armatureData = _armature ? _armature->getArmatureData() : nullptr;
  AnimationData* data = armatureData ? armatureData->getAnimation(animationName) : nullptr;
  if (!data) {
    log("fadeIn: no animation \"" + animationName + "\"");
    return nullptr;
  }
  const auto mode = static_cast<AnimationFadeOutMode>(std::clamp(fadeOutMode, 0, 4));
  if (!(fadeInTime >= 0.f) || !std::isfinite(fadeInTime))
    fadeInTime = _animationStates.empty() ? 0.f : data->fadeInTime;
  _isPlaying = true;
  for (AnimationState* state : _animationStates) {
    bool out = false;
    switch (mode) {
      case AnimationFadeOutMode::None:
        break;
      case AnimationFadeOutMode::SameLayer:
        out = state->getLayer() == layer;
        break;
      case AnimationFadeOutMode::SameGroup:
        out = state->getGroup() == group;
        break;
      case AnimationFadeOutMode::SameLayerAndGroup:
        out = state->getLayer() == layer && state->getGroup() == group;
        break;
      case AnimationFadeOutMode::All:
        out = true;
        break;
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

inline float Animation::BoneBlend::take(int stateLayer, float stateWeight) {
  if (dirty == 0) {
    dirty = 1;
    layer = stateLayer;
    leftWeight = 1.f;
    layerWeight = stateWeight;
    return stateWeight;
  }
  if (leftWeight <= 0.f) return 0.f;
  if (layer != stateLayer) {
    // A lower layer gets what the layers above left.
    if (layerWeight >= leftWeight) {
      leftWeight = 0.f;
      return 0.f;
    }
    layer = stateLayer;
    leftWeight -= layerWeight;
    layerWeight = 0.f;
  }
  const float w = stateWeight * leftWeight;
  dirty = 2;
  layerWeight += w;
  return w;
}

// What the advance below does with one state, held here rather than in a
// copy of the list: it poses its bones itself (its weight is each bone's),
// with no blend, and the bones it does not key go back to the setup pose.
inline void Animation::_advanceAlone(AnimationState* state, float dt) {
  state->_advanceTime(dt * state->timeScale, dt);
  const bool posed = _applyState(state, true);
  const auto& bones = _armature->getBones();
  if (state->_fadesOverTime()) {
    for (Bone* bone : bones) bone->invalidUpdate();
  }
  for (Bone* bone : posed ? state->_unkeyedBones : bones) setSetupPose(*bone);
}

void Animation::_advanceTime(float passedTime) {
  if (!_isPlaying || !_armature) return;
  float dt = passedTime * timeScale;
  if (!(dt >= 0.f) || !std::isfinite(dt)) dt = 0.f;
  if (_animationStates.size() == 1) {
    _advanceAlone(_animationStates.front(), dt);
    return;
  }
  // A scratch list kept between advances (a nested advance takes a new one).
  std::vector<AnimationState*> states;
  states.swap(_advancing);
  states.clear();
  for (AnimationState* state : _animationStates) states.push_back(state);
  for (AnimationState* state : states) state->_advanceTime(dt * state->timeScale, dt);
  // Only the mark needs resetting: a state's first weight sets all the rest.
  const auto& bones = _armature->getBones();
  _blends.resize(bones.size());
  for (BoneBlend& blend : _blends) blend.dirty = 0;
  for (AnimationState* state : states) _applyState(state, false);
  // While a state blends in or out over time, every bone starts again from
  // its own transform (what IK left last time does not carry over).
  bool fading = false;
  for (AnimationState* state : states) fading = fading || state->_fadesOverTime();
  if (fading) {
    for (Bone* bone : bones) bone->invalidUpdate();
  }
  // A bone no state keys this time goes back to its setup pose.
  static const BoneBlend setup{1};
  const std::size_t count = states.empty() ? 0 : std::min(bones.size(), _blends.size());
  for (std::size_t i = 0; i < count; ++i) {
    const BoneBlend& b = _blends[i].dirty ? _blends[i] : setup;
    setPose(*bones[i], b.x, b.y, b.rotation, b.rotation + b.skew, b.scaleX, b.scaleY);
  }
  states.clear();
  _advancing.swap(states);
}

bool Animation::_applyState(AnimationState* state, bool alone) {
  AnimationData* data = state->getAnimationData();
  const float time = state->_playheadTime();
  const float weight = state->_blendWeight();
  state->_bind();
  // Bones the animation keys, weighted by layer.
  if (weight > 0.f) {
    const int layer = state->getLayer();
    for (AnimationState::BoneBinding& binding : state->_boneBindings) {
      const BoneTimelineData* timeline = binding.timeline;
      // Alone, a state's weight is each bone's, and no blend is kept.
      BoneBlend* b = alone ? nullptr : &_blends[binding.bone];
      const float w = alone ? weight : b->take(layer, weight);
      if (!(w > 0.f)) continue;
      float x = 0.f, y = 0.f, rotation = 0.f, skew = 0.f, scaleX = 1.f, scaleY = 1.f;
      pairAt<&TranslateFrame::x, &TranslateFrame::y>(timeline->translateFrames, time, binding.translate, x, y);
      pairAt<&RotateFrame::rotate, &RotateFrame::skew>(timeline->rotateFrames, time, binding.rotate, rotation, skew);
      pairAt<&ScaleFrame::x, &ScaleFrame::y>(timeline->scaleFrames, time, binding.scale, scaleX, scaleY);
      if (alone) {
        // What the blend and the pose pass would make of it.
        const float r = rotation * w;
        setPose(*binding.target, x * w, y * w, r, r + skew * w, (scaleX - 1.f) * w + 1.f, (scaleY - 1.f) * w + 1.f);
      } else if (b->dirty > 1) {
        b->x += x * w;
        b->y += y * w;
        b->rotation += rotation * w;
        b->skew += skew * w;
        b->scaleX += (scaleX - 1.f) * w;
        b->scaleY += (scaleY - 1.f) * w;
      } else {
        b->x = x * w;
        b->y = y * w;
        b->rotation = rotation * w;
        b->skew = skew * w;
        b->scaleX = (scaleX - 1.f) * w + 1.f;
        b->scaleY = (scaleY - 1.f) * w + 1.f;
      }
    }
  }
  // Draw order: back to the setup order when the state starts, then its keys.
  if (state->_justStarted && state->displayControl) _armature->_sortZOrder(nullptr);
  if (!data->zOrderFrames.empty()) {
    AnimationState::Track& track = state->_zOrderTrack;
    const int key = keyAt(data->zOrderFrames, time, track.cursor);
    if (arrive(*state, track, key, data->zOrderFrames.size()) && state->_started && state->displayControl) {
      const auto& order = data->zOrderFrames[key].order;
      _armature->_sortZOrder(order.empty() ? nullptr : &order);
    }
  }
  const bool fading = state->_isFading();
  // Once every slot settled, the slots wait for the state to start again
  // (or for its slots or timelines to change, which binds it anew).
  if (!state->_slotsSettled || state->_justStarted) {
    bool settled = !state->_justStarted;
    for (AnimationState::SlotBinding& binding : state->_slotBindings) {
      Slot* slot = binding.slot;
      if (!slot->slotData) {
        settled = false;
        continue;
      }
      // A slot the animation does not key, or keys with one display and one
      // colour at most, gets them once, when the state starts, and needs
      // nothing after.
      if (binding.settles && !state->_justStarted && binding.display.key >= 0 && binding.color.key >= 0 &&
          !binding.color.dirty)
        continue;
      settled = false;
      if (!slot->displayController.empty() && slot->displayController != state->getName() &&
          slot->displayController != state->getGroup())
        continue;
      SlotTimelineData* timeline = binding.timeline;
      // Display: set on arriving at a key, once the state runs; a slot the
      // animation does not key goes back to its setup display.
      const auto& displays = timeline ? timeline->displayFrames : noDisplays;
      const int displayKey = keyAt(displays, time, binding.display.cursor);
      if (arrive(*state, binding.display, displayKey, displays.size()) && state->_started && state->displayControl) {
        slot->_setDisplayIndexByAnimation(displayKey >= 0 ? displays[displayKey].displayIndex
                                                          : slot->slotData->displayIndex);
      }
      // Colour: eased towards the key's colour while the state fades.
      const auto& colors = timeline ? timeline->colorFrames : noColors;
      AnimationState::Track& colorTrack = binding.color;
      const int colorKey = keyAt(colors, time, colorTrack.cursor);
      const ColorFrame* cn = nullptr;
      float cp = 0.f;
      const ColorFrame* c = sample(colors, colorKey, time, cn, cp);
      const bool arrived = arrive(*state, colorTrack, colorKey, colors.size());
      const bool tweening = cn != nullptr;
      if (arrived || (tweening && state->_timeChanged)) colorTrack.dirty = true;
      if (!tweening && !colorTrack.dirty) continue;
      // A state on its way out leaves colours to the one coming in.
      if (fading && state->isFadingOut()) continue;
      if (!fading && !colorTrack.dirty) continue;
      const ColorTransform target = c ? (cn ? lerpColor(c->color, cn->color, cp) : c->color) : slot->slotData->color;
      if (fading) {
        const float p = state->_fadeProgress * state->_fadeProgress;
        ColorTransform now = slot->_colorTransform;
        if (now != target) {
          now.alphaMultiplier += (target.alphaMultiplier - now.alphaMultiplier) * p;
          now.redMultiplier += (target.redMultiplier - now.redMultiplier) * p;
          now.greenMultiplier += (target.greenMultiplier - now.greenMultiplier) * p;
          now.blueMultiplier += (target.blueMultiplier - now.blueMultiplier) * p;
          setOffsets(now, offsetsOf(now) + (offsetsOf(target) - offsetsOf(now)) * splat<Quad>(p));
          slot->_setColor(now);
        }
      } else {
        colorTrack.dirty = false;
        slot->_setColor(target);
      }
    }
    state->_slotsSettled = settled;
  }
  // Deform: the offsets of the key (none where the animation keys no deform
  // of the shown mesh), eased in while the state fades in.
  for (AnimationState::SlotBinding& binding : state->_slotBindings) {
    Slot* slot = binding.slot;
    if (!slot->_meshData || !slot->_displayData) continue;
    if (binding.deformDisplay != slot->_displayData) {
      binding.deformDisplay = slot->_displayData;
      binding.deform = nullptr;
      for (const DeformTimelineData& t : data->deformTimelines) {
        if (t.slot == slot->name && t.display == slot->_displayData->name) binding.deform = &t;
      }
    }
    const DeformTimelineData* timeline = binding.deform;
    AnimationState::Track& track = binding.deformTrack;
    // A mesh the animation does not deform, once its offsets went back to
    // zero, has nothing to do until the state starts again.
    if (!timeline && track.key == 0 && !track.dirty && !state->_justStarted) continue;
    const auto& frames = timeline ? timeline->frames : noFrames;
    const int key = keyAt(frames, time, track.cursor);
    const DeformFrame* next = nullptr;
    float p = 0.f;
    const DeformFrame* frame = sample(frames, key, time, next, p);
    if (arrive(*state, track, key, frames.size()) || (next && state->_timeChanged)) track.dirty = true;
    if (!next && !track.dirty) continue;
    if (fading && state->isFadingOut()) continue;
    if (!fading && !track.dirty) continue;
    track.dirty = track.dirty && fading;
    const float share = fading ? state->_fadeProgress * state->_fadeProgress : 1.f;
    if (deform(slot->_ffdVertices, _deformValues, frame, next, p, fading, share)) slot->_meshDirty = true;
  }
  // IK: weight and bend of the keys; setting them starts the chain again from
  // its bones' own transforms. A constraint the animation does not key keeps
  // what it has.
  const std::size_t constraints = std::min(_armature->_constraints.size(), state->_ikBindings.size());
  for (std::size_t i = 0; i < constraints; ++i) {
    IKConstraint& ik = _armature->_constraints[i];
    AnimationState::IKBinding& binding = state->_ikBindings[i];
    if (!binding.frames) continue;
    const auto& frames = *binding.frames;
    AnimationState::Track& track = binding.track;
    const int key = keyAt(frames, time, track.cursor);
    const bool arrived = arrive(*state, track, key, frames.size());
    const IKFrame* next = nullptr;
    float p = 0.f;
    const IKFrame* frame = sample(frames, key, time, next, p);
    if (!arrived && !(next && state->_timeChanged)) continue;
    ik.root->invalidUpdate();
    ik.bone->invalidUpdate();
    ik.weight = next ? lerp(frame->weight, next->weight, p) : frame->weight;
    ik.bendPositive = frame->bendPositive;
  }
  return weight > 0.f && alone;
}

void Animation::_runAction(const ActionData& action) {
  if (!_armature) return;
  if (action.name.empty() && action.slot.empty() && action.bone.empty()) {
    if (action.type == ActionType::Play) play();
    return;
  }
  // Whom it drives: this armature, the child armature of its slot, or those of every slot on its bone.
  std::vector<Animation*> targets;
  if (!action.slot.empty() || !action.bone.empty()) {
    for (Slot* slot : _armature->getSlots()) {
      const bool named =
          action.slot.empty() ? slot->getParent() && slot->getParent()->name == action.bone : slot->name == action.slot;
      Armature* child = named ? slot->getChildArmature() : nullptr;
      if (child) targets.push_back(child->getAnimation());
    }
    if (targets.empty()) {
      log("action: " + (action.slot.empty() ? "bone \"" + action.bone : "slot \"" + action.slot) +
          "\" shows no child armature");
      return;
    }
  } else {
    targets.push_back(this);
  }
  for (Animation* target : targets) {
    if (!target->hasAnimation(action.name)) {
      log("action: no animation \"" + action.name + "\"");
      continue;
    }
    // A played animation fades in over its own fade-in time, holding its
    // playhead meanwhile, as the editor's player runs frame actions.
    if (action.type == ActionType::Play) {
      target->fadeIn(action.name);
    } else {
      target->stop(action.name);
    }
  }
}

void Animation::_forgetState(AnimationState* state) {
  _animationStates.erase(std::remove(_animationStates.begin(), _animationStates.end(), state), _animationStates.end());
  _releaseLater.erase(std::remove(_releaseLater.begin(), _releaseLater.end(), state), _releaseLater.end());
  if (_lastAnimationState == state) _lastAnimationState = nullptr;
}

void Animation::_releaseFadedStatesNow() {
  if (!_releaseLater.empty()) {
    std::vector<AnimationState*> later;
    later.swap(_releaseLater);
    for (AnimationState* state : later) state->returnToPool();
  }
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

void WorldClock::destroy(WorldClock* clock) {
  if (!clock) return;
  if (clock->_depth == 0) {
    delete clock;
    return;
  }
  if (clock->getClock()) clock->getClock()->remove(clock);
  clock->clear();
  clock->_destroyLater = true;
}

void WorldClock::advanceTime(float passedTime) {
  if (_destroyLater) return;
  if (!(passedTime >= 0.f) || !std::isfinite(passedTime)) passedTime = 0.f;
  const float t = passedTime * timeScale;
  // A step no clock can take (a time scale of NaN or Infinity) is no step:
  // the time keeps a number, and counts on no further than the largest float.
  if (t == 0.f || !std::isfinite(t)) return;
  time = std::min(time + std::fabs(t), FLT_MAX);
  ++_depth;
  for (std::size_t i = 0; i < _animatebles.size(); ++i) {
    if (IAnimatable* a = _animatebles[i]) a->advanceTime(t);
  }
  if (--_depth > 0) return;
  _animatebles.erase(std::remove(_animatebles.begin(), _animatebles.end(), nullptr), _animatebles.end());
  if (_destroyLater) delete this;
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
