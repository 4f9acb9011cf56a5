/*
 * Keeps a constant table with one entry per report and answers lookups in it by kind, by
 * command-line name and by menu item. An entry ties the report's texts, columns and sort choices
 * to a function that makes its rows; building a report finds the entry, calls that function with
 * the place of the chosen order and then labels the table from the entry. Two orders carry
 * meaning: an entry's position is the value of its kind, and a sort choice's position is the value
 * of the sort enumerator it stands for. The first of these and the numbering of the menu items are
 * checked at compile time. The lists of names are derived from the same table.
 */
#include "domain/reports/report_catalog.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "domain/reports/call_list.h"
#include "domain/reports/files_by_mailbox.h"
#include "domain/reports/mailbox_overview.h"
#include "domain/reports/statistics.h"
#include "domain/reports/transfer_lists.h"

namespace vlx {
namespace {

// The named columns.
constexpr FieldColumn kCost{"kosten", FieldName::Cost, "Kosten in ", true};
// Reads the same field as kCost; the last flag picks the units of the money cell instead of the
// amount.
constexpr FieldColumn kUnits{"einheiten", FieldName::Cost, "Einheiten", true, true};
constexpr FieldColumn kOnline{"online_sekunden", FieldName::Online, "Online", true};
constexpr FieldColumn kMailbox{"mailbox", FieldName::Mailbox, "Mailbox"};
constexpr FieldColumn kFile{"datei", FieldName::FileName, "Datei"};
constexpr FieldColumn kDate{"datum", FieldName::Date, "Datum"};
constexpr FieldColumn kSize{"kb", FieldName::SizeK, "KB", true};
constexpr FieldColumn kCalls{"anrufe", FieldName::Calls, "Anrufe", true};

// Units and cost stand side by side but come from one cell of the row, so these five columns need
// only four cells.
constexpr FieldColumn kOverviewColumns[] = {kMailbox, kCalls, kOnline, kUnits, kCost};
constexpr FieldColumn kCallColumns[] = {{"anruf", FieldName::Number, "Nr.", true},
                                        kMailbox,
                                        kDate,
                                        {"uhrzeit", FieldName::Start, "Uhrzeit"},
                                        kOnline,
                                        kUnits,
                                        kCost,
                                        {"zone", FieldName::Zone, "Zone", true},
                                        {"tarif", FieldName::Tariff, "Tarif"}};
constexpr FieldColumn kByMailboxColumns[] = {kMailbox, kFile, kDate, kSize, kOnline, kUnits, kCost};
// The first column has an empty heading, which marks it as one that tables leave out.
constexpr FieldColumn kStatisticsColumns[] = {
    {"abschnitt", FieldName::Section, ""},
    {"zeitraum", FieldName::PeriodKey, "Zeitraum"},
    kCalls,
    kOnline,
    kUnits,
    kCost,
    {"dateien_empfangen", FieldName::FilesReceived, "Dateien empfangen", true},
    {"kb_empfangen", FieldName::KbReceived, "KB empfangen", true},
    {"dateien_gesendet", FieldName::FilesSent, "Dateien gesendet", true},
    {"kb_gesendet", FieldName::KbSent, "KB gesendet", true}};
constexpr FieldColumn kTransferListColumns[] = {kFile, kMailbox, kDate, kSize, kOnline, kUnits, kCost};

// Has to be the first choice of every report: place 0 is what BuildReport falls back to and what
// SortOrderText names "unsortiert".
constexpr SortChoice kUnsorted{"unsortiert", "Unsortiert", "Die Ausgabe erfolgt ohne Sortierung"};
constexpr SortChoice kByCost{"kosten", "Kosten", "Die Ausgabe wird absteigend nach den verursachten Kosten sortiert"};
constexpr SortChoice kByFileName{"name", "Name", "Die Ausgabe wird nach Dateinamen sortiert"};
constexpr SortChoice kByTransferTime{"zeit", "Zeit",
                                     "Die Ausgabe wird absteigend nach der Dauer der Übertragung sortiert"};

// The places must match the values of OverviewSortKind, since the place is cast to it: "zeit" at
// place 3 becomes Zeit, which is 3. Moving a line here without its enumerator would run a
// different order from the one the menu names.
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
// A single choice makes OffersSortChoice() false, so the report runs at once without a sort menu.
constexpr SortChoice kNoChoice[] = {kUnsorted};
// In step with MailboxTransferSortKind: Unsortiert 0, Name 1, Zeit 2, Kosten 3.
constexpr SortChoice kByMailboxSorts[] = {kUnsorted, kByFileName, kByTransferTime, kByCost};
constexpr SortChoice kTransferListSorts[] = {
    kUnsorted,       kByFileName, {"groesse", "Größe", "Die Ausgabe wird absteigend nach der Dateigröße sortiert"},
    kByTransferTime, kByCost,
};

// Casts without a check of its own. It relies on BuildReport having brought the place within the
// report's Sorts, and on Sorts following the order of Kind.
template <typename Kind>
constexpr Kind KindAt(size_t place) {
  return static_cast<Kind>(place);
}

// The position here follows ReportKind, while the menu position is the number in the menu entry:
// the overview stands first here but is item 3 of the pull-down. The lambdas capture nothing, as
// they must to convert to the plain function pointer Rows. Reports with a single order ignore the
// place. The two reports of the menu bar leave their menu texts empty, because the bar names them
// itself.
constexpr std::array<ReportEntry, 8> kReports{{
    {ReportKind::Overview,
     "uebersicht",
     "Mailboxenübersicht",
     ColumnHeaderSet::MailboxOverview,
     kOverviewColumns,
     kOverviewSorts,
     {ReportMenuPlace::ReportPullDown, 3, "Mailboxenübersicht", "Ausgabe einer kompletten Mailboxenübersicht"},
     [](const ReportSource& s, size_t p) { return MailboxOverviewRows(s, KindAt<OverviewSortKind>(p)); }},
    {ReportKind::AllCalls,
     "anrufe",
     "Alle Anrufe",
     ColumnHeaderSet::CallList,
     kCallColumns,
     kCallSorts,
     {ReportMenuPlace::ReportPullDown, 1, "Alle Anrufe", "Ausgabe aller Anrufe"},
     [](const ReportSource& s, size_t p) { return CallListRows(s, true, KindAt<CallSortKind>(p)); }},
    {ReportKind::LastCalls,
     "letzte10",
     "Letzte 10 Anrufe",
     ColumnHeaderSet::CallList,
     kCallColumns,
     kNoChoice,
     {ReportMenuPlace::ReportPullDown, 2, "Letzten 10 Anrufe", "Ausgabe der letzten 10 Anrufe"},
     [](const ReportSource& s, size_t) { return CallListRows(s, false, CallSortKind::Unsortiert); }},
    {ReportKind::FilesSent,
     "upload-mailbox",
     "Gesendete Dateien nach Mailboxen",
     ColumnHeaderSet::FilesSent,
     kByMailboxColumns,
     kByMailboxSorts,
     {ReportMenuPlace::ReportPullDown, 4, "Upload", "Ausgabe von gesendeten Dateien nach Mailboxen geordnet"},
     [](const ReportSource& s, size_t p) { return SentFilesRows(s, KindAt<MailboxTransferSortKind>(p)); }},
    {ReportKind::FilesReceived,
     "download-mailbox",
     "Empfangene Dateien nach Mailboxen",
     ColumnHeaderSet::FilesReceived,
     kByMailboxColumns,
     kByMailboxSorts,
     {ReportMenuPlace::ReportPullDown, 5, "Download", "Ausgabe von empfangenen Dateien nach Mailboxen geordnet"},
     [](const ReportSource& s, size_t p) { return ReceivedFilesRows(s, KindAt<MailboxTransferSortKind>(p)); }},
    {ReportKind::UploadList,
     "uploads",
     "Gesendete Dateien",
     ColumnHeaderSet::UploadList,
     kTransferListColumns,
     kTransferListSorts,
     {ReportMenuPlace::MenuBar, kBarItemUpload, "", ""},
     [](const ReportSource& s, size_t p) { return UploadListRows(s, KindAt<TransferListSortKind>(p)); }},
    {ReportKind::DownloadList,
     "downloads",
     "Empfangene Dateien",
     ColumnHeaderSet::DownloadList,
     kTransferListColumns,
     kTransferListSorts,
     {ReportMenuPlace::MenuBar, kBarItemDownload, "", ""},
     [](const ReportSource& s, size_t p) { return DownloadListRows(s, KindAt<TransferListSortKind>(p)); }},
    {ReportKind::Statistics,
     "statistik",
     "Statistik",
     ColumnHeaderSet::Statistics,
     kStatisticsColumns,
     kNoChoice,
     {ReportMenuPlace::ReportPullDown, 6, "Statistik", "Kosten je Monat, Wochentag, Stunde und Tarif, mit Balken"},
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

// The items of a menu are numbered from 1 without a gap, each once; the
// menu bar's items, which it names itself, only once each.
constexpr bool MenuItemsNumbered() {
  // Each pull-down report adds 1, which gives 6 for the present table.
  size_t pullDownItems = 0;
  for (const ReportEntry& report : kReports) pullDownItems += report.Menu.Place == ReportMenuPlace::ReportPullDown;
  for (size_t i = 0; i < kReports.size(); ++i) {
    const ReportMenuItem& item = kReports[i].Menu;
    if (item.Item < 1) return false;
    // No item may exceed the number of items. Together with the test for duplicates below, this
    // rules out gaps: six different numbers within 1..6 must use each one, whereas an item 7 fails
    // here and a second item 3 fails below.
    if (item.Place == ReportMenuPlace::ReportPullDown && (item.Item > pullDownItems || item.Text.empty())) return false;
    // Starts after i, so each pair is compared once. The same number may occur in both menus,
    // since the place must match too.
    for (size_t j = i + 1; j < kReports.size(); ++j) {
      if (kReports[j].Menu.Place == item.Place && kReports[j].Menu.Item == item.Item) return false;
    }
  }
  return true;
}
static_assert(MenuItemsNumbered(), "every report has its own item of its menu, the report pull-down without a gap");

}  // namespace

std::span<const ReportEntry> ReportCatalog() { return kReports; }

// Indexes directly, which InKindOrder makes valid; the kind must be one that has an entry.
const ReportEntry& CatalogEntry(ReportKind kind) { return kReports[static_cast<size_t>(kind)]; }

// At most one entry can match, as MenuItemsNumbered guarantees. The result points into the
// constant table, so the caller does not own it; an item that no report has, such as 7 of the
// pull-down, gives null.
const ReportEntry* ReportAtMenuItem(ReportMenuPlace place, int item) {
  for (const ReportEntry& report : kReports) {
    if (report.Menu.Place == place && report.Menu.Item == item) return &report;
  }
  return nullptr;
}

namespace {

// How a report file's header names the order at the place (UTF-8):
// "unsortiert" for the first, "sortiert nach Kosten" for the others; empty
// for a report that offers no choice.
std::string SortOrderText(const ReportEntry& report, size_t sortPlace) {
  if (!report.OffersSortChoice()) return "";
  if (sortPlace == 0 || sortPlace >= report.Sorts.size()) return "unsortiert";
  // Uses the label rather than the command name, so the header reads "sortiert nach Größe" and not
  // "groesse".
  return "sortiert nach " + std::string(report.Sorts[sortPlace].Label);
}

}  // namespace

ReportTable BuildReport(const ReportSource& source, ReportKind kind, size_t sortPlace) {
  const ReportEntry& report = CatalogEntry(kind);
  // Must come before the place is used, both for the cast in Rows and for the index into Sorts
  // below. Place 4 is "kosten" in the overview, but the call list has only three choices and falls
  // back to 0.
  if (sortPlace >= report.Sorts.size()) sortPlace = 0;
  ReportTable table = report.Rows(source, sortPlace);
  table.Kind = kind;
  table.Set = report.Headings;
  table.Descriptor = {std::string(report.Name), SortOrderText(report, sortPlace)};
  // Set even for a report without a choice: the last ten calls get "unsortiert" here, while the
  // order text in their descriptor stays empty.
  table.SortName = std::string(report.Sorts[sortPlace].CommandName);
  return table;
}

// The names the command line knows, from the catalogue.

std::string_view ReportCommandName(ReportKind kind) { return CatalogEntry(kind).CommandName; }

std::span<const std::string_view> ReportCommandNames() {
  // Built on the first call and kept until the program ends, so the returned span stays valid; the
  // views in it refer to string literals.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    all.reserve(kReports.size());
    for (const ReportEntry& report : kReports) all.push_back(report.CommandName);
    return all;
  }();
  return names;
}

// The overview fills the empty list with unsortiert, name, anrufe, zeit, kosten. The reports up to
// the upload list bring nothing new; there "groesse" is followed by "zeit", already at index 3,
// and goes in before it: unsortiert, name, anrufe, groesse, zeit, kosten.
std::vector<std::string_view> SortCommandNames() {
  std::vector<std::string_view> names;
  for (const ReportEntry& report : kReports) {
    // From the report's last name back: each new one goes before the name
    // that follows it in the report.
    size_t before = names.size();
    for (auto sort = report.Sorts.rbegin(); sort != report.Sorts.rend(); ++sort) {
      const auto known = std::find(names.begin(), names.end(), sort->CommandName);
      if (known != names.end()) {
        before = static_cast<size_t>(known - names.begin());
      } else {
        names.insert(names.begin() + static_cast<std::ptrdiff_t>(before), sort->CommandName);
      }
    }
  }
  return names;
}

// The name must match exactly, including case; an unknown or empty name gives no kind.
std::optional<ReportKind> ReportKindOfName(std::string_view name) {
  for (const ReportEntry& report : kReports) {
    if (report.CommandName == name) return report.Kind;
  }
  return std::nullopt;
}

std::span<const std::string_view> SortNamesOf(ReportKind kind) {
  // One list per kind, filled for all reports on the first call. Being static, the vectors outlive
  // the call, which the returned span needs.
  static const std::array<std::vector<std::string_view>, kReports.size()> names = [] {
    std::array<std::vector<std::string_view>, kReports.size()> all;
    for (const ReportEntry& report : kReports) {
      for (const SortChoice& sort : report.Sorts) all[static_cast<size_t>(report.Kind)].push_back(sort.CommandName);
    }
    return all;
  }();
  return names[static_cast<size_t>(kind)];
}

}  // namespace vlx
