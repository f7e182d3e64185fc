// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "platform/system/SysUtils.h"

#include <cstdint>

namespace Platform {

namespace {
[[noreturn]] void NotAnInteger(const QString& text) {
  throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}
}  // namespace

int StrToInt(const QString& text) {
  const QChar* p = text.constData();
  const QChar* const end = p + text.size();
  while (p != end && *p == u' ')
    ++p;
  bool negative = false;
  if (p != end && (*p == u'+' || *p == u'-')) {
    negative = *p == u'-';
    ++p;
  }
  // Reached with no digit left, so "", "   " and a lone "-" are all refused here.
  if (p == end)
    NotAnInteger(text);
  // The digits are summed as a positive magnitude, so the bound is one larger for negatives:
  // "-2147483648" passes and "2147483648" raises. Checking after each digit also keeps the 64-bit
  // sum far from overflowing, however long the text is.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (; p != end; ++p) {
    const char16_t c = p->unicode();
    if (c < u'0' || c > u'9')
      NotAnInteger(text);
    value = value * 10 + (c - u'0');
    if (value > limit)
      NotAnInteger(text);
  }
  return static_cast<int>(negative ? -value : value);
}

QString IntToStr(int value) { return QString::number(value); }

QString ErrorBoxText(const QString& message) {
  // The comparison is by code unit, so a letter, a digit or '?' gets a full stop, while '.', '!'
  // and ')' do not. The empty test must come first, as back() needs a character.
  if (!message.isEmpty() && message.back() > u'.')
    return message + u'.';
  return message;
}

namespace {
// Bytes 0x80..0xBF of the code page as Unicode; 0xC0..0xFF are U+0410..U+044F in order. 0x98
// has no character of its own: like Qt's converter, the table keeps the C1 control U+0098 there.
constexpr char16_t Upper[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Inverts the decoding into two lookups: U+20AC finds Page[0x20] = 3, then Bytes[3][0xAC] = 0x88.
constexpr TWindows1251Table MakeWindows1251() {
  TWindows1251Table t{};
  // Page 0x00 has ASCII, which Windows1251Byte answers itself, and the signs of 0xA0..0xBB.
  constexpr unsigned char pages[] = {0x00, 0x04, 0x20, 0x21};
  // Numbering starts at 1 so that Bytes[0] stays all zero; every page not listed leads there and
  // reads as having no character. The pages must be numbered before put runs, or its bytes would
  // land in that shared row.
  for (int i = 0; i < 4; ++i)
    t.Page[pages[i]] = static_cast<unsigned char>(i + 1);
  const auto put = [&t](char16_t c, int byte) { t.Bytes[t.Page[c >> 8]][c & 0xFF] = static_cast<unsigned char>(byte); };
  for (int i = 0; i < 64; ++i)
    put(Upper[i], 0x80 + i);
  for (int i = 0; i < 64; ++i)
    put(char16_t(0x0410 + i), 0xC0 + i);
  return t;
}
}  // namespace

// The extern declaration in the header gives this constant external linkage, which the inline
// functions there need.
constexpr TWindows1251Table Windows1251 = MakeWindows1251();

QString DecodeWindows1251(const QByteArray& bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    // Plain char may be signed, and a negative value would pass the test for ASCII.
    const auto b = static_cast<unsigned char>(c);
    *out++ = QChar(b < 0x80 ? char16_t(b) : b >= 0xC0 ? char16_t(0x0410 + (b - 0xC0)) : Upper[b - 0x80]);
  }
  return text;
}

void RaiseNotInWindows1251() {
  throw EInOutError(QStringLiteral("The text cannot be written in the Windows-1251 encoding"), 0);
}

QByteArray EncodeWindows1251(QStringView text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  if (!EncodeWindows1251To(text, bytes.data()))
    RaiseNotInWindows1251();
  return bytes;
}

}  // namespace Platform
