// Where the 80 x 25 text screen stands in a terminal of any size: centred
// in a larger one, without its bottom row in one of 24 rows, and not at all
// in a smaller one. Pure functions of the terminal's size, so that the
// writer, the mouse and the size message agree and can be tested alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/mouse_state.h"
#include "platform/text_screen.h"

namespace vlx {

// The fewest rows the program runs in: row 25 (date and program name) is
// left out, everything else is shown.
constexpr int kLeastScreenRows = kScreenRows - 1;

struct ScreenPlacement {
  bool Fits = true;             // false: the terminal is too small
  int ShownRows = kScreenRows;  // screen rows 1..ShownRows are shown
  int ColumnOffset = 0;         // terminal column = screen column + ColumnOffset
  int RowOffset = 0;            // terminal row = screen row + RowOffset

  bool BottomRowShown() const { return ShownRows == kScreenRows; }
  bool operator==(const ScreenPlacement&) const = default;
};

// The placement in a terminal of the size (columns, rows). A size of 0
// (unknown) gives the whole screen at the top left.
ScreenPlacement PlaceScreen(int terminalColumns, int terminalRows);

// The mouse event of terminal cells in screen cells. A press or a movement
// outside the shown screen is no event (nullopt); a release outside counts
// at the nearest shown cell, so that no button stays down.
std::optional<MouseEvent> MouseOnScreen(const MouseEvent& terminal, const ScreenPlacement& placement);

// The message for a terminal of (columns, rows), too small for the
// screen: what it needs, what it has and the way out, in lines of at most
// `columns` characters (UTF-8, counted in characters). Where that takes
// more than `rows` lines, a short message that names the way out.
std::vector<std::string> SizeMessageLines(int columns, int rows);

}  // namespace vlx
