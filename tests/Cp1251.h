// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Reading the results file back without the code under test: ASCII, the Russian letters and
// the few other characters the program writes. Anything else reads as U+FFFD, so that a
// wrong byte shows up in a comparison. Qt's own decoder is missing from a Qt without ICU.

#include <QByteArray>
#include <QString>

inline QString DecodeCp1251(const QByteArray& bytes) {
  QString text;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      text += QChar(b);
    else if (b >= 0xC0)
      text += QChar(0x0410 + (b - 0xC0));  // А..я
    else if (b == 0xA8)
      text += QChar(0x0401);  // Ё
    else if (b == 0xB8)
      text += QChar(0x0451);  // ё
    else
      text += QChar(0xFFFD);
  }
  return text;
}
