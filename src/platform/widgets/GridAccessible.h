// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// What a screen reader meets in a grid: a table that gives its row and column counts, any
// cell on request, the current cell as its focused child and the selection as it is (cells,
// and whole rows where the grid selects rows), with the header cells and the cells in view as
// its children, so that 8192 rows make no more accessible objects than a screenful. The grid
// tells it when the current cell or the selection changes; it reads the grid's model whenever
// it is asked, so that cell changes need no notice. Row 0 of the view is the first data row;
// the header cells are the view's horizontal header.

class QAccessibleInterface;
class QItemSelection;
class QModelIndex;
class QTableView;

namespace Platform {

// The table interface for a grid; made by the accessibility factory that the grid installs.
QAccessibleInterface* NewGridAccessible(QTableView* grid);

// The focus event for the grid's new current cell, sent while the grid has the keyboard focus.
void NotifyCurrentCell(QTableView* grid, const QModelIndex& current);

// Selection events for the cells that became selected or unselected: one for each such cell
// in view, and one for the whole table when cells out of view changed as well.
void NotifySelection(QTableView* grid, const QItemSelection& selected, const QItemSelection& deselected);

}  // namespace Platform
