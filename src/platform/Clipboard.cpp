// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "Clipboard.h"

namespace Platform {

QString TableHtml(const QString& tabText, const QList<int>& textColumns) {
  // Calc keeps a cell as text when its sdnum names the text format "@"; Excel when the cell's
  // mso-number-format is "\@". Each ignores the other's mark.
  static const QString textCell = QStringLiteral("<td sdnum=\"1033;0;@\" style=\"mso-number-format:'\\@'\">");
  static const QString numberCell = QStringLiteral("<td>");
  QString html;
  html.reserve(tabText.size() * 3 + 256);
  html += QStringLiteral("<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">"
                         "</head><body><!--StartFragment--><table>\n");
  for (QStringView line : QStringView(tabText).split(u'\n')) {
    if (line.isEmpty())
      continue;
    html += QStringLiteral("<tr>");
    int column = 0;
    for (QStringView cell : line.split(u'\t')) {
      html += textColumns.contains(column++) ? textCell : numberCell;
      html += cell.toString().toHtmlEscaped();
      html += QStringLiteral("</td>");
    }
    html += QStringLiteral("</tr>\n");
  }
  html += QStringLiteral("</table><!--EndFragment--></body></html>\n");
  return html;
}

QMimeData* TableMimeData(const QString& tabText, const QList<int>& textColumns) {
  auto* data = new QMimeData;
  data->setText(tabText);
  data->setHtml(TableHtml(tabText, textColumns));
  return data;
}

}  // namespace Platform
