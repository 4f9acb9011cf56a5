// Small helpers the tests of the analysis share: clock times written
// briefly, and files with CR LF line ends split into their lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/analysis/date_time.h"

namespace vlx::test {

inline ClockTime T(int h, int m, int s) {
  return ClockTime{static_cast<uint32_t>(h), static_cast<uint8_t>(m), static_cast<uint8_t>(s)};
}

// Splits bytes written with CR LF line ends into lines; a last line
// without CR LF is marked "<no CR LF>".
inline std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace vlx::test
