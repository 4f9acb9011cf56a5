#include "domain/config/evaluation_period.h"

namespace vlx {

EvaluationPeriod MonthEvaluationPeriod(int month, int year, int monthsBack) {
  // Months counted from January of year 0, so that the step back crosses
  // the turn of the year by itself.
  const int serial = year * 12 + (month - 1) - monthsBack;
  const auto m = static_cast<uint8_t>(serial % 12 + 1);
  const auto y = static_cast<uint16_t>(serial / 12);
  return EvaluationPeriod{CalendarDate{1, m, y}, CalendarDate{static_cast<uint8_t>(DaysInMonth(m, y)), m, y}};
}

namespace {

// 1 January to 31 December of the year.
EvaluationPeriod YearEvaluationPeriod(uint16_t year) {
  return EvaluationPeriod{CalendarDate{1, 1, year}, CalendarDate{31, 12, year}};
}

}  // namespace

void SetEvaluationPeriod(Configuration& config, const EvaluationPeriod& period) {
  config.PeriodBegin = period.Begin;
  config.PeriodEnd = period.End;
}

void SetEvaluationYear(Configuration& config, int32_t year, size_t digits) {
  // One or two digits are a year of the window, as in the log; a year
  // written whole moves the window to hold it.
  if (digits > 2 && year > 0 && year <= 0xFFFF) config.YearWindowBegin = WindowHolding(year, config.YearWindowBegin);
  year = TypedYear(year, digits, config.YearWindowBegin);
  // A year typed with a minus sign wraps as the 16-bit year of a date
  // does; such a period simply holds no call.
  SetEvaluationPeriod(config, YearEvaluationPeriod(static_cast<uint16_t>(year)));
}

Text YearWindowMovedText(uint16_t windowBegin) {
  return "Zweistellige Jahreszahlen jetzt im Fenster "_cp + DecimalText(windowBegin) + " bis "_cp +
         DecimalText(windowBegin + 99) + "."_cp;
}

}  // namespace vlx
