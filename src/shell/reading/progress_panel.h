// The panel shown while the usage log is read: the counters of the tables
// beside their capacities, the time and date of the line just read and the
// mailbox of the current call.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "domain/analysis/tables.h"
#include "ui/ui.h"

namespace vlx {

void DrawProgressPanel(Ui& ui, const AnalysisTables& tables);
// The panel's figures after a line: the counters of the tables and the
// line's time and date. Taken after every line; shown only as often as
// the screen is.
struct ProgressFigures {
  std::array<EntryNumber, 8> Counters{};
  std::array<char, 17> Line{};
  uint8_t LineLength = 0;
};
void TakeProgress(ProgressFigures& figures, const AnalysisTables& tables, TextView line);
void ShowProgress(Ui& ui, const ProgressFigures& figures);
void ShowMailboxName(Ui& ui, TextView name);

}  // namespace vlx
