// The pages of a report on the screen that the user has seen: counted, so
// that PgUp and Home can draw them again from the report's rows while the
// report waits between pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "ui/ui.h"

namespace vlx {

struct ScreenPages {
  // Draws a page of the report again from its rows (page 0 the first).
  std::function<void(size_t page)> Redraw;
  size_t Seen = 0;
};

// What the user wants when a full page waits.
enum class PageStep : uint8_t { GoOn, EndReport };

// Counts the page on the screen and waits: PgUp draws the page before,
// Home the first, any other key steps forward through the pages seen and
// then goes on; Esc ends the report. The page on the screen at the end is
// the one the wait started from.
PageStep WaitBetweenPages(Ui& ui, ScreenPages& pages);

// The last page of a report of more than one page waits the same way
// (then every key but PgUp and Home ends the wait). Forgets the pages.
void WaitOnLastPage(Ui& ui, ScreenPages& pages);

// The status line while a page waits.
Text PageWaitText();

}  // namespace vlx
