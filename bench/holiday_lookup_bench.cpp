// IsHoliday, asked for every call and transfer priced: the lookup in the
// sorted dates beside the holiday list, against a scan of the whole list,
// for the classic 80 entries, eleven generated years and a long list.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "domain/analysis/date_time.h"
#include "domain/holidays/holiday_file.h"
#include "domain/holidays/holiday_generation.h"

namespace {

// The generated holidays from 1990 on, `count` entries.
vlx::HolidayState GeneratedHolidays(int count) {
  vlx::HolidayState state;
  for (uint16_t year = 1990; static_cast<int>(state.HolidayList.size()) < count; ++year) {
    for (const vlx::Text& line : vlx::HolidayLines(year)) {
      if (static_cast<int>(state.HolidayList.size()) == count) break;
      state.HolidayList.Add(vlx::HolidayEntry{vlx::ParseDateLong(line.substr(0, 10)), line});
    }
  }
  return state;
}

// Every day of the years the list covers, one after the other.
std::vector<vlx::CalendarDate> DaysCovered(const vlx::HolidayState& state) {
  std::vector<vlx::CalendarDate> days;
  vlx::CalendarDate date{1, 1, 1990};
  while (date.Year <= state.HolidayList.back().Date.Year) {
    days.push_back(date);
    vlx::NextDay(date);
  }
  return days;
}

void BM_IsHoliday(benchmark::State& bench) {
  const vlx::HolidayState state = GeneratedHolidays(static_cast<int>(bench.range(0)));
  const std::vector<vlx::CalendarDate> days = DaysCovered(state);
  size_t i = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(vlx::IsHoliday(state, days[i]));
    if (++i == days.size()) i = 0;
  }
}

// The scan of every entry, for comparison.
void BM_ScanWholeList(benchmark::State& bench) {
  const vlx::HolidayState state = GeneratedHolidays(static_cast<int>(bench.range(0)));
  const std::vector<vlx::CalendarDate> days = DaysCovered(state);
  size_t i = 0;
  for (auto _ : bench) {
    bool found = false;
    for (const vlx::HolidayEntry& entry : state.HolidayList) {
      if (vlx::DatesEqual(entry.Date, days[i])) {
        found = true;
        break;
      }
    }
    benchmark::DoNotOptimize(found);
    if (++i == days.size()) i = 0;
  }
}

BENCHMARK(BM_IsHoliday)->Arg(80)->Arg(165)->Arg(2000);
BENCHMARK(BM_ScanWholeList)->Arg(80)->Arg(165)->Arg(2000);

}  // namespace
