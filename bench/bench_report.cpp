// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The PDF report of 13 items, worst case (8,191 ranked rows), against a bare QPdfWriter writing
// the same rows into the same kind of buffer, in alternating rounds: the same pages, the same
// drawText calls for every row, heading and footer, its fonts made once and each page painted
// as it is laid out; no cell borders, shading or chart, which the report adds.

#include "core/Document.h"
#include "output/Report.h"
#include "output/ResultsText.h"

#include <QBuffer>
#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Milliseconds per run, one entry a round for each side, and the size of the last PDF each made.
// The benchmark fills them and main reads them once the library has finished.
std::vector<double> product, reference;
qsizetype productBytes = 0, referenceBytes = 0;

// Sorts its own copy and takes the sample nearest to rank q, without interpolating: of 21 samples,
// q = 0.25, 0.5 and 0.75 give indices 5, 10 and 15. No samples give 0.
double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[size_t(q * double(v.size() - 1) + 0.5)];
}

// All but the selection of every item fit, and the ranking is the reverse of the enumeration.
Document::TSession WorstSession() {
  // Item r has priority 2^(13 - r), from 4096 down to 1, so no two selections tie. Each length is
  // 1, so a volume of 12 shuts out just the full selection of length 13 and leaves 2^13 - 1 =
  // 8,191.
  Document::TProblem problem;
  problem.ItemCount = 13;
  for (int r = 1; r <= 13; ++r)
    problem.SetItem(r, QStringLiteral("1"), QString::number(1 << (13 - r)));
  problem.ComputeTotals();
  problem.Volume = 12;
  return Document::SolvedSession(problem);
}

QByteArray BareReport(const Document::TSession& session) {
  const Document::TRanking& ranking = session.Ranking;
  const Solver::TTable& table = ranking.Table;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageLayout(DefaultReportLayout());
    pdf.setTitle(ReportTitle());
    pdf.setCreator(ReportProgram());
    QPainter painter(&pdf);
    // Device units per typographic point: 300 / 72, about 4.17. The sizes below are in points
    // times this factor.
    const double pt = pdf.logicalDpiY() / 72.0;
    const QRectF page(0, 0, pdf.width(), pdf.height());
    // The lowest 24 pt are kept for the footer, which starts 6 pt below the body and is 14 pt
    // high.
    const QRectF body = page.adjusted(0, 0, 0, -24 * pt);
    const double line = 14 * pt, rowHeight = 13 * pt;
    const auto font = [](double points, bool bold) {
      QFont f(QStringLiteral("DejaVu Sans"));
      f.setPointSizeF(points);
      f.setBold(bold);
      return f;
    };
    const QFont cellFont = font(9, false), headerFont = font(9, true), footFont = font(8, false),
                textFont = font(10, false), titleFont = font(15, true), headingFont = font(11, true);
    const int rows = ranking.RowCount - 1;
    // Two lines (28 pt) are set aside for the 19.6 pt page heading, and one row for the column
    // header. A body of 700 pt would give int(672 / 13) - 1 = 50 rows.
    const int perPage = std::max(1, int((body.height() - 2 * line) / rowHeight) - 1);
    // The first page plus the ranked pages, rounded up and at least one. At 50 rows a page, 8,191
    // rows need 164, so 165 in all. The total must be known before the first footer prints it.
    const int pages = 1 + std::max(1, (rows + perPage - 1) / perPage);
    const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    int pageNumber = 1;
    // Reads pageNumber when called, so it has to run after the number is raised for a page and
    // before the next newPage().
    const auto footer = [&] {
      const QRectF foot(page.left(), body.bottom() + 6 * pt, page.width(), 14 * pt);
      painter.setFont(footFont);
      painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, ReportProgram());
      painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, date);
      painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Страница %1 из %2").arg(pageNumber).arg(pages));
    };
    // Moves y past the text, by 26 pt for size 15, and leaves its own font set, so callers choose
    // their font again afterwards.
    const auto heading = [&](double& y, const QString& text, const QFont& f, double size) {
      painter.setFont(f);
      painter.drawText(QRectF(body.left(), y, body.width(), size * 1.6 * pt), Qt::AlignLeft | Qt::AlignVCenter, text);
      y += size * 1.6 * pt + 2 * pt;
    };
    // Draws one row in the font already set and leaves y to the caller. A null text ends the row:
    // the three-column tables close with one, which also keeps the missing fourth width from being
    // read.
    const auto cells = [&](double y, double width, const QString* texts, const double* widths, bool header) {
      double x = body.left();
      const double pad = rowHeight * 0.25;
      for (int c = 0; c < 4 && !texts[c].isNull(); ++c) {
        const QRectF cell(x, y, width * widths[c], rowHeight);
        // The condition groups as (header || c == 0): headers and the first column go left, other
        // cells right.
        painter.drawText(cell.adjusted(pad, 0, -pad, 0),
                         Qt::AlignVCenter | (header || c == 0 ? Qt::AlignLeft : Qt::AlignRight), texts[c]);
        x = cell.right();
      }
    };
    // The first page's texts: the title, the problem's rows, the volume and the best variant.
    double y = body.top();
    heading(y, ReportTitle(), titleFont, 15);
    heading(y, QStringLiteral("Задача"), headingFont, 11);
    const double itemWidths[] = {0.34, 0.33, 0.33}, tableWidth = body.width() * 0.6;
    painter.setFont(headerFont);
    const QString itemHeader[] = {QStringLiteral("Предмет"), QStringLiteral("Длина"), QStringLiteral("Приоритет"), {}};
    cells(y, tableWidth, itemHeader, itemWidths, true);
    y += rowHeight;
    painter.setFont(cellFont);
    for (int i = 0; i < table.ItemCount; ++i, y += rowHeight) {
      const QString item[] = {QString::number(i + 1), table.Lengths[i], table.Priorities[i], {}};
      cells(y, tableWidth, item, itemWidths, false);
    }
    painter.setFont(headerFont);
    const QString totals[] = {QStringLiteral("Итого"), table.TotalLength, table.TotalPriority, {}};
    cells(y, tableWidth, totals, itemWidths, false);
    y += rowHeight + 4 * pt;
    painter.setFont(textFont);
    painter.drawText(QRectF(body.left(), y, body.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Объем - ") + table.Volume);
    y += line + 8 * pt;
    heading(y, QStringLiteral("Оптимальный вариант"), headingFont, 11);
    painter.setFont(textFont);
    for (const QString& text : BestVariantLines(ranking)) {
      painter.drawText(QRectF(body.left(), y, body.width(), line), Qt::AlignLeft | Qt::AlignVCenter, text);
      y += line;
    }
    y += 8 * pt;
    heading(y, QStringLiteral("Все варианты"), headingFont, 11);
    // Page 1 gets its footer here, while pageNumber is still 1.
    footer();
    // The ranked rows, their header on every page.
    const double rankWidths[] = {0.16, 0.34, 0.25, 0.25};
    // The order matches the cells below: row number, then ranking columns 0, 1 and 2.
    const QString header[] = {RankedColumnName(3), RankedColumnName(0), QStringLiteral("Остаточная длина"),
                              RankedColumnName(2)};
    // The page count ends the loop, so the last footer's number equals the total. At 50 rows a
    // page, the last page starts at row 8,151 and holds 41 rows.
    for (int first = 1; pageNumber < pages; first += perPage) {
      pdf.newPage();
      ++pageNumber;
      y = body.top();
      heading(y, QStringLiteral("Ранжированные варианты"), headingFont, 11);
      painter.setFont(headerFont);
      cells(y, body.width(), header, rankWidths, true);
      y += rowHeight;
      painter.setFont(cellFont);
      for (int r = first; r < first + perPage && r <= rows; ++r, y += rowHeight) {
        const QString texts[] = {QString::number(r), ranking.Cell(0, r), ranking.Cell(1, r), ranking.Cell(2, r)};
        cells(y, body.width(), texts, rankWidths, false);
      }
      footer();
    }
  }
  // The painter and then the writer are destroyed at the end of the block above. That finishes the
  // document, so the buffer is complete only from here on.
  return buffer.data();
}

// Both in one benchmark, alternating which goes first, so that the machine's load falls on both.
void BM_RatioReportWorst13(benchmark::State& state) {
  const Document::TSession session = WorstSession();
  session.ChartData();  // made on the results window's first need, before any report
  int round = 0;
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      // Round 0 runs the report first, round 1 the bare writer, and so on.
      const bool productNow = (round + k) % 2 == 0;
      QElapsedTimer timer;
      timer.start();
      const QByteArray bytes = productNow ? ReportPdf(session) : BareReport(session);
      // Read before the result is stored, so the bookkeeping stays outside the measured time.
      const double ms = double(timer.nsecsElapsed()) / 1e6;
      (productNow ? product : reference).push_back(ms);
      (productNow ? productBytes : referenceBytes) = bytes.size();
    }
    ++round;
  }
}
// A fixed count gives each side 21 samples, an odd number, so the median is a real sample. The
// library's own time covers both sides together; the comparison comes from the vectors.
BENCHMARK(BM_RatioReportWorst13)->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Fonts and painting text need a living application object, and it picks its platform on
  // construction, so the variable is set before it.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The ratio printed is that of the two medians, not a median of each round's ratio.
  const double p = Quantile(product, 0.5), r = Quantile(reference, 0.5);
  std::printf("\nPDF report, 13 items, worst (8,191 rows, %lld bytes): %.1f ms (%.1f-%.1f); bare QPdfWriter, same rows "
              "(%lld bytes): %.1f ms (%.1f-%.1f); ratio %.2f (target 1.2: %s)\n",
              static_cast<long long>(productBytes), p, Quantile(product, 0.25), Quantile(product, 0.75),
              static_cast<long long>(referenceBytes), r, Quantile(reference, 0.25), Quantile(reference, 0.75), p / r,
              p / r <= 1.2 ? "met" : "NOT met");
  // The exit code is 0 whether or not the target is met; the verdict is only in the printed line.
  return 0;
}
