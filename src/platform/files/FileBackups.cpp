// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Backups of a file written in place. Beside the file: ".<name>.selvarin-backup" (a second
// one, while an earlier backup is still there, "-2" and so on), mode 0600. Where the folder
// takes no new file: in the user's state folder, "<name>.<file id>.selvarin-backup", the file
// id telling files of one name in different folders apart (earlier versions put these in the
// private folder "selvarin-backups-<user id>" of the temporary space, which is still tidied).
// A backup that a record of an interrupted save names stays.

#include "platform/files/FileBackups.h"

#include "platform/files/FileTemporaries.h"

#include <QDir>
#include <algorithm>
#include <optional>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Platform {
namespace FileParts {

namespace {
const char BackupSuffix[] = ".selvarin-backup";

Name NextName(const Name& base, int k) { return k == 1 ? base : base + NameOf("-") + NameOf(QByteArray::number(k).constData()); }

bool IsBackupOf(const Name& entry, const Name& base) {
  if (entry == base)
    return true;
  if (!entry.startsWith(base + NameOf("-")))
    return false;
  bool number = false;
  return entry.mid(base.size() + 1).toInt(&number) > 1 && number;
}

Name BesideName(const Name& name) { return FittingName(NameOf("."), name, NameOf(BackupSuffix)); }
Name PrivateName(const Name& name, const Name& id) { return FittingName({}, name, NameOf(".") + id + NameOf(BackupSuffix)); }

void RemoveFolderIfEmpty(const Name& folder) {
#ifdef Q_OS_UNIX
  rmdir(folder.constData());
#else
  RemoveDirectoryW(Wide(folder).c_str());
#endif
}
}  // namespace

Name FileId(const Name& path) {
#ifdef Q_OS_UNIX
  struct stat st;
  if (stat(path.constData(), &st) != 0)
    return "0-0";
  return QByteArray::number(quint64(st.st_dev), 16) + '-' + QByteArray::number(quint64(st.st_ino));
#else
  HANDLE h = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
  if (h != INVALID_HANDLE_VALUE)
    CloseHandle(h);
  if (!ok)
    return QStringLiteral("0-0");
  return QStringLiteral("%1-%2%3")
      .arg(info.dwVolumeSerialNumber, 0, 16)
      .arg(info.nFileIndexHigh, 8, 16, QLatin1Char('0'))
      .arg(info.nFileIndexLow, 8, 16, QLatin1Char('0'));
#endif
}

bool IsBackupName(const Name& entry) {
  const qsizetype at = entry.lastIndexOf(NameOf(BackupSuffix));
  return at > 0 && IsBackupOf(entry.mid(at), NameOf(BackupSuffix));
}

Backup MakeBackup(const Name& target, const Name& id, File& earlier,
                  const std::function<SystemError(const Name& path)>& announce, const std::vector<Name>& named) {
  const Name folder = FolderOf(target), name = EntryOf(target);
  SystemError first = 0, telling = 0;
  for (const bool isPrivate : {false, true}) {
    const Name where = isPrivate ? StateFolder(true) : folder;
    const Name base = isPrivate ? PrivateName(name, id) : BesideName(name);
    for (int k = 1; k < 100; ++k) {
      const Name path = Join(where, NextName(base, k));
      if (Exists(path) || std::find(named.begin(), named.end(), path) != named.end())
        continue;  // a backup that an earlier save left, or its name: it stays until it may go
      if (const SystemError error = announce(path))
        Raise(error);
      auto backup = std::make_unique<File>();
      SystemError error = backup->CreateNew(path);
#ifdef Q_OS_UNIX
      if (error == EEXIST)
#else
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
#endif
        continue;  // a backup that an earlier save left: it stays until it may go
      const bool made = !error;
      if (made && !(error = backup->CopyFrom(earlier)) && !(error = backup->Sync()) && !(error = SyncFolder(where)))
        return {path, isPrivate ? where : Name(), std::move(backup)};
      backup->Close();
      if (made)
        RemoveOwnFile(path);  // the partial backup goes; the file is untouched
      if (!first)
        first = error;
#ifdef Q_OS_UNIX
      // A full disk or a failing device says more than the refusal of a folder.
      if (error != EACCES && error != EPERM && error != EROFS && !telling)
        telling = error;
#else
      if (error != ERROR_ACCESS_DENIED && error != ERROR_WRITE_PROTECT && !telling)
        telling = error;
#endif
      break;
    }
  }
  if (!telling && !first)
    RaiseCode(AccessDenied);  // no place at all took a new file
  Raise(telling ? telling : first);
}

SystemError RemoveBackup(const Backup& backup) {
  backup.file->Close();
  return RemoveOwnFile(backup.path);
}

void RemoveLeftoverBackups(const Name& target, const Name& id, const std::function<std::vector<Name>()>& recorded) {
  std::optional<std::vector<Name>> kept;
  const auto remove = [&](const Name& path) {
    if (!kept)
      kept = recorded();
    if (std::find(kept->begin(), kept->end(), FileId(path)) == kept->end())
      RemoveOwnFile(path);
  };
  const Name folder = FolderOf(target), besides = BesideName(EntryOf(target));
  for (const Name& entry : FolderEntries(folder))
    if (IsBackupOf(entry, besides))
      remove(Join(folder, entry));
  const Name ours = PrivateName(EntryOf(target), id);
  std::vector<Name> folders{StateFolder(false)};
  for (const Name& space : TemporarySpaces(target))
    folders.push_back(PrivateFolder(space));
  for (const Name& where : folders) {
    if (where.isEmpty())
      continue;
    for (const Name& entry : FolderEntries(where))
      if (IsBackupOf(entry, ours))
        remove(Join(where, entry));
    RemoveFolderIfEmpty(where);
  }
}

}  // namespace FileParts
}  // namespace Platform
