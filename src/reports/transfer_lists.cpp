/*
 * Builds the lists of received and sent files and puts them out. A menu function lets the user
 * pick an order and, when one is chosen, runs the matching report function, which opens the output
 * file, builds the rows and hands the finished table to ShowReport. Both row functions follow one
 * path: NewList fills a list with the numbers 1..n, the sort step reorders only those numbers, and
 * the loop reads the const tables through them, skipping files the masks reject. Filling has to
 * come before sorting, and sorting before the loop.
 */
#include "reports/transfer_lists.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "config/configuration.h"
#include "reports/report_fields.h"
#include "reports/report_format.h"
#include "reports/report_sort.h"
#include "reports/sort_menu.h"
#include "reports/transfer_fields.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// The mailbox and the subtotal label share column 15, so SUMME stands under the mailbox names,
// while the label of the total row shares column 2 with the file names.
constexpr int kFileNameColumn = 2;
constexpr int kMailboxColumn = 15;
constexpr int kTotalColumn = 2;
constexpr int kSubtotalColumn = 15;
constexpr uint8_t kSortMenuRow = 2;
constexpr uint8_t kDownloadMenuColumn = 12;
constexpr uint8_t kUploadMenuColumn = 22;

// The place of an item ties it to TransferListSortKind, so the two must change together: "Zeit" is
// at place 3, counted from 0, and TransferListSortKind::Zeit has the value 3. NewList takes its
// sort text from the same items.
constexpr std::array<SortMenuItem, 5> kSortItems{{
    {"Unsortiert", "Die Ausgabe erfolgt ohne Sortierung"},
    {"Name", "Die Ausgabe wird nach Dateinamen sortiert"},
    {"Größe", "Die Ausgabe wird absteigend nach der Dateigröße sortiert"},
    {"Zeit", "Die Ausgabe wird absteigend nach der Dauer der Übertragung sortiert"},
    {"Kosten", "Die Ausgabe wird absteigend nach den verursachten Kosten sortiert"},
}};

// The mailbox a transfer went to or came from; nothing for a number that
// names no record.
std::string_view MailboxName(const AnalysisTables& tables, uint16_t number) {
  // Record numbers count from 1 and MailboxTable from 0, so number 3 is looked up at place 2. The
  // order of the tests matters: 0 or a number above the size would index outside the table before
  // the slot itself could be tested.
  if (number == 0 || number > tables.MailboxTable.size() || !tables.MailboxTable[number - 1]) {
    return {};
  }
  return tables.Mailbox(number).Name;
}

// The time a file's sendings took: the sum up to the first sending without
// a transfer time, which ends it.
ClockTime UploadTimeSum(const UploadRecord& record) {
  ClockTime sum;
  for (uint16_t j = 1; j <= record.SendingCount; ++j) {
    // Sendings of 60, 0 and 30 seconds add up to 60, as the third is not reached. The sort by time
    // and the subtotal row both use this sum, so they agree.
    if (TimeToSeconds(record.Sendings[j].Time) == 0) break;
    AddTime(sum, record.Sendings[j].Time);
  }
  return sum;
}

// The units of all sendings of a file, kept whole.
uint64_t UploadUnitSum(const UploadRecord& record) {
  // Added in 64 bits, so that the sum over many sendings cannot wrap at the 32-bit limit. A file
  // without sendings gives 0.
  uint64_t sum = 0;
  for (uint16_t j = 1; j <= record.SendingCount; ++j) sum += record.Sendings[j].Units;
  return sum;
}

// Reorders the numbers in list.Items and leaves the table alone. The key functions are called with
// an entry number, not with a place in the list. Unsortiert makes no call to ReportSort and so
// keeps the table order.
void SortDownloads(ReportProgress& progress, const AnalysisTables& tables, uint16_t n, SortList& list,
                   TransferListSortKind sortKind) {
  // The return type has to be spelled out: without it the lambda would return a copy of the entry,
  // and the name key below would be a view into a temporary.
  const auto entry = [&tables](uint16_t e) -> const DownloadEntry& { return tables.Download(e); };
  switch (sortKind) {
    case TransferListSortKind::Name:
      ReportSort(progress, n, list.Items, SortOrder::Ascending,
                 [&](uint16_t e) { return std::string_view(entry(e).FileName); });
      break;
    case TransferListSortKind::Groesse:
      ReportSort(progress, n, list.Items, SortOrder::Descending,
                 [&](uint16_t e) { return SizeOf(entry(e).SizeK); });
      break;
    case TransferListSortKind::Zeit:
      ReportSort(progress, n, list.Items, SortOrder::Descending,
                 [&](uint16_t e) { return TimeToSeconds(entry(e).TransferTime); });
      break;
    case TransferListSortKind::Kosten:
      ReportSort(progress, n, list.Items, SortOrder::Descending,
                 [&](uint16_t e) { return entry(e).Units; });
      break;
    case TransferListSortKind::Unsortiert:
      break;
  }
}

void SortUploads(ReportProgress& progress, const AnalysisTables& tables, uint16_t n, SortList& list,
                 TransferListSortKind sortKind) {
  const auto record = [&tables](uint16_t u) -> const UploadRecord& { return tables.Upload(u); };
  switch (sortKind) {
    case TransferListSortKind::Name:
      ReportSort(progress, n, list.Items, SortOrder::Ascending,
                 [&](uint16_t u) { return std::string_view(record(u).FileName); });
      break;
    // The size is that of the file, taken once however many sendings it has, while time and cost
    // below are sums over the sendings.
    case TransferListSortKind::Groesse:
      ReportSort(progress, n, list.Items, SortOrder::Descending,
                 [&](uint16_t u) { return SizeOf(record(u).SizeK); });
      break;
    case TransferListSortKind::Zeit: {
      // The sums are taken once per record rather than at every comparison.
      OneBasedArray<int32_t, kMaxUploadRecords> seconds;
      // Stored under the record number, because the key function gets that number and not a place.
      // n must not exceed kMaxUploadRecords.
      for (uint16_t u = 1; u <= n; ++u) seconds[u] = TimeToSeconds(UploadTimeSum(record(u)));
      ReportSort(progress, n, list.Items, SortOrder::Descending, [&](uint16_t u) { return seconds[u]; });
      break;
    }
    case TransferListSortKind::Kosten: {
      // As wide as the sums themselves, so that a large one is not cut before it is compared.
      OneBasedArray<uint64_t, kMaxUploadRecords> units;
      for (uint16_t u = 1; u <= n; ++u) units[u] = UploadUnitSum(record(u));
      ReportSort(progress, n, list.Items, SortOrder::Descending, [&](uint16_t u) { return units[u]; });
      break;
    }
    case TransferListSortKind::Unsortiert:
      break;
  }
}

// The table of a list, its entries 1..n in table order until sorted.
ReportTable NewList(const ReportSource& source, ReportKind kind, ColumnHeaderSet set, std::string_view name,
                    TransferListSortKind sortKind, uint16_t n, SortList& list) {
  source.Progress.PleaseWait();
  FillSortList(list.Items, n);
  ReportTable table;
  table.Kind = kind;
  table.Set = set;
  table.Descriptor = {std::string(name), SortOrderText(std::span(kSortItems), sortKind)};
  return table;
}

// The cells of one transfer line from the mailbox on.
void AddTransfer(std::vector<ReportCell>& cells, const AnalysisTables& tables, uint16_t mailbox,
                 const CalendarDate& date, int32_t sizeK, const ClockTime& time, double cost, uint32_t units) {
  cells.push_back(TextCell(FieldName::Mailbox, kMailboxColumn, CellColour::Colour2, MailboxName(tables, mailbox)));
  AddTransferCells(cells, date, sizeK, time, cost, units);
}

// The total row; cells still pending come first, as they lie under it.
void AddTotalRow(ReportTable& table, std::string_view label, const TransferTotals& totals,
                 std::vector<ReportCell> pending = {}) {
  // The pending cells become the front of the row, and the label and the sums go behind them. With
  // the default empty vector the row starts with the label.
  ReportRow row{RowKind::Total, std::move(pending)};
  row.Cells.push_back(TextCell(FieldName::Label, kTotalColumn, CellColour::Colour1, label));
  AddTransferTotalCells(row.Cells, totals);
  table.Rows.push_back(std::move(row));
}

ReportCell FileNameCell(int column, std::string_view name) {
  return TextCell(FieldName::FileName, column, CellColour::Colour3, name);
}

}  // namespace

MenuResult DownloadListMenu(const ReportContext& report, const AnalysisTables& tables) {
  const MenuResult result = RunSortPullDown(report.Screen, kSortMenuRow, kDownloadMenuColumn, kSortItems);
  // A menu left without a choice gives no sort kind, and then no list is run; the result is
  // returned in both cases.
  if (const auto kind = SortKindOf<TransferListSortKind>(result)) DownloadListReport(report, tables, *kind);
  return result;
}

MenuResult UploadListMenu(const ReportContext& report, const AnalysisTables& tables) {
  const MenuResult result = RunSortPullDown(report.Screen, kSortMenuRow, kUploadMenuColumn, kSortItems);
  if (const auto kind = SortKindOf<TransferListSortKind>(result)) UploadListReport(report, tables, *kind);
  return result;
}

void DownloadListReport(const ReportContext& report, const AnalysisTables& tables, TransferListSortKind sortKind) {
  OpenOutputFile(report);
  // ReportSource only refers to this object, so it has to live until the rows are built.
  ScreenProgress progress(report.Screen);
  ShowReport(report, DownloadListRows(ReportSource{tables, report.Config, progress}, sortKind));
}

void UploadListReport(const ReportContext& report, const AnalysisTables& tables, TransferListSortKind sortKind) {
  OpenOutputFile(report);
  ScreenProgress progress(report.Screen);
  ShowReport(report, UploadListRows(ReportSource{tables, report.Config, progress}, sortKind));
}

ReportTable DownloadListRows(const ReportSource& source, TransferListSortKind sortKind) {
  const AnalysisTables& tables = source.Tables;
  const Configuration& config = source.Config;
  const uint16_t n = tables.DownloadsUsed;
  SortList list;
  ReportTable table =
      NewList(source, ReportKind::DownloadList, ColumnHeaderSet::DownloadList, "Empfangene Dateien", sortKind, n, list);
  SortDownloads(source.Progress, tables, n, list, sortKind);
  TransferTotals totals;
  for (uint16_t place = 1; place <= n; ++place) {
    // list[place] is a table number: if place 1 holds 7, the first line shows entry 7.
    const DownloadEntry& entry = tables.Download(list[place]);
    // The masks are applied after sorting, so a rejected file took part in the sort but gives no
    // row and adds nothing to the total.
    if (!FileMasksKeep(config.DownloadInclude, config.DownloadExclude, entry.FileName)) continue;
    const double cost = CostOf(entry.Units, config.UnitCost);
    ReportRow row{RowKind::Entry, {FileNameCell(kFileNameColumn, entry.FileName)}};
    AddTransfer(row.Cells, tables, entry.Mailbox, entry.Date, entry.SizeK, entry.TransferTime, cost, entry.Units);
    table.Rows.push_back(std::move(row));
    AddTransfer(totals, entry.SizeK, entry.TransferTime, cost, entry.Units);
  }
  // The row is added even when no entry was kept, with the totals as they started.
  AddTotalRow(table, "SUMME", totals);
  return table;
}

ReportTable UploadListRows(const ReportSource& source, TransferListSortKind sortKind) {
  const AnalysisTables& tables = source.Tables;
  const Configuration& config = source.Config;
  const uint16_t n = tables.UploadsUsed;
  SortList list;
  ReportTable table =
      NewList(source, ReportKind::UploadList, ColumnHeaderSet::UploadList, "Gesendete Dateien", sortKind, n, list);
  SortUploads(source.Progress, tables, n, list, sortKind);
  TransferTotals totals;
  // A name placed but not yet on a line (a file without sendings) stands on
  // the next line that is written, as the text form shows it.
  std::vector<ReportCell> pending;
  for (uint16_t place = 1; place <= n; ++place) {
    const UploadRecord& record = tables.Upload(list[place]);
    if (!FileMasksKeep(config.UploadInclude, config.UploadExclude, record.FileName)) continue;
    // The name stands on the line of the first sending only; every row
    // carries it for the forms that list rows on their own.
    pending.push_back(FileNameCell(kFileNameColumn, record.FileName));
    // Say file A has no sendings and file B has two. A's name waits in pending, B's joins it, and
    // B's first row takes both; its second row carries B's name at column 0, and a subtotal
    // follows.
    for (uint16_t j = 1; j <= record.SendingCount; ++j) {
      const SendingRecord& sending = record.Sendings[j];
      const double cost = CostOf(sending.Units, config.UnitCost);
      ReportRow row{RowKind::Entry, std::move(pending)};
      // A moved-from vector is valid but its content is unspecified, so it is emptied here; names
      // left in it would turn up again on the next row.
      pending.clear();
      if (j > 1) row.Cells.push_back(FileNameCell(0, record.FileName));
      AddTransfer(row.Cells, tables, sending.Mailbox, sending.Date, record.SizeK, sending.Time, cost, sending.Units);
      table.Rows.push_back(std::move(row));
      // The full file size goes in for each sending: a file of 100 K sent twice is passed as 100 K
      // two times.
      AddTransfer(totals, record.SizeK, sending.Time, cost, sending.Units);
    }
    // A single sending is already its own sum, so the subtotal starts at two.
    if (record.SendingCount >= 2) {
      const uint64_t units = UploadUnitSum(record);
      ReportRow subtotal{RowKind::Subtotal,
                         {FileNameCell(0, record.FileName),
                          TextCell(FieldName::Label, kSubtotalColumn, CellColour::Colour1, "SUMME")}};
      // The cost comes from the summed units, 3 and 5 as 8, and is not added up from the costs of
      // the rows.
      AddTimeAndCostCells(subtotal.Cells, UploadTimeSum(record), CostOf(static_cast<int64_t>(units), config.UnitCost),
                          units);
      table.Rows.push_back(std::move(subtotal));
    }
  }
  // A name still pending lies under the total, as it did on the line.
  AddTotalRow(table, "GESAMTSUMME", totals, std::move(pending));
  return table;
}

}  // namespace vlx
