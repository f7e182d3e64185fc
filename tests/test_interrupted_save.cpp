// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The start-up question about a save that did not end. A saving child (fault_saver, with the
// write shim preloaded) writes a file with a second name in place and meets a lasting write
// error after the first piece, so that the file is left torn and its earlier content in the
// backup. The next start asks, before the chooser exists, whether the earlier content goes
// back: Yes puts it back (both names), No keeps the file and the backup; neither is asked again.
// A save that lost nothing but left a backup that cannot be removed is told once.

#include "Fixture.h"
#include "platform/widgets/Application.h"
#include "platform/files/Files.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {
QByteArray Lines(char tag, int lines) {
  QByteArray bytes;
  for (int i = 0; i < lines; ++i)
    bytes += tag + QByteArray(" line ") + QByteArray::number(i) + "\r\n";
  return bytes;
}

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QStringList Hidden(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString Preload() {
  QString preload = QStringLiteral(SELVARIN_WRITE_SHIM);
  if (sizeof(SELVARIN_PRELOAD_FIRST) > 1)
    preload = QStringLiteral(SELVARIN_PRELOAD_FIRST) + u':' + preload;
  return preload;
}

// Set in a child of this suite that starts the program with the write shim's failing removals:
// the folder of the file whose save lost nothing.
constexpr char UnremovableVariable[] = "SELVARIN_TEST_UNREMOVABLE_BACKUP";
}  // namespace

class TestInterruptedSave : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QByteArray sharedTemporary;
  bool hadTemporary = false;

  // A saving child writes the folder's "new" over target in place and meets a lasting write
  // error after the first piece: the file is left torn, its earlier content in the backup.
  void Tear(const QString& folder, const QString& target) {
    QProcess saver;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), Preload());
    env.insert(QStringLiteral("SELVARIN_SHIM_FOLDERS"), folder);
    env.insert(QStringLiteral("SELVARIN_SHIM_PIECE"), QStringLiteral("8192"));
    env.insert(QStringLiteral("SELVARIN_SHIM_FAIL_FILE"), target);
    env.insert(QStringLiteral("SELVARIN_SHIM_FAIL_FILE_AFTER"), QStringLiteral("1"));
    saver.setProcessEnvironment(env);
    saver.start(QStringLiteral(SELVARIN_FAULT_SAVER), {target, folder + QStringLiteral("/new")});
    QVERIFY(saver.waitForFinished(60000));
    const QByteArray said = saver.readAllStandardOutput();
    QVERIFY2(said.contains("Прежнее содержимое файла сохранено в"), said.constData());
  }

private slots:
  void init() {
    Platform::ResetTerminated();
    ItemCount = VectorCount = NextRow = Volume = RestLength = VectorPriority = 0;
    // A temporary folder of its own: the private folder holds only what this test leaves.
    hadTemporary = qEnvironmentVariableIsSet("TMPDIR");
    sharedTemporary = qgetenv("TMPDIR");
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("tmp-%1").arg(QTest::currentDataTag()))));
    qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("tmp-%1").arg(QTest::currentDataTag()))));
  }
  void cleanup() {
    DestroyWindows();
    if (hadTemporary)
      qputenv("TMPDIR", sharedTemporary);
    else
      qunsetenv("TMPDIR");
  }

  void askedBeforeTheChooser_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes: the earlier content back") << true;
    QTest::newRow("No: both kept") << false;
  }
  void askedBeforeTheChooser() {
    QFETCH(bool, yes);
    const QString folder = dir.filePath(QStringLiteral("case-%1").arg(yes));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/r.txt"), second = folder + QStringLiteral("/other.txt");
    const QByteArray earlier = Lines('E', 2000), next = Lines('N', 6000);
    QVERIFY(Write(target, earlier));
    QCOMPARE(link(QFile::encodeName(target).constData(), QFile::encodeName(second).constData()), 0);
    QVERIFY(Write(folder + QStringLiteral("/new"), next));
    Tear(folder, target);
    const QByteArray torn = Read(target);
    QVERIFY(torn != earlier && torn != next);
    const QStringList backups = Hidden(folder).filter(QStringLiteral("selvarin-backup"));
    QCOMPARE(backups.size(), 1);

    User user;
    bool chooserThere = true;
    const QString question =
        QStringLiteral("Сохранение файла «%1» было прервано. Вернуть его прежнее содержимое?").arg(target);
    user.expect(Answer::runOnBox(question, [&](QWidget* box) {
      chooserThere = Form4 != nullptr;
      auto* b = qobject_cast<QMessageBox*>(box);
      b->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    }));
    StartUp(false);
    QCOMPARE(user.texts(), QStringList{question});
    QVERIFY(!chooserThere);
    // The same kind of question as the one about unsaved changes.
    QCOMPARE(user.boxes.front().icon, QMessageBox::Warning);
    QCOMPARE(user.boxes.front().title, QStringLiteral("Warning"));
    QCOMPARE(user.boxes.front().buttons.size(), 2);
    QVERIFY(user.wrongDialogs.isEmpty());
    if (yes) {
      QCOMPARE(Read(target), earlier);
      QCOMPARE(Read(second), earlier);
      QCOMPARE(Hidden(folder), (QStringList{QStringLiteral("new"), QStringLiteral("other.txt"), QStringLiteral("r.txt")}));
    } else {
      QCOMPARE(Read(target), torn);
      QCOMPARE(Read(folder + u'/' + backups.front()), earlier);
    }
    // The next start asks nothing.
    DestroyWindows();
    StartUp(false);
    QCOMPARE(user.boxes.size(), size_t(1));
    QVERIFY(Platform::InterruptedSaves().empty());
  }

  // A backup that is no longer what the save put there is never written back: the start says
  // why, instead of asking, and leaves the file and the backup as they are; nobody asks again.
  void changedBackupNotWrittenBack() {
    const QString folder = dir.filePath(QStringLiteral("changed"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/r.txt");
    QVERIFY(Write(target, Lines('E', 2000)));
    QCOMPARE(link(QFile::encodeName(target).constData(), QFile::encodeName(folder + QStringLiteral("/other.txt")).constData()), 0);
    QVERIFY(Write(folder + QStringLiteral("/new"), Lines('N', 6000)));
    Tear(folder, target);
    const QByteArray torn = Read(target);
    const QString backup = folder + QStringLiteral("/.r.txt.selvarin-backup");
    QVERIFY(Write(backup, "changed by hand\r\n"));
    const QString message = QStringLiteral("Сохранение файла «%1» было прервано, но прежнее содержимое вернуть нельзя: "
                                           "резервная копия «%2» изменена после сохранения. Файл и резервная копия "
                                           "оставлены как есть.")
                                .arg(target, backup);
    User user;
    user.expect(Answer::press(message, QMessageBox::Ok));
    StartUp(false);
    QCOMPARE(user.texts(), QStringList{message});
    QCOMPARE(Read(target), torn);
    QCOMPARE(Read(backup), QByteArray("changed by hand\r\n"));
    DestroyWindows();
    StartUp(false);
    QCOMPARE(user.boxes.size(), size_t(1));
  }

  // A save that lost nothing but whose backup cannot be removed: the start says so in a message
  // box of its own, before the chooser, keeps the backup, and the program goes on to the
  // chooser, which takes a count as ever; nobody is told again. The start runs in a child of
  // this suite with the write shim preloaded, in which every removal in the file's folder fails.
  void unremovableBackupReported() {
    if (qEnvironmentVariableIsSet(UnremovableVariable)) {
      const QString folder = qEnvironmentVariable(UnremovableVariable);
      const QString message = QStringLiteral("Сохранение файла «%1/r.txt» ничего не потеряло, но резервная копия "
                                             "«%1/.r.txt.selvarin-backup» не удаляется (I/O error 1117). Удалите её "
                                             "сами, когда она не нужна.")
                                  .arg(folder);
      User user;
      user.realDialogs = true;
      bool chooserThere = true;
      user.expect(Answer::runOnBox(message, [&](QWidget* box) {
        chooserThere = Form4 != nullptr;
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
      }));
      StartUp(false);
      QCOMPARE(user.texts(), QStringList{message});
      QVERIFY(!chooserThere);
      QCOMPARE(user.boxes.front().buttons, QStringList{QStringLiteral("OK")});
      QVERIFY(user.wrongDialogs.isEmpty());
      Form4->Show();  // as the program's run shows the main window after the start
      QVERIFY(QTest::qWaitForWindowActive(Form4));
      ChooseCount(5);
      QVERIFY(Form1->isVisible());
      QVERIFY(!Form4->isVisible());
      return;
    }
    const QString folder = dir.filePath(QStringLiteral("unremovable"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/r.txt"), backup = folder + QStringLiteral("/.r.txt.selvarin-backup");
    const QByteArray earlier = Lines('E', 2000), next = Lines('N', 6000);
    QVERIFY(Write(target, earlier));
    QCOMPARE(link(QFile::encodeName(target).constData(), QFile::encodeName(folder + QStringLiteral("/other.txt")).constData()), 0);
    QVERIFY(Write(folder + QStringLiteral("/new"), next));
    Tear(folder, target);
    // The new content whole after all, as when a save is killed after its last write.
    QVERIFY(Write(target, next));
    QCOMPARE(Read(backup), earlier);

    QProcess start;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), Preload());
    env.insert(QStringLiteral("SELVARIN_SHIM_FOLDERS"), folder);
    env.insert(QStringLiteral("SELVARIN_SHIM_UNLINK_ERRNO"), QStringLiteral("EIO"));
    env.insert(QString::fromLatin1(UnremovableVariable), folder);
    start.setProcessEnvironment(env);
    start.setProcessChannelMode(QProcess::MergedChannels);
    start.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(QTest::currentTestFunction())});
    QVERIFY(start.waitForFinished(120000));
    const QByteArray said = start.readAll();
    QVERIFY2(start.exitStatus() == QProcess::NormalExit && start.exitCode() == 0, said.constData());

    QCOMPARE(Read(target), next);
    QCOMPARE(Read(backup), earlier);
    QVERIFY(Platform::InterruptedSaves().empty());
    User user;
    StartUp(false);
    QVERIFY2(user.boxes.empty(), qPrintable(user.texts().join(u'\n')));
    QCOMPARE(Read(backup), earlier);
  }
};

QTEST_MAIN(TestInterruptedSave)
#include "test_interrupted_save.moc"
