// The reports of the command line: the log named in the configuration is
// read as the interactive reading does, without a terminal, without a
// question and without writing any file, and the reports asked for go to
// standard output as text, CSV, JSON or an HTML page.
#pragma once

#include <ostream>

#include "cli/command_line.h"

namespace vlx {

// The exit statuses of the command-line reports.
enum ReportExitStatus : int {
  kReportsDone = 0,
  kReportFileProblem = 1,  // a file missing or unreadable, or the output failed
  kReportUsageError = 2,
  kReportMailboxWithoutZone = 3,  // nothing printed
  kReportTableFull = 4,           // the reports cover what was read
};

// Runs the reports of the command line; errors and warnings go to err in
// German, one line each.
int RunCommandLineReports(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace vlx
