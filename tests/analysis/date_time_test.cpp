/*
 * Pins down the calendar and clock functions by their results, from day numbers through parsing
 * and formatting to the hundred-year window for two-digit years. Dates and times are built
 * unchecked by two short helpers, so a table can also hold values that are no real date. Tables
 * hold the edge cases, a walk over three centuries compares day numbers with the standard library,
 * and random bytes go through the parsers. An all-zero date stands for no date, while an
 * unreadable duration simply counts as zero.
 */
#include "domain/analysis/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <random>
#include <string>

#include "analysis_test_helpers.h"

namespace vlx {
namespace {

// Narrows without a check, so D(32, 1, 1991) reaches the code under test as written. Day and month
// must stay below 256 and the year below 65536, or the cast wraps: day 256 would become 0.
CalendarDate D(int day, int month, int year) {
  return CalendarDate{static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
}

using test::T;

// Does without FormatDateLong, so a failure message stays readable when the formatter is what
// fails. std::to_string widens the 8-bit day and month and prints digits, not characters.
std::string Show(const CalendarDate& d) {
  return std::to_string(d.Day) + "." + std::to_string(d.Month) + "." + std::to_string(d.Year);
}

// Besides messages, this serves to compare two times: the texts are the same only when hour,
// minute and second are equal.
std::string Show(const ClockTime& t) {
  return std::to_string(t.Hour) + ":" + std::to_string(t.Minute) + ":" + std::to_string(t.Second);
}

// Days since 1 January 1970 by the standard library's proleptic Gregorian
// calendar, an independent reference for the day numbers.
long ReferenceDays(const CalendarDate& d) {
  using namespace std::chrono;
  const year_month_day ymd{year{d.Year}, month{d.Month}, day{d.Day}};
  return sys_days{ymd}.time_since_epoch().count();
}

// The walk over three centuries below measures from its own first day and would pass with every
// number shifted by the same amount; this fixed pair ties the count to an absolute value.
TEST(DayNumberTest, KnownReferenceValue) {
  EXPECT_EQ(DayNumber(D(1, 1, 1991)), 727139);
  EXPECT_EQ(FormatDayNumber(727139), "01.01.1991"_cp);
}

TEST(DayNumberTest, WeekdaysOfKnownDates) {
  struct Case {
    CalendarDate date;
    // Sunday is 0 and Saturday 6, so the weekend is the two ends of the range: 1 January 1950
    // gives 0, 2 March 1991 gives 6.
    int weekday;
    bool weekend;
  };
  const Case cases[] = {
      {D(1, 1, 1991), 2, false}, {D(1, 1, 1950), 0, true}, {D(31, 12, 1999), 5, false}, {D(29, 2, 2000), 2, false},
      {D(5, 3, 1991), 2, false}, {D(2, 3, 1991), 6, true}, {D(1, 3, 1900), 4, false},   {D(28, 2, 1900), 3, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WeekdayOf(c.date), c.weekday) << Show(c.date);
    EXPECT_EQ(IsWeekend(c.date), c.weekend) << Show(c.date);
  }
}

// Every day from 1900 to 2199: consecutive numbers, the exact inverse,
// and agreement with an independent calendar in count and weekday.
TEST(DayNumberTest, EveryDayFrom1900To2199RoundTrips) {
  CalendarDate date = D(1, 1, 1900);
  const int32_t first = DayNumber(date);
  // The two counts start at different days, so only their distance is taken here. With 1 January
  // 1991 as 727139, and as 7670 in the reference, it is 719469 and must stay the same for each
  // later day.
  const long offset = first - ReferenceDays(date);
  int32_t expected = first;
  int days = 0;
  while (date.Year < 2200) {
    ASSERT_TRUE(IsValidDate(date)) << Show(date);
    const int32_t n = DayNumber(date);
    ASSERT_EQ(n, expected) << Show(date);
    ASSERT_EQ(n - offset, ReferenceDays(date)) << Show(date);
    const CalendarDate back = DateOfDayNumber(n);
    ASSERT_TRUE(DatesEqual(back, date)) << Show(date) << " came back as " << Show(back);
    const std::chrono::weekday reference{std::chrono::sys_days{std::chrono::days{ReferenceDays(date)}}};
    ASSERT_EQ(WeekdayOf(date), static_cast<int>(reference.c_encoding())) << Show(date);
    // A day skipped or repeated here shows up as a mismatch in the next round. The last step
    // reaches 1 January 2200, which IsValidDate refuses, but the loop ends before checking it.
    NextDay(date);
    ++expected;
    ++days;
  }
  // Of the 75 years divisible by 4 from 1900 to 2196, 1900 and 2100 are no leap years and 2000 is
  // one, which leaves 73 extra days.
  EXPECT_EQ(days, 300 * 365 + 73);
  EXPECT_TRUE(DatesEqual(date, D(1, 1, 2200)));
}

TEST(DayNumberTest, InverseAroundTheFirstOfMarch) {
  const CalendarDate cases[] = {D(29, 2, 2004), D(28, 2, 2037), D(1, 3, 2037),   D(28, 2, 1900), D(1, 3, 1900),
                                D(29, 2, 2000), D(1, 3, 2000),  D(31, 12, 1999), D(1, 1, 2000)};
  for (const CalendarDate& c : cases) {
    EXPECT_TRUE(DatesEqual(DateOfDayNumber(DayNumber(c)), c)) << Show(c);
  }
  EXPECT_EQ(DayNumber(D(1, 3, 1900)), DayNumber(D(28, 2, 1900)) + 1);
  EXPECT_EQ(DayNumber(D(29, 2, 2000)), DayNumber(D(28, 2, 2000)) + 1);
  EXPECT_EQ(DayNumber(D(1, 3, 2000)), DayNumber(D(29, 2, 2000)) + 1);
}

TEST(DayNumberTest, InverseAtTheEndsOfTheYearRange) {
  // Day numbers cover the whole 16-bit year, beyond what IsValidDate accepts. Year 0 matters
  // because a text without a year parses to it.
  const CalendarDate cases[] = {D(1, 1, 0),    D(28, 2, 0),     D(1, 3, 0),      D(31, 12, 1),
                                D(1, 1, 1583), D(31, 12, 9999), D(31, 12, 65535)};
  for (const CalendarDate& c : cases) {
    EXPECT_TRUE(DatesEqual(DateOfDayNumber(DayNumber(c)), c)) << Show(c);
  }
}

TEST(DayNumberTest, NumbersOutsideTheYearRangeGiveNoDate) {
  // The third and fourth numbers lie just one day outside the range, where a limit off by one
  // would show; the extremes of int32_t would reveal an overflow in the calculation.
  const int32_t cases[] = {INT32_MIN, -1000000, DayNumber(D(1, 1, 0)) - 1, DayNumber(D(31, 12, 65535)) + 1, INT32_MAX};
  for (int32_t n : cases) {
    EXPECT_TRUE(DatesEqual(DateOfDayNumber(n), CalendarDate{})) << n;
  }
}

TEST(CalendarTest, DaysInMonthAndLeapYears) {
  struct Case {
    int month;
    int year;
    int days;
  };
  const Case cases[] = {{1, 1991, 31}, {2, 1991, 28}, {2, 1992, 29}, {2, 1900, 28}, {2, 2000, 29},
                        {2, 2100, 28}, {4, 1991, 30}, {6, 1991, 30}, {9, 1991, 30}, {11, 1991, 30},
                        {7, 1991, 31}, {8, 1991, 31}, {12, 1991, 31}};
  for (const Case& c : cases) {
    EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
  }
}

// The year has an upper limit of 2199 but no lower one, so 1 January of year 0 is valid. The empty
// date fails through its day and month of 0, which keeps it apart from that one.
TEST(CalendarTest, Validity) {
  struct Case {
    CalendarDate date;
    bool valid;
  };
  const Case cases[] = {
      {D(29, 2, 2000), true},  {D(29, 2, 1900), false}, {D(29, 2, 2004), true}, {D(29, 2, 1991), false},
      {D(31, 4, 1991), false}, {D(30, 4, 1991), true},  {D(0, 1, 1991), false}, {D(1, 0, 1991), false},
      {D(1, 13, 1991), false}, {D(31, 12, 2199), true}, {D(1, 1, 2200), false}, {D(1, 1, 0), true},
      {D(32, 1, 1991), false}, {CalendarDate{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidDate(c.date), c.valid) << Show(c.date);

  EXPECT_TRUE(IsValidTime(T(23, 59, 59)));
  EXPECT_TRUE(IsValidTime(T(0, 0, 0)));
  EXPECT_FALSE(IsValidTime(T(24, 0, 0)));
  EXPECT_FALSE(IsValidTime(T(0, 60, 0)));
  EXPECT_FALSE(IsValidTime(T(0, 0, 60)));
  EXPECT_FALSE(IsValidTime(T(300, 0, 0)));
}

TEST(CalendarTest, DatesEqualComparesEveryField) {
  EXPECT_TRUE(DatesEqual(D(1, 2, 1991), D(1, 2, 1991)));
  EXPECT_FALSE(DatesEqual(D(1, 2, 1991), D(2, 2, 1991)));
  EXPECT_FALSE(DatesEqual(D(1, 2, 1991), D(1, 3, 1991)));
  EXPECT_FALSE(DatesEqual(D(1, 2, 1991), D(1, 2, 1992)));
}

TEST(CalendarTest, NextDay) {
  struct Case {
    CalendarDate from;
    CalendarDate to;
  };
  const Case cases[] = {
      {D(31, 12, 1991), D(1, 1, 1992)}, {D(31, 1, 1991), D(1, 2, 1991)},  {D(28, 2, 1991), D(1, 3, 1991)},
      {D(28, 2, 2000), D(29, 2, 2000)}, {D(29, 2, 2000), D(1, 3, 2000)},  {D(28, 2, 1900), D(1, 3, 1900)},
      {D(30, 4, 1991), D(1, 5, 1991)},  {D(15, 6, 1991), D(16, 6, 1991)},
  };
  for (const Case& c : cases) {
    CalendarDate d = c.from;
    NextDay(d);
    EXPECT_TRUE(DatesEqual(d, c.to)) << Show(c.from) << " -> " << Show(d);
  }
}

TEST(ParseDateTest, LongDates) {
  struct Case {
    std::string text;
    CalendarDate date;
  };
  // The fields stand at fixed columns: day 1-2, month 4-5, year 7-10, with dots in columns 3 and
  // 6; text after column 10 is ignored. So "1.1.1991" fails because column 3 holds no dot. The
  // last two texts need an explicit length for the zero byte inside: in one it replaces the second
  // dot and gives no date, in the other it spoils the year, which then counts 0.
  const Case cases[] = {
      {"01.01.1991", D(1, 1, 1991)},
      {" 1.01.1991", D(1, 1, 1991)},
      {"24.12.1991 ; Heiligabend", D(24, 12, 1991)},
      {"31.04.1991", CalendarDate{}},
      {"1.1.1991", CalendarDate{}},
      {"29.02.2000", D(29, 2, 2000)},
      {"29.02.1900", CalendarDate{}},
      {"31.12.2199", D(31, 12, 2199)},
      {"01.01.2200", CalendarDate{}},
      {"01.01.  91", D(1, 1, 91)},     // the year is a number, leading blanks allowed
      {"01.01.19", D(1, 1, 19)},       // a short text gives what it has
      {"1 .01.1991", CalendarDate{}},  // trailing blank: not a number
      {"-1.01.1991", CalendarDate{}},
      {"01.01.-001", CalendarDate{}},
      {"01-01-1991", CalendarDate{}},
      {"xx.01.1991", CalendarDate{}},
      {"", CalendarDate{}},
      {"01", CalendarDate{}},
      {"01.01", CalendarDate{}},
      {"01.01.", D(1, 1, 0)},  // no year counts 0, and years have no lower bound
      {std::string("01.01\0001991", 10), CalendarDate{}},
      {std::string("01.01.19\0001", 10), D(1, 1, 0)},
  };
  for (const Case& c : cases) {
    const CalendarDate d = ParseDateLong(TextView::OfBytes(c.text));
    EXPECT_TRUE(DatesEqual(d, c.date)) << '"' << c.text << "\" gave " << Show(d);
  }
}

TEST(ParseDateTest, ShortDatesKeepTheTwoDigitYear) {
  struct Case {
    std::string text;
    CalendarDate date;
  };
  // The year is taken as it stands, so the leap-year rule sees year 4 or 3: 29.02.04 is a date,
  // 29.02.03 is none. WindowYear is what turns 91 into 1991.
  const Case cases[] = {
      {"24.12.91", D(24, 12, 91)},   {"05.03.05", D(5, 3, 5)},     {" 5.03. 5", D(5, 3, 5)},
      {"29.02.04", D(29, 2, 4)},     {"29.02.03", CalendarDate{}}, {"31.04.91", CalendarDate{}},
      {"24.12.1991", D(24, 12, 19)},  // only columns 7-8 are read
      {"24.12.", D(24, 12, 0)},      {"24.12.9", D(24, 12, 9)},    {"1.1.91", CalendarDate{}},
  };
  for (const Case& c : cases) {
    const CalendarDate d = ParseDateShort(TextView::OfBytes(c.text));
    EXPECT_TRUE(DatesEqual(d, c.date)) << '"' << c.text << "\" gave " << Show(d);
  }
}

TEST(ParseDurationTest, Durations) {
  struct Case {
    std::string text;
    ClockTime time;
  };
  // Hours take columns 1-3, minutes 5-6 and seconds 8-9, with ":" in 4 and 7. "2:15:00" without
  // its leading blanks has a 5 in column 4 and counts as zero. A part that is no number counts 0
  // by itself, but a negative part or one out of range makes the whole duration zero.
  const Case cases[] = {
      {"  2:15:00", T(2, 15, 0)},
      {"2:15:00", T(0, 0, 0)},
      {" 25:00:00", T(0, 0, 0)},
      {" 23:59:59", T(23, 59, 59)},
      {"  0:60:00", T(0, 0, 0)},
      {"  0:00:60", T(0, 0, 0)},
      {"  1: 5: 7", T(1, 5, 7)},
      {"  1:05", T(0, 0, 0)},  // no ":" in column 7
      {" -1:00:00", T(0, 0, 0)},
      {"  1:-1:00", T(0, 0, 0)},
      {"  a:05:00", T(0, 5, 0)},  // a part that is no number counts 0
      {"", T(0, 0, 0)},
      {"   ", T(0, 0, 0)},
      {std::string("\0\0\0:\0\0:\0\0", 9), T(0, 0, 0)},
  };
  for (const Case& c : cases) {
    const ClockTime t = ParseDuration(TextView::OfBytes(c.text));
    EXPECT_EQ(Show(t), Show(c.time)) << '"' << c.text << '"';
  }
}

// Whatever bytes arrive, the parsers give either nothing or a valid value.
TEST(ParseDateTest, ArbitraryBytesNeverGiveAnInvalidResult) {
  std::mt19937 random(1991);
  const char alphabet[] = "0123456789. :-+\0\xff\r\n";
  for (int i = 0; i < 20000; ++i) {
    // Lengths run from 0 to 13, past the ten columns of a long date. The index below leaves out
    // the terminating zero of the alphabet but not the zero byte written inside it.
    std::string text(random() % 14, ' ');
    for (char& c : text) c = alphabet[random() % (sizeof alphabet - 1)];
    const CalendarDate longDate = ParseDateLong(TextView::OfBytes(text));
    EXPECT_TRUE(DatesEqual(longDate, CalendarDate{}) || IsValidDate(longDate)) << text;
    const CalendarDate shortDate = ParseDateShort(TextView::OfBytes(text));
    EXPECT_TRUE(DatesEqual(shortDate, CalendarDate{}) || IsValidDate(shortDate)) << text;
    EXPECT_TRUE(IsValidTime(ParseDuration(TextView::OfBytes(text)))) << text;
  }
}

TEST(FormatTest, DateTexts) {
  EXPECT_EQ(FormatDateLong(D(1, 1, 1991)), "01.01.1991"_cp);
  EXPECT_EQ(FormatDateLong(D(24, 12, 2005)), "24.12.2005"_cp);
  EXPECT_EQ(FormatDateLong(D(5, 3, 91)), "05.03.0091"_cp);
  EXPECT_EQ(FormatDateLong(CalendarDate{}), "00.00.0000"_cp);
  EXPECT_EQ(FormatDayNumber(DayNumber(D(29, 2, 2004))), "29.02.2004"_cp);
}

TEST(FormatTest, LogDates) {
  // The year modulo 100, whatever the window: the window reads it back.
  struct Case {
    CalendarDate date;
    Text text;
  };
  const Case cases[] = {
      {D(5, 3, 1991), " 3-05-91"_cp},  {D(24, 12, 1991), "12-24-91"_cp}, {D(5, 3, 2005), " 3-05-05"_cp},
      {D(1, 10, 1900), "10-01-00"_cp}, {D(31, 12, 2049), "12-31-49"_cp}, {D(1, 1, 2150), " 1-01-50"_cp},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatLogDate(c.date), c.text) << Show(c.date);
  }
}

TEST(YearWindowTest, TwoDigitYearsAreTheWindowsYearsEndingInThem) {
  struct Case {
    int twoDigits;
    uint16_t windowBegin;
    uint16_t year;
  };
  // A window covers the hundred years from its beginning, so each two-digit year has one place in
  // it. With 1980, 80 is 1980 itself, while 1979 would lie before the window, so 79 becomes 2079.
  const Case cases[] = {
      {99, 1950, 1999},
      {0, 1950, 2000},
      {49, 1950, 2049},
      {50, 1950, 1950},
      {91, 1950, 1991},
      // A window on a century's first year is that century.
      {0, 1900, 1900},
      {99, 1900, 1999},
      {1, 2000, 2001},
      {91, 2000, 2091},
      // A shifted window.
      {79, 1980, 2079},
      {80, 1980, 1980},
      {5, 1905, 1905},
      {4, 1905, 2004},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowYear(c.twoDigits, c.windowBegin), c.year) << c.twoDigits << " / " << c.windowBegin;
    EXPECT_TRUE(InYearWindow(c.year, c.windowBegin));
    EXPECT_EQ(WindowYear(c.year % 100, c.windowBegin), c.year) << "the year modulo 100 reads back";
  }
}

TEST(YearWindowTest, AYearOutsideMovesTheWindowAsLittleAsNeeded) {
  struct Case {
    int year;
    uint16_t windowBegin;
    uint16_t moved;
  };
  const Case cases[] = {
      {1991, 1950, 1950}, {1950, 1950, 1950}, {2049, 1950, 1950},  // inside: unchanged
      {1949, 1950, 1949}, {1899, 1950, 1899},                      // before: begins with it
      {2050, 1950, 1951}, {2150, 1950, 2051},                      // after: ends with it
  };
  for (const Case& c : cases) {
    const uint16_t moved = WindowHolding(c.year, c.windowBegin);
    EXPECT_EQ(moved, c.moved) << c.year << " / " << c.windowBegin;
    EXPECT_TRUE(InYearWindow(c.year, moved));
  }
  EXPECT_FALSE(InYearWindow(1949, 1950));
  EXPECT_FALSE(InYearWindow(2050, 1950));
  EXPECT_EQ(WindowPeriodBegin(1950), D(1, 1, 1950));
  EXPECT_EQ(WindowPeriodEnd(1950), D(31, 12, 2049));
}

TEST(ClockTest, SecondsAndDifferences) {
  EXPECT_EQ(TimeToSeconds(T(1, 2, 3)), 3723);
  EXPECT_EQ(TimeToSeconds(T(300, 0, 0)), 1080000);
  struct Case {
    ClockTime start;
    ClockTime end;
    ClockTime difference;
  };
  // An end before the start is read as the next day, so 23:59 to 0:01 is two minutes, and equal
  // times give zero rather than a full day. From 100 hours to 1 hour is -99 hours, which is 21
  // modulo 24.
  const Case cases[] = {
      {T(23, 59, 0), T(0, 1, 0), T(0, 2, 0)},     {T(10, 0, 0), T(10, 0, 0), T(0, 0, 0)},
      {T(10, 0, 0), T(12, 30, 15), T(2, 30, 15)}, {T(10, 0, 1), T(10, 0, 0), T(23, 59, 59)},
      {T(0, 0, 0), T(23, 59, 59), T(23, 59, 59)}, {T(100, 0, 0), T(1, 0, 0), T(21, 0, 0)},  // never a negative span
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(TimeDifference(c.start, c.end)), Show(c.difference)) << Show(c.start) << " to " << Show(c.end);
  }
}

TEST(ClockTest, AddTimeCarriesAndNeverWraps) {
  struct Case {
    ClockTime total;
    ClockTime add;
    ClockTime sum;
  };
  // The ceiling is 596523:00:00, or 2147482800 seconds; one more hour would pass the 2147483647 of
  // a signed 32-bit count. So 596522:59:59 plus 2:00:01 would be 596525:00:00 and stops at the
  // ceiling.
  const Case cases[] = {
      {T(0, 59, 59), T(0, 0, 1), T(1, 0, 0)},
      {T(0, 30, 30), T(0, 30, 30), T(1, 1, 0)},
      {T(1, 59, 59), T(1, 59, 59), T(3, 59, 58)},
      {T(255, 0, 0), T(1, 0, 0), T(256, 0, 0)},
      {T(255, 59, 59), T(0, 0, 1), T(256, 0, 0)},
      // Ten years around the clock pass 16 bits of hours.
      {T(65534, 59, 59), T(2, 0, 1), T(65537, 0, 0)},
      {T(87599, 0, 0), T(1, 0, 0), T(87600, 0, 0)},
      // The total stops where its seconds would leave 32 bits.
      {T(596522, 59, 59), T(2, 0, 1), T(596523, 0, 0)},
      {T(596523, 0, 0), T(23, 0, 0), T(596523, 0, 0)},
  };
  for (const Case& c : cases) {
    ClockTime total = c.total;
    AddTime(total, c.add);
    EXPECT_EQ(Show(total), Show(c.sum)) << Show(c.total) << " + " << Show(c.add);
  }

  ClockTime year;
  // 2000 times 1801 seconds is 3602000, which is 1000 hours and 2000 seconds, or 33:20.
  for (int i = 0; i < 2000; ++i) AddTime(year, T(0, 30, 1));
  EXPECT_EQ(Show(year), Show(T(1000, 33, 20)));
}

TEST(FormatTest, ClockAndDurationTexts) {
  EXPECT_EQ(FormatClock(T(9, 5, 3)), "09:05:03"_cp);
  EXPECT_EQ(FormatClock(T(23, 59, 59)), "23:59:59"_cp);
  EXPECT_EQ(FormatClock(T(0, 0, 0)), "00:00:00"_cp);

  struct Case {
    ClockTime time;
    Text text;
  };
  // Leading parts that are zero are left out and the text is right-aligned in nine columns; a
  // duration of zero still shows one 0. From 1000 hours on the text grows beyond nine columns
  // instead of losing digits.
  const Case cases[] = {
      {T(0, 0, 7), "        7"_cp},       {T(0, 5, 7), "     5:07"_cp},     {T(0, 15, 0), "    15:00"_cp},
      {T(1, 5, 7), "  1:05:07"_cp},       {T(12, 0, 0), " 12:00:00"_cp},    {T(0, 0, 0), "        0"_cp},
      {T(0, 0, 45), "       45"_cp},      {T(1, 0, 0), "  1:00:00"_cp},     {T(255, 59, 59), "255:59:59"_cp},
      {T(256, 0, 0), "256:00:00"_cp},     {T(999, 59, 59), "999:59:59"_cp}, {T(1000, 0, 0), "1000:00:00"_cp},
      {T(65535, 1, 2), "65535:01:02"_cp},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDuration(c.time), c.text) << Show(c.time);
}

}  // namespace
}  // namespace vlx
