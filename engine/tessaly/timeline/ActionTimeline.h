#pragma once
// An engine action that plays timelines of key frames on its target's
// subtree. Time runs at 60 frames per second of action time: step(dt)
// advances dt * 60 * timeSpeed frames. A range start..end plays each of its
// frames once per pass (end - start + 1 frames of time), then loops back to
// start or stops on end.
//
// When the action starts on a target, each timeline without a node of its
// own (Timeline::setNode) is bound to the node of the target's subtree, the
// target included, whose user object is an ActionTimelineData carrying the
// timeline's action tag (the first such node, depth first).
//
// Callbacks: frame-end callbacks run once for every frame playback reaches
// (frames jumped over by a large step included), in frame order; the
// last-frame callback runs once per pass when the end frame is reached; the
// frame-event callback runs for each event frame reached or passed.

#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "actions/Action.h"
#include "base/Vector.h"
#include "tessaly/AnimationInfo.h"
#include "tessaly/timeline/Timeline.h"

namespace mireltessaly {
namespace timeline {

// The action tag of a node, kept as the node's user object.
class ActionTimelineData : public mirel2d::Ref {
 public:
  static ActionTimelineData* create(int actionTag);
  ActionTimelineData() = default;
  bool init(int actionTag) {
    _actionTag = actionTag;
    return true;
  }
  void setActionTag(int actionTag) { _actionTag = actionTag; }
  int getActionTag() const { return _actionTag; }

 private:
  int _actionTag = 0;
};

class ActionTimeline : public mirel2d::Action {
 public:
  static constexpr float kFramesPerSecond = 60.0f;

  static ActionTimeline* create();
  ActionTimeline() = default;
  ~ActionTimeline() override;
  bool init() { return true; }

  // Play from startIndex to the duration's end, looping.
  void gotoFrameAndPlay(int startIndex);
  void gotoFrameAndPlay(int startIndex, bool loop);
  void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
  void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
  void gotoFrameAndPause(int startIndex);
  // The range of a named animation (nothing happens for an unknown name).
  void play(const std::string& animationName, bool loop);
  // Plays the current range again from its start.
  void start();
  void pause() { _playing = false; }
  void resume() { _playing = true; }
  bool isPlaying() const { return _playing; }

  void setTimeSpeed(float speed);
  float getTimeSpeed() const { return _timeSpeed; }
  void setDuration(int duration) { _duration = duration < 0 ? 0 : duration; }
  int getDuration() const { return _duration; }
  int getStartFrame() const { return _startFrame; }
  int getEndFrame() const { return _endFrame; }
  // Shows the frame (within the range) without changing what plays.
  void setCurrentFrame(int frameIndex);
  int getCurrentFrame() const { return _currentFrame; }

  void addTimeline(Timeline* timeline);
  void removeTimeline(Timeline* timeline);
  const mirel2d::Vector<Timeline*>& getTimelines() const { return _timelines; }

  void addAnimationInfo(const AnimationInfo& info);
  void removeAnimationInfo(const std::string& name);
  bool IsAnimationInfoExists(const std::string& name) const;
  // An empty info for an unknown name.
  AnimationInfo getAnimationInfo(const std::string& name) const;

  void setFrameEventCallFunc(std::function<void(Frame*)> listener) { _frameEventListener = std::move(listener); }
  void clearFrameEventCallFunc() { _frameEventListener = nullptr; }
  void setLastFrameCallFunc(std::function<void()> listener) { _lastFrameListener = std::move(listener); }
  void clearLastFrameCallFunc() { _lastFrameListener = nullptr; }
  // Runs when a play of the named animation reaches its end index.
  void setAnimationEndCallFunc(const std::string& animationName, std::function<void()> func);
  void addFrameEndCallFunc(int frameIndex, const std::string& funcKey, std::function<void()> func);
  void removeFrameEndCallFunc(int frameIndex, const std::string& funcKey);
  void removeFrameEndCallFuncs(int frameIndex);
  void clearFrameEndCallFuncs() { _frameEndCallFuncs.clear(); }

  void emitFrameEvent(Frame* frame);

  // Action
  ActionTimeline* clone() const override;
  bool isDone() const override { return false; }
  void startWithTarget(mirel2d::Node* target) override;
  void step(float dt) override;

 private:
  void gotoFrame(int frameIndex);
  void bindTimelines(mirel2d::Node* target);
  // Plays on to frame target (<= end): timelines, then callbacks of the frames reached.
  void advanceTo(int target);
  void frameEnded(int frameIndex);

  mirel2d::Vector<Timeline*> _timelines;
  std::unordered_map<std::string, AnimationInfo> _animationInfos;
  std::map<int, std::map<std::string, std::function<void()>>> _frameEndCallFuncs;
  std::function<void(Frame*)> _frameEventListener;
  std::function<void()> _lastFrameListener;
  int _duration = 0;
  float _time = 0;  // in frames
  float _timeSpeed = 1;
  bool _playing = false;
  bool _loop = false;
  // The current frame's callbacks are still due (after a jump to it).
  bool _enterPending = false;
  int _currentFrame = 0;
  int _startFrame = 0;
  int _endFrame = 0;
};

}  // namespace timeline
}  // namespace mireltessaly
