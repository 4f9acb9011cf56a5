// The holiday loader takes any file: the list holds valid dates without
// gaps, and every entry's text is at most 38 characters.
#include <cstdint>
#include <cstdlib>

#include "domain/holidays/holiday_file.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vlx::fuzz::EnterScratchFolder();
  vlx::fuzz::WriteBytes("VLXFEIER.CFG", data, size);
  vlx::HolidayState state;
  vlx::LoadHolidayFile(state);
  bool gap = false;
  for (const vlx::HolidayEntry& entry : state.HolidayList) {
    const bool used = entry.Date.Day != 0;
    if (used && (gap || !vlx::IsValidDate(entry.Date) || entry.Text.size() > 38)) std::abort();
    gap |= !used;
  }
  return 0;
}
