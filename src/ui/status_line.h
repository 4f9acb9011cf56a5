// The screen stack, which saves whole screens under menus and dialogs, and
// the two fixed lines at the bottom: the status line (row 24) and the
// bottom line with date and title (row 25).
#pragma once

#include "base/text_types.h"
#include "platform/text_screen.h"
#include "ui/ui.h"

namespace vlx {

constexpr int kStatusRow = 24;
constexpr int kBottomRow = kScreenRows;
// Characters a centred text may take on the status line (columns 3 to 78).
constexpr int kStatusTextWidth = 76;

void PushScreen(Ui& ui);
void PopScreen(Ui& ui);
void DropScreen(Ui& ui);

void ClearStatus(Ui& ui);
void ShowStatus(Ui& ui, TextView text);
void ShowStatusCentred(Ui& ui, TextView text);
// Tells that something happened (or failed) without a wait of its own: the
// message shows on the status line now and stays there in the next menu
// until the first key or click, which then acts as it always does.
void PostStatusMessage(Ui& ui, TextView text);
// Column at which ShowStatusCentred starts a text.
int StatusCentredColumn(TextView text);

void ShowDate(Ui& ui);
void ShowBottomLine(Ui& ui);
// The period text of the Ui at the right end of the bottom line, or of the
// top line of the work-area frame while the bottom row is not shown. For
// those who draw the bottom line or the frame; never over an open menu.
void ShowPeriod(Ui& ui);
// For the menu bar, with nothing open over the work area: the frame's top
// line drawn plain (a period left there for 24 rows goes) and the period in
// its place for the rows the display shows now.
void ShowPeriodInItsPlace(Ui& ui);
// True when the display has shown or hidden the bottom row (a resize) since
// the period was drawn.
bool PeriodOutOfPlace(const Ui& ui);

struct MonthYear {
  int Month;
  int Year;
};
MonthYear CurrentMonthYear(Platform& machine);

}  // namespace vlx
