// The end asked for through the machine (q or Ctrl-C while the terminal is
// too small) at waits deep inside the program: it ends as "Programmende"
// does, with status 0, the closing message, the report file complete and
// no file of the program's own left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "shell/startup.h"
#include "support/fixture_logs.h"
#include "support/test_support.h"
#include "support/text_bytes.h"
#include "ui/input.h"

namespace vlx {
namespace {

using test::ConnectLine;
using test::LogLine;

// A short call, and one of three hours that the reading stops at to ask
// for a correction (while its copy of the log exists).
const std::string kLog = LogLine("10:00:00  3-02-92", "Online") + ConnectLine("10:00:05  3-02-92", "MAUS MUENCHEN:5") +
                         LogLine("10:02:00  3-02-92", "Receive A.ZIP (10K) success, time 00:01:00") +
                         LogLine("10:10:00  3-02-92", "Offline") + LogLine("10:10:05  3-02-92", "End");
const std::string kLongCall = LogLine("11:00:00  3-02-92", "Online") + ConnectLine("11:00:05  3-02-92", "BOX SUED:5") +
                              LogLine("14:00:05  3-02-92", "Offline") + LogLine("14:00:10  3-02-92", "End");

// Names in the folder that the program made for itself.
std::vector<std::string> OwnFilesLeft() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".vlx-", 0) == 0) names.push_back(name);
  }
  return names;
}

struct EndCase {
  const char* Where;
  bool LongCall;
  std::function<void(ScriptedPlatform&)> Keys;  // up to the wait the end comes at
  const char* ReportFileHolds;                  // nullptr: no report file
};

TEST(ProgramEndTest, EndAskedForAtAWaitEndsAsProgrammendeDoes) {
  const std::vector<EndCase> cases = {
      {"usage-log prompt", false, [](ScriptedPlatform&) {}, nullptr},
      {"menu bar", false, [](ScriptedPlatform& m) { m.Key(kKeyEnter); }, nullptr},
      {"pull-down", false, [](ScriptedPlatform& m) { m.Key(kKeyEnter).Type("M"); }, nullptr},
      {"quit question", false, [](ScriptedPlatform& m) { m.Key(kKeyEnter).Key(kKeyEsc); }, nullptr},
      {"online-time correction while reading", true, [](ScriptedPlatform&) {}, nullptr},
      {"menu bar after a report to the file", false,
       [](ScriptedPlatform& m) {
         // "Ausgabegerät", "Datei" (VLX.DAT); "Mailboxen", "Mailboxenübersicht", "Name".
         m.Key(kKeyEnter).Type("A").Type("a").Key(kKeyEnter).Type("M").Type("M").Type("N");
       },
       "SUMME"},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.Where);
    test::TempFolder folder;
    test::WriteFile("VLX.CFG", "SD=01.01.91\r\nED=31.12.92\r\n");
    test::WriteFile("VLXFEIER.CFG", "01.01.1992 ; Neujahr\r\n");
    const std::string log = c.LongCall ? kLog + kLongCall : kLog;
    test::WriteFile("VL.USE", log);
    ScriptedPlatform machine;
    c.Keys(machine);
    machine.RequestEnd();
    if (c.LongCall) {
      // The reading must have stopped at the question before the end came.
      machine.Key(kKeyEnter);
      machine.RequestEnd();
    }
    const test::RunOutcome outcome = test::RunProgram(machine, {});
    EXPECT_EQ(outcome.ExitCode, 0);
    if (c.LongCall) {
      EXPECT_EQ(machine.StepsLeft(), 2u) << "the end came at the first wait of the reading";
    } else {
      EXPECT_EQ(machine.StepsLeft(), 0u);
    }
    // The closing message ends the console text, as after "Programmende".
    const std::vector<std::string> console = machine.ConsoleLines();
    ASSERT_GE(console.size(), 5u);
    const std::vector<std::string> last(console.end() - 5, console.end());
    EXPECT_EQ(last[0], "Veltrano Analyse V0.69");
    EXPECT_EQ(last[1], "");
    EXPECT_EQ(last[2].rfind(test::Cp437Bytes("Sie haben das Programm für "), 0), 0u) << last[2];
    EXPECT_EQ(last[3], test::Cp437Bytes("Vielen Dank für die Benutzung."));
    EXPECT_EQ(last[4], "");
    // The farewell was shown for its second, then the screen cleared.
    EXPECT_GE(machine.DelayedMilliseconds(), 1000u);
    EXPECT_TRUE(machine.Screen().CursorVisible);
    EXPECT_EQ(machine.RowText(7), std::string(80, ' '));
    EXPECT_EQ(test::ReadFile("VL.USE"), log) << "the log is left as it was";
    EXPECT_EQ(OwnFilesLeft(), std::vector<std::string>{});
    if (c.ReportFileHolds != nullptr) {
      EXPECT_NE(test::ReadFile("VLX.DAT").find(c.ReportFileHolds), std::string::npos) << "written out and closed";
    } else {
      EXPECT_FALSE(test::PathExists("VLX.DAT"));
    }
  }
}

}  // namespace
}  // namespace vlx
