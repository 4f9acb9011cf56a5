#include "platform/terminal_writer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/cp437.h"

namespace vlx {
namespace {

// DOS colour number (0..7) to the ANSI colour number: DOS counts blue as
// 1 and red as 4, ANSI the other way round; cyan and brown swap likewise.
constexpr std::array<int, 8> kDosToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::string_view kSyncBegin = "\x1b[?2026h";
constexpr std::string_view kSyncEnd = "\x1b[?2026l";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";

// Glyphs that some terminals draw two columns wide (emoji presentation of
// the card suits, smileys, notes and arrows of the control range).
bool HasUncertainWidth(uint8_t byte) { return (byte >= 0x01 && byte <= 0x1F) || byte == 0x7F; }

// The UTF-8 text drawn for each byte; 0x00 and 0xFF are blanks.
const std::array<std::string, 256>& GlyphTable() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) {
      const bool blank = b == 0x00 || b == 0xFF;
      AppendUtf8(t[b], blank ? U' ' : Cp437Glyph(static_cast<uint8_t>(b)));
    }
    return t;
  }();
  return table;
}

// The monochrome display shows a cell whose foreground equals its
// background as a blank.
bool IsInvisibleOnMonochrome(uint8_t attribute) {
  const int fore = attribute & 0x0F;
  const int back = (attribute >> 4) & 0x0F;
  return (fore & 0x08) == 0 && (fore & 0x07) == (back & 0x07);
}

const std::array<std::string, 256>& SgrTable(ColourMode mode) {
  static const auto build = [](ColourMode m) {
    std::array<std::string, 256> t;
    for (int a = 0; a < 256; ++a) t[a] = AttributeSgr(static_cast<uint8_t>(a), m);
    return t;
  };
  static const std::array<std::string, 256> colours16 = build(ColourMode::Colours16);
  static const std::array<std::string, 256> colours8 = build(ColourMode::Colours8);
  static const std::array<std::string, 256> monochrome = build(ColourMode::Monochrome);
  switch (mode) {
    case ColourMode::Colours8:
      return colours8;
    case ColourMode::Monochrome:
      return monochrome;
    case ColourMode::Colours16:
      break;
  }
  return colours16;
}

void AppendNumber(std::string& out, int n) {
  if (n >= 10) AppendNumber(out, n / 10);
  out += static_cast<char>('0' + n % 10);
}

// Composes the frame while following where the terminal's cursor stands
// and which rendition is active. Rows and columns are the screen's, 0-based
// here; -1 means unknown. The placement's offsets are added on the way out.
class FrameWriter {
 public:
  FrameWriter(std::string& out, ColourMode mode, const ScreenPlacement& placement)
      : out_(out),
        sgr_(SgrTable(mode)),
        mode_(mode),
        columnOffset_(placement.ColumnOffset),
        rowOffset_(placement.RowOffset) {}

  void ForgetState() {
    row_ = -1;
    column_ = -1;
    currentSgr_ = nullptr;
  }

  // Cursor at the terminal's home, as after ESC [ H: the screen's top left
  // only when the screen stands there. The first cell selects its rendition.
  void AssumeHomeAndDefault() {
    const bool atHome = columnOffset_ == 0 && rowOffset_ == 0;
    row_ = atHome ? 0 : -1;
    column_ = atHome ? 0 : -1;
    currentSgr_ = nullptr;
  }

  bool IsAt(int column, int row) const { return row_ == row && column_ == column; }
  int Column() const { return column_; }

  void MoveTo(int column, int row) {
    if (IsAt(column, row)) return;
    const int terminalColumn = column + columnOffset_;
    const int terminalRow = row + rowOffset_;
    out_ += "\x1b[";
    if (row_ == row) {
      // Same row: a column move alone (CHA) is shorter.
      AppendNumber(out_, terminalColumn + 1);
      out_ += 'G';
    } else {
      if (terminalRow != 0 || terminalColumn != 0) AppendNumber(out_, terminalRow + 1);
      if (terminalColumn != 0) {
        out_ += ';';
        AppendNumber(out_, terminalColumn + 1);
      }
      out_ += 'H';
    }
    row_ = row;
    column_ = column;
  }

  // Bytes needed to send the cells from the current position up to
  // (column, row) again instead of moving there, or -1 when that is not
  // possible or not cheaper than a cursor move.
  int RefillCost(const ScreenBuffer& cells, int column, int row) const {
    if (row_ != row || column_ < 0 || column_ >= column) return -1;
    const int moveColumn = column + columnOffset_ + 1;
    const int moveCost = moveColumn >= 100 ? 6 : moveColumn >= 10 ? 5 : 4;  // ESC [ n G
    int cost = 0;
    for (int c = column_; c < column; ++c) {
      const int offset = (row * kScreenColumns + c) * 2;
      const uint8_t ch = cells[offset];
      const uint8_t attr = cells[offset + 1];
      if (HasUncertainWidth(DrawnByte(ch, attr)) || !HasRendition(attr)) return -1;
      cost += static_cast<int>(GlyphTable()[DrawnByte(ch, attr)].size());
      if (cost >= moveCost) return -1;
    }
    return cost;
  }

  void PutCell(int column, int row, uint8_t ch, uint8_t attr) {
    MoveTo(column, row);
    SelectRendition(attr);
    const uint8_t drawn = DrawnByte(ch, attr);
    out_ += GlyphTable()[drawn];
    // The cursor is unknown after a glyph that may have taken two columns
    // (the row stays), and after the last column: an 80-column terminal
    // without autowrap keeps it there, a wider one moves on.
    column_ = !HasUncertainWidth(drawn) && column + 1 < kScreenColumns ? column + 1 : -1;
  }

  void SelectRendition(uint8_t attr) {
    const std::string& sgr = sgr_[attr];
    if (currentSgr_ != nullptr && *currentSgr_ == sgr) return;
    out_ += sgr;
    currentSgr_ = &sgr;
  }

 private:
  bool HasRendition(uint8_t attr) const { return currentSgr_ != nullptr && *currentSgr_ == sgr_[attr]; }

  uint8_t DrawnByte(uint8_t ch, uint8_t attr) const {
    if (mode_ == ColourMode::Monochrome && IsInvisibleOnMonochrome(attr)) return ' ';
    return ch;
  }

  std::string& out_;
  const std::array<std::string, 256>& sgr_;
  ColourMode mode_;
  int columnOffset_;
  int rowOffset_;
  int row_ = -1;
  int column_ = -1;
  const std::string* currentSgr_ = nullptr;
};

int ClampedCursor(uint8_t value, int limit) {
  if (value < 1) return 0;
  if (value > limit) return limit - 1;
  return value - 1;
}

void AppendCursorPosition(std::string& out, int column, int row) {
  out += "\x1b[";
  AppendNumber(out, row + 1);
  out += ';';
  AppendNumber(out, column + 1);
  out += 'H';
}

}  // namespace

std::string AttributeSgr(uint8_t attribute, ColourMode mode) {
  const int fore = attribute & 0x0F;
  const int back = (attribute >> 4) & 0x0F;
  const bool blink = (back & 0x08) != 0;
  std::string out = "\x1b[0";
  const auto add = [&out](int code) {
    out += ';';
    AppendNumber(out, code);
  };
  switch (mode) {
    case ColourMode::Colours16:
      add(((fore & 0x08) ? 90 : 30) + kDosToAnsi[fore & 0x07]);
      add(40 + kDosToAnsi[back & 0x07]);
      if (blink) add(5);
      break;
    case ColourMode::Colours8:
      if (fore & 0x08) add(1);
      add(30 + kDosToAnsi[fore & 0x07]);
      add(40 + kDosToAnsi[back & 0x07]);
      if (blink) add(5);
      break;
    case ColourMode::Monochrome:
      if (fore & 0x08) add(1);
      if ((fore & 0x07) == 1 && (back & 0x07) == 0) add(4);
      if (blink) add(5);
      if ((back & 0x07) != 0) add(7);
      break;
  }
  out += 'm';
  return out;
}

std::string RenderScreen(const TextScreen& screen, TerminalShadow& shadow, ColourMode mode,
                         const ScreenPlacement& placement) {
  const int shownRows = std::clamp(placement.ShownRows, 0, kScreenRows);
  const int cursorColumn = ClampedCursor(screen.CursorColumn, kScreenColumns);
  const int cursorRow = ClampedCursor(screen.CursorRow, kScreenRows);
  const bool cursorVisible = screen.CursorVisible && cursorRow < shownRows;
  const bool redrawAll = !shadow.Valid || shadow.Placement != placement;
  const auto shownEnd = screen.Cells.begin() + static_cast<std::ptrdiff_t>(shownRows) * kScreenColumns * 2;
  const bool cellsChanged = redrawAll || !std::equal(screen.Cells.begin(), shownEnd, shadow.Cells.begin());
  const bool cursorChanged =
      redrawAll || cursorVisible != shadow.CursorVisible ||
      (cursorVisible && (cursorColumn != shadow.CursorColumn - 1 || cursorRow != shadow.CursorRow - 1));
  if (!cellsChanged && !cursorChanged) return {};

  std::string out;
  if (!cellsChanged) {
    // Only the cursor: no drawing, so neither hiding nor synchronising.
    if (cursorVisible) {
      AppendCursorPosition(out, cursorColumn + placement.ColumnOffset, cursorRow + placement.RowOffset);
      out += kShowCursor;
    } else {
      out += kHideCursor;
    }
  } else {
    out.reserve(redrawAll ? 12000 : 256);
    out += kSyncBegin;
    out += kHideCursor;
    FrameWriter writer(out, mode, placement);
    if (redrawAll) {
      out += "\x1b[0m\x1b[2J\x1b[H";
      writer.AssumeHomeAndDefault();
    } else {
      writer.ForgetState();
    }
    for (int row = 0; row < shownRows; ++row) {
      for (int column = 0; column < kScreenColumns; ++column) {
        const int offset = (row * kScreenColumns + column) * 2;
        const uint8_t ch = screen.Cells[offset];
        const uint8_t attr = screen.Cells[offset + 1];
        if (!redrawAll && ch == shadow.Cells[offset] && attr == shadow.Cells[offset + 1]) continue;
        // A short gap of unchanged cells in the current rendition is
        // cheaper to send again than to jump over.
        if (writer.RefillCost(screen.Cells, column, row) > 0) {
          for (int c = writer.Column(); c < column; ++c) {
            const int gap = (row * kScreenColumns + c) * 2;
            writer.PutCell(c, row, screen.Cells[gap], screen.Cells[gap + 1]);
          }
        }
        writer.PutCell(column, row, ch, attr);
      }
    }
    if (cursorVisible) {
      AppendCursorPosition(out, cursorColumn + placement.ColumnOffset, cursorRow + placement.RowOffset);
      out += kShowCursor;
    }
    out += kSyncEnd;
  }

  shadow.Cells = screen.Cells;
  shadow.Valid = true;
  shadow.Placement = placement;
  shadow.CursorVisible = cursorVisible;
  shadow.CursorColumn = static_cast<uint8_t>(cursorColumn + 1);
  shadow.CursorRow = static_cast<uint8_t>(cursorRow + 1);
  return out;
}

}  // namespace vlx
