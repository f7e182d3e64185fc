// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "platform/widgets/Shell.h"

#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Language.h"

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

// Qt's own opener reports only whether xdg-open started, not whether it found a browser; run
// here, its exit status tells. It is waited for without blocking, as it may wait for the browser.
bool OpenWatched(const QUrl& url, const std::function<void()>& failed) {
#ifdef Q_OS_UNIX
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (!Opener() && !opener.isEmpty() && failed) {
    auto* run = new QProcess(QCoreApplication::instance());
    QObject::connect(run, &QProcess::finished, run, [run, failed](int code, QProcess::ExitStatus status) {
      run->deleteLater();
      if (status != QProcess::NormalExit || code != 0)
        failed();
    });
    QObject::connect(run, &QProcess::errorOccurred, run, [run, failed](QProcess::ProcessError error) {
      if (error == QProcess::FailedToStart) {
        run->deleteLater();
        failed();
      }
    });
    run->setStandardOutputFile(QProcess::nullDevice());
    run->setStandardErrorFile(QProcess::nullDevice());
    run->start(opener, {url.toString(QUrl::FullyEncoded)});
    return true;
  }
#else
  Q_UNUSED(failed);
#endif
  return Open(url);
}
}  // namespace

void SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }
void SetProgramStarter(ProgramStarter s) { Starter() = std::move(s); }

void OpenAddress(const QUrl& address, std::function<void()> failed) {
  const QString scheme = address.scheme().toLower();
  if (address.isValid() && (scheme == u"http" || scheme == u"https") && !OpenWatched(address, failed) && failed)
    failed();
}

QString HelpPage() {
  // The page in the interface's language: the Russian one, or the English one beside it.
  const QString page = Language() == TLanguage::English ? QStringLiteral("help/index.en.html")
                                                        : QStringLiteral("help/index.html");
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(page);
  if (QFileInfo::exists(beside))
    return beside;
  const QString installed =
      QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("selvarin/") + page);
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
  // Told like a web address that cannot be opened: the user pressed F1 and would otherwise
  // see nothing happen.
  const auto failed = [](const QString& help) {
    ShowMessage(QCoreApplication::translate("Platform", "Не удалось открыть справку ") + QDir::toNativeSeparators(help));
  };
#ifdef Q_OS_WIN
  // The viewer by its full path in the Windows folder, never through the search path.
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemWindowsDirectoryW(folder, MAX_PATH);
  const QString windows = length > 0 && length < MAX_PATH ? QString::fromWCharArray(folder, int(length))
                                                          : QStringLiteral("C:\\Windows");
  const QString viewer = QDir::toNativeSeparators(QDir(windows).filePath(QStringLiteral("hh.exe")));
  // help.chm holds both pages; the English one is opened by its name inside it.
  const QStringList arguments{Language() == TLanguage::English ? CompiledHelpFile() + QStringLiteral("::/index.en.html")
                                                               : CompiledHelpFile()};
  if (!(Starter() ? Starter()(viewer, arguments) : QProcess::startDetached(viewer, arguments)))
    failed(CompiledHelpFile());
#else
  const QString page = HelpPage();
  if (!OpenWatched(QUrl::fromLocalFile(page), [page, failed] { failed(page); }))
    failed(page);
#endif
}

}  // namespace Platform
