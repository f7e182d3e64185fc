// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "Files.h"

#include "SysUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace Platform {

namespace {
constexpr int FileNotFound = 2, InvalidFilename = 3, TooManyOpenFiles = 4, AccessDenied = 5;

[[noreturn]] void RaiseInOut(int code) { throw EInOutError(InOutErrorText(code), code); }

// The platform error for a system errno from creating or writing a file.
int InOutErrorCode(int systemError) {
  switch (systemError) {
  case ENOENT:  // a folder of the path is missing: the path cannot be found
  case ENOTDIR:
  case ENAMETOOLONG:
  case EINVAL:
    return InvalidFilename;
  case EMFILE:
  case ENFILE:
    return TooManyOpenFiles;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR:
  case ETXTBSY:
    return AccessDenied;
  default:
    return systemError;
  }
}

[[noreturn, maybe_unused]] void RaiseFromErrno(int systemError) { RaiseInOut(InOutErrorCode(systemError)); }

// Forgets the last error before an operation whose failure it is to explain.
void ClearSystemError() {
  errno = 0;
#ifdef Q_OS_WIN
  SetLastError(0);
#endif
}

// The platform error of a failed operation: on Windows the system's own error code (which
// the platform's file errors are), elsewhere errno; `fallback` (an errno) when none was recorded.
int LastErrorCode(int fallback) {
#ifdef Q_OS_WIN
  if (const DWORD code = GetLastError())
    return int(code);
#endif
  return InOutErrorCode(errno ? errno : fallback);
}
}  // namespace

int FileErrorCode(int systemError) { return InOutErrorCode(systemError); }

QString InOutErrorText(int code) {
  switch (code) {
  case FileNotFound:
    return QStringLiteral("File not found");
  case InvalidFilename:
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

// The earlier content is replaced in the file itself, so that its links, owner, mode and
// attributes stay. Opened without following into anything but a regular file. Room for the
// new content is taken first and the earlier content is overwritten, not emptied, so that a
// full disk or a size limit fails while the earlier file is still whole. With `create` the
// file must not exist yet; it is made here and taken away again if it cannot be written.
bool ExceedsSizeLimit(qsizetype size) {
  struct rlimit limit;
  return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) > limit.rlim_cur;
}

void WriteInPlace(const QByteArray& path, const QByteArray& bytes, bool create) {
  const int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT | O_EXCL : 0);
  const int fd = open(path.constData(), flags, 0666);
  if (fd < 0)
    RaiseFromErrno(errno);
  struct stat st;
  int error = 0;
  if (fstat(fd, &st) != 0)
    error = errno;
  else if (!S_ISREG(st.st_mode))
    error = EACCES;  // it was swapped for something else since it was looked at
  else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    error = errno;
  else if (ExceedsSizeLimit(bytes.size()))
    error = EFBIG;  // the limit holds for every offset written, inside the earlier file too
#ifdef Q_OS_LINUX
  else if (bytes.size() > st.st_size && fallocate(fd, 0, 0, off_t(bytes.size())) != 0 && errno != EOPNOTSUPP &&
           errno != ENOSYS)
    error = errno;
#endif
  for (qsizetype done = 0; !error && done < bytes.size();) {
    const ssize_t n = pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
    if (n > 0)
      done += n;
    else if (n < 0 && errno != EINTR)
      error = errno;
  }
  if (!error && ftruncate(fd, off_t(bytes.size())) != 0)
    error = errno;
  if (close(fd) != 0 && !error && errno != EINTR)
    error = errno;
  if (error) {
    if (create)
      unlink(path.constData());
    RaiseFromErrno(error);
  }
}
#endif

// Writes a new file beside the target and renames it over the target. With `keep` (the
// target's status), the new file first takes the target's owner, group and mode; if it
// cannot, nothing is renamed and false is returned, so that the caller writes in place.
bool WriteByRename(const QString& path, const QByteArray& bytes, const void* keep) {
  QSaveFile file(path);
#ifndef Q_OS_UNIX
  file.setDirectWriteFallback(true);  // a writable file in a folder that takes no new files
#endif
  ClearSystemError();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    if (keep)
      return false;  // no new file in that folder, but the file itself may be writable
    RaiseInOut(LastErrorCode(EACCES));
  }
#ifdef Q_OS_UNIX
  if (keep) {
    const auto* st = static_cast<const struct stat*>(keep);
    const int fd = file.handle();
    struct stat made;
    // The owner first: changing it clears the set-id bits that the mode then restores. The
    // system may drop a set-group-id bit silently, so the result is looked at again.
    if (fstat(fd, &made) != 0 ||
        ((made.st_uid != st->st_uid || made.st_gid != st->st_gid) && fchown(fd, st->st_uid, st->st_gid) != 0) ||
        fchmod(fd, st->st_mode & 07777) != 0 || fstat(fd, &made) != 0 || made.st_uid != st->st_uid ||
        made.st_gid != st->st_gid || (made.st_mode & 07777) != (st->st_mode & 07777)) {
      file.cancelWriting();
      return false;
    }
  }
#else
  Q_UNUSED(keep);
#endif
  ClearSystemError();
  if (file.write(bytes) != bytes.size()) {
    const int error = LastErrorCode(EIO);
    file.cancelWriting();
    RaiseInOut(error);
  }
  ClearSystemError();
  if (!file.commit())
    RaiseInOut(LastErrorCode(EIO));
  return true;
}
}  // namespace

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty())
    RaiseInOut(InvalidFilename);
#ifdef Q_OS_UNIX
  const QByteArray name = QFile::encodeName(path);
  struct stat st;
  if (stat(name.constData(), &st) != 0) {
    const int error = errno;
    struct stat link;
    if (error != ENOENT)
      RaiseFromErrno(error);
    if (lstat(name.constData(), &link) == 0) {
      // A link to a missing file: the file it names is made.
      const QString target = QFileInfo(path).symLinkTarget();
      if (target.isEmpty())
        RaiseFromErrno(ENOENT);
      WriteInPlace(QFile::encodeName(target), bytes, true);
    } else {
      WriteByRename(path, bytes, nullptr);
    }
    return;
  }
  // A folder, a device, a named pipe or a socket is no results file: it is left as it is.
  if (!S_ISREG(st.st_mode))
    RaiseInOut(AccessDenied);
  if (access(name.constData(), W_OK) != 0)
    RaiseFromErrno(errno);
  // A link is followed: the file it names is written and the link stays.
  const QString target = QFileInfo(path).canonicalFilePath();
  if (target.isEmpty())
    RaiseFromErrno(errno ? errno : ENOENT);
  const QByteArray targetName = QFile::encodeName(target);
  // Renaming a new file over this one keeps it what it was only when no other name links to
  // it and it carries nothing the new file would lack; otherwise it is written in place.
  if (st.st_nlink == 1 && !HasOwnAttributes(targetName) && WriteByRename(target, bytes, &st))
    return;
  WriteInPlace(targetName, bytes, false);
#else
  const QFileInfo info(path);
  if (info.exists() && !info.isFile())
    RaiseInOut(AccessDenied);
  if (info.exists() && !info.isWritable())
    RaiseInOut(AccessDenied);
  WriteByRename(info.exists() ? info.canonicalFilePath() : path, bytes, nullptr);
#endif
}

QByteArray ReadWholeFile(const QString& path, qsizetype maxSize) {
  if (path.isEmpty())
    RaiseInOut(InvalidFilename);
  QByteArray bytes;
#ifdef Q_OS_UNIX
  const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    RaiseInOut(errno == ENOENT ? FileNotFound : InOutErrorCode(errno));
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
    RaiseInOut(InOutErrorCode(error));
#else
  QFile file(path);
  ClearSystemError();
  if (!file.open(QIODevice::ReadOnly)) {
#ifdef Q_OS_WIN
    if (const DWORD code = GetLastError())
      RaiseInOut(int(code));
#endif
    RaiseInOut(QFileInfo::exists(path) ? AccessDenied : FileNotFound);
  }
  for (;;) {
    ClearSystemError();
    const QByteArray chunk = file.read(65536);
    if (chunk.isEmpty()) {
      if (file.error() != QFileDevice::NoError)
        RaiseInOut(LastErrorCode(EIO));
      break;
    }
    if (bytes.size() + chunk.size() > maxSize)
      RaiseInOut(223);  // the system's "file too large"
    bytes += chunk;
  }
#endif
  return bytes;
}

}  // namespace Platform
