#pragma once
// Playing movements. ProcessBase is the frame clock shared by the armature's
// animation and its bones' tweens: play() first blends from the current pose
// over durationTo frames, then runs the movement's frames 0..duration (one
// frame per 1/60 s at scale 1), wrapping when it loops and completing at its
// last frame otherwise.
//
// Events of one update reach the listeners after every bone moved: a
// movement's start, then the frame events of the bones (bone order, frame
// order), then loop completions and completion. Each loop pass an update
// crosses counts (up to kMaxPassesPerUpdate). Events queued while listeners
// run (a listener playing a movement, say) wait for the next update, so
// that a movement list of instant movements plays one movement per update.

#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "tessaly/Weak.h"
#include "tessaly/armature/ArmatureData.h"

namespace mireltessaly {

class Armature;
class Bone;

enum MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

// Loop passes one update plays through at most; further ones are skipped.
constexpr int kMaxPassesPerUpdate = 64;
// A process scale is a movement's scale times the speed scale.
constexpr float kMaxProcessScale = kMaxSpeedFactor * kMaxSpeedFactor;

class ProcessBase : public mirel2d::Ref {
 public:
  ProcessBase();
  ~ProcessBase() override;

  // loop: 0 plays once, anything else loops.
  virtual void play(int durationTo, int durationTween, int loop, int tweenEasing);
  virtual void pause();
  virtual void resume();
  virtual void stop();
  // Jumps to a frame of the movement, blending no more.
  virtual void gotoFrame(int frameIndex);
  virtual void update(float dt);

  virtual int getCurrentFrameIndex();
  // A scale that is not finite, negative or above kMaxProcessScale is refused (logged).
  virtual void setProcessScale(float processScale);
  virtual float getProcessScale() const { return _processScale; }
  virtual void setIsPause(bool pause) { _isPause = pause; }
  virtual bool isPause() const { return _isPause; }
  virtual void setIsComplete(bool complete) { _isComplete = complete; }
  virtual bool isComplete() const { return _isComplete; }
  virtual void setIsPlaying(bool playing) { _isPlaying = playing; }
  virtual bool isPlaying() const { return _isPlaying; }
  virtual float getCurrentPercent() const { return _currentPercent; }
  virtual int getRawDuration() const { return _rawDuration; }

 protected:
  enum Phase { kIdle, kBlend, kMove, kDone };
  // Called once the clock moved, with the new pose due.
  virtual void updateHandler() {}
  virtual void onMoveStart() {}
  virtual void onLoopComplete() {}
  virtual void onComplete() {}
  void advance();

  float _processScale = 1;
  bool _isComplete = true;
  bool _isPause = true;
  bool _isPlaying = false;
  float _currentPercent = 0;
  int _rawDuration = 0;
  bool _loop = false;
  int _tweenEasing = 0;
  int _durationTo = 0;
  int _durationTween = 0;
  float _currentFrame = 0;
  int _curFrameIndex = 0;
  Phase _phase = kIdle;
  // The movement frame before this update (-1 when the movement just
  // started) and the loop passes completed meanwhile (_wraps of them told,
  // at most kMaxPassesPerUpdate): what a pass crossed.
  float _passFrom = -1;
  double _passesCrossed = 0;
  int _wraps = 0;
  float _animationInternal = 1.0f / 60.0f;
};

class ArmatureAnimation;

// One bone following one movement: its key frames, eased, relative to the
// bone's bind pose.
class Tween : public ProcessBase {
 public:
  static Tween* create(Bone* bone);
  virtual bool init(Bone* bone);

  using ProcessBase::play;
  virtual void play(MovementBoneData* movementBoneData, int durationTo, int durationTween, int loop, int tweenEasing);
  void gotoAndPlay(int frameIndex);
  void gotoAndPause(int frameIndex);
  void setAnimation(ArmatureAnimation* animation);
  ArmatureAnimation* getAnimation() const { return _animation; }
  // Stops, forgets the movement and gives the bone its bind pose.
  void rest();
  void setMovementBoneData(MovementBoneData* data);
  MovementBoneData* getMovementBoneData() const { return _movementBoneData; }
  // The pose the bone shows on top of its bind pose.
  const BaseData& getTweenData() const { return _tweenData; }
  ~Tween() override;

 protected:
  void updateHandler() override;
  // The key frame pose at a frame of the bone's own frames.
  void poseAt(float frame, BaseData* out, FrameData** keyFrame) const;
  // The bone's own frame at a movement time (frames since the movement
  // started, passes of a loop included), before wrapping or clamping: behind
  // by its delay, at its speed scale.
  double boneFrame(double movementTime) const;
  // That frame wrapped (looping) or held at the ends (played once).
  float shownFrame(double movementTime) const;
  // Fires the events of the key frames the bone's own frames passed in
  // (from, to] (unwrapped), each time a pass reached one (the last
  // kMaxPassesPerUpdate passes when there were more).
  void fireFrames(double from, double to);

  Weak<Bone> _bone;
  Weak<ArmatureAnimation> _animation;
  MovementBoneData* _movementBoneData = nullptr;
  BaseData _tweenData;
  BaseData _from;
  // Frames of the loop passes completed since the movement started.
  double _passesBase = 0;
  FrameData* _shownFrame = nullptr;
};

class ArmatureAnimation : public ProcessBase, public WeakTarget {
 public:
  static ArmatureAnimation* create(Armature* armature);
  ArmatureAnimation();
  ~ArmatureAnimation() override;
  virtual bool init(Armature* armature);

  // durationTo -1: the movement's own; loop -1: the movement's own, 0 once, else loops.
  virtual void play(const std::string& animationName, int durationTo = -1, int loop = -1);
  using ProcessBase::play;
  virtual void playWithIndex(int animationIndex, int durationTo = -1, int loop = -1);
  // Plays the movements one after another, each once; loop starts over after the last.
  virtual void playWithNames(const std::vector<std::string>& movementNames, int durationTo = -1, bool loop = true);
  virtual void playWithIndexes(const std::vector<int>& movementIndexes, int durationTo = -1, bool loop = true);
  virtual void gotoAndPlay(int frameIndex);
  virtual void gotoAndPause(int frameIndex);
  void pause() override;
  void resume() override;
  void stop() override;
  void update(float dt) override;

  // A scale that is not finite, negative or above kMaxSpeedFactor is refused (logged).
  virtual void setSpeedScale(float speedScale);
  virtual float getSpeedScale() const { return _speedScale; }
  virtual int getMovementCount() const;
  virtual std::string getCurrentMovementID() const;
  virtual void setAnimationData(AnimationData* data);
  virtual AnimationData* getAnimationData() const { return _animationData; }
  MovementData* getMovementData() const { return _movementData; }
  Armature* getArmature() const { return _armature; }

  using FrameEventListener = std::function<void(Bone*, const std::string&, int, int)>;
  using MovementEventListener = std::function<void(Armature*, MovementEventType, const std::string&)>;
  void setFrameEventCallFunc(FrameEventListener listener) { _frameEventListener = std::move(listener); }
  void setMovementEventCallFunc(MovementEventListener listener) { _movementEventListener = std::move(listener); }
  // Kept (retained) for whoever installs listeners.
  virtual void setUserObject(mirel2d::Ref* userObject);
  virtual mirel2d::Ref* getUserObject() const { return _userObject; }

  // Queued by the tweens during an update.
  void frameEvent(Bone* bone, const std::string& eventName, int originFrameIndex, int currentFrameIndex);

 protected:
  void onMoveStart() override;
  void onLoopComplete() override;
  void onComplete() override;
  void playMovement(MovementData* movement, int durationTo, int loop);
  void dispatchEvents();
  // Runs each of the armature's bones with its tween (held for the call).
  template <class Each>
  void eachTween(Each each);

  Weak<Armature> _armature;  // the armature owns its animation
  AnimationData* _animationData = nullptr;
  MovementData* _movementData = nullptr;
  std::string _movementID;
  float _speedScale = 1;
  mirel2d::Ref* _userObject = nullptr;
  std::vector<std::string> _movementList;
  bool _movementListLoop = false;
  int _movementListDurationTo = -1;
  size_t _movementIndex = 0;
  bool _onMovementList = false;
  // Counts plays, so that a list goes on only when no listener started another.
  unsigned _playSerial = 0;
  bool _dispatching = false;

  // The queued event holds its bone: a listener may remove bones before the
  // later events of the same update are delivered.
  struct FrameEvent {
    mirel2d::RefPtr<Bone> bone;
    std::string name;
    int origin;
    int current;
  };
  std::vector<FrameEvent> _frameEvents;
  std::vector<std::pair<MovementEventType, std::string>> _movementEvents;
  FrameEventListener _frameEventListener;
  MovementEventListener _movementEventListener;
};

}  // namespace mireltessaly
