/*
 * These tests drive the screen stack, the status line and the bottom line through a Ui bound to a
 * scripted machine. PushScreen saves the visible screen; PopScreen brings the saved one back,
 * while DropScreen discards it and keeps what is drawn. Both take the newest entry first and lower
 * the depth. Misuse of the stack prints a message on the console and throws ProgramExit with code
 * 1, which the tests catch.
 */
#include "ui/status_line.h"

#include <gtest/gtest.h>

#include "platform/scripted_platform.h"
#include "ui/screen.h"

namespace vlx {
namespace {

class StatusLineTest : public ::testing::Test {
 protected:
  ScriptedPlatform machine;
  // Built from machine, so it must be declared after it.
  Ui ui{machine};
};

TEST_F(StatusLineTest, TenScreensNestTheEleventhEndsTheProgram) {
  for (int i = 0; i < 10; ++i) PushScreen(ui);
  EXPECT_EQ(ui.Stack.ScreenStackDepth, 10);
  try {
    PushScreen(ui);
    FAIL() << "the eleventh screen was accepted";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.Code, 1);
  }
  // The comparison covers the whole console text, so the ten accepted pushes must have printed
  // nothing.
  EXPECT_EQ(machine.ConsoleText(), "\n\x10 zu viele Bildschirme offen\n");
}

TEST_F(StatusLineTest, PopAndDropOnAnEmptyStackEndTheProgram) {
  for (auto op : {&PopScreen, &DropScreen}) {
    // A new machine for each operation keeps the first message out of the text compared for the
    // second.
    ScriptedPlatform m;
    Ui u{m};
    try {
      op(u);
      FAIL() << "an empty stack was popped";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.Code, 1);
    }
    EXPECT_EQ(m.ConsoleText(), "\n\x10 der letzte Bildschirm darf nicht geschlossen werden\n");
  }
}

TEST_F(StatusLineTest, SavedScreensComeBackExactlyInReverseOrder) {
  WriteAt(ui.Screen, 1, 1, 14, 1, "first"_cp);
  PushScreen(ui);
  // Taken after the push, so the later comparison also fails if PushScreen itself changes the
  // visible cells.
  const ScreenBuffer first = ui.Screen.Cells;
  FillScreen(ui.Screen, 4);
  WriteAt(ui.Screen, 1, 1, 15, 4, "second"_cp);
  PushScreen(ui);
  const ScreenBuffer second = ui.Screen.Cells;
  // Covers the full 80 x 25 grid, and DrawFrame blanks the inside too, so nothing of the second
  // screen is left for PopScreen to rely on.
  DrawFrame(ui.Screen, 1, 1, 80, 25, 15, 2, LineStyle::Double, LineStyle::Double);
  PopScreen(ui);
  EXPECT_EQ(ui.Screen.Cells, second);
  PopScreen(ui);
  EXPECT_EQ(ui.Screen.Cells, first);
  EXPECT_EQ(ui.Stack.ScreenStackDepth, 0);
}

TEST_F(StatusLineTest, DropKeepsTheDrawingAndGivesTheMemoryBack) {
  const uint32_t freeBefore = machine.Memory().Free();
  PushScreen(ui);
  EXPECT_EQ(machine.Memory().Free(), freeBefore - kScreenBytes);
  // Written after the push, so PopScreen would have wiped it out; its survival tells the two
  // operations apart.
  WriteAt(ui.Screen, 3, 5, 15, 1, "Ergebnis"_cp);
  DropScreen(ui);
  EXPECT_EQ(machine.RowText(5).substr(2, 8), "Ergebnis");
  EXPECT_EQ(ui.Stack.ScreenStackDepth, 0);
  EXPECT_EQ(machine.Memory().Free(), freeBefore);
}

TEST_F(StatusLineTest, CentredStatusColumns) {
  struct Case {
    size_t length;
    int column;
  };
  for (const Case& c :
       {Case{76, 3}, Case{0, 41}, Case{10, 36}, Case{77, 2}, Case{78, 2}, Case{79, 1}, Case{80, 1}, Case{1, 40}}) {
    // The column is (80 - length) / 2 + 1, rounded down: length 77 gives 1 + 1 = 2, so the odd
    // blank falls to the right of the text.
    EXPECT_EQ(StatusCentredColumn(Text(c.length, 'x')), c.column) << c.length;
  }
  ShowStatusCentred(ui, Text(10, 'x'));
  EXPECT_EQ(machine.RowText(kStatusRow), std::string(35, ' ') + std::string(10, 'x') + std::string(35, ' '));
}

TEST_F(StatusLineTest, StatusLineColoursAndClearing) {
  ShowStatus(ui, "Dateiname = "_cp);
  EXPECT_EQ(machine.RowText(kStatusRow).substr(0, 14), "  Dateiname = ");
  EXPECT_EQ(machine.AttributeAt(3, kStatusRow), ui.Colours.StatusFore + 16 * ui.Colours.StatusBack);
  // Cleared cells are invisible: foreground equals background.
  EXPECT_EQ(machine.AttributeAt(80, kStatusRow), ui.Colours.StatusBack * 17);
  ShowStatus(ui, ""_cp);
  EXPECT_EQ(machine.RowText(kStatusRow), std::string(80, ' '));
}

TEST_F(StatusLineTest, BottomLineShowsDateAndTitle) {
  machine.SetClock(LocalDateTime{1992, 3, 5, 12, 0, 0});
  ShowBottomLine(ui);
  EXPECT_EQ(machine.RowText(kBottomRow), " 05.03.1992 Veltrano Analyse V0.69" + std::string(46, ' '));
  EXPECT_EQ(machine.AttributeAt(1, kBottomRow), ui.Colours.LastLineFore + 16 * ui.Colours.LastLineBack);
  // Column 80 lies beyond the 34 characters of text, yet it keeps the normal foreground, unlike
  // the cleared cells of the status line.
  EXPECT_EQ(machine.AttributeAt(80, kBottomRow), ui.Colours.LastLineFore + 16 * ui.Colours.LastLineBack);
  const MonthYear my = CurrentMonthYear(machine);
  EXPECT_EQ(my.Month, 3);
  EXPECT_EQ(my.Year, 1992);
}

}  // namespace
}  // namespace vlx

namespace vlx {
namespace {

TEST(ScreenStackMemoryTest, AFullBudgetNeverRaisesTheFreeMemory) {
  ScriptedPlatform machine;
  machine.Memory().SetBudget(6000);  // room for one saved screen only
  Ui ui{machine};
  PushScreen(ui);
  PushScreen(ui);
  // The first push takes 4000 of the 6000 bytes. The second finds too little left, still succeeds
  // and takes nothing from the budget.
  EXPECT_EQ(machine.Memory().Free(), 2000u);
  DropScreen(ui);
  PopScreen(ui);
  // Only the 4000 bytes really taken come back; crediting both screens would give 2000 + 8000 =
  // 10000.
  EXPECT_EQ(machine.Memory().Free(), 6000u);
  EXPECT_EQ(ui.Stack.ScreenStackDepth, 0);
}

}  // namespace
}  // namespace vlx
