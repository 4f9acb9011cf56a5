// The main menu bar after each reading of the log, with its dispatch and
// the moves to the neighbouring pull-down, the end menu (program end or a
// new reading) and the choice of the output device and file.
#pragma once

#include "shell/program_state.h"
#include "ui/menu.h"

namespace vlx {

// Runs until the user leaves through the end menu or Esc and "Ja".
void MainMenu(ProgramState& state);
// The pull-downs of "Ende" and "Ausgabegerät": how they were left. A choice
// in the end menu sets ReadAgain.
MenuResult EndMenu(ProgramState& state);
MenuResult OutputDeviceMenu(ProgramState& state);
void OutputFilePrompt(ProgramState& state);

}  // namespace vlx
