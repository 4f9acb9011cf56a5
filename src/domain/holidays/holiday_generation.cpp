/*
 * Computes a year's holidays from a table of rules and writes them as lines of the holiday file.
 * HolidayLines works out Easter Sunday once, turns each row valid in that year into a day number
 * and formats it; GenerateHolidays hands the lines to the append or the rewrite. Day numbers carry
 * the arithmetic, so offsets cross month ends without special care. The loaded list is not
 * touched, so new lines count as holidays only after the file is loaded again.
 */
#include "domain/holidays/holiday_generation.h"

#include <string_view>

#include "base/cp437.h"
#include "domain/holidays/holiday_file_changes.h"

namespace vlx {
namespace {

constexpr int kWednesday = 3;

enum class DateRule : uint8_t {
  Fixed,       // Day of Month
  Easter,      // Day days after Easter Sunday
  Repentance,  // the first Wednesday from 16 November on
};

// Day is a day of the month for Fixed but a signed offset for Easter, -2 being Good Friday. Month
// is read for Fixed rows alone, and both year limits are inclusive, so 1990 gets 17 June as well
// as 3 October.
struct HolidayRow {
  TextView Suffix;
  DateRule Rule;
  int Day;
  int Month;
  uint16_t FirstYear;
  uint16_t LastYear;
};

// The largest 16-bit value, so that no year lies beyond it.
constexpr uint16_t kAlways = 0xFFFF;

// The holidays in the order they are written, which is not the calendar's.
constexpr HolidayRow kHolidayTable[] = {
    {" ; Neujahr"_cp, DateRule::Fixed, 1, 1, 0, kAlways},
    {" ; Hl. Dreikönige"_cp, DateRule::Fixed, 6, 1, 0, kAlways},
    {" ; Karfreitag"_cp, DateRule::Easter, -2, 0, 0, kAlways},
    {" ; Ostermontag"_cp, DateRule::Easter, 1, 0, 0, kAlways},
    {" ; 1.Mai"_cp, DateRule::Fixed, 1, 5, 0, kAlways},
    {" ; Christi Himmelfahrt"_cp, DateRule::Easter, 39, 0, 0, kAlways},
    {" ; Pfingstmontag"_cp, DateRule::Easter, 50, 0, 0, kAlways},
    {" ; Fronleichnam"_cp, DateRule::Easter, 60, 0, 0, kAlways},
    {" ; 17.Juni (bis 1990)"_cp, DateRule::Fixed, 17, 6, 0, 1990},
    {" ; 3.Oktober (ab 1990)"_cp, DateRule::Fixed, 3, 10, 1990, kAlways},
    {" ; Allerheiligen"_cp, DateRule::Fixed, 1, 11, 0, kAlways},
    {" ; Buß- und Bettag"_cp, DateRule::Repentance, 0, 0, 0, kAlways},
    {" ; Heiligabend"_cp, DateRule::Fixed, 24, 12, 0, kAlways},
    {" ; 1. Weihnachtsfeiertag"_cp, DateRule::Fixed, 25, 12, 0, kAlways},
    {" ; 2. Weihnachtsfeiertag"_cp, DateRule::Fixed, 26, 12, 0, kAlways},
    {" ; Silvester"_cp, DateRule::Fixed, 31, 12, 0, kAlways},
};

CalendarDate DateOf(int day, int month, uint16_t year) {
  return CalendarDate{static_cast<uint8_t>(day), static_cast<uint8_t>(month), year};
}

int32_t RowDayNumber(const HolidayRow& row, uint16_t year, int32_t easter) {
  switch (row.Rule) {
    case DateRule::Easter:
      return easter + row.Day;
    case DateRule::Repentance: {
      const CalendarDate first = DateOf(16, 11, year);
      // Weekdays count from Sunday as 0. 16 November 2024 is a Saturday: (3 - 6 + 7) % 7 = 4 leads
      // to the 20th. Adding 7 keeps the remainder from going negative; a Wednesday adds 0.
      return DayNumber(first) + (kWednesday - WeekdayOf(first) + 7) % 7;
    }
    case DateRule::Fixed:
      break;
  }
  return DayNumber(DateOf(row.Day, row.Month, year));
}

}  // namespace

CalendarDate PaschalFullMoon(uint16_t year) {
  const int golden = year % 19;
  const int century = year / 100;
  // The epact after the solar and lunar corrections of the century, as the
  // number of days from 21 March to the full moon.
  int days = (19 * golden + 15 + century - century / 4 - (8 * century + 13) / 25) % 30;
  // Limits the moon to 18 April and keeps two years of one 19-year cycle from sharing a date. 1981
  // gives 29, lowered to 28 (18 April); 1954 gives 28 with golden 16, lowered to 27 (17 April).
  if (days == 29 || (days == 28 && golden > 10)) --days;
  return DateOfDayNumber(DayNumber(DateOf(21, 3, year)) + days);
}

CalendarDate EasterSunday(uint16_t year) {
  const CalendarDate fullMoon = PaschalFullMoon(year);
  // Going back to the Sunday on or before the full moon and then on by 7 always lands after it. In
  // 2024 the moon falls on Monday 25 March: 25 - 1 + 7 = 31 March.
  return DateOfDayNumber(DayNumber(fullMoon) - WeekdayOf(fullMoon) + 7);
}

std::vector<Text> HolidayLines(uint16_t year) {
  const int32_t easter = DayNumber(EasterSunday(year));
  std::vector<Text> lines;
  for (const HolidayRow& row : kHolidayTable) {
    if (year < row.FirstYear || year > row.LastYear) continue;
    lines.push_back(FormatDayNumber(RowDayNumber(row, year, easter)) + Text(row.Suffix));
  }
  return lines;
}

FileStatus GenerateHolidays(HolidayState& state, uint16_t year, bool append) {
  const std::vector<Text> lines = HolidayLines(year);
  const FileStatus status =
      append ? AppendHolidayLines(state.HolidayFileName, lines) : WriteHolidayFile(state.HolidayFileName, lines);
  if (status == FileStatus::Done) state.HolidayFileMissing = false;
  return status;
}

}  // namespace vlx
