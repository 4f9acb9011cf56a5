// The public holidays of a year, computed and written to the holiday file,
// the dialog that generates them year after year, and the display of the
// holiday list in pages of four columns of twenty entries.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/date_time.h"
#include "base/safe_file.h"
#include "base/text.h"
#include "holidays/holiday_file.h"
#include "ui/ui.h"

namespace vlx {

// The years whose holidays the dialog generates: the Gregorian calendar
// from its first whole year, up to the last year the date utilities know.
constexpr uint16_t kFirstHolidayYear = 1583;
constexpr uint16_t kLastHolidayYear = 2199;

// The Gregorian paschal full moon of the year (21 March to 18 April).
CalendarDate PaschalFullMoon(uint16_t year);
// The Sunday after the paschal full moon (a week later when the full moon
// falls on a Sunday itself).
CalendarDate EasterSunday(uint16_t year);

// The lines written for the year, one per holiday in the order of the
// holiday table: "DD.MM.YYYY ; Name".
std::vector<Text> HolidayLines(uint16_t year);

// Makes the lines the whole contents of the holiday file: an existing file
// is rewritten safely (owner, mode and links kept), a missing one created,
// completely or not at all. Done, or why not.
FileStatus WriteHolidayFile(const Text& fileName, const std::vector<Text>& lines);

// Appends the lines to the holiday file (created when missing); a file that
// is no regular file or is read-only is left alone.
FileStatus AppendHolidayLines(const Text& fileName, const std::vector<Text>& lines);

// Writes the year's holidays to the holiday file, appended to it or as a
// new file that replaces the old one, and clears HolidayFileMissing once
// written. Done, or why the file is unchanged.
FileStatus GenerateHolidays(HolidayState& state, uint16_t year, bool append);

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

// Asks for a year, generates its holidays (as a new file or appended),
// reloads the file and shows it, and asks for the next year, until the
// user leaves with Esc or an empty year. The backup is the visit's.
void HolidayGenerationDialog(Ui& ui, HolidayState& state, uint16_t currentYear, HolidayFileBackup& backup);

}  // namespace vlx
