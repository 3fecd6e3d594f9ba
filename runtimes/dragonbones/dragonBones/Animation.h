// Animation control: states with fades, layers, groups, masks, weights and
// time scales; the clock that advances armatures.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Data.h"

namespace dragonBones {

enum class AnimationFadeOutMode { None = 0, SameLayer = 1, SameGroup = 2, SameLayerAndGroup = 3, All = 4 };

class AnimationState final : public BaseObject {
  DRAGONBONES_TYPE(AnimationState)
 public:
  bool displayControl = true;
  bool additiveBlending = false;
  unsigned playTimes = 1;  // 0: endless
  float timeScale = 1.f;
  float weight = 1.f;
  float autoFadeOutTime = -1.f;  // negative: no automatic fade-out on completion
  float fadeTotalTime = 0.f;

  ~AnimationState() override { clearForReuse(); }
  void clearForReuse() override;
  void _init(Armature* armature, AnimationData* data, float fadeInTime, int playTimesValue, int layer,
             const std::string& group, bool additive, bool display, bool pauseFadeIn);

  void play() { _isPlaying = true; }
  void stop() { _isPlaying = false; }
  void fadeOut(float fadeOutTime, bool pausePlayhead = true);
  bool isPlaying() const { return _isPlaying && !isCompleted(); }
  bool isCompleted() const { return _playState > 0; }
  bool isFadingIn() const { return _fadeState < 0; }
  bool isFadingOut() const { return _fadeState > 0; }
  bool isFadeOutComplete() const { return _fadeState > 0 && _subFadeState > 0; }
  unsigned getCurrentPlayTimes() const;
  float getCurrentTime() const;
  void setCurrentTime(float value);
  float getTotalTime() const { return _duration; }
  const std::string& getName() const { return _name; }
  const std::string& getGroup() const { return _group; }
  int getLayer() const { return _layer; }
  AnimationData* getAnimationData() const { return _animationData; }

  void addBoneMask(const std::string& name, bool recursive = true);
  void removeBoneMask(const std::string& name, bool recursive = true);
  void removeAllBoneMask() {
    _boneMask.clear();
    _bound = false;
  }
  bool containsBoneMask(const std::string& name) const;

  // Moves the fade and the playhead and buffers the events of this advance.
  void _advanceTime(float passedTime, float fadePassedTime);
  // Whether the state is blending in or out (colours and deforms ease over it).
  bool _isFading() const { return _fadeState != 0 || _subFadeState != 0; }
  // Blending in or out over time: the bones start each advance again from their own transforms.
  bool _fadesOverTime() const { return _isFading() && fadeTotalTime > 0.f; }
  // Weight of this state in the pose blend; none for a weight no blend can
  // take (Infinity), which would make the pose NaN.
  float _blendWeight() const {
    const float w = weight * _fadeProgress;
    return std::isfinite(w) ? w : 0.f;
  }
  // The time within the loop the last advance arrived at: getCurrentTime() without working it out again.
  float _playheadTime() const { return _currentTime; }
  float _fadeProgress = 0.f;

  // What one advance did, read by the pose blend.
  bool _timeChanged = false;  // the playhead moved (or this is the first look)
  bool _started = false;      // the playhead runs (events, displays and z-order apply)
  bool _justStarted = false;  // it began to run in this advance
  bool _loopChanged = false;  // a loop ended in this advance
  bool _loopReset = false;    // tracks of several keys start again (a start, or a new loop not the last)
  // Per keyed track (display, z-order, ...): the key last arrived at and
  // whether the value still has to reach its target.
  struct Track {
    int key = -1;
    bool dirty = false;
    int cursor = 0;  // the key the playhead was in last time, where the next search starts
  };
  // What the state animates, resolved against its armature's bones, slots
  // and constraints once (and again when they change), so that an advance
  // looks nothing up by name.
  struct SlotBinding {
    Slot* slot = nullptr;
    SlotTimelineData* timeline = nullptr;
    const DisplayData* deformDisplay = nullptr;  // the display `deform` was found for
    const DeformTimelineData* deform = nullptr;
    bool settles = true;  // no more than one display key and one colour key
    Track display, color, deformTrack;
  };
  struct IKBinding {
    const IKConstraintData* data = nullptr;
    const std::vector<IKFrame>* frames = nullptr;
    Track track;
  };
  // A bone the state keys (not masked out): its place in the armature, its
  // timeline and the key each of its tracks was in last time.
  struct BoneBinding {
    std::size_t bone = 0;
    Bone* target = nullptr;  // the bone at that place
    BoneTimelineData* timeline = nullptr;
    // The key each track was in last time (null before the first look).
    const TranslateFrame* translate = nullptr;
    const RotateFrame* rotate = nullptr;
    const ScaleFrame* scale = nullptr;
  };
  void _bind();
  std::vector<BoneBinding> _boneBindings;  // the keyed bones, in armature order
  std::vector<Bone*> _unkeyedBones;        // the others (what a state playing alone sets to the setup pose)
  std::vector<SlotBinding> _slotBindings;  // per armature slot
  std::vector<IKBinding> _ikBindings;      // per armature constraint
  Track _zOrderTrack;
  bool _slotsSettled = false;  // no slot binding had work in the last advance

 private:
  void _advanceFade(float passedTime);
  bool _playOn(float passedTime);
  void _advancePlayhead(float passedTime);
  void _rebind();
  void _fireEvents(double from, double to, bool inclusive);
  bool _skipEvents(double from, double to);
  void _rememberEvents(long long loop, std::size_t next);
  void _event(const char* type, const EventFrameData* frame = nullptr);

  bool _isPlaying = true;
  bool _pausePlayheadFade = false;
  bool _fadePaused = false;  // the playhead waits for the fade
  int _playState = -1;       // -1 not begun, 0 running, 1 complete
  int _fadeState = -1;       // -1 in, 0 none, 1 out
  int _subFadeState = -1;    // -1 pending, 0 running, 1 done
  int _layer = 0;
  unsigned _currentPlayTimes = 0;
  float _fadeTime = 0.f;
  float _duration = 0.f;
  float _currentTime = -1.f;  // within the loop; -1 before the first advance
  double _time = 0.0;         // playhead over all loops
  // The loop the playhead was last found in, its number and the playhead
  // times [from, until) that surely fall in it (none before the first look).
  double _loopFrom = 0.0, _loopUntil = 0.0;
  unsigned _loop = 0;
  std::string _name;
  std::string _group;
  std::vector<std::string> _boneMask;
  bool _bound = false;
  unsigned _boundVersion = 0;
  AnimationData* _animationData = nullptr;
  Armature* _armature = nullptr;
  // Where the last run of events ended, so that an advance crossing no key
  // skips the search: the playhead it reached, its loop, the first event
  // after it in that loop, and when that event and the next loop's first are due.
  bool _eventsKnown = false;
  long long _eventsLoop = 0;
  std::size_t _eventsNext = 0;
  double _eventsTo = 0.0;
  double _eventsNextAt = 0.0;
  double _eventsNextLoopAt = 0.0;
};

class Animation final : public BaseObject {
  DRAGONBONES_TYPE(Animation)
 public:
  float timeScale = 1.f;

  ~Animation() override { clearForReuse(); }
  void clearForReuse() override;
  void _init(Armature* armature);

  AnimationState* fadeIn(const std::string& animationName, float fadeInTime = -1.f, int playTimes = -1, int layer = 0,
                         const std::string& group = "", int fadeOutMode = 3, bool additiveBlending = false,
                         bool displayControl = true, bool pauseFadeOut = true, bool pauseFadeIn = true);
  AnimationState* play(const std::string& animationName = "", int playTimes = -1);
  void stop(const std::string& animationName);
  void reset();
  AnimationState* gotoAndPlayByTime(const std::string& animationName, float time = 0.f, int playTimes = -1);
  AnimationState* gotoAndPlayByProgress(const std::string& animationName, float progress = 0.f, int playTimes = -1);
  AnimationState* gotoAndPlayByFrame(const std::string& animationName, unsigned frame = 0, int playTimes = -1);
  AnimationState* gotoAndStopByTime(const std::string& animationName, float time = 0.f);
  AnimationState* gotoAndStopByProgress(const std::string& animationName, float progress = 0.f);
  AnimationState* gotoAndStopByFrame(const std::string& animationName, unsigned frame = 0);

  AnimationState* getState(const std::string& animationName) const;
  bool hasAnimation(const std::string& animationName) const;
  bool isPlaying() const;
  bool isCompleted() const;
  const std::string& getLastAnimationName() const;
  AnimationState* getLastAnimationState() const { return _lastAnimationState; }
  const std::vector<std::string>& getAnimationNames() const { return _animationNames; }
  const std::vector<AnimationState*>& getStates() const { return _animationStates; }

  void _advanceTime(float passedTime);
  // The play and stop actions of frames and child displays.
  void _runAction(const ActionData& action);
  // Returns the states whose fade-out finished; run after their events went out.
  void _releaseFadedStates() {
    bool any = !_releaseLater.empty();
    for (const AnimationState* state : _animationStates) any = any || state->isFadeOutComplete();
    if (any) _releaseFadedStatesNow();
  }
  // A state leaving by itself (returned to its pool directly).
  void _forgetState(AnimationState* state);

 private:
  // True when, alone, it posed every bone it keys (the rest take the setup pose).
  bool _applyState(AnimationState* state, bool alone);
  void _advanceAlone(AnimationState* state, float dt);
  void _releaseFadedStatesNow();
  bool _isPlaying = true;
  struct BoneBlend {
    int dirty = 0;  // 0 untouched, 1 first state, 2 more
    int layer = 0;
    float leftWeight = 1.f, layerWeight = 0.f;
    float x = 0.f, y = 0.f, rotation = 0.f, skew = 0.f, scaleX = 1.f, scaleY = 1.f;
    // The share of the state's weight left to it, or 0 when the layers above took all.
    float take(int stateLayer, float stateWeight);
  };
  std::vector<BoneBlend> _blends;           // per bone of the armature, for one advance
  std::vector<AnimationState*> _advancing;  // the states of the advance under way
  std::vector<float> _deformValues;         // scratch for the deform of one slot
  std::vector<std::string> _animationNames;
  std::vector<AnimationState*> _animationStates;  // higher layers first
  std::vector<AnimationState*> _releaseLater;     // reset while events still point at them
  AnimationState* _lastAnimationState = nullptr;
  Armature* _armature = nullptr;
};

class WorldClock final : public IAnimatable {
 public:
  static WorldClock clock;

  float time = 0.f;
  float timeScale = 1.f;

  ~WorldClock() override;
  // Deletes a clock made with new: at once, or, in the middle of its own
  // advance (a listener of an armature on it let go of it), when that
  // advance is over; it advances nothing more meanwhile.
  static void destroy(WorldClock* clock);
  void advanceTime(float passedTime) override;
  bool contains(const IAnimatable* value) const;
  // Null and self are refused; an object on another clock moves here.
  void add(IAnimatable* value);
  void remove(IAnimatable* value);
  void clear();

 private:
  std::vector<IAnimatable*> _animatebles;  // null marks a removed entry
  int _depth = 0;                          // nested advances: compact at the outermost
  bool _destroyLater = false;
};

}  // namespace dragonBones
