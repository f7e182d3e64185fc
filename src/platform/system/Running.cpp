// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "platform/system/Running.h"

#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace Platform {

void MarkRunning() {
#ifdef _WIN32
  // The handles stay open for the life of the process; the system closes them at its end.
  // The global name may be refused (a restricted session): the session's one is enough there.
  for (const wchar_t* space : {L"Local\\", L"Global\\"})
    CreateMutexW(nullptr, FALSE, (std::wstring(space) + RunningMutexName).c_str());
#endif
}

int TakeWindowPlace() {
#ifdef _WIN32
  constexpr int Places = 8;  // then from the first again, as the system's cascade starts over
  for (int place = 0; place < Places; ++place) {
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, (L"Local\\SelvarinWindows" + std::to_wstring(place)).c_str());
    if (mutex && GetLastError() != ERROR_ALREADY_EXISTS)
      return place;  // held until the process ends
    if (mutex)
      CloseHandle(mutex);
  }
#endif
  return 0;
}

}  // namespace Platform
