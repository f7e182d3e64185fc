// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// What the command line makes of a solved problem: the results file that «Сохранить
// результаты» writes (Windows-1251, CR LF), the tab-separated rows with their header as the
// results window copies them, or a JSON object for scripts (UTF-8; its schema is
// packaging/selvarin-results.schema.json); and the bytes of the text for where it goes.

#include "app/CommandLineOptions.h"
#include "core/Document.h"
#include "core/ProblemText.h"

#include <QByteArray>
#include <QString>

// A problem the reader accepted, solved as the windows solve it: the document with its ranking
// (rows 1..RowCount-1, best first). Raises the platform's errors as the solve would (the reader
// has checked every rule they guard, so that would be a fault of the program).
using TSolved = Document::TSession;
TSolved Solve(const ProblemText::TProblem& problem);

// The results in the format asked for, before any encoding: the results file's text, the
// tab-separated rows, or the JSON object.
QString ResultsText(const TSolved& solved, TRequest::TFormat format);

// The bytes for a stream or a file: JSON in UTF-8; text and tsv in the encoding asked for, or
// without one on a terminal in the terminal's character set, else in Windows-1251.
QByteArray ResultsBytes(const QString& text, const TRequest& request, bool terminal);

// The results file for a problem the reader accepted, byte for byte as the results window
// saves it after solving the same table and volume.
QByteArray ResultsFileOf(const ProblemText::TProblem& problem);
