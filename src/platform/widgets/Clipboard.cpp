// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "platform/widgets/Clipboard.h"

namespace Platform {

QString TableHtml(const QString& tabText, const QList<int>& textColumns) {
  // Calc keeps a cell as text when its sdnum names the text format "@"; Excel when the cell's
  // mso-number-format is "\@". Each ignores the other's mark.
  static const QString textCell = QStringLiteral("<td sdnum=\"1033;0;@\" style=\"mso-number-format:'\\@'\">");
  static const QString numberCell = QStringLiteral("<td>");
  QString html;
  html.reserve(tabText.size() * 5 + 256);
  html += QStringLiteral("<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">"
                         "</head><body><!--StartFragment--><table>\n");
  // One pass over the characters: a line is a row, a tab ends a cell; empty lines are no rows.
  const auto openCell = [&](int column) { html += textColumns.contains(column) ? textCell : numberCell; };
  int column = -1;  // -1 between rows
  for (const QChar c : tabText) {
    if (c == u'\n') {
      if (column >= 0)
        html += QStringLiteral("</td></tr>\n");
      column = -1;
      continue;
    }
    if (column < 0) {
      html += QStringLiteral("<tr>");
      openCell(column = 0);
    }
    switch (c.unicode()) {
    case u'\t':
      html += QStringLiteral("</td>");
      openCell(++column);
      break;
    case u'&':
      html += QStringLiteral("&amp;");
      break;
    case u'<':
      html += QStringLiteral("&lt;");
      break;
    case u'>':
      html += QStringLiteral("&gt;");
      break;
    default:
      html += c;
    }
  }
  if (column >= 0)
    html += QStringLiteral("</td></tr>\n");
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
