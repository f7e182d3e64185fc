// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "Grids.h"

#include <QHeaderView>
#include <QTimer>

namespace Platform {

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

const QString& TStringGridModel::Empty() {
  static const QString empty;
  return empty;
}

void TStringGridModel::SetCell(int col, int row, const QString& text) {
  if (row < 0 || col < 0)
    return;
  if (col >= stride_) {
    // A wider row than any before: the stored rows are laid out again.
    const int wider = col + 1;
    const size_t rows = cells_.size() / static_cast<size_t>(stride_);
    std::vector<QString> cells(rows * static_cast<size_t>(wider));
    for (size_t r = 0; r < rows; ++r)
      std::move(cells_.begin() + std::ptrdiff_t(r * size_t(stride_)), cells_.begin() + std::ptrdiff_t((r + 1) * size_t(stride_)),
                cells.begin() + std::ptrdiff_t(r * size_t(wider)));
    cells_ = std::move(cells);
    stride_ = wider;
  }
  const size_t at = static_cast<size_t>(row) * static_cast<size_t>(stride_) + static_cast<size_t>(col);
  if (at >= cells_.size())
    cells_.resize((static_cast<size_t>(row) + 1) * static_cast<size_t>(stride_));
  QString& cell = cells_[at];
  // A cell that already shares these very characters holds this text: nothing changes.
  if (cell.constData() == text.constData() && cell.size() == text.size())
    return;
  cell = text;
  if (row == 0)
    emit headerDataChanged(Qt::Horizontal, col, col);
  else if (row < rowCount_)
    ScheduleRefresh();
}

void TStringGridModel::SetRowCount(int rows) {
  rows = std::max(rows, 0);
  const int before = rowCount(), after = std::max(rows - 1, 0);
  if (after > before) {
    beginInsertRows({}, before, after - 1);
    rowCount_ = rows;
    endInsertRows();
  } else if (after < before) {
    beginRemoveRows({}, after, before - 1);
    rowCount_ = rows;
    endRemoveRows();
  } else {
    rowCount_ = rows;
  }
}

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
  QTimer::singleShot(0, this, [this] {
    refreshPending_ = false;
    if (rowCount() > 0)
      emit dataChanged(index(0, 0), index(rowCount() - 1, colCount_ - 1), {Qt::DisplayRole});
  });
}

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), model_(this) {
  setModel(&model_);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(SingleSelection);
  setSelectionBehavior(SelectItems);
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

void TStringGrid::SetColCount(int cols) { model_.SetColCount(cols); }

void TStringGrid::SetFixedRows(int rows) { Q_ASSERT(rows == 1); (void)rows; }

// The row height excludes the 1-pixel line below each row.
int TStringGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize() - 1; }

void TStringGrid::SetDefaultRowHeight(int height) {
  verticalHeader()->setDefaultSectionSize(height + 1);
  horizontalHeader()->setFixedHeight(height + 1);
}

QString TStringGrid::ColWidths() const {
  QStringList widths;
  for (int c = 0; c < ColCount(); ++c)
    widths << QString::number(columnWidth(c) - 1);
  return widths.join(u',');
}

void TStringGrid::SetColWidths(const QString& widths) {
  const QStringList parts = widths.split(u',', Qt::SkipEmptyParts);
  for (int c = 0; c < parts.size(); ++c)
    SetColWidth(c, parts[c].trimmed().toInt());
}

void TStringGrid::SetColWidth(int col, int width) { setColumnWidth(col, width + 1); }

QRect TStringGrid::CellRect(int col, int row) const { return visualRect(model_.index(row - 1, col)); }

}  // namespace Platform
