// libFuzzer target: the results-file writer. The input becomes grid rows (lines of tab-
// separated cells, UTF-8); the bytes written must decode from Windows-1251 to exactly the
// text of the file format, or the writer must refuse a text it cannot encode.

#include "Unit2.h"
#include "platform/SysUtils.h"

#include <QApplication>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdlib>

namespace {
TForm2* form = nullptr;

bool Encodable(const QString& text) {
  QStringEncoder encoder("windows-1251");
  const QByteArray bytes = encoder.encode(text);
  return !encoder.hasError() && QStringDecoder("windows-1251").decode(bytes) == text;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(*argc, *argv);
  form = new TForm2;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  QStringList lines = input.split(u'\n');
  if (lines.size() > 200)
    lines = lines.mid(0, 200);
  Platform::TStringGrid* grid = form->StringGrid1;
  grid->SetRowCount(int(lines.size()) + 1);
  for (int r = 0; r < lines.size(); ++r) {
    const QStringList cells = lines[r].split(u'\t');
    for (int c = 0; c < 4; ++c)
      grid->SetCell(c, r + 1, c < cells.size() ? cells[c] : QString());
  }
  grid->SetCell(0, int(lines.size()) + 1, QStringLiteral("beyond the row count"));

  QString expected = QStringLiteral("Оптимальное решение:\r\n\r\nВектор - ") + grid->Cell(0, 1) +
                     QStringLiteral("\r\nОстаточная длина - ") + grid->Cell(1, 1) + QStringLiteral("\r\nПриоритет - ") +
                     grid->Cell(2, 1) + QStringLiteral("\r\n\r\n") + QString(40, u'~') + QStringLiteral("\r\n\r\n");
  for (int r = 1; r < grid->RowCount(); ++r)
    expected += QStringLiteral("Вектор - ") + grid->Cell(0, r) + QStringLiteral("  Остаточная длина - ") +
                grid->Cell(1, r) + QStringLiteral("  Приоритет - ") + grid->Cell(2, r) + QStringLiteral("\r\n");
  try {
    const QByteArray bytes = form->ResultsText();
    if (!Encodable(expected) || QStringDecoder("windows-1251").decode(bytes) != expected)
      abort();
    if (bytes.startsWith("\xEF\xBB\xBF") || !bytes.endsWith("\r\n"))
      abort();
  } catch (const Platform::EInOutError&) {
    if (Encodable(expected))
      abort();
  }
  return 0;
}
