// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// A random user on the real windows: from fixed seeds, thousands of actions (clicks on
// whatever is visible, typed, pasted and dropped text, shortcuts, answers to every dialog,
// problem files opened, dropped and saved, the chart, the report saved and printed into a
// file), with the program's invariants checked after each one. A failing seed prints the
// actions that led to the failure.

#include "Cp1251.h"
#include "Fixture.h"
#include "core/ProblemText.h"
#include "platform/files/Files.h"
#include "platform/widgets/Shell.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

using namespace Platform;

namespace {

// A cell as the conversion reads it: digits only (the edits take nothing else), leading
// zeros allowed, within the 32-bit range.
bool ParseCell(const QString& text, long long& value) {
  if (text.isEmpty())
    return false;
  value = 0;
  for (QChar c : text) {
    if (c < u'0' || c > u'9')
      return false;
    value = value * 10 + (c.unicode() - u'0');
    if (value > 2147483647)
      return false;
  }
  return true;
}

bool InRange(long long v) { return v >= -2147483648LL && v <= 2147483647LL; }

// The seeds to run: SELVARIN_EXERCISER_SEEDS as numbers and ranges ("1-8,20"), 1 to 8 when
// unset; an unreadable list yields none.
std::vector<unsigned> Seeds() {
  const QString list = qEnvironmentVariable("SELVARIN_EXERCISER_SEEDS", QStringLiteral("1-8"));
  std::vector<unsigned> seeds;
  for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
    const QStringList bounds = part.trimmed().split(u'-');
    bool ok1 = false, ok2 = false;
    const unsigned first = bounds[0].toUInt(&ok1);
    const unsigned last = bounds.size() == 2 ? bounds[1].toUInt(&ok2) : first;
    if (!ok1 || (bounds.size() == 2 && !ok2) || bounds.size() > 2 || last < first || last - first > 100000)
      return {};
    for (unsigned s = first; s <= last; ++s)
      seeds.push_back(s);
  }
  return seeds;
}

struct Outcome {
  enum Kind { Rows, EmptyTable, Error } kind = Rows;
  QList<QStringList> rows;  // vector, rest, priority, number
  long long volume = 0;     // the volume it was solved for
};

// What Solve must show for the items as they stand: the totals summed from the items (not
// read from the total row, which keeps its former texts after a failed recomputation), the
// product's evaluation semantics from the cell texts, every selection, a stable ranking.
Outcome Predict() {
  const TStringGrid* g = Form1->StringGrid1;
  const int n = ItemCount;
  std::vector<long long> len(size_t(n) + 1), pri(size_t(n) + 1);
  long long totalLength = 0, totalPriority = 0;
  for (int i = 1; i <= n; ++i) {
    if (!ParseCell(g->Cell(1, i), len[size_t(i)]) || !ParseCell(g->Cell(2, i), pri[size_t(i)]))
      return {Outcome::Error, {}};
    totalLength += len[size_t(i)];
    totalPriority += pri[size_t(i)];
    if (!InRange(totalLength) || !InRange(totalPriority))
      return {Outcome::Error, {}};
  }
  if (totalLength == 0 || totalPriority == 0)
    return {Outcome::EmptyTable, {}};
  struct Rec {
    int number;
    long long rest, priority;
  };
  std::vector<Rec> stored;
  for (int number = 0; number < (1 << n); ++number) {
    long long rest = Volume, priority = totalPriority;
    for (int i = 1; i <= n; ++i) {
      if ((number >> (n - i)) & 1)
        rest -= len[size_t(i)];  // stays in range: at most the total length below Volume
      else
        priority -= pri[size_t(i)];
    }
    if (rest >= 0)
      stored.push_back({number, rest, priority});
  }
  stored.push_back(stored.front());
  std::stable_sort(stored.begin() + 1, stored.end(), [](const Rec& a, const Rec& b) {
    return a.priority != b.priority ? a.priority > b.priority : a.rest < b.rest;
  });
  Outcome o;
  o.volume = Volume;
  for (size_t r = 1; r < stored.size(); ++r) {
    const Rec& e = stored[r];
    QString vector;
    for (int i = n - 1; i >= 0; --i)
      vector += (e.number >> i) & 1 ? u'1' : u'0';
    o.rows << QStringList{vector, QString::number(e.rest), QString::number(e.priority), QString::number(r)};
  }
  return o;
}

// The file as the results window must write it, built here from the grid.
QString ExpectedFile() {
  const TStringGrid* g = Form2->StringGrid1;
  QString t = "Оптимальное решение:\r\n\r\nВектор - " + g->Cell(0, 1) + "\r\nОстаточная длина - " + g->Cell(1, 1) +
              "\r\nПриоритет - " + g->Cell(2, 1) + "\r\n\r\n" + QString(40, u'~') + "\r\n\r\n";
  for (int r = 1; r < g->RowCount(); ++r)
    t += "Вектор - " + g->Cell(0, r) + "  Остаточная длина - " + g->Cell(1, r) + "  Приоритет - " + g->Cell(2, r) +
         "\r\n";
  return t;
}

// A problem as a file holds it: the item count, the rows written, the volume (empty: none).
struct FileProblem {
  int count = 0;
  QStringList lengths, priorities;
  QString volume;
  bool operator==(const FileProblem& o) const {
    return count == o.count && lengths == o.lengths && priorities == o.priorities && volume == o.volume;
  }
  QString Text() const {
    QStringList rows;
    for (qsizetype i = 0; i < lengths.size(); ++i)
      rows << lengths[i] + u'/' + priorities.value(i);
    return QStringLiteral("%1 items: %2; volume '%3'").arg(count).arg(rows.join(u' '), volume);
  }
};

// The problem in a file's bytes as the reader reads it; a count of 0 where it reads none.
FileProblem ReadBack(const QByteArray& bytes) {
  ProblemText::TProblem p;
  ProblemText::TFault fault;
  if (!ProblemText::ReadProblem(bytes, p, fault))
    return {};
  return {p.ItemCount, p.Lengths, p.Priorities, p.Volume};
}

// The example problems, by their paths (with the drive on Windows, where the build's Linux
// path under Wine needs one).
std::vector<std::pair<QString, FileProblem>> Examples() {
  std::vector<std::pair<QString, FileProblem>> examples;
  const QDir dir(QStringLiteral(SELVARIN_SOURCE_DIR "/examples"));
  for (const QString& name : dir.entryList({QStringLiteral("*.selvarin")}, QDir::Files, QDir::Name)) {
    const QString path = QFileInfo(dir.filePath(name)).absoluteFilePath();
    examples.emplace_back(path, ReadBack(ReadFile(path)));
  }
  return examples;
}

// What a reader of the report sees of it, against the results window: its pages, each with
// its footer «Страница p из N»; the problem's volume and the best variant on the first with the
// first ranked rows ("number vector rest priority") that fit there, the rest on the pages after,
// every one of those full but the last, in the window's order. An empty text when it is so, else what differs. The text comes
// from poppler's pdftotext; under Wine, which starts no Linux program, the PDF's frame only.
QString ReportFault(const QString& pdf, long long volume) {
  const QByteArray bytes = ReadFile(pdf);
  if (!bytes.startsWith("%PDF-1.") || !bytes.trimmed().endsWith("%%EOF"))
    return QStringLiteral("no PDF file");
#ifdef Q_OS_WIN
  Q_UNUSED(volume);
  const qsizetype pages = bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page/");
  return pages >= 1 ? QString() : QStringLiteral("%1 pages").arg(pages);
#else
  const TStringGrid* g = Form2->StringGrid1;
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return QStringLiteral("pdftotext cannot read it");
  QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
  while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
    pages.removeLast();
  const int n = int(g->Cell(0, 1).size());
  const auto digits = [](const QString& w) {
    return !w.isEmpty() && std::all_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); });
  };
  QStringList rows;
  std::vector<int> rowsOnPage;
  for (qsizetype p = 0; p < pages.size(); ++p) {
    const QStringList lines = pages[p].trimmed().split(u'\n');
    const QString footer = QStringLiteral("Страница %1 из %2").arg(p + 1).arg(pages.size());
    if (!lines.last().simplified().endsWith(footer))
      return QStringLiteral("page %1 ends with '%2', not '%3'").arg(p + 1).arg(lines.last().simplified(), footer);
    int count = 0;
    for (const QString& line : lines) {
      const QStringList words = line.simplified().split(u' ');
      const bool vector = words.size() == 4 && words[1].size() == n &&
                          words[1].count(u'0') + words[1].count(u'1') == n;
      if (vector && digits(words[0]) && digits(words[2]) && digits(words[3])) {
        rows << words.join(u' ');
        ++count;
      }
    }
    rowsOnPage.push_back(count);
  }
  if (pages.isEmpty())
    return QStringLiteral("no pages");
  if (!pages[0].contains(Form2->StaticText1->text()))
    return QStringLiteral("the first page lacks '%1'").arg(Form2->StaticText1->text());
  if (!pages[0].contains(QStringLiteral("Объем - %1").arg(volume)))
    return QStringLiteral("the first page lacks the volume %1").arg(volume);
  // The pages of the table after the hand-out's first rows: from the first after it that holds a
  // row to the last, each as full as that one.
  size_t first = 1;
  while (first < rowsOnPage.size() && rowsOnPage[first] == 0)
    ++first;
  for (size_t p = first; p < rowsOnPage.size(); ++p)
    if (rowsOnPage[p] == 0 || rowsOnPage[p] > rowsOnPage[first] || (p + 1 < rowsOnPage.size() && rowsOnPage[p] != rowsOnPage[first]))
      return QStringLiteral("page %1 holds %2 ranked rows, the first of the table %3").arg(p + 1).arg(rowsOnPage[p]).arg(rowsOnPage[first]);
  QStringList shown;
  for (int r = 1; r < g->RowCount(); ++r)
    shown << QStringList{g->Cell(3, r), g->Cell(0, r), g->Cell(1, r), g->Cell(2, r)}.join(u' ');
  if (rows != shown) {
    qsizetype i = 0;
    while (i < rows.size() && i < shown.size() && rows[i] == shown[i])
      ++i;
    return QStringLiteral("%1 ranked rows, the window shows %2; row %3 is '%4', the window's '%5'")
        .arg(rows.size())
        .arg(shown.size())
        .arg(i + 1)
        .arg(rows.value(i), shown.value(i));
  }
  return {};
#endif
}

class Exerciser {
public:
  Exerciser(unsigned seed, User* user, const QString& folder) : rng_(seed), seed_(seed), user_(user), folder_(folder) {
    user_->policy = [this](QWidget* w) { return AnswerDialog(w); };
  }
  QStringList log;
  QString failure;
  int actions = 0;
  int restarts = 0;
  int solves = 0, modalSessions = 0, savesChecked = 0, errors = 0, failedSaves = 0, pastes = 0, pastesLanded = 0;
  int problemsOpened = 0, problemsSaved = 0, fileDrops = 0, textDrops = 0, charts = 0, reports = 0, prints = 0;

  void Run(int budget) {
    budget_ = budget;
    // A step that makes no progress for a minute (a dialog nobody answers, a nested loop that
    // never ends) fails the seed with its last actions instead of running into the suite's
    // time limit with nothing said: the guard's timer runs in every nested event loop, and
    // it keeps closing whatever is modal until the step returns.
    QTimer guard;
    int seenActions = -1;
    QElapsedTimer sinceProgress;
    guard.setInterval(1000);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      if (actions != seenActions) {
        seenActions = actions;
        sinceProgress.start();
        return;
      }
      if (sinceProgress.elapsed() < StallLimitMs)
        return;
      if (failure.isEmpty()) {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* popup = QApplication::activePopupWidget();
        Fail(QStringLiteral("seed %1: no progress for %2 s in action %3; the modal widget is %4, the popup %5")
                 .arg(seed_)
                 .arg(StallLimitMs / 1000)
                 .arg(actions)
                 .arg(modal ? QString::fromLatin1(modal->metaObject()->className()) : QStringLiteral("none"),
                      popup ? QString::fromLatin1(popup->metaObject()->className()) : QStringLiteral("none")));
        // Said at once: should unwinding fail too, the suite's limit ends the run and this is
        // what remains of it.
        fprintf(stderr, "%s\nlast actions:\n%s\n", qPrintable(failure),
                qPrintable(log.mid(std::max<qsizetype>(0, log.size() - 30)).join(u'\n')));
      }
      if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
      else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
      else if (Form2 && Form2->Modal())
        Form2->N6->trigger();
    });
    guard.start();
    BlockedReporter reporter(this);
    while (actions < budget_ && failure.isEmpty()) {
      Step(false);
      if (Terminated() && failure.isEmpty()) {
        Note("-- the program ended; started again");
        ++restarts;
        DestroyWindows();
        CreateWindows();
        FreshTable();
        predicted_.reset();
      }
    }
  }

private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(int percent) { return Pick(100) < percent; }
  void Note(const QString& what) {
    {
      const std::lock_guard<std::mutex> lock(logMutex_);
      log << QStringLiteral("%1: %2").arg(actions).arg(what);
    }
    ++notes_;
    if (live_)
      fprintf(stderr, "%s\n", qPrintable(log.back()));
  }
  const bool live_ = qEnvironmentVariableIsSet("SELVARIN_EXERCISER_LIVE");
  void Fail(const QString& why) {
    if (failure.isEmpty())
      failure = why;
  }

  // A click that goes through the window system, so that modality applies as for a user.
  void Click(QWidget* w, const QString& name) {
    Note("click " + name);
    ClickThroughWindowSystem(w);
  }
  void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods, const QString& name) {
    Note("key " + name);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window, 200);  // a shortcut needs the active window
    QTest::keyClick(window->windowHandle(), key, mods);
  }

  QString RandomText() {
    static const QString pool = QStringLiteral("0123456789abcxyzАБВ-+ .,!");
    QString t;
    if (Chance(10))  // a number behind leading zeros, which the conversion accepts
      return QString(1 + Pick(14), u'0') + QString::number(Pick(1000));
    if (Chance(20)) {
      const int len = 8 + Pick(20);
      for (int i = 0; i < len; ++i)
        t += QChar(u'0' + Pick(10));
      return t;
    }
    const int len = 1 + Pick(4);
    for (int i = 0; i < len; ++i)
      t += Chance(70) ? QChar(u'0' + Pick(10)) : pool[Pick(int(pool.size()))];
    return t;
  }

  void TypeInto(QLineEdit* edit, const QString& name) {
    edit->setFocus();
    QWindow* window = edit->window()->windowHandle();
    switch (Pick(4)) {
    case 0: {
      Note("select all in " + name);
      Click(edit, name);
      break;
    }
    case 1: {
      const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Home,
                              Qt::Key_End,       Qt::Key_Return, Qt::Key_Escape};
      const Qt::Key k = keys[Pick(7)];
      Note(QStringLiteral("control key %1 in %2").arg(int(k), 0, 16).arg(name));
      QTest::keyClick(window, k);
      break;
    }
    case 2: {
      const QString text = RandomText();
      Note("paste '" + text + "' into " + name);
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
      break;
    }
    default: {
      const QString text = RandomText();
      Note("type '" + text + "' into " + name);
      for (QChar c : text)
        if (c.unicode() < 128)
          QTest::keyClick(window, char(c.unicode()));
    }
    }
    const QString shown = edit->text();
    for (QChar c : shown)
      if (c < u'0' || c > u'9')
        Fail(name + " holds '" + shown + "'");
  }

  Answer AnswerDialog(QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      if (box->button(QMessageBox::Yes)) {
        const int choice = Pick(3);
        Note(choice == 0 ? "answer Yes" : choice == 1 ? "answer No" : "answer Escape");
        if (choice == 0)
          return Answer::press(box->text(), QMessageBox::Yes);
        if (choice == 1)
          return Answer::press(box->text(), QMessageBox::No);
      }
      return {};
    }
    const int choice = Pick(4);
    if (choice == 0) {
      Note("cancel the save dialog");
      return Answer::cancel();
    }
    if (choice == 1) {
      Note("save into a missing folder");
      ++failedSaves;
      return Answer::saveAs(folder_ + "/missing/x.txt");
    }
    savedPath_ = folder_ + QStringLiteral("/r%1.txt").arg(Pick(3));
    Note("save as " + savedPath_);
    return Answer::saveAs(savedPath_);
  }

  bool ErrorSince(size_t boxesBefore) const {
    for (size_t i = boxesBefore; i < user_->boxes.size(); ++i)
      if (user_->boxes[i].icon == QMessageBox::Critical)
        return true;
    return false;
  }
  // Next, Clear and New leave a fresh table and Solve waiting for a new volume.
  void FreshTable() {
    totalsTrusted_ = true;
    volumeSinceReset_ = false;
  }
  void ClickAdd() {
    if (!Form1->Button2->isEnabled())
      return;
    const size_t boxesBefore = user_->boxes.size();
    Click(Form1->Button2, "Add");
    totalsTrusted_ = !ErrorSince(boxesBefore);
  }
  void ClickAddVolume() {
    if (!Form1->Button6->isEnabled())
      return;
    Click(Form1->Button6, "Add volume");
    if (Form1->Button5->isEnabled())
      volumeSinceReset_ = true;
  }

  void Step(bool nested) {
    ++actions;
    const size_t boxesBefore = user_->boxes.size();
    savedPath_.clear();
    if (Form4->isVisible() && !Form2->Modal())
      ChooserAction();
    else if (Form1->isVisible() && !Form2->Modal() && (!Form2->isVisible() || Chance(50)))
      EntryAction();
    else if (Form2->isVisible())
      ResultsAction();
    else
      Fail("no window is visible");
    const bool error = ErrorSince(boxesBefore);
    if (!savedPath_.isEmpty() && !error) {
      QFile f(savedPath_);
      if (!f.open(QIODevice::ReadOnly))
        Fail("the saved file is missing; the folder holds " +
             QDir(folder_).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(u',') + "; the dialog chose " +
             Form2->SaveDialog1.FileName);
      else if (DecodeCp1251(f.readAll()) != ExpectedFile())
        Fail("the saved file differs from the grid");
      ++savesChecked;
    }
    errors += error;
    if (!Terminated())
      Check(nested);
  }

  void ChooserAction() {
    if (Chance(2)) {
      Note("close the chooser");
      Form4->close();
    } else if (Chance(4)) {
      OpenProblem(Form4, QStringLiteral("the chooser"));
    } else if (Form4->Button1->isEnabled() && Chance(40)) {
      Click(Form4->Button1, "Next");
      FreshTable();
    } else {
      const int n = 4 + Pick(10);
      Click(Form4->RadioButton(n), QStringLiteral("%1 items").arg(n));
    }
  }

  // An item entered with the keyboard alone: a click into the length, digits, Enter, digits
  // for the priority, Enter, and Enter on Add. What was typed after each Enter replaces what
  // the edit held, so that exactly the typed texts land in the table.
  void KeyboardItem() {
    if (!Form1->Button2->isEnabled())
      return;
    const QString length = QString::number(Pick(40)), priority = QString::number(Pick(15));
    const int row = NextRow;
    QWindow* window = Form1->windowHandle();
    // A user types into the active window; a click on an inactive one activates it first.
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1))
      return Fail("the entry window cannot be activated");
    Click(Form1->Edit1, "Edit1");
    Note("type " + length + ", Enter, " + priority + ", Enter, Enter");
    const auto type = [window](const QString& digits) {
      for (QChar c : digits)
        QTest::keyClick(window, char(c.unicode()));
    };
    type(length);
    QTest::keyClick(window, Qt::Key_Return);
    type(priority);
    QTest::keyClick(window, Qt::Key_Return);
    if (Form1->focusWidget() != Form1->Button2) {
      QWidget* focus = Form1->focusWidget();
      Fail(QStringLiteral("Enter in the priority left the focus on %1, not on Add")
               .arg(focus ? focus->objectName() : QStringLiteral("nothing")));
      return;
    }
    const size_t boxesBefore = user_->boxes.size();
    QTest::keyClick(window, Qt::Key_Return);
    totalsTrusted_ = !ErrorSince(boxesBefore);
    const QStringList landed = Row(Form1->StringGrid1, row, 3).mid(1);
    if (landed != QStringList{length, priority})
      Fail(QStringLiteral("typed %1 and %2 after Enter, the table holds %3").arg(length, priority, landed.join(u' ')));
  }

  // Rows from a spreadsheet pasted into the item table with Ctrl+V or dropped on it: one to
  // five rows in one of the separators, now and then a header, a bad cell or a value that
  // overflows a column sum. Either every row lands from the next free row on, or the table
  // stays exactly as it was.
  void PasteRows(bool drop) {
    const QString separators[] = {QStringLiteral("\t"), QStringLiteral(";"), QStringLiteral(","),
                                  QStringLiteral(", "), QStringLiteral("  ")};
    const QString sep = separators[Pick(5)];
    QString text = Chance(30) ? QStringLiteral("Длина") + sep + QStringLiteral("Приоритет\n") : QString();
    const int count = 1 + Pick(5);
    QList<QStringList> rows;
    for (int k = 0; k < count; ++k) {
      QStringList row{QString::number(Pick(30)), QString::number(Pick(12))};
      if (Chance(4))
        row[Pick(2)] = Chance(50) ? QStringLiteral("x") : QStringLiteral("-1");
      if (Chance(4))
        row[Pick(2)] = QString::number(1073741824 + Pick(1073741823));
      rows << row;
      text += row.join(sep) + u'\n';
    }
    const int row = NextRow;
    QStringList table;
    for (int r = 1; r <= ItemCount + 1; ++r)
      table << Row(Form1->StringGrid1, r, 3);
    // Whether it may land: room, good values, column sums within 32 bits afterwards.
    bool lands = Form1->Button2->isEnabled() && count <= ItemCount - NextRow + 1;
    for (int col = 1; lands && col <= 2; ++col) {
      long long sum = 0, v;
      for (int r = 1; r <= ItemCount; ++r) {
        const bool pasted = r >= row && r < row + count;
        lands = lands && ParseCell(pasted ? rows[r - row][col - 1] : Form1->StringGrid1->Cell(col, r), v);
        sum += lands ? v : 0;
      }
      lands = lands && sum <= 2147483647;
    }
    const size_t boxesBefore = user_->boxes.size();
    if (drop) {
      Note("drop '" + text + "' on the item table");
      ++textDrops;
      QMimeData data;
      data.setText(text);
      if (!DropOn(Form1->StringGrid1, &data))
        return Fail("text dropped on the item table was refused");
    } else {
      Note("paste '" + text + "' into the item table");
      ++pastes;
      QGuiApplication::clipboard()->setText(text);
      Form1->activateWindow();
      if (!QTest::qWaitForWindowActive(Form1))
        return Fail("the entry window cannot be activated");
      Form1->StringGrid1->setFocus();
      QTest::keyClick(Form1->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    }
    if (ErrorSince(boxesBefore))
      return Fail("a paste ended in the error box");
    QStringList after;
    for (int r = 1; r <= ItemCount + 1; ++r)
      after << Row(Form1->StringGrid1, r, 3);
    if (!lands) {
      if (after != table || NextRow != row || user_->boxes.size() != boxesBefore + 1)
        Fail("a paste that may not land changed the table or showed no message");
      return;
    }
    totalsTrusted_ = true;
    pastesLanded += !drop;
    for (int k = 0; k < count; ++k)
      if (Row(Form1->StringGrid1, row + k, 3).mid(1) != rows[k])
        return Fail(QStringLiteral("pasted row %1 did not land in row %2").arg(k + 1).arg(row + k));
    if (user_->boxes.size() != boxesBefore || !Form1->Button6->isEnabled())
      Fail("a paste that landed showed a message or left Add volume disabled");
  }

  void EntryAction() {
    switch (Pick(22)) {
    case 21:
      if (Chance(40)) {
        const bool onTable = Chance(50);
        OpenProblem(onTable ? static_cast<QWidget*>(Form1->StringGrid1) : Form1,
                    onTable ? QStringLiteral("the item table") : QStringLiteral("the entry window"));
      } else if (Chance(50)) {
        PasteRows(true);
      }
      break;
    case 20:
      if (Chance(50))
        SaveProblem();
      else
        OpenProblem(nullptr, {});
      break;
    case 19:
      KeyboardItem();
      break;
    case 16:
    case 17: {
      // With a purpose: an item the way a user enters one.
      const QString zeros(Chance(20) ? Pick(12) : 0, u'0');
      QString length = zeros + QString::number(Pick(30)), priority = QString::number(Pick(12));
      // Now and then a value so large that two of them overflow a column sum.
      const QString large = QString::number(1073741824 + Pick(1073741823));
      if (Chance(10))
        (Chance(50) ? length : priority) = large;
      Note("enter the item " + length + ", " + priority);
      Form1->Edit1->setText(length);
      Form1->Edit2->setText(priority);
      ClickAdd();
      break;
    }
    case 18: {
      // A volume below the total length, read off the table.
      long long total;
      if (ParseCell(Form1->StringGrid1->Cell(1, ItemCount + 1), total) && total > 1) {
        const QString volume = QString::number(1 + Pick(int(total - 1)));
        Note("enter the volume " + volume);
        Form1->Edit3->setText(volume);
        ClickAddVolume();
      }
      break;
    }
    case 0:
    case 1:
      TypeInto(Form1->Edit1, "Edit1");
      break;
    case 2:
    case 3:
      TypeInto(Form1->Edit2, "Edit2");
      break;
    case 4:
      TypeInto(Form1->Edit3, "Edit3");
      break;
    case 5:
    case 6:
      ClickAdd();
      break;
    case 7: {
      const size_t boxesBefore = user_->boxes.size();
      Click(Form1->Button3, "Delete");
      totalsTrusted_ = !ErrorSince(boxesBefore);
      break;
    }
    case 8:
      if (Chance(10)) {
        Click(Form1->Button4, "Clear");
        FreshTable();
      }
      break;
    case 9:
    case 10:
      ClickAddVolume();
      break;
    case 11:
    case 12:
      if (Form1->Button5->isEnabled())
        Solve();
      break;
    case 13:
      if (Chance(5)) {
        Key(Form1, Qt::Key_N, Qt::ControlModifier, "Ctrl+N");
        FreshTable();
      } else if (Chance(50)) {
        Key(Form1, Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z");
      } else {
        Key(Form1, Qt::Key_F1, {}, "F1");
      }
      break;
    case 14:
      if (Chance(30)) {
        QPointer<QTimer> t = WhenModal(AboutBox, [this] { AboutSession(); });
        Key(Form1, Qt::Key_F1, Qt::ControlModifier, "Ctrl+F1");
        delete t;
      }
      break;
    default:
      if (Chance(3)) {
        Note("Exit in the entry window");
        Form1->N5->trigger();
      } else if (Chance(30)) {
        PasteRows(false);
      } else {
        Click(Form1->StringGrid1->viewport(), "the item table");
      }
    }
  }

  void Solve() {
    const Outcome o = Predict();
    const bool modal = ItemCount >= 5 && ItemCount <= 12 && !Form2->isVisible();
    if (o.kind == Outcome::Rows) {
      predicted_ = o;
      ++solves;
    }
    const size_t boxesBefore = user_->boxes.size();
    // Armed whatever the prediction, so that results shown where none may be are reported
    // instead of waiting in their modal state for ever.
    QPointer<QTimer> t = modal ? WhenModal(Form2, [this, o] {
      if (o.kind == Outcome::Rows) {
        ResultsSession();
      } else {
        Fail("Solve showed results for items it cannot rank");
        Form2->N6->trigger();
      }
    })
                               : nullptr;
    Click(Form1->Button5, QStringLiteral("Solve (%1 items)").arg(ItemCount));
    delete t;
    QStringList seen;
    for (size_t i = boxesBefore; i < user_->boxes.size(); ++i)
      seen << user_->boxes[i].text;
    if (o.kind == Outcome::EmptyTable && !seen.contains("Таблица значений не должна быть пустой"))
      Fail("no empty-table message");
    if (o.kind == Outcome::Error && seen.isEmpty())
      Fail("items that cannot be summed raised no error");
  }

  // Actions while the results window is shown modally, until it is no longer.
  void ResultsSession() {
    ++modalSessions;
    while (Form2->Modal() && !Terminated() && failure.isEmpty()) {
      if (actions >= budget_) {
        Note("Back, to end the run");
        Form2->N6->trigger();
        break;
      }
      Step(true);
    }
    if (Form2->Modal())  // a failure: end the modal state so that it can be reported
      Form2->N6->trigger();
  }

  void ResultsAction() {
    switch (Pick(12)) {
    case 9:
      OpenChart();
      break;
    case 10:
      if (Chance(50))
        SaveReport(Chance(50));
      break;
    case 11:
      if (Chance(20))
        OpenProblem(Form2, QStringLiteral("the results window"));
      break;
    case 0:
    case 1:
      Click(Form2->Button1, "Save results");
      break;
    case 2:
      Key(Form2, Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z in the results window");
      break;
    case 3:
      if (Chance(30)) {
        Note("close the results window");
        Form2->close();
      }
      break;
    case 4:
      if (Chance(30)) {
        Note("Exit in the results window");
        Form2->N5->trigger();
      }
      break;
    case 5: {
      QPointer<QTimer> t = WhenModal(AboutBox, [this] { AboutSession(); });
      Key(Form2, Qt::Key_F1, Qt::ControlModifier, "Ctrl+F1 in the results window");
      delete t;
      break;
    }
    case 6:
      Key(Form2, Qt::Key_F1, {}, "F1 in the results window");
      break;
    case 7:
      if (Form2->Modal() && Form1->isVisible()) {
        // The entry window takes no input while the results window is modal.
        const int row = NextRow;
        const QString cell = Form1->StringGrid1->Cell(1, 1);
        Click(Form1->Button2, "Add, behind the modal results window");
        Click(Form1->Button4, "Clear, behind the modal results window");
        if (NextRow != row || Form1->StringGrid1->Cell(1, 1) != cell)
          Fail("the entry window took input during the modal state");
      }
      break;
    default:
      Click(Form2->StringGrid1->viewport(), "the results table");
    }
  }

  void AboutSession() {
    for (int i = 0; i < 4 && AboutBox->isVisible(); ++i) {
      switch (Pick(4)) {
      case 0:
        Click(AboutBox->Label3, "the web address");
        break;
      case 1:
        Click(AboutBox->Label1, "the e-mail line");
        break;
      case 2:
        Note("Enter in the About window");
        QTest::keyClick(AboutBox->windowHandle(), Qt::Key_Return);
        break;
      default:
        Click(AboutBox->OKButton, "OK");
      }
    }
    if (AboutBox->isVisible())
      Click(AboutBox->OKButton, "OK");
    if (AboutBox->isVisible())
      Fail("the About window did not close");
  }

  // Runs a command whose dialogs are answered through the program's dialog seam, as queued
  // here, instead of shown and answered by the policy; a message box meanwhile gets its Escape
  // answer. A queued answer that no dialog took, or a dialog that came in its place, fails.
  void ThroughSeam(std::vector<Answer> answers, const std::function<void()>& command) {
    auto policy = std::exchange(user_->policy, nullptr);
    const qsizetype wrong = user_->wrongDialogs.size();
    for (Answer& a : answers)
      user_->expect(std::move(a));
    command();
    user_->policy = std::move(policy);
    if (user_->wrongDialogs.size() != wrong)
      Fail(user_->wrongDialogs.last());
    else if (!user_->answers.empty())
      Fail(user_->answers.front().dialog() + " was not shown");
    user_->answers.clear();
  }

  // A drop on a widget, and what it does once the drop's event has returned (the program acts
  // on a drop from a zero timer, so that the dragging program is not kept waiting); false
  // where the widget refused it.
  bool DropOn(QWidget* target, QMimeData* data) {
    const bool accepted = Drop(target, data);
    bool settled = false;
    QTimer::singleShot(0, [&settled] { settled = true; });
    if (!QTest::qWaitFor([&settled] { return settled; }, 10000))
      Fail("a drop was not acted on");
    return accepted;
  }

  // What the entry window shows of its problem: the item rows, the volume line, the buttons.
  QStringList EntryShown() const {
    QStringList s{QString::number(ItemCount), QString::number(NextRow), Form1->Label8->text(),
                  QString::number(Form1->Button2->isEnabled()), QString::number(Form1->Button5->isEnabled()),
                  QString::number(Form1->isVisible())};
    for (int r = 0; r <= ItemCount; ++r)
      s << Row(Form1->StringGrid1, r, 3).join(u'|');
    return s;
  }

  // The entry window shows the problem as a file holds it, as after the chooser's Next, the
  // Adds and «Добавить объем».
  void CheckOpened(const FileProblem& p, const QString& what) {
    const TStringGrid* g = Form1->StringGrid1;
    const auto fail = [&](const QString& why) { Fail(what + ": " + why + "; the file holds " + p.Text()); };
    if (ItemCount != p.count || !Form1->isVisible() || Form4->isVisible() || !Form4->RadioButton(p.count)->isChecked())
      return fail(QStringLiteral("%1 items, the entry window %2").arg(ItemCount).arg(Form1->isVisible() ? "shown" : "hidden"));
    if (g->RowCount() != p.count + 2)
      return fail(QStringLiteral("%1 table rows").arg(g->RowCount()));
    long long length = 0, priority = 0;
    for (int r = 1; r <= p.count; ++r) {
      const bool given = r <= p.lengths.size();
      const QStringList expected{given ? p.lengths[r - 1] : QStringLiteral("0"), given ? p.priorities[r - 1] : QStringLiteral("0")};
      if (Row(g, r, 3).mid(1) != expected)
        return fail(QStringLiteral("row %1 is %2").arg(r).arg(Row(g, r, 3).join(u' ')));
      length += expected[0].toLongLong();
      priority += expected[1].toLongLong();
    }
    if (Row(g, p.count + 1, 3).mid(1) != QStringList{QString::number(length), QString::number(priority)})
      return fail(QStringLiteral("the totals are %1").arg(Row(g, p.count + 1, 3).join(u' ')));
    const bool full = p.lengths.size() == p.count;
    if (Form1->Button2->isEnabled() == full || NextRow != (full ? p.count : int(p.lengths.size()) + 1))
      return fail(QStringLiteral("Add %1, the next row %2").arg(Form1->Button2->isEnabled() ? "enabled" : "disabled").arg(NextRow));
    if (Form1->Label8->text() != (p.volume.isEmpty() ? QString() : QStringLiteral("Объем - ") + p.volume) ||
        Form1->Button5->isEnabled() == p.volume.isEmpty())
      return fail(QStringLiteral("the volume line '%1', Solve %2")
                      .arg(Form1->Label8->text(), Form1->Button5->isEnabled() ? "enabled" : "disabled"));
  }

  // A problem file opened by «Открыть задачу…» or dropped on a window: one of the examples or
  // of the files saved here, or now and then a file the reader refuses, which changes nothing.
  void OpenProblem(QWidget* dropOn, const QString& where) {
    const size_t boxesBefore = user_->boxes.size();
    if (Chance(10)) {
      const QString bad = folder_ + QStringLiteral("/bad.selvarin");
      WriteFile(bad, "3 5\n2 x\n1 1\n1 1\n");
      const QStringList before = EntryShown();
      const bool chooser = Form4->isVisible();
      if (dropOn) {
        Note("drop a bad problem file on " + where);
        std::unique_ptr<QMimeData> data(FileDrop(bad));
        DropOn(dropOn, data.get());
      } else {
        Note("open a bad problem file");
        ThroughSeam({Answer::openFile(bad)}, [] { Form1->N10->trigger(); });
      }
      if (user_->boxes.size() != boxesBefore + 1 || !user_->boxes.back().text.startsWith(QStringLiteral("Задача не открыта: bad.selvarin")))
        return Fail("a bad problem file said nothing of it");
      // Dropped on the results window, it went back first, as its Back goes.
      if (dropOn != Form2 && (EntryShown() != before || Form4->isVisible() != chooser))
        Fail("a bad problem file changed the windows");
      return;
    }
    const auto& [path, problem] = problemFiles_[size_t(Pick(int(problemFiles_.size())))];
    const QString name = QFileInfo(path).fileName();
    if (dropOn) {
      Note("drop " + name + " on " + where);
      ++fileDrops;
      std::unique_ptr<QMimeData> data(FileDrop(path));
      if (!DropOn(dropOn, data.get()))
        return Fail("a problem file dropped on " + where + " was refused");
    } else {
      Note("open " + name);
      if (!Form1->N10->isEnabled())
        return Fail("«Открыть задачу…» is disabled");
      ThroughSeam({Answer::openFile(path)}, [] { Form1->N10->trigger(); });
    }
    if (user_->boxes.size() != boxesBefore)
      return Fail("opening " + name + " said: " + user_->boxes.back().text);
    ++problemsOpened;
    CheckOpened(problem, name + " opened");
    FreshTable();
    volumeSinceReset_ = !problem.volume.isEmpty();
    // The entry window hidden while active and shown again is the platform's focus window but
    // not the application's active one (offscreen, and X with openbox): it then takes keys
    // without focus events, so that the edits' select-all on entry does not happen. Switching
    // away and back activates it as a user would, before the next action types.
    if (QApplication::activeWindow() == nullptr && Form1->isVisible()) {
      Note("switch to the entry window");
      QT_WARNING_PUSH
      QT_WARNING_DISABLE_DEPRECATED  // from Qt 6.5; what the platform's activation does
      QApplication::setActiveWindow(Form1);
      QT_WARNING_POP
    }
  }

  // «Сохранить задачу…»: the rows typed so far, the count, and the volume while it holds (shown
  // and below the total length); read back, the file holds exactly that, and the windows show
  // what they showed. A cell beyond 32 bits or a column sum beyond them ends it in the error box
  // before the dialog, a missing folder after it; neither touches a file.
  void SaveProblem() {
    if (!Form1->N11->isEnabled())
      return Fail("«Сохранить задачу…» is disabled");
    FileProblem expected{ItemCount, {}, {}, {}};
    const int filled = Form1->Button2->isEnabled() ? NextRow - 1 : ItemCount;
    long long sums[3] = {0, 0, 0}, v;
    bool summed = true;  // every cell a number and the column sums within 32 bits
    for (int r = 1; r <= ItemCount; ++r)
      for (int col = 1; col <= 2; ++col) {
        summed = summed && ParseCell(Form1->StringGrid1->Cell(col, r), v);
        sums[col] += summed ? v : 0;
        summed = summed && InRange(sums[col]);
      }
    for (int r = 1; r <= filled; ++r) {
      expected.lengths << Form1->StringGrid1->Cell(1, r);
      expected.priorities << Form1->StringGrid1->Cell(2, r);
    }
    const QString shownVolume = Form1->Label8->text().section(QStringLiteral("Объем - "), 1);
    if (!shownVolume.isEmpty() && shownVolume.toLongLong() > 0 && shownVolume.toLongLong() < sums[1])
      expected.volume = shownVolume;
    const bool missing = summed && Chance(10);
    const QString path = missing ? folder_ + QStringLiteral("/missing/p.selvarin")
                                 : folder_ + QStringLiteral("/p%1.selvarin").arg(Pick(3));
    const bool existed = QFileInfo::exists(path);
    const QByteArray earlier = ReadFile(path);
    QStringList before = EntryShown();
    const size_t boxesBefore = user_->boxes.size();
    Note("save the problem as " + path);
    ThroughSeam(summed ? std::vector<Answer>{Answer::saveAs(path)} : std::vector<Answer>{}, [] { Form1->N11->trigger(); });
    QStringList after = EntryShown();
    if (!totalsTrusted_) {  // the totals recomputed, as Solve recomputes them
      before.removeLast();
      after.removeLast();
    }
    if (after != before)
      return Fail("saving the problem changed the entry window");
    const bool error = ErrorSince(boxesBefore);
    if (!summed || missing) {
      if (!error || QFileInfo::exists(path) != existed || ReadFile(path) != earlier)
        Fail(!summed ? "a problem whose sums overflow was saved" : "a save into a missing folder said nothing or left a file");
      totalsTrusted_ = summed;
      return;
    }
    totalsTrusted_ = true;
    if (error)
      return Fail("saving the problem ended in the error box: " + user_->boxes.back().text);
    const FileProblem saved = ReadBack(ReadFile(path));
    if (!(saved == expected))
      return Fail("the saved problem reads back as " + saved.Text() + ", the table holds " + expected.Text());
    ++problemsSaved;
    const auto known = std::find_if(problemFiles_.begin(), problemFiles_.end(), [&](const auto& f) { return f.first == path; });
    if (known != problemFiles_.end())
      known->second = expected;
    else
      problemFiles_.emplace_back(path, expected);
  }

  // The chart of the last solve: every selection a point, as many fitting as the results
  // window ranks, the best one its first row, and a ranked row's point at its rank, length
  // used and priority.
  void CheckChart() {
    const TChartWindow* w = Form2->ChartWindow;
    if (!w || !w->isVisible() || !predicted_)
      return;
    const TChartData& data = w->Chart1->Data();
    const QList<QStringList>& rows = predicted_->rows;
    const int n = int(rows[0][0].size());
    if (data.Points.size() != size_t(1) << n || data.FitCount() != rows.size() || data.Volume != predicted_->volume ||
        data.Best < 0 || data.Vector(data.Best) != rows[0][0])
      return Fail(QStringLiteral("the chart shows %1 points, %2 fitting, volume %3, the best %4; the results %5 rows from %6")
                      .arg(data.Points.size())
                      .arg(data.FitCount())
                      .arg(data.Volume)
                      .arg(data.Best < 0 ? QStringLiteral("none") : data.Vector(data.Best), QString::number(rows.size()),
                           rows[0][0]));
    const int r = Pick(int(rows.size()));
    const TChartPoint& p = data.Points[size_t(rows[r][0].toInt(nullptr, 2))];
    if (p.Rank != r + 1 || p.Used != predicted_->volume - rows[r][1].toLongLong() || p.Priority != rows[r][2].toLongLong())
      Fail(QStringLiteral("the chart's point of %1 is at rank %2, length %3, priority %4; the results row %5 is %6")
               .arg(rows[r][0])
               .arg(p.Rank)
               .arg(p.Used)
               .arg(p.Priority)
               .arg(r + 1)
               .arg(rows[r].join(u' ')));
  }

  void OpenChart() {
    if (!Form2->N9->isEnabled())
      return Fail("«График» is disabled");
    Note("open the chart");
    Form2->N9->trigger();
    TChartWindow* w = Form2->ChartWindow;
    if (!w || !w->isVisible())
      return Fail("the chart window did not open");
    ++charts;
    CheckChart();
    if (Chance(60)) {
      Note("close the chart");
      w->N4->trigger();
      if (w->isVisible())
        Fail("the chart window did not close");
    }
  }

  // The report saved as PDF or printed into a PDF file: the file as a PDF reader shows it, or
  // into a missing folder the error box and no file.
  void SaveReport(bool print) {
    QAction* action = print ? Form2->N11 : Form2->N10;
    if (!action->isEnabled())
      return Fail(print ? "«Печать…» is disabled" : "«Сохранить отчёт (PDF)…» is disabled");
    const bool missing = Chance(10);
    const QString pdf = missing ? folder_ + QStringLiteral("/missing/report.pdf") : folder_ + QStringLiteral("/report.pdf");
    QFile::remove(pdf);
    Note((print ? "print into " : "save the report as ") + pdf);
    const size_t boxesBefore = user_->boxes.size();
    ThroughSeam({print ? Answer::printTo(pdf) : Answer::saveAs(pdf)}, [action] { action->trigger(); });
    const bool error = ErrorSince(boxesBefore);
    if (missing) {
      if (!error || QFileInfo::exists(pdf))
        Fail("a report into a missing folder said nothing or left a file");
      return;
    }
    if (error)
      return Fail("the report ended in the error box: " + user_->boxes.back().text);
    const QString fault = ReportFault(pdf, predicted_ ? predicted_->volume : Volume);
    if (!fault.isEmpty())
      return Fail((print ? "the printed report: " : "the saved report: ") + fault);
    ++(print ? prints : reports);
  }

  void Check(bool nested) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!nested && modal)
      Fail(QStringLiteral("a modal %1 is left open").arg(modal->metaObject()->className()));
    if (nested && Form2->Modal() && modal != Form2)
      Fail(QStringLiteral("a %1 was left open over the modal results window").arg(modal ? modal->metaObject()->className() : "nothing"));
    const TStringGrid* g = Form1->StringGrid1;
    if (Form1->isVisible()) {
      if (NextRow < 1 || NextRow > ItemCount)
        Fail(QStringLiteral("NextRow %1 with %2 items").arg(NextRow).arg(ItemCount));
      if (g->RowCount() != ItemCount + 2 || g->Cell(0, ItemCount + 1) != u"Всего")
        Fail("the total row was overwritten");
      if (totalsTrusted_) {
        for (int col = 1; col <= 2; ++col) {
          long long sum = 0, v;
          for (int r = 1; r <= ItemCount; ++r)
            sum += ParseCell(g->Cell(col, r), v) ? v : 0;
          if (g->Cell(col, ItemCount + 1) != QString::number(sum))
            Fail(QStringLiteral("column %1 total %2, the sum is %3").arg(col).arg(g->Cell(col, ItemCount + 1)).arg(sum));
        }
      }
    }
    if (Form1->Button5->isEnabled() && !volumeSinceReset_)
      Fail("Solve is enabled without an accepted volume");
    if (Form2->isVisible()) {
      const TStringGrid* r = Form2->StringGrid1;
      for (int row = 1; row < r->RowCount(); ++row)
        for (int col = 0; col < 4; ++col)
          if (r->Cell(col, row).isEmpty()) {
            Fail(QStringLiteral("results row %1 is blank in column %2").arg(row).arg(col));
            row = r->RowCount();
            break;
          }
    }
    if (Form2->isVisible() && predicted_) {
      const TStringGrid* r = Form2->StringGrid1;
      if (r->RowCount() != predicted_->rows.size() + 1)
        Fail(QStringLiteral("the results show %1 rows, expected %2").arg(r->RowCount() - 1).arg(predicted_->rows.size()));
      else
        for (int i = 0; i < predicted_->rows.size(); ++i)
          if (Row(r, i + 1, 4) != predicted_->rows[i]) {
            Fail(QStringLiteral("results row %1 is %2, expected %3")
                     .arg(i + 1)
                     .arg(Row(r, i + 1, 4).join(u' '), predicted_->rows[i].join(u' ')));
            break;
          }
      if (Form2->StaticText1->text() != "Вектор - " + r->Cell(0, 1))
        Fail("the best variant differs from row 1");
      CheckChart();
    }
  }

  static constexpr qint64 StallLimitMs = 60000;
  // Where the main thread itself is stuck (in a system call, say), no timer of it runs: a
  // thread of its own then says where the run stands, once, for the suite's output.
  class BlockedReporter {
  public:
    explicit BlockedReporter(Exerciser* e)
        : thread_([this, e] {
            int seen = e->notes_;
            auto since = std::chrono::steady_clock::now();
            std::unique_lock<std::mutex> lock(mutex_);
            while (!stop_) {
              wake_.wait_for(lock, std::chrono::seconds(1));
              const int now = e->notes_;
              if (now != seen) {
                seen = now;
                since = std::chrono::steady_clock::now();
              } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(150)) {
                const std::lock_guard<std::mutex> logLock(e->logMutex_);
                fprintf(stderr, "seed %u: the main thread has been blocked for 150 s; last actions:\n%s\n", e->seed_,
                        qPrintable(e->log.mid(std::max<qsizetype>(0, e->log.size() - 30)).join(u'\n')));
                break;
              }
            }
          }) {}
    ~BlockedReporter() {
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
      }
      wake_.notify_one();
      thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;  // last: it starts once the members it uses exist
  };
  std::atomic<int> notes_{0};
  std::mutex logMutex_;
  std::mt19937 rng_;
  const unsigned seed_;
  User* user_;
  QString folder_;
  QString savedPath_;
  std::vector<std::pair<QString, FileProblem>> problemFiles_ = Examples();  // to open: path, what it holds
  int budget_ = 0;
  bool totalsTrusted_ = true;
  bool volumeSinceReset_ = false;
  std::optional<Outcome> predicted_;
};

}  // namespace

class TestExerciser : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    QVERIFY2(!Seeds().empty(), "SELVARIN_EXERCISER_SEEDS holds no seeds: give numbers and ranges, e.g. 1-8,20");
    SetUrlOpener([](const QUrl&) { return true; });
    // The offscreen platform's notes on raising and size hints say nothing about the program.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
      if (!message.startsWith(QStringLiteral("This plugin does not support")))
        previous(type, context, message);
    });
  }

  void randomUser_data() {
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("actions");
    const int actions = qEnvironmentVariableIntValue("SELVARIN_EXERCISER_ACTIONS");
    for (unsigned seed : Seeds())
      QTest::addRow("seed %u", seed) << seed << (actions > 0 ? actions : 900);
  }
  void randomUser() {
    QFETCH(unsigned, seed);
    QFETCH(int, actions);
    QTemporaryDir folder;
    User user;
    CreateWindows();
    Exerciser exerciser(seed, &user, folder.path());
    exerciser.Run(actions);
    const int done = exerciser.actions;
    const int restarts = exerciser.restarts;
    const QString failure = exerciser.failure;
    const QStringList log = exerciser.log;
    if (qEnvironmentVariableIsSet("SELVARIN_EXERCISER_LOG"))
      qInfo().noquote() << log.join(u'\n');
    DestroyWindows();
    if (!failure.isEmpty()) {
      qWarning().noquote() << "seed" << seed << "failed:" << failure << "\nactions:\n" << log.mid(std::max<qsizetype>(0, log.size() - 60)).join(u'\n');
      QFAIL(qPrintable(failure));
    }
    QVERIFY2(exerciser.solves > 0, "the random user never solved a problem");
    qInfo("seed %u: %d actions, %d solves, %d modal sessions, %d saved files checked, %d saves into a missing "
          "folder, %d error boxes, %zu dialogs answered, %d restarts, %d pastes into the item table (%d landed), "
          "%d texts dropped on it, %d problems opened (%d by a drop), %d saved, %d charts, %d reports saved, %d printed",
          seed, done, exerciser.solves, exerciser.modalSessions, exerciser.savesChecked, exerciser.failedSaves,
          exerciser.errors, user.boxes.size(), restarts, exerciser.pastes, exerciser.pastesLanded,
          exerciser.textDrops, exerciser.problemsOpened, exerciser.fileDrops, exerciser.problemsSaved,
          exerciser.charts, exerciser.reports, exerciser.prints);
  }
};

// QtTest's function timeout (QTEST_FUNCTION_TIMEOUT, five minutes by default) covers all rows
// of a function together, so each seed runs in a qExec of its own unless the command line
// chooses functions or rows itself.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  TestExerciser test;
  QTEST_SET_MAIN_SOURCE_PATH
  const std::vector<unsigned> seeds = Seeds();
  if (argc > 1 || seeds.empty())  // an unreadable seed list fails in initTestCase
    return QTest::qExec(&test, argc, argv);
  int status = 0;
  for (unsigned seed : seeds)
    status |= QTest::qExec(&test, {QString::fromLocal8Bit(argv[0]), QStringLiteral("randomUser:seed %1").arg(seed)});
  return status;
}
#include "test_exerciser.moc"
