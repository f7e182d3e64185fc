// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "output/Report.h"

#include "output/ChartPainter.h"
#include "output/ResultsText.h"
#include "core/Selection.h"
#include "platform/system/SysUtils.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QHashFunctions>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QVarLengthArray>
#include <algorithm>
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

QString ReportTitle() { return ReportTexts::tr("Selvarin: решение задачи о рюкзаке"); }
QString ReportProgram() { return QStringLiteral("Selvarin " SELVARIN_VERSION); }

QPageLayout DefaultReportLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 15, 12), QPageLayout::Millimeter);
}

namespace {

// Where the report's parts go on pages of a device, found before anything is painted so that the
// page count is known to the footers and to the print dialog.
struct TLayout {
  double pt = 1, line = 0, rowHeight = 0;
  QRectF page, body;
  int rows = 0;             // the ranked rows
  QStringList best;         // the best variant's lines: vector, rest, priority, its items, the greedy choice
  std::vector<double> bestHeights;  // each as wrapped to the page's width
  double bestEnd = 0;       // below the best variant's lines on the first page
  bool chartAlone = false;  // the chart on page 2, where small paper leaves too little below the problem
  double chartTop = 0, chartHeight = 0;
  int firstRows = 0;        // the ranked rows on the first page
  int perPage = 1;          // on each page of the table after it
  int count = 1;            // the pages of the whole report

  static double HeadingHeight(double size, double pt) { return size * 1.6 * pt + 2 * pt; }  // with the space below
};

// A sentence's first letter in upper case, as a line of the report starts.
QString Sentence(const QString& text) { return text.isEmpty() ? text : text.front().toUpper() + text.mid(1); }

TLayout LayOut(const Document::TSession& session, const QPagedPaintDevice& device) {
  TLayout l;
  const Document::TRanking& ranking = session.Ranking;
  l.pt = device.logicalDpiY() / 72.0;  // device pixels in a point
  const double pt = l.pt;
  l.page = QRectF(0, 0, device.width(), device.height());
  l.body = l.page.adjusted(0, 0, 0, -24 * pt);
  l.line = 14 * pt;
  l.rowHeight = 13 * pt;
  l.rows = ranking.RowCount - 1;
  const TChartData& chart = session.ChartData();
  l.best = BestVariantLines(ranking);
  if (chart.Best >= 0)
    l.best << Sentence(Selection::ItemsText(chart.Problem, chart.Best));
  if (const QString greedy = ChartGreedyText(chart); !greedy.isEmpty())
    l.best << Sentence(greedy);

  // The first page: the title, the problem with its totals and volume, the best variant, the
  // chart and as many of the first ranked rows as fit, so that it is a hand-out by itself.
  double y = l.body.top() + TLayout::HeadingHeight(15, pt) + TLayout::HeadingHeight(11, pt);
  y += l.rowHeight * (ranking.Table.ItemCount + 2) + 4 * pt + l.line + 8 * pt;
  // A line too long for the page (the items of 13) goes on in the next.
  const QFontMetricsF metrics(ReportFont(10), const_cast<QPagedPaintDevice*>(&device));
  y += TLayout::HeadingHeight(11, pt);
  for (const QString& text : std::as_const(l.best)) {
    const double height = metrics.boundingRect(QRectF(0, 0, l.body.width(), 1e6), Qt::TextWordWrap, text).height();
    l.bestHeights.push_back(std::max(l.line, height + (l.line - metrics.height())));
    y += l.bestHeights.back();
  }
  l.bestEnd = y;
  y += 8 * pt;
  // The chart takes what is left but room for the heading, header and first rows of the table;
  // where that is less than half the height it wants, it takes a page of its own.
  const double tableStart = TLayout::HeadingHeight(11, pt) + l.rowHeight;
  const double reserve = 8 * pt + tableStart + l.rowHeight * std::min(l.rows, 5);
  const double wanted = std::min(l.body.width() * 0.68, l.body.height() - TLayout::HeadingHeight(11, pt));
  l.chartHeight = std::min(wanted, l.body.bottom() - y - TLayout::HeadingHeight(11, pt) - reserve);
  l.chartAlone = l.chartHeight < wanted / 2;
  double rowsTop = y;
  if (l.chartAlone) {
    l.chartTop = l.body.top();
    l.chartHeight = std::min(l.body.bottom() - l.chartTop - TLayout::HeadingHeight(11, pt), l.body.width() * 0.68);
  } else {
    l.chartTop = y;
    rowsTop = y + TLayout::HeadingHeight(11, pt) + l.chartHeight + 8 * pt;
  }
  l.firstRows = std::clamp(int((l.body.bottom() - rowsTop - tableStart) / l.rowHeight), 0, l.rows);
  // The ranked table's pages after it: a title, the header row, then as many rows as fit.
  l.perPage = std::max(1, int((l.body.height() - 2 * l.line) / l.rowHeight) - 1);
  const int rest = l.rows - l.firstRows;
  l.count = 1 + (l.chartAlone ? 1 : 0) + (rest + l.perPage - 1) / l.perPage;
  return l;
}

}  // namespace

TReportPages FirstReportPage() {
  TReportPages first;
  first.Pages.addPage(1);
  first.OwnNumbers = true;
  return first;
}

int ReportPageCount(const Document::TSession& session, const QPagedPaintDevice& device) {
  return LayOut(session, device).count;
}

void PaintReport(const Document::TSession& session, QPagedPaintDevice& device, const TReportPages& wanted) {
  const Document::TRanking& ranking = session.Ranking;
  const Solver::TTable& Table = ranking.Table;
  const TLayout l = LayOut(session, device);
  const double pt = l.pt, line = l.line, rowHeight = l.rowHeight;
  const QRectF& page = l.page;
  const QRectF& body = l.body;
  std::vector<int> numbers;  // the pages to paint, rising
  for (int n = 1; n <= l.count; ++n)
    if (wanted.Pages.isEmpty() || wanted.Pages.contains(n))
      numbers.push_back(n);
  QPainter painter;
  if (!painter.begin(&device))
    throw EInOutError(ReportTexts::tr("Не удалось начать печать"), 0);
  const TReportFonts fonts;

  // A part made a document of its own counts its own pages.
  const int shownCount = wanted.OwnNumbers ? int(numbers.size()) : l.count;
  const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  const auto footer = [&](int shown) {
    const QRectF foot(page.left(), body.bottom() + 6 * pt, page.width(), 14 * pt);
    painter.setPen(QPen(Qt::gray, 0));
    painter.drawLine(foot.topLeft(), foot.topRight());
    painter.setPen(Qt::black);
    painter.setFont(fonts.Footer);
    painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, ReportProgram());
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, date);
    painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, ReportTexts::tr("Страница %1 из %2").arg(shown).arg(shownCount));
  };
  const auto heading = [&](double& y, const QString& text, double size) {
    painter.setFont(size == 15 ? fonts.Title : fonts.Heading);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(body.left(), y, body.width(), size * 1.6 * pt), Qt::AlignLeft | Qt::AlignVCenter, text);
    y += TLayout::HeadingHeight(size, pt);
  };
  // Ranked rows from..to below a heading and the header row, from y.
  const std::vector<double> rankWidths{0.16, 0.34, 0.25, 0.25};
  // The grid's header, but for its second column, which holds the length left over: on a page
  // that also shows the items' lengths and the length used, it says so.
  const QStringList header{RankedColumnName(3), RankedColumnName(0), ReportTexts::tr("Остаточная длина"),
                           RankedColumnName(2)};
  const auto rankedRows = [&](double y, int from, int to) {
    heading(y, ReportTexts::tr("Ранжированные варианты"), 11);
    static const int rankedColumn[] = {3, 0, 1, 2};
    PaintRows(painter, fonts, QRectF(body.left(), y, body.width(), rowHeight), rankWidths, to - from + 2, true, false,
              [&](int r, int c) { return r == 0 ? header[c] : RankedCell(ranking, rankedColumn[c], from + r - 1); });
  };
  const auto chart = [&](double y) {
    heading(y, ReportTexts::tr("Все варианты"), 11);
    PaintChart(painter, QRectF(body.left(), y, body.width(), l.chartHeight), session.ChartData(), {},
               device.logicalDpiY() / 110.0);
  };

  for (size_t k = 0; k < numbers.size(); ++k) {
    const int n = numbers[k];
    if (k > 0)
      device.newPage();
    if (n == 1) {
      // The problem, the best variant, the chart (where it is not alone) and the first rows.
      double y = body.top();
      heading(y, ReportTitle(), 15);
      heading(y, ReportTexts::tr("Задача"), 11);
      const std::vector<double> itemWidths{0.34, 0.33, 0.33};
      const double tableWidth = body.width() * 0.6;
      const QString itemHeader[] = {ReportTexts::tr("Предмет"), ReportTexts::tr("Длина"), ReportTexts::tr("Приоритет")};
      PaintRows(painter, fonts, QRectF(body.left(), y, tableWidth, rowHeight), itemWidths, Table.ItemCount + 2, true, true,
                [&](int r, int c) -> QString {
                  if (r == 0)
                    return itemHeader[c];
                  if (r == Table.ItemCount + 1)
                    return c == 0 ? ReportTexts::tr("Итого") : c == 1 ? Table.TotalLength : Table.TotalPriority;
                  return c == 0 ? QString::number(r) : c == 1 ? Table.Lengths[r - 1] : Table.Priorities[r - 1];
                });
      y += (Table.ItemCount + 2) * rowHeight + 4 * pt;
      painter.setFont(fonts.Text);
      painter.drawText(QRectF(body.left(), y, body.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                       ReportTexts::tr("Объем - ") + Table.Volume);
      y += line + 8 * pt;
      heading(y, ReportTexts::tr("Оптимальный вариант"), 11);
      painter.setFont(fonts.Text);
      for (int i = 0; i < l.best.size(); ++i) {
        const double height = l.bestHeights[size_t(i)];
        painter.drawText(QRectF(body.left(), y, body.width(), height), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         l.best[i]);
        y += height;
      }
      double rowsTop = l.bestEnd + 8 * pt;
      if (!l.chartAlone) {
        chart(l.chartTop);
        rowsTop = l.chartTop + TLayout::HeadingHeight(11, pt) + l.chartHeight + 8 * pt;
      }
      if (l.firstRows > 0)
        rankedRows(rowsTop, 1, l.firstRows);
    } else if (n == 2 && l.chartAlone) {
      chart(l.chartTop);
    } else {
      const int tablePage = n - 2 - (l.chartAlone ? 1 : 0);  // from 0
      const int from = l.firstRows + 1 + tablePage * l.perPage;
      rankedRows(body.top(), from, std::min(l.rows, from + l.perPage - 1));
    }
    footer(wanted.OwnNumbers ? int(k) + 1 : n);
  }
  painter.end();
}

QByteArray ReportPdf(const Document::TSession& session, const QPageLayout& layout, const TReportPages& pages) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  // The PDF writer embeds its fonts in the order of a hash table: with the process's random seed
  // every run of the program would order them anew, and the same problem give other bytes.
  const bool seeded = QHashSeed::globalSeed() == 0;
  QHashSeed::setDeterministicGlobalSeed();
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageLayout(layout);
    pdf.setTitle(ReportTitle());
    pdf.setCreator(ReportProgram());
    PaintReport(session, pdf, pages);
  }
  if (!seeded)
    QHashSeed::resetRandomGlobalSeed();
  return buffer.data();
}
