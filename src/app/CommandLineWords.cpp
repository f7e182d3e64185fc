// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/CommandLineWords.h"

#include "platform/system/Console.h"
#include "platform/files/Files.h"
#include "platform/system/SysUtils.h"
#include "platform/system/Translation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

bool StandardOutputClosed = false;

// On a Windows console the console's own wide characters, so that the Russian messages read
// right whatever its code page; to a file or a pipe as ConsoleText has it (UTF-8 on Linux).
bool PrintText(FILE* stream, const QString& text) {
  // A console shows its own wide characters, whatever its code page.
  if (int error = 0; Platform::WriteToConsole(stream, text, error))
    return error == 0;
  const QByteArray bytes = Platform::ConsoleText(text);
  errno = 0;
  const bool ok = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
  return std::fflush(stream) == 0 && ok && !std::ferror(stream);
}

void PrintError(const QString& text) { PrintText(stderr, QStringLiteral("%1: %2\n").arg(ProgramName(), text)); }

int RefuseUsage(const QString& why) {
  PrintError(why);
  PrintText(stderr, CommandLineTexts::tr("Подробнее: %1 --help").arg(ProgramName()) + u'\n');
  return ExitUsage;
}

int PrintOut(const QString& text) {
  int error = 0;
  if (StandardOutputClosed)
    error = EBADF;  // /dev/null stands in for it: the text would be lost without a word
  else if (!PrintText(stdout, text))
    error = errno ? errno : EIO;
  if (!error)
    return ExitDone;
#ifdef EPIPE
  if (error == EPIPE)
    return ExitFile;
#endif
  PrintError(CommandLineTexts::tr("стандартный вывод: %1").arg(StreamWords(error)));
  return ExitFile;
}

#ifdef Q_OS_WIN
namespace {
// The program's own words for the platform's file errors that a file named on the command line
// meets; the code itself for the others.
QString WindowsWords(int code) {
  switch (code) {
  case 2:
    return CommandLineTexts::tr("файл не найден");
  case 3:
    return CommandLineTexts::tr("папка не найдена или имя файла неверно");
  case 4:
    return CommandLineTexts::tr("слишком много открытых файлов");
  case 5:
    return CommandLineTexts::tr("доступ запрещён");
  case 6:
    return CommandLineTexts::tr("неверный дескриптор файла");
  case 32:
    return CommandLineTexts::tr("файл занят другой программой");
  case 109:
    return CommandLineTexts::tr("канал закрыт");
  case 112:
    return CommandLineTexts::tr("на диске нет места");
  case 123:
    return CommandLineTexts::tr("недопустимое имя файла");
  case 206:
    return CommandLineTexts::tr("слишком длинное имя файла");
  default:
    return CommandLineTexts::tr("ошибка ввода-вывода %1").arg(code);
  }
}
}  // namespace

QString SystemWords(int, int platformCode, const QString&) { return WindowsWords(platformCode); }

QString StreamWords(int systemError) {
  switch (systemError) {
  case EACCES:
    return WindowsWords(5);
  case EBADF:
    return WindowsWords(6);
  case EPIPE:
    return WindowsWords(109);
  case ENOSPC:
    return WindowsWords(112);
  default:
    return CommandLineTexts::tr("ошибка ввода-вывода %1").arg(systemError);
  }
}

QString FolderWords() { return CommandLineTexts::tr("это папка, а не файл"); }
#else
// The C library's text in the language of LC_MESSAGES and the character set of LC_CTYPE (a
// locale with the messages' language alone has no character set, and the library would
// transliterate), decoded from that character set; with English chosen the C locale's, which
// are English whatever the user's locale and LANGUAGE say.
QString SystemWords(int systemError, int, const QString& platformText) {
  if (!systemError)
    return Platform::ErrorBoxText(platformText);
  static const locale_t english = newlocale(LC_ALL_MASK, "C", nullptr);
  if (Platform::Language() == Platform::TLanguage::English && english)
    return QString::fromLatin1(strerror_l(systemError, english));
  static const locale_t user = newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "", nullptr);
  if (!user)
    return QString::fromLatin1(std::strerror(systemError));  // the C locale's English words
  QStringDecoder decoder(nl_langinfo_l(CODESET, user));
  const char* text = strerror_l(systemError, user);
  return decoder.isValid() ? QString(decoder(text)) : QString::fromLatin1(text);
}

QString StreamWords(int systemError) { return SystemWords(systemError, 0, {}); }

QString FolderWords() { return SystemWords(EISDIR, 0, {}); }
#endif

QString FileNamed(const QString& asWritten, const Platform::SystemFileName& file) {
#ifdef Q_OS_WIN
  Q_UNUSED(file);
  return asWritten;
#else
  Q_UNUSED(asWritten);
  return Platform::Shown(file);
#endif
}

QString ProgramName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

QString Usage() {
  return CommandLineTexts::tr(
             "Использование:\n"
             "  %1 --solve ЗАДАЧА [--output РЕЗУЛЬТАТЫ] [--format ФОРМАТ] [--encoding КОДИРОВКА]\n"
             "      решает задачу из файла ЗАДАЧА без окон и записывает результаты в файл\n"
             "      РЕЗУЛЬТАТЫ или на стандартный вывод; «-» вместо имени файла - стандартный\n"
             "      ввод или вывод;\n"
             "      ФОРМАТ: text - как их сохраняет «Сохранить результаты» (по умолчанию),\n"
             "      tsv - строки через табуляцию с заголовком, как при копировании,\n"
             "      json - объект с задачей, лучшим вариантом и всеми вариантами (всегда UTF-8);\n"
             "      КОДИРОВКА text и tsv: cp1251 или utf-8; без --encoding в файл и в канал -\n"
             "      cp1251, как в окнах, на терминал - кодировка терминала\n"
             "  %1 --solve ЗАДАЧА [--report ОТЧЕТ.pdf] [--chart ГРАФИК.png|ГРАФИК.svg]\n"
             "      [--output РЕЗУЛЬТАТЫ]\n"
             "      также отчёт PDF и график PNG или SVG, как их сохраняют окна; с --report\n"
             "      или --chart результаты пишутся, только если указан --output («-» -\n"
             "      стандартный вывод)\n"
             "  %1 --language ru|en ...\n"
             "      язык сообщений, справки и файла результатов на этот запуск (иначе язык\n"
             "      системы, в локали C - русский), также для окон\n"
             "  %1 -h, --help       эта справка\n"
             "  %1 -v, --version    версия программы\n"
             "  %1 [ФАЙЛ]           окна программы; с ФАЙЛОМ - сразу с этой задачей\n"
             "  «--» заканчивает параметры; параметры Qt для окон (-platform, -style...)\n"
             "  без окон не действуют\n"
             "\n"
             "Файл задачи (UTF-8 или Windows-1251): пустые строки и строки, начинающиеся с #,\n"
             "пропускаются; одна строка «объем N» или «volume N», одна строка «предметов N»;\n"
             "каждая другая строка - предмет: длина и приоритет через табуляцию, точку с запятой,\n"
             "запятую или пробелы. Предметов от 4 до 13.\n"
             "\n"
             "Код выхода: 0 - решено; 1 - задача нарушает правило программы; 2 - файл не\n"
             "прочитать или не записать; 64 - неверная командная строка.\n")
      .arg(ProgramName());
}

QString Version() {
  return QStringLiteral("Selvarin %1\nCopyright (c) The Selvarin developers\n%2\n")
      .arg(QStringLiteral(SELVARIN_VERSION),
           CommandLineTexts::tr("Лицензия MIT: программу можно свободно использовать, изменять и распространять."));
}
