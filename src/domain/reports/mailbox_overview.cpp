/*
 * Turns the analysis tables into the rows of one report: an entry per listed mailbox with its call
 * figures, then a total row. The work runs on a list of record numbers 1..n, which is put in order
 * first and then walked to make the rows; the records themselves stay where they are. The sums
 * over a mailbox's calls come from one helper, used for the sort keys by time or cost and again
 * for the row. The mailbox masks apply only while rows are made, so the sort covers every record
 * in use.
 */
#include "domain/reports/mailbox_overview.h"

#include <array>

#include "domain/config/configuration.h"
#include "domain/reports/report_format.h"
#include "domain/reports/report_sort.h"

namespace vlx {
namespace {

// The entry rows and the total row share these start columns, so that each sum stands under its
// figures.
constexpr int kNameColumn = 2;
constexpr int kCallsColumn = 32;
constexpr int kOnlineColumn = 38;
constexpr int kCostColumn = 50;

struct CallTotals {
  ClockTime Online;
  uint64_t Units = 0;  // kept whole: a sum of 32-bit units may need more
};

CallTotals TotalsOf(const MailboxRecord& mailbox) {
  CallTotals totals;
  for (const CallRecord& call : mailbox.Calls) {
    AddTime(totals.Online, call.Duration);
    totals.Units += call.Units;
  }
  return totals;
}

// The key of every mailbox 1..n computed once before the sort, each step
// counted on the progress.
template <typename Key, typename KeyOfTotals>
std::vector<Key> PrecomputedKeys(ReportProgress& progress, const AnalysisTables& tables, EntryNumber n,
                                 KeyOfTotals keyOfTotals) {
  std::vector<Key> keys(n);
  for (EntryNumber i = 1; i <= n; ++i) {
    // The counter takes 16 bits, where 65536 would come out as 0. The test is on n, so a table
    // beyond the limit is not counted at all, rather than counted up to the limit.
    if (n <= kMaxMailboxRecords) progress.Counter(static_cast<uint16_t>(i));
    keys[i - 1] = keyOfTotals(TotalsOf(tables.Mailbox(i)));
  }
  progress.PleaseWait();
  return keys;
}

// Reorders the list in place. Its numbers must lie in 1..n, because the key of record m stands at
// keys[m - 1].
void SortMailboxes(ReportProgress& progress, const AnalysisTables& tables, EntryNumber n, OverviewSortKind sortKind,
                   std::span<EntryNumber> list) {
  switch (sortKind) {
    case OverviewSortKind::Name:
      ReportSort(
          progress, n, list, SortOrder::Ascending, [&](EntryNumber m) { return tables.Mailbox(m).Name.View(); },
          kMaxMailboxRecords);
      break;
    case OverviewSortKind::Anrufe:
      ReportSort(
          progress, n, list, SortOrder::Descending, [&](EntryNumber m) { return tables.Mailbox(m).CallCount(); },
          kMaxMailboxRecords);
      break;
    case OverviewSortKind::Zeit: {
      const auto keys =
          PrecomputedKeys<int32_t>(progress, tables, n, [](const CallTotals& t) { return TimeToSeconds(t.Online); });
      ReportSort(
          progress, n, list, SortOrder::Descending, [&](EntryNumber m) { return keys[m - 1]; }, kMaxMailboxRecords);
      break;
    }
    case OverviewSortKind::Kosten: {
      // Units are compared instead of money, so the order rests on whole numbers.
      const auto keys = PrecomputedKeys<uint64_t>(progress, tables, n, [](const CallTotals& t) { return t.Units; });
      ReportSort(
          progress, n, list, SortOrder::Descending, [&](EntryNumber m) { return keys[m - 1]; }, kMaxMailboxRecords);
      break;
    }
    case OverviewSortKind::Unsortiert:
      break;
  }
}

}  // namespace

ReportTable MailboxOverviewRows(const ReportSource& source, OverviewSortKind sortKind) {
  const AnalysisTables& tables = source.Tables;
  const EntryNumber n = tables.MailboxesUsed;
  source.Progress.PleaseWait();
  SortList list = NumberedSortList(n);
  const std::span<EntryNumber> entries(list);
  SortMailboxes(source.Progress, tables, n, sortKind, entries);

  ReportTable table;
  const double unitCost = source.Config.UnitCost;
  uint64_t callTotal = 0;
  ClockTime onlineTotal;
  uint64_t unitTotal = 0;
  double costTotal = 0;
  for (const EntryNumber number : entries) {
    const MailboxRecord& mailbox = tables.Mailbox(number);
    if (!MailboxListed(source.Config, mailbox.Name)) continue;
    const CallTotals totals = TotalsOf(mailbox);
    const double cost = CostOf(static_cast<int64_t>(totals.Units), unitCost);
    // The money cell carries cost and units together: the catalogue's columns "kosten" and
    // "einheiten" both read this one field.
    table.Rows.push_back({RowKind::Entry,
                          {TextCell(FieldName::Mailbox, kNameColumn, CellColour::Colour2, mailbox.Name),
                           CountCell(FieldName::Calls, kCallsColumn, CellColour::Colour3, mailbox.CallCount()),
                           DurationCell(kOnlineColumn, CellColour::Normal, totals.Online),
                           MoneyCell(kCostColumn, CellColour::Normal, cost, static_cast<int64_t>(totals.Units))}});
    callTotal += mailbox.CallCount();
    AddTime(onlineTotal, totals.Online);
    unitTotal += totals.Units;
    costTotal += cost;
  }
  // Added even when no mailbox was listed; the report is then this row alone, with zero calls,
  // units and cost.
  table.Rows.push_back(
      {RowKind::Total,
       {TextCell(FieldName::Label, kNameColumn, CellColour::Colour1, "SUMME"_cp),
        CountCell(FieldName::Calls, kCallsColumn, CellColour::Colour1, static_cast<int64_t>(callTotal)),
        DurationCell(kOnlineColumn, CellColour::Colour1, onlineTotal),
        MoneyCell(kCostColumn, CellColour::Colour1, costTotal, static_cast<int64_t>(unitTotal))}});
  return table;
}

}  // namespace vlx
