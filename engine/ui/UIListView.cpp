/*
 * Keeps an ordered list of widgets, _items, beside the children of a scrolling container and
 * places them in a column or a row. Changing the items, gravity or margins just marks the list;
 * doLayout later sizes the items, fits the container to them and places them. Queries, jumps and
 * scrolls to an item run a due pass first, since they read positions. Snapping builds on those
 * queries: it looks for the item nearest a magnetic point and scrolls, or bends a glide, to it.
 * _items and _curSelectedIndex have to change together whenever an item comes or goes.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/Log.h"
#include "base/ScriptRefs.h"
#include "ui/UIScrollView.h"

namespace mirel2d {
namespace ui {

ListView::ListView() = default;

// Gives back the reference the list holds on its item model.
ListView::~ListView() {
  if (_model) _model->release();
}

bool ListView::init() { return ScrollView::init(); }

// Any other direction is refused and the old one stays: the layout and the snapping treat whatever
// is not vertical as horizontal.
void ListView::setDirection(Direction direction) {
  if (direction != Direction::VERTICAL && direction != Direction::HORIZONTAL) {
    log("ListView::setDirection: a list scrolls vertically or horizontally only (%d ignored)",
        static_cast<int>(direction));
    return;
  }
  ScrollView::setDirection(direction);
  requestDoLayout();
}

// --- items ---

void ListView::setItemModel(Widget* model) { holdRef(this, _model, model); }

void ListView::pushBackDefaultItem() { insertDefaultItem(static_cast<ssize_t>(_items.size())); }

void ListView::insertDefaultItem(ssize_t index) {
  if (!_model) {
    log("ListView: no item model to make a default item from");
    return;
  }
  // An index equal to the item count is valid and appends.
  if (index < 0 || static_cast<size_t>(index) > _items.size()) {
    log("ListView::insertDefaultItem: index %ld out of range (0 to %zu)", static_cast<long>(index), _items.size());
    return;
  }
  Widget* item = _model->clone();
  if (item) insertCustomItem(item, index);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<ssize_t>(_items.size())); }

void ListView::insertCustomItem(Widget* item, ssize_t index) {
  if (!item) {
    log("ListView: a null item is not added");
    return;
  }
  if (index < 0 || static_cast<size_t>(index) > _items.size()) {
    log("ListView::insertCustomItem: index %ld out of range (0 to %zu)", static_cast<long>(index), _items.size());
    return;
  }
  // A widget can have one parent and one place in _items, so one that is already listed or
  // parented is refused before anything changes.
  if (_items.contains(item) || item->getParent()) {
    log("ListView: the item already has a parent");
    return;
  }
  // Listed before it joins the tree: if the base call comes back through an addChild of this
  // class, adoptAddedChild finds the item and does not append it again.
  _items.insert(static_cast<size_t>(index), item);
  // The selection stays on the same widget: with item 2 selected, an insertion at 1 makes it 3. No
  // selection (-1) is below any valid index and stays.
  if (_curSelectedIndex >= index) ++_curSelectedIndex;
  ScrollView::addChild(item);
  onItemListChanged();
}

void ListView::removeLastItem() {
  if (_items.empty()) return;
  removeItem(static_cast<ssize_t>(_items.size()) - 1);
}

void ListView::removeItem(ssize_t index) {
  Widget* item = getItem(index);
  if (!item) {
    log("ListView::removeItem: index %ld out of range (%zu items)", static_cast<long>(index), _items.size());
    return;
  }
  removeChild(item, true);
}

void ListView::removeAllItems() { removeAllChildren(); }

void ListView::addChild(Node* child, int localZOrder) {
  ScrollView::addChild(child, localZOrder);
  adoptAddedChild(child);
}
void ListView::addChild(Node* child, int localZOrder, int tag) {
  ScrollView::addChild(child, localZOrder, tag);
  adoptAddedChild(child);
}
void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
  ScrollView::addChild(child, localZOrder, name);
  adoptAddedChild(child);
}

// Makes an item of a child added through the general addChild calls. It has to be a widget that
// really landed in the inner container and is not listed yet; it goes to the end of the list
// whatever its z order.
void ListView::adoptAddedChild(Node* child) {
  auto* w = dynamic_cast<Widget*>(child);
  if (!w || w->getParent() != _innerContainer || _items.contains(w)) return;
  _items.pushBack(w);
  onItemListChanged();
}

void ListView::removeChild(Node* child, bool cleanup) {
  auto* item = dynamic_cast<Widget*>(child);
  // Looked up before anything is removed, as both the selection and the erasure need the old
  // index; -1 means the child is not an item and is left to the base class.
  const ssize_t index = getIndex(item);
  // Erasing the item and taking it out of the tree may drop its last references, so this one keeps
  // it valid until the method ends.
  RefPtr<Node> keep(child);
  if (index >= 0) {
    if (_curSelectedIndex == index) {
      _curSelectedIndex = -1;
    } else if (_curSelectedIndex > index) {
      // Removing item 1 while item 3 is selected moves the selection to 2, the same widget;
      // removing the selected item itself clears it.
      --_curSelectedIndex;
    }
    _items.erase(static_cast<size_t>(index));
  }
  ScrollView::removeChild(child, cleanup);
  if (index >= 0) onItemListChanged();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
  // The tree is emptied while _items still holds the items, so they outlive the base class's walk
  // over them.
  ScrollView::removeAllChildrenWithCleanup(cleanup);
  _items.clear();
  _curSelectedIndex = -1;
  onItemListChanged();
}

Widget* ListView::getItem(ssize_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= _items.size()) return nullptr;
  return _items.at(static_cast<size_t>(index));
}

ssize_t ListView::getIndex(Widget* item) const {
  if (!item) return -1;
  // From the end: the last item is the one most often taken away.
  const auto& data = _items.data();
  auto it = std::find(data.rbegin(), data.rend(), item);
  // A reverse iterator's distance to rend is the index plus one: of 5 items, the last is 5 away
  // and gives 4, the first is 1 away and gives 0.
  return it == data.rend() ? -1 : static_cast<ssize_t>(data.rend() - it) - 1;
}

// Just a mark, so adding many items in a row costs one pass rather than one for each.
void ListView::onItemListChanged() { requestDoLayout(); }

void ListView::setGravity(Gravity gravity) {
  _gravity = gravity;
  requestDoLayout();
}

void ListView::setItemsMargin(float margin) {
  // An infinite or NaN gap would spread through the cursor to the items' positions. Negative gaps
  // are accepted and make items overlap.
  if (!std::isfinite(margin)) return;
  _itemsMargin = margin;
  requestDoLayout();
}

void ListView::setCurSelectedIndex(int index) {
  // -1 is refused as well, so this cannot clear the selection. No selection event is sent.
  if (!getItem(index)) {
    log("ListView::setCurSelectedIndex: index %d out of range (%zu items)", index, _items.size());
    return;
  }
  _curSelectedIndex = index;
}

// --- layout ---

void ListView::ensureContentLaidOut() {
  // A marked list is laid out now instead of before the next visit, so a caller that adds an item
  // and asks for its place at once gets the final one.
  if (!isLayoutDirty()) return;
  // The pass calls listeners, which may let go of the list: the query or
  // move that asked goes on with it, and the item it returns lives with it,
  // until the frame's pool lets go.
  retain();
  autorelease();
  doLayout();
}

void ListView::onSizeChanged() {
  ScrollView::onSizeChanged();
  // The width of a column, or the height of a row, follows the view, and so do the items' places
  // across it.
  requestDoLayout();
}

namespace {

using LinearGravity = LinearLayoutParameter::LinearGravity;

// The list's gravity as an item's gravity across its direction.
LinearGravity across_gravity(ListView::Gravity gravity, bool vertical) {
  using G = ListView::Gravity;
  // A gravity meant for the other direction falls back to the default: BOTTOM on a vertical list
  // gives LEFT.
  if (vertical) {
    return gravity == G::RIGHT               ? LinearGravity::RIGHT
           : gravity == G::CENTER_HORIZONTAL ? LinearGravity::CENTER_HORIZONTAL
                                             : LinearGravity::LEFT;
  }
  return gravity == G::BOTTOM            ? LinearGravity::BOTTOM
         : gravity == G::CENTER_VERTICAL ? LinearGravity::CENTER_VERTICAL
                                         : LinearGravity::TOP;
}

bool places_across(LinearGravity gravity, bool vertical) {
  if (vertical)
    return gravity == LinearGravity::LEFT || gravity == LinearGravity::RIGHT ||
           gravity == LinearGravity::CENTER_HORIZONTAL;
  return gravity == LinearGravity::TOP || gravity == LinearGravity::BOTTOM || gravity == LinearGravity::CENTER_VERTICAL;
}

// An item's place as its linear parameter asks (margins, and its gravity
// where it places it across the list), else by the list's gravity.
struct ItemPlacement {
  Margin margin;
  LinearGravity gravity;
  ItemPlacement(const Widget* item, LinearGravity listGravity, bool vertical) : gravity(listGravity) {
    // Without a linear parameter the margins stay 0. A gravity that does not act across the list
    // is ignored while the margins still count: BOTTOM in a vertical list keeps the list's own
    // gravity.
    if (const auto* p = dynamic_cast<const LinearLayoutParameter*>(item->getLayoutParameter())) {
      margin = p->getMargin();
      if (places_across(p->getGravity(), vertical)) gravity = p->getGravity();
    }
  }
};

}  // namespace

void ListView::doLayout() {
  // Listeners called during the pass may release the list; this reference lets the pass finish on
  // a live object.
  RefPtr<ListView> keep(this);
  // The list's own children are its items, in the container: the layout pass marks it clean.
  Layout::doLayout();
  if (!_innerContainer) return;
  // The pass places the items of its start. Sizing a page and moving the
  // content call listeners, which may add or remove items: those it adds are
  // placed by the next pass (adding one marks the list again).
  const Vector<Widget*> items = _items;
  const bool vertical = _direction == Direction::VERTICAL;
  // All items get their size before any is measured, as the total below reads their content sizes.
  for (Widget* item : items) sizeItem(item);
  const LinearGravity listGravity = across_gravity(_gravity, vertical);
  std::vector<ItemPlacement> placements;
  placements.reserve(items.size());
  // The content fits the items, their margins and the margins between them, never less than the view.
  double total = 0;
  for (Widget* item : items) {
    placements.emplace_back(item, listGravity, vertical);
    const Margin& m = placements.back().margin;
    // Summed in double so that a long list does not lose small extents to float rounding.
    total += vertical ? static_cast<double>(item->getContentSize().height) + m.top + m.bottom
                      : static_cast<double>(item->getContentSize().width) + m.left + m.right;
  }
  // Gaps lie between items, so there is one fewer than items. Three items 40 high with margins of
  // 5 above and below and a gap of 10 need 3 * 50 + 2 * 10 = 170.
  if (items.size() > 1) total += static_cast<double>(_itemsMargin) * static_cast<double>(items.size() - 1);
  // Large negative margins could push the total below 0, and a huge one would not fit a float;
  // both are cut to the range.
  const float extent = static_cast<float>(std::min<double>(std::max(total, 0.0), std::numeric_limits<float>::max()));
  setInnerContainerSize(vertical ? Size(_contentSize.width, extent) : Size(extent, _contentSize.height));
  // Read back rather than reused, since the container may be larger than asked: when 170 of
  // content sits in a view of 300, the column has to start at 300 to be at the top.
  const Size inner = getInnerContainerSize();
  // Vertical: from the top down; horizontal: from the left.
  float cursor = vertical ? inner.height : 0.0f;
  // In a container 170 high, the three items of 40 start at cursor 170: the first spans 165 to 125
  // and leaves the cursor at 120, the gap takes it to 110, and the last spans 45 to 5. Placements
  // are matched by index, which holds because items is the copy they were built from.
  for (size_t i = 0; i < items.size(); ++i) {
    Widget* item = items.at(i);
    const ItemPlacement& place = placements[i];
    item->setPosition(placeLinearChild(vertical, inner, item->getContentSize(), item->getAnchorPoint(), place.margin,
                                       place.gravity, &cursor));
    cursor += vertical ? -_itemsMargin : _itemsMargin;
  }
}

// --- queries ---

Vec2 ListView::calculateItemPositionWithAnchor(Widget* item, const Vec2& itemAnchorPoint) const {
  // Works from the item's edges, so its own anchor has no effect. In container coordinates, an
  // item with its left at 20, bottom at 50 and size 100 by 40 gives (70, 90) for the anchor (0.5,
  // 1). The item must not be null and must already be placed.
  const Size& size = item->getContentSize();
  return Vec2(item->getLeftBoundary() + size.width * itemAnchorPoint.x,
              item->getBottomBoundary() + size.height * itemAnchorPoint.y);
}

Vec2 ListView::calculateItemDestination(const Vec2& positionRatioInView, Widget* item,
                                        const Vec2& itemAnchorPoint) const {
  const Vec2 inView(_contentSize.width * positionRatioInView.x, _contentSize.height * positionRatioInView.y);
  // This is the container position that brings the item's point to the asked point of the view.
  // For a view 200 high, ratio 1 and an item point at 500: -(500 - 200) = -300, and 500 - 300 is
  // the view's top. It may lie outside the scroll boundary, so callers limit it where needed.
  return -(calculateItemPositionWithAnchor(item, itemAnchorPoint) - inView);
}

Widget* ListView::getClosestItemToPosition(const Vec2& targetPosition, const Vec2& itemAnchorPoint) {
  ensureContentLaidOut();
  Widget* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Widget* item : _items) {
    const float d = calculateItemPositionWithAnchor(item, itemAnchorPoint).distance(targetPosition);
    // The strict comparison gives a tie to the item with the lower index. An empty list returns
    // null.
    if (d < bestDistance) {
      bestDistance = d;
      best = item;
    }
  }
  return best;
}

Widget* ListView::getClosestItemToPositionInCurrentView(const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
  ensureContentLaidOut();
  // The container's position is negated to turn a view point into a container point: at y -300
  // with a view 200 high, the middle is 300 + 100 = 400. It is read after the pass, which can
  // resize the content.
  Vec2 target = -getInnerContainerPosition();
  target.x += _contentSize.width * positionRatioInView.x;
  target.y += _contentSize.height * positionRatioInView.y;
  return getClosestItemToPosition(target, itemAnchorPoint);
}

Widget* ListView::getCenterItemInCurrentView() {
  return getClosestItemToPositionInCurrentView(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
}

namespace {
// The item whose middle is closest to a point on the view's edge, for lists of that direction.
Widget* item_at_view_edge(ListView* list, ScrollView::Direction needed, const Vec2& ratio) {
  if (list->getDirection() != needed) return nullptr;
  return list->getClosestItemToPositionInCurrentView(ratio, Vec2(0.5f, 0.5f));
}
}  // namespace

// Null for an empty list and for a vertical one. Distance is taken to the items' middles, not to
// their near edges.
Widget* ListView::getLeftmostItemInCurrentView() {
  return item_at_view_edge(this, Direction::HORIZONTAL, Vec2(0, 0.5f));
}
Widget* ListView::getRightmostItemInCurrentView() {
  return item_at_view_edge(this, Direction::HORIZONTAL, Vec2(1, 0.5f));
}
Widget* ListView::getTopmostItemInCurrentView() { return item_at_view_edge(this, Direction::VERTICAL, Vec2(0.5f, 1)); }
Widget* ListView::getBottommostItemInCurrentView() {
  return item_at_view_edge(this, Direction::VERTICAL, Vec2(0.5f, 0));
}

// Jumps read the content's size: the items are placed first.
#define MX_LIST_JUMP(name, Params, Args) \
  void ListView::name Params {           \
    ensureContentLaidOut();              \
    ScrollView::name Args;               \
  }
// The generated methods call ScrollView's version by its qualified name; an unqualified call would
// run the wrapper again without end.
MX_LIST_JUMP(jumpToBottom, (), ())
MX_LIST_JUMP(jumpToTop, (), ())
MX_LIST_JUMP(jumpToLeft, (), ())
MX_LIST_JUMP(jumpToRight, (), ())
MX_LIST_JUMP(jumpToTopLeft, (), ())
MX_LIST_JUMP(jumpToTopRight, (), ())
MX_LIST_JUMP(jumpToBottomLeft, (), ())
MX_LIST_JUMP(jumpToBottomRight, (), ())
MX_LIST_JUMP(jumpToPercentVertical, (float percent), (percent))
MX_LIST_JUMP(jumpToPercentHorizontal, (float percent), (percent))
MX_LIST_JUMP(jumpToPercentBothDirection, (const Vec2& percent), (percent))
#undef MX_LIST_JUMP

// The item is looked up after the layout pass: the listeners that pass calls
// may remove items (and free them).

void ListView::jumpToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
  ensureContentLaidOut();
  Widget* item = getItem(itemIndex);
  if (!item) {
    log("ListView::jumpToItem: index %ld out of range (%zu items)", static_cast<long>(itemIndex), _items.size());
    return;
  }
  jumpToDestination(calculateItemDestination(positionRatioInView, item, itemAnchorPoint));
}

void ListView::scrollToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
  scrollToItem(itemIndex, positionRatioInView, itemAnchorPoint, _scrollTime);
}

void ListView::scrollToItem(ssize_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint,
                            float timeInSec) {
  ensureContentLaidOut();
  Widget* item = getItem(itemIndex);
  if (!item) {
    log("ListView::scrollToItem: index %ld out of range (%zu items)", static_cast<long>(itemIndex), _items.size());
    return;
  }
  Vec2 destination = calculateItemDestination(positionRatioInView, item, itemAnchorPoint);
  // Without bouncing, the target is pulled back to the boundary. The check takes a displacement
  // from the current position, not a position, hence the subtraction.
  if (!_bounceEnabled) destination += getHowMuchOutOfBoundary(destination - getInnerContainerPosition());
  startAutoScrollToDestination(destination, timeInSec, true);
}

// --- magnetic snapping ---

Vec2 ListView::magneticAnchorPoint() const {
  // The point serves both as a ratio in the view and as an anchor in the item, so TOP brings an
  // item's top to the view's top. BOTH_END lines up the starting end, and a side across the list,
  // such as LEFT in a vertical one, leaves 0.5 along it: the middle.
  const bool vertical = _direction == Direction::VERTICAL;
  switch (_magneticType) {
    case MagneticType::BOTH_END:
      return vertical ? Vec2(0.5f, 1) : Vec2(0, 0.5f);
    case MagneticType::LEFT:
      return Vec2(0, 0.5f);
    case MagneticType::RIGHT:
      return Vec2(1, 0.5f);
    case MagneticType::TOP:
      return Vec2(0.5f, 1);
    case MagneticType::BOTTOM:
      return Vec2(0.5f, 0);
    default:
      return Vec2(0.5f, 0.5f);
  }
}

void ListView::startMagneticScroll() {
  if (_items.empty() || _magneticType == MagneticType::NONE) return;
  const Vec2 anchor = magneticAnchorPoint();
  Widget* target = getClosestItemToPositionInCurrentView(anchor, anchor);
  if (!target) return;
  Vec2 destination = calculateItemDestination(anchor, target, anchor);
  // Snapping past the boundary needs both the magnetic permission and bouncing; otherwise the
  // first or last items stop where the content ends.
  if (!_magneticAllowedOutOfBoundary || !_bounceEnabled)
    destination += getHowMuchOutOfBoundary(destination - getInnerContainerPosition());
  const Vec2 delta = flattenVectorByDirection(destination - getInnerContainerPosition());
  // Without this threshold, a snap that has arrived could start another one each time a motion
  // ends.
  if (delta.length() < 0.5f) return;  // already in place
  startAutoScrollToDestination(destination, _scrollTime, true);
}

void ListView::onMotionEnded() { startMagneticScroll(); }

void ListView::startAttenuatingAutoScroll(const Vec2& delta, const Vec2& initialVelocity) {
  Vec2 adjusted = flattenVectorByDirection(delta);
  // A glide that ends inside the boundary ends on an item's magnetic point.
  if (!_items.empty() && _magneticType != MagneticType::NONE && getHowMuchOutOfBoundary(adjusted) == Vec2::ZERO) {
    const Vec2 anchor = magneticAnchorPoint();
    Vec2 magnetic = -getInnerContainerPosition();
    magnetic.x += _contentSize.width * anchor.x;
    magnetic.y += _contentSize.height * anchor.y;
    // The point of the content that the glide brings under the view's magnetic point.
    const Vec2 landing = magnetic - adjusted;
    // Say the view is 200 high, the container at y -300, the point TOP and the glide +80. The
    // magnetic point is 300 + 200 = 500 and the landing 420; if the nearest item top is at 410,
    // the glide becomes 90, which puts that top exactly at the view's top.
    if (Widget* target = getClosestItemToPosition(landing, anchor))
      adjusted = flattenVectorByDirection(magnetic - calculateItemPositionWithAnchor(target, anchor));
  }
  ScrollView::startAttenuatingAutoScroll(adjusted, initialVelocity);
}

// --- selection ---

void ListView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  // The base class and the selection callback may both run code that releases the list.
  RefPtr<ListView> keep(this);
  ScrollView::interceptTouchEvent(event, sender, touch);
  if (!_touchEnabled || !sender || event == TouchEventType::MOVED || event == TouchEventType::CANCELED) return;
  // The item is the child of the container that holds the sender.
  Node* node = sender;
  while (node && node->getParent() != _innerContainer) node = node->getParent();
  // If the climb finds no child of the container, node is null, the cast gives null and the index
  // is -1, so touches outside the items select nothing.
  const ssize_t index = getIndex(dynamic_cast<Widget*>(node));
  // The sender must still be highlighted, on release too, so a touch that has lost its highlight
  // does not select.
  if (index < 0 || !sender->isHighlighted()) return;
  // Stored before the event so that the callback can read the new selection from the list.
  _curSelectedIndex = index;
  selectedItemEvent(event);
}

void ListView::selectedItemEvent(TouchEventType event) {
  if (!_listViewEventCallback) return;
  // A callback may set another one on the list while it runs; calling a copy keeps the running
  // function alive.
  ListViewCallback callback = _listViewEventCallback;
  callback(this, event == TouchEventType::BEGAN ? EventType::ON_SELECTED_ITEM_START : EventType::ON_SELECTED_ITEM_END);
}

void ListView::copySpecialProperties(const Widget* model) {
  ScrollView::copySpecialProperties(model);
  auto* list = dynamic_cast<const ListView*>(model);
  if (!list) return;
  // The copy shares the same item model by reference rather than cloning it. The selected index is
  // not taken over here.
  setItemModel(list->_model);
  setItemsMargin(list->_itemsMargin);
  setGravity(list->_gravity);
  setMagneticType(list->_magneticType);
  setMagneticAllowedOutOfBoundary(list->_magneticAllowedOutOfBoundary);
  setScrollDuration(list->_scrollTime);
  _listViewEventCallback = list->_listViewEventCallback;
}

void ListView::copyContentChildren(const ScrollView* model) {
  auto* list = dynamic_cast<const ListView*>(model);
  if (!list) return ScrollView::copyContentChildren(model);
  // Cloning calls copied listeners: a held copy of the model's items.
  const Vector<Widget*> items = list->_items;
  for (Widget* item : items) {
    // Goes through pushBackCustomItem so that each copy is both listed and parented, in the
    // model's order. An item whose clone is null is left out, and later copies move up one index.
    if (Widget* copy = item->clone()) pushBackCustomItem(copy);
  }
}

}  // namespace ui
}  // namespace mirel2d
