/*
 * Lists calls from the analysis tables line by line and closes with the total of their online time
 * and cost. CallListMenu either asks for a sort order or goes straight to the last ten calls.
 * CallListReport then fills a list of call numbers, sorts or trims it, and prints from it, so the
 * call records themselves are not moved. The mailbox masks apply during printing, which means the
 * total covers just the lines that were printed.
 */
#include "reports/call_list.h"

#include <algorithm>

#include "config/configuration.h"
#include "reports/report_fields.h"
#include "reports/report_format.h"
#include "reports/report_sort.h"
#include "reports/sort_menu.h"

namespace vlx {
namespace {

// Keep the rows in the order of the CallSortKind values: the menu and the header text both use
// this table together with a kind.
constexpr SortMenuItem kSortItems[] = {
    {"Unsortiert", "Die Ausgabe erfolgt ohne Sortierung"},
    {"Zeit", "Die Ausgabe wird absteigend nach der Dauer der Verbindung sortiert"},
    {"Kosten", "Die Ausgabe wird absteigend nach den verursachten Kosten sortiert"},
};
constexpr uint8_t kSortMenuRow = 3;
constexpr uint8_t kSortMenuColumn = 24;

constexpr uint16_t kLastCallsListed = 10;

constexpr int kNumberColumn = 2;
// Names start at column 8 and dates at 39, which leaves a name 31 cells.
constexpr int kNameColumn = 8;
constexpr int kDateColumn = 39;
constexpr int kStartColumn = 49;
constexpr int kOnlineColumn = 59;
constexpr int kCostColumn = 70;
constexpr int kTotalTitleColumn = 3;
// The online time is always brown, whatever the colour scheme says.
constexpr uint8_t kOnlineColour = 6;

void SortCalls(Ui& ui, const AnalysisTables& tables, CallSortKind sortKind, std::span<uint16_t> list) {
  const uint16_t count = tables.CallTotal;
  switch (sortKind) {
    case CallSortKind::Zeit:
      ReportSort(ui, count, list, SortOrder::Descending,
                 [&](uint16_t k) { return TimeToSeconds(tables.Call(k).Duration); });
      break;
    case CallSortKind::Kosten:
      // Units stand in for the cost: every call is priced with the same UnitCost, so the key needs
      // no price.
      ReportSort(ui, count, list, SortOrder::Descending, [&](uint16_t k) { return tables.Call(k).Units; });
      break;
    case CallSortKind::Unsortiert:
      break;
  }
}

}  // namespace

void CallListMenu(const ReportContext& report, const AnalysisTables& tables, bool all) {
  if (!all) {
    CallListReport(report, tables, false, CallSortKind::Unsortiert);
    return;
  }
  // The result is empty when no order was chosen, and then no report runs.
  const auto kind = RunSortMenu<CallSortKind>(report.Screen, kSortMenuRow, kSortMenuColumn, kSortItems);
  if (kind) CallListReport(report, tables, true, *kind);
}

void CallListReport(const ReportContext& report, const AnalysisTables& tables, bool all,
                    CallSortKind sortKind) {
  OpenOutputFile(report);
  report.Screen.WorkAreaChanged = true;
  const ColumnHeaderSet set = ColumnHeaderSet::CallList;
  const ReportDescriptor descriptor =
      all ? ReportDescriptor{"Alle Anrufe", SortOrderText(std::span(kSortItems), sortKind)}
          : ReportDescriptor{"Letzte 10 Anrufe", ""};
  if (!StartReportOutput(report, set, descriptor)) return;

  const uint16_t count = std::min(tables.CallTotal, kMaxCalls);
  SortList list;
  const std::span<uint16_t> entries = std::span(list.Items).first(count);
  FillSortList(entries, count);
  size_t first = 0;
  if (all) {
    ShowPleaseWait(report.Screen);
    SortCalls(report.Screen, tables, sortKind, entries);
  } else if (count > kLastCallsListed) {
    // Skips all but the end of the log: with 25 calls first becomes 15 and indexes 15 to 24
    // remain, while with 7 calls it stays 0 and all seven are kept.
    first = count - kLastCallsListed;
  }

  const ColourScheme& colours = report.Screen.Colours;
  const Configuration& config = report.Config;
  uint16_t row = kFirstReportRow;
  ClockTime onlineTotal;
  double costTotal = 0;
  for (const uint16_t k : entries.subspan(first)) {
    const Text& name = tables.Mailbox(tables.CallList[k].Mailbox).Name;
    // Checked after the last ten were picked, so the masks can leave fewer than ten lines; older
    // calls do not fill the gap.
    if (!MailboxListed(report, name)) continue;
    const CallRecord& call = tables.Call(k);
    const ClockTime& online = call.Duration;
    const double cost = CostOf(call.Units, config.UnitCost);
    PlaceField(report, kNumberColumn, row, colours.OutputNormal, FormatCount(k));
    PlaceField(report, kNameColumn, row, colours.OutputColour2, name);
    PlaceField(report, kDateColumn, row, colours.OutputColour4, FormatDate(call.Date, config.Century));
    PlaceField(report, kStartColumn, row, colours.OutputColour4, FormatClock(call.Start));
    PlaceField(report, kOnlineColumn, row, kOnlineColour, FormatDuration(online));
    PlaceField(report, kCostColumn, row, colours.OutputNormal, FormatCost(cost));
    AddTime(onlineTotal, online);
    costTotal += cost;
    // False ends the report at once, without the total line and without FinishReport.
    if (!NextReportLine(report, set, row)) return;
  }

  const uint8_t fore = colours.OutputColour1;
  PlaceField(report, kTotalTitleColumn, row, fore, "SUMME");
  PlaceField(report, kOnlineColumn, row, fore, FormatDuration(onlineTotal));
  PlaceField(report, kCostColumn, row, fore, FormatCost(costTotal));
  FinishReport(report);
}

}  // namespace vlx
