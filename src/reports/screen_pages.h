// The pages of a report on the screen that the user has seen: kept so that
// PgUp and Home can show them again while the report waits between pages,
// each taken from the memory budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/text_screen.h"
#include "ui/ui.h"

namespace vlx {

struct ScreenPages {
  std::vector<ScreenBuffer> Kept;  // page 1 first
  uint32_t ChargedBytes = 0;       // taken from the memory budget for them
  // A report that can draw a page again from its rows (page 0 the first)
  // keeps no page: it counts the pages seen and draws the one asked for.
  std::function<void(size_t page)> Redraw;
  size_t Seen = 0;
};

// What the user wants when a full page waits.
enum class PageStep : uint8_t { GoOn, EndReport };

// Keeps the page on the screen (when the memory budget has room for it; a
// page that can be drawn again is only counted) and waits: PgUp shows the kept page before, Home the first, any other key
// steps forward through kept pages and then goes on; Esc ends the report.
// The page on the screen at the end is the one the wait started from.
PageStep WaitBetweenPages(Ui& ui, ScreenPages& pages);

// The last page of a report of more than one page waits the same way
// (then every key but PgUp and Home ends the wait). Frees the pages.
void WaitOnLastPage(Ui& ui, ScreenPages& pages);

// Gives the kept pages' memory back.
void ReleasePages(Ui& ui, ScreenPages& pages);

// The status line while a page waits.
Text PageWaitText();

}  // namespace vlx
