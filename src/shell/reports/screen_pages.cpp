/*
 * Lets the reader leaf through the pages of a report. Each wait counts one more page, keeps a copy
 * of the screen cells and has earlier pages redrawn on request. It ends with Esc or a forward step
 * from the newest page, whose cells are then put back.
 */
#include "shell/reports/screen_pages.h"

#include "base/cp437.h"
#include "platform/input_parser.h"
#include "ui/input.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

enum class PageKey : uint8_t { Forward, Back, First, End };

PageKey ReadPageKey(Ui& ui) {
  uint8_t mouseKey = 0;
  if (!WaitForKeyOrMouse(ui, [&] { return MouseKey(ui, mouseKey); })) {
    return mouseKey == 27 ? PageKey::End : PageKey::Forward;
  }
  const KeyPress key = ReadKeyPress(ui);
  if (!key.Extended) return key.Code == 27 ? PageKey::End : PageKey::Forward;
  if (key.Code == ext::PgUp) return PageKey::Back;
  if (key.Code == ext::Home) return PageKey::First;
  return PageKey::Forward;
}

}  // namespace

Text PageWaitText() { return "Weiter mit beliebiger Taste · Esc: Ende · Bild↑: zurück · Pos1: erste Seite"_cp; }

PageStep WaitBetweenPages(Ui& ui, ScreenPages& pages) {
  const size_t count = ++pages.Seen;
  const ScreenBuffer current = ui.Screen.Cells;
  size_t shown = count - 1;
  PageStep step = PageStep::GoOn;
  for (bool waiting = true; waiting;) {
    ShowStatusCentred(ui, PageWaitText());
    switch (ReadPageKey(ui)) {
      case PageKey::End:
        step = PageStep::EndReport;
        waiting = false;
        break;
      case PageKey::Back:
        if (shown > 0) --shown;
        break;
      case PageKey::First:
        shown = 0;
        break;
      case PageKey::Forward:
        // With three pages seen, shown starts at 2; Page Up makes it 1, a forward key 2 again, and
        // the next one ends the wait, as 2 + 1 >= 3.
        if (shown + 1 >= count) {
          waiting = false;
        } else {
          ++shown;
        }
        break;
    }
    if (waiting) {
      ui.Screen.Cells = current;
      // The newest page is already back from the copy; older ones need Redraw.
      if (shown + 1 < count && pages.Redraw) pages.Redraw(shown);
    }
  }
  // Each key is one step: keys typed ahead page on.
  ui.Screen.Cells = current;
  ClearStatus(ui);
  return step;
}

void WaitOnLastPage(Ui& ui, ScreenPages& pages) {
  // A report that never waited between pages ends without a prompt.
  if (pages.Seen > 0) WaitBetweenPages(ui, pages);
  pages.Seen = 0;
}

}  // namespace vlx
