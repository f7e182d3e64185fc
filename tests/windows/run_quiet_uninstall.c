// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
/* Runs the quiet uninstall of the program as a package manager does: the QuietUninstallString
   of its uninstall entry (the key named on the command line, under HKLM's Uninstall key) as the
   command line of a new process, waited for; its exit status is this program's. 255 when the
   entry or the process is missing. */
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR arguments, int show) {
  (void)instance, (void)previous, (void)show;
  wchar_t key[256] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
  if (lstrlenW(key) + lstrlenW(arguments) >= 256)
    return 255;
  lstrcatW(key, arguments);
  wchar_t command[4096];
  DWORD size = sizeof command;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, key, L"QuietUninstallString", RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, NULL,
                   command, &size) != ERROR_SUCCESS)
    return 255;
  STARTUPINFOW startup = {sizeof startup};
  PROCESS_INFORMATION process;
  if (!CreateProcessW(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
    return 255;
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 255;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  return (int)status;
}
