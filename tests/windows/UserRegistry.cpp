// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "UserRegistry.h"

#include <windows.h>

bool UserKeyExists(const wchar_t* path, bool* empty) {
  HKEY key = nullptr;
  // A key that can't be opened gives false and leaves *empty untouched.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  DWORD subkeys = 0, values = 0;
  const LONG queried = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                                        nullptr, nullptr, nullptr, nullptr);
  RegCloseKey(key);
  // A failed query counts as not empty, so DeleteEmptyUserKey leaves that key alone.
  if (empty)
    *empty = queried == ERROR_SUCCESS && subkeys == 0 && values == 0;
  return true;
}

void DeleteEmptyUserKey(const wchar_t* path) {
  bool empty = false;
  // RegDeleteKeyW refuses a key with subkeys but would delete one with values, hence the check
  // first.
  if (UserKeyExists(path, &empty) && empty)
    RegDeleteKeyW(HKEY_CURRENT_USER, path);
}
