// A generated archive of ten years (1998-2007, 150 mailboxes, a packet
// sent at every call): reading it into the growing tables, and every
// report in every sort order made and written in the text form of the
// command line, at 10 thousand, 100 thousand and a million calls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "base/file_names.h"
#include "base/text_file.h"
#include "domain/analysis/log_copy.h"
#include "domain/analysis/usage_log_reader.h"
#include "domain/config/configuration.h"
#include "domain/holidays/holiday_file.h"
#include "domain/reports/report_catalog.h"
#include "domain/reports/report_rows.h"
#include "output/text_sink.h"
#include "support/archive_log.h"

using namespace vlx::literals;

namespace {

// The archive of that many calls, written once into a folder of its own.
std::string ArchiveFolder(int calls) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vlx-bench-archive-" + std::to_string(calls));
  // The folder name carries only the call count, so a log left by an earlier run is read again as
  // it is; after a change to the generator or its other arguments the folder has to be deleted
  // first.
  if (!std::filesystem::exists(folder / "VL.USE")) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "VL.USE", std::ios::binary) << vlx::test::MakeArchiveLog(calls, 150, 1998, 10).Text;
  }
  return folder.string();
}

vlx::Configuration ArchiveConfig() {
  vlx::Configuration config;
  config.DayInterval[1] = 60;
  config.NightInterval[1] = 60;
  config.RealCostMethod = false;
  return config;
}

// The tables are prepared against the memory budget, which is declared first: members are
// destroyed in reverse order, so the tables go before the budget.
struct Archive {
  vlx::MemoryBudget memory;
  vlx::Configuration config = ArchiveConfig();
  vlx::HolidayState holidays;
  vlx::AnalysisTables tables;
};

// Can be called again on the same archive: the tables are prepared anew before each reading. The
// copy is handed over without being begun, so no second log is written while reading.
void ReadArchive(Archive& archive, const std::string& folder) {
  vlx::PrepareTables(archive.tables, archive.memory, vlx::TableSettings{}, false);
  vlx::TextFileReader log;
  log.Open(vlx::NameOfSystemPath(folder + "/VL.USE"));
  vlx::UsageLogCopy copy;
  vlx::ReadingListener silent;
  vlx::UsageLogReading reading{archive.tables, archive.config, archive.holidays, log, copy, silent};
  vlx::ReadUsageLog(reading);
}

// The log is made before the loop and stays out of the timing. All passes fill the same archive,
// so the counters describe the tables after the last reading.
void BM_ReadArchive(benchmark::State& state) {
  const std::string folder = ArchiveFolder(static_cast<int>(state.range(0)));
  Archive archive;
  for (auto _ : state) ReadArchive(archive, folder);
  state.counters["calls"] = archive.tables.CallTotal;
  state.counters["table_bytes"] = static_cast<double>(archive.memory.Used());
  state.counters["log_bytes"] = static_cast<double>(std::filesystem::file_size(folder + "/VL.USE"));
}
// Three fixed passes keep the million-call size from being repeated until the library's minimum
// time is reached.
BENCHMARK(BM_ReadArchive)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The tables of the archive, read once per size.
Archive& ReadOnce(int calls) {
  static std::map<int, std::unique_ptr<Archive>> read;
  // A reference to the map's own slot: an unknown size inserts an empty pointer, and the
  // assignment below fills that slot for later calls.
  std::unique_ptr<Archive>& archive = read[calls];
  if (!archive) {
    archive = std::make_unique<Archive>();
    ReadArchive(*archive, ArchiveFolder(calls));
  }
  return *archive;
}

// Counts the bytes written, keeps none.
class CountingBuffer : public std::streambuf {
 public:
  size_t Count = 0;

 protected:
  // No put area is ever set, so single characters arrive here one by one. Returning the character
  // reports success; an end-of-file value would put the stream into a failed state.
  int_type overflow(int_type c) override {
    ++Count;
    return c;
  }
  // Whole blocks are counted here without passing through overflow, so no byte counts twice.
  // Returning n tells the stream that everything was taken.
  std::streamsize xsputn(const char*, std::streamsize n) override {
    Count += static_cast<size_t>(n);
    return n;
  }
};

// The archive is fetched before the loop, so its reading is not timed; each pass times both
// building the table and writing it as text.
void RunReport(benchmark::State& state, vlx::ReportKind kind, size_t sortPlace) {
  Archive& archive = ReadOnce(static_cast<int>(state.range(0)));
  vlx::ReportProgress silent;
  const vlx::ReportSource source{archive.tables, archive.config, silent};
  const vlx::SinkContext context{archive.tables.PeriodBegin, archive.tables.PeriodEnd, "DM"_cp, 0.23,
                                 vlx::TextEncoding::Utf8};
  CountingBuffer counted;
  std::ostream out(&counted);
  for (auto _ : state) {
    const vlx::ReportTable table = vlx::BuildReport(source, kind, sortPlace);
    vlx::TextSink(context, out).Show(table);
  }
  // The count runs on over all passes: three reports of 2000 bytes leave 6000, and the division
  // gives 2000 again.
  state.counters["bytes"] = static_cast<double>(counted.Count) / static_cast<double>(state.iterations());
}

// The initialiser runs before main, so the benchmarks are registered by the time the library looks
// for them.
const bool kRegistered = [] {
  for (size_t k = 0; k < vlx::ReportCommandNames().size(); ++k) {
    // The position in the command names is taken as the report kind, so both must keep the same
    // order.
    const auto kind = static_cast<vlx::ReportKind>(k);
    const auto sorts = vlx::SortNamesOf(kind);
    for (size_t place = 0; place < sorts.size(); ++place) {
      const std::string name =
          "BM_ArchiveReport/" + std::string(vlx::ReportCommandName(kind)) + ":" + std::string(sorts[place]);
      benchmark::RegisterBenchmark(name.c_str(), RunReport, kind, place)
          ->Arg(10000)
          ->Arg(1000000)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(3);
    }
  }
  return true;
}();

}  // namespace
