// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "Grids.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace Platform {

namespace {

// One cell of a grid as a screen reader sees it: a data cell (row 0 and up, as the view
// counts them) or, at row -1, a header cell. It reads the grid whenever it is asked.
class TGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
  TGridCellAccessible(TStringGrid* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}

  // A cell object can outlive its row, since the table keeps it after rows are removed, so the
  // other methods ask this before they touch the model. A header cell passes even with no data
  // rows, as -1 is below a row count of 0.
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
  QString text(QAccessible::Text t) const override {
    if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
      return {};
    // The grid counts its header as row 0, so data row 0 is grid row 1 and the header's -1 becomes
    // 0.
    return grid_->Cell(col_, row_ + 1);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid())
      return {};
    if (header()) {
      const QHeaderView* h = grid_->horizontalHeader();
      // The section position is relative to the header's viewport, so it already includes
      // horizontal scrolling; mapToGlobal then gives the screen position that accessibility
      // clients expect.
      return QRect(h->mapToGlobal(QPoint(h->sectionViewportPosition(col_), 0)), QSize(h->sectionSize(col_), h->height()));
    }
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
      // visualRect is in viewport coordinates, so a cell scrolled out of view has a rectangle that
      // misses the viewport's own.
      if (!grid_->visualRect(index()).intersects(inView))
        s.invisible = s.offscreen = true;
    }
    return s;
  }
  // Qt finds the table cell methods through this call. The static_cast is needed because they sit
  // in the second base class, whose address differs from that of the first.
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override {
    // isValid comes before index(), because grid_ may be null by now.
    return !header() && isValid() && grid_->selectionModel()->isSelected(index());
  }
  // Defined below the table class, whose cell() it needs.
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return col_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

private:
  bool header() const { return row_ < 0; }
  QModelIndex index() const { return grid_->model()->index(row_, col_); }
  // Becomes null by itself when the grid is destroyed, which isValid then reports.
  QPointer<TStringGrid> grid_;
  int row_, col_;
};

// The grid as a table. Its cells are made when asked for and kept for the grid's life.
class TStringGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
  explicit TStringGridAccessible(TStringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
  // The cells are registered with QAccessible under ids and have no QObject whose end would remove
  // them, so they are deleted here by id.
  ~TStringGridAccessible() override {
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
  // Maps a flat index to a cell, row by row from the first row in view. With 3 columns, a visible
  // header and row 10 at the top, index 7 becomes 4 after the header, which is row 10 + 4 / 3 = 11
  // and column 4 % 3 = 1.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount())
      return nullptr;
    if (index < headerCount())
      return cell(-1, index);
    index -= headerCount();
    return cell(firstViewRow() + index / columnCount(), index % columnCount());
  }
  // The inverse of child(): row 11, column 1 in the same layout gives 3 + 1 * 3 + 1 = 7. A cell of
  // another table, or one whose row is scrolled out of view, is no child at present and gives -1.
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
  // Takes screen coordinates. The header lies outside the viewport, so it is tested first and in
  // its own coordinates; indexAt knows the data cells alone.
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
  // Rows here are data rows without the header. The range is checked because cell() makes and
  // stores an object for whatever position it is given.
  QAccessibleInterface* cellAt(int row, int column) const override {
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount() ? cell(row, column) : nullptr;
  }
  int selectedCellCount() const override { return int(grid()->selectionModel()->selectedIndexes().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> list;
    for (const QModelIndex& i : grid()->selectionModel()->selectedIndexes())
      list << cell(i.row(), i.column());
    return list;
  }
  QString columnDescription(int column) const override { return grid()->Cell(column, 0); }
  QString rowDescription(int) const override { return {}; }
  // Selection works on single cells, so this and the row and column methods below report no
  // selected row or column and refuse to select one.
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return grid()->model()->columnCount(); }
  int rowCount() const override { return grid()->model()->rowCount(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}  // the cells read the grid when asked

  // Gives the same object for the same position on each call, so a client can compare and keep it.
  // cells_ holds the id and QAccessible the object. An entry stays when its row is removed: it
  // turns invalid, and is valid again if the row comes back.
  QAccessibleInterface* cell(int row, int col) const {
    const QPair<int, int> key(row, col);
    auto found = cells_.constFind(key);
    if (found != cells_.constEnd())
      return QAccessible::accessibleInterface(*found);
    auto* made = new TGridCellAccessible(grid(), row, col);
    cells_.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
  }

private:
  TStringGrid* grid() const { return static_cast<TStringGrid*>(widget()); }
  int headerCount() const { return grid()->horizontalHeader()->isVisible() ? columnCount() : 0; }
  // rowAt gives -1 when there is no row at the top edge; the first row is then 0.
  int firstViewRow() const { return std::max(grid()->rowAt(0), 0); }
  int viewRowCount() const {
    if (rowCount() == 0 || columnCount() == 0)
      return 0;
    const int last = grid()->rowAt(grid()->viewport()->height() - 1);
    // rowAt also gives -1 when the rows end above the bottom edge, and the last row then counts as
    // the last in view. Rows 10 to 19 in view give 19 - 10 + 1 = 10; a grid of 5 rows in a tall
    // viewport gives 4 - 0 + 1 = 5.
    return (last < 0 ? rowCount() - 1 : last) - firstViewRow() + 1;
  }
  mutable QHash<QPair<int, int>, QAccessible::Id> cells_;
};

QList<QAccessibleInterface*> TGridCellAccessible::columnHeaderCells() const {
  if (!grid_ || header())
    return {};
  // The cast holds because GridAccessible makes this type for a TStringGrid.
  auto* table = static_cast<TStringGridAccessible*>(QAccessible::queryAccessibleInterface(grid_));
  return {table->cell(-1, col_)};
}

// Qt calls this with a class name when it needs an interface for an object; null leaves the object
// to the other factories.
QAccessibleInterface* GridAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(TStringGrid::staticMetaObject.className()))
    return new TStringGridAccessible(static_cast<TStringGrid*>(object));
  return nullptr;
}

// The cell the grid's table interface gives for a model index.
QAccessibleInterface* CellInterface(TStringGrid* grid, const QModelIndex& index) {
  auto* table = static_cast<TStringGridAccessible*>(QAccessible::queryAccessibleInterface(grid));
  return table->cell(index.row(), index.column());
}

}  // namespace

// rowCount_ includes the header row, which the model shows as header data, so the views get one
// row less, and 0 rather than -1 for an empty grid. A valid parent has no rows because the table
// is flat.
int TStringGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(rowCount_ - 1, 0);
}

int TStringGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : colCount_; }

QVariant TStringGridModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
    return Cell(index.column(), index.row() + 1);
  return {};
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
    return Cell(section, 0);
  return {};
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex&) const { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

// One string for the whole run of the program, so a reference to it stays valid after the call.
const QString& TStringGridModel::Empty() {
  static const QString empty;
  return empty;
}

// Texts lie row after row in one vector, at row * stride_ + col, with the header as row 0. stride_
// is the widest row stored so far and is separate from colCount_, so text may be stored beyond the
// grid's present size. Negative positions are ignored.
void TStringGridModel::Store(int col, int row, const QString& text) {
  if (row < 0 || col < 0)
    return;
  if (col >= stride_) {
    // A wider row than any before: the stored rows are laid out again.
    const int wider = col + 1;
    // With a stride of 3 and col 4 the new stride is 5, and the text at row 2, column 1 moves from
    // slot 7 to slot 11.
    const size_t rows = cells_.size() / static_cast<size_t>(stride_);
    std::vector<QString> cells(rows * static_cast<size_t>(wider));
    for (size_t r = 0; r < rows; ++r)
      std::move(cells_.begin() + std::ptrdiff_t(r * size_t(stride_)), cells_.begin() + std::ptrdiff_t((r + 1) * size_t(stride_)),
                cells.begin() + std::ptrdiff_t(r * size_t(wider)));
    cells_ = std::move(cells);
    stride_ = wider;
  }
  // Computed after the stride is settled, since a new stride moves the slots. The casts make the
  // product in size_t, not int.
  const size_t at = static_cast<size_t>(row) * static_cast<size_t>(stride_) + static_cast<size_t>(col);
  // Grows to the end of the row, not just to the cell, so that the size stays a multiple of
  // stride_, which the new layout above relies on when it counts rows.
  if (at >= cells_.size())
    cells_.resize((static_cast<size_t>(row) + 1) * static_cast<size_t>(stride_));
  QString& cell = cells_[at];
  // Again for a cell that did not exist yet, which reads as empty (the Solve command also
  // writes the totals row again, mostly with the same sums, right before its animation).
  if (cell.size() == text.size() && (cell.constData() == text.constData() || cell == text))
    return;
  cell = text;
  // A header change is announced at once, while data cells share one delayed refresh. A row at or
  // past rowCount_ is stored without a signal, as the views do not have it yet.
  if (row == 0)
    emit headerDataChanged(Qt::Horizontal, col, col);
  else if (row < rowCount_)
    ScheduleRefresh();
}

// rows includes the header. Going from 5 to 8 inserts model rows 4 to 6, and going back removes
// the same three. The texts in cells_ are left alone, so a smaller count does not erase them.
void TStringGridModel::SetRowCount(int rows) {
  rows = std::max(rows, 0);
  const int before = rowCount(), after = std::max(rows - 1, 0);
  if (after > before) {
    // rowCount_ must change between the begin and end calls: Qt's views and selection need the old
    // count before and the new one after.
    beginInsertRows({}, before, after - 1);
    rowCount_ = rows;
    endInsertRows();
  } else if (after < before) {
    beginRemoveRows({}, after, before - 1);
    rowCount_ = rows;
    endRemoveRows();
  } else {
    // Reached also between 0 and 1, which both mean no data rows, so the views have nothing to
    // learn.
    rowCount_ = rows;
  }
}

// Keeps at least one column. The model reset makes the views read everything afresh and drops the
// selection and the current cell, even when the number is the same.
void TStringGridModel::SetColCount(int cols) {
  beginResetModel();
  colCount_ = std::max(cols, 1);
  endResetModel();
}

// Views learn about changed cells once per pass of the event loop, however many changed.
void TStringGridModel::ScheduleRefresh() {
  if (refreshPending_)
    return;
  refreshPending_ = true;
  // With this as the context object, the call is dropped if the model is destroyed first.
  QTimer::singleShot(0, this, [this] {
    // Cleared before the signal, so that a cell stored by a receiver schedules another refresh
    // instead of being missed.
    refreshPending_ = false;
    // The rows may have been removed since the refresh was scheduled, and there would be no valid
    // last index.
    if (rowCount() > 0)
      emit dataChanged(index(0, 0), index(rowCount() - 1, colCount_ - 1), {Qt::DisplayRole});
  });
}

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), model_(this) {
  // A static initialiser runs once, so the factory is installed with the first grid and not again
  // for later ones.
  static const bool factory = [] {
    QAccessible::installFactory(GridAccessible);
    return true;
  }();
  Q_UNUSED(factory);
  // The view does not own its model; model_ is a member and goes with the grid.
  setModel(&model_);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(SingleSelection);
  setSelectionBehavior(SelectItems);
  // Tab moves on to the next widget in the window instead of from cell to cell.
  setTabKeyNavigation(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(8);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setMinimumSectionSize(8);
  SetDefaultRowHeight(24);
}

// The fixed row: grey, black text, a line after every cell like the data rows. Applied at the
// first show, as the windows' own style sheets are, to keep it out of the start-up.
void TStringGrid::showEvent(QShowEvent* event) {
  if (!styled_) {
    styled_ = true;
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background-color: rgb(128,128,128); color: black; padding-left: 2px;"
        " border: none; border-right: 1px solid rgb(64,64,64); border-bottom: 1px solid rgb(64,64,64); }"));
  }
  QTableView::showEvent(event);
}

// The grid's own actions (its context menu) take their keys whenever the grid gets them, also
// where no shortcut matched them first, so that Ctrl+C never copies the current cell alone.
void TStringGrid::keyPressEvent(QKeyEvent* event) {
  const QKeySequence pressed(event->keyCombination());
  for (QAction* action : actions()) {
    if (action->isEnabled() && action->shortcuts().contains(pressed)) {
      // The first enabled action with this key takes it, and the view's own handling is skipped; a
      // disabled action is passed over.
      event->accept();
      action->trigger();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // Passes over QTableView's version, which sends a focus event of its own; the one below names
  // the cell object of this grid's table instead.
  QAbstractItemView::currentChanged(current, previous);
  // Without an assistive client no cell objects are made. Without the keyboard focus, a current
  // cell that the program moves is not announced as focused.
  if (QAccessible::isActive() && current.isValid() && hasFocus()) {
    QAccessibleEvent event(CellInterface(this, current), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }
}

void TStringGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  // QTableView's version is passed over here too, as it reports selection itself. The loops below
  // send one event for each cell gained or lost.
  QAbstractItemView::selectionChanged(selected, deselected);
  if (!QAccessible::isActive())
    return;
  for (const QModelIndex& i : selected.indexes()) {
    QAccessibleEvent event(CellInterface(this, i), QAccessible::SelectionAdd);
    QAccessible::updateAccessibility(&event);
  }
  for (const QModelIndex& i : deselected.indexes()) {
    QAccessibleEvent event(CellInterface(this, i), QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&event);
  }
}

void TStringGrid::SetColCount(int cols) { model_.SetColCount(cols); }

// The model has exactly one header row, so no other number is possible.
void TStringGrid::SetFixedRows(int rows) { Q_ASSERT(rows == 1); (void)rows; }

// The row height excludes the 1-pixel line below each row.
int TStringGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize() - 1; }

// Adds the pixel of the line that DefaultRowHeight takes off again: 24 makes sections of 25 pixels
// and reads back as 24. The header gets the same height, to look like one more row.
void TStringGrid::SetDefaultRowHeight(int height) {
  verticalHeader()->setDefaultSectionSize(height + 1);
  horizontalHeader()->setFixedHeight(height + 1);
}

// Comma-separated widths without the line at the right of each column, the form that SetColWidths
// reads: columns of 81 and 51 pixels give "80,50".
QString TStringGrid::ColWidths() const {
  QStringList widths;
  for (int c = 0; c < ColCount(); ++c)
    widths << QString::number(columnWidth(c) - 1);
  return widths.join(u',');
}

void TStringGrid::SetColWidths(const QString& widths) {
  // Empty parts are dropped before columns are counted, so "80,,50" sets columns 0 and 1. Columns
  // past the end of the list keep their width.
  const QStringList parts = widths.split(u',', Qt::SkipEmptyParts);
  for (int c = 0; c < parts.size(); ++c)
    SetColWidth(c, parts[c].trimmed().toInt());
}

void TStringGrid::SetColWidth(int col, int width) { setColumnWidth(col, width + 1); }

// row counts the header as 0, so grid row 1 is model row 0. Row 0 itself has no model index and
// gives an empty rectangle.
QRect TStringGrid::CellRect(int col, int row) const { return visualRect(model_.index(row - 1, col)); }

// Tab-separated text, one line a row, with the header first. Two or more selected cells pick out
// their rows, which are written whole; a single cell or none stands for the entire grid. Two cells
// in model rows 3 and 4 give the header and grid rows 4 and 5.
QString TStringGrid::SelectedRowsText() const {
  const int rows = RowCount(), cols = ColCount();
  // Ranges, not indexes: a whole grid of 8192 rows is one range.
  std::vector<bool> chosen(static_cast<size_t>(std::max(rows, 1)), false);
  qint64 cells = 0;
  if (const QItemSelectionModel* selection = selectionModel()) {
    for (const QItemSelectionRange& range : selection->selection()) {
      // Counts cells, not rows, so two cells of one row are enough to limit the text to that row.
      // The product is made in 64 bits.
      cells += qint64(range.width()) * range.height();
      for (int r = range.top(); r <= range.bottom(); ++r)
        if (r + 1 < rows)
          chosen[static_cast<size_t>(r + 1)] = true;
    }
  }
  QString text;
  const auto addRow = [&](int r) {
    for (int c = 0; c < cols; ++c) {
      if (c)
        text += u'\t';
      text += Cell(c, r);
    }
    text += u'\n';
  };
  // Eight characters a cell is an estimate that saves repeated growth; longer text still fits, as
  // the string grows on demand.
  text.reserve(qsizetype(rows) * cols * 8);
  addRow(0);
  for (int r = 1; r < rows; ++r)
    if (cells <= 1 || chosen[static_cast<size_t>(r)])
      addRow(r);
  // Gives back what the estimate reserved too much, which can be most of it when few rows were
  // chosen.
  text.squeeze();
  return text;
}

}  // namespace Platform
