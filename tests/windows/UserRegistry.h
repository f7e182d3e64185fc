// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Keys of the user's registry (HKEY_CURRENT_USER), looked at without making them.

// Whether the key exists and, in *empty, whether it holds no subkey and no value.
bool UserKeyExists(const wchar_t* path, bool* empty = nullptr);
// Takes the key away if it holds nothing.
void DeleteEmptyUserKey(const wchar_t* path);
