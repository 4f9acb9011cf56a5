// The dialog that generates the holidays of one year after the other into
// the holiday file.
#pragma once

#include <cstdint>

#include "domain/holidays/holiday_file.h"
#include "ui/ui.h"

namespace vlx {

// Asks for a year, generates its holidays (as a new file or appended),
// reloads the file and shows it, and asks for the next year, until the
// user leaves with Esc or an empty year. The backup is the visit's.
void HolidayGenerationDialog(Ui& ui, HolidayState& state, uint16_t currentYear, HolidayFileBackup& backup);

}  // namespace vlx
