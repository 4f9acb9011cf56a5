/*
 * Draws the holiday list as a framed page of cells, and says on the status line when a change has
 * just made the backup. ShowHolidayList finds the page of an entry, ShowHolidayPage limits the
 * page number and draws frame and cells, and ShowHolidayCell works out place, width and colours.
 * Entries and pages count from 1, the index into the list from 0.
 */
#include "shell/holidays/holiday_screen.h"

#include <algorithm>

#include "base/cp437.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {

FileStatus KeepHolidayBackup(Ui& ui, HolidayFileBackup& backup) {
  // Made is asked before and after BeforeChange, so the message comes with the change that made
  // the backup and not with later ones.
  const bool madeBefore = backup.Made();
  const FileStatus status = backup.BeforeChange();
  if (status == FileStatus::Done && backup.Made() && !madeBefore) {
    const Text said = "Sicherungskopie der Feiertagsdatei: "_cp;
    const size_t room = static_cast<size_t>(kScreenColumns - 2) - said.size();
    PostStatusMessage(ui, said + NameEndWithin(backup.Name(), room));
  }
  return status;
}

int HolidayPageCount(const HolidayState& state) {
  if (state.Classic) return 1;
  const int entries = static_cast<int>(state.HolidayList.size());
  // Rounds up: 81 entries give (81 + 79) / 80 = 2 pages. An empty list still has one page, so the
  // clamp in ShowHolidayPage has a valid range.
  return std::max(1, (entries + kHolidaysPerPage - 1) / kHolidaysPerPage);
}

int HolidayPageOf(int entry) { return entry < 1 ? 1 : (entry - 1) / kHolidaysPerPage + 1; }

void ShowHolidayCell(Ui& ui, const HolidayState& state, int entry, bool highlighted) {
  if (entry < 1 || entry > HolidayPageCount(state) * kHolidaysPerPage) return;
  // Entry 45 has place 44, so its column is 44 / 20 * 20 + 2 = 42 and its row 44 % 20 + 3 = 7.
  const int place = (entry - 1) % kHolidaysPerPage;
  const int column = place / kHolidaysPerColumn * 20 + 2;
  const int row = place % kHolidaysPerColumn + 3;
  // The fourth column ends one cell earlier, before the frame.
  const size_t width = place < 3 * kHolidaysPerColumn ? 19 : 18;
  const size_t index = static_cast<size_t>(entry - 1);
  // A cell past the end of the list is written as blanks, which wipes what stood there.
  const Text text = index < state.HolidayList.size() ? CutText(state.HolidayList[index].Text, width) : Text();
  const Text cell = PadRight(text, width);
  const ColourScheme& colours = ui.Colours;
  if (highlighted) {
    WriteAt(ui.Screen, column, row, colours.MenuBarText, colours.MenuBarBack, cell);
  } else {
    WriteAt(ui.Screen, column, row, colours.OutputColour1, colours.OutputBack, cell);
  }
}

void ShowHolidayPage(Ui& ui, const HolidayState& state, int page, int highlight) {
  const ColourScheme& colours = ui.Colours;
  DrawWorkAreaFrame(ui.Screen, colours.OutputNormal, colours.OutputBack);
  for (int column : {21, 41, 61}) {
    DrawVLine(ui.Screen, column, 3, 22, colours.OutputNormal, colours.OutputBack, LineStyle::Single);
  }
  const int pages = HolidayPageCount(state);
  page = std::clamp(page, 1, pages);
  const int first = (page - 1) * kHolidaysPerPage + 1;
  for (int entry = first; entry < first + kHolidaysPerPage; ++entry) {
    ShowHolidayCell(ui, state, entry, entry == highlight);
  }
  if (pages > 1) {
    // In the lower frame, at its right end.
    const Text shown = " Seite "_cp + DecimalText(page) + "/"_cp + DecimalText(pages) + " "_cp;
    WriteAt(ui.Screen, kScreenColumns - 1 - static_cast<int>(shown.size()), 23, colours.OutputNormal,
            colours.OutputBack, shown);
  }
}

void ShowHolidayList(Ui& ui, const HolidayState& state, int highlight) {
  ShowHolidayPage(ui, state, HolidayPageOf(highlight), highlight);
}

}  // namespace vlx
