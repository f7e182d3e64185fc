// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The results window's chart and report on the real windows: every selection a point, the
// frontier, pointing and clicking, the images, and the report's text as a PDF reader reads it.

#include "GuiTest.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QDate>
#include <QHelpEvent>
#include <QImage>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QXmlStreamReader>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <set>

namespace {

struct Problem {
  std::vector<int> lengths, priorities;
  int volume = 0;
  int n() const { return int(lengths.size()); }
};

// A selection as counted here: item i is chosen when the vector's character i is 1, and the
// vector is the number's binary numeral of n digits.
struct Picked {
  QString vector;
  qint64 used = 0;
  int priority = 0;
};
Picked Evaluate(const Problem& p, int number) {
  Picked s;
  for (int i = 0; i < p.n(); ++i) {
    const bool chosen = (number >> (p.n() - 1 - i)) & 1;
    s.vector += chosen ? u'1' : u'0';
    if (chosen) {
      s.used += p.lengths[size_t(i)];
      s.priority += p.priorities[size_t(i)];
    }
  }
  return s;
}

const Problem Four{{3, 2, 4, 1}, {5, 5, 6, 2}, 5};
// Items 3 and 4 alike, items 1 and 2 together like either, item 5 of length and priority 0: every
// point is shared, up to six selections on one; the whole set does not fit.
const Problem Shared{{1, 2, 3, 3, 0}, {2, 1, 3, 3, 0}, 6};
// Greedy choice by priority per length takes items 1 and 3 (priority 13); item 2 alone gives 20.
const Problem Greedy{{1, 10, 6, 5, 4}, {3, 20, 10, 8, 6}, 10};
Problem Thirteen() {
  std::mt19937 random(1302);
  std::uniform_int_distribution<int> length(1, 40), priority(1, 60);
  Problem p;
  int total = 0;
  for (int i = 0; i < 13; ++i) {
    p.lengths.push_back(length(random));
    p.priorities.push_back(priority(random));
    total += p.lengths.back();
  }
  p.volume = total / 2;
  return p;
}

// Enters and solves the problem, opens the chart with «График» and runs f with the chart
// window, then goes Back; in the modal results window (5 to 12 items) from inside it.
void WithChart(const Problem& p, const std::function<void(TChartWindow*)>& f) {
  ChooseCount(p.n());
  for (int i = 0; i < p.n(); ++i)
    AddItem(QString::number(p.lengths[size_t(i)]), QString::number(p.priorities[size_t(i)]));
  AddVolume(QString::number(p.volume));
  bool ran = false;
  const auto inResults = [&] {
    const auto back = qScopeGuard([] {
      if (Form2->isVisible())
        Form2->N6->trigger();
    });
    QVERIFY(Form2->N9->isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QTest::keyClick(Form2->StringGrid1, Qt::Key_G, Qt::ControlModifier);
    TChartWindow* w = Form2->ChartWindow;
    QVERIFY(w && w->parentWidget() == Form2 && w->isWindow());
    QVERIFY(QTest::qWaitForWindowExposed(w));
    f(w);
    ran = true;
  };
  if (p.n() >= 5 && p.n() <= 12) {
    WhenModal(Form2, inResults);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
  } else {
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    inResults();
  }
  QVERIFY(ran);
}

// The frontier's priority at a length: that of the last step at or before it.
int RefFrontierAt(const std::vector<TFrontierStep>& steps, qint64 length) {
  int priority = INT_MIN;
  for (const TFrontierStep& s : steps)
    if (s.Length <= length)
      priority = s.Priority;
  return priority;
}

// The items of a vector in the table's words, from its characters: «предметы 1, 3», «предмет 2»,
// «ни одного предмета».
QString ItemWords(const QString& vector) {
  QStringList items;
  for (int i = 0; i < vector.size(); ++i)
    if (vector[i] == u'1')
      items << QString::number(i + 1);
  if (items.isEmpty())
    return QStringLiteral("ни одного предмета");
  return (items.size() == 1 ? QStringLiteral("предмет ") : QStringLiteral("предметы ")) + items.join(QStringLiteral(", "));
}

// A selection's items with its length against the volume, its rest and priority.
QString ItemsSentence(const Problem& p, int number) {
  const Picked s = Evaluate(p, number);
  if (s.used > p.volume)
    return ItemWords(s.vector) + QStringLiteral(": длина %1 больше объема %2 на %3, приоритет %4")
                                     .arg(s.used)
                                     .arg(p.volume)
                                     .arg(s.used - p.volume)
                                     .arg(s.priority);
  return ItemWords(s.vector) + QStringLiteral(": длина %1 из объема %2, остаток %3, приоритет %4")
                                   .arg(s.used)
                                   .arg(p.volume)
                                   .arg(p.volume - s.used)
                                   .arg(s.priority);
}

// The greedy choice as the help describes it, for small values: by priority per unit of length
// (a zero length first, ties by the lower item), each item taken while it fits.
int RefGreedy(const Problem& p) {
  std::vector<int> order(size_t(p.n()));
  std::iota(order.begin(), order.end(), 0);
  const auto ratio = [&](int i) {
    return p.lengths[size_t(i)] == 0 ? 1e300 : double(p.priorities[size_t(i)]) / p.lengths[size_t(i)];
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ratio(a) > ratio(b); });
  int number = 0, used = 0;
  for (int i : order)
    if (used + p.lengths[size_t(i)] <= p.volume) {
      used += p.lengths[size_t(i)];
      number |= 1 << (p.n() - 1 - i);
    }
  return number;
}

QString GreedySentence(const Problem& p, const QString& bestVector) {
  const int greedy = RefGreedy(p);
  const int best = bestVector.toInt(nullptr, 2);
  if (greedy == best)
    return QStringLiteral("жадный выбор совпадает с лучшим: приоритет %1 (%2)")
        .arg(Evaluate(p, greedy).priority)
        .arg(ItemWords(bestVector));
  return QStringLiteral("жадный выбор: приоритет %1 (%2), лучший: %3 (%4)")
      .arg(Evaluate(p, greedy).priority)
      .arg(ItemWords(Evaluate(p, greedy).vector))
      .arg(Evaluate(p, best).priority)
      .arg(ItemWords(bestVector));
}

// A program's output, or nothing when it fails.
// Poppler's tools of the machine.
std::optional<QString> Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return std::nullopt;
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The ranked table's rows as the report's text shows them: number, vector, rest, priority.
QStringList RankedRows() {
  QStringList rows;
  for (int r = 1; r < Form2->StringGrid1->RowCount(); ++r)
    rows << QStringList{QString::number(r), Form2->StringGrid1->Cell(0, r), Form2->StringGrid1->Cell(1, r),
                        Form2->StringGrid1->Cell(2, r)}
                .join(u' ');
  return rows;
}

// The blue of the chart's fitting points on a page of the PDF, drawn by poppler's pdftoppm:
// how many pixels; -1 where the page could not be drawn.
int BluePixels(const QString& pdf, int page, const QTemporaryDir& dir) {
  if (!Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                        QString::number(page), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                                        pdf, dir.filePath(QStringLiteral("page"))}))
    return -1;
  const QImage image(dir.filePath(QStringLiteral("page.png")));
  if (image.isNull())
    return -1;
  int blue = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      blue += image.pixelColor(x, y).blue() > 150 && image.pixelColor(x, y).red() < 100;
  return blue;
}

}  // namespace

Q_DECLARE_METATYPE(Problem)

class TestChart : public GuiTest {
  Q_OBJECT

private slots:
  void everySelectionIsAPoint_data() {
    QTest::addColumn<Problem>("problem");
    QTest::newRow("4 items") << Four;
    QTest::newRow("greedy choice fails") << Greedy;
    QTest::newRow("13 items") << Thirteen();
  }
  void everySelectionIsAPoint() {
    QFETCH(Problem, problem);
    WithChart(problem, [&](TChartWindow* w) {
      const TChartData& data = w->Chart1->Data();
      const int n = problem.n();
      QCOMPARE(data.Points.size(), size_t(1) << n);
      int fits = 0, best = -1;
      std::map<qint64, int> highestAt;  // used length: the highest priority of exactly that length
      for (int v = 0; v < (1 << n); ++v) {
        const Picked s = Evaluate(problem, v);
        const TChartPoint& p = data.Points[size_t(v)];
        QCOMPARE(p.Used, s.used);
        QCOMPARE(p.Priority, s.priority);
        QCOMPARE(p.Fits(), s.used <= problem.volume);
        if (p.Fits()) {
          ++fits;
          // Its rank is the row of the ranked table that shows it.
          QCOMPARE(Form2->StringGrid1->Cell(0, p.Rank), s.vector);
          QCOMPARE(Form2->StringGrid1->Cell(2, p.Rank), QString::number(s.priority));
          if (best < 0 || s.priority > Evaluate(problem, best).priority)
            best = v;
        }
        auto [at, added] = highestAt.emplace(s.used, s.priority);
        if (!added)
          at->second = std::max(at->second, s.priority);
      }
      QCOMPARE(data.FitCount(), fits);
      QCOMPARE(Form2->StringGrid1->RowCount() - 1, fits);
      QCOMPARE(data.Vector(data.Best), Form2->StringGrid1->Cell(0, 1));
      QCOMPARE(data.Points[size_t(data.Best)].Priority, Evaluate(problem, best).priority);
      // The frontier: at every length, the highest priority of any selection within it.
      int highest = INT_MIN;
      for (const auto& [length, priority] : highestAt) {
        highest = std::max(highest, priority);
        QCOMPARE(RefFrontierAt(data.Frontier, length), highest);
      }
      QCOMPARE(RefFrontierAt(data.Frontier, problem.volume), data.Points[size_t(data.Best)].Priority);
      if (problem.lengths == Greedy.lengths) {
        QCOMPARE(RefFrontierAt(data.Frontier, problem.volume), 20);
        QCOMPARE(data.Vector(data.Best), "01000");
      }
      // What a screen reader hears of the chart.
      QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(w->Chart1);
      QVERIFY(chart);
      QCOMPARE(chart->text(QAccessible::Name), "График вариантов");
      const QString greedy = GreedySentence(problem, Form2->StringGrid1->Cell(0, 1));
      QCOMPARE(chart->text(QAccessible::Description),
               QStringLiteral("Вариантов: %1, помещаются: %2. Лучший: %3, длина %4, приоритет %5. Ж")
                       .arg(1 << n)
                       .arg(fits)
                       .arg(Form2->StringGrid1->Cell(0, 1))
                       .arg(data.Points[size_t(data.Best)].Used)
                       .arg(data.Points[size_t(data.Best)].Priority) +
                   greedy.mid(1) + u'.');
      // The greedy choice marked, and set against the best in the status bar.
      QCOMPARE(data.Greedy, RefGreedy(problem));
      QCOMPARE(w->StatusBar1->currentMessage(), greedy);
      if (problem.lengths == Greedy.lengths)
        QCOMPARE(greedy, QStringLiteral("жадный выбор: приоритет 13 (предметы 1, 3), лучший: 20 (предмет 2)"));
    });
  }

  // Pointing shows a point's values, clicking one selects its row, and rows selected in the
  // grid are ringed in the chart.
  void pointAndGridTogether() {
    WithChart(Greedy, [&](TChartWindow* w) {
      TChart* chart = w->Chart1;
      const TChartData& data = chart->Data();
      // Points alone in their place (others may share one), one that fits and ranks below the
      // best, and one that does not fit.
      std::map<std::pair<int, int>, int> at;
      for (int v = 0; v < int(data.Points.size()); ++v)
        ++at[{chart->PointPosition(v).toPoint().x(), chart->PointPosition(v).toPoint().y()}];
      int lower = -1, outside = -1;
      for (int v = 0; v < int(data.Points.size()); ++v) {
        const QPoint p = chart->PointPosition(v).toPoint();
        if (at[{p.x(), p.y()}] != 1 || chart->PointAt(p) != v)
          continue;
        if (data.Points[size_t(v)].Fits() && data.Points[size_t(v)].Rank > 3 && lower < 0)
          lower = v;
        if (!data.Points[size_t(v)].Fits() && outside < 0)
          outside = v;
      }
      QVERIFY(lower >= 0 && outside >= 0);

      const QPoint bestAt = chart->PointPosition(data.Best).toPoint();
      QHelpEvent help(QEvent::ToolTip, bestAt, chart->mapToGlobal(bestAt));
      QApplication::sendEvent(chart, &help);
      QTRY_VERIFY(QToolTip::isVisible());
      QCOMPARE(QToolTip::text(),
               QStringLiteral("Вектор 01000: номер 1 из %1\nпредмет 2: длина 10 из объема 10, остаток 0, приоритет 20")
                   .arg(data.FitCount()));

      const auto selectedRows = [] {
        QList<int> rows;
        for (const QModelIndex& i : Form2->StringGrid1->selectionModel()->selectedRows())
          rows << i.row() + 1;
        return rows;
      };
      for (int v : {data.Best, lower}) {
        QTest::mouseClick(chart, Qt::LeftButton, {}, chart->PointPosition(v).toPoint());
        QCOMPARE(selectedRows(), QList<int>{data.Points[size_t(v)].Rank});
        QCOMPARE(Form2->StringGrid1->Cell(0, data.Points[size_t(v)].Rank), data.Vector(v));
        QCOMPARE(chart->Marked(), std::vector<int>{v});  // and the chart rings it
        QCOMPARE(w->StatusBar1->currentMessage(), QStringLiteral("Вариант %1, строка %2 таблицы — %3")
                                                      .arg(data.Vector(v))
                                                      .arg(data.Points[size_t(v)].Rank)
                                                      .arg(ItemsSentence(Greedy, v)));
      }
      QTest::mouseClick(chart, Qt::LeftButton, {}, chart->PointPosition(outside).toPoint());
      QCOMPARE(selectedRows(), QList<int>{data.Points[size_t(lower)].Rank});
      QCOMPARE(w->StatusBar1->currentMessage(), QStringLiteral("Вариант %1 не помещается — %2")
                                                    .arg(data.Vector(outside), ItemsSentence(Greedy, outside)));

      OnGrid(Form2->StringGrid1, QStringLiteral("click 3,0"));
      OnGrid(Form2->StringGrid1, QStringLiteral("Ctrl+click 5,1"));
      std::vector<int> marked = chart->Marked();
      std::sort(marked.begin(), marked.end());
      std::vector<int> expected;
      for (int row : {3, 5})
        expected.push_back(Form2->StringGrid1->Cell(0, row).toInt(nullptr, 2));
      std::sort(expected.begin(), expected.end());
      QCOMPARE(marked, expected);
    });
  }

  // Pointing at any point of a 5-item problem names the best selection on it in the table's words
  // and how many share it, listed best first, as counted here from the vectors and the ranked table.
  void everyPointTellsItsSelections() {
    WithChart(Shared, [&](TChartWindow* w) {
      TChart* chart = w->Chart1;
      const int n = Shared.n();
      std::map<QString, int> row;  // the ranked table's row of each vector shown
      for (int r = 1; r < Form2->StringGrid1->RowCount(); ++r)
        row[Form2->StringGrid1->Cell(0, r)] = r;
      const int fits = Form2->StringGrid1->RowCount() - 1;
      int sharedPoints = 0;
      for (int v = 0; v < (1 << n); ++v) {
        const Picked p = Evaluate(Shared, v);
        std::vector<int> group;
        for (int o = 0; o < (1 << n); ++o)
          if (Evaluate(Shared, o).used == p.used && Evaluate(Shared, o).priority == p.priority)
            group.push_back(o);
        const bool fit = p.used <= Shared.volume;
        if (fit)
          std::sort(group.begin(), group.end(), [&](int a, int b) {
            return row.at(Evaluate(Shared, a).vector) < row.at(Evaluate(Shared, b).vector);
          });
        const QString best = Evaluate(Shared, group.front()).vector;
        QString expected = QStringLiteral("Вектор %1: ").arg(best) +
                           (fit ? QStringLiteral("номер %1 из %2").arg(row.at(best)).arg(fits)
                                : QStringLiteral("не помещается в объем %1").arg(Shared.volume)) +
                           u'\n' + ItemsSentence(Shared, group.front());
        if (group.size() > 1) {
          QStringList words;
          for (int o : group)
            words << ItemWords(Evaluate(Shared, o).vector);
          const size_t k = group.size();
          expected += QStringLiteral("\nв этой точке %1 %2, лучший первым: ")
                          .arg(k)
                          .arg(k < 5 ? QStringLiteral("варианта") : QStringLiteral("вариантов")) +
                      words.join(QStringLiteral("; "));
          ++sharedPoints;
        }
        QCOMPARE(chart->PointText(v), expected);
        // Pointed at with the mouse, the tooltip says the same.
        const QPoint at = chart->PointPosition(v).toPoint();
        const int found = chart->PointAt(at);
        if (found >= 0 && Evaluate(Shared, found).used == p.used && Evaluate(Shared, found).priority == p.priority) {
          QHelpEvent help(QEvent::ToolTip, at, chart->mapToGlobal(at));
          QApplication::sendEvent(chart, &help);
          QTRY_VERIFY(QToolTip::isVisible());
          QCOMPARE(QToolTip::text(), expected);
        }
      }
      QCOMPARE(sharedPoints, 1 << n);
    });
  }

  // Pointing at the frontier away from any point tells the best priority within the length
  // pointed at; away from both, nothing.
  void frontierTellsTheBestWithinALength() {
    WithChart(Greedy, [&](TChartWindow* w) {
      TChart* chart = w->Chart1;
      const TChartData& data = chart->Data();
      const TChartScale& scale = chart->Scale();
      int told = 0;
      for (qint64 length = 0; length <= 27; ++length) {
        const int priority = RefFrontierAt(data.Frontier, length);
        const QPoint at = scale.At(length, priority).toPoint() + QPoint(0, 1);
        if (chart->PointAt(at) >= 0)
          continue;
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, at, chart->mapToGlobal(at));
        QApplication::sendEvent(chart, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("при объеме %1 лучший приоритет %2").arg(length).arg(priority));
        ++told;
      }
      QVERIFY(told >= 5);
      // Low in the plot, under the frontier and clear of every point.
      const QPoint empty = scale.At(20, 2).toPoint();
      QCOMPARE(chart->PointAt(empty), -1);
      QCOMPARE(chart->FrontierText(empty), QString());
    });
  }

  // The ranked table's vectors tell their items when pointed at; the other columns say nothing.
  void vectorCellsTellTheirItems() {
    WithChart(Greedy, [&](TChartWindow* w) {
      w->close();
      Platform::TStringGrid* grid = Form2->StringGrid1;
      for (int r = 1; r < grid->RowCount(); ++r) {
        const int number = grid->Cell(0, r).toInt(nullptr, 2);
        QCOMPARE(grid->model()->index(r - 1, 0).data(Qt::ToolTipRole).toString(), ItemsSentence(Greedy, number));
        for (int c = 1; c <= 3; ++c)
          QVERIFY(!grid->model()->index(r - 1, c).data(Qt::ToolTipRole).isValid());
      }
      const QPoint at = grid->CellRect(0, 2).center();
      QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
      QApplication::sendEvent(grid->viewport(), &help);
      QTRY_VERIFY(QToolTip::isVisible());
      QCOMPARE(QToolTip::text(), ItemsSentence(Greedy, grid->Cell(0, 2).toInt(nullptr, 2)));
    });
  }

  // At the window's usual and smallest sizes, for 5 and 13 items: the best variant's label covers
  // no point, no part of the frontier, the volume's line and label or the greedy mark, and is
  // drawn where it is said to be; the legend is above the plot, its entries apart.
  void labelAndLegendCoverNothing_data() {
    QTest::addColumn<Problem>("problem");
    // At 5 items the label used to hide the frontier's rise from 20 to 23 at length 11 and the
    // point (12, 21); at 13 items and the smallest size there is no room beside the best.
    QTest::newRow("5 items") << Greedy;
    QTest::newRow("13 items") << Thirteen();
  }
  void labelAndLegendCoverNothing() {
    QFETCH(Problem, problem);
    WithChart(problem, [&](TChartWindow* w) {
      TChart* chart = w->Chart1;
      const TChartData& data = chart->Data();
      QCOMPARE(chart->size(), DefaultChartSize());  // as the window opens
      for (const QSize size : {w->size(), w->minimumSize()}) {
        w->resize(size);
        QCoreApplication::processEvents();
        const QString where = QStringLiteral(" at %1x%2").arg(chart->width()).arg(chart->height());
        const TChartScale& s = chart->Scale();
        const QRectF label = s.BestLabel, area = chart->rect();
        QVERIFY2(area.contains(label), qPrintable(where));
        if (s.BestLeader.isNull()) {
          QVERIFY(s.Plot.contains(label));
        } else {
          QVERIFY(label.bottom() <= s.Plot.top());
          QCOMPARE(s.BestLeader.p1(), chart->PointPosition(data.Best));
        }
        // Every point with its drawn radius.
        for (int v = 0; v < int(data.Points.size()); ++v) {
          const QPointF p = chart->PointPosition(v);
          const double dx = std::max({label.left() - p.x(), 0.0, p.x() - label.right()});
          const double dy = std::max({label.top() - p.y(), 0.0, p.y() - label.bottom()});
          QVERIFY2(dx * dx + dy * dy >= 2.5 * 2.5, qPrintable(data.Vector(v) + where));
        }
        // The frontier's steps, the volume's line (each 2 pixels wide) and label, the greedy mark.
        std::vector<QRectF> lines;
        for (size_t i = 0; i < data.Frontier.size(); ++i) {
          const QPointF at = s.At(data.Frontier[i].Length, data.Frontier[i].Priority);
          const double end = i + 1 < data.Frontier.size() ? s.At(data.Frontier[i + 1].Length, 0).x() : s.Plot.right();
          lines.push_back(QRectF(QPointF(at.x(), at.y() - 1), QPointF(end, at.y() + 1)));
          if (i + 1 < data.Frontier.size())
            lines.push_back(QRectF(QPointF(end - 1, s.At(0, data.Frontier[i + 1].Priority).y()), QPointF(end + 1, at.y())));
        }
        const double volumeX = s.At(problem.volume, 0).x();
        lines.push_back(QRectF(QPointF(volumeX - 1, s.Plot.top()), QPointF(volumeX + 1, s.Plot.bottom())));
        lines.push_back(s.VolumeLabel);
        const QPointF greedy = chart->PointPosition(data.Greedy);
        lines.push_back(QRectF(greedy - QPointF(9, 9), greedy + QPointF(9, 9)));
        for (const QRectF& line : lines)
          QVERIFY2(!line.intersects(label), qPrintable(QStringLiteral("the label covers (%1, %2, %3, %4)")
                                                           .arg(line.x()).arg(line.y()).arg(line.width()).arg(line.height()) + where));
        // The legend above the plot, inside the chart, its entries apart and each the one wanted.
        QVERIFY2(s.Legend.bottom() <= s.Plot.top(), qPrintable(where));
        QVERIFY(area.contains(s.Legend));
        QVERIFY(!s.Legend.intersects(label));
        QCOMPARE(s.LegendTexts, (QStringList{QStringLiteral("помещается"), QStringLiteral("не помещается"),
                                             QStringLiteral("граница"), QStringLiteral("объем"),
                                             QStringLiteral("жадный выбор")}));
        for (size_t i = 0; i < s.LegendEntries.size(); ++i)
          for (size_t j = 0; j < i; ++j)
            QVERIFY(!s.LegendEntries[i].intersects(s.LegendEntries[j]));
        // As drawn: the label's dark red letters inside its place, the greedy's orange in its
        // legend entry and on the diamond's right corner.
        const QImage image = chart->Image();
        const auto count = [&](const QRectF& r, const std::function<bool(const QColor&)>& is) {
          int found = 0;
          for (int y = int(r.top()); y < int(r.bottom()); ++y)
            for (int x = int(r.left()); x < int(r.right()); ++x)
              found += image.rect().contains(x, y) && is(image.pixelColor(x, y));
          return found;
        };
        const auto darkRed = [](const QColor& c) { return c.red() > 110 && c.green() < 60 && c.blue() < 90; };
        const auto orange = [](const QColor& c) { return c.red() > 200 && c.green() > 90 && c.green() < 160 && c.blue() < 60; };
        QVERIFY2(count(label, darkRed) > 20, qPrintable(where));
        QVERIFY2(count(s.LegendEntries.back(), orange) > 5, qPrintable(where));
        QVERIFY2(count(QRectF(greedy + QPointF(7, -2), QSizeF(4, 4)), orange) > 0, qPrintable(where));
      }
    });
  }

  void closing_data() {
    QTest::addColumn<QString>("how");
    for (const char* how : {"Escape", "Back", "new solve"})
      QTest::newRow(how) << how;
  }
  void closing() {
    QFETCH(QString, how);
    WithChart(Four, [&](TChartWindow* w) {
      QVERIFY(QTest::qWaitForWindowActive(w));
      if (how == "Escape") {
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(Form2->isVisible());
      } else if (how == "Back") {
        Form2->N6->trigger();
      } else {
        // A point clicked says so in the status bar, which the next solve's chart does not show.
        QTest::mouseClick(w->Chart1, Qt::LeftButton, {}, w->Chart1->PointPosition(w->Chart1->Data().Best).toPoint());
        QVERIFY(!w->StatusBar1->currentMessage().isEmpty());
        AddVolume("9");  // solved again with another volume: reopened, the chart shows that solve
        QTest::mouseClick(Form1->Button5, Qt::LeftButton);
      }
      QVERIFY(!w->isVisible());
      if (how == "new solve") {
        Form2->N9->trigger();
        QVERIFY(w->isVisible());
        QCOMPARE(w->Chart1->Data().Volume, 9);
        QCOMPARE(w->Chart1->Data().FitCount(), Form2->StringGrid1->RowCount() - 1);
        // Not the earlier solve's point: this solve's greedy choice (items 2, 4 and 1 by ratio; the
        // best takes 1, 2 and 3 at volume 9).
        QCOMPARE(w->StatusBar1->currentMessage(),
                 QStringLiteral("жадный выбор: приоритет 12 (предметы 1, 2, 4), лучший: 16 (предметы 1, 2, 3)"));
      }
    });
  }

  // F1 opens the help; Ctrl+C copies the chart as an image.
  void helpAndCopy() {
    WithChart(Four, [&](TChartWindow* w) {
      QVERIFY(QTest::qWaitForWindowActive(w));
      QTest::keyClick(w, Qt::Key_F1);
      QCOMPARE(opened.size() + started.size(), 1);
      QGuiApplication::clipboard()->clear();
      QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
      const QImage copied = QGuiApplication::clipboard()->image();
      QCOMPARE(copied.size(), w->Chart1->size());
      QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), w->Chart1->Image());
    });
  }

  // At the window's smallest and usual sizes every label is drawn whole: the priority ticks of
  // ten digits (cut at the chart's left edge, 1500000000 reads as 500000000) and the volume's
  // label near the right end of the axis (lengths 1 to 13 and volume 90 of a total of 91).
  void labelsWhole_data() {
    QTest::addColumn<Problem>("problem");
    QTest::newRow("ten digits") << Problem{{500000000, 500000000, 500000000, 500000000},
                                           {500000000, 500000000, 500000000, 500000000}, 1000000000};
    Problem right;
    for (int i = 1; i <= 13; ++i) {
      right.lengths.push_back(i);
      right.priorities.push_back(14 - i);
    }
    right.volume = 90;
    QTest::newRow("the volume near the right end") << right;
  }
  void labelsWhole() {
    QFETCH(Problem, problem);
    WithChart(problem, [&](TChartWindow* w) {
      for (const QSize size : {w->minimumSize(), QSize(720, 500)}) {
        w->resize(size);
        QCoreApplication::processEvents();
        const QImage image = w->Chart1->Image();
        QVERIFY(!image.isNull());
        const QString where = QStringLiteral(" at %1x%2").arg(image.width()).arg(image.height());
        for (int x = 0; x < 2; ++x)
          for (int y = 0; y < image.height(); ++y)
            QVERIFY2(qGray(image.pixel(x, y)) > 160,
                     qPrintable(QStringLiteral("text cut at the left edge, (%1, %2)").arg(x).arg(y) + where));
        // The volume's label: red text in the band below the plot's top edge, beside its line.
        const TChartScale scale(w->Chart1->Data(), w->Chart1->rect());
        const int line = int(scale.At(problem.volume, 0).x());
        int first = image.width(), last = -1;
        for (int x = 0; x < image.width(); ++x) {
          if (std::abs(x - line) <= 2)
            continue;
          for (int y = int(scale.Plot.top()) + 1; y < int(scale.Plot.top()) + 16; ++y) {
            const QColor c = image.pixelColor(x, y);
            // The volume's red (210, 30, 30) and its blends with white, not the best variant's
            // dark red label (150, 0, 40), whose blue stays above its green.
            if (c.red() > 150 && c.red() - c.green() > 50 && std::abs(c.green() - c.blue()) < 10) {
              first = std::min(first, x);
              last = std::max(last, x);
            }
          }
        }
        const int columns = last - first + 1;
        // As wide as the label in the chart's font (the system's where it lacks DejaVu Sans), give
        // or take its anti-aliased edges; cut at the plot's edge it would show «объ».
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        const double label = QFontMetricsF(font).horizontalAdvance(QStringLiteral("объем %1").arg(problem.volume));
        QVERIFY2(columns >= 0.8 * label,
                 qPrintable(QStringLiteral("the volume's label is %1 px wide of %2").arg(columns).arg(label) + where));
      }
    });
  }

  void imagesWritten_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("svgFilter");  // chosen in the real dialog
    QTest::addColumn<QString>("written");
    QTest::newRow("PNG, suffix added") << "chart" << false << "chart.png";
    QTest::newRow("SVG by its suffix") << "chart.svg" << false << "chart.svg";
    QTest::newRow("SVG by the dialog's filter") << "chart" << true << "chart.svg";
  }
  void imagesWritten() {
    QFETCH(QString, name);
    QFETCH(bool, svgFilter);
#ifndef SELVARIN_HAVE_SVG
    if (svgFilter || name.endsWith(u".svg"))
      QSKIP("this build's Qt has no Qt SVG (the Windows Qt cache lacks it): the chart is saved as PNG only");
#endif
    QFETCH(QString, written);
    QTemporaryDir dir;
    WithChart(Greedy, [&](TChartWindow* w) {
      TChart* chart = w->Chart1;
      const TChartData& data = chart->Data();
      if (svgFilter) {
        user->expect(Answer::runOnSaveDialog([&](QWidget* d) {
          auto* dialog = qobject_cast<QFileDialog*>(d);
          dialog->selectNameFilter(dialog->nameFilters().value(1));
          dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(dir.filePath(name));
          QMetaObject::invokeMethod(dialog, "accept");
        }));
      } else {
        user->expect(Answer::saveAs(dir.filePath(name)));
      }
      w->N2->trigger();
      QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
      name = written;
      if (!name.endsWith(u".svg")) {
        const QImage png(dir.filePath(name), "PNG");
        QCOMPARE(png.size(), chart->size());
        QCOMPARE(png.pixelColor(chart->PointPosition(data.Best).toPoint()), QColor(150, 0, 40));
        return;
      }
      // Every point a circle at its place, in the colour of whether it fits; two more in the legend.
      QFile file(dir.filePath(name));
      QVERIFY(file.open(QIODevice::ReadOnly));
      QXmlStreamReader svg(&file);
      std::multiset<std::tuple<int, int, QString>> circles;
      QStringList fills;
      while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement) {
          if (svg.name() == u"g")
            fills << svg.attributes().value(QStringLiteral("fill")).toString();
          else if (svg.name() == u"circle")
            circles.insert({qRound(svg.attributes().value(QStringLiteral("cx")).toDouble()),
                            qRound(svg.attributes().value(QStringLiteral("cy")).toDouble()), fills.last()});
        } else if (svg.isEndElement() && svg.name() == u"g") {
          fills.removeLast();
        }
      }
      QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
      const auto pointCircles = std::count_if(circles.begin(), circles.end(), [](const auto& c) {
        return std::get<2>(c) == u"#0052cc" || std::get<2>(c) == u"#b8c4d8";
      });
      QCOMPARE(size_t(pointCircles), data.Points.size() + 2);
      for (int v = 0; v < int(data.Points.size()); ++v) {
        const QPointF p = chart->PointPosition(v);
        const QString fill = data.Points[size_t(v)].Fits() ? QStringLiteral("#0052cc") : QStringLiteral("#b8c4d8");
        QVERIFY2(circles.count({qRound(p.x()), qRound(p.y()), fill}) > 0, qPrintable(data.Vector(v)));
      }
    });
  }

  // A chart window opened at its default size shows the chart at the size of one made without
  // the window, drawn the same: so the command line's chart is the window's.
  void defaultSizeIsTheWindowlessChart() {
    WithChart(Greedy, [&](TChartWindow* w) {
      QCOMPARE(w->Chart1->size(), DefaultChartSize());
      QCOMPARE(w->Chart1->Image(), ChartImage(Document::Session.ChartData(), {}, DefaultChartSize()));
    });
  }

  // The report as a PDF file and printed (into a PDF file, as a printer's dialog can), read
  // back with poppler's pdftotext and drawn with pdftoppm.
  void report_data() {
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<bool>("print");
    QTest::newRow("saved, greedy choice fails") << Greedy << false;
    QTest::newRow("printed, greedy choice fails") << Greedy << true;
    QTest::newRow("saved, 13 items over many pages") << Thirteen() << false;
  }
  void report() {
    QFETCH(Problem, problem);
    QFETCH(bool, print);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QStringList ranked;
    QString best;
    WithChart(problem, [&](TChartWindow* w) {
      if (print) {
        // Ctrl+P in the results window, with the chart window closed.
        user->expect(Answer::printTo(pdf));
        QVERIFY(Form2->N11->isEnabled());
        w->close();
        Form2->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Form2);
        QTest::keyClick(Form2->StringGrid1, Qt::Key_P, Qt::ControlModifier);
      } else {
        user->expect(Answer::saveAs(dir.filePath(QStringLiteral("report"))));
        Form2->N10->trigger();
      }
      ranked = RankedRows();
      best = Form2->StaticText1->text() + u'\n' + Form2->StaticText2->text() + u'\n' + Form2->StaticText3->text();
    });
#ifdef Q_OS_WIN
    // Wine starts no Linux program, and the Windows build has no poppler: here the PDF as a file
    // is checked (its pages: the first, then the table's), its text in the Linux run.
    const QByteArray bytes = ReadFile(pdf);
    QVERIFY(bytes.startsWith("%PDF-1."));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    QVERIFY(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page/") >=
            (problem.n() == 13 ? 10 : 2));
    Q_UNUSED(best);
    return;
#endif
    const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).value_or(QString());
    QVERIFY(!text.isEmpty());
    QStringList pages = text.split(u'\f');
    pages.removeIf([](const QString& page) { return page.trimmed().isEmpty(); });
    QSet<QString> lines;
    for (const QString& line : text.split(u'\n'))
      lines << line.simplified();
    QVERIFY(lines.contains(QStringLiteral("Предмет Длина Приоритет")));
    int totalLength = 0, totalPriority = 0;
    for (int i = 0; i < problem.n(); ++i) {
      QVERIFY(lines.contains(QStringLiteral("%1 %2 %3").arg(i + 1).arg(problem.lengths[size_t(i)]).arg(problem.priorities[size_t(i)])));
      totalLength += problem.lengths[size_t(i)];
      totalPriority += problem.priorities[size_t(i)];
    }
    QVERIFY(lines.contains(QStringLiteral("Итого %1 %2").arg(totalLength).arg(totalPriority)));
    QVERIFY(lines.contains(QStringLiteral("Объем - %1").arg(problem.volume)));
    for (const QString& line : best.split(u'\n'))
      QVERIFY2(lines.contains(line), qPrintable(line));
    // The best variant's items and the greedy choice against it on the first page, a line too long
    // for the page going on in the next.
    const QString firstPage = pages.value(0).simplified();
    const QString items = ItemsSentence(problem, best.section(u'\n', 0, 0).section(QStringLiteral(" - "), 1).toInt(nullptr, 2));
    QVERIFY2(firstPage.contains(items.front().toUpper() + items.mid(1)), qPrintable(items));
    const QString greedy = GreedySentence(problem, best.section(u'\n', 0, 0).section(QStringLiteral(" - "), 1));
    QVERIFY2(firstPage.contains(u'Ж' + greedy.mid(1)), qPrintable(greedy));
    for (const QString& row : ranked)
      QVERIFY2(lines.contains(row), qPrintable(row));
    // The header on every page of the table, the footer on every page.
    const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (int p = 0; p < pages.size(); ++p) {
      const QStringList pageLines = pages[p].trimmed().split(u'\n');
      QVERIFY(p == 0 || pages[p].contains(QStringLiteral("Номер")));
      const QString footer = pageLines.last().simplified();
      QCOMPARE(footer, QStringLiteral("Selvarin " SELVARIN_VERSION " %1 Страница %2 из %3").arg(date).arg(p + 1).arg(pages.size()));
    }
    QVERIFY(pages.size() >= (problem.n() == 13 ? 10 : 2));
    // The first page drawn: the chart's blue points are on it.
    QVERIFY(BluePixels(pdf, 1, dir) > 20);
  }

  // Printing through the real print dialog into a file: its range is the report's pages, shown as
  // 1 to their count with all of them chosen and no current page; pages 1 to 1 give the first page
  // alone, the hand-out; the next print offers the file chosen last.
  void printPageRange() {
#ifdef Q_OS_WIN
    QSKIP("the system's print dialog on Windows is not Qt's; its range is checked in the Linux run");
#endif
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.pdf")), first = dir.filePath(QStringLiteral("first.pdf"));
    const Problem problem = Thirteen();
    int shownCount = 0;
    QString offered, bestVector;
    WithChart(problem, [&](TChartWindow* w) {
      w->close();
      const auto print = [&](const std::function<void(QPrintDialog*)>& choose) {
        user->expect(Answer::runOnPrintDialog([choose](QWidget* d) { choose(qobject_cast<QPrintDialog*>(d)); }));
        Form2->N11->trigger();
      };
      print([&](QPrintDialog* d) {
        QVERIFY(d);
        shownCount = d->maxPage();
        QCOMPARE(d->minPage(), 1);
        QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("printAll"))->isChecked());
        QCOMPARE(d->findChild<QSpinBox*>(QStringLiteral("to"))->value(), shownCount);
        QVERIFY(!d->testOption(QAbstractPrintDialog::PrintCurrentPage));
        QVERIFY(!d->findChild<QRadioButton*>(QStringLiteral("printCurrentPage"))->isVisibleTo(d));
        d->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(whole);
        d->accept();
      });
      print([&](QPrintDialog* d) {
        offered = d->findChild<QLineEdit*>(QStringLiteral("filename"))->text();
        d->findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
        d->findChild<QSpinBox*>(QStringLiteral("from"))->setValue(1);
        d->findChild<QSpinBox*>(QStringLiteral("to"))->setValue(1);
        d->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(first);
        d->accept();
      });
      bestVector = Form2->StringGrid1->Cell(0, 1);
    });
    QCOMPARE(user->wrongDialogs, QStringList());
    QCOMPARE(offered, whole);
    const auto pageCount = [](const QString& pdf) {
      const QString info = Run(QStringLiteral("pdfinfo"), {pdf}).value_or(QString());
      for (const QString& line : info.split(u'\n'))
        if (line.startsWith(u"Pages:"))
          return line.mid(6).trimmed().toInt();
      return -1;
    };
    QVERIFY(shownCount > 20);
    QCOMPARE(pageCount(whole), shownCount);
    QCOMPARE(pageCount(first), 1);
    const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), first, QStringLiteral("-")}).value_or(QString());
    const QString page = text.simplified();
    QVERIFY(page.contains(QStringLiteral("Задача Предмет Длина Приоритет")));
    QVERIFY(page.contains(QStringLiteral("Оптимальный вариант Вектор - %1").arg(bestVector)));
    const QString items = ItemsSentence(problem, bestVector.toInt(nullptr, 2));
    QVERIFY2(page.contains(items.front().toUpper() + items.mid(1)), qPrintable(page));
    QVERIFY(page.contains(u'Ж' + GreedySentence(problem, bestVector).mid(1)));
    QVERIFY(page.contains(QStringLiteral("Ранжированные варианты Номер Вектор Остаточная длина Приоритет 1 %1").arg(bestVector)));
    QVERIFY(page.endsWith(QStringLiteral("Страница 1 из %1").arg(shownCount)));
  }

  // «Сохранить отчёт (PDF)…» with the dialog's second file type saves the first page alone, as a
  // document of one page.
  void reportFirstPageSaved() {
    QTemporaryDir dir;
    QString whole;
    WithChart(Greedy, [&](TChartWindow* w) {
      w->close();
      user->expect(Answer::runOnSaveDialog([&](QWidget* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        QCOMPARE(dialog->nameFilters(), (QStringList{QStringLiteral("Документ PDF (*.pdf)"),
                                                     QStringLiteral("Первая страница (PDF) (*.pdf)")}));
        dialog->selectNameFilter(dialog->nameFilters().value(1));
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(dir.filePath(QStringLiteral("handout")));
        QMetaObject::invokeMethod(dialog, "accept");
      }));
      Form2->N10->trigger();
    });
    QCOMPARE(user->wrongDialogs, QStringList());
    const QString pdf = dir.filePath(QStringLiteral("handout.pdf"));
#ifdef Q_OS_WIN
    // Wine starts no poppler: here the file's one page object, its text in the Linux run.
    const QByteArray bytes = ReadFile(pdf);
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page/"), 1);
    QSKIP("the PDF's text is read by poppler's pdftotext, which Wine cannot start: checked in the Linux run");
#endif
    const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).value_or(QString());
    QStringList pages = text.split(u'\f');
    pages.removeIf([](const QString& page) { return page.trimmed().isEmpty(); });
    QCOMPARE(pages.size(), 1);
    const QString page = pages[0].simplified();
    QVERIFY(page.contains(QStringLiteral("Предмет 2: длина 10 из объема 10, остаток 0, приоритет 20")));
    QVERIFY(page.contains(QStringLiteral("Жадный выбор: приоритет 13 (предметы 1, 3), лучший: 20 (предмет 2)")));
    QVERIFY(page.endsWith(QStringLiteral("Страница 1 из 1")));
    QVERIFY(BluePixels(pdf, 1, dir) > 20);
  }

  // On small paper (A5 across, as a print dialog may set it) the chart takes a page of its own
  // instead of being squeezed below the problem, and the pages are counted with it.
  void reportOnSmallPaper() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("small.pdf"));
    QStringList ranked;
    WithChart(Greedy, [&](TChartWindow* w) {
      w->close();
      WriteFile(pdf, Form2->ReportPdf(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                                  QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)));
      ranked = RankedRows();
    });
#ifdef Q_OS_WIN
    QSKIP("the PDF's text is read by poppler's pdftotext, which Wine cannot start: checked in the Linux run");
#endif
    const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).value_or(QString());
    QStringList pages = text.split(u'\f');
    pages.removeIf([](const QString& page) { return page.trimmed().isEmpty(); });
    QVERIFY(pages.size() >= 3);
    QVERIFY(pages[0].contains(QStringLiteral("Оптимальный вариант")));
    QVERIFY(!pages[0].contains(QStringLiteral("Все варианты")));
    QVERIFY(pages[1].contains(QStringLiteral("Все варианты")));
    for (int p = 0; p < pages.size(); ++p)
      QVERIFY2(pages[p].trimmed().split(u'\n').last().simplified().endsWith(
                   QStringLiteral("Страница %1 из %2").arg(p + 1).arg(pages.size())),
               qPrintable(pages[p]));
    QSet<QString> lines;
    for (const QString& line : text.split(u'\n'))
      lines << line.simplified();
    for (const QString& row : ranked)
      QVERIFY2(lines.contains(row), qPrintable(row));
    // The chart drawn on its page: the blue points of the selections that fit.
    QVERIFY(BluePixels(pdf, 2, dir) > 20);
  }

  // «Печать…» on Windows without a printer (as under Wine) says so instead of doing nothing.
  void printWithoutAPrinter() {
#ifndef Q_OS_WIN
    QSKIP("Qt's own print dialog prints into a PDF file without a printer; the system's on Windows cannot");
#else
    if (!QPrinterInfo::availablePrinters().isEmpty())
      QSKIP("this machine has a printer");
    QStringList told;
    WithChart(Four, [&](TChartWindow* w) {
      w->close();
      // The print dialog declined, as where the system's would be shown; the rest recorded.
      Platform::SetDialogAnswerer([&told](const Platform::TDialogShown& d) -> Platform::TDialogAnswer {
        if (d.Kind == Platform::TDialogShown::Print)
          return {};
        told << d.Text;
        return {true, false, {}};
      });
      const auto restore = qScopeGuard([this] { user->answerDialogs(); });
      Form2->N11->trigger();
    });
    QCOMPARE(told, QStringList{QStringLiteral("Печать невозможна: в системе не установлен ни один принтер. Отчёт можно "
                                              "сохранить в файл PDF: «Файл → Сохранить отчёт (PDF)…»")});
#endif
  }

  // A report saved or printed into a file where none can be made: the same error box of a
  // failed save both ways, and no file, not even an empty one.
  void reportWhereNoFileCanBeMade() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("нет такой папки/report.pdf"));
    WithChart(Four, [&](TChartWindow* w) {
      w->close();
      user->expect(Answer::saveAs(pdf));
      Form2->N10->trigger();
      user->expect(Answer::printTo(pdf));
      Form2->N11->trigger();
    });
    QCOMPARE(user->wrongDialogs, QStringList());
    QCOMPARE(user->boxes.size(), size_t(2));
    QCOMPARE(user->boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(user->boxes[1].icon, QMessageBox::Critical);
    QVERIFY(!user->boxes[0].text.isEmpty());
    QCOMPARE(user->boxes[1].text, user->boxes[0].text);
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
  }

  // Ctrl+S in the results window saves the results as «Сохранить результаты» does.
  void ctrlSSavesTheResults() {
    QTemporaryDir dir;
    ChooseCount(4);
    for (int i = 0; i < 4; ++i)
      AddItem(QString::number(Four.lengths[size_t(i)]), QString::number(Four.priorities[size_t(i)]));
    AddVolume(QString::number(Four.volume));
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    user->expect(Answer::saveAs(dir.filePath(QStringLiteral("by-key"))));
    QTest::keyClick(Form2, Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(ReadFile(dir.filePath(QStringLiteral("by-key.txt"))), Form2->ResultsText());
  }
};

QTEST_MAIN(TestChart)
#include "test_chart.moc"
