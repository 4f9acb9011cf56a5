#include "config/evaluation_period.h"

#include <array>
#include <string_view>

#include "base/cp437.h"
#include "base/text.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace vlx {
namespace {

constexpr int kMonthsOffered = 12;
constexpr int kMonthMenuColumn = 62;
constexpr int kMonthMenuRow = 3;
constexpr int kYearFieldColumn = 31;
constexpr int kYearFieldWidth = 4;

// Each name is followed by the blank that separates it from the year.
constexpr std::array<std::string_view, 12> kMonthNames = {
    "Januar "_cp, "Februar "_cp, "März "_cp,      "April "_cp,   "Mai "_cp,      "Juni "_cp,
    "Juli "_cp,   "August "_cp,  "September "_cp, "Oktober "_cp, "November "_cp, "Dezember "_cp,
};

Text MonthItemText(MonthYear month) {
  return Text(kMonthNames[static_cast<size_t>(month.Month - 1)]) + ZeroPad(month.Year, 4);
}

MenuDescriptor MonthMenu(MonthYear current) {
  MenuDescriptor menu = PullDownMenu(kMonthMenuColumn, kMonthMenuRow);
  for (int i = 1; i <= kMonthsOffered; ++i) {
    const Text item = MonthItemText(MonthsBefore(current, i - 1));
    menu.Add(item, "Auswertung für den Monat "_cp + item);
  }
  return menu;
}

}  // namespace

MonthYear MonthsBefore(MonthYear current, int months) {
  // Months counted from January of year 0, so that the step back crosses
  // the turn of the year by itself.
  const int serial = current.Year * 12 + (current.Month - 1) - months;
  return MonthYear{serial % 12 + 1, serial / 12};
}

EvaluationPeriod MonthEvaluationPeriod(MonthYear current, int item) {
  const MonthYear month = MonthsBefore(current, item - 1);
  const auto m = static_cast<uint8_t>(month.Month);
  const auto year = static_cast<uint16_t>(month.Year);
  return EvaluationPeriod{CalendarDate{1, m, year}, CalendarDate{static_cast<uint8_t>(DaysInMonth(m, year)), m, year}};
}

EvaluationPeriod YearEvaluationPeriod(uint16_t year) {
  return EvaluationPeriod{CalendarDate{1, 1, year}, CalendarDate{31, 12, year}};
}

bool MonthEvaluation(Ui& ui, Configuration& config, MonthYear lastMonth) {
  const MenuResult chosen = RunMenu(ui, MonthMenu(lastMonth));
  if (chosen.Exit != MenuExit::Chosen) return false;
  const EvaluationPeriod period = MonthEvaluationPeriod(lastMonth, chosen.Item);
  config.PeriodBegin = period.Begin;
  config.PeriodEnd = period.End;
  return true;
}

bool YearEvaluation(Ui& ui, Configuration& config, uint16_t currentYear) {
  ShowStatus(ui, "bitte Jahreszahl eingeben = ");
  Text text = DecimalText(currentYear);
  EditResult result = kEditCancelled;
  EditText(ui, kYearFieldColumn, kStatusRow, kYearFieldWidth, text, result, true);
  int32_t year = 0;
  const bool accepted = result == kEditAccepted && ParseInteger(text, year) && year != 0;
  if (accepted) {
    // One or two digits are a year of the window, as in the log; a longer
    // year is taken as written and moves the window when it lies outside.
    const size_t digits = TrimBlanks(text).size();
    if (year > 0 && digits <= 2) {
      year = WindowYear(year, config.YearWindowBegin);
    } else if (year > 0 && year <= 0xFFFF) {
      config.YearWindowBegin = WindowHolding(year, config.YearWindowBegin);
    }
    // A year typed with a minus sign wraps as the 16-bit year of a date
    // does; such a period simply holds no call.
    const EvaluationPeriod period = YearEvaluationPeriod(static_cast<uint16_t>(year));
    config.PeriodBegin = period.Begin;
    config.PeriodEnd = period.End;
  }
  ClearStatus(ui);
  return accepted;
}

Text YearWindowMovedText(uint16_t windowBegin) {
  return "Zweistellige Jahreszahlen jetzt im Fenster " + DecimalText(windowBegin) + " bis " +
         DecimalText(windowBegin + 99) + ".";
}

void ShowSettingsChangedHint(Ui& ui) {
  const ColourScheme& colours = ui.Colours;
  DrawFrame(ui.Screen, 10, 18, 70, 21, colours.HelpNormal, colours.HelpBack, LineStyle::Single, LineStyle::Single);
  WriteAt(ui.Screen, 12, 19, colours.HelpNormal, colours.HelpBack,
          "Damit die gemachten Änderungen im Programm gültig werden,"_cp);
  WriteAt(ui.Screen, 12, 20, colours.HelpNormal, colours.HelpBack,
          "müssen Sie den Menüpunkt Neu Einlesen im Endemenü wählen"_cp);
  WriteAt(ui.Screen, 37, 20, colours.HelpBold, colours.HelpBack, "Neu Einlesen");
}

}  // namespace vlx
