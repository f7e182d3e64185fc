// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Errors and decimal conversions with the semantics the windows rely on:
// a failed conversion or a refused operation is raised as an exception of
// these classes and ends the running command in the error box.

#include <QString>
#include <QtNumeric>
#include <exception>

namespace Platform {

class Exception : public std::exception {
public:
  explicit Exception(QString message) : Message(std::move(message)), utf8_(Message.toUtf8()) {}
  const char* what() const noexcept override { return utf8_.constData(); }
  QString Message;

private:
  QByteArray utf8_;
};

// A text that is not a decimal 32-bit integer.
class EConvertError : public Exception {
  using Exception::Exception;
};

// A sum or difference beyond the signed 32-bit range.
class EIntOverflow : public Exception {
public:
  EIntOverflow() : Exception(QStringLiteral("Integer overflow")) {}
};

// A file that could not be created or written; ErrorCode is the platform's file error (the
// Windows code); SystemError the system's own (errno on Linux), 0 where there was none.
class EInOutError : public Exception {
public:
  EInOutError(QString message, int errorCode, int systemError = 0)
      : Exception(std::move(message)), ErrorCode(errorCode), SystemError(systemError) {}
  int ErrorCode;
  int SystemError;
};

// An operation a window cannot do in its present state.
class EInvalidOperation : public Exception {
  using Exception::Exception;
};

// An error's text as the error box shows it, and the command line prints it: a full stop is
// added when the text's last character sorts after '.'.
QString ErrorBoxText(const QString& message);

// Leading spaces, at most one sign, then one or more ASCII digits and nothing else,
// within -2147483648..2147483647; otherwise EConvertError "'text' is not a valid integer value".
int StrToInt(const QString& text);
// Plain decimal, "-" for negative values, no leading zeros.
QString IntToStr(int value);

// The Windows Cyrillic code page as a byte table: every character it has is one byte, so a
// text of n UTF-16 units is n bytes.
struct TWindows1251Table {
  unsigned char Page[256];        // which of Bytes holds the 256 units of a Unicode page
  unsigned char Bytes[5][256];    // 0 where the code page has no such character
};
extern const TWindows1251Table Windows1251;
// The byte of a UTF-16 unit, or -1 where the code page has none (surrogates included).
inline int Windows1251Byte(char16_t c) {
  if (c < 0x80)
    return c;
  const unsigned char b = Windows1251.Bytes[Windows1251.Page[c >> 8]][c & 0xFF];
  return b ? b : -1;
}
// Writes text at out, one byte a unit; false (with out partly written) at a character that the
// code page does not have.
inline bool EncodeWindows1251To(QStringView text, char* out) {
  for (const QChar c : text) {
    const int b = Windows1251Byte(c.unicode());
    if (b < 0)
      return false;
    *out++ = char(b);
  }
  return true;
}
// Text in the Windows Cyrillic code page; EInOutError for a character that it does not have.
QByteArray EncodeWindows1251(QStringView text);
[[noreturn]] void RaiseNotInWindows1251();
// The Windows-1251 text of the bytes, from the same table, so that every build reads the same
// characters whatever encoders its Qt carries.
QString DecodeWindows1251(const QByteArray& bytes);

// Checked 32-bit arithmetic: EIntOverflow instead of a wrapped result (Qt's helpers, which
// every compiler takes).
inline int CheckedAdd(int a, int b) {
  int r;
  if (qAddOverflow(a, b, &r))
    throw EIntOverflow();
  return r;
}
inline int CheckedSub(int a, int b) {
  int r;
  if (qSubOverflow(a, b, &r))
    throw EIntOverflow();
  return r;
}

}  // namespace Platform
