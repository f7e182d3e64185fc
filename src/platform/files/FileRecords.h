// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Private to the saving code: the record that a save in place leaves in the private folder
// while it overwrites the file, so that a later start learns of a save that did not end.

#include "platform/files/FileHandle.h"

namespace Platform {
namespace FileParts {

class Record {
public:
  // Writes and flushes the record of a save of `bytes` over target whose earlier content is
  // in backup, and holds it locked (a start meanwhile does not take it for interrupted).
  SystemError Make(const Name& target, const Name& backup, const QByteArray& bytes);
  // The save ended: the file holds the new content or its earlier one again.
  void Remove();

private:
  File file_;
  Name path_;
};

// The file ids of the backups that records name, which no later save removes.
std::vector<Name> RecordedBackups();

}  // namespace FileParts
}  // namespace Platform
