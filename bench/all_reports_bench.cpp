// Every report in every sort order, written to the report file, on the
// tables as the reader leaves them after a log that fills every table:
// the sort, the formatting of every line and the file writes together.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "big_log.h"
#include "domain/analysis/usage_log_reader.h"
#include "domain/config/configuration.h"
#include "domain/reports/report_catalog.h"
#include "domain/reports/statistics.h"
#include "platform/scripted_platform.h"
#include "shell/reports/output_channel.h"
#include "shell/reports/printer.h"
#include "shell/reports/report_menu.h"
#include "ui/ui.h"

using namespace vlx::literals;

namespace {

// The machine, the configuration and the full tables, made once.
struct FullTables {
  FullTables() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vlx-bench-reports";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    config.PeriodEnd = vlx::CalendarDate{31, 12, 1999};
    std::ofstream("VL.USE", std::ios::binary) << vlx::bench::BigUsageLog(vlx::kMaxCalls);
    vlx::HolidayState holidays;
    vlx::PrepareTables(tables, machine.Memory(), vlx::TableSettings{true, 0}, true);
    vlx::TextFileReader log;
    log.Open("VL.USE"_cp);
    vlx::UsageLogCopy copy;
    vlx::BeginUsageLogCopy(copy, "VL.USE"_cp);
    vlx::ReadingListener silent;
    vlx::UsageLogReading reading{tables, config, holidays, log, copy, silent};
    vlx::ReadUsageLog(reading);
    output.OutputDevice = vlx::ReportDevice::File;
    output.OutputFileName = "VLX.DAT"_cp;
    output.AppendToOutputFile = false;
  }
  vlx::ScriptedPlatform machine;
  vlx::Ui ui{machine};
  vlx::Configuration config;
  vlx::AnalysisTables tables;
  vlx::OutputChannel output;
  vlx::PrinterState printer;
};

FullTables& Tables() {
  static FullTables full;
  return full;
}

// The reports, by the names their figures are kept under.
struct NamedReport {
  const char* Name;
  vlx::ReportKind Kind;
};
const NamedReport kReports[] = {
    {"MailboxOverview", vlx::ReportKind::Overview},
    {"AllCalls", vlx::ReportKind::AllCalls},
    {"LastTenCalls", vlx::ReportKind::LastCalls},
    {"FilesSentByMailbox", vlx::ReportKind::FilesSent},
    {"FilesReceivedByMailbox", vlx::ReportKind::FilesReceived},
    {"DownloadList", vlx::ReportKind::DownloadList},
    {"UploadList", vlx::ReportKind::UploadList},
    {"Statistics", vlx::ReportKind::Statistics},
};

// The statistics' rows alone, as every front end takes them.
void BM_StatisticsRows(benchmark::State& state) {
  FullTables& full = Tables();
  vlx::ReportProgress silent;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vlx::StatisticsRows(vlx::ReportSource{full.tables, full.config, silent}));
  }
}
BENCHMARK(BM_StatisticsRows)->Unit(benchmark::kMillisecond);

// The report in the order at the place of its sorts (the place of its
// item in the report's sort menu).
void RunReport(benchmark::State& state, const NamedReport* named, size_t sortPlace) {
  FullTables& full = Tables();
  const vlx::ReportContext report{full.ui, full.output, full.printer, full.config};
  for (auto _ : state) vlx::RunReport(report, full.tables, named->Kind, sortPlace);
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size("VLX.DAT"));
}

const bool kRegistered = [] {
  for (const NamedReport& named : kReports) {
    for (size_t sortPlace = 0; sortPlace < vlx::CatalogEntry(named.Kind).Sorts.size(); ++sortPlace) {
      const std::string name = std::string("BM_ToFile/") + named.Name + "/sort:" + std::to_string(sortPlace);
      benchmark::RegisterBenchmark(name.c_str(), RunReport, &named, sortPlace)->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
