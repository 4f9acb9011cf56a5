// Prices connections and file transfers in charge units: the interval of a
// unit depends on the tariff zone and on day or night tariff; Saturdays,
// Sundays and holidays are night tariff all day; zone 9 is free.
#pragma once

#include <cstdint>

#include "domain/analysis/current_call.h"
#include "domain/analysis/date_time.h"
#include "domain/analysis/tables.h"
#include "domain/config/configuration.h"
#include "domain/holidays/holiday_file.h"

namespace vlx {

constexpr uint8_t kFreeZone = 9;

// The tariff of a connection of the zone starting at that date and hour:
// Saturdays, Sundays and holidays whatever the hour, otherwise the day
// tariff inside one of the zone's two windows, the night tariff outside
// them (and for a zone above 9, which has none).
TariffKind TariffKindOf(const Configuration& config, const HolidayState& holidays, const CalendarDate& date,
                        int startHour, uint8_t zone);
// The same for a day already known to be a Saturday, Sunday or holiday or
// not.
TariffKind TariffKindOf(const Configuration& config, bool weekendOrHoliday, int startHour, uint8_t zone);

// True for a Saturday, a Sunday and a holiday: night tariff all day.
bool IsWeekendOrHoliday(const HolidayState& holidays, const CalendarDate& date);

// IsWeekendOrHoliday for a run of dates in which the same date comes again
// and again (the calls of a log): the answer for the last date asked about
// is kept. The holidays must not change while it is in use.
class WeekendOrHolidayMemo {
 public:
  explicit WeekendOrHolidayMemo(const HolidayState& holidays) : holidays_(holidays) {}
  bool operator()(const CalendarDate& date);

 private:
  const HolidayState& holidays_;
  bool known_ = false;
  CalendarDate date_;
  bool answer_ = false;
};

// Units of a connection: one at its start and one more for each interval
// begun after it. Zone 9, a zero duration and a zone whose interval is not
// above 0 cost nothing.
uint32_t ChargeUnits(const Configuration& config, const HolidayState& holidays, const CalendarDate& date,
                     const ClockTime& start, const ClockTime& duration, uint8_t zone);
// The same with the tariff already decided.
uint32_t ChargeUnits(const Configuration& config, TariffKind tariff, const ClockTime& duration, uint8_t zone);

// Units attributed to a transfer of the given time within a call: priced on
// its own ("normal"), or as the units its time adds to the call's transfers
// so far ("reell").
uint32_t TransferUnits(const Configuration& config, const HolidayState& holidays, const CalendarDate& date,
                       const ClockTime& callStart, uint8_t zone, const ClockTime& transferTime, TransferSums& sums);
// The same with the tariff of the call already decided.
uint32_t TransferUnits(const Configuration& config, TariffKind tariff, uint8_t zone, const ClockTime& transferTime,
                       TransferSums& sums);

}  // namespace vlx
