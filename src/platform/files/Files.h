// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Reading a problem file and writing the results file, and what a save that was interrupted
// left for the user. Failures raise EInOutError worded as the platform words file errors.

#include "platform/system/SysUtils.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace Platform {

// A file name as the system spells it: on Linux the bytes of the name (as argv gives them,
// whether UTF-8 or not), on Windows the text.
#ifdef Q_OS_WIN
using SystemFileName = QString;
#else
using SystemFileName = QByteArray;
#endif

// A file name for a message: on Linux a name that is no UTF-8 or holds a control character as ls
// quotes it for the shell ('a'$'\n''b'), so that the message stays one line and names the very
// bytes, any other name as it is; on Windows with the system's separators.
QString Shown(const SystemFileName& name);

// Replaces the content of the file at path with bytes, so that whatever happens (a failure,
// a crash, the program killed) the earlier content or the new one is whole. A new name, or a
// file that a renamed new file would copy exactly (one link, owner, group, mode, no access
// list, writable folder), is written beside it, flushed and renamed over it, the folder
// flushed after. Any other regular file is written in place, keeping what it is, after a
// record of the save went to the user's state folder and its earlier content to a flushed
// backup (".<name>.selvarin-backup" beside it, or in the state folder); a failure gives the
// file back as it was (else EEarlierContentKept), a killed save is found by InterruptedSaves.
// A link is followed and kept. A folder, device, named pipe or socket is refused and left as
// it is, and so is a name that cannot be turned back into the bytes of the file it was read
// from. Failures raise EInOutError with the text of the Windows error of the same meaning, or
// the program's own words where the state folder cannot be used; EWrittenNotFlushed when only
// the flush after the rename failed or the backup could not be removed (EBackupNotRemoved).
void WriteFileAtomically(const QString& path, const QByteArray& bytes);
#ifndef Q_OS_WIN
void WriteFileAtomically(const SystemFileName& path, const QByteArray& bytes);
#endif

// The file holds the new content, but the system did not confirm that the rename is on the
// disk: a crash of the machine soon after may bring back the earlier file.
class EWrittenNotFlushed : public EInOutError {
public:
  explicit EWrittenNotFlushed(const EInOutError& cause);

protected:
  EWrittenNotFlushed(QString message, const EInOutError& cause);
};

// The file holds the new content, but the backup of its earlier content could not be removed:
// the message names it and the system's error.
class EBackupNotRemoved : public EWrittenNotFlushed {
public:
  EBackupNotRemoved(const QString& backup, const EInOutError& cause);
};

// A save in place failed and the file could not be given back: it may hold a mixture, and its
// earlier content is in the backup, which the message names in a sentence of the program's own
// after the file error's text.
class EEarlierContentKept : public EInOutError {
public:
  EEarlierContentKept(const EInOutError& cause, const QString& backup);
  QString Cause;   // the file error's text alone
  QString Backup;  // where the earlier content is, as shown
  QString Note() const;  // "прежнее содержимое файла сохранено в «…»"
};

// The whole content of the regular file at path, read to its end, at most maxSize bytes;
// EInOutError worded as above when it cannot be opened or read, is larger, or is no regular
// file (a named pipe, a device or a socket is refused before anything is read, never waited
// for).
QByteArray ReadWholeFile(const QString& path, qsizetype maxSize);
#ifndef Q_OS_WIN
QByteArray ReadWholeFile(const SystemFileName& path, qsizetype maxSize);
#endif

// Whether the two names are one file, whatever the path (its device and inode, on Windows
// its volume and file index); false when either does not exist.
bool SameFile(const SystemFileName& a, const SystemFileName& b);

// A save in place that did not end (the program was killed, the machine stopped, or writing
// back failed): the file may hold a mixture, and the backup holds its earlier content.
struct TInterruptedSave {
  SystemFileName File, Backup;
  SystemFileName Record;               // the record of the save in the state folder
  std::vector<SystemFileName> Others;  // later interrupted saves over the same file
  // Why the backup cannot go back (it is not the one this program made, or the file is no
  // longer the one that was saved), in the program's words; empty when it can.
  QString Refusal;
  // The saves lost nothing, but this backup of the file could not be removed (why, in the
  // program's words); the user is told once, and the backup kept as No keeps it.
  QString NotRemoved;
  QString FileShown() const;
};

// The interrupted saves of this user whose backup is still there and whose file holds
// neither its earlier content nor the new one whole (those are settled quietly here, with
// backups that no record names), one for each file; none that a save running now is making.
std::vector<TInterruptedSave> InterruptedSaves();
// Puts the earlier content back into the file, in place, once the backup and the file are
// checked again as for Refusal, then removes the backups and the records of the file; raises
// EInOutError when that cannot be done, and then all stay.
void RestoreInterruptedSave(const TInterruptedSave& save);
// Keeps the file and the backup as they are; the save is not reported again, and no later
// save removes that backup.
void KeepInterruptedSave(const TInterruptedSave& save);
// One line for each interrupted save, for the command line's standard error.
QStringList InterruptedSaveNotes();

// "File not found", "Invalid filename", "Too many open files", "File access denied" for
// the platform's file errors 2 to 5, otherwise "I/O error N".
QString InOutErrorText(int code);

// The file error text for a system error number (errno) of a failed read or write, worded as
// saving words the same fault.
QString FileErrorText(int systemError);

}  // namespace Platform
