// The program's main sequence: start-up, the analysis cycle repeated while
// the user asks for a new reading, and the shutdown with the closing
// message; and the fatal exit used when the program cannot go on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/text_encoding.h"
#include "domain/analysis/reading_summary.h"
#include "domain/config/run_setup.h"
#include "shell/program_state.h"

namespace vlx {

int32_t SecondsSinceMidnight(Platform& machine);

// "Sie haben das Programm für ... geladen." for the seconds in use.
Text TimeInUseText(int32_t seconds);
// The seconds between start and end, one passage of midnight allowed for.
int32_t SecondsInUse(int32_t startSeconds, int32_t endSeconds);

void ShowTitle(ProgramState& state);
void ShowStatusScreen(ProgramState& state);
[[noreturn]] void FatalExit(ProgramState& state);

void AnalysisCycle(ProgramState& state);
// Runs the whole program on the machine; returns the exit code of a normal
// end (fatal ends go through Platform::Exit).
// Report files and printouts to files and commands are written in the
// encoding given. usageLogs: the names given with --log.
// classic: --classic; memoryGiven: whether --memory set the machine's
// memory (otherwise the classic tables get their own default).
struct TableStart {
  bool Classic = false;
  bool MemoryGiven = false;
};
int RunVeltranoAnalyse(Platform& machine, const std::vector<Text>& parameters,
                       TextEncoding reportEncoding = TextEncoding::Utf8, const std::vector<Text>& usageLogs = {},
                       const TableStart& tableStart = {});

}  // namespace vlx
