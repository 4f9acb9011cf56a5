// Calendar dates, times of day and durations: day numbers, weekdays,
// validity, parsing and the texts in which dates and times are shown.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/text.h"

namespace vlx {

struct CalendarDate {
  uint8_t Day = 0;
  uint8_t Month = 0;
  uint16_t Year = 0;  // the full year (two digits only from ParseDateShort)
  bool operator==(const CalendarDate&) const = default;
};

// A time of day or a duration. As a duration or a total the hours may
// exceed 23; they are held in 32 bits so that years of calls around the
// clock do not wrap (totals stop where seconds leave 32 bits).
struct ClockTime {
  uint32_t Hour = 0;
  uint8_t Minute = 0;
  uint8_t Second = 0;
};

int32_t DayNumber(const CalendarDate& date);
CalendarDate DateOfDayNumber(int32_t dayNumber);
int WeekdayOf(const CalendarDate& date);  // 0 Sunday .. 6 Saturday
bool IsWeekend(const CalendarDate& date);
bool DatesEqual(const CalendarDate& a, const CalendarDate& b);
bool IsValidDate(const CalendarDate& date);
bool IsValidTime(const ClockTime& time);
int DaysInMonth(int month, int year);
void NextDay(CalendarDate& date);

CalendarDate ParseDateLong(TextView text);
CalendarDate ParseDateShort(TextView text);
ClockTime ParseDuration(TextView text);

Text FormatDateLong(const CalendarDate& date);
Text FormatDayNumber(int32_t dayNumber);
// The log date: month with a leading blank, day and the year modulo 100.
Text FormatLogDate(const CalendarDate& date);

// Two-digit years are read in a window of one hundred consecutive years,
// given by its first year: 1950 reads 50..99 as 1950..1999 and 00..49 as
// 2000..2049. Every reader of a two-digit year goes through WindowYear.
inline constexpr uint16_t kDefaultYearWindowBegin = 1950;

// The year of the window that ends in the given two digits (0..99).
uint16_t WindowYear(int twoDigitYear, uint16_t windowBegin);

// A year as the user types it, of so many digits: one or two name the
// year of the window that ends in them; more, and a year below 1, stand
// as typed.
int32_t TypedYear(int32_t year, size_t digits, uint16_t windowBegin);

bool InYearWindow(int year, uint16_t windowBegin);

// The first year of the window moved as little as possible to hold the
// year; the window itself when it already does.
uint16_t WindowHolding(int year, uint16_t windowBegin);

// The period that covers the window: 1 January of its first year to
// 31 December of its last.
CalendarDate WindowPeriodBegin(uint16_t windowBegin);
CalendarDate WindowPeriodEnd(uint16_t windowBegin);

int32_t TimeToSeconds(const ClockTime& time);
ClockTime TimeDifference(const ClockTime& start, const ClockTime& end);
void AddTime(ClockTime& total, const ClockTime& add);
// HH:MM:SS, each part in two places with a leading "0" (more where it
// has more digits).
Text FormatClock(const ClockTime& time);
// A duration: the hours and minutes only where there are any, right-
// aligned in 9 places.
Text FormatDuration(const ClockTime& time);
// The same written at out (44 places at most): the end.
char* WriteClock(char* out, const ClockTime& time);
char* WriteDuration(char* out, const ClockTime& time);

}  // namespace vlx
