// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Records of saves in place. Before a file is overwritten, a record goes to the private folder
// "selvarin-backups-<user id>" of the temporary space (where the backup goes when it cannot
// lie beside the file), "<name>.<eight letters>.selvarin-record", flushed, locked while the
// save runs, removed when the file holds the new content or its earlier one again. It names
// the file and the backup (the bytes of each, percent-encoded) and the length and SHA-256 of
// the new content, so that a later start tells a torn file from one that was written whole.
// A record the user chose to keep is renamed to ".selvarin-kept": not asked again, and its
// backup stays.

#include "platform/files/FileRecords.h"

#include "platform/files/FileBackups.h"
#include "platform/files/FileTemporaries.h"
#include "platform/files/Files.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <cerrno>
#include <limits>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <unistd.h>
#endif

namespace Platform {

namespace FileParts {
namespace {
const char Heading[] = "selvarin interrupted save 1\n";
const char RecordSuffix[] = ".selvarin-record", KeptSuffix[] = ".selvarin-kept";

QByteArray Spelt(const Name& name) {
#ifdef Q_OS_UNIX
  return name.toPercentEncoding();
#else
  return name.toUtf8().toPercentEncoding();
#endif
}

Name Unspelt(const QByteArray& text) {
#ifdef Q_OS_UNIX
  return QByteArray::fromPercentEncoding(text);
#else
  return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
#endif
}

struct Contents {
  Name file, backup;
  qint64 newSize = -1;
  QByteArray newHash;
};

bool Parse(const QByteArray& text, Contents& c) {
  if (!text.startsWith(Heading))
    return false;
  for (const QByteArray& line : text.mid(qsizetype(sizeof Heading - 1)).split('\n')) {
    const qsizetype space = line.indexOf(' ');
    const QByteArray key = line.left(space), value = line.mid(space + 1);
    if (key == "file")
      c.file = Unspelt(value);
    else if (key == "backup")
      c.backup = Unspelt(value);
    else if (key == "new" && value.contains(' ')) {
      c.newSize = value.left(value.indexOf(' ')).toLongLong();
      c.newHash = value.mid(value.indexOf(' ') + 1);
    }
  }
  return !c.file.isEmpty() && !c.backup.isEmpty() && c.newSize >= 0 && !c.newHash.isEmpty();
}

// The length and SHA-256 of a file's content; false when it cannot be read.
bool Digest(const Name& path, qint64& size, QByteArray& hash) {
  File file;
  if (file.OpenForReading(path))
    return false;
  QCryptographicHash sha(QCryptographicHash::Sha256);
  QByteArray buffer(1 << 16, Qt::Uninitialized);
  for (size = 0;;) {
    qint64 got = 0;
    if (file.ReadAt(size, buffer.data(), buffer.size(), got))
      return false;
    if (got == 0)
      break;
    sha.addData(QByteArrayView(buffer.constData(), qsizetype(got)));
    size += got;
  }
  hash = sha.result().toHex();
  return true;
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

// Every record in the private folders: with `kept`, the kept ones too.
std::vector<Name> Records(bool kept) {
  std::vector<Name> found;
  for (const Name& space : TemporarySpaces()) {
    const Name folder = PrivateFolder(space, false);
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
}  // namespace

SystemError Record::Make(const Name& target, const Name& backup, const QByteArray& bytes) {
  const QByteArray text = QByteArray(Heading) + "file " + Spelt(target) + "\nbackup " + Spelt(backup) + "\nnew " +
                          QByteArray::number(bytes.size()) + ' ' +
                          QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + '\n';
  SystemError first = 0;
  for (const Name& space : TemporarySpaces(target)) {
    const Name folder = PrivateFolder(space, true);
    if (folder.isEmpty())
      continue;
    QByteArray letters;
    for (int i = 0; i < 8; ++i)
      letters += char('a' + QRandomGenerator::global()->bounded(26));
    path_ = Join(folder, FittingName({}, EntryOf(target), NameOf(".") + NameOf(letters.constData()) + NameOf(RecordSuffix)));
    SystemError error = file_.CreateNew(path_, true);
    if (!error && !file_.Lock())
      error = EAGAIN;
    if (!error && !(error = file_.WriteAt(0, text.constData(), text.size())) && !(error = file_.Sync()) &&
        !(error = SyncFolder(folder)))
      return 0;
    if (file_.IsOpen()) {
      file_.Close();
      RemoveOwnFile(path_);
    }
    if (!first)
      first = error;
  }
  path_.clear();
  return first ? first : SystemError(AccessDenied);
}

void Record::Remove() {
#ifdef Q_OS_UNIX
  RemoveOwnFile(path_);  // while it is still locked
  file_.Close();
#else
  file_.Close();
  RemoveOwnFile(path_);
#endif
}

std::vector<Name> RecordedBackups() {
  std::vector<Name> ids;
  for (const Name& path : Records(true)) {
    File file;
    QByteArray text;
    Contents c;
    if (!file.OpenForReading(path) && !file.ReadAll(text, 1 << 20) && Parse(text, c) && Exists(c.backup))
      ids.push_back(FileId(c.backup));
  }
  return ids;
}

}  // namespace FileParts

using namespace FileParts;

QString TInterruptedSave::FileShown() const { return Shown(File); }

std::vector<TInterruptedSave> InterruptedSaves() {
  std::vector<TInterruptedSave> saves;
  for (const Name& path : Records(false)) {
    FileParts::File record;
    QByteArray text;
    if (!Take(path, record, text))
      continue;  // a save that runs now
    Contents c;
    if (!Parse(text, c) || !Exists(c.backup)) {
      RemoveOwnFile(path);  // killed while it was written, or its save ended: nothing to ask
      continue;
    }
    qint64 size = 0, earlierSize = 0;
    QByteArray hash, earlierHash;
    const bool read = Digest(c.file, size, hash) && Digest(c.backup, earlierSize, earlierHash);
    if (read && ((size == c.newSize && hash == c.newHash) || (size == earlierSize && hash == earlierHash))) {
      // Written whole, or not yet touched: the save lost nothing.
      RemoveOwnFile(path);
      RemoveOwnFile(c.backup);
      continue;
    }
    saves.push_back({c.file, c.backup, path});
  }
  return saves;
}

void RestoreInterruptedSave(const TInterruptedSave& save) {
  FileParts::File record, backup;
  QByteArray text, earlier;
  if (!Take(save.Record, record, text))
    RaiseCode(32);  // ERROR_SHARING_VIOLATION: a running save holds it
  if (const SystemError error = backup.OpenForReading(save.Backup))
    Raise(error);
  if (const SystemError error = backup.ReadAll(earlier, std::numeric_limits<qsizetype>::max() / 2))
    Raise(error);
  backup.Close();
  WriteFileAtomically(save.File, earlier);
#ifdef Q_OS_UNIX
  RemoveOwnFile(save.Record);  // while it is still locked
  record.Close();
#else
  record.Close();
  RemoveOwnFile(save.Record);
#endif
  RemoveOwnFile(save.Backup);
}

void KeepInterruptedSave(const TInterruptedSave& save) {
  const Name kept = save.Record.left(save.Record.size() - Name(NameOf(RecordSuffix)).size()) + NameOf(KeptSuffix);
  if (!Rename(save.Record, kept))
    RaiseCode(AccessDenied);
}

QStringList InterruptedSaveNotes() {
  QStringList notes;
  for (const TInterruptedSave& save : InterruptedSaves())
    notes << QStringLiteral("Сохранение файла «%1» было прервано; его прежнее содержимое сохранено в «%2».")
                 .arg(save.FileShown(), Shown(save.Backup));
  return notes;
}

}  // namespace Platform
