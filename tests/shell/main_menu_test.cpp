// The main menu and the analysis cycle around it, driven by keys through
// whole runs of the program.
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "platform/input_parser.h"
#include "shell/startup.h"
#include "support/test_support.h"

namespace vlx {
namespace {

std::string LogLine(const char* stamp, const std::string& text) { return std::string(stamp) + " " + text + "\r\n"; }

std::string ConnectLine(const char* stamp, const std::string& name) {
  std::string line = std::string(stamp) + " Connect";
  line.resize(30, ' ');
  return line + name + "\r\n";
}

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteFile("VLX.CFG", "SD=01.01.91\r\nED=31.12.92\r\n");
    test::WriteFile("VLXFEIER.CFG", "01.01.1992 ; Neujahr\r\n");
    test::WriteFile("VL.USE", LogLine("10:00:00  3-02-92", "Online") +
                                  ConnectLine("10:00:05  3-02-92", "MAUS MUENCHEN:5") +
                                  LogLine("10:02:00  3-02-92", "Receive A.ZIP (10K) success, time 00:01:00") +
                                  LogLine("10:10:00  3-02-92", "Offline") + LogLine("10:10:05  3-02-92", "End"));
  }
  // Enter at the usage-log prompt reads VL.USE and opens the main menu.
  ScriptedPlatform& ReadTheLog() { return machine.Key(13); }
  ScriptedPlatform& LeaveWithEsc() { return machine.Key(27).Type("J"); }

  test::TempFolder folder;
  ScriptedPlatform machine;
};

TEST_F(MainMenuTest, EscOnTheBarAsksAndNeinReturnsToTheFirstItem) {
  ReadTheLog().Key(27).Type("N");
  test::RunProgramUntilItWaits(machine, {});
  const ColourScheme colours = DefaultColourScheme(false);
  EXPECT_EQ(machine.RowText(1).substr(0, 12), " Mailboxen  ");
  EXPECT_EQ(machine.AttributeAt(2, 1) >> 4, colours.MenuBarBack) << "item 1 highlighted";
  EXPECT_EQ(machine.RowText(24).substr(2, 44), "Alle Ausgaben werden nach Mailboxen geordnet");
}

TEST_F(MainMenuTest, EscOnTheBarAndJaEndsTheProgram) {
  ReadTheLog().Key(27).Type("J");
  EXPECT_EQ(test::RunProgram(machine, {}).ExitCode, 0);
  EXPECT_EQ(machine.StepsLeft(), 0u);
}

TEST_F(MainMenuTest, ProgrammendeEndsTheProgram) {
  // "Ende", "Programmende": the program ends.
  ReadTheLog().Type("E").Type("P");
  EXPECT_EQ(test::RunProgram(machine, {}).ExitCode, 0);
  EXPECT_EQ(machine.StepsLeft(), 0u);
}

TEST_F(MainMenuTest, NeuEinlesenStartsANewCycleWithoutTheStatusScreen) {
  ReadTheLog().Type("E").Type("N");
  test::RunProgramUntilItWaits(machine, {});
  // The second cycle waits at the usage-log prompt; the status screen is
  // shown in the first cycle only.
  EXPECT_EQ(machine.RowText(24).substr(0, 20), "  Dateiname = VL.USE");
  EXPECT_EQ(machine.RowText(18).find("Freier Speicher"), std::string::npos);
}

TEST_F(MainMenuTest, EscInTheEndMenuReturnsToTheBar) {
  ReadTheLog().Type("E").Key(27).Key(27).Type("J");
  EXPECT_EQ(test::RunProgram(machine, {}).ExitCode, 0);
  EXPECT_EQ(machine.StepsLeft(), 0u);
}

TEST_F(MainMenuTest, SidewaysOutOfAPullDownOpensTheNeighbour) {
  // Right in "Ende" wraps to "Mailboxen", whose menu hangs at column 1.
  ReadTheLog().Type("E").ExtendedKey(ext::Right);
  test::RunProgramUntilItWaits(machine, {});
  EXPECT_EQ(machine.CharacterAt(1, 2), 0xDA);
  EXPECT_EQ(machine.RowText(3).substr(2, 11), "Alle Anrufe");
}

TEST_F(MainMenuTest, LeftOutOfTheFirstPullDownOpensTheLast) {
  // Left in "Mailboxen" wraps to "Ende", at column 65.
  ReadTheLog().Type("M").ExtendedKey(ext::Left);
  test::RunProgramUntilItWaits(machine, {});
  EXPECT_EQ(machine.CharacterAt(65, 2), 0xDA);
  EXPECT_EQ(machine.RowText(3).substr(66, 12), "Programmende");
}

TEST_F(MainMenuTest, OutputDeviceMenuChoosesTheFileAndMarksIt) {
  // "Ausgabegerät", "  Datei" (hot letter a), the name as offered.
  ReadTheLog().Type("A").Type("a").Key(13).Type("A");
  test::RunProgramUntilItWaits(machine, {});
  EXPECT_TRUE(test::PathExists("VLX.DAT")) << "the output file is opened at once";
  // The device menu again: the check mark stands on "Datei".
  EXPECT_EQ(machine.RowText(5).substr(56, 8), Cp437(" √ Datei").substr(0, 8));
}

TEST_F(MainMenuTest, AnExistingOutputFileBringsTheAppendQuestion) {
  test::WriteFile("VLX.DAT", "alt\r\n");
  ReadTheLog().Type("A").Type("a").Key(13);
  test::RunProgramUntilItWaits(machine, {});
  EXPECT_EQ(machine.RowText(24).substr(2, 47), "Wollen Sie die Daten an diese Datei anhaengen ?");
}

TEST_F(MainMenuTest, ZoneEnteredAndLogRewrittenThroughTheCycle) {
  test::WriteFile("VL.USE", LogLine("10:00:00  3-02-92", "Online") +
                                ConnectLine("10:00:05  3-02-92", "NEUE BOX") +
                                LogLine("10:10:00  3-02-92", "Offline") + LogLine("10:10:05  3-02-92", "End"));
  // Zone 5 for the new mailbox; "Ja" to rewriting the log; "Nein" to the
  // phone directory; then leave.
  ReadTheLog().Type("5").Key(13).Type("J").Type("N");
  LeaveWithEsc();
  EXPECT_EQ(test::RunProgram(machine, {}).ExitCode, 0);
  const std::string log = test::ReadFile("VL.USE");
  std::string connect = "10:00:05  3-02-92 Connect";
  connect.resize(30, ' ');
  connect += "NEUE BOX";
  connect.resize(58, ' ');
  connect += ":5";
  EXPECT_NE(log.find(connect + "\r\n"), std::string::npos) << log;
  EXPECT_FALSE(test::PathExists("$vlxhelp.use"));
}

}  // namespace
}  // namespace vlx
