// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Names and folders of the saving code. On Linux a name stays the bytes it was given from
// start to end (a name that is no UTF-8 cannot pass through a QString unchanged); on Windows
// it is text. Names of the program's own files are shortened to fit a folder entry.

#include "platform/files/FileNames.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Platform {
namespace FileParts {

#ifdef Q_OS_UNIX
Name NameOf(const char* ascii) { return QByteArray(ascii); }
Name NameOf(const QString& text) { return QFile::encodeName(text); }

Name Join(const Name& folder, const Name& entry) { return folder.endsWith('/') ? folder + entry : folder + '/' + entry; }

Name FolderOf(const Name& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

Name EntryOf(const Name& path) { return path.mid(path.lastIndexOf('/') + 1); }

Name Absolute(const Name& path) {
  if (path.startsWith('/'))
    return path;
  QByteArray here(4096, '\0');
  while (!getcwd(here.data(), size_t(here.size())) && errno == ERANGE)
    here.resize(here.size() * 2);
  here.truncate(qsizetype(strlen(here.constData())));
  return here.isEmpty() ? path : Join(here, path.startsWith("./") ? path.mid(2) : path);
}

std::vector<Name> FolderEntries(const Name& folder) {
  std::vector<Name> names;
  DIR* d = opendir(folder.constData());
  if (!d)
    return names;
  while (const dirent* e = readdir(d)) {
    const QByteArray name(e->d_name);
    if (name != "." && name != "..")
      names.push_back(name);
  }
  closedir(d);
  return names;
}

// Cuts one character, or one byte of a name that is no UTF-8 there.
void ChopCharacter(Name& name) {
  qsizetype at = name.size() - 1;
  while (at > 0 && (uchar(name[at]) & 0xC0) == 0x80)
    --at;
  name.truncate(at);
}

SystemError RemoveOwnFile(const Name& path) {
  struct stat st;
  if (lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
      unlink(path.constData()) != 0 && errno != ENOENT)
    return errno;
  return 0;
}

bool Exists(const Name& path) {
  struct stat st;
  return lstat(path.constData(), &st) == 0;
}

SystemError SyncFolder(const Name& folder) {
  const int fd = OpenRetrying(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return 0;  // it cannot be opened for reading: nothing more can be done
  int result;
  while ((result = fsync(fd)) != 0 && errno == EINTR) {
  }
  // A file system that cannot flush a folder says so with EINVAL; that is no failure.
  const int error = result != 0 && errno == EIO ? EIO : 0;
  close(fd);
  return error;
}

int OpenRetrying(const char* path, int flags, int mode) {
  int fd;
  while ((fd = open(path, flags, mode)) < 0 && errno == EINTR) {
  }
  return fd;
}

bool NamesFile(const char* path, int fd) {
  struct stat a, b;
  return stat(path, &a) == 0 && fstat(fd, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
#else
Name NameOf(const char* ascii) { return QString::fromLatin1(ascii); }
Name NameOf(const QString& text) { return text; }
std::wstring Wide(const Name& path) { return QDir::toNativeSeparators(path).toStdWString(); }

Name Join(const Name& folder, const Name& entry) { return folder.endsWith(u'/') ? folder + entry : folder + u'/' + entry; }
Name FolderOf(const Name& path) { return QFileInfo(path).absolutePath(); }
Name EntryOf(const Name& path) { return QFileInfo(path).fileName(); }
Name Absolute(const Name& path) { return QFileInfo(path).absoluteFilePath(); }

std::vector<Name> FolderEntries(const Name& folder) {
  const QStringList list = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  return std::vector<Name>(list.begin(), list.end());
}

void ChopCharacter(Name& name) {
  name.chop(1);
  if (!name.isEmpty() && name.back().isHighSurrogate())
    name.chop(1);
}

SystemError RemoveOwnFile(const Name& path) {
  if (DeleteFileW(Wide(path).c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND)
    return 0;
  return GetLastError();
}
bool Exists(const Name& path) { return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }
SystemError SyncFolder(const Name&) { return 0; }
#endif

// An entry's name within the 255 units a folder entry takes (bytes here, UTF-16 units on Windows).
bool FitsEntry(const Name& name) { return name.size() <= 255; }

Name ShortHash(const QByteArray& bytes) {
  return NameOf(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(8).constData());
}

Name FittingName(const Name& prefix, const Name& name, const Name& suffix) {
  const Name whole = prefix + name + suffix;
  if (FitsEntry(whole))
    return whole;
#ifdef Q_OS_UNIX
  const Name hash = '~' + ShortHash(name);
#else
  const Name hash = u'~' + ShortHash(name.toUtf8());
#endif
  Name part = name;
  while (!part.isEmpty() && !FitsEntry(prefix + part + hash + suffix))
    ChopCharacter(part);
  return prefix + part + hash + suffix;
}

}  // namespace FileParts

#ifdef Q_OS_UNIX
// Shown character by character: a whole UTF-8 sequence that is no control character as it is,
// every other byte escaped inside $'…'.
QString Shown(const SystemFileName& name) {
  const QString text = QString::fromUtf8(name);
  bool plain = text.toUtf8() == name;
  for (qsizetype i = 0; plain && i < text.size(); ++i)
    plain = text[i].unicode() >= 0x20 && text[i].unicode() != 0x7f && !(text[i].unicode() >= 0x80 && text[i].unicode() < 0xa0);
  if (plain)
    return text;
  QString out = QStringLiteral("'");
  bool escaping = false;
  const auto escape = [&](bool on) {
    if (on != escaping)
      out += on ? QStringLiteral("'$'") : QStringLiteral("''");
    escaping = on;
  };
  for (qsizetype at = 0; at < name.size();) {
    // The next character if it is a whole UTF-8 sequence that is no control character.
    qsizetype length = 1;
    const uchar lead = uchar(name[at]);
    if (lead >= 0xc2 && lead < 0xe0)
      length = 2;
    else if (lead >= 0xe0 && lead < 0xf0)
      length = 3;
    else if (lead >= 0xf0 && lead < 0xf5)
      length = 4;
    const QByteArray piece = name.mid(at, length);
    const QString character = QString::fromUtf8(piece);
    const bool printable = (lead >= 0x20 && lead < 0x7f) ||
                           (lead >= 0x80 && piece.size() == length && character.toUtf8() == piece &&
                            character.front().unicode() >= 0xa0);
    if (printable) {
      escape(false);
      out += lead == '\'' ? QStringLiteral("'\\''") : character;
      at += length;
      continue;
    }
    escape(true);
    if (lead >= 7 && lead <= 13) {
      out += u'\\';
      out += QLatin1Char("abtnvfr"[lead - 7]);
    } else
      out += QStringLiteral("\\%1").arg(lead, 3, 8, QLatin1Char('0'));
    ++at;
  }
  out += u'\'';
  return out;
}
#else
QString Shown(const SystemFileName& name) { return QDir::toNativeSeparators(name); }
#endif

}  // namespace Platform
