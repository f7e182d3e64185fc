// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Solve on the real windows: the hand-off into the results window, the three ways of showing
// it, the progress animation, the results file and the close question.

#include "Cp1251.h"
#include "GuiTest.h"

#include "platform/files/Files.h"
#include "platform/system/Wine.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QSettings>
#include <QSysInfo>
#include <QUrl>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <csignal>

#ifdef Q_OS_UNIX
#include "OrdinaryUser.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#endif
#ifdef Q_OS_WIN
#include "windows/HeldOpen.h"
#include "windows/UserRegistry.h"
#endif

using namespace Platform;

namespace {
const QByteArray Example281 = QByteArray::fromHex(
    "ceeff2e8ece0ebfcedeee520f0e5f8e5ede8e53a0d0a0d0ac2e5eaf2eef0202d20303131300d0acef1f2e0f2eef7ede0"
    "ff20e4ebe8ede0202d20310d0acff0e8eef0e8f2e5f2202d2031320d0a0d0a7e7e7e7e7e7e7e7e7e7e7e7e7e7e7e7e7e"
    "7e7e7e7e7e7e7e7e7e7e7e7e7e7e7e7e7e7e7e7e7e7e7e0d0a0d0ac2e5eaf2eef0202d20303131302020cef1f2e0f2ee"
    "f7ede0ff20e4ebe8ede0202d20312020cff0e8eef0e8f2e5f2202d2031320d0ac2e5eaf2eef0202d20313130302020ce"
    "f1f2e0f2eef7ede0ff20e4ebe8ede0202d20332020cff0e8eef0e8f2e5f2202d2031320d0ac2e5eaf2eef0202d203030"
    "31312020cef1f2e0f2eef7ede0ff20e4ebe8ede0202d20302020cff0e8eef0e8f2e5f2202d20390d0a");


// The worked example: four items, volume 5.
void EnterWorkedExample(int n = 4) {
  ChooseCount(n);
  AddItem("3", "5");
  AddItem("2", "5");
  AddItem("4", "6");
  AddVolume("5");
}

QList<QStringList> VisibleRows() {
  QList<QStringList> rows;
  for (int r = 1; r < Form2->StringGrid1->RowCount(); ++r)
    rows << Row(Form2->StringGrid1, r, 4);
  return rows;
}

#ifdef Q_OS_UNIX
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
}

struct stat Status(const QString& path) {
  struct stat st{};
  lstat(QFile::encodeName(path).constData(), &st);
  return st;
}

// Who saves in a case, and whom its other files belong to.
struct Owners {
  uid_t saver, other;
  gid_t saverGroup, otherGroup;
};

void Chown(const QString& path, uid_t uid, gid_t gid) {
  QVERIFY2(lchown(QFile::encodeName(path).constData(), uid, gid) == 0, qPrintable(path));
}
void Chmod(const QString& path, mode_t mode) {
  QVERIFY2(chmod(QFile::encodeName(path).constData(), mode) == 0, qPrintable(path));
}
void Symlink(const QString& target, const QString& link) {
  QVERIFY2(symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0,
           qPrintable(link));
}

// The files of one saving case in folder, made for the saving user; target becomes the name
// to save to, and stays empty if the case cannot be made here.
void PrepareSavingCase(const QString& kind, const QString& folder, const Owners& who, QString& target) {
  const auto path = [&](const char* name) { return folder + u'/' + QLatin1String(name); };
  const auto earlier = [&](const char* name, mode_t mode) {
    WriteFile(path(name), "earlier");
    Chown(path(name), who.saver, who.saverGroup);
    Chmod(path(name), mode);
  };
  const auto device = [&](const char* name) {
    if (!Privileged())
      QSKIP("only root can make a device node");
    QVERIFY(mknod(QFile::encodeName(path(name)).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0);
    Chown(path(name), who.saver, who.saverGroup);
    Chmod(path(name), 0666);
  };
  const QString name = path("r.txt");
  if (kind == "hard link" || kind == "unencodable text in place") {
    earlier("r.txt", 0644);
    QVERIFY(link(QFile::encodeName(path("r.txt")).constData(), QFile::encodeName(path("other.txt")).constData()) == 0);
  } else if (kind == "link to a file") {
    earlier("real.txt", 0644);
    Symlink("real.txt", name);
  } else if (kind == "link to a missing file") {
    Symlink("new.txt", name);
  } else if (kind == "mode") {
    earlier("r.txt", 0640);
  } else if (kind == "another owner") {
    if (!Privileged())
      QSKIP("only root can give a file to another user");
    earlier("r.txt", 0666);
    Chown(name, who.other, who.otherGroup);
  } else if (kind == "attribute") {
    earlier("r.txt", 0644);
    if (setxattr(QFile::encodeName(name).constData(), "user.selvarin", "kept", 4, 0) != 0)
      QSKIP("the temporary folder's file system keeps no user attributes");
  } else if (kind == "read-only folder") {
    earlier("r.txt", 0644);
    Chmod(folder, 0555);
  } else if (kind == "read-only file") {
    earlier("r.txt", 0444);
  } else if (kind == "new name in a read-only folder") {
    Chmod(folder, 0555);
  } else if (kind == "named pipe") {
    QVERIFY(mkfifo(QFile::encodeName(name).constData(), 0666) == 0);
    Chown(name, who.saver, who.saverGroup);
    Chmod(name, 0666);
  } else if (kind == "socket") {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(name);
    QVERIFY(fd >= 0 && size_t(bytes.size()) < sizeof address.sun_path);
    memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    QVERIFY(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    close(fd);
    Chown(name, who.saver, who.saverGroup);
    Chmod(name, 0666);
  } else if (kind == "device") {
    device("r.txt");
  } else if (kind == "link to a device") {
    device("device");
    Symlink("device", name);
  } else {
    QFAIL("unknown case");
  }
  target = name;
}

// What the save must leave of the case: the new text where it may write, and otherwise the
// earlier state with the error box.
// Boxes is what this process saw, or null where another process saved.
void CheckSavingCase(const QString& kind, const QString& folder, const Owners& who, bool privileged,
                     const QStringList& before, const QStringList* boxes) {
  const auto seen = [&](const QStringList& expected) {
    if (boxes)
      QCOMPARE(*boxes, expected);
  };
  const auto path = [&](const char* name) { return folder + u'/' + QLatin1String(name); };
  const QString refused = QStringLiteral("File access denied.");
  QStringList entries = before;
  if (kind == "hard link") {
    QCOMPARE(ReadFile(path("r.txt")), Example281);
    QCOMPARE(ReadFile(path("other.txt")), Example281);
    QCOMPARE(Status(path("r.txt")).st_ino, Status(path("other.txt")).st_ino);
  } else if (kind == "unencodable text in place") {
    seen({"The text cannot be written in the Windows-1251 encoding."});
    QCOMPARE(ReadFile(path("other.txt")), QByteArray("earlier"));
    QCOMPARE(Status(path("r.txt")).st_nlink, nlink_t(2));
  } else if (kind == "link to a file" || kind == "link to a missing file") {
    const char* real = kind == "link to a file" ? "real.txt" : "new.txt";
    QVERIFY(QFileInfo(path("r.txt")).isSymLink());
    QCOMPARE(QFileInfo(path("r.txt")).symLinkTarget(), path(real));
    QCOMPARE(ReadFile(path(real)), Example281);
    if (kind == "link to a missing file")
      entries << "new.txt";
  } else if (kind == "mode") {
    QCOMPARE(ReadFile(path("r.txt")), Example281);
    QCOMPARE(Status(path("r.txt")).st_mode & 07777, mode_t(0640));
  } else if (kind == "another owner") {
    QCOMPARE(ReadFile(path("r.txt")), Example281);
    QCOMPARE(Status(path("r.txt")).st_uid, who.other);
    QCOMPARE(Status(path("r.txt")).st_gid, who.otherGroup);
    QCOMPARE(Status(path("r.txt")).st_mode & 07777, mode_t(0666));
  } else if (kind == "attribute") {
    QCOMPARE(ReadFile(path("r.txt")), Example281);
    char value[8] = {};
    QCOMPARE(getxattr(QFile::encodeName(path("r.txt")).constData(), "user.selvarin", value, sizeof value), ssize_t(4));
    QCOMPARE(QByteArray(value), QByteArray("kept"));
  } else if (kind == "read-only folder") {
    QCOMPARE(ReadFile(path("r.txt")), Example281);
  } else if (kind == "read-only file" || kind == "new name in a read-only folder") {
    // Root may write where permissions forbid it, as the system lets it.
    if (privileged) {
      QCOMPARE(ReadFile(path("r.txt")), Example281);
      if (kind == "new name in a read-only folder")
        entries << "r.txt";
    } else {
      seen({refused});
      if (kind == "read-only file")
        QCOMPARE(ReadFile(path("r.txt")), QByteArray("earlier"));
    }
  } else {  // named pipe, socket, device, link to a device: left as they are
    seen({refused});
    const mode_t type = Status(path("r.txt")).st_mode & S_IFMT;
    if (kind == "named pipe")
      QCOMPARE(type, mode_t(S_IFIFO));
    else if (kind == "socket")
      QCOMPARE(type, mode_t(S_IFSOCK));
    else if (kind == "device")
      QCOMPARE(type, mode_t(S_IFCHR));
    else {
      QCOMPARE(type, mode_t(S_IFLNK));
      QCOMPARE(Status(path("device")).st_mode & S_IFMT, mode_t(S_IFCHR));
      QCOMPARE(Status(path("device")).st_rdev, makedev(1, 3));
    }
  }
  const bool quiet = kind == "hard link" || kind.startsWith("link to a f") || kind == "link to a missing file" ||
                     kind == "mode" || kind == "another owner" || kind == "attribute" || kind == "read-only folder" ||
                     (privileged && kind.startsWith("read-only file")) ||
                     (privileged && kind == "new name in a read-only folder");
  if (quiet)
    seen({});
  entries.sort();
  QCOMPARE(Entries(folder), entries);  // no temporary file is left behind
}
#endif

void SetExampleGrid() {
  TStringGrid* g = Form2->StringGrid1;
  g->SetRowCount(4);
  const QStringList rows[] = {{"0110", "1", "12"}, {"1100", "3", "12"}, {"0011", "0", "9"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      g->SetCell(c, r + 1, rows[r][c]);
  g->SetCell(3, 1, "1");
}
#ifdef Q_OS_WIN
// The keys of Qt's file dialog in the user's registry, inner ones first: the dialog opens the
// outer two, its state goes to the first.
constexpr int QtKeyCount = 3;
const wchar_t* const QtKeys[QtKeyCount] = {L"Software\\QtProject\\OrganizationDefaults\\FileDialog",
                                           L"Software\\QtProject\\OrganizationDefaults",
                                           L"Software\\QtProject"};

#endif
}  // namespace

class TestResults : public GuiTest {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> dir;
  QString file(const QString& name) const { return dir->filePath(name); }

#ifdef Q_OS_WIN
  bool qtKeysBefore[QtKeyCount] = {true, true, true};
#endif

private slots:
#ifdef Q_OS_WIN
  // The program makes no key in the user's registry, though Qt's file dialog opens its own
  // read-write, which makes it: checked over every dialog the suite shows. Empty keys left in
  // the suite's Wine folder by earlier builds are taken away first, so that the check holds.
  void initTestCase() {
    for (int i = 0; i < QtKeyCount; ++i) {
      DeleteEmptyUserKey(QtKeys[i]);
      qtKeysBefore[i] = UserKeyExists(QtKeys[i]);
    }
  }
  void cleanupTestCase() {
    for (int i = 0; i < QtKeyCount; ++i)
      if (!qtKeysBefore[i])
        QVERIFY2(!UserKeyExists(QtKeys[i]), qPrintable(QString::fromWCharArray(QtKeys[i]) + " made"));
  }
#endif
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    GuiTest::init();
  }
  void cleanup() {
    GuiTest::cleanup();
    dir.reset();
  }

  void headerBeforeAnySolve() {
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Row(Form2->StringGrid1, 0, 4), (QStringList{"Вектор", "Длина", "Приоритет", "Номер"}));
    QCOMPARE(Form2->StringGrid1->RowCount(), 16);
    QVERIFY(Form2->StaticText4->text().startsWith(" - это общий метод поиска решения."));
  }

  void workedExampleOnTheWindows() {
    EnterWorkedExample();
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(Form2->isVisible());
    const QList<QStringList> expected{
        {"1100", "0", "10", "1"}, {"1101", "0", "10", "2"}, {"0010", "1", "6", "3"}, {"0011", "1", "6", "4"},
        {"1000", "2", "5", "5"},  {"1001", "2", "5", "6"},  {"0100", "3", "5", "7"}, {"0101", "3", "5", "8"},
        {"0001", "5", "0", "9"},  {"0000", "5", "0", "10"}};
    QCOMPARE(VisibleRows(), expected);
    QCOMPARE(Form2->StaticText1->text(), "Вектор - 1100");
    QCOMPARE(Form2->StaticText2->text(), "Остаточная длина - 0");
    QCOMPARE(Form2->StaticText3->text(), "Приоритет - 10");
    QCOMPARE(Row(Form2->StringGrid1, 0, 4), (QStringList{"Вектор", "Длина", "Приоритет", "Номер"}));
    QVERIFY(user->boxes.empty());
  }

  // A selection with a negative priority (the entry rules take digits only, so only a priority
  // cell written past them can give one) is not written into the results: its row keeps what
  // it held, blank before any solve and the earlier run's texts after one, and is numbered.
  void negativePrioritiesLeaveTheirRowsAsTheyWere_data() {
    QTest::addColumn<bool>("solvedBefore");
    QTest::newRow("first solve") << false;
    QTest::newRow("after a solve") << true;
  }
  void negativePrioritiesLeaveTheirRowsAsTheyWere() {
    QFETCH(bool, solvedBefore);
    ChooseCount(4);
    for (int i = 0; i < 4; ++i)
      AddItem("1", "1");
    AddVolume("3");
    QList<QStringList> before;
    if (solvedBefore) {
      QTest::mouseClick(Form1->Button5, Qt::LeftButton);
      before = VisibleRows();
      QCOMPARE(before.size(), 15);
    }
    Form1->StringGrid1->SetCell(2, 1, "-5");  // every selection with item 1 has a negative priority
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(Form2->isVisible());
    const QList<QStringList> rows = VisibleRows();
    QCOMPARE(rows.size(), 15);  // every selection of three items or fewer fits
    const QList<QStringList> withoutItem1{{"0111", "0", "3", "1"}, {"0011", "1", "2", "2"}, {"0101", "1", "2", "3"},
                                          {"0110", "1", "2", "4"}, {"0001", "2", "1", "5"}, {"0010", "2", "1", "6"},
                                          {"0100", "2", "1", "7"}, {"0000", "3", "0", "8"}};
    QCOMPARE(rows.mid(0, 8), withoutItem1);
    for (int r = 8; r < 15; ++r) {
      const QStringList held = solvedBefore ? before[r].mid(0, 3) : QStringList{"", "", ""};
      if (solvedBefore)
        QVERIFY(!held[0].isEmpty());
      QCOMPARE(rows[r].mid(0, 3), held);
      QCOMPARE(rows[r][3], QString::number(r + 1));
    }
    QVERIFY(user->boxes.empty());
  }

  void emptyTable_data() {
    QTest::addColumn<QStringList>("items");  // length:priority added in order, then volume 5, then Delete
    QTest::newRow("both totals zero") << QStringList{"10:5"};
    QTest::newRow("only the priority total") << QStringList{"10:0", "20:0"};
    QTest::newRow("only the length total") << QStringList{"0:5", "10:0"};
  }
  void emptyTable() {
    QFETCH(QStringList, items);
    ChooseCount(4);
    for (const QString& item : items)
      AddItem(item.section(u':', 0, 0), item.section(u':', 1, 1));
    AddVolume("5");
    if (Form1->StringGrid1->Cell(2, 5) != "0")
      QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    QVERIFY(Form1->Button5->isEnabled());
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(user->texts(), QStringList{"Таблица значений не должна быть пустой"});
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form1->ProgressBar1->Position(), 0);
    QCOMPARE(Form2->StringGrid1->RowCount(), 16);
  }

  void leadingZerosAsTyped() {
    ChooseCount(4);
    AddItem("003", "05");
    AddItem("2", "0005");
    AddItem("04", "6");
    AddVolume("05");
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(VisibleRows().first(), (QStringList{"1100", "0", "10", "1"}));
    QCOMPARE(VisibleRows().size(), 10);
    QCOMPARE(VisibleRows().last(), (QStringList{"0000", "5", "0", "10"}));
  }

  // An item cell that no longer converts ends the run in the error box; the results stay.
  // A total that does not match the items is recomputed before the run.
  void badCellEndsTheSolve_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");  // none: the run goes ahead from the recomputed totals
    QTest::newRow("length of the first item") << 1 << 1 << "x" << "'x' is not a valid integer value.";
    QTest::newRow("priority of the last item") << 2 << 4 << "5a" << "'5a' is not a valid integer value.";
    QTest::newRow("total priority") << 2 << 5 << "" << "";
  }
  void badCellEndsTheSolve() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, error);
    EnterWorkedExample(4);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    const QList<QStringList> before = VisibleRows();
    Form1->StringGrid1->SetCell(column, row, text);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(user->texts(), error.isEmpty() ? QStringList{} : QStringList{error});
    if (error.isEmpty())
      QCOMPARE(Form1->StringGrid1->Cell(2, 5), "16");
    QCOMPARE(VisibleRows(), before);
    QCOMPARE(Form2->StaticText1->text(), "Вектор - 1100");
  }

  void noItemFits() {
    ChooseCount(4);
    for (const char* length : {"10", "20", "30", "40"})
      AddItem(length, "3");
    AddVolume("5");
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(Form2->StringGrid1->RowCount(), 2);
    QCOMPARE(VisibleRows(), (QList<QStringList>{{"0000", "5", "0", "1"}}));
    QCOMPARE(Form2->StaticText1->text(), "Вектор - 0000");
    QCOMPARE(Form2->StaticText2->text(), "Остаточная длина - 5");
    QCOMPARE(Form2->StaticText3->text(), "Приоритет - 0");
  }

  void everySelectionFits() {
    ChooseCount(4);
    for (const char* length : {"3", "4", "5", "6"})
      AddItem(length, "1");
    AddVolume("17");
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);  // the total drops below the volume
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(Form2->StringGrid1->RowCount(), 17);
    QSet<QString> vectors;
    for (const QStringList& row : VisibleRows())
      vectors << row[0];
    QCOMPARE(vectors.size(), 16);
    QCOMPARE(VisibleRows().first(), (QStringList{"1110", "5", "3", "1"}));
    QCOMPARE(VisibleRows().last(), (QStringList{"0000", "17", "0", "16"}));
  }

  void showModes() {
    // 4 items: an ordinary window beside the entry window.
    EnterWorkedExample(4);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(Form2->isVisible() && Form1->isVisible());
    QCOMPARE(Form2->windowModality(), Qt::NonModal);
    QTest::mouseClick(Form2->MainMenu1, Qt::LeftButton);  // no modal state holds the click
    Form2->N6->trigger();                                  // Back

    // 5 to 12: modal; the handler returns only when the modal state ends.
    EnterWorkedExample(7);
    bool sawModal = false, modalAfterBack = true;
    WhenModal(Form2, [&] {
      sawModal = QApplication::activeModalWidget() == Form2 && Form1->isVisible() && !Form4->isVisible();
      Form2->N6->trigger();  // Back ends the modal state without the close question
      modalAfterBack = Form2->Modal();  // at once, not only when the modal loop has returned
    });
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(sawModal);
    QVERIFY(!modalAfterBack);
    QVERIFY(!Form2->isVisible() && !Form1->isVisible() && Form4->isVisible());
    QVERIFY(!Terminated());
    QVERIFY(user->boxes.empty());
    QCOMPARE(Form1->ProgressBar1->Position(), 0);

    // 13: in place of the entry window.
    EnterWorkedExample(13);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(Form2->isVisible());
    QVERIFY(!Form1->isVisible());
    QCOMPARE(Form2->StringGrid1->RowCount(), 1 + 10 * 512);
  }

  void solveFourFiveFour() {
    EnterWorkedExample(4);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    Form1->N6->trigger();  // back to the chooser through the entry window
    Form2->N6->trigger();
    ChooseCount(5);
    for (const char* item : {"1:1", "1:2", "5:1", "5:1", "5:1"})
      AddItem(QString::fromLatin1(item).section(u':', 0, 0), QString::fromLatin1(item).section(u':', 1, 1));
    AddVolume("1");
    WhenModal(Form2, [] { Form2->N6->trigger(); });
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(Form2->StringGrid1->RowCount(), 4);
    ChooseCount(4);
    for (const char* length : {"9", "8", "7", "6"})
      AddItem(length, "9");
    AddVolume("5");
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(VisibleRows(), (QList<QStringList>{{"0000", "5", "0", "1"}}));
    // Rows of the earlier, longer run are kept but not shown.
    QCOMPARE(Form2->StringGrid1->Cell(0, 4), "0011");
  }

  void secondRunRefreshesAnOpenResultsWindow() {
    EnterWorkedExample(4);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(Form1->ProgressBar1->Position(), 100);
    QTest::mouseClick(Form1->Button4, Qt::LeftButton);
    AddItem("1", "7");
    AddItem("9", "1");
    AddItem("8", "2");
    AddItem("7", "3");
    AddVolume("3");
    QList<int> positions;
    connect(Form1->ProgressBar1, &QProgressBar::valueChanged, [&](int v) { positions << v; });
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(positions.isEmpty());
    QCOMPARE(Form1->ProgressBar1->Position(), 100);
    QCOMPARE(Form2->StringGrid1->RowCount(), 3);
    QCOMPARE(Form2->StaticText1->text(), "Вектор - 1000");
    QCOMPARE(VisibleRows().last(), (QStringList{"0000", "3", "0", "2"}));
    QVERIFY(Form2->isVisible());
  }

  // A new solve shows its ranking from the best row, whatever the grid showed of the last one.
  void newSolveShowsTheBestRow() {
    ChooseCount(13);
    for (int i = 1; i <= 13; ++i)
      AddItem(QString::number(i), QString::number(14 - i));
    AddVolume("60");
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    TStringGrid* grid = Form2->StringGrid1;
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
    QVERIFY(grid->verticalScrollBar()->value() > 0);
    QCOMPARE(grid->selectionModel()->selectedRows().size(), 2);
    Form2->N6->trigger();  // Back, then the same problem solved again
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(grid->verticalScrollBar()->value(), 0);
    QCOMPARE(grid->currentIndex().row(), 0);
    QVERIFY(grid->selectionModel()->selectedRows().isEmpty());
    QVERIFY(grid->selectionModel()->selectedIndexes().isEmpty());
  }

  void progressAnimation() {
    EnterWorkedExample(4);
    QList<int> positions;
    connect(Form1->ProgressBar1, &QProgressBar::valueChanged, [&](int v) { positions << v; });
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(positions, (QList<int>{2, 5, 9, 14, 20, 27, 35, 44, 54, 65, 77, 90, 100}));
  }

  void delayDispatchesAtLeastOnce() {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    Form1->Delay(0);
    QVERIFY(ran);
    ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    Form1->Delay(-5);
    QVERIFY(ran);
  }

  void delayDispatchesWhatArrivesWhileWaiting() {
    bool ran = false;
    QTimer::singleShot(5, [&] { ran = true; });
    const quint32 start = GetTickCount();
    Form1->Delay(40);  // at least two whole ticks
    QVERIFY(GetTickCount() - start >= 40);
    QVERIFY(ran);
  }

  void delayOfOneWaitsForTheNextTick() {
    for (int i = 0; i < 3; ++i) {
      const quint32 start = GetTickCount();
      Form1->Delay(1);
      QVERIFY(GetTickCount() != start);
    }
  }

  void tickCountAdvancesInWholeTicks() {
#ifdef Q_OS_WIN
    QSKIP("On Windows the tick count is the system's own");
#endif
    // Between two readings the count moves by k ticks of 15.625 ms, truncated to whole ms.
    int changes = 0;
    quint32 last = GetTickCount();
    QElapsedTimer clock;
    clock.start();
    while (changes < 4 && clock.elapsed() < 2000) {
      const quint32 now = GetTickCount();
      if (now == last)
        continue;
      const quint32 step = now - last;
      const quint32 ticks = (step * 8 + 62) / 125;
      QVERIFY2(ticks >= 1 && (step == ticks * 125 / 8 || step == (ticks * 125 + 7) / 8),
               qPrintable(QString::number(step)));
      last = now;
      ++changes;
    }
    QCOMPARE(changes, 4);
  }

  void modalShowOfAVisibleResultsWindow() {
    EnterWorkedExample(4);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    Form1->N6->trigger();  // Back from the entry window leaves the results window open
    QVERIFY(Form2->isVisible());
    ChooseCount(5);
    for (const char* item : {"1:1", "1:3", "5:1", "5:1", "5:1"})
      AddItem(QString::fromLatin1(item).section(u':', 0, 0), QString::fromLatin1(item).section(u':', 1, 1));
    AddVolume("1");
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(user->texts(), QStringList{"Cannot make a visible window modal."});
    QCOMPARE(user->boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(Form2->StaticText1->text(), "Вектор - 01000");
    QCOMPARE(Form2->StringGrid1->RowCount(), 4);
    QVERIFY(Form2->isVisible());
    QCOMPARE(Form2->windowModality(), Qt::NonModal);
  }

  // --- the results file ---

  void exampleFileByteForByte() {
    user->realDialogs = true;  // the dialog as it is shown: its filter and options
    SetExampleGrid();
    user->expect(Answer::saveAs(file("example.txt")));
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QCOMPARE(ReadFile(file("example.txt")), Example281);
    QCOMPARE(Example281.size(), 281);
    QCOMPARE(user->offeredFiles, QStringList{"result"});
    QCOMPARE(user->dialogFilters, QStringList{"Текстовый файл;Текстовый файл UTF-8"});
    // No overwrite question; on Windows the system's own dialog, elsewhere and under Wine Qt's
    // (the Windows suites run under Wine, whose folder the runner names in the environment).
    QCOMPARE(user->dialogOptions.size(), 1);
    QVERIFY(user->dialogOptions[0].testFlag(QFileDialog::DontConfirmOverwrite));
#ifdef Q_OS_WIN
    const bool qtsOwn = Platform::RunsUnderWine();
    QCOMPARE(qtsOwn, qEnvironmentVariableIsSet("WINEPREFIX"));
#else
    const bool qtsOwn = true;
#endif
    QCOMPARE(user->dialogOptions[0].testFlag(QFileDialog::DontUseNativeDialog), qtsOwn);
    QVERIFY(user->boxes.empty());
  }

  // The second filter writes the same text in UTF-8; the first stays chosen for the next save.
  void utf8FilterWritesUtf8() {
    user->realDialogs = true;
    SetExampleGrid();
    const auto saveWith = [&](const QString& filter, const QString& name) {
      user->expect(Answer::runOnSaveDialog([=](QWidget* w) {
        auto* dialog = static_cast<QFileDialog*>(w);
        if (!filter.isEmpty())
          dialog->selectNameFilter(filter);
        if (auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")))
          list->clearSelection();  // as the typing user's focus drops the offered file
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file(name));
        QMetaObject::invokeMethod(dialog, "accept");
      }));
      QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    };
    saveWith("Текстовый файл UTF-8 (*.txt)", "utf8.txt");
    QCOMPARE(ReadFile(file("utf8.txt")), DecodeWindows1251(Example281).toUtf8());
    QVERIFY(ReadFile(file("utf8.txt")).startsWith("Оптимальное решение:\r\n"));
    saveWith({}, "again.txt");
    QCOMPARE(ReadFile(file("again.txt")), Example281);
  }

  // The save dialog as the user sees it: its own colours, the filter's label alone while it
  // lists only text files, and Qt's texts in Russian whatever the desktop's language (the suite
  // also runs in a Russian locale).
  void saveDialogAsTheUserSeesIt() {
    for (const char* name : {"a.txt", "b.doc", "c.TXT.bak"})
      WriteFile(file(name), "x");
    QVERIFY(QDir(dir->path()).mkdir("folder"));
    SetExampleGrid();
    Form2->Show();
    QStringList labels, listed;
    QList<QColor> colours;
    QString combo;
    user->expect(Answer::runOnSaveDialog([&](QWidget* w) {
      auto* dialog = static_cast<QFileDialog*>(w);
      dialog->setDirectory(dir->path());
      for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
        auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
        labels << label->text();
        colours << label->palette().color(QPalette::WindowText);
      }
      combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
      auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
      const auto names = [view] {
        QStringList n;
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
          n << view->model()->index(r, 0, view->rootIndex()).data().toString();
        n.sort();
        return n;
      };
      QTRY_COMPARE(names(), (QStringList{"a.txt", "folder"}));
      listed = names();
      dialog->reject();
    }));
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QCOMPARE(combo, "Текстовый файл");
    QCOMPARE(listed, (QStringList{"a.txt", "folder"}));
    QCOMPARE(labels, (QStringList{"Перейти к:", "&Имя файла:", "Типы файлов:"}));
    // The results window's white text stays on its own maroon surface.
    for (const QColor& c : colours)
      QCOMPARE(c, QApplication::palette().color(QPalette::WindowText));
    QCOMPARE(Form2->StaticText1->palette().color(QPalette::WindowText), QColor(Qt::white));
  }

  // The only file the program writes is the results file, and it reads none: the dialog's
  // state (the last folder) lives in memory for the run.
  void savingStoresNoSettings() {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QVERIFY(!config.isEmpty());
    QDir(config).removeRecursively();
    QVERIFY(QDir().mkpath(config));
    // Another program's dialog state, which this one must not take up.
    QVERIFY(QDir(dir->path()).mkdir("elsewhere"));
    WriteFile(config + "/QtProject.conf",
              "[FileDialog]\nlastVisited=" + QUrl::fromLocalFile(file("elsewhere")).toEncoded() + "\n");
    const QByteArray planted = ReadFile(config + "/QtProject.conf");
#ifdef Q_OS_WIN
    // There Qt's dialog state lives in the user's registry; a value planted there stays as it is.
    bool keyExisted[QtKeyCount];
    for (int i = 0; i < QtKeyCount; ++i)
      keyExisted[i] = UserKeyExists(QtKeys[i]);
    const QString sentinel = QStringLiteral("file:///C:/planted-by-another-program");
    const QVariant before = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).value("FileDialog/lastVisited");
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).setValue("FileDialog/lastVisited", sentinel);
#endif
    SetExampleGrid();
    QString openedIn;
    user->expect(Answer::runOnSaveDialog([&](QWidget* w) {
      openedIn = static_cast<QFileDialog*>(w)->directory().absolutePath();
      auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      edit->setText(file("saved.txt"));
      QMetaObject::invokeMethod(w, "accept");
    }));
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QCOMPARE(ReadFile(file("saved.txt")), Example281);
    QVERIFY(openedIn != file("elsewhere"));
    // The second save starts from the first one's folder, remembered in memory.
    user->expect(Answer::runOnSaveDialog([&](QWidget* w) {
      openedIn = static_cast<QFileDialog*>(w)->directory().absolutePath();
      static_cast<QFileDialog*>(w)->reject();
    }));
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QCOMPARE(openedIn, QDir(dir->path()).absolutePath());
    QCOMPARE(ReadFile(config + "/QtProject.conf"), planted);
#ifdef Q_OS_WIN
    {
      QSettings registry(QSettings::UserScope, QStringLiteral("QtProject"));
      const QString after = registry.value("FileDialog/lastVisited").toString();
      // Whatever another program had there goes back.
      if (before.isValid())
        registry.setValue("FileDialog/lastVisited", before);
      else
        registry.remove("FileDialog/lastVisited");
      QCOMPARE(after, sentinel);
    }
    // The keys this case made for its planted value go again.
    for (int i = 0; i < QtKeyCount; ++i)
      if (!keyExisted[i])
        DeleteEmptyUserKey(QtKeys[i]);
#endif
    QFile::remove(config + "/QtProject.conf");
    QCOMPARE(QDir(config).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{});
    QCOMPARE(QDir(dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             (QStringList{"elsewhere", "saved.txt"}));
  }

  void oneRowFile() {
    SetExampleGrid();
    Form2->StringGrid1->SetRowCount(2);
    user->expect(Answer::saveAs(file("one")));  // the default suffix is added
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    const QString text = DecodeCp1251(ReadFile(file("one.txt")));
    QCOMPARE(text.split("\r\n"),
             QStringList({"Оптимальное решение:", "", "Вектор - 0110", "Остаточная длина - 1", "Приоритет - 12", "",
                          QString(40, u'~'), "", "Вектор - 0110  Остаточная длина - 1  Приоритет - 12", ""}));
  }

  void cancelWritesNothing() {
    SetExampleGrid();
    user->expect(Answer::cancel());
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QCOMPARE(QDir(dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
    QVERIFY(user->boxes.empty());
  }

  void savingReplacesAndRemembersThePath() {
    SetExampleGrid();
    WriteFile(file("r.txt"), QByteArray(1000, 'x'));
    user->expect(Answer::saveAs(file("r.txt")));
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QCOMPARE(ReadFile(file("r.txt")), Example281);
    Form2->StringGrid1->SetRowCount(2);
    user->expect(Answer::saveAs(file("r.txt")));
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QCOMPARE(ReadFile(file("r.txt")).size(), 281 - 53 - 52);
    QVERIFY(user->boxes.empty());  // no overwrite question
    QCOMPARE(user->offeredFiles, (QStringList{"result", "r.txt"}));
    QCOMPARE(Form2->SaveDialog1.FileName, file("r.txt"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"r.txt"});
  }

  void failedSaveKeepsTheEarlierFile_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing folder") << "missing/r.txt" << "Invalid filename.";
    QTest::newRow("read-only file") << "readonly.txt" << "File access denied.";
  }
  void failedSaveKeepsTheEarlierFile() {
    QFETCH(QString, target);
    QFETCH(QString, error);
    QVERIFY(QDir(dir->path()).mkdir("folder.txt"));
    WriteFile(file("readonly.txt"), "earlier");
    QFile(file("readonly.txt")).setPermissions(QFileDevice::ReadOwner);
#ifdef Q_OS_UNIX
    // Permissions do not bind root: that row runs again as an ordinary user.
    if (target == "readonly.txt" && Privileged()) {
      OrdinaryUser().RunCurrentRow();
      return;
    }
#endif
    EnterWorkedExample(4);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    user->expect(Answer::saveAs(file(target)));
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QCOMPARE(user->texts(), QStringList{error});
    QCOMPARE(user->boxes[0].title, "Selvarin");
    QCOMPARE(user->boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(ReadFile(file("readonly.txt")), QByteArray("earlier"));
    QVERIFY(QFileInfo(file("folder.txt")).isDir());
    QVERIFY(!QFileInfo::exists(file("missing")));
    QVERIFY(Form2->isVisible());
    QCOMPARE(Form2->StringGrid1->RowCount(), 11);
    // The program goes on: the next save works.
    user->expect(Answer::saveAs(file("ok.txt")));
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QCOMPARE(ReadFile(file("ok.txt")), Form2->ResultsText());
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"ok.txt", "readonly.txt"}));
  }

#ifdef Q_OS_UNIX
  // A write that fails midway (the file-size limit stands in for a full disk).
  void writeFailingMidwayKeepsTheEarlierFile_data() {
    QTest::addColumn<bool>("fromTheCloseQuestion");
    QTest::newRow("save button") << false;
    QTest::newRow("close question") << true;
  }
  void writeFailingMidwayKeepsTheEarlierFile() {
    QFETCH(bool, fromTheCloseQuestion);
    const QByteArray earlier(3000, 'e');
    WriteFile(file("r.txt"), earlier);
    EnterWorkedExample(13);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QVERIFY(Form2->ResultsText().size() > 4096);
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    limited.rlim_cur = 4096;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    if (fromTheCloseQuestion)
      user->expect(Answer::press("Сохранить изменения?", QMessageBox::Yes));
    user->expect(Answer::saveAs(file("r.txt")));
    if (fromTheCloseQuestion)
      Form2->close();
    else
      QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    QCOMPARE(user->texts().last(), QStringLiteral("I/O error %1.").arg(223));  // ERROR_FILE_TOO_LARGE, as Windows words it
    QCOMPARE(user->boxes.back().icon, QMessageBox::Critical);
    QCOMPARE(ReadFile(file("r.txt")), earlier);
    QCOMPARE(QDir(dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{"r.txt"});
    QVERIFY(!Terminated());
    QVERIFY(Form2->isVisible());
    QCOMPARE(Form2->StringGrid1->RowCount(), 1 + 10 * 512);
  }
#endif

  // The dialog itself never returns a folder; the writer still refuses one as the platform does.
  void writerErrors_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("error");
    QTest::newRow("name of a folder") << "folder" << "File access denied";
    QTest::newRow("missing folder") << "missing/x.txt" << "Invalid filename";
    QTest::newRow("empty name") << "" << "Invalid filename";
  }
  void writerErrors() {
    QFETCH(QString, target);
    QFETCH(QString, error);
    QVERIFY(QDir(dir->path()).mkdir("folder"));
    try {
      WriteFileAtomically(target.isEmpty() ? target : file(target), "new");
      QFAIL("written");
    } catch (const EInOutError& e) {
      QCOMPARE(e.Message, error);
    }
    QCOMPARE(QDir(dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{"folder"});
  }

#ifdef Q_OS_WIN
  // A file another program holds open without sharing cannot be replaced: the save is refused
  // with the system's error (a sharing violation, or access denied) and the file stays.
  void fileHeldOpenWithoutSharingIsKept() {
    WriteFile(file("held.txt"), "earlier");
    {
      HeldOpen held(file("held.txt"));
      QVERIFY(held.ok());
      SetExampleGrid();
      user->expect(Answer::saveAs(file("held.txt")));
      QTest::mouseClick(Form2->Button1, Qt::LeftButton);
      QCOMPARE(user->texts().size(), 1);
      const QString text = user->texts()[0];
      QVERIFY2(text == "I/O error 32." || text == "File access denied.", qPrintable(text));
      QCOMPARE(user->boxes[0].icon, QMessageBox::Critical);
    }
    QCOMPARE(ReadFile(file("held.txt")), QByteArray("earlier"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"held.txt"});
    // Once it is let go, the same save works.
    user->expect(Answer::saveAs(file("held.txt")));
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QCOMPARE(ReadFile(file("held.txt")), Example281);
  }

  // A file with a second name is written in place, both names keeping one file; the backup
  // and the temporary file that killed saves left beside it go once this save has succeeded.
  void secondNameKeepsOneFile() {
    WriteFile(file("r.txt"), "earlier");
    WriteFile(file(".r.txt.selvarin-backup"), "what a killed save kept");
    // Of this machine (eight hexadecimal digits of the SHA-256 of its name) and no process.
    const QByteArray host = QCryptographicHash::hash(QSysInfo::machineHostName().toUtf8(), QCryptographicHash::Sha256);
    WriteFile(file(".selvarin-save-" + QString::fromLatin1(host.toHex().left(8)) + "-4294967292-AbCd12"),
              "part of a killed save's new file");
    QVERIFY(MakeSecondName(file("r.txt"), file("other.txt")));
    SetExampleGrid();
    user->expect(Answer::saveAs(file("r.txt")));
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QVERIFY(user->boxes.empty());
    QCOMPARE(ReadFile(file("r.txt")), Example281);
    QCOMPARE(ReadFile(file("other.txt")), Example281);
    QCOMPARE(QDir(dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System),
             (QStringList{"other.txt", "r.txt"}));
  }
#endif

  // Every character the file can hold in the Windows Cyrillic code page, byte for byte.
  void encodingOfTheCodePage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII and line ends") << "Vector - 0110\r\n~" << QByteArray("Vector - 0110\r\n~");
    QTest::newRow("alphabet ends") << "АЯаяЁё" << QByteArray::fromHex("c0dfe0ffa8b8");
    QTest::newRow("signs") << "№€\u00A0«»—" << QByteArray::fromHex("b988a0abbb97");
    QTest::newRow("empty") << "" << QByteArray();
  }
  void encodingOfTheCodePage() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(EncodeWindows1251(text), bytes);
  }

  // A character with no code is refused, never replaced by a look-alike or a question mark.
  void encodingRefusesCharactersOutsideTheCodePage_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("accented Latin (a best-fit would give e)") << "Вектор é";
    QTest::newRow("Chinese") << "中";
    QTest::newRow("outside the basic plane") << "x\U0001F600";
    QTest::newRow("lone surrogate") << QString(QChar(0xD800));
    QTest::newRow("Greek") << "Ω";
  }
  void encodingRefusesCharactersOutsideTheCodePage() {
    QFETCH(QString, text);
    try {
      const QByteArray bytes = EncodeWindows1251(text);
      QFAIL(qPrintable("encoded as " + bytes.toHex()));
    } catch (const EInOutError& e) {
      QCOMPARE(e.Message, "The text cannot be written in the Windows-1251 encoding");
    }
  }

  void unencodableResultsKeepTheEarlierFile() {
    SetExampleGrid();
    Form2->StringGrid1->SetCell(0, 2, "11é0");
    WriteFile(file("r.txt"), "earlier");
    user->expect(Answer::saveAs(file("r.txt")));
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QCOMPARE(user->texts(), QStringList{"The text cannot be written in the Windows-1251 encoding."});
    QCOMPARE(user->boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(ReadFile(file("r.txt")), QByteArray("earlier"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{"r.txt"});
  }

#ifdef Q_OS_UNIX
  // What saving over an existing name keeps, for this process's own user and for a user
  // without privileges.
  void savingKeepsWhatTheNameIs_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ordinary");  // saved by an ordinary user rather than by this process's user
    for (const char* kind : {"hard link", "unencodable text in place", "link to a file", "link to a missing file",
                             "mode", "another owner", "attribute", "read-only folder", "read-only file",
                             "new name in a read-only folder", "named pipe", "socket", "device", "link to a device"})
      for (bool ordinary : {false, true})
        QTest::addRow("%s, %s", kind, ordinary ? "ordinary user" : "own user") << QString::fromLatin1(kind) << ordinary;
  }
  void savingKeepsWhatTheNameIs() {
    QFETCH(QString, kind);
    QFETCH(bool, ordinary);
    const QString prepared = qEnvironmentVariable(PreparedFolderVariable);
    OrdinaryUser nobody;
    if (ordinary && prepared.isEmpty() && !Privileged())
      QSKIP("this process is an ordinary user already: its own-user row is this case");
    const bool child = !prepared.isEmpty();
    // Root's other user is the ordinary one; the ordinary user's other is root.
    const Owners who = ordinary || child ? Owners{nobody.uid, 0, nobody.gid, 0}
                                         : Owners{geteuid(), nobody.uid, getegid(), nobody.gid};
    const QString folder = child ? prepared : ordinary ? nobody.Folder("case") : file("case");
    QString target = folder + QStringLiteral("/r.txt");
    if (!child) {
      QDir().mkpath(folder);
      if (ordinary)
        nobody.Own(folder, 0755);
      target.clear();
      PrepareSavingCase(kind, folder, who, target);
      if (target.isEmpty())
        return;  // skipped or failed there
    }
    const QStringList before = Entries(folder);
    if (ordinary && !child) {
      nobody.RunCurrentRow(folder);
      if (!QTest::currentTestFailed())
        CheckSavingCase(kind, folder, who, false, before, nullptr);
      return;
    }
    SetExampleGrid();
    if (kind == "unencodable text in place")
      Form2->StringGrid1->SetCell(0, 2, QStringLiteral("01\u4e2d0"));
    user->expect(Answer::saveAs(target));
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    const QStringList boxes = user->texts();
    CheckSavingCase(kind, folder, who, Privileged(), before, &boxes);
    if (!child)
      Chmod(folder, 0755);  // so that an ordinary user's temporary folder can be removed
  }
#endif

  // --- the close question ---

  void closeQuestion_data() {
    QTest::addColumn<QString>("answer");  // No, Escape, Yes+file, Yes+cancel, Yes+failure
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("written");
    QTest::newRow("No") << "No" << true << false;
    QTest::newRow("Escape") << "Escape" << true << false;
    QTest::newRow("Yes and a file") << "Yes+file" << true << true;
    QTest::newRow("Yes and cancel") << "Yes+cancel" << true << false;
    QTest::newRow("Yes and a failing save") << "Yes+failure" << false << false;
  }
  void closeQuestion() {
    QFETCH(QString, answer);
    QFETCH(bool, ends);
    QFETCH(bool, written);
    EnterWorkedExample(4);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    if (answer == "No")
      user->expect(Answer::press("Сохранить изменения?", QMessageBox::No));
    else if (answer == "Escape")
      user->expect(Answer::runOnBox("Сохранить изменения?", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }));
    else
      user->expect(Answer::runOnBox("Сохранить изменения?", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }));  // Yes is the default
    if (answer == "Yes+file")
      user->expect(Answer::saveAs(file("closing.txt")));
    else if (answer == "Yes+failure")
      user->expect(Answer::saveAs(file("missing/closing.txt")));
    else if (answer == "Yes+cancel")
      user->expect(Answer::cancel());
    Form2->N5->trigger();  // Exit, as the close box does
    QCOMPARE(user->boxes[0].title, "Warning");
    QCOMPARE(user->boxes[0].text, "Сохранить изменения?");
    QCOMPARE(user->boxes[0].icon, QMessageBox::Warning);
    QCOMPARE(user->boxes[0].buttons, (QStringList{"&Yes", "&No"}));
    QCOMPARE(Terminated(), ends);
    QCOMPARE(QFileInfo::exists(file("closing.txt")), written);
    if (written)
      QCOMPARE(ReadFile(file("closing.txt")), Form2->ResultsText());
    QCOMPARE(Form2->isVisible(), !ends);
    if (!ends)
      QCOMPARE(user->texts().last(), "Invalid filename.");
  }
};

QTEST_MAIN(TestResults)
#include "test_results.moc"
