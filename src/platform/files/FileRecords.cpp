// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Records of saves in place. Before anything of a file is copied or overwritten, a record goes
// to the user's state folder, "<name>.<eight letters>.selvarin-record", flushed with the folder,
// locked while the save runs, removed when the file holds the new content or its earlier one
// again. It names the file (its path and its device and inode) and the backup to come, with the
// length and SHA-256 of the earlier content and of the new one and the time it was made; once the
// backup is made and flushed, its device and inode are added. So a later start tells a torn file
// from one written whole, and gives back only the backup this program made, only into the file
// it was saving. A record the user chose to keep is renamed to ".selvarin-kept": not asked again,
// and its backup stays. Records of earlier versions, in the private folders of the temporary
// space, are still found.

#include "platform/files/FileRecords.h"

#include "platform/files/FileRecordText.h"
#include "platform/files/FileBackups.h"
#include "platform/files/FileTemporaries.h"
#include "platform/files/Files.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <map>
#include <memory>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <unistd.h>
#endif

namespace Platform {

namespace FileParts {
namespace {
const char RecordSuffix[] = ".selvarin-record", KeptSuffix[] = ".selvarin-kept";

// The length and SHA-256 of a file's content, never through a link; false when it cannot be read.
bool Digest(const Name& path, qint64& size, QByteArray& hash) {
  File file;
  return !file.OpenForReading(path) && !file.Digest(size, hash);
}

bool Rename(const Name& from, const Name& to) {
#ifdef Q_OS_UNIX
  int result;
  while ((result = rename(from.constData(), to.constData())) != 0 && errno == EINTR) {
  }
  return result == 0;
#else
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH);
#endif
}

// Every record in the state folder and in the private folders of earlier versions: with
// `kept`, the kept ones too.
std::vector<Name> Records(bool kept) {
  std::vector<Name> folders{StateFolder(false)};
  for (const Name& space : TemporarySpaces())
    folders.push_back(PrivateFolder(space));
  std::vector<Name> found;
  for (const Name& folder : folders) {
    if (folder.isEmpty())
      continue;
    for (const Name& entry : FolderEntries(folder))
      if (entry.endsWith(NameOf(RecordSuffix)) || (kept && entry.endsWith(NameOf(KeptSuffix))))
        found.push_back(Join(folder, entry));
  }
  return found;
}

// Opens and locks a record and reads it; false while a running save holds it.
bool Take(const Name& path, File& file, QByteArray& text) {
  return !file.OpenExisting(path) && file.Lock() && !file.ReadAll(text, 1 << 20);
}

bool IsLinkError(SystemError error) {
#ifdef Q_OS_UNIX
  return error == ELOOP;
#else
  Q_UNUSED(error);
  return false;
#endif
}

bool IsMissing(SystemError error) {
#ifdef Q_OS_UNIX
  return error == ENOENT;
#else
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
#endif
}

bool IsLink(const Name& path) {
#ifdef Q_OS_UNIX
  Q_UNUSED(path);
  return false;  // opened with O_NOFOLLOW, which refuses a link itself
#else
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
#endif
}

// Why the backup that the record names cannot go back into its file; empty when it can. The
// backup must be the file this program made (not a link, the user's own, the device and inode
// recorded, the earlier content's length and hash), and the file the one that was being saved
// (not a link, the device and inode recorded). With `earlier` and `target`, the backup's
// content is read into earlier and the file left open for writing in target.
QString Refusal(const Contents& c, QByteArray* earlier = nullptr, File* target = nullptr) {
  const QString backupName = Shown(c.backup);
  File backup;
  if (IsLink(c.backup))
    return FileTexts::tr("на месте резервной копии «%1» теперь ссылка").arg(backupName);
  if (const SystemError error = backup.OpenForReading(c.backup)) {
    if (IsLinkError(error))
      return FileTexts::tr("на месте резервной копии «%1» теперь ссылка").arg(backupName);
    return FileTexts::tr("резервная копия «%1» не открывается (%2)").arg(backupName, ErrorOf(error).Message);
  }
  FileStatus st;
  if (const SystemError error = backup.Status(st))
    return FileTexts::tr("резервная копия «%1» не открывается (%2)").arg(backupName, ErrorOf(error).Message);
  if (!st.regular)
    return FileTexts::tr("на месте резервной копии «%1» теперь не обычный файл").arg(backupName);
  if (!st.own)
    return FileTexts::tr("резервная копия «%1» принадлежит другому пользователю").arg(backupName);
  if (!c.backupId.isEmpty() && st.id != c.backupId)
    return FileTexts::tr("на месте резервной копии «%1» теперь другой файл").arg(backupName);
  qint64 size = 0;
  QByteArray hash;
  SystemError error = 0;
  if (earlier) {
    // The very bytes that will be written are the ones checked.
    if (!(error = backup.ReadAll(*earlier, std::numeric_limits<qsizetype>::max() / 2))) {
      size = earlier->size();
      hash = QCryptographicHash::hash(*earlier, QCryptographicHash::Sha256).toHex();
    }
  } else {
    error = backup.Digest(size, hash);
  }
  if (error)
    return FileTexts::tr("резервная копия «%1» не читается (%2)").arg(backupName, ErrorOf(error).Message);
  if (!c.first && (size != c.earlierSize || hash != c.earlierHash))
    return FileTexts::tr("резервная копия «%1» изменена после сохранения").arg(backupName);

  File local;
  File& file = target ? *target : local;
  if (IsLink(c.file))
    return FileTexts::tr("на месте файла теперь ссылка");
  error = target ? file.OpenExisting(c.file) : file.OpenForReading(c.file);
  if (IsLinkError(error))
    return FileTexts::tr("на месте файла теперь ссылка");
  if (IsMissing(error))
    return FileTexts::tr("файла больше нет");
  if (error)
    return FileTexts::tr("файл не открывается (%1)").arg(ErrorOf(error).Message);
  FileStatus fs;
  if ((error = file.Status(fs)))
    return FileTexts::tr("файл не открывается (%1)").arg(ErrorOf(error).Message);
  if (!fs.regular)
    return FileTexts::tr("на месте файла теперь не обычный файл");
  if (!c.id.isEmpty() && fs.id != c.id)
    return FileTexts::tr("на месте файла теперь другой файл");
  return {};
}

// Whether the backup that a kept record names is still there (the user may have taken it away).
bool HoldsItsBackup(const Contents& c) { return Exists(c.backup); }

struct Taken {
  Name path;
  Contents c;
  std::unique_ptr<File> lock;
};

QString RestoredNote(const TInterruptedSave& save) {
  if (!save.NotRemoved.isEmpty())
    return FileTexts::tr("Сохранение файла «%1» ничего не потеряло, но %2.").arg(save.FileShown(), save.NotRemoved);
  if (!save.Refusal.isEmpty())
    return FileTexts::tr("Сохранение файла «%1» было прервано; прежнее содержимое вернуть нельзя: %2.")
        .arg(save.FileShown(), save.Refusal);
  return FileTexts::tr("Сохранение файла «%1» было прервано; его прежнее содержимое сохранено в «%2».")
      .arg(save.FileShown(), Shown(save.Backup));
}
}  // namespace

SystemError Record::Make(const Name& target, const Name& id, qint64 earlierSize, const QByteArray& earlierHash,
                         const QByteArray& bytes, const Name& backup) {
  Contents c;
  c.file = target;
  c.id = id;
  c.backup = backup;
  c.earlierSize = earlierSize;
  c.earlierHash = earlierHash;
  c.newSize = bytes.size();
  c.newHash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
  c.made = QDateTime::currentMSecsSinceEpoch();
  text_ = RecordText(c);
  SystemError error = 0;
  if (!file_.IsOpen()) {
    const Name folder = StateFolder(true);
    QByteArray letters;
    for (int i = 0; i < 8; ++i)
      letters += char('a' + QRandomGenerator::global()->bounded(26));
    path_ = Join(folder, FittingName({}, EntryOf(target), NameOf(".") + NameOf(letters.constData()) + NameOf(RecordSuffix)));
    error = file_.CreateNew(path_, true);
    if (!error && !file_.Lock())
      error = EAGAIN;
    if (error) {
      if (file_.IsOpen()) {
        file_.Close();
        RemoveOwnFile(path_);
      }
      path_.clear();
      return error;
    }
    if (!(error = file_.WriteAt(0, text_.constData(), text_.size())) && !(error = file_.Sync()) &&
        !(error = SyncFolder(folder)))
      return 0;
  } else if (!(error = file_.Truncate(0)) && !(error = file_.WriteAt(0, text_.constData(), text_.size()))) {
    error = file_.Sync();
  }
  if (error)
    Remove();
  return error;
}

SystemError Record::Confirm(const Name& backupId) {
  const QByteArray line = ConfirmationLine(backupId);
  SystemError error = file_.WriteAt(text_.size(), line.constData(), line.size());
  if (!error)
    error = file_.Sync();
  if (error)
    Remove();
  return error;
}

void Record::Remove() {
  if (path_.isEmpty())
    return;
#ifdef Q_OS_UNIX
  RemoveOwnFile(path_);  // while it is still locked
  file_.Close();
#else
  file_.Close();
  RemoveOwnFile(path_);
#endif
  path_.clear();
}

std::vector<Name> RecordedBackupNames() {
  std::vector<Name> names;
  for (const Name& path : Records(true)) {
    File file;
    QByteArray text;
    Contents c;
    if (!file.OpenForReading(path) && !file.ReadAll(text, 1 << 20) && Parse(text, c))
      names.push_back(c.backup);
  }
  return names;
}

std::vector<Name> RecordedBackups() {
  std::vector<Name> ids;
  for (const Name& path : Records(true)) {
    File file;
    QByteArray text;
    Contents c;
    if (!file.OpenForReading(path) && !file.ReadAll(text, 1 << 20) && Parse(text, c) && HoldsItsBackup(c))
      ids.push_back(FileId(c.backup));
  }
  return ids;
}

}  // namespace FileParts

using namespace FileParts;

QString TInterruptedSave::FileShown() const { return Shown(File); }

std::vector<TInterruptedSave> InterruptedSaves() {
  // The state folder's backups are listed before the records are read: a save writes its
  // record before its backup, so a backup listed is named by a record read after.
  const Name state = StateFolder(false);
  const std::vector<Name> stateEntries = state.isEmpty() ? std::vector<Name>() : FolderEntries(state);
  // The backup names of every record, running saves' and kept ones too: no other backup in the
  // state folder belongs to a save.
  std::vector<Name> named;
  for (const Name& path : Records(true)) {
    FileParts::File file;
    QByteArray text;
    Contents c;
    if (file.OpenForReading(path) || file.ReadAll(text, 1 << 20) || !Parse(text, c))
      continue;
    if (path.endsWith(NameOf(KeptSuffix)) && !HoldsItsBackup(c)) {
      RemoveOwnFile(path);  // the user took the kept backup away: nothing is kept any more
      continue;
    }
    named.push_back(c.backup);
  }
  const auto namedTimes = [&](const Name& backup) { return std::count(named.begin(), named.end(), backup); };
  std::vector<Taken> taken;
  for (const Name& path : Records(false)) {
    auto record = std::make_unique<FileParts::File>();
    QByteArray text;
    if (!Take(path, *record, text))
      continue;  // a save that runs now
    Contents c;
    if (!Parse(text, c) || !Exists(c.backup)) {
      RemoveOwnFile(path);  // killed while it was written, or its save ended: nothing to ask
      continue;
    }
    if (!c.Confirmed()) {
      // Killed before its backup was whole: the file was not touched. A backup that cannot go
      // yet keeps its record, so that a later start takes it away.
      if (namedTimes(c.backup) != 1 || !RemoveOwnFile(c.backup))
        RemoveOwnFile(path);
      continue;
    }
    taken.push_back({path, c, std::move(record)});
  }
  for (const Name& entry : stateEntries)
      if (IsBackupName(entry) && namedTimes(Join(state, entry)) == 0)
        RemoveOwnFile(Join(state, entry));  // made by a save killed before its record was written

  // One question for each file, however many saves over it were interrupted: the oldest backup
  // holds the earliest content.
  std::stable_sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) { return a.c.made < b.c.made; });
  std::map<Name, std::vector<const Taken*>> files;
  std::vector<Name> order;
  for (const Taken& t : taken) {
    const Name key = t.c.id.isEmpty() ? NameOf("path ") + t.c.file : t.c.id;
    if (files.find(key) == files.end())
      order.push_back(key);
    files[key].push_back(&t);
  }
  std::vector<TInterruptedSave> saves;
  for (const Name& key : order) {
    const std::vector<const Taken*>& group = files[key];
    const Contents& oldest = group.front()->c;
    const Contents& newest = group.back()->c;
    qint64 size = 0, earlierSize = oldest.earlierSize;
    QByteArray hash, earlierHash = oldest.earlierHash;
    bool read = Digest(oldest.file, size, hash);
    if (oldest.first)
      read = read && Digest(oldest.backup, earlierSize, earlierHash);
    const QString refusal = Refusal(oldest);
    if (read && refusal.isEmpty() &&
        ((size == newest.newSize && hash == newest.newHash) || (size == earlierSize && hash == earlierHash))) {
      // Written whole, or not yet touched: the saves lost nothing.
      for (const Taken* t : group) {
        if (const SystemError error = RemoveOwnFile(t->c.backup)) {
          TInterruptedSave left{oldest.file, t->c.backup, t->path, {}, {}, {}};
          left.NotRemoved =
              FileTexts::tr("резервная копия «%1» не удаляется (%2)").arg(Shown(t->c.backup), ErrorOf(error).Message);
          saves.push_back(left);
        } else {
          RemoveOwnFile(t->path);
        }
      }
      continue;
    }
    TInterruptedSave save{oldest.file, oldest.backup, group.front()->path, {}, refusal, {}};
    for (size_t i = 1; i < group.size(); ++i)
      save.Others.push_back(group[i]->path);
    saves.push_back(save);
  }
  RemoveStateFolderIfEmpty();
  return saves;
}

void RestoreInterruptedSave(const TInterruptedSave& save) {
  if (!save.NotRemoved.isEmpty())
    RaiseCode(AccessDenied);  // the file lost nothing: there is nothing to give back
  FileParts::File record;
  QByteArray text;
  if (!Take(save.Record, record, text))
    RaiseCode(32);  // ERROR_SHARING_VIOLATION: a running save holds it
  std::vector<std::unique_ptr<FileParts::File>> others;
  std::vector<Contents> otherContents;
  for (const Name& path : save.Others) {
    others.push_back(std::make_unique<FileParts::File>());
    QByteArray otherText;
    Contents c;
    if (!Take(path, *others.back(), otherText))
      RaiseCode(32);
    Parse(otherText, c);
    otherContents.push_back(c);
  }
  Contents c;
  if (!Parse(text, c))
    RaiseCode(13);  // ERROR_INVALID_DATA
  QByteArray earlier;
  FileParts::File file;
  const QString refusal = Refusal(c, &earlier, &file);
  if (!refusal.isEmpty())
    throw EInOutError(FileTexts::tr("Прежнее содержимое не возвращено: %1").arg(refusal), AccessDenied);
  // Written through the file that was checked, in place, so that its links, owner and mode
  // stay; the records stay until it is on the disk whole, so that a crash meanwhile is asked
  // about again at the next start, with every backup still there.
  SystemError error = file.WriteAt(0, earlier.constData(), earlier.size());
  if (!error)
    error = file.Truncate(earlier.size());
  if (!error)
    error = file.Sync();
  if (error)
    Raise(error);
  file.Close();
  // The backups first: a record without its backup is settled quietly by the next start, and
  // one whose backup cannot go yet stays, so that the next start takes the backup away.
  for (size_t i = 0; i < others.size(); ++i) {
    const bool gone = i < otherContents.size() && !RemoveOwnFile(otherContents[i].backup);
#ifdef Q_OS_UNIX
    if (gone)
      RemoveOwnFile(save.Others[i]);
    others[i]->Close();
#else
    others[i]->Close();
    if (gone)
      RemoveOwnFile(save.Others[i]);
#endif
  }
  const SystemError left = RemoveOwnFile(c.backup);
#ifdef Q_OS_UNIX
  if (!left)
    RemoveOwnFile(save.Record);  // while it is still locked
  record.Close();
#else
  record.Close();
  if (!left)
    RemoveOwnFile(save.Record);
#endif
  RemoveStateFolderIfEmpty();
}

void KeepInterruptedSave(const TInterruptedSave& save) {
  std::vector<Name> records{save.Record};
  records.insert(records.end(), save.Others.begin(), save.Others.end());
  for (const Name& path : records) {
    const Name kept = path.left(path.size() - Name(NameOf(RecordSuffix)).size()) + NameOf(KeptSuffix);
    if (!Rename(path, kept))
      RaiseCode(AccessDenied);
  }
}

QStringList InterruptedSaveNotes() {
  QStringList notes;
  for (const TInterruptedSave& save : InterruptedSaves())
    notes << RestoredNote(save);
  return notes;
}

}  // namespace Platform
