/*
 * Prints one line per mailbox with its number of calls, online time and cost, then a sum line.
 * MailboxOverviewReport sorts a list of mailbox numbers before any output starts and then walks
 * it, leaving out mailboxes the masks reject. Time and cost are not read from a stored total:
 * TotalsOf adds them up from the mailbox's calls, once for the sort keys if the order needs them
 * and again for the printed line.
 */
#include "reports/mailbox_overview.h"

#include <array>
#include <string_view>

#include "config/configuration.h"
#include "reports/report_fields.h"
#include "reports/report_format.h"
#include "reports/report_sort.h"
#include "reports/sort_menu.h"

namespace vlx {
namespace {

// Keep the rows in the order of the OverviewSortKind values, because the menu and the header text
// pair this table with a kind.
constexpr SortMenuItem kSortItems[] = {
    {"Unsortiert", "Die Ausgabe erfolgt ohne Sortierung"},
    {"Name", "Die Ausgabe wird nach Mailboxnamen sortiert"},
    {"Anrufe", "Die Ausgabe wird absteigend nach der Anzahl der Anrufe sortiert"},
    {"Zeit", "Die Ausgabe wird absteigend nach der Dauer der Anrufe sortiert"},
    {"Kosten", "Die Ausgabe wird absteigend nach den verursachten Kosten sortiert"},
};
constexpr uint8_t kSortMenuRow = 5;
constexpr uint8_t kSortMenuColumn = 24;

constexpr int kNameColumn = 2;
constexpr int kCallsColumn = 32;
constexpr int kOnlineColumn = 38;
constexpr int kCostColumn = 50;

struct CallTotals {
  ClockTime Online;
  // Two calls of 3,000,000,000 units each, for example, make 6,000,000,000, which is past the
  // 32-bit limit of 4,294,967,295.
  uint64_t Units = 0;  // kept whole: a sum of 32-bit units may need more
};

CallTotals TotalsOf(const MailboxRecord& mailbox) {
  CallTotals totals;
  // Slots count from 1, so Calls[0] is not read, and a mailbox without calls gives empty totals.
  for (uint16_t slot = 1; slot <= mailbox.CallCount; ++slot) {
    AddTime(totals.Online, mailbox.Calls[slot].Duration);
    totals.Units += mailbox.Calls[slot].Units;
  }
  return totals;
}

// The key of every mailbox 1..n computed once before the sort, each step
// counted on the status line.
template <typename Key, typename KeyOfTotals>
std::array<Key, kMaxMailboxRecords> PrecomputedKeys(const ReportContext& report,
                                                    const AnalysisTables& tables, uint16_t n,
                                                    KeyOfTotals keyOfTotals) {
  // A key is a sum over all calls of a mailbox. Keeping it here spares the sort from adding up the
  // same calls each time it asks for a key.
  std::array<Key, kMaxMailboxRecords> keys{};
  for (uint16_t i = 1; i <= n; ++i) {
    ShowCounter(report.Screen, i);
    // Mailbox numbers start at 1 and the array at 0: the key of mailbox 3 is in keys[2], and the
    // sorts below subtract 1 in the same way.
    keys[i - 1] = keyOfTotals(TotalsOf(tables.Mailbox(i)));
  }
  ShowPleaseWait(report.Screen);
  return keys;
}

void SortMailboxes(const ReportContext& report, const AnalysisTables& tables, uint16_t n,
                   OverviewSortKind sortKind, std::span<uint16_t> list) {
  Ui& ui = report.Screen;
  switch (sortKind) {
    case OverviewSortKind::Name:
      ReportSort(ui, n, list, SortOrder::Ascending,
                 [&](uint16_t m) { return std::string_view(tables.Mailbox(m).Name); });
      break;
    case OverviewSortKind::Anrufe:
      ReportSort(ui, n, list, SortOrder::Descending,
                 [&](uint16_t m) { return tables.Mailbox(m).CallCount; });
      break;
    case OverviewSortKind::Zeit: {
      const auto keys = PrecomputedKeys<int32_t>(
          report, tables, n, [](const CallTotals& t) { return TimeToSeconds(t.Online); });
      ReportSort(ui, n, list, SortOrder::Descending, [&](uint16_t m) { return keys[m - 1]; });
      break;
    }
    case OverviewSortKind::Kosten: {
      // Whole units are compared instead of costs; with one price for all mailboxes they give the
      // order by cost.
      const auto keys = PrecomputedKeys<uint64_t>(report, tables, n,
                                                  [](const CallTotals& t) { return t.Units; });
      ReportSort(ui, n, list, SortOrder::Descending, [&](uint16_t m) { return keys[m - 1]; });
      break;
    }
    case OverviewSortKind::Unsortiert:
      break;
  }
}

}  // namespace

void MailboxOverviewMenu(const ReportContext& report, const AnalysisTables& tables) {
  const auto kind = RunSortMenu<OverviewSortKind>(report.Screen, kSortMenuRow, kSortMenuColumn, kSortItems);
  if (kind) MailboxOverviewReport(report, tables, *kind);
}

void MailboxOverviewReport(const ReportContext& report, const AnalysisTables& tables,
                           OverviewSortKind sortKind) {
  OpenOutputFile(report);
  report.Screen.WorkAreaChanged = true;

  const uint16_t n = tables.MailboxesUsed;
  ShowPleaseWait(report.Screen);
  std::array<uint16_t, kMaxMailboxRecords> list{};
  // Requires n to be at most kMaxMailboxRecords, the size of the array behind the span.
  const std::span<uint16_t> entries = std::span(list).first(n);
  FillSortList(entries, n);
  // All used mailboxes are sorted, including those the masks leave out further down.
  SortMailboxes(report, tables, n, sortKind, entries);

  const ColumnHeaderSet set = ColumnHeaderSet::MailboxOverview;
  // By now the sort is done, so its counter and wait message come before the report's headings.
  // False leaves without printing any line.
  if (!StartReportOutput(report, set, {"Mailboxenübersicht", SortOrderText(std::span(kSortItems), sortKind)})) {
    return;
  }

  const ColourScheme& colours = report.Screen.Colours;
  const double unitCost = report.Config.UnitCost;
  uint16_t row = kFirstReportRow;
  uint32_t callTotal = 0;
  ClockTime onlineTotal;
  double costTotal = 0;
  for (const uint16_t number : entries) {
    const MailboxRecord& mailbox = tables.Mailbox(number);
    if (!MailboxListed(report, mailbox.Name)) continue;
    // Added up afresh, because the sort keys hold at most one of the two values and are gone once
    // the sort returns.
    const CallTotals totals = TotalsOf(mailbox);
    const double cost = CostOf(static_cast<int64_t>(totals.Units), unitCost);
    PlaceField(report, kNameColumn, row, colours.OutputColour2, mailbox.Name);
    PlaceField(report, kCallsColumn, row, colours.OutputColour3, FormatCount(mailbox.CallCount));
    PlaceField(report, kOnlineColumn, row, colours.OutputNormal, FormatDuration(totals.Online));
    PlaceField(report, kCostColumn, row, colours.OutputNormal, FormatCost(cost));
    // The sums grow only after the mask check, so SUMME matches the lines above it.
    callTotal += mailbox.CallCount;
    AddTime(onlineTotal, totals.Online);
    costTotal += cost;
    // When this returns false, the sum line and FinishReport are both skipped.
    if (!NextReportLine(report, set, row)) return;
  }

  const uint8_t fore = colours.OutputColour1;
  PlaceField(report, kNameColumn, row, fore, "SUMME");
  PlaceField(report, kCallsColumn, row, fore, FormatCount(callTotal));
  PlaceField(report, kOnlineColumn, row, fore, FormatDuration(onlineTotal));
  PlaceField(report, kCostColumn, row, fore, FormatCost(costTotal));
  FinishReport(report);
}

}  // namespace vlx
