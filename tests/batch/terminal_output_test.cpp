// The command-line reports on a terminal: control bytes that names from
// the log hold are shown as blanks there, in every form and encoding, so a
// file name can neither retitle the window nor hide the report; a file or
// a pipe still gets the bytes of the form.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "output/terminal_text.h"
#include "support/fixture_logs.h"
#include "support/test_support.h"
#include "support/tmux_session.h"

namespace vlx {
namespace {

using test::ConnectLine;
using test::LogLine;
using test::Shell;
using test::TmuxSession;

TEST(ShownOnTerminal, ControlBytesBecomeBlanksButTheLineEndsOfTheForm) {
  struct Case {
    const char* Name;
    std::string Written;
    std::string Shown;
  };
  const Case cases[] = {
      {"plain lines", "SUMME  0.69\r\nzweite\n", "SUMME  0.69\r\nzweite\n"},
      {"a window title", "\x1b]2;PWNED\x07.ZIP\r\n", " ]2;PWNED .ZIP\r\n"},
      {"hidden text", "\x1b[8mX.ZIP  ZETA\r\n", " [8mX.ZIP  ZETA\r\n"},
      {"a CR of the data", "A\rB\r\n", "A B\r\n"},
      {"a CR of the data before the line end", "DATEI\r\r\n", "DATEI \r\n"},
      {"a CR at the very end", "DATEI\r", "DATEI "},
      {"tab, form feed, NUL, unit separator and DEL", std::string("a\tb\fc") + '\0' + "d\x1f" + "e\x7f\n",
       "a b c d e \n"},
      {"UTF-8 glyphs", "\xe2\x86\x90]2;PWNED\xe2\x80\xa2 M\xc3\xbcller\n",
       "\xe2\x86\x90]2;PWNED\xe2\x80\xa2 M\xc3\xbcller\n"},
      {"code page 437 letters and frames", "M\x81ller \x9b \xcd\xcd\r\n", "M\x81ller \x9b \xcd\xcd\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownOnTerminal(c.Written), c.Shown) << c.Name;
}

// ZETA BOX receives three files whose names are control sequences: one sets
// the window title, one hides all text after it, one holds a tab and a CR.
std::string HostileNamesLog() {
  return LogLine("10:00:00  3-02-92", "Online") + ConnectLine("10:00:05  3-02-92", "ZETA BOX:1") +
         LogLine("10:01:00  3-02-92", "Receive \x1b]2;PWNED\x07 (120K) Zmodem success, time 00:00:40") +
         LogLine("10:02:00  3-02-92", "Receive \x1b[8mX.ZIP (7K) Zmodem success, time 00:00:50") +
         LogLine("10:03:00  3-02-92", "Receive A\tB\rC (7K) Zmodem success, time 00:00:50") +
         LogLine("10:10:05  3-02-92", "Offline") + LogLine("10:10:10  3-02-92", "End");
}

class ReportsOnATerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteFile("VLX.CFG", "SD=01.01.91\r\nED=31.12.92\r\nE=0.23\r\n");
    test::WriteFile("VLXFEIER.CFG", "01.01.1992 ; Neujahr\r\n");
    test::WriteFile("VL.USE", HostileNamesLog());
  }
  test::TempFolder folder;
};

struct FormCase {
  const char* Name;
  const char* Options;
  const char* Shown;               // a text of the report's end that the pane shows
  std::vector<std::string> Names;  // the names as a file or a pipe gets them
};

// The glyphs of ESC, BEL, tab and CR in UTF-8.
const std::string kEsc = "\xe2\x86\x90";
const std::string kBel = "\xe2\x80\xa2";
const std::string kTab = "\xe2\x97\x8b";
const std::string kCr = "\xe2\x99\xaa";

const FormCase kForms[] = {
    {"text in code page 437", "--encoding cp437", "SUMME", {"\x1b]2;PWNED\x07", "\x1b[8mX.ZIP", "A\tB\rC"}},
    {"text in UTF-8", "", "SUMME", {kEsc + "]2;PWNED" + kBel, kEsc + "[8mX.ZIP", "A" + kTab + "B" + kCr + "C"}},
    {"csv", "--format csv", "X.ZIP,ZETA BOX", {kEsc + "]2;PWNED" + kBel, kEsc + "[8mX.ZIP"}},
    {"json", "--format json", "\"summe\"", {kEsc + "]2;PWNED" + kBel, kEsc + "[8mX.ZIP"}},
    {"html", "--format html", "</html>", {kEsc + "]2;PWNED" + kBel, kEsc + "[8mX.ZIP"}},
};

// The program in a real terminal, everything it writes recorded as the
// terminal receives it; and the same reports into a file and a pipe.
TEST_F(ReportsOnATerminalTest, NoControlByteOfTheLogReachesTheTerminalButAFileAndAPipeKeepThem) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  for (const FormCase& form : kForms) {
    const std::string command = std::string(VLX_BINARY) + " --report downloads " + form.Options;
    ASSERT_EQ(std::system((command + " </dev/null >file.out 2>&1").c_str()), 0) << form.Name;
    ASSERT_EQ(std::system((command + " </dev/null 2>&1 | cat >pipe.out").c_str()), 0) << form.Name;
    const std::string file = test::ReadFile("file.out");
    EXPECT_EQ(test::ReadFile("pipe.out"), file) << form.Name;
    for (const std::string& name : form.Names) {
      EXPECT_NE(file.find(name), std::string::npos) << form.Name << ": " << name << "\n" << file;
    }

    std::remove("go");
    std::remove("terminal.bytes");
    TmuxSession tmux;
    tmux.Start(folder.Path(),
               "while [ ! -e go ]; do sleep 0.05; done\nTERM=xterm-256color " + command + "\necho EXIT=$?\nsleep 60\n");
    const std::string title = tmux.Format("#{pane_title}");
    Shell(tmux.Tmux() + " pipe-pane -t 0 'cat >> \"" + folder.Path() + "/terminal.bytes\"'");
    test::WriteFile("go", "");
    ASSERT_TRUE(tmux.WaitFor("EXIT=")) << form.Name << "\n" << tmux.Capture(false);
    const std::string pane = tmux.Capture(false);
    EXPECT_NE(pane.find("EXIT=0"), std::string::npos) << form.Name << "\n" << pane;
    EXPECT_NE(pane.find(form.Shown), std::string::npos) << form.Name << ": the report is shown\n" << pane;
    EXPECT_EQ(tmux.Format("#{pane_title}"), title) << form.Name << ": the window keeps its title";

    std::string bytes;
    for (int i = 0; i < 100 && bytes.find("EXIT=0") == std::string::npos; ++i) {
      bytes = test::PathExists("terminal.bytes") ? test::ReadFile("terminal.bytes") : "";
      if (bytes.find("EXIT=0") == std::string::npos) Shell("sleep 0.05");
    }
    ASSERT_NE(bytes.find("EXIT=0"), std::string::npos) << form.Name << ": the terminal's bytes are recorded";
    // No control byte but the line ends: the terminal puts a CR of its own
    // before each LF, so the form's CR LF arrives as CR CR LF.
    for (size_t i = 0; i < bytes.size(); ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      const size_t afterCrs = bytes.find_first_not_of('\r', i);
      const bool lineEnd = byte == '\n' || (byte == '\r' && afterCrs != std::string::npos && bytes[afterCrs] == '\n');
      EXPECT_TRUE(byte >= 0x20 ? byte != 0x7F : lineEnd)
          << form.Name << ": byte " << static_cast<int>(byte) << " at " << i;
    }
    // Otherwise the terminal got what the file holds.
    std::string expected;
    for (const char c : ShownOnTerminal(file)) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(bytes, expected + "EXIT=0\r\n") << form.Name;
  }
}

}  // namespace
}  // namespace vlx
