#include "shell/holidays/holiday_editor.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "base/file_names.h"
#include "base/safe_file.h"
#include "base/text_file.h"
#include "domain/holidays/holiday_file_changes.h"
#include "platform/input_parser.h"
#include "shell/holidays/holiday_generation_dialog.h"
#include "shell/holidays/holiday_screen.h"
#include "ui/input.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

constexpr int kHolidayMenuColumn = 30;
constexpr int kDateFieldColumn = 14;
constexpr int kHelpFieldColumn = 38;
constexpr size_t kHelpTextWidth = 27;

// True when the cell of the entry number (from 1) holds an entry.
bool IsUsed(const HolidayState& state, int entry) {
  return entry >= 1 && static_cast<size_t>(entry) <= state.HolidayList.size();
}

// Today's date in the long form the holiday file holds.
Text TodayText(Platform& machine) {
  const LocalDateTime now = machine.Now();
  return FormatDateLong(CalendarDate{now.Day, now.Month, now.Year});
}

const HolidayEntry& EntryAt(const HolidayState& state, int entry) {
  return state.HolidayList[static_cast<size_t>(entry - 1)];
}

// Keeps the status line as it is until a key or a mouse button.
void KeepStatusUntilKey(Ui& ui) {
  uint8_t key = 0;
  if (WaitForKeyOrMouse(ui, [&] { return MouseKey(ui, key); })) ReadKeyPress(ui);
}

void ShowAddFields(Ui& ui, const Text& date, const Text& help) {
  const ColourScheme& colours = ui.Colours;
  WriteAt(ui.Screen, kDateFieldColumn, kStatusRow, colours.StatusFore, colours.StatusBack, date);
  WriteAt(ui.Screen, kHelpFieldColumn, kStatusRow, colours.StatusFore, colours.StatusBack,
          PadRight(CutText(help, kHelpTextWidth), kHelpTextWidth));
}

// The date and the help text of one holiday, edited field after field.
// False when the user leaves with Esc.
bool EditNewHoliday(Ui& ui, Text& date, Text& help) {
  int field = 1;
  while (field <= 2) {
    EditResult result = kEditCancelled;
    if (field == 1) {
      EditDate(ui, kDateFieldColumn, kStatusRow, date, result);
    } else {
      EditText(ui, kHelpFieldColumn, kStatusRow, static_cast<int>(kHelpTextWidth), help, result, false);
    }
    ShowAddFields(ui, date, help);
    if (result == kEditCancelled) return false;
    field = std::max(1, field + result);
  }
  return true;
}

// Removes the line of a deleted entry from the holiday file, once the
// visit's backup has kept the file. A file that no longer holds the entry
// stays as it is.
FileStatus RemoveEntryLine(Ui& ui, const HolidayState& state, HolidayFileBackup& backup, int entry,
                           const Text& entryText) {
  const int64_t found = FindHolidayLine(state.HolidayFileName, state.YearWindowBegin, entry, entryText);
  if (found < 0) return FileStatus::Done;
  const FileStatus kept = KeepHolidayBackup(ui, backup);
  if (kept != FileStatus::Done) return kept;
  return RemoveHolidayLine(state.HolidayFileName, state.YearWindowBegin, found, entryText);
}

// Deletes the entry, closes the gap and removes its line from the file.
void DeleteEntry(Ui& ui, HolidayState& state, HolidayFileBackup& backup, int entry) {
  const Text deletedText = EntryAt(state, entry).Text;
  const FileStatus status = RemoveEntryLine(ui, state, backup, entry, deletedText);
  if (status != FileStatus::Done) {
    PostStatusMessage(ui, FileStatusText(status, "Feiertagsdatei"));
    return;
  }
  state.HolidayList.Erase(static_cast<size_t>(entry - 1));
  ShowStatus(ui, "Feiertag : "_cp + deletedText + " wurde gelöscht"_cp);
}

// The next key of the list; mouse movement arrives as the cursor keys, the
// left button as Enter and the right one as Esc.
KeyPress NextListKey(Ui& ui) {
  uint8_t mouseKey = 0;
  if (WaitForKeyOrMouse(ui, [&] { return MouseMoveKey(ui, mouseKey); })) return ReadKeyPress(ui);
  return KeyPress{mouseKey, mouseKey != kKeyEnter && mouseKey != kKeyEsc};
}

// The cursor after a cursor key, among the cells of all pages: the
// columns of the pages follow one another, so that Down from the last cell
// of a page and Right from its last column go on to the next page, and the
// last cell and column wrap around to the first. PgDn and PgUp go to the
// same cell of the next or the previous page.
int MovedCursor(int cursor, uint8_t extendedKey, int cells) {
  switch (extendedKey) {
    case ext::Up:
      return cursor == 1 ? cells : cursor - 1;
    case ext::Down:
      return cursor == cells ? 1 : cursor + 1;
    case ext::Left:
      return cursor - kHolidaysPerColumn > 0 ? cursor - kHolidaysPerColumn : cursor + cells - kHolidaysPerColumn;
    case ext::Right:
      return cursor + kHolidaysPerColumn <= cells ? cursor + kHolidaysPerColumn : cursor - cells + kHolidaysPerColumn;
    case ext::PgDn:
      return cursor + kHolidaysPerPage <= cells ? cursor + kHolidaysPerPage : cursor;
    case ext::PgUp:
      return cursor - kHolidaysPerPage > 0 ? cursor - kHolidaysPerPage : cursor;
    default:
      return cursor;
  }
}

int CellCount(const HolidayState& state) { return HolidayPageCount(state) * kHolidaysPerPage; }

}  // namespace

void AddHolidays(Ui& ui, HolidayState& state, HolidayFileBackup& backup) {
  for (;;) {
    // The last page, where the new holiday comes.
    ShowHolidayPage(ui, state, HolidayPageCount(state), 0);
    if (state.Classic && state.HolidayList.size() >= static_cast<size_t>(kMaxHolidays)) {
      ShowStatus(ui, "Die maximale Anzahl von Einträgen ist erreicht"_cp);
      KeepStatusUntilKey(ui);
      return;
    }
    ShowStatus(ui, "Feiertag =             Hilfstext = "_cp);
    Text date = TodayText(ui.Machine);
    Text help;
    ShowAddFields(ui, date, help);
    if (!EditNewHoliday(ui, date, help)) return;

    const CalendarDate parsed = ParseDateLong(date);
    if (!IsHolidayDate(parsed)) {
      ShowStatus(ui, "Dies ist kein gültiges Datum"_cp);
      KeepStatusUntilKey(ui);
      return;
    }
    FileStatus status = KeepHolidayBackup(ui, backup);
    if (status == FileStatus::Done) status = AddHoliday(state, parsed, date, help);
    if (status != FileStatus::Done) {
      PostStatusMessage(ui, FileStatusText(status, "Feiertagsdatei"));
      return;
    }
  }
}

void DeleteHolidays(Ui& ui, HolidayState& state, HolidayFileBackup& backup) {
  ShowStatus(ui, "Bewegen mit <CURSOR>, Löschen mit <ENTER>, Verlassen mit <ESC>"_cp);
  int cursor = 1;
  ShowHolidayList(ui, state, cursor);
  for (;;) {
    const KeyPress key = NextListKey(ui);
    if (key.Extended) {
      const int moved = MovedCursor(cursor, key.Code, CellCount(state));
      if (moved == cursor) continue;
      if (HolidayPageOf(moved) != HolidayPageOf(cursor)) {
        ShowHolidayList(ui, state, moved);
      } else {
        ShowHolidayCell(ui, state, cursor, false);
        ShowHolidayCell(ui, state, moved, true);
      }
      cursor = moved;
    } else if (key.Code == kKeyEnter) {
      // An empty cell holds nothing to delete.
      if (!IsUsed(state, cursor)) continue;
      DeleteEntry(ui, state, backup, cursor);
      // A page emptied by the deletion goes; the cursor stays on the last cell.
      cursor = std::min(cursor, CellCount(state));
      ShowHolidayList(ui, state, cursor);
    } else if (key.Code == kKeyEsc) {
      ShowHolidayList(ui, state, 0);
      return;
    }
  }
}

void DeleteHolidayFile(Ui& ui, HolidayState& state, HolidayFileBackup& backup) {
  // A file that may not be written is not removed either.
  FileStatus status = CheckAppendable(state.HolidayFileName);
  if (status == FileStatus::Done) status = KeepHolidayBackup(ui, backup);
  if (status == FileStatus::Done && !EraseFile(state.HolidayFileName) && errno != ENOENT) {
    status = FileStatus::Failed;
  }
  if (status != FileStatus::Done) {
    PostStatusMessage(ui, FileStatusText(status, "Feiertagsdatei"));
    return;
  }
  ShowStatus(ui, "Feiertagsdatei "_cp + ShownFileName(state.HolidayFileName) + " wurde gelöscht"_cp);
  state.HolidayFileMissing = true;
  state.HolidayList.Clear();
  ShowHolidayList(ui, state, 0);
  KeepStatusUntilKey(ui);
}

MenuResult HolidayMenu(const HolidayContext& context) {
  Ui& ui = context.Screen;
  HolidayState& state = context.Holidays;
  MenuDescriptor menu = PullDownMenu(kHolidayMenuColumn);
  menu.Add("Automatisch"_cp, "Feiertage für ein Jahr automatisch erzeugen"_cp);
  menu.Add("Hinzufügen"_cp, "einen Feiertag hinzufügen"_cp);
  if (!state.HolidayFileMissing) {
    menu.Add("Löschen"_cp, "einen Feiertag löschen"_cp);
    menu.Add("Datei Löschen"_cp, "die komplette Feiertagsdatei löschen"_cp);
  }
  const MenuResult result = RunMenu(ui, menu);
  // One backup for the visit, taken before its first change of the file.
  HolidayFileBackup backup(state.HolidayFileName);
  switch (result.ChosenItem()) {
    case 1:
      HolidayGenerationDialog(ui, state, context.CurrentYear, backup);
      break;
    case 2:
      AddHolidays(ui, state, backup);
      break;
    case 3:
      DeleteHolidays(ui, state, backup);
      break;
    case 4:
      DeleteHolidayFile(ui, state, backup);
      break;
    default:
      break;
  }
  ui.WorkAreaChanged = result.Exit == MenuExit::Chosen;
  ClearStatus(ui);
  return result;
}

}  // namespace vlx
