// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// An independent reference for the ranking: the enumeration from integer tables and the two
// adjacent-exchange passes exactly as the method describes them, quadratic as they are.

#include <QString>
#include <vector>

struct RefRecord {
  QString Vector;
  int Rest, Priority;
  bool operator==(const RefRecord& o) const {
    return Vector == o.Vector && Rest == o.Rest && Priority == o.Priority;
  }
};

inline QString RefVector(int number, int n) {
  QString v;
  for (int bit = n - 1; bit >= 0; --bit)
    v += (number >> bit) & 1 ? u'1' : u'0';
  return v;
}

// Slots 0..count-1 as stored before ranking: the feasible selections in ascending number,
// then the all-zero selection once more.
inline std::vector<RefRecord> RefStored(const std::vector<int>& lengths, const std::vector<int>& priorities,
                                        int volume) {
  const int n = static_cast<int>(lengths.size());
  std::vector<RefRecord> stored;
  const auto evaluate = [&](int number) {
    long long rest = volume, priority = 0;
    for (int i = 0; i < n; ++i)
      if ((number >> (n - 1 - i)) & 1) {
        rest -= lengths[static_cast<size_t>(i)];
        priority += priorities[static_cast<size_t>(i)];
      }
    if (rest >= 0)
      stored.push_back({RefVector(number, n), int(rest), int(priority)});
  };
  for (int number = 0; number < (1 << n); ++number)
    evaluate(number);
  if (!stored.empty())
    stored.push_back(stored.front());
  return stored;
}

// The two passes over slots 1..count-1, literally; any record with Priority and Rest.
template <class Record>
void RefExchangePasses(std::vector<Record>& r) {
  const int count = static_cast<int>(r.size());
  bool sorted;
  do {
    sorted = true;
    for (int j = count - 2; j >= 1; --j)
      if (r[size_t(j)].Priority < r[size_t(j) + 1].Priority) {
        std::swap(r[size_t(j)], r[size_t(j) + 1]);
        sorted = false;
      }
  } while (!sorted);
  do {
    sorted = true;
    for (int j = count - 2; j >= 1; --j)
      if (r[size_t(j)].Priority == r[size_t(j) + 1].Priority && r[size_t(j)].Rest > r[size_t(j) + 1].Rest) {
        std::swap(r[size_t(j)], r[size_t(j) + 1]);
        sorted = false;
      }
  } while (!sorted);
}
