// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The grid's cells: storage, the row count apart from it, and coalesced change notices.
#include "platform/widgets/GridModel.h"

#include <QTimer>

namespace Platform {

int TStringGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(rowCount_ - 1, 0);
}

int TStringGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : colCount_; }

QVariant TStringGridModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
    return Cell(index.column(), index.row() + 1);
  if (role == Qt::ToolTipRole && CellHint)
    if (const QString hint = CellHint(index.column(), index.row() + 1); !hint.isEmpty())
      return hint;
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

void TStringGridModel::Store(int col, int row, const QString& text) {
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
  // Again for a cell that did not exist yet, which reads as empty (the Solve command also
  // writes the totals row again, mostly with the same sums, right before its animation).
  if (cell.size() == text.size() && (cell.constData() == text.constData() || cell == text))
    return;
  cell = text;
  if (Written)
    Written(col, row, text);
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

}  // namespace Platform
