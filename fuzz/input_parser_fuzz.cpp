// The terminal input parser never reads past its input, always makes
// progress once the escape wait has run out, and gives only valid events.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view pending(reinterpret_cast<const char*>(data), size);
  for (bool timedOut : {false, true}) {
    std::string_view rest = pending;
    while (!rest.empty()) {
      const vlx::ParsedInput parsed = vlx::ParseInput(rest, timedOut);
      if (parsed.Consumed > rest.size()) std::abort();
      for (const vlx::InputEvent& event : parsed.Events) {
        // Mouse positions are terminal cells, counted from 1.
        if (event.IsMouse && (event.Mouse.Column < 1 || event.Mouse.Row < 1)) std::abort();
        if (event.IsInterrupt && (event.IsMouse || event.Extended)) std::abort();
      }
      if (parsed.Consumed == 0) {
        if (timedOut) std::abort();  // after the wait everything is used up
        break;
      }
      rest.remove_prefix(parsed.Consumed);
    }
  }
  return 0;
}
