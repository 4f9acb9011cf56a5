/*
 * Holds one constant table of reports, in which an entry joins a kind with its command name,
 * title, column headings, sort orders and the function that makes its rows. BuildReport looks the
 * entry up by kind, settles the sort place, has the rows made and then labels the table from the
 * entry. The name functions read the same entries, so the names offered and the reports built come
 * from one source. A sort order travels as its place in the entry's list, which becomes the sort
 * kind of that report's row function.
 */
#include "reports/report_catalog.h"

#include <array>
#include <vector>

#include "reports/call_list.h"
#include "reports/files_by_mailbox.h"
#include "reports/mailbox_overview.h"
#include "reports/statistics.h"
#include "reports/transfer_lists.h"

namespace vlx {
namespace {

constexpr SortChoice kUnsorted{"unsortiert", "Unsortiert", "Die Ausgabe erfolgt ohne Sortierung"};
// Its place differs between the lists: 4 in the overview, 2 for the calls, 3 by mailbox, 4 in the
// transfer lists. Only that place reaches the row functions, not the name.
constexpr SortChoice kByCost{"kosten", "Kosten", "Die Ausgabe wird absteigend nach den verursachten Kosten sortiert"};
constexpr SortChoice kByFileName{"name", "Name", "Die Ausgabe wird nach Dateinamen sortiert"};
constexpr SortChoice kByTransferTime{"zeit", "Zeit",
                                     "Die Ausgabe wird absteigend nach der Dauer der Übertragung sortiert"};

// The place in this list is cast to OverviewSortKind, so both orders must agree: "kosten" at place
// 4 asks for the kind with value 4. Moving an item here alone would pair a label with another sort
// key.
constexpr SortChoice kOverviewSorts[] = {
    kUnsorted,
    {"name", "Name", "Die Ausgabe wird nach Mailboxnamen sortiert"},
    {"anrufe", "Anrufe", "Die Ausgabe wird absteigend nach der Anzahl der Anrufe sortiert"},
    {"zeit", "Zeit", "Die Ausgabe wird absteigend nach der Dauer der Anrufe sortiert"},
    kByCost,
};
constexpr SortChoice kCallSorts[] = {
    kUnsorted,
    {"zeit", "Zeit", "Die Ausgabe wird absteigend nach der Dauer der Verbindung sortiert"},
    kByCost,
};
// One item rather than none, because BuildReport reads Sorts[0] even for a report that offers no
// choice.
constexpr SortChoice kNoChoice[] = {kUnsorted};
constexpr SortChoice kByMailboxSorts[] = {kUnsorted, kByFileName, kByTransferTime, kByCost};
constexpr SortChoice kTransferListSorts[] = {
    kUnsorted,       kByFileName, {"groesse", "Größe", "Die Ausgabe wird absteigend nach der Dateigröße sortiert"},
    kByTransferTime, kByCost,
};

// Makes no range check of its own; BuildReport has already brought the place inside the report's
// list.
template <typename Kind>
constexpr Kind KindAt(size_t place) {
  return static_cast<Kind>(place);
}

constexpr std::array<ReportEntry, 8> kReports{{
    {ReportKind::Overview, "uebersicht", "Mailboxenübersicht", ColumnHeaderSet::MailboxOverview, kOverviewSorts,
     [](const ReportSource& s, size_t p) { return MailboxOverviewRows(s, KindAt<OverviewSortKind>(p)); }},
    {ReportKind::AllCalls, "anrufe", "Alle Anrufe", ColumnHeaderSet::CallList, kCallSorts,
     [](const ReportSource& s, size_t p) { return CallListRows(s, true, KindAt<CallSortKind>(p)); }},
    {ReportKind::LastCalls, "letzte10", "Letzte 10 Anrufe", ColumnHeaderSet::CallList, kNoChoice,
     [](const ReportSource& s, size_t) { return CallListRows(s, false, CallSortKind::Unsortiert); }},
    {ReportKind::FilesSent, "upload-mailbox", "Gesendete Dateien nach Mailboxen", ColumnHeaderSet::FilesSent,
     kByMailboxSorts,
     [](const ReportSource& s, size_t p) { return SentFilesRows(s, KindAt<MailboxTransferSortKind>(p)); }},
    {ReportKind::FilesReceived, "download-mailbox", "Empfangene Dateien nach Mailboxen", ColumnHeaderSet::FilesReceived,
     kByMailboxSorts,
     [](const ReportSource& s, size_t p) { return ReceivedFilesRows(s, KindAt<MailboxTransferSortKind>(p)); }},
    {ReportKind::UploadList, "uploads", "Gesendete Dateien", ColumnHeaderSet::UploadList, kTransferListSorts,
     [](const ReportSource& s, size_t p) { return UploadListRows(s, KindAt<TransferListSortKind>(p)); }},
    {ReportKind::DownloadList, "downloads", "Empfangene Dateien", ColumnHeaderSet::DownloadList, kTransferListSorts,
     [](const ReportSource& s, size_t p) { return DownloadListRows(s, KindAt<TransferListSortKind>(p)); }},
    {ReportKind::Statistics, "statistik", "Statistik", ColumnHeaderSet::Statistics, kNoChoice,
     [](const ReportSource& s, size_t) { return StatisticsRows(s); }},
}};

// The catalogue is in the order of the kinds.
constexpr bool InKindOrder() {
  for (size_t i = 0; i < kReports.size(); ++i) {
    if (static_cast<size_t>(kReports[i].Kind) != i) return false;
  }
  return true;
}
static_assert(InKindOrder(), "the reports stand in the order of their kinds");

}  // namespace

std::span<const ReportEntry> ReportCatalog() { return kReports; }

// Uses the kind directly as the index, which is right only because the static_assert holds the
// table in kind order.
const ReportEntry& CatalogEntry(ReportKind kind) { return kReports[static_cast<size_t>(kind)]; }

std::string SortOrderText(const ReportEntry& report, size_t sortPlace) {
  // With a single order there is nothing to distinguish, so the text stays empty.
  if (report.Sorts.size() < 2) return "";
  if (sortPlace == 0 || sortPlace >= report.Sorts.size()) return "unsortiert";
  // For the list of all calls, place 2 gives "sortiert nach Kosten".
  return "sortiert nach " + std::string(report.Sorts[sortPlace].Label);
}

ReportTable BuildReport(const ReportSource& source, ReportKind kind, size_t sortPlace) {
  const ReportEntry& report = CatalogEntry(kind);
  // Must come before the row function casts the place and before Sorts is indexed: place 7 among
  // the three call orders becomes 0, unsorted.
  if (sortPlace >= report.Sorts.size()) sortPlace = 0;
  ReportTable table = report.Rows(source, sortPlace);
  // Set after the rows are made, so the catalogue's values replace whatever the row function left
  // in these fields.
  table.Kind = kind;
  table.Set = report.Headings;
  table.Descriptor = {std::string(report.Name), SortOrderText(report, sortPlace)};
  table.SortName = std::string(report.Sorts[sortPlace].CommandName);
  return table;
}

// The names the command line knows, from the catalogue.

std::string_view ReportCommandName(ReportKind kind) { return CatalogEntry(kind).CommandName; }

std::span<const std::string_view> ReportCommandNames() {
  // Built on the first call and kept until the program ends, so the returned span stays valid.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const ReportEntry& report : kReports) all.push_back(report.CommandName);
    return all;
  }();
  return names;
}

std::optional<ReportKind> ReportKindOfName(std::string_view name) {
  for (const ReportEntry& report : kReports) {
    // The comparison is exact, case included: "anrufe" is found, "Anrufe" is not.
    if (report.CommandName == name) return report.Kind;
  }
  return std::nullopt;
}

std::span<const std::string_view> SortNamesOf(ReportKind kind) {
  static const std::array<std::vector<std::string_view>, kReports.size()> names = [] {
    std::array<std::vector<std::string_view>, kReports.size()> all;
    for (const ReportEntry& report : kReports) {
      // Keeps the order of Sorts, so the index of a name here is the sortPlace that BuildReport
      // takes.
      for (const SortChoice& sort : report.Sorts) all[static_cast<size_t>(report.Kind)].push_back(sort.CommandName);
    }
    return all;
  }();
  return names[static_cast<size_t>(kind)];
}

}  // namespace vlx
