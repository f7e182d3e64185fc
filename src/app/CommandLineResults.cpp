// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/CommandLineResults.h"

#include "output/ResultsText.h"
#include "platform/system/SysUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>

#ifndef Q_OS_WIN
#include <langinfo.h>
#endif

namespace {

// Item i of a selection is chosen where its vector has a 1 at position i.
QJsonObject SelectionObject(const TSolved& solved, const Document::TRankedRow& e, int rank) {
  QJsonArray items;
  qint64 length = 0;
  // Column 0 of the ranking holds the vector as text, one character per item, so position i also
  // indexes Lengths. For "0110" with lengths 5, 7, 9, 4 the items become [2, 3] and the length 16.
  const QString vector = solved.Ranking.Cell(0, rank);
  for (int i = 0; i < vector.size(); ++i)
    if (vector[i] == u'1') {
      items.append(i + 1);
      length += solved.Problem.Lengths[i].Number();
    }
  // QJsonObject keeps its keys sorted by name, so the order written here does not decide the order
  // in the output.
  return QJsonObject{{QStringLiteral("rank"), rank},
                     {QStringLiteral("vector"), vector},
                     {QStringLiteral("items"), items},
                     {QStringLiteral("length"), length},
                     {QStringLiteral("rest"), e.Rest},
                     {QStringLiteral("priority"), e.Priority}};
}

QString Json(const TSolved& solved) {
  const Document::TProblem& t = solved.Problem;
  QJsonArray items;
  for (int i = 0; i < t.ItemCount; ++i)
    items.append(QJsonObject{{QStringLiteral("length"), t.Lengths[i].Number()},
                             {QStringLiteral("priority"), t.Priorities[i].Number()}});
  QJsonArray ranking;
  // Row 0 is no selection, and the row number serves as the rank. With RowCount 1 the array stays
  // empty.
  for (int r = 1; r < solved.Ranking.RowCount; ++r)
    ranking.append(SelectionObject(solved, solved.Ranking.Row(r), r));
  QJsonObject problem{{QStringLiteral("items"), items},
                      {QStringLiteral("volume"), t.Volume},
                      {QStringLiteral("totalLength"), t.TotalLength.Number()},
                      {QStringLiteral("totalPriority"), t.TotalPriority.Number()}};
  QJsonObject all{{QStringLiteral("problem"), problem}, {QStringLiteral("ranking"), ranking}};
  // The key is present even without a ranking, then as null; first() must not be called on an
  // empty array.
  all.insert(QStringLiteral("best"), ranking.isEmpty() ? QJsonValue() : ranking.first());
  // Compact output has no line breaks, so the added line feed makes the whole result one line.
  return QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)) + u'\n';
}

// The results window's columns and its copy's layout: a header, tabs, a line feed after each row.
QString Tsv(const TSolved& solved) {
  QString text;
  for (int column = 0; column <= 3; ++column)
    text += RankedColumnName(column) + (column < 3 ? u'\t' : u'\n');
  // The header is already written from RankedColumnName, so the rows start at 1.
  for (int r = 1; r < solved.Ranking.RowCount; ++r)
    for (int column = 0; column <= 3; ++column)
      text += RankedCell(solved.Ranking, column, r) + (column < 3 ? u'\t' : u'\n');
  return text;
}

// The terminal's character set (LC_CTYPE's); UTF-8 where it cannot hold the text (the C locale).
QByteArray TerminalBytes(const QString& text) {
#ifdef Q_OS_WIN
  return text.toUtf8();  // a console is written in its wide characters before this is asked
#else
  QStringEncoder encoder(nl_langinfo(CODESET));
  // Qt may have no converter for the name the locale gives.
  if (!encoder.isValid())
    return text.toUtf8();
  // The call only prepares the conversion; storing it in a QByteArray runs it, so hasError() means
  // something only after this line.
  QByteArray bytes = encoder(text);
  return encoder.hasError() ? text.toUtf8() : bytes;
#endif
}

}  // namespace

TSolved Solve(const ProblemText::TProblem& problem) { return Document::SolvedSession(Document::ProblemOf(problem)); }

// Keeps the bytes undecoded, so that ResultsBytes can return them without a round trip through
// QString.
TResults TResults::FromWindows1251(const QByteArray& bytes) {
  TResults results;
  results.bytes_ = bytes;
  results.inWindows1251_ = true;
  return results;
}

QString TResults::Text() const { return inWindows1251_ ? Platform::DecodeWindows1251(bytes_) : text_; }

// Text leaves the switch and takes the overload that makes Windows-1251 bytes; the other formats
// are held as QString.
TResults ResultsText(const TSolved& solved, TRequest::TFormat format) {
  switch (format) {
  case TRequest::Tsv:
    return TResults(Tsv(solved));
  case TRequest::Json:
    return TResults(Json(solved));
  case TRequest::Text:
    break;
  }
  return TResults::FromWindows1251(ResultsText(solved.Ranking));
}

// The order of the tests matters: JSON ignores the requested encoding, and the terminal counts
// only when the encoding is Automatic. Tsv with Automatic into a pipe passes both tests and ends
// as Windows-1251.
QByteArray ResultsBytes(const TResults& results, const TRequest& request, bool terminal) {
  if (request.Format == TRequest::Json || request.Encoding == TRequest::Utf8)
    return results.Text().toUtf8();
  if (request.Encoding == TRequest::Automatic && terminal)
    return TerminalBytes(results.Text());
  return results.InWindows1251() ? results.Windows1251() : Platform::EncodeWindows1251(results.Text());
}

QByteArray ResultsFileOf(const ProblemText::TProblem& problem) { return ResultsText(Solve(problem).Ranking); }
