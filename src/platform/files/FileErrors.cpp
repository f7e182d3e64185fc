// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The wording of file errors. On Linux each errno that saving can meet becomes the Windows
// error of the same meaning (the README lists the table); one without a counterpart is shown
// by its own name ("I/O error EINTR"), never by a number that Windows reads otherwise.

#include "platform/files/FileErrors.h"
#include "platform/files/Files.h"

#include <cerrno>
#include <cstring>

namespace Platform {

namespace {
#ifdef Q_OS_UNIX
struct Counterpart {
  int error, code;
};
constexpr Counterpart Counterparts[] = {
    {ENOENT, 2},       // ERROR_FILE_NOT_FOUND (a missing folder while creating: 3, below)
    {ENOTDIR, 3},      // ERROR_PATH_NOT_FOUND: a part of the path is no folder
    {EMFILE, 4},       // ERROR_TOO_MANY_OPEN_FILES
    {ENFILE, 4},       //
    {EACCES, 5},       // ERROR_ACCESS_DENIED
    {EPERM, 5},        //
    {EISDIR, 5},       // Windows refuses to open a folder as a file with access denied
    {EBADF, 6},        // ERROR_INVALID_HANDLE
    {ENOMEM, 8},       // ERROR_NOT_ENOUGH_MEMORY
    {EXDEV, 17},       // ERROR_NOT_SAME_DEVICE
    {EROFS, 19},       // ERROR_WRITE_PROTECT
    {ENOMEDIUM, 21},   // ERROR_NOT_READY
    {ETXTBSY, 32},     // ERROR_SHARING_VIOLATION: in use by another program
    {EAGAIN, 32},      // a lease or mandatory lock held by another program
    {EOPNOTSUPP, 50},  // ERROR_NOT_SUPPORTED
    {ENODEV, 55},      // ERROR_DEV_NOT_EXIST
    {ENXIO, 55},       //
    {EREMOTEIO, 59},   // ERROR_UNEXP_NET_ERR
    {ESTALE, 64},      // ERROR_NETNAME_DELETED: the network file went away
    {ENOTCONN, 64},    //
    {ECONNRESET, 64},  //
    {ECONNABORTED, 64},
    {ENETDOWN, 64},
    {ENETUNREACH, 64},
    {ENETRESET, 64},
    {EHOSTDOWN, 64},
    {EHOSTUNREACH, 64},
    {ENOLINK, 64},
    {EEXIST, 80},         // ERROR_FILE_EXISTS
    {EINVAL, 123},        // ERROR_INVALID_NAME: a name this file system cannot hold
    {EILSEQ, 123},        //
    {EPIPE, 109},         // ERROR_BROKEN_PIPE
    {ENOSPC, 112},        // ERROR_DISK_FULL
    {ENOSYS, 120},        // ERROR_CALL_NOT_IMPLEMENTED
    {ETIMEDOUT, 121},     // ERROR_SEM_TIMEOUT
    {ENOTEMPTY, 145},     // ERROR_DIR_NOT_EMPTY
    {EBUSY, 170},         // ERROR_BUSY
    {ENAMETOOLONG, 206},  // ERROR_FILENAME_EXCED_RANGE
    {EFBIG, 223},         // ERROR_FILE_TOO_LARGE
    {EOVERFLOW, 223},     //
    {EIO, 1117},          // ERROR_IO_DEVICE
    {EMLINK, 1142},       // ERROR_TOO_MANY_LINKS
    {EDQUOT, 1295},       // ERROR_DISK_QUOTA_EXCEEDED
    {ELOOP, 1921},        // ERROR_CANT_RESOLVE_FILENAME: too many links in the path
};

// "EINTR" for EINTR; the number where the C library knows no name for it.
QString ErrnoName(int error) {
  if (const char* name = strerrorname_np(error))
    return QString::fromLatin1(name);
  return QStringLiteral("errno %1").arg(error);
}
#endif
}  // namespace

namespace FileParts {

#ifdef Q_OS_UNIX
EInOutError ErrorOf(SystemError error, bool creating) {
  if (creating && error == ENOENT)
    return EInOutError(InOutErrorText(PathNotFound), PathNotFound, error);  // a folder of the path is missing
  for (const Counterpart& c : Counterparts)
    if (c.error == error)
      return EInOutError(InOutErrorText(c.code), c.code, error);
  // No Windows error means this; its code is none of the platform's (they are positive).
  return EInOutError(QStringLiteral("I/O error %1").arg(ErrnoName(error)), -error, error);
}
#else
EInOutError ErrorOf(SystemError error, bool) { return EInOutError(InOutErrorText(int(error)), int(error)); }
#endif

void Raise(SystemError error, bool creating) { throw ErrorOf(error, creating); }
void RaiseCode(int code) { throw EInOutError(InOutErrorText(code), code); }

}  // namespace FileParts

QString FileErrorText(int systemError) {
#ifdef Q_OS_UNIX
  return FileParts::ErrorOf(systemError).Message;
#else
  // The C runtime's errno of a failed write, worded as the system's error of the same meaning.
  switch (systemError) {
  case EACCES:
    return InOutErrorText(FileParts::AccessDenied);
  case EBADF:
    return InOutErrorText(6);
  case EPIPE:
    return InOutErrorText(109);
  case ENOSPC:
    return InOutErrorText(112);
  default:
    return QStringLiteral("I/O error %1").arg(systemError);
  }
#endif
}

QString InOutErrorText(int code) {
  switch (code) {
  case FileParts::FileNotFound:
    return QStringLiteral("File not found");
  case FileParts::PathNotFound:
    return QStringLiteral("Invalid filename");
  case FileParts::TooManyOpenFiles:
    return QStringLiteral("Too many open files");
  case FileParts::AccessDenied:
    return QStringLiteral("File access denied");
  default:
    return QStringLiteral("I/O error %1").arg(code);
  }
}

}  // namespace Platform
