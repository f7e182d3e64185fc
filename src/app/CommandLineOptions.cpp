// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/CommandLineOptions.h"

#include "app/CommandLineWords.h"
#include "core/ProblemText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

// Qt's own options for the windows (QGuiApplication's, QApplication's and the X platform's),
// which Qt also takes with two dashes, and the language of the run (the start-up reads it);
// those before the first flag take a value.
const char* const QtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                      "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "style",
                                      "stylesheet", "display", "geometry", "name", "title", "visual",
                                      "fontengine", "language", "qmljsdebugger"};
// A flag counts only in its bare form: with a value attached, as in -sync=1, it is not recognised
// and stays in the list for the parser.
const char* const QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The option's name without its dashes and value, when the argument is a Qt option; null
// otherwise; takesValue tells whether the next argument is its value.
const char* QtOptionName(const char* argument, bool& takesValue) {
  // An empty argument leaves here too, since its first character is the terminating null.
  if (argument[0] != '-')
    return nullptr;
  // For "-" and "--" the name left is empty and its length is 0, so it matches no option and both
  // reach the parser.
  const char* name = argument + (argument[1] == '-' ? 2 : 1);
  const char* equals = std::strchr(name, '=');
  // The length stops at "=", and the lengths are compared before the characters. For -style=fusion
  // it is 5, which matches "style" but not "stylesheet", though the latter begins the same way.
  const size_t n = equals ? size_t(equals - name) : std::strlen(name);
  for (const char* option : QtValueOptions)
    if (std::strlen(option) == n && std::strncmp(name, option, n) == 0) {
      // A value after "=" is part of this argument, so the next one must stay. A bare
      // qmljsdebugger also leaves the next argument alone, although it stands in this table for
      // its form with "=".
      takesValue = !equals && std::strcmp(option, "qmljsdebugger") != 0;
      return option;
    }
  for (const char* option : QtFlagOptions)
    if (!equals && std::strcmp(name, option) == 0) {
      takesValue = false;
      return option;
    }
  return nullptr;
}

// Valued holds pointers to the members of this same object, so a copy would still point into the
// original; the functions below therefore take it by reference.
struct TOptions {
  QCommandLineOption Help{QStringList{QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")}};
  QCommandLineOption Version{QStringList{QStringLiteral("v"), QStringLiteral("version")}};
  QCommandLineOption Solve{QStringLiteral("solve"), QString(), QStringLiteral("file")};
  QCommandLineOption Output{QStringLiteral("output"), QString(), QStringLiteral("file")};
  QCommandLineOption Format{QStringLiteral("format"), QString(), QStringLiteral("name")};
  QCommandLineOption Encoding{QStringLiteral("encoding"), QString(), QStringLiteral("name")};
  QCommandLineOption Report{QStringLiteral("report"), QString(), QStringLiteral("file")};
  QCommandLineOption Chart{QStringLiteral("chart"), QString(), QStringLiteral("file")};
  // The order here decides which option is named when several are misused: the loops over it stop
  // at the first one at fault.
  const QCommandLineOption* Valued[6] = {&Solve, &Output, &Format, &Encoding, &Report, &Chart};
};

// The words that complete "after --X there must be ...". Whatever is not an encoding or a format
// gets the file wording, so a new valued option of another kind needs its own case here.
QString WhatFollows(const QString& option) {
  if (option == QStringLiteral("encoding"))
    return CommandLineTexts::tr("название кодировки");
  if (option == QStringLiteral("format"))
    return CommandLineTexts::tr("название формата");
  return CommandLineTexts::tr("имя файла");
}

// The usage error of arguments the parser could not read.
int RefuseUnparsed(const QCommandLineParser& parser, const TOptions& o, const QStringList& arguments) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty())
    return RefuseUsage(CommandLineTexts::tr("неизвестный параметр «%1»")
                           .arg(ProblemText::Quoted(AsWritten(arguments, unknown.first()))));
  // The parser reports a missing value only as text, so the option is found by its quoted name in
  // that text, such as '--output'. The quotes on both sides keep a name from matching inside a
  // longer one.
  for (const QCommandLineOption* option : o.Valued) {
    const QString name = option->names().first();
    if (parser.errorText().contains(QStringLiteral("'--") + name + u'\''))
      return RefuseUsage(CommandLineTexts::tr("после --%1 нужно %2").arg(name, WhatFollows(name)));
  }
  // A value given to an option that takes none (--help=x).
  for (const QString& arg : arguments.mid(1)) {
    if (arg == QStringLiteral("--"))
      break;
    // For --help=x the option is "--help" and the name "help". A bare --help gives the same two,
    // which is why the test below also requires a "=" in the argument.
    const QString option = arg.section(u'=', 0, 0);
    const QString name = option.mid(option.startsWith(QStringLiteral("--")) ? 2 : 1);
    if (arg.contains(u'=') && option.startsWith(u'-') && (o.Help.names().contains(name) || o.Version.names().contains(name)))
      return RefuseUsage(CommandLineTexts::tr("параметр «%1» не принимает значения").arg(ProblemText::Quoted(option)));
  }
  // What none of the cases above explains is reported in Qt's own words.
  return RefuseUsage(parser.errorText());
}

// The argument that Qt decoded to value, as the system spells it (a name need not be UTF-8).
Platform::SystemFileName RawArgument(int argc, char* argv[], const QString& value) {
#ifndef Q_OS_WIN
  // Decoding each argument the same way and comparing finds the original bytes even where decoding
  // lost some; encoding the value back could not restore them. The program's name at index 0 is
  // passed over.
  for (int i = 1; i < argc; ++i)
    if (QString::fromLocal8Bit(argv[i]) == value)
      return QByteArray(argv[i]);
  return QFile::encodeName(value);
#else
  Q_UNUSED(argc);
  Q_UNUSED(argv);
  return value;
#endif
}

// Each option with a value at most once and with a value; no file without --solve.
int RefuseMisused(int argc, char* argv[], const QCommandLineParser& parser, const TOptions& o) {
  // Repeats must be refused here, because RawValue later takes the first occurrence in argv while
  // the parser's value() gives the last.
  for (const QCommandLineOption* option : o.Valued) {
    const QString name = option->names().first();
    if (parser.values(*option).size() > 1)
      return RefuseUsage(CommandLineTexts::tr("параметр --%1 указан дважды").arg(name));
    // The parser accepts --output= with nothing after it. An empty path means "not asked for" in
    // TRequest, so without this check the option would be silently ignored.
    if (parser.isSet(*option) && parser.value(*option).isEmpty())
      return RefuseUsage(CommandLineTexts::tr("после --%1 нужно %2").arg(name, WhatFollows(name)));
  }
  // The file after --solve is that option's value, not a positional argument. In "--solve a.txt
  // b.txt" only b.txt arrives here, as one too many.
  if (!parser.positionalArguments().isEmpty()) {
    const QString given = parser.positionalArguments().first();
    const QString first = ProblemText::Quoted(FileNamed(given, RawArgument(argc, argv, given)));
    if (!parser.isSet(o.Solve))
      return RefuseUsage(CommandLineTexts::tr("файл «%1» открывают окна (%2 без параметров); для решения без окон нужен --solve")
                             .arg(first, QStringLiteral("selvarin")));
    return RefuseUsage(CommandLineTexts::tr("лишний аргумент «%1»").arg(first));
  }
  if (!parser.isSet(o.Solve))
    return RefuseUsage(CommandLineTexts::tr("нет параметра --solve"));
  // Exit statuses are not negative, so -1 can mean "go on"; the caller tests for >= 0.
  return -1;
}

// The format and the encoding by their names.
int ReadFormat(const QCommandLineParser& parser, const TOptions& o, TRequest& request) {
  // Names are compared in lower case, so JSON and json are the same, while the message quotes the
  // name as typed. Without the option the request keeps its default, Text.
  if (parser.isSet(o.Format)) {
    const QString name = parser.value(o.Format).toLower();
    if (name == QStringLiteral("tsv"))
      request.Format = TRequest::Tsv;
    else if (name == QStringLiteral("json"))
      request.Format = TRequest::Json;
    else if (name != QStringLiteral("text"))
      return RefuseUsage(CommandLineTexts::tr("неизвестный формат «%1»: нужен text, tsv или json")
                             .arg(ProblemText::Quoted(parser.value(o.Format))));
  }
  if (parser.isSet(o.Encoding)) {
    const QString name = parser.value(o.Encoding).toLower();
    if (name == QStringLiteral("utf-8") || name == QStringLiteral("utf8"))
      request.Encoding = TRequest::Utf8;
    else if (name == QStringLiteral("cp1251") || name == QStringLiteral("windows-1251"))
      request.Encoding = TRequest::Cp1251;
    else
      return RefuseUsage(CommandLineTexts::tr("неизвестная кодировка «%1»: нужна cp1251 или utf-8")
                             .arg(ProblemText::Quoted(parser.value(o.Encoding))));
    // This needs the format already read, so the encoding comes second. Even --encoding utf-8 is
    // refused with JSON; only leaving the option out is accepted.
    if (request.Format == TRequest::Json)
      return RefuseUsage(CommandLineTexts::tr("--encoding не сочетается с --format json: JSON всегда в UTF-8"));
  }
  return -1;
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
    // Once n characters match, index n is at most the terminating null, so reading it stays within
    // the argument. For --output=a.txt n is 8 and the value starts at index 9.
    if (std::strncmp(argv[i], option, n) == 0 && argv[i][n] == '=')
      return QByteArray(argv[i] + n + 1);
  }
  // Reached when the option was not given: an absent --output, for example, has "-" or an empty
  // path here.
  return QFile::encodeName(value);
#endif
}

}  // namespace

bool IsQtOption(const char* argument) {
  bool takesValue = false;
  return QtOptionName(argument, takesValue) != nullptr;
}

// The program's name is kept whatever it looks like, and once "--" has been kept everything after
// it is copied untouched. From "selvarin -platform offscreen --solve a.txt" remains "selvarin
// --solve a.txt". If a Qt option's value is missing at the end, the extra step merely ends the
// loop.
QStringList WithoutQtOptions(const QStringList& arguments) {
  QStringList kept;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    bool takesValue = false;
    if (i > 0 && !kept.contains(QStringLiteral("--")) &&
        QtOptionName(arguments[i].toLocal8Bit().constData(), takesValue)) {
      i += takesValue ? 1 : 0;
      continue;
    }
    kept << arguments[i];
  }
  return kept;
}

QString AsWritten(const QStringList& arguments, const QString& name) {
  for (const QString& arg : arguments.mid(1)) {
    if (arg == QStringLiteral("--"))
      break;
    QString option = arg.section(u'=', 0, 0);
    if (option.startsWith(u'-') && QStringView(option).mid(option.startsWith(QStringLiteral("--")) ? 2 : 1) == name)
      return option;
  }
  // For -hx the parser names "x", but the argument without its dash is "hx", so the loop finds
  // nothing and the result is "-x".
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;  // one of -hx
}

int ParseRequest(int argc, char* argv[], TRequest& request) {
  // The list comes from the application object, which must exist by now; argc and argv serve only
  // to recover the names' own bytes.
  const QStringList arguments = WithoutQtOptions(QCoreApplication::arguments());
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  const TOptions o;
  parser.addOptions({o.Help, o.Version, o.Solve, o.Output, o.Format, o.Encoding, o.Report, o.Chart});
  parser.addPositionalArgument(QStringLiteral("file"), QString());
  if (!parser.parse(arguments))
    return RefuseUnparsed(parser, o, arguments);
  // Help and version come before the checks for misuse, so --help works without --solve; given
  // both, help wins. Arguments that do not parse are refused even earlier.
  if (parser.isSet(o.Help))
    return PrintOut(Usage());
  if (parser.isSet(o.Version))
    return PrintOut(Version());
  if (const int refused = RefuseMisused(argc, argv, parser, o); refused >= 0)
    return refused;
  if (const int refused = ReadFormat(parser, o, request); refused >= 0)
    return refused;
  request.ProblemPath = parser.value(o.Solve);
  // Both drawing paths must be set before ResultsPath, whose default depends on Draws(), which
  // reads them.
  request.ReportPath = parser.value(o.Report);
  request.ChartPath = parser.value(o.Chart);
  // The report and the chart alone write no results; --output "-" asks for them as well.
  request.ResultsPath = parser.isSet(o.Output) ? parser.value(o.Output)
                        : request.Draws()      ? QString()
                                               : QStringLiteral("-");
  request.ProblemFile = RawValue(argc, argv, "--solve", request.ProblemPath);
  request.ResultsFile = RawValue(argc, argv, "--output", request.ResultsPath);
  request.ReportFile = RawValue(argc, argv, "--report", request.ReportPath);
  request.ChartFile = RawValue(argc, argv, "--chart", request.ChartPath);
  if (!request.ChartPath.isEmpty()) {
    // The suffix alone picks the kind of picture, in any case: plot.SVG gives SVG. A name without
    // a suffix is refused, and so is "-".
    const QString suffix = QFileInfo(request.ChartPath).suffix().toLower();
    if (suffix != QStringLiteral("png") && suffix != QStringLiteral("svg"))
      return RefuseUsage(CommandLineTexts::tr("--chart пишет файл .png или .svg, а не «%1»")
                             .arg(ProblemText::Quoted(FileNamed(request.ChartPath, request.ChartFile))));
    request.ChartAsSvg = suffix == QStringLiteral("svg");
  }
  const struct {
    const char* option;
    const QString& path;
    const Platform::SystemFileName& file;
  } written[] = {{"--output", request.ResultsPath, request.ResultsFile},
                 {"--report", request.ReportPath, request.ReportFile},
                 {"--chart", request.ChartPath, request.ChartFile}};
  // The problem's file is compared with each output by the system's spelling of the names. A
  // problem from standard input has no file to overwrite, and an empty path or "-" names none.
  // This runs before anything is written.
  for (const auto& w : written)
    if (!request.FromInput() && !w.path.isEmpty() && w.path != QStringLiteral("-") &&
        Platform::SameFile(request.ProblemFile, w.file))
      return RefuseUsage(CommandLineTexts::tr("%1 называет сам файл задачи «%2»: результаты заменили бы задачу")
                             .arg(QLatin1String(w.option), ProblemText::Quoted(FileNamed(w.path, w.file))));
  return -1;
}
