// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "platform/system/Wine.h"

#include <QtGlobal>
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace Platform {

// Probes ntdll once per process and keeps the answer; builds for other systems always return
// false.
bool RunsUnderWine() {
#ifdef Q_OS_WIN
  static const bool wine = [] {
    // Takes no reference on the module, so nothing needs freeing.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  }();
  return wine;
#else
  return false;
#endif
}

}  // namespace Platform
