// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// What a copied table puts on the clipboard for a spreadsheet to take in as cells.

#include <QList>
#include <QMimeData>
#include <QString>

namespace Platform {

// The rows of tab-separated text (one line each, every line ended by a line feed) as the
// clipboard's plain text, unchanged, and as an HTML table of the same cells. In the HTML the
// cells of textColumns (counted from 0) are marked as text the way each spreadsheet reads it:
// the spreadsheets' own number-format attribute with the text format for one, the text number
// format in the cell's style for the other, so a vector such as 0110111111110 stays those
// digits; the other cells carry no mark and are read as numbers where they are numbers.
// On Windows Qt hands the HTML on in the clipboard's HTML format.
QMimeData* TableMimeData(const QString& tabText, const QList<int>& textColumns);

// The HTML table alone, as TableMimeData puts it on the clipboard.
QString TableHtml(const QString& tabText, const QList<int>& textColumns);

}  // namespace Platform
