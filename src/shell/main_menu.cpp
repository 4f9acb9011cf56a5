#include "shell/main_menu.h"

#include <cstdlib>

#include "base/cp437.h"
#include "base/text_file.h"
#include "config/config_menu.h"
#include "holidays/holiday_editor.h"
#include "reports/output_channel.h"
#include "reports/printer.h"
#include "reports/report_menu.h"
#include "reports/transfer_lists.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

constexpr int kEndMenuColumn = 65;
constexpr int kOutputDeviceMenuColumn = 56;
constexpr uint8_t kCheckMark = 0xFB;

ReportContext ReportsOf(ProgramState& state) {
  return ReportContext{state.Screen, state.Output, state.Printer, state.Config};
}

// A pull-down of the menu bar: vertical and framed below its bar item.
MenuDescriptor PullDown(int column) {
  MenuDescriptor menu;
  menu.Orientation = kVerticalMenu;
  menu.MenuRow = 2;
  menu.MenuColumn = static_cast<uint8_t>(column);
  menu.Framed = true;
  menu.FullWidth = true;
  menu.SaveScreen = true;
  menu.ShowHelp = true;
  menu.Interactive = true;
  return menu;
}

void AddItem(MenuDescriptor& menu, std::string_view text, std::string_view help) {
  ++menu.ItemCount;
  menu.Items[menu.ItemCount] = Cp437(text);
  menu.HelpLines[menu.ItemCount] = Cp437(help);
}

MenuDescriptor MenuBar() {
  MenuDescriptor bar;
  bar.ItemCount = 0;
  AddItem(bar, "Mailboxen", "Alle Ausgaben werden nach Mailboxen geordnet");
  AddItem(bar, "Download", "Übersicht über alle empfangenen Dateien");
  AddItem(bar, "Upload", "Übersicht über alle gesendeten Dateien");
  AddItem(bar, "Feiertage", "Feiertagsdatei verändern");
  AddItem(bar, "Konfiguration", "Programmkonfiguration");
  AddItem(bar, "Ausgabegerät", "Auswahl des Gerätes für Ausgaben");
  AddItem(bar, "Ende", "Programmende oder Neu einlesen");
  bar.Orientation = kHorizontalMenu;
  bar.MenuRow = 1;
  bar.MenuColumn = 1;
  bar.Framed = false;
  bar.FullWidth = true;
  bar.SaveScreen = false;
  bar.ShowHelp = true;
  bar.NoSideExit = false;
  return bar;
}

// Runs the action of bar item k; true when the main menu is to be left.
bool RunBarItem(ProgramState& state, int item) {
  switch (item) {
    case 1:
      ReportMenu(ReportsOf(state), state.Tables);
      return false;
    case 2:
      DownloadListMenu(ReportsOf(state), state.Tables);
      return false;
    case 3:
      UploadListMenu(ReportsOf(state), state.Tables);
      return false;
    case 4:
      HolidayMenu(HolidayContext{state.Screen, state.Holidays, state.Output, state.Shell.CurrentYear});
      return false;
    case 5: {
      ConfigMenuContext config{state.Screen, state.Config, state.ConfigFiles, state.Output, state.Shell.CurrentYear};
      ConfigurationMenu(config);
      return false;
    }
    case 6:
      OutputDeviceMenu(state);
      return false;
    case 7:
      return EndMenu(state);
    default:
      return false;
  }
}

}  // namespace

void MainMenu(ProgramState& state) {
  Ui& ui = state.Screen;
  MenuDescriptor bar = MenuBar();
  int selection = state.Shell.MainMenuChoice;
  bool interactive = true;
  bool leave = false;
  while (!leave) {
    bar.Selection = static_cast<int8_t>(selection);
    bar.Interactive = interactive;
    RunMenu(ui, bar);
    interactive = true;
    const int outcome = bar.Selection;
    if ((outcome >= 1 && outcome <= kMainMenuItems) ||
        (outcome >= 1 + kMenuSideExit && outcome <= kMainMenuItems + kMenuSideExit)) {
      leave = RunBarItem(state, outcome % kMenuSideExit);
    } else if (outcome == kMainMenuItems + 1) {
      ShowStatus(ui, "Wollen Sie das Programm wirklich verlassen ?");
      leave = AskYesNo(ui);
      ClearStatus(ui);
    }
    selection = std::abs(outcome % kMenuSideExit);
    // Left or Right in a pull-down (or Up on the bar) opens the neighbour
    // at once.
    if (ui.LastMenuResult < -kMenuSideExit) {
      --selection;
      interactive = false;
    } else if (ui.LastMenuResult > kMenuSideExit) {
      ++selection;
      interactive = false;
    }
    if (selection < 1) selection = kMainMenuItems;
    if (selection > kMainMenuItems) selection = 1;
  }
  state.Shell.MainMenuChoice = static_cast<uint8_t>(selection);
}

bool EndMenu(ProgramState& state) {
  Ui& ui = state.Screen;
  MenuDescriptor menu = PullDown(kEndMenuColumn);
  menu.ItemCount = 0;
  AddItem(menu, "Programmende", "Programm beenden");
  AddItem(menu, "Neu einlesen", "USE-Datei neu einlesen");
  menu.Selection = 1;
  RunMenu(ui, menu);
  if (menu.Selection == 1) state.Shell.ReadAgain = false;
  if (menu.Selection == 2) state.Shell.ReadAgain = true;
  ClearStatus(ui);
  return menu.Selection == 1 || menu.Selection == 2;
}

void OutputDeviceMenu(ProgramState& state) {
  Ui& ui = state.Screen;
  OutputChannel& output = state.Output;
  MenuDescriptor menu = PullDown(kOutputDeviceMenuColumn);
  menu.ItemCount = 0;
  AddItem(menu, "  Bildschirm", "Die Ausgabe aller Daten erfolgt auf den Bildschirm");
  AddItem(menu, "  Drucker", "Die Ausgabe aller Daten erfolgt auf den Drucker");
  AddItem(menu, "  Datei", "Die Ausgabe aller Daten wird in eine Datei geleitet");
  const int current = output.OutputDevice == kOutputPrinter ? 2 : output.OutputDevice == kOutputFile ? 3 : 1;
  menu.Items[current][0] = static_cast<char>(kCheckMark);
  menu.Selection = static_cast<int8_t>(current);
  RunMenu(ui, menu);
  switch (menu.Selection) {
    case 1:
      output.OutputDevice = kOutputScreen;
      output.LinesPerPage = kScreenLinesPerPage;
      break;
    case 2:
      output.OutputDevice = kOutputPrinter;
      output.LinesPerPage = kPrinterLinesPerPage;
      break;
    case 3:
      output.OutputDevice = kOutputFile;
      output.LinesPerPage = kFileLinesPerPage;
      CloseOutputFile(ReportsOf(state));
      OutputFilePrompt(state);
      OpenOutputFile(ReportsOf(state));
      break;
    default:
      break;
  }
  if (output.OutputDevice == kOutputPrinter) {
    SelectPrinter(state.Printer, state.Machine, output, 0);
  } else {
    ClearReportLine(output);
  }
}

void OutputFilePrompt(ProgramState& state) {
  Ui& ui = state.Screen;
  OutputChannel& output = state.Output;
  ShowStatus(ui, "Name der Ausgabedatei = ");
  EditResult result = kEditCancelled;
  do {
    EditFileName(ui, 27, 24, 50, output.OutputFileName, result);
  } while (result != kEditAccepted);
  ClearStatus(ui);
  if (FileExists(output.OutputFileName)) {
    ShowStatus(ui, "Wollen Sie die Daten an diese Datei anhaengen ?");
    output.AppendToOutputFile = AskYesNo(ui);
    ClearStatus(ui);
  }
}

}  // namespace vlx
