/*
 * Checks the computed holiday dates and the file they are written to. The date tests compare
 * Easter, its full moon and the dated lines of a year with a second formula, a fixed table and
 * literal dates, many of them over a whole range of years. The file tests then run the generator
 * in a temporary folder and compare the bytes on disk, for replacing, for appending and for a
 * write that fails part-way.
 */
#include "domain/holidays/holiday_generation.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "domain/holidays/holiday_file_changes.h"
#include "holiday_test_lines.h"
#include "support/test_support.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

using test::CrLfLines;
using test::D;
using test::kLines1991;

::testing::AssertionResult SameDate(const CalendarDate& actual, const CalendarDate& expected) {
  if (DatesEqual(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << FormatDateLong(actual) << " instead of " << FormatDateLong(expected);
}

// Easter Sunday by the anonymous Gregorian algorithm (Meeus, Jones,
// Butcher), which works without the weekday of the full moon.
CalendarDate ReferenceEaster(int year) {
  // For 1991: a = 15, b = 19, c = 91, h = 9, l = 0 and m = 0, so the sum is 123, which gives month
  // 3 and day 31.
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  // The 32 keeps the dividend from going negative, since h is at most 29 and k at most 3.
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  // m is 0 or 1 and takes back a week when Easter would fall too late: h = 29 and l = 6 would give
  // 26 April, and m = 1 makes it 19 April.
  const int m = (a + 11 * h + 22 * l) / 451;
  // 114 is 3 * 31 + 21, so a sum of 0 days stands for 22 March and the division carries into April
  // by itself.
  const int month = (h + l - 7 * m + 114) / 31;
  const int day = (h + l - 7 * m + 114) % 31 + 1;
  return D(day, month, year);
}

// The paschal full moons of 1900 to 2099 by year mod 19.
struct FullMoonDay {
  int Day;
  int Month;
};
// 1991 % 19 is 15, which picks 30 March.
constexpr FullMoonDay kFullMoonTable[19] = {
    {14, 4}, {3, 4},  {23, 3}, {11, 4}, {31, 3}, {18, 4}, {8, 4},  {28, 3}, {16, 4}, {5, 4},
    {25, 3}, {13, 4}, {2, 4},  {22, 3}, {10, 4}, {30, 3}, {17, 4}, {7, 4},  {27, 3},
};

// --- the dates

TEST(HolidayDates, EasterExamples) {
  struct Case {
    int Year;
    CalendarDate FullMoon;
    CalendarDate Easter;
  };
  const Case cases[] = {
      {1990, D(10, 4, 1990), D(15, 4, 1990)},
      {1991, D(30, 3, 1991), D(31, 3, 1991)},
      {1992, D(17, 4, 1992), D(19, 4, 1992)},
      // A full moon on a Sunday: Easter is the Sunday a week later.
      {1994, D(27, 3, 1994), D(3, 4, 1994)},
      {1997, D(23, 3, 1997), D(30, 3, 1997)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameDate(PaschalFullMoon(static_cast<uint16_t>(c.Year)), c.FullMoon)) << c.Year;
    EXPECT_TRUE(SameDate(EasterSunday(static_cast<uint16_t>(c.Year)), c.Easter)) << c.Year;
  }
  // Weekdays count from Sunday as 0.
  EXPECT_EQ(WeekdayOf(D(27, 3, 1994)), 0);
  EXPECT_EQ(HolidayLines(1994)[2], "01.04.1994 ; Karfreitag"_cp);
}

TEST(HolidayDates, EasterAgreesWithAnIndependentComputationForEveryAcceptedYear) {
  for (int year = kFirstHolidayYear; year <= kLastHolidayYear; ++year) {
    // ASSERT stops at the first wrong year instead of reporting up to 617 of them.
    ASSERT_TRUE(SameDate(EasterSunday(static_cast<uint16_t>(year)), ReferenceEaster(year))) << year;
  }
  // Pins the limits, as a narrower range would otherwise just shorten the loop above unnoticed.
  EXPECT_EQ(kFirstHolidayYear, 1583);
  EXPECT_EQ(kLastHolidayYear, 2199);
}

TEST(HolidayDates, FullMoonsFrom1900To2199FollowTheFixedTableAndEarlierOnesDoNot) {
  for (int year = 1900; year <= 2199; ++year) {
    const FullMoonDay& m = kFullMoonTable[year % 19];
    ASSERT_TRUE(SameDate(PaschalFullMoon(static_cast<uint16_t>(year)), D(m.Day, m.Month, year))) << year;
  }
  // In 1818 the full moon fell on Saturday 21 March, a day before the
  // table's 22 March, and Easter on the next day, not a week later.
  EXPECT_TRUE(SameDate(PaschalFullMoon(1818), D(21, 3, 1818)));
  EXPECT_TRUE(SameDate(EasterSunday(1818), D(22, 3, 1818)));
}

TEST(HolidayDates, DayOfRepentanceIsTheWednesdayFrom16To22November) {
  for (int year = kFirstHolidayYear; year <= kLastHolidayYear; ++year) {
    const std::vector<Text> lines = HolidayLines(static_cast<uint16_t>(year));
    const Text* repentance = nullptr;
    for (const Text& line : lines) {
      // The lines are in code page 437, so the name must be converted too or its ß would never
      // match.
      if (line.find("Buß- und Bettag"_cp) != Text::npos) repentance = &line;
    }
    ASSERT_NE(repentance, nullptr) << year;
    const CalendarDate date = ParseDateLong(*repentance);
    ASSERT_EQ(date.Month, 11) << year;
    // Seven days in a row hold exactly one Wednesday, so these bounds and the weekday fix the
    // date: 20 November in 1991.
    ASSERT_GE(date.Day, 16) << year;
    ASSERT_LE(date.Day, 22) << year;
    ASSERT_EQ(WeekdayOf(date), 3) << year;
  }
}

TEST(HolidayDates, LinesOf1991InTableOrder) {
  std::vector<Text> expected;
  expected.reserve(kLines1991.size());
  for (const std::string& line : kLines1991) expected.push_back(Cp437(line));
  EXPECT_EQ(HolidayLines(1991), expected);
}

TEST(HolidayDates, SeventeenthOfJuneUpTo1990AndThirdOfOctoberFrom1990) {
  struct Case {
    int Year;
    size_t Count;
    bool June;
    bool October;
  };
  // 14 lines are common to these years; 1990 has both extra ones and so 16. 1583 and 2199 are the
  // ends of the accepted range.
  const Case cases[] = {
      {1989, 15, true, false}, {1990, 16, true, true},  {1991, 15, false, true},
      {1583, 15, true, false}, {2199, 15, false, true},
  };
  for (const Case& c : cases) {
    const std::vector<Text> lines = HolidayLines(static_cast<uint16_t>(c.Year));
    // Must stop the test on a wrong count: the slice below skips eight lines in front and six at
    // the end, and would run out of range with fewer than 14.
    ASSERT_EQ(lines.size(), c.Count) << c.Year;
    const std::string year = std::to_string(c.Year);
    const Text june = Cp437("17.06." + year + " ; 17.Juni (bis 1990)");
    const Text october = Cp437("03.10." + year + " ; 3.Oktober (ab 1990)");
    // Both stand after Corpus Christi and before All Saints.
    std::vector<Text> middle(lines.begin() + 8, lines.end() - 6);
    std::vector<Text> expected;
    if (c.June) expected.push_back(june);
    if (c.October) expected.push_back(october);
    EXPECT_EQ(middle, expected) << c.Year;
    EXPECT_EQ(lines.front(), Cp437("01.01." + year + " ; Neujahr"));
    EXPECT_EQ(lines.back(), Cp437("31.12." + year + " ; Silvester"));
  }
}

// --- the file

class HolidayFileWriting : public ::testing::Test {
 protected:
  // The tests use bare file names and list ".", so they rely on this folder being the working
  // directory.
  test::TempFolder folder;
  HolidayState state;
};

TEST_F(HolidayFileWriting, NewFileReplacesTheOldOne) {
  test::WriteFile("VLXFEIER.CFG", "01.01.1980 ; alt\r\n");
  // Set by hand although the file exists, so that the last check proves the call cleared it.
  state.HolidayFileMissing = true;
  GenerateHolidays(state, 1991, false);
  EXPECT_EQ(test::ReadFile("VLXFEIER.CFG"), CrLfLines(kLines1991));
  EXPECT_FALSE(state.HolidayFileMissing);
}

TEST_F(HolidayFileWriting, ANewFileThatCannotBeWrittenWholeLeavesTheOldOne) {
  test::WriteFile("VLXFEIER.CFG", "01.01.1980 ; alt\r\n");
  // The file size limit stops the new contents part-way.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // 100 bytes end within the fourth line of 1991. Only the soft limit is lowered, so it can be
  // raised again without privileges.
  small.rlim_cur = 100;
  // By default this signal ends the process; ignored, it lets the write fail with an error
  // instead.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is only stored here, so that limit and handler are restored before a failed check
  // can print or leave the test.
  const bool written = WriteHolidayFile("VLXFEIER.CFG"_cp, HolidayLines(1991)) == FileStatus::Done;
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(test::ReadFile("VLXFEIER.CFG"), "01.01.1980 ; alt\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1)
      << "no temporary file is left behind";
  // The same call succeeds once the limit is lifted, so the limit was what stopped it.
  EXPECT_EQ(WriteHolidayFile("VLXFEIER.CFG"_cp, HolidayLines(1991)), FileStatus::Done);
}

TEST_F(HolidayFileWriting, AppendKeepsWhatTheFileHeld) {
  // Neither an overlong line nor one without a date may be cut, dropped or reformatted by
  // appending.
  const std::string before = "01.01.1980 ; alt, mit einer Zeile weit über 38 Zeichen hinaus\r\nKommentar\r\n";
  test::WriteFile("VLXFEIER.CFG", before);
  GenerateHolidays(state, 1991, true);
  EXPECT_EQ(test::ReadFile("VLXFEIER.CFG"), before + CrLfLines(kLines1991));
}

TEST_F(HolidayFileWriting, AppendCreatesAMissingFile) {
  state.HolidayFileMissing = true;
  GenerateHolidays(state, 1991, true);
  EXPECT_EQ(test::ReadFile("VLXFEIER.CFG"), CrLfLines(kLines1991));
  EXPECT_FALSE(state.HolidayFileMissing);
}

}  // namespace
}  // namespace vlx
