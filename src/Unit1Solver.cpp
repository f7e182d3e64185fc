// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The solver of the entry window: selection vectors, their evaluation against the item
// table, the solve run over every selection, and the hand-off to the results window.

#include "Unit1.h"

#include "Unit2.h"
#include "platform/Dialogs.h"
#include "platform/StdCtrls.h"

#include <QtAlgorithms>
#include <climits>
#include <utility>

using namespace Platform;

namespace {

constexpr int MaxItems = 13;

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

template <int N>
TWorkspaceSet View(TWorkspace<N>& w) {
  return {w.Numbers, w.Vectors, w.Results, w.Size};
}

// Every selection vector of up to 13 items as UTF-16 text: row v holds v's 13-digit numeral,
// and the vector of n items is its last n characters. The workspace's vector texts refer to
// these rows, so filling them allocates nothing, and copies of them into the results and the
// grid share the rows without reference counting. Read-only data: no memory until a solve.
struct TVectorTexts {
  char16_t Chars[(1 << MaxItems) * MaxItems];
};
constexpr TVectorTexts MakeVectorTexts() {
  TVectorTexts t{};
  for (int v = 0; v < (1 << MaxItems); ++v)
    for (int c = 0; c < MaxItems; ++c)
      t.Chars[v * MaxItems + c] = char16_t(u'0' + ((v >> (MaxItems - 1 - c)) & 1));
  return t;
}
constexpr TVectorTexts VectorTexts = MakeVectorTexts();

const QChar* VectorText(int number, int n) {
  return reinterpret_cast<const QChar*>(VectorTexts.Chars + number * MaxItems + (MaxItems - n));
}

// Decimal texts of 0..8192, four characters a row, for the results grid: its numbering column
// reads the same numbers in every run, and rests and priorities are mostly small.
constexpr int NumberTextCount = (1 << MaxItems) + 1;
struct TNumberTexts {
  char16_t Chars[NumberTextCount * 4];
};
constexpr int DecimalLength(int v) { return v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : 4; }
constexpr TNumberTexts MakeNumberTexts() {
  TNumberTexts t{};
  for (int v = 0; v < NumberTextCount; ++v)
    for (int c = DecimalLength(v) - 1, rest = v; c >= 0; --c, rest /= 10)
      t.Chars[v * 4 + c] = char16_t(u'0' + rest % 10);
  return t;
}
constexpr TNumberTexts NumberTexts = MakeNumberTexts();

// IntToStr(value), shared from the table where it has the text.
QString NumberText(int value) {
  if (value >= 0 && value < NumberTextCount)
    return QString::fromRawData(reinterpret_cast<const QChar*>(NumberTexts.Chars + value * 4), DecimalLength(value));
  return IntToStr(value);
}

// Puts a text into a slot unless the slot already refers to the same characters.
void Share(QString& slot, const QChar* text, int length) {
  if (slot.constData() != text || slot.size() != length)
    slot = QString::fromRawData(text, length);
}

// Merge buffer of the ranking by comparison, as large as the largest results set.
sort RankScratch[(1 << MaxItems) + 1];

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

// The evaluation vector by vector: every vector reads and converts its cells afresh. A cell that
// does not convert, or a sum beyond 32 bits, raises at exactly the vector and cell it meets.
int EvaluateEach(const TWorkspaceSet& set) {
  int count = 0;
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

// The cells that the evaluation reads, converted once for the whole run.
struct TItems {
  int TotalPriority;
  int Lengths[MaxItems], Priorities[MaxItems];
};

// False where converting every cell once could differ from reading them per vector: a cell
// that does not convert, or a running sum that could leave 32 bits (both raise midway), or a
// volume below 0 (nothing is feasible, not even the all-zero selection).
bool ReadItems(TItems& items) {
  if (Volume < 0)
    return false;
  const TStringGrid* grid = Form1->StringGrid1;
  qint64 posL = 0, negL = 0, posP = 0, negP = 0;
  try {
    items.TotalPriority = StrToInt(grid->Cell(2, ItemCount + 1));
    for (int i = 0; i < ItemCount; ++i) {
      const int l = items.Lengths[i] = StrToInt(grid->Cell(1, i + 1));
      const int p = items.Priorities[i] = StrToInt(grid->Cell(2, i + 1));
      (l > 0 ? posL : negL) += l;
      (p > 0 ? posP : negP) += p;
    }
  } catch (const EConvertError&) {
    return false;
  }
  // Every running value of the evaluation lies between these bounds.
  const auto fits = [](qint64 v) { return v >= INT_MIN && v <= INT_MAX; };
  return fits(qint64(Volume) - posL) && fits(qint64(Volume) - negL) && fits(items.TotalPriority - posP) &&
         fits(items.TotalPriority - negP);
}

int BitWidth(quint64 v) { return v == 0 ? 0 : 64 - int(qCountLeadingZeroBits(v)); }

// Subset sums of the items behind the number bits lowest..lowest+bits-1; bit b of a number
// stands for item row ItemCount-b.
void SubsetSums(const int* values, int lowest, int bits, qint64* sums) {
  sums[0] = 0;
  for (int s = 1; s < (1 << bits); ++s)
    sums[s] = sums[s & (s - 1)] + values[ItemCount - 1 - lowest - int(qCountTrailingZeroBits(unsigned(s)))];
}

constexpr int NumberBits = MaxItems;
quint64 Keys[(1 << MaxItems) + 1], KeyScratch[(1 << MaxItems) + 1];

// A stable LSD radix sort of keys by their bits lo..lo+bits-1, in passes of at most 11 bits;
// returns the array that holds the sorted keys.
quint64* RadixSort(quint64* keys, quint64* scratch, int n, int lo, int bits) {
  if (bits <= 0 || n < 2)
    return keys;
  const int passes = (bits + 10) / 11, digit = (bits + passes - 1) / passes;
  const quint64 mask = (quint64(1) << digit) - 1;
  static quint32 counts[6][1 << 11];
  for (int p = 0; p < passes; ++p)
    std::fill(counts[p], counts[p] + mask + 1, 0u);
  for (int i = 0; i < n; ++i)
    for (int p = 0; p < passes; ++p)
      ++counts[p][(keys[i] >> (lo + p * digit)) & mask];
  for (int p = 0; p < passes; ++p) {
    quint32 sum = 0;
    for (quint64 d = 0; d <= mask; ++d)
      sum += std::exchange(counts[p][d], sum);
    const int shift = lo + p * digit;
    for (int i = 0; i < n; ++i)
      scratch[counts[p][(keys[i] >> shift) & mask]++] = keys[i];
    std::swap(keys, scratch);
  }
  return keys;
}

// The same outcome as EvaluateEach from cells converted once: selection sums from two half
// tables of subset sums, and one 64-bit key per feasible selection (priority descending, rest,
// vector number) sorted stably, which keeps the enumeration order of ties. Returns -1 when
// the keys would not fit in 64 bits.
int EvaluateAll(const TWorkspaceSet& set, const TItems& items) {
  const int n = ItemCount;
  const int lowBits = (n + 1) / 2, highBits = n - lowBits;
  qint64 lowL[1 << 7], lowP[1 << 7], highL[1 << 6], highP[1 << 6];
  SubsetSums(items.Lengths, 0, lowBits, lowL);
  SubsetSums(items.Priorities, 0, lowBits, lowP);
  SubsetSums(items.Lengths, lowBits, highBits, highL);
  SubsetSums(items.Priorities, lowBits, highBits, highP);
  // VectorPriority is the total cell less the unselected priorities: base + the selected ones.
  qint64 base = items.TotalPriority, maxP = 0, minP = 0, negL = 0;
  for (int i = 0; i < n; ++i) {
    base -= items.Priorities[i];
    maxP += std::max(items.Priorities[i], 0);
    minP += std::min(items.Priorities[i], 0);
    negL += std::min(items.Lengths[i], 0);
  }
  const int restBits = BitWidth(quint64(Volume - negL)), prioBits = BitWidth(quint64(maxP - minP));
  if (NumberBits + restBits + prioBits > 64)
    return -1;
  const int prioShift = NumberBits + restBits;

  int c = 0;
  for (int h = 0; h < (1 << highBits); ++h) {
    const qint64 restH = Volume - highL[h], prioH = maxP - highP[h];
    const quint32 numberH = quint32(h) << lowBits;
    for (int l = 0; l < (1 << lowBits); ++l) {
      const qint64 rest = restH - lowL[l];
      Keys[c] = (quint64(prioH - lowP[l]) << prioShift) | (quint64(rest) << NumberBits) | (numberH | quint32(l));
      c += rest >= 0;
    }
  }
  Keys[c] = Keys[0];  // the all-zero selection once more, last of its ties
  const quint64* ranked = RadixSort(Keys + 1, KeyScratch + 1, c, NumberBits, restBits + prioBits);

  const quint64 restMask = (quint64(1) << restBits) - 1;
  sort& first = set.Results[0];
  first.Vector = set.Vectors[0];
  first.Rest = Volume;
  first.Priority = int(base);
  for (int k = 0; k < c; ++k) {
    const quint64 key = ranked[k];
    sort& slot = set.Results[k + 1];
    slot.Vector = set.Vectors[key & ((1u << NumberBits) - 1)];
    slot.Rest = int((key >> NumberBits) & restMask);
    slot.Priority = int(base + maxP - qint64(key >> prioShift));
  }
  // The last evaluation is the all-zero selection's second one.
  RestLength = Volume;
  VectorPriority = int(base);
  return c + 1;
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
  Q_ASSERT(set.Size == VectorCount && ItemCount <= MaxItems);
  int number = set.Numbers[0];
  for (int i = 1; i < VectorCount; ++i)
    set.Numbers[i] = ++number;
  // NumberToVector(Numbers[i], "01") for every i, from the table of vector texts.
  for (int i = 0; i < VectorCount; ++i)
    Share(set.Vectors[i], VectorText(set.Numbers[i], ItemCount), ItemCount);
  TItems items;
  if (ReadItems(items)) {
    const int count = EvaluateAll(set, items);
    if (count >= 0)
      return count;
  }
  return EvaluateEach(set);
}

void TForm1::Button5Click() {
  // The run reads the totals: after a failed recomputation they would be stale, and a stale
  // priority total gives negative priorities that leave the rows blank. Recomputing first
  // ends the command in the same error box as long as the items cannot be summed.
  RecomputeTotals();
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
      grid->SetCell(1, r, NumberText(e.Rest));
      grid->SetCell(2, r, NumberText(e.Priority));
      grid->SetCell(0, r, e.Vector);
    }
  }
  grid->SetRowCount(count);
  grid->SetFixedRows(1);
  for (int i = 1; i <= VectorCount; ++i)
    grid->SetCell(3, i, NumberText(i));
  Form2->StaticText1->setText(QStringLiteral("Вектор - ") + grid->Cell(0, 1));
  Form2->StaticText2->setText(QStringLiteral("Остаточная длина - ") + grid->Cell(1, 1));
  Form2->StaticText3->setText(QStringLiteral("Приоритет - ") + grid->Cell(2, 1));
  for (QLabel* line : {Form2->StaticText1, Form2->StaticText2, Form2->StaticText3})
    FitToText(line);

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

// Dispatches pending messages at least once, then sleeps between ticks instead of spinning.
void TForm1::Delay(int ms) {
  const quint32 start = GetTickCount();
  for (;;) {
    ProcessMessages();
    if (static_cast<qint64>(GetTickCount() - start) >= ms)
      return;
    WaitForMessageOrTick();
  }
}
