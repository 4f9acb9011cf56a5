/*
 * Turns a year into dated holiday lines, writes them to the holiday file and draws the loaded
 * list. Dates are computed as day numbers from a rule table, with Easter worked out once per year.
 * The dialog runs in passes: load the file, show it, ask for a year, have the backup kept, write.
 * The next pass begins by loading the file again, so the list on the screen comes from the file
 * and not from the lines just computed. HolidayState carries the file name and the list between
 * these steps.
 */
#include "holidays/holiday_generation.h"

#include <algorithm>
#include <string_view>

#include "base/cp437.h"
#include "base/file_names.h"
#include "base/text_file.h"
#include "ui/input.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// In the numbering of WeekdayOf, which EasterSunday needs to give 0 for Sunday.
constexpr int kWednesday = 3;

enum class DateRule : uint8_t {
  Fixed,       // Day of Month
  Easter,      // Day days after Easter Sunday
  Repentance,  // the first Wednesday from 16 November on
};

// The rule decides how the numbers are read: Day is a day of the month for Fixed, an offset that
// may be negative for Easter, and unused for Repentance. Month counts for Fixed only.
struct HolidayRow {
  // Follows the date directly, so it brings its own blank and semicolon.
  std::string_view Suffix;
  DateRule Rule;
  int Day;
  int Month;
  // Both bounds are inclusive, so 1990 gets the 17 June row as well as the 3 October row.
  uint16_t FirstYear;
  uint16_t LastYear;
};

// The largest uint16_t, so no year lies beyond it as a LastYear.
constexpr uint16_t kAlways = 0xFFFF;

// The holidays in the order they are written, which is not the calendar's.
constexpr HolidayRow kHolidayTable[] = {
    {" ; Neujahr"_cp, DateRule::Fixed, 1, 1, 0, kAlways},
    {" ; Hl. Dreikönige"_cp, DateRule::Fixed, 6, 1, 0, kAlways},
    {" ; Karfreitag"_cp, DateRule::Easter, -2, 0, 0, kAlways},
    {" ; Ostermontag"_cp, DateRule::Easter, 1, 0, 0, kAlways},
    {" ; 1.Mai"_cp, DateRule::Fixed, 1, 5, 0, kAlways},
    {" ; Christi Himmelfahrt"_cp, DateRule::Easter, 39, 0, 0, kAlways},
    {" ; Pfingstmontag"_cp, DateRule::Easter, 50, 0, 0, kAlways},
    {" ; Fronleichnam"_cp, DateRule::Easter, 60, 0, 0, kAlways},
    {" ; 17.Juni (bis 1990)"_cp, DateRule::Fixed, 17, 6, 0, 1990},
    {" ; 3.Oktober (ab 1990)"_cp, DateRule::Fixed, 3, 10, 1990, kAlways},
    {" ; Allerheiligen"_cp, DateRule::Fixed, 1, 11, 0, kAlways},
    {" ; Buß- und Bettag"_cp, DateRule::Repentance, 0, 0, 0, kAlways},
    {" ; Heiligabend"_cp, DateRule::Fixed, 24, 12, 0, kAlways},
    {" ; 1. Weihnachtsfeiertag"_cp, DateRule::Fixed, 25, 12, 0, kAlways},
    {" ; 2. Weihnachtsfeiertag"_cp, DateRule::Fixed, 26, 12, 0, kAlways},
    {" ; Silvester"_cp, DateRule::Fixed, 31, 12, 0, kAlways},
};

// The casts cut to eight bits without a check; callers pass a real day and month.
CalendarDate DateOf(int day, int month, uint16_t year) {
  return CalendarDate{static_cast<uint8_t>(day), static_cast<uint8_t>(month), year};
}

// Working in day numbers lets an offset cross a month end by itself. With Easter on 31 March 2024,
// offset -2 gives 29 March and 39 gives 9 May.
int32_t RowDayNumber(const HolidayRow& row, uint16_t year, int32_t easter) {
  switch (row.Rule) {
    case DateRule::Easter:
      return easter + row.Day;
    case DateRule::Repentance: {
      const CalendarDate first = DateOf(16, 11, year);
      // Adding 7 keeps the remainder from going negative when the 16th falls after Wednesday. In
      // 2024 it is a Saturday: (3 - 6 + 7) % 7 = 4, giving 20 November. The result lies between 16
      // and 22 November.
      return DayNumber(first) + (kWednesday - WeekdayOf(first) + 7) % 7;
    }
    case DateRule::Fixed:
      break;
  }
  return DayNumber(DateOf(row.Day, row.Month, year));
}

// Writes the text in the box under the list, cut so that it stays inside.
void WriteInBox(Ui& ui, int row, uint8_t fore, std::string_view text) {
  WriteAt(ui.Screen, 3, row, fore, ui.Colours.MenuBack, CutText(text, 77));
}

// Pass 1 reports whether the file was found; later passes report what the pass before wrote, so
// lastYear and appended matter only from pass 2 on. The page is drawn first because the box covers
// its lower rows.
void ShowGenerationBox(Ui& ui, const HolidayState& state, const Text& loadText, int pass, bool fileFound,
                       uint16_t lastYear, bool appended) {
  const ColourScheme& colours = ui.Colours;
  // The last page, where appended years come.
  ShowHolidayPage(ui, state, HolidayPageCount(state), 0);
  DrawFrame(ui.Screen, 1, 18, kScreenColumns, 23, colours.OutputNormal, colours.MenuBack, LineStyle::Single,
            LineStyle::Single);
  ClearStatus(ui);
  const Text name = ShownFileName(state.HolidayFileName);
  if (pass == 1) {
    const Text found = fileFound ? Text(" wurde gefunden :"_cp) : " wurde nicht gefunden."_cp;
    WriteInBox(ui, 19, colours.OutputNormal, "Feiertagsdatei "_cp + name + found);
  } else {
    const Text how = appended ? " wurden an die Datei "_cp + name + " angehängt."_cp
                              : " wurden in der Datei "_cp + name + " neu erzeugt."_cp;
    WriteInBox(ui, 19, colours.OutputColour1, "Die Feiertage des Jahres "_cp + DecimalText(lastYear) + how);
  }
  WriteInBox(ui, 20, colours.OutputColour1, loadText);
  WriteInBox(ui, 21, colours.OutputNormal, "Bitte geben Sie das Jahr an, für welches die Feiertagsdatei "_cp + name);
  WriteInBox(ui, 22, colours.OutputNormal, "erzeugt werden soll. Verlassen Sie die Erzeugung mit <ESC>."_cp);
}

// Asks for the year on the status line. False when the user leaves: Esc,
// an empty field, a text that is no number, or 0. A year outside the
// calendar range is refused with a message and asked for again.
// One or two digits name a year of the year window.
bool AskForYear(Ui& ui, uint16_t proposed, uint16_t yearWindow, uint16_t& year) {
  // Set once before the loop, so after a refusal the field offers the refused entry again for
  // correction.
  Text text = DecimalText(proposed);
  for (;;) {
    ShowStatus(ui, "Jahr = ");
    EditResult result = kEditCancelled;
    EditText(ui, 10, kStatusRow, 4, text, result, true);
    int32_t value = 0;
    if (result != kEditAccepted || !ParseInteger(text, value) || value == 0) return false;
    // The length of the typed text decides, not the value: "24" goes through the window, while
    // "0024" stays 24 and is refused. Negative numbers skip the window and fail the range check.
    if (value > 0 && TrimBlanks(text).size() <= 2) value = WindowYear(value, yearWindow);
    if (value >= kFirstHolidayYear && value <= kLastHolidayYear) {
      year = static_cast<uint16_t>(value);
      return true;
    }
    ShowMessageUntilKey(ui, "Das Jahr muss zwischen "_cp + DecimalText(kFirstHolidayYear) + " und "_cp +
                                DecimalText(kLastHolidayYear) + " liegen."_cp);
  }
}

enum class WriteChoice { NewFile, Append, Leave };

// Any result other than the two items counts as leaving, so a cancelled menu writes nothing.
WriteChoice AskNewOrAppend(Ui& ui) {
  MenuDescriptor menu = StatusLineChoice(1).AcrossFullWidth().StayOnScreen();
  menu.Add("Neue Datei erzeugen"_cp).Add("An bestehende Datei anhängen"_cp);
  switch (RunMenu(ui, menu).ChosenItem()) {
    case 1:
      return WriteChoice::NewFile;
    case 2:
      return WriteChoice::Append;
    default:
      return WriteChoice::Leave;
  }
}

}  // namespace

// For 2024, golden is 10 and century 20: (190 + 15 + 20 - 5 - 6) % 30 = 4, so the full moon is 25
// March. The divisions must stay integer divisions, as each drops its fraction on purpose.
CalendarDate PaschalFullMoon(uint16_t year) {
  const int golden = year % 19;
  const int century = year / 100;
  // The epact after the solar and lunar corrections of the century, as the
  // number of days from 21 March to the full moon.
  int days = (19 * golden + 15 + century - century / 4 - (8 * century + 13) / 25) % 30;
  // Keeps the offset at 28 or less, so 18 April is the latest date. 1981 gives 29 and becomes 28;
  // 1954 gives 28 with golden 16 and becomes 27, which keeps it apart from a year of the same
  // cycle already on 28.
  if (days == 29 || (days == 28 && golden > 10)) --days;
  return DateOfDayNumber(DayNumber(DateOf(21, 3, year)) + days);
}

// Steps back to the Sunday on or before the full moon, then a week ahead, so the result is 1 to 7
// days after it. In 2024 the full moon is Monday 25 March: 25 - 1 + 7 = 31 March.
CalendarDate EasterSunday(uint16_t year) {
  const CalendarDate fullMoon = PaschalFullMoon(year);
  return DateOfDayNumber(DayNumber(fullMoon) - WeekdayOf(fullMoon) + 7);
}

// Gives 15 lines for a year, and 16 for 1990, when both rows bounded by that year apply. The date
// must stand first in the line, since LoadHolidayFile reads it from there.
std::vector<Text> HolidayLines(uint16_t year) {
  const int32_t easter = DayNumber(EasterSunday(year));
  std::vector<Text> lines;
  for (const HolidayRow& row : kHolidayTable) {
    if (year < row.FirstYear || year > row.LastYear) continue;
    lines.push_back(FormatDayNumber(RowDayNumber(row, year, easter)) + Text(row.Suffix));
  }
  return lines;
}

FileStatus WriteHolidayFile(const Text& fileName, const std::vector<Text>& lines) {
  return WriteWholeFile(fileName, ".fei", [&](TextFileWriter& out) {
    for (const Text& line : lines) {
      // Stops at the first line that fails and passes the failure on to WriteWholeFile through the
      // false result.
      if (!out.WriteLine(line)) return false;
    }
    return true;
  });
}

// Does not look for years already in the file, so appending a year twice repeats its lines.
// LoadHolidayFile takes 80 entries at most: five years of 15 lines fit, a sixth does not fit
// whole.
FileStatus AppendHolidayLines(const Text& fileName, const std::vector<Text>& lines) {
  const FileStatus status = CheckAppendable(fileName);
  if (status != FileStatus::Done) return status;
  TextFileWriter file;
  if (!file.Append(fileName)) return FileStatus::Failed;
  for (const Text& line : lines) file.WriteLine(line);
  return file.Close() ? FileStatus::Done : FileStatus::Failed;
}

// Leaves HolidayList as it was; the caller must load the file again to see the new lines.
FileStatus GenerateHolidays(HolidayState& state, uint16_t year, bool append) {
  const std::vector<Text> lines = HolidayLines(year);
  const FileStatus status =
      append ? AppendHolidayLines(state.HolidayFileName, lines) : WriteHolidayFile(state.HolidayFileName, lines);
  if (status == FileStatus::Done) state.HolidayFileMissing = false;
  return status;
}

// Comparing Made() before and after limits the message to the call that made the copy. When the
// file does not exist yet, BeforeChange gives Done without a copy and nothing is posted.
FileStatus KeepHolidayBackup(Ui& ui, HolidayFileBackup& backup) {
  const bool madeBefore = backup.Made();
  const FileStatus status = backup.BeforeChange();
  if (status == FileStatus::Done && backup.Made() && !madeBefore) {
    const Text said = "Sicherungskopie der Feiertagsdatei: "_cp;
    // A long name shows its end, where the file is named.
    const size_t room = static_cast<size_t>(kScreenColumns - 2) - said.size();
    const Text& name = backup.Name();
    // The three dots count against the room, so a shortened name fills it exactly.
    PostStatusMessage(ui, said + (name.size() <= room ? name : "..." + name.substr(name.size() - (room - 3))));
  }
  return status;
}

// Rounds up: 80 entries give 159 / 80 = 1 page, 81 would give 2. An empty list still has one page
// to draw.
int HolidayPageCount(const HolidayState& state) {
  if (state.Classic) return 1;
  const int entries = static_cast<int>(state.HolidayList.size());
  return std::max(1, (entries + kHolidaysPerPage - 1) / kHolidaysPerPage);
}

// Entries count from 1, hence the subtraction: 80 is still on page 1, 81 begins page 2.
int HolidayPageOf(int entry) { return entry < 1 ? 1 : (entry - 1) / kHolidaysPerPage + 1; }

// Entry 45 has place 44, so it stands in column 44 / 20 * 20 + 2 = 42 and row 44 % 20 + 3 = 7. A
// number outside the pages draws nothing.
void ShowHolidayCell(Ui& ui, const HolidayState& state, int entry, bool highlighted) {
  if (entry < 1 || entry > HolidayPageCount(state) * kHolidaysPerPage) return;
  const int place = (entry - 1) % kHolidaysPerPage;
  const int column = place / kHolidaysPerColumn * 20 + 2;
  const int row = place % kHolidaysPerColumn + 3;
  // The fourth column ends one cell earlier, before the frame.
  const size_t width = place < 3 * kHolidaysPerColumn ? 19 : 18;
  const size_t index = static_cast<size_t>(entry - 1);
  const Text text = index < state.HolidayList.size() ? CutText(state.HolidayList[index].Text, width) : Text();
  // Padding to the full width wipes what stood in the cell and gives the highlight an even bar.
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
  // A page out of range shows the nearest one instead of a page of blank cells.
  page = std::clamp(page, 1, pages);
  const int first = (page - 1) * kHolidaysPerPage + 1;
  for (int entry = first; entry < first + kHolidaysPerPage; ++entry) {
    ShowHolidayCell(ui, state, entry, entry == highlight);
  }
  if (pages > 1) {
    // In the lower frame, at its right end.
    const Text shown = Text(" Seite ") + DecimalText(page) + "/" + DecimalText(pages) + " ";
    // Written after the frame, which would otherwise cover it.
    WriteAt(ui.Screen, kScreenColumns - 1 - static_cast<int>(shown.size()), 23, colours.OutputNormal,
            colours.OutputBack, shown);
  }
}

void ShowHolidayList(Ui& ui, const HolidayState& state, int highlight) {
  ShowHolidayPage(ui, state, HolidayPageOf(highlight), highlight);
}

namespace {

// The generation passes until the user leaves; the last year written, 0
// for none.
uint16_t RunGenerationPasses(Ui& ui, HolidayState& state, uint16_t currentYear, HolidayFileBackup& backup) {
  bool fileFound = false;
  bool appended = false;
  uint16_t lastYear = 0;
  for (int pass = 1;; ++pass) {
    // Loading on each pass, also after a write, means the list already matches the file when the
    // user leaves at the year prompt.
    const Text loadText = LoadHolidayFile(state);
    // An empty text means the file could not be opened; a file that opens yields some text, even
    // when its lines are faulty.
    if (pass == 1) fileFound = !loadText.empty();
    ShowGenerationBox(ui, state, loadText, pass, fileFound, lastYear, appended);

    // After a write the following year is proposed, so consecutive years need no typing.
    const uint16_t proposed = pass == 1 ? currentYear : static_cast<uint16_t>(lastYear + 1);
    uint16_t year = 0;
    if (!AskForYear(ui, proposed, state.YearWindowBegin, year)) return lastYear;

    // Without a file there is nothing to append to, so the question is left out.
    WriteChoice choice = WriteChoice::NewFile;
    if (fileFound) choice = AskNewOrAppend(ui);
    if (choice == WriteChoice::Leave) return lastYear;
    appended = choice == WriteChoice::Append;
    // The backup must come before the write: if it cannot be kept, GenerateHolidays is not run and
    // the file stays as it is.
    FileStatus written = KeepHolidayBackup(ui, backup);
    if (written == FileStatus::Done) written = GenerateHolidays(state, year, appended);
    if (written != FileStatus::Done) {
      PostStatusMessage(ui, FileStatusText(written, "Feiertagsdatei"));
      // Still the last year written by an earlier pass, so the dialog keeps that result in view
      // even though this pass failed.
      return lastYear;
    }
    fileFound = true;
    lastYear = year;
  }
}

}  // namespace

// The pushed screen must be given up on both ways out: restored when no year was written, dropped
// otherwise. Zero can stand for no year because AskForYear accepts none below kFirstHolidayYear.
void HolidayGenerationDialog(Ui& ui, HolidayState& state, uint16_t currentYear, HolidayFileBackup& backup) {
  PushScreen(ui);
  if (RunGenerationPasses(ui, state, currentYear, backup) == 0) {
    // Nothing written: the screen is as it was before.
    PopScreen(ui);
    return;
  }
  // The holidays written stay in view, without the box of the dialog.
  DropScreen(ui);
  ShowHolidayPage(ui, state, HolidayPageCount(state), 0);
}

}  // namespace vlx
