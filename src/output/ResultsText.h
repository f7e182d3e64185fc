// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The ranked table of a solve in words: its columns' names, its cells and the best variant's three
// lines as the results window shows them, and the results file made of the same texts.

#include "core/Document.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The ranked table's header: 0 «Вектор», 1 «Длина» (the length left over), 2 «Приоритет», 3 «Номер».
QString RankedColumnName(int column);
// A cell of the ranked table (rows from 1): what the results window's grid shows there.
QString RankedCell(const Document::TRanking& ranking, int column, int row);
// «Вектор - …», «Остаточная длина - …», «Приоритет - …» of the best row.
QStringList BestVariantLines(const Document::TRanking& ranking);
// The results file of the ranking: Windows-1251 with CR LF line ends; EInOutError for a character
// that the code page does not have.
QByteArray ResultsText(const Document::TRanking& ranking);
