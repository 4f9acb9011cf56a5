/*
 * Lets the user leaf through the screen pages of a report while it waits. WaitBetweenPages stores
 * the current page, turns keys or mouse input into steps through the stored ones and finally
 * restores the page it began with. ReleasePages must follow in the end to return the memory
 * charged for them.
 */
#include "reports/screen_pages.h"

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

void Keep(Ui& ui, ScreenPages& pages) {
  // Charged before the copy is made; without room the page is simply not stored and the wait still
  // works.
  if (!ui.Machine.Memory().Take(kScreenBytes)) return;
  pages.ChargedBytes += kScreenBytes;
  pages.Kept.push_back(ui.Screen.Cells);
}

}  // namespace

Text PageWaitText() {
  return "Weiter mit beliebiger Taste · Esc: Ende · Bild↑: zurück · Pos1: erste Seite"_cp;
}

PageStep WaitBetweenPages(Ui& ui, ScreenPages& pages) {
  Keep(ui, pages);
  const ScreenBuffer current = ui.Screen.Cells;
  size_t shown = pages.Kept.empty() ? 0 : pages.Kept.size() - 1;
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
        // With three pages kept and shown at 1, Forward displays index 2; the next Forward ends
        // the wait.
        if (shown + 1 >= pages.Kept.size()) {
          waiting = false;
        } else {
          ++shown;
        }
        break;
    }
    if (waiting && !pages.Kept.empty()) ui.Screen.Cells = pages.Kept[shown];
  }
  // Each key is one step: keys typed ahead page on.
  ui.Screen.Cells = current;
  ClearStatus(ui);
  return step;
}

void WaitOnLastPage(Ui& ui, ScreenPages& pages) {
  // Nothing kept means that no earlier page waited, so a one-page report ends without a pause.
  if (!pages.Kept.empty()) WaitBetweenPages(ui, pages);
  ReleasePages(ui, pages);
}

void ReleasePages(Ui& ui, ScreenPages& pages) {
  ui.Machine.Memory().Give(pages.ChargedBytes);
  pages.ChargedBytes = 0;
  pages.Kept.clear();
}

}  // namespace vlx
