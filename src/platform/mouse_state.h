// The mouse as the program asks for it: the state of the buttons with the
// position of their last press, and motion counts since the last query.
// Both backends feed it with events in text cells.
#pragma once

#include <cstdint>

namespace vlx {

// One cell of movement counts as 8 on the 640 x 200 virtual screen.
constexpr int kMickeysPerCell = 8;

struct MouseButtonInfo {
  bool Down = false;
  uint16_t Count = 0;   // presses since the last query of this button
  uint16_t Column = 0;  // position of the last press, text cells
  uint16_t Row = 0;
};

struct MouseMotionCounts {
  int16_t Horizontal = 0;  // negative = left
  int16_t Vertical = 0;    // negative = up
};

enum class MouseEventKind : uint8_t { Press, Release, Move };

struct MouseEvent {
  MouseEventKind Kind = MouseEventKind::Move;
  uint8_t Button = 1;   // 1 left, 2 right, 3 middle (Press and Release)
  uint16_t Column = 1;  // pointer position after the event, text cells
  uint16_t Row = 1;
};

class MouseState {
 public:
  void Apply(const MouseEvent& event);
  // Button 1 left, 2 right, 3 middle; the press count is reset.
  MouseButtonInfo Button(int button);
  // Motion since the last call; the counts are reset.
  MouseMotionCounts Motion();
  // Forgets presses and motion, as a driver reset does.
  void Reset();

 private:
  struct ButtonState {
    bool Down = false;
    uint16_t Count = 0;
    uint16_t Column = 0;
    uint16_t Row = 0;
  };
  ButtonState buttons_[3];
  uint16_t column_ = 0;
  uint16_t row_ = 0;
  bool positionKnown_ = false;
  int32_t dx_ = 0;
  int32_t dy_ = 0;
};

}  // namespace vlx
