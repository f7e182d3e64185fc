// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Private to the saving code: the system's error of a failed file operation turned into the
// platform's file error (the Windows error of the same meaning), so that a fault reads the
// same on both systems; an errno without a counterpart keeps its own name.

#include "platform/system/SysUtils.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Platform {
namespace FileParts {

// The context of the saving code's own words for the translation tools: they come in the
// interface's language; the file errors' texts above stay as the platform words them.
struct FileTexts {
  Q_DECLARE_TR_FUNCTIONS(FileTexts)
};

// The platform's file errors are the Windows error codes; these four have texts of their own.
constexpr int FileNotFound = 2, PathNotFound = 3, TooManyOpenFiles = 4, AccessDenied = 5;
constexpr int InvalidName = 123;  // ERROR_INVALID_NAME

#ifdef Q_OS_WIN
using SystemError = DWORD;  // the system's own error, which the platform's file errors are
#else
using SystemError = int;  // errno
#endif

// With `creating`, a missing entry of the path is a missing folder.
EInOutError ErrorOf(SystemError error, bool creating = false);
[[noreturn]] void Raise(SystemError error, bool creating = false);
[[noreturn]] void RaiseCode(int code);

}  // namespace FileParts
}  // namespace Platform
