#pragma once

#include "base/Ref.h"

namespace mirel2d {

class Node;

class Event : public Ref {
 public:
  enum class Type { TOUCH, KEYBOARD, ACCELERATION, MOUSE, FOCUS, GAME_CONTROLLER, CUSTOM };

  Event() : Event(Type::CUSTOM) {}
  explicit Event(Type type);
  ~Event() override;
  Event(const Event& other);
  Event& operator=(const Event&) = delete;

  Type getType() const { return _type; }
  void stopPropagation() { _isStopped = true; }
  bool isStopped() const { return _isStopped; }
  // The node whose listener is running; null outside scene-graph dispatch.
  // Held (retained) while it is the target: a listener may let it go.
  Node* getCurrentTarget() const { return _currentTarget.get(); }

 protected:
  friend class EventDispatcher;
  void setCurrentTarget(Node* target);

  Type _type;
  bool _isStopped = false;
  RefPtr<Node> _currentTarget;
};

}  // namespace mirel2d
