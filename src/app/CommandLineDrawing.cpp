// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/CommandLineDrawing.h"

#include "app/CommandLineSave.h"
#include "app/CommandLineWords.h"
#include "output/ChartPainter.h"
#include "output/Report.h"

#include <QBuffer>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

int DrawRequest(char* program, const TSolved& solved, const TRequest& request) {
  // Qt's options are not the command line's (it ignores them), so the application sees none.
  int argc = 1;
  char* argv[] = {program, nullptr};
  std::unique_ptr<QGuiApplication> app;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Selvarin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SELVARIN_VERSION));
    QGuiApplication::setFont(InterfaceFont());
    Platform::SetProgramLanguage(request.Language);  // the report's and the chart's words
  }
  int status = ExitDone;
  if (!request.ReportPath.isEmpty())
    status = WriteFileCarefully(FileNamed(request.ReportPath, request.ReportFile), request.ReportFile,
                                ReportPdf(solved, DefaultReportLayout()));
  if (!request.ChartPath.isEmpty()) {
    // No row marked, at the chart window's own size, as its «Сохранить» writes it.
    const TChartData& data = solved.ChartData();
    QByteArray bytes;
    if (request.ChartAsSvg) {
      bytes = ChartSvg(data, {}, DefaultChartSize());
    } else {
      QBuffer png(&bytes);
      png.open(QIODevice::WriteOnly);
      ChartImage(data, {}, DefaultChartSize()).save(&png, "PNG");
    }
    status = std::max(status,
                      WriteFileCarefully(FileNamed(request.ChartPath, request.ChartFile), request.ChartFile, bytes));
  }
  return status;
}
