// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Decimal conversions, checked sums and the error box's full-stop rule.

#include "platform/widgets/Forms.h"
#include "platform/system/SysUtils.h"

#include <QTest>

using namespace Platform;

// Checks the platform's text and integer helpers at the edges of the 32-bit range. Qt Test runs a
// slot ending in _data first, then calls the slot of the same name once for each row it added, so
// a new case needs only a new row. QFETCH finds a column by its name and type, so both must agree
// with the addColumn call. The slots share no members, and their order does not matter.
class TestConversions : public QObject {
  Q_OBJECT
private slots:
  void strToIntAccepts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    // Fourteen zeros before ten digits: the value sets the limit, not the length of the text.
    QTest::newRow("many leading zeros") << "000000000000002147483647" << 2147483647;
    QTest::newRow("leading spaces") << "   12" << 12;
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("minus") << "-5" << -5;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("spaces then sign") << "  -17" << -17;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int; the row's type must match
    // the int column.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
  }
  void strToIntAccepts() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(StrToInt(text), value);
  }

  void strToIntRefuses_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("only spaces") << "   ";
    QTest::newRow("only a sign") << "-";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("space after sign") << "- 5";
    // Spaces are accepted only in front: "   12" converts, "12 " does not.
    QTest::newRow("trailing space") << "12 ";
    QTest::newRow("inner space") << "1 2";
    QTest::newRow("tab") << "\t5";
    QTest::newRow("one past largest") << "2147483648";
    QTest::newRow("one past smallest") << "-2147483649";
    QTest::newRow("far too long") << "99999999999999999999999";
    QTest::newRow("letter") << "12a";
    QTest::newRow("hex") << "0x10";
    QTest::newRow("exponent") << "1e3";
    // Unicode gives this and the next two rows digit values, yet only ASCII 0 to 9 may convert.
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0663");
    QTest::newRow("fullwidth digits") << QString::fromUtf8("\uFF11\uFF12");
    QTest::newRow("superscript two") << QString::fromUtf8("\u00B2");
  }
  void strToIntRefuses() {
    QFETCH(QString, text);
    try {
      StrToInt(text);
      // Reached only if nothing was thrown; QFAIL records the failure and returns.
      QFAIL("converted");
    } catch (const EConvertError& e) {
      // The message quotes the input unchanged, spaces included, as in '12 '.
      QCOMPARE(e.Message, QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
  }

  void intToStr_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("negative") << -42 << "-42";
    QTest::newRow("largest") << 2147483647 << "2147483647";
    QTest::newRow("smallest") << int(-2147483647 - 1) << "-2147483648";
  }
  void intToStr() {
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(IntToStr(value), text);
    QCOMPARE(StrToInt(IntToStr(value)), value);
  }

  void checkedArithmetic() {
    QCOMPARE(CheckedAdd(2147483646, 1), 2147483647);
    QVERIFY_THROWS_EXCEPTION(EIntOverflow, CheckedAdd(2147483647, 1));
    QCOMPARE(CheckedSub(0, 2147483647), -2147483647);
    // The result would be -2147483649, one below the smallest int.
    QVERIFY_THROWS_EXCEPTION(EIntOverflow, CheckedSub(-2, 2147483647));
    QCOMPARE(EIntOverflow().Message, QStringLiteral("Integer overflow"));
  }

  void errorBoxFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "'x' is not a valid integer value" << "'x' is not a valid integer value.";
    QTest::newRow("digit") << "I/O error 28" << "I/O error 28.";
    QTest::newRow("cyrillic") << QString::fromUtf8("Ошибка") << QString::fromUtf8("Ошибка.");
    QTest::newRow("exclamation") << "Stop!" << "Stop!";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("comma") << "a," << "a,";
    // The stop is added when the last character's code is above that of '.' (46): '/' is 47 and
    // gets one, ',' is 44 and does not.
    QTest::newRow("slash sorts after") << "a/" << "a/.";
    QTest::newRow("empty") << "" << "";
  }
  void errorBoxFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
  }
};

// Runs without creating an application object, so the slots cannot rely on one.
QTEST_APPLESS_MAIN(TestConversions)
#include "test_conversions.moc"
