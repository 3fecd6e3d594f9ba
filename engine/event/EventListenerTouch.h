#pragma once

#include <functional>
#include <vector>

#include "event/EventListener.h"

namespace mirel2d {

class Touch;

// One touch at a time. A touch reaches moved/ended/cancelled only in the
// listeners whose began callback claimed it (returned true); with swallowing
// on, a claimed touch goes to no later listener.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static const std::string LISTENER_ID;
  static EventListenerTouchOneByOne* create();

  EventListenerTouchOneByOne();
  ~EventListenerTouchOneByOne() override;
  bool init() { return true; }
  void setSwallowTouches(bool needSwallow) { _needSwallow = needSwallow; }
  bool isSwallowTouches() const { return _needSwallow; }

  bool checkAvailable() override;
  EventListenerTouchOneByOne* clone() override;

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  friend class EventDispatcher;
  // Held until they end: a freed touch's address may come back as another's.
  std::vector<RefPtr<Touch>> _claimedTouches;
  bool _needSwallow = false;
};

// A retained, swallowing one-by-one listener handing its four phases to the
// target's onTouchBegan/Moved/Ended/Cancelled; the target releases it. The
// target is held for each call: what it tells may let it go.
template <class T>
EventListenerTouchOneByOne* createRetainedTouchListener(T* target) {
  EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
  listener->retain();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [target](Touch* t, Event* e) { return RefPtr<T>(target)->onTouchBegan(t, e); };
  listener->onTouchMoved = [target](Touch* t, Event* e) { RefPtr<T>(target)->onTouchMoved(t, e); };
  listener->onTouchEnded = [target](Touch* t, Event* e) { RefPtr<T>(target)->onTouchEnded(t, e); };
  listener->onTouchCancelled = [target](Touch* t, Event* e) { RefPtr<T>(target)->onTouchCancelled(t, e); };
  return listener;
}

// Every unswallowed touch of a phase at once.
class EventListenerTouchAllAtOnce : public EventListener {
 public:
  static const std::string LISTENER_ID;
  using TouchesCallback = std::function<void(const std::vector<Touch*>&, Event*)>;
  static EventListenerTouchAllAtOnce* create();

  EventListenerTouchAllAtOnce();
  bool init() { return true; }

  bool checkAvailable() override;
  EventListenerTouchAllAtOnce* clone() override;

  TouchesCallback onTouchesBegan;
  TouchesCallback onTouchesMoved;
  TouchesCallback onTouchesEnded;
  TouchesCallback onTouchesCancelled;
};

}  // namespace mirel2d
