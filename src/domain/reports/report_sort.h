// The sort of the reports. A report sorts a list of entry numbers
// (mailboxes, calls, transfers: whatever its lines are made of) by a key
// that it gives for each entry. A list no longer than the classic tables
// let it grow (its exchange limit) is sorted by exchanges: the order in
// which equal keys end up is the one this exact sequence of exchanges
// produces, and is part of what the report shows. Longer lists, which only
// the growing tables reach, are sorted in O(n log n) keeping equal keys in
// the order of the list as it came (the order of the table).
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/one_based.h"
#include "domain/analysis/tables.h"
#include "domain/reports/report_rows.h"

namespace vlx {

// Entry numbers of a report in the order it lists them.
using SortList = std::vector<EntryNumber>;

// The longest list sorted by exchanges unless a report names a shorter one:
// the longest list of the classic tables (their calls).
constexpr size_t kExchangeSortLimit = kMaxCalls;

enum class SortOrder : uint8_t { Ascending, Descending };

// The list 1..count (table order).
SortList NumberedSortList(EntryNumber count);

namespace detail {

template <bool Descending, typename KeyOf>
void ExchangePasses(ReportProgress& progress, std::span<EntryNumber> list, KeyOf& keyOf) {
  using Key = std::remove_cvref_t<std::invoke_result_t<KeyOf&, EntryNumber>>;
  const size_t n = list.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    progress.Counter(static_cast<uint16_t>(i + 1));
    // The key of the entry at place i changes only when it is exchanged.
    Key keyI = keyOf(list[i]);
    for (size_t j = i + 1; j < n; ++j) {
      Key keyJ = keyOf(list[j]);
      const bool before = Descending ? keyI < keyJ : keyJ < keyI;
      if (before) {
        std::swap(list[i], list[j]);
        keyI = std::move(keyJ);
      }
    }
  }
}

// Each key taken once, then a stable sort of the pairs.
template <bool Descending, typename KeyOf>
void StableSortByKey(std::span<EntryNumber> list, KeyOf& keyOf) {
  using Key = std::remove_cvref_t<std::invoke_result_t<KeyOf&, EntryNumber>>;
  std::vector<std::pair<Key, EntryNumber>> keyed;
  keyed.reserve(list.size());
  for (const EntryNumber entry : list) keyed.emplace_back(keyOf(entry), entry);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return Descending ? b.first < a.first : a.first < b.first; });
  for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

}  // namespace detail

// Sorts the first count entries of the list. Up to exchangeLimit entries
// (the capacity of the classic table the list comes from): for every place
// i but the last (its number shown as the progress's counter) each later
// place j whose entry comes strictly before the entry at place i is
// exchanged with it. Longer lists: a stable sort, equal keys in the order they came.
// keyOf gives the key of an entry number: an unsigned number for units,
// sizes and counts, TimeToSeconds for times, a TextView into the
// tables for names (byte order, code page 437, a prefix first). Lists of
// fewer than two entries are left alone and show no counter.
template <typename KeyOf>
void ReportSort(ReportProgress& progress, size_t count, std::span<EntryNumber> list, SortOrder order, KeyOf&& keyOf,
                size_t exchangeLimit = kExchangeSortLimit) {
  using Key = std::remove_cvref_t<std::invoke_result_t<KeyOf&, EntryNumber>>;
  static_assert(std::totally_ordered<Key>, "a sort key must be ordered");
  static_assert(!std::is_same_v<Key, Text>,
                "name keys are TextViews into the tables: a Text would be copied at every comparison");
  static_assert(!std::is_floating_point_v<Key>, "money is sorted by its charge units");
  const std::span<EntryNumber> entries = list.first(std::min<size_t>(count, list.size()));
  if (entries.size() < 2) return;
  const bool descending = order == SortOrder::Descending;
  if (entries.size() > exchangeLimit) {
    if (descending) {
      detail::StableSortByKey<true>(entries, keyOf);
    } else {
      detail::StableSortByKey<false>(entries, keyOf);
    }
  } else if (descending) {
    detail::ExchangePasses<true>(progress, entries, keyOf);
  } else {
    detail::ExchangePasses<false>(progress, entries, keyOf);
  }
}

}  // namespace vlx
