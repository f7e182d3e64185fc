// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The grid's table and cells for screen readers, and the events that keep them informed.
#include "platform/widgets/GridAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>
#include <algorithm>
#include <vector>

namespace Platform {

namespace {

// One cell of a grid as a screen reader sees it: a data cell (row 0 and up, as the view
// counts them) or, at row -1, a header cell. It reads the grid whenever it is asked.
class TGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
  // A cell keeps only its position, so after a sort or an edit the same object reports whatever
  // now stands at that row and column.
  TGridCellAccessible(QTableView* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}

  // A header cell passes the row test even in an empty grid, as -1 < 0. A data cell stops being
  // valid while the model has fewer rows or columns than its position needs.
  bool isValid() const override {
    return grid_ && col_ < grid_->model()->columnCount() && row_ < grid_->model()->rowCount();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  // Name and value give the same display text; any other kind of text is empty.
  QString text(QAccessible::Text t) const override {
    if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
      return {};
    if (header())
      return grid_->model()->headerData(col_, Qt::Horizontal, Qt::DisplayRole).toString();
    return grid_->model()->index(row_, col_).data(Qt::DisplayRole).toString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid())
      return {};
    if (header()) {
      const QHeaderView* h = grid_->horizontalHeader();
      // The section's position in the header already allows for horizontal scrolling, so the
      // rectangle follows the column on the screen.
      return QRect(h->mapToGlobal(QPoint(h->sectionViewportPosition(col_), 0)), QSize(h->sectionSize(col_), h->height()));
    }
    // The view gives the rectangle in viewport coordinates, so it is the viewport that maps it to
    // the screen, not the grid, whose origin lies above the header.
    const QRect r = grid_->visualRect(index());
    return QRect(grid_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return header() ? QAccessible::ColumnHeader : QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const QRect inView = grid_->viewport()->rect();
    if (!header()) {
      s.selectable = s.focusable = true;
      s.selected = isSelected();
      // Focused only while the grid itself has the keyboard focus.
      s.focused = grid_->hasFocus() && grid_->currentIndex() == index();
      // A cell scrolled out of view still exists for the reader and is only marked as not on the
      // screen.
      if (!grid_->visualRect(index()).intersects(inView))
        s.invisible = s.offscreen = true;
    }
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast is needed before the pointer becomes void*: the table cell part is a second base at
    // another address within the object.
    return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override {
    // The header test comes first, as row -1 has no model index to look up.
    return !header() && isValid() && grid_->selectionModel()->isSelected(index());
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return col_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  // TGridAccessible::indexOfChild compares this with itself to tell its own cells from those of
  // another table.
  QAccessibleInterface* table() const override { return parent(); }

private:
  bool header() const { return row_ < 0; }
  QModelIndex index() const { return grid_->model()->index(row_, col_); }
  // Becomes null when the grid is destroyed, which isValid then reports; a screen reader may still
  // hold the cell at that time.
  QPointer<QTableView> grid_;
  int row_, col_;
};

// The grid as a table. Its cells are made when asked for and kept for the grid's life.
class TGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
  explicit TGridAccessible(QTableView* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
  ~TGridAccessible() override {
    // The cells have no QObject whose end would remove them from Qt's register, so they are
    // removed here by their ids.
    for (QAccessible::Id id : std::as_const(cells_))
      QAccessible::deleteAccessibleInterface(id);
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface)
      return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The children: the header cells, then the cells of the rows in view.
  int childCount() const override { return headerCount() + viewRowCount() * columnCount(); }
  // With 3 columns, a visible header and row 10 at the top, index 7 is data cell 7 - 3 = 4, which
  // is row 10 + 4 / 3 = 11 and column 4 % 3 = 1. The same index means another cell once the grid
  // is scrolled.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount())
      return nullptr;
    if (index < headerCount())
      return cell(-1, index);
    index -= headerCount();
    return cell(firstViewRow() + index / columnCount(), index % columnCount());
  }
  // The inverse of child: row 11, column 1 in that grid gives 3 + 1 * 3 + 1 = 7. A data row out of
  // view has no index and gives -1, though cellAt still reaches it.
  int indexOfChild(const QAccessibleInterface* child) const override {
    QAccessibleTableCellInterface* c = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    if (!c || c->table() != this)
      return -1;
    if (c->rowIndex() < 0)
      return c->columnIndex();
    const int row = c->rowIndex() - firstViewRow();
    if (row < 0 || row >= viewRowCount())
      return -1;
    return headerCount() + row * columnCount() + c->columnIndex();
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QHeaderView* h = grid()->horizontalHeader();
    const QPoint inHeader = h->mapFromGlobal(QPoint(x, y));
    if (h->isVisible() && h->rect().contains(inHeader))
      return cell(-1, h->logicalIndexAt(inHeader));
    const QModelIndex i = grid()->indexAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
    return i.isValid() ? cell(i.row(), i.column()) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const QModelIndex i = grid()->currentIndex();
    return grid()->hasFocus() && i.isValid() ? cell(i.row(), i.column()) : nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  // The bounds are checked here because cell makes an object for whatever position it is given.
  // Row -1 is refused, so header cells are not reached this way.
  QAccessibleInterface* cellAt(int row, int column) const override {
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount() ? cell(row, column) : nullptr;
  }
  // Counted from the selection's ranges: a whole grid of 8192 rows is one range.
  int selectedCellCount() const override {
    int count = 0;
    // A range 2 columns wide and 3 rows high adds 6 without visiting its cells.
    for (const QItemSelectionRange& range : selection()->selection())
      count += range.width() * range.height();
    return count;
  }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> list;
    // Unlike the count, this makes and registers an object for each selected cell that has none
    // yet.
    for (const QModelIndex& i : selection()->selectedIndexes())
      list << cell(i.row(), i.column());
    return list;
  }
  QString columnDescription(int column) const override {
    return grid()->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return int(selectedColumns().size()); }
  int selectedRowCount() const override { return int(selectedRows().size()); }
  int columnCount() const override { return grid()->model()->columnCount(); }
  int rowCount() const override { return grid()->model()->rowCount(); }
  QList<int> selectedColumns() const override {
    QList<int> columns;
    for (int c = 0; c < columnCount(); ++c)
      if (isColumnSelected(c))
        columns << c;
    return columns;
  }
  // In the grid's order. The ranges name the candidates (an index for each selected cell would
  // be 32,764 of them); a row counts when all its cells are selected.
  QList<int> selectedRows() const override {
    // Holds the number of selected columns per row. In a grid of 4 columns, ranges of width 1 and
    // 3 over the same row add up to 4 and make it a candidate; isRowSelected then decides.
    std::vector<int> covered(static_cast<size_t>(rowCount()), 0);
    for (const QItemSelectionRange& range : selection()->selection())
      for (int r = range.top(); r <= range.bottom(); ++r)
        covered[static_cast<size_t>(r)] += range.width();
    QList<int> rows;
    for (int r = 0; r < rowCount(); ++r)
      if (covered[static_cast<size_t>(r)] >= columnCount() && isRowSelected(r))
        rows << r;
    return rows;
  }
  bool isColumnSelected(int column) const override {
    // Without rows no column counts as selected. The empty index stands for the model's root, as
    // the grid is a flat table.
    return column >= 0 && column < columnCount() && rowCount() > 0 && selection()->isColumnSelected(column, {});
  }
  bool isRowSelected(int row) const override {
    return row >= 0 && row < rowCount() && columnCount() > 0 && selection()->isRowSelected(row, {});
  }
  // Rows can be chosen where the grid itself lets the user choose several whole rows; a column
  // never.
  bool selectRow(int row) override {
    if (!SelectsRows() || row < 0 || row >= rowCount())
      return false;
    // The Rows flag widens the index of column 0 to the whole row. Select without Clear leaves the
    // rows chosen earlier as they are.
    selection()->select(grid()->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return true;
  }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int row) override {
    if (!SelectsRows() || row < 0 || row >= rowCount())
      return false;
    selection()->select(grid()->model()->index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
  }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}  // the cells read the grid when asked

  // Gives the same object for the same position each time, so that a cell named in an event is the
  // one found through child or cellAt. It does not check the position.
  QAccessibleInterface* cell(int row, int col) const {
    const QPair<int, int> key(row, col);
    auto found = cells_.constFind(key);
    if (found != cells_.constEnd())
      return QAccessible::accessibleInterface(*found);
    auto* made = new TGridCellAccessible(grid(), row, col);
    // Registering hands the object to Qt and yields the id by which it is found again and, in the
    // destructor, deleted.
    cells_.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
  }

  // The first and the last data row in view, or -1, -2 when none is.
  int firstViewRow() const { return std::max(grid()->rowAt(0), 0); }
  // A grid without rows gives first 0 and last -1, so a loop from first to last does not run.
  int lastViewRow() const { return viewRowCount() > 0 ? firstViewRow() + viewRowCount() - 1 : firstViewRow() - 1; }

private:
  // The cast holds because the constructor takes nothing but a QTableView.
  QTableView* grid() const { return static_cast<QTableView*>(widget()); }
  QItemSelectionModel* selection() const { return grid()->selectionModel(); }
  bool SelectsRows() const {
    return grid()->selectionBehavior() == QAbstractItemView::SelectRows &&
           (grid()->selectionMode() == QAbstractItemView::ExtendedSelection ||
            grid()->selectionMode() == QAbstractItemView::MultiSelection);
  }
  // With the header hidden its cells are no children, and child index 0 is the first data cell in
  // view.
  int headerCount() const { return grid()->horizontalHeader()->isVisible() ? columnCount() : 0; }
  int viewRowCount() const {
    if (rowCount() == 0 || columnCount() == 0)
      return 0;
    // The row at the viewport's lowest pixel line, so a row cut off at the bottom counts as in
    // view. It is -1 when the rows end higher up, and the last row of the model is taken: 5 rows
    // from row 0 give 4 - 0 + 1 = 5.
    const int last = grid()->rowAt(grid()->viewport()->height() - 1);
    return (last < 0 ? rowCount() - 1 : last) - firstViewRow() + 1;
  }
  // Mutable because the const queries fill it. The key is row and column, with row -1 for the
  // header.
  mutable QHash<QPair<int, int>, QAccessible::Id> cells_;
};

// Defined after TGridAccessible because it calls that class's cell.
QList<QAccessibleInterface*> TGridCellAccessible::columnHeaderCells() const {
  if (!grid_ || header())
    return {};
  // The cast relies on the grid's registered interface being one made by NewGridAccessible, as do
  // the two casts in the functions below.
  auto* table = static_cast<TGridAccessible*>(QAccessible::queryAccessibleInterface(grid_));
  return {table->cell(-1, col_)};
}

}  // namespace

QAccessibleInterface* NewGridAccessible(QTableView* grid) { return new TGridAccessible(grid); }

// Does nothing without an assistive client, so that no cell objects are made for nobody. A grid
// without the keyboard focus is passed over too, as the event would draw the reader away from the
// control that has it.
void NotifyCurrentCell(QTableView* grid, const QModelIndex& current) {
  if (!QAccessible::isActive() || !current.isValid() || !grid->hasFocus())
    return;
  auto* table = static_cast<TGridAccessible*>(QAccessible::queryAccessibleInterface(grid));
  // The cell has no QObject, so the event is built from its interface.
  QAccessibleEvent event(table->cell(current.row(), current.column()), QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

// Reports cell by cell only what is in view. With rows 10 to 29 in view, selecting rows 0 to 8191
// sends events for 20 rows and then a single one for the grid.
void NotifySelection(QTableView* grid, const QItemSelection& selected, const QItemSelection& deselected) {
  if (!QAccessible::isActive())
    return;
  auto* table = static_cast<TGridAccessible*>(QAccessible::queryAccessibleInterface(grid));
  const int first = table->firstViewRow(), last = table->lastViewRow();
  // Shared by both calls of send, so changes out of view lead to one closing event, whether cells
  // were selected, deselected or both.
  bool beyond = false;
  const auto send = [&](const QItemSelection& cells, QAccessible::Event type) {
    for (const QItemSelectionRange& range : cells) {
      beyond = beyond || range.top() < first || range.bottom() > last;
      // Cuts the range to the rows in view; a range wholly outside leaves the loop empty and only
      // sets beyond.
      for (int r = std::max(range.top(), first); r <= std::min(range.bottom(), last); ++r)
        for (int c = range.left(); c <= range.right(); ++c) {
          QAccessibleEvent event(table->cell(r, c), type);
          QAccessible::updateAccessibility(&event);
        }
    }
  };
  send(selected, QAccessible::SelectionAdd);
  send(deselected, QAccessible::SelectionRemove);
  if (beyond) {
    // Sent for the grid itself, it tells the reader that the selection inside changed by more than
    // the single events said.
    QAccessibleEvent event(grid, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace Platform
