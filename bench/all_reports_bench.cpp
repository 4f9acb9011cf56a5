// Every report in every sort order, written to the report file, on the
// tables as the reader leaves them after a log that fills every table:
// the sort, the formatting of every line and the file writes together.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "analysis/usage_log_reader.h"
#include "big_log.h"
#include "config/configuration.h"
#include "platform/scripted_platform.h"
#include "reports/call_list.h"
#include "reports/files_by_mailbox.h"
#include "reports/mailbox_overview.h"
#include "reports/output_channel.h"
#include "reports/printer.h"
#include "reports/statistics.h"
#include "reports/transfer_lists.h"
#include "ui/ui.h"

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
    log.Open("VL.USE");
    vlx::UsageLogCopy copy;
    vlx::BeginUsageLogCopy(copy, "VL.USE");
    vlx::ReadingListener silent;
    vlx::UsageLogReading reading{tables, config, holidays, log, copy, silent};
    vlx::ReadUsageLog(reading);
    output.OutputDevice = vlx::ReportDevice::File;
    output.LinesPerPage = vlx::kFileLinesPerPage;
    output.OutputFileName = "VLX.DAT";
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

using Report = std::function<void(const vlx::ReportContext&, const vlx::AnalysisTables&, int)>;

struct ReportKind {
  const char* Name;
  int SortKinds;
  Report Run;
};

// A report run with the sort kind of the given number (the place of its
// item in the report's sort menu).
template <typename Kind, void (*Run)(const vlx::ReportContext&, const vlx::AnalysisTables&, Kind)>
void Sorted(const vlx::ReportContext& r, const vlx::AnalysisTables& t, int k) {
  Run(r, t, static_cast<Kind>(k));
}

void AllCalls(const vlx::ReportContext& r, const vlx::AnalysisTables& t, vlx::CallSortKind k) {
  vlx::CallListReport(r, t, true, k);
}

void Statistics(const vlx::ReportContext& r, const vlx::AnalysisTables& t, int) { vlx::StatisticsReport(r, t); }

const std::array<ReportKind, 8> kReports = {{
    {"MailboxOverview", 5, Sorted<vlx::OverviewSortKind, vlx::MailboxOverviewReport>},
    {"AllCalls", 3, Sorted<vlx::CallSortKind, AllCalls>},
    {"LastTenCalls", 1,
     [](const vlx::ReportContext& r, const vlx::AnalysisTables& t, int) {
       vlx::CallListReport(r, t, false, vlx::CallSortKind::Unsortiert);
     }},
    {"FilesSentByMailbox", 4, Sorted<vlx::MailboxTransferSortKind, vlx::SentFilesReport>},
    {"FilesReceivedByMailbox", 4, Sorted<vlx::MailboxTransferSortKind, vlx::ReceivedFilesReport>},
    {"DownloadList", 5, Sorted<vlx::TransferListSortKind, vlx::DownloadListReport>},
    {"UploadList", 5, Sorted<vlx::TransferListSortKind, vlx::UploadListReport>},
    {"Statistics", 1, Statistics},
}};

// The statistics' rows alone, as every front end takes them.
void BM_StatisticsRows(benchmark::State& state) {
  FullTables& full = Tables();
  vlx::ReportProgress silent;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vlx::StatisticsRows(vlx::ReportSource{full.tables, full.config, silent}));
  }
}
BENCHMARK(BM_StatisticsRows)->Unit(benchmark::kMillisecond);

void RunReport(benchmark::State& state, const ReportKind* kind, int sortKind) {
  FullTables& full = Tables();
  const vlx::ReportContext report{full.ui, full.output, full.printer, full.config};
  for (auto _ : state) kind->Run(report, full.tables, sortKind);
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size("VLX.DAT"));
}

const bool kRegistered = [] {
  for (const ReportKind& kind : kReports) {
    for (int sortKind = 0; sortKind < kind.SortKinds; ++sortKind) {
      const std::string name = std::string("BM_ToFile/") + kind.Name + "/sort:" + std::to_string(sortKind);
      benchmark::RegisterBenchmark(name.c_str(), RunReport, &kind, sortKind)->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
