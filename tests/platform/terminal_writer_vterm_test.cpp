// The writer's output fed into a real terminal emulator (libvterm): what the
// emulated terminal shows must be the text screen, cell by cell, in glyph
// and rendition, where the placement puts it in terminals of several sizes,
// after full redraws and after any sequence of updates.
#include <gtest/gtest.h>
#include <vterm.h>

#include <array>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "platform/terminal_writer.h"

namespace vlx {
namespace {

// Owns one libvterm terminal: bytes go in through Feed, and the checks read cells, colours and the
// cursor back. Copying is deleted because the destructor frees vt_, and because libvterm holds
// pointers to this object and to callbacks_.
class Emulator {
 public:
  Emulator(int rows, int columns) : rows_(rows), columns_(columns) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // libvterm keeps the pointer to this table rather than a copy, so the table is a member and
    // lives as long as the terminal. The entries not set here stay null.
    callbacks_.settermprop = &Emulator::SetTermProp;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    // A hard reset has to come before the screen is used. It follows the registration, so that the
    // cursor state it reports already reaches SetTermProp.
    vterm_screen_reset(screen_, 1);
    Feed("\x1b[?7l");  // the backend turns autowrap off
  }
  ~Emulator() { vterm_free(vt_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void Feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  // Column and row 1-based.
  VTermScreenCell Cell(int column, int row) const {
    // libvterm counts from 0 and takes the row first: Cell(11, 3) reads VTermPos{2, 10}.
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell;
  }

  // The conversion works in place, so the colour is taken by value and the caller's cell stays as
  // it was.
  VTermColor Rgb(VTermColor colour) const {
    vterm_screen_convert_color_to_rgb(screen_, &colour);
    return colour;
  }

  // Looks the index up in the emulator's own palette, so that a cell colour held as RGB can be
  // compared with an ANSI number.
  VTermColor PaletteRgb(int index) const {
    VTermColor colour;
    vterm_color_indexed(&colour, static_cast<uint8_t>(index));
    return Rgb(colour);
  }

  // 0-based, unlike Cell; ShowsCursor adds the 1.
  VTermPos Cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }

  bool CursorVisible() const { return cursorVisible_; }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

 private:
  // A plain C callback, so the object comes back through the user pointer given at registration.
  // The result 1 accepts the property; with 0 libvterm would not store the new value.
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(user)->cursorVisible_ = value->boolean != 0;
    return 1;
  }

  int rows_;
  int columns_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  bool cursorVisible_ = true;
};

// How a cell must look in the emulator. A colour of -1 is the terminal's
// default colour.
struct Look {
  char32_t Glyph;
  // An ANSI palette index from 0 to 15. Back stays at 7 or below, since the top bit of the
  // attribute means blinking and not a bright background.
  int Fore;
  int Back;
  bool Bold;
  bool Underline;
  bool Blink;
  bool Reverse;
};

// Works the look out from the attribute itself, without asking AttributeSgr, so that writer and
// expectation cannot share a mistake. The low half is the foreground, the high half the background
// with blink as its top bit. Example for 8 colours: 0x9C has foreground 12 and background 9, which
// gives red (ANSI 1) in bold on blue (ANSI 4), blinking.
Look ExpectedLook(uint8_t ch, uint8_t attr, ColourMode mode) {
  // The two orders differ by swapping bit 0 and bit 2: 1 becomes 4, 3 becomes 6, while 2, 5 and 7
  // stay.
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // DOS order to ANSI order
  const int fore = attr & 0x0F;
  const int back = attr >> 4;
  Look look{};
  // Both bytes are expected as a blank, whatever glyph the table has for them.
  look.Glyph = (ch == 0x00 || ch == 0xFF) ? U' ' : Cp437Glyph(ch);
  look.Blink = back >= 8;
  switch (mode) {
    case ColourMode::Colours16:
      // Only the low three bits are reordered; brightness is added afterwards. Attribute 0x4E has
      // foreground 14: kAnsi[6] is 3, plus 8 gives 11, bright yellow.
      look.Fore = kAnsi[fore & 7] + (fore & 8);
      look.Back = kAnsi[back & 7];
      break;
    case ColourMode::Colours8:
      look.Fore = kAnsi[fore & 7];
      look.Back = kAnsi[back & 7];
      look.Bold = fore >= 8;
      break;
    case ColourMode::Monochrome:
      look.Fore = -1;
      look.Back = -1;
      look.Bold = fore >= 8;
      // Underline needs foreground 1 or 9 on background 0: 0x01 and 0x09 are underlined, 0x71 is
      // only reversed.
      look.Underline = (fore & 7) == 1 && (back & 7) == 0;
      look.Reverse = (back & 7) != 0;
      // Equal foreground and background hide the text in colour, but a display with default
      // colours would still show it, so a blank must be sent instead. 0x00 and 0x77 hide the
      // glyph; 0x08 and 0x7F keep it, because the bright bit sets them apart.
      if (fore < 8 && (fore & 7) == (back & 7)) look.Glyph = U' ';
      break;
  }
  return look;
}

// Compares by index where the emulator kept one, otherwise by the RGB value of the palette entry.
// An expected -1 matches only the terminal's default colour.
bool SameColour(const Emulator& emu, VTermColor actual, int expected, bool isFore) {
  if (expected < 0) return isFore ? VTERM_COLOR_IS_DEFAULT_FG(&actual) : VTERM_COLOR_IS_DEFAULT_BG(&actual);
  // Checked before the values: a default colour may happen to have the same value as a palette
  // entry, and would then pass although no colour was selected.
  if (isFore ? VTERM_COLOR_IS_DEFAULT_FG(&actual) : VTERM_COLOR_IS_DEFAULT_BG(&actual)) return false;
  if (VTERM_COLOR_IS_INDEXED(&actual)) return actual.indexed.idx == expected;
  const VTermColor want = emu.PaletteRgb(expected);
  const VTermColor got = emu.Rgb(actual);
  return got.rgb.red == want.rgb.red && got.rgb.green == want.rgb.green && got.rgb.blue == want.rgb.blue;
}

// Compares every shown cell; reports the first few differences.
::testing::AssertionResult ShowsScreen(const Emulator& emu, const TextScreen& screen, ColourMode mode,
                                       const ScreenPlacement& placement) {
  std::ostringstream problems;
  int count = 0;
  // Rows beyond ShownRows are not compared, so a terminal of 24 rows is not blamed for the missing
  // row 25.
  for (int row = 1; row <= placement.ShownRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const int offset = CellOffset(column, row);
      const uint8_t ch = screen.Cells[offset];
      const uint8_t attr = screen.Cells[offset + 1];
      const Look want = ExpectedLook(ch, attr, mode);
      // With 100 x 30 the offsets are 10 and 2, so screen cell 1,1 is read at terminal cell 11,3.
      const VTermScreenCell cell = emu.Cell(column + placement.ColumnOffset, row + placement.RowOffset);
      // An erased cell holds 0 instead of a space; both look blank and count as equal.
      const char32_t glyph = cell.chars[0] == 0 ? U' ' : cell.chars[0];
      // A second character in the cell or a width of 2 is an error even if the first glyph is
      // right.
      const bool ok = glyph == want.Glyph && cell.chars[1] == 0 && cell.width == 1 &&
                      SameColour(emu, cell.fg, want.Fore, true) && SameColour(emu, cell.bg, want.Back, false) &&
                      bool(cell.attrs.bold) == want.Bold && (cell.attrs.underline != 0) == want.Underline &&
                      bool(cell.attrs.blink) == want.Blink && bool(cell.attrs.reverse) == want.Reverse;
      // The counter rises for each differing cell, but only the first eight are described, which
      // keeps the failure message readable.
      if (!ok && ++count <= 8) {
        problems << "\n  cell " << column << "," << row << " byte " << int(ch) << " attr " << int(attr) << ": glyph U+"
                 << std::hex << uint32_t(glyph) << " want U+" << uint32_t(want.Glyph) << std::dec << ", width "
                 << int(cell.width) << ", bold " << cell.attrs.bold << " underline " << cell.attrs.underline
                 << " blink " << cell.attrs.blink << " reverse " << cell.attrs.reverse;
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " cells differ:" << problems.str();
}

// A cursor on a row that is not shown is hidden.
::testing::AssertionResult ShowsCursor(const Emulator& emu, const TextScreen& screen,
                                       const ScreenPlacement& placement) {
  const bool visible = screen.CursorVisible && screen.CursorRow <= placement.ShownRows;
  if (emu.CursorVisible() != visible) return ::testing::AssertionFailure() << "cursor visible " << emu.CursorVisible();
  if (!visible) return ::testing::AssertionSuccess();
  const VTermPos pos = emu.Cursor();
  const int column = screen.CursorColumn + placement.ColumnOffset;
  const int row = screen.CursorRow + placement.RowOffset;
  if (pos.col + 1 != column || pos.row + 1 != row)
    return ::testing::AssertionFailure() << "cursor at " << pos.col + 1 << "," << pos.row + 1 << " want " << column
                                         << "," << row;
  return ::testing::AssertionSuccess();
}

// Every terminal cell outside the shown screen is blank.
::testing::AssertionResult MarginsBlank(const Emulator& emu, const ScreenPlacement& placement) {
  for (int row = 1; row <= emu.Rows(); ++row) {
    for (int column = 1; column <= emu.Columns(); ++column) {
      // The placement backwards: a terminal cell that lands within the shown columns and rows
      // belongs to the screen and is skipped. At 80 x 25 that is the whole terminal, so the check
      // passes without reading a cell.
      const int screenColumn = column - placement.ColumnOffset;
      const int screenRow = row - placement.RowOffset;
      if (screenColumn >= 1 && screenColumn <= kScreenColumns && screenRow >= 1 && screenRow <= placement.ShownRows) {
        continue;
      }
      const VTermScreenCell cell = emu.Cell(column, row);
      // Only the glyph is judged here, not the background colour.
      if (cell.chars[0] != 0 && cell.chars[0] != ' ')
        return ::testing::AssertionFailure()
               << "cell " << column << "," << row << " holds U+" << std::hex << uint32_t(cell.chars[0]);
    }
  }
  return ::testing::AssertionSuccess();
}

void Put(TextScreen& screen, int column, int row, uint8_t ch, uint8_t attr) {
  screen.Cells[CellOffset(column, row)] = ch;
  screen.Cells[CellOffset(column, row) + 1] = attr;
}

// The text is turned into code page 437 first, so that one byte fills one cell: "Übersicht" has 10
// bytes in UTF-8 but takes 9 columns. Nothing is clipped, so the text must end by column 80.
void Write(TextScreen& screen, int column, int row, std::string_view utf8, uint8_t attr) {
  for (const char ch : Cp437(utf8)) Put(screen, column++, row, static_cast<uint8_t>(ch), attr);
}

// All four bounds are inclusive; a right or bottom smaller than its counterpart fills nothing.
void Fill(TextScreen& screen, int left, int top, int right, int bottom, uint8_t ch, uint8_t attr) {
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) Put(screen, column, row, ch, attr);
}

// A framed box: corners and edges in the given style (single or double).
void Frame(TextScreen& screen, int left, int top, int right, int bottom, uint8_t attr, bool doubled) {
  const uint8_t h = doubled ? 0xCD : 0xC4;
  const uint8_t v = doubled ? 0xBA : 0xB3;
  // The inside is blanked as well, so a box wipes out what it is drawn over.
  Fill(screen, left + 1, top + 1, right - 1, bottom - 1, ' ', attr);
  Fill(screen, left + 1, top, right - 1, top, h, attr);
  Fill(screen, left + 1, bottom, right - 1, bottom, h, attr);
  Fill(screen, left, top + 1, left, bottom - 1, v, attr);
  Fill(screen, right, top + 1, right, bottom - 1, v, attr);
  Put(screen, left, top, doubled ? 0xC9 : 0xDA, attr);
  Put(screen, right, top, doubled ? 0xBB : 0xBF, attr);
  Put(screen, left, bottom, doubled ? 0xC8 : 0xC0, attr);
  Put(screen, right, bottom, doubled ? 0xBC : 0xD9, attr);
}

// The program's usual screen: menu bar, framed output window with a
// report, status line and bottom line, in the colour defaults.
TextScreen TypicalScreen() {
  TextScreen s;
  Fill(s, 1, 1, 80, 1, ' ', 0x2F);
  Write(s, 3, 1, "Mailboxen", 0x2F);
  Put(s, 3, 1, 'M', 0x2E);
  Write(s, 15, 1, "Übersicht", 0x1E);
  Write(s, 28, 1, "Konfiguration", 0x2F);
  Write(s, 45, 1, "Ende", 0x2F);
  Frame(s, 1, 2, 80, 23, 0x7F, true);
  // The rule across row 4 replaces two side cells of the frame, so it has to be drawn after it.
  Put(s, 1, 4, 0xC7, 0x7F);
  Fill(s, 2, 4, 79, 4, 0xC4, 0x7F);
  Put(s, 80, 4, 0xB6, 0x7F);
  Write(s, 3, 3, "Mailbox                 Anrufe   Einheiten   Dauer     Gebühr", 0x7E);
  const char* names[] = {"Fidonet Zentrale", "Maus Köln", "Box Süd", "Quark BBS", "Ärger-Box"};
  for (int i = 0; i < 15; ++i) {
    const std::string line = std::string(names[i % 5]) + "                 " + std::to_string(10 + i * 7) + "       " +
                             std::to_string(100 + i * 13) + "     0:" + std::to_string(10 + i) + ":00   DM " +
                             std::to_string(3 + i) + ",50";
    Write(s, 3, 5 + i, line, i % 4 == 3 ? 0x74 : 0x7F);
  }
  // Drawn after the report, because it covers columns 50 to 72 of rows 8 to 14.
  Frame(s, 50, 8, 72, 14, 0x4F, false);
  Write(s, 52, 10, "Hilfe \x10 Taste drücken", 0x4E);
  Fill(s, 1, 24, 80, 24, ' ', 0x4F);
  Write(s, 2, 24, "Bitte wählen Sie einen Menüpunkt", 0x4F);
  Fill(s, 1, 25, 80, 25, ' ', 0x2F);
  Write(s, 2, 25, "Mo 14.01.1991", 0x2F);
  Write(s, 58, 25, "Veltrano Analyse V0.69", 0x2F);
  s.CursorVisible = false;
  return s;
}

// Rows come before columns here, while PlaceScreen takes the columns first.
struct Terminal {
  ColourMode Mode;
  int Rows;
  int Columns;
};

// Becomes part of the test name, where gtest accepts only letters, digits and underscores, and
// which must be unique within the suite.
std::string Name(const Terminal& terminal) {
  const char* mode = terminal.Mode == ColourMode::Colours16  ? "Colours16"
                     : terminal.Mode == ColourMode::Colours8 ? "Colours8"
                                                             : "Monochrome";
  return std::string(mode) + "_" + std::to_string(terminal.Columns) + "x" + std::to_string(terminal.Rows);
}

// gtest finds this by its name and parameter type, and prints the readable name for a parameter.
void PrintTo(const Terminal& terminal, std::ostream* os) { *os << Name(terminal); }

// Runs each test once per terminal. emu_ and shadow_ have to stay in step: the shadow records what
// the writer believes is on display, so rendered bytes must reach the emulator before the next
// frame is rendered.
class WriterOnTerminalTest : public ::testing::TestWithParam<Terminal> {
 protected:
  Emulator emu_{GetParam().Rows, GetParam().Columns};
  TerminalShadow shadow_;
  ColourMode mode_ = GetParam().Mode;
  ScreenPlacement placement_ = PlaceScreen(GetParam().Columns, GetParam().Rows);

  std::string Show(const TextScreen& screen) {
    std::string bytes = RenderScreen(screen, shadow_, mode_, placement_);
    emu_.Feed(bytes);
    return bytes;
  }
  ::testing::AssertionResult Shows(const TextScreen& screen) { return ShowsScreen(emu_, screen, mode_, placement_); }
  ::testing::AssertionResult CursorShown(const TextScreen& screen) { return ShowsCursor(emu_, screen, placement_); }
};

TEST_P(WriterOnTerminalTest, AllBytesInAllAttributes) {
  TextScreen screen;
  for (size_t i = 0; i < size_t{kScreenColumns} * kScreenRows; ++i) {
    // Byte 0 meets attribute 0 in cell 0 but attribute 1 in cell 256, because i / 256 shifts each
    // run by one. Even the 1920 cells of a 24-row terminal contain seven whole runs.
    screen.Cells[i * 2] = static_cast<uint8_t>(i);
    // 97 is odd: every run of 256 cells holds all 256 attributes.
    screen.Cells[i * 2 + 1] = static_cast<uint8_t>(i * 97 + i / 256);
  }
  screen.CursorColumn = 17;
  screen.CursorRow = 9;
  Show(screen);
  EXPECT_TRUE(Shows(screen));
  EXPECT_TRUE(CursorShown(screen));
}

TEST_P(WriterOnTerminalTest, FullRedrawReplacesWhateverWasThere) {
  // The blue background is still selected when the redraw begins, so the writer must set its own
  // rendition. With 26 rows or more, the last row lies in the bottom margin.
  emu_.Feed("\x1b[44mgarbage everywhere\x1b[20;70Hmore\x1b[" + std::to_string(emu_.Rows()) + ";1Hlast row");
  const TextScreen screen = TypicalScreen();
  Show(screen);
  EXPECT_TRUE(Shows(screen));
  EXPECT_TRUE(CursorShown(screen));
  // On a larger terminal the margins are cleared.
  EXPECT_TRUE(MarginsBlank(emu_, placement_));

  // A lost shadow brings the full screen back.
  emu_.Feed("\x1b[5;5Hscribble\x1b[0m\x1b[2J");
  // The screen itself has not changed since the last Show, so without this the writer would find
  // no difference and send nothing.
  shadow_.Valid = false;
  Show(screen);
  EXPECT_TRUE(Shows(screen));
}

TEST_P(WriterOnTerminalTest, SmallChangeIsSentAsShortDiff) {
  TextScreen screen = TypicalScreen();
  const std::string full = Show(screen);
  ASSERT_TRUE(Shows(screen));

  // The menu highlight moves on, a counter changes, a marker appears.
  Write(screen, 15, 1, "Übersicht", 0x2F);
  Write(screen, 28, 1, "Konfiguration", 0x1E);
  Write(screen, 27, 7, "31", 0x7F);
  Put(screen, 2, 9, 0x10, 0x7E);
  // There is no next column to move to here, and a glyph drawn too wide must not disturb the
  // following row.
  Put(screen, 80, 12, 0x0E, 0x7F);  // uncertain width on the last column
  screen.CursorVisible = true;
  screen.CursorColumn = 30;
  screen.CursorRow = 7;
  const std::string diff = Show(screen);
  EXPECT_TRUE(Shows(screen));
  EXPECT_TRUE(CursorShown(screen));
  // The diff must stay below a tenth of the full redraw.
  EXPECT_LT(diff.size() * 10, full.size()) << diff.size() << " of " << full.size();

  // The shadow has taken over cells and cursor alike, so the same screen again costs no bytes.
  EXPECT_EQ(Show(screen), "");
}

TEST_P(WriterOnTerminalTest, RandomUpdatesKeepTheTerminalInStep) {
  // A fixed seed makes a failing frame repeatable; adding the mode gives each colour mode its own
  // sequence.
  std::mt19937 random(20240601u + static_cast<unsigned>(mode_));
  TextScreen screen = TypicalScreen();
  Show(screen);
  for (int frame = 0; frame < 60; ++frame) {
    SCOPED_TRACE(frame);
    // Mostly up to 12 runs, but up to 400 in each tenth frame, so that both sparse and dense diffs
    // occur. Zero is possible and leaves a change of the cursor alone.
    const int changes = std::uniform_int_distribution<int>(0, frame % 10 == 0 ? 400 : 12)(random);
    for (int i = 0; i < changes; ++i) {
      const int column = std::uniform_int_distribution<int>(1, kScreenColumns)(random);
      const int row = std::uniform_int_distribution<int>(1, kScreenRows)(random);
      const int length = std::uniform_int_distribution<int>(1, 6)(random);
      // About one run in four gets a random attribute. The others keep that of their first cell,
      // so that many changes touch the glyph only.
      const auto attr = static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 3)(random) == 0
                                                 ? std::uniform_int_distribution<int>(0, 255)(random)
                                                 : screen.Cells[CellOffset(column, row) + 1]);
      // Runs stop at the right edge: length 6 from column 78 writes three cells.
      for (int k = 0; k < length && column + k <= kScreenColumns; ++k) {
        const auto ch = static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(random));
        Put(screen, column + k, row, ch, attr);
      }
    }
    screen.CursorVisible = random() % 3 != 0;
    screen.CursorColumn = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, kScreenColumns)(random));
    screen.CursorRow = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, kScreenRows)(random));
    Show(screen);
    // Stops at the first bad frame, since later frames build on the same terminal and would only
    // repeat the damage.
    ASSERT_TRUE(Shows(screen));
    ASSERT_TRUE(CursorShown(screen));
  }
}

TEST_P(WriterOnTerminalTest, CursorFollowsTheScreen) {
  struct Step {
    bool Visible;
    uint8_t Column;
    uint8_t Row;
    bool ChangeCell;
  };
  // The order matters, as each step starts from the state the last one left. The cursor moves to
  // 10,10 while hidden and is then shown there without a cell change, so the writer must send the
  // position at that point. The steps on row 25 expect a hidden cursor on terminals of 24 rows.
  const Step steps[] = {
      {true, 1, 1, false},   {true, 80, 25, false}, {false, 80, 25, false}, {false, 10, 10, true},
      {true, 10, 10, false}, {true, 41, 13, true},  {true, 80, 1, true},    {true, 1, 25, false},
  };
  TextScreen screen = TypicalScreen();
  Show(screen);
  uint8_t marker = 'a';
  for (const Step& step : steps) {
    SCOPED_TRACE(::testing::Message() << step.Visible << " " << int(step.Column) << "," << int(step.Row));
    screen.CursorVisible = step.Visible;
    screen.CursorColumn = step.Column;
    screen.CursorRow = step.Row;
    // A new letter each time, so that the cell really differs from the shadow.
    if (step.ChangeCell) Put(screen, 40, 12, marker++, 0x1E);
    Show(screen);
    EXPECT_TRUE(CursorShown(screen));
    EXPECT_TRUE(Shows(screen));
  }
}

// The terminal was resized: the screen drawn at its old place is cleared
// away and drawn whole at the new one.
TEST_P(WriterOnTerminalTest, NewPlacementRedrawsAndClearsTheOldPlace) {
  TextScreen screen = TypicalScreen();
  // Uses the fixture's own shadow_, so the next Show meets a shadow that belongs to another
  // placement.
  const std::string atTopLeft = RenderScreen(screen, shadow_, mode_, PlaceScreen(kScreenColumns, kLeastScreenRows));
  emu_.Feed(atTopLeft);
  screen.CursorVisible = true;
  screen.CursorColumn = 20;
  // Row 24 is shown on all the terminals of the suite, so the cursor must be visible on each.
  screen.CursorRow = 24;
  Show(screen);
  EXPECT_TRUE(Shows(screen));
  EXPECT_TRUE(CursorShown(screen));
  EXPECT_TRUE(MarginsBlank(emu_, placement_));
}

// Row 25 changes: a terminal that shows it gets the change, one of 24 rows
// gets nothing at all.
TEST_P(WriterOnTerminalTest, BottomRowChangesReachOnlyATerminalShowingIt) {
  TextScreen screen = TypicalScreen();
  Show(screen);
  Write(screen, 2, 25, "Di 15.01.1991", 0x2F);
  const std::string bytes = Show(screen);
  if (placement_.BottomRowShown()) {
    EXPECT_NE(bytes, "");
  } else {
    // Not even an empty frame with its synchronisation codes may be sent. The cursor is hidden in
    // TypicalScreen, so it adds nothing either.
    EXPECT_EQ(bytes, "");
  }
  EXPECT_TRUE(Shows(screen));
  EXPECT_TRUE(MarginsBlank(emu_, placement_));
}

// The sizes cover the kinds of placement: an exact fit, 24 rows without and with side margins,
// margins all round (132 x 40 gives offsets 26 and 7), and 81 x 26, whose single spare cells stay
// right and below.
INSTANTIATE_TEST_SUITE_P(
    Terminals, WriterOnTerminalTest,
    ::testing::Values(Terminal{ColourMode::Colours16, 25, 80}, Terminal{ColourMode::Colours8, 25, 80},
                      Terminal{ColourMode::Monochrome, 25, 80}, Terminal{ColourMode::Colours16, 40, 132},
                      Terminal{ColourMode::Colours16, 24, 80}, Terminal{ColourMode::Colours8, 30, 100},
                      Terminal{ColourMode::Colours16, 26, 81}, Terminal{ColourMode::Monochrome, 24, 120}),
    [](const ::testing::TestParamInfo<Terminal>& info) { return Name(info.param); });

}  // namespace
}  // namespace vlx
