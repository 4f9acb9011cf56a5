// The month and year evaluations of the configuration menu, and the hint
// that a changed setting counts only after the usage log has been read
// again.
#pragma once

#include <cstdint>

#include "domain/analysis/date_time.h"
#include "domain/config/configuration.h"
#include "ui/status_line.h"
#include "ui/ui.h"

namespace vlx {

// The menu of the twelve months up to lastMonth; a chosen month becomes
// the period. True when a month was chosen.
bool MonthEvaluation(Ui& ui, Configuration& config, MonthYear lastMonth);

// Asks for a year on the status line, starting with the current year; an
// accepted year other than 0 becomes the period (see SetEvaluationYear).
// True when it did.
bool YearEvaluation(Ui& ui, Configuration& config, uint16_t currentYear);

// The box that tells the user to read the log again ("Neu Einlesen"). It
// waits for nothing and stays until something draws over it.
void ShowSettingsChangedHint(Ui& ui);

}  // namespace vlx
