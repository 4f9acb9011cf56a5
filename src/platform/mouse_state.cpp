#include "platform/mouse_state.h"

#include <algorithm>

namespace vlx {
namespace {

int16_t Clamp16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

void MouseState::Apply(const MouseEvent& event) {
  if (positionKnown_) {
    dx_ += (static_cast<int32_t>(event.Column) - column_) * kMickeysPerCell;
    dy_ += (static_cast<int32_t>(event.Row) - row_) * kMickeysPerCell;
  }
  column_ = event.Column;
  row_ = event.Row;
  positionKnown_ = true;
  if (event.Button < 1 || event.Button > 3) return;
  ButtonState& b = buttons_[event.Button - 1];
  if (event.Kind == MouseEventKind::Press) {
    b.Down = true;
    if (b.Count < UINT16_MAX) ++b.Count;
    b.Column = event.Column;
    b.Row = event.Row;
  } else if (event.Kind == MouseEventKind::Release) {
    b.Down = false;
  }
}

MouseButtonInfo MouseState::Button(int button) {
  MouseButtonInfo info;
  if (button < 1 || button > 3) return info;
  ButtonState& b = buttons_[button - 1];
  // A press that was released again before anybody asked still counts as
  // down once: a terminal may deliver a whole click in one read.
  info.Down = b.Down || b.Count > 0;
  info.Count = b.Count;
  info.Column = b.Column;
  info.Row = b.Row;
  b.Count = 0;
  return info;
}

MouseMotionCounts MouseState::Motion() {
  MouseMotionCounts m{Clamp16(dx_), Clamp16(dy_)};
  dx_ = 0;
  dy_ = 0;
  return m;
}

void MouseState::Reset() {
  for (ButtonState& b : buttons_) b = ButtonState{};
  dx_ = 0;
  dy_ = 0;
}

}  // namespace vlx
