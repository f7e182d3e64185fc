// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The text cells behind a string grid, addressed (column, row) with row 0 as the header row.
//
// It promises that the row count is separate from the stored cells (cells of rows beyond it
// keep their text and come back when the row count grows again), that writing a text a cell
// already holds changes nothing and repaints nothing, and that views hear about changed cells
// once per pass of the event loop however many changed, so that filling thousands of rows
// costs nothing extra. The views see the data rows only; row 0 is their horizontal header.

#include <QAbstractTableModel>
#include <functional>
#include <vector>

namespace Platform {

class TStringGridModel : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  const QString& Cell(int col, int row) const {
    if (row < 0 || col < 0 || col >= stride_)
      return Empty();
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(stride_) + static_cast<size_t>(col);
    return at < cells_.size() ? cells_[at] : Empty();
  }
  // A cell that already holds this text does not change and no view repaints for it. That
  // test is here, inline, because the results window writes all 8,192 rows on every Solve and
  // most of them hold their text from the run before.
  void SetCell(int col, int row, const QString& text) {
    if (row >= 0 && col >= 0 && col < stride_) {
      const size_t at = static_cast<size_t>(row) * static_cast<size_t>(stride_) + static_cast<size_t>(col);
      if (at < cells_.size()) {
        const QString& cell = cells_[at];
        if (cell.size() == text.size() && (cell.constData() == text.constData() || cell == text))
          return;
      }
    }
    Store(col, row, text);
  }
  int RowCount() const { return rowCount_; }
  void SetRowCount(int rows);
  // Called with each cell whose text changes, for a window whose grid shows a document that the
  // cells' writers also change.
  std::function<void(int col, int row, const QString& text)> Written;
  int ColCount() const { return colCount_; }
  void SetColCount(int cols);
  // A data cell's tooltip, made when it is asked for; none where it is unset or gives "".
  std::function<QString(int col, int row)> CellHint;

private:
  static const QString& Empty();
  void Store(int col, int row, const QString& text);
  void ScheduleRefresh();

  int colCount_ = 5;
  int rowCount_ = 5;  // the header row included
  // Row after row, stride_ cells a row, grown on write: one block for thousands of rows.
  std::vector<QString> cells_;
  int stride_ = 5;
  bool refreshPending_ = false;
};

}  // namespace Platform
