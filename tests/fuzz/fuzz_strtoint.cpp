// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// libFuzzer target: the text-to-integer conversion against a reference written here.
// The first byte picks how the rest is read: as Latin-1 bytes or as UTF-16 code units, so
// that non-ASCII digits and other characters reach the conversion too.

#include "platform/system/SysUtils.h"

#include <QString>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

bool Reference(const QString& s, int& value) {
  qsizetype i = 0;
  while (i < s.size() && s[i].unicode() == 0x20)
    ++i;
  bool negative = false;
  if (i < s.size() && (s[i].unicode() == '+' || s[i].unicode() == '-')) {
    negative = s[i].unicode() == '-';
    ++i;
  }
  if (i == s.size())
    return false;
  __int128 magnitude = 0;
  for (; i < s.size(); ++i) {
    const char16_t c = s[i].unicode();
    if (c < '0' || c > '9')
      return false;
    if (magnitude < (__int128(1) << 40))
      magnitude = magnitude * 10 + (c - '0');
  }
  const __int128 v = negative ? -magnitude : magnitude;
  if (v < INT_MIN || v > INT_MAX)
    return false;
  value = int(v);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  QString text;
  if (data[0] & 1) {
    for (size_t i = 1; i + 1 < size; i += 2)
      text += QChar(char16_t(data[i] | (data[i + 1] << 8)));
  } else {
    text = QString::fromLatin1(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  }
  int expected = 0;
  const bool valid = Reference(text, expected);
  try {
    const int got = Platform::StrToInt(text);
    if (!valid || got != expected)
      abort();
    if (Platform::StrToInt(Platform::IntToStr(got)) != got)
      abort();
  } catch (const Platform::EConvertError& e) {
    if (valid || e.Message != QStringLiteral("'%1' is not a valid integer value").arg(text))
      abort();
  }
  return 0;
}
