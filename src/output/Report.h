// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The report of a solve, as a PDF file and on paper: the problem with its totals and volume, the
// best variant and the chart on the first page, then the whole ranked table with its header on
// every page. One painting routine for every paged device (the PDF writer, a printer).

#include "core/Document.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

// The report's title (its first heading, the PDF's title, the print job's name) and the program
// as its footer and the PDF's creator name it.
QString ReportTitle();
QString ReportProgram();
// The pages of a saved report: A4 upright with the margins of a printed page.
QPageLayout DefaultReportLayout();

// Paints the report of the session's last ranking; EInOutError when the device cannot be painted.
void PaintReport(const Document::TSession& session, QPagedPaintDevice& device);
// The report as a PDF file's content, on pages of the layout.
QByteArray ReportPdf(const Document::TSession& session, const QPageLayout& layout = DefaultReportLayout());
