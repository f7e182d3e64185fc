// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Private to the saving code: the atomic road on Windows, a new file moved over the old.

#include "platform/files/FileNames.h"

#ifdef Q_OS_WIN
namespace Platform {
namespace FileParts {

// Writes a new file beside the target, flushes it and moves it over the target (written
// through). Returns false, with nothing changed, when the folder takes no new file and the
// target exists, so that the caller writes in place.
bool WriteByMove(const Name& target, const QByteArray& bytes, bool exists);
// How many names the file has (1 when it cannot be looked at).
int LinkCount(const Name& path);
// The volume and file index of the file; false when it cannot be opened.
bool FileIndex(const Name& path, quint64& volume, quint64& index);

}  // namespace FileParts
}  // namespace Platform
#endif
