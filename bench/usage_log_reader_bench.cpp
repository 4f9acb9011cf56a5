// Reading a usage log that fills every table, with and without the copy of
// the log, and how the time grows with the number of lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "big_log.h"
#include "domain/analysis/usage_log_reader.h"
#include "platform/scripted_platform.h"
#include "shell/reading/progress_panel.h"
#include "shell/reading/reading_dialogs.h"

using namespace vlx::literals;

namespace {

// The calls of the fullest log: as many as the list of calls takes, which
// fills every other table on the way (about 25,500 lines).
constexpr int kFullestLogCalls = vlx::kMaxCalls;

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
  state.counters["ns_per_line"] = benchmark::Counter(
      static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Whether the reading writes the corrected copy of the log beside it.
enum class Copy { Written, None };

// The reading alone, as any front end runs it, from the emptying of the
// tables to the closing of the log: no screen, no machine, a listener that
// draws nothing and asks nothing (as the command line has it).
void ReadSilently(benchmark::State& state, int calls, Copy copying) {
  const size_t lines = WriteBigLog(calls);
  vlx::MemoryBudget memory;
  vlx::AnalysisTables tables;
  vlx::Configuration config;
  config.PeriodEnd = vlx::CalendarDate{31, 12, 1999};
  vlx::HolidayState holidays;
  vlx::ReadingListener silent;
  bool first = true;
  for (auto _ : state) {
    vlx::PrepareTables(tables, memory, vlx::TableSettings{true, 0}, first);
    first = false;
    vlx::TextFileReader log;
    log.Open("VL.USE"_cp);
    vlx::UsageLogCopy copy;
    if (copying == Copy::Written) vlx::BeginUsageLogCopy(copy, "VL.USE"_cp);
    vlx::UsageLogReading reading{tables, config, holidays, log, copy, silent};
    vlx::ReadUsageLog(reading);
    if (copying == Copy::Written && !reading.CopyComplete) state.SkipWithError("the copy was not written whole");
  }
  Count(state, tables, lines);
}

void BM_ReadUsageLog(benchmark::State& state) { ReadSilently(state, static_cast<int>(state.range(0)), Copy::Written); }
BENCHMARK(BM_ReadUsageLog)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

// The fullest log, its copy written on the way as the full screen has it.
void BM_ReadUsageLogFullest(benchmark::State& state) { ReadSilently(state, kFullestLogCalls, Copy::Written); }
BENCHMARK(BM_ReadUsageLogFullest)->Unit(benchmark::kMillisecond);

// The fullest log without a copy (no scratch file beside it), as a reading
// that never writes the log back has it.
void BM_ReadUsageLogFullestWithoutCopy(benchmark::State& state) { ReadSilently(state, kFullestLogCalls, Copy::None); }
BENCHMARK(BM_ReadUsageLogFullestWithoutCopy)->Unit(benchmark::kMillisecond);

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
    vlx::PrepareTables(tables, machine.Memory(), vlx::TableSettings{true, 0}, first);
    first = false;
    vlx::TextFileReader log;
    log.Open("VL.USE"_cp);
    vlx::UsageLogCopy copy;
    vlx::BeginUsageLogCopy(copy, "VL.USE"_cp);
    vlx::DrawProgressPanel(ui, tables);
    vlx::UsageLogReading reading{tables, config, holidays, log, copy, listener};
    vlx::ReadUsageLog(reading);
  }
  Count(state, tables, lines);
}
BENCHMARK(BM_ReadUsageLogOnScreen)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
