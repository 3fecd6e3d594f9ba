/*
 * Turns elapsed time into frame numbers and drives the timelines and callbacks with them. step
 * adds to _time, which counts frames with a fraction; advanceTo plays forward from _currentFrame
 * to the whole part of _time, while gotoFrame jumps to a frame without running frame-end
 * callbacks. Callbacks can pause, replay or edit the action while it runs, so the playing code
 * holds references, iterates over copies or by index, and looks at the play state again after
 * calling out.
 */
#include "tessaly/timeline/ActionTimeline.h"

#include <cmath>
#include <vector>

#include "2d/Node.h"
#include "base/Create.h"
#include "base/Log.h"
#include "base/ScriptRefs.h"

namespace mireltessaly {
namespace timeline {

namespace {
// Bounds one step's work whatever the time speed.
constexpr int kMaxPassesPerStep = 64;
}  // namespace

ActionTimelineData* ActionTimelineData::create(int actionTag) {
  return mirel2d::createAutoreleased<ActionTimelineData>(
      [actionTag](ActionTimelineData* d) { return d->init(actionTag); });
}

ActionTimeline* ActionTimeline::create() {
  return mirel2d::createAutoreleased<ActionTimeline>([](ActionTimeline* a) { return a->init(); });
}

// A timeline can outlive the action through another reference, so its back pointer is cleared here
// rather than left dangling.
ActionTimeline::~ActionTimeline() {
  for (Timeline* timeline : _timelines) timeline->_actionTimeline = nullptr;
}

// Copies duration, speed and animation infos but not callbacks, play range or position, so the
// copy starts out stopped on frame 0. The timelines must be cloned too, because addTimeline would
// otherwise move them out of this action.
ActionTimeline* ActionTimeline::clone() const {
  ActionTimeline* copy = ActionTimeline::create();
  copy->_duration = _duration;
  copy->_timeSpeed = _timeSpeed;
  copy->_animationInfos = _animationInfos;
  for (Timeline* timeline : _timelines) copy->addTimeline(timeline->clone());
  return copy;
}

void ActionTimeline::addTimeline(Timeline* timeline) {
  if (!timeline || _timelines.contains(timeline)) return;
  // Leaving the previous action may drop the last reference, so one is held until this action has
  // the timeline.
  mirel2d::RefPtr<Timeline> keep(timeline);
  // A timeline belongs to one action at a time. This has to come before _actionTimeline is set
  // below, since removeTimeline resets that pointer to null.
  if (ActionTimeline* previous = timeline->getActionTimeline()) previous->removeTimeline(timeline);
  _timelines.pushBack(timeline);
  timeline->_actionTimeline = this;
  mirel2d::scriptAttachRef(this, timeline);
  // With a target already set, startWithTarget has passed, so a late timeline is bound here.
  if (_target && !timeline->getNode()) bindTimelines(_target);
}

void ActionTimeline::removeTimeline(Timeline* timeline) {
  if (!timeline || !_timelines.contains(timeline)) return;
  mirel2d::RefPtr<Timeline> keep(timeline);
  _timelines.eraseObject(timeline);
  timeline->_actionTimeline = nullptr;
  mirel2d::scriptDetachRef(this, timeline);
}

void ActionTimeline::addAnimationInfo(const AnimationInfo& info) {
  // The first info under a name stays; to replace it, remove it first.
  if (_animationInfos.count(info.name)) {
    mirel2d::log("ActionTimeline: animation '%s' already exists", info.name.c_str());
    return;
  }
  _animationInfos[info.name] = info;
}

void ActionTimeline::removeAnimationInfo(const std::string& name) { _animationInfos.erase(name); }

bool ActionTimeline::IsAnimationInfoExists(const std::string& name) const { return _animationInfos.count(name) != 0; }

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const {
  auto found = _animationInfos.find(name);
  return found == _animationInfos.end() ? AnimationInfo() : found->second;
}

void ActionTimeline::setAnimationEndCallFunc(const std::string& animationName, std::function<void()> func) {
  auto found = _animationInfos.find(animationName);
  if (found == _animationInfos.end()) {
    mirel2d::log("ActionTimeline: no animation '%s' for an end callback", animationName.c_str());
    return;
  }
  // The end index is read now, so an info changed later does not move the callback. The animation
  // name is the key, which lets animations ending on the same frame keep separate callbacks.
  addFrameEndCallFunc(found->second.endIndex, animationName, std::move(func));
}

void ActionTimeline::addFrameEndCallFunc(int frameIndex, const std::string& funcKey, std::function<void()> func) {
  if (!func) return;
  // The same key on the same frame replaces the earlier callback.
  _frameEndCallFuncs[frameIndex][funcKey] = std::move(func);
}

void ActionTimeline::removeFrameEndCallFunc(int frameIndex, const std::string& funcKey) {
  auto found = _frameEndCallFuncs.find(frameIndex);
  if (found == _frameEndCallFuncs.end()) return;
  found->second.erase(funcKey);
  // Dropping the empty inner map keeps the empty() test in advanceTo meaningful.
  if (found->second.empty()) _frameEndCallFuncs.erase(found);
}

void ActionTimeline::removeFrameEndCallFuncs(int frameIndex) { _frameEndCallFuncs.erase(frameIndex); }

void ActionTimeline::setTimeSpeed(float speed) {
  // Time runs forward only.
  if (std::isfinite(speed) && speed >= 0) _timeSpeed = speed;
}

void ActionTimeline::gotoFrameAndPlay(int startIndex) { gotoFrameAndPlay(startIndex, true); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) { gotoFrameAndPlay(startIndex, _duration, loop); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
  gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

// Forces start <= current <= end with start at least 0, adjusting the end before the current frame
// is clamped to it. For example, start 10, end 5, current 20 becomes end 10, current 10. The frame
// shows at once, but its callbacks wait for the next step, through _enterPending.
void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop) {
  if (startIndex < 0) startIndex = 0;
  if (endIndex < startIndex) endIndex = startIndex;
  if (currentFrameIndex < startIndex) currentFrameIndex = startIndex;
  if (currentFrameIndex > endIndex) currentFrameIndex = endIndex;
  _startFrame = startIndex;
  _endFrame = endIndex;
  _loop = loop;
  _playing = true;
  _time = static_cast<float>(currentFrameIndex);
  gotoFrame(currentFrameIndex);
  _enterPending = true;
}

// Moves the start of the range as well, so a later start() plays from here. The end is only raised
// when it lies before the new start, and the frame's callbacks are not left pending.
void ActionTimeline::gotoFrameAndPause(int startIndex) {
  if (startIndex < 0) startIndex = 0;
  _startFrame = startIndex;
  if (_endFrame < startIndex) _endFrame = startIndex;
  _playing = false;
  _time = static_cast<float>(startIndex);
  gotoFrame(startIndex);
  _enterPending = false;
}

void ActionTimeline::play(const std::string& animationName, bool loop) {
  auto found = _animationInfos.find(animationName);
  if (found == _animationInfos.end()) {
    mirel2d::log("ActionTimeline: no animation '%s' to play", animationName.c_str());
    return;
  }
  gotoFrameAndPlay(found->second.startIndex, found->second.endIndex, loop);
}

void ActionTimeline::start() { gotoFrameAndPlay(_startFrame, _endFrame, _loop); }

// _time moves along with the frame, so playback goes on from here at the next step. The frame's
// own frame-end callbacks do not run.
void ActionTimeline::setCurrentFrame(int frameIndex) {
  if (frameIndex < _startFrame || frameIndex > _endFrame) {
    mirel2d::log("ActionTimeline: frame %d is outside %d..%d", frameIndex, _startFrame, _endFrame);
    return;
  }
  _time = static_cast<float>(frameIndex);
  gotoFrame(frameIndex);
}

void ActionTimeline::gotoFrame(int frameIndex) {
  _currentFrame = frameIndex;
  mirel2d::RefPtr<ActionTimeline> keep(this);
  // Showing a frame may change _timelines, so the loop runs over a copy whose references keep each
  // timeline alive.
  std::vector<mirel2d::RefPtr<Timeline>> timelines(_timelines.begin(), _timelines.end());
  for (auto& timeline : timelines) timeline->gotoFrame(frameIndex);
}

namespace {
void bindSubtree(mirel2d::Node* node, const std::vector<Timeline*>& unbound, int depth) {
  if (!node || depth > 512) return;
  if (auto* data = dynamic_cast<ActionTimelineData*>(node->getUserObject())) {
    // The node test is repeated for each match because an earlier node in this walk may have taken
    // the timeline; that makes the first node win.
    for (Timeline* timeline : unbound)
      if (!timeline->getNode() && timeline->getActionTag() == data->getActionTag()) timeline->setNode(node);
  }
  for (mirel2d::Node* child : node->getChildren()) bindSubtree(child, unbound, depth + 1);
}
}  // namespace

void ActionTimeline::bindTimelines(mirel2d::Node* target) {
  std::vector<Timeline*> unbound;
  for (Timeline* timeline : _timelines)
    if (!timeline->getNode()) unbound.push_back(timeline);
  if (unbound.empty()) return;
  bindSubtree(target, unbound, 0);
  // What was shown before there was a node to show it on.
  std::vector<mirel2d::RefPtr<Timeline>> bound;
  for (Timeline* timeline : unbound)
    if (timeline->getNode()) bound.emplace_back(timeline);
  // Done after the whole walk, on held references, since showing a frame can change the timelines.
  for (auto& timeline : bound) timeline->gotoFrame(_currentFrame);
}

void ActionTimeline::startWithTarget(mirel2d::Node* target) {
  mirel2d::RefPtr<ActionTimeline> keep(this);
  Action::startWithTarget(target);
  bindTimelines(target);
}

void ActionTimeline::emitFrameEvent(Frame* frame) {
  if (!_frameEventListener) return;
  auto listener = _frameEventListener;  // the listener may replace itself
  listener(frame);
}

// Copies the callbacks before running them, so one that adds or removes callbacks cannot disturb
// the loop. The lookup is made afresh for each frame, so a frame cleared by an earlier callback is
// skipped.
void ActionTimeline::frameEnded(int frameIndex) {
  auto found = _frameEndCallFuncs.find(frameIndex);
  if (found == _frameEndCallFuncs.end()) return;
  std::vector<std::function<void()>> calls;
  for (auto& entry : found->second) calls.push_back(entry.second);
  for (auto& call : calls) call();
}

void ActionTimeline::advanceTo(int target) {
  const int from = _currentFrame;
  if (target <= from) return;
  // Set before the timelines and callbacks run, so they read the new frame from getCurrentFrame.
  _currentFrame = target;
  // By index: a frame may add or remove timelines.
  for (size_t i = 0; i < _timelines.size(); ++i) mirel2d::RefPtr<Timeline>(_timelines.at(i))->stepToFrame(target);
  if (!_frameEndCallFuncs.empty()) {
    std::vector<int> reached;
    // upper_bound leaves out the frame being left, whose callbacks were due on arrival. Going from
    // 3 to 6 collects 4, 5 and 6.
    for (auto it = _frameEndCallFuncs.upper_bound(from); it != _frameEndCallFuncs.end() && it->first <= target; ++it)
      reached.push_back(it->first);
    for (int frameIndex : reached) frameEnded(frameIndex);
  }
  if (target == _endFrame && _lastFrameListener) {
    auto listener = _lastFrameListener;
    listener();
  }
}

void ActionTimeline::step(float dt) {
  if (!_playing || _timelines.size() == 0 || !std::isfinite(dt) || dt < 0) return;
  mirel2d::RefPtr<ActionTimeline> keep(this);
  // Settles the callbacks of the frame jumped to, which advanceTo would leave out because it
  // starts after the current frame. They run before time moves, and one of them may pause
  // playback.
  if (_enterPending) {
    _enterPending = false;
    frameEnded(_currentFrame);
    if (_currentFrame == _endFrame && _lastFrameListener) {
      auto listener = _lastFrameListener;
      listener();
    }
    if (!_playing) return;
  }
  _time += dt * kFramesPerSecond * _timeSpeed;
  // Each pass plays to the end of the range once. Looping on 0..0 with _time at 100, 64 passes
  // bring it down to 36, and the line after the loop then sets it to 0.
  for (int pass = 0; pass < kMaxPassesPerStep && _playing; ++pass) {
    // Compared as a double before the cast, because a very large time would not fit an int.
    const double target = std::floor(static_cast<double>(_time));
    if (target <= _endFrame) {
      advanceTo(static_cast<int>(target));
      return;
    }
    advanceTo(_endFrame);
    // A callback replayed or stopped the timeline: that stands.
    if (!_playing || _enterPending) return;
    if (!_loop) {
      _playing = false;
      _time = static_cast<float>(_endFrame);
      return;
    }
    // Carries the surplus into the next pass, counting the end frame as a full frame of time. For
    // range 10..19 and _time 21.5, the surplus is 1.5 and _time becomes 11.5.
    _time = static_cast<float>(_startFrame + (static_cast<double>(_time) - (static_cast<double>(_endFrame) + 1)));
    gotoFrame(_startFrame);
    // The start frame needs its own call, since the next advanceTo counts only frames after it.
    frameEnded(_startFrame);
  }
  // Too far in one step: carry on from the range start next time.
  if (_playing && _time > _endFrame) _time = static_cast<float>(_startFrame);
}

}  // namespace timeline
}  // namespace mireltessaly
