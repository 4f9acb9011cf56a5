#include "shell/reports/screen_progress.h"

#include "base/text.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {

void ShowPleaseWait(Ui& ui) { ShowStatus(ui, "bitte warten ..."_cp); }

void ShowCounter(Ui& ui, uint16_t n) {
  WriteAt(ui.Screen, 70, kStatusRow, ui.Colours.StatusFore, ui.Colours.StatusBack, PadLeft(DecimalText(n), 5));
  // A long sort shows its progress as it goes.
  ui.Machine.PresentThrottled();
}

}  // namespace vlx
