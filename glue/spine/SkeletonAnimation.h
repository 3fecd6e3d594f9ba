#pragma once
// A skeleton node with an animation state: tracks that mix, and listeners
// for the state's events, node-wide and per track entry.

#include <functional>

#include "glue/spine/SkeletonRenderer.h"

namespace spine {

typedef std::function<void(spTrackEntry* entry)> StartListener;
typedef std::function<void(spTrackEntry* entry)> InterruptListener;
typedef std::function<void(spTrackEntry* entry)> EndListener;
typedef std::function<void(spTrackEntry* entry)> DisposeListener;
typedef std::function<void(spTrackEntry* entry)> CompleteListener;
typedef std::function<void(spTrackEntry* entry, spEvent* event)> EventListener;

class SkeletonAnimation : public SkeletonRenderer {
 public:
  static SkeletonAnimation* createFromData(spSkeletonData* data, bool ownsData = false);
  static SkeletonAnimation* createWithJsonFile(const std::string& file, spAtlas* atlas, float scale = 1);
  static SkeletonAnimation* createWithJsonFile(const std::string& file, const std::string& atlasFile, float scale = 1);
  static SkeletonAnimation* createWithBinaryFile(const std::string& file, spAtlas* atlas, float scale = 1);
  static SkeletonAnimation* createWithBinaryFile(const std::string& file, const std::string& atlasFile,
                                                 float scale = 1);
  static SkeletonAnimation* create();

  SkeletonAnimation();
  SkeletonAnimation(spSkeletonData* data, bool ownsData = false);
  SkeletonAnimation(const std::string& file, spAtlas* atlas, float scale = 1);
  SkeletonAnimation(const std::string& file, const std::string& atlasFile, float scale = 1);
  ~SkeletonAnimation() override;

  void update(float deltaTime) override;
  void initialize() override;

  void setAnimationStateData(spAnimationStateData* stateData);
  // A duration that is negative or not finite is refused (logged).
  void setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration);

  // Null (and a log line) for an unknown name, a track index out of range or
  // (adding) a delay that is not finite.
  spTrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
  spTrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
  spAnimation* findAnimation(const std::string& name) const;
  spTrackEntry* getCurrent(int trackIndex = 0);
  void clearTracks();
  void clearTrack(int trackIndex = 0);

  void setStartListener(const StartListener& listener) { _startListener = listener; }
  void setInterruptListener(const InterruptListener& listener) { _interruptListener = listener; }
  void setEndListener(const EndListener& listener) { _endListener = listener; }
  void setDisposeListener(const DisposeListener& listener) { _disposeListener = listener; }
  void setCompleteListener(const CompleteListener& listener) { _completeListener = listener; }
  void setEventListener(const EventListener& listener) { _eventListener = listener; }

  void setTrackStartListener(spTrackEntry* entry, const StartListener& listener);
  void setTrackInterruptListener(spTrackEntry* entry, const InterruptListener& listener);
  void setTrackEndListener(spTrackEntry* entry, const EndListener& listener);
  void setTrackDisposeListener(spTrackEntry* entry, const DisposeListener& listener);
  void setTrackCompleteListener(spTrackEntry* entry, const CompleteListener& listener);
  void setTrackEventListener(spTrackEntry* entry, const EventListener& listener);

  virtual void onAnimationStateEvent(spTrackEntry* entry, spEventType type, spEvent* event);
  virtual void onTrackEntryEvent(spTrackEntry* entry, spEventType type, spEvent* event);

  spAnimationState* getState() const { return _state; }

  // Called for every entry right before the runtime frees it (after its
  // dispose event, or silently when a state is disposed): the bindings
  // forget what they keep for it. One observer per process.
  typedef void (*EntryFreedObserver)(spTrackEntry* entry);
  static void setEntryFreedObserver(EntryFreedObserver observer);
  // Per-entry listener blocks alive in the process (a test hook for leaks).
  static int liveEntryListenerBlocks();

 protected:
  void releaseSkeleton() override;

  spAnimationState* _state = nullptr;
  bool _ownsAnimationStateData = false;
  StartListener _startListener;
  InterruptListener _interruptListener;
  EndListener _endListener;
  DisposeListener _disposeListener;
  CompleteListener _completeListener;
  EventListener _eventListener;

 private:
  // The named animation for a track, or null after a log line.
  spAnimation* animationForTrack(int trackIndex, const std::string& name) const;
  void hookState();
  void releaseState();
};

}  // namespace spine
