/*
 * Turns mouse buttons and movement into the key codes the keyboard gives, so that callers handle
 * one kind of input. MouseKey and MouseMoveKey serve as the check that WaitForKeyOrMouse polls
 * after the keyboard. When that wait returns true the key is still unread, and ReadKeyPress has to
 * fetch it.
 */
#include "ui/input.h"

#include <cstdlib>

#include "ui/status_line.h"

namespace vlx {

void DetectMouse(Ui& ui) { ui.MousePresent = ui.Machine.MouseAvailable(); }

void InitMouse(Ui& ui) {
  // Relies on MousePresent, so DetectMouse has to run first.
  if (ui.MousePresent) ResetMouse(ui);
}

void ResetMouse(Ui& ui) { ui.Machine.Mouse().Reset(); }

MouseButtonInfo MouseButtonState(Ui& ui, int button) { return ui.Machine.Mouse().Button(button); }

MouseMotionCounts MouseMotion(Ui& ui) { return ui.Machine.Mouse().Motion(); }

bool MouseKey(Ui& ui, uint8_t& key) {
  if (!ui.MousePresent) return false;
  if (MouseButtonState(ui, 1).Down) {
    key = kKeyEnter;
    ResetMouse(ui);
    return true;
  }
  if (MouseButtonState(ui, 2).Down) {
    key = kKeyEsc;
    ResetMouse(ui);
    return true;
  }
  // Overwrites the caller's key although nothing was pressed, which is why MouseMoveKey passes a
  // copy.
  key = 255;
  return false;
}

bool MouseMoveKey(Ui& ui, uint8_t& key) {
  if (!ui.MousePresent) return false;
  const MouseMotionCounts motion = MouseMotion(ui);
  // Vertical movement wins: 3 counts down with 9 to the right give Down.
  if (std::abs(motion.Vertical) >= 2) {
    key = motion.Vertical < 0 ? ext::Up : ext::Down;
    return true;
  }
  if (std::abs(motion.Horizontal) >= 5) {
    key = motion.Horizontal < 0 ? ext::Left : ext::Right;
    return true;
  }
  uint8_t buttonKey = key;
  if (MouseKey(ui, buttonKey)) {
    key = buttonKey;
    return true;
  }
  return false;
}

bool MouseClick(Ui& ui, MouseClickRecord& record) {
  if (!ui.MousePresent) return false;
  const MouseButtonInfo left = MouseButtonState(ui, 1);
  if (left.Down) {
    record = MouseClickRecord{true, false, left.Column, left.Row};
    return true;
  }
  const MouseButtonInfo right = MouseButtonState(ui, 2);
  if (right.Down) {
    record = MouseClickRecord{false, true, right.Column, right.Row};
    return true;
  }
  return false;
}

KeyPress ReadKeyPress(Ui& ui) {
  KeyPress key;
  key.Code = ui.Machine.ReadKey();
  if (key.Code == 0) {
    key.Extended = true;
    key.Code = ui.Machine.ReadKey();
  }
  return key;
}

void DiscardWaitingKeys(Ui& ui) {
  while (ui.Machine.KeyPressed()) ui.Machine.ReadKey();
}

void ShowMessageUntilKey(Ui& ui, TextView message) {
  ShowStatusCentred(ui, message);
  uint8_t key = 0;
  // Takes only the key that ended the wait; further keys typed ahead stay for the next reader,
  // unlike in WaitForAnyKey.
  if (WaitForKeyOrMouse(ui, [&] { return MouseKey(ui, key); })) ReadKeyPress(ui);
  ClearStatus(ui);
}

void WaitForAnyKey(Ui& ui) {
  ShowStatusCentred(ui, "Weiter mit beliebiger Taste"_cp);
  uint8_t key = 0;
  WaitForKeyOrMouse(ui, [&] { return MouseKey(ui, key); });
  DiscardWaitingKeys(ui);
  ClearStatus(ui);
}

}  // namespace vlx
