// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Reading a problem file and writing the results file. Failures raise EInOutError worded as
// the platform words file errors.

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

// The whole content of the file at path, read to its end (a named pipe too), at most maxSize
// bytes; EInOutError worded as above when it cannot be opened or read, or is larger.
QByteArray ReadWholeFile(const QString& path, qsizetype maxSize);

// "File not found", "Invalid filename", "Too many open files", "File access denied" for
// the platform's file errors 2 to 5, otherwise "I/O error N".
QString InOutErrorText(int code);

// The file error text for a system error number (errno) of a failed read or write, worded as
// saving words the same fault.
QString FileErrorText(int systemError);

}  // namespace Platform
