// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The report of a solve, as a PDF file and on paper: a first page that is a hand-out by itself
// (the problem with its totals and volume, the best variant with its items, the greedy choice
// against it, the chart and the first ranked rows that fit; on small paper the chart takes page
// 2), then the rest of the ranked table with its header on every page. One painting routine for
// every paged device (the PDF writer, a printer), for the whole report or a range of its pages.

#include "core/Document.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageRanges>
#include <QString>

class QPagedPaintDevice;

// The report's title (its first heading, the PDF's title, the print job's name) and the program
// as its footer and the PDF's creator name it.
QString ReportTitle();
QString ReportProgram();
// The pages of a saved report: A4 upright with the margins of a printed page.
QPageLayout DefaultReportLayout();

// Which pages of the report are made: those of Pages (every page where it is empty; pages beyond
// the report's are none), with their numbers in the whole report («Страница 3 из 143»), or, with
// OwnNumbers, numbered as a document of their own.
struct TReportPages {
  QPageRanges Pages;
  bool OwnNumbers = false;
};
// The first page alone, as a file of its own: the hand-out.
TReportPages FirstReportPage();

// The whole report's pages on the device's pages.
int ReportPageCount(const Document::TSession& session, const QPagedPaintDevice& device);
// Paints the report of the session's last ranking, the pages asked for (within the report's);
// EInOutError when the device cannot be painted.
void PaintReport(const Document::TSession& session, QPagedPaintDevice& device, const TReportPages& pages = {});
// The report as a PDF file's content, on pages of the layout.
QByteArray ReportPdf(const Document::TSession& session, const QPageLayout& layout = DefaultReportLayout(),
                     const TReportPages& pages = {});
