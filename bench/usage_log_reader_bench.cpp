// Reading a usage log that fills every table, and how the time grows with
// the number of lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "reading/progress_panel.h"
#include "analysis/usage_log_reader.h"
#include "reading/reading_dialogs.h"
#include "big_log.h"
#include "platform/scripted_platform.h"

namespace {

// A log that fills every table, written once into a folder of its own; the
// number of its lines.
size_t WriteBigLog(int calls) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vlx-bench-reader";
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  const std::string text = vlx::bench::BigUsageLog(calls);
  std::ofstream("VL.USE", std::ios::binary) << text;
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

void Count(benchmark::State& state, const vlx::AnalysisTables& tables, size_t lines) {
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["calls"] = tables.CallTotal;
  state.counters["received"] = tables.DownloadsUsed;
  state.counters["names_sent"] = tables.UploadsUsed;
  state.counters["ns_per_line"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// The reading alone, as any front end runs it: no screen, no machine.
void BM_ReadUsageLog(benchmark::State& state) {
  const size_t lines = WriteBigLog(static_cast<int>(state.range(0)));
  vlx::MemoryBudget memory;
  vlx::AnalysisTables tables;
  vlx::Configuration config;
  config.PeriodEnd = vlx::CalendarDate{31, 12, 1999};
  vlx::HolidayState holidays;
  vlx::ReadingListener silent;
  bool first = true;
  for (auto _ : state) {
    vlx::PrepareTables(tables, memory, 0, first);
    first = false;
    vlx::TextFileReader log;
    log.Open("VL.USE");
    vlx::UsageLogCopy copy;
    vlx::BeginUsageLogCopy(copy, "VL.USE");
    vlx::UsageLogReading reading{tables, config, holidays, log, copy, silent};
    vlx::ReadUsageLog(reading);
  }
  Count(state, tables, lines);
}
BENCHMARK(BM_ReadUsageLog)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same with the progress panel of the full screen drawn on the way.
void BM_ReadUsageLogOnScreen(benchmark::State& state) {
  const size_t lines = WriteBigLog(static_cast<int>(state.range(0)));
  vlx::ScriptedPlatform machine;
  vlx::Ui ui{machine};
  vlx::AnalysisTables tables;
  vlx::Configuration config;
  config.PeriodEnd = vlx::CalendarDate{31, 12, 1999};
  vlx::HolidayState holidays;
  vlx::ScreenReadingListener listener(ui);
  bool first = true;
  for (auto _ : state) {
    vlx::PrepareTables(tables, machine.Memory(), 0, first);
    first = false;
    vlx::TextFileReader log;
    log.Open("VL.USE");
    vlx::UsageLogCopy copy;
    vlx::BeginUsageLogCopy(copy, "VL.USE");
    vlx::DrawProgressPanel(ui, tables);
    vlx::UsageLogReading reading{tables, config, holidays, log, copy, listener};
    vlx::ReadUsageLog(reading);
  }
  Count(state, tables, lines);
}
BENCHMARK(BM_ReadUsageLogOnScreen)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
