// What the holiday dialogs share on the screen: the holiday list in pages
// of four columns of twenty entries, and the word on the status line that
// a visit has kept the holiday file in its backup.
#pragma once

#include "base/safe_file.h"
#include "domain/holidays/holiday_file.h"
#include "ui/ui.h"

namespace vlx {

// Before a change of the holiday file: the first change of a visit of the
// holiday menu keeps the file in its backup, and the status line names the
// backup ("Sicherungskopie der Feiertagsdatei: VLXFEIER.FBK", posted, so
// the menu bar shows it again after the holiday menu). Done when the
// change may go ahead, else why the file must stay as it is.
FileStatus KeepHolidayBackup(Ui& ui, HolidayFileBackup& backup);

// The holiday list on the screen: pages of four columns of twenty cells.
// The classic list is the one page of its 80 entries; a longer list has
// as many pages as its entries fill.
constexpr int kHolidaysPerColumn = 20;
constexpr int kHolidaysPerPage = 80;
int HolidayPageCount(const HolidayState& state);
// The page (from 1) that shows the entry (from 1).
int HolidayPageOf(int entry);

// Draws a page of the holiday list in the work area, and "Seite 2/3" in
// its lower frame when there is more than one; highlight is the entry
// number (from 1) under the cursor, or 0 for none.
void ShowHolidayPage(Ui& ui, const HolidayState& state, int page, int highlight);
// Draws the page of the highlighted entry, the first page for none.
void ShowHolidayList(Ui& ui, const HolidayState& state, int highlight);
// Draws the one cell of the entry on its page, highlighted or plain.
void ShowHolidayCell(Ui& ui, const HolidayState& state, int entry, bool highlighted);

}  // namespace vlx
