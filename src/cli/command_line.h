// The command line of the program: options and the two file parameters,
// taken apart without touching the terminal or any file (the completion of
// the --init name only looks at what exists under it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/terminal_options.h"
#include "base/text.h"
#include "base/text_encoding.h"
#include "domain/analysis/date_time.h"
#include "domain/reports/report_catalog.h"

namespace vlx {

enum class CommandAction { Run, Help, Version, Init, Report };

// The forms of the command-line reports.
enum class ReportFormat : uint8_t { Text, Csv, Json, Html };

// One --report: the report and the place of its sort order in the
// report's list of orders (0 = unsortiert).
struct ReportRequest {
  ReportKind Kind = ReportKind::Overview;
  size_t SortPlace = 0;
};

// The reports asked for on the command line and how.
struct ReportOptions {
  std::vector<ReportRequest> Reports;
  ReportFormat Format = ReportFormat::Text;
  // --period: the evaluation period of this run, in place of the configured.
  std::optional<CalendarDate> PeriodBegin;
  std::optional<CalendarDate> PeriodEnd;
  // --zone: the tariff zone of mailboxes the log gives none.
  std::optional<uint8_t> Zone;
};

struct CommandLine {
  CommandAction Action = CommandAction::Run;
  TerminalOptions Terminal;
  // How report files and printouts into a file are written.
  TextEncoding ReportEncoding = TextEncoding::Utf8;
  // Configuration file and holiday file as given, as NameOfSystemPath
  // keeps them (code page 437 where it holds them unchanged).
  std::vector<Text> Parameters;
  // --log: the usage logs to read in place of the configured one, in the
  // order given, kept as the parameters are.
  std::vector<Text> UsageLogs;
  // For --init: the configuration file to create, completed as the first
  // parameter is.
  Text InitFileName;
  // For --report.
  ReportOptions Reports;
  // --classic: the classic tables, whatever KL says.
  bool Classic = false;
  // Empty, or the German message of a usage error (exit status 2).
  std::string Error;
};

// The usage text of --help (UTF-8).
const char* UsageText();

// "uebersicht", "anrufe:kosten": the request, or the German message of
// the usage error that lists the valid choices.
std::optional<ReportRequest> ParseReportRequest(std::string_view text, std::string& error);
// The period of --period, every year as written: "01.01.1991-31.12.1991",
// "1991-01-01..1991-12-31", a month "1991-11" or a year "1991" (the first
// day not after the last): false and the message otherwise.
bool ParsePeriodOption(std::string_view text, CalendarDate& begin, CalendarDate& end, std::string& error);

// The bytes of --memory: a whole number, or one with K, M or G (units of
// 1024); false for anything else.
bool ParseMemoryOption(std::string_view text, uint64_t& bytes);

// Takes the arguments apart (without the program name).
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace vlx
