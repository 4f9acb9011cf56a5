// Both mask matchers take any mask and any name; a mask of only "*" (name
// masks) or "*.*" (file masks) matches every name.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "domain/reports/report_format.h"

using namespace vlx::literals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto all = vlx::TextView::OfBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  const size_t split = all.find('\n');
  const vlx::TextView mask = split == vlx::TextView::npos ? all : all.substr(0, split);
  const vlx::TextView name = split == vlx::TextView::npos ? vlx::TextView() : all.substr(split + 1);
  vlx::NameMaskMatch(mask, name);
  vlx::FileMaskMatch(mask, name);
  if (!vlx::NameMaskMatch("*"_cp, name)) std::abort();
  return 0;
}
