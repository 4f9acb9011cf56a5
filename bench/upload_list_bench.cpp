// The upload list of full tables sorted by transfer time and written to a
// file: 400 file names with 30 sendings each, 12400 lines and the page
// header, the time sums taken from every record's sendings.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "domain/analysis/tables.h"
#include "domain/config/configuration.h"
#include "domain/reports/transfer_lists.h"
#include "platform/scripted_platform.h"
#include "shell/reports/output_channel.h"
#include "shell/reports/printer.h"
#include "shell/reports/report_menu.h"

using namespace vlx::literals;

namespace {

vlx::AnalysisTables FullUploadTable() {
  // Static because the tables prepared against it are returned and outlive this call.
  static vlx::MemoryBudget memory;
  vlx::AnalysisTables tables;
  vlx::PrepareTables(tables, memory, vlx::TableSettings{}, true);
  // The mailboxes come first so that the numbers drawn for the sendings below, from 1 up to the
  // same limit, all refer to existing entries.
  for (uint16_t m = 1; m <= vlx::kMaxMailboxRecords; ++m)
    vlx::AddMailbox(tables, vlx::Text::OfBytes("Mailbox " + std::to_string(m)));
  // The fixed seed gives the same tables in every run, so timings can be compared.
  std::mt19937 random(19920611);
  std::uniform_int_distribution<int> mailbox(1, vlx::kMaxMailboxRecords);
  std::uniform_int_distribution<int> minutes(0, 20);
  std::uniform_int_distribution<int> seconds(1, 59);
  std::uniform_int_distribution<int> size(1, 2000);
  for (uint16_t u = 1; u <= vlx::kMaxUploadRecords; ++u) {
    const int32_t sizeK = size(random);
    // The entry is added first, and its number then leads to the record that takes all the
    // sendings of the inner loop.
    vlx::UploadRecord& record = tables.Upload(vlx::AddUpload(
        tables, vlx::PadRight(vlx::Text::OfBytes("FILE" + std::to_string(u) + ".ZIP"), vlx::kFileNameWidth), sizeK));
    for (uint16_t j = 1; j <= vlx::kMaxSendingsPerFile; ++j) {
      vlx::SendingRecord sending;
      sending.Mailbox = static_cast<vlx::EntryNumber>(mailbox(random));
      // The sending's number doubles as the day of May, so the limit per file must not exceed 31
      // if the dates are to stay valid.
      sending.Date = vlx::CalendarDate{static_cast<uint8_t>(j), 5, 1992};
      sending.Time = vlx::ClockTime{0, static_cast<uint8_t>(minutes(random)), static_cast<uint8_t>(seconds(random))};
      // One unit for each full minute and one for the minute begun: 5:30 is 330 seconds, 330 / 60
      // + 1 = 6 units.
      sending.Units = static_cast<uint32_t>(vlx::TimeToSeconds(sending.Time) / 60 + 1);
      vlx::AddSending(tables, record, sending);
    }
  }
  return tables;
}

void BM_UploadListByTimeToFile(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vlx-bench-upload-list";
  std::filesystem::create_directories(folder);
  // The report file has a relative name, so the working folder decides where it is written.
  std::filesystem::current_path(folder);
  const vlx::AnalysisTables tables = FullUploadTable();
  vlx::ScriptedPlatform machine;
  vlx::Ui ui{machine};
  vlx::OutputChannel output;
  output.OutputDevice = vlx::ReportDevice::File;
  output.OutputFileName = "UPLOAD.DAT"_cp;
  output.AppendToOutputFile = false;
  vlx::PrinterState printer;
  vlx::Configuration config;
  const vlx::ReportContext report{ui, output, printer, config};
  for (auto _ : state) {
    // The sort is passed as a plain place, so the enumerator's value must match its place among
    // the upload list's sorts.
    vlx::RunReport(report, tables, vlx::ReportKind::UploadList, static_cast<size_t>(vlx::TransferListSortKind::Zeit));
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size("UPLOAD.DAT"));
  // The size is taken before this point because the file goes with the folder. The process leaves
  // the folder before deleting it, so that it is not left in a working folder that no longer
  // exists.
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_UploadListByTimeToFile)->Unit(benchmark::kMillisecond);

}  // namespace
