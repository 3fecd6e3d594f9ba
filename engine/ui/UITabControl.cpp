/*
 * Implements a tabbed panel: a control keeps an ordered list of header and container pairs and
 * shows the container of the selected pair. A released header hands itself to its control, which
 * looks up the index and runs select(); that updates state, zoom and visibility before the
 * listener is told. Changes to the tabs, dock place, header size or control size go through
 * relayout(), which works out places from list indices. Listeners and layout can re-enter and
 * change the list, so an index is looked up again after such calls instead of being trusted.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "2d/Label.h"
#include "base/Log.h"
#include "ui/UIControls.h"
#include "ui/UILayout.h"

namespace mirel2d {
namespace ui {

// ---------------------------------------------------------------------------
// TabHeader

TabHeader* TabHeader::create(const std::string& titleStr, const std::string& backGround, const std::string& cross,
                             TextureResType type) {
  return create(titleStr, backGround, "", cross, "", "", type);
}

TabHeader* TabHeader::create(const std::string& titleStr, const std::string& backGround,
                             const std::string& backGroundSelected, const std::string& cross,
                             const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
                             TextureResType type) {
  return createAutoreleased<TabHeader>([&](TabHeader* h) {
    // The title is set after init has succeeded, because setTitleText() does nothing while there
    // is no label.
    if (!h->init(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, type)) return false;
    h->setTitleText(titleStr);
    return true;
  });
}

bool TabHeader::init() {
  if (!AbstractCheckButton::init()) return false;
  _titleRenderer =
      Label::createWithSystemFont("", _fontName, _fontSize, Size(), TextHAlignment::CENTER, TextVAlignment::CENTER);
  addProtectedChild(_titleRenderer, 0);
  return true;
}

int TabHeader::getIndexInTabControl() const { return _tabControl ? _tabControl->indexOfTabHeader(this) : -1; }

void TabHeader::setTitleText(const std::string& text) {
  if (!_titleRenderer) return;
  _titleRenderer->setString(text);
  onSizeChanged();
}

std::string TabHeader::getTitleText() const { return _titleRenderer ? _titleRenderer->getString() : std::string(); }

// The name is stored even without a label, and init() then builds the label with it. The font size
// works the same way, while a colour or title set that early is dropped.
void TabHeader::setTitleFontName(const std::string& name) {
  _fontName = name;
  if (_titleRenderer) _titleRenderer->setSystemFontName(name);
}

void TabHeader::setTitleFontSize(float size) {
  _fontSize = size;
  if (_titleRenderer) _titleRenderer->setSystemFontSize(size);
}

void TabHeader::setTitleColor(const Color4B& color) {
  if (_titleRenderer) _titleRenderer->setTextColor(color);
}

const Color4B& TabHeader::getTitleColor() const {
  return _titleRenderer ? _titleRenderer->getTextColor() : Color4B::WHITE;
}

void TabHeader::onSizeChanged() {
  AbstractCheckButton::onSizeChanged();
  if (_titleRenderer) _titleRenderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
}

// Releasing the header of the tab already selected also comes here; select() then only marks the
// header selected again and the listener hears nothing.
void TabHeader::releaseUpEvent() {
  if (_tabControl) _tabControl->setSelectTab(this);
}

// ---------------------------------------------------------------------------
// TabControl

TabControl::~TabControl() {
  // A header held elsewhere can outlive the control, so its back pointer is cleared before the
  // list's own references are dropped.
  for (TabItem& item : _tabItems) {
    item.header->_tabControl = nullptr;
    item.header->release();
    item.container->release();
  }
}

void TabControl::insertTab(int index, TabHeader* header, Layout* container) {
  if (!header || !container) {
    log("TabControl::insertTab: a tab needs a header and a container");
    return;
  }
  if (header->_tabControl && header->_tabControl != this) {
    // Its old control tells its listener of the new selection, which may do anything with the header.
    RefPtr<TabHeader> keep(header);
    // The container may be the one paired with this header in the old control, where removeTab()
    // releases it too.
    RefPtr<Layout> keepContainer(container);
    header->_tabControl->removeTab(header->getIndexInTabControl());
  }
  // This runs after the move above because the old control's listener may already have put the
  // header into this control or another one.
  if (indexOfTabHeader(header) >= 0 || header->_tabControl) {
    log("TabControl::insertTab: the header is already a tab of a control");
    return;
  }
  const int count = static_cast<int>(_tabItems.size());
  // Out-of-range positions are clamped: with three tabs, -2 inserts at 0 and 9 appends at 3.
  index = index < 0 ? 0 : (index > count ? count : index);
  // The list holds its own reference to both nodes, apart from the child list; removeTab() or the
  // destructor gives it back.
  header->retain();
  container->retain();
  _tabItems.insert(_tabItems.begin() + index, TabItem{header, container});
  header->_tabControl = this;
  header->setSelected(false);
  container->setVisible(false);
  addProtectedChild(container, 0);
  addProtectedChild(header, 1);
  // Keeps the same tab selected: with tab 1 selected, an insert at 0 or 1 makes it 2, and an
  // insert at 2 leaves it alone. With no selection, -1 is below every index and stays.
  if (_selectedIndex >= index) ++_selectedIndex;
  relayout();
  // Placing the tabs may run script that removes tabs (this one too): the
  // first tab is selected where it is now, if it is still here.
  const int at = indexOfTabHeader(header);
  if (_selectedIndex < 0 && at >= 0) select(at, false);
}

void TabControl::removeTab(int index) {
  if (index < 0 || static_cast<size_t>(index) >= _tabItems.size()) {
    log("TabControl::removeTab: no tab %d", index);
    return;
  }
  // The listener called through select() may drop the last outside reference, and relayout() still
  // has to run afterwards.
  RefPtr<TabControl> keep(this);
  TabItem item = _tabItems[static_cast<size_t>(index)];
  _tabItems.erase(_tabItems.begin() + index);
  item.header->_tabControl = nullptr;
  item.header->setScale(1.0f);
  removeProtectedChild(item.header);
  removeProtectedChild(item.container);
  item.header->release();
  item.container->release();
  if (_selectedIndex == index) {
    // Without this reset, removing selected tab 0 would select index 0 again, and select() would
    // return early without showing the tab that moved into its place. Otherwise the left neighbour
    // takes over: removing selected tab 2 selects tab 1.
    _selectedIndex = -1;
    if (!_tabItems.empty()) select(index > 0 ? index - 1 : 0, true);
  } else if (_selectedIndex > index) {
    // The same tab stays selected under a lower index, so no event is sent.
    --_selectedIndex;
  }
  relayout();
}

TabHeader* TabControl::getTabHeader(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _tabItems.size()) {
    log("TabControl::getTabHeader: no tab %d", index);
    return nullptr;
  }
  return _tabItems[static_cast<size_t>(index)].header;
}

Layout* TabControl::getTabContainer(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _tabItems.size()) {
    log("TabControl::getTabContainer: no tab %d", index);
    return nullptr;
  }
  return _tabItems[static_cast<size_t>(index)].container;
}

int TabControl::indexOfTabHeader(const TabHeader* header) const {
  for (size_t i = 0; i < _tabItems.size(); ++i)
    if (_tabItems[i].header == header) return static_cast<int>(i);
  return -1;
}

void TabControl::setSelectTab(int index) {
  if (index < 0 || static_cast<size_t>(index) >= _tabItems.size()) {
    log("TabControl::setSelectTab: no tab %d", index);
    return;
  }
  select(index, true);
}

void TabControl::setSelectTab(TabHeader* header) {
  const int index = indexOfTabHeader(header);
  if (index < 0) {
    log("TabControl::setSelectTab: the header is not a tab of this control");
    return;
  }
  select(index, true);
}

void TabControl::select(int index, bool fire) {
  if (index == _selectedIndex) {
    if (index >= 0) _tabItems[static_cast<size_t>(index)].header->setSelected(true);
    return;
  }
  RefPtr<TabControl> keep(this);
  // Set before the listener runs, so a nested call sees the new selection.
  _selectedIndex = index;
  for (size_t i = 0; i < _tabItems.size(); ++i) {
    const bool selected = static_cast<int>(i) == index;
    _tabItems[i].header->setSelected(selected);
    // The zoom is added to the normal scale: 0.1 gives the selected header a scale of 1.1.
    _tabItems[i].header->setScale(selected ? 1.0f + _currentHeaderZoom : 1.0f);
    _tabItems[i].container->setVisible(selected);
  }
  if (!fire) return;
  // A copy: the listener may replace or clear itself.
  if (const TabControlCallback changed = _tabChangedCallback) changed(index, EventType::SELECT_CHANGED);
}

void TabControl::setHeaderDockPlace(Dock dock) {
  _headerDockPlace = dock;
  relayout();
}

// A header size that is not a finite number is refused: the tabs keep theirs.
void TabControl::setHeaderWidth(float width) {
  if (!std::isfinite(width)) return;
  _headerWidth = width;
  relayout();
}

void TabControl::setHeaderHeight(float height) {
  if (!std::isfinite(height)) return;
  _headerHeight = height;
  relayout();
}

int TabControl::getHeaderHeight() const {
  // Converting a float outside the range of int is undefined, so the value is clamped first, in
  // double because float cannot hold the largest int exactly. The fraction is cut off: 45.9
  // returns 45.
  constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(static_cast<double>(_headerHeight), kLow, kHigh));
}

void TabControl::setHeaderSelectedZoom(float zoom) {
  _currentHeaderZoom = zoom;
  if (TabHeader* h = _selectedIndex >= 0 ? _tabItems[static_cast<size_t>(_selectedIndex)].header : nullptr)
    h->setScale(1.0f + zoom);
}

void TabControl::ignoreHeadersTextureSize(bool ignore) {
  _ignoreHeaderTextureSize = ignore;
  relayout();
}

void TabControl::onSizeChanged() {
  Widget::onSizeChanged();
  relayout();
}

// The header strip takes hh off the height or hw off the width. For a 400 by 300 control with hh
// 50, TOP gives a 400 by 250 container at (0, 0), and BOTTOM gives the same size at (0, 50).
void TabControl::relayout() {
  const float W = _contentSize.width, H = _contentSize.height;
  const float hw = _headerWidth, hh = _headerHeight;
  Vec2 containerOrigin;
  Size containerSize(W, H);
  switch (_headerDockPlace) {
    case Dock::TOP:
      containerSize.height = H - hh;
      break;
    case Dock::BOTTOM:
      containerOrigin.y = hh;
      containerSize.height = H - hh;
      break;
    case Dock::LEFT:
      containerOrigin.x = hw;
      containerSize.width = W - hw;
      break;
    case Dock::RIGHT:
      containerSize.width = W - hw;
      break;
  }
  // Sizing a container may run script (a scroll view's listener inside it)
  // that adds or removes tabs: the tabs of the start are placed, held, and
  // those still here at their turn.
  struct Held {
    RefPtr<TabHeader> header;
    RefPtr<Layout> container;
  };
  std::vector<Held> tabs;
  tabs.reserve(_tabItems.size());
  for (const TabItem& item : _tabItems) tabs.push_back({item.header, item.container});
  for (size_t i = 0; i < tabs.size(); ++i) {
    TabHeader* header = tabs[i].header.get();
    if (_ignoreHeaderTextureSize && indexOfTabHeader(header) >= 0) {
      header->ignoreContentAdaptWithSize(false);
      header->setContentSize(Size(hw, hh));
    }
    // Looked up only now, since sizing the header may have changed the list; a tab that has gone
    // is skipped.
    const int index = indexOfTabHeader(header);
    if (index < 0) continue;
    // The half step lands on the centre of a slot: with hw 100, index 2 is centred at x 250.
    const float step = static_cast<float>(index) + 0.5f;
    Vec2 at;
    switch (_headerDockPlace) {
      case Dock::TOP:
        at = Vec2(hw * step, H - hh / 2);
        break;
      case Dock::BOTTOM:
        at = Vec2(hw * step, hh / 2);
        break;
      case Dock::LEFT:
        // Side tabs run downwards from the top edge: with H 300 and hh 50, index 0 sits at y 275
        // and index 1 at 225.
        at = Vec2(hw / 2, H - hh * step);
        break;
      case Dock::RIGHT:
        at = Vec2(W - hw / 2, H - hh * step);
        break;
    }
    // The position is a centre, so the zoom of the selected header grows evenly to all sides.
    header->setAnchorPoint(Vec2(0.5f, 0.5f));
    header->setPosition(at);
    Layout* container = tabs[i].container.get();
    container->setAnchorPoint(Vec2());
    container->setPosition(containerOrigin);
    container->ignoreContentAdaptWithSize(false);
    // A header strip larger than the control would give a negative size, such as 40 - 50 = -10,
    // which becomes 0.
    container->setContentSize(
        Size(containerSize.width > 0 ? containerSize.width : 0, containerSize.height > 0 ? containerSize.height : 0));
  }
}

}  // namespace ui
}  // namespace mirel2d
