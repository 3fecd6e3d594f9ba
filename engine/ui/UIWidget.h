#pragma once
// The base of every widget: a protected node that takes touches (hit test
// through its transform and its clipping ancestors), highlights, clicks,
// sizes and places itself in percent of its parent, clones and takes focus.

#include <functional>
#include <string>

#include "2d/ProtectedNode.h"
#include "base/Create.h"
#include "base/Vector.h"
#include "ui/UITypes.h"

namespace mirel2d {

class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Touch;

namespace ui {

class LayoutParameter;

// create() and the clone hook of a widget class, so a clone keeps the class.
#define MX_UI_CREATE(Cls)                                                        \
  static Cls* create() {                                                         \
    return ::mirel2d::createAutoreleased<Cls>([](Cls* o) { return o->init(); }); \
  }
#define MX_UI_WIDGET(Cls) \
  MX_UI_CREATE(Cls)       \
  Widget* createCloneInstance() const override { return Cls::create(); }

class Widget : public ProtectedNode {
 public:
  using TouchEventType = ui::TouchEventType;
  using TextureResType = ui::TextureResType;
  using BrightStyle = ui::BrightStyle;
  using SizeType = ui::SizeType;
  using PositionType = ui::PositionType;
  using FocusDirection = ui::FocusDirection;
  using TouchCallback = std::function<void(Ref*, TouchEventType)>;
  using ClickCallback = std::function<void(Ref*)>;
  using EventCallback = std::function<void(Ref*, int)>;

  MX_UI_CREATE(Widget)
  Widget();
  ~Widget() override;
  bool init() override;

  // --- state ---
  virtual void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  void setBright(bool bright);
  bool isBright() const { return _bright; }
  void setBrightStyle(BrightStyle style);
  bool isHighlighted() const { return _highlight; }
  void setHighlighted(bool highlight);
  virtual void setFlippedX(bool flipped);
  bool isFlippedX() const { return _flippedX; }
  virtual void setFlippedY(bool flipped);
  bool isFlippedY() const { return _flippedY; }
  void setActionTag(int tag) { _actionTag = tag; }
  int getActionTag() const { return _actionTag; }
  void setCallbackName(const std::string& name) { _callbackName = name; }
  const std::string& getCallbackName() const { return _callbackName; }
  void setCallbackType(const std::string& type) { _callbackType = type; }
  const std::string& getCallbackType() const { return _callbackType; }
  void setLayoutComponentEnabled(bool enabled) { _usingLayoutComponent = enabled; }
  bool isLayoutComponentEnabled() const { return _usingLayoutComponent; }
  void setUnifySizeEnabled(bool enabled) { _unifySize = enabled; }
  bool isUnifySizeEnabled() const { return _unifySize; }

  // --- touch ---
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return _touchEnabled; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return _swallowTouches; }
  void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
  bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
  // pt in world coordinates: inside the content rectangle.
  virtual bool hitTest(const Vec2& pt) const;
  // Inside every ancestor that clips its children.
  bool isClippingParentContainsPoint(const Vec2& pt) const;
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // A container on the way up may take the touch from its child (a drag).
  virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
  // Hands an event of this widget's touch to the containers above it (a
  // scroll view keeps back the rest of a drag it took for itself).
  virtual void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
  const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
  const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
  const Vec2& getTouchEndPosition() const { return _touchEndPosition; }
  void addTouchEventListener(const TouchCallback& callback) { _touchEventCallback = callback; }
  void addClickEventListener(const ClickCallback& callback) { _clickEventCallback = callback; }
  void addMXTEventListener(const EventCallback& callback) { _mxtEventCallback = callback; }

  // --- size and position ---
  void setContentSize(const Size& size) override;
  void setPosition(const Vec2& position) override;
  using Node::setPosition;
  // Percents that are not finite are refused (logged); the old ones stay.
  void setSizePercent(const Vec2& percent);
  const Vec2& getSizePercent() const { return _sizePercent; }
  void setSizeType(SizeType type) { _sizeType = type; }
  SizeType getSizeType() const { return _sizeType; }
  void setPositionPercent(const Vec2& percent);
  const Vec2& getPositionPercent() const { return _positionPercent; }
  void setPositionType(PositionType type);
  PositionType getPositionType() const { return _positionType; }
  // Re-applies the percent size and position from the parent's size.
  void updateSizeAndPosition();
  void updateSizeAndPosition(const Size& parentSize);
  // The widget children as they are now, each held: a walk over them that
  // may run script (a scroll view's listener) survives what it does to the list.
  Vector<Widget*> widgetChildren() const;
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
  const Size& getCustomSize() const { return _customSize; }
  virtual const Size& getLayoutSize() { return _contentSize; }
  virtual Size getVirtualRendererSize() const { return _contentSize; }
  virtual Node* getVirtualRenderer() { return this; }
  float getLeftBoundary() const;
  float getBottomBoundary() const;
  float getRightBoundary() const;
  float getTopBoundary() const;
  Vec2 getWorldPosition() const;
  void setLayoutParameter(LayoutParameter* parameter);
  LayoutParameter* getLayoutParameter() const { return _layoutParameter; }

  // --- clone ---
  // A new widget of this one's own class with its properties and widget children.
  Widget* clone() const;

  // --- focus ---
  bool isFocused() const { return _focused; }
  void setFocused(bool focused);
  bool isFocusEnabled() const { return _focusEnabled; }
  void setFocusEnabled(bool enabled) { _focusEnabled = enabled; }
  void requestFocus();
  // The widget that focus moves to from current in the direction (current when none).
  virtual Widget* findNextFocusedWidget(FocusDirection direction, Widget* current);
  void dispatchFocusEvent(Widget* widgetLoseFocus, Widget* widgetGetFocus);
  void onFocusChange(Widget* widgetLostFocus, Widget* widgetGetFocus);
  static Widget* getCurrentFocusedWidget() { return _focusedWidget; }
  // Arrow keys move the focus while on.
  static void enableDpadNavigation(bool enable);
  std::function<Widget*(FocusDirection)> onNextFocusedWidget;

  // Whether this widget clips what its children show (and so where they take touches).
  virtual bool clipsChildren() const { return false; }
  Widget* getWidgetParent() const;

  std::string getDescription() const override;

 protected:
  virtual Widget* createCloneInstance() const { return Widget::create(); }
  virtual void copySpecialProperties(const Widget*) {}
  void copyProperties(const Widget* model);
  void copyClonedWidgetChildren(const Widget* model);
  // Passes the new size down to the widget children.
  virtual void onSizeChanged();
  // The percent size and position from the parent's size, without passing
  // anything down.
  void applyParentSize(const Size& parentSize);
  // Whether this container sizes the child some other way after passing its
  // size down (then the child only records the new size there).
  virtual bool sizesChildItself(Widget*) { return false; }
  // Records `size` as the one given and shows it, unless the renderer sizes the
  // widget (a picture or a text of its own, while "ignore content size" is on).
  void takeSize(const Size& size);
  virtual void onPressStateChangedToNormal() {}
  virtual void onPressStateChangedToPressed() {}
  virtual void onPressStateChangedToDisabled() {}
  virtual void adaptRenderers() {}
  // What onNextFocusedWidget picks (null without it). A copy is called: the hook
  // may replace or clear itself.
  Widget* askNextFocusedWidget(FocusDirection direction) const;
  // One event to the touch listener and the MXT listener, then (ended) the click listener.
  void fireTouchEvent(TouchEventType type);
  bool ancestorsVisible() const;

  bool _enabled = true;
  bool _bright = true;
  bool _touchEnabled = false;
  bool _highlight = false;
  bool _swallowTouches = true;
  bool _propagateTouchEvents = true;
  bool _ignoreSize = false;
  bool _unifySize = false;
  bool _flippedX = false;
  bool _flippedY = false;
  bool _focused = false;
  bool _focusEnabled = true;
  bool _usingLayoutComponent = false;
  BrightStyle _brightStyle = BrightStyle::NONE;
  SizeType _sizeType = SizeType::ABSOLUTE;
  PositionType _positionType = PositionType::ABSOLUTE;
  int _actionTag = 0;
  Size _customSize;
  Vec2 _sizePercent;
  Vec2 _positionPercent;
  Vec2 _touchBeganPosition;
  Vec2 _touchMovePosition;
  Vec2 _touchEndPosition;
  std::string _callbackName;
  std::string _callbackType;
  LayoutParameter* _layoutParameter = nullptr;           // retained
  EventListenerTouchOneByOne* _touchListener = nullptr;  // retained
  TouchCallback _touchEventCallback;
  ClickCallback _clickEventCallback;
  EventCallback _mxtEventCallback;

  static Widget* _focusedWidget;
  static EventListenerKeyboard* _dpadListener;
};

}  // namespace ui
}  // namespace mirel2d
