/*
 * Checks the program's start and its ways out, first through the functions that word the reading
 * summary and the closing message, then through whole runs on a scripted machine. Each run works
 * in a fresh folder whose configuration and holiday files are written beforehand, and keys are
 * queued on the machine before the program starts. A run either ends with an exit code or stops
 * when it asks for a key the script no longer holds, which leaves the screen standing for
 * inspection. What the user would see is then read from the machine's screen rows, cell attributes
 * and console lines, and the files in the folder are compared byte for byte.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "base/cp437.h"
#include "cli/command_line.h"
#include "support/fixture_logs.h"
#include "support/test_support.h"
#include "support/text_bytes.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// Calls and mailboxes choose their singular or plural independently, so 1 with 2 and 2 with 1 are
// both tried. Zero takes the plural, and 65535 is the largest value the 16-bit call counter can
// hold.
TEST(ReadingSummaryTest, CountsCallsAndMailboxesInSingularAndPlural) {
  struct Case {
    uint16_t Calls;
    uint16_t Mailboxes;
    const char* Text;
  };
  const Case cases[] = {
      {0, 0, "USE-Datei eingelesen: 0 Anrufe von 0 Mailboxen."},
      {1, 1, "USE-Datei eingelesen: 1 Anruf von 1 Mailbox."},
      {2, 1, "USE-Datei eingelesen: 2 Anrufe von 1 Mailbox."},
      {1, 2, "USE-Datei eingelesen: 1 Anruf von 2 Mailboxen."},
      {11, 11, "USE-Datei eingelesen: 11 Anrufe von 11 Mailboxen."},
      {65535, 500, "USE-Datei eingelesen: 65535 Anrufe von 500 Mailboxen."},
  };
  for (const Case& c : cases) {
    AnalysisTables tables;
    tables.CallTotal = c.Calls;
    tables.MailboxesUsed = c.Mailboxes;
    EXPECT_EQ(ReadingSummaryText(tables), Cp437(c.Text)) << c.Calls << " " << c.Mailboxes;
  }
}

// What the reading passed over follows the counts; on the status line the
// text says it in fewer words until it fits.
TEST(ReadingSummaryTest, PassedOverCallsAndLinesAreSaidWithinTheWidth) {
  struct Case {
    uint16_t Calls;
    uint16_t Mailboxes;
    uint32_t Outside;
    uint32_t NotUnderstood;
    size_t Width;  // npos: any length
    const char* Text;
  };
  constexpr size_t kAny = std::string::npos;
  // The wording gets shorter step by step, and a text of exactly 76 characters still fits. With
  // 159 calls outside the period the long form is exactly 76 and stays. With 159 calls, 7
  // mailboxes and 12 outside it would be 77, so "nicht im Zeitraum" replaces the longer phrase. If
  // that is still too long, as with 3 unreadable lines added (90), the mailbox count goes, leaving
  // 74. The last step shortens the opening to "Eingelesen:".
  const Case cases[] = {
      {159, 7, 0, 0, 76, "USE-Datei eingelesen: 159 Anrufe von 7 Mailboxen."},
      {159, 7, 0, 1, 76, "USE-Datei eingelesen: 159 Anrufe von 7 Mailboxen; 1 Zeile unverständlich."},
      {159, 7, 0, 3, 76, "USE-Datei eingelesen: 159 Anrufe von 7 Mailboxen; 3 Zeilen unverständlich."},
      {0, 0, 1, 0, 76, "USE-Datei eingelesen: 0 Anrufe von 0 Mailboxen; 1 außerhalb des Zeitraums."},
      {0, 0, 159, 0, 76, "USE-Datei eingelesen: 0 Anrufe von 0 Mailboxen; 159 außerhalb des Zeitraums."},
      {159, 7, 12, 0, kAny, "USE-Datei eingelesen: 159 Anrufe von 7 Mailboxen; 12 außerhalb des Zeitraums."},
      {159, 7, 12, 0, 76, "USE-Datei eingelesen: 159 Anrufe von 7 Mailboxen; 12 nicht im Zeitraum."},
      {159, 7, 12, 3, kAny,
       "USE-Datei eingelesen: 159 Anrufe von 7 Mailboxen; 12 außerhalb des Zeitraums, 3 Zeilen unverständlich."},
      {159, 7, 12, 3, 76, "USE-Datei eingelesen: 159 Anrufe; 12 nicht im Zeitraum, 3 Zeilen ungültig."},
      {1, 1, 1, 1, 76, "USE-Datei eingelesen: 1 Anruf; 1 nicht im Zeitraum, 1 Zeile ungültig."},
      {5000, 100, 99999, 99999, 76, "Eingelesen: 5000 Anrufe; 99999 nicht im Zeitraum, 99999 Zeilen ungültig."},
      // Nothing shorter is left: the shortest wording, however long.
      {5000, 100, 4000000000u, 4000000000u, 76,
       "Eingelesen: 5000 Anrufe; 4000000000 nicht im Zeitraum, 4000000000 Zeilen ungültig."},
  };
  for (const Case& c : cases) {
    AnalysisTables tables;
    tables.CallTotal = c.Calls;
    tables.MailboxesUsed = c.Mailboxes;
    tables.CallsOutsidePeriod = c.Outside;
    tables.LinesNotUnderstood = c.NotUnderstood;
    // The width counts characters of code page 437, one byte each. Counted in UTF-8 the "ß" would
    // take two bytes, and the 76-character case would wrongly seem too long.
    EXPECT_EQ(Utf8OfCp437(ReadingSummaryText(tables, c.Width)), c.Text)
        << c.Calls << " " << c.Outside << " " << c.NotUnderstood << " " << c.Width;
  }
}

TEST(ClosingMessageTest, TimeInUseWordings) {
  struct Case {
    int32_t seconds;
    const char* text;
  };
  // Hours and minutes are left out when they are zero, but seconds are named even then: 3600 gives
  // "1 Stunde und 0 Sekunden". The blank before the comma is part of the expected text.
  const Case cases[] = {
      {3600, "Sie haben das Programm für 1 Stunde und 0 Sekunden geladen."},
      {61, "Sie haben das Programm für 1 Minute und 1 Sekunde geladen."},
      {2 * 3600 + 5 * 60 + 30, "Sie haben das Programm für 2 Stunden , 5 Minuten und 30 Sekunden geladen."},
      {7, "Sie haben das Programm für 7 Sekunden geladen."},
      {1, "Sie haben das Programm für 1 Sekunde geladen."},
      {0, "Sie haben das Programm für 0 Sekunden geladen."},
      {3600 + 60 + 1, "Sie haben das Programm für 1 Stunde , 1 Minute und 1 Sekunde geladen."},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeInUseText(c.seconds), Cp437(c.text)) << c.seconds;
  // Both arguments are seconds since midnight, start first. An end smaller than the start counts
  // as the next day: 60 + 86400 - 86340 = 120.
  EXPECT_EQ(SecondsInUse(23 * 3600 + 59 * 60, 60), 120);  // past midnight
  EXPECT_EQ(SecondsInUse(18 * 3600, 19 * 3600), 3600);
}

// Whole runs of the program on the scripted machine, in a fresh folder.
class ProgramRunTest : public ::testing::Test {
 protected:
  // The fixture's members are constructed before this runs, so the relative names land in the
  // fresh folder. Several tests depend on these contents: the status screen counts the two
  // holidays of 1992, and the prompt offers VL.USE from the D line.
  void SetUp() override {
    test::WriteFile("VLX.CFG", "; Einstellungen\r\nD=VL.USE\r\n");
    test::WriteFile("VLXFEIER.CFG", "01.01.1992 ; Neujahr\r\n25.12.1992 ; 1. Weihnachtsfeiertag\r\n");
  }
  std::vector<std::string> Console() const { return machine.ConsoleLines(); }

  // Declared before the machine, so the folder is set up first and outlives it.
  test::TempFolder folder;
  ScriptedPlatform machine;
};

// The run crosses midnight: the clock starts at 23:59:00 and 125 seconds pass at the prompt. The
// message names 126 seconds (2 minutes and 6 seconds), one more than that, which matches the 1000
// ms the exit screen stays up.
TEST_F(ProgramRunTest, StatusScreenThenClosingMessage) {
  machine.SetClock(LocalDateTime{1992, 3, 5, 23, 59, 0});
  machine.Pass(125).Key(27);  // Esc at the usage-log prompt ends the program
  const test::RunOutcome outcome = test::RunProgram(machine, {});
  EXPECT_EQ(outcome.ExitCode, 0);
  EXPECT_EQ(Console(),
            (std::vector<std::string>{"", "Veltrano Analyse V0.69", "", "", "Veltrano Analyse V0.69", "",
                                      test::Cp437Bytes("Sie haben das Programm für 2 Minuten und 6 Sekunden geladen."),
                                      test::Cp437Bytes("Vielen Dank für die Benutzung."), ""}));
  // Of the console text, the two closing sentences alone are bright; the title lines are not.
  EXPECT_EQ(machine.BrightConsoleText(),
            test::Cp437Bytes("Sie haben das Programm für 2 Minuten und 6 Sekunden geladen.\n"
                             "Vielen Dank für die Benutzung.\n"));
  // The exit screen was shown for a second before the screen was cleared.
  EXPECT_EQ(machine.DelayedMilliseconds(), 1000u);
  EXPECT_TRUE(machine.Screen().CursorVisible);
  EXPECT_EQ(machine.RowText(7), std::string(80, ' '));
}

TEST_F(ProgramRunTest, StatusScreenCellByCell) {
  // KL=1 makes the status screen name fixed table sizes (100 mailboxes, 400 uploads). Without it
  // row 18 tells the memory ceiling instead, and the text expected below would not appear.
  test::WriteFile("VLX.CFG", test::ReadFile("VLX.CFG") + "KL=1\r\n");
  test::RunProgramUntilItWaits(machine, {});
  const ColourScheme colours = DefaultColourScheme(false);
  EXPECT_EQ(machine.RowText(3).substr(27, 24), " VELTRANO ANALYSE V0.69 ");
  // An attribute is the foreground plus 16 times the background. Columns and rows count from 1
  // here while substr counts from 0, so column 4 is the cell at substr(3).
  EXPECT_EQ(machine.AttributeAt(30, 3), colours.OutputColour2 + 16 * colours.OutputBack);
  EXPECT_EQ(test::ScreenRowUtf8(machine, 17).substr(0, 9), "│┌─");
  EXPECT_EQ(machine.RowText(18).substr(3, 74),
            "Freier Speicher: 2097152 Bytes. Bearbeitung: 100 Mailboxen , 400 Uploads  ");
  EXPECT_EQ(machine.AttributeAt(4, 18), colours.OutputColour4 + 16 * colours.OutputBack);
  EXPECT_EQ(machine.RowText(19).substr(3, 31), "Feiertagsdatei wurde gefunden :");
  EXPECT_EQ(machine.AttributeAt(4, 19), colours.OutputColour3 + 16 * colours.OutputBack);
  EXPECT_EQ(machine.RowText(20).substr(3, 52),
            test::Cp437Bytes("Es sind 2 Einträge aus dem Jahr 1992 vorhanden.") + "     ");
  EXPECT_EQ(machine.AttributeAt(4, 20), colours.OutputColour2 + 16 * colours.OutputBack);
  // The usage-log prompt below the status screen, with the configured name.
  EXPECT_EQ(machine.RowText(22).substr(2, 72),
            "Bitte geben Sie Dateinamen der USE-Datei ein. Format [LW:\\PFAD\\NAME.EXT]");
  EXPECT_EQ(machine.AttributeAt(3, 22), colours.OutputNormal + 16 * colours.OutputBack);
  EXPECT_EQ(machine.RowText(24).substr(0, 20), "  Dateiname = VL.USE");
  EXPECT_EQ(machine.AttributeAt(15, 24), colours.InputFore + 16 * colours.InputBack);
  // The input field reaches from column 15 to at least column 74, 60 cells, and is coloured
  // throughout, well past the six characters of the offered name.
  EXPECT_EQ(machine.AttributeAt(74, 24), colours.InputFore + 16 * colours.InputBack);
  EXPECT_TRUE(machine.Screen().CursorVisible);
  // The cursor stands on the first character of the offered name, not behind it.
  EXPECT_EQ(machine.Screen().CursorColumn, 15);
  EXPECT_EQ(machine.Screen().CursorRow, 24);
  // No clock is set in this test, so the date is the one the scripted machine starts with. The
  // same clock explains why the holiday entries are counted for 1992.
  EXPECT_EQ(machine.RowText(25).substr(0, 34), " 05.03.1992 Veltrano Analyse V0.69");
  EXPECT_EQ(machine.AttributeAt(40, 1), 16 * colours.MenuBack);
}

TEST_F(ProgramRunTest, ParametersNameConfigurationAndHolidayFiles) {
  std::filesystem::create_directories("Konf");
  test::WriteFile("Konf/VLX.CFG", "E=0.12\r\n");
  test::WriteFile("MEINE.CFG", "D=X\r\n");
  // Parameter 2 names a holiday file that does not exist.
  test::RunProgramUntilItWaits(machine, {"meine", "KONF\\"});
  EXPECT_EQ(machine.RowText(19).substr(3, 50), "Feiertagsdatei : KONF\\VLXFEIER.CFG nicht gefunden.");
  EXPECT_EQ(machine.RowText(20).substr(3, 65), "Falls erforderlich, Datei mit Feiertage/Automatisch neu erzeugen.");
  const ColourScheme colours = DefaultColourScheme(false);
  EXPECT_EQ(machine.AttributeAt(4, 20), colours.OutputColour3 + 16 * colours.OutputBack);
}

TEST_F(ProgramRunTest, ConfigurationColoursApplyToTheStatusScreen) {
  test::WriteFile("VLX.CFG", "FCH=1\r\nFCV4=14\r\n");
  test::RunProgramUntilItWaits(machine, {});
  // FCH sets the background and FCV4 the foreground of this cell, 14 + 16 = 30.
  EXPECT_EQ(machine.AttributeAt(4, 18), 14 + 16 * 1);
}

TEST_F(ProgramRunTest, MonochromeDisplayUsesTheMonochromeSet) {
  machine.SetMonochrome(true);
  // Both colour sets give a value for the same text. On a monochrome display FMV4=15 must win and
  // FCV4=2 must have no effect.
  test::WriteFile("VLX.CFG", "FMV4=15\r\nFCV4=2\r\n");
  test::RunProgramUntilItWaits(machine, {});
  EXPECT_EQ(machine.AttributeAt(4, 18), 15 + 16 * 0);
  EXPECT_EQ(machine.AttributeAt(40, 25), 0 + 16 * 7);
}

TEST_F(ProgramRunTest, MissingConfigurationFileEndsWithFailure) {
  const test::RunOutcome outcome = test::RunProgram(machine, {"FEHLT"});
  // The script holds no keys, so this shows that the program gave up by itself, before asking for
  // anything.
  EXPECT_FALSE(outcome.ScriptRanOut);
  EXPECT_EQ(outcome.ExitCode, 1);
  // The hint repeats the name with the extension already added, so the command it shows creates
  // the very file that was looked for.
  const std::string hint = "  Eine Konfiguration mit allen Voreinstellungen legt an: vlx --init FEHLT.CFG";
  EXPECT_EQ(Console(), (std::vector<std::string>{"", "Veltrano Analyse V0.69", "",
                                                 "\x10 Parameterdatei : FEHLT.CFG nicht gefunden", hint,
                                                 "\x10 Programm Abbruch", ""}));
}

// Something under the configuration's name that is no file (a folder, a
// pipe named without extension, a device behind a link) is called that;
// a new configuration would not help, so --init is not offered.
TEST_F(ProgramRunTest, AConfigurationThatIsNoFileEndsWithFailure) {
  std::filesystem::create_directory("ordner.CFG");
  // Opening a pipe for reading normally blocks until a writer appears, so the program has to
  // recognise it without such an open; otherwise this test would hang rather than fail.
  ASSERT_EQ(::mkfifo("rohr", 0600), 0);
  std::filesystem::create_symlink("/dev/null", "leer.CFG");
  for (const std::string& name : std::vector<std::string>{"ordner.CFG", "rohr", "leer.CFG"}) {
    SCOPED_TRACE(name);
    // A new machine for each name, since the console text is compared as a whole and would
    // otherwise contain the runs before it.
    ScriptedPlatform fresh;
    const test::RunOutcome outcome = test::RunProgram(fresh, {name});
    EXPECT_FALSE(outcome.ScriptRanOut);
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(fresh.ConsoleLines(),
              (std::vector<std::string>{"", "Veltrano Analyse V0.69", "",
                                        "\x10 Parameterdatei : " + name + " ist keine normale Datei",
                                        "\x10 Programm Abbruch", ""}));
  }
}

// Names of the command line that code page 437 cannot hold open the files
// named by their bytes; the screen shows them with '?' for what it has not.
TEST_F(ProgramRunTest, CommandLineNamesOutsideTheCodePageOpenTheirFiles) {
  // Code page 437 has no euro sign, so a file name converted to the screen's characters and back
  // would no longer find this folder.
  std::filesystem::create_directory("eu\u20acro");
  test::WriteFile("eu\u20acro/VLX.CFG", "D=AUS.USE\r\n");
  const CommandLine line = ParseCommandLine({"eu\u20acro/VLX.CFG", "eu\u20acro/FEIER"});
  ASSERT_EQ(line.Error, "");
  test::RunProgramUntilItWaits(machine, test::Bytes(line.Parameters));
  EXPECT_EQ(machine.RowText(19).substr(3, 48), "Feiertagsdatei : eu?ro/FEIER.CFG nicht gefunden.");
  // AUS.USE stands only in the configuration inside the euro folder, so its appearance at the
  // prompt proves that this file was opened and not the VLX.CFG beside it.
  EXPECT_NE(machine.RowText(24).find("AUS.USE"), std::string::npos) << machine.RowText(24);
}

TEST_F(ProgramRunTest, TooLittleMemoryEndsWithFailure) {
  // The fixed tables of KL=1 are what fails here. With growing tables the same budget of 40000
  // bytes is enough to reach the prompt, as a later test shows.
  test::WriteFile("VLX.CFG", test::ReadFile("VLX.CFG") + "KL=1\r\n");
  machine.Memory().SetBudget(40000);
  const test::RunOutcome outcome = test::RunProgram(machine, {});
  EXPECT_EQ(outcome.ExitCode, 1);
  EXPECT_EQ(Console(),
            (std::vector<std::string>{"", "Veltrano Analyse V0.69", "", "Veltrano Analyse V0.69", "",
                                      "\x10 FEHLER: Zu wenig Speicherplatz (40000 Bytes) zur Bearbeitung vorhanden",
                                      "\x10 Programm Abbruch", ""}));
  EXPECT_EQ(machine.RowText(12), std::string(80, ' '));
}

TEST_F(ProgramRunTest, AllocationLimitFromTheConfiguration) {
  // AM lowers the mailbox count from 100 to 12 and leaves the 400 uploads alone.
  test::WriteFile("VLX.CFG", "AM=12\r\nKL=1\r\n");
  test::RunProgramUntilItWaits(machine, {});
  EXPECT_EQ(machine.RowText(18).substr(3, 72),
            "Freier Speicher: 2097152 Bytes. Bearbeitung: 12 Mailboxen , 400 Uploads ");
}

// The growing tables take memory as the log needs it: the status screen
// names the ceiling and the mailbox limit, not record counts.
TEST_F(ProgramRunTest, TheStatusScreenTellsTheCeilingOfTheGrowingTables) {
  // The word with \x94 is split into two literals because a hex escape takes every hex digit after
  // it, and the following "c" is one. Joined together, the escape would no longer mean the single
  // byte for "ö".
  const struct {
    std::string config;
    uint64_t budget;
    std::string shown;
  } cases[] = {
      {"", kDefaultMemoryBudget, "Speichergrenze: 1024 MB (--memory). Mailboxen unbegrenzt"},
      {"AM=300\r\n", 40000,
       "Speichergrenze: 40000 Bytes (--memory). h\x94"
       "chstens 300 Mailboxen (AM)"},
  };
  for (const auto& c : cases) {
    test::WriteFile("VLX.CFG", c.config);
    ScriptedPlatform fresh;
    fresh.Memory().SetBudget(c.budget);
    test::RunProgramUntilItWaits(fresh, {});
    // One character more than the text is compared and must be blank, so a longer wording that
    // merely begins the same way fails.
    EXPECT_EQ(fresh.RowText(18).substr(3, c.shown.size() + 1), c.shown + " ");
  }
}

TEST_F(ProgramRunTest, ControlKeysAreIgnoredAtThePrompt) {
  // All three keys must be consumed. If 3 or 26 ended the program, steps would be left over; if
  // Esc did not end it, the script would run out.
  machine.Key(3).Key(26).Key(27);
  EXPECT_EQ(test::RunProgram(machine, {}).ExitCode, 0);
  EXPECT_EQ(machine.StepsLeft(), 0u);
}

}  // namespace
}  // namespace vlx

namespace vlx {
namespace {

// Runs the program with logs named by --log until it waits for input.
void RunWithLogsUntilItWaits(ScriptedPlatform& machine, const std::vector<std::string>& parameters,
                             const std::vector<std::string>& logs) {
  // Running out of script is the expected outcome, so its handler is empty. A normal return and a
  // ProgramExit both mean that the program ended too early, and each is reported as a failure. The
  // machine keeps its screen for the caller to check.
  try {
    const int code = RunVeltranoAnalyse(machine, test::TextsOf(parameters), TextEncoding::Utf8, test::TextsOf(logs));
    ADD_FAILURE() << "the program ended with " << code << " instead of waiting for input";
  } catch (const ProgramExit& exit) {
    ADD_FAILURE() << "the program ended with " << exit.Code << " instead of waiting for input";
  } catch (const ScriptExhausted&) {
  }
}

TEST_F(ProgramRunTest, SeveralLogsAreReadWithoutAskingAndNeverWrittenBack) {
  const std::string first = test::EndToEndLog();
  // A mailbox without zone: its zone is asked and entered, a correction
  // that a single log would be offered to keep.
  const std::string second = test::LogLine("10:00:00  4-02-92", "Online") +
                             test::ConnectLine("10:00:05  4-02-92", "NEUE BOX") +
                             test::LogLine("10:05:05  4-02-92", "Offline") + test::LogLine("10:05:10  4-02-92", "End");
  test::WriteFile("A.USE", first);
  test::WriteFile("B.USE", second);
  machine.Key(13);  // the zone of NEUE BOX as offered
  // The second log's connect line has no zone after the mailbox name, so the reading asks for it
  // once. The single queued Enter answers that, and a question about the log names would need a
  // key that is not there.
  RunWithLogsUntilItWaits(machine, {}, {"A.USE", "B.USE"});
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_NE(machine.RowText(kStatusRow).find("Mehrere USE-Dateien: die Korrekturen werden nicht gespeichert."),
            std::string::npos)
      << machine.RowText(kStatusRow);
  EXPECT_EQ(test::ReadFile("A.USE"), first);
  EXPECT_EQ(test::ReadFile("B.USE"), second);
  // Nothing was left beside the logs, and the configuration was not saved.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(".")) files.push_back(entry.path().filename());
  // A directory is listed in no particular order, so the names are sorted before they are compared
  // with the two logs and the two files from the set-up.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"A.USE", "B.USE", "VLX.CFG", "VLXFEIER.CFG"}));
  EXPECT_EQ(test::ReadFile("VLX.CFG"), "; Einstellungen\r\nD=VL.USE\r\n");
}

TEST_F(ProgramRunTest, ANewReadingTakesTheSameLogsWithoutAsking) {
  test::WriteFile("A.USE", test::EndToEndLog());
  test::WriteFile("B.USE", test::EndToEndLog());
  machine.Type("E").Type("N");  // "Ende", "Neu einlesen"
  RunWithLogsUntilItWaits(machine, {}, {"A.USE", "B.USE"});
  EXPECT_EQ(machine.StepsLeft(), 0u);
  // The log holds two calls to two mailboxes. Read twice, the calls add up to 4 while the
  // mailboxes stay 2 because the names match. A second reading that kept the first one's tables
  // would show 8 calls.
  EXPECT_NE(machine.RowText(kStatusRow).find("USE-Datei eingelesen: 4 Anrufe von 2 Mailboxen."), std::string::npos)
      << machine.RowText(kStatusRow);
}

TEST_F(ProgramRunTest, AMissingLogAmongSeveralEndsWithFailure) {
  test::WriteFile("A.USE", test::EndToEndLog());
  // The missing log comes first in one run and second in the other, so a good log read before it
  // must not hide the failure.
  for (const std::vector<std::string>& logs :
       {std::vector<std::string>{"FEHLT.USE", "A.USE"}, std::vector<std::string>{"A.USE", "FEHLT.USE"}}) {
    ScriptedPlatform fresh;
    int code = -1;
    // The program may return its exit code or throw it; both are accepted, and -1 remains if
    // neither happened.
    try {
      code = RunVeltranoAnalyse(fresh, {}, TextEncoding::Utf8, test::TextsOf(logs));
    } catch (const ProgramExit& exit) {
      code = exit.Code;
    }
    EXPECT_EQ(code, 1);
    const std::vector<std::string> console = fresh.ConsoleLines();
    EXPECT_NE(std::find(console.begin(), console.end(), "\x10 USE-Datei : FEHLT.USE nicht gefunden"), console.end());
  }
}

TEST_F(ProgramRunTest, OneLogNamedIsOfferedAtThePrompt) {
  // MEIN.USE does not exist, which does not matter here because the name is just offered. It takes
  // the place of VL.USE from the configuration.
  RunWithLogsUntilItWaits(machine, {}, {"MEIN.USE"});
  EXPECT_EQ(machine.RowText(kStatusRow).substr(2, 20), "Dateiname = MEIN.USE");
}

// A name of --log is never cut: one longer than 40 characters is taken
// at the prompt, one longer than the prompt's field is read without it;
// the configuration keeps its own name.
TEST_F(ProgramRunTest, ALongLogNameIsReadWhole) {
  for (const size_t length : {size_t{52}, size_t{75}}) {
    SCOPED_TRACE(length);
    // "/VL.USE" is 7 characters, so the whole path has exactly the length under test.
    const std::string folder = std::string(length - 7, 'o');
    std::filesystem::create_directory(folder);
    const std::string name = folder + "/VL.USE";
    test::WriteFile(name, test::EndToEndLog());
    ScriptedPlatform fresh;
    // The path of 52 fits the prompt's field and is confirmed with Enter. The one of 75 does not
    // fit and is read without a prompt, so a key queued for it would be left over.
    if (length < 60) fresh.Key(13);
    RunWithLogsUntilItWaits(fresh, {}, {name});
    EXPECT_EQ(fresh.StepsLeft(), 0u);
    EXPECT_NE(fresh.RowText(kStatusRow).find("USE-Datei eingelesen: 2 Anrufe"), std::string::npos)
        << fresh.RowText(kStatusRow);
    EXPECT_EQ(test::ReadFile("VLX.CFG"), "; Einstellungen\r\nD=VL.USE\r\n");
  }
}

TEST_F(ProgramRunTest, WithALogNamedAMissingConfigurationMeansTheDefaults) {
  // Takes away the configuration the set-up wrote. The program should then calculate with the
  // defaults, say so on the status line and not create the file.
  std::filesystem::remove("VLX.CFG");
  test::WriteFile("A.USE", test::EndToEndLog());
  test::WriteFile("B.USE", test::EndToEndLog());
  RunWithLogsUntilItWaits(machine, {}, {"A.USE", "B.USE"});
  EXPECT_NE(machine.RowText(kStatusRow).find("keine Konfigurationsdatei VLX.CFG, gerechnet mit den Voreinstellungen"),
            std::string::npos)
      << machine.RowText(kStatusRow);
  EXPECT_FALSE(test::PathExists("VLX.CFG"));

  // A configuration named stays needed.
  ScriptedPlatform named;
  // Naming a log excuses a missing standard configuration, but not one given as a parameter:
  // ANDERS ends with status 1 even though A.USE exists.
  const test::RunOutcome outcome = [&] {
    test::RunOutcome result;
    try {
      result.ExitCode =
          RunVeltranoAnalyse(named, test::TextsOf({"ANDERS"}), TextEncoding::Utf8, test::TextsOf({"A.USE"}));
    } catch (const ProgramExit& exit) {
      result.ExitCode = exit.Code;
    }
    return result;
  }();
  EXPECT_EQ(outcome.ExitCode, 1);
}

}  // namespace
}  // namespace vlx
