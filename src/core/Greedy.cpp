// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "core/Greedy.h"

#include "core/Solver.h"

#include <algorithm>
#include <numeric>

namespace Greedy {

std::vector<int> Order(const std::vector<int>& lengths, const std::vector<int>& priorities) {
  std::vector<int> order(lengths.size());
  std::iota(order.begin(), order.end(), 0);
  // a before b when p[a] / l[a] > p[b] / l[b], that is p[a] * l[b] > p[b] * l[a] for positive
  // lengths; a zero length is worth more than any positive one. Products of two 32-bit values
  // fit in 64 bits.
  const auto before = [&](int a, int b) {
    const qint64 la = lengths[size_t(a)], lb = lengths[size_t(b)];
    if ((la == 0) != (lb == 0))
      return la == 0;
    if (la == 0)
      return false;
    return qint64(priorities[size_t(a)]) * lb > qint64(priorities[size_t(b)]) * la;
  };
  std::stable_sort(order.begin(), order.end(), before);
  return order;
}

std::optional<TChoice> Choose(const std::vector<int>& lengths, const std::vector<int>& priorities, int volume) {
  const int n = int(lengths.size());
  if (priorities.size() != lengths.size() || n < 1 || n > Solver::MaxItems)
    return std::nullopt;
  for (int i = 0; i < n; ++i)
    if (lengths[size_t(i)] < 0 || priorities[size_t(i)] < 0)
      return std::nullopt;
  TChoice choice;
  for (int i : Order(lengths, priorities)) {
    if (choice.Length + lengths[size_t(i)] > volume)
      continue;
    choice.Length += lengths[size_t(i)];
    choice.Priority += priorities[size_t(i)];
    choice.Number |= 1 << (n - 1 - i);
  }
  choice.Vector = Solver::NumberToVector(choice.Number, QStringLiteral("01"), n);
  return choice;
}

}  // namespace Greedy
