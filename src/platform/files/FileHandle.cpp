// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The saving code's file on both systems: reads and writes at an offset whatever the size,
// truncation, reservation of room, flushing and locking, every call made again while a signal
// interrupts it (on Linux close is never made twice: the descriptor is gone either way).

#include "platform/files/FileHandle.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Platform {
namespace FileParts {

#ifdef Q_OS_UNIX
// Wraps one system handle, fd on Unix and a HANDLE on Windows, in the same set of calls, so that
// the saving code above it needs no system branches. One of the three opening calls comes first;
// each overwrites the handle without closing an earlier one, so a File is closed before it is
// opened again. Reads and writes carry their own offset and share no position. CopyFrom, Digest
// and ReadAll, compiled for both systems, are loops over ReadAt that take a read of 0 bytes as the
// end.
SystemError File::OpenExisting(const Name& path) {
  fd = OpenRetrying(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0)
    return errno;
  struct stat st;
  if (fstat(fd, &st) != 0)
    return errno;
  if (!S_ISREG(st.st_mode))
    return EACCES;  // it was swapped for something else since it was looked at
  // O_NONBLOCK served the opening alone, so that it could not hang on what is no regular file; the
  // reads and writes after it are to block as usual.
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    return errno;
  return 0;
}

SystemError File::CreateNew(const Name& path, bool) {
  // O_EXCL makes the check and the creation one step: of two programs picking the same name, one
  // gets the file and the other EEXIST.
  fd = OpenRetrying(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  return fd < 0 ? errno : 0;
}

SystemError File::OpenForReading(const Name& path) {
  // Without O_NONBLOCK, a FIFO under this name would hold the opening until a writer came. The
  // kind of file is not checked here; Status tells it.
  fd = OpenRetrying(path.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  return fd < 0 ? errno : 0;
}

SystemError File::ReadAt(qint64 offset, char* data, qint64 size, qint64& got) {
  ssize_t n;
  // A short read is a success, so a caller goes on from offset + got; got is left as it was on an
  // error.
  while ((n = pread(fd, data, size_t(size), off_t(offset))) < 0)
    if (errno != EINTR)
      return errno;
  got = qint64(n);
  return 0;
}

SystemError File::WriteAt(qint64 offset, const char* data, qint64 size, qint64* done) {
  // A short write continues where it stopped: of 100,000 bytes with 60,000 taken, the next call
  // writes 40,000 at offset + 60,000. Since done is set after a piece has gone out, the caller
  // starts it at 0.
  for (qint64 at = 0; at < size;) {
    const ssize_t n = pwrite(fd, data + at, size_t(size - at), off_t(offset + at));
    if (n < 0 && errno == EINTR)
      continue;
    // A write of 0 bytes counts as a failure, or the loop would go round forever.
    if (n <= 0)
      return n < 0 ? errno : EIO;
    at += qint64(n);
    if (done)
      *done = at;
  }
  return 0;
}

SystemError File::Truncate(qint64 size) {
  while (ftruncate(fd, off_t(size)) != 0)
    if (errno != EINTR)
      return errno;
  return 0;
}

SystemError File::Size(qint64& size) {
  struct stat st;
  if (fstat(fd, &st) != 0)
    return errno;
  size = qint64(st.st_size);
  return 0;
}

SystemError File::Reserve(qint64 size) {
#ifdef Q_OS_LINUX
  struct stat st;
  if (fstat(fd, &st) != 0 || size <= st.st_size)
    return 0;
  int result;
  // Mode 0 also moves the end of the file: 10,000 bytes with 50,000 reserved become 50,000 long,
  // which is why GiveBack truncates first.
  while ((result = fallocate(fd, 0, 0, off_t(size))) != 0 && errno == EINTR) {
  }
  // A file system that cannot reserve is no reason to refuse the save; a full disk is reported
  // here, before the first overwrite.
  if (result != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
    return errno;
#else
  Q_UNUSED(size);
#endif
  return 0;
}

SystemError File::Sync() {
  while (fsync(fd) != 0)
    if (errno != EINTR)
      return errno;
  return 0;
}

SystemError File::Status(FileStatus& status) {
  struct stat st;
  if (fstat(fd, &st) != 0)
    return errno;
  // Device in hexadecimal, inode in decimal: device 0x801 and inode 1234 give "801-1234".
  // WriteInPlace puts this text in the record, so its spelling is stored data.
  status.id = QByteArray::number(quint64(st.st_dev), 16) + '-' + QByteArray::number(quint64(st.st_ino));
  status.regular = S_ISREG(st.st_mode);
  status.own = st.st_uid == geteuid();
  status.size = qint64(st.st_size);
  return 0;
}

bool File::Lock() {
  int result;
  // LOCK_NB answers at once instead of waiting; false also covers a lock that failed for another
  // reason.
  while ((result = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  return result == 0;
}

void File::Close() {
  if (fd >= 0)
    close(fd);  // after a successful Sync a failing close has nothing more to say
  fd = -1;
}

bool File::IsOpen() const { return fd >= 0; }
#else
SystemError File::OpenExisting(const Name& path) {
  handle = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  return handle == INVALID_HANDLE_VALUE ? GetLastError() : 0;
}

SystemError File::CreateNew(const Name& path, bool alone) {
  handle = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, alone ? 0 : FILE_SHARE_READ, nullptr,
                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  return handle == INVALID_HANDLE_VALUE ? GetLastError() : 0;
}

SystemError File::OpenForReading(const Name& path) {
  // FILE_SHARE_WRITE lets this opening succeed while another handle has the file open for writing.
  handle = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  return handle == INVALID_HANDLE_VALUE ? GetLastError() : 0;
}

SystemError File::ReadAt(qint64 offset, char* data, qint64 size, qint64& got) {
  OVERLAPPED at{};
  // The offset goes in two halves: 0x100000005 becomes Offset 5 and OffsetHigh 1.
  at.Offset = DWORD(offset);
  at.OffsetHigh = DWORD(quint64(offset) >> 32);
  DWORD n = 0;
  // Reading at the end with an OVERLAPPED offset fails with ERROR_HANDLE_EOF; n is still 0 then,
  // which gives the got of 0 that the loops wait for.
  if (!ReadFile(handle, data, DWORD(size), &n, &at) && GetLastError() != ERROR_HANDLE_EOF)
    return GetLastError();
  got = qint64(n);
  return 0;
}

SystemError File::WriteAt(qint64 offset, const char* data, qint64 size, qint64* done) {
  for (qint64 written = 0; written < size;) {
    OVERLAPPED at{};
    at.Offset = DWORD(offset + written);
    at.OffsetHigh = DWORD(quint64(offset + written) >> 32);
    DWORD n = 0;
    // Pieces of at most 1 MiB keep the length within a DWORD; 2.5 MiB take three calls when each
    // is written whole.
    if (!WriteFile(handle, data + written, DWORD(std::min<qint64>(size - written, 1 << 20)), &n, &at))
      return GetLastError();
    if (n == 0)
      return ERROR_WRITE_FAULT;
    written += qint64(n);
    if (done)
      *done = written;
  }
  return 0;
}

SystemError File::Truncate(qint64 size) {
  LARGE_INTEGER at;
  at.QuadPart = size;
  return SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) && SetEndOfFile(handle) ? 0 : GetLastError();
}

SystemError File::Size(qint64& size) {
  LARGE_INTEGER at;
  if (!GetFileSizeEx(handle, &at))
    return GetLastError();
  size = qint64(at.QuadPart);
  return 0;
}

SystemError File::Status(FileStatus& status) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info))
    return GetLastError();
  // Both halves of the index are padded to eight digits, so that they cannot run together: volume
  // 0x1a2b, high 1, low 0x2f give "1a2b-000000010000002f".
  status.id = QStringLiteral("%1-%2%3")
                  .arg(info.dwVolumeSerialNumber, 0, 16)
                  .arg(info.nFileIndexHigh, 8, 16, QLatin1Char('0'))
                  .arg(info.nFileIndexLow, 8, 16, QLatin1Char('0'));
  status.regular = !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
  status.own = true;
  status.size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  return 0;
}

SystemError File::Reserve(qint64) { return 0; }
SystemError File::Sync() { return FlushFileBuffers(handle) ? 0 : GetLastError(); }
bool File::Lock() { return true; }  // opened by CreateNew(…, true), nobody else may open it

void File::Close() {
  if (handle != INVALID_HANDLE_VALUE)
    CloseHandle(handle);
  handle = INVALID_HANDLE_VALUE;
}

bool File::IsOpen() const { return handle != INVALID_HANDLE_VALUE; }
#endif

SystemError File::CopyFrom(File& from) {
  std::vector<char> buffer(1 << 16);
  qint64 offset = 0;
  for (;;) {
    qint64 got = 0;
    if (const SystemError error = from.ReadAt(offset, buffer.data(), qint64(buffer.size()), got))
      return error;
    // The cut comes last and removes what a longer earlier content left behind. From 150,000 bytes
    // the pieces are 65,536, 65,536 and 18,928, then the file ends at 150,000; an empty source
    // empties it. An error midway leaves a mixture of both contents.
    if (got == 0)
      return Truncate(offset);
    if (const SystemError error = WriteAt(offset, buffer.data(), got))
      return error;
    offset += got;
  }
}

SystemError File::Digest(qint64& size, QByteArray& hash) {
  QCryptographicHash sha(QCryptographicHash::Sha256);
  std::vector<char> buffer(1 << 16);
  // size is also the read offset, so length and hash describe the same bytes; after an error it
  // holds the count so far and hash is unchanged.
  for (size = 0;;) {
    qint64 got = 0;
    if (const SystemError error = ReadAt(size, buffer.data(), qint64(buffer.size()), got))
      return error;
    if (got == 0)
      break;
    sha.addData(QByteArrayView(buffer.data(), qsizetype(got)));
    size += got;
  }
  hash = sha.result().toHex();
  return 0;
}

SystemError File::ReadAll(QByteArray& bytes, qint64 maxSize) {
  bytes.clear();
  std::vector<char> buffer(1 << 16);
  for (;;) {
    qint64 got = 0;
    if (const SystemError error = ReadAt(bytes.size(), buffer.data(), qint64(buffer.size()), got))
      return error;
    if (got == 0)
      return 0;
    // Checked before appending, so bytes stays within maxSize; a file of exactly maxSize passes.
    // With a limit of 100,000, a file of 120,000 is refused at its second piece, and bytes keeps
    // the first 65,536.
    if (bytes.size() + got > maxSize)
#ifdef Q_OS_UNIX
      return EFBIG;
#else
      return 223;  // ERROR_FILE_TOO_LARGE
#endif
    bytes.append(buffer.data(), qsizetype(got));
  }
}

#ifdef Q_OS_UNIX
bool ExceedsSizeLimit(qint64 size) {
  struct rlimit limit;
  // The soft limit is the one that counts, and a size equal to it still fits; a limit that cannot
  // be read is taken as none.
  return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) > limit.rlim_cur;
}
#endif

}  // namespace FileParts
}  // namespace Platform
