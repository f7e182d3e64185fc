// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The atomic road on Windows. The new content goes to a file of the program's own name beside
// the target, is flushed with FlushFileBuffers and moved over the target with
// MoveFileEx(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH), which flushes the move
// itself; a failure takes the new file away again.

#include "platform/files/FileWindows.h"

#ifdef Q_OS_WIN
#include "platform/files/FileHandle.h"
#include "platform/files/FileTemporaries.h"

namespace Platform {
namespace FileParts {

namespace {
bool MoveOver(const Name& from, const Name& to, bool replace) {
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0));
}

bool Information(const Name& path, BY_HANDLE_FILE_INFORMATION& info) {
  HANDLE h = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  const bool ok = h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
  if (h != INVALID_HANDLE_VALUE)
    CloseHandle(h);
  return ok;
}
}  // namespace

bool WriteByMove(const Name& target, const QByteArray& bytes, bool exists) {
  const Name folder = FolderOf(target);
  File made;
  Name temporary;
  for (int tries = 0; tries < 100; ++tries) {
    temporary = Join(folder, TemporaryName());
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
  SystemError error = made.WriteAt(0, bytes.constData(), bytes.size());
  if (!error)
    error = made.Truncate(bytes.size());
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

int LinkCount(const Name& path) {
  BY_HANDLE_FILE_INFORMATION info{};
  return Information(path, info) ? int(info.nNumberOfLinks) : 1;
}

bool FileIndex(const Name& path, quint64& volume, quint64& index) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!Information(path, info))
    return false;
  volume = info.dwVolumeSerialNumber;
  index = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}

}  // namespace FileParts
}  // namespace Platform
#endif
