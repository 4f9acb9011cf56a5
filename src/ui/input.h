// Keyboard and mouse as the program uses them: key codes (an extended key is
// a 0 followed by its code), and the mouse operations, each of which does
// nothing and reports nothing without a mouse.
#pragma once

#include <cstdint>

#include "base/text_types.h"
#include "platform/input_parser.h"
#include "ui/ui.h"

namespace vlx {

constexpr uint8_t kKeyBackspace = 8;
constexpr uint8_t kKeyEnter = 13;
constexpr uint8_t kKeyEsc = 27;
constexpr uint8_t kKeySpace = 32;

struct KeyPress {
  uint8_t Code = 0;
  bool Extended = false;
};

struct MouseClickRecord {
  bool LeftDown = false;
  bool RightDown = false;
  uint16_t Column = 0;
  uint16_t Row = 0;
};

void DetectMouse(Ui& ui);
void InitMouse(Ui& ui);
void ResetMouse(Ui& ui);
MouseButtonInfo MouseButtonState(Ui& ui, int button);
MouseMotionCounts MouseMotion(Ui& ui);

// A mouse button as a key: left Enter, right Esc (then the mouse is reset).
bool MouseKey(Ui& ui, uint8_t& key);
// Movement as cursor keys (vertical first, 2 counts; horizontal 5 counts),
// else the buttons as MouseKey.
bool MouseMoveKey(Ui& ui, uint8_t& key);
// The button held now with the position of its last press.
bool MouseClick(Ui& ui, MouseClickRecord& record);

// Reads one key, an extended key with its code.
KeyPress ReadKeyPress(Ui& ui);
// Reads and discards every key waiting.
void DiscardWaitingKeys(Ui& ui);

// Waits, without using the processor, until a key is waiting or the mouse
// check (one of MouseKey, MouseMoveKey, MouseClick wrapped in a callable)
// reports something. True when a key is waiting (read it with
// ReadKeyPress), false when the mouse check fired.
template <typename MouseCheck>
bool WaitForKeyOrMouse(Ui& ui, MouseCheck&& mouseCheck) {
  for (;;) {
    if (ui.Machine.KeyPressed()) return true;
    if (mouseCheck()) return false;
    ui.Machine.WaitForInput();
  }
}

// Shows the message centred on the status line until a key or a mouse
// button, then clears the status line.
void ShowMessageUntilKey(Ui& ui, TextView message);

// "Weiter mit beliebiger Taste" on the status line until a key or a mouse
// button; the keys typed ahead are discarded.
void WaitForAnyKey(Ui& ui);

}  // namespace vlx
