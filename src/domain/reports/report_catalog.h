// Every report as data: its command-line name, its name, its column
// headings, the named columns of CSV and JSON, its sort orders (command-line name, menu item, help line), its
// menu item on the screen and what makes its rows. The report pull-down,
// the sort menus, the report titles, `--report`'s names, the report list
// of `--help` and the reports of the command line are all taken from here,
// so that a report or a sort order is added in one entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/reports/report_rows.h"

namespace vlx {

// A named column of a report's rows, as CSV and JSON list them.
struct FieldColumn {
  std::string_view Name;  // "online_sekunden"
  FieldName Field;
  // Its German heading in a table (UTF-8), "Online"; a money column's is
  // followed by the currency. Empty for a column that tables leave out
  // (the statistics' part, which their header rows name).
  std::string_view Heading;
  bool Figures = false;  // a number, set flush right
  bool Units = false;    // the units of a money field rather than the money
};

// A way to sort a report.
struct SortChoice {
  std::string_view CommandName;  // "kosten"
  std::string_view Label;        // its item in the sort menu, "Kosten" (UTF-8)
  std::string_view HelpLine;     // the sort menu's help line for it (UTF-8)
};

// Where the screen offers a report.
enum class ReportMenuPlace : uint8_t {
  ReportPullDown,  // an item of the pull-down under "Mailboxen"
  MenuBar,         // an item of the main menu bar itself, which names it; its sort menu hangs from the bar
};

// The items "Download" and "Upload" of the main menu bar, which the shell
// checks against its bar.
inline constexpr uint8_t kBarItemDownload = 2;
inline constexpr uint8_t kBarItemUpload = 3;

// A report's item on the screen.
struct ReportMenuItem {
  ReportMenuPlace Place;
  // Its place in that menu, the first item 1: the item of the report
  // pull-down, or the item of the main menu bar (MainBarItem).
  uint8_t Item;
  std::string_view Text;      // its text in the report pull-down (UTF-8), "Alle Anrufe"
  std::string_view HelpLine;  // the help line of that item (UTF-8)
};

struct ReportEntry {
  ReportKind Kind;
  std::string_view CommandName;  // "anrufe"
  std::string_view Name;         // "Alle Anrufe" (UTF-8), the title of its header
  ColumnHeaderSet Headings;
  std::span<const FieldColumn> Columns;  // its named columns, in their order
  std::span<const SortChoice> Sorts;     // "unsortiert" first; the order of the sort menu
  ReportMenuItem Menu;
  // The rows sorted by the choice at the place of Sorts.
  ReportTable (*Rows)(const ReportSource& source, size_t sortPlace);

  // A report with more than one order offers the choice: its item opens
  // its sort menu first. The others run at once.
  constexpr bool OffersSortChoice() const { return Sorts.size() > 1; }
};

// The reports in the order of their command-line names.
std::span<const ReportEntry> ReportCatalog();
const ReportEntry& CatalogEntry(ReportKind kind);
// The report at the item of the menu, or none.
const ReportEntry* ReportAtMenuItem(ReportMenuPlace place, int item);

// The command-line names of the reports and their sort orders.
std::string_view ReportCommandName(ReportKind kind);
std::span<const std::string_view> ReportCommandNames();
std::optional<ReportKind> ReportKindOfName(std::string_view name);
// The sort orders a report offers, by their command-line names, in the
// order of its sort menu ("unsortiert" first); the last ten calls offer
// only "unsortiert".
std::span<const std::string_view> SortNamesOf(ReportKind kind);

// Every sort order's command-line name once, for the list of `--help`:
// each report's names in the order the report gives them, a name new to
// the list placed before the next of that report's names already in it.
std::vector<std::string_view> SortCommandNames();

// The report, sorted by the choice at the place of its sorts (0 =
// unsortiert; a place beyond them counts as 0), named and titled from its
// entry.
ReportTable BuildReport(const ReportSource& source, ReportKind kind, size_t sortPlace);

}  // namespace vlx
