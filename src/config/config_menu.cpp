/*
 * Shows the configuration menu in a loop: the descriptor is built once, each turn displays it, and
 * the chosen number goes to the dialog or file action behind it. ConfigurationMenu owns the saved
 * screen and the loop, while RunConfigItem carries out one item and changes the shared
 * Configuration in place. The two communicate through WorkAreaChanged in the output channel, which
 * ends the loop and decides whether the saved screen comes back. The item numbers tie the
 * descriptor, the range check and the dispatch together, so they have to change as one.
 */
#include "config/config_menu.h"

#include <cstdlib>
#include <string_view>

#include "base/cp437.h"
#include "config/config_dialogs.h"
#include "config/config_file.h"
#include "config/evaluation_period.h"
#include "config/field_dialog.h"
#include "ui/colour_dialog.h"
#include "ui/input.h"
#include "ui/menu.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// Has to equal the last ConfigMenuItem: it is both the number of entries and the upper bound for a
// choice in ConfigurationMenu, so an item beyond it would end the menu instead of being run.
constexpr uint8_t kConfigMenuItems = 12;
constexpr uint8_t kConfigMenuColumn = 41;
constexpr size_t kHelpLineMax = 78;
// Marks an item that opens a further menu (a right-pointing triangle).
constexpr char kSubmenuMark = '\x10';

// The values index Items and HelpLines and come back in Selection. They start at 1, so an outcome
// of 0 or below is no item.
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

void SetItem(MenuDescriptor& menu, int item, const Text& text, const Text& help) {
  menu.Items[item] = text;
  menu.HelpLines[item] = CutText(help, kHelpLineMax);
}

MenuDescriptor ConfigMenuDescriptor(const ConfigFileNames& files) {
  MenuDescriptor menu;
  SetItem(menu, kMonthItem, Text("Monatsauswertung ") + kSubmenuMark,
          Cp437("Auswertung für einen beliebigen Monat"));
  SetItem(menu, kYearItem, "Jahresauswertung", Cp437("Auswertung für ein beliebiges Jahr (1.1.-31.12.)"));
  SetItem(menu, kPeriodItem, "Auswertungszeitraum",
          Cp437("Datum festlegen für den Beginn und Ende der Auswertung"));
  SetItem(menu, kMasksItem, "Dateimasken",
          Cp437("Masken für empfangene,und gesendete Dateien, sowie Mailboxen"));
  SetItem(menu, kIntervalsItem, "Zeittakt", "alle Zeittakte neu festlegen");
  SetItem(menu, kDayTariffBeginItem, "Tagestarif Beginn",
          "Festlegen, zu welcher Uhrzeit der Tagestarif beginnt");
  SetItem(menu, kDayTariffEndItem, "Tagestarif Ende", "Festlegen, zu welcher Uhrzeit der Tagestarif endet");
  SetItem(menu, kColoursItem, "Farbwahl", Cp437("komplette Farbwahl für das Programm"));
  SetItem(menu, kFurtherParametersItem, "weitere Parameter",
          "weitere Parameter, wie Kosten einer Einheit, Trennzeichen usw. festlegen");
  SetItem(menu, kDefaultsItem, "Standardwerte setzen", Cp437("Standardwerte für die Konfiguration setzen"));
  SetItem(menu, kSaveItem, "Konfiguration abspeichern",
          "Abspeichern der Konfigurationsdatei " + files.ConfigFileName);
  SetItem(menu, kReadItem, "Konfiguration einlesen", "Einlesen der Konfigurationsdatei " + files.ConfigFileName);
  menu.ItemCount = kConfigMenuItems;
  menu.Orientation = kVerticalMenu;
  menu.Framed = true;
  menu.FullWidth = true;
  menu.MenuColumn = kConfigMenuColumn;
  menu.MenuRow = 2;
  menu.ShowHelp = true;
  // ConfigurationMenu saves the screen itself, once around all turns of its loop.
  menu.SaveScreen = false;
  menu.Interactive = true;
  menu.NoSideExit = false;
  return menu;
}

void RunConfigItem(ConfigMenuContext& context, int item) {
  Ui& ui = context.Screen;
  Configuration& config = context.Config;
  OutputChannel& output = context.Output;
  switch (item) {
    case kMonthItem: MonthEvaluation(ui, config); break;
    case kYearItem: YearEvaluation(ui, config, context.CurrentYear); break;
    case kPeriodItem:
      RunFieldDialog(ui, output, PeriodFields(config));
      // Also after Esc: a date accepted before it has changed the period.
      ShowSettingsChangedHint(ui);
      break;
    case kMasksItem: RunFieldDialog(ui, output, MaskFields(config)); break;
    case kIntervalsItem: RunFieldDialog(ui, output, IntervalFields(config)); break;
    case kDayTariffBeginItem: RunFieldDialog(ui, output, DayTariffBeginFields(config)); break;
    case kDayTariffEndItem: RunFieldDialog(ui, output, DayTariffEndFields(config)); break;
    case kColoursItem:
      ColourSelectionDialog(ui);
      // The dialog has drawn over the whole work area.
      output.WorkAreaChanged = true;
      break;
    case kFurtherParametersItem: RunFieldDialog(ui, output, FurtherParameterFields(config)); break;
    // The colours are held by the Ui and not by the Configuration, so setting defaults, saving and
    // reading are each handed both.
    case kDefaultsItem: SetDefaultConfiguration(config, ui.Colours, ui.MonochromeDisplay); break;
    // Only a failure is reported; after a good save the menu simply comes back.
    case kSaveItem: {
      const FileStatus saved = SaveConfiguration(config, ui.Colours, ui.MonochromeDisplay, context.ConfigFiles);
      if (saved != FileStatus::Done) ShowMessageUntilKey(ui, FileStatusText(saved, "Konfigurationsdatei"));
      break;
    }
    case kReadItem: ReadConfiguration(config, ui.Colours, ui.MonochromeDisplay, context.ConfigFiles); break;
    default: break;
  }
}

}  // namespace

void ConfigurationMenu(ConfigMenuContext& context) {
  Ui& ui = context.Screen;
  OutputChannel& output = context.Output;
  // Both ways out below take this entry off again exactly once, by DropScreen or by PopScreen.
  PushScreen(ui);
  // Cleared before the first turn, since a true value left from earlier would close the menu after
  // one item and drop the saved screen.
  output.WorkAreaChanged = false;
  MenuDescriptor menu = ConfigMenuDescriptor(context.ConfigFiles);
  int highlighted = kMonthItem;
  bool itemChosen = false;
  do {
    // Selection goes in as the entry to highlight and comes out as the outcome, so it is set again
    // on each turn.
    menu.Selection = static_cast<int8_t>(highlighted);
    RunMenu(ui, menu);
    const int outcome = menu.Selection;
    // 1 to 12 runs an item; any other outcome leaves the menu.
    itemChosen = outcome >= 1 && outcome <= kConfigMenuItems;
    if (itemChosen) RunConfigItem(context, outcome);
    // The item just used stays highlighted on the next turn.
    highlighted = std::abs(outcome) % kMenuSideExit;
  } while (itemChosen && !output.WorkAreaChanged);
  if (output.WorkAreaChanged) {
    // The dialog's result (with a hint box, if any) stays on the screen.
    DropScreen(ui);
  } else {
    PopScreen(ui);
    ClearStatus(ui);
  }
}

}  // namespace vlx
