// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Private to the saving code: a file opened by it, on either system, each call made again
// while a signal interrupts it and its failure given as the system's error.

#include "platform/files/FileNames.h"

namespace Platform {
namespace FileParts {

// What an open file is: its identity (as FileId gives it), whether it is a regular file and
// this user's own (on Windows every file counts as the user's), its length.
struct FileStatus {
  Name id;
  bool regular = false, own = false;
  qint64 size = 0;
};

class File {
public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() { Close(); }

  // The existing regular file, for reading and writing, not followed into anything else.
  SystemError OpenExisting(const Name& path);
  // A new file, for writing and reading, that only its owner may read; EEXIST /
  // ERROR_FILE_EXISTS if the name is taken. With `alone`, no other opening of it is allowed
  // while it is open (Windows; on Linux a lock does that, see Lock).
  SystemError CreateNew(const Name& path, bool alone = false);
  // The existing file for reading.
  SystemError OpenForReading(const Name& path);
  // Up to size bytes from offset; got is 0 at the end of the file.
  SystemError ReadAt(qint64 offset, char* data, qint64 size, qint64& got);
  // All size bytes at offset; `done` counts what was written before a failure.
  SystemError WriteAt(qint64 offset, const char* data, qint64 size, qint64* done = nullptr);
  // The file ends at size.
  SystemError Truncate(qint64 size);
  SystemError Size(qint64& size);
  // Room for size bytes, so that a full disk shows before anything is overwritten; the
  // file's length may grow to size.
  SystemError Reserve(qint64 size);
  // The file holds exactly what `from` holds afterwards (not yet flushed), copied piece by
  // piece, whatever its size.
  SystemError CopyFrom(File& from);
  // The whole content, for comparing.
  SystemError ReadAll(QByteArray& bytes, qint64 maxSize);
  // The length and SHA-256 (hexadecimal) of the whole content.
  SystemError Digest(qint64& size, QByteArray& hash);
  SystemError Status(FileStatus& status);
  // Written through to the disk.
  SystemError Sync();
  // Whether no other program holds it (Linux: an exclusive lock taken here, released when the
  // file is closed or the process ends).
  bool Lock();
  void Close();
  bool IsOpen() const;

#ifdef Q_OS_UNIX
  int fd = -1;
#else
  HANDLE handle = INVALID_HANDLE_VALUE;
#endif
};

#ifdef Q_OS_UNIX
// Whether a file of size bytes would pass the process's file size limit (RLIMIT_FSIZE), which
// ends a write midway (SIGXFSZ, or EFBIG where that is ignored).
bool ExceedsSizeLimit(qint64 size);
#endif

}  // namespace FileParts
}  // namespace Platform
