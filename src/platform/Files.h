// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Reading a problem file and writing the results file. Failures raise EInOutError worded as
// the platform words file errors.

#include <QByteArray>
#include <QString>

namespace Platform {

// Replaces the content of the file at path with bytes. A new name, or a file that a renamed
// new file would copy exactly (one link, owner, group, mode, no access list, writable folder),
// is written beside it and renamed over it, so that a failure leaves the earlier file whole.
// Any other regular file is written in place, keeping what it is. A link is followed and
// kept. A folder, device, named pipe or socket is refused and left as it is.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The whole content of the file at path, read to its end (a named pipe too), at most maxSize
// bytes; EInOutError worded as above when it cannot be opened or read, or is larger.
QByteArray ReadWholeFile(const QString& path, qsizetype maxSize);

// "File not found", "Invalid filename", "Too many open files", "File access denied" for
// the platform's file errors 2 to 5, otherwise "I/O error N".
QString InOutErrorText(int code);

// The platform's file error for a system error number (errno) of a failed read or write.
int FileErrorCode(int systemError);

}  // namespace Platform
