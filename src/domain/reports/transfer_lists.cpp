#include "domain/reports/transfer_lists.h"

#include <algorithm>
#include <array>

#include "domain/config/configuration.h"
#include "domain/reports/report_format.h"
#include "domain/reports/report_sort.h"
#include "domain/reports/transfer_fields.h"

namespace vlx {
namespace {

constexpr int kFileNameColumn = 2;
constexpr int kMailboxColumn = 15;
constexpr int kTotalColumn = 2;
constexpr int kSubtotalColumn = 15;

// The mailbox a transfer went to or came from; nothing for a number that
// names no record.
TextView MailboxName(const AnalysisTables& tables, EntryNumber number) {
  if (number == 0 || number > tables.MailboxTable.size()) return {};
  return tables.Mailbox(number).Name;
}

// The time a file's sendings took: the sum up to the first sending without
// a transfer time, which ends it.
ClockTime UploadTimeSum(const UploadRecord& record) {
  ClockTime sum;
  for (const SendingRecord& sending : record.Sendings) {
    if (TimeToSeconds(sending.Time) == 0) break;
    AddTime(sum, sending.Time);
  }
  return sum;
}

// The units of all sendings of a file, kept whole.
uint64_t UploadUnitSum(const UploadRecord& record) {
  uint64_t sum = 0;
  for (const SendingRecord& sending : record.Sendings) sum += sending.Units;
  return sum;
}

void SortDownloads(ReportProgress& progress, const AnalysisTables& tables, EntryNumber n, SortList& list,
                   TransferListSortKind sortKind) {
  const auto entry = [&tables](EntryNumber e) -> const DownloadEntry& { return tables.Download(e); };
  switch (sortKind) {
    case TransferListSortKind::Name:
      ReportSort(
          progress, n, list, SortOrder::Ascending, [&](EntryNumber e) { return entry(e).FileName.View(); },
          kMaxDownloadEntries);
      break;
    case TransferListSortKind::Groesse:
      ReportSort(
          progress, n, list, SortOrder::Descending, [&](EntryNumber e) { return SizeOf(entry(e).SizeK); },
          kMaxDownloadEntries);
      break;
    case TransferListSortKind::Zeit:
      ReportSort(
          progress, n, list, SortOrder::Descending, [&](EntryNumber e) { return TimeToSeconds(entry(e).TransferTime); },
          kMaxDownloadEntries);
      break;
    case TransferListSortKind::Kosten:
      ReportSort(
          progress, n, list, SortOrder::Descending, [&](EntryNumber e) { return entry(e).Units; }, kMaxDownloadEntries);
      break;
    case TransferListSortKind::Unsortiert:
      break;
  }
}

void SortUploads(ReportProgress& progress, const AnalysisTables& tables, EntryNumber n, SortList& list,
                 TransferListSortKind sortKind) {
  const auto record = [&tables](EntryNumber u) -> const UploadRecord& { return tables.Upload(u); };
  switch (sortKind) {
    case TransferListSortKind::Name:
      ReportSort(
          progress, n, list, SortOrder::Ascending, [&](EntryNumber u) { return record(u).FileName.View(); },
          kMaxUploadRecords);
      break;
    case TransferListSortKind::Groesse:
      ReportSort(
          progress, n, list, SortOrder::Descending, [&](EntryNumber u) { return SizeOf(record(u).SizeK); },
          kMaxUploadRecords);
      break;
    case TransferListSortKind::Zeit: {
      // The sums are taken once per record rather than at every comparison.
      std::vector<int32_t> seconds(n + 1);
      for (EntryNumber u = 1; u <= n; ++u) seconds[u] = TimeToSeconds(UploadTimeSum(record(u)));
      ReportSort(
          progress, n, list, SortOrder::Descending, [&](EntryNumber u) { return seconds[u]; }, kMaxUploadRecords);
      break;
    }
    case TransferListSortKind::Kosten: {
      std::vector<uint64_t> units(n + 1);
      for (EntryNumber u = 1; u <= n; ++u) units[u] = UploadUnitSum(record(u));
      ReportSort(
          progress, n, list, SortOrder::Descending, [&](EntryNumber u) { return units[u]; }, kMaxUploadRecords);
      break;
    }
    case TransferListSortKind::Unsortiert:
      break;
  }
}

// The table of a list, its entries 1..n in table order until sorted.
ReportTable NewList(const ReportSource& source, EntryNumber n, SortList& list) {
  source.Progress.PleaseWait();
  list = NumberedSortList(n);
  return ReportTable();
}

ReportCell FileNameCell(int column, TextView name) {
  return TextCell(FieldName::FileName, column, CellColour::Colour3, name);
}

// The cells of one transfer line from the mailbox on.
void AddTransfer(std::vector<ReportCell>& cells, const AnalysisTables& tables, EntryNumber mailbox,
                 const CalendarDate& date, int32_t sizeK, const ClockTime& time, double cost, uint32_t units) {
  cells.push_back(TextCell(FieldName::Mailbox, kMailboxColumn, CellColour::Colour2, MailboxName(tables, mailbox)));
  AddTransferCells(cells, date, sizeK, time, cost, units);
}

// The row of sending j of upload record u. The name stands on the line of
// the first sending only; every row carries it for the forms that list
// rows on their own. before: cells placed ahead of the row's own.
// The cells of a sending after those the row holds already.
void AddSendingCells(const AnalysisTables& tables, EntryNumber u, EntryNumber j, double unitCost, ReportRow& row) {
  const UploadRecord& record = tables.Upload(u);
  const SendingRecord& sending = record.Sendings[j];
  row.Cells.push_back(FileNameCell(j == 1 ? kFileNameColumn : 0, record.FileName));
  AddTransfer(row.Cells, tables, sending.Mailbox, sending.Date, record.SizeK, sending.Time,
              CostOf(sending.Units, unitCost), sending.Units);
}

// The total row; cells still pending come first, as they lie under it.
void AddTotalRow(ReportTable& table, TextView label, const TransferTotals& totals,
                 std::vector<ReportCell> pending = {}) {
  ReportRow row{RowKind::Total, std::move(pending)};
  row.Cells.push_back(TextCell(FieldName::Label, kTotalColumn, CellColour::Colour1, label));
  AddTransferTotalCells(row.Cells, totals);
  table.Rows.push_back(std::move(row));
}

}  // namespace

ReportTable DownloadListRows(const ReportSource& source, TransferListSortKind sortKind) {
  const AnalysisTables& tables = source.Tables;
  const Configuration& config = source.Config;
  const EntryNumber n = tables.DownloadsUsed;
  SortList list;
  ReportTable table = NewList(source, n, list);
  SortDownloads(source.Progress, tables, n, list, sortKind);
  // An entry's row is made from its number whenever it is read.
  const double unitCost = config.UnitCost;
  table.Rows.SetMaker([&tables, unitCost](uint64_t reference, ReportRow& row) {
    const DownloadEntry& entry = tables.Download(static_cast<EntryNumber>(reference));
    row.Cells.push_back(FileNameCell(kFileNameColumn, entry.FileName));
    AddTransfer(row.Cells, tables, entry.Mailbox, entry.Date, entry.SizeK, entry.TransferTime,
                CostOf(entry.Units, unitCost), entry.Units);
  });
  TransferTotals totals;
  for (const EntryNumber e : list) {
    const DownloadEntry& entry = tables.Download(e);
    if (!FileMasksKeep(config.DownloadInclude, config.DownloadExclude, entry.FileName)) continue;
    table.Rows.PushMade(e);
    AddTransfer(totals, entry.SizeK, entry.TransferTime, CostOf(entry.Units, unitCost), entry.Units);
  }
  AddTotalRow(table, "SUMME"_cp, totals);
  return table;
}

ReportTable UploadListRows(const ReportSource& source, TransferListSortKind sortKind) {
  const AnalysisTables& tables = source.Tables;
  const Configuration& config = source.Config;
  const EntryNumber n = tables.UploadsUsed;
  SortList list;
  ReportTable table = NewList(source, n, list);
  SortUploads(source.Progress, tables, n, list, sortKind);
  // A sending's row is made from its record and place whenever it is read.
  const double unitCost = config.UnitCost;
  table.Rows.SetMaker([&tables, unitCost](uint64_t reference, ReportRow& row) {
    AddSendingCells(tables, static_cast<EntryNumber>(reference >> 32), static_cast<EntryNumber>(reference), unitCost,
                    row);
  });
  TransferTotals totals;
  // A name placed but not yet on a line (a file without sendings) stands on
  // the next line that is written, as the text form shows it.
  std::vector<ReportCell> pending;
  for (const EntryNumber u : list) {
    const UploadRecord& record = tables.Upload(u);
    if (!FileMasksKeep(config.UploadInclude, config.UploadExclude, record.FileName)) continue;
    for (EntryNumber j = 1; j <= record.SendingCount(); ++j) {
      const SendingRecord& sending = record.Sendings[j];
      // A row that carries the names of files before it without a line of
      // their own is kept whole.
      if (j == 1 && !pending.empty()) {
        ReportRow row{RowKind::Entry, std::move(pending)};
        AddSendingCells(tables, u, j, unitCost, row);
        table.Rows.push_back(std::move(row));
        pending.clear();
      } else {
        table.Rows.PushMade((uint64_t{u} << 32) | j);
      }
      AddTransfer(totals, record.SizeK, sending.Time, CostOf(sending.Units, unitCost), sending.Units);
    }
    if (record.SendingCount() == 0) pending.push_back(FileNameCell(kFileNameColumn, record.FileName));
    if (record.SendingCount() >= 2) {
      const uint64_t units = UploadUnitSum(record);
      ReportRow subtotal{RowKind::Subtotal,
                         {FileNameCell(0, record.FileName),
                          TextCell(FieldName::Label, kSubtotalColumn, CellColour::Colour1, "SUMME"_cp)}};
      AddTimeAndCostCells(subtotal.Cells, UploadTimeSum(record), CostOf(static_cast<int64_t>(units), config.UnitCost),
                          units);
      table.Rows.push_back(std::move(subtotal));
    }
  }
  // A name still pending lies under the total, as it did on the line.
  AddTotalRow(table, "GESAMTSUMME"_cp, totals, std::move(pending));
  return table;
}

}  // namespace vlx
