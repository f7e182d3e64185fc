// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// libFuzzer target: the records of interrupted saves, read from their text alone. The rest of
// the reader acts on what a record names: it removes backups and records and writes a backup's
// bytes into the file named. Fed fuzzed records it would remove or overwrite whatever they name
// on the machine that fuzzes (as root, in CI), so no file is opened here; those acts are tried
// on hostile records and folders in scratch folders by test_save_faults.
// Each input is read twice:
// - as a record's text: the reader ends, reads nothing out of bounds, and a record of the
//   current version that it accepts reads back the same from the text written for it;
// - as fields that a save writes, cut where the input says (as a kill leaves a record): the
//   whole text reads back exactly those fields; a cut text is refused unless its file, identity,
//   backup, earlier and new lines are whole, it then reads those same values with the later
//   fields only missing, and it reads as confirmed (the backup whole, so that the file may be
//   given back) only with its confirmation line whole.

#include "platform/files/FileRecordText.h"

#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits>
#include <string>

using Platform::FileParts::Contents;
using Platform::FileParts::Name;

namespace {

[[noreturn]] void Fail(const char* why, const QByteArray& text) {
  fprintf(stderr, "record: %s\n%s\n", why, text.toPercentEncoding(" \n").constData());
  abort();
}

bool Same(const Contents& a, const Contents& b) {
  return a.file == b.file && a.backup == b.backup && a.id == b.id && a.backupId == b.backupId &&
         a.earlierSize == b.earlierSize && a.newSize == b.newSize && a.made == b.made &&
         a.earlierHash == b.earlierHash && a.newHash == b.newHash && a.first == b.first;
}

Name SomeName(FuzzedDataProvider& in, bool mayBeEmpty) {
  const Name name = QByteArray::fromStdString(in.ConsumeRandomLengthString(300));
  return name.isEmpty() && !mayBeEmpty ? Name("n") : name;
}

// A SHA-256 as the save writes it: 64 hexadecimal digits.
QByteArray SomeHash(FuzzedDataProvider& in) {
  const std::string bytes = in.ConsumeBytesAsString(32);
  return QByteArray::fromStdString(bytes + std::string(32 - bytes.size(), '\0')).toHex();
}

void ReadAsText(const QByteArray& text) {
  Contents read;
  if (!Platform::FileParts::Parse(text, read) || read.first)
    return;
  const QByteArray again = Platform::FileParts::RecordText(read);
  Contents reread;
  if (!Platform::FileParts::Parse(again, reread))
    Fail("the text written for an accepted record is refused", text);
  if (!Same(read, reread))
    Fail("the text written for an accepted record reads otherwise", text);
}

void ReadAsFields(FuzzedDataProvider& in) {
  Contents c;
  c.file = SomeName(in, false);
  c.id = SomeName(in, false);
  c.backup = SomeName(in, false);
  c.backupId = SomeName(in, true);
  c.earlierSize = in.ConsumeIntegralInRange<qint64>(0, std::numeric_limits<qint64>::max());
  c.earlierHash = SomeHash(in);
  c.newSize = in.ConsumeIntegralInRange<qint64>(0, std::numeric_limits<qint64>::max());
  c.newHash = SomeHash(in);
  c.made = in.ConsumeIntegral<qint64>();
  const QByteArray text = Platform::FileParts::RecordText(c);
  const qsizetype cut = in.ConsumeIntegralInRange<qsizetype>(0, text.size());

  Contents whole;
  if (!Platform::FileParts::Parse(text, whole) || !Same(whole, c))
    Fail("a record as a save writes it does not read back its fields", text);
  if (whole.Confirmed() != !c.backupId.isEmpty())
    Fail("a whole record reads as confirmed without its confirmation line, or not with it", text);

  const QByteArray part = text.left(cut);
  Contents p;
  const bool accepted = Platform::FileParts::Parse(part, p);
  // Names and hashes hold no line feed, so the made line begins after the first "\nmade ".
  if (accepted != (cut > text.indexOf("\nmade ")))
    Fail(accepted ? "a record cut before its new line is accepted" : "a record with its new line whole is refused",
         part);
  if (!accepted)
    return;
  if (p.file != c.file || p.id != c.id || p.backup != c.backup || p.earlierSize != c.earlierSize ||
      p.earlierHash != c.earlierHash || p.newSize != c.newSize || p.newHash != c.newHash || p.first)
    Fail("a cut record reads other values than were written", part);
  if ((p.made != c.made && p.made != 0) || (p.backupId != c.backupId && !p.backupId.isEmpty()))
    Fail("a cut record reads a made time or a backup identity that was not written", part);
  if (p.Confirmed() != (!c.backupId.isEmpty() && cut == text.size()))
    Fail("a cut record reads as confirmed without its whole confirmation line", part);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadAsText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  FuzzedDataProvider in(data, size);
  ReadAsFields(in);
  return 0;
}
