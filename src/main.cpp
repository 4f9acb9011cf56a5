// Veltrano Analyse: analyser of the usage log of the Veltrano terminal
// program. Builds the terminal machine and runs the program on it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/file_io.h"
#include "base/file_names.h"
#include "base/safe_file.h"
#include "base/text_file.h"
#include "base/version.h"
#include "cli/command_line.h"
#include "cli/command_line_reports.h"
#include "domain/config/initial_config.h"
#include "platform/terminal_platform.h"
#include "shell/startup.h"

namespace {

// A standard descriptor the program was started without is taken by
// /dev/null, opened so that it cannot be used (read-only for output): its
// writes still fail, and no file the program opens later gets its number
// and with it the program's messages.
void OccupyClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    vlx::Descriptor opened(::open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_NOCTTY));
    if (opened.get() == fd) {
      // Opened under the missing number itself: it stays for the program's life.
      opened.Release();
    } else if (opened.IsOpen()) {
      ::dup2(opened.get(), fd);
    }
  }
}

// Whatever went to standard output reached it: true, or false after the
// German line on stderr that says what was lost.
bool StandardOutputWritten(const std::string& what) {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return true;
  std::fprintf(stderr, "vlx: %s konnte nicht auf die Standardausgabe geschrieben werden\n", what.c_str());
  return false;
}

int WriteInitialConfigurationFile(const vlx::Text& name) {
  const std::string shownName = vlx::MessageFileName(name);
  // Something that is there but no file (a device, a pipe, a folder) never
  // gets a configuration, neither through it nor beside it.
  const vlx::FileStatus status = vlx::KindOfFile(name) == vlx::FileKind::Other ? vlx::FileStatus::NotRegular
                                                                               : vlx::WriteInitialConfiguration(name);
  if (status == vlx::FileStatus::Done) {
    std::printf("vlx: Konfiguration %s geschrieben.\n", shownName.c_str());
    // The file is there, but a script reading the message would miss it.
    return StandardOutputWritten("die Meldung \"Konfiguration " + shownName + " geschrieben.\"") ? 0 : 1;
  }
  const std::string why = vlx::FileStatusUtf8(status, "Konfigurationsdatei");
  std::fprintf(stderr, "vlx: %s: %s\n", shownName.c_str(), why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  OccupyClosedStandardDescriptors();
  const vlx::CommandLine line = vlx::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.Error.empty()) {
    std::fprintf(stderr, "vlx: %s (Hilfe: vlx --help)\n", line.Error.c_str());
    return 2;
  }
  switch (line.Action) {
    case vlx::CommandAction::Help:
      std::fputs(vlx::UsageText(), stdout);
      return StandardOutputWritten("die Hilfe") ? 0 : 1;
    case vlx::CommandAction::Version:
      std::printf("%s\n", vlx::ProgramTitle().c_str());
      return StandardOutputWritten("die Version") ? 0 : 1;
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
  const int code = vlx::RunVeltranoAnalyse(machine, line.Parameters, line.ReportEncoding, line.UsageLogs,
                                           {line.Classic, line.Terminal.MemoryBudget.has_value()});
  machine.Exit(code);
}
