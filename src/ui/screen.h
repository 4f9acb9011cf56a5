// Drawing on the 80 x 25 text screen: cells, texts, lines, frames and
// cleared rectangles in explicit colours, and the two report writers that
// send the same call to the screen or into the report line.
#pragma once

#include <array>
#include <cstdint>

#include "base/text.h"
#include "platform/platform.h"
#include "ui/colours.h"

namespace vlx {

enum class LineStyle : uint8_t { Single, Double };

// The 40 box-drawing characters: horizontal pair, vertical pair, then nine
// groups of four indexed by 2 x h + v, where h and v are 0 for a single
// and 1 for a double line.
extern const std::array<uint8_t, 40> kBoxChars;
enum BoxGroup : int {
  kBottomLeft = 0,
  kTopLeft,
  kTopRight,
  kBottomRight,
  kCrossing,
  kJunctionDown,
  kJunctionUp,
  kJunctionLeft,
  kJunctionRight,
};
uint8_t HorizontalPiece(LineStyle style);
uint8_t VerticalPiece(LineStyle style);
uint8_t BoxPiece(BoxGroup group, LineStyle hStyle, LineStyle vStyle);

// fore + 16 x back; colour numbers above 15 from a configuration file are
// taken as they are, as the display adapter would.
constexpr uint8_t Attribute(uint8_t fore, uint8_t back) { return static_cast<uint8_t>(fore + 16 * back); }

struct Cell {
  uint8_t Character;
  uint8_t Attribute;
};

// The title of the work area: the program title (base/version.h) in capitals.
Text WorkAreaTitle();

// Decides the display type, sets the colour defaults and writes the start
// banner to the console.
void InitScreen(Platform& machine, bool& monochromeDisplay, ColourScheme& colours);

void PutCell(TextScreen& screen, int column, int row, uint8_t character, uint8_t fore, uint8_t back);
void PutCellAttr(TextScreen& screen, int column, int row, uint8_t character, uint8_t attribute);
Cell GetCell(const TextScreen& screen, int column, int row);
void WriteAt(TextScreen& screen, int column, int row, uint8_t fore, uint8_t back, TextView text);
void DrawHLine(TextScreen& screen, int fromColumn, int toColumn, int row, uint8_t fore, uint8_t back, LineStyle style);
void DrawVLine(TextScreen& screen, int column, int fromRow, int toRow, uint8_t fore, uint8_t back, LineStyle style);
void ClearArea(TextScreen& screen, int left, int top, int right, int bottom, uint8_t back);
void FillScreen(TextScreen& screen, uint8_t colour);
void DrawFrame(TextScreen& screen, int left, int top, int right, int bottom, uint8_t fore, uint8_t back,
               LineStyle hStyle, LineStyle vStyle);
// The single frame around the work area, rows 2 to 23 over the whole width.
void DrawWorkAreaFrame(TextScreen& screen, uint8_t fore, uint8_t back);
void HideCursor(TextScreen& screen);
void ShowCursor(TextScreen& screen);
void PlaceCursor(TextScreen& screen, int column, int row);

// Column at which a text is centred on a row of 80: (80 - length) div 2.
int CentredColumn(TextView text);

}  // namespace vlx
