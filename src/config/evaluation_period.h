// The quick ways to set the evaluation period: a whole month of the last
// twelve, or a whole year, and the hint that a changed period counts only
// after the usage log has been read again.
#pragma once

#include <cstdint>

#include "analysis/date_time.h"
#include "config/configuration.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace vlx {

struct EvaluationPeriod {
  CalendarDate Begin;
  CalendarDate End;
};

// The month that lies the given number of months before the current one
// (going back from January continues with December of the year before).
MonthYear MonthsBefore(MonthYear current, int months);

// Item i of the month menu: the month i - 1 months before the current one,
// from its first to its last day.
EvaluationPeriod MonthEvaluationPeriod(MonthYear current, int item);

// 1 January to 31 December of the year.
EvaluationPeriod YearEvaluationPeriod(uint16_t year);

// The menu of the twelve months up to lastMonth; a chosen month becomes
// the period. True when a month was chosen.
bool MonthEvaluation(Ui& ui, Configuration& config, MonthYear lastMonth);

// Asks for a year on the status line, starting with the current year; an
// accepted year other than 0 becomes the period. One or two digits name a
// year of the year window; a year outside the window moves the window.
// True when it did.
bool YearEvaluation(Ui& ui, Configuration& config, uint16_t currentYear);

// The message after the year window moved (plain ASCII, for the status
// line and stderr alike).
Text YearWindowMovedText(uint16_t windowBegin);

// The box that tells the user to read the log again ("Neu Einlesen"). It
// waits for nothing and stays until something draws over it.
void ShowSettingsChangedHint(Ui& ui);

}  // namespace vlx
