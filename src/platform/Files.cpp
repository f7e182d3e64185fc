// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "Files.h"

#include "SysUtils.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_UNIX
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace Platform {

namespace {
// The platform's file errors are the Windows error codes; these four have texts of their own.
constexpr int FileNotFound = 2, PathNotFound = 3, TooManyOpenFiles = 4, AccessDenied = 5;
constexpr int InvalidName = 123;  // ERROR_INVALID_NAME

#ifdef Q_OS_UNIX
using SystemError = int;  // errno

// Every errno that creating, writing, flushing or renaming a file can give, with the Windows
// error of the same meaning, so that a fault reads the same on both systems. The README lists
// this table. An errno missing here is shown as "I/O error N" with its own number.
struct Counterpart {
  int error, code;
};
constexpr Counterpart Counterparts[] = {
    {ENOENT, 2},       // ERROR_FILE_NOT_FOUND (a missing folder while creating: 3, below)
    {ENOTDIR, 3},      // ERROR_PATH_NOT_FOUND: a part of the path is no folder
    {EMFILE, 4},       // ERROR_TOO_MANY_OPEN_FILES
    {ENFILE, 4},       //
    {EACCES, 5},       // ERROR_ACCESS_DENIED
    {EPERM, 5},        //
    {EISDIR, 5},       // Windows refuses to open a folder as a file with access denied
    {EBADF, 6},        // ERROR_INVALID_HANDLE
    {ENOMEM, 8},       // ERROR_NOT_ENOUGH_MEMORY
    {EXDEV, 17},       // ERROR_NOT_SAME_DEVICE
    {EROFS, 19},       // ERROR_WRITE_PROTECT
    {ENOMEDIUM, 21},   // ERROR_NOT_READY
    {ETXTBSY, 32},     // ERROR_SHARING_VIOLATION: in use by another program
    {EAGAIN, 32},      // a lease or mandatory lock held by another program
    {EOPNOTSUPP, 50},  // ERROR_NOT_SUPPORTED
    {ENODEV, 55},      // ERROR_DEV_NOT_EXIST
    {ENXIO, 55},       //
    {EREMOTEIO, 59},   // ERROR_UNEXP_NET_ERR
    {ESTALE, 64},      // ERROR_NETNAME_DELETED: the network file went away
    {ENOTCONN, 64},    //
    {ECONNRESET, 64},  //
    {ECONNABORTED, 64},
    {ENETDOWN, 64},
    {ENETUNREACH, 64},
    {ENETRESET, 64},
    {EHOSTDOWN, 64},
    {EHOSTUNREACH, 64},
    {ENOLINK, 64},
    {EEXIST, 80},         // ERROR_FILE_EXISTS
    {EINVAL, 123},        // ERROR_INVALID_NAME: a name this file system cannot hold
    {EILSEQ, 123},        //
    {EPIPE, 109},         // ERROR_BROKEN_PIPE
    {ENOSPC, 112},        // ERROR_DISK_FULL
    {ENOSYS, 120},        // ERROR_CALL_NOT_IMPLEMENTED
    {ETIMEDOUT, 121},     // ERROR_SEM_TIMEOUT
    {ENOTEMPTY, 145},     // ERROR_DIR_NOT_EMPTY
    {EBUSY, 170},         // ERROR_BUSY
    {ENAMETOOLONG, 206},  // ERROR_FILENAME_EXCED_RANGE
    {EFBIG, 223},         // ERROR_FILE_TOO_LARGE
    {EOVERFLOW, 223},     //
    {EIO, 1117},          // ERROR_IO_DEVICE
    {EMLINK, 1142},       // ERROR_TOO_MANY_LINKS
    {EDQUOT, 1295},       // ERROR_DISK_QUOTA_EXCEEDED
    {ELOOP, 1921},        // ERROR_CANT_RESOLVE_FILENAME: too many links in the path
};

EInOutError ErrorOf(SystemError error, bool creating = false) {
  if (creating && error == ENOENT)
    return EInOutError(InOutErrorText(PathNotFound), PathNotFound, error);  // a folder of the path is missing
  for (const Counterpart& c : Counterparts)
    if (c.error == error)
      return EInOutError(InOutErrorText(c.code), c.code, error);
  return EInOutError(QStringLiteral("I/O error %1").arg(error), error, error);
}
#else
using SystemError = DWORD;  // the system's own error, which the platform's file errors are

EInOutError ErrorOf(SystemError error, bool = false) { return EInOutError(InOutErrorText(int(error)), int(error)); }
#endif

[[noreturn]] void Raise(SystemError error, bool creating = false) { throw ErrorOf(error, creating); }
[[noreturn]] void RaiseCode(int code) { throw EInOutError(InOutErrorText(code), code); }

#ifdef Q_OS_WIN
std::wstring Wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }
#else
QByteArray Bytes(const QString& path) { return QFile::encodeName(path); }
#endif
}  // namespace

QString FileErrorText(int systemError) {
#ifdef Q_OS_UNIX
  return ErrorOf(systemError).Message;
#else
  // The C runtime's errno of a failed write, worded as the system's error of the same meaning.
  switch (systemError) {
  case EACCES:
    return InOutErrorText(AccessDenied);
  case EBADF:
    return InOutErrorText(6);
  case EPIPE:
    return InOutErrorText(109);
  case ENOSPC:
    return InOutErrorText(112);
  default:
    return QStringLiteral("I/O error %1").arg(systemError);
  }
#endif
}

QString InOutErrorText(int code) {
  switch (code) {
  case FileNotFound:
    return QStringLiteral("File not found");
  case PathNotFound:
    return QStringLiteral("Invalid filename");
  case TooManyOpenFiles:
    return QStringLiteral("Too many open files");
  case AccessDenied:
    return QStringLiteral("File access denied");
  default:
    return QStringLiteral("I/O error %1").arg(code);
  }
}

namespace {

// ---- A file opened by the saving code, on either system ----

class File {
public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() { Close(); }

  // The existing regular file, for reading and writing, not followed into anything else.
  SystemError OpenExisting(const QString& path) {
#ifdef Q_OS_UNIX
    fd = open(Bytes(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
      return errno;
    struct stat st;
    if (fstat(fd, &st) != 0)
      return errno;
    if (!S_ISREG(st.st_mode))
      return EACCES;  // it was swapped for something else since it was looked at
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
      return errno;
    return 0;
#else
    handle = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle == INVALID_HANDLE_VALUE ? GetLastError() : 0;
#endif
  }

  // A new file, for writing and reading, that only its owner may read; EEXIST /
  // ERROR_FILE_EXISTS if the name is taken.
  SystemError CreateNew(const QString& path) {
#ifdef Q_OS_UNIX
    fd = open(Bytes(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    return fd < 0 ? errno : 0;
#else
    handle = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle == INVALID_HANDLE_VALUE ? GetLastError() : 0;
#endif
  }

  // Up to size bytes from offset; got is 0 at the end of the file.
  SystemError ReadAt(qint64 offset, char* data, qint64 size, qint64& got) {
#ifdef Q_OS_UNIX
    ssize_t n;
    while ((n = pread(fd, data, size_t(size), off_t(offset))) < 0)
      if (errno != EINTR)
        return errno;
#else
    OVERLAPPED at{};
    at.Offset = DWORD(offset);
    at.OffsetHigh = DWORD(quint64(offset) >> 32);
    DWORD n = 0;
    if (!ReadFile(handle, data, DWORD(size), &n, &at) && GetLastError() != ERROR_HANDLE_EOF)
      return GetLastError();
#endif
    got = qint64(n);
    return 0;
  }

  // All size bytes at offset.
  SystemError WriteAt(qint64 offset, const char* data, qint64 size) {
    for (qint64 done = 0; done < size;) {
#ifdef Q_OS_UNIX
      const ssize_t n = pwrite(fd, data + done, size_t(size - done), off_t(offset + done));
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0)
        return errno;
      if (n == 0)
        return EIO;
#else
      OVERLAPPED at{};
      at.Offset = DWORD(offset + done);
      at.OffsetHigh = DWORD(quint64(offset + done) >> 32);
      DWORD n = 0;
      if (!WriteFile(handle, data + done, DWORD(std::min<qint64>(size - done, 1 << 20)), &n, &at))
        return GetLastError();
      if (n == 0)
        return ERROR_WRITE_FAULT;
#endif
      done += qint64(n);
    }
    return 0;
  }

  // The file ends at size.
  SystemError Truncate(qint64 size) {
#ifdef Q_OS_UNIX
    return ftruncate(fd, off_t(size)) == 0 ? 0 : errno;
#else
    LARGE_INTEGER at;
    at.QuadPart = size;
    return SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) && SetEndOfFile(handle) ? 0 : GetLastError();
#endif
  }

  SystemError Size(qint64& size) {
#ifdef Q_OS_UNIX
    struct stat st;
    if (fstat(fd, &st) != 0)
      return errno;
    size = qint64(st.st_size);
#else
    LARGE_INTEGER at;
    if (!GetFileSizeEx(handle, &at))
      return GetLastError();
    size = qint64(at.QuadPart);
#endif
    return 0;
  }

  // Room for size bytes, so that a full disk shows before anything is overwritten.
  SystemError Reserve(qint64 size) {
#ifdef Q_OS_LINUX
    struct stat st;
    if (fstat(fd, &st) == 0 && size > st.st_size && fallocate(fd, 0, 0, off_t(size)) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS && errno != EINTR)
      return errno;
#else
    Q_UNUSED(size);
#endif
    return 0;
  }

  // The file holds exactly bytes afterwards (not yet flushed).
  SystemError WriteWhole(const QByteArray& bytes) {
    const SystemError error = WriteAt(0, bytes.constData(), bytes.size());
    return error ? error : Truncate(bytes.size());
  }

  // The file holds exactly what `from` holds afterwards (not yet flushed), copied piece by
  // piece, whatever its size.
  SystemError CopyFrom(File& from) {
    std::vector<char> buffer(1 << 16);
    qint64 offset = 0;
    for (;;) {
      qint64 got = 0;
      if (const SystemError error = from.ReadAt(offset, buffer.data(), qint64(buffer.size()), got))
        return error;
      if (got == 0)
        return Truncate(offset);
      if (const SystemError error = WriteAt(offset, buffer.data(), got))
        return error;
      offset += got;
    }
  }

  // Written through to the disk.
  SystemError Sync() {
#ifdef Q_OS_UNIX
    while (fsync(fd) != 0)
      if (errno != EINTR)
        return errno;
    return 0;
#else
    return FlushFileBuffers(handle) ? 0 : GetLastError();
#endif
  }

  void Close() {
#ifdef Q_OS_UNIX
    if (fd >= 0)
      close(fd);  // after a successful Sync a failing close has nothing more to say
    fd = -1;
#else
    if (handle != INVALID_HANDLE_VALUE)
      CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
#endif
  }

#ifdef Q_OS_UNIX
  int fd = -1;
#else
  HANDLE handle = INVALID_HANDLE_VALUE;
#endif
};

// ---- Folders ----

QStringList FolderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Removes a file that this program left, never following a link and, on Unix, only a file
// of this user.
void RemoveOwnFile(const QString& path) {
#ifdef Q_OS_UNIX
  struct stat st;
  const QByteArray name = Bytes(path);
  if (lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid())
    unlink(name.constData());
#else
  DeleteFileW(Wide(path).c_str());
#endif
}

// Makes a rename or a removal in the folder last across a crash (a rename on Windows is
// written through by MoveFileEx itself).
SystemError SyncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
  const int fd = open(Bytes(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return 0;  // it cannot be opened for reading: nothing more can be done
  int result;
  while ((result = fsync(fd)) != 0 && errno == EINTR) {
  }
  // A file system that cannot flush a folder says so with EINVAL; that is no failure.
  const int error = result != 0 && errno == EIO ? EIO : 0;
  close(fd);
  return error;
#else
  Q_UNUSED(folder);
  return 0;
#endif
}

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

// Eight hexadecimal digits of a text's SHA-256: the same on every run and every machine.
QString ShortHash(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
}

// A name fits in a folder entry (255 bytes on Unix, 255 UTF-16 units on Windows).
bool FitsEntry(const QString& name) {
#ifdef Q_OS_UNIX
  return Bytes(name).size() <= 255;
#else
  return name.size() <= 255;
#endif
}

// `name` with `prefix` and `suffix` around it, shortened where the whole would not fit in a
// folder entry: then a part of the name and a hash of all of it, so that two long names keep
// apart.
QString FittingName(const QString& prefix, const QString& name, const QString& suffix) {
  QString whole = prefix + name + suffix;
  if (FitsEntry(whole))
    return whole;
  const QString hash = u'~' + ShortHash(name);
  QString part = name;
  while (!part.isEmpty() && !FitsEntry(prefix + part + hash + suffix)) {
    part.chop(1);
    if (!part.isEmpty() && part.back().isHighSurrogate())
      part.chop(1);
  }
  return prefix + part + hash + suffix;
}

// ---- Temporary files of a save ----
//
// A new content is written under a name of the program's own that holds the process id,
// ".selvarin-save-<host>-<pid>-<six letters>", <host> a hash of the machine's name. When a
// save is killed, the name stays; a later save on the same machine in that folder takes it
// away once no process of that id runs. A process id says nothing about another machine's
// processes, so the files of saves from elsewhere into a shared folder stay.

const QString TemporaryPrefix = QStringLiteral(".selvarin-save-");

QString HostTag() { return ShortHash(QSysInfo::machineHostName()); }

QString TemporaryName() {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString name = TemporaryPrefix + HostTag() + u'-' + QString::number(ProcessId()) + u'-';
  for (int i = 0; i < 6; ++i)
    name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
  return name;
}

void RemoveStaleTemporaries(const QString& folder) {
  const QString ours = TemporaryPrefix + HostTag() + u'-';
  for (const QString& entry : FolderEntries(folder)) {
    if (!entry.startsWith(ours))
      continue;
    const QString rest = entry.mid(ours.size());
    const int dash = rest.indexOf(u'-');
    bool number = false;
    const qint64 pid = rest.left(dash).toLongLong(&number);
    if (!number || dash < 1 || rest.size() != dash + 7)
      continue;
    // This process saves one file at a time, so a name with its own id is left from before.
    if (pid == ProcessId() || !ProcessRuns(pid))
      RemoveOwnFile(folder + u'/' + entry);
  }
}

// ---- Backups of a file written in place ----
//
// Beside the file: ".<name>.selvarin-backup" (a second one, while a killed save's backup is
// still there, "-2" and so on). Where the folder takes no new file: in the private folder
// "selvarin-backups-<user id>" of the temporary space, "<name>.<file id>.selvarin-backup",
// the file id telling files of one name in different folders apart.

const QString BackupSuffix = QStringLiteral(".selvarin-backup");

struct Backup {
  QString path;
  QString privateFolder;  // set when it is in the private folder
  std::unique_ptr<File> file;  // open, to write the earlier content back from
};

// The identity of the file being replaced, which the private folder's names carry.
QString FileId(const QString& path) {
#ifdef Q_OS_UNIX
  struct stat st;
  if (stat(Bytes(path).constData(), &st) != 0)
    return QStringLiteral("0-0");
  return QStringLiteral("%1-%2").arg(quint64(st.st_dev), 0, 16).arg(quint64(st.st_ino));
#else
  HANDLE h = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
  if (h != INVALID_HANDLE_VALUE)
    CloseHandle(h);
  if (!ok)
    return QStringLiteral("0-0");
  return QStringLiteral("%1-%2%3")
      .arg(info.dwVolumeSerialNumber, 0, 16)
      .arg(info.nFileIndexHigh, 8, 16, QLatin1Char('0'))
      .arg(info.nFileIndexLow, 8, 16, QLatin1Char('0'));
#endif
}

QString NextName(const QString& base, int k) { return k == 1 ? base : base + QStringLiteral("-%1").arg(k); }

bool IsBackupOf(const QString& entry, const QString& base) {
  if (entry == base)
    return true;
  if (!entry.startsWith(base + u'-'))
    return false;
  bool number = false;
  return entry.mid(base.size() + 1).toInt(&number) > 1 && number;
}

// The user's temporary spaces that may hold the private folder, those on the file system of
// `file` first (a backup there lasts as the file does; a memory file system would not).
QStringList TemporarySpaces(const QString& file) {
  QStringList spaces{QDir::tempPath()};
#ifdef Q_OS_UNIX
  for (const char* other : {"/var/tmp", "/tmp"})
    if (!spaces.contains(QLatin1String(other)))
      spaces << QLatin1String(other);
  struct stat target;
  if (stat(Bytes(file).constData(), &target) == 0)
    std::stable_sort(spaces.begin(), spaces.end(), [&](const QString& a, const QString& b) {
      struct stat sa, sb;
      const bool na = stat(Bytes(a).constData(), &sa) == 0 && sa.st_dev == target.st_dev;
      const bool nb = stat(Bytes(b).constData(), &sb) == 0 && sb.st_dev == target.st_dev;
      return na && !nb;
    });
#else
  Q_UNUSED(file);
#endif
  return spaces;
}

QString PrivateFolderIn(const QString& space) {
#ifdef Q_OS_UNIX
  return space + QStringLiteral("/selvarin-backups-%1").arg(quint64(geteuid()));
#else
  return space + QStringLiteral("/selvarin-backups");
#endif
}

// The private folder in a temporary space, made when `make`; empty when it is missing or is
// not this user's alone.
QString PrivateFolder(const QString& space, bool make) {
  const QString folder = PrivateFolderIn(space);
#ifdef Q_OS_UNIX
  const QByteArray name = Bytes(folder);
  if (make)
    mkdir(name.constData(), 0700);
  struct stat st;
  if (lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077))
    return {};
#else
  if (make)
    CreateDirectoryW(Wide(folder).c_str(), nullptr);
  if (!QFileInfo(folder).isDir())
    return {};
#endif
  return folder;
}

// Copies the earlier content of the file to a backup and flushes it, before anything of the
// file is touched. Raises when no place takes it; then nothing has changed.
Backup MakeBackup(const QString& target, const QString& id, File& earlier) {
  const QFileInfo info(target);
  const QString folder = info.absolutePath(), name = info.fileName();
  struct Place {
    QString folder, base;
    bool isPrivate;
  };
  std::vector<Place> places{{folder, FittingName(QStringLiteral("."), name, BackupSuffix), false}};
  for (const QString& space : TemporarySpaces(folder))
    places.push_back({space, FittingName({}, name, u'.' + id + BackupSuffix), true});
  SystemError first = 0, telling = 0;
  for (const Place& place : places) {
    const QString where = place.isPrivate ? PrivateFolder(place.folder, true) : place.folder;
    if (where.isEmpty())
      continue;
    for (int k = 1; k < 100; ++k) {
      const QString path = where + u'/' + NextName(place.base, k);
      auto backup = std::make_unique<File>();
      SystemError error = backup->CreateNew(path);
#ifdef Q_OS_UNIX
      if (error == EEXIST)
#else
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
#endif
        continue;  // a backup that a killed save left: it stays until a save succeeds
      const bool made = !error;
      if (made && !(error = backup->CopyFrom(earlier)) && !(error = backup->Sync()) && !(error = SyncFolder(where)))
        return {path, place.isPrivate ? where : QString(), std::move(backup)};
      backup->Close();
      if (made)
        RemoveOwnFile(path);  // the partial backup goes; the file is untouched
      if (!first)
        first = error;
#ifdef Q_OS_UNIX
      // A full disk or a failing device says more than the refusal of a folder.
      if (error != EACCES && error != EPERM && error != EROFS && !telling)
        telling = error;
#else
      if (error != ERROR_ACCESS_DENIED && error != ERROR_WRITE_PROTECT && !telling)
        telling = error;
#endif
      break;
    }
    if (place.isPrivate)
      QDir().rmdir(where);  // only when it holds nothing
  }
  if (!telling && !first)
    RaiseCode(AccessDenied);  // no place at all took a new file
  Raise(telling ? telling : first);
}

void RemoveBackup(const Backup& backup) {
  backup.file->Close();
  RemoveOwnFile(backup.path);
  if (!backup.privateFolder.isEmpty())
    QDir().rmdir(backup.privateFolder);
}

// After a successful save over the file: the backups that killed saves over it left.
void RemoveLeftoverBackups(const QString& target, const QString& id) {
  const QFileInfo info(target);
  const QString folder = info.absolutePath(), name = info.fileName();
  const QString besides = FittingName(QStringLiteral("."), name, BackupSuffix);
  for (const QString& entry : FolderEntries(folder))
    if (IsBackupOf(entry, besides))
      RemoveOwnFile(folder + u'/' + entry);
  const QString kept = FittingName({}, name, u'.' + id + BackupSuffix);
  for (const QString& space : TemporarySpaces(folder)) {
    const QString where = PrivateFolder(space, false);
    if (where.isEmpty())
      continue;
    for (const QString& entry : FolderEntries(where))
      if (IsBackupOf(entry, kept))
        RemoveOwnFile(where + u'/' + entry);
    QDir().rmdir(where);
  }
}

#ifdef Q_OS_UNIX
bool ExceedsSizeLimit(qsizetype size) {
  struct rlimit limit;
  return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) > limit.rlim_cur;
}
#endif

// The earlier content is replaced in the file itself, so that what the file is stays (its
// links, owner, mode, attributes, access lists). First its earlier content goes to a backup,
// flushed to the disk; then the new content is written over it and flushed, and the backup
// removed. When a step fails, the earlier content is written back and the failure reported;
// when that fails too, the backup stays and the error says where it is. Killed at any moment,
// the earlier content is whole in the file or in the backup, or the new content in the file.
void WriteInPlace(const QString& target, const QByteArray& bytes) {
  File file;
  if (const SystemError error = file.OpenExisting(target))
    Raise(error);
  qint64 earlierSize = 0;
  if (const SystemError error = file.Size(earlierSize))
    Raise(error);
#ifdef Q_OS_UNIX
  // The limit holds for every offset written, inside the earlier file too, and for the backup.
  if (ExceedsSizeLimit(std::max(qint64(bytes.size()), earlierSize)))
    Raise(EFBIG);
#endif
  const QString id = FileId(target);
  const Backup backup = MakeBackup(target, id, file);
  SystemError error = file.Reserve(bytes.size());
  if (!error)
    error = file.WriteWhole(bytes);
  if (!error)
    error = file.Sync();
  if (error) {
    if (!file.CopyFrom(*backup.file) && !file.Sync()) {
      file.Close();
      RemoveBackup(backup);
      Raise(error);
    }
    const EInOutError failure = ErrorOf(error);
    throw EInOutError(failure.Message + QStringLiteral("; the earlier content of the file is kept in %1")
                                            .arg(QDir::toNativeSeparators(backup.path)),
                      failure.ErrorCode);
  }
  file.Close();
  RemoveBackup(backup);
  RemoveLeftoverBackups(target, id);
}

#ifdef Q_OS_UNIX
// Names of extended attributes that a new file of the folder would not carry: an access
// list or a user's own attributes. The security labels a new file gets anyway do not count.
bool HasOwnAttributes(const QByteArray& path) {
  const ssize_t size = listxattr(path.constData(), nullptr, 0);
  if (size <= 0)
    return false;
  QByteArray names(size, '\0');
  const ssize_t got = listxattr(path.constData(), names.data(), names.size());
  if (got < 0)
    return true;  // they changed meanwhile: do not risk losing them
  for (const QByteArray& name : names.left(got).split('\0'))
    if (!name.isEmpty() && !name.startsWith("security."))
      return true;
  return false;
}

// A new file in a folder, not yet under its final name: nameless where the file system
// makes such files (nothing stays of it when the save is killed), otherwise under a
// temporary name.
struct NewFile {
  File file;
  QString folder, temporary;  // temporary: empty while it has no name
  ~NewFile() {
    file.Close();
    if (!temporary.isEmpty())
      unlink(Bytes(temporary).constData());
  }
};

SystemError MakeNewFile(NewFile& made, mode_t mode) {
  const QByteArray folder = Bytes(made.folder);
#ifdef O_TMPFILE
  made.file.fd = open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (made.file.fd >= 0)
    return 0;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
    return errno;
#endif
  for (int tries = 0; tries < 100; ++tries) {
    const QString path = made.folder + u'/' + TemporaryName();
    made.file.fd = open(Bytes(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (made.file.fd >= 0) {
      made.temporary = path;
      return 0;
    }
    if (errno != EEXIST)
      return errno;
  }
  return EEXIST;
}

// Puts the written file under `target`: over what is there, or with `onlyNew` only where
// nothing is.
SystemError Publish(NewFile& made, const QString& target, bool onlyNew) {
  const QByteArray to = Bytes(target);
  if (made.temporary.isEmpty()) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(made.file.fd);
    if (onlyNew)
      return linkat(AT_FDCWD, self.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    // A name of its own first, as rename takes names only.
    for (int tries = 0;; ++tries) {
      const QString path = made.folder + u'/' + TemporaryName();
      if (linkat(AT_FDCWD, self.constData(), AT_FDCWD, Bytes(path).constData(), AT_SYMLINK_FOLLOW) == 0) {
        made.temporary = path;
        break;
      }
      if (errno != EEXIST || tries == 100)
        return errno;
    }
  }
  const QByteArray from = Bytes(made.temporary);
  int result;
  if (!onlyNew) {
    result = rename(from.constData(), to.constData());
  } else {
    result = renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // The file system cannot rename without replacing: a second name, then the first goes.
      result = link(from.constData(), to.constData());
      if (result == 0)
        unlink(from.constData());
      else if (errno == EPERM || errno == EOPNOTSUPP)
        result = rename(from.constData(), to.constData());  // no links there either
    }
  }
  if (result != 0)
    return errno;
  made.temporary.clear();
  return 0;
}

// Writes a new file beside the target and renames it over the target, or with `onlyNew`
// puts it where nothing is. With `keep` (the target's status), the new file first takes the
// target's owner, group and mode; if it cannot, or the folder takes no new file, nothing is
// renamed and false is returned, so that the caller writes in place.
bool WriteByRename(const QString& target, const QByteArray& bytes, const struct stat* keep, bool onlyNew = false) {
  NewFile made;
  made.folder = QFileInfo(target).absolutePath();
  if (const SystemError error = MakeNewFile(made, keep ? 0600 : 0666)) {
    if (keep && (error == EACCES || error == EPERM))
      return false;  // no new file in that folder, but the file itself may be writable
    Raise(error, true);
  }
  const int fd = made.file.fd;
  if (keep) {
    struct stat st;
    // The owner first: changing it clears the set-id bits that the mode then restores. The
    // system may drop a set-group-id bit silently, so the result is looked at again.
    if (fstat(fd, &st) != 0 ||
        ((st.st_uid != keep->st_uid || st.st_gid != keep->st_gid) && fchown(fd, keep->st_uid, keep->st_gid) != 0) ||
        fchmod(fd, keep->st_mode & 07777) != 0 || fstat(fd, &st) != 0 || st.st_uid != keep->st_uid ||
        st.st_gid != keep->st_gid || (st.st_mode & 07777) != (keep->st_mode & 07777))
      return false;
  }
  if (ExceedsSizeLimit(bytes.size()))
    Raise(EFBIG);
  SystemError error = made.file.WriteWhole(bytes);
  if (!error)
    error = made.file.Sync();
  if (!error)
    error = Publish(made, target, onlyNew);
  if (error)
    Raise(error);
  made.file.Close();
  if (const SystemError folderError = SyncFolder(made.folder))
    Raise(folderError);
  return true;
}

// A name that the system's encoding cannot give back: the file chosen in the dialog has a
// name whose bytes are no text (such as \xff\xfe.txt, shown as "��.txt"), so that the name
// turned back into bytes names another file or none. Refused, as saving would write a file
// beside the chosen one.
void RefuseNameThatIsNoText(const QString& path) {
  if (!path.contains(QChar(QChar::ReplacementCharacter)))
    return;
  const QStringList parts = path.split(u'/');
  for (int i = 0; i < parts.size(); ++i) {
    if (!parts[i].contains(QChar(QChar::ReplacementCharacter)))
      continue;
    const QString parent = i == 0 ? QStringLiteral(".") : i == 1 && parts[0].isEmpty() ? QStringLiteral("/")
                                                                                        : parts.mid(0, i).join(u'/');
    const QByteArray spelt = Bytes(parts[i]);
    DIR* folder = opendir(Bytes(parent).constData());
    if (!folder)
      return;
    bool other = false;
    while (dirent* entry = readdir(folder)) {
      const QByteArray raw(entry->d_name);
      if (raw != spelt && QFile::decodeName(raw) == parts[i])
        other = true;
    }
    closedir(folder);
    if (other)
      throw EInOutError(QStringLiteral("The name of the chosen file is no valid text in the system's encoding, so "
                                       "it cannot be saved to; rename the file or choose another name"),
                        InvalidName);
  }
}
#endif  // Q_OS_UNIX

#ifdef Q_OS_WIN
bool MoveOver(const QString& from, const QString& to, bool replace) {
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0));
}

// Writes a new file beside the target, flushes it and moves it over the target (written
// through). Returns false, with nothing changed, when the folder takes no new file and the
// target exists, so that the caller writes in place.
bool WriteByRename(const QString& target, const QByteArray& bytes, bool exists) {
  const QString folder = QFileInfo(target).absolutePath();
  File made;
  QString temporary;
  for (int tries = 0; tries < 100; ++tries) {
    temporary = folder + u'/' + TemporaryName();
    const SystemError error = made.CreateNew(temporary);
    if (!error)
      break;
    temporary.clear();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
      continue;
    if (exists && error == ERROR_ACCESS_DENIED)
      return false;
    Raise(error);
  }
  if (temporary.isEmpty())
    Raise(ERROR_FILE_EXISTS);
  SystemError error = made.WriteWhole(bytes);
  if (!error)
    error = made.Sync();
  made.Close();
  if (!error && !MoveOver(temporary, target, exists))
    error = GetLastError();
  if (error) {
    DeleteFileW(Wide(temporary).c_str());
    Raise(error);
  }
  return true;
}

int LinkCount(const QString& path) {
  HANDLE h = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
  if (h != INVALID_HANDLE_VALUE)
    CloseHandle(h);
  return ok ? int(info.nNumberOfLinks) : 1;
}
#endif
}  // namespace

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty())
    RaiseCode(PathNotFound);
#ifdef Q_OS_UNIX
  RefuseNameThatIsNoText(path);
  const QByteArray name = Bytes(path);
  struct stat st;
  if (stat(name.constData(), &st) != 0) {
    const int error = errno;
    struct stat link;
    if (error != ENOENT)
      Raise(error);
    if (lstat(name.constData(), &link) == 0) {
      // A link to a missing file: the file it names is made, and only if it is still missing.
      const QString target = QFileInfo(path).symLinkTarget();
      if (target.isEmpty())
        Raise(ENOENT);
      WriteByRename(target, bytes, nullptr, true);
      RemoveStaleTemporaries(QFileInfo(target).absolutePath());
    } else {
      WriteByRename(path, bytes, nullptr);
      RemoveStaleTemporaries(QFileInfo(path).absolutePath());
    }
    return;
  }
  // A folder, a device, a named pipe or a socket is no results file: it is left as it is.
  if (!S_ISREG(st.st_mode))
    RaiseCode(AccessDenied);
  if (access(name.constData(), W_OK) != 0)
    Raise(errno);
  // A link is followed: the file it names is written and the link stays.
  const QString target = QFileInfo(path).canonicalFilePath();
  if (target.isEmpty())
    Raise(errno ? errno : ENOENT);
  const QByteArray targetName = Bytes(target);
  // Renaming a new file over this one keeps it what it was only when no other name links to
  // it and it carries nothing the new file would lack; otherwise it is written in place.
  const QString id = FileId(target);
  if (st.st_nlink == 1 && !HasOwnAttributes(targetName) && WriteByRename(target, bytes, &st))
    RemoveLeftoverBackups(target, id);
  else
    WriteInPlace(target, bytes);
  RemoveStaleTemporaries(QFileInfo(target).absolutePath());
#else
  const QFileInfo info(path);
  if (info.exists() && !info.isFile())
    RaiseCode(AccessDenied);
  if (info.exists() && !info.isWritable())
    RaiseCode(AccessDenied);
  const bool exists = info.exists();
  const QString target = exists ? info.canonicalFilePath() : info.absoluteFilePath();
  const QString id = exists ? FileId(target) : QString();
  // A file with a second name is written in place, so that both names keep one file.
  if (exists && LinkCount(target) > 1) {
    WriteInPlace(target, bytes);
  } else if (WriteByRename(target, bytes, exists)) {
    if (exists)
      RemoveLeftoverBackups(target, id);
  } else {
    WriteInPlace(target, bytes);
  }
  RemoveStaleTemporaries(QFileInfo(target).absolutePath());
#endif
}

QByteArray ReadWholeFile(const QString& path, qsizetype maxSize) {
  if (path.isEmpty())
    RaiseCode(PathNotFound);
  QByteArray bytes;
#ifdef Q_OS_UNIX
  const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    Raise(errno);
  struct stat st;
  int error = 0;
  if (fstat(fd, &st) != 0)
    error = errno;
  else if (S_ISDIR(st.st_mode))
    error = EISDIR;
  char buffer[65536];
  while (!error) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0)
      break;
    if (n < 0) {
      if (errno != EINTR)
        error = errno;
      continue;
    }
    if (bytes.size() + n > maxSize)
      error = EFBIG;
    else
      bytes.append(buffer, n);
  }
  close(fd);
  if (error)
    Raise(error);
#else
  QFile file(path);
  SetLastError(0);
  if (!file.open(QIODevice::ReadOnly)) {
    if (const DWORD code = GetLastError())
      Raise(code);
    RaiseCode(QFileInfo::exists(path) ? AccessDenied : FileNotFound);
  }
  for (;;) {
    SetLastError(0);
    const QByteArray chunk = file.read(65536);
    if (chunk.isEmpty()) {
      if (file.error() != QFileDevice::NoError) {
        const DWORD code = GetLastError();
        Raise(code ? code : DWORD(ERROR_READ_FAULT));
      }
      break;
    }
    if (bytes.size() + chunk.size() > maxSize)
      RaiseCode(223);  // ERROR_FILE_TOO_LARGE
    bytes += chunk;
  }
#endif
  return bytes;
}

}  // namespace Platform
