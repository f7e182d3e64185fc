// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The command line's options, read with QCommandLineParser: long options with a value after a
// space or "=", short ones compacted (-hv), "--" ending them; Qt's own options for the windows
// (-platform offscreen, -style=fusion) taken out first and ignored, as no window opens.

#include "platform/files/Files.h"
#include "platform/system/Translation.h"

#include <QString>
#include <QStringList>

// What a command-line start asks for once its options are read.
struct TRequest {
  enum TFormat { Text, Tsv, Json };
  enum TEncoding { Automatic, Cp1251, Utf8 };  // Automatic: the terminal's, else Windows-1251
  QString ProblemPath, ResultsPath;  // as the user wrote them; "-" for the standard streams
  Platform::SystemFileName ProblemFile, ResultsFile;
  // The report (PDF) and the chart (PNG, or SVG by its suffix); empty when not asked for. With
  // either and no --output the results are written nowhere (ResultsPath empty).
  QString ReportPath, ChartPath;
  Platform::SystemFileName ReportFile, ChartFile;
  bool ChartAsSvg = false;
  TFormat Format = Text;
  TEncoding Encoding = Automatic;
  // The run's language, for the drawing, which may be a module of its own.
  Platform::TLanguage Language = Platform::TLanguage::Russian;
  bool FromInput() const { return ProblemPath == QStringLiteral("-"); }
  bool ToOutput() const { return ResultsPath == QStringLiteral("-"); }
  bool WritesResults() const { return !ResultsPath.isEmpty(); }
  bool Draws() const { return !ReportPath.isEmpty() || !ChartPath.isEmpty(); }
};

// Reads the arguments into request and returns -1; or, for the help, the version or a usage
// error, prints it and returns the exit status.
int ParseRequest(int argc, char* argv[], TRequest& request);

// The arguments without Qt's options for the windows and their values (before "--").
QStringList WithoutQtOptions(const QStringList& arguments);

// Whether an argument before "--" is a Qt option for the windows, with one dash or two.
bool IsQtOption(const char* argument);

// An unknown option as the user wrote it: with its dashes, without a value after "=".
QString AsWritten(const QStringList& arguments, const QString& name);
