// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "core/Solver.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <tuple>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

// A problem file has a dozen meaningful lines; anything far beyond that is not one.
constexpr qsizetype MaxProblemSize = 16 * 1024 * 1024;

// Text for a person: on a Windows console the console's own wide characters, so that the
// Russian messages read right whatever its code page; to a file or a pipe as ConsoleText has it.
void Print(FILE* stream, const QString& text) {
#ifdef Q_OS_WIN
  const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    std::fflush(stream);
    DWORD written = 0;
    WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(text.utf16()), DWORD(text.size()), &written, nullptr);
    return;
  }
#endif
  const QByteArray bytes = Platform::ConsoleText(text);
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
  std::fflush(stream);
}

// The full stop that the error box adds to a platform error's text.
QString AsErrorBox(const QString& text) {
  return !text.isEmpty() && text.back() > u'.' ? text + u'.' : text;
}

QString ProgramName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

QString Usage() {
  const QString name = ProgramName();
  return QStringLiteral(
             "Использование:\n"
             "  %1 --solve ЗАДАЧА [--output РЕЗУЛЬТАТЫ]\n"
             "      решает задачу из файла ЗАДАЧА без окон и записывает результаты, как их сохраняет\n"
             "      «Сохранить результаты», в файл РЕЗУЛЬТАТЫ или на стандартный вывод\n"
             "  %1 --help       эта справка\n"
             "  %1 --version    версия программы\n"
             "  %1              окна программы\n"
             "\n"
             "Файл задачи (UTF-8 или Windows-1251): пустые строки и строки, начинающиеся с #,\n"
             "пропускаются; одна строка «объем N» или «volume N»; каждая другая строка - предмет:\n"
             "длина и приоритет через табуляцию, точку с запятой, запятую или пробелы.\n"
             "Предметов от 4 до 13.\n"
             "\n"
             "Код выхода: 0 - решено; 1 - задача нарушает правило программы; 2 - файл не\n"
             "прочитать или не записать; 64 - неверная командная строка.\n")
      .arg(name);
}

int Refuse(const QString& why) {
  Print(stderr, QStringLiteral("%1: %2\n\n").arg(ProgramName(), why) + Usage());
  return ExitUsage;
}

// Writes bytes unchanged to standard output; false if they could not all be written.
// Writes bytes unchanged to standard output; the system's error if they could not all be written.
int WriteStandardOutput(const QByteArray& bytes) {
#ifdef Q_OS_WIN
  _setmode(_fileno(stdout), _O_BINARY);  // CR LF as written, no second CR
#endif
  errno = 0;
  const bool ok = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
  if (std::fflush(stdout) == 0 && ok && !std::ferror(stdout))
    return 0;
  return errno ? errno : EIO;
}

}  // namespace

int RunCommandLine(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Selvarin"));
  QCoreApplication::setApplicationVersion(QStringLiteral(SELVARIN_VERSION));
  const QStringList args = QCoreApplication::arguments().mid(1);

  if (args == QStringList{QStringLiteral("--help")}) {
    Print(stdout, Usage());
    return ExitDone;
  }
  if (args == QStringList{QStringLiteral("--version")}) {
    Print(stdout, QStringLiteral("Selvarin %1\n").arg(QStringLiteral(SELVARIN_VERSION)));
    return ExitDone;
  }
  QString problemPath, resultsPath;
  bool solve = false, output = false;
  for (int i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    bool* seen = nullptr;
    QString* value = nullptr;
    QString option;
    for (const auto& [name, flag, target] :
         {std::tuple{QStringLiteral("--solve"), &solve, &problemPath},
          std::tuple{QStringLiteral("--output"), &output, &resultsPath}}) {
      if (arg == name || arg.startsWith(name + u'=')) {
        option = name;
        seen = flag;
        value = target;
      }
    }
    if (!seen)
      return Refuse(QStringLiteral("неизвестный параметр «%1»").arg(arg));
    if (*seen)
      return Refuse(QStringLiteral("параметр %1 указан дважды").arg(option));
    *seen = true;
    if (arg == option) {
      if (i + 1 == args.size())
        return Refuse(QStringLiteral("после %1 нужно имя файла").arg(option));
      *value = args[++i];
    } else {
      *value = arg.mid(option.size() + 1);
    }
    if (value->isEmpty())
      return Refuse(QStringLiteral("после %1 нужно имя файла").arg(option));
  }
  if (!solve)
    return Refuse(QStringLiteral("нет параметра --solve"));

  QByteArray bytes;
  try {
    bytes = Platform::ReadWholeFile(problemPath, MaxProblemSize);
  } catch (const Platform::EInOutError& e) {
    Print(stderr, QStringLiteral("%1: %2: %3\n").arg(ProgramName(), problemPath, AsErrorBox(e.Message)));
    return ExitFile;
  }
  ItemText::TProblem problem;
  ItemText::TProblemError error;
  if (!ItemText::ReadProblem(bytes, problem, error)) {
    const QString where = error.Line ? QStringLiteral("%1:%2").arg(problemPath).arg(error.Line) : problemPath;
    Print(stderr, QStringLiteral("%1: %2: %3\n").arg(ProgramName(), where, error.Message));
    return ExitProblem;
  }
  QByteArray results;
  try {
    results = ResultsFileOf(problem);
  } catch (const Platform::Exception& e) {
    // The reader has checked every rule the solve relies on; this is a fault of the program.
    Print(stderr, QStringLiteral("%1: %2: %3\n").arg(ProgramName(), problemPath, AsErrorBox(e.Message)));
    return ExitProblem;
  }
  if (!output) {
    if (const int systemError = WriteStandardOutput(results)) {
      const QString text = Platform::FileErrorText(systemError);
      Print(stderr, QStringLiteral("%1: %2\n").arg(ProgramName(), AsErrorBox(text)));
      return ExitFile;
    }
    return ExitDone;
  }
  try {
    Platform::WriteFileAtomically(resultsPath, results);
  } catch (const Platform::EInOutError& e) {
    Print(stderr, QStringLiteral("%1: %2: %3\n").arg(ProgramName(), resultsPath, AsErrorBox(e.Message)));
    return ExitFile;
  }
  return ExitDone;
}

// The table as the entry window would hold it after these Adds, its totals as the recomputation
// writes them, solved and written out as the results window saves it.
QByteArray ResultsFileOf(const ItemText::TProblem& problem) {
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
