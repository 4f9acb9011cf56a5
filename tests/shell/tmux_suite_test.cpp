// The real program in a real terminal (tmux), on a fresh copy of the demo
// files: every pull-down of the menu bar, reports to a file and to the
// printer, a terminal that is too small, no work while waiting for keys,
// and a start in the background of an interactive shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/test_support.h"
#include "support/tmux_session.h"

namespace vlx {
namespace {

using test::CopyDemoFiles;
using test::kMenuBar;
using test::kQuitQuestion;
using test::QuitFromTheMenuBar;
using test::Shell;
using test::StartOnTheMenuBar;
using test::TmuxSession;

// In the pull-down; the help line of the bar names it as well.
constexpr char kEndItem[] = "│ Programmende";

bool Shows(const TmuxSession& tmux, const std::string& text) {
  return tmux.Capture(false).find(text) != std::string::npos;
}

bool WaitForFileText(const std::string& path, const std::string& text) {
  return test::PollUntil(
      [&] { return test::PathExists(path) && test::ReadFile(path).find(text) != std::string::npos; });
}

TEST(TmuxSuiteTest, EveryItemOfTheBarOpensItsPullDown) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  test::TempFolder folder;
  CopyDemoFiles();
  TmuxSession tmux;
  ASSERT_NO_FATAL_FAILURE(StartOnTheMenuBar(tmux, folder.Path()));
  EXPECT_TRUE(Shows(tmux, kMenuBar)) << tmux.Capture(false);
  struct Item {
    const char* key;
    const char* text;
  };
  const Item items[] = {{"m", "Alle Anrufe"}, {"d", "Unsortiert"}, {"u", "Unsortiert"}, {"f", "Automatisch"},
                        {"k", "Farbwahl"},    {"a", "Bildschirm"}, {"e", kEndItem}};
  for (const Item& item : items) {
    ASSERT_FALSE(Shows(tmux, item.text)) << item.key << "\n" << tmux.Capture(false);
    tmux.SendKeys(item.key);
    ASSERT_TRUE(tmux.WaitFor(item.text)) << item.key << "\n" << tmux.Capture(false);
    tmux.SendKeys("Escape");
    ASSERT_TRUE(tmux.WaitForGone(item.text)) << item.key << "\n" << tmux.Capture(false);
    EXPECT_FALSE(Shows(tmux, kQuitQuestion)) << item.key << "\n" << tmux.Capture(false);
  }
  // From "Ende" to the right comes round to "Mailboxen", and back.
  tmux.SendKeys("e");
  ASSERT_TRUE(tmux.WaitFor(kEndItem)) << tmux.Capture(false);
  tmux.SendKeys("Right");
  ASSERT_TRUE(tmux.WaitFor("Alle Anrufe")) << tmux.Capture(false);
  EXPECT_FALSE(Shows(tmux, kEndItem)) << tmux.Capture(false);
  tmux.SendKeys("Left");
  ASSERT_TRUE(tmux.WaitFor(kEndItem)) << tmux.Capture(false);
  EXPECT_FALSE(Shows(tmux, "Alle Anrufe")) << tmux.Capture(false);
  // From "Feiertage" to the left is "Upload", to the right "Konfiguration".
  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitForGone(kEndItem)) << tmux.Capture(false);
  tmux.SendKeys("f");
  ASSERT_TRUE(tmux.WaitFor("Automatisch")) << tmux.Capture(false);
  tmux.SendKeys("Right");
  ASSERT_TRUE(tmux.WaitFor("Farbwahl")) << tmux.Capture(false);
  tmux.SendKeys("Left");
  ASSERT_TRUE(tmux.WaitFor("Automatisch")) << tmux.Capture(false);
  tmux.SendKeys("Left");
  ASSERT_TRUE(tmux.WaitFor("Unsortiert")) << tmux.Capture(false);
  EXPECT_FALSE(Shows(tmux, "Automatisch")) << tmux.Capture(false);
  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitForGone("Unsortiert")) << tmux.Capture(false);
  QuitFromTheMenuBar(tmux);
}

// "Mailboxen", "Mailboxenübersicht", sorted by "Name", on the chosen device.
void RunMailboxOverviewByName(const TmuxSession& tmux) {
  tmux.SendKeys("m");
  ASSERT_TRUE(tmux.WaitFor("Alle Anrufe")) << tmux.Capture(false);
  tmux.SendKeys("m");
  ASSERT_TRUE(tmux.WaitFor("Unsortiert")) << tmux.Capture(false);
  tmux.SendKeys("n");
}

TEST(TmuxSuiteTest, WritesAReportToAFile) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  test::TempFolder folder;
  CopyDemoFiles();
  TmuxSession tmux;
  ASSERT_NO_FATAL_FAILURE(StartOnTheMenuBar(tmux, folder.Path()));
  tmux.SendKeys("a");
  ASSERT_TRUE(tmux.WaitFor("Bildschirm")) << tmux.Capture(false);
  tmux.SendKeys("a");
  ASSERT_TRUE(tmux.WaitFor("VLX.DAT")) << tmux.Capture(false);
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitForGone("Bildschirm")) << tmux.Capture(false);
  ASSERT_NO_FATAL_FAILURE(RunMailboxOverviewByName(tmux));
  EXPECT_TRUE(WaitForFileText("VLX.DAT", "SUMME")) << tmux.Capture(false);
  QuitFromTheMenuBar(tmux);
  const std::string report = test::ReadFile("VLX.DAT");
  EXPECT_NE(report.find("MAILBOX"), std::string::npos) << report;
  EXPECT_NE(report.find("SUMME"), std::string::npos) << report;
  EXPECT_FALSE(test::PathExists("DRUCKER.TXT"));
}

TEST(TmuxSuiteTest, WritesAReportToThePrinter) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  test::TempFolder folder;
  CopyDemoFiles();
  TmuxSession tmux;
  ASSERT_NO_FATAL_FAILURE(StartOnTheMenuBar(tmux, folder.Path(), " --printer DRUCKER.TXT"));
  tmux.SendKeys("a");
  ASSERT_TRUE(tmux.WaitFor("Bildschirm")) << tmux.Capture(false);
  tmux.SendKeys("d");
  ASSERT_TRUE(tmux.WaitForGone("Bildschirm")) << tmux.Capture(false);
  ASSERT_NO_FATAL_FAILURE(RunMailboxOverviewByName(tmux));
  EXPECT_TRUE(WaitForFileText("DRUCKER.TXT", "SEITE 1")) << tmux.Capture(false);
  QuitFromTheMenuBar(tmux);
  EXPECT_NE(test::ReadFile("DRUCKER.TXT").find("SEITE 1"), std::string::npos);
  EXPECT_FALSE(test::PathExists("VLX.DAT"));
}

TEST(TmuxSuiteTest, TooSmallATerminalIsReportedAndTheScreenComesBack) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  test::TempFolder folder;
  CopyDemoFiles();
  TmuxSession tmux;
  ASSERT_NO_FATAL_FAILURE(StartOnTheMenuBar(tmux, folder.Path()));
  ASSERT_TRUE(Shows(tmux, kMenuBar)) << tmux.Capture(false);
  Shell(tmux.Tmux() + " resize-window -t 0 -x 70 -y 20");
  ASSERT_TRUE(tmux.WaitFor("zu klein")) << tmux.Capture(false);
  EXPECT_FALSE(Shows(tmux, kMenuBar)) << tmux.Capture(false);
  Shell(tmux.Tmux() + " resize-window -t 0 -x 90 -y 30");
  ASSERT_TRUE(tmux.WaitFor(kMenuBar)) << tmux.Capture(false);
  EXPECT_TRUE(tmux.WaitForGone("zu klein")) << tmux.Capture(false);
  EXPECT_TRUE(Shows(tmux, test::kReadingDone)) << tmux.Capture(false);
  QuitFromTheMenuBar(tmux);
}

// The process number a session script wrote into the file.
std::string ReadPid(const std::string& path) {
  std::string pid = test::ReadFile(path);
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  return pid;
}

// The fields of /proc/<pid>/stat after the command name in parentheses,
// that is from the third on; empty when the process is gone.
std::istringstream StatFields(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string line;
  std::getline(stat, line);
  if (line.rfind(')') == std::string::npos) return std::istringstream();
  return std::istringstream(line.substr(line.rfind(')') + 2));
}

// User and system time of the process so far, in seconds.
double CpuSeconds(const std::string& pid) {
  std::istringstream fields = StatFields(pid);
  std::string field;
  long long ticks = 0;
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14 || number == 15) ticks += std::stoll(field);
  }
  if (!fields) return -1.0;
  return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Waits until the process is stopped (state T); false after the time-out.
bool WaitForStopped(const std::string& pid) {
  return test::PollUntil([&] {
    std::string state;
    return StatFields(pid) >> state && state == "T";
  });
}

TEST(TmuxSuiteTest, WaitingForAKeyCostsNoProcessorTime) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  test::TempFolder folder;
  CopyDemoFiles();
  TmuxSession tmux;
  tmux.Start(folder.Path(), "TERM=xterm-256color " VLX_BINARY
                            " </dev/tty &\npid=$!\necho $pid > vlx.pid\nwait $pid\n"
                            "echo EXIT=$?\nsleep 60\n");
  ASSERT_TRUE(tmux.WaitFor("Dateiname = VL.USE")) << tmux.Capture(false);
  tmux.SendKeys("Enter");
  ASSERT_TRUE(tmux.WaitFor(test::kReadingDone)) << tmux.Capture(false);
  const std::string pid = ReadPid("vlx.pid");
  ASSERT_FALSE(pid.empty());
  ASSERT_NE(Shell("pgrep -f '" VLX_BINARY "'").find(pid), std::string::npos) << "the process is the program";
  // The bar is drawn whole: the program waits for a key.
  ASSERT_TRUE(tmux.WaitFor(kMenuBar)) << tmux.Capture(false);
  const std::string screen = tmux.Capture(false);
  const double before = CpuSeconds(pid);
  ASSERT_GE(before, 0.0) << "the times are read from the process";
  // Three seconds of waiting: the screen stays as it is, and the program
  // takes next to no processor time.
  EXPECT_FALSE(tmux.WaitForChange(screen, 3)) << tmux.Capture(false);
  const double after = CpuSeconds(pid);
  EXPECT_LT(after - before, 0.05) << before << " " << after;
  QuitFromTheMenuBar(tmux);
}

// Started with & from an interactive shell, the program waits stopped and
// leaves the terminal to the shell: the next line typed reaches the shell
// whole and in cooked mode. Brought to the foreground, it runs as usual and
// gives the terminal back to the shell at its end.
TEST(TmuxSuiteTest, StartedInTheBackgroundItWaitsForTheForeground) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  if (Shell("command -v bash").empty()) GTEST_SKIP() << "bash is not installed";
  test::TempFolder folder;
  CopyDemoFiles();
  TmuxSession tmux;
  tmux.Start(folder.Path(), "export PS1='vlx-test$ ' HISTFILE=\nexec bash --norc --noprofile -i\n");
  ASSERT_TRUE(tmux.WaitFor("vlx-test$")) << tmux.Capture(false);
  tmux.SendKeys("'TERM=xterm-256color " VLX_BINARY " & echo $! > vlx.pid' Enter");
  ASSERT_TRUE(WaitForFileText("vlx.pid", "\n")) << tmux.Capture(false);
  const std::string pid = ReadPid("vlx.pid");
  ASSERT_FALSE(pid.empty());
  EXPECT_TRUE(WaitForStopped(pid)) << "the program waits stopped in the background\n" << tmux.Capture(false);
  tmux.SendKeys("'echo ok-$((40+2))' Enter");
  EXPECT_TRUE(tmux.WaitFor("ok-42")) << tmux.Capture(false);
  EXPECT_FALSE(Shows(tmux, "Dateiname = VL.USE")) << tmux.Capture(false);
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0\n");

  tmux.SendKeys("fg Enter");
  ASSERT_TRUE(tmux.WaitFor("Dateiname = VL.USE")) << tmux.Capture(false);
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "1\n");
  tmux.SendKeys("Escape");
  ASSERT_TRUE(tmux.WaitFor("Vielen Dank für die Benutzung.")) << tmux.Capture(false);
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0\n");
  // The shell has its terminal back and reads the next line.
  tmux.SendKeys("'echo back-$((1+1)) $?' Enter");
  EXPECT_TRUE(tmux.WaitFor("back-2 0")) << tmux.Capture(false);
}

}  // namespace
}  // namespace vlx
