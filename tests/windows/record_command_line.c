// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
/* Stands in for a program the tested program starts: writes its own command line, as UTF-16,
   to a file named after itself with ".txt" added, and ends. */
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR arguments, int show) {
  (void)instance, (void)previous, (void)arguments, (void)show;
  wchar_t path[MAX_PATH + 4];
  const DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH)
    return 1;
  lstrcatW(path, L".txt");
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE)
    return 1;
  const wchar_t* line = GetCommandLineW();
  DWORD written = 0;
  const BOOL ok = WriteFile(file, line, (DWORD)(lstrlenW(line) * sizeof(wchar_t)), &written, NULL);
  CloseHandle(file);
  return ok ? 0 : 1;
}
