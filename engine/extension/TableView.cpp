#include "extension/TableView.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "event/Touch.h"

namespace mirel2d {
namespace extension {

TableViewCell* TableViewCell::create() {
  auto* cell = new TableViewCell();
  if (!cell->init()) {
    cell->release();
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& size, Node* container) {
  auto* table = new TableView();
  table->setDataSource(dataSource);
  if (!table->initWithViewSize(size, container)) {
    table->release();
    return nullptr;
  }
  table->autorelease();
  table->_updateCellPositions();
  table->_updateContentSize();
  return table;
}

TableView::TableView() = default;
TableView::~TableView() {
  // What the user object holds may point back at this table: it goes first.
  setUserObject(nullptr);
}

bool TableView::initWithViewSize(const Size& size, Node* container) {
  if (!ScrollView::initWithViewSize(size, container)) return false;
  _cellsUsed.clear();
  _cellsFreed.clear();
  _indices.clear();
  _tableViewDelegate = nullptr;
  _fillOrder = VerticalFillOrder::BOTTOM_UP;
  _touchedCell.reset();
  // The table follows its own scrolling; its delegate hears it from here.
  ScrollView::setDelegate(this);
  return true;
}

namespace {
// More rows than any table shows; a count past it (a data source's mistake)
// would only exhaust memory on the row positions.
constexpr long kMostCells = 1L << 22;

float extent_of(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }
}  // namespace

long TableView::cellCount() {
  const long count = _dataSource ? std::max(0L, _dataSource->numberOfCellsInTableView(this)) : 0;
  if (count <= kMostCells) return count;
  if (!_countCapLogged) log("TableView: %ld cells asked for; the table shows the first %ld", count, kMostCells);
  _countCapLogged = true;
  return kMostCells;
}

Size TableView::cellSize(long idx) {
  if (!_dataSource) return Size::ZERO;
  const Size size = _dataSource->tableCellSizeForIndex(this, idx);
  return Size(extent_of(size.width), extent_of(size.height));
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (_fillOrder == order) return;
  _fillOrder = order;
  if (!_cellsUsed.empty()) reloadData();
}

void TableView::_updateCellPositions() {
  const long count = cellCount();
  _cellsPositions.assign(static_cast<size_t>(count) + 1, 0.0f);
  float position = 0;
  for (long i = 0; i < count; ++i) {
    _cellsPositions[static_cast<size_t>(i)] = position;
    // The data source may clear itself from this very call: the rest count as empty.
    const Size size = cellSize(i);
    position += _direction == Direction::HORIZONTAL ? size.width : size.height;
  }
  _cellsPositions[static_cast<size_t>(count)] = position;
}

void TableView::_updateContentSize() {
  const float extent = _cellsPositions.empty() ? 0 : _cellsPositions.back();
  const Size size =
      _direction == Direction::HORIZONTAL ? Size(extent, _viewSize.height) : Size(_viewSize.width, extent);
  setContentSize(size);
  // The first cell starts in view: the left end, or the top when filling down.
  if (_direction == Direction::HORIZONTAL) {
    setContentOffset(Vec2::ZERO);
  } else {
    setContentOffset(Vec2(0, _fillOrder == VerticalFillOrder::TOP_DOWN ? minContainerOffset().y : 0));
  }
}

Vec2 TableView::rawOffsetFromIndex(long idx) {
  // A cell's index may come from script (setIdx), or from a count the data
  // source changed without a reload: kept to the rows known.
  const long last = static_cast<long>(_cellsPositions.size()) - 1;
  const float at = last < 0 ? 0 : _cellsPositions[static_cast<size_t>(std::clamp(idx, 0L, last))];
  return _direction == Direction::HORIZONTAL ? Vec2(at, 0) : Vec2(0, at);
}

Vec2 TableView::offsetFromIndex(long idx) {
  Vec2 offset = rawOffsetFromIndex(idx);
  if (_direction != Direction::HORIZONTAL && _fillOrder == VerticalFillOrder::TOP_DOWN) {
    offset.y = _container->getContentSize().height - offset.y - cellSize(idx).height;
  }
  return offset;
}

long TableView::rawIndexFromOffset(const Vec2& offset) {
  const long count = static_cast<long>(_cellsPositions.size()) - 1;
  const float search = _direction == Direction::HORIZONTAL ? offset.x : offset.y;
  long low = 0, high = count - 1;
  while (high >= low) {
    const long idx = low + (high - low) / 2;
    const float start = _cellsPositions[static_cast<size_t>(idx)], end = _cellsPositions[static_cast<size_t>(idx) + 1];
    if (search >= start && search <= end) return idx;
    if (search < start) {
      high = idx - 1;
    } else {
      low = idx + 1;
    }
  }
  return low <= 0 ? 0 : -1;
}

long TableView::indexFromOffset(Vec2 offset) {
  const long maxIdx = static_cast<long>(_cellsPositions.size()) - 2;
  if (maxIdx < 0) return -1;
  if (_direction != Direction::HORIZONTAL && _fillOrder == VerticalFillOrder::TOP_DOWN)
    offset.y = _container->getContentSize().height - offset.y;
  long idx = rawIndexFromOffset(offset);
  if (idx != -1) idx = std::max(0L, std::min(idx, maxIdx));
  return idx;
}

TableViewCell* TableView::cellAtIndex(long idx) {
  if (!_indices.count(idx)) return nullptr;
  for (TableViewCell* cell : _cellsUsed)
    if (cell->getIdx() == idx) return cell;
  return nullptr;
}

TableViewCell* TableView::dequeueCell() {
  if (_cellsFreed.empty()) return nullptr;
  TableViewCell* cell = _cellsFreed.at(0);
  cell->retain();
  cell->autorelease();
  _cellsFreed.erase(0);
  return cell;
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
  // The delegate may let the cell go, or clear itself, while it is told; or
  // recycle the cell itself (reloading the table): then it is done.
  cell->retain();
  if (_tableViewDelegate) _tableViewDelegate->tableCellWillRecycle(this, cell);
  if (!usesCell(cell)) {
    cell->release();
    return;
  }
  _cellsFreed.pushBack(cell);
  _cellsUsed.eraseObject(cell);
  _indices.erase(cell->getIdx());
  cell->reset();
  if (cell->getParent() == _container) _container->removeChild(cell, true);
  cell->release();
}

void TableView::setIndexForCell(long idx, TableViewCell* cell) {
  cell->setAnchorPoint(Vec2::ZERO);
  cell->setPosition(offsetFromIndex(idx));
  cell->setIdx(idx);
}

void TableView::addCellIfNecessary(TableViewCell* cell) {
  if (cell->getParent() != _container) {
    if (cell->getParent()) cell->removeFromParent();
    _container->addChild(cell);
  }
  if (!_cellsUsed.contains(cell)) _cellsUsed.pushBack(cell);
  _indices.insert(cell->getIdx());
}

void TableView::updateCellAtIndex(long idx) {
  if (idx < 0 || !_dataSource) return;
  const long count = cellCount();
  if (count == 0 || idx >= count) return;
  if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
  // Each call above may have cleared the data source.
  if (!_dataSource) return;
  TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
  if (!cell) return;
  setIndexForCell(idx, cell);
  addCellIfNecessary(cell);
}

// Cells after the changed index move by one; then the visible range fills again.
void TableView::updateCellPositions() {
  _updateCellPositions();
  const Vec2 offset = getContentOffset();
  const float extent = _cellsPositions.empty() ? 0 : _cellsPositions.back();
  setContentSize(_direction == Direction::HORIZONTAL ? Size(extent, _viewSize.height) : Size(_viewSize.width, extent));
  // Placing a cell asks the data source its size, which may reload the table.
  const Vector<TableViewCell*> cells = _cellsUsed;
  for (TableViewCell* cell : cells)
    if (usesCell(cell)) setIndexForCell(cell->getIdx(), cell);
  setContentOffset(offset);
}

void TableView::insertCellAtIndex(long idx) {
  if (idx < 0 || !_dataSource) return;
  const long count = cellCount();
  if (count == 0 || idx >= count) return;
  std::set<long> shifted;
  for (TableViewCell* cell : _cellsUsed) {
    if (cell->getIdx() >= idx) cell->setIdx(cell->getIdx() + 1);
    shifted.insert(cell->getIdx());
  }
  _indices = shifted;
  TableViewCell* cell = _dataSource ? _dataSource->tableCellAtIndex(this, idx) : nullptr;
  updateCellPositions();
  if (cell) {
    setIndexForCell(idx, cell);
    addCellIfNecessary(cell);
  }
  scrollViewDidScroll(this);
}

void TableView::removeCellAtIndex(long idx) {
  if (idx < 0) return;
  TableViewCell* cell = cellAtIndex(idx);
  if (!cell) return;
  moveCellOutOfSight(cell);
  std::set<long> shifted;
  for (TableViewCell* other : _cellsUsed) {
    if (other->getIdx() > idx) other->setIdx(other->getIdx() - 1);
    shifted.insert(other->getIdx());
  }
  _indices = shifted;
  updateCellPositions();
  scrollViewDidScroll(this);
}

void TableView::reloadData() {
  RefPtr<TableView> keep(this);
  // Held: the delegate hears each recycling.
  const Vector<TableViewCell*> live = _cellsUsed;
  for (TableViewCell* cell : live)
    if (usesCell(cell)) moveCellOutOfSight(cell);
  _indices.clear();
  _updateCellPositions();
  _updateContentSize();
  if (cellCount() > 0) scrollViewDidScroll(this);
}

// Keeps exactly the cells of the visible range: those that left go to the
// reuse queue, the missing ones are asked for.
void TableView::scrollViewDidScroll(ScrollView*) {
  RefPtr<TableView> keep(this);
  const long count = _cellsPositions.empty() ? 0 : static_cast<long>(_cellsPositions.size()) - 1;
  if (_tableViewDelegate) _tableViewDelegate->scrollViewDidScroll(this);
  if (count == 0 || !_container) return;
  const float scaleX = _container->getScaleX(), scaleY = _container->getScaleY();
  Vec2 offset = getContentOffset() * -1.0f;
  offset.x /= scaleX;
  offset.y /= scaleY;
  const bool topDown = _direction != Direction::HORIZONTAL && _fillOrder == VerticalFillOrder::TOP_DOWN;
  if (topDown) offset.y += _viewSize.height / scaleY;
  long startIdx = indexFromOffset(offset);
  if (startIdx == -1) startIdx = count - 1;
  if (topDown) {
    offset.y -= _viewSize.height / scaleY;
  } else {
    offset.y += _viewSize.height / scaleY;
  }
  offset.x += _viewSize.width / scaleX;
  long endIdx = indexFromOffset(offset);
  if (endIdx == -1) endIdx = count - 1;
  if (startIdx > endIdx) std::swap(startIdx, endIdx);
  const Vector<TableViewCell*> live = _cellsUsed;
  for (TableViewCell* cell : live)
    if (usesCell(cell) && (cell->getIdx() < startIdx || cell->getIdx() > endIdx)) moveCellOutOfSight(cell);
  for (long i = startIdx; i <= endIdx; ++i)
    if (!_indices.count(i)) updateCellAtIndex(i);
}

void TableView::onExit() {
  _touchedCell.reset();
  ScrollView::onExit();
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
  if (!ScrollView::onTouchBegan(touch, event)) return false;
  if (_touches.size() == 1) {
    const long idx = indexFromOffset(_container->convertTouchToNodeSpace(touch));
    _touchedCell = idx == -1 ? nullptr : cellAtIndex(idx);
    if (_touchedCell && _tableViewDelegate) {
      const RefPtr<TableViewCell> cell = _touchedCell;
      _tableViewDelegate->tableCellHighlight(this, cell.get());
    }
  } else if (_touchedCell) {
    const RefPtr<TableViewCell> cell = _touchedCell;
    _touchedCell.reset();
    if (_tableViewDelegate) _tableViewDelegate->tableCellUnhighlight(this, cell.get());
  }
  return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
  ScrollView::onTouchMoved(touch, event);
  if (_touchedCell && isTouchMoved()) {
    const RefPtr<TableViewCell> cell = _touchedCell;
    _touchedCell.reset();
    if (_tableViewDelegate) _tableViewDelegate->tableCellUnhighlight(this, cell.get());
  }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
  // The delegate may release the table or the cell, or clear itself, from
  // either call: the cell is held (the table is, by its touch listener) and the
  // delegate is read again.
  if (_touchedCell && isVisible()) {
    const RefPtr<TableViewCell> cell = _touchedCell;
    _touchedCell.reset();
    if (getViewRect().containsPoint(touch->getLocation())) {
      if (_tableViewDelegate) _tableViewDelegate->tableCellUnhighlight(this, cell.get());
      if (_tableViewDelegate) _tableViewDelegate->tableCellTouched(this, cell.get());
    }
  }
  ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
  if (_touchedCell) {
    const RefPtr<TableViewCell> cell = _touchedCell;
    _touchedCell.reset();
    if (_tableViewDelegate) _tableViewDelegate->tableCellUnhighlight(this, cell.get());
  }
  ScrollView::onTouchCancelled(touch, event);
}

}  // namespace extension
}  // namespace mirel2d
