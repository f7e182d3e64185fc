// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Saving under faults from outside the program. A child (fault_saver) saves over a file
// through the save routine with a write shim preloaded (write_shim.cpp: writes in small
// pieces, slowed, the n-th failing with EIO, ENOSPC, EDQUOT or an errno that Windows has no
// word for, no fallocate, no O_TMPFILE) and is killed at a random moment, or let run into the
// injected error. Whatever happened, the earlier content must be whole in the file or in a
// backup, or the new content whole in the file, both names of a linked file agreeing; a
// reported failure leaves the earlier content in the file (or says where its backup is), and
// a later save over the file takes away what the killed or failed one left.
// SELVARIN_FAULT_KILLS and SELVARIN_FAULT_ERRORS set the kills and injected errors per kind
// of file (40 each by default), SELVARIN_FAULT_SEED the seed.

#include "OrdinaryUser.h"
#include "platform/Files.h"
#include "platform/SysUtils.h"

#include <QDir>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Platform;

namespace {

QByteArray ReadRaw(const QByteArray& path) {
  QByteArray bytes;
  const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return "<unreadable>";
  char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, n);
  close(fd);
  return bytes;
}
QByteArray ReadBytes(const QString& path) { return ReadRaw(QFile::encodeName(path)); }

// Puts bytes into the file itself, keeping its owner and links.
bool Overwrite(const QString& path, const QByteArray& bytes) {
  const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool ok = write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
  return close(fd) == 0 && ok;
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
}

struct stat Status(const QString& path) {
  struct stat st{};
  lstat(QFile::encodeName(path).constData(), &st);
  return st;
}

// Contents that differ on every line, so that any mixture of two shows.
QByteArray Content(char tag, int lines, quint32 trial) {
  QByteArray bytes;
  bytes.reserve(lines * 40);
  for (int i = 0; i < lines; ++i)
    bytes += tag + QByteArray(" trial ") + QByteArray::number(trial) + " line " + QByteArray::number(i) + "\r\n";
  return bytes;
}

int Setting(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok && value >= 0 ? value : fallback;
}

// The places of one kind of file.
struct Case {
  QString bin;     // the saver and the shim
  QString folder;  // the file and its second name
  QString work;    // the new bytes for the saver, outside the shim's folders
  QString target, second;
  bool otherOwner = false;
  QString saver() const { return bin + QStringLiteral("/fault_saver"); }
  QString shim() const { return bin + QStringLiteral("/write_shim.so"); }
};

struct Run {
  bool killed = false;
  QByteArray output;
  qint64 microseconds = 0;  // from "ready" to the end
  pid_t pid = 0;
};

// Runs the saver over the case's file with the shim's settings; with killAfter >= 0 it is
// killed that many microseconds after it said it starts saving.
Run RunSaver(const Case& c, const QList<QByteArray>& settings, qint64 killAfter) {
  Run run;
  QByteArray preload = QFile::encodeName(c.shim());
  if (sizeof(SELVARIN_PRELOAD_FIRST) > 1)
    preload = QByteArray(SELVARIN_PRELOAD_FIRST) + ':' + preload;
  std::vector<QByteArray> env;
  for (char** e = environ; *e; ++e)
    if (!QByteArray(*e).startsWith("LD_PRELOAD=") && !QByteArray(*e).startsWith("SELVARIN_SHIM_"))
      env.push_back(*e);
  env.push_back("LD_PRELOAD=" + preload);
  env.push_back("SELVARIN_SHIM_FOLDERS=" + QFile::encodeName(c.folder) + ':' + QFile::encodeName(QDir::tempPath()) +
                ":/var/tmp:/tmp");
  for (const QByteArray& s : settings)
    env.push_back("SELVARIN_SHIM_" + s);
  std::vector<char*> envp;
  for (QByteArray& e : env)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  const QByteArray program = QFile::encodeName(c.saver()), target = QFile::encodeName(c.target),
                   source = QFile::encodeName(c.work + QStringLiteral("/new"));
  char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(target.constData()),
                  const_cast<char*>(source.constData()), nullptr};
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0)
    return run;
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    execve(argv[0], argv, envp.data());
    _exit(127);
  }
  close(out[1]);
  run.pid = child;
  char buffer[4096];
  // Up to "ready": the saver has started and is about to save.
  while (!run.output.contains('\n')) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0)
      break;
    run.output.append(buffer, n);
  }
  QElapsedTimer clock;
  clock.start();
  if (killAfter >= 0) {
    const timespec pause{time_t(killAfter / 1000000), long(killAfter % 1000000) * 1000};
    nanosleep(&pause, nullptr);
    kill(child, SIGKILL);
  }
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    run.output.append(buffer, n);
    if (run.output.count('\n') >= 2 && !run.microseconds)
      run.microseconds = clock.nsecsElapsed() / 1000;  // the save has ended
  }
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Killed while it saved: a kill after it said how the save ended does not count.
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && run.output.count('\n') < 2;
  return run;
}

// The private folder for backups: the one in the saver's temporary folder (the case's own),
// which is on the case's file system and so comes first.
QStringList PrivateFolders() { return {QDir::tempPath() + QStringLiteral("/selvarin-backups-%1").arg(geteuid())}; }

QStringList Backups(const Case& c) {
  QStringList found;
  for (const QString& e : Entries(c.folder))
    if (e.startsWith(QStringLiteral(".r.txt.selvarin-backup")) || e.startsWith(QStringLiteral(".other.txt.selvarin")))
      found << c.folder + u'/' + e;
  for (const QString& folder : PrivateFolders())
    for (const QString& e : Entries(folder))
      found << folder + u'/' + e;
  return found;
}

QStringList Expected(const Case& c) {
  QStringList names{QStringLiteral("r.txt")};
  if (!c.second.isEmpty())
    names << QStringLiteral("other.txt");
  names.sort();
  return names;
}

// What every end state must keep: one file under both names, the other owner's file still
// the other owner's, backups that only their owner reads, and nothing in the folder but the
// file, its backups and temporary files of the killed saver.
void CheckKept(const Case& c, pid_t saver) {
  if (!c.second.isEmpty()) {
    QCOMPARE(Status(c.second).st_ino, Status(c.target).st_ino);
    QCOMPARE(ReadBytes(c.second), ReadBytes(c.target));
  }
  if (c.otherOwner) {
    QCOMPARE(Status(c.target).st_uid, uid_t(0));
    QCOMPARE(Status(c.target).st_mode & 07777, mode_t(0666));
  }
  for (const QString& b : Backups(c))
    QVERIFY2((Status(b).st_mode & 077) == 0, qPrintable(b + " can be read by others"));
  const QString own = QStringLiteral("-%1-").arg(saver);
  for (const QString& e : Entries(c.folder))
    QVERIFY2(Expected(c).contains(e) || e.startsWith(QStringLiteral(".r.txt.selvarin-backup")) ||
                 (e.startsWith(QStringLiteral(".selvarin-save-")) && e.mid(23, own.size()) == own),
             qPrintable(e + " was left in the folder"));
}

// A later save over the file succeeds and takes away whatever the earlier one left.
void SaveAgain(const Case& c, const QByteArray& bytes) {
  try {
    WriteFileAtomically(c.target, bytes);
  } catch (const EInOutError& e) {
    QFAIL(qPrintable("the later save failed: " + e.Message));
  }
  QCOMPARE(ReadBytes(c.target), bytes);
  QCOMPARE(Entries(c.folder), Expected(c));
  QVERIFY2(Backups(c).isEmpty(), qPrintable(Backups(c).join(u' ')));
  CheckKept(c, 0);
}

const struct {
  const char* name;
  int error;
  const char* text;
} Injected[] = {
    {"EIO", EIO, "I/O error 1117"},
    {"ENOSPC", ENOSPC, "I/O error 112"},
    {"EDQUOT", EDQUOT, "I/O error 1295"},
    {"3", ESRCH, "I/O error ESRCH"},  // no Windows counterpart: its own name, never "Invalid filename"
};

// After a trial: what the saver must have kept checked, then a save over the file that must
// succeed; false once the test has failed.
bool Settled(const Case& c, pid_t saver, const QByteArray& earlier) {
  CheckKept(c, saver);
  if (!QTest::currentTestFailed())
    SaveAgain(c, earlier);
  return !QTest::currentTestFailed();
}

void Trials(const Case& c) {
  const int kills = Setting("SELVARIN_FAULT_KILLS", 40), errors = Setting("SELVARIN_FAULT_ERRORS", 40);
  const quint32 seed = quint32(Setting("SELVARIN_FAULT_SEED", 16));
  QRandomGenerator random(seed);
  const QString newFile = c.work + QStringLiteral("/new");
  const auto prepare = [&](quint32 trial, QByteArray& earlier, QByteArray& next) {
    earlier = Content('E', random.bounded(2000, 9000), trial);
    next = Content('N', random.bounded(2000, 9000), trial);
    QFile f(newFile);
    return Overwrite(c.target, earlier) && f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(next) == next.size();
  };
  const auto shimSettings = [&] {
    QList<QByteArray> s{"PIECE=8192", "DELAY_US=" + QByteArray::number(random.bounded(20, 120))};
    if (random.bounded(2))
      s << "NO_TMPFILE=1";
    if (random.bounded(2))
      s << "NO_FALLOCATE=1";
    return s;
  };
  QByteArray earlier, next;
  quint32 trial = 0;

  // How long an uncut save takes, for the moments of the kills.
  QVERIFY(prepare(trial++, earlier, next));
  const Run whole = RunSaver(c, {"PIECE=8192", "DELAY_US=120"}, -1);
  QCOMPARE(whole.output, QByteArray("ready\nsaved\n"));
  QCOMPARE(ReadBytes(c.target), next);
  qint64 span = std::max<qint64>(whole.microseconds, 1000);

  // A save that ends before its kill tells how long saves take now (a busy machine or a
  // sanitizer build changes it), and the trials are bounded, so the test ends whatever the load.
  int killed = 0, finished = 0, earlierKept = 0, nextWhole = 0, inBackup = 0, leftTemporaries = 0;
  const int trials = kills * 4 + 2;
  for (int t = 0; killed < kills && t < trials; ++t) {
    QVERIFY(prepare(trial++, earlier, next));
    const Run run = RunSaver(c, shimSettings(), random.bounded(span * 6 / 5));
    const QByteArray now = ReadBytes(c.target);
    if (!run.killed) {
      ++finished;
      if (run.microseconds > 0)
        span = std::max<qint64>(run.microseconds, 1000);
      QVERIFY2(run.output.startsWith("ready\nsaved\n"), run.output.constData());
      QCOMPARE(now, next);
    } else {
      ++killed;
      for (const QString& e : Entries(c.folder))
        leftTemporaries += e.startsWith(QStringLiteral(".selvarin-save-"));
      if (now == next) {
        ++nextWhole;
      } else if (now == earlier) {
        ++earlierKept;
      } else {
        bool whole = false;
        for (const QString& b : Backups(c))
          whole = whole || ReadBytes(b) == earlier;
        QVERIFY2(whole, qPrintable(QStringLiteral("kill %1: the file holds neither content and no backup holds the "
                                                  "earlier one (%2 bytes of %3 and %4)")
                                       .arg(killed)
                                       .arg(now.size())
                                       .arg(earlier.size())
                                       .arg(next.size())));
        ++inBackup;
      }
    }
    if (!Settled(c, run.pid, earlier))
      return;
  }

  QVERIFY2(killed >= std::min(kills, 1), "no save was killed while it ran");

  int reported = 0, restoreFailed = 0, saved = 0;
  for (int i = 0; i < errors; ++i) {
    QVERIFY(prepare(trial++, earlier, next));
    const auto& fault = Injected[random.bounded(int(std::size(Injected)))];
    const int pieces = int((earlier.size() + next.size()) / 8192) + 3;
    QList<QByteArray> settings = shimSettings();
    settings << "FAIL_AT=" + QByteArray::number(random.bounded(1, pieces)) << QByteArray("ERRNO=") + fault.name;
    const bool lasting = random.bounded(4) == 0;  // every write from there fails, the restore too
    settings << (lasting ? "FAIL_COUNT=0" : "FAIL_COUNT=1");
    const Run run = RunSaver(c, settings, -1);
    QVERIFY2(!run.killed && run.output.startsWith("ready\n"), run.output.constData());
    const QByteArray result = run.output.mid(6).trimmed();
    if (result == "saved") {
      ++saved;
      QCOMPARE(ReadBytes(c.target), next);
    } else {
      ++reported;
      QVERIFY2(result.startsWith("failed: "), result.constData());
      const QString message = QString::fromUtf8(result.mid(8));
      const QString keptIn = QStringLiteral("; the earlier content of the file is kept in ");
      QVERIFY2(message.startsWith(QLatin1String(fault.text)), qPrintable(message + " after " + fault.name));
      if (message.contains(keptIn)) {
        QVERIFY2(lasting, qPrintable(message));
        ++restoreFailed;
        const QString backup = message.mid(message.indexOf(keptIn) + keptIn.size());
        QCOMPARE(ReadBytes(backup), earlier);
      } else {
        QCOMPARE(message, QLatin1String(fault.text));
        QCOMPARE(ReadBytes(c.target), earlier);
        QCOMPARE(Entries(c.folder), Expected(c));
        QVERIFY2(Backups(c).isEmpty(), qPrintable(Backups(c).join(u' ')));
      }
    }
    if (!Settled(c, run.pid, earlier))
      return;
  }
  qInfo("%s: seed %u; %d kills (%d saves finished first): earlier content in the file %d, new content %d, "
        "earlier content in a backup %d, temporary files left %d; %d injected errors: %d reported (%d with the "
        "restore failing too, the backup named), %d saved",
        QTest::currentDataTag(), seed, killed, finished, earlierKept, nextWhole, inBackup, leftTemporaries, errors,
        reported, restoreFailed, saved);
}
}  // namespace

class TestSaveFaults : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

private slots:
  void killedAndFailingSaves_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"ordinary file", "linked file", "another owner's file",
                             "another owner's file in a folder that takes no new file"})
      QTest::newRow(kind) << QString::fromLatin1(kind);
  }
  void killedAndFailingSaves() {
    QFETCH(QString, kind);
    const QString prepared = qEnvironmentVariable(PreparedFolderVariable);
    Case c;
    c.otherOwner = kind.startsWith(QLatin1String("another owner"));
    // LD_PRELOAD takes no spaces in its paths.
    const QString base = !prepared.isEmpty() ? prepared : dir.filePath(QString(kind).replace(u' ', u'-'));
    c.bin = base + QStringLiteral("/bin");
    c.folder = base + QStringLiteral("/case");
    c.work = base + QStringLiteral("/work");
    c.target = c.folder + QStringLiteral("/r.txt");
    if (kind == QLatin1String("linked file"))
      c.second = c.folder + QStringLiteral("/other.txt");
    if (!prepared.isEmpty()) {
      Trials(c);  // as the ordinary user, over the file its parent gave to root
      return;
    }
    if (c.otherOwner && !Privileged())
      QSKIP("only root can give a file to another user");
    OrdinaryUser nobody;
    const QString area = c.otherOwner ? nobody.Folder(QStringLiteral("faults")) : base;
    if (c.otherOwner) {
      c = Case{area + QStringLiteral("/bin"), area + QStringLiteral("/case"), area + QStringLiteral("/work"),
               area + QStringLiteral("/case/r.txt"), {}, true};
    }
    for (const QString& f : {c.bin, c.folder, c.work})
      QVERIFY(QDir().mkpath(f));
    QVERIFY(QFile::copy(QStringLiteral(SELVARIN_FAULT_SAVER), c.saver()));
    QVERIFY(QFile::copy(QStringLiteral(SELVARIN_WRITE_SHIM), c.shim()));
    QVERIFY(Overwrite(c.target, "earlier") || QFile(c.target).open(QIODevice::WriteOnly));
    if (!c.second.isEmpty())
      QCOMPARE(link(QFile::encodeName(c.target).constData(), QFile::encodeName(c.second).constData()), 0);
    if (!c.otherOwner) {
      // A temporary folder of the case's own, so that other programs' saves in the shared one
      // do not show among its backups.
      const QByteArray shared = qgetenv("TMPDIR");
      const bool had = qEnvironmentVariableIsSet("TMPDIR");
      QVERIFY(QDir().mkpath(base + QStringLiteral("/tmp")));
      qputenv("TMPDIR", QFile::encodeName(base + QStringLiteral("/tmp")));
      Trials(c);
      if (had)
        qputenv("TMPDIR", shared);
      else
        qunsetenv("TMPDIR");
      return;
    }
    // The file is root's and writable by all; the saver is the ordinary user, in a folder of
    // its own or in root's, which takes no new file from it.
    QVERIFY(chmod(QFile::encodeName(c.target).constData(), 0666) == 0);
    QVERIFY(chmod(QFile::encodeName(c.bin).constData(), 0755) == 0);
    nobody.Own(c.work, 0755);
    if (kind.contains(QLatin1String("no new file")))
      QVERIFY(chmod(QFile::encodeName(c.folder).constData(), 0755) == 0);
    else
      nobody.Own(c.folder, 0755);
    nobody.RunCurrentRow(area);
  }

  // A name whose bytes are no text comes back from the dialog with replacement characters;
  // turned back into bytes it names another file. The save refuses it and writes nothing.
  void nameThatIsNoText_data() {
    QTest::addColumn<QByteArray>("existing");  // the bytes of the file's name in the folder
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("refused");
    QTest::newRow("bytes that are no UTF-8") << QByteArray("\xff\xfe.txt") << QStringLiteral("\ufffd\ufffd.txt") << true;
    QTest::newRow("a folder whose name is no UTF-8")
        << QByteArray("\xff/r.txt") << QStringLiteral("\ufffd/r.txt") << true;
    QTest::newRow("a name of replacement characters itself")
        << QByteArray("\xef\xbf\xbd.txt") << QStringLiteral("\ufffd.txt") << false;
  }
  void nameThatIsNoText() {
    QFETCH(QByteArray, existing);
    QFETCH(QString, chosen);
    QFETCH(bool, refused);
    const QByteArray folder = QFile::encodeName(dir.filePath(QStringLiteral("names-%1").arg(QTest::currentDataTag())));
    QVERIFY(mkdir(folder.constData(), 0755) == 0);
    const QByteArray path = folder + '/' + existing;
    if (existing.contains('/'))
      QVERIFY(mkdir((folder + '/' + existing.left(existing.indexOf('/'))).constData(), 0755) == 0);
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0 && write(fd, "earlier", 7) == 7 && close(fd) == 0);
    const auto listing = [&] {
      QList<QByteArray> names;
      DIR* d = opendir(folder.constData());
      while (dirent* e = d ? readdir(d) : nullptr)
        names << QByteArray(e->d_name);
      if (d)
        closedir(d);
      std::sort(names.begin(), names.end());
      return names;
    };
    const QList<QByteArray> before = listing();
    QString error;
    try {
      WriteFileAtomically(QFile::decodeName(folder) + u'/' + chosen, "new");
    } catch (const EInOutError& e) {
      error = e.Message;
    }
    const QList<QByteArray> after = listing();
    const QByteArray content = ReadRaw(path);
    // Qt cannot remove names that are no text: they go here.
    unlink(path.constData());
    if (existing.contains('/'))
      rmdir((folder + '/' + existing.left(existing.indexOf('/'))).constData());
    QCOMPARE(after, before);
    if (refused) {
      QCOMPARE(error, QStringLiteral("The name of the chosen file is no valid text in the system's encoding, so it "
                                     "cannot be saved to; rename the file or choose another name"));
      QCOMPARE(content, QByteArray("earlier"));
    } else {
      QCOMPARE(error, QString());
      QCOMPARE(content, QByteArray("new"));
    }
  }

  // A file with a second name whose name leaves no room for the backup's prefix and suffix:
  // the backup's name is shortened to fit, and the save goes through.
  void longNameWrittenInPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("250 ASCII letters") << QString(250, u'n');
    QTest::newRow("125 Cyrillic letters, 250 bytes") << QString(125, u'ж');
  }
  void longNameWrittenInPlace() {
    QFETCH(QString, name);
    const QString folder = dir.filePath(QStringLiteral("long-%1").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u'/' + name, second = folder + QStringLiteral("/second");
    QVERIFY(Overwrite(path, "x") || QFile(path).open(QIODevice::WriteOnly));
    QCOMPARE(link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
    WriteFileAtomically(path, "new");
    QCOMPARE(ReadBytes(second), QByteArray("new"));
    QStringList expected{name, QStringLiteral("second")};
    expected.sort();
    QStringList entries = Entries(folder);
    entries.sort();
    QCOMPARE(entries, expected);
  }

  // The temporary files that killed saves left go with a later save in that folder; those of
  // a process that still runs, of another machine, and files that only look alike, stay.
  void temporaryFilesOfKilledSaves() {
    const QString folder = dir.filePath(QStringLiteral("temporaries"));
    QVERIFY(QDir().mkpath(folder));
    const pid_t gone = fork();
    if (gone == 0)
      _exit(0);
    QCOMPARE(waitpid(gone, nullptr, 0), gone);
    // The names carry eight hexadecimal digits of the SHA-256 of the machine's name.
    const QString host = QString::fromLatin1(
        QCryptographicHash::hash(QSysInfo::machineHostName().toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
    const QString other = host == QLatin1String("00000000") ? QStringLiteral("11111111") : QStringLiteral("00000000");
    const QStringList stays{QStringLiteral(".selvarin-save-%1-1-AbCd12").arg(host),  // the init process runs
                            QStringLiteral(".selvarin-save-%1-%2-AbCd12").arg(host).arg(getppid()),
                            QStringLiteral(".selvarin-save-%1-%2-AbCd12").arg(other).arg(gone),  // another machine's
                            QStringLiteral(".selvarin-save-%1-notes.txt").arg(host), QStringLiteral("r.txt")};
    const QStringList goes{QStringLiteral(".selvarin-save-%1-%2-xY9z0Q").arg(host).arg(gone),
                           QStringLiteral(".selvarin-save-%1-%2-xY9z0Q").arg(host).arg(getpid())};
    for (const QString& name : stays + goes) {
      QFile f(folder + u'/' + name);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("partial");
    }
    WriteFileAtomically(folder + QStringLiteral("/r.txt"), "new");
    QStringList expected = stays;
    expected.sort();
    QCOMPARE(Entries(folder), expected);
    QCOMPARE(ReadBytes(folder + QStringLiteral("/r.txt")), QByteArray("new"));
  }
};

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "test_save_faults.moc"
