// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The interface in English beside the Russian one: which language a run takes (the system's
// interface languages, Russian for the C locale, --language for one run), every window, the
// chart and the report without a Russian word in English, the results file's English headings,
// and «?» → «Язык» switching every window at once and back to exactly the Russian texts, with
// nothing written anywhere.

#include "GuiTest.h"

#include "app/CommandLine.h"
#include "app/CommandLineLanguage.h"
#include "output/Report.h"
#include "platform/system/SysUtils.h"
#include "platform/widgets/Language.h"
#include "platform/widgets/Shell.h"
#include "windows/ChartWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDirIterator>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>

using namespace Platform;

namespace {

// Every text a user can read or hear in a window, each named by where it is: the window's title,
// each widget's text, accessible name and description, tooltip, status tip, the menus' entries,
// the grids' cells and the status bar's message.
QStringList TextsOf(QWidget* window) {
  QStringList texts;
  const auto add = [&texts](const QObject* where, const char* what, const QString& text) {
    if (!text.isEmpty())
      texts << QStringLiteral("%1.%2: %3").arg(where->objectName(), QLatin1String(what), text);
  };
  const auto addAction = [&add](const QAction* action) {
    add(action, "text", action->text());
    add(action, "toolTip", action->toolTip());
    add(action, "statusTip", action->statusTip());
  };
  add(window, "windowTitle", window->windowTitle());
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    if (w != window && !w->isVisibleTo(window) && !qobject_cast<QMenu*>(w))
      continue;
    add(w, "accessibleName", w->accessibleName());
    add(w, "accessibleDescription", w->accessibleDescription());
    add(w, "toolTip", w->toolTip());
    add(w, "statusTip", w->statusTip());
    if (auto* label = qobject_cast<QLabel*>(w))
      add(w, "text", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w))
      add(w, "text", button->text());
    if (auto* edit = qobject_cast<QLineEdit*>(w))
      add(w, "text", edit->text());
    if (auto* box = qobject_cast<QGroupBox*>(w))
      add(w, "title", box->title());
    if (auto* menu = qobject_cast<QMenu*>(w))
      add(w, "title", menu->title());
    if (auto* bar = qobject_cast<QStatusBar*>(w))
      add(w, "message", bar->currentMessage());
    if (auto* grid = qobject_cast<QAbstractItemView*>(w); grid && grid->model()) {
      const QAbstractItemModel* model = grid->model();
      for (int c = 0; c < model->columnCount(); ++c)
        add(w, "header", model->headerData(c, Qt::Horizontal).toString());
      // The fixed row and the first rows: the texts the code sets, the rest are numbers.
      for (int r = 0; r < std::min(model->rowCount(), 20); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
          add(w, "cell", model->data(model->index(r, c)).toString());
    }
    for (const QAction* action : w->actions())
      addAction(action);
  }
  return texts;
}

QStringList Cyrillic(const QStringList& texts) {
  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  QStringList found;
  for (const QString& text : texts)
    if (text.contains(cyrillic))
      found << text;
  return found;
}

// What one list of texts has that the other has not, for a failure's message.
QByteArray Differences(const QStringList& actual, const QStringList& expected) {
  QStringList lines;
  for (const QString& text : actual)
    if (!expected.contains(text))
      lines << QStringLiteral("+ ") + text;
  for (const QString& text : expected)
    if (!actual.contains(text))
      lines << QStringLiteral("- ") + text;
  return lines.join(u'\n').toUtf8();
}

QList<QWidget*> AllWindows() {
  QList<QWidget*> windows{Form4, Form1, Form2, AboutBox};
  if (Form2->ChartWindow)
    windows << Form2->ChartWindow;
  return windows;
}

QStringList AllTexts() {
  QStringList texts;
  for (QWidget* w : AllWindows())
    texts << TextsOf(w);
  return texts;
}

// The worked example solved: the results window and its chart open, a point clicked.
void SolveWorkedExample() {
  ChooseCount(4);
  AddItem("3", "5");
  AddItem("2", "5");
  AddItem("4", "6");
  AddVolume("5");
  QTest::mouseMove(Form1->Edit1);  // a status hint
  QTest::mouseClick(Form1->Button5, Qt::LeftButton);
  QVERIFY(QTest::qWaitForWindowExposed(Form2));
  Form2->N9->trigger();
  TChartWindow* chart = Form2->ChartWindow;
  QVERIFY(chart && QTest::qWaitForWindowExposed(chart));
  const int best = chart->Chart1->Data().Best;
  QTest::mouseClick(chart->Chart1, Qt::LeftButton, {}, chart->Chart1->PointPosition(best).toPoint());
  QVERIFY(!chart->StatusBar1->currentMessage().isEmpty());
}

// The «Язык» menu's entry of a window, found as a user finds it: «?», then the language menu.
QAction* LanguageEntry(QWidget* window, const char* name) {
  auto* entry = window->findChild<QAction*>(QLatin1String(name));
  return entry && entry->isEnabled() ? entry : nullptr;
}

// What a run could have stored: every file under the suite's own home (Linux), or under the
// program's settings folders and its registry keys (Windows, whose home the suites share).
QStringList Stored() {
  QStringList folders;
#ifdef Q_OS_WIN
  folders << QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
          << QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#else
  folders << QDir::homePath();
#endif
  QStringList files;
  for (const QString& folder : folders) {
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      it.next();
      files << it.filePath() + u' ' + QString::number(it.fileInfo().size());
    }
  }
#ifdef Q_OS_WIN
  const QSettings software(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
  for (const QString& key : software.childGroups())
    if (key.contains(QStringLiteral("Selvarin"), Qt::CaseInsensitive) || key == u"QtProject" ||
        key == u"Unknown Organization")
      files << QStringLiteral("HKCU\\Software\\") + key;
#endif
  files.sort();
  return files;
}

// Arguments as main() has them.
struct TArguments {
  explicit TArguments(QList<QByteArray> arguments) : all(std::move(arguments)) {
    all.prepend("selvarin");
    for (QByteArray& a : all)
      argv.push_back(a.data());
    argv.push_back(nullptr);
  }
  int argc() const { return int(all.size()); }
  QStringList list() const {
    QStringList list;
    for (const QByteArray& a : all)
      list << QString::fromLocal8Bit(a);
    return list;
  }
  QList<QByteArray> all;
  std::vector<char*> argv;
};

// The chooser's title in the system's language, as the suite's run is told it (the C locale's
// Russian unless the run sets SELVARIN_EXPECTED_TITLE, as the English Windows run does).
QString SystemTitle() {
  return qEnvironmentVariableIsSet("SELVARIN_EXPECTED_TITLE") ? qEnvironmentVariable("SELVARIN_EXPECTED_TITLE")
                                                               : QStringLiteral("Выберите:");
}

// Sets the run's language as the command line does, for the next start-up.
bool StartWith(QList<QByteArray> arguments) {
  TArguments a(std::move(arguments));
  return ReadLanguageOption(a.argc(), a.argv.data());
}

}  // namespace

class TestEnglish : public GuiTest {
  Q_OBJECT

private slots:
  void init() { GuiTest::init(); }
  void cleanup() {
    GuiTest::cleanup();
    StartWith({});  // the next suite's start-up takes the system's language again
  }

  void languageOfInterfaceLanguages_data() {
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << QStringList{"en-US", "en-Latn-US", "en"} << true;
    QTest::newRow("Russian") << QStringList{"ru-RU", "ru"} << false;
    QTest::newRow("German then English") << QStringList{"de-DE", "de", "en-GB", "en"} << true;
    QTest::newRow("English before Russian") << QStringList{"en_GB", "ru_RU"} << true;
    QTest::newRow("Russian before English") << QStringList{"ru", "en"} << false;
    QTest::newRow("neither") << QStringList{"de-DE", "fr"} << false;
    QTest::newRow("C") << QStringList{"C"} << false;
    QTest::newRow("none") << QStringList{} << false;
  }
  void languageOfInterfaceLanguages() {
    QFETCH(QStringList, languages);
    QFETCH(bool, english);
    QCOMPARE(LanguageOf(languages) == TLanguage::English, english);
  }

  // The program's own start-up in a child run of this suite with the environment of each row:
  // the chooser's title tells the language it took.
  void environmentChooses_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("title");
    QTest::newRow("C.UTF-8") << QStringList{"LC_ALL=C.UTF-8"} << "Выберите:";
    QTest::newRow("C with LANGUAGE=en") << QStringList{"LC_ALL=C", "LANGUAGE=en"} << "Выберите:";
    QTest::newRow("POSIX") << QStringList{"LANG=POSIX"} << "Выберите:";
    QTest::newRow("en_US") << QStringList{"LANG=en_US.UTF-8"} << "Choose:";
    QTest::newRow("ru_RU with LANGUAGE=en_GB:ru") << QStringList{"LC_ALL=ru_RU.UTF-8", "LANGUAGE=en_GB:ru"} << "Choose:";
    QTest::newRow("de_DE with LANGUAGE=de:en") << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=de:en"} << "Choose:";
#ifndef Q_OS_WIN  // Wine lists English after any display language, so there English is among them
    QTest::newRow("de_DE alone") << QStringList{"LANG=de_DE.UTF-8"} << "Выберите:";
#endif
    QTest::newRow("en_GB messages") << QStringList{"LANG=C.UTF-8", "LC_MESSAGES=en_GB.UTF-8"} << "Choose:";
  }
  void environmentChooses() {
    QFETCH(QStringList, environment);
    QFETCH(QString, title);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
      env.remove(QLatin1String(variable));
    for (const QString& setting : environment)
      env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    env.insert(QStringLiteral("SELVARIN_EXPECTED_TITLE"), title);
    QProcess child;
    child.setProcessEnvironment(env);
    QStringList arguments{QStringLiteral("titleAtStartUp")};
#ifdef Q_OS_WIN
    arguments << QStringLiteral("-platform") << QStringLiteral("offscreen");  // as the suite's own run
#endif
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());
  }
  // The child's half of environmentChooses; in the suite's own run it checks the suite's locale.
  void titleAtStartUp() { QCOMPARE(Form4->windowTitle(), SystemTitle()); }

  void languageOption_data() {
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    using L = QList<QByteArray>;
    QTest::newRow("none") << L{"problem.selvarin"} << true << "problem.selvarin" << SystemTitle();
    QTest::newRow("en") << L{"--language", "en"} << true << "" << "Choose:";
    QTest::newRow("en=") << L{"--language=en", "problem.selvarin"} << true << "problem.selvarin" << "Choose:";
    QTest::newRow("ru") << L{"problem.selvarin", "--language", "ru"} << true << "problem.selvarin" << "Выберите:";
    QTest::newRow("one dash") << L{"-language", "en"} << true << "" << "Choose:";
    QTest::newRow("last wins") << L{"--language", "ru", "--language=en"} << true << "" << "Choose:";
    QTest::newRow("after --") << L{"--", "--language"} << true << "--language" << SystemTitle();
    QTest::newRow("unknown") << L{"--language", "fr"} << false << "" << SystemTitle();
    QTest::newRow("missing value") << L{"--language"} << false << "" << SystemTitle();
  }
  // --language for one run, whatever the system's language (the C locale's, or English): the
  // windows take it, and their arguments, left as they are, still name the one problem file.
  void languageOption() {
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(bool, accepted);
    QFETCH(QString, file);
    QFETCH(QString, title);
    TArguments a(arguments);
    QCOMPARE(ReadLanguageOption(a.argc(), a.argv.data()), accepted);
    QCOMPARE(a.list().size(), arguments.size() + 1);  // nothing taken out
    if (accepted) {
      QVERIFY(!WantsCommandLine(a.argc(), a.argv.data()));
      QString opened;
      QCOMPARE(WindowArguments(a.list(), opened), -1);
      QCOMPARE(opened, file);
    }
    DestroyWindows();
    CreateWindows();
    QCOMPARE(Form4->windowTitle(), title);
  }

  // The command line chooses its language as the windows do: its results file is the English
  // fixture with English chosen, by --language or by the system, and the described Russian file
  // with --language ru whatever the locale.
  void languageOnTheCommandLine_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("locale");  // LANG, with LC_ALL and LANGUAGE unset
    QTest::addColumn<bool>("english");
    QTest::newRow("en in the C locale") << QStringList{"--language", "en"} << "C.UTF-8" << true;
    QTest::newRow("an English locale") << QStringList{} << "en_US.UTF-8" << true;
    QTest::newRow("ru in an English locale") << QStringList{"--language=ru"} << "en_US.UTF-8" << false;
    QTest::newRow("the C locale") << QStringList{} << "C.UTF-8" << false;
  }
  void languageOnTheCommandLine() {
    QFETCH(QStringList, options);
    QFETCH(QString, locale);
    QFETCH(bool, english);
    QTemporaryDir dir;
    const QString problem = dir.filePath(QStringLiteral("problem.selvarin"));
    WriteFile(problem, "3\t5\n2\t5\n4\t6\n0\t0\nvolume 5\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
      env.remove(QLatin1String(variable));
    env.insert(QStringLiteral("LANG"), locale);
    QProcess run;
    run.setProcessEnvironment(env);
#ifdef Q_OS_WIN
    run.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../src/selvarin-cli.exe"),
#else
    run.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../src/selvarin"),
#endif
              options + QStringList{QStringLiteral("--solve"), problem});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    QFile fixture(QFINDTESTDATA("fixtures/results-en.txt"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray englishFile = fixture.readAll();
    // The English fixture with the described Russian headings.
    QString russian = QString::fromLatin1(englishFile);
    russian.replace(QStringLiteral("Optimal solution:"), QStringLiteral("Оптимальное решение:"))
        .replace(QStringLiteral("Vector - "), QStringLiteral("Вектор - "))
        .replace(QStringLiteral("Remaining length - "), QStringLiteral("Остаточная длина - "))
        .replace(QStringLiteral("Priority - "), QStringLiteral("Приоритет - "));
    QCOMPARE(run.readAllStandardOutput(), english ? englishFile : EncodeWindows1251(russian));
  }

  // With English chosen no window, menu, grid, status bar, tooltip or accessible text has a
  // Russian letter; nor do the chart's point texts and summary, the report's text or the
  // results file, which is the English fixture byte for byte; F1 opens the English help page.
  void englishEverywhere() {
    QVERIFY(StartWith({"--language", "en"}));
    DestroyWindows();
    CreateWindows();
    QCOMPARE(TextsOf(Form4).isEmpty(), false);
    QVERIFY2(Cyrillic(TextsOf(Form4)).isEmpty(), qPrintable(Cyrillic(TextsOf(Form4)).join(u'\n')));
    SolveWorkedExample();
    QVERIFY2(Cyrillic(AllTexts()).isEmpty(), qPrintable(Cyrillic(AllTexts()).join(u'\n')));
    const TChart* chart = Form2->ChartWindow->Chart1;
    for (size_t n = 0; n < chart->Data().Points.size(); ++n)
      QVERIFY2(Cyrillic({chart->PointText(int(n))}).isEmpty(), qPrintable(Cyrillic({chart->PointText(int(n))}).join(u'\n')));
    QCOMPARE(chart->accessibleName(), QStringLiteral("Chart of the selections"));
    bool aboutSeen = false;
    WhenModal(AboutBox, [&] {
      QVERIFY2(Cyrillic(TextsOf(AboutBox)).isEmpty(), qPrintable(Cyrillic(TextsOf(AboutBox)).join(u'\n')));
      aboutSeen = true;
      QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
    });
    Form2->findChild<QAction*>(QStringLiteral("N2"))->trigger();
    QVERIFY(aboutSeen);

    QFile fixture(QFINDTESTDATA("fixtures/results-en.txt"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QCOMPARE(Form2->ResultsText(), fixture.readAll());

#ifndef Q_OS_WIN
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    WriteFile(pdf, Form2->ReportPdf(DefaultReportLayout()));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000) && text.exitCode() == 0);
    const QString report = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(report.contains(QStringLiteral("Ranked selections")), qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("Page 1 of")));
    QVERIFY2(Cyrillic(report.split(u'\n')).isEmpty(), qPrintable(Cyrillic(report.split(u'\n')).join(u'\n')));
#endif
    Form2->findChild<QAction*>(QStringLiteral("N7"))->trigger();
    QVERIFY(!opened.isEmpty() || !started.isEmpty());
    const QString help = opened.isEmpty() ? started.last().last() : opened.last().toLocalFile();
#ifdef Q_OS_WIN
    const QString englishPage = QStringLiteral("help.chm::/index.en.html");
#else
    const QString englishPage = QStringLiteral("help/index.en.html");
#endif
    QVERIFY2(help.endsWith(englishPage), qPrintable(help));

    // Qt's own texts in its built-in English: the context menu of an edit, as a right click opens it.
    QStringList entries;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* action : menu->actions())
          if (!action->isSeparator())
            entries << action->text().section(u'\t', 0, 0).remove(u'&');
        menu->close();
        poll.stop();
      }
    });
    poll.start();
    Form2->N6->trigger();  // back to the chooser, then Next
    ChooseCount(4);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), Form1->Edit1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Form1->Edit1, &menuEvent);
    QTRY_VERIFY(!entries.isEmpty());
    QCOMPARE(entries.first(), QStringLiteral("Undo"));
    QVERIFY2(Cyrillic(entries).isEmpty(), qPrintable(entries.join(u'\n')));

    // A message of the program's own, with the message box's own buttons.
    TypeInto(Form1->Edit1, QString());
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);  // Add refuses an empty field
    QVERIFY(!user->boxes.empty());
    QCOMPARE(user->boxes.back().text, QStringLiteral("Enter a value in the field!"));
  }

  // The tables copied in English read back as the Russian copies do: the item table's copy
  // (its English headings and «Total» row) pastes into the entry window, the results table's
  // (first column «Vector») is told apart from a table of items.
  void englishCopiesReadBack() {
    QVERIFY(StartWith({"--language", "en"}));
    DestroyWindows();
    CreateWindows();
    SolveWorkedExample();
    Form2->ChartWindow->close();
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(Form2->StringGrid1->viewport(), Qt::LeftButton, {}, Form2->StringGrid1->CellRect(1, 1).center());
    QTest::keyClick(Form2->StringGrid1, Qt::Key_C, Qt::ControlModifier);
    const QString results = QGuiApplication::clipboard()->text();
    QVERIFY2(results.startsWith(QStringLiteral("Vector\tLength\tPriority\tNumber\n")), qPrintable(results));
    Form2->N6->trigger();
    ChooseCount(4);
    Form1->PasteText(results, true);
    QVERIFY(!user->boxes.empty());
    QCOMPARE(user->boxes.back().text,
             QStringLiteral("Nothing pasted: line 1 of the pasted text: this is a copy of the results table (its first "
                            "column is “Vector”), not a table of items"));

    AddItem("3", "5");
    AddItem("2", "5");
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(Form1->StringGrid1->viewport(), Qt::LeftButton, {}, Form1->StringGrid1->CellRect(2, 2).center());
    QTest::keyClick(Form1->StringGrid1, Qt::Key_C, Qt::ControlModifier);
    const QString items = QGuiApplication::clipboard()->text();
    QCOMPARE(items, QStringLiteral("Number\tLength\tPriority\n1\t3\t5\n2\t2\t5\n3\t0\t0\n4\t0\t0\nTotal\t5\t10\n"));
    QTest::mouseClick(Form1->Button4, Qt::LeftButton);  // Clear
    const size_t boxes = user->boxes.size();
    Form1->PasteText(items, true);
    QCOMPARE(user->boxes.size(), boxes);
    QCOMPARE(Row(Form1->StringGrid1, 1, 3), (QStringList{"1", "3", "5"}));
    QCOMPARE(Row(Form1->StringGrid1, 5, 3), (QStringList{"Total", "5", "10"}));
  }

  // «?» → «Язык» in any window with that menu switches every window at once, the check marks
  // of all three menus with it; back in Russian every text is as it was; no file is written.
  void switchAtRunTime_data() {
    QTest::addColumn<QString>("from");
    QTest::newRow("results window") << "Form2";
    QTest::newRow("chart window") << "chart";
    QTest::newRow("entry window") << "Form1";
  }
  void switchAtRunTime() {
    QFETCH(QString, from);
    const QStringList storedBefore = Stored();
    QVERIFY(StartWith({"--language", "ru"}));  // from Russian, whatever the system's language
    DestroyWindows();
    CreateWindows();
    SolveWorkedExample();
    const QStringList russian = AllTexts();
    QVERIFY(russian.contains(QStringLiteral("TForm2.windowTitle: Решение")));
    QWidget* window = from == u"Form2" ? static_cast<QWidget*>(Form2)
                      : from == u"chart" ? static_cast<QWidget*>(Form2->ChartWindow)
                                         : static_cast<QWidget*>(Form1);
    QAction* english = LanguageEntry(window, "LanguageEnglish");
    QVERIFY(english);
    english->trigger();
    QCoreApplication::processEvents();  // LanguageChange is posted
    QCOMPARE(Language(), TLanguage::English);
    QVERIFY2(Cyrillic(AllTexts()).isEmpty(), qPrintable(Cyrillic(AllTexts()).join(u'\n')));
    QVERIFY(Form2->windowTitle() == QStringLiteral("Solution"));
    for (QWidget* w : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                       static_cast<QWidget*>(Form2->ChartWindow)}) {
      QVERIFY(LanguageEntry(w, "LanguageEnglish")->isChecked());
      QVERIFY(!LanguageEntry(w, "LanguageRussian")->isChecked());
    }
    LanguageEntry(window, "LanguageRussian")->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(Language(), TLanguage::Russian);
    QVERIFY2(AllTexts() == russian, Differences(AllTexts(), russian).constData());
    QVERIFY(LanguageEntry(Form2, "LanguageRussian")->isChecked());
    QCOMPARE(Stored(), storedBefore);
  }
};

QTEST_MAIN(TestEnglish)
#include "test_english.moc"
