/*
 * Runs the menu bar in a loop: it shows the bar, opens the chosen item through RunBarItem, and
 * turns the way the pull-down was left into the next highlight or the end of the loop. Items the
 * report catalogue knows go to OpenReport, the others to their own menus. The menus work on the
 * shared ProgramState, and the ReadAgain flag in it tells MainMenu to return for a new reading.
 * The choice of the output device also closes and opens the output file and selects the printer.
 */
#include "shell/main_menu.h"

#include <string_view>

#include "base/cp437.h"
#include "base/text_file.h"
#include "domain/reports/report_catalog.h"
#include "shell/config/config_menu.h"
#include "shell/holidays/holiday_editor.h"
#include "shell/reports/output_channel.h"
#include "shell/reports/printer.h"
#include "shell/reports/report_menu.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// RunBarItem looks up the bar's item number in the catalogue, so both must number these items
// alike, or the wrong report would open.
static_assert(kBarItemDownload == kBarDownload && kBarItemUpload == kBarUpload,
              "the catalogue's bar items are the bar's own");

constexpr int kEndMenuColumn = 65;
constexpr int kOutputDeviceMenuColumn = 56;
// In code page 437 this byte is the root sign, which passes for a tick.
constexpr uint8_t kCheckMark = 0xFB;

ReportContext ReportsOf(ProgramState& state) {
  return ReportContext{state.Screen, state.Output, state.Printer, state.Config};
}

void AddItem(MenuDescriptor& menu, TextView text, TextView help) { menu.Add(Text(text), Text(help)); }

// Runs bar item k: its pull-down and what is chosen there. How the
// pull-down was left.
MenuResult RunBarItem(ProgramState& state, int item) {
  // A report that the bar names itself opens from the catalogue.
  if (const ReportEntry* report = ReportAtMenuItem(ReportMenuPlace::MenuBar, item)) {
    return OpenReport(ReportsOf(state), state.Tables, report->Kind);
  }
  switch (item) {
    case kBarMailboxes:
      return ReportMenu(ReportsOf(state), state.Tables);
    case kBarHolidays:
      // Set on each opening, so that a year window changed in the configuration since the last
      // visit holds for the holidays, too.
      state.Holidays.YearWindowBegin = state.Config.YearWindowBegin;
      return HolidayMenu(HolidayContext{state.Screen, state.Holidays, state.Shell.CurrentYear});
    case kBarConfiguration: {
      ConfigMenuContext config{state.Screen, state.Config, state.ConfigFiles, state.Shell.CurrentYear,
                               LastMonthOfLog(state)};
      const MenuResult result = ConfigurationMenu(config);
      // The menu reports through the context, which is why it is a named local and is looked at
      // after the call. ReadAgain then ends the loop of MainMenu.
      if (config.ReadAgainNow) {
        state.Shell.ReadAgain = true;
        state.Shell.ReadWithoutAsking = true;
      }
      return result;
    }
    case kBarOutputDevice:
      return OutputDeviceMenu(state);
    case kBarEnd:
      return EndMenu(state);
    default:
      return MenuResult{};
  }
}

}  // namespace

MonthYear LastMonthOfLog(ProgramState& state) {
  const CalendarDate& latest = state.Tables.LatestLogDate;
  // Month 0 marks a log without dates; the clock of the machine then gives the month.
  if (latest.Month == 0) return CurrentMonthYear(state.Machine);
  return MonthYear{latest.Month, latest.Year};
}

Text PeriodLabel(const AnalysisTables& tables, const Configuration& config) {
  Text label = "Zeitraum "_cp + FormatDateLong(tables.PeriodBegin) + "-"_cp + FormatDateLong(tables.PeriodEnd);
  // The configuration says otherwise now: the figures are not yet its own.
  if (!(tables.PeriodBegin == config.PeriodBegin && tables.PeriodEnd == config.PeriodEnd)) label += '*';
  return label;
}

void MainMenu(ProgramState& state) {
  Ui& ui = state.Screen;
  MenuDescriptor bar = MainMenuBar();
  bar.ShowsPeriod = true;
  // The choice is kept in the state across readings, so the bar comes back at the item where it
  // was left.
  int selection = state.Shell.MainMenuChoice;
  bool leave = false;
  while (!leave) {
    // Built anew in each round, because the configuration menu may have changed the period since
    // the last one.
    ui.PeriodText = PeriodLabel(state.Tables, state.Config);
    const MenuResult outcome = RunMenu(ui, bar.Highlight(selection));
    // Undoes the setting made below for a move to a neighbour: it holds for one call of RunMenu,
    // after which the bar waits for keys again.
    bar.Interactive = true;
    selection = outcome.Item;
    // Left or Right in a pull-down (or Up on the bar) opens the neighbour
    // at once.
    int step = 0;
    switch (outcome.Exit) {
      case MenuExit::Chosen:
      case MenuExit::Down: {  // Down on the bar opens the item, too
        const MenuResult pulled = RunBarItem(state, outcome.Item);
        // A choice in the end menu, program end or a new reading, ends the
        // main menu.
        leave = (outcome.Item == kBarEnd && pulled.Exit == MenuExit::Chosen) || state.Shell.ReadAgain;
        if (pulled.Exit == MenuExit::Left) step = -1;
        if (pulled.Exit == MenuExit::Right) step = 1;
        break;
      }
      case MenuExit::Up:
        step = -1;
        break;
      case MenuExit::Cancelled:
        ShowStatus(ui, "Wollen Sie das Programm wirklich verlassen ?"_cp);
        leave = AskYesNo(ui);
        ClearStatus(ui);
        // The bar starts again at its first item.
        selection = kBarMailboxes;
        break;
      case MenuExit::Left:
      case MenuExit::Right:
        // Along the bar these keys only move its highlight.
        break;
    }
    if (step != 0) {
      selection += step;
      bar.Interactive = false;
    }
    // The bar is a ring: one step left from item 1 gives 0 and becomes the last item, one step
    // right from the last gives kMainBarItems + 1 and becomes 1.
    if (selection < 1) selection = kMainBarItems;
    if (selection > kMainBarItems) selection = 1;
  }
  state.Shell.MainMenuChoice = static_cast<uint8_t>(selection);
}

MenuResult EndMenu(ProgramState& state) {
  Ui& ui = state.Screen;
  MenuDescriptor menu = PullDownMenu(kEndMenuColumn);
  AddItem(menu, "Programmende"_cp, "Programm beenden"_cp);
  AddItem(menu, "Neu einlesen"_cp, "USE-Datei neu einlesen"_cp);
  const MenuResult result = RunMenu(ui, menu);
  // Item 1 clears the flag and item 2 sets it. If the menu is left without a choice, the flag
  // stays as it is.
  if (result.Exit == MenuExit::Chosen) state.Shell.ReadAgain = result.Item == 2;
  ClearStatus(ui);
  return result;
}

MenuResult OutputDeviceMenu(ProgramState& state) {
  Ui& ui = state.Screen;
  OutputChannel& output = state.Output;
  MenuDescriptor menu = PullDownMenu(kOutputDeviceMenuColumn);
  AddItem(menu, "  Bildschirm"_cp, "Die Ausgabe aller Daten erfolgt auf den Bildschirm"_cp);
  AddItem(menu, "  Drucker"_cp, "Die Ausgabe aller Daten erfolgt auf den Drucker"_cp);
  AddItem(menu, "  Datei"_cp, "Die Ausgabe aller Daten wird in eine Datei geleitet"_cp);
  // Devices count from 1 in the order of the items above, and the switch below relies on the same
  // order.
  const int current = output.OutputDevice == ReportDevice::Printer ? 2
                      : output.OutputDevice == ReportDevice::File  ? 3
                                                                   : 1;
  // The labels start with two blanks to make room for the tick: it replaces the first blank, and
  // the second keeps it apart from the word.
  menu.Items[current][0] = static_cast<char>(kCheckMark);
  const MenuResult result = RunMenu(ui, menu.Highlight(current));
  switch (result.ChosenItem()) {
    case 1:
      output.OutputDevice = ReportDevice::Screen;
      break;
    case 2:
      output.OutputDevice = ReportDevice::Printer;
      break;
    case 3:
      output.OutputDevice = ReportDevice::File;
      // The order matters: the prompt edits the file name in the shared output state, so the old
      // file is closed before it and the new one opened after it.
      CloseOutputFile(ReportsOf(state));
      OutputFilePrompt(state);
      OpenOutputFile(ReportsOf(state));
      break;
    default:
      break;
  }
  // Stands after the switch, so it also runs when the menu is left without a choice while the
  // printer is the current device.
  if (output.OutputDevice == ReportDevice::Printer) SelectPrinter(state.Printer, state.Machine, 0);
  return result;
}

void OutputFilePrompt(ProgramState& state) {
  Ui& ui = state.Screen;
  OutputChannel& output = state.Output;
  ShowStatus(ui, "Name der Ausgabedatei = "_cp);
  EditResult result = kEditCancelled;
  // There is no way out without a name: a cancelled field is simply opened again.
  do {
    EditFileName(ui, 27, 24, 50, output.OutputFileName, result);
  } while (result != kEditAccepted);
  ClearStatus(ui);
  if (FileExists(output.OutputFileName)) {
    ShowStatus(ui, "Wollen Sie die Daten an diese Datei anhaengen ?"_cp);
    output.AppendToOutputFile = AskYesNo(ui);
    ClearStatus(ui);
  }
}

}  // namespace vlx
