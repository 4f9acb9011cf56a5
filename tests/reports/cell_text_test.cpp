// The texts of report cells written in place: amounts agree with the exact
// decimal rounding, value for value, and every other figure keeps its
// digits at the edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include "domain/reports/report_format.h"
#include "domain/reports/report_rows.h"
#include "domain/reports/report_text.h"
#include "domain/reports/transfer_fields.h"

namespace vlx {
namespace {

// The amount as the exact decimal rounding writes it.
Text ExactCost(double money) { return PadLeft(RoundedDecimalText(money, 2, 2), 8); }

// Amounts of every kind a report adds up, and the ones whose rounding is
// hard: halves of a cent, their neighbours, the edge of the room.
std::vector<double> Amounts() {
  std::vector<double> amounts = {
      0.0,        -0.0,        0.005,        0.015,         0.025,      0.125,     0.994999,       0.995,
      1.005,      1.015,       2.675,        99.995,        99.985,     999.995,   99999.995,      99999.994,
      -0.125,     -99.995,     -0.001,       -0.005,        -0.004999,  0.0049999, 1e-300,         5e-324,
      123456.785, 999999999.9, 999999999.99, 999999999.995, 1e9 - 1e-7, 1e9,       -999999999.995, 4294967295.0 * 0.23,
      12345678.9, 0.35,        0.345,        1.0 / 3.0};
  const double unitCosts[] = {0.23, 0.115, 0.12, 0.06, 0.0575, 1.0 / 3.0, 0.1, 0.01, 0.005, 1.5};
  for (const double unitCost : unitCosts) {
    for (int64_t units = -50; units <= 20000; ++units) amounts.push_back(CostOf(units, unitCost));
  }
  // Halves and near-halves of a cent at every magnitude.
  for (double scale = 1e-2; scale < 2e9; scale *= 10) {
    for (int k = 0; k < 200; ++k) {
      const double half = (k * 7.0 + 0.5) * scale / 100.0;
      for (const double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300), -half}) {
        amounts.push_back(v);
      }
    }
  }
  std::mt19937_64 random(20071231);
  std::uniform_real_distribution<double> exponent(-4.0, 9.5);
  for (int i = 0; i < 200000; ++i) {
    const double v = std::pow(10.0, exponent(random));
    amounts.push_back(i % 3 == 0 ? -v : v);
  }
  // Sums of many small amounts, as the totals are.
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    sum += CostOf(i % 17, 0.23);
    amounts.push_back(sum);
  }
  return amounts;
}

TEST(CellTextTest, CommonCostAgreesWithTheExactRounding) {
  size_t common = 0;
  const std::vector<double> amounts = Amounts();
  for (const double money : amounts) {
    char room[kCommonCostRoom];
    const size_t length = WriteCommonCost(money, room);
    if (length == 0) continue;
    ++common;
    ASSERT_EQ(Text::OfBytes(std::string_view(room, length)), ExactCost(money)) << money;
  }
  // Half cents are left to the exact rounding, the rest is written here.
  EXPECT_GT(common, amounts.size() * 9 / 10);
}

TEST(CellTextTest, CommonCostLeavesHalfCentsAndLargeAmounts) {
  char room[kCommonCostRoom];
  for (const double money : {0.005, 99.995, -2.675, 1e9, -1e9, 1e15, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(WriteCommonCost(money, room), 0u) << money;
  }
  EXPECT_EQ(Text::OfBytes(std::string_view(room, WriteCommonCost(CostOf(7, 0.23), room))), "    1.61"_cp);
}

TEST(CellTextTest, MoneyCellIsWrittenAsFormatCost) {
  for (const double money : Amounts()) {
    ASSERT_EQ(CellText(MoneyCell(70, CellColour::Normal, money, 0)), ExactCost(money)) << money;
  }
  for (const double money : {1e15, -3e17, 1e300, std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(CellText(MoneyCell(70, CellColour::Normal, money, 0)), FormatCost(money)) << money;
  }
}

TEST(CellTextTest, EdgeValuesKeepEveryDigit) {
  struct Case {
    ReportCell cell;
    TextView text;
  };
  const Case cases[] = {
      {CountCell(FieldName::Calls, 2, CellColour::Normal, 7), "    7"_cp},
      {CountCell(FieldName::Calls, 2, CellColour::Normal, -7), "   -7"_cp},
      {CountCell(FieldName::Calls, 2, CellColour::Normal, 1000000), "1000000"_cp},
      {CountCell(FieldName::Calls, 2, CellColour::Normal, 0, 0), "0"_cp},
      {CountCell(FieldName::Calls, 2, CellColour::Normal, INT64_MIN, 7), "-9223372036854775808"_cp},
      {SizeCell(56, CellColour::Normal, 123), "  123"_cp},
      {SizeCell(56, CellColour::Normal, 4294967295u), "4294967295"_cp},
      {DateCell(39, CellColour::Normal, {1, 1, 2000}), "01.01.00"_cp},
      {DateCell(39, CellColour::Normal, {31, 12, 1999}), "31.12.99"_cp},
      {DateCell(39, CellColour::Normal, {123, 100, 65535}), "12.10.35"_cp},
      {ClockCell(49, CellColour::Normal, {9, 5, 3}), "09:05:03"_cp},
      {ClockCell(49, CellColour::Normal, {87600, 0, 0}), "87600:00:00"_cp},
      {DurationCell(61, CellColour::Normal, {0, 0, 0}), "        0"_cp},
      {DurationCell(61, CellColour::Normal, {0, 3, 5}), "     3:05"_cp},
      {DurationCell(61, CellColour::Normal, {1, 2, 3}), "  1:02:03"_cp},
      {DurationCell(61, CellColour::Normal, {87600, 59, 9}), "87600:59:09"_cp},
      {MoneyCell(70, CellColour::Normal, 1e15, 0), "1000000000000000.00"_cp},
      {MoneyCell(70, CellColour::Normal, -0.125, 0), "   -0.13"_cp},
  };
  for (const Case& c : cases) EXPECT_EQ(CellText(c.cell), c.text);
  // A count right-aligned in all of its places.
  EXPECT_EQ(CellText(CountCell(FieldName::Calls, 2, CellColour::Normal, 7, 255)), Text(254, ' ') + "7"_cp);
}

TEST(CellTextTest, TextCellsKeepTheirBytes) {
  const Text name = Text::OfBytes(std::string_view("MAILBOX \xAF\x01 ", 11));
  EXPECT_EQ(CellText(TextCell(FieldName::Mailbox, 8, CellColour::Normal, name)), name);
  EXPECT_EQ(CellText(TextCell(FieldName::Mailbox, 8, CellColour::Normal, ""_cp)), ""_cp);
}

}  // namespace
}  // namespace vlx
