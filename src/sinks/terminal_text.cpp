#include <string>
#include <string_view>

#include "sinks/sink_context.h"

namespace vlx {

std::string ShownOnTerminal(std::string_view output) {
  std::string shown(output);
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    if (byte >= 0x20 && byte != 0x7F) continue;
    if (byte == '\n') continue;
    // A CR of the data can never stand before an LF: the data holds no LF
    // (the log is cut into lines at it), and the forms end every line
    // themselves, in code page 437 with CR LF.
    if (byte == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n') continue;
    shown[i] = ' ';
  }
  return shown;
}

}  // namespace vlx
