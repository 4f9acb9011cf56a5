// The list of all calls of a full call table (5000 calls), sorted by cost
// and written to the report file: the sort, the formatting of every line
// and the file writes together.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "analysis/progress_panel.h"
#include "analysis/usage_log_reader.h"
#include "big_log.h"
#include "config/configuration.h"
#include "platform/scripted_platform.h"
#include "reports/call_list.h"
#include "reports/output_channel.h"
#include "reports/printer.h"

namespace {

// The tables as the reader leaves them after the generated full log.
void ReadFullLog(vlx::Ui& ui, vlx::AnalysisTables& tables, const vlx::Configuration& config) {
  std::ofstream("VL.USE", std::ios::binary) << vlx::bench::BigUsageLog(vlx::kMaxCalls);
  vlx::HolidayState holidays;
  vlx::PrepareTables(tables, ui, 0, true);
  vlx::TextFileReader log;
  log.Open("VL.USE");
  vlx::TextFileWriter scratch;
  scratch.Create(vlx::kScratchLogName);
  vlx::DrawProgressPanel(ui, tables);
  vlx::UsageLogReading reading{ui, tables, config, holidays, log, scratch, "VL.USE", {}};
  vlx::ReadUsageLog(reading);
}

void BM_AllCallsByCostToFile(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vlx-bench-call-list";
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);

  vlx::ScriptedPlatform machine;
  vlx::Ui ui{machine};
  vlx::Configuration config;
  config.PeriodEnd = vlx::CalendarDate{31, 12, 1999};
  vlx::AnalysisTables tables;
  ReadFullLog(ui, tables, config);

  vlx::OutputChannel output;
  output.OutputDevice = vlx::kOutputFile;
  output.LinesPerPage = vlx::kFileLinesPerPage;
  output.OutputFileName = "VLX.DAT";
  output.AppendToOutputFile = false;
  vlx::PrinterState printer;
  const vlx::ReportContext report{ui, output, printer, config};
  for (auto _ : state) {
    vlx::CallListReport(report, tables, true, vlx::kCallsByCost);
  }
  state.counters["calls"] = tables.CallTotal;
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size("VLX.DAT"));
}
BENCHMARK(BM_AllCallsByCostToFile)->Unit(benchmark::kMillisecond);

}  // namespace
