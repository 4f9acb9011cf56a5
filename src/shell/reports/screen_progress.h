// What the screen shows while a report prepares its rows: "bitte warten
// ..." on the status line, and the number of each pass of a sort beside
// it.
#pragma once

#include <cstdint>

#include "domain/reports/report_rows.h"
#include "ui/ui.h"

namespace vlx {

// Status line: "bitte warten ..." while a report is being prepared.
void ShowPleaseWait(Ui& ui);

// The progress counter of a sort: n right-aligned in 5 characters at
// column 70 of the status line, in the status colours.
void ShowCounter(Ui& ui, uint16_t n);

// The progress of a report on the status line.
class ScreenProgress : public ReportProgress {
 public:
  explicit ScreenProgress(Ui& ui) : ui_(ui) {}
  void PleaseWait() override { ShowPleaseWait(ui_); }
  void Counter(uint16_t pass) override { ShowCounter(ui_, pass); }

 private:
  Ui& ui_;
};

}  // namespace vlx
