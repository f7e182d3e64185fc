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

// A file that could not be created or written; ErrorCode is the system's error.
class EInOutError : public Exception {
public:
  EInOutError(QString message, int errorCode) : Exception(std::move(message)), ErrorCode(errorCode) {}
  int ErrorCode;
};

// An operation a window cannot do in its present state.
class EInvalidOperation : public Exception {
  using Exception::Exception;
};

// Leading spaces, at most one sign, then one or more ASCII digits and nothing else,
// within -2147483648..2147483647; otherwise EConvertError "'text' is not a valid integer value".
int StrToInt(const QString& text);
// Plain decimal, "-" for negative values, no leading zeros.
QString IntToStr(int value);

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
