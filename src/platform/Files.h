#pragma once
// Writing a whole file at once: either the new content is in place, or the earlier file of
// that name is untouched and no partial file is left. Failures raise EInOutError worded as
// the platform words file errors.

#include <QByteArray>
#include <QString>

namespace Platform {

void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// "File not found", "Invalid filename", "Too many open files", "File access denied" for
// the platform's file errors 2 to 5, otherwise "I/O error N".
QString InOutErrorText(int code);

// Text in the Windows Cyrillic code page; EInOutError if Qt cannot encode it exactly.
QByteArray EncodeWindows1251(const QString& text);

}  // namespace Platform
