/*
 * Tracks one touch at a time over a layer of items and lays the items out around the layer's
 * origin. onTouchBegan moves _state from WAITING to TRACKING_TOUCH; later moves go through
 * itemForTouch and select, which keep _selectedItem on the item under the touch, and the end or
 * cancel handler returns to WAITING. Touches arrive through the listener that initWithArray
 * creates and onEnter registers. The alignment methods read sizes and child order when called, so
 * they must be called again after items change.
 */
#include "2d/Menu.h"

#include <algorithm>
#include <cmath>

#include "base/Director.h"
#include "base/Log.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerTouch.h"
#include "event/Touch.h"

namespace mirel2d {

namespace {
constexpr float kDefaultPadding = 5;

Size menu_window_size() {
  Director* director = Director::getInstance();
  return director ? director->getWinSize() : Size();
}

// Counts from a value list: numbers, and anything else as its integer form.
std::vector<int> counts_of(const ValueVector& values) {
  std::vector<int> out;
  // A negative count becomes 0: that group takes no item, yet alignInGroups still gives it its
  // padding.
  for (const Value& v : values) out.push_back(std::max(0, v.asInt()));
  return out;
}

// A padding that is no finite number would put every item nowhere.
bool valid_padding(float padding, const char* caller) {
  if (std::isfinite(padding)) return true;
  log("Menu::%s: invalid padding %g", caller, static_cast<double>(padding));
  return false;
}
}  // namespace

Menu* Menu::createWithArray(const Vector<MenuItem*>& items) {
  auto* menu = new Menu();
  if (!menu->initWithArray(items)) {
    // Drops the reference that new created, which destroys the menu whose init failed.
    menu->release();
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

Menu::~Menu() {
  if (_touchListener) {
    if (_eventDispatcher) _eventDispatcher->removeEventListener(_touchListener);
    _touchListener->release();
  }
}

bool Menu::init() { return initWithArray(Vector<MenuItem*>()); }

bool Menu::initWithArray(const Vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  // The field starts out false, so onTouchBegan refuses touches until this has run.
  _enabled = true;
  Size size = menu_window_size();
  // With the anchor point ignored, the menu's own origin sits at its position, the window's
  // centre: a 960x640 window gives (480, 320). The alignment methods spread items around (0, 0)
  // for that reason.
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(size);
  setPosition(size.width / 2, size.height / 2);
  int z = 0;
  for (MenuItem* item : items) {
    // An item that already has a parent cannot be added again. This also drops duplicates in the
    // array, since the first addChild gives the item a parent. Skipped entries use up no z value.
    if (!item || item->getParent()) continue;
    addChild(item, z++);
  }
  _selectedItem = nullptr;
  _state = State::WAITING;
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  // A second init keeps the existing listener instead of replacing it and losing the reference.
  if (!_touchListener) {
    _touchListener = createRetainedTouchListener(this);
  }
  return true;
}

void Menu::onEnter() {
  Layer::onEnter();
  EventDispatcher* dispatcher = getEventDispatcher();
  // The registration check keeps a menu that enters again from being registered twice.
  if (_touchListener && dispatcher && !_touchListener->isRegistered())
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Menu::onExit() {
  // The menu may leave in mid-touch without getting the touch's end. Left in TRACKING_TOUCH, it
  // would refuse each new touch after entering again.
  if (_state == State::TRACKING_TOUCH) {
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = nullptr;
    _state = State::WAITING;
  }
  Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
  // Cleared before the removal, which may free the child. The state stays TRACKING_TOUCH, so the
  // same touch can still move on to another item.
  if (child && child == _selectedItem) _selectedItem = nullptr;
  Layer::removeChild(child, cleanup);
}

// The selected item leaves: the touch tracking it activates nothing.
void Menu::removeAllChildrenWithCleanup(bool cleanup) {
  _selectedItem = nullptr;
  Layer::removeAllChildrenWithCleanup(cleanup);
}

std::vector<MenuItem*> Menu::items() const {
  std::vector<MenuItem*> out;
  for (Node* child : getChildren())
    if (auto* item = dynamic_cast<MenuItem*>(child)) out.push_back(item);
  return out;
}

MenuItem* Menu::itemForTouch(Touch* touch) {
  if (!touch) return nullptr;
  Vec2 location = touch->getLocation();
  std::vector<MenuItem*> all = items();
  // Topmost first: the last child drawn is the one seen.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    MenuItem* item = *it;
    // A hidden or disabled item does not block the touch; the search goes on to the items beneath
    // it.
    if (!item->isVisible() || !item->isEnabled()) continue;
    // Testing in the item's own space accounts for its scale and rotation, so the unscaled content
    // size is the right bound. The edges count as hits: for a 100x40 item, (100, 40) is inside.
    Vec2 local = item->convertToNodeSpace(location);
    const Size& size = item->getContentSize();
    if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) return item;
  }
  return nullptr;
}

void Menu::select(MenuItem* item) {
  // Repeated moves over one item must not call selected() again: MenuItemLabel would save its
  // enlarged scale as the original and grow from 1.2 to 1.44.
  if (item == _selectedItem) return;
  if (_selectedItem) _selectedItem->unselected();
  _selectedItem = item;
  if (_selectedItem) _selectedItem->selected();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
  // Requiring WAITING makes a second touch fail while the first is tracked.
  if (_state != State::WAITING || !_visible || !_enabled) return false;
  for (Node* c = getParent(); c; c = c->getParent())
    if (!c->isVisible()) return false;
  MenuItem* item = itemForTouch(touch);
  if (!item) return false;
  _state = State::TRACKING_TOUCH;
  _selectedItem = nullptr;
  select(item);
  return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
  if (_state != State::TRACKING_TOUCH) return;
  select(itemForTouch(touch));
}

void Menu::onTouchEnded(Touch*, Event*) {
  if (_state != State::TRACKING_TOUCH) return;
  // State and selection are reset before the callback runs, so the callback finds the menu ready
  // for a new touch.
  _state = State::WAITING;
  MenuItem* item = _selectedItem;
  _selectedItem = nullptr;
  if (!item) return;
  // The callback may remove the item or drop the menu itself; both references hold until the last
  // call on each is done.
  retain();
  item->retain();
  item->unselected();
  item->activate();
  item->release();
  release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
  if (_state != State::TRACKING_TOUCH) return;
  if (_selectedItem) _selectedItem->unselected();
  _selectedItem = nullptr;
  _state = State::WAITING;
}

// ---- Alignment: positions relative to the menu's centre.
void Menu::alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }

void Menu::alignItemsVerticallyWithPadding(float padding) {
  if (!valid_padding(padding, "alignItemsVerticallyWithPadding")) return;
  std::vector<MenuItem*> all = items();
  // Starting at -padding cancels the one padding too many that the loop adds. Heights 40 and 20
  // with padding 5 give 65, so y starts at 32.5 and the items are centred at 12.5 and -22.5.
  float height = -padding;
  for (MenuItem* item : all) height += item->getContentSize().height * item->getScaleY() + padding;
  float y = height / 2;
  for (MenuItem* item : all) {
    float h = item->getContentSize().height * item->getScaleY();
    item->setPosition(0, y - h / 2);
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  if (!valid_padding(padding, "alignItemsHorizontallyWithPadding")) return;
  std::vector<MenuItem*> all = items();
  float width = -padding;
  for (MenuItem* item : all) width += item->getContentSize().width * item->getScaleX() + padding;
  float x = -width / 2;
  for (MenuItem* item : all) {
    float w = item->getContentSize().width * item->getScaleX();
    item->setPosition(x + w / 2, 0);
    x += w + padding;
  }
}

void Menu::alignItemsInColumnsWithArray(const ValueVector& rows) { alignInGroups(rows, true); }

void Menu::alignItemsInRowsWithArray(const ValueVector& columns) { alignInGroups(columns, false); }

// Rows stacked from the top, items spread across the window's width; or
// columns from the left, items spread down its height.
void Menu::alignInGroups(const ValueVector& countsValue, bool groupsAreRows) {
  std::vector<int> counts = counts_of(countsValue);
  std::vector<MenuItem*> all = items();
  auto extent = [&](MenuItem* item) {
    const Size& size = item->getContentSize();
    return groupsAreRows ? size.height : size.width;
  };
  std::vector<float> extents;
  size_t next = 0;
  for (int count : counts) {
    float e = 0;
    // next runs on across the groups, so each takes the items after the previous one's. Groups
    // left without items get extent 0.
    for (int k = 0; k < count && next < all.size(); ++k, ++next) e = std::max(e, extent(all[next]));
    extents.push_back(e);
  }
  float total = -kDefaultPadding;
  for (float e : extents) total += e + kDefaultPadding;
  Size win = menu_window_size();
  const float span = groupsAreRows ? win.width : win.height;
  // Rows advance downwards (-1) from the top edge, columns rightwards (+1) from the left edge. The
  // negated sign below makes items run left to right in a row and top to bottom in a column.
  const float direction = groupsAreRows ? -1.0f : 1.0f;
  float edge = -direction * total / 2;
  next = 0;
  for (size_t g = 0; g < counts.size() && next < all.size(); ++g) {
    float along = edge + direction * extents[g] / 2;
    // Dividing by count + 1 leaves equal gaps at both ends: two items across 300 get a step of 100
    // and sit at -50 and 50. Items beyond the sum of the counts keep their old positions.
    float step = span / (float(counts[g]) + 1.0f);  // a count may be INT_MAX
    for (int k = 0; k < counts[g] && next < all.size(); ++k, ++next) {
      float across = -direction * (step * float(k + 1) - span / 2);
      all[next]->setPosition(groupsAreRows ? Vec2(across, along) : Vec2(along, across));
    }
    edge += direction * (extents[g] + kDefaultPadding);
  }
}

}  // namespace mirel2d
