// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Private to the saving code: the atomic road on Linux, a new file renamed over the old.

#include "platform/files/FileNames.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>

namespace Platform {
namespace FileParts {

// Writes a new file beside the target and renames it over the target, or with `onlyNew`
// puts it where nothing is. With `keep` (the target's status), the new file first takes the
// target's owner, group and mode; if it cannot, or the folder takes no new file, nothing is
// renamed and false is returned, so that the caller writes in place. Raises
// EWrittenNotFlushed when only the flush of the folder after the rename failed.
bool WriteByRename(const Name& target, const QByteArray& bytes, const struct stat* keep, bool onlyNew = false);
// Whether the file carries extended attributes that a new file of the folder would lack: an
// access list or a user's own attributes (the security labels a new file gets do not count).
bool HasOwnAttributes(const Name& path);

}  // namespace FileParts
}  // namespace Platform
#endif
