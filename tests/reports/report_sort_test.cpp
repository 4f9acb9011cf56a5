#include "reports/report_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "platform/scripted_platform.h"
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
  std::vector<uint16_t> Sorted(const std::vector<uint32_t>& keys, SortOrder order) {
    SortList list;
    const auto count = static_cast<uint16_t>(keys.size());
    FillSortList(list.Items, count);
    ReportSort(ui, count, list.Items, order, [&](uint16_t entry) { return keys[entry - 1]; });
    return {list.Items.begin(), list.Items.begin() + count};
  }

  ScriptedPlatform machine;
  Ui ui{machine};
};

TEST_F(ReportSortTest, EqualKeysEndUpWhereTheExchangesLeaveThem) {
  struct Case {
    std::vector<uint32_t> keys;
    SortOrder order;
    std::vector<uint16_t> sorted;
  };
  constexpr SortOrder kUp = SortOrder::Ascending;
  constexpr SortOrder kDown = SortOrder::Descending;
  const Case cases[] = {
      {{2, 2, 1}, kDown, {1, 2, 3}},
      {{2, 2, 1}, kUp, {3, 2, 1}},   // entry 3 is exchanged with entry 1 first
      {{1, 1, 1}, kUp, {1, 2, 3}},
      {{1, 1, 1}, kDown, {1, 2, 3}},
      {{2, 1}, kUp, {2, 1}},
      {{2, 1}, kDown, {1, 2}},
      {{2, 1, 1}, kUp, {2, 3, 1}},
      {{3, 1, 2, 1}, kUp, {2, 4, 3, 1}},
      {{1, 3, 3, 2}, kDown, {2, 3, 4, 1}},
      {{1, 2, 1, 2}, kDown, {2, 4, 3, 1}},   // the two 1s change their order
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
  const std::vector<Text> names = {"B", "a", "A", "B", "Ä"_cp, "AB ", "AB", "ABC"};
  SortList list;
  const auto count = static_cast<uint16_t>(names.size());
  FillSortList(list.Items, count);
  ReportSort(ui, count, list.Items, SortOrder::Ascending,
             [&](uint16_t entry) { return std::string_view(names[entry - 1]); });
  std::vector<Text> order;
  for (uint16_t place = 1; place <= count; ++place) order.push_back(names[list[place] - 1]);
  EXPECT_EQ(order, (std::vector<Text>{"A", "AB", "AB ", "ABC", "B", "B", "a", "Ä"_cp}));
}

TEST_F(ReportSortTest, EqualNamesFollowTheExchangesToo) {
  // Entries 1 and 4 have equal names: 1 is exchanged to the back twice
  // and still ends in front of 4.
  const std::vector<Text> names = {"B", "a", "A", "B", "Ä"_cp};
  SortList list;
  FillSortList(list.Items, 5);
  ReportSort(ui, 5, list.Items, SortOrder::Ascending,
             [&](uint16_t entry) { return std::string_view(names[entry - 1]); });
  EXPECT_EQ(std::vector<uint16_t>(list.Items.begin(), list.Items.begin() + 5),
            (std::vector<uint16_t>{3, 1, 4, 2, 5}));
}

TEST_F(ReportSortTest, EveryPassShowsItsNumberBeforeItCompares) {
  const std::vector<uint32_t> keys = {4, 9, 1, 7, 7, 3};
  std::vector<int> countersSeen;
  SortList list;
  FillSortList(list.Items, 6);
  ReportSort(ui, 6, list.Items, SortOrder::Descending, [&](uint16_t entry) {
    const int shown = ShownCounter();
    if (countersSeen.empty() || countersSeen.back() != shown) countersSeen.push_back(shown);
    return keys[entry - 1];
  });
  EXPECT_EQ(countersSeen, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(machine.RowText(kStatusRow).substr(69, 5), "    5");
}

TEST_F(ReportSortTest, FewerThanTwoEntriesShowNoCounterAndStayAsTheyAre) {
  for (const uint16_t count : {0, 1}) {
    ClearStatus(ui);
    SortList list;
    list.Fill(77);
    bool keyAsked = false;
    ReportSort(ui, count, list.Items, SortOrder::Ascending, [&](uint16_t) {
      keyAsked = true;
      return 0u;
    });
    EXPECT_FALSE(keyAsked) << count;
    EXPECT_EQ(ShownCounter(), -1) << count;
    EXPECT_EQ(list[1], 77) << count;
  }
}

TEST_F(ReportSortTest, OnlyTheCountedEntriesAreSorted) {
  const std::vector<uint32_t> keys = {3, 2, 1, 0};
  uint16_t list[5] = {1, 2, 3, 4, 5};
  ReportSort(ui, 3, list, SortOrder::Ascending, [&](uint16_t entry) { return keys[entry - 1]; });
  EXPECT_EQ(std::vector<uint16_t>(list, list + 5), (std::vector<uint16_t>{3, 2, 1, 4, 5}));
  // A count beyond the list is held to the list.
  uint16_t shortList[3] = {3, 1, 2};
  ReportSort(ui, 60000, shortList, SortOrder::Descending,
             [&](uint16_t entry) { return keys[entry - 1]; });
  EXPECT_EQ(std::vector<uint16_t>(shortList, shortList + 3), (std::vector<uint16_t>{1, 2, 3}));
}

TEST_F(ReportSortTest, FillSortListNumbersTheCountedPlacesInTableOrder) {
  uint16_t list[4] = {9, 9, 9, 9};
  FillSortList(list, 2);
  EXPECT_EQ(std::vector<uint16_t>(list, list + 4), (std::vector<uint16_t>{1, 2, 9, 9}));
  FillSortList(list, 100);
  EXPECT_EQ(std::vector<uint16_t>(list, list + 4), (std::vector<uint16_t>{1, 2, 3, 4}));
  SortList full;
  FillSortList(full.Items, kMaxCalls);
  EXPECT_EQ(full[1], 1);
  EXPECT_EQ(full[kMaxCalls], kMaxCalls);
}

TEST_F(ReportSortTest, CallsSortByTheirDurationsThroughTheTables) {
  // Three calls of two mailboxes; durations beyond 255 hours keep their
  // true order.
  AnalysisTables tables;
  tables.MailboxTable.push_back(std::make_unique<MailboxRecord>());
  tables.MailboxTable.push_back(std::make_unique<MailboxRecord>());
  const struct {
    uint16_t mailbox;
    ClockTime duration;
  } calls[] = {{1, {255, 59, 59}}, {2, {0, 0, 5}}, {1, {256, 0, 0}}};
  for (const auto& c : calls) {
    CallRecord call;
    call.Duration = c.duration;
    ASSERT_TRUE(AddCall(tables, c.mailbox, call));
  }
  SortList list;
  FillSortList(list.Items, tables.CallTotal);
  ReportSort(ui, tables.CallTotal, list.Items, SortOrder::Descending,
             [&](uint16_t call) { return TimeToSeconds(tables.Call(call).Duration); });
  EXPECT_EQ(std::vector<uint16_t>(list.Items.begin(), list.Items.begin() + 3),
            (std::vector<uint16_t>{3, 1, 2}));
}

}  // namespace
}  // namespace vlx
