#include "shell/reports/report_menu.h"

#include <algorithm>
#include <cstdint>

#include "base/cp437.h"
#include "shell/reports/sort_menu.h"
#include "ui/menu.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// Marks an item that opens a further menu (a right-pointing triangle).
constexpr char kSubmenuMark = '\x10';
constexpr int kReportMenuColumn = 1;

// The report pull-down: the reports of the catalogue that it offers, in
// the order of their items.
MenuDescriptor ReportPullDown() {
  MenuDescriptor menu = PullDownMenu(kReportMenuColumn).StayOnScreen();
  for (int item = 1;; ++item) {
    const ReportEntry* report = ReportAtMenuItem(ReportMenuPlace::ReportPullDown, item);
    if (report == nullptr) break;
    Text text = Cp437(report->Menu.Text);
    if (report->OffersSortChoice()) text += " "_cp + kSubmenuMark;
    menu.Add(text, Cp437(report->Menu.HelpLine));
  }
  return menu;
}

// The top left corner of a menu's frame.
struct MenuCorner {
  uint8_t Row = 0;
  uint8_t Column = 0;
};

// Where a report's sort menu opens: beside its item of the report
// pull-down, on the item's row, the two frames sharing a column; or right
// under its item of the menu bar.
MenuCorner SortMenuCorner(const ReportEntry& report) {
  if (report.Menu.Place == ReportMenuPlace::MenuBar) {
    const MenuItemPlace item = PlaceOfMenuItem(MainMenuBar(), report.Menu.Item);
    return {static_cast<uint8_t>(item.Row + 1), static_cast<uint8_t>(item.Column)};
  }
  const MenuDescriptor menu = ReportPullDown();
  const MenuItemPlace item = PlaceOfMenuItem(menu, report.Menu.Item);
  size_t widest = 0;
  for (int i = 1; i <= menu.ItemCount; ++i) widest = std::max(widest, menu.Items[i].size());
  // The pull-down's right frame column: after the items' leading blank,
  // the widest text and the trailing blank.
  return {static_cast<uint8_t>(item.Row), static_cast<uint8_t>(item.Column + static_cast<int>(widest) + 2)};
}

}  // namespace

void RunReport(const ReportContext& report, const AnalysisTables& tables, ReportKind kind, size_t sortPlace) {
  report.Screen.WorkAreaChanged = true;
  ShowCatalogReport(report, tables, kind, sortPlace);
}

MenuResult OpenReport(const ReportContext& report, const AnalysisTables& tables, ReportKind kind) {
  const ReportEntry& entry = CatalogEntry(kind);
  if (!entry.OffersSortChoice()) {
    RunReport(report, tables, kind, 0);
    return MenuResult{MenuExit::Chosen, 1};
  }
  const MenuCorner corner = SortMenuCorner(entry);
  const MenuResult result = RunSortPullDown(report.Screen, corner.Row, corner.Column, kind);
  if (const auto place = ChosenSortPlace(result)) RunReport(report, tables, kind, *place);
  return result;
}

MenuResult ReportMenu(const ReportContext& report, const AnalysisTables& tables) {
  Ui& ui = report.Screen;
  PushScreen(ui);
  ui.WorkAreaChanged = false;
  MenuDescriptor menu = ReportPullDown();
  MenuResult outcome;
  for (;;) {
    outcome = RunMenu(ui, menu);
    if (outcome.Exit != MenuExit::Chosen) break;
    const ReportEntry* chosen = ReportAtMenuItem(ReportMenuPlace::ReportPullDown, outcome.Item);
    if (chosen != nullptr) OpenReport(report, tables, chosen->Kind);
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
