// Changes of the holiday file: its whole contents written anew, lines
// appended, one holiday's line removed. Each change is done completely or
// not at all; the backup of a visit is the caller's to make before it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/safe_file.h"
#include "base/text.h"
#include "domain/analysis/date_time.h"
#include "domain/holidays/holiday_file.h"

namespace vlx {

// Makes the lines the whole contents of the holiday file: an existing file
// is rewritten safely (owner, mode and links kept), a missing one created,
// completely or not at all. Done, or why not.
FileStatus WriteHolidayFile(const Text& fileName, const std::vector<Text>& lines);

// Appends the lines to the holiday file (created when missing); a file that
// is no regular file or is read-only is left alone.
FileStatus AppendHolidayLines(const Text& fileName, const std::vector<Text>& lines);

// Adds a holiday at the end of the holiday file (created when missing) and
// of the list: the line is the date as given (DD.MM.YYYY), " ; " and the
// text. Done, or why the file and the list stay as they were.
FileStatus AddHoliday(HolidayState& state, const CalendarDate& date, TextView dateText, TextView text);

// A date that the holiday file can hold: the date utilities take the year
// 0 (a blank year field) as valid, the holiday file does not.
bool IsHolidayDate(const CalendarDate& date);

// Which line of the holiday file (counted from 0) holds the entry of that
// number (from 1) with that text (a dated line is one the load takes as an
// entry, its two-digit years read in the window): the file's dated line of the same number
// when that line still shows the entry's text, else the first dated line
// that does; -1 when the file no longer holds it.
int64_t FindHolidayLine(const Text& fileName, uint16_t yearWindow, int entry, TextView entryText);

// Removes that line (as FindHolidayLine found it) from the holiday file;
// every other line stays as it is, whole. Nothing is written when the line
// no longer shows the entry's text: the file has changed meanwhile.
FileStatus RemoveHolidayLine(const Text& fileName, uint16_t yearWindow, int64_t line, TextView entryText);

}  // namespace vlx
