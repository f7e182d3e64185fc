// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/Modules.h"

#include <QFileInfo>
#include <QLibrary>

#if defined(__has_feature)
#define SELVARIN_HAS_ADDRESS_SANITIZER __has_feature(address_sanitizer)
#else
#define SELVARIN_HAS_ADDRESS_SANITIZER 0
#endif

QFunctionPointer ModuleEntry(const char* name, const char* entry, QString& error) {
  // The program's own file, links resolved, as the package installs the modules relative to it.
  const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  QLibrary module(QFileInfo(program).path() + QStringLiteral("/" SELVARIN_MODULE_FOLDER "/") +
                  QString::fromLatin1(name) + QStringLiteral(".so"));
  // A module's libraries (Qt Gui and Widgets, theirs) look up their symbols in their own scope
  // first: otherwise each of their 20,000 lookups would first search the program's 18 libraries
  // and miss there. The sanitizers' runtime must see every call and refuses it.
#if !defined(__SANITIZE_ADDRESS__) && !SELVARIN_HAS_ADDRESS_SANITIZER
  module.setLoadHints(QLibrary::DeepBindHint);
#endif
  const QFunctionPointer function = module.resolve(entry);
  if (!function)
    error = module.errorString();
  return function;
}
