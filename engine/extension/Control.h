#pragma once
// The base of the extension controls: a layer in one state at a time
// (normal, highlighted, disabled or selected) that tells the targets added
// for an event mask of each event it sends.

#include <vector>

#include "2d/Layer.h"

namespace mirel2d {
class Touch;
class Event;
class EventListenerTouchOneByOne;

namespace extension {

class Control : public Layer {
 public:
  // States and events are bits, so that masks combine them.
  enum class State { NORMAL = 1, HIGH_LIGHTED = 2, DISABLED = 4, SELECTED = 8 };
  enum class EventType {
    TOUCH_DOWN = 1 << 0,
    DRAG_INSIDE = 1 << 1,
    DRAG_OUTSIDE = 1 << 2,
    DRAG_ENTER = 1 << 3,
    DRAG_EXIT = 1 << 4,
    TOUCH_UP_INSIDE = 1 << 5,
    TOUCH_UP_OUTSIDE = 1 << 6,
    TOUCH_CANCEL = 1 << 7,
    VALUE_CHANGED = 1 << 8
  };
  static constexpr int kEventKinds = 9;
  using Handler = void (Ref::*)(Ref* sender, EventType event);

  static Control* create();
  Control();
  ~Control() override;
  bool init() override;

  // Calls, for each event of the mask in bit order, every target added for it,
  // in the order they were added. Targets are not retained between calls (their
  // owner keeps them), only while the events are sent; a registration removed
  // while they are sent is not called afterwards.
  virtual void sendActionsForControlEvents(EventType events);
  // One registration per event of the mask; adding the same pair again for an
  // event adds nothing.
  virtual void addTargetWithActionForControlEvents(Ref* target, Handler action, EventType events);
  // For each event of the mask: the registrations of the target and action, or
  // every registration of the event when both are null.
  virtual void removeTargetWithActionForControlEvents(Ref* target, Handler action, EventType events);
  // Registrations of one event (tests and tools).
  size_t targetCountForEvent(EventType event) const;

  State getState() const { return _state; }
  virtual void setEnabled(bool enabled);
  virtual bool isEnabled() const { return _enabled; }
  virtual void setSelected(bool selected);
  virtual bool isSelected() const { return _selected; }
  virtual void setHighlighted(bool highlighted);
  virtual bool isHighlighted() const { return _highlighted; }
  // Whether this control and all its ancestors are visible.
  bool hasVisibleParents() const;
  // Subclasses lay out their parts for the current state.
  virtual void needsLayout() {}

  // The touch in this control's space; the origin for no touch.
  virtual Vec2 getTouchLocation(Touch* touch);
  // Whether the touch lies in the control's bounding box; false for no touch.
  virtual bool isTouchInside(Touch* touch);

  void onEnter() override;
  void onExit() override;
  virtual bool onTouchBegan(Touch*, Event*) { return false; }
  virtual void onTouchMoved(Touch*, Event*) {}
  virtual void onTouchEnded(Touch*, Event*) {}
  virtual void onTouchCancelled(Touch*, Event*) {}

  std::string getDescription() const override;

 protected:
  void updateState();

  struct Invocation {
    Ref* target;
    Handler action;
  };
  std::vector<Invocation> _invocations[kEventKinds];
  State _state = State::NORMAL;
  bool _enabled = true;
  bool _selected = false;
  bool _highlighted = false;
  EventListenerTouchOneByOne* _touchListener = nullptr;
};

}  // namespace extension
}  // namespace mirel2d
