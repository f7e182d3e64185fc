// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include "core/Solver.h"
#include "platform/system/Console.h"
#include "platform/files/Files.h"
#include "platform/system/SysUtils.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using ProblemText::MaxProblemSize;

bool standardOutputClosed = false;

// The options that make a start a command-line one.
const char* const CommandLineOptions[] = {"--solve", "--output", "--encoding", "--help", "-h", "-?", "--version", "-v"};
// Qt's own options for the windows, which Qt also takes with two dashes, and the language of the
// run (the start-up reads it); any other option with two dashes is the command line's (and
// refused there when it is none of its own).
const char* const QtOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                 "qwindowicon", "qwindowtitle", "reverse", "session", "style", "stylesheet",
                                 "widgetcount", "display", "geometry", "name", "title", "visual", "nograb",
                                 "dograb", "sync", "fontengine", "qmljsdebugger", "language"};

// Text for a person: on a Windows console the console's own wide characters, so that the
// Russian messages read right whatever its code page; to a file or a pipe as ConsoleText has it
// (UTF-8 on Linux). False, with errno, when it could not all be written.
bool Print(FILE* stream, const QString& text) {
#ifdef Q_OS_WIN
  const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    std::fflush(stream);
    DWORD written = 0;
    return WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(text.utf16()), DWORD(text.size()), &written,
                         nullptr) != 0;
  }
#endif
  const QByteArray bytes = Platform::ConsoleText(text);
  errno = 0;
  const bool ok = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
  return std::fflush(stream) == 0 && ok && !std::ferror(stream);
}

QString ProgramName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

QString Usage() {
  const QString name = ProgramName();
  return QStringLiteral(
             "Использование:\n"
             "  %1 --solve ЗАДАЧА [--output РЕЗУЛЬТАТЫ] [--encoding КОДИРОВКА]\n"
             "      решает задачу из файла ЗАДАЧА без окон и записывает результаты, как их сохраняет\n"
             "      «Сохранить результаты», в файл РЕЗУЛЬТАТЫ или на стандартный вывод;\n"
             "      «-» вместо имени файла - стандартный ввод или вывод;\n"
             "      КОДИРОВКА результатов: cp1251 (как в окнах, по умолчанию) или utf-8\n"
             "  %1 -h, --help       эта справка\n"
             "  %1 -v, --version    версия программы\n"
             "  %1 [ФАЙЛ]           окна программы; с ФАЙЛОМ - сразу с этой задачей\n"
             "  «--» заканчивает параметры; окнам можно передать параметры Qt (-platform, -style...)\n"
             "\n"
             "Файл задачи (UTF-8 или Windows-1251): пустые строки и строки, начинающиеся с #,\n"
             "пропускаются; одна строка «объем N» или «volume N», одна строка «предметов N»;\n"
             "каждая другая строка - предмет: длина и приоритет через табуляцию, точку с запятой,\n"
             "запятую или пробелы. Предметов от 4 до 13.\n"
             "\n"
             "Код выхода: 0 - решено; 1 - задача нарушает правило программы; 2 - файл не\n"
             "прочитать или не записать; 64 - неверная командная строка.\n")
      .arg(name);
}

QString Version() {
  return QStringLiteral(
             "Selvarin %1\n"
             "Copyright (c) The Selvarin developers\n"
             "Лицензия MIT: программу можно свободно использовать, изменять и распространять.\n")
      .arg(QStringLiteral(SELVARIN_VERSION));
}

// The system's own words for an error: the C library's text in the user's language on Linux,
// the platform's file error text on Windows.
QString SystemWords(int systemError, const QString& platformText) {
  const QString sentence = Platform::ErrorBoxText(platformText);
#ifdef Q_OS_WIN
  Q_UNUSED(systemError);
  return sentence;
#else
  if (!systemError)
    return sentence;
  static const locale_t messages = newlocale(LC_MESSAGES_MASK, "", nullptr);
  return QString::fromLocal8Bit(messages ? strerror_l(systemError, messages) : std::strerror(systemError));
#endif
}
QString SystemWords(const Platform::EInOutError& e) { return SystemWords(e.SystemError, e.Message); }

int Refuse(const QString& why) {
  PrintError(why);
  Print(stderr, u'\n' + Usage());
  return ExitUsage;
}

// Help and version go to standard output; a write that fails is an error like any other,
// except a closed pipe, which ends the program quietly as other tools end.
int PrintOut(const QString& text) {
  if (Print(stdout, text))
    return ExitDone;
  const int error = errno ? errno : EIO;
#ifdef EPIPE
  if (error == EPIPE)
    return ExitFile;
#endif
  PrintError(QStringLiteral("стандартный вывод: %1").arg(SystemWords(error, Platform::FileErrorText(error))));
  return ExitFile;
}

// Writes bytes unchanged to a stream; the system's error if they could not all be written.
int WriteStream(FILE* stream, const QByteArray& bytes) {
#ifdef Q_OS_WIN
  _setmode(_fileno(stream), _O_BINARY);  // CR LF as written, no second CR
#endif
  errno = 0;
  const bool ok = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
  if (std::fflush(stream) == 0 && ok && !std::ferror(stream))
    return 0;
  return errno ? errno : EIO;
}

// The whole of standard input, at most maxSize bytes; the system's error otherwise.
int ReadStandardInput(QByteArray& bytes) {
#ifdef Q_OS_WIN
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  char buffer[65536];
  for (;;) {
    const size_t n = std::fread(buffer, 1, sizeof buffer, stdin);
    if (bytes.size() + qsizetype(n) > MaxProblemSize)
      return EFBIG;
    bytes.append(buffer, qsizetype(n));
    if (n < sizeof buffer)
      return std::ferror(stdin) ? (errno ? errno : EIO) : 0;
  }
}

// A name that exists and is neither a regular file nor a folder (a named pipe, a terminal,
// /dev/null): written as a stream, as a shell's redirection would.
bool IsStream(const Platform::SystemFileName& path) {
#ifdef Q_OS_WIN
  Q_UNUSED(path);
  return false;
#else
  struct stat st;
  return stat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
#endif
}

// The name of an option's file as the system spells it: on Linux the argument's own bytes,
// which need not be UTF-8 (Qt's decoding would replace the bytes it cannot read, and another
// file would be written); on Windows the wide argument Qt already holds.
Platform::SystemFileName RawValue(int argc, char* argv[], const char* option, const QString& value) {
#ifdef Q_OS_WIN
  Q_UNUSED(argc);
  Q_UNUSED(argv);
  Q_UNUSED(option);
  return value;
#else
  const size_t n = std::strlen(option);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0)
      break;
    if (std::strcmp(argv[i], option) == 0 && i + 1 < argc)
      return QByteArray(argv[i + 1]);
    if (std::strncmp(argv[i], option, n) == 0 && argv[i][n] == '=')
      return QByteArray(argv[i] + n + 1);
  }
  return QFile::encodeName(value);
#endif
}

// An unknown option as the user wrote it: with its dashes, without a value after "=".
QString AsWritten(const QStringList& arguments, const QString& name) {
  for (const QString& arg : arguments.mid(1)) {
    if (arg == QStringLiteral("--"))
      break;
    QString option = arg.section(u'=', 0, 0);
    if (option.startsWith(u'-') && QStringView(option).mid(option.startsWith(QStringLiteral("--")) ? 2 : 1) == name)
      return option;
  }
  return name;
}

QString WhatFollows(const QString& option) {
  return option == QStringLiteral("encoding") ? QStringLiteral("название кодировки") : QStringLiteral("имя файла");
}

QString ProblemFault(const QString& name, const ProblemText::TFault& f) {
  QString where = name;
  if (f.Line)
    where += QStringLiteral(":%1").arg(f.Line);
  QString text = ProblemText::FaultText(f);
  if (f.Column && f.Kind != ProblemText::TFault::HeaderColumn)
    text = QStringLiteral("столбец «%1»: ").arg(ProblemText::ColumnName(f.Column)) +
           text;
  return where + QStringLiteral(": ") + text;
}

}  // namespace

void PrintError(const QString& text) { Print(stderr, QStringLiteral("%1: %2\n").arg(ProgramName(), text)); }

void OpenClosedStandardDescriptors() {
#ifndef Q_OS_WIN
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
      continue;
    if (fd == 1)
      standardOutputClosed = true;
    // The lowest free descriptor is this one, as every lower one is open.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0)
      close(opened);
  }
#endif
}

bool WantsCommandLine(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--") == 0)
      return false;
    for (const char* option : CommandLineOptions) {
      const size_t n = std::strlen(option);
      if (std::strncmp(arg, option, n) == 0 && (arg[n] == 0 || (arg[n] == '=' && option[1] == '-')))
        return true;
    }
    if (arg[0] == '-' && arg[1] == '-') {
      bool qt = false;
      for (const char* option : QtOptions) {
        const size_t n = std::strlen(option);
        qt = qt || (std::strncmp(arg + 2, option, n) == 0 && (arg[2 + n] == 0 || arg[2 + n] == '='));
      }
      if (!qt)
        return true;
    }
  }
  return false;
}

int WindowArguments(const QStringList& arguments, QString& file) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addPositionalArgument(QStringLiteral("file"), QString());
  parser.addOption(QCommandLineOption(QStringLiteral("language"), QString(), QStringLiteral("ru|en")));
  if (!parser.parse(arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    return Refuse(unknown.isEmpty() ? parser.errorText()
                                    : QStringLiteral("неизвестный параметр «%1»")
                                          .arg(ProblemText::Quoted(AsWritten(arguments, unknown.first()))));
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1)
    return Refuse(QStringLiteral("лишний аргумент «%1»: окна открывают одну задачу").arg(files[1]));
  file = files.isEmpty() ? QString() : files.first();
  return -1;
}

int RunCommandLine(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Selvarin"));
  QCoreApplication::setApplicationVersion(QStringLiteral(SELVARIN_VERSION));
  // A save that a crash interrupted earlier: the windows ask about it, this says where it is.
  for (const QString& note : Platform::InterruptedSaveNotes())
    PrintError(note);

  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  const QCommandLineOption solve(QStringLiteral("solve"), QString(), QStringLiteral("file"));
  const QCommandLineOption output(QStringLiteral("output"), QString(), QStringLiteral("file"));
  const QCommandLineOption encoding(QStringLiteral("encoding"), QString(), QStringLiteral("name"));
  const QCommandLineOption language(QStringLiteral("language"), QString(), QStringLiteral("ru|en"));  // the windows'
  parser.addOptions({help, version, solve, output, encoding, language});
  parser.addPositionalArgument(QStringLiteral("file"), QString());
  if (!parser.parse(QCoreApplication::arguments())) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
      return Refuse(QStringLiteral("неизвестный параметр «%1»")
                        .arg(ProblemText::Quoted(AsWritten(QCoreApplication::arguments(), unknown.first()))));
    for (const QCommandLineOption* o : {&solve, &output, &encoding}) {
      const QString name = o->names().first();
      if (parser.errorText().contains(QStringLiteral("'--") + name + u'\''))
        return Refuse(QStringLiteral("после --%1 нужно %2").arg(name, WhatFollows(name)));
    }
    // A value given to an option that takes none (--help=x).
    for (const QString& arg : QCoreApplication::arguments().mid(1)) {
      if (arg == QStringLiteral("--"))
        break;
      const QString option = arg.section(u'=', 0, 0);
      const QString name = option.mid(option.startsWith(QStringLiteral("--")) ? 2 : 1);
      if (arg.contains(u'=') && option.startsWith(u'-') && (help.names().contains(name) || version.names().contains(name)))
        return Refuse(QStringLiteral("параметр «%1» не принимает значения").arg(ProblemText::Quoted(option)));
    }
    return Refuse(parser.errorText());
  }
  if (parser.isSet(help))
    return PrintOut(Usage());
  if (parser.isSet(version))
    return PrintOut(Version());
  for (const QCommandLineOption* o : {&solve, &output, &encoding}) {
    if (parser.values(*o).size() > 1)
      return Refuse(QStringLiteral("параметр --%1 указан дважды").arg(o->names().first()));
    if (parser.isSet(*o) && parser.value(*o).isEmpty())
      return Refuse(QStringLiteral("после --%1 нужно %2").arg(o->names().first(), WhatFollows(o->names().first())));
  }
  if (!parser.positionalArguments().isEmpty()) {
    const QString first = parser.positionalArguments().first();
    if (!parser.isSet(solve))
      return Refuse(QStringLiteral("файл «%1» открывают окна (%2 без параметров); для решения без окон нужен --solve")
                        .arg(ProblemText::Quoted(first), QStringLiteral("selvarin")));
    return Refuse(QStringLiteral("лишний аргумент «%1»").arg(ProblemText::Quoted(first)));
  }
  if (!parser.isSet(solve))
    return Refuse(QStringLiteral("нет параметра --solve"));
  bool utf8 = false;
  if (parser.isSet(encoding)) {
    const QString name = parser.value(encoding).toLower();
    if (name == QStringLiteral("utf-8") || name == QStringLiteral("utf8"))
      utf8 = true;
    else if (name != QStringLiteral("cp1251") && name != QStringLiteral("windows-1251"))
      return Refuse(QStringLiteral("неизвестная кодировка «%1»: нужна cp1251 или utf-8")
                        .arg(ProblemText::Quoted(parser.value(encoding))));
  }
  const QString problemPath = parser.value(solve);
  const QString resultsPath = parser.isSet(output) ? parser.value(output) : QStringLiteral("-");
  const bool fromInput = problemPath == QStringLiteral("-");
  const bool toOutput = resultsPath == QStringLiteral("-");
  const QString problemName = fromInput ? QStringLiteral("стандартный ввод") : problemPath;
  const Platform::SystemFileName problemFile = RawValue(argc, argv, "--solve", problemPath);
  const Platform::SystemFileName resultsFile = RawValue(argc, argv, "--output", resultsPath);
  if (!fromInput && !toOutput && Platform::SameFile(problemFile, resultsFile))
    return Refuse(QStringLiteral("--output называет сам файл задачи «%1»: результаты заменили бы задачу")
                      .arg(ProblemText::Quoted(resultsPath)));

  QByteArray bytes;
  if (fromInput) {
    if (const int error = ReadStandardInput(bytes)) {
      PrintError(QStringLiteral("%1: %2").arg(problemName, SystemWords(error, Platform::FileErrorText(error))));
      return ExitFile;
    }
  } else {
    try {
      bytes = Platform::ReadWholeFile(problemFile, MaxProblemSize);
    } catch (const Platform::EInOutError& e) {
      PrintError(QStringLiteral("%1: %2").arg(problemPath, SystemWords(e)));
      return ExitFile;
    }
  }
  ProblemText::TProblem problem;
  ProblemText::TFault fault;
  if (!ProblemText::ReadProblem(bytes, problem, fault) || !ProblemText::CheckSolvable(problem, fault)) {
    PrintError(ProblemFault(problemName, fault));
    return ExitProblem;
  }
  QByteArray results;
  try {
    results = ResultsFileOf(problem);
  } catch (const Platform::Exception& e) {
    // The reader has checked every rule the solve relies on; this is a fault of the program.
    PrintError(QStringLiteral("%1: %2").arg(problemName, e.Message));
    return ExitProblem;
  }
  if (utf8)
    results = Platform::DecodeWindows1251(results).toUtf8();

  if (toOutput || IsStream(resultsFile)) {
    if (toOutput && standardOutputClosed) {
      PrintError(QStringLiteral("стандартный вывод закрыт: результаты некуда записать (укажите файл в --output)"));
      return ExitFile;
    }
    int error = 0;
    if (toOutput) {
      error = WriteStream(stdout, results);
    } else {
#ifdef Q_OS_WIN
      FILE* stream = _wfopen(reinterpret_cast<const wchar_t*>(resultsFile.utf16()), L"wb");
#else
      FILE* stream = std::fopen(resultsFile.constData(), "wb");
#endif
      error = stream ? WriteStream(stream, results) : (errno ? errno : EIO);
      if (stream && std::fclose(stream) != 0 && !error)
        error = errno ? errno : EIO;
    }
    if (error) {
#ifdef EPIPE
      if (error == EPIPE)
        return ExitFile;  // the reader went away: nothing to tell it
#endif
      const QString name = toOutput ? QStringLiteral("стандартный вывод") : resultsPath;
      PrintError(QStringLiteral("%1: %2").arg(name, SystemWords(error, Platform::FileErrorText(error))));
      return ExitFile;
    }
    return ExitDone;
  }
  try {
    Platform::WriteFileAtomically(resultsFile, results);
  } catch (const Platform::EWrittenNotFlushed& e) {
    // The results are there; only the system's confirmation that they are on the disk is not.
    PrintError(QStringLiteral("%1: %2").arg(resultsPath, e.Message));
    return ExitDone;
  } catch (const Platform::EInOutError& e) {
    PrintError(QStringLiteral("%1: %2").arg(resultsPath, SystemWords(e)));
    return ExitFile;
  }
  return ExitDone;
}

// The table as the entry window would hold it after these Adds, its totals as the recomputation
// writes them, solved and written out as the results window saves it.
QByteArray ResultsFileOf(const ProblemText::TProblem& problem) {
  Solver::TTable table;
  table.ItemCount = int(problem.Lengths.size());
  int totalLength = 0, totalPriority = 0;
  for (int i = 0; i < table.ItemCount; ++i) {
    table.Lengths[i] = problem.Lengths[i];
    table.Priorities[i] = problem.Priorities[i];
    totalLength = Platform::CheckedAdd(totalLength, Platform::StrToInt(problem.Lengths[i]));
    totalPriority = Platform::CheckedAdd(totalPriority, Platform::StrToInt(problem.Priorities[i]));
  }
  table.TotalLength = Platform::IntToStr(totalLength);
  table.TotalPriority = Platform::IntToStr(totalPriority);
  table.Volume = problem.Volume;
  const Solver::TWorkspaceSet set = Solver::WorkspaceSet(table.ItemCount);
  Solver::TEvaluation last;
  const int count = Solver::SolveRun(table, set, last);
  return Solver::ResultsFile(set, count);
}
