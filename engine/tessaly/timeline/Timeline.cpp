/*
 * Turns a frame index into calls on the key frames of one node. gotoFrame() and stepToFrame() look
 * up the key frame at that index and the one after it, enter the key frame when it is newly
 * current or forced, and apply the share of the distance covered. The list may be in any order,
 * because lookups compare frame indices. Entering can run callbacks that change the list, so what
 * is in use is held and membership is checked again afterwards.
 */
#include "tessaly/timeline/Timeline.h"

#include <algorithm>
#include <vector>

#include "2d/Node.h"
#include "base/Create.h"
#include "base/ScriptRefs.h"
#include "tessaly/timeline/ActionTimeline.h"

namespace mireltessaly {
namespace timeline {

Timeline* Timeline::create() {
  return mirel2d::createAutoreleased<Timeline>([](Timeline*) { return true; });
}

Timeline::~Timeline() {
  // Frames held elsewhere outlive the timeline and must not point back to it.
  for (Frame* frame : _frames) frame->_timeline = nullptr;
  mirel2d::holdRef(this, _node, static_cast<mirel2d::Node*>(nullptr));
}

// The node, the action timeline and the playback position are not carried over.
Timeline* Timeline::clone() {
  Timeline* copy = Timeline::create();
  copy->_actionTag = _actionTag;
  for (Frame* frame : _frames) copy->addFrame(frame->clone());
  return copy;
}

void Timeline::addFrame(Frame* frame) { insertFrame(frame, static_cast<int>(_frames.size())); }

void Timeline::insertFrame(Frame* frame, int index) {
  // A frame already in this list stays where it is; inserting it again does not move it.
  if (!frame || _frames.contains(frame)) return;
  // Removal from the previous timeline may release the last other reference.
  mirel2d::RefPtr<Frame> keep(frame);
  if (index < 0) index = 0;
  const size_t at = static_cast<size_t>(index) > _frames.size() ? _frames.size() : static_cast<size_t>(index);
  // A frame belongs to one timeline at a time.
  if (Timeline* previous = frame->getTimeline()) previous->removeFrame(frame);
  _frames.insert(at, frame);
  frame->_timeline = this;
  frame->setNode(_node);
  mirel2d::scriptAttachRef(this, frame);
  // The new frame may be the current key frame or its tween target, so the next show has to enter
  // again.
  _currentKeyFrame = nullptr;
}

void Timeline::removeFrame(Frame* frame) {
  if (!frame || !_frames.contains(frame)) return;
  // detach() still uses the frame after the list has let go of it.
  frame->retain();
  _frames.eraseObject(frame);
  detach(frame);
  frame->release();
}

void Timeline::detach(Frame* frame) {
  mirel2d::scriptDetachRef(this, frame);
  frame->_timeline = nullptr;
  if (_currentKeyFrame == frame) _currentKeyFrame = nullptr;
}

void Timeline::setActionTimeline(ActionTimeline* action) {
  if (action == _actionTimeline) return;
  if (action)
    action->addTimeline(this);
  else if (_actionTimeline)
    _actionTimeline->removeTimeline(this);
}

void Timeline::setNode(mirel2d::Node* node) {
  mirel2d::holdRef(this, _node, node);
  for (Frame* frame : _frames) frame->setNode(node);
  // The new node has not received any value yet; clearing this makes the next show enter the key
  // frame.
  _currentKeyFrame = nullptr;
}

void Timeline::keyFramesAt(int frameIndex, Frame** key, Frame** next) const {
  Frame* at = nullptr;
  Frame* first = nullptr;
  for (Frame* frame : _frames) {
    // Signed, so that a frame index of -1 compares as lying before frame 0.
    const long index = frame->getFrameIndex();
    if (!first || index < static_cast<long>(first->getFrameIndex())) first = frame;
    // On equal indices the later one in the list wins. With frames at 0, 10, 10 and 20, index 15
    // gives the second 10 as key and 20 as next.
    if (index <= frameIndex && (!at || index >= static_cast<long>(at->getFrameIndex()))) at = frame;
  }
  if (!at) at = first;
  Frame* after = nullptr;
  if (at) {
    for (Frame* frame : _frames) {
      if (frame->getFrameIndex() > at->getFrameIndex() && (!after || frame->getFrameIndex() < after->getFrameIndex()))
        after = frame;
    }
  }
  *key = at;
  *next = after;
}

void Timeline::show(int frameIndex, bool force) {
  Frame *key = nullptr, *next = nullptr;
  keyFramesAt(frameIndex, &key, &next);
  show(frameIndex, force, key, next);
}

void Timeline::show(int frameIndex, bool force, Frame* key, Frame* next) {
  if (!key) return;
  // Entering may call back into script, which may change this timeline and drop its frames.
  mirel2d::RefPtr<Timeline> guard(this);
  mirel2d::RefPtr<Frame> heldKey(key), heldNext(next);
  // Before the first key frame its value shows, but nothing is reached yet.
  const bool reached = frameIndex >= static_cast<long>(key->getFrameIndex()) || !key->isEnterWhenPassed();
  if (!reached) {
    // Forgotten, so that the frame is entered once playback does reach it.
    _currentKeyFrame = nullptr;
  } else if (force || key != _currentKeyFrame) {
    _currentKeyFrame = key;
    // The last key frame gets itself as next, which tweenTarget() treats as having no target.
    key->onEnter(next ? next : key, frameIndex);
  }
  if (!_frames.contains(key) || !next) return;
  const long start = key->getFrameIndex();
  const long between = static_cast<long>(next->getFrameIndex()) - start;
  // With key frames at 10 and 30, frame 15 gives 0.25. Before the key frame it stays 0.
  const float percent = (between > 0 && frameIndex > start) ? float(frameIndex - start) / float(between) : 0.0f;
  key->apply(percent);
}

void Timeline::gotoFrame(int frameIndex) {
  // Stored before entering, so a jump made by a callback is not overwritten afterwards.
  _lastFrameIndex = frameIndex;
  show(frameIndex, true);
}

void Timeline::stepToFrame(int frameIndex) {
  mirel2d::RefPtr<Timeline> guard(this);
  Frame *key = nullptr, *next = nullptr;
  keyFramesAt(frameIndex, &key, &next);
  const int last = _lastFrameIndex;
  _lastFrameIndex = frameIndex;
  // Going from 3 to 7 passes 4, 5 and 6. A single step or a move backwards passes nothing.
  if (frameIndex > static_cast<long>(last) + 1) {
    enterPassed(last, frameIndex, key);
    // Passed frames may have changed the list.
    keyFramesAt(frameIndex, &key, &next);
  }
  show(frameIndex, false, key, next);
}

void Timeline::enterPassed(int after, int before, Frame* key) {
  // Looks first without allocating, since a jump often passes no such frame.
  bool any = false;
  for (Frame* frame : _frames) {
    const long index = frame->getFrameIndex();
    any = any || (frame->isEnterWhenPassed() && frame != key && index > after && index < before);
  }
  if (!any) return;
  std::vector<mirel2d::RefPtr<Frame>> passed;
  // Collected before entering, because onEnter() may change _frames during the loop. The key frame
  // is left out, as show() handles it.
  for (Frame* frame : _frames) {
    const long index = frame->getFrameIndex();
    if (frame->isEnterWhenPassed() && frame != key && index > after && index < before) passed.emplace_back(frame);
  }
  // Enters by time, not list order; frames with equal indices keep their list order.
  std::stable_sort(passed.begin(), passed.end(),
                   [](const auto& a, const auto& b) { return a.get()->getFrameIndex() < b.get()->getFrameIndex(); });
  for (auto& frame : passed)
    if (_frames.contains(frame.get())) frame->onEnter(frame.get(), static_cast<int>(frame->getFrameIndex()));
}

}  // namespace timeline
}  // namespace mireltessaly
