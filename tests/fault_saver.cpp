// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The saving child of test_save_faults: saves the bytes of a file over a name with the save
// routine and says how it ended. "ready" comes just before the save starts, so that the
// parent can kill it while it saves. The target is taken as the bytes argv gives.
//   fault_saver <target> <file with the new bytes>

#include "platform/files/Files.h"
#include "platform/system/SysUtils.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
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
