// The main menu bar after each reading of the log, with its dispatch and
// the moves to the neighbouring pull-down, the end menu (program end or a
// new reading) and the choice of the output device and file.
#pragma once

#include "shell/program_state.h"

namespace vlx {

constexpr int kMainMenuItems = 7;

// Runs until the user leaves through the end menu or Esc and "Ja".
void MainMenu(ProgramState& state);
// True when one of its items was chosen; sets ReadAgain.
bool EndMenu(ProgramState& state);
void OutputDeviceMenu(ProgramState& state);
void OutputFilePrompt(ProgramState& state);

}  // namespace vlx
