#pragma once
// A table view: a scroll view that asks a data source for its cell count,
// each cell's size and the cells of the visible range only, reusing the
// cells that scroll out of view.

#include <set>
#include <vector>

#include "base/Vector.h"
#include "extension/ScrollView.h"

namespace mirel2d {
namespace extension {

class TableView;

class TableViewCell : public Node {
 public:
  static TableViewCell* create();
  // The index it shows; INVALID when in the reuse queue.
  static constexpr long INVALID = -1;
  long getIdx() const { return _idx; }
  void setIdx(long idx) { _idx = idx; }
  // Back to the unused state.
  void reset() { _idx = INVALID; }

 private:
  long _idx = INVALID;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual Size tableCellSizeForIndex(TableView* table, long) { return cellSizeForTable(table); }
  virtual Size cellSizeForTable(TableView*) { return Size::ZERO; }
  virtual TableViewCell* tableCellAtIndex(TableView* table, long idx) = 0;
  virtual long numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual void tableCellTouched(TableView*, TableViewCell*) {}
  virtual void tableCellHighlight(TableView*, TableViewCell*) {}
  virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
  virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

class TableView : public ScrollView, public ScrollViewDelegate {
 public:
  enum class VerticalFillOrder { TOP_DOWN = 0, BOTTOM_UP = 1 };

  static TableView* create(TableViewDataSource* dataSource, const Size& size, Node* container = nullptr);
  TableView();
  ~TableView() override;
  bool initWithViewSize(const Size& size, Node* container = nullptr) override;

  TableViewDataSource* getDataSource() { return _dataSource; }
  void setDataSource(TableViewDataSource* source) { _dataSource = source; }
  TableViewDelegate* getDelegate() { return _tableViewDelegate; }
  void setDelegate(TableViewDelegate* delegate) { _tableViewDelegate = delegate; }
  VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }
  void setVerticalFillOrder(VerticalFillOrder order);

  // Forgets every cell and asks the data source again.
  void reloadData();
  void insertCellAtIndex(long idx);
  void removeCellAtIndex(long idx);
  void updateCellAtIndex(long idx);
  // The live cell of an index, or null.
  TableViewCell* cellAtIndex(long idx);
  // A cell from the reuse queue (taken out of it), or null.
  TableViewCell* dequeueCell();
  void _updateContentSize();
  size_t liveCellCount() const { return _cellsUsed.size(); }
  size_t reuseQueueSize() const { return _cellsFreed.size(); }

  // The table watches its own scrolling to fill the visible range.
  void scrollViewDidScroll(ScrollView* view) override;
  void scrollViewDidZoom(ScrollView*) override {}

  // A touched cell left with the table is let go silently.
  void onExit() override;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

 protected:
  long indexFromOffset(Vec2 offset);
  Vec2 offsetFromIndex(long idx);
  long rawIndexFromOffset(const Vec2& offset);
  Vec2 rawOffsetFromIndex(long idx);
  void updateCellPositions();
  void _updateCellPositions();
  void setIndexForCell(long idx, TableViewCell* cell);
  void addCellIfNecessary(TableViewCell* cell);
  void moveCellOutOfSight(TableViewCell* cell);
  long cellCount();
  // A cell's size as the data source gives it; an extent that is not a
  // finite number of 0 or more counts as 0.
  Size cellSize(long idx);
  bool usesCell(TableViewCell* cell) const { return _cellsUsed.contains(cell); }

  TableViewDataSource* _dataSource = nullptr;
  TableViewDelegate* _tableViewDelegate = nullptr;
  VerticalFillOrder _fillOrder = VerticalFillOrder::BOTTOM_UP;
  std::vector<float> _cellsPositions;
  Vector<TableViewCell*> _cellsUsed;
  Vector<TableViewCell*> _cellsFreed;
  std::set<long> _indices;
  RefPtr<TableViewCell> _touchedCell;
  bool _isUsedCellsDirty = false;
  bool _countCapLogged = false;
};

}  // namespace extension
}  // namespace mirel2d
