/*
 * Builds the sort menu from a report's items, runs it and translates the result into a sort place.
 */
#include "reports/sort_menu.h"

#include "base/cp437.h"

namespace vlx {

MenuResult RunSortPullDown(Ui& ui, uint8_t row, uint8_t column, std::span<const SortMenuItem> items) {
  MenuDescriptor menu = PullDownMenu(column, row);
  for (const SortMenuItem& item : items) menu.Add(Cp437(item.Text), Cp437(item.HelpLine));
  return RunMenu(ui, menu);
}

std::string SortOrderText(std::span<const SortMenuItem> items, size_t place) {
  // A place beyond the items also reads as unsorted, so items is never indexed out of range.
  if (place == 0 || place >= items.size()) return "unsortiert";
  return "sortiert nach " + std::string(items[place].Text);
}

std::optional<uint8_t> ChosenSortPlace(const MenuResult& result) {
  if (result.Exit != MenuExit::Chosen) return std::nullopt;
  return static_cast<uint8_t>(result.Item - 1);
}

}  // namespace vlx
