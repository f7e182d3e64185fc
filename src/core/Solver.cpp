// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "core/Solver.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QtAlgorithms>
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

// The context of this file's texts for the translation tools.
struct SolverTexts {
  Q_DECLARE_TR_FUNCTIONS(SolverTexts)
};

using namespace Platform;

namespace Solver {

namespace {

template <int N>
struct TWorkspace {
  static constexpr int Size = 1 << N;
  int Numbers[Size]{};
  QString Vectors[Size];
  sort Results[Size + 1];
};

// The solver's fixed stores live for the whole process and are never destroyed: their texts
// refer to the read-only vector texts below, so there is nothing to free, and destroying them
// at the end would read every page of them (about 1.3 MB) for nothing, most never used.
template <class T>
union TKept {
  T Kept;
  constexpr TKept() : Kept() {}
  ~TKept() {}
};
// The ten sets; a solve run only overwrites their contents.
TKept<TWorkspace<4>> Workspace4;
TKept<TWorkspace<5>> Workspace5;
TKept<TWorkspace<6>> Workspace6;
TKept<TWorkspace<7>> Workspace7;
TKept<TWorkspace<8>> Workspace8;
TKept<TWorkspace<9>> Workspace9;
TKept<TWorkspace<10>> Workspace10;
TKept<TWorkspace<11>> Workspace11;
TKept<TWorkspace<12>> Workspace12;
TKept<TWorkspace<13>> Workspace13;

template <int N>
TWorkspaceSet View(TKept<TWorkspace<N>>& k) {
  TWorkspace<N>& w = k.Kept;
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

// The vector text of a number as a string that refers to the table (QString::fromRawData,
// written out so that it stays inline in the loops that fill thousands of slots).
QString TableVectorText(int number, int n) {
  return QString(QStringPrivate(nullptr, const_cast<char16_t*>(VectorTexts.Chars + number * MaxItems + (MaxItems - n)), n));
}

// Puts the vector text of a number into a slot of the workspace without reading the slot: every
// text there refers to the table above, so there is no reference to drop, and the first run on
// a set only writes its pages, which an assignment would read first (a fault more per page).
void PutVectorText(QString& slot, int number, int n) { new (&slot) QString(TableVectorText(number, n)); }

// The sets whose numbers and vectors hold what every run writes there: they depend on the
// item count alone, and nothing else writes them, so a later run finds them in place.
bool Filled[MaxItems + 1];

// The cells of item row `row` (1-based) as the grid holds them: the total row follows the
// items, and rows below it hold no text.
const QString& Cell(const TTable& table, int column, int row) {
  static const QString empty;
  if (row >= 1 && row <= table.ItemCount)
    return column == 1 ? table.Lengths[row - 1] : table.Priorities[row - 1];
  if (row == table.ItemCount + 1)
    return column == 1 ? table.TotalLength : table.TotalPriority;
  return empty;
}

// Merge buffer of the ranking by comparison, as large as the largest results set.
TKept<sort[(1 << MaxItems) + 1]> RankScratch;

// Highest priority first, then the smallest rest.
bool RanksBefore(const sort& a, const sort& b) {
  return a.Priority != b.Priority ? a.Priority > b.Priority : a.Rest < b.Rest;
}

// A stable bottom-up merge sort: ties keep the order of enumeration, exactly as repeated
// adjacent exchanges on strict comparisons leave them, in O(n log n) and without allocating.
void Rank(sort* first, int n) {
  sort* from = first;
  sort* to = RankScratch.Kept;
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
// Only tables that ReadItems refuses come here.
int EvaluateEach(const TTable& table, int volume, const TWorkspaceSet& set, TEvaluation& last) {
  int count = 0;
  const auto evaluateAndKeep = [&](const QString& vector) {
    EvaluateVector(table, volume, vector, last);
    if (last.Rest >= 0) {
      sort& slot = set.Results[count++];
      slot.Vector = vector;
      slot.Rest = last.Rest;
      slot.Priority = last.Priority;
    }
  };
  for (int i = 0; i < set.Size; ++i)
    evaluateAndKeep(set.Vectors[i]);
  // Slot 0 holds the all-zero selection (the first to fit); its second copy closes the list,
  // so that it ranks after every other selection of the same priority and rest.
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
// volume below 0 (nothing is feasible, not even the all-zero selection). Every other table
// takes the one fast road of EvaluateAll.
bool ReadItems(const TTable& table, int volume, TItems& items) {
  if (volume < 0)
    return false;
  qint64 posL = 0, negL = 0, posP = 0, negP = 0;
  try {
    items.TotalPriority = StrToInt(table.TotalPriority);
    for (int i = 0; i < table.ItemCount; ++i) {
      const int l = items.Lengths[i] = StrToInt(table.Lengths[i]);
      const int p = items.Priorities[i] = StrToInt(table.Priorities[i]);
      (l > 0 ? posL : negL) += l;
      (p > 0 ? posP : negP) += p;
    }
  } catch (const EConvertError&) {
    return false;
  }
  // Every running value of the evaluation lies between these bounds.
  const auto fits = [](qint64 v) { return v >= INT_MIN && v <= INT_MAX; };
  return fits(qint64(volume) - posL) && fits(qint64(volume) - negL) && fits(items.TotalPriority - posP) &&
         fits(items.TotalPriority - negP);
}

int BitWidth(quint64 v) { return v == 0 ? 0 : 64 - int(qCountLeadingZeroBits(v)); }

// Subset sums of the items behind the number bits lowest..lowest+bits-1; bit b of a number
// stands for item row n-b.
void SubsetSums(const int* values, int n, int lowest, int bits, qint64* sums) {
  sums[0] = 0;
  for (int s = 1; s < (1 << bits); ++s)
    sums[s] = sums[s & (s - 1)] + values[n - 1 - lowest - int(qCountTrailingZeroBits(unsigned(s)))];
}

constexpr int NumberBits = MaxItems;
constexpr int KeySlots = (1 << MaxItems) + 1;
quint64 Keys[KeySlots], KeyScratch[KeySlots];
quint16 KeyNumbers[KeySlots], NumberScratch[KeySlots];

// Keys are sorted by their value above bit lo, less the smallest such value among them (`base`):
// only the bits in which the keys differ take passes.

// A stable LSD radix sort in Passes passes of `digit` bits, all histograms from one read of
// the keys; a pass in which every key has the same digit moves nothing and is left out. With
// numbers, they move along with their keys. Returns the array that holds the sorted keys
// (and in `numbers` the one with their numbers).
template <int Passes>
quint64* RadixSort(quint64* keys, quint64* scratch, quint16*& numbers, quint16* numberScratch, int n, int lo,
                   quint64 base, int digit) {
  const quint64 mask = (quint64(1) << digit) - 1;
  // Neighbouring keys often share a digit (an enumeration counts up through the high bits), so
  // among many keys the even and odd ones are counted apart: two chains of increments, not one.
  const bool split = n >= 512;
  static quint32 counts[Passes][1 << 11], odd[Passes][1 << 11];
  for (int p = 0; p < Passes; ++p) {
    std::memset(counts[p], 0, sizeof(quint32) << digit);
    if (split)
      std::memset(odd[p], 0, sizeof(quint32) << digit);
  }
  int i = 0;
  if (split) {
    for (; i + 1 < n; i += 2) {
      const quint64 even = (keys[i] >> lo) - base, next = (keys[i + 1] >> lo) - base;
      for (int p = 0; p < Passes; ++p) {
        ++counts[p][(even >> (p * digit)) & mask];
        ++odd[p][(next >> (p * digit)) & mask];
      }
    }
  }
  for (; i < n; ++i)
    for (int p = 0; p < Passes; ++p)
      ++counts[p][(((keys[i] >> lo) - base) >> (p * digit)) & mask];
  if (split)
    for (int p = 0; p < Passes; ++p)
      for (quint64 d = 0; d <= mask; ++d)
        counts[p][d] += odd[p][d];
  for (int p = 0; p < Passes; ++p) {
    const int shift = p * digit;
    quint32* const count = counts[p];
    const auto digitOf = [&](quint64 key) { return (((key >> lo) - base) >> shift) & mask; };
    if (count[digitOf(keys[0])] == quint32(n))
      continue;
    quint32 sum = 0;
    for (quint64 d = 0; d <= mask; ++d)
      sum += std::exchange(count[d], sum);
    if (numbers) {
      for (int k = 0; k < n; ++k) {
        const quint32 to = count[digitOf(keys[k])]++;
        scratch[to] = keys[k];
        numberScratch[to] = numbers[k];
      }
      std::swap(numbers, numberScratch);
    } else {
      for (int k = 0; k < n; ++k)
        scratch[count[digitOf(keys[k])]++] = keys[k];
    }
    std::swap(keys, scratch);
  }
  return keys;
}

// A stable insertion sort, for the few keys where counting costs more.
void InsertionSort(quint64* keys, quint16* numbers, int n, int lo) {
  for (int i = 1; i < n; ++i) {
    const quint64 key = keys[i];
    const quint16 number = numbers ? numbers[i] : 0;
    int j = i;
    for (; j > 0 && (keys[j - 1] >> lo) > (key >> lo); --j) {
      keys[j] = keys[j - 1];
      if (numbers)
        numbers[j] = numbers[j - 1];
    }
    keys[j] = key;
    if (numbers)
      numbers[j] = number;
  }
}

constexpr int FewKeys = 16;

// Sorts n keys stably by their bits from lo up (numbers, if any, move along); returns the
// array that holds them, keys or scratch. `known` is how many bits above lo the keys can use,
// or -1 if that is not known. The digit grows with the number of keys, from 4 up to 11 bits.
// Keys that differ in up to two digits take an LSD radix sort; wider ones (large values need
// up to 63 bits) are spread by their top digit first, and each bucket is sorted on its own the
// same way.
quint64* SortKeys(quint64* keys, quint64* scratch, quint16*& numbers, quint16* numberScratch, int n, int lo,
                  int known, int depth = 0) {
  if (n <= FewKeys) {
    InsertionSort(keys, numbers, n, lo);
    return keys;
  }
  const int width = std::min(11, std::max(4, BitWidth(quint64(n)) - 1));
  quint64 low = 0;
  int bits = known;
  if (known < 0 || known > 2 * width) {
    // Only the bits in which these keys differ count.
    quint64 high = 0;
    low = ~quint64(0);
    for (int i = 0; i < n; ++i) {
      low = std::min(low, keys[i] >> lo);
      high = std::max(high, keys[i] >> lo);
    }
    bits = BitWidth(high - low);
  }
  if (bits == 0)
    return keys;  // all equal: already in order
  // One pass wherever its buckets cost no more than moving the keys twice would.
  if (bits <= 11 && (1 << bits) <= std::max(256, 16 * n))
    return RadixSort<1>(keys, scratch, numbers, numberScratch, n, lo, low, bits);
  const int passes = (bits + width - 1) / width;
  if (passes <= 2) {
    const int digit = (bits + passes - 1) / passes;
    return passes == 1 ? RadixSort<1>(keys, scratch, numbers, numberScratch, n, lo, low, digit)
                       : RadixSort<2>(keys, scratch, numbers, numberScratch, n, lo, low, digit);
  }
  const int digit = width, shift = bits - digit;
  // Each level of spreading keeps its bucket bounds while the levels below it run; a level
  // takes at least 4 of the 64 bits.
  static quint32 levels[16][(1 << 11) + 1];
  quint32* const starts = levels[depth];
  std::memset(starts, 0, sizeof(quint32) * ((size_t(1) << digit) + 1));
  for (int i = 0; i < n; ++i)
    ++starts[(((keys[i] >> lo) - low) >> shift) + 1];
  for (int d = 0; d < (1 << digit); ++d)
    starts[d + 1] += starts[d];
  // Scatter by the top digit; starts[d] ends as the end of bucket d.
  for (int i = 0; i < n; ++i) {
    const quint32 at = starts[((keys[i] >> lo) - low) >> shift]++;
    scratch[at] = keys[i];
    if (numbers)
      numberScratch[at] = numbers[i];
  }
  quint16* const spread = numbers ? numberScratch : nullptr;
  for (int d = 0, begin = 0; d < (1 << digit); ++d) {
    const int end = int(starts[d]), size = end - begin;
    quint16* bucketNumbers = spread ? spread + begin : nullptr;
    // The first array is free now: it serves as the bucket's scratch.
    const quint64* sorted =
        SortKeys(scratch + begin, keys + begin, bucketNumbers, numbers ? numbers + begin : nullptr, size, lo, -1, depth + 1);
    if (sorted != scratch + begin) {
      std::copy(sorted, sorted + size, scratch + begin);
      if (spread)
        std::copy(bucketNumbers, bucketNumbers + size, spread + begin);
    }
    begin = end;
  }
  numbers = spread;
  return scratch;
}

// The same outcome as EvaluateEach from cells converted once: selection sums from two half
// tables of subset sums, and one key per feasible selection (priority descending, then rest)
// sorted stably, which keeps the enumeration order of ties. The vector number rides in the
// key's low bits where they are free, and beside it where priorities and rests need all 64.
int EvaluateAll(const TTable& table, int volume, const TWorkspaceSet& set, const TItems& items, TEvaluation& last) {
  const int n = table.ItemCount;
  const int lowBits = (n + 1) / 2, highBits = n - lowBits;
  qint64 lowL[1 << 7], lowP[1 << 7], highL[1 << 6], highP[1 << 6];
  SubsetSums(items.Lengths, n, 0, lowBits, lowL);
  SubsetSums(items.Priorities, n, 0, lowBits, lowP);
  SubsetSums(items.Lengths, n, lowBits, highBits, highL);
  SubsetSums(items.Priorities, n, lowBits, highBits, highP);
  // VectorPriority is the total cell less the unselected priorities: base + the selected ones.
  qint64 base = items.TotalPriority, maxP = 0, minP = 0, negL = 0;
  for (int i = 0; i < n; ++i) {
    base -= items.Priorities[i];
    maxP += std::max(items.Priorities[i], 0);
    minP += std::min(items.Priorities[i], 0);
    negL += std::min(items.Lengths[i], 0);
  }
  // ReadItems bounds every rest and priority to 32 bits, so the two need 63 bits at most.
  const int restBits = BitWidth(quint64(volume - negL)), prioBits = BitWidth(quint64(maxP - minP));
  const bool packed = NumberBits + restBits + prioBits <= 64;
  const int restShift = packed ? NumberBits : 0, prioShift = restShift + restBits;

  int c = 0;
  for (int h = 0; h < (1 << highBits); ++h) {
    const qint64 restH = volume - highL[h], prioH = maxP - highP[h];
    const quint32 numberH = quint32(h) << lowBits;
    if (packed) {
      for (int l = 0; l < (1 << lowBits); ++l) {
        const qint64 rest = restH - lowL[l];
        Keys[c] = (quint64(prioH - lowP[l]) << prioShift) | (quint64(rest) << NumberBits) | (numberH | quint32(l));
        c += rest >= 0;
      }
    } else {
      for (int l = 0; l < (1 << lowBits); ++l) {
        const qint64 rest = restH - lowL[l];
        Keys[c] = (quint64(prioH - lowP[l]) << prioShift) | quint64(rest);
        KeyNumbers[c] = quint16(numberH | quint32(l));
        c += rest >= 0;
      }
    }
  }
  // The all-zero selection once more, last of its ties.
  Keys[c] = Keys[0];
  KeyNumbers[c] = 0;
  quint16* numbers = packed ? nullptr : KeyNumbers + 1;
  const quint64* ranked =
      SortKeys(Keys + 1, KeyScratch + 1, numbers, NumberScratch + 1, c, restShift, restBits + prioBits);

  const quint64 restMask = (quint64(1) << restBits) - 1;
  sort& first = set.Results[0];
  PutVectorText(first.Vector, 0, n);
  first.Rest = volume;
  first.Priority = int(base);
  const qint64 top = base + maxP;
  for (int k = 0; k < c; ++k) {
    const quint64 key = ranked[k];
    sort& slot = set.Results[k + 1];
    PutVectorText(slot.Vector, packed ? int(key & ((1u << NumberBits) - 1)) : numbers[k], n);
    slot.Rest = int((key >> restShift) & restMask);
    slot.Priority = int(top - qint64(key >> prioShift));
  }
  // The last evaluation is the all-zero selection's second one.
  last = {volume, int(base)};
  return c + 1;
}

// The fixed texts of the file in the code page, in the interface's language (Russian, the
// described file, where no translation is installed), made for each file.
struct TFixedTexts {
  QByteArray Heading, Vector, Rest, Priority, Rule;
  // A ranked row's own pieces, with the two spaces before the second and third.
  QByteArray RowRest, RowPriority;
  TFixedTexts()
      : Heading(EncodeWindows1251(SolverTexts::tr("Оптимальное решение:") + QStringLiteral("\r\n\r\n"))),
        Vector(EncodeWindows1251(SolverTexts::tr("Вектор - "))),
        Rest(EncodeWindows1251(SolverTexts::tr("Остаточная длина - "))),
        Priority(EncodeWindows1251(SolverTexts::tr("Приоритет - "))),
        Rule(QByteArray(40, '~') + "\r\n\r\n"),
        RowRest("  " + Rest),
        RowPriority("  " + Priority) {}
};

// EncodeWindows1251To, four units at a time while they are ASCII (the cells' digits are).
inline bool EncodeCellTo(QStringView text, char* out) {
  const char16_t* in = text.utf16();
  qsizetype left = text.size();
  // The packing below reads the first unit from the low bits.
  if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
    return EncodeWindows1251To(text, out);
  for (; left >= 4; left -= 4, in += 4, out += 4) {
    quint64 units;
    std::memcpy(&units, in, sizeof units);
    if (units & 0xFF80FF80FF80FF80ULL)
      break;
    units = (units & 0x000000FF000000FFULL) | ((units >> 8) & 0x0000FF000000FF00ULL);
    const quint32 bytes = quint32(units) | quint32(units >> 16);
    std::memcpy(out, &bytes, sizeof bytes);
  }
  return EncodeWindows1251To(QStringView(in, left), out);
}

}  // namespace

bool TableIsEmpty(const TTable& table) { return table.TotalLength == u"0" || table.TotalPriority == u"0"; }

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

QString NumberToVector(int number, const QString& alphabet, int itemCount) {
  const int base = static_cast<unsigned char>(alphabet.size());
  // Digits are produced least significant first into the end of a local buffer.
  QChar digits[40];
  int first = 40;
  do {
    digits[--first] = alphabet[number % base];
    number /= base;
  } while (number != 0 && first > 0);
  const int length = 40 - first;
  const int fill = std::max(itemCount - length, 0);
  QString text(fill + length, Qt::Uninitialized);
  QChar* out = text.data();
  std::fill(out, out + fill, QChar(u'0'));
  std::copy(digits + first, digits + 40, out + fill);
  return text;
}

void EvaluateVector(const TTable& table, int volume, const QString& vector, TEvaluation& out) {
  out.Rest = volume;
  out.Priority = StrToInt(table.TotalPriority);
  for (int i = 1; i <= vector.size(); ++i) {
    const QChar c = vector[i - 1];
    if (c == u'1')
      out.Rest = CheckedSub(out.Rest, StrToInt(Cell(table, 1, i)));
    else if (c == u'0')
      out.Priority = CheckedSub(out.Priority, StrToInt(Cell(table, 2, i)));
  }
}

int SolveRun(const TTable& table, const TWorkspaceSet& set, TEvaluation& last) {
  const int n = table.ItemCount;
  Q_ASSERT(n >= MinItems && n <= MaxItems && set.Size == 1 << n);
  const int volume = StrToInt(table.Volume);
  // Numbers[i] := Numbers[i-1] + 1 from Numbers[0], which is never written and stays 0, and
  // Vectors[i] := NumberToVector(Numbers[i], "01"), from the table of vector texts.
  if (!Filled[n]) {
    int number = set.Numbers[0];
    for (int i = 1; i < set.Size; ++i)
      set.Numbers[i] = ++number;
    for (int i = 0; i < set.Size; ++i)
      PutVectorText(set.Vectors[i], set.Numbers[i], n);
    Filled[n] = true;
  }
  TItems items;
  if (ReadItems(table, volume, items))
    return EvaluateAll(table, volume, set, items, last);
  return EvaluateEach(table, volume, set, last);
}

std::vector<TEvaluation> EvaluateAllSelections(const TTable& table) {
  const int n = table.ItemCount;
  Q_ASSERT(n >= MinItems && n <= MaxItems);
  const qint64 volume = StrToInt(table.Volume), total = StrToInt(table.TotalPriority);
  int lengths[MaxItems], priorities[MaxItems];
  for (int i = 0; i < n; ++i) {
    lengths[i] = StrToInt(table.Lengths[i]);
    priorities[i] = StrToInt(table.Priorities[i]);
  }
  // The sums over the chosen items of every number, as the enumeration makes them.
  std::vector<qint64> used(size_t(1) << n), left(size_t(1) << n);
  SubsetSums(lengths, n, 0, n, used.data());
  SubsetSums(priorities, n, 0, n, left.data());
  std::vector<TEvaluation> all(size_t(1) << n);
  const auto checked = [](qint64 v) {
    if (v < INT_MIN || v > INT_MAX)
      throw EIntOverflow();
    return int(v);
  };
  const qint64 allPriorities = left.back();
  for (size_t s = 0; s < all.size(); ++s)
    all[s] = {checked(volume - used[s]), checked(total - (allPriorities - left[s]))};
  return all;
}

namespace {

// The decimal digits of value, as bytes, at out, two at a time; returns the end. Inline in the
// row loop, which calls it twice a row.
Q_ALWAYS_INLINE char* PutDecimal(int value, char* out) {
  static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                  "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                  "8081828384858687888990919293949596979899";
  if (value < 0)
    *out++ = '-';
  quint32 rest = value < 0 ? 0u - quint32(value) : quint32(value);
  // Rests and priorities are mostly short: their lengths are told apart without a loop.
  int digits = rest < 10 ? 1 : rest < 100 ? 2 : rest < 1000 ? 3 : 4;
  for (quint32 power = 10000; digits < 10 && rest >= power; power *= 10)
    ++digits;
  char* const end = out + digits;
  char* at = end;
  while (rest >= 100) {
    at -= 2;
    std::memcpy(at, pairs + 2 * (rest % 100), 2);
    rest /= 100;
  }
  if (rest >= 10)
    std::memcpy(at - 2, pairs + 2 * rest, 2);
  else
    at[-1] = char('0' + rest);
  return end;
}

// The binary digits of a vector number's low eight bits as the eight bytes of a little-endian
// word, the highest bit first: bit i of the byte lands in the top bit of byte 7-i (the eight
// shifted copies do not overlap, so nothing carries).
Q_ALWAYS_INLINE quint64 BinaryDigits(quint32 number) {
  return ((quint64(number & 255) * 0x8040201008040201ULL) >> 7 & 0x0101010101010101ULL) | 0x3030303030303030ULL;
}

// The binary digits of a vector number, width (1..16) of them, as bytes at out, which has room
// for 16; returns the end.
Q_ALWAYS_INLINE char* PutBinary(int number, int width, char* out) {
  if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
    for (int c = width - 1; c >= 0; --c, number >>= 1)
      out[c] = char('0' + (number & 1));
    return out + width;
  }
  const quint64 low = BinaryDigits(quint32(number));
  if (width > 8) {
    const quint64 high = BinaryDigits(quint32(number) >> 8) >> (8 * (16 - width));
    std::memcpy(out, &high, 8);
    std::memcpy(out + width - 8, &low, 8);
  } else if (width > 0) {
    const quint64 digits = low >> (8 * (8 - width));
    std::memcpy(out, &digits, 8);
  }
  return out + std::max(width, 0);
}

// A fixed piece of a ranked row, kept with room after it, so that a row copies a piece of up to
// Padded bytes in one move of that size (the row loop's room allows for it) whatever its length.
struct TPiece {
  static constexpr qsizetype Padded = 32;
  QByteArray Text;
  char Bytes[Padded] = {};
  explicit TPiece(const QByteArray& text) : Text(text) {
    if (text.size() <= Padded)
      std::memcpy(Bytes, text.constData(), size_t(text.size()));
  }
  bool Fits() const { return Text.size() <= Padded; }
  // Only for a piece that fits.
  Q_ALWAYS_INLINE char* PutAt(char* out) const {
    std::memcpy(out, Bytes, Padded);
    return out + Text.size();
  }
};

// A row's three cells as a writer gives them: each a number (column 0 the vector number in
// Width binary digits, 1 and 2 the rest and the priority) or a text.
struct TRowCells {
  QStringView Texts[3];
  int Numbers[3] = {};
  int Width = 0;
  bool IsNumber[3] = {};
};

// The results file of a grid. ranked(row, e) gives a row that a solve wrote and nothing changed
// since as its numbers (true), written straight away; cellsOf(row, cells) gives any other row's
// cells. A template, so that the writer's own reading of its rows is inline in the row loop.
template <class Ranked, class CellsOf>
QByteArray ResultsText(int rowCount, const Ranked& ranked, const CellsOf& cellsOf) {
  const TFixedTexts fixed;
  const QByteArray crlf("\r\n");
  const TPiece vectorPiece(fixed.Vector), restPiece(fixed.RowRest), priorityPiece(fixed.RowPriority);
  // Every UTF-16 unit is one byte: the size of each piece is known before it is written.
  QByteArray bytes;
  qsizetype size = 0;
  const auto room = [&](qsizetype more) {
    if (size + more > bytes.size())
      bytes.resize(std::max(2 * bytes.size(), size + more));
    return bytes.data() + size;
  };
  const auto put = [&](const QByteArray& b) {
    std::memcpy(room(b.size()), b.constData(), size_t(b.size()));
    size += b.size();
  };
  // The room a cell takes at most, and the cell written at out.
  const auto cellRoom = [](const TRowCells& cells, int column) -> qsizetype {
    return cells.IsNumber[column] ? (column == 0 ? 16 : 11) : cells.Texts[column].size();
  };
  const auto putCell = [](const TRowCells& cells, int column, char* out) {
    if (cells.IsNumber[column])
      return column == 0 ? PutBinary(cells.Numbers[0], cells.Width, out) : PutDecimal(cells.Numbers[column], out);
    if (!EncodeCellTo(cells.Texts[column], out))
      RaiseNotInWindows1251();
    return out + cells.Texts[column].size();
  };
  const auto putOwnLine = [&](const TRowCells& cells, int column) {
    size = putCell(cells, column, room(cellRoom(cells, column))) - bytes.constData();
    put(crlf);
  };
  const auto rowCells = [&](int row, TRowCells& cells) {
    TRankedRow e;
    if (ranked(row, e)) {
      cells.Numbers[0] = e.Vector;
      cells.Numbers[1] = e.Rest;
      cells.Numbers[2] = e.Priority;
      cells.Width = e.Width;
      cells.IsNumber[0] = cells.IsNumber[1] = cells.IsNumber[2] = true;
    } else {
      cellsOf(row, cells);
    }
  };
  const qsizetype pieces = fixed.Vector.size() + fixed.RowRest.size() + fixed.RowPriority.size() + 2;
  const bool padded = vectorPiece.Fits() && restPiece.Fits() && priorityPiece.Fits();
  bytes.resize(fixed.Heading.size() + 80 + qsizetype(std::max(rowCount, 1)) * 80);
  put(fixed.Heading);
  TRowCells best;
  rowCells(1, best);
  put(fixed.Vector);
  putOwnLine(best, 0);
  put(fixed.Rest);
  putOwnLine(best, 1);
  put(fixed.Priority);
  putOwnLine(best, 2);
  put(crlf);
  put(fixed.Rule);
  for (int r = 1; r <= rowCount - 1; ++r) {
    TRankedRow e;
    if (padded && ranked(r, e)) {
      // The vector's room, two numbers of 11 characters at most, and a piece's padding.
      char* out = room(pieces + 16 + 22 + TPiece::Padded);
      out = PutBinary(e.Vector, e.Width, vectorPiece.PutAt(out));
      out = PutDecimal(e.Rest, restPiece.PutAt(out));
      out = PutDecimal(e.Priority, priorityPiece.PutAt(out));
      *out++ = '\r';
      *out++ = '\n';
      size = out - bytes.constData();
      continue;
    }
    TRowCells cells;
    rowCells(r, cells);
    char* out = room(pieces + cellRoom(cells, 0) + cellRoom(cells, 1) + cellRoom(cells, 2));
    std::memcpy(out, fixed.Vector.constData(), size_t(fixed.Vector.size()));
    out = putCell(cells, 0, out + fixed.Vector.size());
    std::memcpy(out, fixed.RowRest.constData(), size_t(fixed.RowRest.size()));
    out = putCell(cells, 1, out + fixed.RowRest.size());
    std::memcpy(out, fixed.RowPriority.constData(), size_t(fixed.RowPriority.size()));
    out = putCell(cells, 2, out + fixed.RowPriority.size());
    *out++ = '\r';
    *out++ = '\n';
    size = out - bytes.constData();
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace

QString VectorText(int number, int itemCount) { return TableVectorText(number, itemCount); }

int VectorNumber(QStringView vector) {
  // A text that refers to the table of vector texts is the end of its row's numeral.
  const auto at = quintptr(vector.utf16()), table = quintptr(VectorTexts.Chars);
  const qsizetype n = vector.size();
  if (at >= table && at < table + sizeof VectorTexts.Chars && n <= MaxItems) {
    const auto offset = qsizetype((at - table) / sizeof(char16_t));
    if ((at - table) % sizeof(char16_t) == 0 && offset % MaxItems == MaxItems - n)
      return int(offset / MaxItems) & ((1 << n) - 1);
  }
  int number = 0;
  for (QChar c : vector)
    number = 2 * number + (c == u'1');
  return number;
}

QByteArray ResultsFile(int rowCount, const std::function<QStringView(int column, int row)>& cell) {
  return ResultsText(rowCount, [](int, TRankedRow&) { return false; }, [&](int row, TRowCells& cells) {
    for (int column = 0; column <= 2; ++column)
      cells.Texts[column] = cell(column, row);
  });
}

QByteArray ResultsFile(int rowCount, const TRankedRow* rows, int storedRows,
                       const std::function<QString(int column, int row)>& text) {
  QString kept[3];  // the texts of the row being written
  const auto stored = [&](int row) { return row >= 1 && row < storedRows; };
  return ResultsText(rowCount, [&](int row, TRankedRow& e) {
    if (!stored(row) || rows[row].Texts != 0 || rows[row].Width == 0)
      return false;
    e = rows[row];
    return true;
  }, [&](int row, TRowCells& cells) {
    if (!stored(row))
      return;
    const TRankedRow& e = rows[row];
    cells.Numbers[0] = e.Vector;
    cells.Numbers[1] = e.Rest;
    cells.Numbers[2] = e.Priority;
    cells.Width = e.Width;
    for (int column = 0; column <= 2; ++column) {
      if (e.Texts & (1 << column)) {
        kept[column] = text(column, row);
        cells.Texts[column] = kept[column];
      } else {
        cells.IsNumber[column] = e.Width > 0;
      }
    }
  });
}

QByteArray ResultsFile(const TWorkspaceSet& set, int count) {
  // The grid as the entry window fills it on a fresh results window: a row whose priority is
  // negative is not written and stays empty.
  return ResultsText(count, [&](int row, TRankedRow& e) {
    if (row < 1 || row >= count || set.Results[row].Priority < 0)
      return false;
    const sort& slot = set.Results[row];
    e = {VectorNumber(slot.Vector), slot.Rest, slot.Priority, qint8(slot.Vector.size()), 0};
    return true;
  }, [](int, TRowCells&) {});
}

}  // namespace Solver
