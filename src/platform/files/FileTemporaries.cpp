// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The care of temporary files. A new content is written under a name of the program's own
// that holds the process id; when a save is killed, the name stays, and a later save on the
// same machine in that folder takes it away once no process of that id runs. A process id
// says nothing about another machine's processes, so files of saves from elsewhere into a
// shared folder stay. Backups and records go to the user's state folder, which only this user
// reads and which lasts across a reboot.

#include "platform/files/FileTemporaries.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <limits>

#ifdef Q_OS_UNIX
#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Platform {
namespace FileParts {

namespace {
bool ProcessRuns(qint64 pid) {
#ifdef Q_OS_UNIX
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
    return false;
  return kill(pid_t(pid), 0) == 0 || errno != ESRCH;
#else
  if (pid <= 0 || pid > 0xffffffffLL)
    return false;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
  if (!process)
    return GetLastError() != ERROR_INVALID_PARAMETER;  // no process of that id
  DWORD code = 0;
  const bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
#endif
}

qint64 ProcessId() {
#ifdef Q_OS_UNIX
  return qint64(getpid());
#else
  return qint64(GetCurrentProcessId());
#endif
}

const char TemporaryPrefix[] = ".selvarin-save-";

Name OwnPrefix() { return NameOf(TemporaryPrefix) + ShortHash(QSysInfo::machineHostName().toUtf8()) + NameOf("-"); }
}  // namespace

Name TemporaryName() {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray name = QByteArray::number(ProcessId()) + '-';
  for (int i = 0; i < 6; ++i)
    name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
  return OwnPrefix() + NameOf(name.constData());
}

void RemoveStaleTemporaries(const Name& folder) {
  const Name ours = OwnPrefix();
  for (const Name& entry : FolderEntries(folder)) {
    if (!entry.startsWith(ours))
      continue;
    const Name rest = entry.mid(ours.size());
    const qsizetype dash = rest.indexOf(NameOf("-"));
    bool number = false;
    const qint64 pid = rest.left(dash).toLongLong(&number);
    if (!number || dash < 1 || rest.size() != dash + 7)
      continue;
    // This process saves one file at a time, so a name with its own id is left from before.
    if (pid == ProcessId() || !ProcessRuns(pid))
      RemoveOwnFile(Join(folder, entry));
  }
}

std::vector<Name> TemporarySpaces(const Name& file) {
  std::vector<Name> spaces{NameOf(QDir::tempPath())};
#ifdef Q_OS_UNIX
  for (const char* other : {"/var/tmp", "/tmp"})
    if (std::find(spaces.begin(), spaces.end(), QByteArray(other)) == spaces.end())
      spaces.push_back(other);
  struct stat target;
  if (!file.isEmpty() && stat(file.constData(), &target) == 0)
    std::stable_sort(spaces.begin(), spaces.end(), [&](const Name& a, const Name& b) {
      struct stat sa, sb;
      const bool na = stat(a.constData(), &sa) == 0 && sa.st_dev == target.st_dev;
      const bool nb = stat(b.constData(), &sb) == 0 && sb.st_dev == target.st_dev;
      return na && !nb;
    });
#else
  Q_UNUSED(file);
#endif
  return spaces;
}

Name PrivateFolder(const Name& space) {
#ifdef Q_OS_UNIX
  const Name folder = Join(space, "selvarin-backups-" + QByteArray::number(quint64(geteuid())));
  struct stat st;
  if (lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077))
    return {};
#else
  const Name folder = Join(space, QStringLiteral("selvarin-backups"));
  if (!QFileInfo(folder).isDir())
    return {};
#endif
  return folder;
}

namespace {
Name StateFolderName() {
#ifdef Q_OS_UNIX
  QByteArray base = qgetenv("XDG_STATE_HOME");
  if (!base.startsWith('/')) {
    QByteArray home = qgetenv("HOME");
    if (!home.startsWith('/'))
      if (const passwd* pw = getpwuid(geteuid()))
        home = pw->pw_dir;
    base = Join(home, ".local/state");
  }
  return Join(base, "selvarin");
#else
  const QString base = qEnvironmentVariable("LOCALAPPDATA");
  return base.isEmpty() ? Name() : Join(QDir::fromNativeSeparators(base), QStringLiteral("Selvarin"));
#endif
}

[[noreturn]] void Unusable(const Name& folder, const QString& why) {
  throw EInOutError(FileTexts::tr("Файл не изменён: папка «%1» для резервных копий и записей о сохранении %2")
                        .arg(Shown(folder), why),
                    AccessDenied);
}
}  // namespace

Name StateFolder(bool make) {
  const Name folder = StateFolderName();
#ifdef Q_OS_UNIX
  if (make && !folder.startsWith("/"))
    Unusable(folder, FileTexts::tr("не найдена: не задана домашняя папка"));
  if (make) {
    // The folders above it as the base directory rules make them: 0700 where they are new.
    for (qsizetype slash = folder.indexOf('/', 1); slash > 0; slash = folder.indexOf('/', slash + 1))
      mkdir(folder.left(slash).constData(), 0700);
    if (mkdir(folder.constData(), 0700) == 0)
      SyncFolder(FolderOf(folder));
  }
  struct stat st;
  if (lstat(folder.constData(), &st) != 0) {
    if (make)
      Unusable(folder, FileTexts::tr("не создаётся (%1)").arg(ErrorOf(errno, true).Message));
    return {};
  }
  QString why;
  if (!S_ISDIR(st.st_mode))
    why = S_ISLNK(st.st_mode) ? FileTexts::tr("— ссылка, а не папка") : FileTexts::tr("— не папка");
  else if (st.st_uid != geteuid())
    why = FileTexts::tr("принадлежит другому пользователю");
  else if (st.st_mode & 077)
    why = FileTexts::tr("открыта другим пользователям (права %1, нужны 700)")
              .arg(st.st_mode & 0777, 3, 8, QLatin1Char('0'));
  if (!why.isEmpty()) {
    if (make)
      Unusable(folder, why);
    return {};
  }
#else
  if (make && folder.isEmpty())
    Unusable(folder, FileTexts::tr("не найдена: не задана папка LOCALAPPDATA"));
  if (make)
    CreateDirectoryW(Wide(folder).c_str(), nullptr);
  if (!QFileInfo(folder).isDir()) {
    if (make)
      Unusable(folder, FileTexts::tr("не создаётся"));
    return {};
  }
#endif
  return folder;
}

void RemoveStateFolderIfEmpty() {
  const Name folder = StateFolder(false);
  if (folder.isEmpty())
    return;
#ifdef Q_OS_UNIX
  rmdir(folder.constData());
#else
  RemoveDirectoryW(Wide(folder).c_str());
#endif
}

}  // namespace FileParts
}  // namespace Platform
