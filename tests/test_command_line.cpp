// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The command line, run as its own process: random problems solved by it and by the real
// windows (typed in, solved, saved with «Сохранить результаты») give the same bytes; every
// rule of the windows refused with the program's message and status 1 and no results file;
// files that cannot be read or written with status 2, in the user's language; the options and
// the usage errors; the formats for terminals and scripts; the report and the chart as the
// windows make them; and a run with no display.

#include "Cp1251.h"
#include "Fixture.h"
#include "core/Document.h"
#include "output/ChartPainter.h"
#include "output/Report.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <random>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <locale.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Platform;

namespace {

// The words a file error is told in: the C library's on Linux, the program's own on Windows.
QString Words(int systemError, const QString& windows) {
#ifdef Q_OS_UNIX
  return systemError ? QString::fromLocal8Bit(std::strerror(systemError)) : windows;
#else
  Q_UNUSED(systemError);
  return windows;
#endif
}

// The program beside the suites in the build tree: on Windows its console companion.
QString Program() {
#ifdef Q_OS_WIN
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/selvarin-cli.exe");
#else
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/selvarin");
#endif
}
#ifdef Q_OS_WIN
const QString Name = QStringLiteral("selvarin-cli");
#else
const QString Name = QStringLiteral("selvarin");
#endif

#ifdef Q_OS_WIN
// Text in a Windows code page.
QString Decoded(const QByteArray& bytes, UINT codePage) {
  std::wstring wide(size_t(bytes.size()), L'\0');
  const int n = MultiByteToWideChar(codePage, 0, bytes.constData(), int(bytes.size()), wide.data(), int(wide.size()));
  return QString::fromWCharArray(wide.data(), n);
}
// A person's text from a child on a pipe is in its console's code page: the suite's console,
// which the child shares, or, for a suite without one, the new console without a window that
// QProcess gives the child, which has the OEM code page (866: the suite runs in a Russian
// locale, so that the messages can be written at all).
QString FromChild(const QByteArray& bytes) {
  const UINT console = GetConsoleOutputCP();
  return Decoded(bytes, console ? console : GetOEMCP());
}
#endif

// A message as the child's console shows it: on Windows what its code page holds of the text
// (866 has no «», which the system writes as < and >), elsewhere the text itself.
QString Shown(const QString& text) {
#ifdef Q_OS_WIN
  const UINT console = GetConsoleOutputCP();
  const UINT codePage = console ? console : GetOEMCP();
  const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
  QByteArray bytes(WideCharToMultiByte(codePage, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(codePage, 0, wide, int(text.size()), bytes.data(), int(bytes.size()), nullptr, nullptr);
  return Decoded(bytes, codePage);
#else
  return text;
#endif
}

struct Finished {
  int status = -1;
  QByteArray out;
  QString err;
};

Finished Start(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
          const QString& stdoutFile = {}, const std::function<void()>& asChild = {}) {
  QProcess p;
  p.setProcessEnvironment(env);
  if (!stdoutFile.isEmpty())
    p.setStandardOutputFile(stdoutFile);
#ifdef Q_OS_UNIX
  if (asChild)
    p.setChildProcessModifier(asChild);
#else
  Q_UNUSED(asChild);
#endif
  // A start that the system refused (Wine's process creation under load, now and then) is made
  // again: the program never ran, so nothing it did is passed over; one that never starts fails.
  for (int attempt = 0; attempt < 3; ++attempt) {
    p.start(Program(), args);
    if (p.waitForStarted(60000) || p.error() != QProcess::FailedToStart)
      break;
  }
  Finished r;
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
    r.err = QStringLiteral("did not finish: ") + p.errorString();
    return r;
  }
  r.status = p.exitCode();
  r.out = p.readAllStandardOutput();
#ifdef Q_OS_WIN
  r.err = FromChild(p.readAllStandardError());
  r.err.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));  // messages are Windows text, CR LF
#else
  r.err = QString::fromUtf8(p.readAllStandardError());
#endif
  return r;
}

// Text that the program prints for a person, with the line ends of the system's text files.
QString Text(const QByteArray& out) {
#ifdef Q_OS_WIN
  QString text = FromChild(out);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#else
  QString text = QString::fromUtf8(out);
#endif
  return text;
}


// Windows-1251 for the few characters a problem file holds beyond ASCII.
QByteArray EncodeCp1251(const QString& text) {
  QByteArray out;
  for (QChar c : text) {
    if (c.unicode() < 0x80)
      out += char(c.unicode());
    else if (c.unicode() >= 0x0410 && c.unicode() <= 0x044F)
      out += char(0xC0 + (c.unicode() - 0x0410));
    else if (c == QChar(0x0451))
      out += char(0xB8);  // ё
    else if (c == QChar(0x0401))
      out += char(0xA8);  // Ё
    else
      out += '?';
  }
  return out;
}

// The worked example and the first lines of its results file.
const QString WorkedExample = QStringLiteral("# the worked example\n3 5\n2 5\n4 6\n0 0\nvolume 5\n");
const QString WorkedResultsStart = QStringLiteral(
    "Оптимальное решение:\r\n\r\nВектор - 1100\r\nОстаточная длина - 0\r\nПриоритет - 10\r\n\r\n"
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\r\n\r\n"
    "Вектор - 1100  Остаточная длина - 0  Приоритет - 10\r\n"
    "Вектор - 1101  Остаточная длина - 0  Приоритет - 10\r\n"
    "Вектор - 0010  Остаточная длина - 1  Приоритет - 6\r\n");

}  // namespace

class TestCommandLine : public QObject {
  Q_OBJECT
  std::unique_ptr<ProgramRun> session;  // the windows, for the tests that compare with them
  User* user = nullptr;
  std::unique_ptr<QTemporaryDir> dir;
  QString file(const QString& name) const { return dir->filePath(name); }

private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
  }
  void cleanup() {
    session.reset();
    dir.reset();
  }

  // Random problems: the command line's bytes, on standard output and in --output, are the
  // bytes the windows save for the same items typed in and the same volume.
  void sameBytesAsTheWindows_data() {
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 12; ++seed)
      QTest::newRow(qPrintable(QString::number(seed))) << seed;
  }
  void sameBytesAsTheWindows() {
    QFETCH(int, seed);
    std::mt19937 rng(unsigned(seed) * 7919u);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int n = seed <= 2 ? (seed == 1 ? 4 : 13) : pick(4, 13);
    QStringList lengths, priorities;
    int total = 0, totalPriority = 0;
    for (int i = 0; i < n; ++i) {
      const int l = pick(0, 40), p = pick(0, 15);
      total += l;
      totalPriority += p;
      // Now and then a leading zero, which the windows keep as typed.
      lengths << (pick(0, 5) == 0 ? QStringLiteral("0") : QString()) + QString::number(l);
      priorities << QString::number(p);
    }
    if (total < 2) {
      lengths[0] = QStringLiteral("7");
      total += 7;
    }
    if (totalPriority == 0)
      priorities[0] = QStringLiteral("3");
    const QString volume = QString::number(pick(1, total - 1));
    const QString separators[] = {QStringLiteral("\t"), QStringLiteral(";"), QStringLiteral(","),
                                  QStringLiteral(", "), QStringLiteral("   ")};
    const QString keywords[] = {QStringLiteral("volume"), QStringLiteral("VOLUME"), QStringLiteral("объем"),
                                QStringLiteral("Объем"), QStringLiteral("ОБЪЁМ")};
    const QString sep = separators[pick(0, 4)];
    QStringList lines{QStringLiteral("# problem %1").arg(seed), QString()};
    for (int i = 0; i < n; ++i)
      lines << lengths[i] + sep + priorities[i];
    lines.insert(pick(0, int(lines.size())), keywords[pick(0, 4)] + QStringLiteral(" ") + volume);
    const QString text = lines.join(pick(0, 1) ? QStringLiteral("\r\n") : QStringLiteral("\n")) + u'\n';
    const bool cp1251 = pick(0, 1);
    WriteFile(file("problem.txt"), cp1251 ? EncodeCp1251(text) : text.toUtf8());

    const Finished toStdout = Start({"--solve", file("problem.txt")});
    QCOMPARE(toStdout.err, QString());
    QCOMPARE(toStdout.status, 0);
    const Finished toFile = Start({"--solve=" + file("problem.txt"), "--output", file("cli.txt")});
    QCOMPARE(toFile.status, 0);
    QCOMPARE(toFile.out, QByteArray());

    // The same problem in the windows, typed as a user types it.
    session = std::make_unique<ProgramRun>();
    user = &session->user;
    ChooseCount(n);
    for (int i = 0; i < n; ++i)
      AddItem(lengths[i], priorities[i]);
    AddVolume(volume);
    QVERIFY(user->boxes.empty());
    const auto save = [&] {
      user->expect(Answer::saveAs(file("windows.txt")));
      QTest::mouseClick(Form2->Button1, Qt::LeftButton);
      Form2->N6->trigger();  // Back, which also ends a modal showing
    };
    if (n >= 5 && n <= 12)
      WhenModal(Form2, save);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    if (n == 4 || n == 13)
      save();
    QTRY_VERIFY(QFileInfo::exists(file("windows.txt")));
    const QByteArray windows = ReadFile(file("windows.txt"));
    QVERIFY(windows.startsWith(EncodeCp1251(QStringLiteral("Оптимальное решение:\r\n"))));
    QCOMPARE(toStdout.out, windows);
    QCOMPARE(ReadFile(file("cli.txt")), windows);
  }

  void workedExample() {
    WriteFile(file("problem.txt"), WorkedExample.toUtf8());
    const Finished r = Start({"--solve", file("problem.txt")});
    QCOMPARE(r.status, 0);
    QVERIFY2(DecodeCp1251(r.out).startsWith(WorkedResultsStart), qPrintable(DecodeCp1251(r.out)));
    QCOMPARE(r.out.count("\r\n"), 8 + 10);
  }

  // --report and --chart with no display: the report's bytes are the windows' «Сохранить отчёт
  // (PDF)» for the same problem (but for the PDF's creation date), the chart the chart window's
  // at its default size with nothing marked, as PNG or SVG by the name; the results only where
  // --output asks for them.
  void reportAndChartAsTheWindows_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("output");  // empty: no --output
    QTest::newRow("report and PNG alone") << 4 << "chart.png" << "";
    QTest::newRow("report and SVG, results on standard output") << 13 << "chart.svg" << "-";
    QTest::newRow("report and PNG, results in a file") << 5 << "chart.PNG" << "results.txt";
  }
  void reportAndChartAsTheWindows() {
    QFETCH(int, count);
    QFETCH(QString, chart);
    QFETCH(QString, output);
    QStringList lengths, priorities, lines{QStringLiteral("volume %1").arg(count * 3)};
    for (int i = 0; i < count; ++i) {
      lengths << QString::number((i * 7) % 11 + 1);
      priorities << QString::number((i * 5) % 9);
      lines << lengths.last() + u' ' + priorities.last();
    }
    WriteFile(file("problem.txt"), lines.join(u'\n').toUtf8() + '\n');
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM"})
      env.remove(QString::fromLatin1(name));
    QStringList args{"--solve", file("problem.txt"), "--report", file("report.pdf"), "--chart", file(chart)};
    if (!output.isEmpty())
      args << "--output" << (output == "-" ? output : file(output));
    const Finished r = Start(args, env);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    const Finished results = Start({"--solve", file("problem.txt")});
    if (output == "-")
      QCOMPARE(r.out, results.out);
    else
      QCOMPARE(r.out, QByteArray());
    if (output == "results.txt")
      QCOMPARE(ReadFile(file(output)), results.out);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files).size(), output == "results.txt" ? 4 : 3);

    session = std::make_unique<ProgramRun>();
    user = &session->user;
    ChooseCount(count);
    for (int i = 0; i < count; ++i)
      AddItem(lengths[i], priorities[i]);
    AddVolume(QString::number(count * 3));
    QByteArray windowsPdf;
    const auto take = [&] {
      windowsPdf = Form2->ReportPdf(DefaultReportLayout());
      Form2->N6->trigger();  // Back, which also ends a modal showing
    };
    if (count >= 5 && count <= 12)
      WhenModal(Form2, take);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    if (count == 4 || count == 13)
      take();
    QTRY_VERIFY(!windowsPdf.isEmpty());
    const QRegularExpression creationDate(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
    const auto masked = [&](QByteArray pdf) {
      return QString::fromLatin1(pdf).replace(creationDate, QStringLiteral("/CreationDate ()"));
    };
    const QByteArray report = ReadFile(file("report.pdf"));
    QVERIFY(report.startsWith("%PDF-"));
    QVERIFY(masked(report) == masked(windowsPdf));
    const TChartData& data = Document::Session.ChartData();
    if (chart.endsWith(".svg")) {
      const QByteArray svg = ReadFile(file(chart));
      QVERIFY(svg.contains("<svg"));
      QCOMPARE(svg, ChartSvg(data, {}, DefaultChartSize()));
    } else {
      QImage png;
      QVERIFY(png.loadFromData(ReadFile(file(chart)), "PNG"));
      const QImage windows = ChartImage(data, {}, DefaultChartSize());
      QCOMPARE(png.size(), DefaultChartSize());
      QVERIFY(png.convertToFormat(QImage::Format_ARGB32) == windows.convertToFormat(QImage::Format_ARGB32));
    }
  }

  // No display at all: no display variables, and a platform that does not exist, which an
  // application object for windows would fail on at once.
  void runsWithoutADisplay() {
    WriteFile(file("problem.txt"), WorkedExample.toUtf8());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM"})
      env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    const Finished r = Start({"--solve", file("problem.txt"), "--output", file("results.txt")}, env);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QVERIFY(DecodeCp1251(ReadFile(file("results.txt"))).startsWith(WorkedResultsStart));
  }

  // Every rule of the windows: the program's message with the line where there is one, status
  // 1, and no results file (an earlier one stays as it was).
  void problemRefused_data() {
    QTest::addColumn<QByteArray>("problem");
    QTest::addColumn<QString>("where");  // ":line" or empty
    QTest::addColumn<QString>("message");
    const QByteArray four("1 1\n2 2\n3 3\n4 4\n");
    const QString count = "Предметов должно быть от 4 до 13";
    const QString noSense = "Нет смысла в решении этой задачи, т.к. оптимизируемый объем не менее суммы";
    QTest::newRow("three items") << QByteArray("volume 2\n1 1\n2 2\n3 3\n") << "" << count + ", а в файле их 3";
    QTest::newRow("no items") << QByteArray("# nothing\n\n") << "" << "нет ни одной строки с длиной и приоритетом";
    QTest::newRow("fourteen items") << "volume 3\n" + QByteArray("1 1\n").repeated(14) << ":15" << count + ", а в файле их больше 13";
    QTest::newRow("letters") << QByteArray("volume 3\n1 1\n2 x\n3 3\n4 4\n") << ":3" << "столбец «Приоритет»: «x» не является целым числом без знака";
    QTest::newRow("a sign") << QByteArray("volume 3\n1 1\n-2 2\n3 3\n4 4\n") << ":3" << "столбец «Длина»: «-2» не является целым числом без знака";
    QTest::newRow("a plus") << QByteArray("volume 3\n1 1\n2 +2\n3 3\n4 4\n") << ":3" << "столбец «Приоритет»: «+2» не является целым числом без знака";
    QTest::newRow("a decimal") << QByteArray("volume 3\n1 1\n2.5\t2\n3 3\n4 4\n") << ":3" << "столбец «Длина»: «2.5» не является целым числом: у него есть дробная часть";
    QTest::newRow("beyond 32 bits") << QByteArray("volume 3\n1 1\n2 2\n3 2147483648\n4 4\n") << ":4" << "столбец «Приоритет»: число «2147483648» больше 2147483647";
    QTest::newRow("a total beyond 32 bits") << QByteArray("volume 3\n1 1\n2147483647 2\n3 3\n4 4\n") << ":3" << "столбец «Длина»: сумма столбца превысила бы 2147483647";
    QTest::newRow("a priority total beyond 32 bits") << QByteArray("volume 3\n1 1\n2 2\n3 2147483647\n4 4\n") << ":4" << "столбец «Приоритет»: сумма столбца превысила бы 2147483647";
    QTest::newRow("one value") << QByteArray("volume 3\n1 1\n2\n3 3\n4 4\n") << ":3" << "столбец «Приоритет»: нет значения";
    QTest::newRow("three values") << QByteArray("volume 3\n1 1\n2;2;2\n3 3\n4 4\n") << ":3" << "лишнее значение «2» после столбца «Приоритет»";
    QTest::newRow("no volume") << four << "" << "Не задан оптимизируемый объем: нужна строка «объем N» или «volume N»";
    QTest::newRow("two volumes") << "volume 3\n" + four + "объем 4\n" << ":6" << "оптимизируемый объем уже задан в строке 1";
    QTest::newRow("a volume without its number") << four + "volume\n" << ":5" << "в строке объема должно быть одно число";
    QTest::newRow("a volume of two numbers") << four + "volume 3 4\n" << ":5" << "в строке объема должно быть одно число";
    QTest::newRow("a volume of letters") << four + "volume x\n" << ":5" << "«x» не является целым числом без знака";
    QTest::newRow("volume 0") << four + "\n# v\nvolume 0\n" << ":7" << "Введите значение поля!";
    QTest::newRow("volume 00") << four + "volume 00\n" << ":5" << "Введите значение поля!";
    QTest::newRow("volume equal to the total") << four + "volume 10\n" << ":5" << noSense;
    QTest::newRow("volume above the total") << "volume 11\n" + four << ":1" << noSense;
    QTest::newRow("all priorities 0") << QByteArray("1 0\n2 0\n3 0\n4 0\nvolume 3\n") << "" << "Таблица значений не должна быть пустой";
    QTest::newRow("Windows-1251, CR LF") << QByteArray("# \xEE\xE1\xFA\xE5\xEC\r\n1 1\r\n2 2\r\n3 3\r\n4 4\r\n\xCE\xC1\xDA\xC5\xCC 5x\r\n")
                                         << ":6" << "«5x» не является целым числом без знака";
  }
  void problemRefused() {
    QFETCH(QByteArray, problem);
    QFETCH(QString, where);
    QFETCH(QString, message);
    WriteFile(file("problem.txt"), problem);
    WriteFile(file("earlier.txt"), "earlier");
    const Finished r = Start({"--solve", file("problem.txt"), "--output", file("earlier.txt")});
    QCOMPARE(r.err, Shown(QStringLiteral("%1: %2%3: %4\n").arg(Name, file("problem.txt"), where, message)));
    QCOMPARE(r.status, 1);
    QCOMPARE(ReadFile(file("earlier.txt")), QByteArray("earlier"));
    const Finished toStdout = Start({"--solve", file("problem.txt")});
    QCOMPARE(toStdout.status, 1);
    QCOMPARE(toStdout.out, QByteArray());
    const Finished missing = Start({"--solve", file("problem.txt"), "--output", file("new.txt")});
    QCOMPARE(missing.status, 1);
    QVERIFY(!QFileInfo::exists(file("new.txt")));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"earlier.txt", "problem.txt"}));
  }

  // What the reader takes: both encodings, a byte-order mark, every separator, comments,
  // spaces before a #, the keyword in any case and anywhere.
  void problemAccepted_data() {
    QTest::addColumn<QByteArray>("problem");
    QTest::newRow("UTF-8") << WorkedExample.toUtf8();
    QTest::newRow("UTF-8 with a byte-order mark, объём") << "\xEF\xBB\xBF" + QStringLiteral("3\t5\n2\t5\n4\t6\n0\t0\nОбъём 5\n").toUtf8();
    QTest::newRow("Windows-1251") << QByteArray("# \xe7\xe0\xe4\xe0\xf7\xe0\n\xce\xc1\xda\xc5\xcc 5\n3;5\n2;5\n4;6\n0;0\n");
    QTest::newRow("commas, CR LF, the volume first") << QByteArray("volume 5\r\n3, 5\r\n2 ,5\r\n4,6\r\n0,0");
    QTest::newRow("spaces, comments, blank lines") << QByteArray("  # x\n\n 3   5 \n\t\n2 5\n#\n4 6\n0 0\nVoLuMe   5\n\n");
    QTest::newRow("old Mac line ends") << QByteArray("3 5\r2 5\r4 6\r0 0\rvolume 5\r");
  }
  void problemAccepted() {
    QFETCH(QByteArray, problem);
    WriteFile(file("problem.txt"), problem);
    const Finished r = Start({"--solve", file("problem.txt")});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QVERIFY2(DecodeCp1251(r.out).startsWith(WorkedResultsStart), qPrintable(DecodeCp1251(r.out)));
  }

  // Files that cannot be read or written: the system's words (the program's own on Windows), status 2.
  void fileErrors_data() {
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("output");  // empty: standard output
    QTest::addColumn<QString>("named");   // the file the message names
    QTest::addColumn<QString>("message");
    const QString tooLarge = "файл больше 16 МБ: это не файл задачи, программа его не читает";
    QTest::newRow("no such problem file") << "missing.txt" << "" << "missing.txt" << Words(ENOENT, "файл не найден");
    QTest::newRow("a folder as the problem") << "folder" << "" << "folder" << Words(EISDIR, "доступ запрещён");
    QTest::newRow("results into a missing folder") << "problem.txt" << "missing/r.txt" << "missing/r.txt"
                                                   << Words(ENOENT, "папка не найдена или имя файла неверно");
    QTest::newRow("a folder as the results") << "problem.txt" << "folder" << "folder" << Words(EISDIR, "это папка, а не файл");
    QTest::newRow("a report into a missing folder") << "problem.txt" << "--report missing/r.pdf" << "missing/r.pdf"
                                                    << Words(ENOENT, "папка не найдена или имя файла неверно");
    QTest::newRow("a folder as the chart") << "problem.txt" << "--chart folder.png" << "folder.png"
                                           << Words(EISDIR, "это папка, а не файл");
    QTest::newRow("a problem file too large") << "large.txt" << "" << "large.txt" << tooLarge;
#ifdef Q_OS_UNIX
    // Refused before it is read: no program writes to it, so reading would wait for good.
    QTest::newRow("a named pipe as the problem") << "pipe" << "" << "pipe"
                                                 << "это не обычный файл, а канал или устройство: задача читается из файла";
#endif
  }
  void fileErrors() {
    QFETCH(QString, problem);
    QFETCH(QString, output);
    QFETCH(QString, named);
    QFETCH(QString, message);
    WriteFile(file("problem.txt"), WorkedExample.toUtf8());
    if (problem == "large.txt")
      WriteFile(file("large.txt"), WorkedExample.toUtf8() + QByteArray(16 * 1024 * 1024, '#'));
    QVERIFY(QDir(dir->path()).mkdir("folder"));
#ifdef Q_OS_UNIX
    QCOMPARE(mkfifo(QFile::encodeName(file("pipe")).constData(), 0600), 0);
#endif
    QStringList args{"--solve", file(problem)};
    if (output.startsWith("--"))  // a report or a chart, and no results
      args << output.section(u' ', 0, 0) << file(output.section(u' ', 1));
    else if (!output.isEmpty())
      args << "--output" << file(output);
    QVERIFY(QDir(dir->path()).mkdir("folder.png"));
    const Finished r = Start(args);
    QCOMPARE(r.err, Shown(QStringLiteral("%1: %2: %3\n").arg(Name, file(named), message)));
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(QDir(file("folder")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
  }

#ifdef Q_OS_UNIX
  // Results written in place that a lasting write fault leaves torn: the message says the
  // fault and where the earlier content of the file is kept, in the language chosen.
  void failedGiveBackNamesTheBackup_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("note");
    QTest::newRow("ru") << "ru" << "прежнее содержимое файла сохранено в «%1»";
    QTest::newRow("en") << "en" << "the earlier content of the file is kept in “%1”";
  }
  void failedGiveBackNamesTheBackup() {
    QFETCH(QString, language);
    QFETCH(QString, note);
    WriteFile(file("problem.txt"), WorkedExample.toUtf8());
    const QByteArray earlier = QByteArray("earlier results\r\n").repeated(400);
    WriteFile(file("r.txt"), earlier);
    // A second name: the results are written in place, after a backup.
    QCOMPARE(link(QFile::encodeName(file("r.txt")).constData(), QFile::encodeName(file("r2.txt")).constData()), 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString preload = QStringLiteral(SELVARIN_WRITE_SHIM);
    if (sizeof(SELVARIN_PRELOAD_FIRST) > 1)
      preload = QStringLiteral(SELVARIN_PRELOAD_FIRST) + u':' + preload;
    env.insert("LD_PRELOAD", preload);
    env.insert("XDG_STATE_HOME", file("state"));  // the record of the torn save goes with the folder
    env.insert("SELVARIN_SHIM_FOLDERS", dir->path());
    env.insert("SELVARIN_SHIM_PIECE", "64");
    env.insert("SELVARIN_SHIM_FAIL_FILE", file("r.txt"));
    env.insert("SELVARIN_SHIM_FAIL_FILE_AFTER", "1");
    const Finished r = Start({"--language", language, "--solve", file("problem.txt"), "--output", file("r.txt")}, env);
    QCOMPARE(r.err, QStringLiteral("%1: %2: %3; %4\n")
                        .arg(Name, file("r.txt"), Words(EIO, {}), note.arg(file(".r.txt.selvarin-backup"))));
    QCOMPARE(r.status, 2);
    QCOMPARE(ReadFile(file(".r.txt.selvarin-backup")), earlier);
  }

  // A problem file its reader may not read, and results its writer may not replace: run as the
  // ordinary user, whom permissions bind (root is not bound by them).
  void filesOfAnotherUser() {
    if (geteuid() != 0)
      QSKIP("needs root to start the program as the user nobody");
    const passwd* nobody = getpwnam("nobody");
    QVERIFY(nobody);
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    QVERIFY(chmod(QFile::encodeName(dir->path()).constData(), 0755) == 0);
    WriteFile(file("secret.txt"), WorkedExample.toUtf8());
    QVERIFY(chmod(QFile::encodeName(file("secret.txt")).constData(), 0600) == 0);
    WriteFile(file("open.txt"), WorkedExample.toUtf8());
    QVERIFY(chmod(QFile::encodeName(file("open.txt")).constData(), 0644) == 0);
    WriteFile(file("kept.txt"), "kept");
    QVERIFY(chmod(QFile::encodeName(file("kept.txt")).constData(), 0644) == 0);
    const auto asNobody = [uid, gid] {
      if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
        _exit(99);
    };
    const Finished read = Start({"--solve", file("secret.txt")}, QProcessEnvironment::systemEnvironment(), {}, asNobody);
    QCOMPARE(read.err, QStringLiteral("%1: %2: %3\n").arg(Name, file("secret.txt"), Words(EACCES, {})));
    QCOMPARE(read.status, 2);
    const Finished write = Start({"--solve", file("open.txt"), "--output", file("kept.txt")},
                            QProcessEnvironment::systemEnvironment(), {}, asNobody);
    QCOMPARE(write.err, QStringLiteral("%1: %2: %3\n").arg(Name, file("kept.txt"), Words(EACCES, {})));
    QCOMPARE(write.status, 2);
    QCOMPARE(ReadFile(file("kept.txt")), QByteArray("kept"));
  }

  // Standard output that takes nothing: the system's error worded as saving words it, status 2.
  void standardOutputFull() {
    if (!QFileInfo::exists("/dev/full"))
      QSKIP("no /dev/full here");
    WriteFile(file("problem.txt"), WorkedExample.toUtf8());
    const Finished r = Start({"--solve", file("problem.txt")}, QProcessEnvironment::systemEnvironment(), "/dev/full");
    QCOMPARE(r.err, QStringLiteral("%1: стандартный вывод: %2\n").arg(Name, Words(ENOSPC, {})));
    QCOMPARE(r.status, 2);
  }
#endif

  void helpAndVersion() {
    const Finished help = Start({"--help"});
    QCOMPARE(help.status, 0);
    QVERIFY(Text(help.out).startsWith("Использование:\n  " + Name +
                                      " --solve ЗАДАЧА [--output РЕЗУЛЬТАТЫ] [--format ФОРМАТ] [--encoding КОДИРОВКА]\n"));
    QCOMPARE(help.err, QString());
    QCOMPARE(Start({"-h"}).out, help.out);
    const Finished version = Start({"--version"});
    QCOMPARE(version.status, 0);
    const QStringList lines = Text(version.out).split(u'\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], "Selvarin " SELVARIN_VERSION);
    QCOMPARE(lines[1], "Copyright (c) The Selvarin developers");
    QVERIFY(lines[2].startsWith("Лицензия MIT"));
    QCOMPARE(Start({"-v"}).out, version.out);
  }

  // The help, the licence line, a usage error and a file error in the language chosen as the
  // windows choose it; with English chosen in a Russian locale the system's words are the C
  // locale's (English), on Windows the program's own English words.
  void chosenLanguage_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("locale");  // VARIABLE=value, with LC_ALL, LANG and LANGUAGE unset
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("missing");  // the words for a file that is not there
#ifdef Q_OS_WIN
    // Wine's code pages follow the locale: the Russian one keeps the suite's.
    QTest::newRow("en in a Russian locale") << QStringList{"--language", "en"} << "LC_ALL=ru_RU.UTF-8" << true
                                            << "file not found";
#else
    QTest::newRow("en in a Russian locale") << QStringList{"--language", "en"} << "LC_ALL=ru_RU.UTF-8" << true
                                            << "No such file or directory";
    QTest::newRow("an English locale") << QStringList{} << "LANG=en_US.UTF-8" << true << "No such file or directory";
    QTest::newRow("ru in an English locale") << QStringList{"--language=ru"} << "LANG=en_US.UTF-8" << false
                                             << Words(ENOENT, {});
#endif
  }
  void chosenLanguage() {
    QFETCH(QStringList, options);
    QFETCH(QString, locale);
    QFETCH(bool, english);
    QFETCH(QString, missing);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
      env.remove(variable);
    env.insert(locale.section(u'=', 0, 0), locale.section(u'=', 1));
    const Finished help = Start(options + QStringList{"--help"}, env);
    QCOMPARE(help.status, 0);
    const QString usage = english ? " --solve PROBLEM [--output RESULTS] [--format FORMAT] [--encoding ENCODING]\n"
                                  : " --solve ЗАДАЧА [--output РЕЗУЛЬТАТЫ] [--format ФОРМАТ] [--encoding КОДИРОВКА]\n";
    QVERIFY2(Text(help.out).startsWith((english ? "Usage:\n  " : "Использование:\n  ") + Name + usage),
             qPrintable(Text(help.out)));
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    QCOMPARE(Text(help.out).contains(cyrillic), !english);
    const QStringList version = Text(Start(options + QStringList{"--version"}, env).out).split(u'\n');
    QVERIFY(version.size() > 2);
    QCOMPARE(version[2], english ? "MIT licence: the program may be used, changed and distributed freely."
                                 : "Лицензия MIT: программу можно свободно использовать, изменять и распространять.");
    const Finished usageError = Start(options + QStringList{"--solve", "p.txt", "--format", "xml"}, env);
    QCOMPARE(usageError.status, 64);
    QCOMPARE(usageError.err, Shown(english ? QStringLiteral("%1: unknown format “xml”: text, tsv or json is needed\n"
                                                            "More: %1 --help\n")
                                           : QStringLiteral("%1: неизвестный формат «xml»: нужен text, tsv или json\n"
                                                            "Подробнее: %1 --help\n"))
                                 .arg(Name));
    const Finished notThere = Start(options + QStringList{"--solve", file("missing.txt")}, env);
    QCOMPARE(notThere.status, 2);
    QCOMPARE(notThere.err, Shown(QStringLiteral("%1: %2: %3\n").arg(Name, file("missing.txt"), missing)));
#ifndef Q_OS_WIN  // the console program of Windows opens no windows
    // The windows' own usage error, before any window.
    const Finished twoFiles = Start(options + QStringList{"a.selvarin", "b.selvarin"}, env);
    QCOMPARE(twoFiles.status, 64);
    QCOMPARE(twoFiles.err, (english ? QStringLiteral("%1: extra argument “b.selvarin”: the windows open one problem\n"
                                                     "More: %1 --help\n")
                                    : QStringLiteral("%1: лишний аргумент «b.selvarin»: окна открывают одну задачу\n"
                                                     "Подробнее: %1 --help\n"))
                               .arg(Name));
#endif
  }

  // Short options compacted as QCommandLineParser reads them, and Qt's options for the windows
  // taken out and ignored where no window opens, before or after the program's own.
  void compactedAndQtOptions() {
    const QByteArray help = Start({"--help"}).out;
    const QByteArray version = Start({"--version"}).out;
    const Finished hv = Start({"-hv"});
    QCOMPARE(hv.err, QString());
    QCOMPARE(hv.status, 0);
    QCOMPARE(hv.out, help);
    const Finished qtFirst = Start({"-platform", "offscreen", "-v"});
    QCOMPARE(qtFirst.err, QString());
    QCOMPARE(qtFirst.status, 0);
    QCOMPARE(qtFirst.out, version);
    WriteFile(file("problem.txt"), WorkedExample.toUtf8());
    const Finished solved = Start({"--solve", file("problem.txt"), "-style=fusion", "-reverse", "--platform", "x"});
    QCOMPARE(solved.err, QString());
    QCOMPARE(solved.status, 0);
    QCOMPARE(solved.out, Start({"--solve", file("problem.txt")}).out);
  }

#ifdef Q_OS_WIN
  // Redirected, the help is written as the system's tools write it: in the code page of the
  // child's console (the OEM one, 866), or without a console in the ANSI code page (1251);
  // never as UTF-8. The results keep their Windows-1251 bytes.
  void redirectedTextInTheConsoleCodePage_data() {
    QTest::addColumn<bool>("console");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("a console without a window") << true << QByteArray("\x88\xe1\xaf\xae\xab\xec\xa7\xae\xa2\xa0\xad\xa8\xa5:");
    QTest::newRow("no console") << false << QByteArray("\xc8\xf1\xef\xee\xeb\xfc\xe7\xee\xe2\xe0\xed\xe8\xe5:");
  }
  void redirectedTextInTheConsoleCodePage() {
    QFETCH(bool, console);
    QFETCH(QByteArray, start);
    QCOMPARE(GetOEMCP(), 866u);  // the suite's Russian locale
    QCOMPARE(GetACP(), 1251u);
    WriteFile(file("problem.txt"), WorkedExample.toUtf8());
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"--solve", file("problem.txt")}}) {
      QProcess p;
      if (!console)
        p.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* a) {
          a->flags = (a->flags & ~DWORD(CREATE_NO_WINDOW | CREATE_NEW_CONSOLE)) | DETACHED_PROCESS;
        });
      p.start(Program(), args);
      QVERIFY(p.waitForFinished(60000));
      QCOMPARE(p.exitCode(), 0);
      const QByteArray out = p.readAllStandardOutput();
      if (args[0] == "--help") {
        QVERIFY2(out.startsWith(start), out.left(40).toHex(' ').constData());
      } else {
        QVERIFY(out.startsWith(EncodeCp1251(WorkedResultsStart)));
      }
    }
  }
#endif

#ifdef Q_OS_WIN
  // In a console, as in a cmd window, the results and the messages are shown as the console's
  // own characters, whatever its code page (the OEM 866 here, which holds no Windows-1251 text):
  // read back from the console's screen. A file error is told in the program's Russian words.
  void consoleShowsTheText_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");  // the screen's first lines
    const QString results = QString(WorkedResultsStart).remove(u'\r');
    QTest::newRow("results") << QStringList{"--solve", "problem.txt"} << 0 << results;
    QTest::newRow("results in UTF-8") << QStringList{"--solve", "problem.txt", "--encoding", "utf-8"} << 0 << results;
    QTest::newRow("a missing problem file") << QStringList{"--solve", "missing.txt"} << 2
                                            << Name + ": missing.txt: файл не найден\n";
  }
  void consoleShowsTheText() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, shown);
    WriteFile(file("problem.txt"), WorkedExample.toUtf8());
    QProcess p;
    p.setWorkingDirectory(dir->path());
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/windows/console_screen.exe"),
            QStringList{QDir::toNativeSeparators(QFileInfo(Program()).absoluteFilePath())} + args);
    QVERIFY(p.waitForFinished(60000));
    const QString screen = QString::fromUtf8(p.readAllStandardOutput());
    QCOMPARE(p.exitCode(), status);
    QVERIFY2(screen.startsWith(shown), qPrintable(screen));
  }
#endif

  void usageRefused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("why");
    QTest::newRow("an unknown option") << QStringList{"--solve", "p.txt", "-x"} << "неизвестный параметр «-x»";
#ifdef Q_OS_WIN
    QTest::newRow("a file alone") << QStringList{"problem.txt"}
                                  << "файл «problem.txt» открывают окна (selvarin без параметров); для решения без окон нужен --solve";
#endif
    QTest::newRow("--solve without a file") << QStringList{"--solve"} << "после --solve нужно имя файла";
    QTest::newRow("--solve= empty") << QStringList{"--solve="} << "после --solve нужно имя файла";
    QTest::newRow("--output alone") << QStringList{"--output", "r.txt"} << "нет параметра --solve";
    QTest::newRow("--output without a file") << QStringList{"--solve", "p.txt", "--output"} << "после --output нужно имя файла";
    QTest::newRow("two problems") << QStringList{"--solve", "a.txt", "--solve", "b.txt"} << "параметр --solve указан дважды";
    QTest::newRow("a second file") << QStringList{"--solve", "a.txt", "b.txt"} << "лишний аргумент «b.txt»";
    QTest::newRow("an unknown encoding") << QStringList{"--solve", "a.txt", "--encoding", "koi8-r"}
                                         << "неизвестная кодировка «koi8-r»: нужна cp1251 или utf-8";
    QTest::newRow("--encoding without a name") << QStringList{"--solve", "a.txt", "--encoding"}
                                               << "после --encoding нужно название кодировки";
    QTest::newRow("an unknown short option among known ones") << QStringList{"--solve", "a.txt", "-vx"} << "неизвестный параметр «-x»";
    QTest::newRow("an unknown format") << QStringList{"--solve", "a.txt", "--format", "csv"}
                                       << "неизвестный формат «csv»: нужен text, tsv или json";
    QTest::newRow("--format without a name") << QStringList{"--solve", "a.txt", "--format"}
                                             << "после --format нужно название формата";
    QTest::newRow("json with an encoding") << QStringList{"--solve", "a.txt", "--format", "json", "--encoding", "utf-8"}
                                           << "--encoding не сочетается с --format json: JSON всегда в UTF-8";
    QTest::newRow("an unknown option with two dashes") << QStringList{"--frobnicate"} << "неизвестный параметр «--frobnicate»";
    QTest::newRow("--solvex") << QStringList{"--solvex", "a"} << "неизвестный параметр «--solvex»";
    QTest::newRow("a chart of another kind") << QStringList{"--solve", "a.txt", "--chart", "c.jpg"}
                                             << "--chart пишет файл .png или .svg, а не «c.jpg»";
    QTest::newRow("--report without a file") << QStringList{"--solve", "a.txt", "--report"}
                                             << "после --report нужно имя файла";
    QTest::newRow("two reports") << QStringList{"--solve", "a.txt", "--report", "a.pdf", "--report=b.pdf"}
                                 << "параметр --report указан дважды";
    QTest::newRow("--help with a value") << QStringList{"--help=x"} << "параметр «--help» не принимает значения";
    QTest::newRow("--version with a value") << QStringList{"--solve", "a.txt", "--version=1"}
                                            << "параметр «--version» не принимает значения";
    QTest::newRow("an unknown language") << QStringList{"--solve", "a.txt", "--language", "fr"}
                                         << "неизвестный язык «fr»: --language ru или --language en";
  }
  void usageRefused() {
    QFETCH(QStringList, args);
    QFETCH(QString, why);
    const Finished r = Start(args);
    QCOMPARE(r.status, 64);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.err, Shown(QStringLiteral("%1: %2\nПодробнее: %1 --help\n").arg(Name, why)));
    QVERIFY(!QFileInfo::exists(file("r.txt")));
  }

  // Without arguments, with a problem file, and with Qt's own options the program opens its
  // windows and keeps running.
  void windowsOpen_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("a problem file") << QStringList{"problem.selvarin"};
    QTest::newRow("Qt's options and a file after --") << QStringList{"-platform", "offscreen", "-style", "fusion", "--",
                                                                     "problem.selvarin"};
  }
  void windowsOpen() {
    QFETCH(QStringList, args);
    WriteFile(file("problem.selvarin"), WorkedExample.toUtf8());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir->path());
#ifdef Q_OS_WIN
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../src/selvarin.exe"), args);
#else
    p.start(Program(), args);
#endif
    QVERIFY(p.waitForStarted());
#ifdef Q_OS_LINUX
    // Running its windows: its main thread waits in the event loop's poll (the windows are shown
    // before the loop starts), and stays there while nothing happens.
    const auto waitingForEvents = [&p] {
      QFile syscall(QStringLiteral("/proc/%1/syscall").arg(p.processId()));
      if (!syscall.open(QIODevice::ReadOnly))
        return false;
      const QByteArray number = syscall.readAll().split(' ').value(0).trimmed();
      return number == "7" || number == "271";  // poll, ppoll
    };
    QTRY_VERIFY_WITH_TIMEOUT(p.state() != QProcess::Running || waitingForEvents(), 60000);
    QVERIFY2(p.state() == QProcess::Running, qPrintable(QString::fromUtf8(p.readAllStandardError())));
    QTest::qWait(100);
    QVERIFY2(p.state() == QProcess::Running && waitingForEvents(), qPrintable(QString::fromUtf8(p.readAllStandardError())));
#else
    // Under Wine the program's own threads cannot be seen: it must still run after a while.
    QVERIFY2(!p.waitForFinished(3000), qPrintable(QString::fromUtf8(p.readAllStandardError())));
#endif
    p.kill();
    p.waitForFinished();
  }

  // Standard input and output by "-", and the results in UTF-8 on request: the same text as
  // the Windows-1251 file.
  void standardStreamsAndEncoding() {
    WriteFile(file("problem.txt"), WorkedExample.toUtf8());
    const Finished byFile = Start({"--solve", file("problem.txt")});
    QCOMPARE(byFile.status, 0);
    QVERIFY(DecodeCp1251(byFile.out).startsWith(WorkedResultsStart));
    QProcess p;
    p.setStandardInputFile(file("problem.txt"));
    p.start(Program(), {"--solve", "-", "--output", "-"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput(), byFile.out);
    const Finished utf8 = Start({"--solve", file("problem.txt"), "--encoding", "utf-8"});
    QCOMPARE(utf8.status, 0);
    QCOMPARE(utf8.out, DecodeCp1251(byFile.out).toUtf8());
    QVERIFY(utf8.out.startsWith("Оптимальное решение:\r\n"));
    QCOMPARE(Start({"--solve", file("problem.txt"), "--encoding", "cp1251"}).out, byFile.out);
  }

  // For scripts: the rows tab-separated with the results window's header, and JSON with the
  // problem, the best variant and the ranking; each says what the results file says.
  void scriptFormats() {
    WriteFile(file("problem.txt"), WorkedExample.toUtf8());
    const QString text = DecodeCp1251(Start({"--solve", file("problem.txt")}).out);
    const QRegularExpression line(QStringLiteral("^Вектор - ([01]+)  Остаточная длина - (\\d+)  Приоритет - (\\d+)\r$"),
                                  QRegularExpression::MultilineOption);
    QList<QStringList> ranked;
    for (const QRegularExpressionMatch& m : line.globalMatch(text))
      ranked << QStringList{m.captured(1), m.captured(2), m.captured(3)};
    QCOMPARE(ranked.size(), 10);

    const Finished tsv = Start({"--solve", file("problem.txt"), "--format", "tsv", "--encoding", "utf-8"});
    QCOMPARE(tsv.err, QString());
    QCOMPARE(tsv.status, 0);
    QVERIFY(tsv.out.endsWith('\n') && !tsv.out.contains('\r'));
    QStringList rows = QString::fromUtf8(tsv.out).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.takeFirst(), QStringLiteral("Вектор\tДлина\tПриоритет\tНомер"));
    QCOMPARE(rows.size(), ranked.size());
    for (int r = 0; r < rows.size(); ++r)
      QCOMPARE(rows[r].split(u'\t'), ranked[r] + QStringList{QString::number(r + 1)});
    // Without --encoding, into a pipe, the Windows-1251 of the windows' files.
    QCOMPARE(Start({"--solve", file("problem.txt"), "--format=tsv"}).out, EncodeCp1251(QString::fromUtf8(tsv.out)));

    const Finished json = Start({"--solve", file("problem.txt"), "--format", "json"});
    QCOMPARE(json.err, QString());
    QCOMPARE(json.status, 0);
    QJsonParseError error;
    const QJsonObject all = QJsonDocument::fromJson(json.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject problem = all["problem"].toObject();
    QCOMPARE(problem["volume"].toInt(), 5);
    const QJsonArray items = problem["items"].toArray();
    const QList<int> lengths{3, 2, 4, 0}, priorities{5, 5, 6, 0};
    QCOMPARE(items.size(), 4);
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(items[i].toObject()["length"].toInt(), lengths[i]);
      QCOMPARE(items[i].toObject()["priority"].toInt(), priorities[i]);
    }
    const QJsonArray ranking = all["ranking"].toArray();
    QCOMPARE(ranking.size(), ranked.size());
    for (int r = 0; r < ranking.size(); ++r) {
      const QJsonObject row = ranking[r].toObject();
      QCOMPARE(row["rank"].toInt(), r + 1);
      QCOMPARE(row["vector"].toString(), ranked[r][0]);
      QCOMPARE(row["rest"].toInt(), ranked[r][1].toInt());
      QCOMPARE(row["priority"].toInt(), ranked[r][2].toInt());
      QJsonArray chosen;
      int length = 0;
      for (int i = 0; i < 4; ++i)
        if (ranked[r][0][i] == u'1') {
          chosen.append(i + 1);
          length += lengths[i];
        }
      QCOMPARE(row["items"].toArray(), chosen);
      QCOMPARE(row["length"].toInt(), length);
    }
    QCOMPARE(all["best"].toObject(), ranking[0].toObject());
  }

#ifdef Q_OS_UNIX
  // On a terminal the results come in the terminal's character set; --encoding still decides.
  void terminalInItsCharacterSet_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("UTF-8 terminal") << QStringList{} << true;
    QTest::newRow("asked for Windows-1251") << QStringList{"--encoding", "cp1251"} << false;
    QTest::newRow("tab-separated") << QStringList{"--format", "tsv"} << true;
  }
  void terminalInItsCharacterSet() {
    QFETCH(QStringList, options);
    QFETCH(bool, utf8);
    WriteFile(file("problem.txt"), WorkedExample.toUtf8());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("P", Program());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir->path());
    // script(1) gives the program a terminal of its own and copies what it shows.
    p.start("script", {"-qec", "\"$P\" --solve problem.txt " + options.join(u' '), "/dev/null"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray shown = p.readAllStandardOutput();
    const QString first = options.contains("tsv") ? "Вектор\tДлина" : "Оптимальное решение:";
    QVERIFY2(shown.startsWith(utf8 ? first.toUtf8() : EncodeCp1251(first)), shown.left(40).toHex(' ').constData());
  }

  // In a Russian locale the system's words are the C library's Russian ones, in the locale's
  // character set and never transliterated, and the program's own words are Russian: a missing
  // file, a folder named as the results, a file too large, a file one may not read.
  void systemWordsInTheUsersLanguage() {
    const locale_t russian = newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "ru_RU.UTF-8", nullptr);
    if (!russian)
      QSKIP("no ru_RU.UTF-8 locale on this machine (scripts/deps.sh test generates it)");
    QHash<int, QString> said;
    for (int error : {ENOENT, EISDIR, EACCES})
      said[error] = QString::fromUtf8(strerror_l(error, russian));
    freelocale(russian);
    const auto words = [&said](int error) { return said.value(error); };
    const QRegularExpression cyrillic(QStringLiteral("^[А-Яа-яЁё ]+$"));
    for (int error : {ENOENT, EISDIR, EACCES})
      QVERIFY2(cyrillic.match(words(error)).hasMatch(), qPrintable(words(error)));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "ru_RU.UTF-8");
    WriteFile(file("problem.txt"), WorkedExample.toUtf8());
    WriteFile(file("large.txt"), QByteArray(16 * 1024 * 1024 + 1, '#'));
    QVERIFY(QDir(dir->path()).mkdir("folder"));
    const struct {
      QStringList args;
      QString named, message;
    } cases[] = {
        {{"--solve", file("missing.txt")}, file("missing.txt"), words(ENOENT)},
        {{"--solve", file("problem.txt"), "--output", file("folder")}, file("folder"), words(EISDIR)},
        {{"--solve", file("large.txt")}, file("large.txt"), "файл больше 16 МБ: это не файл задачи, программа его не читает"},
    };
    for (const auto& c : cases) {
      const Finished r = Start(c.args, env);
      QCOMPARE(r.err, QStringLiteral("%1: %2: %3\n").arg(Name, c.named, c.message));
      QCOMPARE(r.status, 2);
    }
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      QVERIFY(nobody);
      QVERIFY(chmod(QFile::encodeName(dir->path()).constData(), 0755) == 0);
      QVERIFY(chmod(QFile::encodeName(file("problem.txt")).constData(), 0600) == 0);
      const uid_t uid = nobody->pw_uid;
      const gid_t gid = nobody->pw_gid;
      const Finished r = Start({"--solve", file("problem.txt")}, env, {}, [uid, gid] {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
          _exit(99);
      });
      QCOMPARE(r.err, QStringLiteral("%1: %2: %3\n").arg(Name, file("problem.txt"), words(EACCES)));
    }
  }
#endif

#ifdef Q_OS_UNIX
  // What a shell user meets: results through a named pipe; a closed standard output; help into
  // a full device; a reader that leaves early, with SIGPIPE as it comes and ignored; a name
  // that is not UTF-8; results over the problem itself, also through a second link.
  void shellConventions_data() {
    QTest::addColumn<QString>("script");  // run by bash with the program as $P, in the folder
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");     // the start of standard error, without the name
    QTest::newRow("a named pipe") << "mkfifo fifo && { cat fifo > got & } && \"$P\" --solve p.txt --output fifo && wait "
                                     "&& cmp -s got expected" << 0 << "";
    QTest::newRow("standard output closed") << "\"$P\" --solve p.txt 1>&-" << 2
                                            << "стандартный вывод закрыт: результаты некуда записать";
    QTest::newRow("help into a full device") << "\"$P\" --help > /dev/full" << 2
                                             << "стандартный вывод: " + Words(ENOSPC, {});
    QTest::newRow("help to a closed standard output") << "\"$P\" --help >&-" << 2
                                                      << "стандартный вывод: " + Words(EBADF, {});
    QTest::newRow("a reader that leaves early") << "\"$P\" --solve big.txt | head -c 10 > /dev/null; exit ${PIPESTATUS[0]}"
                                                << 128 + SIGPIPE << "";
    QTest::newRow("SIGPIPE ignored") << "trap '' PIPE; \"$P\" --solve big.txt | head -c 10 > /dev/null; exit ${PIPESTATUS[0]}"
                                     << 2 << "";
    QTest::newRow("a name that is not UTF-8, written as named")
        << "\"$P\" --solve p.txt --output $'\\xff\\xfe.txt' && cmp -s $'\\xff\\xfe.txt' expected" << 0 << "";
    // Named in a message as ls quotes them, on one line: a newline and a byte that is no UTF-8.
    QTest::newRow("a name that is not UTF-8, in a message")
        << "\"$P\" --solve $'a\\nb\\xff.txt'" << 2
        << "'a'$'\\n''b'$'\\377''.txt': " + Words(ENOENT, {}) + "\n";
    QTest::newRow("a results name with a control character, in a message")
        << "\"$P\" --solve p.txt --output $'missing/r\\001.txt'" << 2
        << "'missing/r'$'\\001''.txt': " + Words(ENOENT, {}) + "\n";
    QTest::newRow("the problem as the results") << "\"$P\" --solve p.txt --output ./p.txt; s=$?; cmp -s p.txt copy || exit 99; exit $s"
                                                << 64 << "--output называет сам файл задачи";
    QTest::newRow("the problem through a link") << "\"$P\" --solve p.txt --output link.txt; s=$?; cmp -s p.txt copy || exit 99; exit $s"
                                                << 64 << "--output называет сам файл задачи";
  }
  void shellConventions() {
    QFETCH(QString, script);
    QFETCH(int, status);
    QFETCH(QString, err);
    WriteFile(file("p.txt"), WorkedExample.toUtf8());
    WriteFile(file("copy"), WorkedExample.toUtf8());
    QVERIFY(link(QFile::encodeName(file("p.txt")).constData(), QFile::encodeName(file("link.txt")).constData()) == 0);
    // 13 items: results far beyond a pipe's buffer.
    WriteFile(file("big.txt"), QByteArray("1 1\n").repeated(13) + "volume 12\n");
    WriteFile(file("expected"), Start({"--solve", file("p.txt")}).out);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("P", Program());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir->path());
    p.start("bash", {"-c", script});
    QVERIFY(p.waitForFinished(60000));
    const QString stderrText = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), status);
    if (err.isEmpty())
      QCOMPARE(stderrText, QString());
    else
      QVERIFY2(stderrText.startsWith(Name + ": " + err), qPrintable(stderrText));
  }

  // Started for the windows where no display can be reached: one line that says so, status 1.
  void noDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      env.remove(name);
    env.insert("QT_QPA_PLATFORM", "xcb");
    const Finished r = Start({}, env);
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.startsWith(Name + ": не удалось открыть окна: нет доступного дисплея"), qPrintable(r.err));
    QCOMPARE(r.err.count(u'\n'), 1);
  }
#endif
};

QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
