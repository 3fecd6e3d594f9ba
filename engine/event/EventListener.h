#pragma once

#include <functional>
#include <string>

#include "base/Ref.h"

namespace mirel2d {

class Event;
class Node;

class EventListener : public Ref {
 public:
  enum class Type {
    UNKNOWN,
    TOUCH_ONE_BY_ONE,
    TOUCH_ALL_AT_ONCE,
    KEYBOARD,
    MOUSE,
    ACCELERATION,
    FOCUS,
    GAME_CONTROLLER,
    CUSTOM
  };
  using ListenerID = std::string;

  ~EventListener() override;

  // False when the listener lacks what it needs to be dispatched to.
  virtual bool checkAvailable();
  // Autoreleased copy, or null when the kind cannot be cloned.
  virtual EventListener* clone();

  void setEnabled(bool enabled) { _isEnabled = enabled; }
  bool isEnabled() const { return _isEnabled; }
  // True from being added to a dispatcher until removed from it.
  bool isRegistered() const { return _isRegistered; }
  const ListenerID& getListenerID() const { return _listenerID; }
  Type getType() const { return _type; }
  int getFixedPriority() const { return _fixedPriority; }
  // The node of a scene-graph listener; null for fixed-priority ones.
  Node* getAssociatedNode() const { return _node; }
  // Not called meanwhile. A scene-graph listener is paused while its node is
  // (the node's pause() until its resume()), and on its own by
  // pauseEventListenersForTarget until resumeEventListenersForTarget: neither
  // ends the other's pause.
  bool isPaused() const;

 protected:
  EventListener();
  template <class L>
  static L* makeAutoreleased() {
    auto* listener = new L();
    listener->autorelease();
    return listener;
  }
  bool init(Type type, const ListenerID& listenerID, const std::function<void(Event*)>& callback);

  std::function<void(Event*)> _onEvent;
  Type _type = Type::UNKNOWN;
  ListenerID _listenerID;
  bool _isEnabled = true;
  bool _isRegistered = false;
  int _fixedPriority = 0;
  Node* _node = nullptr;
  bool _paused = false;

 private:
  friend class EventDispatcher;
};

}  // namespace mirel2d
