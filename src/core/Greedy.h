// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The greedy choice, shown beside the best variant to teach why full enumeration is needed: the
// items in order of priority per unit of length, highest first, each taken if it still fits.

#include <QString>
#include <optional>
#include <vector>

namespace Greedy {

struct TChoice {
  int Number = 0;  // the vector number: item 1 is the most significant of itemCount bits
  QString Vector;  // as NumberToVector writes it, item 1 first
  qint64 Length = 0, Priority = 0;
};

// The order in which the greedy choice tries the items (0-based): a zero length first, then
// priority per unit of length highest first, compared by cross-multiplication in 64 bits so that
// no rounding reorders two items; ties by the lower item number.
std::vector<int> Order(const std::vector<int>& lengths, const std::vector<int>& priorities);

// Each item in that order taken if the length taken so far and its own do not exceed the
// volume, skipped otherwise, and the rest still tried. Lengths and priorities are one per item
// (at most Solver::MaxItems); nothing when they differ in count or a value is negative, as
// ratios of negative values order nothing.
std::optional<TChoice> Choose(const std::vector<int>& lengths, const std::vector<int>& priorities, int volume);

}  // namespace Greedy
