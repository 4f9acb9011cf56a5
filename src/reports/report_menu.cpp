#include "reports/report_menu.h"

#include "base/cp437.h"
#include "reports/call_list.h"
#include "reports/files_by_mailbox.h"
#include "reports/mailbox_overview.h"
#include "reports/statistics.h"
#include "ui/menu.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// Marks an item that opens a further menu (a right-pointing triangle).
constexpr char kSubmenuMark = '\x10';

MenuDescriptor ReportMenuDescriptor() {
  MenuDescriptor menu = PullDownMenu(1).StayOnScreen();
  menu.Add(Text("Alle Anrufe ") + kSubmenuMark, "Ausgabe aller Anrufe");
  menu.Add("Letzten 10 Anrufe", "Ausgabe der letzten 10 Anrufe");
  menu.Add(Text("Mailboxenübersicht "_cp) + kSubmenuMark, "Ausgabe einer kompletten Mailboxenübersicht"_cp);
  menu.Add(Text("Upload ") + kSubmenuMark, "Ausgabe von gesendeten Dateien nach Mailboxen geordnet");
  menu.Add(Text("Download ") + kSubmenuMark, "Ausgabe von empfangenen Dateien nach Mailboxen geordnet");
  menu.Add("Statistik", "Kosten je Monat, Wochentag, Stunde und Tarif, mit Balken");
  return menu;
}

void RunReportItem(const ReportContext& report, const AnalysisTables& tables, int item) {
  switch (item) {
    case 1:
      CallListMenu(report, tables, true);
      break;
    case 2:
      CallListMenu(report, tables, false);
      break;
    case 3:
      MailboxOverviewMenu(report, tables);
      break;
    case 4:
      SentFilesMenu(report, tables);
      break;
    case 5:
      ReceivedFilesMenu(report, tables);
      break;
    case 6:
      StatisticsReport(report, tables);
      break;
    default:
      break;
  }
}

}  // namespace

MenuResult ReportMenu(const ReportContext& report, const AnalysisTables& tables) {
  Ui& ui = report.Screen;
  PushScreen(ui);
  ui.WorkAreaChanged = false;
  MenuDescriptor menu = ReportMenuDescriptor();
  MenuResult outcome;
  for (;;) {
    outcome = RunMenu(ui, menu);
    if (outcome.Exit != MenuExit::Chosen) break;
    RunReportItem(report, tables, outcome.Item);
    if (ui.WorkAreaChanged) break;
    // A sort menu left without a choice: the item that opened it stays
    // highlighted.
    menu.Highlight(outcome.Item);
  }
  // A report shown on the screen stays there; after printer or file output,
  // Esc or a sideways move the screen under the menu comes back.
  if (ui.WorkAreaChanged && report.Output.OutputDevice == ReportDevice::Screen) {
    DropScreen(ui);
  } else {
    PopScreen(ui);
  }
  return outcome;
}

}  // namespace vlx
