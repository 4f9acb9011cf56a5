// The texts of report cells written in place agree with the formats every
// report column is made of, value for value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "reports/report_format.h"
#include "reports/report_rows.h"
#include "reports/report_text.h"
#include "reports/transfer_fields.h"

namespace vlx {
namespace {

// The amount as the exact decimal rounding writes it.
Text ExactCost(double money) { return PadLeft(RoundedDecimalText(money, 2, 2), 8); }

// Amounts of every kind a report adds up, and the ones whose rounding is
// hard: halves of a cent, their neighbours, the edge of the room.
std::vector<double> Amounts() {
  std::vector<double> amounts = {0.0,         -0.0,        0.005,        0.015,        0.025,      0.125,
                                 0.994999,    0.995,       1.005,        1.015,        2.675,      99.995,
                                 99.985,      999.995,     99999.995,    99999.994,    -0.125,     -99.995,
                                 -0.001,      -0.005,      -0.004999,    0.0049999,    1e-300,     5e-324,
                                 123456.785,  999999999.9, 999999999.99, 999999999.995, 1e9 - 1e-7, 1e9,
                                 -999999999.995, 4294967295.0 * 0.23, 12345678.9, 0.35, 0.345, 1.0 / 3.0};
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
    ASSERT_EQ(Text(room, length), ExactCost(money)) << money;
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
  EXPECT_EQ(Text(room, WriteCommonCost(CostOf(7, 0.23), room)), "    1.61");
}

TEST(CellTextTest, MoneyCellIsWrittenAsFormatCost) {
  for (const double money : Amounts()) {
    ASSERT_EQ(CellText(MoneyCell(70, CellColour::Normal, money, 0)), ExactCost(money)) << money;
  }
  for (const double money : {1e15, -3e17, 1e300, std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(CellText(MoneyCell(70, CellColour::Normal, money, 0)), FormatCost(money)) << money;
  }
}

TEST(CellTextTest, CountsAndSizesArePaddedDecimals) {
  const int64_t values[] = {0, 7, -7, 99999, 100000, 1000000, -123456, INT64_MAX, INT64_MIN, 4294967295};
  for (const int64_t value : values) {
    for (const uint8_t width : {uint8_t{0}, uint8_t{1}, uint8_t{5}, uint8_t{7}, uint8_t{255}}) {
      EXPECT_EQ(CellText(CountCell(FieldName::Calls, 2, CellColour::Normal, value, width)),
                PadLeft(DecimalText(value), width))
          << value << " " << int{width};
    }
    if (value >= 0) {
      EXPECT_EQ(CellText(SizeCell(56, CellColour::Normal, static_cast<uint64_t>(value))),
                FormatSize(static_cast<uint64_t>(value)))
          << value;
    }
  }
}

TEST(CellTextTest, DatesAreWrittenAsFormatDate) {
  for (const uint8_t day : {uint8_t{0}, uint8_t{1}, uint8_t{9}, uint8_t{10}, uint8_t{31}, uint8_t{123}, uint8_t{255}}) {
    for (const uint8_t month : {uint8_t{1}, uint8_t{12}, uint8_t{100}}) {
      for (const uint16_t year : {uint16_t{0}, uint16_t{5}, uint16_t{1899}, uint16_t{2000}, uint16_t{2007},
                                  uint16_t{65535}}) {
        const CalendarDate date{day, month, year};
        EXPECT_EQ(CellText(DateCell(39, CellColour::Normal, date)), FormatDate(date))
            << int{day} << "." << int{month} << "." << year;
      }
    }
  }
}

TEST(CellTextTest, ClockTimesAndDurationsAreWrittenAsTheirFormats) {
  const uint32_t hours[] = {0, 1, 9, 10, 23, 99, 100, 999, 1000, 87600, 2147483647u, 2147483648u, 4294967295u};
  const uint8_t parts[] = {0, 1, 9, 10, 59, 99, 100, 255};
  for (const uint32_t hour : hours) {
    for (const uint8_t minute : parts) {
      for (const uint8_t second : parts) {
        const ClockTime time{hour, minute, second};
        ASSERT_EQ(CellText(ClockCell(49, CellColour::Normal, time)), FormatClock(time))
            << hour << ":" << int{minute} << ":" << int{second};
        ASSERT_EQ(CellText(DurationCell(59, CellColour::Normal, time)), FormatDuration(time))
            << hour << ":" << int{minute} << ":" << int{second};
      }
    }
  }
}

TEST(CellTextTest, TextCellsKeepTheirBytes) {
  const Text name("MAILBOX \xAF\x01 ", 11);
  EXPECT_EQ(CellText(TextCell(FieldName::Mailbox, 8, CellColour::Normal, name)), name);
  EXPECT_EQ(CellText(TextCell(FieldName::Mailbox, 8, CellColour::Normal, "")), "");
}

}  // namespace
}  // namespace vlx
