// Animation state: tracks of entries that play, queue, cross-fade and report
// their events through one queue drained at the end of each call.
#include "timelines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <deque>
#include <iterator>
#include <vector>

using namespace spinternal;

namespace {

struct Mix {
  const spAnimation* from;
  const spAnimation* to;
  float duration;
};

struct StateData : spAnimationStateData {
  std::vector<Mix> mixes;
};

struct Queued {
  spEventType type;
  spTrackEntry* entry;
  spEvent* event;
};

struct State : spAnimationState {
  std::deque<Queued> queue;
  std::vector<spTrackEntry*> live;  // every entry not yet freed
  std::vector<spEvent*> fired;      // scratch
  std::vector<int> keyed;           // properties posed so far in this apply
  bool draining = false;
  // Disposed by a listener during the drain: its listeners hear nothing more,
  // and the drain frees it once the listener returned.
  bool retired = false;

  bool isKeyed(int id) const { return !keyed.empty() && std::binary_search(keyed.begin(), keyed.end(), id); }
  std::vector<int> merged;  // scratch
  void addKeys(const AnimationImpl* anim) {
    if (keyed.empty()) {
      keyed.assign(anim->properties.begin(), anim->properties.end());
      return;
    }
    merged.clear();
    std::set_union(keyed.begin(), keyed.end(), anim->properties.begin(), anim->properties.end(),
                   std::back_inserter(merged));
    keyed.swap(merged);
  }

  bool isLive(const spTrackEntry* e) const { return std::find(live.begin(), live.end(), e) != live.end(); }

  void freeEntry(spTrackEntry* e) {
    if (entryDisposeHook) entryDisposeHook(this, e);
    live.erase(std::find(live.begin(), live.end(), e));
    std::free(e);
  }

  void push(spEventType type, spTrackEntry* e, spEvent* ev = nullptr) { queue.push_back({type, e, ev}); }
  // An ended entry is out of every track and chain; its dispose follows.
  void end(spTrackEntry* e) {
    push(SP_ANIMATION_END, e);
    push(SP_ANIMATION_DISPOSE, e);
  }

  // Listeners may call back into the state; events they cause join this
  // drain instead of nesting. False when a listener disposed of the state:
  // it is gone on return, and the caller must not touch it.
  bool drain() {
    if (draining) return true;
    draining = true;
    while (!queue.empty() && !retired) {
      Queued q = queue.front();
      queue.pop_front();
      if (q.entry->listener) q.entry->listener(this, q.type, q.entry, q.event);
      if (listener) listener(this, q.type, q.entry, q.event);
      if (q.type == SP_ANIMATION_DISPOSE && !retired) freeEntry(q.entry);
    }
    draining = false;
    if (!retired) return true;
    destroy();
    return false;
  }

  // Frees every entry still live (without events) and the state.
  void destroy() {
    while (!live.empty()) freeEntry(live.back());
    std::free(tracks);
    delete this;
  }

  void disposeNext(spTrackEntry* e) {
    for (spTrackEntry* n = e->next; n;) {
      spTrackEntry* after = n->next;
      n->next = nullptr;
      push(SP_ANIMATION_DISPOSE, n);
      n = after;
    }
    e->next = nullptr;
  }

  spTrackEntry* expandTo(int index) {
    if (index < tracksCount) return tracks[index];
    spTrackEntry** grown =
        static_cast<spTrackEntry**>(std::realloc(tracks, sizeof(spTrackEntry*) * static_cast<size_t>(index + 1)));
    if (!grown) std::abort();
    for (int i = tracksCount; i <= index; ++i) grown[i] = nullptr;
    tracks = grown;
    tracksCount = index + 1;
    return nullptr;
  }

  spTrackEntry* newEntry(int index, spAnimation* animation, int loop, const spTrackEntry* last) {
    spTrackEntry* e = static_cast<spTrackEntry*>(std::calloc(1, sizeof(spTrackEntry)));
    e->trackIndex = index;
    e->animation = animation;
    e->loop = loop;
    e->animationEnd = animation->duration;
    e->animationLast = e->nextAnimationLast = -1;
    e->trackLast = e->nextTrackLast = -1;
    e->trackEnd = FLT_MAX;
    e->timeScale = 1;
    e->alpha = 1;
    e->mixDuration = last ? spAnimationStateData_getMix(data, last->animation, animation) : 0;
    live.push_back(e);
    return e;
  }

  void setCurrent(int index, spTrackEntry* e, bool interrupt) {
    spTrackEntry* from = expandTo(index);
    tracks[index] = e;
    if (from) {
      if (interrupt) push(SP_ANIMATION_INTERRUPT, from);
      e->mixingFrom = from;
      e->mixTime = 0;
      limitFades(e);
    }
    push(SP_ANIMATION_START, e);
  }

  // Every entry still fading out is posed each frame, through a recursion as
  // deep as the chain: fades far longer than the time between the calls that
  // start them would grow it without end. Past kMaxFades the oldest end.
  static constexpr int kMaxFades = 64;
  void limitFades(spTrackEntry* e) {
    for (int depth = 0; e->mixingFrom; ++depth, e = e->mixingFrom) {
      if (depth < kMaxFades) continue;
      for (spTrackEntry* cut = e->mixingFrom; cut;) {
        spTrackEntry* older = cut->mixingFrom;
        cut->mixingFrom = nullptr;
        end(cut);
        cut = older;
      }
      e->mixingFrom = nullptr;
      return;
    }
  }

  // Advances the entries being faded out; drops those whose mix is done
  // (once they were posed at least once).
  void updateMixingFrom(spTrackEntry* to, float delta) {
    spTrackEntry* from = to->mixingFrom;
    if (!from) return;
    updateMixingFrom(from, delta);
    from->animationLast = from->nextAnimationLast;
    from->trackLast = from->nextTrackLast;
    if (to->mixTime > 0 && to->mixTime >= to->mixDuration) {
      to->mixingFrom = from->mixingFrom;
      from->mixingFrom = nullptr;
      end(from);
      return;
    }
    from->trackTime += delta * from->timeScale;
    to->mixTime += delta;
  }

  static float animationTime(const spTrackEntry* e) {
    if (e->loop) {
      float d = e->animationEnd - e->animationStart;
      return d == 0 ? e->animationStart : fmodPeriod(e->trackTime, d) + e->animationStart;
    }
    return std::min(e->trackTime + e->animationStart, e->animationEnd);
  }

  static bool isEventish(const Timeline* t) {
    return t->type == SP_TIMELINE_EVENT || t->type == SP_TIMELINE_ATTACHMENT || t->type == SP_TIMELINE_DRAWORDER;
  }

  // Poses what `to` fades from and returns how far the fade is. A property
  // no earlier layer or older entry posed starts from the setup pose.
  float applyMixingFrom(spTrackEntry* to, spSkeleton* skeleton) {
    spTrackEntry* from = to->mixingFrom;
    if (from->mixingFrom) applyMixingFrom(from, skeleton);
    float mix = to->mixDuration > 0 ? std::min(1.f, to->mixTime / to->mixDuration) : 1.f;
    const AnimationImpl* fromAnim = static_cast<const AnimationImpl*>(from->animation);
    const AnimationImpl* toAnim = static_cast<const AnimationImpl*>(to->animation);
    float time = animationTime(from);
    for (int i = 0; i < fromAnim->timelinesCount; ++i) {
      const Timeline* t = static_cast<const Timeline*>(fromAnim->timelines[i]);
      int id = t->propertyId();
      bool below = isKeyed(id);
      if (t->type == SP_TIMELINE_ATTACHMENT) {
        // Fading out shows the setup attachment again unless a layer below keys the slot.
        if (!below) {
          spSlot* slot = skeleton->slots[t->index];
          const char* name = slot->data->attachmentName;
          spSlot_setAttachment(
              slot, name ? spSkeleton_getAttachmentForSlotIndex(skeleton, slot->data->index, name) : nullptr);
        }
        continue;
      }
      if (isEventish(t)) continue;
      // What `to` also keys is held while it fades in; the rest fades out.
      float alpha = !below && toAnim->keys(id) ? 1.f : 1.f - mix;
      t->apply(skeleton, time, alpha * from->alpha, below ? MixBase::Current : MixBase::Setup);
    }
    addKeys(fromAnim);
    from->nextAnimationLast = time;
    from->nextTrackLast = from->trackTime;
    return mix;
  }

  void queueEvents(spTrackEntry* e, float time) {
    const AnimationImpl* anim = static_cast<const AnimationImpl*>(e->animation);
    const EventTimeline* events = anim->eventTimeline;
    float duration = e->animationEnd - e->animationStart;
    fired.clear();
    bool complete;
    size_t beforeComplete;
    if (e->loop) {
      bool wrapped = duration <= 0 ||
                     std::floor(e->trackTime / duration) > std::floor(std::max(e->trackLast, 0.f) / duration) ||
                     (e->trackLast < 0 && e->trackTime >= duration);
      complete = wrapped && e->trackTime > 0;
      if (events && duration > 0 && complete) {
        events->fire(e->animationLast, e->animationEnd, fired);
        beforeComplete = fired.size();
        events->fire(e->animationStart - 1, time, fired);
      } else {
        if (events) events->fire(e->animationLast, time, fired);
        beforeComplete = fired.size();
      }
    } else {
      complete = time >= e->animationEnd && e->animationLast < e->animationEnd;
      if (events) events->fire(e->animationLast, time, fired);
      beforeComplete = fired.size();
    }
    for (size_t i = 0; i < fired.size(); ++i) {
      if (i == beforeComplete && complete) push(SP_ANIMATION_COMPLETE, e);
      push(SP_ANIMATION_EVENT, e, fired[i]);
    }
    if (complete && beforeComplete == fired.size()) push(SP_ANIMATION_COMPLETE, e);
  }
};

bool validTrack(int index) { return index >= 0 && index < SP_MAX_TRACKS; }

}  // namespace

// ---------------------------------------------------------------- mix data

spAnimationStateData* spAnimationStateData_create(spSkeletonData* skeletonData) {
  StateData* self = new StateData();
  self->skeletonData = skeletonData;
  self->defaultMix = 0;
  return self;
}

void spAnimationStateData_dispose(spAnimationStateData* self) { delete static_cast<StateData*>(self); }

void spAnimationStateData_setMix(spAnimationStateData* self, spAnimation* from, spAnimation* to, float duration) {
  if (!self || !from || !to || !std::isfinite(duration)) return;
  StateData* d = static_cast<StateData*>(self);
  for (Mix& m : d->mixes)
    if (m.from == from && m.to == to) {
      m.duration = duration;
      return;
    }
  d->mixes.push_back({from, to, duration});
}

void spAnimationStateData_setMixByName(spAnimationStateData* self, const char* fromName, const char* toName,
                                       float duration) {
  if (!self) return;
  spAnimation* from = spSkeletonData_findAnimation(self->skeletonData, fromName);
  spAnimation* to = spSkeletonData_findAnimation(self->skeletonData, toName);
  if (from && to) spAnimationStateData_setMix(self, from, to, duration);
}

float spAnimationStateData_getMix(const spAnimationStateData* self, const spAnimation* from, const spAnimation* to) {
  if (!self) return 0;
  for (const Mix& m : static_cast<const StateData*>(self)->mixes)
    if (m.from == from && m.to == to) return m.duration;
  return self->defaultMix;
}

// ---------------------------------------------------------------- state

spAnimationState* spAnimationState_create(spAnimationStateData* data) {
  if (!data) return nullptr;
  State* self = new State();
  self->data = data;
  self->tracksCount = 0;
  self->tracks = nullptr;
  self->listener = nullptr;
  self->entryDisposeHook = nullptr;
  self->timeScale = 1;
  self->rendererObject = nullptr;
  self->userData = nullptr;
  return self;
}

void spAnimationState_dispose(spAnimationState* state) {
  if (!state) return;
  State* self = static_cast<State*>(state);
  if (!self->draining) {
    self->destroy();
    return;
  }
  // A listener is running inside the drain, whose loop still reads the
  // state and the entry it delivers: the drain frees it when the listener
  // returns. Nothing queued is delivered, and nobody is told any more.
  self->retired = true;
  self->queue.clear();
  self->listener = nullptr;
  self->rendererObject = nullptr;
}

void spAnimationState_update(spAnimationState* state, float delta) {
  if (!state) return;
  State* self = static_cast<State*>(state);
  delta *= self->timeScale;
  // Would leave every entry's times NaN or infinite for good.
  if (!std::isfinite(delta)) return;
  for (int i = 0; i < self->tracksCount; ++i) {
    spTrackEntry* current = self->tracks[i];
    if (!current) continue;
    current->animationLast = current->nextAnimationLast;
    current->trackLast = current->nextTrackLast;
    float currentDelta = delta * current->timeScale;
    if (current->delay > 0) {
      current->delay -= currentDelta;
      if (current->delay > 0) continue;
      currentDelta = -current->delay;
      current->delay = 0;
    }
    spTrackEntry* next = current->next;
    if (next) {
      float nextTime = current->trackLast - next->delay;
      if (nextTime >= 0) {
        next->delay = 0;
        next->trackTime = nextTime + delta * next->timeScale;
        current->trackTime += currentDelta;
        current->next = nullptr;
        self->setCurrent(i, next, true);
        // The fade starts with this step, not the next one.
        for (spTrackEntry* e = next; e->mixingFrom; e = e->mixingFrom) e->mixTime += delta;
        continue;
      }
    } else if (current->trackLast >= current->trackEnd && !current->mixingFrom) {
      self->tracks[i] = nullptr;
      self->end(current);
      continue;
    }
    self->updateMixingFrom(current, delta);
    current->trackTime += currentDelta;
  }
  self->drain();
}

void spAnimationState_apply(spAnimationState* state, spSkeleton* skeleton) {
  if (!state || !skeleton) return;
  State* self = static_cast<State*>(state);
  self->keyed.clear();
  for (int i = 0; i < self->tracksCount; ++i) {
    spTrackEntry* current = self->tracks[i];
    if (!current || current->delay > 0) continue;
    float mix = current->alpha;
    if (current->mixingFrom) mix *= self->applyMixingFrom(current, skeleton);
    const AnimationImpl* anim = static_cast<const AnimationImpl*>(current->animation);
    float time = State::animationTime(current);
    // Nothing keyed below (a lone track): asked once, since the timelines'
    // calls would otherwise make each lookup load the list again.
    const bool anyKeyed = !self->keyed.empty();
    for (int t = 0; t < anim->timelinesCount; ++t) {
      const Timeline* timeline = static_cast<const Timeline*>(anim->timelines[t]);
      // What a lower track or a faded-out entry posed is blended over; the rest from the setup pose.
      bool over = anyKeyed && self->isKeyed(timeline->propertyId());
      MixBase base = !over ? MixBase::Setup : i == 0 ? MixBase::FirstTrack : MixBase::Current;
      timeline->apply(skeleton, time, State::isEventish(timeline) ? 1.f : mix, base);
    }
    // Only a later track reads what this one keyed.
    if (i + 1 < self->tracksCount) self->addKeys(anim);
    self->queueEvents(current, time);
    current->nextAnimationLast = time;
    current->nextTrackLast = current->trackTime;
  }
  self->drain();
}

spTrackEntry* spAnimationState_setAnimation(spAnimationState* state, int trackIndex, spAnimation* animation, int loop) {
  if (!state || !animation || !validTrack(trackIndex)) return nullptr;
  State* self = static_cast<State*>(state);
  bool interrupt = true;
  spTrackEntry* current = self->expandTo(trackIndex);
  if (current) {
    if (current->nextTrackLast == -1) {
      // Never applied: replace it outright and fade from what it faded from.
      self->tracks[trackIndex] = current->mixingFrom;
      spTrackEntry* before = current->mixingFrom;
      current->mixingFrom = nullptr;
      self->push(SP_ANIMATION_INTERRUPT, current);
      self->end(current);
      self->disposeNext(current);
      current = before;
      interrupt = false;
    } else {
      self->disposeNext(current);
    }
  }
  spTrackEntry* entry = self->newEntry(trackIndex, animation, loop, current);
  self->setCurrent(trackIndex, entry, interrupt);
  // A listener may have replaced and freed it already, or the whole state.
  return self->drain() && self->isLive(entry) ? entry : nullptr;
}

spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* state, int trackIndex, const char* name, int loop) {
  if (!state) return nullptr;
  return spAnimationState_setAnimation(state, trackIndex, spSkeletonData_findAnimation(state->data->skeletonData, name),
                                       loop);
}

spTrackEntry* spAnimationState_addAnimation(spAnimationState* state, int trackIndex, spAnimation* animation, int loop,
                                            float delay) {
  if (!state || !animation || !validTrack(trackIndex) || !std::isfinite(delay)) return nullptr;
  State* self = static_cast<State*>(state);
  spTrackEntry* last = self->expandTo(trackIndex);
  while (last && last->next) last = last->next;
  spTrackEntry* entry = self->newEntry(trackIndex, animation, loop, last);
  if (!last) {
    entry->delay = std::max(delay, 0.f);
    self->setCurrent(trackIndex, entry, true);
    return self->drain() && self->isLive(entry) ? entry : nullptr;
  }
  last->next = entry;
  if (delay <= 0) {
    // Relative to the end of the entry before it (the next loop end when it loops).
    float duration = last->animationEnd - last->animationStart;
    if (duration > 0) {
      float ends =
          last->loop ? duration * (1 + std::floor(last->trackTime / duration)) : std::max(duration, last->trackTime);
      delay += ends - spAnimationStateData_getMix(self->data, last->animation, animation);
    } else {
      delay = last->trackTime;
    }
  }
  entry->delay = std::max(delay, 0.f);
  return entry;
}

spTrackEntry* spAnimationState_addAnimationByName(spAnimationState* state, int trackIndex, const char* name, int loop,
                                                  float delay) {
  if (!state) return nullptr;
  return spAnimationState_addAnimation(state, trackIndex, spSkeletonData_findAnimation(state->data->skeletonData, name),
                                       loop, delay);
}

spTrackEntry* spAnimationState_getCurrent(const spAnimationState* self, int trackIndex) {
  if (!self || trackIndex < 0 || trackIndex >= self->tracksCount) return nullptr;
  return self->tracks[trackIndex];
}

namespace {

void clearOne(State* self, int index) {
  spTrackEntry* current = self->tracks[index];
  if (!current) return;
  self->tracks[index] = nullptr;
  self->end(current);
  self->disposeNext(current);
  for (spTrackEntry* e = current; e->mixingFrom;) {
    spTrackEntry* from = e->mixingFrom;
    e->mixingFrom = nullptr;
    self->end(from);
    e = from;
  }
}

}  // namespace

void spAnimationState_clearTrack(spAnimationState* state, int trackIndex) {
  if (!state || trackIndex < 0 || trackIndex >= state->tracksCount) return;
  State* self = static_cast<State*>(state);
  clearOne(self, trackIndex);
  self->drain();
}

void spAnimationState_clearTracks(spAnimationState* state) {
  if (!state) return;
  State* self = static_cast<State*>(state);
  for (int i = 0; i < self->tracksCount; ++i) clearOne(self, i);
  self->drain();
}
