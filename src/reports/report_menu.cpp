#include "reports/report_menu.h"

#include <cstdlib>

#include "base/cp437.h"
#include "reports/call_list.h"
#include "reports/files_by_mailbox.h"
#include "reports/mailbox_overview.h"
#include "ui/menu.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

constexpr uint8_t kReportMenuItems = 5;
// What RunMenu returns for Esc: the number after the last item.
constexpr int kNothingChosen = kReportMenuItems + 1;
// Marks an item that opens a further menu (a right-pointing triangle).
constexpr char kSubmenuMark = '\x10';

MenuDescriptor ReportMenuDescriptor(int selection) {
  MenuDescriptor menu;
  menu.Items[1] = Text("Alle Anrufe ") + kSubmenuMark;
  menu.Items[2] = "Letzten 10 Anrufe";
  menu.Items[3] = Cp437("Mailboxenübersicht ") + kSubmenuMark;
  menu.Items[4] = Text("Upload ") + kSubmenuMark;
  menu.Items[5] = Text("Download ") + kSubmenuMark;
  menu.HelpLines[1] = "Ausgabe aller Anrufe";
  menu.HelpLines[2] = "Ausgabe der letzten 10 Anrufe";
  menu.HelpLines[3] = Cp437("Ausgabe einer kompletten Mailboxenübersicht");
  menu.HelpLines[4] = "Ausgabe von gesendeten Dateien nach Mailboxen geordnet";
  menu.HelpLines[5] = "Ausgabe von empfangenen Dateien nach Mailboxen geordnet";
  menu.Selection = static_cast<int8_t>(selection);
  menu.ItemCount = kReportMenuItems;
  menu.Orientation = kVerticalMenu;
  menu.MenuRow = 2;
  menu.MenuColumn = 1;
  menu.Framed = true;
  menu.FullWidth = true;
  menu.SaveScreen = false;
  menu.ShowHelp = true;
  menu.Interactive = true;
  menu.NoSideExit = false;
  return menu;
}

void RunReportItem(const ReportContext& report, const AnalysisTables& tables, int item) {
  switch (item) {
    case 1: CallListMenu(report, tables, true); break;
    case 2: CallListMenu(report, tables, false); break;
    case 3: MailboxOverviewMenu(report, tables); break;
    case 4: SentFilesMenu(report, tables); break;
    case 5: ReceivedFilesMenu(report, tables); break;
    default: break;
  }
}

}  // namespace

void ReportMenu(const ReportContext& report, const AnalysisTables& tables) {
  Ui& ui = report.Screen;
  OutputChannel& output = report.Output;
  int selection = 1;
  PushScreen(ui);
  output.WorkAreaChanged = false;
  for (;;) {
    MenuDescriptor menu = ReportMenuDescriptor(selection);
    RunMenu(ui, menu);
    const int outcome = menu.Selection;
    RunReportItem(report, tables, outcome);
    // The item last used is highlighted on the next turn, also after a
    // sideways move (item +- 100).
    selection = std::abs(outcome % kMenuSideExit);
    const bool leftSideways = outcome < 0 || outcome > kMenuSideExit;
    if (selection == kNothingChosen || output.WorkAreaChanged || leftSideways) break;
  }
  // A report shown on the screen stays there; after printer or file output,
  // Esc or a sideways move the screen under the menu comes back.
  if (output.WorkAreaChanged && output.OutputDevice == kOutputScreen) {
    DropScreen(ui);
  } else {
    PopScreen(ui);
  }
}

}  // namespace vlx
