// Veltrano Analyse: analyser of the usage log of the Veltrano terminal
// program. Builds the terminal machine and runs the program on it.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "batch/command_line_reports.h"
#include "base/safe_file.h"
#include "base/version.h"
#include "config/initial_config.h"
#include "platform/terminal_platform.h"
#include "shell/command_line.h"
#include "shell/startup.h"

namespace {

int WriteInitialConfigurationFile(const std::string& name) {
  const vlx::FileStatus status = vlx::WriteInitialConfiguration(name);
  const std::string shownName = vlx::Utf8OfCp437(name);
  if (status == vlx::FileStatus::Done) {
    std::printf("vlx: Konfiguration %s geschrieben.\n", shownName.c_str());
    return 0;
  }
  const std::string why = vlx::Utf8OfCp437(vlx::FileStatusText(status, "Konfigurationsdatei"));
  std::fprintf(stderr, "vlx: %s: %s\n", shownName.c_str(), why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const vlx::CommandLine line = vlx::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.Error.empty()) {
    std::fprintf(stderr, "vlx: %s (Hilfe: vlx --help)\n", line.Error.c_str());
    return 2;
  }
  switch (line.Action) {
    case vlx::CommandAction::Help:
      std::fputs(vlx::UsageText(), stdout);
      return 0;
    case vlx::CommandAction::Version:
      std::printf("%s\n", vlx::ProgramTitle().c_str());
      return 0;
    case vlx::CommandAction::Init:
      return WriteInitialConfigurationFile(line.InitFileName);
    case vlx::CommandAction::Report:
      // No terminal is needed: standard input and output may be pipes.
      std::ios::sync_with_stdio(false);
      return vlx::RunCommandLineReports(line, std::cout, std::cerr);
    case vlx::CommandAction::Run:
      break;
  }
  if (!vlx::TerminalPlatform::HasTerminal()) {
    std::fprintf(stderr, "vlx: Veltrano Analyse braucht ein Terminal.\n");
    return 1;
  }
  vlx::TerminalPlatform machine(line.Terminal);
  const int code = vlx::RunVeltranoAnalyse(machine, line.Parameters, line.ReportEncoding);
  machine.Exit(code);
}
