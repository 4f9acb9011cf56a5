/*
 * Turns a duration into charge units in two steps: the date, hour and zone decide the tariff, then
 * the tariff and zone pick the interval that divides the time. The overloads taking a date settle
 * the tariff and pass it to those that expect it decided. Transfers use the same pricing, either
 * singly or through running sums the caller keeps for the call.
 */
#include "domain/analysis/tariff.h"

#include <cmath>

namespace vlx {
namespace {

constexpr double kMaxUnits = 2147483647.0;

// The end hour is outside: 8 to 18 covers the hours 8 to 17, and equal bounds cover none.
bool InWindow(int hour, int begin, int end) { return begin <= hour && hour < end; }

}  // namespace

bool IsWeekendOrHoliday(const HolidayState& holidays, const CalendarDate& date) {
  return IsWeekend(date) || IsHoliday(holidays, date);
}

bool WeekendOrHolidayMemo::operator()(const CalendarDate& date) {
  // known_ keeps the first question from matching the default date_ and getting an answer never
  // worked out.
  if (!known_ || !(date == date_)) {
    date_ = date;
    answer_ = IsWeekendOrHoliday(holidays_, date);
    known_ = true;
  }
  return answer_;
}

TariffKind TariffKindOf(const Configuration& config, const HolidayState& holidays, const CalendarDate& date,
                        int startHour, uint8_t zone) {
  return TariffKindOf(config, IsWeekendOrHoliday(holidays, date), startHour, zone);
}

TariffKind TariffKindOf(const Configuration& config, bool weekendOrHoliday, int startHour, uint8_t zone) {
  if (weekendOrHoliday) return TariffKind::WeekendOrHoliday;
  // Must come before the windows are read, as the zone is their index.
  if (zone > 9) return TariffKind::Night;
  const bool day = InWindow(startHour, config.DayTariff1Begin[zone], config.DayTariff1End[zone]) ||
                   InWindow(startHour, config.DayTariff2Begin[zone], config.DayTariff2End[zone]);
  return day ? TariffKind::Day : TariffKind::Night;
}

uint32_t ChargeUnits(const Configuration& config, const HolidayState& holidays, const CalendarDate& date,
                     const ClockTime& start, const ClockTime& duration, uint8_t zone) {
  if (zone >= kFreeZone || TimeToSeconds(duration) <= 0) return 0;
  return ChargeUnits(config, TariffKindOf(config, holidays, date, start.Hour, zone), duration, zone);
}

uint32_t ChargeUnits(const Configuration& config, TariffKind tariff, const ClockTime& duration, uint8_t zone) {
  if (zone >= kFreeZone) return 0;
  const int32_t seconds = TimeToSeconds(duration);
  if (seconds <= 0) return 0;
  const double interval = tariff == TariffKind::Day ? config.DayInterval[zone] : config.NightInterval[zone];
  // An interval that is not a positive number would divide by zero: such a
  // zone is charged like the free zone.
  if (!(interval > 0)) return 0;
  // At an interval of 90 seconds, 179 seconds cost 2 units and 180 cost 3: a full interval already
  // begins the next.
  const double units = std::floor(seconds / interval) + 1;
  // Capped before the cast, because converting a double too large for uint32_t is undefined.
  return units >= kMaxUnits ? static_cast<uint32_t>(kMaxUnits) : static_cast<uint32_t>(units);
}

uint32_t TransferUnits(const Configuration& config, const HolidayState& holidays, const CalendarDate& date,
                       const ClockTime& callStart, uint8_t zone, const ClockTime& transferTime, TransferSums& sums) {
  return TransferUnits(config, TariffKindOf(config, holidays, date, callStart.Hour, zone), zone, transferTime, sums);
}

uint32_t TransferUnits(const Configuration& config, TariffKind tariff, uint8_t zone, const ClockTime& transferTime,
                       TransferSums& sums) {
  if (!config.RealCostMethod) return ChargeUnits(config, tariff, transferTime, zone);
  // The difference of two running totals: at 60 seconds a unit, transfers of 50, 20 and 20 seconds
  // cost 1, 1 and 0 units, together the price of 90 seconds. The sums must therefore carry over
  // from one transfer to the next.
  sums.TransferBefore = sums.TransferAfter;
  AddTime(sums.TransferAfter, transferTime);
  const uint32_t after = ChargeUnits(config, tariff, sums.TransferAfter, zone);
  const uint32_t before = ChargeUnits(config, tariff, sums.TransferBefore, zone);
  // The units are unsigned, so a smaller later total would otherwise wrap to a huge number.
  return after >= before ? after - before : 0;
}

}  // namespace vlx
