// The solver of the entry window: selection vectors, their evaluation against the item
// table, the solve run over every selection, and the hand-off to the results window.

#include "Unit1.h"

#include "Unit2.h"
#include "platform/Dialogs.h"

using namespace Platform;

namespace {

template <int N>
struct TWorkspace {
  static constexpr int Size = 1 << N;
  int Numbers[Size]{};
  QString Vectors[Size];
  sort Results[Size + 1];
};

// The ten sets live for the whole run; a solve run only overwrites their contents.
TWorkspace<4> Workspace4;
TWorkspace<5> Workspace5;
TWorkspace<6> Workspace6;
TWorkspace<7> Workspace7;
TWorkspace<8> Workspace8;
TWorkspace<9> Workspace9;
TWorkspace<10> Workspace10;
TWorkspace<11> Workspace11;
TWorkspace<12> Workspace12;
TWorkspace<13> Workspace13;

// Merge buffer of the ranking, as large as the largest results set.
sort RankScratch[(1 << 13) + 1];

template <int N>
TWorkspaceSet View(TWorkspace<N>& w) {
  return {w.Numbers, w.Vectors, w.Results, w.Size};
}

// Highest priority first, then the smallest rest.
bool RanksBefore(const sort& a, const sort& b) {
  return a.Priority != b.Priority ? a.Priority > b.Priority : a.Rest < b.Rest;
}

// A stable bottom-up merge sort: ties keep the order of enumeration, exactly as repeated
// adjacent exchanges on strict comparisons leave them, in O(n log n) and without allocating.
void Rank(sort* first, int n) {
  sort* from = first;
  sort* to = RankScratch;
  for (int width = 1; width < n; width *= 2) {
    for (int lo = 0; lo < n; lo += 2 * width) {
      const int mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      int i = lo, j = mid, k = lo;
      while (i < mid && j < hi)
        to[k++] = std::move(RanksBefore(from[j], from[i]) ? from[j++] : from[i++]);
      while (i < mid)
        to[k++] = std::move(from[i++]);
      while (j < hi)
        to[k++] = std::move(from[j++]);
    }
    std::swap(from, to);
  }
  if (from != first)
    std::move(from, from + n, first);
}

}  // namespace

TWorkspaceSet WorkspaceSet(int itemCount) {
  switch (itemCount) {
  case 4: return View(Workspace4);
  case 5: return View(Workspace5);
  case 6: return View(Workspace6);
  case 7: return View(Workspace7);
  case 8: return View(Workspace8);
  case 9: return View(Workspace9);
  case 10: return View(Workspace10);
  case 11: return View(Workspace11);
  case 12: return View(Workspace12);
  default: return View(Workspace13);
  }
}

QString NumberToVector(int number, const QString& alphabet) {
  const int base = static_cast<unsigned char>(alphabet.size());
  // Digits are produced least significant first into the end of a local buffer.
  QChar digits[40];
  int first = 40;
  do {
    digits[--first] = alphabet[number % base];
    number /= base;
  } while (number != 0 && first > 0);
  const int length = 40 - first;
  const int fill = std::max(ItemCount - length, 0);
  QString text(fill + length, Qt::Uninitialized);
  QChar* out = text.data();
  std::fill(out, out + fill, QChar(u'0'));
  std::copy(digits + first, digits + 40, out + fill);
  return text;
}

void EvaluateVector(const QString& vector) {
  const TStringGrid* grid = Form1->StringGrid1;
  RestLength = Volume;
  VectorPriority = StrToInt(grid->Cell(2, ItemCount + 1));
  for (int i = 1; i <= vector.size(); ++i) {
    const QChar c = vector[i - 1];
    if (c == u'1')
      RestLength = CheckedSub(RestLength, StrToInt(grid->Cell(1, i)));
    else if (c == u'0')
      VectorPriority = CheckedSub(VectorPriority, StrToInt(grid->Cell(2, i)));
  }
}

int SolveRun(const TWorkspaceSet& set) {
  Q_ASSERT(set.Size == VectorCount);
  const QString alphabet = QStringLiteral("01");
  int count = 0;
  for (int i = 1; i < VectorCount; ++i)
    set.Numbers[i] = set.Numbers[i - 1] + 1;
  for (int i = 0; i < VectorCount; ++i)
    set.Vectors[i] = NumberToVector(set.Numbers[i], alphabet);
  const auto evaluateAndKeep = [&](const QString& vector) {
    EvaluateVector(vector);
    if (RestLength >= 0) {
      sort& slot = set.Results[count++];
      slot.Vector = vector;
      slot.Rest = RestLength;
      slot.Priority = VectorPriority;
    }
  };
  for (int i = 0; i < VectorCount; ++i)
    evaluateAndKeep(set.Vectors[i]);
  // Slot 0 holds the all-zero selection; its second copy closes the list, so that it ranks
  // after every other selection of the same priority and rest.
  const QString first = set.Results[0].Vector;
  evaluateAndKeep(first);
  if (count > 2)
    Rank(set.Results + 1, count - 1);
  return count;
}

void TForm1::Button5Click() {
  if (StringGrid1->Cell(1, ItemCount + 1) == u"0" || StringGrid1->Cell(2, ItemCount + 1) == u"0") {
    ShowMessage(QStringLiteral("Таблица значений не должна быть пустой"));
    return;
  }
  const TWorkspaceSet set = WorkspaceSet(ItemCount);
  ShowResults(set, SolveRun(set));
}

void TForm1::ShowResults(const TWorkspaceSet& set, int count) {
  TStringGrid* grid = Form2->StringGrid1;
  for (int r = 1; r <= count - 1; ++r) {
    const sort& e = set.Results[r];
    if (e.Priority >= 0) {
      grid->SetCell(1, r, IntToStr(e.Rest));
      grid->SetCell(2, r, IntToStr(e.Priority));
      grid->SetCell(0, r, e.Vector);
    }
  }
  grid->SetRowCount(count);
  grid->SetFixedRows(1);
  for (int i = 1; i <= VectorCount; ++i)
    grid->SetCell(3, i, IntToStr(i));
  Form2->StaticText1->setText(QStringLiteral("Вектор - ") + grid->Cell(0, 1));
  Form2->StaticText2->setText(QStringLiteral("Остаточная длина - ") + grid->Cell(1, 1));
  Form2->StaticText3->setText(QStringLiteral("Приоритет - ") + grid->Cell(2, 1));

  int step = 1;
  for (int i = 0; i < 20; ++i) {
    step = step + 1;  // the nearest whole number to step + 0.6
    ProgressBar1->SetPosition(ProgressBar1->Position() + step);
    Delay(1);
  }

  if (ItemCount == 4) {
    Form2->Show();
  } else if (ItemCount <= 12) {
    Form2->ShowModal();
  } else {
    Form2->Show();
    Hide();
  }
}

void TForm1::Delay(int ms) {
  const quint32 start = GetTickCount();
  do
    ProcessMessages();
  while (static_cast<qint64>(GetTickCount() - start) < ms);
}
