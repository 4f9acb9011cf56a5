/*
 * Drawing calls write into the screen of a scripted machine, and the tests then read the result
 * back from that machine as character bytes, attributes or row text. Columns and rows count from
 * 1, while strings taken from a row count from 0. An expected attribute is foreground + 16 *
 * background. The fixture gives every test a new machine; the InitScreen test builds its own for
 * each pass, because it compares the whole console text.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "platform/scripted_platform.h"
#include "support/test_support.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  ScriptedPlatform machine;
  // Refers into machine, so it has to stay declared after it: members are initialised in
  // declaration order.
  TextScreen& screen = machine.Screen();
};

TEST_F(ScreenTest, ColourNumbersAbove15AreTakenAsTheyAre) {
  PutCell(screen, 1, 1, 'x', 20, 7);
  // The colour is added, not masked to four bits: 20 + 112 = 132 (0x84), so the excess carries
  // into the background half. Masking would give 4 + 112 = 116.
  EXPECT_EQ(machine.AttributeAt(1, 1), static_cast<uint8_t>(20 + 16 * 7));
}

TEST_F(ScreenTest, FrameOfTheWorkArea) {
  DrawFrame(screen, 1, 2, 80, 23, 15, 7, LineStyle::Single, LineStyle::Single);
  EXPECT_EQ(
      test::ScreenRowUtf8(machine, 2), "┌" + [] {
        std::string s;
        for (int i = 0; i < 78; ++i) s += "─";
        return s;
      }() + "┐");
  EXPECT_EQ(machine.CharacterAt(1, 23), 0xC0);
  EXPECT_EQ(machine.CharacterAt(80, 23), 0xD9);
  for (int row = 3; row <= 22; ++row) {
    EXPECT_EQ(machine.CharacterAt(1, row), 0xB3);
    EXPECT_EQ(machine.CharacterAt(80, row), 0xB3);
    // Index 1 is column 2, so the 78 characters are columns 2 to 79, between the two side lines.
    EXPECT_EQ(machine.RowText(row).substr(1, 78), std::string(78, ' '));
    EXPECT_EQ(machine.AttributeAt(40, row), 16 * 7) << "inside: black on the background";
  }
  EXPECT_EQ(machine.AttributeAt(1, 2), 15 + 16 * 7);
}

TEST_F(ScreenTest, FrameStylesComeFromTheBoxTable) {
  struct Case {
    LineStyle h, v;
    const char* corners;  // top-left, top-right, bottom-left, bottom-right
    const char* horizontal;
    const char* vertical;
  };
  const Case cases[] = {
      {LineStyle::Single, LineStyle::Single, "┌┐└┘", "─", "│"},
      {LineStyle::Double, LineStyle::Single, "╒╕╘╛", "═", "│"},
      {LineStyle::Single, LineStyle::Double, "╓╖╙╜", "─", "║"},
      {LineStyle::Double, LineStyle::Double, "╔╗╚╝", "═", "║"},
  };
  for (const Case& c : cases) {
    DrawFrame(screen, 10, 5, 20, 9, 15, 1, c.h, c.v);
    // After conversion a corner is one byte, so corners[0] to corners[3] pick whole characters; in
    // UTF-8 a corner takes three. The casts below keep bytes above 0x7F from comparing as negative
    // where char is signed.
    const std::string corners = test::Cp437Bytes(c.corners);
    EXPECT_EQ(machine.CharacterAt(10, 5), static_cast<uint8_t>(corners[0])) << c.corners;
    EXPECT_EQ(machine.CharacterAt(20, 5), static_cast<uint8_t>(corners[1]));
    EXPECT_EQ(machine.CharacterAt(10, 9), static_cast<uint8_t>(corners[2]));
    EXPECT_EQ(machine.CharacterAt(20, 9), static_cast<uint8_t>(corners[3]));
    EXPECT_EQ(machine.CharacterAt(15, 9), static_cast<uint8_t>(Cp437(c.horizontal)[0]));
    EXPECT_EQ(machine.CharacterAt(20, 7), static_cast<uint8_t>(Cp437(c.vertical)[0]));
  }
}

TEST_F(ScreenTest, ClearFillAndLines) {
  WriteAt(screen, 1, 1, 14, 2, "Text"_cp);
  ClearArea(screen, 1, 1, 2, 1, 5);
  EXPECT_EQ(machine.RowText(1).substr(0, 4), "  xt");
  EXPECT_EQ(machine.AttributeAt(1, 1), 16 * 5);
  // Column 3 to column 2 is an empty range, so the 'x' left over from "Text" survives.
  ClearArea(screen, 3, 1, 2, 1, 5);  // reversed: nothing
  EXPECT_EQ(machine.CharacterAt(3, 1), 'x');

  FillScreen(screen, 3);
  for (int row : {1, 13, 25}) {
    EXPECT_EQ(machine.RowText(row), std::string(80, ' '));
    EXPECT_EQ(machine.AttributeAt(80, row), 3 + 16 * 3);
  }
  // Column 4, rows 2 to 3 with both ends included, which is why row 4 must still be blank.
  DrawVLine(screen, 4, 2, 3, 1, 0, LineStyle::Double);
  DrawHLine(screen, 6, 5, 1, 1, 0, LineStyle::Single);  // reversed: nothing
  EXPECT_EQ(machine.CharacterAt(4, 2), 0xBA);
  EXPECT_EQ(machine.CharacterAt(4, 3), 0xBA);
  EXPECT_EQ(machine.CharacterAt(4, 4), ' ');
  EXPECT_EQ(machine.CharacterAt(6, 1), ' ');
}

TEST_F(ScreenTest, TextPastColumn80ContinuesOnTheNextRowAndNeverLeavesTheScreen) {
  WriteAt(screen, 79, 1, 7, 0, "abcd"_cp);
  EXPECT_EQ(machine.RowText(1).substr(78), "ab");
  EXPECT_EQ(machine.RowText(2).substr(0, 2), "cd");
  WriteAt(screen, 80, 25, 7, 0, "yz"_cp);  // past the last cell: wraps to the first
  EXPECT_EQ(machine.CharacterAt(80, 25), 'y');
  EXPECT_EQ(machine.CharacterAt(1, 1), 'z');
}

TEST(UpCaseTextTest, OnlyAsciiLettersChange) { EXPECT_EQ(UpCaseText("c:\\vt\\größe.use"_cp), "C:\\VT\\GRößE.USE"_cp); }

TEST(InitScreenTest, BannerAndDefaultsFollowTheDisplay) {
  for (bool mono : {false, true}) {
    ScriptedPlatform machine;
    machine.SetMonochrome(mono);
    // Starts as the opposite of the expected value, and OutputBack as 99, so the checks pass only
    // if InitScreen writes both.
    bool monochrome = !mono;
    ColourScheme colours;
    colours.OutputBack = 99;
    InitScreen(machine, monochrome, colours);
    EXPECT_EQ(monochrome, mono);
    EXPECT_EQ(colours.OutputBack, mono ? 0 : 7);
    EXPECT_EQ(colours.StatusBack, mono ? 0 : 4);
    EXPECT_EQ(colours.MenuBarText, mono ? 0 : 14);
    EXPECT_EQ(colours.InputBack, 1);
    EXPECT_EQ(machine.ConsoleText(), "\nVeltrano Analyse V0.69\n\n");
  }
}

}  // namespace
}  // namespace vlx
