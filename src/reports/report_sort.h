// The exchange sort of the reports. A report sorts a list of entry numbers
// (mailboxes, calls, transfers: whatever its lines are made of) by a key
// that it gives for each entry; the order in which equal keys end up is the
// one this exact sequence of exchanges produces, and is part of what the
// report shows, so no other sorting algorithm may stand in for it.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "analysis/tables.h"
#include "base/one_based.h"
#include "reports/report_format.h"
#include "reports/report_rows.h"

namespace vlx {

// Entry numbers 1..n of a report in the order it lists them, sized for the
// largest table; a smaller table uses the front of it.
using SortList = OneBasedArray<uint16_t, kMaxCalls>;

enum class SortOrder : uint8_t { Ascending, Descending };

inline void SwapBytes(uint8_t& a, uint8_t& b) { std::swap(a, b); }
inline void SwapWords(uint16_t& a, uint16_t& b) { std::swap(a, b); }

// The first count places of the list become 1..count (table order); a
// count beyond the list fills the whole list.
void FillSortList(std::span<uint16_t> list, uint16_t count);

namespace detail {

template <bool Descending, typename Progress, typename KeyOf>
void ExchangePasses(Progress& progress, std::span<uint16_t> list, KeyOf& keyOf) {
  using Key = std::remove_cvref_t<std::invoke_result_t<KeyOf&, uint16_t>>;
  const size_t n = list.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    ShowCounter(progress, static_cast<uint16_t>(i + 1));
    // The key of the entry at place i changes only when it is exchanged.
    Key keyI = keyOf(list[i]);
    for (size_t j = i + 1; j < n; ++j) {
      Key keyJ = keyOf(list[j]);
      const bool before = Descending ? keyI < keyJ : keyJ < keyI;
      if (before) {
        SwapWords(list[i], list[j]);
        keyI = std::move(keyJ);
      }
    }
  }
}

}  // namespace detail

// Sorts the first count entries of the list: for every place i but the
// last (its number shown with ShowCounter on the progress: a Ui, or a
// ReportProgress) each later place j whose entry
// comes strictly before the entry at place i is exchanged with it. keyOf
// gives the key of an entry number: an unsigned number for units, sizes
// and counts, TimeToSeconds for times, a std::string_view into the tables
// for names (byte order, code page 437, a prefix first). Lists of fewer
// than two entries are left alone and show no counter.
template <typename Progress, typename KeyOf>
void ReportSort(Progress& progress, uint16_t count, std::span<uint16_t> list, SortOrder order, KeyOf&& keyOf) {
  using Key = std::remove_cvref_t<std::invoke_result_t<KeyOf&, uint16_t>>;
  static_assert(std::totally_ordered<Key>, "a sort key must be ordered");
  static_assert(!std::is_same_v<Key, std::string>,
                "name keys are std::string_views into the tables: a string would be copied "
                "at every comparison");
  static_assert(!std::is_floating_point_v<Key>, "money is sorted by its charge units");
  const std::span<uint16_t> entries = list.first(std::min<size_t>(count, list.size()));
  if (entries.size() < 2) return;
  if (order == SortOrder::Descending) {
    detail::ExchangePasses<true>(progress, entries, keyOf);
  } else {
    detail::ExchangePasses<false>(progress, entries, keyOf);
  }
}

}  // namespace vlx
