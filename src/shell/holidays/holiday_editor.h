// The holiday menu of the menu bar and its actions: generating a year's
// holidays, adding single holidays, deleting them from the list, and
// deleting the whole holiday file. Every change goes to the list in memory
// and to the file at once, so the tariff sees it without a new reading.
#pragma once

#include <cstdint>

#include "domain/holidays/holiday_file.h"
#include "ui/menu.h"
#include "ui/ui.h"

namespace vlx {

// What the holiday menu works with, held by reference.
struct HolidayContext {
  Ui& Screen;
  HolidayState& Holidays;
  // The year proposed first for generation (the year of the system date).
  uint16_t CurrentYear;
};

// Runs the holiday menu below "Feiertage" and the one action chosen, and
// tells how the menu was left. The screen's WorkAreaChanged is set when an
// action has drawn the work area. While the holiday file is missing only
// "Automatisch" and "Hinzufügen" are offered. Each run is one visit: before
// its first change of the holiday file the old contents are kept in the
// backup beside it (VLXFEIER.FBK), and the status line names it.
MenuResult HolidayMenu(const HolidayContext& context);

// The actions below change the file only after the visit's backup has
// kept what it held before (see HolidayFileBackup).

// Adds holidays one after the other, each with a help text, until Esc.
void AddHolidays(Ui& ui, HolidayState& state, HolidayFileBackup& backup);
// Shows the list with a cursor; Enter deletes the holiday under it.
void DeleteHolidays(Ui& ui, HolidayState& state, HolidayFileBackup& backup);
// Deletes the holiday file without asking and empties the list.
void DeleteHolidayFile(Ui& ui, HolidayState& state, HolidayFileBackup& backup);

}  // namespace vlx
