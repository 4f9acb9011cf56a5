/*
 * Checks the status line by reading back the characters and colours that the counter and the
 * waiting message leave on a scripted screen.
 */
#include "shell/reports/screen_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scripted_platform.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

class StatusDisplayTest : public ::testing::Test {
 protected:
  // Must stay declared before ui, which is constructed from it.
  ScriptedPlatform machine;
  Ui ui{machine};
};

TEST_F(StatusDisplayTest, ShowCounterWritesFiveColumnsFromColumnSeventy) {
  struct Case {
    uint16_t n;
    const char* shown;
  };
  // From one digit to the largest uint16_t, which fills all five columns and leaves no padding.
  const Case cases[] = {{0, "    0"}, {7, "    7"}, {1234, " 1234"}, {65535, "65535"}};
  for (const Case& c : cases) {
    ShowStatus(ui, "bitte warten ..."_cp);
    // Marks on both sides, in colours 1 on 2, reveal a counter that writes too far.
    WriteAt(ui.Screen, 69, kStatusRow, 1, 2, "<"_cp);
    WriteAt(ui.Screen, 75, kStatusRow, 1, 2, ">"_cp);
    ShowCounter(ui, c.n);
    const std::string row = machine.RowText(kStatusRow);
    // Columns count from 1 but substr from 0, so 68 is column 69, the left mark.
    EXPECT_EQ(row.substr(68, 7), std::string("<") + c.shown + ">") << c.n;
    EXPECT_EQ(row.substr(2, 16), "bitte warten ...") << c.n;
    for (int column = 70; column <= 74; ++column) {
      EXPECT_EQ(machine.AttributeAt(column, kStatusRow), Attribute(ui.Colours.StatusFore, ui.Colours.StatusBack))
          << c.n << " column " << column;
    }
    EXPECT_EQ(machine.AttributeAt(75, kStatusRow), Attribute(1, 2)) << c.n;
  }
}

TEST_F(StatusDisplayTest, ShowPleaseWaitReplacesTheStatusLine) {
  // Reaches well past column 18, where the new message ends, so leftover text would show.
  ShowStatus(ui, "eine lange Meldung, die vorher auf der Statuszeile stand und weit reicht"_cp);
  ShowPleaseWait(ui);
  const std::string expected = "  bitte warten ..." + std::string(80 - 18, ' ');
  EXPECT_EQ(machine.RowText(kStatusRow), expected);
  EXPECT_EQ(machine.AttributeAt(3, kStatusRow), Attribute(ui.Colours.StatusFore, ui.Colours.StatusBack));
}

}  // namespace
}  // namespace vlx
