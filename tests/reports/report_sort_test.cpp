#include "domain/reports/report_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "platform/scripted_platform.h"
#include "shell/reports/screen_progress.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

class ReportSortTest : public ::testing::Test {
 protected:
  // The counter ReportSort shows on the status line, -1 when there is none.
  int ShownCounter() const {
    const std::string shown = machine.RowText(kStatusRow).substr(69, 5);
    const size_t digit = shown.find_first_not_of(' ');
    if (digit == std::string::npos) return -1;
    return std::stoi(shown.substr(digit));
  }

  // Sorts entries 1..keys.size() by their keys (entry e has keys[e - 1]).
  std::vector<EntryNumber> Sorted(const std::vector<uint32_t>& keys, SortOrder order) {
    SortList list = NumberedSortList(static_cast<EntryNumber>(keys.size()));
    ReportSort(progress, list.size(), std::span(list), order, [&](EntryNumber entry) { return keys[entry - 1]; });
    return list;
  }

  ScriptedPlatform machine;
  Ui ui{machine};
  ScreenProgress progress{ui};
};

TEST_F(ReportSortTest, EqualKeysEndUpWhereTheExchangesLeaveThem) {
  struct Case {
    std::vector<uint32_t> keys;
    SortOrder order;
    std::vector<EntryNumber> sorted;
  };
  constexpr SortOrder kUp = SortOrder::Ascending;
  constexpr SortOrder kDown = SortOrder::Descending;
  const Case cases[] = {
      {{2, 2, 1}, kDown, {1, 2, 3}},
      {{2, 2, 1}, kUp, {3, 2, 1}},  // entry 3 is exchanged with entry 1 first
      {{1, 1, 1}, kUp, {1, 2, 3}},
      {{1, 1, 1}, kDown, {1, 2, 3}},
      {{2, 1}, kUp, {2, 1}},
      {{2, 1}, kDown, {1, 2}},
      {{2, 1, 1}, kUp, {2, 3, 1}},
      {{3, 1, 2, 1}, kUp, {2, 4, 3, 1}},
      {{1, 3, 3, 2}, kDown, {2, 3, 4, 1}},
      {{1, 2, 1, 2}, kDown, {2, 4, 3, 1}},  // the two 1s change their order
      {{5, 4, 3, 2, 1}, kUp, {5, 4, 3, 2, 1}},
      {{5, 4, 3, 2, 1}, kDown, {1, 2, 3, 4, 5}},
      // Unit sums beyond 16 bits sort by their true value.
      {{1, 4294967295u, 65536}, kDown, {2, 3, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sorted(c.keys, c.order), c.sorted)
        << ::testing::PrintToString(c.keys) << (c.order == kUp ? " ascending" : " descending");
  }
}

TEST_F(ReportSortTest, NamesCompareAsCodePage437Bytes) {
  // Capitals before small letters, umlauts (0x8E) after both, a prefix
  // (also one without its trailing blank) first.
  // Made from views: clang 14 crashes on a vector of texts braced from
  // ".."_cp literals.
  constexpr TextView kNames[] = {"B"_cp, "a"_cp, "A"_cp, "B"_cp, "Ä"_cp, "AB "_cp, "AB"_cp, "ABC"_cp};
  const std::vector<Text> names(std::begin(kNames), std::end(kNames));
  SortList list = NumberedSortList(static_cast<EntryNumber>(names.size()));
  ReportSort(progress, list.size(), std::span(list), SortOrder::Ascending,
             [&](EntryNumber entry) { return names[entry - 1].View(); });
  std::vector<Text> order;
  for (const EntryNumber entry : list) order.push_back(names[entry - 1]);
  constexpr TextView kOrder[] = {"A"_cp, "AB"_cp, "AB "_cp, "ABC"_cp, "B"_cp, "B"_cp, "a"_cp, "Ä"_cp};
  EXPECT_EQ(order, std::vector<Text>(std::begin(kOrder), std::end(kOrder)));
}

TEST_F(ReportSortTest, EqualNamesFollowTheExchangesToo) {
  // Entries 1 and 4 have equal names: 1 is exchanged to the back twice
  // and still ends in front of 4.
  constexpr TextView kNames[] = {"B"_cp, "a"_cp, "A"_cp, "B"_cp, "Ä"_cp};
  const std::vector<Text> names(std::begin(kNames), std::end(kNames));
  SortList list = NumberedSortList(5);
  ReportSort(progress, 5, std::span(list), SortOrder::Ascending,
             [&](EntryNumber entry) { return names[entry - 1].View(); });
  EXPECT_EQ(list, (SortList{3, 1, 4, 2, 5}));
}

TEST_F(ReportSortTest, EveryPassShowsItsNumberBeforeItCompares) {
  const std::vector<uint32_t> keys = {4, 9, 1, 7, 7, 3};
  std::vector<int> countersSeen;
  SortList list = NumberedSortList(6);
  ReportSort(progress, 6, std::span(list), SortOrder::Descending, [&](EntryNumber entry) {
    const int shown = ShownCounter();
    if (countersSeen.empty() || countersSeen.back() != shown) countersSeen.push_back(shown);
    return keys[entry - 1];
  });
  EXPECT_EQ(countersSeen, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(machine.RowText(kStatusRow).substr(69, 5), "    5");
}

TEST_F(ReportSortTest, FewerThanTwoEntriesShowNoCounterAndStayAsTheyAre) {
  for (const size_t count : {0, 1}) {
    ClearStatus(ui);
    SortList list(3, 77);
    bool keyAsked = false;
    ReportSort(progress, count, std::span(list), SortOrder::Ascending, [&](EntryNumber) {
      keyAsked = true;
      return 0u;
    });
    EXPECT_FALSE(keyAsked) << count;
    EXPECT_EQ(ShownCounter(), -1) << count;
    EXPECT_EQ(list[0], 77u) << count;
  }
}

TEST_F(ReportSortTest, OnlyTheCountedEntriesAreSorted) {
  const std::vector<uint32_t> keys = {3, 2, 1, 0};
  SortList list = NumberedSortList(5);
  ReportSort(progress, 3, std::span(list), SortOrder::Ascending, [&](EntryNumber entry) { return keys[entry - 1]; });
  EXPECT_EQ(list, (SortList{3, 2, 1, 4, 5}));
  // A count beyond the list is held to the list.
  SortList shortList{3, 1, 2};
  ReportSort(progress, 60000, std::span(shortList), SortOrder::Descending,
             [&](EntryNumber entry) { return keys[entry - 1]; });
  EXPECT_EQ(shortList, (SortList{1, 2, 3}));
}

TEST_F(ReportSortTest, ListsBeyondTheClassicTablesSortStablyInTheirOwnTime) {
  // Keys with many equals: the exchanges would mix the equal ones; past
  // the limit they keep the order they came in, and the keys are asked
  // once per entry rather than n(n-1)/2 times.
  for (const SortOrder order : {SortOrder::Ascending, SortOrder::Descending}) {
    const EntryNumber n = static_cast<EntryNumber>(kExchangeSortLimit) * 40 + 1;
    SortList list = NumberedSortList(n);
    size_t asked = 0;
    const auto key = [](EntryNumber entry) { return entry * 7919u % 13u; };
    ReportSort(progress, n, std::span(list), order, [&](EntryNumber entry) {
      ++asked;
      return key(entry);
    });
    EXPECT_EQ(asked, n);
    for (size_t i = 1; i < list.size(); ++i) {
      const uint32_t before = key(list[i - 1]);
      const uint32_t after = key(list[i]);
      ASSERT_TRUE(order == SortOrder::Ascending ? before <= after : before >= after) << i;
      if (before == after) {
        ASSERT_LT(list[i - 1], list[i]) << i;
      }
    }
  }
  // At the limit the exchanges still decide: {1, 2, 1, 2, 0, ...}
  // descending puts the second 1 before the first.
  std::vector<uint32_t> keys(kExchangeSortLimit, 0);
  keys[0] = keys[2] = 1;
  keys[1] = keys[3] = 2;
  const std::vector<EntryNumber> sorted = Sorted(keys, SortOrder::Descending);
  EXPECT_EQ(std::vector<EntryNumber>(sorted.begin(), sorted.begin() + 5), (std::vector<EntryNumber>{2, 4, 3, 1, 5}));
  // A list longer than the classic table it comes from (a mailbox's files:
  // 100) is sorted stably even below that.
  SortList files = NumberedSortList(101);
  ReportSort(
      progress, files.size(), std::span(files), SortOrder::Descending,
      [&](EntryNumber entry) { return entry <= 4 ? keys[entry - 1] : 0u; }, 100);
  EXPECT_EQ(std::vector<EntryNumber>(files.begin(), files.begin() + 5), (std::vector<EntryNumber>{2, 4, 1, 3, 5}));
}

TEST_F(ReportSortTest, NumberedSortListIsTheTableOrder) {
  EXPECT_EQ(NumberedSortList(4), (SortList{1, 2, 3, 4}));
  EXPECT_TRUE(NumberedSortList(0).empty());
}

TEST_F(ReportSortTest, CallsSortByTheirDurationsThroughTheTables) {
  // Three calls of two mailboxes; durations beyond 255 hours keep their
  // true order.
  MemoryBudget memory;
  AnalysisTables tables;
  PrepareTables(tables, memory, TableSettings{}, true);
  AddMailbox(tables, "A"_cp);
  AddMailbox(tables, "B"_cp);
  const struct {
    EntryNumber mailbox;
    ClockTime duration;
  } calls[] = {{1, {255, 59, 59}}, {2, {0, 0, 5}}, {1, {256, 0, 0}}};
  for (const auto& c : calls) {
    CallRecord call;
    call.Duration = c.duration;
    ASSERT_TRUE(AddCall(tables, c.mailbox, call));
  }
  SortList list = NumberedSortList(tables.CallTotal);
  ReportSort(progress, tables.CallTotal, std::span(list), SortOrder::Descending,
             [&](EntryNumber call) { return TimeToSeconds(tables.Call(call).Duration); });
  EXPECT_EQ(list, (SortList{3, 1, 2}));
}

}  // namespace
}  // namespace vlx
