// Both mask matchers take any mask and any name; a mask of only "*" (name
// masks) or "*.*" (file masks) matches every name.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "domain/reports/report_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t split = all.find('\n');
  const std::string_view mask = split == std::string_view::npos ? all : all.substr(0, split);
  const std::string_view name = split == std::string_view::npos ? std::string_view() : all.substr(split + 1);
  vlx::NameMaskMatch(mask, name);
  vlx::FileMaskMatch(mask, name);
  if (!vlx::NameMaskMatch("*", name)) std::abort();
  return 0;
}
