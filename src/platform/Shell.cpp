// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "Shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Platform {

namespace {
UrlOpener& Opener() {
  static UrlOpener opener;
  return opener;
}
ProgramStarter& Starter() {
  static ProgramStarter starter;
  return starter;
}
bool Open(const QUrl& url) { return Opener() ? Opener()(url) : QDesktopServices::openUrl(url); }
}  // namespace

void SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }
void SetProgramStarter(ProgramStarter s) { Starter() = std::move(s); }

void OpenAddress(const QUrl& address) {
  const QString scheme = address.scheme().toLower();
  if (address.isValid() && (scheme == u"http" || scheme == u"https"))
    Open(address);
}

QString HelpPage() {
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help/index.html"));
  if (QFileInfo::exists(beside))
    return beside;
  const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                   QStringLiteral("selvarin/help/index.html"));
  return installed.isEmpty() ? beside : installed;
}

QString ExamplesFolder() {
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("examples"));
  if (QFileInfo(beside).isDir())
    return beside;
  return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("selvarin/examples"),
                                QStandardPaths::LocateDirectory);
}

QString CompiledHelpFile() {
  // Beside the program, by its full path: a name alone would open whatever file of that
  // name is in the current folder, and compiled help can run scripts.
  return QDir::toNativeSeparators(
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help.chm")));
}

void StartHelp() {
#ifdef Q_OS_WIN
  // The viewer by its full path in the Windows folder, never through the search path.
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemWindowsDirectoryW(folder, MAX_PATH);
  const QString windows = length > 0 && length < MAX_PATH ? QString::fromWCharArray(folder, int(length))
                                                          : QStringLiteral("C:\\Windows");
  const QString viewer = QDir::toNativeSeparators(QDir(windows).filePath(QStringLiteral("hh.exe")));
  const QStringList arguments{CompiledHelpFile()};
  if (Starter())
    Starter()(viewer, arguments);
  else
    QProcess::startDetached(viewer, arguments);
#else
  Open(QUrl::fromLocalFile(HelpPage()));
#endif
}

}  // namespace Platform
