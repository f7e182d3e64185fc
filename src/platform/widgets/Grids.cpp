// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The grid widget: its look, its keys, its sizes and what it copies.
#include "platform/widgets/Grids.h"

#include "platform/widgets/GridAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace Platform {

namespace {
QAccessibleInterface* GridAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(TStringGrid::staticMetaObject.className()))
    return NewGridAccessible(static_cast<TStringGrid*>(object));
  return nullptr;
}
}  // namespace

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), model_(this) {
  static const bool factory = [] {
    QAccessible::installFactory(GridAccessibleFactory);
    return true;
  }();
  Q_UNUSED(factory);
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

// The grid's own actions (its context menu) take their keys whenever the grid gets them, also
// where no shortcut matched them first, so that Ctrl+C never copies the current cell alone.
void TStringGrid::keyPressEvent(QKeyEvent* event) {
  const QKeySequence pressed(event->keyCombination());
  for (QAction* action : actions()) {
    if (action->isEnabled() && action->shortcuts().contains(pressed)) {
      event->accept();
      action->trigger();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);
  NotifyCurrentCell(this, current);
}

// Coming into the table (by Tab, say) names its current cell after the table itself, which
// the focus change names first.
void TStringGrid::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  QMetaObject::invokeMethod(this, [this] {
    if (hasFocus())
      NotifyCurrentCell(this, currentIndex());
  }, Qt::QueuedConnection);
}

void TStringGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
  NotifySelection(this, selected, deselected);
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

QString TStringGrid::SelectedRowsText() const {
  const int rows = RowCount(), cols = ColCount();
  // Ranges, not indexes: a whole grid of 8192 rows is one range.
  std::vector<bool> chosen(static_cast<size_t>(std::max(rows, 1)), false);
  int chosenRows = 0;
  if (const QItemSelectionModel* selection = selectionModel()) {
    for (const QItemSelectionRange& range : selection->selection())
      for (int r = range.top(); r <= range.bottom(); ++r)
        if (r + 1 < rows && !chosen[static_cast<size_t>(r + 1)]) {
          chosen[static_cast<size_t>(r + 1)] = true;
          ++chosenRows;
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
  text.reserve(qsizetype(rows) * cols * 8);
  addRow(0);
  for (int r = 1; r < rows; ++r)
    if (chosenRows <= 1 || chosen[static_cast<size_t>(r)])
      addRow(r);
  text.squeeze();
  return text;
}

}  // namespace Platform
