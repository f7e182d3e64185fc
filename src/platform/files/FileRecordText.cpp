// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// A record is a heading line and one "key value" line per field; names are percent-encoded, so
// that no byte of a name can end a line or a field.

#include "platform/files/FileRecordText.h"

namespace Platform {
namespace FileParts {
namespace {
const char FirstHeading[] = "selvarin interrupted save 1\n", Heading[] = "selvarin interrupted save 2\n";
static_assert(sizeof FirstHeading == sizeof Heading, "both versions' fields start at the same place");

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

// "<size> <hash>"; a malformed value leaves no size, so that the record is refused.
void SizeAndHash(const QByteArray& value, qint64& size, QByteArray& hash) {
  const qsizetype space = value.indexOf(' ');
  bool number = false;
  size = space < 1 ? -1 : value.left(space).toLongLong(&number);
  hash = space < 1 ? QByteArray() : value.mid(space + 1);
  if (!number || size < 0 || hash.isEmpty()) {
    size = -1;
    hash.clear();
  }
}
}  // namespace

QByteArray RecordText(const Contents& c) {
  QByteArray text = QByteArray(Heading) + "file " + Spelt(c.file) + "\nid " + Spelt(c.id) + "\nbackup " +
                    Spelt(c.backup) + "\nearlier " + QByteArray::number(c.earlierSize) + ' ' + c.earlierHash +
                    "\nnew " + QByteArray::number(c.newSize) + ' ' + c.newHash + "\nmade " +
                    QByteArray::number(c.made) + '\n';
  if (!c.backupId.isEmpty())
    text += ConfirmationLine(c.backupId);
  return text;
}

QByteArray ConfirmationLine(const Name& backupId) { return "backup-id " + Spelt(backupId) + '\n'; }

bool Parse(const QByteArray& text, Contents& c) {
  c = Contents();
  c.first = text.startsWith(FirstHeading);
  if (!c.first && !text.startsWith(Heading))
    return false;
  QList<QByteArray> lines = text.mid(qsizetype(sizeof Heading - 1)).split('\n');
  lines.removeLast();  // a line without its line feed was cut by a kill
  for (const QByteArray& line : lines) {
    const qsizetype space = line.indexOf(' ');
    const QByteArray key = line.left(space), value = line.mid(space + 1);
    if (key == "file")
      c.file = Unspelt(value);
    else if (key == "backup")
      c.backup = Unspelt(value);
    else if (key == "id" && !c.first)
      c.id = Unspelt(value);
    else if (key == "backup-id" && !c.first)
      c.backupId = Unspelt(value);
    else if (key == "earlier" && !c.first)
      SizeAndHash(value, c.earlierSize, c.earlierHash);
    else if (key == "new")
      SizeAndHash(value, c.newSize, c.newHash);
    else if (key == "made")
      c.made = value.toLongLong();
  }
  return !c.file.isEmpty() && !c.backup.isEmpty() && c.newSize >= 0 && !c.newHash.isEmpty() &&
         (c.first || (!c.id.isEmpty() && c.earlierSize >= 0 && !c.earlierHash.isEmpty()));
}

}  // namespace FileParts
}  // namespace Platform
