// The panel shown while the usage log is read: the counters of the tables
// beside their capacities, the time and date of the line just read and the
// mailbox of the current call.
#pragma once

#include <string_view>

#include "analysis/tables.h"
#include "ui/ui.h"

namespace vlx {

void DrawProgressPanel(Ui& ui, const AnalysisTables& tables);
void UpdateProgressPanel(Ui& ui, const AnalysisTables& tables, std::string_view line);
void ShowMailboxName(Ui& ui, std::string_view name);

}  // namespace vlx
