// Text the tests read back from a screen or a console, split into lines.
// Header only: the scripted machine, a library of its own, uses it too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vlx::test {

// The lines of the text without their line ends (LF); a last line without
// one counts when it is not empty.
inline std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace vlx::test
