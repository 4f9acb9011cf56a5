// The configuration reader takes any file, and a save followed by a read
// gives the same settings back, keeping every line that is no setting.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/text_file.h"
#include "domain/config/config_file.h"
#include "domain/config/configuration.h"
#include "fuzz_folder.h"

namespace {

// A value whose text is longer than the 80 characters read after the "="
// (a cost of 1e80, say) cannot come back from any file: such settings are
// outside what the file can hold and are not compared.
//
// The file keeps two-digit years, read back in the year window: a date
// outside the window cannot be stored faithfully either.
bool InWindow(const vlx::CalendarDate& date, uint16_t windowBegin) { return vlx::InYearWindow(date.Year, windowBegin); }

bool FitsTheFile(const vlx::Configuration& config) {
  const uint16_t window = config.YearWindowBegin;
  if (!InWindow(config.PeriodBegin, window) || !InWindow(config.PeriodEnd, window)) return false;
  vlx::ColourScheme colours;
  for (size_t key = 1; key <= vlx::kConfigKeyCount; ++key) {
    if (vlx::ConfigValueText(static_cast<int>(key), config, colours).size() > 78) return false;
  }
  return true;
}

bool SameSettings(const vlx::Configuration& a, const vlx::Configuration& b) {
  for (size_t key = 1; key <= vlx::kConfigKeyCount; ++key) {
    vlx::ColourScheme colours;
    if (vlx::ConfigValueText(static_cast<int>(key), a, colours) !=
        vlx::ConfigValueText(static_cast<int>(key), b, colours)) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vlx::fuzz::EnterScratchFolder();
  vlx::fuzz::WriteBytes("VLX.CFG", data, size);
  const vlx::ConfigFileNames names;
  vlx::Configuration read;
  vlx::ColourScheme colours;
  vlx::ReadConfiguration(read, colours, false, names);
  if (!FitsTheFile(read) || vlx::SaveConfiguration(read, colours, false, names) != vlx::FileStatus::Done) return 0;
  // Every line that is no setting is kept byte for byte, in order.
  const std::vector<std::string> before = vlx::fuzz::Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string> after = vlx::fuzz::Lines(vlx::fuzz::ReadBytes("VLX.CFG"));
  size_t found = 0;
  for (const std::string& line : before) {
    const int key = vlx::ParseConfigLine(vlx::TextView::OfBytes(line)).KeyNumber;
    if (key != 0 && !vlx::IsUnusedColourKey(key, false)) {
      continue;
    }
    while (found < after.size() && after[found] != line) ++found;
    if (found == after.size()) std::abort();
    ++found;
  }
  vlx::Configuration reread;
  vlx::ColourScheme recoloured;
  vlx::ReadConfiguration(reread, recoloured, false, names);
  // Values that the file's text form cannot hold exactly (the last digits of
  // a fraction) are compared as they are written, which is what a user sees.
  if (!SameSettings(read, reread)) std::abort();
  return 0;
}
