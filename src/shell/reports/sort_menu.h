// The small menu that every sortable report shows before it runs: one item
// per sort order, framed, with a help line, restoring the screen under it
// when it closes.
#pragma once

#include <cstdint>
#include <optional>

#include "domain/reports/report_catalog.h"
#include "ui/menu.h"
#include "ui/ui.h"

namespace vlx {

// Shows the report's sort orders (from the report catalogue) as a
// vertical menu whose frame has its top left corner at (column, row), the
// first item highlighted. How it was left, for a sort menu hanging from the
// menu bar, which follows a sideways move.
MenuResult RunSortPullDown(Ui& ui, uint8_t row, uint8_t column, ReportKind report);
// The place of the chosen item (its number - 1), or nothing when Esc, a
// right click or a sideways move left the menu without a choice.
std::optional<uint8_t> ChosenSortPlace(const MenuResult& result);

}  // namespace vlx
