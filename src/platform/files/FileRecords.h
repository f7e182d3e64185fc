// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Private to the saving code: the record that a save in place leaves in the state folder
// while it overwrites the file, so that a later start learns of a save that did not end.

#include "platform/files/FileHandle.h"

namespace Platform {
namespace FileParts {

class Record {
public:
  // Writes and flushes the record of a save of `bytes` over target (file id `id`, earlier
  // content of earlierSize bytes with the SHA-256 earlierHash) whose backup is to be made at
  // backup, and holds it locked (a start meanwhile does not take it for interrupted). Called
  // again with another backup name, it writes the record anew. Raises EInOutError when the
  // state folder cannot be used.
  SystemError Make(const Name& target, const Name& id, qint64 earlierSize, const QByteArray& earlierHash,
                   const QByteArray& bytes, const Name& backup);
  // The backup is made and flushed: its identity is added, before anything of the file is touched.
  SystemError Confirm(const Name& backupId);
  // The save ended: the file holds the new content or its earlier one again.
  void Remove();

private:
  File file_;
  Name path_;
  QByteArray text_;
};

// The names of the backups that records name (kept ones too), which no new backup takes, so
// that a record never names another backup than its own.
std::vector<Name> RecordedBackupNames();
// The file ids of the backups that records name, which no later save removes.
std::vector<Name> RecordedBackups();

}  // namespace FileParts
}  // namespace Platform
