// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "SysUtils.h"

#include <cstdint>

namespace Platform {

namespace {
// Converts between decimal text and int. Parsing is one scan from left to right, and each refusal
// quotes the whole original text, leading spaces included.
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
  if (p == end)
    NotAnInteger(text);
  // The negative side reaches one further, so "-2147483648" passes and "2147483648" fails. Testing
  // after each digit also stops long input before the 64-bit value can overflow.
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

}  // namespace Platform
