// The main menu bar after each reading of the log, with its dispatch and
// the moves to the neighbouring pull-down, the end menu (program end or a
// new reading) and the choice of the output device and file.
#pragma once

#include "shell/program_state.h"
#include "ui/menu.h"
#include "ui/status_line.h"

namespace vlx {

// Runs until the user leaves through the end menu or Esc and "Ja".
void MainMenu(ProgramState& state);
// The pull-downs of "Ende" and "Ausgabegerät": how they were left. A choice
// in the end menu sets ReadAgain.
MenuResult EndMenu(ProgramState& state);
MenuResult OutputDeviceMenu(ProgramState& state);
void OutputFilePrompt(ProgramState& state);

// The month the month evaluation counts back from: that of the latest date
// of the log read, or the current one when it held none.
MonthYear LastMonthOfLog(ProgramState& state);
// "Zeitraum 01.11.1991-31.12.1992" of the figures, with "*" when the
// configuration now names another period.
Text PeriodLabel(const AnalysisTables& tables, const Configuration& config);

}  // namespace vlx
