// The quick ways to set the evaluation period: a whole month counted back
// from the last one of the log, or a whole year; and the message after the
// year window has moved to hold a year.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/text.h"
#include "domain/analysis/date_time.h"
#include "domain/config/configuration.h"

namespace vlx {

struct EvaluationPeriod {
  CalendarDate Begin;
  CalendarDate End;
};

// The whole month that lies monthsBack months before month/year (going
// back from January continues with December of the year before), from its
// first to its last day.
EvaluationPeriod MonthEvaluationPeriod(int month, int year, int monthsBack);

// The period becomes the configuration's.
void SetEvaluationPeriod(Configuration& config, const EvaluationPeriod& period);

// The whole year typed (a number other than 0, of `digits` digits) becomes
// the period. One or two digits name a year of the year window; a longer
// year is taken as written and moves the window when it lies outside it.
void SetEvaluationYear(Configuration& config, int32_t year, size_t digits);

// The message after the year window moved (plain ASCII, for the status
// line and stderr alike).
Text YearWindowMovedText(uint16_t windowBegin);

}  // namespace vlx
