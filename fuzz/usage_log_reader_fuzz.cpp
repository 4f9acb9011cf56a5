// The usage-log reader takes any file without crashing or hanging; every
// question it asks is answered with Enter.
#include <cstdint>
#include <cstdlib>

#include "analysis/progress_panel.h"
#include "analysis/usage_log_reader.h"
#include "fuzz_folder.h"
#include "platform/scripted_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vlx::fuzz::EnterScratchFolder();
  vlx::fuzz::WriteBytes("VL.USE", data, size);
  vlx::ScriptedPlatform machine;
  for (int i = 0; i < 4000; ++i) machine.Key(13);
  machine.Memory().SetBudget(300000);  // small tables, so limits are met
  vlx::Ui ui{machine};
  vlx::AnalysisTables tables;
  vlx::PrepareTables(tables, ui, 0, true);
  vlx::Configuration config;
  vlx::HolidayState holidays;
  vlx::TextFileReader log;
  if (!log.Open("VL.USE")) std::abort();
  vlx::TextFileWriter scratch;
  scratch.Create(vlx::kScratchLogName);
  vlx::DrawProgressPanel(ui, tables);
  vlx::UsageLogReading reading{ui, tables, config, holidays, log, scratch, "VL.USE", {}};
  try {
    vlx::ReadUsageLog(reading);
  } catch (const vlx::ScriptExhausted&) {
    // More questions than answers: not a fault of the reader.
  }
  if (tables.Statistics.MailboxesUsed > tables.MailboxCount || tables.CallTotal > vlx::kMaxCalls) std::abort();
  return 0;
}
