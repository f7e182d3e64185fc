// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// A grid of text cells addressed (column, row) with row 0 as the fixed grey header row.
//
// The row count is separate from the stored cells: cells of rows beyond it keep their
// text and come back when the row count grows again. Only visible rows are painted, and
// change notifications are coalesced, so filling thousands of rows costs nothing extra.
// Screen readers meet it the same way: as a table that gives its row and column counts and
// any cell on request, with the header cells and the cells in view as its children, so that
// 8192 rows make no more accessible objects than a screenful.

#include <QAbstractTableModel>
#include <QTableView>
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
  int ColCount() const { return colCount_; }
  void SetColCount(int cols);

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

class TStringGrid : public QTableView {
  Q_OBJECT
  Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
  Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
  Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
  Q_PROPERTY(QString ColWidths READ ColWidths WRITE SetColWidths)
public:
  explicit TStringGrid(QWidget* parent = nullptr);

  const QString& Cell(int col, int row) const { return model_.Cell(col, row); }
  void SetCell(int col, int row, const QString& text) { model_.SetCell(col, row, text); }
  int RowCount() const { return model_.RowCount(); }
  void SetRowCount(int rows) { model_.SetRowCount(rows); }
  int ColCount() const { return model_.ColCount(); }
  void SetColCount(int cols);
  // Only the one fixed header row is supported.
  void SetFixedRows(int rows);
  int DefaultRowHeight() const;
  void SetDefaultRowHeight(int height);
  QString ColWidths() const;
  void SetColWidths(const QString& widths);  // "88,78,71"
  void SetColWidth(int col, int width);

  // The rectangle of a data cell in viewport coordinates.
  QRect CellRect(int col, int row) const;

  // The rows to copy as tab-separated text, for a spreadsheet: the header row first, then the
  // rows that hold a selected cell, or every row when one cell or none is selected, in the
  // grid's order; every cell of a row, every line ended by a line feed.
  QString SelectedRowsText() const;

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The view's own would name the cell to a screen reader by its place among all cells,
  // which the grid's accessible table does not count among its children.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
  TStringGridModel model_;
  bool styled_ = false;
};

}  // namespace Platform
