// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The saving child of test_save_faults: saves the bytes of a file over a name with the save
// routine and says how it ended, or gives the earlier content back to a file whose save was
// interrupted, as Yes at the next start does. "ready" comes just before the save or the
// restore starts, so that the parent can kill it meanwhile. The target is taken as the bytes
// argv gives.
//   fault_saver <target> <file with the new bytes>
//   fault_saver --restore <target>
//   fault_saver --notes         (the command line's notes of interrupted saves, then settles them)

#include "platform/files/Files.h"
#include "platform/system/SysUtils.h"

#include <QFile>
#include <cstdio>

namespace {
int Restore(const QByteArray& target) {
  for (const Platform::TInterruptedSave& save : Platform::InterruptedSaves()) {
    if (save.File != target || !save.NotRemoved.isEmpty())
      continue;
    fputs("ready\n", stdout);
    fflush(stdout);
    try {
      Platform::RestoreInterruptedSave(save);
      fputs("restored\n", stdout);
    } catch (const Platform::EInOutError& e) {
      printf("failed: %s\n", e.Message.toUtf8().constData());
    }
    fflush(stdout);
    return 0;
  }
  fputs("ready\nnothing to restore\n", stdout);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && QByteArray(argv[1]) == "--notes") {
    for (const QString& note : Platform::InterruptedSaveNotes())
      printf("%s\n", note.toUtf8().constData());
    return 0;
  }
  if (argc == 3 && QByteArray(argv[1]) == "--restore")
    return Restore(QByteArray(argv[2]));
  if (argc != 3)
    return 2;
  QFile source(QFile::decodeName(argv[2]));
  if (!source.open(QIODevice::ReadOnly))
    return 3;
  const QByteArray bytes = source.readAll();
  const QByteArray target(argv[1]);
  fputs("ready\n", stdout);
  fflush(stdout);
  try {
    Platform::WriteFileAtomically(target, bytes);
    fputs("saved\n", stdout);
  } catch (const Platform::EWrittenNotFlushed& e) {
    printf("written, not flushed: %s\n", e.Message.toUtf8().constData());
  } catch (const Platform::EInOutError& e) {
    printf("failed: %s\n", e.Message.toUtf8().constData());
  }
  fflush(stdout);
  return 0;
}
