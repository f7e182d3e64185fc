// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/Modules.h"

#include <QFileInfo>
#include <QLibrary>

QFunctionPointer ModuleEntry(const char* name, const char* entry, QString& error) {
  // The program's own file, links resolved, as the package installs the modules relative to it.
  const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  QLibrary module(QFileInfo(program).path() + QStringLiteral("/" SELVARIN_MODULE_FOLDER "/") +
                  QString::fromLatin1(name) + QStringLiteral(".so"));
  const QFunctionPointer function = module.resolve(entry);
  if (!function)
    error = module.errorString();
  return function;
}
