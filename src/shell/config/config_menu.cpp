#include "shell/config/config_menu.h"

#include <string_view>

#include "base/cp437.h"
#include "base/file_names.h"
#include "domain/config/config_file.h"
#include "domain/config/evaluation_period.h"
#include "shell/config/config_dialogs.h"
#include "shell/config/field_dialog.h"
#include "shell/config/period_dialog.h"
#include "ui/colour_dialog.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

constexpr uint8_t kConfigMenuColumn = 41;
constexpr size_t kHelpLineMax = 78;
// Marks an item that opens a further menu (a right-pointing triangle).
constexpr char kSubmenuMark = '\x10';

enum ConfigMenuItem : int {
  kMonthItem = 1,
  kYearItem,
  kPeriodItem,
  kMasksItem,
  kIntervalsItem,
  kDayTariffBeginItem,
  kDayTariffEndItem,
  kColoursItem,
  kFurtherParametersItem,
  kDefaultsItem,
  kSaveItem,
  kReadItem,
};

void AddItem(MenuDescriptor& menu, const Text& text, const Text& help) { menu.Add(text, CutText(help, kHelpLineMax)); }

// The items in the order of ConfigMenuItem.
MenuDescriptor ConfigMenuDescriptor(const ConfigFileNames& files) {
  MenuDescriptor menu = PullDownMenu(kConfigMenuColumn).StayOnScreen();
  AddItem(menu, "Monatsauswertung "_cp + kSubmenuMark, "Auswertung für einen beliebigen Monat"_cp);
  AddItem(menu, "Jahresauswertung"_cp, "Auswertung für ein beliebiges Jahr (1.1.-31.12.)"_cp);
  AddItem(menu, "Auswertungszeitraum"_cp, "Datum festlegen für den Beginn und Ende der Auswertung"_cp);
  AddItem(menu, "Dateimasken"_cp, "Masken für empfangene,und gesendete Dateien, sowie Mailboxen"_cp);
  AddItem(menu, "Zeittakt"_cp, "alle Zeittakte neu festlegen"_cp);
  AddItem(menu, "Tagestarif Beginn"_cp, "Festlegen, zu welcher Uhrzeit der Tagestarif beginnt"_cp);
  AddItem(menu, "Tagestarif Ende"_cp, "Festlegen, zu welcher Uhrzeit der Tagestarif endet"_cp);
  AddItem(menu, "Farbwahl"_cp, "komplette Farbwahl für das Programm"_cp);
  AddItem(menu, "weitere Parameter"_cp, "weitere Parameter, wie Kosten einer Einheit, Trennzeichen usw. festlegen"_cp);
  AddItem(menu, "Standardwerte setzen"_cp, "Standardwerte für die Konfiguration setzen"_cp);
  const Text shown = ShownFileName(files.ConfigFileName);
  AddItem(menu, "Konfiguration abspeichern"_cp, "Abspeichern der Konfigurationsdatei "_cp + shown);
  AddItem(menu, "Konfiguration einlesen"_cp, "Einlesen der Konfigurationsdatei "_cp + shown);
  return menu;
}

// After a change of what the reading uses: the hint, and the offer to read
// the log again at once.
void OfferReadingAgain(ConfigMenuContext& context) {
  Ui& ui = context.Screen;
  ShowSettingsChangedHint(ui);
  ShowStatus(ui, "Jetzt neu einlesen ?"_cp);
  context.ReadAgainNow = AskYesNo(ui);
  ClearStatus(ui);
}

// Runs a field dialog of settings that act at the next reading; the offer
// follows when one of them changed.
void RunReadingDialog(ConfigMenuContext& context, const std::vector<DialogField>& fields) {
  const Configuration before = context.Config;
  RunFieldDialog(context.Screen, fields);
  if (!SameReadingSettings(before, context.Config)) OfferReadingAgain(context);
}

void RunConfigItem(ConfigMenuContext& context, int item) {
  Ui& ui = context.Screen;
  Configuration& config = context.Config;
  switch (item) {
    case kMonthItem:
      if (MonthEvaluation(ui, config, context.LastMonth)) OfferReadingAgain(context);
      break;
    case kYearItem: {
      const uint16_t window = config.YearWindowBegin;
      if (YearEvaluation(ui, config, context.CurrentYear)) OfferReadingAgain(context);
      if (config.YearWindowBegin != window) PostStatusMessage(ui, YearWindowMovedText(config.YearWindowBegin));
      break;
    }
    case kPeriodItem: {
      const Configuration before = config;
      RunFieldDialog(ui, PeriodFields(config));
      // Also after Esc: a date accepted before it has changed the period.
      if (SameReadingSettings(before, config)) {
        ShowSettingsChangedHint(ui);
      } else {
        OfferReadingAgain(context);
      }
      if (config.YearWindowBegin != before.YearWindowBegin) {
        PostStatusMessage(ui, YearWindowMovedText(config.YearWindowBegin));
      }
      break;
    }
    case kMasksItem:
      RunFieldDialog(ui, MaskFields(config));
      break;
    case kIntervalsItem:
      RunReadingDialog(context, IntervalFields(config));
      break;
    case kDayTariffBeginItem:
      RunReadingDialog(context, DayTariffBeginFields(config));
      break;
    case kDayTariffEndItem:
      RunReadingDialog(context, DayTariffEndFields(config));
      break;
    case kColoursItem:
      ColourSelectionDialog(ui);
      // The dialog has drawn over the whole work area.
      ui.WorkAreaChanged = true;
      break;
    case kFurtherParametersItem:
      RunReadingDialog(context, FurtherParameterFields(config));
      break;
    case kDefaultsItem:
      SetDefaultConfiguration(config, ui.Colours, ui.MonochromeDisplay);
      break;
    case kSaveItem: {
      const FileStatus saved = SaveConfiguration(config, ui.Colours, ui.MonochromeDisplay, context.ConfigFiles);
      PostStatusMessage(
          ui, saved == FileStatus::Done
                  ? "Konfiguration in "_cp + ShownFileName(context.ConfigFiles.ConfigFileName) + " gespeichert."_cp
                  : FileStatusText(saved, "Konfigurationsdatei"));
      break;
    }
    case kReadItem: {
      // The tables were made classic or growing at start; that stays.
      const bool classic = config.Classic;
      ReadConfiguration(config, ui.Colours, ui.MonochromeDisplay, context.ConfigFiles);
      config.Classic = classic;
      break;
    }
    default:
      break;
  }
}

}  // namespace

MenuResult ConfigurationMenu(ConfigMenuContext& context) {
  Ui& ui = context.Screen;
  PushScreen(ui);
  ui.WorkAreaChanged = false;
  MenuDescriptor menu = ConfigMenuDescriptor(context.ConfigFiles).Highlight(kMonthItem);
  MenuResult outcome;
  do {
    outcome = RunMenu(ui, menu);
    if (outcome.Exit == MenuExit::Chosen) RunConfigItem(context, outcome.Item);
    // The item just used stays highlighted on the next turn.
    menu.Highlight(outcome.Item);
  } while (outcome.Exit == MenuExit::Chosen && !ui.WorkAreaChanged && !context.ReadAgainNow);
  if (ui.WorkAreaChanged) {
    // The dialog's result (with a hint box, if any) stays on the screen.
    DropScreen(ui);
  } else {
    PopScreen(ui);
    ClearStatus(ui);
  }
  return outcome;
}

}  // namespace vlx
