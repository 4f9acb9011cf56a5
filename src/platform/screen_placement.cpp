/*
 * Turns a terminal size into offsets for the centred screen, and subtracts those offsets again to
 * bring mouse cells back to screen cells. For a terminal that is too small it wraps a message to
 * the given size instead. Nothing is kept between calls.
 */
#include "platform/screen_placement.h"

#include <algorithm>
#include <cstddef>

#include "base/utf8_text.h"

namespace vlx {

ScreenPlacement PlaceScreen(int terminalColumns, int terminalRows) {
  ScreenPlacement placement;
  // Tested first, since an unknown size of 0 would otherwise count as too small.
  if (terminalColumns <= 0 || terminalRows <= 0) return placement;
  if (terminalColumns < kScreenColumns || terminalRows < kLeastScreenRows) {
    placement.Fits = false;
    return placement;
  }
  placement.ShownRows = std::min(terminalRows, kScreenRows);
  // Odd remainders leave the spare cell right or below: 101 x 30 gives offsets 10 and 2.
  placement.ColumnOffset = (terminalColumns - kScreenColumns) / 2;
  placement.RowOffset = (terminalRows - placement.ShownRows) / 2;
  return placement;
}

std::optional<MouseEvent> MouseOnScreen(const MouseEvent& terminal, const ScreenPlacement& placement) {
  if (!placement.Fits) return std::nullopt;
  MouseEvent event = terminal;
  // Cells count from 1: with offset 10, terminal column 11 is screen column 1.
  const int column = terminal.Column - placement.ColumnOffset;
  const int row = terminal.Row - placement.RowOffset;
  const bool inside = column >= 1 && column <= kScreenColumns && row >= 1 && row <= placement.ShownRows;
  if (!inside && terminal.Kind != MouseEventKind::Release) return std::nullopt;
  // Clamping alters only releases outside; other events are already in range here.
  event.Column = static_cast<uint16_t>(std::clamp(column, 1, kScreenColumns));
  event.Row = static_cast<uint16_t>(std::clamp(row, 1, placement.ShownRows));
  return event;
}

std::vector<std::string> SizeMessageLines(int columns, int rows) {
  const size_t width = columns > 0 ? static_cast<size_t>(columns) : 1;
  const size_t shown = static_cast<size_t>(rows > 0 ? rows : 1);
  std::vector<std::string> lines =
      WrapWords("Das Terminal ist zu klein: Veltrano Analyse braucht " + std::to_string(kScreenColumns) + " x " +
                    std::to_string(kLeastScreenRows) + " Zeichen, es hat " + std::to_string(columns) + " x " +
                    std::to_string(rows) + ". Fenster vergrößern oder mit q beenden.",
                width);
  // Where the whole message has no room, the way out has.
  if (lines.size() > shown) lines = WrapWords("Zu klein. Ende mit q.", width);
  // Even the short message can wrap to too many lines; its end is then cut.
  if (lines.size() > shown) lines.resize(shown);
  return lines;
}

}  // namespace vlx
