#pragma once
// A layer of menu items that turns touches into activations: a touch that
// begins on an enabled item selects it, moving switches the selection to the
// item under the touch, ending activates the selected item, cancelling
// unselects it.

#include "2d/Layer.h"
#include "2d/MenuItem.h"
#include "base/Value.h"
#include "base/Vector.h"

namespace mirel2d {

class EventListenerTouchOneByOne;
class Touch;
class Event;

class Menu : public Layer {
 public:
  enum class State { WAITING, TRACKING_TOUCH };

  static Menu* createWithArray(const Vector<MenuItem*>& items);
  Menu() = default;
  ~Menu() override;
  bool init() override;
  // Nodes of the array that are not items are never added.
  bool initWithArray(const Vector<MenuItem*>& items);

  void alignItemsVertically();
  void alignItemsVerticallyWithPadding(float padding);
  void alignItemsHorizontally();
  void alignItemsHorizontallyWithPadding(float padding);
  // Counts of items per row (columns variant) or per column (rows variant).
  void alignItemsInColumnsWithArray(const ValueVector& rows);
  void alignItemsInRowsWithArray(const ValueVector& columns);

  virtual bool isEnabled() const { return _enabled; }
  virtual void setEnabled(bool value) { _enabled = value; }
  State getState() const { return _state; }
  MenuItem* getSelectedItem() const { return _selectedItem; }

  // The touch handlers (also reachable without a dispatcher).
  bool onTouchBegan(Touch* touch, Event* event);
  void onTouchMoved(Touch* touch, Event* event);
  void onTouchEnded(Touch* touch, Event* event);
  void onTouchCancelled(Touch* touch, Event* event);

  void onEnter() override;
  void onExit() override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

 protected:
  // The enabled, visible item whose rectangle holds the touch, or null.
  MenuItem* itemForTouch(Touch* touch);
  std::vector<MenuItem*> items() const;
  void select(MenuItem* item);
  void alignInGroups(const ValueVector& counts, bool groupsAreRows);

  bool _enabled = false;
  State _state = State::WAITING;
  // A child, not retained: every removal goes through removeChild or
  // removeAllChildrenWithCleanup, which clear it.
  MenuItem* _selectedItem = nullptr;
  EventListenerTouchOneByOne* _touchListener = nullptr;
};

}  // namespace mirel2d
