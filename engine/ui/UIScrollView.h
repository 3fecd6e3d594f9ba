#pragma once
// Scrolling containers and the scroll bar they show. A scroll view moves one
// inner container under its clipped rectangle: by drag (with resistance past
// an edge when bounce is on), by inertia after a fling, and by timed scrolls
// and jumps. A list view arranges its items along its direction; a page view
// is a list of view-sized pages that snaps to one page.

#include <functional>
#include <string>
#include <vector>

#include "base/Vector.h"
#include "ui/UILayout.h"

namespace mirel2d {

class DrawNode;

namespace ui {

class ScrollViewBar;

class ScrollView : public Layout {
 public:
  enum class Direction { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };
  enum class EventType {
    SCROLL_TO_TOP = 0,
    SCROLL_TO_BOTTOM = 1,
    SCROLL_TO_LEFT = 2,
    SCROLL_TO_RIGHT = 3,
    SCROLLING = 4,
    BOUNCE_TOP = 5,
    BOUNCE_BOTTOM = 6,
    BOUNCE_LEFT = 7,
    BOUNCE_RIGHT = 8,
    CONTAINER_MOVED = 9,
    SCROLLING_BEGAN = 10,
    SCROLLING_ENDED = 11,
    AUTOSCROLL_ENDED = 12,
  };
  using ScrollViewCallback = std::function<void(Ref*, EventType)>;

  MX_UI_WIDGET(ScrollView)
  ScrollView();
  ~ScrollView() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  virtual void setDirection(Direction direction);
  Direction getDirection() const { return _direction; }

  // The one container that moves; owned by the view.
  Layout* getInnerContainer() const { return _innerContainer; }
  // The layout type is the inner container's: it places the view's children.
  void setLayoutType(Type type) override;
  Type getLayoutType() const override;
  // The view's own pass, then the inner container's (and the dirty layouts below).
  void forceDoLayout() override;
  // Never smaller than the view; the position is kept inside the boundary.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  void setInnerContainerPosition(const Vec2& position);
  const Vec2& getInnerContainerPosition() const;

  virtual void scrollToBottom(float timeInSec, bool attenuated);
  virtual void scrollToTop(float timeInSec, bool attenuated);
  virtual void scrollToLeft(float timeInSec, bool attenuated);
  virtual void scrollToRight(float timeInSec, bool attenuated);
  virtual void scrollToTopLeft(float timeInSec, bool attenuated);
  virtual void scrollToTopRight(float timeInSec, bool attenuated);
  virtual void scrollToBottomLeft(float timeInSec, bool attenuated);
  virtual void scrollToBottomRight(float timeInSec, bool attenuated);
  // Percent 0..100; vertical 0 is the top, horizontal 0 the left.
  virtual void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
  virtual void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated);
  virtual void scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated);
  virtual void jumpToBottom();
  virtual void jumpToTop();
  virtual void jumpToLeft();
  virtual void jumpToRight();
  virtual void jumpToTopLeft();
  virtual void jumpToTopRight();
  virtual void jumpToBottomLeft();
  virtual void jumpToBottomRight();
  virtual void jumpToPercentVertical(float percent);
  virtual void jumpToPercentHorizontal(float percent);
  virtual void jumpToPercentBothDirection(const Vec2& percent);
  virtual void stopAutoScroll();
  bool isAutoScrolling() const { return _autoScrolling; }
  bool isScrolling() const { return _scrolling; }

  virtual void addEventListener(const ScrollViewCallback& callback) { _eventCallback = callback; }

  void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
  bool isBounceEnabled() const { return _bounceEnabled; }
  void setInertiaScrollEnabled(bool enabled) { _inertiaScrollEnabled = enabled; }
  bool isInertiaScrollEnabled() const { return _inertiaScrollEnabled; }
  void setTouchTotalTimeThreshold(float seconds) { _touchTotalTimeThreshold = seconds; }
  float getTouchTotalTimeThreshold() const { return _touchTotalTimeThreshold; }

  void setScrollBarEnabled(bool enabled);
  bool isScrollBarEnabled() const { return _scrollBarEnabled; }
  void setScrollBarPositionFromCorner(const Vec2& position);
  void setScrollBarPositionFromCornerForVertical(const Vec2& position);
  Vec2 getScrollBarPositionFromCornerForVertical() const { return _barCornerVertical; }
  void setScrollBarPositionFromCornerForHorizontal(const Vec2& position);
  Vec2 getScrollBarPositionFromCornerForHorizontal() const { return _barCornerHorizontal; }
  void setScrollBarWidth(float width);
  float getScrollBarWidth() const { return _barWidth; }
  void setScrollBarColor(const Color3B& color);
  const Color3B& getScrollBarColor() const { return _barColor; }
  void setScrollBarOpacity(uint8_t opacity);
  uint8_t getScrollBarOpacity() const { return _barOpacity; }
  void setScrollBarAutoHideEnabled(bool enabled);
  bool isScrollBarAutoHideEnabled() const { return _barAutoHide; }
  void setScrollBarAutoHideTime(float seconds);
  float getScrollBarAutoHideTime() const { return _barAutoHideTime; }
  // The bars are protected children under these tags (scripts find them by tag).
  static constexpr int kVerticalBarTag = 0x5c5c01;
  static constexpr int kHorizontalBarTag = 0x5c5c02;
  ScrollViewBar* getVerticalScrollBar() const { return _verticalBar; }
  ScrollViewBar* getHorizontalScrollBar() const { return _horizontalBar; }

  // Children go into the inner container.
  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildren() override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  Node* getChildByTag(int tag) const override;
  Node* getChildByName(const std::string& name) const override;

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  // Nested views share a drag: the innermost view that scrolls along the
  // drag takes it, once it has passed the threshold, and the views around it
  // see it canceled; a view the drag runs across hands it to the view around it.
  void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
  void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

  // Where the content may lie: the container's position stays within [min, max] per axis.
  Vec2 getMinContainerPosition() const;
  Vec2 getMaxContainerPosition() const;
  // How far the container would have to move (after addition) to be back inside.
  Vec2 getHowMuchOutOfBoundary(const Vec2& addition = Vec2::ZERO) const;

  std::string getDescription() const override { return "ScrollView"; }

 protected:
  bool isVertical() const { return _direction == Direction::VERTICAL || _direction == Direction::BOTH; }
  bool isHorizontal() const { return _direction == Direction::HORIZONTAL || _direction == Direction::BOTH; }
  Vec2 flattenVectorByDirection(const Vec2& v) const;
  void onSizeChanged() override;
  void copySpecialProperties(const Widget* model) override;

  // Every move of the content goes here: edge, bar and moved events. False when it stayed.
  bool moveContainerTo(const Vec2& position);
  // Drag step: resisted past an edge (bounce on) or stopped there (off).
  void scrollChildren(const Vec2& delta);
  void processAutoScrolling(float dt);
  void updateEdges();
  // After any move of the content (a page view follows its page).
  virtual void onContainerMoved() {}
  void startAutoScroll(const Vec2& delta, float timeInSec, bool attenuated);
  void startAutoScrollToDestination(const Vec2& destination, float timeInSec, bool attenuated);
  virtual void startAttenuatingAutoScroll(const Vec2& delta, const Vec2& initialVelocity);
  bool startBounceBackIfNeeded();
  void jumpToDestination(const Vec2& destination);
  Vec2 calculateTouchMoveVelocity() const;
  // One move of a touch this view was pressed with: below the threshold it
  // waits; then it takes the drag (scrolls, and the views around it see the
  // touch canceled) or hands it on. True when the move goes on up.
  bool trackDragMove(Widget* sender, Touch* touch, bool enclosingViewsHeard);
  // Whether a drag by offset (in the view's space) runs along its direction.
  bool runsAlong(const Vec2& offset) const;
  // The nearest view around this one that scrolls by touch (null: none).
  ScrollView* enclosingScrollView() const;
  // Hooks of a drag: press, each move past the threshold, release.
  virtual void handlePressLogic(Touch* touch);
  virtual void handleMoveLogic(Touch* touch);
  virtual void handleReleaseLogic(Touch* touch);
  // Motion came to rest (a drag released in place or an auto-scroll done).
  virtual void onMotionEnded() {}
  // Before a jump or scroll reads the content size (a list lays its items out).
  virtual void ensureContentLaidOut() {}
  // Clones of the model's content (a list's items become items).
  virtual void copyContentChildren(const ScrollView* model);
  void dispatchEvent(EventType type);
  void endScrolling();
  void updateScrollBars(const Vec2& outOfBoundary);
  void rebuildScrollBars();

  Layout* _innerContainer = nullptr;  // protected child
  Direction _direction = Direction::VERTICAL;
  bool _bounceEnabled = false;
  bool _inertiaScrollEnabled = true;
  float _touchTotalTimeThreshold = 0.5f;
  float _childFocusCancelOffset = 10.0f;  // points a drag must pass to take a child's touch
  float _autoScrollStopEpsilon = 0.0001f;

  // Touch state.
  bool _touching = false;
  bool _dragging = false;  // moved past the threshold this touch
  Vec2 _touchBeganPosition;
  Vec2 _touchLastPosition;
  double _clock = 0;  // seconds of update ticks; touch timing reads it
  double _touchMoveTime = 0;
  std::vector<Vec2> _touchMoveDeltas;
  std::vector<float> _touchMoveTimes;
  bool _scrolling = false;

  // Auto-scroll state.
  bool _autoScrolling = false;
  bool _autoScrollAttenuate = true;
  bool _autoScrollBraking = false;
  bool _autoScrollIsBounceBack = false;
  Vec2 _autoScrollStartPosition;
  Vec2 _autoScrollTargetDelta;
  Vec2 _autoScrollBrakingStartPosition;
  float _autoScrollTotalTime = 0;
  float _autoScrollAccumulatedTime = 0;

  // Edges reached (top, bottom, left, right), for one event per arrival.
  bool _atEdge[4] = {false, false, false, false};

  ScrollViewCallback _eventCallback;

  bool _scrollBarEnabled = true;
  ScrollViewBar* _verticalBar = nullptr;    // protected child
  ScrollViewBar* _horizontalBar = nullptr;  // protected child
  Vec2 _barCornerVertical{20, 20};
  Vec2 _barCornerHorizontal{20, 20};
  float _barWidth = 4.0f;
  Color3B _barColor{52, 65, 87};
  uint8_t _barOpacity = 100;
  bool _barAutoHide = true;
  float _barAutoHideTime = 0.2f;
};

// A bar along one side of a scroll view: its length shows the share of the
// content in view, its place the content's position; it fades after scrolling.
class ScrollViewBar : public ProtectedNode {
 public:
  // The view reads it through the parent link once the bar is shown in a
  // view, so a bar never keeps a pointer to a view that went away.
  ScrollViewBar(ScrollView* parent, ScrollView::Direction direction);
  ~ScrollViewBar() override;
  static ScrollViewBar* create(ScrollView* parent, ScrollView::Direction direction);
  bool init() override;

  void setPositionFromCorner(const Vec2& position);
  Vec2 getPositionFromCorner() const;
  void setWidth(float width);
  float getWidth() const { return _width; }
  void setAutoHideEnabled(bool enabled);
  bool isAutoHideEnabled() const { return _autoHideEnabled; }
  void setAutoHideTime(float seconds) { _autoHideTime = seconds; }
  float getAutoHideTime() const { return _autoHideTime; }
  void setBarColor(const Color3B& color);
  void setBarOpacity(uint8_t opacity);
  uint8_t getBarOpacity() const { return _barOpacity; }
  // The opacity drawn now (fading when auto-hide is on); also the node's
  // opacity, and the bar is invisible while it is 0.
  uint8_t getShownOpacity() const { return _shownOpacity; }
  float getLength() const { return _length; }
  ScrollView::Direction getDirection() const { return _direction; }

  // The content moved; outOfBoundary is how far it overshoots.
  virtual void onScrolled(const Vec2& outOfBoundary);
  void onTouchBegan();
  void onTouchEnded();
  void update(float dt) override;

 private:
  void redraw();
  void showOpacity(uint8_t opacity);

  ScrollView::Direction _direction;
  DrawNode* _drawNode = nullptr;  // protected child
  float _width = 4.0f;
  float _length = 0;
  float _marginFromBoundary = 20.0f;
  float _marginForLength = 20.0f;
  Color3B _barColor{52, 65, 87};
  uint8_t _barOpacity = 100;
  uint8_t _shownOpacity = 0;
  bool _autoHideEnabled = true;
  float _autoHideTime = 0.2f;
  float _autoHideRemainingTime = 0;
  bool _touching = false;
};

class ListView : public ScrollView {
 public:
  enum class Gravity { LEFT = 0, RIGHT = 1, CENTER_HORIZONTAL = 2, TOP = 3, BOTTOM = 4, CENTER_VERTICAL = 5 };
  enum class EventType { ON_SELECTED_ITEM_START = 0, ON_SELECTED_ITEM_END = 1 };
  enum class MagneticType { NONE = 0, CENTER = 1, BOTH_END = 2, LEFT = 3, RIGHT = 4, TOP = 5, BOTTOM = 6 };
  using ListViewCallback = std::function<void(Ref*, EventType)>;

  MX_UI_WIDGET(ListView)
  ListView();
  ~ListView() override;
  bool init() override;

  // Cloned for each default item; retained.
  void setItemModel(Widget* model);
  void pushBackDefaultItem();
  void insertDefaultItem(ssize_t index);
  void pushBackCustomItem(Widget* item);
  void insertCustomItem(Widget* item, ssize_t index);
  void removeLastItem();
  void removeItem(ssize_t index);
  void removeAllItems();
  Widget* getItem(ssize_t index) const;
  const Vector<Widget*>& getItems() const { return _items; }
  ssize_t getIndex(Widget* item) const;

  void setGravity(Gravity gravity);
  Gravity getGravity() const { return _gravity; }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return _itemsMargin; }
  void setMagneticType(MagneticType type) { _magneticType = type; }
  MagneticType getMagneticType() const { return _magneticType; }
  void setMagneticAllowedOutOfBoundary(bool allowed) { _magneticAllowedOutOfBoundary = allowed; }
  bool getMagneticAllowedOutOfBoundary() const { return _magneticAllowedOutOfBoundary; }
  void setScrollDuration(float seconds) { _scrollTime = seconds; }
  float getScrollDuration() const { return _scrollTime; }

  void setDirection(Direction direction) override;
  // The list places its items by its direction: the type is kept, but the
  // inner container is not given it.
  void setLayoutType(Type type) override { Layout::setLayoutType(type); }
  Type getLayoutType() const override { return Layout::getLayoutType(); }
  // Places the items now (otherwise before the next draw or query).
  void doLayout() override;

  // targetPosition in the container's space; the item whose anchor point lies closest.
  Widget* getClosestItemToPosition(const Vec2& targetPosition, const Vec2& itemAnchorPoint);
  // positionRatioInView: 0..1 of the view's size.
  Widget* getClosestItemToPositionInCurrentView(const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
  Widget* getCenterItemInCurrentView();
  Widget* getLeftmostItemInCurrentView();
  Widget* getRightmostItemInCurrentView();
  Widget* getTopmostItemInCurrentView();
  Widget* getBottommostItemInCurrentView();

  void jumpToBottom() override;
  void jumpToTop() override;
  void jumpToLeft() override;
  void jumpToRight() override;
  void jumpToTopLeft() override;
  void jumpToTopRight() override;
  void jumpToBottomLeft() override;
  void jumpToBottomRight() override;
  void jumpToPercentVertical(float percent) override;
  void jumpToPercentHorizontal(float percent) override;
  void jumpToPercentBothDirection(const Vec2& percent) override;
  // Puts the item's anchor point at the view's point (ratios of the view's size).
  void jumpToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
  void scrollToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
  void scrollToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint, float timeInSec);

  ssize_t getCurSelectedIndex() const { return _curSelectedIndex; }
  void setCurSelectedIndex(int index);

  void addEventListener(const ListViewCallback& callback) { _listViewEventCallback = callback; }
  using ScrollView::addEventListener;

  // A widget added to a list becomes its last item.
  using ScrollView::addChild;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

  std::string getDescription() const override { return "ListView"; }

 protected:
  void ensureContentLaidOut() override;
  void onSizeChanged() override;
  void copySpecialProperties(const Widget* model) override;
  void copyContentChildren(const ScrollView* model) override;
  void adoptAddedChild(Node* child);
  void onMotionEnded() override;
  void startAttenuatingAutoScroll(const Vec2& delta, const Vec2& initialVelocity) override;
  virtual void onItemListChanged();
  // A page view sizes its pages here.
  virtual void sizeItem(Widget*) {}
  void startMagneticScroll();
  Vec2 magneticAnchorPoint() const;
  Vec2 calculateItemPositionWithAnchor(Widget* item, const Vec2& itemAnchorPoint) const;
  Vec2 calculateItemDestination(const Vec2& positionRatioInView, Widget* item, const Vec2& itemAnchorPoint) const;
  void selectedItemEvent(TouchEventType event);

  Widget* _model = nullptr;  // retained
  Vector<Widget*> _items;
  Gravity _gravity = Gravity::CENTER_VERTICAL;
  MagneticType _magneticType = MagneticType::NONE;
  bool _magneticAllowedOutOfBoundary = true;
  float _itemsMargin = 0;
  float _scrollTime = 1.0f;
  ssize_t _curSelectedIndex = -1;
  ListViewCallback _listViewEventCallback;
};

class PageView : public ListView {
 public:
  enum class EventType { TURNING = 0 };
  using PageViewCallback = std::function<void(Ref*, EventType)>;

  MX_UI_WIDGET(PageView)
  PageView();
  ~PageView() override;
  bool init() override;

  void addPage(Widget* page);
  void insertPage(Widget* page, int index);
  void removePage(Widget* page);
  void removePageAtIndex(ssize_t index);
  void removeAllPages();
  void scrollToPage(ssize_t index);
  void scrollToPage(ssize_t index, float timeInSec);
  void scrollToItem(ssize_t index);
  void scrollToItem(ssize_t index, float timeInSec);
  ssize_t getCurrentPageIndex() const { return _currentPageIndex; }
  // At once; one turning event when the page changes.
  void setCurrentPageIndex(ssize_t index);
  // How near its end a turn may stop; NaN, infinities and negatives are refused (logged).
  void setAutoScrollStopEpsilon(float epsilon);

  void setDirection(Direction direction) override;
  void doLayout() override;
  void addEventListener(const PageViewCallback& callback) { _pageViewEventCallback = callback; }
  using ListView::addEventListener;

  void setIndicatorEnabled(bool enabled);
  bool getIndicatorEnabled() const { return _indicator != nullptr; }
  void setIndicatorPositionAsAnchorPoint(const Vec2& positionAsAnchorPoint);
  const Vec2& getIndicatorPositionAsAnchorPoint() const { return _indicatorPositionAsAnchorPoint; }
  void setIndicatorPosition(const Vec2& position);
  const Vec2& getIndicatorPosition() const { return _indicatorPosition; }
  void setIndicatorSpaceBetweenIndexNodes(float space);
  float getIndicatorSpaceBetweenIndexNodes() const { return _indicatorSpace; }
  void setIndicatorSelectedIndexColor(const Color3B& color);
  const Color3B& getIndicatorSelectedIndexColor() const { return _indicatorSelectedColor; }
  void setIndicatorIndexNodesColor(const Color3B& color);
  const Color3B& getIndicatorIndexNodesColor() const { return _indicatorNodesColor; }
  void setIndicatorIndexNodesScale(float scale);
  float getIndicatorIndexNodesScale() const { return _indicatorNodesScale; }
  void setIndicatorIndexNodesTexture(const std::string& textureName, TextureResType type = TextureResType::LOCAL);
  // The indicator's node (null while disabled), at the indicator's position:
  // it holds one row of dots, one per page in order, and last the mark on
  // the current page's dot; brought up to date with the pages first.
  Node* getIndicator();
  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

  std::string getDescription() const override { return "PageView"; }

 protected:
  void sizeItem(Widget* item) override;
  void onSizeChanged() override;
  void copySpecialProperties(const Widget* model) override;
  void onContainerMoved() override;
  void handleReleaseLogic(Touch* touch) override;
  void onMotionEnded() override;
  void onItemListChanged() override;
  // The indicator follows the pages before it is drawn or read: a change of
  // the page count adds or removes dots at the end, and a change of the
  // current page moves the mark (each costs the same however many pages
  // there are); a change of their look makes them all again.
  void restyleIndicator() { _indicatorRestyle = true; }
  void syncIndicator();
  Vec2 indicatorDotPosition(size_t index) const;
  void announcePage();
  void refreshIndicatorPosition();

  ssize_t _currentPageIndex = -1;
  ssize_t _announcedPageIndex = -1;   // the page the last turning event (or list change) reported
  float _flingThreshold = 500.0f;     // points per second that turn to the next page
  Node* _indicator = nullptr;         // protected child
  RefPtr<Node> _indicatorRow;         // the indicator's child, holding the dots centred on it
  Vector<Node*> _indicatorDots;       // children of the row, one per page in order
  Vector<Node*> _indicatorSpareDots;  // dots of pages that went, out of the row, for pages that come
  RefPtr<Node> _indicatorMark;        // the current page's dot (a child of the row), or null
  float _indicatorStep = 0;           // from one dot's centre to the next
  bool _indicatorRestyle = true;
  Vec2 _indicatorPositionAsAnchorPoint{0.5f, 0.1f};
  Vec2 _indicatorPosition;
  float _indicatorSpace = 23.0f;
  Color3B _indicatorSelectedColor{100, 100, 255};
  Color3B _indicatorNodesColor = Color3B::WHITE;
  float _indicatorNodesScale = 1.0f;
  std::string _indicatorTexture;
  TextureResType _indicatorTextureType = TextureResType::LOCAL;
  PageViewCallback _pageViewEventCallback;
};

}  // namespace ui
}  // namespace mirel2d
