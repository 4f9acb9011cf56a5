/*
 * Sets the evaluation period from a month picked in a menu or a year typed on the status line, and
 * draws the hint box for changed settings. Both evaluations leave the configuration alone until a
 * choice is made or a year accepted, and return true just then.
 */
#include "shell/config/period_dialog.h"

#include <array>
#include <string_view>

#include "base/cp437.h"
#include "base/text.h"
#include "domain/config/evaluation_period.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

constexpr int kMonthsOffered = 12;
constexpr int kMonthMenuColumn = 62;
constexpr int kMonthMenuRow = 3;
constexpr int kYearFieldColumn = 31;
constexpr int kYearFieldWidth = 4;

// Each name is followed by the blank that separates it from the year.
constexpr std::array<TextView, 12> kMonthNames = {
    "Januar "_cp, "Februar "_cp, "März "_cp,      "April "_cp,   "Mai "_cp,      "Juni "_cp,
    "Juli "_cp,   "August "_cp,  "September "_cp, "Oktober "_cp, "November "_cp, "Dezember "_cp,
};

// Month counts from 1 and the array from 0, so a month outside 1 to 12 would index beyond the
// names. March 1991 gives "März 1991".
Text MonthItemText(const CalendarDate& month) {
  return Text(kMonthNames[static_cast<size_t>(month.Month - 1)]) + ZeroPad(month.Year, 4);
}

// Item i is the month i - 1 months before the last one.
EvaluationPeriod MonthOfItem(MonthYear last, int item) {
  // With March 1991 as the last month, item 1 is March itself and item 4 is December 1990.
  return MonthEvaluationPeriod(last.Month, last.Year, item - 1);
}

MenuDescriptor MonthMenu(MonthYear last) {
  MenuDescriptor menu = PullDownMenu(kMonthMenuColumn, kMonthMenuRow);
  for (int i = 1; i <= kMonthsOffered; ++i) {
    const Text item = MonthItemText(MonthOfItem(last, i).Begin);
    menu.Add(item, "Auswertung für den Monat "_cp + item);
  }
  return menu;
}

}  // namespace

bool MonthEvaluation(Ui& ui, Configuration& config, MonthYear lastMonth) {
  const MenuResult chosen = RunMenu(ui, MonthMenu(lastMonth));
  if (chosen.Exit != MenuExit::Chosen) return false;
  SetEvaluationPeriod(config, MonthOfItem(lastMonth, chosen.Item));
  return true;
}

bool YearEvaluation(Ui& ui, Configuration& config, uint16_t currentYear) {
  ShowStatus(ui, "bitte Jahreszahl eingeben = "_cp);
  Text text = DecimalText(currentYear);
  EditResult result = kEditCancelled;
  EditText(ui, kYearFieldColumn, kStatusRow, kYearFieldWidth, text, result, true);
  int32_t year = 0;
  const bool accepted = result == kEditAccepted && ParseInteger(text, year) && year != 0;
  // The number alone loses the typed length: "91" and "0091" are both 91, but pass 2 and 4.
  if (accepted) SetEvaluationYear(config, year, TrimBlanks(text).size());
  ClearStatus(ui);
  return accepted;
}

void ShowSettingsChangedHint(Ui& ui) {
  const ColourScheme& colours = ui.Colours;
  DrawFrame(ui.Screen, 10, 18, 70, 21, colours.HelpNormal, colours.HelpBack, LineStyle::Single, LineStyle::Single);
  WriteAt(ui.Screen, 12, 19, colours.HelpNormal, colours.HelpBack,
          "Damit die gemachten Änderungen im Programm gültig werden,"_cp);
  WriteAt(ui.Screen, 12, 20, colours.HelpNormal, colours.HelpBack,
          "müssen Sie den Menüpunkt Neu Einlesen im Endemenü wählen"_cp);
  // Recolours two words of the line just written, so it must come after it. They start 25
  // characters in, at column 12 + 25 = 37; rewording that line moves them.
  WriteAt(ui.Screen, 37, 20, colours.HelpBold, colours.HelpBack, "Neu Einlesen"_cp);
}

}  // namespace vlx
