/*
 * Converts dates to running day numbers and back, does the arithmetic of clock times, and parses
 * and formats both. DayNumber and DateOfDayNumber rest on the same YearBase and MonthOffset, so a
 * change to either helper moves both directions and the weekday with them. Text that cannot be
 * parsed gives an all-zero value instead of an error: IsValidDate rejects such a date, but a zero
 * duration looks like a real one. Two-digit years get their century from a window whose first year
 * the caller passes in; nothing is stored here.
 */
#include "domain/analysis/date_time.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace vlx {
namespace {

constexpr int32_t kSecondsPerDay = 86400;
// The most hours whose seconds still fit TimeToSeconds.
constexpr int64_t kMaxHours = INT32_MAX / 3600;

// The part of a day number that the year contributes, for a year that
// begins on 1 March (January and February count to the year before).
int64_t YearBase(int64_t y) { return 365 * y + y / 4 - y / 100 + y / 400; }

// Days from 1 March to the first of a month counted from March (3..14),
// as the day number formula gives them.
int32_t MonthOffset(int32_t m) { return static_cast<int32_t>(static_cast<double>(m + 1) * 30.60001) - 122; }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The character at a 1-based position, or 0 when the text is shorter.
char CharAt(TextView text, size_t position) {
  // The 0 for a missing position equals neither '.' nor ':', so a text that is too short fails the
  // separator tests of the parsers.
  return position >= 1 && position <= text.size() ? text[position - 1] : '\0';
}

// The number in the columns from..from+count-1 (1-based); missing columns
// are left out, and what is not a number counts 0.
int32_t ColumnNumber(TextView text, size_t from, size_t count) {
  if (from - 1 >= text.size()) return 0;
  return IntegerValue(text.substr(from - 1, count));
}

// Takes full-width numbers so that ParseDate can check them before narrowing to the small fields.
// The month is tested before DaysInMonth is asked, because that gives 31 for a month that does not
// exist.
bool IsValidDateValues(int32_t day, int32_t month, int32_t year) {
  if (year < 0 || year >= 2200) return false;
  if (month < 1 || month > 12) return false;
  return day >= 1 && day <= DaysInMonth(month, year);
}

CalendarDate ParseDate(TextView text, size_t yearDigits) {
  if (CharAt(text, 3) != '.' || CharAt(text, 6) != '.') return CalendarDate{};
  const int32_t day = ColumnNumber(text, 1, 2);
  const int32_t month = ColumnNumber(text, 4, 2);
  const int32_t year = ColumnNumber(text, 7, yearDigits);
  if (!IsValidDateValues(day, month, year)) return CalendarDate{};
  return CalendarDate{static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
}

// Expects seconds of 0 or more; 90061 gives 25:01:01.
ClockTime ClockOfSeconds(int64_t seconds) {
  ClockTime result;
  result.Hour = static_cast<uint32_t>(std::min<int64_t>(seconds / 3600, kMaxHours));
  result.Minute = static_cast<uint8_t>((seconds % 3600) / 60);
  result.Second = static_cast<uint8_t>(seconds % 60);
  return result;
}

}  // namespace

int32_t DayNumber(const CalendarDate& date) {
  int32_t m = date.Month;
  int32_t y = date.Year;
  // January and February count as months 13 and 14 of the year before, which puts a leap day at
  // the very end of the counted year. 1 March 2000 gives 730485 + 0 + 1 = 730486.
  if (m < 3) {
    m += 12;
    y -= 1;
  }
  return static_cast<int32_t>(YearBase(y)) + MonthOffset(m) + date.Day;
}

CalendarDate DateOfDayNumber(int32_t dayNumber) {
  // Years counted from 1 March: first estimate, then correct it so that
  // the day falls between this year's 1 March and the next one's.
  const int64_t n = dayNumber;
  int64_t y = static_cast<int64_t>(std::floor(static_cast<double>(n) / 365.2425));
  while (YearBase(y) + 1 > n) --y;
  while (YearBase(y + 1) + 1 <= n) ++y;
  const int64_t dayOfYear = n - YearBase(y);  // 1 = 1 March
  // Goes back from February (14) to the month that starts before the day. Day 31 equals the offset
  // of April, so the search moves on to March and gives 31 March; day 32 stops at April and gives
  // the 1st.
  int32_t m = 14;
  while (m > 3 && MonthOffset(m) >= dayOfYear) --m;
  const int64_t day = dayOfYear - MonthOffset(m);
  // Undoes the shift made in DayNumber for January and February.
  if (m > 12) {
    m -= 12;
    y += 1;
  }
  if (y < 0 || y > 65535) return CalendarDate{};
  return CalendarDate{static_cast<uint8_t>(day), static_cast<uint8_t>(m), static_cast<uint16_t>(y)};
}

int WeekdayOf(const CalendarDate& date) {
  // The 2 makes Sunday come out as 0: 1 March 2000 gives 730488 % 7 = 3, a Wednesday. The
  // remainder of a negative number is negative or 0, hence the correction below.
  const int r = (DayNumber(date) + 2) % 7;
  return r < 0 ? r + 7 : r;
}

bool IsWeekend(const CalendarDate& date) {
  const int w = WeekdayOf(date);
  return w == 0 || w == 6;
}

bool DatesEqual(const CalendarDate& a, const CalendarDate& b) {
  return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year;
}

int DaysInMonth(int month, int year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return IsLeapYear(year) ? 29 : 28;
    default:
      return 31;
  }
}

bool IsValidDate(const CalendarDate& date) { return IsValidDateValues(date.Day, date.Month, date.Year); }

bool IsValidTime(const ClockTime& time) { return time.Hour < 24 && time.Minute < 60 && time.Second < 60; }

// Relies on a valid date; 31.12.1999 becomes 1.1.2000.
void NextDay(CalendarDate& date) {
  if (date.Day < DaysInMonth(date.Month, date.Year)) {
    ++date.Day;
    return;
  }
  date.Day = 1;
  ++date.Month;
  if (date.Month > 12) {
    date.Month = 1;
    ++date.Year;
  }
}

CalendarDate ParseDateLong(TextView text) { return ParseDate(text, 4); }

CalendarDate ParseDateShort(TextView text) { return ParseDate(text, 2); }

// Reads the fixed layout HHH:MM:SS, as in 001:02:03. Three columns are read for the hours, yet 24
// and more are refused.
ClockTime ParseDuration(TextView text) {
  if (CharAt(text, 4) != ':' || CharAt(text, 7) != ':') return ClockTime{};
  const int32_t hours = ColumnNumber(text, 1, 3);
  const int32_t minutes = ColumnNumber(text, 5, 2);
  const int32_t seconds = ColumnNumber(text, 8, 2);
  if (hours < 0 || hours >= 24 || minutes < 0 || minutes >= 60 || seconds < 0 || seconds >= 60) {
    return ClockTime{};
  }
  return ClockTime{static_cast<uint16_t>(hours), static_cast<uint8_t>(minutes), static_cast<uint8_t>(seconds)};
}

Text FormatDateLong(const CalendarDate& date) {
  return ZeroPad(date.Day, 2) + "."_cp + ZeroPad(date.Month, 2) + "."_cp + ZeroPad(date.Year, 4);
}

Text FormatDayNumber(int32_t dayNumber) { return FormatDateLong(DateOfDayNumber(dayNumber)); }

Text FormatLogDate(const CalendarDate& date) {
  const Text text =
      PadLeft(DecimalText(date.Month), 2) + "-"_cp + ZeroPad(date.Day, 2) + "-"_cp + ZeroPad(date.Year % 100, 2);
  // Matters only for a month or day of three digits, which would make the text longer than 8.
  return CutText(text, 8);
}

// With a window from 1950, 99 gives 1999, while 49 first gives 1949, lies before the window and
// becomes 2049.
uint16_t WindowYear(int twoDigitYear, uint16_t windowBegin) {
  int year = windowBegin - windowBegin % 100 + twoDigitYear % 100;
  if (year < windowBegin) year += 100;
  return static_cast<uint16_t>(year);
}

int32_t TypedYear(int32_t year, size_t digits, uint16_t windowBegin) {
  // The number of digits typed decides, not the value: 50 typed as "50" is put into the window,
  // typed as "0050" it stays 50.
  return year > 0 && digits <= 2 ? WindowYear(year, windowBegin) : year;
}

bool InYearWindow(int year, uint16_t windowBegin) { return year >= windowBegin && year <= windowBegin + 99; }

// From a window beginning in 1950, the year 1930 moves the start to 1930 and 2060 moves it to
// 1961. The upper limit of 65436 keeps the last year of the window within 16 bits.
uint16_t WindowHolding(int year, uint16_t windowBegin) {
  if (year < windowBegin) return static_cast<uint16_t>(std::max(year, 0));
  if (year > windowBegin + 99) return static_cast<uint16_t>(std::min(year - 99, 0xFFFF - 99));
  return windowBegin;
}

CalendarDate WindowPeriodBegin(uint16_t windowBegin) { return CalendarDate{1, 1, windowBegin}; }

CalendarDate WindowPeriodEnd(uint16_t windowBegin) {
  // Without the limit a window from 65500 would end in 65599, which wraps to the year 63.
  return CalendarDate{31, 12, static_cast<uint16_t>(std::min(windowBegin + 99, 0xFFFF))};
}

int32_t TimeToSeconds(const ClockTime& time) {
  return (static_cast<int32_t>(time.Hour) * 60 + time.Minute) * 60 + time.Second;
}

// An end before the start is taken to lie on the next day: 23:50:00 to 00:10:00 is -85200 seconds,
// which becomes 1200, or 20 minutes. A positive span of more than a day is kept in full.
ClockTime TimeDifference(const ClockTime& start, const ClockTime& end) {
  int64_t d = static_cast<int64_t>(TimeToSeconds(end)) - TimeToSeconds(start);
  // Times of day need one day added at most; longer spans are taken
  // modulo a day so that no negative duration comes out.
  if (d < 0) d = d % kSecondsPerDay + kSecondsPerDay;
  // Reached by a span of exactly one day, forwards or backwards, which counts as no time at all.
  if (d == kSecondsPerDay) d = 0;
  return ClockOfSeconds(d);
}

// Carries upwards: 0:59:30 plus 0:00:45 gives 1:00:15. Both arguments are read completely before
// the total is written, so a time may be added to itself. At the limit only the hours stand still.
void AddTime(ClockTime& total, const ClockTime& add) {
  int32_t seconds = total.Second + add.Second;
  int32_t minutes = total.Minute + add.Minute + seconds / 60;
  seconds %= 60;
  const int64_t hours = int64_t{total.Hour} + add.Hour + minutes / 60;
  minutes %= 60;
  total.Second = static_cast<uint8_t>(seconds);
  total.Minute = static_cast<uint8_t>(minutes);
  // A total keeps counting hours; it stops at the largest value rather
  // than starting again from 0.
  total.Hour = static_cast<uint32_t>(std::min(hours, kMaxHours));
}

// Writes no terminating zero; the length follows from the returned end.
char* WriteClock(char* out, const ClockTime& time) {
  out = WritePadded(out, static_cast<int32_t>(time.Hour), 2, '0');
  *out++ = ':';
  out = WritePadded(out, time.Minute, 2, '0');
  *out++ = ':';
  return WritePadded(out, time.Second, 2, '0');
}

// The parts are put together in a buffer first, because the leading blanks depend on their length:
// 65 seconds give " 1:05" with four more blanks before it. From 1000 hours on the text is longer
// than 9 places and is written without filling.
char* WriteDuration(char* out, const ClockTime& time) {
  const bool hasHours = time.Hour > 0;
  const bool hasMinutes = hasHours || time.Minute > 0;
  char parts[44];
  char* end = parts;
  if (hasHours) {
    end = WritePadded(end, time.Hour, 3, ' ');
    *end++ = ':';
  }
  // Below an hour the minutes are padded with a blank, after hours with a zero, so 1:00:05 keeps
  // its empty minutes.
  if (hasMinutes) {
    end = WritePadded(end, time.Minute, 2, hasHours ? '0' : ' ');
    *end++ = ':';
  }
  end = WritePadded(end, time.Second, 2, hasMinutes ? '0' : ' ');
  const auto length = static_cast<size_t>(end - parts);
  if (length < 9) {
    std::memset(out, ' ', 9 - length);
    out += 9 - length;
  }
  std::memcpy(out, parts, length);
  return out + length;
}

Text FormatClock(const ClockTime& time) {
  char room[44];
  return Text::OfBytes(std::string_view(room, static_cast<size_t>(WriteClock(room, time) - room)));
}

Text FormatDuration(const ClockTime& time) {
  char room[44];
  return Text::OfBytes(std::string_view(room, static_cast<size_t>(WriteDuration(room, time) - room)));
}

}  // namespace vlx
