// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Private to the saving code: the temporary files of a save beside its file, and the
// program's private folder in the temporary space for backups and records.

#include "platform/files/FileNames.h"

namespace Platform {
namespace FileParts {

// ".selvarin-save-<host>-<pid>-<six letters>", <host> a hash of the machine's name.
Name TemporaryName();
// Removes the temporary files that saves of this machine killed earlier left in the folder.
void RemoveStaleTemporaries(const Name& folder);

// The temporary spaces that may hold the private folder, those on the file system of `file`
// first (a backup there lasts as the file does; a memory file system would not); without a
// file, every one.
std::vector<Name> TemporarySpaces(const Name& file = {});
// The private folder "selvarin-backups-<user id>" of a space, made when `make`; empty when
// it is missing or is not this user's alone.
Name PrivateFolder(const Name& space, bool make);

}  // namespace FileParts
}  // namespace Platform
