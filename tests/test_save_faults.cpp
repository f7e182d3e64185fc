// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Saving under faults from outside the program. A child (fault_saver) saves over a file
// through the save routine with a write shim preloaded (write_shim.cpp: writes in small
// pieces, slowed, the n-th failing with EIO, ENOSPC, EDQUOT or an errno that Windows has no
// word for, no fallocate, no O_TMPFILE) and is killed at a random moment, or let run into the
// injected error. Whatever happened, the earlier content must be whole in the file or in a
// backup, or the new content whole in the file, both names of a linked file agreeing; a
// reported failure leaves the earlier content in the file (or says where its backup is), and
// a later save over the file takes away what the killed or failed one left. A file that a killed
// or failed save in place left torn is found by the next start (InterruptedSaves) and given its
// earlier content back on request, or kept with its backup. Calls that a signal interrupts are
// made again, and a flush that fails after the rename says that the file was written.
// A torn file's restore is killed at random moments too, before one goes through: the earlier
// content must stay whole in the file or in the backup that the next start names.
// SELVARIN_FAULT_KILLS and SELVARIN_FAULT_ERRORS set the kills and injected errors per kind
// of file (40 each by default), SELVARIN_FAULT_RESTORE_KILLS the restores killed for each torn
// file (1), SELVARIN_FAULT_SEED the seed.

#include "OrdinaryUser.h"
#include "platform/files/Files.h"
#include "platform/system/SysUtils.h"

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
#include <sched.h>
#include <sys/mount.h>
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
  QByteArray raw;  // the target's bytes, where they are no text
  bool otherOwner = false;
  QString saver() const { return bin + QStringLiteral("/fault_saver"); }
  QString shim() const { return bin + QStringLiteral("/write_shim.so"); }
};

// The user's state folder of the program, as the base directory rules place it.
QString StateFolder() {
  const QString base = qEnvironmentVariable("XDG_STATE_HOME");
  return (base.startsWith(u'/') ? base : QDir::homePath() + QStringLiteral("/.local/state")) + QStringLiteral("/selvarin");
}

struct Run {
  bool killed = false;
  QByteArray output;
  qint64 microseconds = 0;  // from "ready" to the end
  pid_t pid = 0;
};

// Runs the saver over the case's file with the shim's settings (in the mode "--restore" it
// gives the earlier content back instead, in "--notes" it prints the command line's notes);
// with killAfter >= 0 it is killed that many microseconds after it said it starts. inChild runs
// in the child before the saver starts.
Run RunSaver(const Case& c, const QList<QByteArray>& settings, qint64 killAfter, const char* mode = nullptr,
             void (*inChild)() = nullptr) {
  Run run;
  QByteArray preload = QFile::encodeName(c.shim());
  if (sizeof(SELVARIN_PRELOAD_FIRST) > 1)
    preload = QByteArray(SELVARIN_PRELOAD_FIRST) + ':' + preload;
  std::vector<QByteArray> env;
  for (char** e = environ; *e; ++e)
    if (!QByteArray(*e).startsWith("LD_PRELOAD=") && !QByteArray(*e).startsWith("SELVARIN_SHIM_"))
      env.push_back(*e);
  env.push_back("LD_PRELOAD=" + preload);
  env.push_back("SELVARIN_SHIM_FOLDERS=" + QFile::encodeName(c.folder) + ':' + QFile::encodeName(StateFolder()) + ':' +
                QFile::encodeName(QDir::tempPath()) + ":/var/tmp:/tmp");
  for (const QByteArray& s : settings)
    env.push_back("SELVARIN_SHIM_" + s);
  std::vector<char*> envp;
  for (QByteArray& e : env)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  const QByteArray program = QFile::encodeName(c.saver()), target = c.raw.isEmpty() ? QFile::encodeName(c.target) : c.raw,
                   source = QFile::encodeName(c.work + QStringLiteral("/new"));
  char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(target.constData()),
                  const_cast<char*>(source.constData()), nullptr};
  if (mode) {
    argv[1] = const_cast<char*>(mode);
    argv[2] = qstrcmp(mode, "--notes") == 0 ? nullptr : const_cast<char*>(target.constData());
  }
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0)
    return run;
  const pid_t child = fork();
  if (child == 0) {
    if (inChild)
      inChild();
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

// Where the program keeps its records and the backups that cannot lie beside their file.
QStringList PrivateFolders() { return {StateFolder()}; }

QStringList Backups(const Case& c) {
  QStringList found;
  for (const QString& e : Entries(c.folder))
    if (e.startsWith(QStringLiteral(".r.txt.selvarin-backup")) || e.startsWith(QStringLiteral(".other.txt.selvarin")))
      found << c.folder + u'/' + e;
  for (const QString& folder : PrivateFolders())
    for (const QString& e : Entries(folder))
      if (e.contains(QStringLiteral(".selvarin-backup")))
        found << folder + u'/' + e;
  return found;
}

// The interrupted saves that the next start finds for the case's file.
std::vector<TInterruptedSave> SavesOf(const Case& c) {
  std::vector<TInterruptedSave> found;
  for (const TInterruptedSave& s : InterruptedSaves())
    if (SameFile(s.File, QFile::encodeName(c.target)))
      found.push_back(s);
  return found;
}

// After the user chose to keep a torn file and its backup: they are taken away by hand, as the
// user would once done with them.
void ForgetKept(const Case& c) {
  for (const QString& b : Backups(c))
    QFile::remove(b);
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
  QCOMPARE(Entries(c.folder).join(u' '), Expected(c).join(u' '));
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

// A file that a save left torn is reported once by the next start, and either gets its earlier
// content back (restored) or stays as it is with its backup and is not reported again (kept).
// Returns false once the test has failed.
// Restores killed at random moments before the torn file's restore goes through: each is
// counted, and after each the earlier content is whole in the file or in the backup that the
// one remaining question names.
struct RestoreKills {
  QRandomGenerator* random = nullptr;
  qint64 span = 0;   // microseconds over which the kills fall: how long a save took
  qint64 restoreSpan = 0;  // how long the last restore that ended took
  int each = 0;      // kills tried for each torn file
  int killed = 0, wholeBeforeTheKill = 0, finished = 0;
};

// Whether a restore that a child made, killed or not, left the earlier content safe; false
// once the test has failed. `done` tells that the file has its earlier content and nothing is left.
bool KilledRestores(const Case& c, const QByteArray& earlier, RestoreKills& kills, bool& done) {
  done = false;
  for (int k = 0; k < kills.each && !done; ++k) {
    // Slowed more than the saves, so that most kills fall while the earlier content goes back.
    const qint64 span = kills.restoreSpan > 0 ? kills.restoreSpan : kills.span / 2;
    const Run run = RunSaver(c, {"PIECE=8192", "DELAY_US=" + QByteArray::number(kills.random->bounded(100, 400))},
                             kills.random->bounded(std::max<qint64>(span, 1)), "--restore");
    const QByteArray now = ReadBytes(c.target);
    if (run.killed) {
      ++kills.killed;
    } else {
      ++kills.finished;
      if (run.microseconds > 0)
        kills.restoreSpan = std::max<qint64>(run.microseconds, 500);
    }
    if (!run.killed || now == earlier) {
      // Written back whole before the kill, or not killed: the next start settles it quietly.
      kills.wholeBeforeTheKill += run.killed;
      [&] {
        QVERIFY2(run.killed || run.output.endsWith("restored\n") || run.output.endsWith("nothing to restore\n"),
                 run.output.constData());
        QCOMPARE(now, earlier);
        QVERIFY(SavesOf(c).empty());
        QVERIFY2(Backups(c).isEmpty(), qPrintable(Backups(c).join(u' ')));
      }();
      done = true;
    } else {
      [&] {
        const std::vector<TInterruptedSave> found = SavesOf(c);
        QCOMPARE(int(found.size()), 1);
        QCOMPARE(ReadRaw(found.front().Backup), earlier);
      }();
    }
    if (QTest::currentTestFailed())
      return false;
  }
  return true;
}

bool Settle(const Case& c, const QByteArray& earlier, bool keep, int& restored, int& kept,
            RestoreKills* kills = nullptr) {
  if (!keep && kills) {
    bool done = false;
    if (!KilledRestores(c, earlier, *kills, done))
      return false;
    if (done) {
      ++restored;
      return true;
    }
  }
  const std::vector<TInterruptedSave> found = SavesOf(c);
  [&] { QCOMPARE(int(found.size()), 1); }();
  if (QTest::currentTestFailed())
    return false;
  const TInterruptedSave& save = found.front();
  if (ReadRaw(save.Backup) != earlier) {
    QTest::qFail("the backup of the interrupted save does not hold the earlier content", __FILE__, __LINE__);
    return false;
  }
  if (keep) {
    const QByteArray torn = ReadBytes(c.target);
    KeepInterruptedSave(save);
    [&] {
      QVERIFY(SavesOf(c).empty());
      QCOMPARE(ReadBytes(c.target), torn);
      QCOMPARE(ReadRaw(save.Backup), earlier);
    }();
    ForgetKept(c);
    ++kept;
  } else {
    try {
      RestoreInterruptedSave(save);
    } catch (const EInOutError& e) {
      QTest::qFail(qPrintable("the restore failed: " + e.Message), __FILE__, __LINE__);
      return false;
    }
    [&] {
      QCOMPARE(ReadBytes(c.target), earlier);
      QVERIFY2(Backups(c).isEmpty(), qPrintable(Backups(c).join(u' ')));
      QVERIFY(SavesOf(c).empty());
    }();
    ++restored;
  }
  return !QTest::currentTestFailed();
}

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
    if (random.bounded(2))
      s << "EINTR=1";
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
  int restored = 0, kept = 0;
  RestoreKills restoreKills;
  restoreKills.random = &random;
  restoreKills.each = Setting("SELVARIN_FAULT_RESTORE_KILLS", 1);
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
        // Every fourth torn file the user keeps as it is; the others get their earlier content back.
        restoreKills.span = span;
        if (!Settle(c, earlier, inBackup % 4 == 0, restored, kept, &restoreKills))
          return;
      }
      // The next start settles quietly what lost nothing, and asks about nothing else.
      if (now == next || now == earlier)
        QVERIFY(SavesOf(c).empty());
    }
    if (!Settled(c, run.pid, earlier))
      return;
  }

  QVERIFY2(killed >= std::min(kills, 1), "no save was killed while it ran");

  int reported = 0, restoreFailed = 0, saved = 0, lastingGivenBack = 0, failedRestored = 0, failedKept = 0;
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
      const QString keptIn = QStringLiteral(". Прежнее содержимое файла сохранено в «");
      QVERIFY2(message.startsWith(QLatin1String(fault.text)), qPrintable(message + " after " + fault.name));
      if (message.contains(keptIn)) {
        QVERIFY2(lasting, qPrintable(message));
        ++restoreFailed;
        QVERIFY2(message.endsWith(u'»'), qPrintable(message));
        const QString backup = message.mid(message.indexOf(keptIn) + keptIn.size()).chopped(1);
        QCOMPARE(ReadBytes(backup), earlier);
        // Its length is given back first, whatever the bytes.
        QCOMPARE(ReadBytes(c.target).size(), earlier.size());
        if (ReadBytes(c.target) == earlier)
          QVERIFY(SavesOf(c).empty());
        else if (!Settle(c, earlier, restoreFailed % 4 == 0, failedRestored, failedKept))
          return;
      } else {
        lastingGivenBack += lasting;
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
        "earlier content in a backup %d (torn files found by the next start %d: restored %d, kept %d), temporary "
        "files left %d; %d injected errors: %d reported (%d with the restore failing too, the backup named, "
        "found and restored %d, kept %d; %d lasting errors with the file given back whole), %d saved; restores "
        "killed %d (written whole before the kill %d), restores that ended first %d",
        QTest::currentDataTag(), seed, killed, finished, earlierKept, nextWhole, inBackup, restored + kept, restored,
        kept, leftTemporaries, errors, reported, restoreFailed, failedRestored, failedKept, lastingGivenBack, saved,
        restoreKills.killed, restoreKills.wholeBeforeTheKill, restoreKills.finished);
}
// A case of its own under the test's folder for one run of the saver, with a temporary folder
// of its own (the private folder's backups and records of other suites do not show), given
// back when it ends.
struct SingleCase : Case {
  QByteArray sharedTemporary, sharedState;
  bool hadTemporary = qEnvironmentVariableIsSet("TMPDIR"), hadState = qEnvironmentVariableIsSet("XDG_STATE_HOME");
  SingleCase(const QString& base, bool linked) {
    bin = base + QStringLiteral("/bin");
    folder = base + QStringLiteral("/case");
    work = base + QStringLiteral("/work");
    target = folder + QStringLiteral("/r.txt");
    if (linked)
      second = folder + QStringLiteral("/other.txt");
    for (const QString& f : {bin, folder, work, base + QStringLiteral("/tmp")})
      QDir().mkpath(f);
    QFile::copy(QStringLiteral(SELVARIN_FAULT_SAVER), saver());
    QFile::copy(QStringLiteral(SELVARIN_WRITE_SHIM), shim());
    sharedTemporary = qgetenv("TMPDIR");
    sharedState = qgetenv("XDG_STATE_HOME");
    qputenv("TMPDIR", QFile::encodeName(base + QStringLiteral("/tmp")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(base + QStringLiteral("/state")));
  }
  ~SingleCase() {
    if (hadTemporary)
      qputenv("TMPDIR", sharedTemporary);
    else
      qunsetenv("TMPDIR");
    if (hadState)
      qputenv("XDG_STATE_HOME", sharedState);
    else
      qunsetenv("XDG_STATE_HOME");
  }
  // The earlier content in the file (under both names), the next one for the saver.
  bool Prepare(const QByteArray& earlier, const QByteArray& next) const {
    QFile f(work + QStringLiteral("/new"));
    if (!Overwrite(target, earlier) && !(QFile(target).open(QIODevice::WriteOnly) && Overwrite(target, earlier)))
      return false;
    if (!second.isEmpty() && !QFile::exists(second) &&
        link(QFile::encodeName(target).constData(), QFile::encodeName(second).constData()) != 0)
      return false;
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(next) == next.size();
  }
};

// In the saver's child, as root: fresh /tmp and /var/tmp of its own, each holding the
// private folder of earlier versions made by another user and open to all, as another user
// of the machine could make it. The case's folder (kept) is mounted again where it was when
// it lies below one of them.
uid_t otherUser = 65534;
char kept[4096];
void HostileTemporarySpaces() {
  static const char* const spaces[] = {"/tmp", "/var/tmp"};
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    _exit(124);
  const int keep = open(kept, O_RDONLY | O_DIRECTORY);  // in the new namespace, whose mounts a bind takes
  if (keep < 0)
    _exit(124);
  for (const char* space : spaces) {
    char folder[64];
    snprintf(folder, sizeof folder, "%s/selvarin-backups-%u", space, unsigned(geteuid()));
    if (mount("none", space, "tmpfs", 0, nullptr) != 0 || mkdir(folder, 0777) != 0 ||
        chown(folder, otherUser, otherUser) != 0 || chmod(folder, 0777) != 0)
      _exit(124);
    const size_t n = strlen(space);
    if (strncmp(kept, space, n) == 0 && kept[n] == '/') {
      for (char* slash = strchr(kept + 1, '/'); slash; slash = strchr(slash + 1, '/')) {
        *slash = '\0';
        mkdir(kept, 0755);
        *slash = '/';
      }
      mkdir(kept, 0755);
      char from[64];
      snprintf(from, sizeof from, "/proc/self/fd/%d", keep);
      if (mount(from, kept, nullptr, MS_BIND, nullptr) != 0)
        _exit(124);
    }
  }
  close(keep);
}

// The interrupted saves that the next start finds for exactly this name.
std::vector<TInterruptedSave> SavesNamed(const QString& path) {
  std::vector<TInterruptedSave> found;
  for (const TInterruptedSave& s : InterruptedSaves())
    if (s.File == QFile::encodeName(path))
      found.push_back(s);
  return found;
}
}  // namespace

class TestSaveFaults : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

private slots:
  // Every call that a signal interrupts is made again, on each road, and the save succeeds.
  void interruptedCallsRetried_data() {
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<int>("nextLines");  // the earlier content has 300
    QTest::addColumn<QStringList>("interrupted");  // calls that must have been interrupted
    QTest::newRow("by rename, a nameless new file")
        << false << QByteArray("NO_FALLOCATE=0") << 900 << QStringList{"open", "ftruncate", "fsync", "link", "rename"};
    QTest::newRow("by rename, a new file with a temporary name")
        << false << QByteArray("NO_TMPFILE=1") << 900 << QStringList{"open", "ftruncate", "fsync", "rename"};
    QTest::newRow("in place, growing")
        << true << QByteArray("NO_TMPFILE=0") << 900 << QStringList{"open", "ftruncate", "fallocate", "fsync"};
    // The file itself is cut too, after the backup was (a backup may go elsewhere when its first
    // place fails; the file has no other place).
    QTest::newRow("in place, shrinking")
        << true << QByteArray("NO_TMPFILE=0") << 100 << QStringList{"open", "ftruncate", "fsync"};
  }
  void interruptedCallsRetried() {
    QFETCH(bool, linked);
    QFETCH(QByteArray, setting);
    QFETCH(int, nextLines);
    QFETCH(QStringList, interrupted);
    const SingleCase c(
        dir.filePath(QStringLiteral("eintr-%1").arg(QTest::currentDataTag()).replace(u' ', u'-').remove(u',')), linked);
    const QByteArray earlier = Content('E', 300, 1), next = Content('N', nextLines, 1);
    QVERIFY(c.Prepare(earlier, next));
    const QString report = c.work + QStringLiteral("/report");
    const Run run = RunSaver(c, {"PIECE=8192", "EINTR=1", setting, "REPORT=" + QFile::encodeName(report)}, -1);
    QCOMPARE(run.output, QByteArray("ready\nsaved\n"));
    QCOMPARE(ReadBytes(c.target), next);
    QCOMPARE(Entries(c.folder), Expected(c));
    QVERIFY2(Backups(c).isEmpty(), qPrintable(Backups(c).join(u' ')));
    QStringList seen;
    for (const QByteArray& line : ReadBytes(report).split('\n'))
      if (line.split(' ').value(1).toInt() > 0)
        seen << QString::fromLatin1(line.split(' ').value(0));
    for (const QString& call : interrupted)
      QVERIFY2(seen.contains(call), qPrintable(call + " was never interrupted; interrupted: " + seen.join(u' ')));
  }

  // A save in place whose writes to the file fail for good: with no byte of the file
  // overwritten yet (only room reserved beyond its end), the file is as it was, byte for byte;
  // with some overwritten, it has its earlier length, and the next start finds it and gives
  // its earlier bytes back.
  void failedSaveGivesFileBack_data() {
    QTest::addColumn<int>("writesThrough");  // writes to the file before the fault lasts
    QTest::newRow("nothing overwritten, room reserved beyond the end") << 0;
    QTest::newRow("some bytes overwritten") << 1;
  }
  void failedSaveGivesFileBack() {
    QFETCH(int, writesThrough);
    const SingleCase c(dir.filePath(QStringLiteral("given-back-%1").arg(writesThrough)), true);
    const QByteArray earlier = Content('E', 1000, 2), next = Content('N', 3000, 2);
    QVERIFY(c.Prepare(earlier, next));
    const Run run = RunSaver(c,
                             {"PIECE=8192", "ERRNO=EIO", "FAIL_FILE=" + QFile::encodeName(c.target),
                              "FAIL_FILE_AFTER=" + QByteArray::number(writesThrough)},
                             -1);
    const QString keptIn = QStringLiteral(". Прежнее содержимое файла сохранено в «");
    QCOMPARE(ReadBytes(c.second), ReadBytes(c.target));
    if (writesThrough == 0) {
      QCOMPARE(run.output, QByteArray("ready\nfailed: I/O error 1117\n"));
      QCOMPARE(ReadBytes(c.target), earlier);
      QVERIFY2(Backups(c).isEmpty(), qPrintable(Backups(c).join(u' ')));
      QVERIFY(SavesOf(c).empty());
    } else {
      QVERIFY2(run.output.startsWith("ready\nfailed: I/O error 1117" + keptIn.toUtf8()), run.output.constData());
      const QByteArray now = ReadBytes(c.target);
      QCOMPARE(now.size(), earlier.size());
      QCOMPARE(now.left(8192), next.left(8192));
      int restored = 0, kept = 0;
      QVERIFY(Settle(c, earlier, false, restored, kept));
      QCOMPARE(restored, 1);
    }
    QCOMPARE(Entries(c.folder), Expected(c));
  }

  // Root's save in place into a folder that another user may change is left torn; that user
  // puts a backup of his own in its place, or a link to a file that only root may read where
  // the file was, or both. The next start writes nothing: the question says why, and the
  // restore refuses; the root-only file, the backup and the file's other name stay as they are.
  void hostileFolderRestoresNothing_data() {
    QTest::addColumn<bool>("backupReplaced");
    QTest::addColumn<bool>("fileReplaced");
    QTest::newRow("backup and file replaced") << true << true;
    QTest::newRow("backup replaced") << true << false;
    QTest::newRow("file replaced by a link") << false << true;
  }
  void hostileFolderRestoresNothing() {
    QFETCH(bool, backupReplaced);
    QFETCH(bool, fileReplaced);
    const QString prepared = qEnvironmentVariable(PreparedFolderVariable);
    const QByteArray theirs = "the other user's text\r\n", rootOnly = "root's own text\r\n";
    if (!prepared.isEmpty()) {
      // The other user, in the folder open to him.
      const QString folder = prepared + QStringLiteral("/case"), backup = folder + QStringLiteral("/.r.txt.selvarin-backup");
      if (backupReplaced) {
        QVERIFY(QFile::remove(backup));
        QFile own(backup);
        QVERIFY(own.open(QIODevice::WriteOnly) && own.write(theirs) == theirs.size());
      }
      if (fileReplaced) {
        QVERIFY(QFile::remove(folder + QStringLiteral("/r.txt")));
        QCOMPARE(symlink(QFile::encodeName(prepared + QStringLiteral("/secret/root-only.txt")).constData(),
                         QFile::encodeName(folder + QStringLiteral("/r.txt")).constData()),
                 0);
      }
      return;
    }
    if (!Privileged())
      QSKIP("only root can be both the saving user and the other one");
    OrdinaryUser nobody;
    const QString base = nobody.Folder(QStringLiteral("hostile-%1%2").arg(backupReplaced).arg(fileReplaced));
    const SingleCase c(base, true);
    const QString secret = base + QStringLiteral("/secret/root-only.txt");
    QVERIFY(QDir().mkpath(base + QStringLiteral("/secret")));
    QVERIFY(chmod(QFile::encodeName(base + QStringLiteral("/secret")).constData(), 0755) == 0);
    QVERIFY(Overwrite(secret, rootOnly) || (QFile(secret).open(QIODevice::WriteOnly) && Overwrite(secret, rootOnly)));
    QVERIFY(chmod(QFile::encodeName(secret).constData(), 0600) == 0);
    const QByteArray earlier = Content('E', 1000, 4), next = Content('N', 3000, 4);
    QVERIFY(c.Prepare(earlier, next));
    const Run run = RunSaver(c, {"PIECE=8192", "ERRNO=EIO", "FAIL_FILE=" + QFile::encodeName(c.target), "FAIL_FILE_AFTER=1"}, -1);
    QVERIFY2(run.output.startsWith("ready\nfailed: "), run.output.constData());
    const QByteArray torn = ReadBytes(c.second);
    QVERIFY(torn != earlier);
    QCOMPARE(ReadBytes(c.folder + QStringLiteral("/.r.txt.selvarin-backup")), earlier);
    QVERIFY(chmod(QFile::encodeName(c.folder).constData(), 0777) == 0);
    nobody.RunCurrentRow(base);
    QVERIFY(chmod(QFile::encodeName(c.folder).constData(), 0755) == 0);
    const QByteArray backupNow = ReadBytes(c.folder + QStringLiteral("/.r.txt.selvarin-backup"));

    const std::vector<TInterruptedSave> found = SavesNamed(c.target);
    QCOMPARE(int(found.size()), 1);
    QVERIFY2(!found.front().Refusal.isEmpty(), "the start would ask to restore");
    QString refused;
    try {
      RestoreInterruptedSave(found.front());
    } catch (const EInOutError& e) {
      refused = e.Message;
    }
    QVERIFY2(!refused.isEmpty(), "the restore wrote");
    QCOMPARE(ReadBytes(secret), rootOnly);
    QCOMPARE(ReadBytes(c.second), torn);
    QCOMPARE(ReadBytes(c.folder + QStringLiteral("/.r.txt.selvarin-backup")), backupNow);
    if (!fileReplaced)
      QCOMPARE(ReadBytes(c.target), torn);
  }

  // A restore killed half-way, or two saves killed one after the other over one file: the next
  // start asks once, and Yes gives back the earliest content, every backup gone only then.
  void restoreAfterTwoCrashes_data() {
    QTest::addColumn<bool>("secondSave");  // a second save over the torn file, killed too
    QTest::newRow("restore killed half-way") << false;
    QTest::newRow("two saves torn, then the restore killed") << true;
  }
  void restoreAfterTwoCrashes() {
    QFETCH(bool, secondSave);
    const SingleCase c(dir.filePath(QStringLiteral("twice-%1").arg(secondSave)), true);
    const QByteArray earlier = Content('E', 3000, 5), next = Content('N', 3000, 5);
    QVERIFY(c.Prepare(earlier, next));
    const QByteArray killed = "KILL_FILE=" + QFile::encodeName(c.target);
    QVERIFY(RunSaver(c, {"PIECE=8192", killed, "KILL_FILE_AFTER=6"}, -1).killed);
    if (secondSave) {
      QVERIFY(c.Prepare(ReadBytes(c.target), Content('M', 2500, 5)));
      QVERIFY(RunSaver(c, {"PIECE=8192", killed, "KILL_FILE_AFTER=5"}, -1).killed);
    }
    QVERIFY(ReadBytes(c.target) != earlier);
    // Killed once two pieces of the earlier content are back: the rest is still torn.
    const Run restore = RunSaver(c, {"PIECE=8192", killed, "KILL_FILE_AFTER=2"}, -1, "--restore");
    QVERIFY2(restore.killed, restore.output.constData());
    QVERIFY(ReadBytes(c.target) != earlier);
    const std::vector<TInterruptedSave> found = SavesNamed(c.target);
    QCOMPARE(int(found.size()), 1);
    QVERIFY(found.front().Refusal.isEmpty());
    RestoreInterruptedSave(found.front());
    QCOMPARE(ReadBytes(c.target), earlier);
    QCOMPARE(ReadBytes(c.second), earlier);
    QVERIFY2(Backups(c).isEmpty(), qPrintable(Backups(c).join(u' ')));
    QVERIFY(SavesNamed(c.target).empty());
    QCOMPARE(Entries(c.folder), Expected(c));
  }

  // A save in place killed at each of its writes in turn (the record, the backup, the file):
  // after the next start, every backup left is one that a reported save names, and once that is
  // settled nothing is left, neither beside the file nor in the state folder.
  void noOrphanBackups() {
    const SingleCase c(dir.filePath(QStringLiteral("orphans")), true);
    int reported = 0, kills = 0;
    for (int at = 1; at <= 14; ++at) {
      const QByteArray earlier = Content('E', 1000, quint32(at)), next = Content('N', 2000, quint32(at));
      QVERIFY(c.Prepare(earlier, next));
      const Run run = RunSaver(c, {"PIECE=8192", "KILL_AT=" + QByteArray::number(at)}, -1);
      kills += run.killed;
      const std::vector<TInterruptedSave> found = SavesNamed(c.target);
      QVERIFY(found.size() <= 1);
      if (!found.empty()) {
        ++reported;
        QCOMPARE(Backups(c), QStringList{QFile::decodeName(found.front().Backup)});
        RestoreInterruptedSave(found.front());
        QCOMPARE(ReadBytes(c.target), earlier);
      } else {
        QVERIFY(ReadBytes(c.target) == earlier || ReadBytes(c.target) == next);
      }
      QVERIFY2(Backups(c).isEmpty(), qPrintable(QStringLiteral("killed at write %1: %2").arg(at).arg(Backups(c).join(u' '))));
      QVERIFY2(!QFileInfo::exists(StateFolder()), qPrintable(Entries(StateFolder()).join(u' ')));
    }
    QVERIFY2(kills >= 10, qPrintable(QString::number(kills)));  // the record, three pieces of the backup, its identity, six of the file
    QVERIFY(reported >= 1);
  }

  // Private folders of earlier versions in every temporary space that another user made and
  // opened to all take no part in a save any more; a state folder that is not the user's own is
  // refused in the program's words, naming it and why, and the file is left as it was.
  void hostileFolders_data() {
    QTest::addColumn<bool>("stateFolderHostile");
    QTest::newRow("temporary spaces") << false;
    QTest::newRow("the state folder") << true;
  }
  void hostileFolders() {
    QFETCH(bool, stateFolderHostile);
    if (!Privileged())
      QSKIP("only root can make folders of another user and a mount namespace");
    OrdinaryUser nobody;
    otherUser = nobody.uid;
    const QString base = dir.filePath(QStringLiteral("hostile-%1").arg(stateFolderHostile));
    const SingleCase c(base, true);
    qstrncpy(kept, QFile::encodeName(QFileInfo(base).canonicalFilePath()).constData(), sizeof kept);
    const QString own = base + QStringLiteral("/tmp/selvarin-backups-%1").arg(geteuid());
    QVERIFY(QDir().mkpath(own));
    nobody.Own(own, 0777);
    const QString state = base + QStringLiteral("/state/selvarin");
    if (stateFolderHostile) {
      QVERIFY(QDir().mkpath(state));
      nobody.Own(state, 0777);
    }
    const QByteArray earlier = Content('E', 300, 6), next = Content('N', 600, 6);
    QVERIFY(c.Prepare(earlier, next));
    const Run run = RunSaver(c, {"PIECE=8192"}, -1, nullptr, HostileTemporarySpaces);
    if (stateFolderHostile) {
      QCOMPARE(QString::fromUtf8(run.output),
               QStringLiteral("ready\nfailed: Файл не изменён: папка «%1» для резервных копий и записей о сохранении "
                              "принадлежит другому пользователю\n")
                   .arg(state));
      QCOMPARE(ReadBytes(c.target), earlier);
    } else {
      QCOMPARE(run.output, QByteArray("ready\nsaved\n"));
      QCOMPARE(ReadBytes(c.target), next);
    }
    QCOMPARE(ReadBytes(c.second), ReadBytes(c.target));
    QCOMPARE(Entries(c.folder), Expected(c));
  }

  // A backup that cannot be removed once the file is written is reported, naming it; its
  // record stays, and the next start, finding the file whole, says so while the backup still
  // cannot go, and takes both away without a word once it can.
  void backupThatCannotGoIsReported() {
    const SingleCase c(dir.filePath(QStringLiteral("unremoved")), true);
    const QByteArray earlier = Content('E', 300, 8), next = Content('N', 600, 8);
    QVERIFY(c.Prepare(earlier, next));
    const Run run = RunSaver(c, {"UNLINK_ERRNO=EIO"}, -1);
    QCOMPARE(QString::fromUtf8(run.output),
             QStringLiteral("ready\nwritten, not flushed: Файл записан, но его резервная копия «%1/.r.txt.selvarin-backup» "
                            "не удалена: I/O error 1117\n")
                 .arg(c.folder));
    QCOMPARE(ReadBytes(c.target), next);
    QCOMPARE(ReadBytes(c.second), next);
    const Run notes = RunSaver(c, {"UNLINK_ERRNO=EIO"}, -1, "--notes");
    QCOMPARE(QString::fromUtf8(notes.output),
             QStringLiteral("Сохранение файла «%1» ничего не потеряло, но резервная копия «%2/.r.txt.selvarin-backup» "
                            "не удаляется (I/O error 1117).\n")
                 .arg(c.target, c.folder));
    QCOMPARE(ReadBytes(c.target), next);
    QVERIFY(SavesNamed(c.target).empty());
    QVERIFY2(Backups(c).isEmpty(), qPrintable(Backups(c).join(u' ')));
    QVERIFY(!QFileInfo::exists(StateFolder()));
  }

  // A name that is no UTF-8 and holds a line feed is shown as ls quotes it, on one line: in the
  // failed save's message that names the backup, and in the note of the next start.
  void namesShownEscaped() {
    SingleCase c(dir.filePath(QStringLiteral("escaped")), false);
    const QByteArray folder = QFile::encodeName(c.folder);
    c.raw = folder + "/a\nb\xff.txt";
    const QByteArray earlier = Content('E', 1000, 7), next = Content('N', 3000, 7);
    QVERIFY(c.Prepare(earlier, next));
    const int fd = open(c.raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0 && write(fd, earlier.constData(), size_t(earlier.size())) == earlier.size() && close(fd) == 0);
    QCOMPARE(link(c.raw.constData(), (folder + "/second").constData()), 0);
    const Run run = RunSaver(c, {"PIECE=8192", "ERRNO=EIO", "FAIL_FILE=" + c.raw, "FAIL_FILE_AFTER=1"}, -1);
    const QString shownFile = QStringLiteral("'%1/a'$'\\n''b'$'\\377''.txt'").arg(c.folder);
    const QString shownBackup = QStringLiteral("'%1/.a'$'\\n''b'$'\\377''.txt.selvarin-backup'").arg(c.folder);
    QCOMPARE(QString::fromUtf8(run.output),
             QStringLiteral("ready\nfailed: I/O error 1117. Прежнее содержимое файла сохранено в «%1»\n").arg(shownBackup));
    QCOMPARE(InterruptedSaveNotes(),
             QStringList{QStringLiteral("Сохранение файла «%1» было прервано; его прежнее содержимое сохранено в «%2».")
                             .arg(shownFile, shownBackup)});
    const std::vector<TInterruptedSave> found = InterruptedSaves();
    QCOMPARE(int(found.size()), 1);
    RestoreInterruptedSave(found.front());
    QCOMPARE(ReadRaw(c.raw), earlier);
    unlink(c.raw.constData());
    unlink((folder + "/second").constData());
  }

  // The rename went through but the folder could not be flushed: the saver is told that the
  // file was written and may not be on the disk yet, not that the save failed.
  void flushAfterRenameFails_data() {
    QTest::addColumn<QByteArray>("setting");
    QTest::newRow("a nameless new file") << QByteArray("NO_TMPFILE=0");
    QTest::newRow("a new file with a temporary name") << QByteArray("NO_TMPFILE=1");
  }
  void flushAfterRenameFails() {
    QFETCH(QByteArray, setting);
    const SingleCase c(dir.filePath(QStringLiteral("unflushed-%1").arg(QTest::currentDataTag()).replace(u' ', u'-')), false);
    const QByteArray earlier = Content('E', 100, 3), next = Content('N', 200, 3);
    QVERIFY(c.Prepare(earlier, next));
    const Run run = RunSaver(c, {"FOLDER_FSYNC_ERRNO=EIO", setting}, -1);
    QCOMPARE(QString::fromUtf8(run.output),
             QStringLiteral("ready\nwritten, not flushed: Файл записан, но, возможно, ещё не сохранён на диске: I/O error 1117\n"));
    QCOMPARE(ReadBytes(c.target), next);
  }

  // Names given as the system spells them: bytes that are no UTF-8 name exactly that file, and
  // SameFile knows one file under any of its names.
  void systemNames() {
    const QByteArray folder = QFile::encodeName(dir.filePath(QStringLiteral("raw")));
    QVERIFY(mkdir(folder.constData(), 0755) == 0);
    const QByteArray raw = folder + "/\xff\xfe.txt", other = folder + "/\xef\xbf\xbd\xef\xbf\xbd.txt";
    WriteFileAtomically(other, QByteArray("the file that the name shown stands for"));
    WriteFileAtomically(raw, QByteArray("first"));
    WriteFileAtomically(raw, QByteArray("new"));
    QCOMPARE(ReadRaw(raw), QByteArray("new"));
    QCOMPARE(ReadWholeFile(raw, 100), QByteArray("new"));
    QCOMPARE(ReadRaw(other), QByteArray("the file that the name shown stands for"));
    QVERIFY(link(raw.constData(), (folder + "/second").constData()) == 0);
    QVERIFY(symlink("\xff\xfe.txt", (folder + "/link").constData()) == 0);
    WriteFileAtomically(folder + "/second", QByteArray("in place"));  // a second name: written in place
    QCOMPARE(ReadRaw(raw), QByteArray("in place"));
    QVERIFY(SameFile(raw, folder + "/second"));
    QVERIFY(SameFile(raw, folder + "/link"));
    QVERIFY(SameFile(raw, folder + "/../raw/\xff\xfe.txt"));
    QVERIFY(!SameFile(raw, other));
    QVERIFY(!SameFile(raw, folder + "/missing"));
    QVERIFY(!SameFile(folder + "/missing", folder + "/missing"));
    unlink(raw.constData());
    unlink(other.constData());
    unlink((folder + "/second").constData());
    unlink((folder + "/link").constData());
  }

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
               area + QStringLiteral("/case/r.txt"), {}, {}, true};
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
      const QByteArray shared = qgetenv("TMPDIR"), sharedState = qgetenv("XDG_STATE_HOME");
      const bool had = qEnvironmentVariableIsSet("TMPDIR"), hadState = qEnvironmentVariableIsSet("XDG_STATE_HOME");
      QVERIFY(QDir().mkpath(base + QStringLiteral("/tmp")));
      qputenv("TMPDIR", QFile::encodeName(base + QStringLiteral("/tmp")));
      qputenv("XDG_STATE_HOME", QFile::encodeName(base + QStringLiteral("/state")));
      Trials(c);
      if (had)
        qputenv("TMPDIR", shared);
      else
        qunsetenv("TMPDIR");
      if (hadState)
        qputenv("XDG_STATE_HOME", sharedState);
      else
        qunsetenv("XDG_STATE_HOME");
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
