// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Private to the saving code: names as the system spells them (raw bytes on Linux, text on
// Windows), so that the file named is the file written, and the folder operations on them.

#include "platform/files/FileErrors.h"
#include "platform/files/Files.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace Platform {
namespace FileParts {

using Name = SystemFileName;

Name NameOf(const char* ascii);
Name NameOf(const QString& text);  // as the system spells a text
#ifdef Q_OS_WIN
std::wstring Wide(const Name& path);
#endif

Name Join(const Name& folder, const Name& entry);
Name FolderOf(const Name& path);  // of an absolute path
Name EntryOf(const Name& path);
Name Absolute(const Name& path);
// The entries of a folder (files, links and others), "." and ".." aside.
std::vector<Name> FolderEntries(const Name& folder);

// Eight hexadecimal digits of the SHA-256 of the bytes: the same on every run and machine.
Name ShortHash(const QByteArray& bytes);
// name with prefix and suffix around it, shortened where the whole would not fit in a folder
// entry: then a part of the name and a hash of all of it, so that two long names keep apart.
Name FittingName(const Name& prefix, const Name& name, const Name& suffix);

// Removes a file that this program left, never following a link and, on Unix, only a file
// of this user; the system's error when one that is there cannot be removed.
SystemError RemoveOwnFile(const Name& path);
bool Exists(const Name& path);  // without following a link
// Makes a rename or a removal in the folder last across a crash (a rename on Windows is
// written through by MoveFileEx itself).
SystemError SyncFolder(const Name& folder);

#ifdef Q_OS_UNIX
// open() again while a signal interrupts it.
int OpenRetrying(const char* path, int flags, int mode = 0);
// After a call that a signal interrupted and that was made again: whether the name now
// holds the open file, so that a first call which did its work counts as done.
bool NamesFile(const char* path, int fd);
#endif

}  // namespace FileParts
}  // namespace Platform
