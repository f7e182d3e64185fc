#include "Files.h"

#include "SysUtils.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Platform {

namespace {
constexpr int FileNotFound = 2, InvalidFilename = 3, TooManyOpenFiles = 4, AccessDenied = 5;

[[noreturn]] void RaiseInOut(int code) { throw EInOutError(InOutErrorText(code), code); }

// The platform error for a system errno from creating or writing a file.
int InOutErrorCode(int systemError) {
  switch (systemError) {
  case ENOENT:  // a folder of the path is missing: the path cannot be found
  case ENOTDIR:
  case ENAMETOOLONG:
  case EINVAL:
    return InvalidFilename;
  case EMFILE:
  case ENFILE:
    return TooManyOpenFiles;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR:
  case ETXTBSY:
    return AccessDenied;
  default:
    return systemError;
  }
}

[[noreturn]] void RaiseFromErrno(int systemError) { RaiseInOut(InOutErrorCode(systemError)); }
}  // namespace

QString InOutErrorText(int code) {
  switch (code) {
  case FileNotFound:
    return QStringLiteral("File not found");
  case InvalidFilename:
    return QStringLiteral("Invalid filename");
  case TooManyOpenFiles:
    return QStringLiteral("Too many open files");
  case AccessDenied:
    return QStringLiteral("File access denied");
  default:
    return QStringLiteral("I/O error %1").arg(code);
  }
}


void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  const QFileInfo info(path);
  if (path.isEmpty())
    RaiseInOut(InvalidFilename);
  // A folder of that name, or a read-only file, is refused as the platform refuses it.
  if (info.isDir() || (info.exists() && !info.isWritable()))
    RaiseInOut(AccessDenied);
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    RaiseFromErrno(errno ? errno : EACCES);
  errno = 0;
  if (file.write(bytes) != bytes.size()) {
    const int error = errno ? errno : EIO;
    file.cancelWriting();
    RaiseFromErrno(error);
  }
  errno = 0;
  if (!file.commit())
    RaiseFromErrno(errno ? errno : EIO);
}

QByteArray EncodeWindows1251(const QString& text) {
  // A broken surrogate has no code either; an encoder would silently drop it.
  if (!QStringView(text).isValidUtf16())
    throw EInOutError(QStringLiteral("The text cannot be written in the Windows-1251 encoding"), 0);
  QStringEncoder encoder("windows-1251");
  if (!encoder.isValid()) {
#ifdef Q_OS_WIN
    // A Qt without ICU has no Windows-1251 encoder: the system's own conversion, with no
    // best-fit substitutes, and a refusal where it had to put in its default character.
    if (text.isEmpty())
      return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int length = int(text.size());
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, nullptr, &usedDefault);
    QByteArray bytes(size > 0 ? size : 0, Qt::Uninitialized);
    if (size <= 0 || usedDefault ||
        WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide, length, bytes.data(), size, nullptr, &usedDefault) !=
            size ||
        usedDefault)
      throw EInOutError(QStringLiteral("The text cannot be written in the Windows-1251 encoding"), 0);
    return bytes;
#else
    throw EInOutError(QStringLiteral("The Windows-1251 encoding is not available"), 0);
#endif
  }
  QByteArray bytes = encoder.encode(text);
  if (encoder.hasError())
    throw EInOutError(QStringLiteral("The text cannot be written in the Windows-1251 encoding"), 0);
  return bytes;
}

}  // namespace Platform
