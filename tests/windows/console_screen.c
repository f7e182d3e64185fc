// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
/* Runs a console program in a console of its own, as from a cmd window, and writes to its own
   standard output, as UTF-8, what the console then shows: the screen buffer's lines up to the
   cursor, without their trailing blanks. The console's code page is the OEM one (866 in a
   Russian system), which shows no Windows-1251 text as it is. Its exit status is the program's.
     console_screen PROGRAM [ARGUMENTS...]   (the rest of its command line, as written) */
#include <windows.h>

static const wchar_t* AfterFirstArgument(const wchar_t* line) {
  int quoted = 0;
  for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
    if (*line == L'"')
      quoted = !quoted;
  while (*line == L' ' || *line == L'\t')
    ++line;
  return line;
}

static HANDLE Open(const wchar_t* name) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     OPEN_EXISTING, 0, NULL);
}

int wmain(void) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  HANDLE screen = Open(L"CONOUT$");
  if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &info)) {
    FreeConsole();  /* none of its own: one made */
    if (!AllocConsole())
      return 120;
    screen = Open(L"CONOUT$");
  }
  const HANDLE keyboard = Open(L"CONIN$");
  if (screen == INVALID_HANDLE_VALUE || keyboard == INVALID_HANDLE_VALUE)
    return 121;
  SetConsoleOutputCP(GetOEMCP());
  STARTUPINFOW start;
  ZeroMemory(&start, sizeof start);
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = keyboard;
  start.hStdOutput = screen;
  start.hStdError = screen;
  PROCESS_INFORMATION child;
  wchar_t* command = (wchar_t*)AfterFirstArgument(GetCommandLineW());
  if (!CreateProcessW(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &start, &child))
    return 122;
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 123;
  GetExitCodeProcess(child.hProcess, &status);
  if (!GetConsoleScreenBufferInfo(screen, &info))
    return 124;
  const SHORT width = info.dwSize.X;
  wchar_t* row = HeapAlloc(GetProcessHeap(), 0, (SIZE_T)width * sizeof(wchar_t));
  char* bytes = HeapAlloc(GetProcessHeap(), 0, (SIZE_T)width * 4 + 1);
  if (!row || !bytes)
    return 125;
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD read = 0;
    const COORD at = {0, y};
    if (!ReadConsoleOutputCharacterW(screen, row, (DWORD)width, at, &read))
      return 126;
    while (read > 0 && row[read - 1] == L' ')
      --read;
    int size = read ? WideCharToMultiByte(CP_UTF8, 0, row, (int)read, bytes, width * 4, NULL, NULL) : 0;
    bytes[size++] = '\n';
    DWORD written = 0;
    if (!WriteFile(out, bytes, (DWORD)size, &written, NULL))
      return 127;
  }
  return (int)status;
}
