// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// A save in place. First a record of the save goes to the state folder, naming the backup to
// come with the length and hash of the earlier content, then the earlier content goes to that
// backup, flushed to the disk, and the backup's identity to the record; then the new content
// is written over the file and flushed, and the backup and the record removed. When a step fails, the file is given
// back as it was: its earlier length first (so that room reserved beyond it goes), then, if
// any byte of it was overwritten, its earlier bytes from the backup; the backup and the record
// go, and the error is reported. When that fails too, both stay and the error says where the
// backup is. Killed at any moment, the earlier content is whole in the file or in the backup,
// or the new content in the file, and the record lets the next start tell the user.

#include "platform/files/FileInPlace.h"

#include "platform/files/FileBackups.h"
#include "platform/files/FileHandle.h"
#include "platform/files/FileRecords.h"
#include "platform/files/FileTemporaries.h"
#include "platform/files/Files.h"

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace Platform {
namespace FileParts {

namespace {

// The earlier content back in the file: its length, then its bytes where some were changed.
SystemError GiveBack(File& file, File& backup, qint64 earlierSize, bool changed) {
  SystemError error = file.Truncate(earlierSize);
  if (!error && changed)
    error = file.CopyFrom(backup);
  return error ? error : file.Sync();
}
}  // namespace

void WriteInPlace(const Name& target, const QByteArray& bytes) {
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
  FileStatus status;
  qint64 digestSize = 0;
  QByteArray earlierHash;
  if (SystemError error = file.Status(status); error || (error = file.Digest(digestSize, earlierHash)))
    Raise(error);
  const Name id = status.id;
  Record record;
  const Backup backup = [&] {
    try {
      return MakeBackup(
          target, id, file,
          [&](const Name& path) { return record.Make(target, id, digestSize, earlierHash, bytes, path); },
          RecordedBackupNames());
    } catch (...) {
      record.Remove();  // no backup was made: the file is untouched
      RemoveStateFolderIfEmpty();
      throw;
    }
  }();
  FileStatus made;
  SystemError confirmed = backup.file->Status(made);
  if (!confirmed)
    confirmed = record.Confirm(made.id);
  if (confirmed) {
    RemoveBackup(backup);
    record.Remove();
    RemoveStateFolderIfEmpty();
    Raise(confirmed);
  }
  qint64 written = 0;
  bool truncated = false;
  SystemError error = file.Reserve(bytes.size());
  if (!error)
    error = file.WriteAt(0, bytes.constData(), bytes.size(), &written);
  if (!error && bytes.size() < earlierSize) {
    truncated = true;
    error = file.Truncate(bytes.size());
  }
  if (!error)
    error = file.Sync();
  if (error) {
    // Bytes written beyond the earlier end overwrote nothing; the length alone gives them back.
    if (!GiveBack(file, *backup.file, earlierSize, truncated || std::min(written, earlierSize) > 0)) {
      file.Close();
      RemoveBackup(backup);
      record.Remove();
      RemoveStateFolderIfEmpty();
      Raise(error);
    }
    throw EEarlierContentKept(ErrorOf(error), Shown(backup.path));
  }
  file.Close();
  if (const SystemError error = RemoveBackup(backup)) {
    // The record stays, so that the next start takes the backup away once it can.
    throw EBackupNotRemoved(Shown(backup.path), ErrorOf(error));
  }
  record.Remove();
  RemoveLeftoverBackups(target, id, RecordedBackups);
  RemoveStateFolderIfEmpty();
}

}  // namespace FileParts
}  // namespace Platform
