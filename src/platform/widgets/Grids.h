// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// A grid of text cells addressed (column, row) with row 0 as the fixed grey header row.
//
// It promises the windows' grid over Qt's table view: the cells of its model (GridModel.h,
// whose row count is apart from the stored cells), the fixed grey header row, sizes in the
// windows' own measures, only visible rows painted, its context menu's keys before the view's,
// the rows to copy as text, and a screen reader told of the current cell and the selection
// (GridAccessible.h).

#include "platform/widgets/GridModel.h"

#include <QTableView>

namespace Platform {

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
  // Tells `written` of each cell whose text changes, whoever writes it.
  void OnCellWritten(std::function<void(int col, int row, const QString& text)> written) {
    model_.Written = std::move(written);
  }
  int RowCount() const { return model_.RowCount(); }
  void SetRowCount(int rows) {
    model_.SetRowCount(rows);
    if (rowCountSet_)
      rowCountSet_(rows);
  }
  void OnRowCountSet(std::function<void(int rows)> set) { rowCountSet_ = std::move(set); }
  int ColCount() const { return model_.ColCount(); }
  void SetColCount(int cols);
  // Only the one fixed header row is supported.
  void SetFixedRows(int rows);
  int DefaultRowHeight() const;
  void SetDefaultRowHeight(int height);
  QString ColWidths() const;
  void SetColWidths(const QString& widths);  // "88,78,71"
  void SetColWidth(int col, int width);

  // The tooltip of a data cell (col, row), asked for when the pointer rests on it.
  void SetCellHint(std::function<QString(int col, int row)> hint) { model_.CellHint = std::move(hint); }

  // The rectangle of a data cell in viewport coordinates.
  QRect CellRect(int col, int row) const;

  // The rows to copy as tab-separated text, for a spreadsheet: the header row first, then the
  // rows that hold a selected cell, or every row when one row or none holds one, in the grid's
  // order; every cell of a row, every line ended by a line feed.
  QString SelectedRowsText() const;

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The view's own would name the cell to a screen reader by its place among all cells,
  // which the grid's accessible table does not count among its children.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void focusInEvent(QFocusEvent* event) override;

private:
  TStringGridModel model_;
  std::function<void(int rows)> rowCountSet_;
  bool styled_ = false;
};

}  // namespace Platform
