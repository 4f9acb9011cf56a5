// Runs the real program in a real terminal (tmux) on a copy of the demo
// files: the status screen with its frame and colours, a key, the closing
// message on the normal screen, and the terminal put back as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "support/test_support.h"
#include "support/text_lines.h"
#include "support/tmux_session.h"

namespace vlx {
namespace {

using test::Shell;
using test::TmuxSession;

// Shows the modes of the terminal after the program, then waits.
constexpr char kTerminalModes[] =
    "stty -a | tr ' ;' '\\n\\n' | grep -E '^-?(icanon|echo|isig)$' | tr '\\n' ' '\n"
    "echo STTY\nsleep 60\n";

// The terminal modes are back: line editing, echo and signal keys on.
void ExpectCookedTerminal(const std::string& pane) {
  EXPECT_NE(pane.find("STTY"), std::string::npos) << pane;
  for (const char* mode : {"icanon", "echo", "isig"}) {
    EXPECT_NE(pane.find(mode), std::string::npos) << mode << "\n" << pane;
    EXPECT_EQ(pane.find(std::string("-") + mode), std::string::npos) << mode << "\n" << pane;
  }
}

TEST(TmuxSmokeTest, StatusScreenKeyAndClosingMessage) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  test::TempFolder folder;
  test::CopyDemoFiles();
  TmuxSession tmux;
  tmux.Start(folder.Path(),
             "TERM=xterm-256color " VLX_BINARY " --printer DRUCKER.TXT\necho EXIT=$?\n" + std::string(kTerminalModes));
  ASSERT_TRUE(tmux.WaitFor("Dateiname = VL.USE")) << tmux.Capture(false);
  const std::string screen = tmux.Capture(false);
  EXPECT_NE(screen.find("VELTRANO ANALYSE V0.69"), std::string::npos);
  EXPECT_NE(screen.find("┌──────"), std::string::npos);
  EXPECT_NE(screen.find("│┌───"), std::string::npos);
  EXPECT_NE(screen.find("Feiertagsdatei wurde gefunden :"), std::string::npos);
  EXPECT_NE(screen.find("Es sind 30 Einträge aus den Jahren 1991,1992 vorhanden."), std::string::npos);
  EXPECT_NE(screen.find("Veltrano Analyse V0.69"), std::string::npos);
  EXPECT_EQ(tmux.Format("#{alternate_on}#{cursor_flag}#{mouse_any_flag}"), "111\n");
  // Colours: white frame on light grey (97 on 47), red title (31), the
  // status line white on red (97 on 41).
  const std::string coloured = tmux.Capture(true);
  EXPECT_NE(coloured.find("\x1b[97m\x1b[47m┌"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("\x1b[31mVELTRANO"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("\x1b[41m"), std::string::npos) << coloured;

  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitFor("STTY")) << tmux.Capture(false);
  const std::string after = tmux.Capture(false);
  EXPECT_NE(after.find("Sie haben das Programm für "), std::string::npos) << after;
  EXPECT_NE(after.find("Vielen Dank für die Benutzung."), std::string::npos) << after;
  EXPECT_NE(after.find("EXIT=0"), std::string::npos) << after;
  ExpectCookedTerminal(after);
  EXPECT_EQ(after.find("VELTRANO ANALYSE"), std::string::npos) << "the alternate screen is gone";
  EXPECT_EQ(tmux.Format("#{alternate_on}#{cursor_flag}#{mouse_any_flag}"), "010\n");
}

TEST(TmuxSmokeTest, TerminationFromOutsideRestoresTheTerminal) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  test::TempFolder folder;
  std::filesystem::copy_file(std::string(VLX_SOURCE_DIR) + "/examples/demo/VLX.CFG", "VLX.CFG");
  TmuxSession tmux;
  tmux.Start(folder.Path(), "TERM=xterm-256color " VLX_BINARY
                            " </dev/tty &\npid=$!\necho $pid > vlx.pid\nwait $pid\n"
                            "echo EXIT=$?\n" +
                                std::string(kTerminalModes));
  ASSERT_TRUE(tmux.WaitFor("Dateiname = VL.USE")) << tmux.Capture(false);
  // Ctrl-C and Ctrl-Z typed at the keyboard do nothing: the key after them
  // still reaches the file name.
  tmux.SendKeys("C-c C-z DC");
  ASSERT_TRUE(tmux.WaitFor("Dateiname = L.USE")) << tmux.Capture(false);
  Shell("kill -TERM $(cat '" + folder.Path() + "/vlx.pid')");
  ASSERT_TRUE(tmux.WaitFor("STTY")) << tmux.Capture(false);
  const std::string after = tmux.Capture(false);
  EXPECT_NE(after.find("EXIT=143"), std::string::npos) << "ended by the signal itself\n" << after;
  ExpectCookedTerminal(after);
  EXPECT_EQ(tmux.Format("#{alternate_on}#{cursor_flag}#{mouse_any_flag}"), "010\n");
}

// The rows of the report page a pane shows, trimmed: the lines inside the
// frame between the rule under the headings and the frame's bottom, blank
// ones left out.
std::vector<std::string> PageRows(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  bool inside = false;
  for (const std::string& line : lines) {
    if (line.find("├──") != std::string::npos) {
      inside = true;
    } else if (line.find("└──") != std::string::npos) {
      break;
    } else if (inside) {
      const std::string_view frame = "│";
      const size_t left = line.find(frame);
      const size_t right = line.rfind(frame);
      if (left == std::string::npos || right == left) continue;
      const std::string_view row =
          TrimBlanks(std::string_view(line).substr(left + frame.size(), right - left - frame.size()));
      if (!row.empty()) rows.emplace_back(row);
    }
  }
  return rows;
}

// The rows of a report as the command line writes it to standard output,
// trimmed: the lines after the rule under the headings.
std::vector<std::string> ReportFileRows(const std::string& text) {
  std::vector<std::string> rows;
  const std::vector<std::string> lines = test::SplitLines(text);
  const auto heading = std::find_if(
      lines.begin(), lines.end(), [](const std::string& line) { return line.find("DATEINAME") != std::string::npos; });
  for (auto line = heading == lines.end() ? lines.end() : heading + 2; line < lines.end(); ++line) {
    if (!TrimBlanks(*line).empty()) rows.emplace_back(TrimBlanks(*line));
  }
  return rows;
}

// The demo log is read and a report is paged through on the screen: the
// pages show every row of the report once, in the order the command line
// writes it, every page but the last full; Bild-auf shows the page before
// again, Pos1 the first. The program is left from the menu bar.
TEST(TmuxSmokeTest, ReadsTheDemoLogAndPagesThroughAReport) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  test::TempFolder folder;
  test::CopyDemoFiles();
  const std::string logBefore = test::ReadFile("VL.USE");
  TmuxSession tmux;
  ASSERT_NO_FATAL_FAILURE(test::StartOnTheMenuBar(tmux, folder.Path(), " --printer DRUCKER.TXT"));
  // "Download", sorted by "Kosten".
  tmux.SendKeys("d");
  ASSERT_TRUE(tmux.WaitFor("Unsortiert")) << tmux.Capture(false);
  const std::string menu = tmux.Capture(false);
  tmux.SendKeys("k");
  ASSERT_TRUE(tmux.WaitForNewScreen(menu)) << tmux.Capture(false);
  ASSERT_NE(tmux.Capture(false).find("DATEINAME    MAILBOX"), std::string::npos) << tmux.Capture(false);
  std::vector<std::vector<std::string>> pages = {PageRows(tmux.Lines())};
  // Page on up to the page with the total.
  while (pages.back().empty() || pages.back().back().rfind("SUMME", 0) != 0) {
    ASSERT_LT(pages.size(), 40u) << tmux.Capture(false);
    ASSERT_NE(tmux.Capture(false).find("Weiter mit beliebiger Taste"), std::string::npos) << tmux.Capture(false);
    const std::string page = tmux.Capture(false);
    tmux.SendKeys("Space");
    ASSERT_TRUE(tmux.WaitForNewScreen(page)) << page;
    pages.push_back(PageRows(tmux.Lines()));
  }
  ASSERT_GE(pages.size(), 3u) << "the demo's report takes some pages";
  std::vector<std::string> shown;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i + 1 < pages.size()) {
      EXPECT_EQ(pages[i].size(), pages[0].size()) << "page " << i + 1 << " is full";
    }
    shown.insert(shown.end(), pages[i].begin(), pages[i].end());
  }
  // Back a page, and to the first.
  std::string page = tmux.Capture(false);
  tmux.SendKeys("PPage");
  ASSERT_TRUE(tmux.WaitForNewScreen(page)) << page;
  EXPECT_EQ(PageRows(tmux.Lines()), pages[pages.size() - 2]);
  page = tmux.Capture(false);
  tmux.SendKeys("Home");
  ASSERT_TRUE(tmux.WaitForNewScreen(page)) << page;
  EXPECT_EQ(PageRows(tmux.Lines()), pages[0]);
  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitForGone("Weiter mit beliebiger Taste")) << tmux.Capture(false);
  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitFor(test::kQuitQuestion)) << tmux.Capture(false);
  tmux.SendKeys("j");
  ASSERT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Capture(false);
  EXPECT_EQ(test::ReadFile("VL.USE"), logBefore) << "reading never changes the log by itself";
  EXPECT_EQ(shown, ReportFileRows(Shell(VLX_BINARY " --report downloads:kosten")));
}

// A colour is changed in the colour dialog and the configuration is saved:
// exactly one colour key differs from its default, and the file keeps its
// comments while the backup holds the old contents.
TEST(TmuxSmokeTest, ChangesAColourAndSavesTheConfiguration) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  test::TempFolder folder;
  test::CopyDemoFiles();
  const std::string before = test::ReadFile("VLX.CFG");
  TmuxSession tmux;
  ASSERT_NO_FATAL_FAILURE(test::StartOnTheMenuBar(tmux, folder.Path()));
  tmux.SendKeys("k");
  ASSERT_TRUE(tmux.WaitFor("Farbwahl")) << tmux.Capture(false);
  tmux.SendKeys("f");
  ASSERT_TRUE(tmux.WaitFor("Vordergrundfarben")) << tmux.Capture(false);
  // Change the first point: one step down in the foreground list.
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor("Hintergrund: <PAGE UP/DOWN>")) << tmux.Capture(false);
  tmux.SendKeys("Down");
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor("einzelne Punkte")) << tmux.Capture(false);
  tmux.SendKeys("Escape");
  // Back on the bar, which highlights "Konfiguration" now.
  ASSERT_TRUE(tmux.WaitFor("Programmkonfiguration")) << tmux.Capture(false);
  // "Konfiguration", "Konfiguration abspeichern".
  tmux.SendKeys("k");
  ASSERT_TRUE(tmux.WaitFor("Konfiguration abspeichern")) << tmux.Capture(false);
  tmux.SendKeys("k");
  ASSERT_TRUE(tmux.WaitFor("gespeichert.")) << tmux.Capture(false);
  tmux.SendKeys("Escape");
  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Wollen Sie das Programm wirklich verlassen ?")) << tmux.Capture(false);
  tmux.SendKeys("j");
  ASSERT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Capture(false);

  const std::string after = test::ReadFile("VLX.CFG");
  EXPECT_EQ(test::ReadFile("VLX.BAK"), before);
  EXPECT_EQ(after.rfind("; Konfiguration von Veltrano Analyse\r\n", 0), 0u) << "comments stay";
  const char* defaults[] = {"FCMH=2",  "FCMV=15", "FCMF=14", "FCAH=1",  "FCAV=14", "FCAF=14", "FCFH=4",
                            "FCFV=15", "FCFF=14", "FCLH=2",  "FCLV=15", "FCSH=4",  "FCSV=15", "FCEH=1",
                            "FCEV=7",  "FCH=7",   "FCV0=15", "FCV1=14", "FCV2=4",  "FCV3=1",  "FCV4=2"};
  int unchanged = 0;
  for (const char* line : defaults) unchanged += after.find(std::string("\n") + line + "\r\n") != std::string::npos;
  EXPECT_EQ(unchanged, 20) << after;
  EXPECT_NE(after.find("\nFCMH="), std::string::npos) << "the colour keys of the display are saved";
  EXPECT_EQ(after.find("\nFMMH="), std::string::npos) << "not the monochrome ones";
}

}  // namespace
}  // namespace vlx
