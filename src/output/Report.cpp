// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "output/Report.h"

#include "output/ChartPainter.h"
#include "output/ResultsText.h"
#include "platform/system/SysUtils.h"

#include <QBuffer>
#include <QDate>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QVarLengthArray>
#include <cmath>

using namespace Platform;

namespace {

QFont ReportFont(double points, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// The report's fonts, made once for all of its pages.
struct TReportFonts {
  QFont Cell = ReportFont(9), Bold = ReportFont(9, true), Footer = ReportFont(8), Text = ReportFont(10),
        Title = ReportFont(15, true), Heading = ReportFont(11, true);
};

// Rows of a table from top: cell(row, column) the texts in columns of the given widths
// (fractions of the width); the first row a header when `header`, the last a totals row when
// `totals`, both shaded and bold. Numbers go to the right, the header's names and the first
// column to the left. A page's rows are painted in one pass, and their lines after them, each
// line once, with one pen: the cells as outlined one by one, in a fraction of the painting.
template <class Cell>
void PaintRows(QPainter& painter, const TReportFonts& fonts, const QRectF& first, const std::vector<double>& widths,
               int rowCount, bool header, bool totals, const Cell& cell) {
  const double height = first.height(), pad = height * 0.25;
  const auto shaded = [&](int r) { return (header && r == 0) || (totals && r == rowCount - 1); };
  for (int r = 0; r < rowCount; ++r)
    if (shaded(r))
      painter.fillRect(first.translated(0, r * height), QColor(225, 225, 225));
  painter.setPen(Qt::black);
  const QFont* font = nullptr;
  for (int r = 0; r < rowCount; ++r) {
    const QFont* wanted = shaded(r) ? &fonts.Bold : &fonts.Cell;
    if (wanted != font)
      painter.setFont(*(font = wanted));
    double x = first.left();
    for (size_t c = 0; c < widths.size(); ++c) {
      const QRectF box(x, first.top() + r * height, first.width() * widths[c], height);
      const bool left = (header && r == 0) || c == 0;
      painter.drawText(box.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight),
                       cell(r, int(c)));
      x = box.right();
    }
  }
  QVarLengthArray<QLineF, 80> lines;
  const double bottom = first.top() + rowCount * height;
  for (int r = 0; r <= rowCount; ++r)
    lines.append(QLineF(first.left(), first.top() + r * height, first.right(), first.top() + r * height));
  double x = first.left();
  lines.append(QLineF(x, first.top(), x, bottom));
  for (double w : widths) {
    x += first.width() * w;
    lines.append(QLineF(x, first.top(), x, bottom));
  }
  painter.setPen(QPen(Qt::gray, 0));
  painter.drawLines(lines.constData(), int(lines.size()));
  painter.setPen(Qt::black);
}

}  // namespace

QString ReportTitle() { return QStringLiteral("Selvarin: решение задачи о рюкзаке"); }
QString ReportProgram() { return QStringLiteral("Selvarin " SELVARIN_VERSION); }

QPageLayout DefaultReportLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 15, 12), QPageLayout::Millimeter);
}

void PaintReport(const Document::TSession& session, QPagedPaintDevice& device) {
  const Document::TRanking& ranking = session.Ranking;
  const Solver::TTable& Table = ranking.Table;
  QPainter painter;
  if (!painter.begin(&device))
    throw EInOutError(QStringLiteral("Не удалось начать печать"), 0);
  const double pt = device.logicalDpiY() / 72.0;  // device pixels in a point
  const QRectF page(0, 0, device.width(), device.height());
  const QRectF body = page.adjusted(0, 0, 0, -24 * pt);
  const double line = 14 * pt, rowHeight = 13 * pt;
  const TReportFonts fonts;

  // The ranked table's pages after the first: a title, the header row, then as many rows as fit.
  const int rows = ranking.RowCount - 1;
  const int perPage = std::max(1, int((body.height() - 2 * line) / rowHeight) - 1);
  const int tablePages = std::max(1, (rows + perPage - 1) / perPage);
  int pages = 1 + tablePages;  // and one more where the chart needs a page of its own
  int pageNumber = 1;
  const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  const auto footer = [&] {
    const QRectF foot(page.left(), body.bottom() + 6 * pt, page.width(), 14 * pt);
    painter.setPen(QPen(Qt::gray, 0));
    painter.drawLine(foot.topLeft(), foot.topRight());
    painter.setPen(Qt::black);
    painter.setFont(fonts.Footer);
    painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, ReportProgram());
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, date);
    painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Страница %1 из %2").arg(pageNumber).arg(pages));
  };
  const auto headingHeight = [pt](double size) { return size * 1.6 * pt + 2 * pt; };  // with the space below
  const auto heading = [&](double& y, const QString& text, double size) {
    painter.setFont(size == 15 ? fonts.Title : fonts.Heading);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(body.left(), y, body.width(), size * 1.6 * pt), Qt::AlignLeft | Qt::AlignVCenter, text);
    y += headingHeight(size);
  };

  // The first page: the problem, the best variant and the chart.
  double y = body.top();
  heading(y, ReportTitle(), 15);
  heading(y, QStringLiteral("Задача"), 11);
  const std::vector<double> itemWidths{0.34, 0.33, 0.33};
  const double tableWidth = body.width() * 0.6;
  const QString itemHeader[] = {QStringLiteral("Предмет"), QStringLiteral("Длина"), QStringLiteral("Приоритет")};
  PaintRows(painter, fonts, QRectF(body.left(), y, tableWidth, rowHeight), itemWidths, Table.ItemCount + 2, true, true,
            [&](int r, int c) -> QString {
              if (r == 0)
                return itemHeader[c];
              if (r == Table.ItemCount + 1)
                return c == 0 ? QStringLiteral("Итого") : c == 1 ? Table.TotalLength : Table.TotalPriority;
              return c == 0 ? QString::number(r) : c == 1 ? Table.Lengths[r - 1] : Table.Priorities[r - 1];
            });
  y += (Table.ItemCount + 2) * rowHeight + 4 * pt;
  painter.setFont(fonts.Text);
  painter.drawText(QRectF(body.left(), y, body.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Объем - ") + Table.Volume);
  y += line + 8 * pt;
  heading(y, QStringLiteral("Оптимальный вариант"), 11);
  painter.setFont(fonts.Text);
  for (const QString& text : BestVariantLines(ranking)) {
    painter.drawText(QRectF(body.left(), y, body.width(), line), Qt::AlignLeft | Qt::AlignVCenter, text);
    y += line;
  }
  y += 8 * pt;
  // The chart below, or on a page of its own where small paper leaves it less than half the
  // height it wants.
  const double wanted = std::min(body.width() * 0.68, body.height() - headingHeight(11));
  if (body.bottom() - y - headingHeight(11) < wanted / 2) {
    ++pages;
    footer();
    device.newPage();
    ++pageNumber;
    y = body.top();
  }
  heading(y, QStringLiteral("Все варианты"), 11);
  const double chartHeight = std::min(body.bottom() - y, body.width() * 0.68);
  PaintChart(painter, QRectF(body.left(), y, body.width(), chartHeight), session.ChartData(), {}, device.logicalDpiY() / 110.0);
  footer();

  // The ranked table, its header on every page.
  const std::vector<double> rankWidths{0.16, 0.34, 0.25, 0.25};
  // The grid's header, but for its second column, which holds the length left over: on a page
  // that also shows the items' lengths and the length used, it says so.
  const QStringList header{RankedColumnName(3), RankedColumnName(0), QStringLiteral("Остаточная длина"),
                           RankedColumnName(2)};
  for (int first = 1; pageNumber < pages; first += perPage) {
    device.newPage();
    ++pageNumber;
    y = body.top();
    heading(y, QStringLiteral("Ранжированные варианты"), 11);
    const int last = std::min(first + perPage - 1, rows);
    static const int rankedColumn[] = {3, 0, 1, 2};
    PaintRows(painter, fonts, QRectF(body.left(), y, body.width(), rowHeight), rankWidths, last - first + 2, true, false,
              [&](int r, int c) { return r == 0 ? header[c] : RankedCell(ranking, rankedColumn[c], first + r - 1); });
    footer();
  }
  painter.end();
}

QByteArray ReportPdf(const Document::TSession& session, const QPageLayout& layout) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageLayout(layout);
    pdf.setTitle(ReportTitle());
    pdf.setCreator(ReportProgram());
    PaintReport(session, pdf);
  }
  return buffer.data();
}
