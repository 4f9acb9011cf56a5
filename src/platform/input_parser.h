// Turns the bytes a terminal sends into PC key codes and mouse events. A
// pure function of the pending bytes and of whether the escape wait has
// run out, so that it can be tested with tables of sequences.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/mouse_state.h"

namespace vlx {

// Extended key codes (the byte after the 0).
namespace ext {
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68, Home = 71,
                  Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81, Ins = 82, Del = 83,
                  ShiftF1 = 84;
}  // namespace ext

// How long a lone ESC waits for the rest of a sequence before it counts as
// the Esc key.
constexpr int kEscapeWaitMilliseconds = 30;

struct InputEvent {
  bool IsMouse = false;
  // Ctrl-C: no key. It does nothing but end the program where nothing can
  // be seen (a terminal too small for the screen).
  bool IsInterrupt = false;
  // Key: Extended false gives the plain byte Code; Extended true gives a 0
  // followed by Code.
  bool Extended = false;
  uint8_t Code = 0;
  MouseEvent Mouse;
};

struct ParsedInput {
  std::vector<InputEvent> Events;
  size_t Consumed = 0;  // bytes of the input used up; the rest stays pending
};

// Parses the pending bytes. A sequence that is still incomplete at the end
// stays pending (not consumed) unless escapeTimedOut is set: then a lone
// ESC is the Esc key and an incomplete rest is dropped. Unknown sequences
// and keys without a meaning are consumed and dropped. Mouse coordinates
// are the terminal's cells (from 1), as the terminal reports them; where
// the screen stands among them is the platform's business.
ParsedInput ParseInput(std::string_view pending, bool escapeTimedOut);

}  // namespace vlx
