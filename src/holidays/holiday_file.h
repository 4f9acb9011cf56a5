// The holiday file and the list of public holidays loaded from it.
// One holiday a line, the date as DD.MM.YYYY in columns 1-10 and free
// text after it; the list answers whether a date is a holiday.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "analysis/date_time.h"
#include "base/text.h"

namespace vlx {

constexpr int kMaxHolidays = 80;
constexpr size_t kHolidayTextLength = 38;
constexpr int kMaxHolidayYears = 5;

struct HolidayEntry {
  CalendarDate Date;   // 0.0.0 marks an empty entry
  std::string Text;    // the line as read, at most 38 characters
};

struct HolidayState {
  Text HolidayFileName = "VLXFEIER.CFG";
  // Used entries stand at the front without gaps; the rest are empty.
  std::array<HolidayEntry, kMaxHolidays> HolidayList{};
  // The years met while loading, in the order first met; 0 = empty slot.
  std::array<uint16_t, kMaxHolidayYears> HolidayYears{};
  bool HolidayFileMissing = false;
  Text HolidayStatusText;
};

// Empties the list, loads the holiday file and returns a one-line
// description of what was loaded (empty when the file cannot be opened).
Text LoadHolidayFile(HolidayState& state);

// True when one of the loaded entries has exactly this date.
bool IsHoliday(const HolidayState& state, const CalendarDate& date);

}  // namespace vlx
