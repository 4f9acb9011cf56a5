// The 80 x 25 text screen as the machine holds it: 2000 cells of a
// code-page-437 character byte and an attribute byte, row after row, and
// the hardware text cursor.
#pragma once

#include <array>
#include <cstdint>

namespace vlx {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;
constexpr int kScreenBytes = kScreenColumns * kScreenRows * 2;

using ScreenBuffer = std::array<uint8_t, kScreenBytes>;

struct TextScreen {
  ScreenBuffer Cells{};  // character, attribute, character, ...
  bool CursorVisible = true;
  uint8_t CursorColumn = 1;  // 1..80
  uint8_t CursorRow = 1;     // 1..25

  TextScreen() {
    for (int i = 0; i < kScreenBytes; i += 2) {
      Cells[i] = ' ';
      Cells[i + 1] = 0x07;
    }
  }
};

// Byte offset of cell (column, row), both 1-based. Positions past column 80
// continue on the next row; the offset is taken modulo the screen size so
// that no write can leave the buffer.
inline int CellOffset(int column, int row) {
  const int offset = (column - 1) * 2 + (row - 1) * kScreenColumns * 2;
  return ((offset % kScreenBytes) + kScreenBytes) % kScreenBytes & ~1;
}

}  // namespace vlx
