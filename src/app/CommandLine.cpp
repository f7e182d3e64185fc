// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include "app/CommandLineDrawing.h"
#include "app/CommandLineLanguage.h"
#include "app/CommandLineOptions.h"
#include "app/CommandLineSave.h"
#include "platform/files/Files.h"
#include "platform/system/SysUtils.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using ProblemText::MaxProblemSize;

// The options that make a start a command-line one, and the short ones that may be compacted.
const char* const CommandLineOptions[] = {"--solve", "--output", "--format", "--encoding", "--report", "--chart",
                                          "--help", "--version"};
const char ShortOptions[] = "h?v";

QString InputName(const TRequest& request) {
  return request.FromInput() ? CommandLineTexts::tr("стандартный ввод")
                             : FileNamed(request.ProblemPath, request.ProblemFile);
}

// The whole of standard input, at most MaxProblemSize bytes; the system's error otherwise.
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

// A file larger than any problem: the reason is its size, not the system's limit on files.
QString TooLargeWords() {
  return CommandLineTexts::tr("файл больше %1 МБ: это не файл задачи, программа его не читает")
      .arg(MaxProblemSize / (1024 * 1024));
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

// Reads the problem's bytes; false after saying why not.
bool ReadInput(const TRequest& request, QByteArray& bytes) {
  QString words;
  if (request.FromInput()) {
    const int error = ReadStandardInput(bytes);
    if (!error)
      return true;
    words = error == EFBIG ? TooLargeWords() : StreamWords(error);
  } else {
    try {
      bytes = Platform::ReadWholeFile(request.ProblemFile, MaxProblemSize);
      return true;
    } catch (const Platform::EInOutError& e) {
      const bool tooLarge = e.SystemError == EFBIG || e.ErrorCode == 223;  // ERROR_FILE_TOO_LARGE
      words = tooLarge                           ? TooLargeWords()
              : IsStream(request.ProblemFile)   ? CommandLineTexts::tr("это не обычный файл, а канал или устройство: задача "
                                                                 "читается из файла")
                                                 : SystemWords(e.SystemError, e.ErrorCode, e.Message);
    }
  }
  PrintError(QStringLiteral("%1: %2").arg(InputName(request), words));
  return false;
}

QString ProblemFault(const QString& name, const ProblemText::TFault& f) {
  QString where = name;
  if (f.Line)
    where += QStringLiteral(":%1").arg(f.Line);
  QString text = ProblemText::FaultText(f);
  if (f.Column && f.Kind != ProblemText::TFault::HeaderColumn)
    text = CommandLineTexts::tr("столбец «%1»: ").arg(ProblemText::ColumnName(f.Column)) + text;
  return where + QStringLiteral(": ") + text;
}

// Reads, checks and solves the problem; false after saying why not.
bool SolveInput(const TRequest& request, const QByteArray& bytes, TSolved& solved) {
  ProblemText::TProblem problem;
  ProblemText::TFault fault;
  if (!ProblemText::ReadProblem(bytes, problem, fault) || !ProblemText::CheckSolvable(problem, fault)) {
    PrintError(ProblemFault(InputName(request), fault));
    return false;
  }
  try {
    solved = Solve(problem);
    return true;
  } catch (const Platform::Exception& e) {
    // The reader has checked every rule the solve relies on; this is a fault of the program.
    PrintError(QStringLiteral("%1: %2").arg(InputName(request), e.Message));
    return false;
  }
}

bool IsTerminal(FILE* stream) {
#ifdef Q_OS_WIN
  DWORD mode = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &mode) != 0;
#else
  return isatty(fileno(stream)) != 0;
#endif
}

// Writes the results to a stream; 0 or the system's error if they could not all be written.
int WriteStream(FILE* stream, const TResults& results, const TRequest& request) {
  const bool terminal = IsTerminal(stream);
#ifdef Q_OS_WIN
  // A console shows its own wide characters whatever its code page: there the text goes as such,
  // in any format and encoding; the bytes asked for go to files and pipes.
  if (terminal)
    return PrintText(stream, results.Text()) ? 0 : EIO;
  _setmode(_fileno(stream), _O_BINARY);  // CR LF as written, no second CR
#endif
  const QByteArray bytes = ResultsBytes(results, request, terminal);
  errno = 0;
  const bool ok = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
  if (std::fflush(stream) == 0 && ok && !std::ferror(stream))
    return 0;
  return errno ? errno : EIO;
}

// Standard output, or a named pipe or device as a shell's redirection would write it.
int WriteToStream(const TRequest& request, const TResults& results) {
  if (request.ToOutput() && StandardOutputClosed) {
    PrintError(CommandLineTexts::tr("стандартный вывод закрыт: результаты некуда записать (укажите файл в --output)"));
    return ExitFile;
  }
  int error = 0;
  if (request.ToOutput()) {
    error = WriteStream(stdout, results, request);
  } else {
#ifdef Q_OS_WIN
    FILE* stream = _wfopen(reinterpret_cast<const wchar_t*>(request.ResultsFile.utf16()), L"wb");
#else
    FILE* stream = std::fopen(request.ResultsFile.constData(), "wb");
#endif
    error = stream ? WriteStream(stream, results, request) : (errno ? errno : EIO);
    if (stream && std::fclose(stream) != 0 && !error)
      error = errno ? errno : EIO;
  }
  if (!error)
    return ExitDone;
#ifdef EPIPE
  if (error == EPIPE)
    return ExitFile;  // the reader went away: nothing to tell it
#endif
  const QString name = request.ToOutput() ? CommandLineTexts::tr("стандартный вывод")
                                          : FileNamed(request.ResultsPath, request.ResultsFile);
  PrintError(QStringLiteral("%1: %2").arg(name, StreamWords(error)));
  return ExitFile;
}

// A file with the careful save of the results window; returns the exit status.
int WriteResults(const TRequest& request, const TResults& results) {
  if (request.ToOutput() || IsStream(request.ResultsFile))
    return WriteToStream(request, results);
  return WriteFileCarefully(FileNamed(request.ResultsPath, request.ResultsFile), request.ResultsFile,
                            ResultsBytes(results, request, false));
}

}  // namespace

void OpenClosedStandardDescriptors() {
#ifndef Q_OS_WIN
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
      continue;
    if (fd == 1)
      StandardOutputClosed = true;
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
      if (std::strncmp(arg, option, n) == 0 && (arg[n] == 0 || arg[n] == '='))
        return true;
    }
    if (arg[0] == '-' && arg[1] != '-' && arg[1] && std::strspn(arg + 1, ShortOptions) == std::strlen(arg + 1))
      return true;
    if (arg[0] == '-' && arg[1] == '-' && !IsQtOption(arg))
      return true;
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
    return RefuseUsage(unknown.isEmpty() ? parser.errorText()
                                         : CommandLineTexts::tr("неизвестный параметр «%1»")
                                               .arg(ProblemText::Quoted(AsWritten(arguments, unknown.first()))));
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1)
    return RefuseUsage(CommandLineTexts::tr("лишний аргумент «%1»: окна открывают одну задачу").arg(files[1]));
  file = files.isEmpty() ? QString() : files.first();
  return -1;
}

int RunCommandLine(int argc, char* argv[]) {
  // Ended before a report or a chart is drawn, which needs an application of Qt Gui instead.
  std::optional<QCoreApplication> app(std::in_place, argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Selvarin"));
  QCoreApplication::setApplicationVersion(QStringLiteral(SELVARIN_VERSION));
  // Every word from here on in the run's language, as the windows choose it.
  if (!ReadLanguageOption(argc, argv))
    return ExitUsage;
  Platform::SetProgramLanguage(ChosenLanguage());
  // A save that a crash interrupted earlier: the windows ask about it, this says where it is.
  for (const QString& note : Platform::InterruptedSaveNotes())
    PrintError(note);
  TRequest request;
  request.Language = Platform::Language();
  if (const int status = ParseRequest(argc, argv, request); status >= 0)
    return status;
  QByteArray bytes;
  if (!ReadInput(request, bytes))
    return ExitFile;
  TSolved solved;
  if (!SolveInput(request, bytes, solved))
    return ExitProblem;
  int status = ExitDone;
  if (request.WritesResults())
    status = WriteResults(request, ResultsText(solved, request.Format));
  if (request.Draws()) {
    app.reset();
    status = std::max(status, WriteDrawings(argv[0], solved, request));
  }
  return status;
}
