// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Private to the saving code: the text of a record of a save in place, written and read apart
// from any file, so that what a record says is decided by its bytes alone.

#include "platform/files/FileNames.h"

namespace Platform {
namespace FileParts {

// What a record says of its save.
struct Contents {
  Name file, backup;
  Name id, backupId;  // empty in a record of the first version, which knew no identities
  qint64 earlierSize = -1, newSize = -1, made = 0;
  QByteArray earlierHash, newHash;
  bool first = false;
  // The backup was made whole before the file was touched (always so in the first version).
  bool Confirmed() const { return first || !backupId.isEmpty(); }
};

// The text of a record as a save writes it before its backup is made, with the backup's
// identity line after it when c has one.
QByteArray RecordText(const Contents& c);
// The line added once the backup is made and flushed.
QByteArray ConfirmationLine(const Name& backupId);
// Reads a record's text; false when it is none or lacks a field that its version needs. A
// line without its line feed was cut short by a kill and counts for nothing, and so does a
// field whose value is malformed.
bool Parse(const QByteArray& text, Contents& c);

}  // namespace FileParts
}  // namespace Platform
