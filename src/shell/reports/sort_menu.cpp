/*
 * Builds a menu from the catalogue's sort orders, item by item, and turns the chosen item back
 * into a place in that list.
 */
#include "shell/reports/sort_menu.h"

#include "base/cp437.h"
#include "domain/reports/report_catalog.h"

namespace vlx {

MenuResult RunSortPullDown(Ui& ui, uint8_t row, uint8_t column, ReportKind report) {
  MenuDescriptor menu = PullDownMenu(column, row);
  for (const SortChoice& sort : CatalogEntry(report).Sorts) menu.Add(Cp437(sort.Label), Cp437(sort.HelpLine));
  return RunMenu(ui, menu);
}

std::optional<uint8_t> ChosenSortPlace(const MenuResult& result) {
  if (result.Exit != MenuExit::Chosen) return std::nullopt;
  // Items count from 1, places from 0: item 2 gives 1.
  return static_cast<uint8_t>(result.Item - 1);
}

}  // namespace vlx
