// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/CommandLineSave.h"

#include "app/CommandLineWords.h"
#include "platform/system/SysUtils.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

bool IsFolder(const Platform::SystemFileName& path) {
#ifdef Q_OS_WIN
  const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
#else
  struct stat st;
  return stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
#endif
}

}  // namespace

int WriteFileCarefully(const QString& name, const Platform::SystemFileName& file, const QByteArray& bytes) {
  try {
    Platform::WriteFileAtomically(file, bytes);
  } catch (const Platform::EWrittenNotFlushed& e) {
    // The file is there; only the system's confirmation that it is on the disk is not.
    PrintError(QStringLiteral("%1: %2").arg(name, e.Message));
    return ExitDone;
  } catch (const Platform::EEarlierContentKept& e) {
    // The file may be torn: where its earlier content is matters as much as the fault.
    PrintError(QStringLiteral("%1: %2; %3").arg(name, SystemWords(e.SystemError, e.ErrorCode, e.Message), e.Note()));
    return ExitFile;
  } catch (const Platform::EInOutError& e) {
    const QString words = IsFolder(file) ? FolderWords() : SystemWords(e.SystemError, e.ErrorCode, e.Message);
    PrintError(QStringLiteral("%1: %2").arg(name, words));
    return ExitFile;
  }
  return ExitDone;
}

