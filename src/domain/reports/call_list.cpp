/*
 * Builds the call list as a table whose call rows are made on demand. Sorting and selection work
 * on a list of entry numbers, never on the calls themselves. One pass over the chosen numbers
 * skips mailboxes the configuration leaves out, stores a packed reference for each remaining call
 * and adds up the totals; the maker set beforehand turns a reference into cells when the row is
 * read.
 */
#include "domain/reports/call_list.h"

#include <algorithm>

#include "domain/config/configuration.h"
#include "domain/reports/report_format.h"
#include "domain/reports/report_sort.h"

namespace vlx {
namespace {

constexpr uint16_t kLastCallsListed = 10;

constexpr int kNumberColumn = 2;
constexpr int kNameColumn = 8;
constexpr int kDateColumn = 39;
constexpr int kStartColumn = 49;
constexpr int kOnlineColumn = 59;
constexpr int kCostColumn = 70;
constexpr int kTotalTitleColumn = 3;

// Reorders only the entry numbers in the list, by a key fetched from the tables for each number.
// Unsortiert leaves them in log order.
void SortCalls(ReportProgress& progress, const AnalysisTables& tables, CallSortKind sortKind,
               std::span<EntryNumber> list) {
  const EntryNumber count = tables.CallTotal;
  switch (sortKind) {
    case CallSortKind::Zeit:
      ReportSort(progress, count, list, SortOrder::Descending,
                 [&](EntryNumber k) { return TimeToSeconds(tables.Call(k).Duration); });
      break;
    case CallSortKind::Kosten:
      ReportSort(progress, count, list, SortOrder::Descending, [&](EntryNumber k) { return tables.Call(k).Units; });
      break;
    case CallSortKind::Unsortiert:
      break;
  }
}

// The tariff kind as the CSV and JSON forms name it.
TextView TariffName(TariffKind kind) {
  switch (kind) {
    case TariffKind::Day:
      return "tag"_cp;
    case TariffKind::Night:
      return "nacht"_cp;
    case TariffKind::WeekendOrHoliday:
      return "wochenende"_cp;
  }
  // Reached only by a value outside the three kinds, which is then named like the day tariff.
  return "tag"_cp;
}

}  // namespace

ReportTable CallListRows(const ReportSource& source, bool all, CallSortKind sortKind) {
  const AnalysisTables& tables = source.Tables;
  const Configuration& config = source.Config;
  ReportTable table;

  const EntryNumber count = tables.CallTotal;
  SortList list = NumberedSortList(count);
  const std::span<EntryNumber> entries(list);
  size_t first = 0;
  if (all) {
    source.Progress.PleaseWait();
    SortCalls(source.Progress, tables, sortKind, entries);
  } else if (count > kLastCallsListed) {
    // With 25 calls the pass begins at index 15 and covers 15 to 24; with ten or fewer it begins
    // at 0. The mailbox filter comes later, so fewer than ten rows may remain.
    first = count - kLastCallsListed;
  }

  // A call's row is made from its mailbox and its place among the
  // mailbox's calls whenever it is read.
  const double unitCost = config.UnitCost;
  // The maker runs after this function has returned, so the tables, held by reference, must
  // outlive the returned table and keep their calls in place. The unit cost is copied and stays as
  // it was when the list was built.
  table.Rows.SetMaker([&tables, unitCost](uint64_t reference, ReportRow& row) {
    const MailboxRecord& mailbox = tables.Mailbox(static_cast<EntryNumber>(reference >> 32));
    const CallRecord& call = mailbox.Calls[static_cast<EntryNumber>(reference)];
    std::vector<ReportCell>& cells = row.Cells;
    cells.push_back(CountCell(FieldName::Number, kNumberColumn, CellColour::Normal, call.Number));
    cells.push_back(TextCell(FieldName::Mailbox, kNameColumn, CellColour::Colour2, mailbox.Name));
    cells.push_back(DateCell(kDateColumn, CellColour::Colour4, call.Date));
    cells.push_back(ClockCell(kStartColumn, CellColour::Colour4, call.Start));
    cells.push_back(DurationCell(kOnlineColumn, CellColour::Brown, call.Duration));
    cells.push_back(MoneyCell(kCostColumn, CellColour::Normal, CostOf(call.Units, unitCost), call.Units));
    // Zone and tariff have column 0, which the column measuring skips: they claim no place on the
    // line.
    cells.push_back(CountCell(FieldName::Zone, 0, CellColour::Normal, call.TariffZone));
    cells.push_back(TextCell(FieldName::Tariff, 0, CellColour::Normal, TariffName(call.Tariff)));
  });
  ClockTime onlineTotal;
  uint64_t unitTotal = 0;
  double costTotal = 0;
  for (const EntryNumber k : entries.subspan(first)) {
    const CallListEntry place = tables.CallList[k];
    const MailboxRecord& mailbox = tables.Mailbox(place.Mailbox);
    if (!MailboxListed(config, mailbox.Name)) continue;
    const CallRecord& call = mailbox.Calls[place.Slot];
    // The mailbox goes into the upper 32 bits and the slot into the lower, as the maker unpacks
    // them: mailbox 3, slot 7 gives 3 * 2^32 + 7. The mailbox is widened before the shift, which
    // would otherwise lose it.
    table.Rows.PushMade((uint64_t{place.Mailbox} << 32) | place.Slot);
    AddTime(onlineTotal, call.Duration);
    unitTotal += call.Units;
    costTotal += CostOf(call.Units, unitCost);
  }
  // The total is stored as a finished row, not through the maker, and is added even when no call
  // was listed. It covers the listed calls only.
  table.Rows.push_back({RowKind::Total,
                        {TextCell(FieldName::Label, kTotalTitleColumn, CellColour::Colour1, "SUMME"_cp),
                         DurationCell(kOnlineColumn, CellColour::Colour1, onlineTotal),
                         MoneyCell(kCostColumn, CellColour::Colour1, costTotal, static_cast<int64_t>(unitTotal))}});
  return table;
}

}  // namespace vlx
