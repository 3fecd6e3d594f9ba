/*
 * Plays animations on a skeleton node and passes the animation state's events to listeners. Each
 * update advances the state, applies it to the skeleton and then recomputes the world transforms.
 * The state points back to the node through its rendererObject, and events travel that way to the
 * node-wide listeners or to the listener block hung on a track entry. Listeners may clear tracks,
 * re-initialise the node or drop its last reference, so methods that can fire them hold a
 * reference to the node and update rechecks its pointers. The state is released before the
 * skeleton it animates.
 */
#include "glue/spine/SkeletonAnimation.h"

#include <cmath>

#include "base/Log.h"

namespace spine {

namespace {

// Shared by every node in the process; null means nobody is told about freed entries.
SkeletonAnimation::EntryFreedObserver entry_freed_observer = nullptr;
int live_listener_blocks = 0;

// The per-entry listeners, owned by the track entry through its rendererObject. Constructor and
// destructor keep the live count, and the deleted copies stop a block from being destroyed without
// having been counted.
struct EntryListeners {
  EntryListeners() { ++live_listener_blocks; }
  ~EntryListeners() { --live_listener_blocks; }
  EntryListeners(const EntryListeners&) = delete;
  EntryListeners& operator=(const EntryListeners&) = delete;
  StartListener startListener;
  InterruptListener interruptListener;
  EndListener endListener;
  DisposeListener disposeListener;
  CompleteListener completeListener;
  EventListener eventListener;
};

EntryListeners* listeners_of(spTrackEntry* entry) { return static_cast<EntryListeners*>(entry->rendererObject); }

// Clearing the pointer makes a second call harmless. That happens in normal use: the dispose event
// frees the block, then entry_freed comes for the same entry.
void free_listeners(spTrackEntry* entry) {
  delete listeners_of(entry);
  entry->rendererObject = nullptr;
}

void state_listener(spAnimationState* state, spEventType type, spTrackEntry* entry, spEvent* event) {
  // The pointer is null once the state has been retired from the node, and events are then
  // dropped.
  if (auto* node = static_cast<SkeletonAnimation*>(state->rendererObject))
    node->onAnimationStateEvent(entry, type, event);
}

void entry_listener(spAnimationState* state, spEventType type, spTrackEntry* entry, spEvent* event) {
  if (auto* node = static_cast<SkeletonAnimation*>(state->rendererObject)) node->onTrackEntryEvent(entry, type, event);
  // The block goes only after the dispatch above, so the entry's own dispose listener still runs.
  // It goes even when there is no node left to dispatch to.
  if (type == SP_ANIMATION_DISPOSE) free_listeners(entry);
}

// Also reached for entries the state's disposal frees without events: their
// listener blocks go too.
void entry_freed(spAnimationState*, spTrackEntry* entry) {
  // Only an entry whose listener is entry_listener carries one of our blocks; another
  // rendererObject must not be deleted as one. The observer runs last, with the entry itself still
  // readable.
  if (entry->listener == entry_listener) free_listeners(entry);
  if (entry_freed_observer) entry_freed_observer(entry);
}

// Makes the block and hooks the entry on the first per-entry listener; later calls reuse the
// block. Both fields are set together because entry_freed recognises the block by the listener.
EntryListeners* listeners_for(spTrackEntry* entry) {
  if (!entry->rendererObject) {
    entry->rendererObject = new EntryListeners();
    entry->listener = entry_listener;
  }
  return listeners_of(entry);
}

// Called through a copy: the listener may replace itself (or the node may
// drop the block holding it) while it runs.
template <class F, class... A>
void call_if_set(const F& f, A... a) {
  if (!f) return;
  F running = f;
  running(a...);
}

}  // namespace

void SkeletonAnimation::setEntryFreedObserver(EntryFreedObserver observer) { entry_freed_observer = observer; }
int SkeletonAnimation::liveEntryListenerBlocks() { return live_listener_blocks; }

// ---- construction

namespace {
// An empty node, initialised by init, autoreleased.
template <class Init>
SkeletonAnimation* autoreleased(Init&& init) {
  auto* node = new SkeletonAnimation();
  // The object is fully constructed by now, so virtual calls made during init reach this class's
  // overrides. The node is returned whatever init achieved, so callers may get one without a
  // skeleton.
  init(node);
  node->autorelease();
  return node;
}
}  // namespace

SkeletonAnimation* SkeletonAnimation::createFromData(spSkeletonData* data, bool ownsData) {
  return autoreleased([&](SkeletonAnimation* n) { n->initFromData(data, ownsData); });
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& file, spAtlas* atlas, float scale) {
  return autoreleased([&](SkeletonAnimation* n) { n->initWithJsonFile(file, atlas, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& file, const std::string& atlasFile,
                                                         float scale) {
  return autoreleased([&](SkeletonAnimation* n) { n->initWithJsonFile(file, atlasFile, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithBinaryFile(const std::string& file, spAtlas* atlas, float scale) {
  return autoreleased([&](SkeletonAnimation* n) { n->initWithBinaryFile(file, atlas, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithBinaryFile(const std::string& file, const std::string& atlasFile,
                                                           float scale) {
  return autoreleased([&](SkeletonAnimation* n) { n->initWithBinaryFile(file, atlasFile, scale); });
}

SkeletonAnimation* SkeletonAnimation::create() {
  auto* node = new SkeletonAnimation();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::SkeletonAnimation(spSkeletonData* data, bool ownsData) : SkeletonRenderer(data, ownsData) {
  // While the base constructor runs, virtual calls cannot reach this class's initialize, so the
  // animation state is set up here once the skeleton exists.
  if (_skeleton) initialize();
}

SkeletonAnimation::SkeletonAnimation(const std::string& file, spAtlas* atlas, float scale)
    : SkeletonRenderer(file, atlas, scale) {
  if (_skeleton) initialize();
}

SkeletonAnimation::SkeletonAnimation(const std::string& file, const std::string& atlasFile, float scale)
    : SkeletonRenderer(file, atlasFile, scale) {
  if (_skeleton) initialize();
}

// The state has to go here: by the time the base destructor runs, the overrides and members of
// this class are gone.
SkeletonAnimation::~SkeletonAnimation() { releaseState(); }

void SkeletonAnimation::releaseState() {
  if (!_state) return;
  // Read before the disposal below, after which _state can no longer be followed.
  spAnimationStateData* data = _state->data;
  // The state's disposal frees its entries without events; their listener
  // blocks and the bindings' records go through the dispose hook. From one
  // of its own listeners the state goes once that listener returned.
  spAnimationState_dispose(_state);
  _state = nullptr;
  // Only data created by initialize is disposed; data passed to setAnimationStateData stays with
  // its caller.
  if (_ownsAnimationStateData) spAnimationStateData_dispose(data);
  _ownsAnimationStateData = false;
}

void SkeletonAnimation::releaseSkeleton() {
  // State first: its track entries refer to animations in the skeleton data, which the base class
  // may free.
  releaseState();
  SkeletonRenderer::releaseSkeleton();
}

void SkeletonAnimation::initialize() {
  SkeletonRenderer::initialize();
  if (!_skeleton) return;
  // A repeated initialize replaces the state, so old tracks, their entry listeners and the mix
  // times in owned state data are lost. Node-wide listeners are members of the node and stay.
  releaseState();
  spAnimationStateData* data = spAnimationStateData_create(_skeleton->data);
  _state = spAnimationState_create(data);
  _ownsAnimationStateData = _state != nullptr;
  if (!_state) {
    // No state took the data over, so releaseState would never reach it.
    spAnimationStateData_dispose(data);
    return;
  }
  hookState();
}

// The state's back pointer to the node is not counted: the node owns the
// state and disposes it (or retires it from inside a listener, which clears
// the pointer) before the node goes.
void SkeletonAnimation::hookState() {
  _state->rendererObject = this;
  _state->listener = state_listener;
  _state->entryDisposeHook = entry_freed;
}

// Swaps in a state built on the caller's data, which must outlive that state. Null leaves the
// current state alone. releaseState leaves the ownership flag false, so the new data is not
// disposed with the node.
void SkeletonAnimation::setAnimationStateData(spAnimationStateData* stateData) {
  if (!stateData) return;
  releaseState();
  _state = spAnimationState_create(stateData);
  if (_state) hookState();
}

// ---- per frame

void SkeletonAnimation::update(float deltaTime) {
  // A listener may drop the last other reference to this node.
  mirel2d::RefPtr<SkeletonAnimation> keep(this);
  float step;
  // step is read only after scaledStep returned true; otherwise the whole frame is skipped.
  if (!_skeleton || !scaledStep(deltaTime, &step)) return;
  spSkeleton_update(_skeleton, step);
  if (!_state) return;
  spAnimationState_update(_state, step);
  // A listener may have re-initialised or emptied the node: what follows
  // works on what the node has now.
  if (!_state || !_skeleton) return;
  // Applying sets the local bone poses from which the world transforms are computed, so the order
  // of these two calls matters: reversed, the transforms would lag a frame behind.
  spAnimationState_apply(_state, _skeleton);
  spSkeleton_updateWorldTransform(_skeleton);
}

// ---- tracks

void SkeletonAnimation::setMix(const std::string& from, const std::string& to, float duration) {
  // Written as a negated >= so that NaN, which fails every comparison, is refused too. 0 is
  // accepted, -0.5 and infinity are not.
  if (!(duration >= 0) || !std::isfinite(duration)) {
    mirel2d::log("Spine: mix duration %g from %s to %s refused", duration, from.c_str(), to.c_str());
    return;
  }
  if (_state) spAnimationStateData_setMixByName(_state->data, from.c_str(), to.c_str(), duration);
}

// The checks common to setting and adding. A non-null result also guarantees that _state exists,
// which both callers rely on when they pass it on.
spAnimation* SkeletonAnimation::animationForTrack(int trackIndex, const std::string& name) const {
  if (!_state) return nullptr;
  spAnimation* animation = findAnimation(name);
  if (!animation) {
    mirel2d::log("Spine: Animation not found: %s", name.c_str());
    return nullptr;
  }
  // Valid tracks run from 0 to SP_MAX_TRACKS - 1.
  if (trackIndex < 0 || trackIndex >= SP_MAX_TRACKS) {
    mirel2d::log("Spine: track index %d out of range", trackIndex);
    return nullptr;
  }
  return animation;
}

spTrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
  spAnimation* animation = animationForTrack(trackIndex, name);
  if (!animation) return nullptr;
  // Starting a track can fire interrupt and start listeners, and one of them may release this
  // node.
  mirel2d::RefPtr<SkeletonAnimation> keep(this);
  return spAnimationState_setAnimation(_state, trackIndex, animation, loop);
}

spTrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
  // Zero and negative delays pass through to the runtime, which gives them their meaning; only NaN
  // and infinities stop here.
  if (!std::isfinite(delay)) {
    mirel2d::log("Spine: delay %g of animation %s refused", delay, name.c_str());
    return nullptr;
  }
  spAnimation* animation = animationForTrack(trackIndex, name);
  if (!animation) return nullptr;
  mirel2d::RefPtr<SkeletonAnimation> keep(this);
  return spAnimationState_addAnimation(_state, trackIndex, animation, loop, delay);
}

spAnimation* SkeletonAnimation::findAnimation(const std::string& name) const {
  return _skeleton ? spSkeletonData_findAnimation(_skeleton->data, name.c_str()) : nullptr;
}

spTrackEntry* SkeletonAnimation::getCurrent(int trackIndex) {
  if (!_state) return nullptr;
  // Only negative indexes are refused here; the upper end is left to the runtime.
  if (trackIndex < 0) {
    mirel2d::log("Spine: track index %d out of range", trackIndex);
    return nullptr;
  }
  return spAnimationState_getCurrent(_state, trackIndex);
}

void SkeletonAnimation::clearTracks() {
  if (!_state) return;
  // Clearing fires end and dispose listeners, which may drop the node while the runtime is still
  // working on its state.
  mirel2d::RefPtr<SkeletonAnimation> keep(this);
  spAnimationState_clearTracks(_state);
}

void SkeletonAnimation::clearTrack(int trackIndex) {
  if (!_state) return;
  if (trackIndex < 0) {
    mirel2d::log("Spine: track index %d out of range", trackIndex);
    return;
  }
  mirel2d::RefPtr<SkeletonAnimation> keep(this);
  spAnimationState_clearTrack(_state, trackIndex);
}

// ---- listeners

void SkeletonAnimation::setTrackStartListener(spTrackEntry* entry, const StartListener& l) {
  // An empty function switches the listener off but leaves the entry's block in place. A null
  // entry, such as a refused setAnimation returns, is ignored; the other setters below do the
  // same.
  if (entry) listeners_for(entry)->startListener = l;
}
void SkeletonAnimation::setTrackInterruptListener(spTrackEntry* entry, const InterruptListener& l) {
  if (entry) listeners_for(entry)->interruptListener = l;
}
void SkeletonAnimation::setTrackEndListener(spTrackEntry* entry, const EndListener& l) {
  if (entry) listeners_for(entry)->endListener = l;
}
void SkeletonAnimation::setTrackDisposeListener(spTrackEntry* entry, const DisposeListener& l) {
  if (entry) listeners_for(entry)->disposeListener = l;
}
void SkeletonAnimation::setTrackCompleteListener(spTrackEntry* entry, const CompleteListener& l) {
  if (entry) listeners_for(entry)->completeListener = l;
}
void SkeletonAnimation::setTrackEventListener(spTrackEntry* entry, const EventListener& l) {
  if (entry) listeners_for(entry)->eventListener = l;
}

// Node-wide dispatch, reached through state_listener. Only SP_ANIMATION_EVENT passes the event on,
// and unknown types are ignored.
void SkeletonAnimation::onAnimationStateEvent(spTrackEntry* entry, spEventType type, spEvent* event) {
  switch (type) {
    case SP_ANIMATION_START:
      call_if_set(_startListener, entry);
      break;
    case SP_ANIMATION_INTERRUPT:
      call_if_set(_interruptListener, entry);
      break;
    case SP_ANIMATION_END:
      call_if_set(_endListener, entry);
      break;
    case SP_ANIMATION_COMPLETE:
      call_if_set(_completeListener, entry);
      break;
    case SP_ANIMATION_DISPOSE:
      call_if_set(_disposeListener, entry);
      break;
    case SP_ANIMATION_EVENT:
      call_if_set(_eventListener, entry, event);
      break;
    default:
      break;
  }
}

void SkeletonAnimation::onTrackEntryEvent(spTrackEntry* entry, spEventType type, spEvent* event) {
  // The block is fetched anew for each event, since an earlier listener may have caused it to be
  // freed. After a listener has run, l is not touched again.
  EntryListeners* l = listeners_of(entry);
  if (!l) return;
  switch (type) {
    case SP_ANIMATION_START:
      call_if_set(l->startListener, entry);
      break;
    case SP_ANIMATION_INTERRUPT:
      call_if_set(l->interruptListener, entry);
      break;
    case SP_ANIMATION_END:
      call_if_set(l->endListener, entry);
      break;
    case SP_ANIMATION_COMPLETE:
      call_if_set(l->completeListener, entry);
      break;
    case SP_ANIMATION_DISPOSE:
      call_if_set(l->disposeListener, entry);
      break;
    case SP_ANIMATION_EVENT:
      call_if_set(l->eventListener, entry, event);
      break;
    default:
      break;
  }
}

}  // namespace spine
