// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "platform/system/Console.h"

#include <algorithm>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace Platform {

bool WriteToConsole(std::FILE* stream, const QString& text, int& error) {
  error = 0;
#ifdef Q_OS_WIN
  const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
    return false;
  std::fflush(stream);
  // In pieces, which older consoles need, never between the halves of a surrogate pair.
  constexpr qsizetype Piece = 8192;
  for (qsizetype from = 0; from < text.size();) {
    qsizetype size = std::min(Piece, text.size() - from);
    if (from + size < text.size() && text.at(from + size - 1).isHighSurrogate())
      --size;
    DWORD written = 0;
    if (!WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(text.utf16() + from), DWORD(size), &written,
                       nullptr)) {
      error = int(GetLastError());
      return true;
    }
    from += size;
  }
  return true;
#else
  Q_UNUSED(stream);
  Q_UNUSED(text);
  return false;
#endif
}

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
