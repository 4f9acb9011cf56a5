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

constexpr int kFileNameColumn = 2;
constexpr int kMailboxColumn = 15;
constexpr int kTotalColumn = 2;
constexpr int kSubtotalColumn = 15;
constexpr uint8_t kSortMenuRow = 2;
constexpr uint8_t kDownloadMenuColumn = 12;
constexpr uint8_t kUploadMenuColumn = 22;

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
    if (TimeToSeconds(record.Sendings[j].Time) == 0) break;
    AddTime(sum, record.Sendings[j].Time);
  }
  return sum;
}

// The units of all sendings of a file, kept whole.
uint64_t UploadUnitSum(const UploadRecord& record) {
  uint64_t sum = 0;
  for (uint16_t j = 1; j <= record.SendingCount; ++j) sum += record.Sendings[j].Units;
  return sum;
}

void SortDownloads(Ui& ui, const AnalysisTables& tables, uint16_t n, SortList& list, TransferListSortKind sortKind) {
  const auto entry = [&tables](uint16_t e) -> const DownloadEntry& { return tables.Download(e); };
  switch (sortKind) {
    case TransferListSortKind::Name:
      ReportSort(ui, n, list.Items, SortOrder::Ascending,
                 [&](uint16_t e) { return std::string_view(entry(e).FileName); });
      break;
    case TransferListSortKind::Groesse:
      ReportSort(ui, n, list.Items, SortOrder::Descending,
                 [&](uint16_t e) { return SizeOf(entry(e).SizeK); });
      break;
    case TransferListSortKind::Zeit:
      ReportSort(ui, n, list.Items, SortOrder::Descending,
                 [&](uint16_t e) { return TimeToSeconds(entry(e).TransferTime); });
      break;
    case TransferListSortKind::Kosten:
      ReportSort(ui, n, list.Items, SortOrder::Descending,
                 [&](uint16_t e) { return entry(e).Units; });
      break;
    case TransferListSortKind::Unsortiert:
      break;
  }
}

void SortUploads(Ui& ui, const AnalysisTables& tables, uint16_t n, SortList& list, TransferListSortKind sortKind) {
  const auto record = [&tables](uint16_t u) -> const UploadRecord& { return tables.Upload(u); };
  switch (sortKind) {
    case TransferListSortKind::Name:
      ReportSort(ui, n, list.Items, SortOrder::Ascending,
                 [&](uint16_t u) { return std::string_view(record(u).FileName); });
      break;
    case TransferListSortKind::Groesse:
      ReportSort(ui, n, list.Items, SortOrder::Descending,
                 [&](uint16_t u) { return SizeOf(record(u).SizeK); });
      break;
    case TransferListSortKind::Zeit: {
      // The sums are taken once per record rather than at every comparison.
      OneBasedArray<int32_t, kMaxUploadRecords> seconds;
      for (uint16_t u = 1; u <= n; ++u) seconds[u] = TimeToSeconds(UploadTimeSum(record(u)));
      ReportSort(ui, n, list.Items, SortOrder::Descending, [&](uint16_t u) { return seconds[u]; });
      break;
    }
    case TransferListSortKind::Kosten: {
      OneBasedArray<uint64_t, kMaxUploadRecords> units;
      for (uint16_t u = 1; u <= n; ++u) units[u] = UploadUnitSum(record(u));
      ReportSort(ui, n, list.Items, SortOrder::Descending, [&](uint16_t u) { return units[u]; });
      break;
    }
    case TransferListSortKind::Unsortiert:
      break;
  }
}

// The first step of both lists: the output file, the wait message and the
// table order of the n entries.
void PrepareList(const ReportContext& report, uint16_t n, SortList& list) {
  OpenOutputFile(report);
  ShowPleaseWait(report.Screen);
  FillSortList(list.Items, n);
}

// Places one transfer line from the mailbox on.
void PlaceTransfer(const ReportContext& report, const AnalysisTables& tables, uint16_t row,
                   uint16_t mailbox, const CalendarDate& date, int32_t sizeK, const ClockTime& time,
                   double cost) {
  PlaceField(report, kMailboxColumn, row, report.Screen.Colours.OutputColour2,
             MailboxName(tables, mailbox));
  PlaceTransferFields(report, row, date, sizeK, time, cost);
}

void PlaceTotalLine(const ReportContext& report, uint16_t row, std::string_view label,
                    const TransferTotals& totals) {
  PlaceField(report, kTotalColumn, row, report.Screen.Colours.OutputColour1, label);
  PlaceTransferTotals(report, row, totals);
}

}  // namespace

MenuResult DownloadListMenu(const ReportContext& report, const AnalysisTables& tables) {
  const MenuResult result = RunSortPullDown(report.Screen, kSortMenuRow, kDownloadMenuColumn, kSortItems);
  if (const auto kind = SortKindOf<TransferListSortKind>(result)) DownloadListReport(report, tables, *kind);
  return result;
}

MenuResult UploadListMenu(const ReportContext& report, const AnalysisTables& tables) {
  const MenuResult result = RunSortPullDown(report.Screen, kSortMenuRow, kUploadMenuColumn, kSortItems);
  if (const auto kind = SortKindOf<TransferListSortKind>(result)) UploadListReport(report, tables, *kind);
  return result;
}

void DownloadListReport(const ReportContext& report, const AnalysisTables& tables, TransferListSortKind sortKind) {
  const Configuration& config = report.Config;
  const ColourScheme& colours = report.Screen.Colours;
  const uint16_t n = tables.DownloadsUsed;
  SortList list;
  PrepareList(report, n, list);
  SortDownloads(report.Screen, tables, n, list, sortKind);
  const ReportDescriptor descriptor{"Empfangene Dateien", SortOrderText(std::span(kSortItems), sortKind)};
  if (!StartReportOutput(report, ColumnHeaderSet::DownloadList, descriptor)) return;

  uint16_t row = kFirstReportRow;
  TransferTotals totals;
  for (uint16_t place = 1; place <= n; ++place) {
    const DownloadEntry& entry = tables.Download(list[place]);
    if (!FileMasksKeep(config.DownloadInclude, config.DownloadExclude, entry.FileName)) continue;
    const double cost = CostOf(entry.Units, config.UnitCost);
    PlaceField(report, kFileNameColumn, row, colours.OutputColour3, entry.FileName);
    PlaceTransfer(report, tables, row, entry.Mailbox, entry.Date, entry.SizeK, entry.TransferTime,
                  cost);
    AddTransfer(totals, entry.SizeK, entry.TransferTime, cost);
    if (!NextReportLine(report, ColumnHeaderSet::DownloadList, row)) return;
  }
  PlaceTotalLine(report, row, "SUMME", totals);
  FinishReport(report);
}

void UploadListReport(const ReportContext& report, const AnalysisTables& tables, TransferListSortKind sortKind) {
  const Configuration& config = report.Config;
  const ColourScheme& colours = report.Screen.Colours;
  const uint16_t n = tables.UploadsUsed;
  SortList list;
  PrepareList(report, n, list);
  SortUploads(report.Screen, tables, n, list, sortKind);
  const ReportDescriptor descriptor{"Gesendete Dateien", SortOrderText(std::span(kSortItems), sortKind)};
  if (!StartReportOutput(report, ColumnHeaderSet::UploadList, descriptor)) return;

  uint16_t row = kFirstReportRow;
  TransferTotals totals;
  for (uint16_t place = 1; place <= n; ++place) {
    const UploadRecord& record = tables.Upload(list[place]);
    if (!FileMasksKeep(config.UploadInclude, config.UploadExclude, record.FileName)) continue;
    // The name stands on the line of the first sending only.
    PlaceField(report, kFileNameColumn, row, colours.OutputColour3, record.FileName);
    for (uint16_t j = 1; j <= record.SendingCount; ++j) {
      const SendingRecord& sending = record.Sendings[j];
      const double cost = CostOf(sending.Units, config.UnitCost);
      PlaceTransfer(report, tables, row, sending.Mailbox, sending.Date, record.SizeK, sending.Time, cost);
      AddTransfer(totals, record.SizeK, sending.Time, cost);
      if (!NextReportLine(report, ColumnHeaderSet::UploadList, row)) return;
    }
    if (record.SendingCount >= 2) {
      PlaceField(report, kSubtotalColumn, row, colours.OutputColour1, "SUMME");
      PlaceTimeAndCost(report, row, UploadTimeSum(record),
                       CostOf(static_cast<int64_t>(UploadUnitSum(record)), config.UnitCost));
      if (!NextReportLine(report, ColumnHeaderSet::UploadList, row)) return;
    }
  }
  PlaceTotalLine(report, row, "GESAMTSUMME", totals);
  FinishReport(report);
}

}  // namespace vlx
