// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Writing the results file. Failures raise EInOutError worded as the platform words file
// errors.

#include <QByteArray>
#include <QString>

namespace Platform {

// Replaces the content of the file at path with bytes, so that whatever happens (a failure,
// a crash, the program killed) the earlier content or the new one is whole. A new name, or a
// file that a renamed new file would copy exactly (one link, owner, group, mode, no access
// list, writable folder), is written beside it, flushed and renamed over it, the folder
// flushed after. Any other regular file is written in place, keeping what it is, after its
// earlier content went to a flushed backup (".<name>.selvarin-backup" beside it, or in a
// private folder of the temporary space), which a failure writes back. A link is followed and
// kept. A folder, device, named pipe or socket is refused and left as it is, and so is a name
// that cannot be turned back into the bytes of the file it was read from. Failures raise
// EInOutError with the text of the Windows error of the same meaning.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// "File not found", "Invalid filename", "Too many open files", "File access denied" for
// the platform's file errors 2 to 5, otherwise "I/O error N".
QString InOutErrorText(int code);

// Text in the Windows Cyrillic code page; EInOutError if Qt cannot encode it exactly.
QByteArray EncodeWindows1251(const QString& text);

}  // namespace Platform
