// The main menu and the analysis cycle around it, driven by keys through
// whole runs of the program.
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/cp437.h"
#include "platform/input_parser.h"
#include "shell/startup.h"
#include "support/fixture_logs.h"
#include "support/test_support.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

using test::ConnectLine;
using test::LogLine;

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteFiles(); }
  // The configuration, the holiday file and a log with one call, in the
  // working folder.
  static void WriteFiles() {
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
  // From "Upload": the bar starts again at its first item.
  ReadTheLog().ExtendedKey(ext::Right).ExtendedKey(ext::Right).Key(27).Type("N");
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

// One key of a script: a plain one or an extended one (0, code).
struct Stroke {
  uint8_t Code;
  bool Extended = false;
};
const Stroke kEsc{27};
const Stroke kUp{ext::Up, true};
const Stroke kDown{ext::Down, true};
const Stroke kLeft{ext::Left, true};
const Stroke kRight{ext::Right, true};
Stroke Plain(char c) { return Stroke{static_cast<uint8_t>(c)}; }

// The pull-downs of the bar items 1 to 7: the top left corner of the frame,
// the first item's text (two columns and one row in) and its help line, as
// each one highlights its first item when it opens.
struct PullDownPlace {
  int Column;
  int Row;
  const char* FirstItemUtf8;
  const char* FirstHelpUtf8;
};
const PullDownPlace kPullDowns[] = {
    {1, 2, "Alle Anrufe", "Ausgabe aller Anrufe"},
    {12, 2, "Unsortiert", "Die Ausgabe erfolgt ohne Sortierung"},
    {22, 2, "Unsortiert", "Die Ausgabe erfolgt ohne Sortierung"},
    {30, 2, "Automatisch", "Feiertage für ein Jahr automatisch erzeugen"},
    {41, 2, "Monatsauswertung", "Auswertung für einen beliebigen Monat"},
    {56, 2, "√ Bildschirm", "Die Ausgabe aller Daten erfolgt auf den Bildschirm"},
    {65, 2, "Programmende", "Programm beenden"},
};
// Where the bar items start on row 1.
const int kBarColumns[] = {1, 12, 22, 30, 41, 56, 70};

TEST_F(MainMenuTest, MovesBetweenTheBarAndThePullDowns) {
  struct Case {
    const char* Name;
    std::vector<Stroke> Strokes;
    int BarItem;                       // highlighted on the bar
    int PullDown;                      // the item whose pull-down is open and waiting; 0 for none
    const char* StatusUtf8 = nullptr;  // when not the pull-down's first help line
  };
  const Case cases[] = {
      {"Down on the bar opens the item", {kRight, kRight, kDown}, 3, 3},
      {"Up on the bar opens the item before", {kRight, kRight, kUp}, 2, 2},
      {"Up on the first item opens the last", {kUp}, 7, 7},
      {"Left out of Download", {Plain('D'), kLeft}, 1, 1},
      {"Right out of Download", {Plain('D'), kRight}, 3, 3},
      {"Right out of Upload", {Plain('U'), kRight}, 4, 4},
      {"Left out of Feiertage", {Plain('F'), kLeft}, 3, 3},
      {"Right out of Feiertage", {Plain('F'), kRight}, 5, 5},
      {"Left out of Konfiguration", {Plain('K'), kLeft}, 4, 4},
      {"Right out of Konfiguration", {Plain('K'), kRight}, 6, 6},
      {"Left out of the output device", {Plain('A'), kLeft}, 5, 5},
      {"Right out of the output device", {Plain('A'), kRight}, 7, 7},
      {"Left out of Ende", {Plain('E'), kLeft}, 6, 6},
      {"two steps", {Plain('D'), kRight, kRight}, 4, 4},
      {"Esc in a pull-down returns to its item", {Plain('F'), kEsc}, 4, 0, "Feiertagsdatei verändern"},
      {"Esc in the Download sort menu", {Plain('D'), kEsc}, 2, 0, "Übersicht über alle empfangenen Dateien"},
      // Sideways out of a menu inside a pull-down: that pull-down comes back.
      // A hot letter highlights the bar item it opens.
      {"Left out of the call-list sort menu", {Plain('M'), Plain('A'), kLeft}, 1, 1},
      {"Right out of the month menu", {Plain('K'), Plain('M'), kRight}, 5, 5},
  };
  const ColourScheme colours = DefaultColourScheme(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    test::TempFolder caseFolder;
    WriteFiles();
    ScriptedPlatform m;
    m.Key(13);
    for (const Stroke& s : c.Strokes) {
      if (s.Extended) {
        m.ExtendedKey(s.Code);
      } else {
        m.Key(s.Code);
      }
    }
    test::RunProgramUntilItWaits(m, {});
    for (int item = 1; item <= 7; ++item) {
      EXPECT_EQ(m.AttributeAt(kBarColumns[item - 1] + 1, 1) >> 4 == colours.MenuBarBack, item == c.BarItem)
          << "bar item " << item;
    }
    for (int item = 1; item <= 7; ++item) {
      const PullDownPlace& place = kPullDowns[item - 1];
      const std::string text = test::Cp437Bytes(place.FirstItemUtf8);
      const bool shown = m.RowText(place.Row + 1).substr(place.Column + 1, text.size()) == text;
      EXPECT_EQ(shown, item == c.PullDown) << "pull-down " << item;
      if (item == c.PullDown) {
        EXPECT_EQ(m.CharacterAt(place.Column, place.Row), 0xDA);
      }
    }
    const std::string status = test::Cp437Bytes(c.StatusUtf8 ? c.StatusUtf8 : kPullDowns[c.PullDown - 1].FirstHelpUtf8);
    EXPECT_EQ(m.RowText(24).substr(2, status.size()), status);
  }
}

TEST_F(MainMenuTest, NeuEinlesenKeepsTheBarItemForTheNextCycle) {
  ReadTheLog().Type("E").Type("N");
  ReadTheLog();
  test::RunProgramUntilItWaits(machine, {});
  const ColourScheme colours = DefaultColourScheme(false);
  EXPECT_EQ(machine.AttributeAt(71, 1) >> 4, colours.MenuBarBack) << "Ende highlighted";
  EXPECT_EQ(machine.AttributeAt(2, 1) >> 4, colours.MenuBack);
  // Until the first key the status line tells what was read.
  EXPECT_NE(machine.RowText(24).find("USE-Datei eingelesen: "), std::string::npos) << machine.RowText(24);
}

TEST_F(MainMenuTest, TheStatusLineTellsWhatTheReadingPassedOver) {
  // The period ends in 1992: a call of 1993 is left out, and a line
  // without a time and a date is not understood.
  test::WriteFile("VL.USE", test::ReadFile("VL.USE") + "*** Modem antwortet nicht ***\r\n" +
                                LogLine("10:00:00  1-04-93", "Online") +
                                ConnectLine("10:00:05  1-04-93", "MAUS MUENCHEN:5") +
                                LogLine("10:10:00  1-04-93", "Offline") + LogLine("10:10:05  1-04-93", "End"));
  ReadTheLog();
  test::RunProgramUntilItWaits(machine, {});
  EXPECT_EQ(std::string(TrimBlanks(machine.RowText(24))),
            test::Cp437Bytes("USE-Datei eingelesen: 1 Anruf; 1 nicht im Zeitraum, 1 Zeile ungültig."));
}

TEST_F(MainMenuTest, OutputDeviceMenuChoosesTheFileAndMarksIt) {
  // "Ausgabegerät", "  Datei" (hot letter a), the name as offered.
  ReadTheLog().Type("A").Type("a").Key(13).Type("A");
  test::RunProgramUntilItWaits(machine, {});
  EXPECT_TRUE(test::PathExists("VLX.DAT")) << "the output file is opened at once";
  // The device menu again: the check mark stands on "Datei".
  EXPECT_EQ(machine.RowText(5).substr(56, 8), " √ Datei"_cp.View().substr(0, 8));
}

TEST_F(MainMenuTest, AnExistingOutputFileBringsTheAppendQuestion) {
  test::WriteFile("VLX.DAT", "alt\r\n");
  ReadTheLog().Type("A").Type("a").Key(13);
  test::RunProgramUntilItWaits(machine, {});
  EXPECT_EQ(machine.RowText(24).substr(2, 47), "Wollen Sie die Daten an diese Datei anhaengen ?");
}

TEST_F(MainMenuTest, ZoneEnteredAndLogRewrittenThroughTheCycle) {
  test::WriteFile("VL.USE", LogLine("10:00:00  3-02-92", "Online") + ConnectLine("10:00:05  3-02-92", "NEUE BOX") +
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

// ---------------------------------------------------------------------------
// The evaluation period

// The period of the fixture's configuration, as the figures were read with
// it and once a month has been chosen since.
constexpr char kPeriodAsRead[] = " Zeitraum 01.01.1991-31.12.1992 ";
constexpr char kPeriodChanged[] = " Zeitraum 01.01.1991-31.12.1992* ";

// Whether row 2 holds the frame's plain top line from one column to another.
bool PlainFrameLine(const ScriptedPlatform& m, int from, int to) {
  for (int column = from; column <= to; ++column) {
    if (m.CharacterAt(column, 2) != 0xC4) return false;
  }
  return true;
}

TEST_F(MainMenuTest, ThePeriodEndsTheBottomLineOrInTwentyFourRowsTheFramesTopLine) {
  struct Case {
    const char* Name;
    bool BottomRow;
    bool MonthChosen;  // in the configuration, without reading again
    int Row;
    int Column;
    const char* Text;
  };
  const Case cases[] = {
      {"25 rows, as read", true, false, 25, 49, kPeriodAsRead},
      {"25 rows, a month chosen", true, true, 25, 48, kPeriodChanged},
      {"24 rows, as read", false, false, 2, 48, kPeriodAsRead},
      {"24 rows, a month chosen", false, true, 2, 47, kPeriodChanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    test::TempFolder caseFolder;
    WriteFiles();
    ScriptedPlatform m;
    m.SetBottomRowShown(c.BottomRow);
    m.Key(13);
    // "Konfiguration", "Monatsauswertung", the month offered first, "Nein"
    // to reading again, and back to the bar.
    if (c.MonthChosen) m.Type("KM").Key(13).Type("N").Key(27);
    test::RunProgramUntilItWaits(m, {});
    const std::string text = c.Text;
    EXPECT_EQ(m.RowText(c.Row).substr(static_cast<size_t>(c.Column - 1), text.size()), text);
    // The frame keeps its corners; the other place holds no period.
    EXPECT_EQ(m.CharacterAt(1, 2), 0xDA);
    EXPECT_EQ(m.CharacterAt(80, 2), 0xBF);
    EXPECT_EQ(m.RowText(c.Row == 2 ? 25 : 2).find("Zeitraum"), std::string::npos);
  }
}

// In 24 rows the period shares row 2 with the top lines of the pull-downs:
// what opens inside the Konfiguration pull-down leaves its frame whole.
TEST_F(MainMenuTest, InTwentyFourRowsThePeriodLeavesAnOpenPullDownsFrameWhole) {
  struct Case {
    const char* Name;
    std::string Keys;
  };
  const Case cases[] = {
      {"the month menu", "KM"},
      {"the question to read again", "KM\r"},
  };
  const ColourScheme colours = DefaultColourScheme(false);
  const uint8_t frame = Attribute(colours.MenuText, colours.MenuBack);
  // The pull-down's frame: its longest item, "Konfiguration abspeichern",
  // and a blank and a line on either side.
  const int left = 41;
  const int right = left + 25 + 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    test::TempFolder caseFolder;
    WriteFiles();
    ScriptedPlatform m;
    m.SetBottomRowShown(false);
    m.Key(13).Type(c.Keys);
    test::RunProgramUntilItWaits(m, {});
    EXPECT_EQ(m.CharacterAt(left, 2), 0xDA);
    EXPECT_TRUE(PlainFrameLine(m, left + 1, right - 1)) << m.RowText(2);
    EXPECT_EQ(m.CharacterAt(right, 2), 0xBF);
    for (int column = left; column <= right; ++column) EXPECT_EQ(m.AttributeAt(column, 2), frame) << column;
  }
}

// A resize while the bar waits moves the period at once, without a key: into
// the frame's top line when row 25 goes, back to the bottom line (the
// frame's line plain again) when it comes back.
TEST_F(MainMenuTest, AResizeAtTheBarMovesThePeriodAtOnce) {
  struct Case {
    const char* Name;
    bool BottomRowAtStart;
    std::vector<bool> Resizes;  // whether the bottom row shows after each
  };
  const Case cases[] = {
      {"25 to 24 rows", true, {false}},
      {"24 to 25 rows", false, {true}},
      {"25 to 24 rows and back", true, {false, true}},
      {"24 to 25 rows and back", false, {true, false}},
  };
  const std::string period = kPeriodAsRead;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    test::TempFolder caseFolder;
    WriteFiles();
    ScriptedPlatform m;
    m.SetBottomRowShown(c.BottomRowAtStart);
    m.Key(13);
    for (bool shown : c.Resizes) m.ResizeShowingBottomRow(shown);
    test::RunProgramUntilItWaits(m, {});
    if (c.Resizes.back()) {
      EXPECT_EQ(m.RowText(25).substr(48), period);
      EXPECT_TRUE(PlainFrameLine(m, 2, 79)) << m.RowText(2);
    } else {
      EXPECT_EQ(m.RowText(2).substr(47, period.size()), period);
      EXPECT_TRUE(PlainFrameLine(m, 2, 47)) << m.RowText(2);
    }
    EXPECT_EQ(m.CharacterAt(80, 2), 0xBF);
    // No key was taken: the message after the reading still stands.
    EXPECT_NE(m.RowText(24).find("USE-Datei eingelesen: "), std::string::npos) << m.RowText(24);
  }
}

}  // namespace
}  // namespace vlx
