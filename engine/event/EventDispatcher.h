#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "event/EventListener.h"

namespace mirel2d {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

// Routes events to listeners grouped by listener ID. Order of one dispatch:
// fixed priorities below 0 (lowest first), then scene-graph listeners (the
// node drawn on top first: higher global z-order, then later in the tree's
// drawing order; listeners of one node in arrival order), then fixed
// priorities above 0. Scene-graph listeners run only while their node is
// running and not paused (by its own pause(), or here).
// Listeners added during a dispatch join after it; removed ones are never called again.
class EventDispatcher : public Ref {
 public:
  EventDispatcher();
  ~EventDispatcher() override;

  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // Lower priority values run first, ties in arrival order; 0 is reserved for scene-graph listeners.
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  // Registered at fixed priority 1; without a callback it is made (and
  // returned) but not registered, as it could never be called.
  EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                              const std::function<void(EventCustom*)>& callback);

  void removeEventListener(EventListener* listener);
  void removeEventListenersForType(EventListener::Type type);
  void removeEventListenersForTarget(Node* target, bool recursive = false);
  void removeCustomEventListeners(const std::string& name);
  void removeAllEventListeners();

  void pauseEventListenersForTarget(Node* target, bool recursive = false);
  void resumeEventListenersForTarget(Node* target, bool recursive = false);
  // Only for fixed-priority listeners (0 refused).
  void setPriority(EventListener* listener, int fixedPriority);

  void dispatchEvent(Event* event);
  void dispatchCustomEvent(const std::string& eventName, void* optionalUserData = nullptr);

  void setEnabled(bool enabled) { _isEnabled = enabled; }
  bool isEnabled() const { return _isEnabled; }
  bool hasEventListener(const EventListener::ListenerID& listenerID) const;

  // A node is going away: every dispatcher forgets its listeners.
  static void forgetNode(Node* node);

 private:
  struct Entry {
    EventListener* listener;
    bool removed;
  };
  struct ListenerVector {
    std::vector<Entry> fixed;       // ascending priority
    std::vector<Entry> sceneGraph;  // sorted at the start of each outermost dispatch
    bool hasRemoved = false;
  };

  static EventListener::ListenerID listenerIDForEvent(Event* event);
  bool addListener(EventListener* listener, Node* node, int fixedPriority);
  void insertListener(EventListener* listener);
  void unregisterListener(EventListener* listener);
  void markRemoved(Entry& entry, ListenerVector& vec);
  template <class Pred>
  void removeIf(Pred pred);
  template <class Fn>
  void forEachListenerOfTarget(Node* target, bool recursive, Fn fn);
  void cleanUp();
  void sortSceneGraph(ListenerVector& vec);
  // Calls fn(listener) in dispatch order until it returns true (stop).
  template <class Fn>
  void dispatchToListeners(ListenerVector& vec, Event* event, Fn fn);
  void dispatchTouchEvent(EventTouch* event);

  std::unordered_map<EventListener::ListenerID, std::unique_ptr<ListenerVector>> _listenerMap;
  std::vector<EventListener*> _toAdd;
  // Scene-graph listeners per node, so that node-based operations stay cheap.
  std::unordered_map<Node*, int> _nodeListenerCount;
  int _inDispatch = 0;
  bool _isEnabled = true;
  bool _resortFixed = false;
};

}  // namespace mirel2d
