#include "cli/command_line_reports.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/file_names.h"
#include "base/memory_budget.h"
#include "base/rewrite_journal.h"
#include "base/text_file.h"
#include "cli/progress_line.h"
#include "domain/analysis/log_copy.h"
#include "domain/analysis/reading_summary.h"
#include "domain/analysis/tables.h"
#include "domain/analysis/usage_log_reader.h"
#include "domain/config/config_file.h"
#include "domain/config/configuration.h"
#include "domain/config/evaluation_period.h"
#include "domain/config/run_setup.h"
#include "domain/holidays/holiday_file.h"
#include "domain/reports/mailbox_overview.h"
#include "domain/reports/report_catalog.h"
#include "domain/reports/report_format.h"
#include "output/csv_sink.h"
#include "output/html_sink.h"
#include "output/json_sink.h"
#include "output/report_sink.h"
#include "output/terminal_text.h"
#include "output/text_sink.h"

namespace vlx {
namespace {

// Answers the reading's questions from the options: the zone of a mailbox
// the log gives none, or a note of its name; long calls are kept as they
// are; a full table is noted. Every line moves the progress line on.
class CommandLineReadingListener : public ReadingListener {
 public:
  CommandLineReadingListener(std::optional<uint8_t> zone, LogReadingProgress& progress)
      : zone_(zone), progress_(progress) {}

  void LineRead(const AnalysisTables&, TextView) override { progress_.LineDone(); }
  void LinePassedOver() override { progress_.LineDone(); }

  std::optional<uint8_t> ZoneFor(TextView mailboxName) override {
    if (zone_) return zone_;
    if (std::find(unzoned_.begin(), unzoned_.end(), mailboxName) == unzoned_.end()) unzoned_.emplace_back(mailboxName);
    return std::nullopt;
  }

  void LimitReached(const AnalysisTables&) override { limitReached_ = true; }

  const std::vector<Text>& Unzoned() const { return unzoned_; }
  bool LimitWasReached() const { return limitReached_; }

 private:
  std::optional<uint8_t> zone_;
  LogReadingProgress& progress_;
  std::vector<Text> unzoned_;
  bool limitReached_ = false;
};

void Say(std::ostream& err, const std::string& message) { err << "vlx: " << message << '\n'; }

// Why the reading stopped early, and how to read on.
std::string TableLimitText(const AnalysisTables& tables) {
  const std::string cut = ": die Berichte umfassen nur das bis dahin Gelesene";
  switch (tables.LimitHit) {
    case TableLimit::Memory: {
      const uint64_t budget = tables.Memory != nullptr ? tables.Memory->Budget() : 0;
      return "die Speichergrenze der Tabellen (" + Utf8OfCp437(MemoryText(budget), false) + ") ist erreicht" + cut +
             " (mehr mit --memory, etwa --memory " + std::to_string(std::max<uint64_t>(budget, 1u << 20) * 2 >> 20) +
             "M)";
    }
    case TableLimit::Mailboxes:
      return "mehr als " + std::to_string(tables.MailboxLimit) + " Mailboxen (AM in der Konfiguration)" + cut +
             " (AM=0 liest alle)";
    default:
      return "eine Tabelle ist voll" + cut;
  }
}

// The file as the user named it: the bytes given on the command line, or
// the name of a file in UTF-8.
std::string Shown(const Text& name) { return MessageFileName(name); }

constexpr char kNotFound[] = "nicht gefunden";

// Missing, no file or unreadable: the German reason, or nothing when it
// can be read.
std::optional<std::string> WhyUnreadable(const Text& name) {
  switch (KindOfFile(name)) {
    case FileKind::None:
      return std::string(kNotFound);
    case FileKind::Other:
      return std::string("ist keine normale Datei");
    case FileKind::Regular:
      break;
  }
  TextFileReader reader;
  if (!reader.Open(name)) return std::string("nicht lesbar");
  return std::nullopt;
}

std::string JoinedNames(const std::vector<Text>& names) {
  std::string text;
  for (const Text& name : names) {
    if (!text.empty()) text += ", ";
    text += Utf8OfCp437(name, false);
  }
  return text;
}

// The overview by cost, for the chart of the cost per mailbox that the
// HTML page draws with the statistics, whether or not the overview itself
// was asked for; nothing for the other forms or without the statistics.
std::optional<ReportTable> MailboxCostsForCharts(const ReportSource& source, const ReportOptions& options) {
  const bool statistics = std::any_of(options.Reports.begin(), options.Reports.end(),
                                      [](const ReportRequest& r) { return r.Kind == ReportKind::Statistics; });
  if (options.Format != ReportFormat::Html || !statistics) return std::nullopt;
  return MailboxOverviewRows(source, OverviewSortKind::Kosten);
}

// The sink of the format asked for, onto the stream.
std::unique_ptr<ReportSink> MakeSink(ReportFormat format, std::ostream& out, const SinkContext& context,
                                     size_t reportCount, const std::optional<ReportTable>& mailboxCosts) {
  switch (format) {
    case ReportFormat::Csv:
      return std::make_unique<CsvSink>(out, reportCount > 1);
    case ReportFormat::Json:
      return std::make_unique<JsonSink>(out, context);
    case ReportFormat::Html:
      return std::make_unique<HtmlSink>(out, context, mailboxCosts ? &*mailboxCosts : nullptr);
    case ReportFormat::Text:
      break;
  }
  return std::make_unique<TextSink>(context, out);
}

// Every report in the format, one after the other; the stream's state
// tells whether all of them reached it.
void WriteReports(std::ostream& out, ReportFormat format, const std::vector<ReportTable>& reports,
                  const SinkContext& context, const std::optional<ReportTable>& mailboxCosts) {
  const std::unique_ptr<ReportSink> sink = MakeSink(format, out, context, reports.size(), mailboxCosts);
  for (const ReportTable& table : reports) {
    if (!sink->Show(table)) return;
  }
  sink->Finish();
}

// Why the reports show none of the calls the log holds, when they do: every
// call lies outside the period, or the mailbox masks leave out every
// mailbox called in it (said where a report lists calls or mailboxes; the
// lists of all files go by the file masks).
std::optional<std::string> WhyNoCallIsReported(const AnalysisTables& tables, const Configuration& config,
                                               const ReportOptions& options) {
  if (tables.CallTotal == 0) {
    if (tables.CallsOutsidePeriod == 0) return std::nullopt;
    const std::string period = Utf8OfCp437(FormatDateLong(tables.PeriodBegin), false) + "-" +
                               Utf8OfCp437(FormatDateLong(tables.PeriodEnd), false);
    if (tables.CallsOutsidePeriod == 1) return "der einzige Anruf liegt nicht im Zeitraum " + period;
    return "keiner der " + std::to_string(tables.CallsOutsidePeriod) + " Anrufe liegt im Zeitraum " + period;
  }
  const bool callsListed = std::any_of(options.Reports.begin(), options.Reports.end(), [](const ReportRequest& r) {
    return r.Kind != ReportKind::UploadList && r.Kind != ReportKind::DownloadList;
  });
  if (!callsListed) return std::nullopt;
  for (uint16_t number = 1; number <= tables.MailboxesUsed; ++number) {
    const MailboxRecord& mailbox = tables.Mailbox(number);
    if (mailbox.CallCount() != 0 && MailboxListed(config, mailbox.Name)) return std::nullopt;
  }
  const std::string masks = "die Mailboxmasken (MME, MMA) lassen ";
  if (tables.CallTotal == 1) return masks + "den einzigen Anruf im Zeitraum nicht durch";
  return masks + "keinen der " + std::to_string(tables.CallTotal) + " Anrufe im Zeitraum durch";
}

// Whether the reports go to a terminal: the one place that asks. Only
// standard output can be one; a test's string stream never is.
bool WritesToTerminal(const std::ostream& out) {
  return out.rdbuf() == std::cout.rdbuf() && ::isatty(STDOUT_FILENO) == 1;
}

}  // namespace

int RunCommandLineReports(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const ReportOptions& options = line.Reports;
  ConfigFileNames names;
  HolidayState holidays;
  ApplyCommandLine(line.Parameters, names, holidays.HolidayFileName);

  // With the log named, a missing VLX.CFG (none named) means the defaults.
  const bool defaults =
      line.Parameters.empty() && !line.UsageLogs.empty() && KindOfFile(names.ConfigFileName) == FileKind::None;
  if (defaults) {
    Say(err, Utf8OfCp437(NoConfigurationText(ShownFileName(names.ConfigFileName)), false));
  } else if (const auto why = WhyUnreadable(names.ConfigFileName)) {
    // A new configuration helps only where there is none.
    const std::string advice =
        *why == kNotFound ? " (eine mit allen Voreinstellungen legt an: vlx --init " + Shown(names.ConfigFileName) + ")"
                          : "";
    Say(err, "Konfigurationsdatei " + Shown(names.ConfigFileName) + " " + *why + advice);
    return kReportFileProblem;
  }
  Configuration config;
  ColourScheme colours;
  SetDefaultConfiguration(config, colours, false);
  if (!defaults) ReadConfiguration(config, colours, false, names);
  config.Classic = config.Classic || line.Classic;
  if (options.PeriodBegin && options.PeriodEnd) {
    config.PeriodBegin = *options.PeriodBegin;
    config.PeriodEnd = *options.PeriodEnd;
    // Dates outside the year window move it, so that the log's two-digit
    // years reach them.
    const uint16_t window = config.YearWindowBegin;
    config.YearWindowBegin = WindowHolding(config.PeriodEnd.Year, WindowHolding(config.PeriodBegin.Year, window));
    if (config.YearWindowBegin != window) Say(err, Utf8OfCp437(YearWindowMovedText(config.YearWindowBegin), false));
  }

  holidays.YearWindowBegin = config.YearWindowBegin;
  holidays.Classic = config.Classic;
  LoadHolidayFile(holidays);
  if (holidays.HolidayFileMissing) {
    const std::string why = WhyUnreadable(holidays.HolidayFileName).value_or("nicht lesbar");
    if (line.Parameters.size() >= 2) {
      Say(err, "Feiertagsdatei " + Shown(holidays.HolidayFileName) + " " + why);
      return kReportFileProblem;
    }
    Say(err, "Warnung: Feiertagsdatei " + Shown(holidays.HolidayFileName) + " " + why + ", gerechnet ohne Feiertage");
  }

  const std::vector<Text> logs = UsageLogsToRead(line.UsageLogs, config);
  TextFileReader log;
  const bool logOpen = log.Open(logs.front());
  // What the first opening of the files found of an interrupted rewrite.
  for (const Text& note : TakeFileNotes()) Say(err, Utf8OfCp437(note, false));
  for (size_t i = 0; i < logs.size(); ++i) {
    std::optional<std::string> why = WhyUnreadable(logs[i]);
    if (i == 0 && !logOpen && !why) why = "nicht lesbar";
    if (why) {
      Say(err, "USE-Datei " + Shown(logs[i]) + " " + *why);
      return kReportFileProblem;
    }
  }

  MemoryBudget memory(TableMemoryCeiling(config.Classic, line.Terminal.MemoryBudget));
  AnalysisTables tables;
  PrepareTables(tables, memory, {config.Classic, MailboxLimit(config)}, true);
  if (!TablesUsable(tables)) {
    Say(err, "zu wenig Speicher für die Tabellen (--memory " + std::to_string(memory.Budget()) + ")");
    return kReportUsageError;
  }
  // Nothing is written: the copy of the log is never begun.
  UsageLogCopy copy;
  ProgressLine progress(err, StandardErrorIsTerminal(err));
  LogReadingProgress readingProgress(progress, log, logs);
  CommandLineReadingListener listener(options.Zone, readingProgress);
  UsageLogReading reading{tables, config, holidays, log, copy, listener};
  reading.FurtherLogs.assign(logs.begin() + 1, logs.end());
  ReadUsageLog(reading);
  progress.End();
  // What the reading passed over, as the screen says it; a clean reading
  // says nothing.
  if (tables.CallsOutsidePeriod != 0 || tables.LinesNotUnderstood != 0) {
    Say(err, Utf8OfCp437(ReadingSummaryText(tables), false));
  }

  if (!listener.Unzoned().empty()) {
    Say(err, "Mailboxen ohne Tarifzone: " + JoinedNames(listener.Unzoned()) +
                 " (mit --zone N werden sie in Zone N gerechnet)");
    return kReportMailboxWithoutZone;
  }
  // Empty reports are right, but not without a word.
  if (const auto why = WhyNoCallIsReported(tables, config, options)) Say(err, *why);

  progress.Begin("bereite die Berichte vor");
  ReportProgressLine reportProgress(progress);
  const ReportSource source{tables, config, reportProgress};
  std::vector<ReportTable> reports;
  reports.reserve(options.Reports.size());
  for (const ReportRequest& request : options.Reports) {
    reports.push_back(BuildReport(source, request.Kind, request.SortPlace));
  }
  const SinkContext context{tables.PeriodBegin, tables.PeriodEnd,    config.CurrencySymbol,
                            config.UnitCost,    line.ReportEncoding, config.Classic};
  const std::optional<ReportTable> mailboxCosts = MailboxCostsForCharts(source, options);
  progress.End();
  if (WritesToTerminal(out)) {
    // A file or a pipe gets the bytes of the form; a terminal would obey
    // the control bytes a name from the log may hold.
    TerminalTextBuffer shown(out);
    std::ostream terminal(&shown);
    WriteReports(terminal, options.Format, reports, context, mailboxCosts);
    shown.Finish();
  } else {
    WriteReports(out, options.Format, reports, context, mailboxCosts);
  }
  out.flush();
  if (!out) {
    Say(err, "die Berichte konnten nicht vollständig ausgegeben werden");
    return kReportFileProblem;
  }
  if (listener.LimitWasReached() || reading.StoppedByLimit) {
    Say(err, TableLimitText(tables));
    return kReportTableFull;
  }
  return kReportsDone;
}

}  // namespace vlx
