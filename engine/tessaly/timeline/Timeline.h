#pragma once
// The key frames of one animated node, in the order they were added (the
// frame indices give their time). Owned by an action timeline, which binds
// the timeline to the node carrying the same action tag (see ActionTimeline).

#include "base/Ref.h"
#include "base/Vector.h"
#include "tessaly/timeline/Frame.h"

namespace mirel2d {
class Node;
}

namespace mireltessaly {
namespace timeline {

class ActionTimeline;

class Timeline : public mirel2d::Ref {
 public:
  static Timeline* create();
  Timeline() = default;
  ~Timeline() override;

  // A fresh, autoreleased copy: the action tag and copies of the frames.
  Timeline* clone();

  const mirel2d::Vector<Frame*>& getFrames() const { return _frames; }
  void addFrame(Frame* frame);
  // At a position in the list (the end when past it).
  void insertFrame(Frame* frame, int index);
  void removeFrame(Frame* frame);

  void setActionTag(int tag) { _actionTag = tag; }
  int getActionTag() const { return _actionTag; }
  // The node every frame changes (retained); null unbinds.
  void setNode(mirel2d::Node* node);
  mirel2d::Node* getNode() const { return _node; }
  // Moves the timeline into action, or out of its action timeline for null.
  void setActionTimeline(ActionTimeline* action);
  ActionTimeline* getActionTimeline() const { return _actionTimeline; }

  // Shows frame `frameIndex` at once: enters its key frame and applies the tween.
  void gotoFrame(int frameIndex);
  // Plays on to frameIndex: frames that act when passed (events) between the
  // last frame played and this one act too.
  void stepToFrame(int frameIndex);

 private:
  friend class ActionTimeline;
  // The key frame at frameIndex (the last one at or before it, else the
  // first by index) and the key frame after it (or null).
  void keyFramesAt(int frameIndex, Frame** key, Frame** next) const;
  void show(int frameIndex, bool force);
  void show(int frameIndex, bool force, Frame* key, Frame* next);
  // Enters the frames that act when passed, with indices between after and before.
  void enterPassed(int after, int before, Frame* key);
  void detach(Frame* frame);

  mirel2d::Vector<Frame*> _frames;
  int _actionTag = 0;
  mirel2d::Node* _node = nullptr;
  ActionTimeline* _actionTimeline = nullptr;
  Frame* _currentKeyFrame = nullptr;
  int _lastFrameIndex = -1;
};

}  // namespace timeline
}  // namespace mireltessaly
