/*
 * Draws by storing character and attribute byte pairs in the cell buffer of a TextScreen. Lines,
 * cleared areas and frames all come down to PutCell and PutCellAttr, while WriteAt walks the
 * buffer itself. A later write replaces what a cell held, so backgrounds and frames have to be
 * drawn before the texts on them. InitScreen stands apart: it fills in the display type and
 * colours and writes to the console, not to the buffer.
 */
#include "ui/screen.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/version.h"

namespace vlx {

// The order is fixed by the index arithmetic below: the groups of four have to follow BoxGroup.
const std::array<uint8_t, 40> kBoxChars = {
    0xC4, 0xCD,              // horizontal, single and double
    0xB3, 0xBA,              // vertical, single and double
    0xC0, 0xD3, 0xD4, 0xC8,  // bottom-left corner
    0xDA, 0xD6, 0xD5, 0xC9,  // top-left corner
    0xBF, 0xB7, 0xB8, 0xBB,  // top-right corner
    0xD9, 0xBD, 0xBE, 0xBC,  // bottom-right corner
    0xC5, 0xD7, 0xD8, 0xCE,  // crossing
    0xC2, 0xD2, 0xD1, 0xCB,  // junction opening downwards
    0xC1, 0xD0, 0xCF, 0xCA,  // junction opening upwards
    0xB4, 0xB6, 0xB5, 0xB9,  // junction opening left
    0xC3, 0xC7, 0xC6, 0xCC,  // junction opening right
};

namespace {

int StyleIndex(LineStyle style) { return style == LineStyle::Double ? 1 : 0; }

}  // namespace

uint8_t HorizontalPiece(LineStyle style) { return kBoxChars[StyleIndex(style)]; }
uint8_t VerticalPiece(LineStyle style) { return kBoxChars[2 + StyleIndex(style)]; }
// The 4 skips the two line pairs. A top-right corner with a double horizontal and a single
// vertical line gives 4 + 2 * 4 + 2 + 0 = 14, the entry 0xB8.
uint8_t BoxPiece(BoxGroup group, LineStyle hStyle, LineStyle vStyle) {
  return kBoxChars[4 + group * 4 + StyleIndex(hStyle) * 2 + StyleIndex(vStyle)];
}

Text WorkAreaTitle() { return UpCaseText(ProgramTitleText()); }

// The display type has to be known first, since the default colours depend on it.
void InitScreen(Platform& machine, bool& monochromeDisplay, ColourScheme& colours) {
  monochromeDisplay = machine.IsMonochrome();
  colours = DefaultColourScheme(monochromeDisplay);
  machine.ConsoleWrite("\n"_cp + ProgramTitleText() + "\n\n"_cp);
}

void PutCellAttr(TextScreen& screen, int column, int row, uint8_t character, uint8_t attribute) {
  const int at = CellOffset(column, row);
  screen.Cells[at] = character;
  screen.Cells[at + 1] = attribute;
}

void PutCell(TextScreen& screen, int column, int row, uint8_t character, uint8_t fore, uint8_t back) {
  PutCellAttr(screen, column, row, character, Attribute(fore, back));
}

Cell GetCell(const TextScreen& screen, int column, int row) {
  const int at = CellOffset(column, row);
  return Cell{screen.Cells[at], screen.Cells[at + 1]};
}

// The walk does not stop at column 80; only the end of the buffer is checked, so a caller that
// wants one row has to limit the text itself.
void WriteAt(TextScreen& screen, int column, int row, uint8_t fore, uint8_t back, TextView text) {
  const uint8_t attribute = Attribute(fore, back);
  int at = CellOffset(column, row);
  for (char c : text) {
    screen.Cells[at] = static_cast<uint8_t>(c);
    screen.Cells[at + 1] = attribute;
    at += 2;
    if (at >= kScreenBytes) at = 0;  // past the last cell: on at the first
  }
}

void DrawHLine(TextScreen& screen, int fromColumn, int toColumn, int row, uint8_t fore, uint8_t back, LineStyle style) {
  for (int c = fromColumn; c <= toColumn; ++c) PutCell(screen, c, row, HorizontalPiece(style), fore, back);
}

void DrawVLine(TextScreen& screen, int column, int fromRow, int toRow, uint8_t fore, uint8_t back, LineStyle style) {
  for (int r = fromRow; r <= toRow; ++r) PutCell(screen, column, r, VerticalPiece(style), fore, back);
}

// Both corners are included; with right < left or bottom < top nothing is drawn.
void ClearArea(TextScreen& screen, int left, int top, int right, int bottom, uint8_t back) {
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) PutCell(screen, c, r, ' ', 0, back);
  }
}

void FillScreen(TextScreen& screen, uint8_t colour) {
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) PutCell(screen, c, r, ' ', colour, colour);
  }
}

// The interior is blanked, so contents must be drawn after the frame. The edge loops leave out the
// corners, which need their own pieces.
void DrawFrame(TextScreen& screen, int left, int top, int right, int bottom, uint8_t fore, uint8_t back,
               LineStyle hStyle, LineStyle vStyle) {
  ClearArea(screen, left + 1, top + 1, right - 1, bottom - 1, back);
  PutCell(screen, left, top, BoxPiece(kTopLeft, hStyle, vStyle), fore, back);
  PutCell(screen, right, top, BoxPiece(kTopRight, hStyle, vStyle), fore, back);
  PutCell(screen, left, bottom, BoxPiece(kBottomLeft, hStyle, vStyle), fore, back);
  PutCell(screen, right, bottom, BoxPiece(kBottomRight, hStyle, vStyle), fore, back);
  for (int c = left + 1; c <= right - 1; ++c) {
    PutCell(screen, c, top, HorizontalPiece(hStyle), fore, back);
    PutCell(screen, c, bottom, HorizontalPiece(hStyle), fore, back);
  }
  for (int r = top + 1; r <= bottom - 1; ++r) {
    PutCell(screen, left, r, VerticalPiece(vStyle), fore, back);
    PutCell(screen, right, r, VerticalPiece(vStyle), fore, back);
  }
}

// ShowPeriodInItsPlace redraws the top edge as a single line on row 2, so a change of row or style
// here has to be made there too.
void DrawWorkAreaFrame(TextScreen& screen, uint8_t fore, uint8_t back) {
  DrawFrame(screen, 1, 2, kScreenColumns, 23, fore, back, LineStyle::Single, LineStyle::Single);
}

void HideCursor(TextScreen& screen) { screen.CursorVisible = false; }
void ShowCursor(TextScreen& screen) { screen.CursorVisible = true; }
// Clamped before the narrowing to a byte: column 300 becomes 80, where the cast alone would give
// 44.
void PlaceCursor(TextScreen& screen, int column, int row) {
  screen.CursorColumn = static_cast<uint8_t>(std::clamp(column, 1, kScreenColumns));
  screen.CursorRow = static_cast<uint8_t>(std::clamp(row, 1, kScreenRows));
}

// Ten characters give column 35. Only texts of up to 78 characters give a column of at least 1; 79
// already gives 0.
int CentredColumn(TextView text) { return (kScreenColumns - static_cast<int>(text.size())) / 2; }

}  // namespace vlx
