// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "app/CommandLineResults.h"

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
QJsonObject SelectionObject(const TSolved& solved, const Solver::sort& e, int rank) {
  QJsonArray items;
  qint64 length = 0;
  for (int i = 0; i < e.Vector.size(); ++i)
    if (e.Vector[i] == u'1') {
      items.append(i + 1);
      length += Platform::StrToInt(solved.Table.Lengths[i]);
    }
  return QJsonObject{{QStringLiteral("rank"), rank},
                     {QStringLiteral("vector"), e.Vector},
                     {QStringLiteral("items"), items},
                     {QStringLiteral("length"), length},
                     {QStringLiteral("rest"), e.Rest},
                     {QStringLiteral("priority"), e.Priority}};
}

QString Json(const TSolved& solved) {
  const Solver::TTable& t = solved.Table;
  QJsonArray items;
  for (int i = 0; i < t.ItemCount; ++i)
    items.append(QJsonObject{{QStringLiteral("length"), Platform::StrToInt(t.Lengths[i])},
                             {QStringLiteral("priority"), Platform::StrToInt(t.Priorities[i])}});
  QJsonArray ranking;
  for (int r = 1; r < solved.Count; ++r)
    ranking.append(SelectionObject(solved, solved.Set.Results[r], r));
  QJsonObject problem{{QStringLiteral("items"), items},
                      {QStringLiteral("volume"), Platform::StrToInt(t.Volume)},
                      {QStringLiteral("totalLength"), Platform::StrToInt(t.TotalLength)},
                      {QStringLiteral("totalPriority"), Platform::StrToInt(t.TotalPriority)}};
  QJsonObject all{{QStringLiteral("problem"), problem}, {QStringLiteral("ranking"), ranking}};
  all.insert(QStringLiteral("best"), ranking.isEmpty() ? QJsonValue() : ranking.first());
  return QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)) + u'\n';
}

// The results window's columns and its copy's layout: a header, tabs, a line feed after each row.
QString Tsv(const TSolved& solved) {
  QString text = QStringLiteral("Вектор\tДлина\tПриоритет\tНомер\n");
  for (int r = 1; r < solved.Count; ++r) {
    const Solver::sort& e = solved.Set.Results[r];
    text += QStringLiteral("%1\t%2\t%3\t%4\n").arg(e.Vector).arg(e.Rest).arg(e.Priority).arg(r);
  }
  return text;
}

// The terminal's character set (LC_CTYPE's); UTF-8 where it cannot hold the text (the C locale).
QByteArray TerminalBytes(const QString& text) {
#ifdef Q_OS_WIN
  return text.toUtf8();  // a console is written in its wide characters before this is asked
#else
  QStringEncoder encoder(nl_langinfo(CODESET));
  if (!encoder.isValid())
    return text.toUtf8();
  QByteArray bytes = encoder(text);
  return encoder.hasError() ? text.toUtf8() : bytes;
#endif
}

}  // namespace

TSolved Solve(const ProblemText::TProblem& problem) {
  TSolved solved;
  Solver::TTable& table = solved.Table;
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
  solved.Set = Solver::WorkspaceSet(table.ItemCount);
  Solver::TEvaluation last;
  solved.Count = Solver::SolveRun(table, solved.Set, last);
  return solved;
}

QString ResultsText(const TSolved& solved, TRequest::TFormat format) {
  switch (format) {
  case TRequest::Tsv:
    return Tsv(solved);
  case TRequest::Json:
    return Json(solved);
  case TRequest::Text:
    break;
  }
  return Platform::DecodeWindows1251(Solver::ResultsFile(solved.Set, solved.Count));
}

QByteArray ResultsBytes(const QString& text, const TRequest& request, bool terminal) {
  if (request.Format == TRequest::Json || request.Encoding == TRequest::Utf8)
    return text.toUtf8();
  if (request.Encoding == TRequest::Automatic && terminal)
    return TerminalBytes(text);
  return Platform::EncodeWindows1251(text);
}

QByteArray ResultsFileOf(const ProblemText::TProblem& problem) {
  const TSolved solved = Solve(problem);
  return Solver::ResultsFile(solved.Set, solved.Count);
}
