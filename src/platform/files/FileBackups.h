// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Private to the saving code: the backup of a file's earlier content, made before the file is
// written in place.

#include "platform/files/FileHandle.h"

#include <functional>
#include <memory>

namespace Platform {
namespace FileParts {

struct Backup {
  Name path;
  Name privateFolder;          // set when it is in the state folder
  std::unique_ptr<File> file;  // open, to write the earlier content back from
};

// The identity of a file (device and inode, volume and file index), which the private
// folder's names carry; "0-0" when it cannot be looked at.
Name FileId(const Name& path);
// Copies the earlier content of the file to a backup and flushes it (file and folder),
// before anything of the file is touched; `announce` is called with each name before a
// backup is made there (the record names it first, so that no backup is ever without one)
// and ends the attempt with its error; a name in `named` (one that a record names) is not
// taken. Raises when no place takes it; then nothing has changed.
Backup MakeBackup(const Name& target, const Name& id, File& earlier,
                  const std::function<SystemError(const Name& path)>& announce, const std::vector<Name>& named);
// Whether a name in the state folder is one of its backups.
bool IsBackupName(const Name& entry);
// The system's error when the backup cannot be removed.
SystemError RemoveBackup(const Backup& backup);
// After a successful save over the file: the backups that earlier saves over it left, except
// those whose file id is among what `recorded` gives (the backups that records of interrupted
// saves name); it is asked only where such a backup is found, which is seldom.
void RemoveLeftoverBackups(const Name& target, const Name& id, const std::function<std::vector<Name>()>& recorded);

}  // namespace FileParts
}  // namespace Platform
