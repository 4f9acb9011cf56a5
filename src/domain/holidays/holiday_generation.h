// The public holidays of a year, computed and written to the holiday file.
#pragma once

#include <cstdint>
#include <vector>

#include "base/safe_file.h"
#include "base/text.h"
#include "domain/analysis/date_time.h"
#include "domain/holidays/holiday_file.h"

namespace vlx {

// The years whose holidays can be generated: the Gregorian calendar from
// its first whole year, up to the last year the date utilities know.
constexpr uint16_t kFirstHolidayYear = 1583;
constexpr uint16_t kLastHolidayYear = 2199;

// The Gregorian paschal full moon of the year (21 March to 18 April).
CalendarDate PaschalFullMoon(uint16_t year);
// The Sunday after the paschal full moon (a week later when the full moon
// falls on a Sunday itself).
CalendarDate EasterSunday(uint16_t year);

// The lines written for the year, one per holiday in the order of the
// holiday table: "DD.MM.YYYY ; Name".
std::vector<Text> HolidayLines(uint16_t year);

// Writes the year's holidays to the holiday file, appended to it or as a
// new file that replaces the old one, and clears HolidayFileMissing once
// written. Done, or why the file is unchanged.
FileStatus GenerateHolidays(HolidayState& state, uint16_t year, bool append);

}  // namespace vlx
