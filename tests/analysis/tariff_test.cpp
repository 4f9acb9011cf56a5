/*
 * Checks how a connection or transfer is priced in units. ChargeUnits picks the day or night
 * interval from the date, the start time and the zone, then counts the full intervals in the
 * duration plus one. TransferUnits builds on the same intervals but can carry a sum from one
 * transfer to the next. The last test compares the memo for weekends and holidays with the plain
 * lookup.
 */
#include "domain/analysis/tariff.h"

#include <gtest/gtest.h>

#include "analysis_test_helpers.h"

namespace vlx {
namespace {

// 2 March 1992 is a Monday, 7 March a Saturday, 8 March a Sunday.
constexpr CalendarDate kMonday{2, 3, 1992};
constexpr CalendarDate kSaturday{7, 3, 1992};
constexpr CalendarDate kSunday{8, 3, 1992};

using test::T;

// Googletest builds a new fixture for each test, so changes to config and holidays do not reach
// the next one.
class TariffTest : public ::testing::Test {
 protected:
  uint32_t Units(const CalendarDate& date, ClockTime start, ClockTime duration, uint8_t zone) {
    return ChargeUnits(config, holidays, date, start, duration, zone);
  }
  Configuration config;
  HolidayState holidays;
};

// Ten minutes are 600 seconds: by day in zone 1 that is 600 / 60 + 1 = 11 units, at night 600 /
// 120 + 1 = 6. A duration of zero costs nothing, without the added unit.
TEST_F(TariffTest, CallsByZoneTariffAndDay) {
  struct Case {
    CalendarDate date;
    ClockTime start, duration;
    uint8_t zone;
    uint32_t units;
  };
  const Case cases[] = {
      {kMonday, T(17, 59, 59), T(0, 10, 0), 1, 11},  // day tariff decided at the start
      {kMonday, T(18, 0, 0), T(0, 10, 0), 1, 6},
      {kMonday, T(7, 59, 59), T(0, 10, 0), 1, 6},
      {kMonday, T(8, 0, 0), T(0, 10, 0), 1, 11},
      {kSaturday, T(10, 0, 0), T(0, 10, 0), 1, 6},
      {kSunday, T(10, 0, 0), T(0, 10, 0), 1, 6},
      {kMonday, T(10, 0, 0), T(0, 0, 59), 1, 1},
      {kMonday, T(10, 0, 0), T(0, 1, 0), 1, 2},
      {kMonday, T(10, 0, 0), T(5, 0, 0), 9, 0},  // free zone
      {kMonday, T(10, 0, 0), T(0, 0, 0), 1, 0},  // nothing online
      {kMonday, T(10, 0, 0), T(10, 0, 0), 0, 76},
      {kMonday, T(19, 30, 0), T(0, 1, 0), 6, 6},  // zone 6 has day tariff until 20
      {kMonday, T(20, 0, 0), T(0, 1, 0), 6, 4},
      {kMonday, T(12, 0, 0), T(0, 0, 38), 2, 3},  // 38 / 18 = 2.1
  };
  for (const Case& c : cases) {
    // The zone is a uint8_t, which a stream would print as a character, hence the int casts in the
    // message.
    EXPECT_EQ(Units(c.date, c.start, c.duration, c.zone), c.units)
        << int(c.date.Day) << " " << int(c.start.Hour) << ":" << int(c.start.Minute) << " zone " << int(c.zone);
  }
}

TEST_F(TariffTest, HolidaysAreNightTariffOnlyInTheirYear) {
  // The entry carries its year, so the same day and month in 1993 is still priced by day.
  holidays.HolidayList.Add({kMonday, ""_cp});
  EXPECT_EQ(Units(kMonday, T(10, 0, 0), T(0, 10, 0), 1), 6u);
  EXPECT_EQ(Units(CalendarDate{2, 3, 1993}, T(10, 0, 0), T(0, 10, 0), 1), 11u);  // a Tuesday
}

TEST_F(TariffTest, SecondWindowAndEmptyWindows) {
  // The index is the zone. The end hour is outside the window: 21:00 is day tariff, 22:00 is night
  // again.
  config.DayTariff2Begin[1] = 20;
  config.DayTariff2End[1] = 22;
  EXPECT_EQ(Units(kMonday, T(21, 0, 0), T(0, 10, 0), 1), 11u);
  EXPECT_EQ(Units(kMonday, T(22, 0, 0), T(0, 10, 0), 1), 6u);
  config.DayTariff1Begin[1] = 18;  // end not above begin: no hour
  EXPECT_EQ(Units(kMonday, T(10, 0, 0), T(0, 10, 0), 1), 6u);
}

TEST_F(TariffTest, IntervalsThatAreNotPositiveCostNothing) {
  config.DayInterval[1] = 0;
  config.NightInterval[2] = -5;
  EXPECT_EQ(Units(kMonday, T(10, 0, 0), T(1, 0, 0), 1), 0u);
  // Sunday makes the night interval apply, the one set to -5 for zone 2.
  EXPECT_EQ(Units(kSunday, T(10, 0, 0), T(1, 0, 0), 2), 0u);
  config.DayInterval[3] = 1e-300;  // absurdly small: saturates instead of overflowing
  EXPECT_EQ(Units(kMonday, T(10, 0, 0), T(1, 0, 0), 3), 2147483647u);
}

// With RealCostMethod a transfer pays what it adds to the running sum: 10 seconds cost 1 unit, and
// 10 more make 20 seconds, still 1 unit, so the second pays 0. Otherwise each is priced alone and
// both pay 1.
TEST_F(TariffTest, TransfersByBothMethods) {
  struct Case {
    bool real;
    ClockTime first, second;
    uint32_t firstUnits, secondUnits;
  };
  const Case cases[] = {
      {true, T(0, 0, 40), T(0, 0, 40), 1, 1}, {false, T(0, 0, 40), T(0, 0, 40), 1, 1},
      {true, T(0, 0, 10), T(0, 0, 10), 1, 0}, {false, T(0, 0, 10), T(0, 0, 10), 1, 1},
      {true, T(0, 0, 0), T(0, 2, 0), 0, 3},
  };
  for (const Case& c : cases) {
    config.RealCostMethod = c.real;
    // Fresh for each case but shared by its two transfers, so the order of the two calls below
    // matters.
    TransferSums sums;
    EXPECT_EQ(TransferUnits(config, holidays, kMonday, T(10, 0, 0), 1, c.first, sums), c.firstUnits);
    EXPECT_EQ(TransferUnits(config, holidays, kMonday, T(10, 0, 0), 1, c.second, sums), c.secondUnits);
  }
}

// The memo of the reading answers as the holiday list does for every date
// of a run, when the date stays the same and when it changes.
TEST_F(TariffTest, TheMemoOfWeekendsAndHolidaysFollowsTheDates) {
  holidays.HolidayList.Add({kMonday, ""_cp});
  const CalendarDate tuesday{3, 3, 1992};
  WeekendOrHolidayMemo memo(holidays);
  // Repeats dates and returns to Tuesday after a holiday and a weekend, so an answer kept too long
  // would be caught.
  const struct {
    CalendarDate date;
    bool weekendOrHoliday;
  } run[] = {
      {tuesday, false}, {tuesday, false},  {kMonday, true}, {kMonday, true},
      {tuesday, false}, {kSaturday, true}, {kSunday, true}, {tuesday, false},
  };
  for (const auto& step : run) {
    EXPECT_EQ(memo(step.date), step.weekendOrHoliday) << FormatDateLong(step.date);
    EXPECT_EQ(IsWeekendOrHoliday(holidays, step.date), step.weekendOrHoliday) << FormatDateLong(step.date);
  }
}

}  // namespace
}  // namespace vlx
