// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "HeldOpen.h"

#include <QDir>

#include <windows.h>

// Share mode 0 makes other opens for reading or writing fail while the handle lives; a missing
// file is not created and leaves ok() false.
HeldOpen::HeldOpen(const QString& path)
    : handle_(CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                          GENERIC_READ | GENERIC_WRITE, 0 /* no sharing */, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {}

HeldOpen::~HeldOpen() {
  if (ok())
    CloseHandle(handle_);
}

// CreateFileW reports failure with INVALID_HANDLE_VALUE, not null.
bool HeldOpen::ok() const { return handle_ != INVALID_HANDLE_VALUE; }

bool MakeSecondName(const QString& path, const QString& second) {
  // CreateHardLinkW takes the new name first, so the arguments swap; it fails if `second` already
  // exists.
  return CreateHardLinkW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(second).utf16()),
                         reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), nullptr);
}
