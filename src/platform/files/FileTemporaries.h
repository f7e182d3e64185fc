// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Private to the saving code: the temporary files of a save beside its file, and the
// user's state folder for backups and records, and the private folders of earlier versions.

#include "platform/files/FileNames.h"

namespace Platform {
namespace FileParts {

// ".selvarin-save-<host>-<pid>-<six letters>", <host> a hash of the machine's name.
Name TemporaryName();
// Removes the temporary files that saves of this machine killed earlier left in the folder.
void RemoveStaleTemporaries(const Name& folder);

// The user's state folder for the records of saves in place and the backups that cannot lie
// beside their file: "$XDG_STATE_HOME/selvarin", else "~/.local/state/selvarin" (made 0700
// and only this user's), "%LOCALAPPDATA%\Selvarin" on Windows. With `make` it is made, and a
// folder that cannot be used raises EInOutError saying which and why; without, it is empty
// when missing or not the user's alone.
Name StateFolder(bool make);
// Removes the state folder once it holds nothing, so that it exists only while a save in
// place runs or left something.
void RemoveStateFolderIfEmpty();

// The temporary spaces that may hold the private folder of earlier versions, those on the file system of `file`
// first (a backup there lasts as the file does; a memory file system would not); without a
// file, every one.
std::vector<Name> TemporarySpaces(const Name& file = {});
// The private folder "selvarin-backups-<user id>" of a space, where earlier versions kept
// their records and backups; empty when it is missing or is not this user's alone.
Name PrivateFolder(const Name& space);

}  // namespace FileParts
}  // namespace Platform
