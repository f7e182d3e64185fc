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
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QXmlStreamReader>
#include <map>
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
struct Selection {
  QString vector;
  qint64 used = 0;
  int priority = 0;
};
Selection Evaluate(const Problem& p, int number) {
  Selection s;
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
int FrontierAt(const std::vector<TFrontierStep>& steps, qint64 length) {
  int priority = INT_MIN;
  for (const TFrontierStep& s : steps)
    if (s.Length <= length)
      priority = s.Priority;
  return priority;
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
        const Selection s = Evaluate(problem, v);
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
        QCOMPARE(FrontierAt(data.Frontier, length), highest);
      }
      QCOMPARE(FrontierAt(data.Frontier, problem.volume), data.Points[size_t(data.Best)].Priority);
      if (problem.lengths == Greedy.lengths) {
        QCOMPARE(FrontierAt(data.Frontier, problem.volume), 20);
        QCOMPARE(data.Vector(data.Best), "01000");
      }
      // What a screen reader hears of the chart.
      QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(w->Chart1);
      QVERIFY(chart);
      QCOMPARE(chart->text(QAccessible::Name), "График вариантов");
      QCOMPARE(chart->text(QAccessible::Description),
               QStringLiteral("Вариантов: %1, помещаются: %2. Лучший: %3, длина %4, приоритет %5.")
                   .arg(1 << n)
                   .arg(fits)
                   .arg(Form2->StringGrid1->Cell(0, 1))
                   .arg(data.Points[size_t(data.Best)].Used)
                   .arg(data.Points[size_t(data.Best)].Priority));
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
      QCOMPARE(QToolTip::text(), QStringLiteral("Вектор 01000\nДлина 10, остаток 0\nПриоритет 20\nНомер 1 из %1")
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
      }
      QTest::mouseClick(chart, Qt::LeftButton, {}, chart->PointPosition(outside).toPoint());
      QCOMPARE(selectedRows(), QList<int>{data.Points[size_t(lower)].Rank});
      QCOMPARE(w->StatusBar1->currentMessage(),
               QStringLiteral("Вариант %1 не помещается: длина %2 больше объема 10")
                   .arg(data.Vector(outside))
                   .arg(data.Points[size_t(outside)].Used));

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
        QCOMPARE(w->StatusBar1->currentMessage(), QString());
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
