// Byte-level checks of the terminal writer: the SGR of every colour mode and
// the properties of a frame that an emulator cannot see (what is sent, not
// what is shown).
#include "platform/terminal_writer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/cp437.h"

namespace vlx {
namespace {

struct SgrCase {
  ColourMode Mode;
  uint8_t Attribute;
  const char* Expected;
};

void PrintTo(const SgrCase& c, std::ostream* os) {
  *os << "mode " << static_cast<int>(c.Mode) << " attribute 0x" << std::hex << static_cast<int>(c.Attribute);
}

class AttributeSgrTest : public ::testing::TestWithParam<SgrCase> {};

TEST_P(AttributeSgrTest, SelectsTheRendition) {
  const SgrCase& c = GetParam();
  EXPECT_EQ(AttributeSgr(c.Attribute, c.Mode), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Colours16, AttributeSgrTest,
    ::testing::Values(SgrCase{ColourMode::Colours16, 0x07, "\x1b[0;37;40m"},    // light grey on black
                      SgrCase{ColourMode::Colours16, 0x1F, "\x1b[0;97;44m"},    // white on blue
                      SgrCase{ColourMode::Colours16, 0x01, "\x1b[0;34;40m"},    // DOS blue is ANSI 4
                      SgrCase{ColourMode::Colours16, 0x04, "\x1b[0;31;40m"},    // DOS red is ANSI 1
                      SgrCase{ColourMode::Colours16, 0x36, "\x1b[0;33;46m"},    // brown on cyan
                      SgrCase{ColourMode::Colours16, 0x4E, "\x1b[0;93;41m"},    // yellow on red
                      SgrCase{ColourMode::Colours16, 0x78, "\x1b[0;90;47m"},    // dark grey on light grey
                      SgrCase{ColourMode::Colours16, 0x8C, "\x1b[0;91;40;5m"},  // bright background blinks
                      SgrCase{ColourMode::Colours16, 0xF0, "\x1b[0;30;47;5m"},
                      SgrCase{ColourMode::Colours16, 0x00, "\x1b[0;30;40m"}));

INSTANTIATE_TEST_SUITE_P(Colours8, AttributeSgrTest,
                         ::testing::Values(SgrCase{ColourMode::Colours8, 0x07, "\x1b[0;37;40m"},
                                           SgrCase{ColourMode::Colours8, 0x1F, "\x1b[0;1;37;44m"},  // bright as bold
                                           SgrCase{ColourMode::Colours8, 0x4E, "\x1b[0;1;33;41m"},
                                           SgrCase{ColourMode::Colours8, 0x25, "\x1b[0;35;42m"},
                                           SgrCase{ColourMode::Colours8, 0x08, "\x1b[0;1;30;40m"},
                                           SgrCase{ColourMode::Colours8, 0x9C, "\x1b[0;1;31;44;5m"}));

INSTANTIATE_TEST_SUITE_P(Monochrome, AttributeSgrTest,
                         ::testing::Values(SgrCase{ColourMode::Monochrome, 0x07, "\x1b[0m"},
                                           SgrCase{ColourMode::Monochrome, 0x0F, "\x1b[0;1m"},
                                           SgrCase{ColourMode::Monochrome, 0x70, "\x1b[0;7m"},
                                           SgrCase{ColourMode::Monochrome, 0x01, "\x1b[0;4m"},  // underline
                                           SgrCase{ColourMode::Monochrome, 0x09, "\x1b[0;1;4m"},
                                           SgrCase{ColourMode::Monochrome, 0x71, "\x1b[0;7m"},  // not on a background
                                           SgrCase{ColourMode::Monochrome, 0x87, "\x1b[0;5m"},
                                           SgrCase{ColourMode::Monochrome, 0xF0, "\x1b[0;5;7m"},
                                           SgrCase{ColourMode::Monochrome, 0x1F, "\x1b[0;1;7m"},
                                           SgrCase{ColourMode::Monochrome, 0x00, "\x1b[0m"}));

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

void Put(TextScreen& screen, int column, int row, uint8_t ch, uint8_t attr) {
  screen.Cells[CellOffset(column, row)] = ch;
  screen.Cells[CellOffset(column, row) + 1] = attr;
}

TEST(RenderScreenTest, NothingChangedGivesNothing) {
  TextScreen screen;
  TerminalShadow shadow;
  EXPECT_FALSE(RenderScreen(screen, shadow, ColourMode::Colours16).empty());
  EXPECT_EQ(RenderScreen(screen, shadow, ColourMode::Colours16), "");

  screen.CursorVisible = false;
  EXPECT_FALSE(RenderScreen(screen, shadow, ColourMode::Colours16).empty());
  // A hidden cursor may move without anything to show for it.
  screen.CursorColumn = 40;
  EXPECT_EQ(RenderScreen(screen, shadow, ColourMode::Colours16), "");
}

TEST(RenderScreenTest, FrameIsSynchronisedAndDrawnWithHiddenCursor) {
  TextScreen screen;
  screen.CursorColumn = 12;
  screen.CursorRow = 7;
  TerminalShadow shadow;
  const std::string full = RenderScreen(screen, shadow, ColourMode::Colours16);
  EXPECT_EQ(full.rfind("\x1b[?2026h\x1b[?25l", 0), 0u);
  EXPECT_TRUE(full.ends_with("\x1b[7;12H\x1b[?25h\x1b[?2026l"));

  Put(screen, 3, 3, 'X', 0x1E);
  screen.CursorVisible = false;
  const std::string diff = RenderScreen(screen, shadow, ColourMode::Colours16);
  EXPECT_EQ(diff.rfind("\x1b[?2026h\x1b[?25l", 0), 0u);
  EXPECT_TRUE(diff.ends_with("\x1b[?2026l"));
  EXPECT_EQ(diff.find("\x1b[?25h"), std::string::npos);
}

TEST(RenderScreenTest, CursorOnlyChangeSendsOnlyTheCursor) {
  TextScreen screen;
  TerminalShadow shadow;
  RenderScreen(screen, shadow, ColourMode::Colours16);
  screen.CursorColumn = 80;
  screen.CursorRow = 25;
  EXPECT_EQ(RenderScreen(screen, shadow, ColourMode::Colours16), "\x1b[25;80H\x1b[?25h");
  screen.CursorVisible = false;
  EXPECT_EQ(RenderScreen(screen, shadow, ColourMode::Colours16), "\x1b[?25l");
}

TEST(RenderScreenTest, AttributeIsSelectedOnlyWhereItChanges) {
  TextScreen screen;
  for (int column = 20; column <= 29; ++column) Put(screen, column, 10, 'A', 0x1F);
  TerminalShadow shadow;
  const std::string full = RenderScreen(screen, shadow, ColourMode::Colours16);
  // Grey before, blue inside, grey again after the run.
  EXPECT_EQ(CountOf(full, AttributeSgr(0x07, ColourMode::Colours16)), 2);
  EXPECT_EQ(CountOf(full, AttributeSgr(0x1F, ColourMode::Colours16)), 1);

  // Attributes that look the same on a monochrome display are one rendition.
  TextScreen mono;
  for (int column = 1; column <= 80; ++column) Put(mono, column, 1, 'x', column % 2 ? 0x07 : 0x02);
  TerminalShadow monoShadow;
  // The reset that starts a full redraw and one rendition for all cells.
  EXPECT_EQ(CountOf(RenderScreen(mono, monoShadow, ColourMode::Monochrome), "m"), 2);
}

// Every glyph of the control range is followed by a cursor move, so that a
// terminal which draws it two columns wide cannot shift what follows.
TEST(RenderScreenTest, UncertainWidthGlyphIsFollowedByAbsoluteMove) {
  std::string bytes;
  for (int b = 0x01; b <= 0x1F; ++b) bytes += static_cast<char>(b);
  bytes += '\x7F';
  for (const char byte : bytes) {
    const auto b = static_cast<uint8_t>(byte);
    SCOPED_TRACE(static_cast<int>(b));
    std::string glyph;
    AppendUtf8(glyph, Cp437Glyph(b));

    TextScreen screen;
    Put(screen, 10, 5, b, 0x07);
    Put(screen, 11, 5, 'A', 0x07);
    TerminalShadow shadow;
    const std::string full = RenderScreen(screen, shadow, ColourMode::Colours16);
    EXPECT_NE(full.find(glyph + "\x1b[11G"), std::string::npos);

    Put(screen, 40, 5, b, 0x07);
    Put(screen, 41, 5, 'B', 0x07);
    const std::string diff = RenderScreen(screen, shadow, ColourMode::Colours16);
    EXPECT_NE(diff.find(glyph + "\x1b[41G"), std::string::npos) << diff;
  }
}

TEST(RenderScreenTest, ShortGapIsSentAgainLongGapIsJumped) {
  TextScreen screen;
  TerminalShadow shadow;
  RenderScreen(screen, shadow, ColourMode::Colours16);
  Put(screen, 10, 3, 'a', 0x07);
  Put(screen, 12, 3, 'b', 0x07);  // one blank between: cheaper to resend
  Put(screen, 40, 3, 'c', 0x07);  // far away: a column move
  const std::string diff = RenderScreen(screen, shadow, ColourMode::Colours16);
  EXPECT_NE(diff.find("a b"), std::string::npos) << diff;
  EXPECT_NE(diff.find("b\x1b[40Gc"), std::string::npos) << diff;
}

}  // namespace
}  // namespace vlx
