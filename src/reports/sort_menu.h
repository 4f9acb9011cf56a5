// The small menu that every sortable report shows before it runs: one item
// per sort order, framed, with a help line, restoring the screen under it
// when it closes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/menu.h"
#include "ui/ui.h"

namespace vlx {

struct SortMenuItem {
  std::string_view Text;      // UTF-8
  std::string_view HelpLine;  // UTF-8
};

// Shows the items as a vertical menu whose frame has its top left corner
// at (column, row), the first item highlighted; at most kMaxMenuItems of
// them. How it was left, for a sort menu hanging from the menu bar, which
// follows a sideways move.
MenuResult RunSortPullDown(Ui& ui, uint8_t row, uint8_t column, std::span<const SortMenuItem> items);
// The place of the chosen item (its number - 1), or nothing when Esc, a
// right click or a sideways move left the menu without a choice.
std::optional<uint8_t> ChosenSortPlace(const MenuResult& result);

// The sort kind of the chosen item: a report's sort kinds are numbered in
// the order of its menu items, the first one 0.
template <typename Kind>
std::optional<Kind> SortKindOf(const MenuResult& result) {
  const std::optional<uint8_t> place = ChosenSortPlace(result);
  if (!place) return std::nullopt;
  return static_cast<Kind>(*place);
}

// How the header of a report file names the order of the item at the
// place (UTF-8): "unsortiert" for the first item, which is "Unsortiert" in
// every sort menu, "sortiert nach Kosten" for the others.
std::string SortOrderText(std::span<const SortMenuItem> items, size_t place);
template <typename Kind>
std::string SortOrderText(std::span<const SortMenuItem> items, Kind kind) {
  return SortOrderText(items, static_cast<size_t>(kind));
}

// The same menu where only the sort kind counts.
template <typename Kind>
std::optional<Kind> RunSortMenu(Ui& ui, uint8_t row, uint8_t column, std::span<const SortMenuItem> items) {
  return SortKindOf<Kind>(RunSortPullDown(ui, row, column, items));
}

}  // namespace vlx
