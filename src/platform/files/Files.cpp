// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The entry points of the careful save and of reading a whole file. A save chooses its road:
// a new name, or a file that a renamed new file would copy exactly, goes by rename
// (FileRename, FileWindows); any other regular file is written in place with its backup
// (FileInPlace). A name given as text is turned into the system's spelling once, here, and
// refused where that spelling names another file than the one chosen.

#include "platform/files/Files.h"

#include "platform/files/FileBackups.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileInPlace.h"
#include "platform/files/FileRecords.h"
#include "platform/files/FileRename.h"
#include "platform/files/FileTemporaries.h"
#include "platform/files/FileWindows.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Platform {

using namespace FileParts;

EWrittenNotFlushed::EWrittenNotFlushed(const EInOutError& cause)
    : EWrittenNotFlushed(FileTexts::tr("Файл записан, но, возможно, ещё не сохранён на диске: %1").arg(cause.Message),
                         cause) {}

EWrittenNotFlushed::EWrittenNotFlushed(QString message, const EInOutError& cause)
    : EInOutError(std::move(message), cause.ErrorCode, cause.SystemError) {}

EBackupNotRemoved::EBackupNotRemoved(const QString& backup, const EInOutError& cause)
    : EWrittenNotFlushed(
          FileTexts::tr("Файл записан, но его резервная копия «%1» не удалена: %2").arg(backup, cause.Message), cause) {}

EEarlierContentKept::EEarlierContentKept(const EInOutError& cause, const QString& backup)
    : EInOutError(FileTexts::tr("%1. Прежнее содержимое файла сохранено в «%2»").arg(cause.Message, backup),
                  cause.ErrorCode, cause.SystemError),
      Cause(cause.Message), Backup(backup) {}

QString EEarlierContentKept::Note() const {
  return FileTexts::tr("прежнее содержимое файла сохранено в «%1»").arg(Backup);
}

namespace {
#ifdef Q_OS_UNIX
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
    const QByteArray spelt = QFile::encodeName(parts[i]);
    bool other = false;
    for (const Name& raw : FolderEntries(QFile::encodeName(parent)))
      if (raw != spelt && QFile::decodeName(raw) == parts[i])
        other = true;
    if (other)
      throw EInOutError(QStringLiteral("The name of the chosen file is no valid text in the system's encoding, so "
                                       "it cannot be saved to; rename the file or choose another name"),
                        InvalidName);
  }
}

Name Canonical(const Name& path) {
  char* resolved = realpath(path.constData(), nullptr);
  const Name name = resolved ? Name(resolved) : Name();
  free(resolved);
  return name;
}

// The file that a link names, as an absolute path; empty when it is no link.
Name LinkTarget(const Name& link) {
  QByteArray target(4096, '\0');
  const ssize_t n = readlink(link.constData(), target.data(), size_t(target.size()));
  if (n <= 0 || n >= target.size())
    return {};
  target.truncate(n);
  return target.startsWith('/') ? target : Join(FolderOf(link), target);
}
#endif
}  // namespace

#ifdef Q_OS_UNIX
void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty())
    RaiseCode(PathNotFound);
  RefuseNameThatIsNoText(path);
  WriteFileAtomically(QFile::encodeName(path), bytes);
}

void WriteFileAtomically(const SystemFileName& given, const QByteArray& bytes) {
  if (given.isEmpty())
    RaiseCode(PathNotFound);
  const Name path = Absolute(given);
  struct stat st;
  if (stat(path.constData(), &st) != 0) {
    const int error = errno;
    struct stat link;
    if (error != ENOENT)
      Raise(error);
    if (lstat(path.constData(), &link) == 0) {
      // A link to a missing file: the file it names is made, and only if it is still missing.
      const Name target = LinkTarget(path);
      if (target.isEmpty())
        Raise(ENOENT);
      WriteByRename(target, bytes, nullptr, true);
      RemoveStaleTemporaries(FolderOf(target));
    } else {
      WriteByRename(path, bytes, nullptr);
      RemoveStaleTemporaries(FolderOf(path));
    }
    return;
  }
  // A folder, a device, a named pipe or a socket is no results file: it is left as it is.
  if (!S_ISREG(st.st_mode))
    RaiseCode(AccessDenied);
  if (access(path.constData(), W_OK) != 0)
    Raise(errno);
  // A link is followed: the file it names is written and the link stays.
  const Name target = Canonical(path);
  if (target.isEmpty())
    Raise(errno ? errno : ENOENT);
  // Renaming a new file over this one keeps it what it was only when no other name links to
  // it and it carries nothing the new file would lack; otherwise it is written in place.
  const Name id = FileId(target);
  if (st.st_nlink == 1 && !HasOwnAttributes(target) && WriteByRename(target, bytes, &st))
    RemoveLeftoverBackups(target, id, RecordedBackups);
  else
    WriteInPlace(target, bytes);
  RemoveStaleTemporaries(FolderOf(target));
}
#else
void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty())
    RaiseCode(PathNotFound);
  const QFileInfo info(path);
  if (info.exists() && !info.isFile())
    RaiseCode(AccessDenied);
  if (info.exists() && !info.isWritable())
    RaiseCode(AccessDenied);
  const bool exists = info.exists();
  const Name target = exists ? info.canonicalFilePath() : info.absoluteFilePath();
  const Name id = exists ? FileId(target) : Name();
  // A file with a second name is written in place, so that both names keep one file.
  if (exists && LinkCount(target) > 1) {
    WriteInPlace(target, bytes);
  } else if (WriteByMove(target, bytes, exists)) {
    if (exists)
      RemoveLeftoverBackups(target, id, RecordedBackups);
  } else {
    WriteInPlace(target, bytes);
  }
  RemoveStaleTemporaries(FolderOf(target));
}
#endif

#ifdef Q_OS_UNIX
QByteArray ReadWholeFile(const QString& path, qsizetype maxSize) {
  if (path.isEmpty())
    RaiseCode(PathNotFound);
  return ReadWholeFile(QFile::encodeName(path), maxSize);
}

QByteArray ReadWholeFile(const SystemFileName& path, qsizetype maxSize) {
  if (path.isEmpty())
    RaiseCode(PathNotFound);
  QByteArray bytes;
  // Opened without waiting (a named pipe that no program writes to would block the open for
  // good) and looked at before anything is read: only a regular file is a problem file.
  const int fd = OpenRetrying(path.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    Raise(errno);
  struct stat st;
  int error = 0;
  if (fstat(fd, &st) != 0)
    error = errno;
  else if (S_ISDIR(st.st_mode))
    error = EISDIR;
  else if (!S_ISREG(st.st_mode)) {
    close(fd);
    RaiseCode(AccessDenied);  // a named pipe, a device or a socket, as saving refuses them
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    error = errno;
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
  return bytes;
}

bool SameFile(const SystemFileName& a, const SystemFileName& b) {
  struct stat sa, sb;
  return stat(a.constData(), &sa) == 0 && stat(b.constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}
#else
QByteArray ReadWholeFile(const QString& path, qsizetype maxSize) {
  if (path.isEmpty())
    RaiseCode(PathNotFound);
  QByteArray bytes;
  // Only a file on a disk is a problem file: not a device or a named pipe. Opened for no
  // access at all, which neither reads nor waits.
  const HANDLE look = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (look != INVALID_HANDLE_VALUE) {
    const DWORD type = GetFileType(look);
    CloseHandle(look);
    if (type != FILE_TYPE_DISK)
      RaiseCode(AccessDenied);
  }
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
  return bytes;
}

bool SameFile(const SystemFileName& a, const SystemFileName& b) {
  quint64 va = 0, ia = 0, vb = 0, ib = 0;
  return FileIndex(a, va, ia) && FileIndex(b, vb, ib) && va == vb && ia == ib;
}
#endif

}  // namespace Platform
