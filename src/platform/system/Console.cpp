// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "platform/system/Console.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace Platform {

QByteArray ConsoleText(const QString& text) {
#ifdef Q_OS_WIN
  if (text.isEmpty())
    return {};
  const UINT console = GetConsoleOutputCP();
  const UINT codePage = console ? console : GetACP();
  const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
  const int size = WideCharToMultiByte(codePage, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
  QByteArray bytes(size, Qt::Uninitialized);
  if (size > 0 &&
      WideCharToMultiByte(codePage, 0, wide, int(text.size()), bytes.data(), size, nullptr, nullptr) == size)
    return bytes;
  return text.toUtf8();  // a code page the system cannot convert to: the text as it is
#else
  return text.toUtf8();
#endif
}

}  // namespace Platform
