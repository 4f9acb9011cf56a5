// Everything the program knows while it runs, gathered in one object that
// main() creates and every test creates afresh.
#pragma once

#include <cstdint>
#include <vector>

#include "domain/analysis/tables.h"
#include "domain/config/configuration.h"
#include "domain/holidays/holiday_file.h"
#include "platform/platform.h"
#include "shell/reports/output_channel.h"
#include "shell/reports/printer.h"
#include "ui/ui.h"

namespace vlx {

struct ShellState {
  uint16_t CurrentYear = 0;
  int32_t ProgramStartSeconds = 0;
  bool FirstCycle = true;
  bool ReadAgain = false;
  // The next reading takes the log of the configuration without asking.
  bool ReadWithoutAsking = false;
  // The logs named with --log (never saved into the configuration), and
  // the logs of the last reading, which a new reading without asking
  // takes again when logs were named.
  std::vector<Text> CommandLineLogs;
  std::vector<Text> LogsRead;
  uint8_t MainMenuChoice = 1;
};

struct ProgramState {
  explicit ProgramState(Platform& machine) : Machine(machine), Screen(machine) {}
  Platform& Machine;
  Ui Screen;
  Configuration Config;
  ConfigFileNames ConfigFiles;
  HolidayState Holidays;
  AnalysisTables Tables;
  OutputChannel Output;
  PrinterState Printer;
  ShellState Shell;
};

}  // namespace vlx
