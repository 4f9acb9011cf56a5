// Produces the bytes that bring a terminal from what it shows to what the
// text screen holds: only changed cells, colours as few SGR changes as
// possible, every cell as the UTF-8 glyph of its code-page-437 byte.
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen_placement.h"
#include "platform/text_screen.h"

namespace vlx {

enum class ColourMode : uint8_t {
  Colours16,   // bright colours as SGR 90..97 / 100..107 are not used for
               // backgrounds: background 8..15 is drawn as 0..7 with blink
  Colours8,    // bright foreground as bold
  Monochrome,  // bold, reverse, underline only
};

// What the terminal shows now, as far as the writer knows.
struct TerminalShadow {
  ScreenBuffer Cells{};
  bool Valid = false;  // false: nothing known, redraw everything
  bool CursorVisible = false;
  uint8_t CursorColumn = 0;
  uint8_t CursorRow = 0;
  ScreenPlacement Placement;  // where it was drawn
};

// Bytes that make the terminal show the screen where the placement puts it
// (the rows it shows; the cursor on a row not shown is hidden); updates the
// shadow. Empty when nothing changed. A full redraw (an invalid shadow, or
// another placement) clears the whole terminal first, margins included.
std::string RenderScreen(const TextScreen& screen, TerminalShadow& shadow, ColourMode mode,
                         const ScreenPlacement& placement = ScreenPlacement{});

// The SGR sequence (ESC [ ... m) that selects an attribute byte, starting
// from the default rendition.
std::string AttributeSgr(uint8_t attribute, ColourMode mode);

}  // namespace vlx
