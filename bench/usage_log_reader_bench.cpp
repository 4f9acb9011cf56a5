// Reading a usage log that fills every table, and how the time grows with
// the number of lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "analysis/progress_panel.h"
#include "analysis/usage_log_reader.h"
#include "big_log.h"
#include "platform/scripted_platform.h"

namespace {

void BM_ReadUsageLog(benchmark::State& state) {
  const int calls = static_cast<int>(state.range(0));
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vlx-bench-reader";
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  const std::string text = vlx::bench::BigUsageLog(calls);
  std::ofstream("VL.USE", std::ios::binary) << text;
  size_t lines = 0;
  for (char c : text) lines += c == '\n';

  vlx::ScriptedPlatform machine;
  vlx::Ui ui{machine};
  vlx::AnalysisTables tables;
  vlx::Configuration config;
  config.PeriodEnd = vlx::CalendarDate{31, 12, 1999};
  vlx::HolidayState holidays;
  bool first = true;
  for (auto _ : state) {
    vlx::PrepareTables(tables, ui, 0, first);
    first = false;
    vlx::TextFileReader log;
    log.Open("VL.USE");
    vlx::UsageLogCopy copy;
    vlx::BeginUsageLogCopy(copy, "VL.USE");
    vlx::DrawProgressPanel(ui, tables);
    vlx::UsageLogReading reading{ui, tables, config, holidays, log, copy, {}};
    vlx::ReadUsageLog(reading);
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["calls"] = tables.CallTotal;
  state.counters["received"] = tables.Statistics.DownloadsUsed;
  state.counters["names_sent"] = tables.Statistics.UploadsUsed;
  state.counters["ns_per_line"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadUsageLog)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
