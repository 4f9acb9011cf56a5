#include "shell/holidays/holiday_generation_dialog.h"

#include <string_view>

#include "base/cp437.h"
#include "base/file_names.h"
#include "domain/holidays/holiday_generation.h"
#include "shell/holidays/holiday_screen.h"
#include "ui/input.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// Writes the text in the box under the list, cut so that it stays inside.
void WriteInBox(Ui& ui, int row, uint8_t fore, TextView text) {
  WriteAt(ui.Screen, 3, row, fore, ui.Colours.MenuBack, CutText(text, 77));
}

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
  Text text = DecimalText(proposed);
  for (;;) {
    ShowStatus(ui, "Jahr = "_cp);
    EditResult result = kEditCancelled;
    EditText(ui, 10, kStatusRow, 4, text, result, true);
    int32_t value = 0;
    if (result != kEditAccepted || !ParseInteger(text, value) || value == 0) return false;
    value = TypedYear(value, TrimBlanks(text).size(), yearWindow);
    if (value >= kFirstHolidayYear && value <= kLastHolidayYear) {
      year = static_cast<uint16_t>(value);
      return true;
    }
    ShowMessageUntilKey(ui, "Das Jahr muss zwischen "_cp + DecimalText(kFirstHolidayYear) + " und "_cp +
                                DecimalText(kLastHolidayYear) + " liegen."_cp);
  }
}

enum class WriteChoice { NewFile, Append, Leave };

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

// The generation passes until the user leaves; the last year written, 0
// for none.
uint16_t RunGenerationPasses(Ui& ui, HolidayState& state, uint16_t currentYear, HolidayFileBackup& backup) {
  bool fileFound = false;
  bool appended = false;
  uint16_t lastYear = 0;
  for (int pass = 1;; ++pass) {
    const Text loadText = LoadHolidayFile(state);
    if (pass == 1) fileFound = !loadText.empty();
    ShowGenerationBox(ui, state, loadText, pass, fileFound, lastYear, appended);

    const uint16_t proposed = pass == 1 ? currentYear : static_cast<uint16_t>(lastYear + 1);
    uint16_t year = 0;
    if (!AskForYear(ui, proposed, state.YearWindowBegin, year)) return lastYear;

    WriteChoice choice = WriteChoice::NewFile;
    if (fileFound) choice = AskNewOrAppend(ui);
    if (choice == WriteChoice::Leave) return lastYear;
    appended = choice == WriteChoice::Append;
    FileStatus written = KeepHolidayBackup(ui, backup);
    if (written == FileStatus::Done) written = GenerateHolidays(state, year, appended);
    if (written != FileStatus::Done) {
      PostStatusMessage(ui, FileStatusText(written, "Feiertagsdatei"));
      return lastYear;
    }
    fileFound = true;
    lastYear = year;
  }
}

}  // namespace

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
