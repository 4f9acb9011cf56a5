// The real program in real terminals (tmux) of other sizes than 80 x 25:
// 80 x 24 runs without the bottom row, a larger terminal shows the screen
// centred (again after a resize) with the mouse following it, and a
// terminal too small names q as the way out, which ends the program
// normally.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "support/tmux_session.h"

namespace vlx {
namespace {

using test::CopyDemoFiles;
using test::kMenuBar;
using test::ProgramScript;
using test::QuitFromTheMenuBar;
using test::Shell;
using test::StartOnTheMenuBar;
using test::TmuxSession;

constexpr char kBottomLine[] = "Veltrano Analyse V0.69";
// An item of the "Download" pull-down.
constexpr char kDownloadItem[] = "Unsortiert";
// Screen column of "Download" on the menu bar (row 1).
constexpr int kDownloadColumn = 15;

// The line of the pane that holds the text, or -1.
int LineWith(const std::vector<std::string>& lines, const std::string& text) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Where the screen stands: the menu bar at (column, row), 0-based, the
// bottom of the frame 22 rows below it and the status line under that,
// with only blanks around the screen.
void ExpectScreenAt(const TmuxSession& tmux, int column, int row, bool bottomRow) {
  const std::vector<std::string> lines = tmux.Lines();
  const std::string pane = Joined(lines);
  ASSERT_EQ(LineWith(lines, kMenuBar), row) << pane;
  ASSERT_GT(lines.size(), static_cast<size_t>(row + 23)) << pane;
  EXPECT_EQ(lines[row].find(kMenuBar), static_cast<size_t>(column)) << pane;
  EXPECT_EQ(lines[row + 22].find("└──"), static_cast<size_t>(column)) << pane;
  EXPECT_NE(lines[row + 23].find_first_not_of(' '), std::string::npos) << "the status line\n" << pane;
  EXPECT_EQ(LineWith(lines, kBottomLine), bottomRow ? row + 24 : -1) << pane;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const bool onScreen = i >= row && i < row + (bottomRow ? 25 : 24);
    if (!onScreen) {
      EXPECT_EQ(lines[i].find_first_not_of(' '), std::string::npos) << "line " << i << "\n" << pane;
    } else if (column > 0) {
      EXPECT_EQ(lines[i].substr(0, column).find_first_not_of(' '), std::string::npos) << "line " << i << "\n" << pane;
    }
  }
  EXPECT_EQ(pane.find("zu klein"), std::string::npos) << pane;
}

TEST(TmuxTerminalSizeTest, In80x24TheProgramRunsWithoutItsBottomRow) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  test::TempFolder folder;
  CopyDemoFiles();
  TmuxSession tmux;
  ASSERT_NO_FATAL_FAILURE(StartOnTheMenuBar(tmux, folder.Path(), "", 80, 24));
  ASSERT_NO_FATAL_FAILURE(ExpectScreenAt(tmux, 0, 0, false));
  // The mouse counts rows as the screen does: a click on the bar opens
  // "Download".
  tmux.Click(kDownloadColumn, 1);
  EXPECT_TRUE(tmux.WaitFor(kDownloadItem)) << tmux.Capture(false);
  tmux.SendKeys("Escape");
  QuitFromTheMenuBar(tmux);
}

TEST(TmuxTerminalSizeTest, ALargerTerminalShowsTheScreenCentred) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  test::TempFolder folder;
  CopyDemoFiles();
  TmuxSession tmux;
  ASSERT_NO_FATAL_FAILURE(StartOnTheMenuBar(tmux, folder.Path(), "", 120, 40));
  // (120 - 80) / 2 = 20 columns and (40 - 25) / 2 = 7 rows before it.
  ASSERT_NO_FATAL_FAILURE(ExpectScreenAt(tmux, 20, 7, true));
  // A click beside the bar is nobody's: Esc after it still asks on the bar
  // whether to leave, as it would not with a pull-down open; one on
  // "Download" opens it.
  tmux.Click(5, 8);
  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitFor(test::kQuitQuestion)) << "no pull-down\n" << tmux.Capture(false);
  EXPECT_EQ(tmux.Capture(false).find("Alle Anrufe"), std::string::npos) << "no pull-down\n" << tmux.Capture(false);
  EXPECT_EQ(tmux.Capture(false).find(kDownloadItem), std::string::npos) << "no pull-down\n" << tmux.Capture(false);
  tmux.SendKeys("n");
  ASSERT_TRUE(tmux.WaitForGone(test::kQuitQuestion)) << tmux.Capture(false);
  tmux.Click(20 + kDownloadColumn, 8);
  ASSERT_TRUE(tmux.WaitFor(kDownloadItem)) << tmux.Capture(false);
  tmux.SendKeys("Escape");
  // Resized, the screen is centred anew: 10 columns and 2 rows before it.
  Shell(tmux.Tmux() + " resize-window -t 0 -x 100 -y 30");
  ASSERT_TRUE(tmux.WaitUntil([&tmux](const std::string&) { return LineWith(tmux.Lines(), kMenuBar) == 2; }))
      << tmux.Capture(false);
  ASSERT_NO_FATAL_FAILURE(ExpectScreenAt(tmux, 10, 2, true));
  QuitFromTheMenuBar(tmux);
}

// The demo's period, which the menu bar shows at the right end of the bottom
// line, or in 24 rows at the right end of the frame's top line.
constexpr char kDemoPeriod[] = "Zeitraum 01.11.1991-31.12.1992";

// The column (0-based) of a byte offset into a UTF-8 line.
size_t ColumnOf(const std::string& line, size_t offset) {
  size_t column = 0;
  for (size_t i = 0; i < offset && i < line.size(); ++i) {
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
  }
  return column;
}

// Waits until the pane line holds the text at the column (0-based).
bool WaitForTextAt(const TmuxSession& tmux, size_t line, size_t column, const std::string& text) {
  return tmux.WaitUntil([&](const std::string&) {
    const std::vector<std::string> lines = tmux.Lines();
    if (lines.size() <= line) return false;
    const size_t at = lines[line].find(text);
    return at != std::string::npos && ColumnOf(lines[line], at) == column;
  });
}

// Resized while the bar waits, the program moves the period at once: into
// the frame's top line when the bottom row goes, out of it again when the
// bottom row comes back.
TEST(TmuxTerminalSizeTest, AResizeMovesThePeriodAtOnce) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  test::TempFolder folder;
  CopyDemoFiles();
  TmuxSession tmux;
  ASSERT_NO_FATAL_FAILURE(StartOnTheMenuBar(tmux, folder.Path(), "", 120, 40));
  // The bottom line, 7 rows and 20 columns in: the period and a blank end
  // it.
  const std::string period = kDemoPeriod;
  ASSERT_TRUE(WaitForTextAt(tmux, 7 + 24, 20 + 80 - period.size() - 1, period)) << tmux.Capture(false);
  Shell(tmux.Tmux() + " resize-window -t 0 -x 80 -y 24");
  // The frame's top line: the period and a blank end before its corner.
  EXPECT_TRUE(WaitForTextAt(tmux, 1, 79 - period.size() - 1, period)) << tmux.Capture(false);
  ASSERT_NO_FATAL_FAILURE(ExpectScreenAt(tmux, 0, 0, false));
  Shell(tmux.Tmux() + " resize-window -t 0 -x 100 -y 30");
  EXPECT_TRUE(WaitForTextAt(tmux, 2 + 24, 10 + 80 - period.size() - 1, period)) << tmux.Capture(false);
  ASSERT_NO_FATAL_FAILURE(ExpectScreenAt(tmux, 10, 2, true));
  const std::vector<std::string> lines = tmux.Lines();
  EXPECT_EQ(lines[3].find("Zeitraum"), std::string::npos) << "the frame's top line is plain again\n"
                                                          << tmux.Capture(false);
  QuitFromTheMenuBar(tmux);
}

// At the usage-log prompt in a terminal of 60 x 20: the message names the
// way out, and q (or Ctrl-C) ends the program as "Programmende" does.
TEST(TmuxTerminalSizeTest, TooSmallATerminalEndsWithQOrCtrlC) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  for (const char* key : {"q", "C-c"}) {
    SCOPED_TRACE(key);
    test::TempFolder folder;
    CopyDemoFiles();
    TmuxSession tmux;
    tmux.Start(folder.Path(), ProgramScript(), 60, 20);
    ASSERT_TRUE(tmux.WaitFor("zu klein")) << tmux.Capture(false);
    std::string message;
    for (const std::string& line : tmux.Lines()) message += line + " ";
    EXPECT_NE(message.find("braucht 80 x 24 Zeichen, es hat 60 x 20."), std::string::npos) << message;
    EXPECT_NE(message.find("mit q beenden."), std::string::npos) << message;
    // Other keys do nothing (Esc would leave the prompt, and the program):
    // the screen stays as it is.
    const std::string before = tmux.Capture(false);
    tmux.SendKeys("x Enter Escape");
    EXPECT_FALSE(tmux.WaitForChange(before, 1)) << tmux.Capture(false);
    EXPECT_EQ(tmux.Capture(false).find("EXIT="), std::string::npos) << tmux.Capture(false);
    tmux.SendKeys(key);
    ASSERT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Capture(false);
    const std::string after = tmux.Capture(false);
    EXPECT_NE(after.find("Sie haben das Programm für "), std::string::npos) << after;
    EXPECT_NE(after.find("Vielen Dank für die Benutzung."), std::string::npos) << after;
    EXPECT_EQ(after.find("zu klein"), std::string::npos) << "back on the normal screen\n" << after;
    EXPECT_EQ(tmux.Format("#{alternate_on}"), "0\n");
  }
}

}  // namespace
}  // namespace vlx
