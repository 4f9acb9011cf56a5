// The user-interface state every screen operation works with: the machine,
// the colour scheme and display type, the screen stack and the mouse flag.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/text.h"
#include "platform/platform.h"
#include "ui/colours.h"

namespace vlx {

constexpr int kMaxSavedScreens = 10;

struct ScreenStack {
  std::array<std::unique_ptr<ScreenBuffer>, kMaxSavedScreens> Entries;
  // Whether the entry's block was taken from the memory budget.
  std::array<bool, kMaxSavedScreens> Charged{};
  uint8_t ScreenStackDepth = 0;
};

struct Ui {
  explicit Ui(Platform& machine) : Machine(machine), Screen(machine.Screen()) {}
  Platform& Machine;
  TextScreen& Screen;
  ColourScheme Colours;
  bool MonochromeDisplay = false;
  ScreenStack Stack;
  bool MousePresent = false;
  bool WorkAreaChanged = false;  // drawn over by a dialog or report: the menu ends, the area is redrawn
  // A message that the next menu shows on the status line in place of its
  // help line until the first key or click (see PostStatusMessage).
  Text PendingMessage;
  // The evaluation period the figures cover, shown at the right end of the
  // bottom line (of the frame's top line when the bottom row is not shown).
  Text PeriodText;
  // Whether the bottom row was shown when the period was last drawn.
  bool PeriodDrawnWithBottomRow = true;
};

}  // namespace vlx
