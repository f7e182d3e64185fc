// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "output/Report.h"

#include "output/ChartPainter.h"
#include "output/ResultsText.h"
#include "platform/system/SysUtils.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

// The context of this file's texts for the translation tools.
struct ReportTexts {
  Q_DECLARE_TR_FUNCTIONS(ReportTexts)
};

using namespace Platform;

namespace {

QFont ReportFont(double points, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// A table row: cells in columns of the given widths (fractions of the row), a header or a
// totals row shaded and bold; numbers to the right, the header's names and the first column
// to the left.
enum class TRowKind { Header, Data, Totals };
void PaintRow(QPainter& painter, const QRectF& row, const QStringList& cells, const std::vector<double>& widths,
              TRowKind kind) {
  const bool header = kind != TRowKind::Data;
  painter.setFont(ReportFont(9, header));
  double x = row.left();
  for (int c = 0; c < cells.size(); ++c) {
    const QRectF cell(x, row.top(), row.width() * widths[size_t(c)], row.height());
    if (header)
      painter.fillRect(cell, QColor(225, 225, 225));
    painter.setPen(QPen(Qt::gray, 0));
    painter.drawRect(cell);
    painter.setPen(Qt::black);
    const double pad = row.height() * 0.25;
    const bool left = kind == TRowKind::Header || c == 0;
    painter.drawText(cell.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight), cells[c]);
    x = cell.right();
  }
}

}  // namespace

QString ReportTitle() { return ReportTexts::tr("Selvarin: решение задачи о рюкзаке"); }
QString ReportProgram() { return QStringLiteral("Selvarin " SELVARIN_VERSION); }

QPageLayout DefaultReportLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 15, 12), QPageLayout::Millimeter);
}

void PaintReport(const Document::TSession& session, QPagedPaintDevice& device) {
  const Document::TRanking& ranking = session.Ranking;
  const Solver::TTable& Table = ranking.Table;
  QPainter painter;
  if (!painter.begin(&device))
    throw EInOutError(ReportTexts::tr("Не удалось начать печать"), 0);
  const double pt = device.logicalDpiY() / 72.0;  // device pixels in a point
  const QRectF page(0, 0, device.width(), device.height());
  const QRectF body = page.adjusted(0, 0, 0, -24 * pt);
  const double line = 14 * pt, rowHeight = 13 * pt;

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
    painter.setFont(ReportFont(8));
    painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, ReportProgram());
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, date);
    painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, ReportTexts::tr("Страница %1 из %2").arg(pageNumber).arg(pages));
  };
  const auto headingHeight = [pt](double size) { return size * 1.6 * pt + 2 * pt; };  // with the space below
  const auto heading = [&](double& y, const QString& text, double size) {
    painter.setFont(ReportFont(size, true));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(body.left(), y, body.width(), size * 1.6 * pt), Qt::AlignLeft | Qt::AlignVCenter, text);
    y += headingHeight(size);
  };

  // The first page: the problem, the best variant and the chart.
  double y = body.top();
  heading(y, ReportTitle(), 15);
  heading(y, ReportTexts::tr("Задача"), 11);
  const std::vector<double> itemWidths{0.34, 0.33, 0.33};
  const double tableWidth = body.width() * 0.6;
  PaintRow(painter, QRectF(body.left(), y, tableWidth, rowHeight),
           {ReportTexts::tr("Предмет"), ReportTexts::tr("Длина"), ReportTexts::tr("Приоритет")}, itemWidths,
           TRowKind::Header);
  y += rowHeight;
  for (int i = 0; i < Table.ItemCount; ++i, y += rowHeight)
    PaintRow(painter, QRectF(body.left(), y, tableWidth, rowHeight),
             {QString::number(i + 1), Table.Lengths[i], Table.Priorities[i]}, itemWidths, TRowKind::Data);
  PaintRow(painter, QRectF(body.left(), y, tableWidth, rowHeight),
           {ReportTexts::tr("Итого"), Table.TotalLength, Table.TotalPriority}, itemWidths, TRowKind::Totals);
  y += rowHeight + 4 * pt;
  painter.setFont(ReportFont(10));
  painter.drawText(QRectF(body.left(), y, body.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                   ReportTexts::tr("Объем - ") + Table.Volume);
  y += line + 8 * pt;
  heading(y, ReportTexts::tr("Оптимальный вариант"), 11);
  painter.setFont(ReportFont(10));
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
  heading(y, ReportTexts::tr("Все варианты"), 11);
  const double chartHeight = std::min(body.bottom() - y, body.width() * 0.68);
  PaintChart(painter, QRectF(body.left(), y, body.width(), chartHeight), session.ChartData(), {}, device.logicalDpiY() / 110.0);
  footer();

  // The ranked table, its header on every page.
  const std::vector<double> rankWidths{0.16, 0.34, 0.25, 0.25};
  // The grid's header, but for its second column, which holds the length left over: on a page
  // that also shows the items' lengths and the length used, it says so.
  const QStringList header{RankedColumnName(3), RankedColumnName(0), ReportTexts::tr("Остаточная длина"),
                           RankedColumnName(2)};
  for (int first = 1; pageNumber < pages; first += perPage) {
    device.newPage();
    ++pageNumber;
    y = body.top();
    heading(y, ReportTexts::tr("Ранжированные варианты"), 11);
    PaintRow(painter, QRectF(body.left(), y, body.width(), rowHeight), header, rankWidths, TRowKind::Header);
    y += rowHeight;
    for (int r = first; r < first + perPage && r <= rows; ++r, y += rowHeight)
      PaintRow(painter, QRectF(body.left(), y, body.width(), rowHeight),
               {RankedCell(ranking, 3, r), RankedCell(ranking, 0, r), RankedCell(ranking, 1, r), RankedCell(ranking, 2, r)},
               rankWidths, TRowKind::Data);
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
