// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// A file held open by "another program" that shares it with nobody, as long as the object lives;
// a second name of a file.

#include <QString>

class HeldOpen {
public:
  explicit HeldOpen(const QString& path);
  ~HeldOpen();
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  bool ok() const;

private:
  void* handle_;
};

// A hard link: `second` becomes another name of the file at `path`.
bool MakeSecondName(const QString& path, const QString& second);
