// The usage-log reader takes any file without crashing or hanging (every
// question is answered with Enter), and the copy of the log it writes holds
// every line of the log unchanged but for the Connect lines it gives a
// tariff zone; a full table may end the copy early.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "domain/analysis/usage_log_reader.h"
#include "fuzz_folder.h"
#include "platform/scripted_platform.h"
#include "shell/reading/progress_panel.h"
#include "shell/reading/reading_dialogs.h"

using namespace vlx::literals;

namespace {

constexpr char kCopyName[] = "copy.use";

// A Connect line given its zone: the analysed part cut or padded to 60
// characters, the separator in column 59 and a digit in column 60.
bool IsZoneRewrite(const std::string& original, const std::string& copied) {
  if (copied.size() != 60 || copied[58] != ':' || copied[59] < '0' || copied[59] > '9') return false;
  std::string analysed = original.substr(0, std::min<size_t>(original.size(), vlx::kLineLimit));
  if (analysed.find("Connect") == std::string::npos) return false;
  analysed.resize(60, ' ');
  return analysed.compare(0, 58, copied, 0, 58) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vlx::fuzz::EnterScratchFolder();
  vlx::fuzz::WriteBytes("VL.USE", data, size);
  ::unlink(kCopyName);
  vlx::ScriptedPlatform machine;
  for (int i = 0; i < 4000; ++i) machine.Key(13);
  machine.Memory().SetBudget(300000);  // small tables, so limits are met
  vlx::Ui ui{machine};
  vlx::AnalysisTables tables;
  // The classic tables and the growing ones, by turns.
  const bool classic = size % 2 == 0;
  vlx::PrepareTables(tables, machine.Memory(), vlx::TableSettings{classic, 0}, true);
  vlx::Configuration config;
  vlx::HolidayState holidays;
  vlx::TextFileReader log;
  if (!log.Open("VL.USE"_cp)) std::abort();
  vlx::UsageLogCopy copy;
  vlx::BeginUsageLogCopy(copy, "VL.USE"_cp);
  if (copy.Writable != vlx::FileStatus::Done) std::abort();
  // A second name for the copy, which the reading erases at its end.
  if (::link(copy.Scratch.Path().c_str(), kCopyName) != 0) std::abort();
  vlx::DrawProgressPanel(ui, tables);
  vlx::ScreenReadingListener listener(ui);
  vlx::UsageLogReading reading{tables, config, holidays, log, copy, listener};
  try {
    vlx::ReadUsageLogOnScreen(ui, reading);
  } catch (const vlx::ScriptExhausted&) {
    return 0;  // more questions than answers: not a fault of the reader
  }
  if (tables.MailboxesUsed > tables.MailboxCount || tables.UploadsUsed > tables.UploadCount ||
      tables.CallList.size() != tables.CallTotal || machine.Memory().Used() > machine.Memory().Budget()) {
    std::abort();
  }
  if (classic && (tables.DownloadsUsed > vlx::kMaxDownloadEntries || tables.CallTotal > vlx::kMaxCalls)) {
    std::abort();
  }

  const std::vector<std::string> original =
      vlx::fuzz::Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string copyBytes = vlx::fuzz::ReadBytes(kCopyName);
  const std::vector<std::string> copied = vlx::fuzz::Lines(copyBytes);
  if (copied.size() > original.size()) std::abort();
  for (size_t i = 0; i < copied.size(); ++i) {
    if (copied[i] != original[i] && !IsZoneRewrite(original[i], copied[i])) std::abort();
  }
  // Every copied line ends with CR LF, but a last line that ends the log
  // without a line end, which ends the copy the same way.
  const bool logEnded = size == 0 || data[size - 1] == '\n';
  const bool copyEnded = copyBytes.size() >= 2 && copyBytes.compare(copyBytes.size() - 2, 2, "\r\n") == 0;
  if (!copyBytes.empty() && copied.size() == original.size() && logEnded != copyEnded) std::abort();
  if (!copyBytes.empty() && copied.size() < original.size() && !copyEnded) std::abort();
  return 0;
}
