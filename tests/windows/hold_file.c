// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
/* Stands in for another program that has a file open and shares it with nobody (a help viewer
   on help.chm): opens the file named on its command line, writes a file named after itself
   with ".held" added once it holds it, and keeps it open until it is ended. */
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR arguments, int show) {
  (void)instance, (void)previous, (void)show;
  if (arguments[0] == L'"') {  /* one name, in quotes where it holds a space */
    ++arguments;
    for (wchar_t* c = arguments; *c; ++c)
      if (*c == L'"')
        *c = 0;
  }
  HANDLE file = CreateFileW(arguments, GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE)
    return 1;
  wchar_t marker[MAX_PATH + 8];
  const DWORD length = GetModuleFileNameW(NULL, marker, MAX_PATH);
  if (length == 0 || length >= MAX_PATH)
    return 1;
  lstrcatW(marker, L".held");
  HANDLE held = CreateFileW(marker, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (held == INVALID_HANDLE_VALUE)
    return 1;
  CloseHandle(held);
  Sleep(INFINITE);
  return 0;
}
