/*
 * Drives the correction dialogs of a log reading with scripted keys and checks the screen cells,
 * the returned state and the files left behind. The keys are queued before a dialog starts; when
 * they run out at a question, ScriptExhausted is thrown and the screen stays as it was, which is
 * how the tests look at a question while it is open. Tests that answer everything can check
 * instead that no step is left over. The sections follow one reading: a long online time is
 * corrected, a tariff zone entered, the log replaced by its copy, and the phone directory given
 * the zones.
 */
#include "shell/reading/reading_dialogs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis_test_helpers.h"
#include "base/cp437.h"
#include "domain/analysis/usage_log_reader.h"
#include "platform/input_parser.h"
#include "platform/scripted_platform.h"
#include "support/log_lines.h"
#include "support/test_support.h"
#include "support/text_bytes.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

using test::Lines;
using test::PaddedBytes;
using test::ReadFile;
using test::SplitCrLf;
using test::T;
using test::WriteFile;

using Script = std::function<void(ScriptedPlatform&)>;

mode_t ModeOf(const char* path) {
  struct stat st {};
  ::stat(path, &st);
  return st.st_mode & 07777;
}

using test::FolderContents;

// The screen and the state one correction works with.
struct Session {
  // machine has to stay before ui: members are built in this order, and Ui keeps references to the
  // machine and its screen.
  ScriptedPlatform machine;
  Ui ui{machine};
  Configuration config;
  AnalysisTables tables;
  CorrectionState flags;

  // Columns and rows count from 1, the string from 0. The text is in code page 437, one byte per
  // cell, so a width in cells is also a width in bytes.
  std::string Cells(int column, int row, size_t width) const {
    return machine.RowText(row).substr(static_cast<size_t>(column - 1), width);
  }
  // True when the cells hold blanks in the colours given.
  bool Blank(int column, int row, int width, uint8_t fore) const {
    // The foreground cannot be seen on a blank, but comparing it shows in which colour the cells
    // were cleared, not just that they are empty.
    for (int c = column; c < column + width; ++c) {
      if (machine.CharacterAt(c, row) != ' ' || machine.AttributeAt(c, row) != Attribute(fore, ui.Colours.OutputBack)) {
        return false;
      }
    }
    return true;
  }
};

class CorrectionsTest : public ::testing::Test {
 protected:
  // Google Test builds a new fixture for each test, so each one gets a folder of its own and the
  // tests can reuse the same file names.
  test::TempFolder folder;
};

// --- online times -------------------------------------------------------------

struct OnlineTimeOutcome {
  // Filled only when the dialog runs to its end; after a throw just the Session is left to look
  // at.
  CurrentCallState call;
  CorrectionState flags;
  std::vector<std::string> written;
};

// Checks the online time of a call started at the date and time, with the
// keys of the script; the copy of the log is a file of its own here.
OnlineTimeOutcome CheckCall(Session& s, CalendarDate date, ClockTime start, ClockTime duration, const Script& script) {
  OnlineTimeOutcome out;
  out.call.Name = "MAUS"_cp;
  out.call.Date = date;
  out.call.OnlineTime = start;
  out.call.OnlineDuration = duration;
  script(s.machine);
  TextFileWriter scratch;
  EXPECT_TRUE(scratch.Create("copy.use"_cp));
  ScreenReadingListener listener(s.ui);
  CheckLongCall(out.call, listener, scratch, s.flags);
  // Closed before it is read back below, so that the written lines have reached the file.
  scratch.Close();
  out.flags = s.flags;
  out.written = SplitCrLf(ReadFile("copy.use"));
  // A dialog that ended early would leave keys in the script; one that asked too much would have
  // thrown.
  EXPECT_EQ(s.machine.StepsLeft(), 0u) << "keys left over";
  return out;
}

TEST_F(CorrectionsTest, OnlineTimesOverTwoHoursMayBeCorrected) {
  const CalendarDate march5{5, 3, 1991};
  const CalendarDate newYearsEve{31, 12, 1991};
  const Script none = [](ScriptedPlatform&) {};
  struct Case {
    const char* what;
    CalendarDate date;
    ClockTime start, duration;
    Script keys;
    ClockTime newDuration, offline;
    std::vector<std::string> written;
  };
  // Typed digits overwrite the field "  3:00:00" from the left and skip the colons: "  1" changes
  // just the hours and gives 1:00:00, "  23000" gives 2:30:00. The offline time is the start plus
  // the new duration, so 23:00 + 2:30 passes midnight and is written as 01:30 with the next day's
  // date. Hours of 025 make no valid duration; it counts as zero and puts the offline time at the
  // start. The limit itself, 2:00:00, brings no question, one second more does.
  const Case cases[] = {
      {"two hours are not questioned", march5, T(10, 0, 0), T(2, 0, 0), none, T(2, 0, 0), T(0, 0, 0), {}},
      {"the same time again asks nothing more",
       march5,
       T(10, 0, 0),
       T(2, 0, 1),
       [](ScriptedPlatform& m) { m.Key(kKeyEnter); },
       T(2, 0, 1),
       T(0, 0, 0),
       {}},
      {"Esc keeps the time",
       march5,
       T(10, 0, 0),
       T(3, 0, 0),
       [](ScriptedPlatform& m) { m.Type("  1").Key(kKeyEsc); },
       T(3, 0, 0),
       T(0, 0, 0),
       {}},
      {"a corrected time written into the log",
       march5,
       T(10, 0, 0),
       T(3, 0, 0),
       [](ScriptedPlatform& m) { m.Type("  1").Key(kKeyEnter).Type("j"); },
       T(1, 0, 0),
       T(11, 0, 0),
       {"11:00:00  3-05-91  Offline", "11:00:00  3-05-91  End session"}},
      {"a call past midnight is written with the next day",
       march5,
       T(23, 0, 0),
       T(3, 0, 0),
       [](ScriptedPlatform& m) { m.Type("  23000").Key(kKeyEnter).Type("j"); },
       T(2, 30, 0),
       T(1, 30, 0),
       {"01:30:00  3-06-91  Offline", "01:30:00  3-06-91  End session"}},
      {"... and into the next year",
       newYearsEve,
       T(23, 0, 0),
       T(3, 0, 0),
       [](ScriptedPlatform& m) { m.Type("  23000").Key(kKeyEnter).Type("j"); },
       T(2, 30, 0),
       T(1, 30, 0),
       {"01:30:00  1-01-92  Offline", "01:30:00  1-01-92  End session"}},
      {"Nein: the call keeps the new time, the log nothing",
       march5,
       T(23, 0, 0),
       T(3, 0, 0),
       [](ScriptedPlatform& m) { m.Type("  23000").Key(kKeyEnter).Type("n"); },
       T(2, 30, 0),
       T(1, 30, 0),
       {}},
      {"24 hours or more is no time",
       march5,
       T(10, 0, 0),
       T(3, 0, 0),
       [](ScriptedPlatform& m) { m.Type("025").Key(kKeyEnter).Type("n"); },
       T(0, 0, 0),
       T(10, 0, 0),
       {}},
      {"an emptied field is no time",
       march5,
       T(10, 0, 0),
       T(3, 0, 0),
       [](ScriptedPlatform& m) { m.ExtendedKey(ext::End).Key(kKeyEnter).Type("j"); },
       T(0, 0, 0),
       T(10, 0, 0),
       {"10:00:00  3-05-91  Offline", "10:00:00  3-05-91  End session"}},
      {"a longer time",
       march5,
       T(10, 0, 0),
       T(2, 30, 0),
       [](ScriptedPlatform& m) { m.Type("  5").Key(kKeyEnter).Type("j"); },
       T(5, 30, 0),
       T(15, 30, 0),
       {"15:30:00  3-05-91  Offline", "15:30:00  3-05-91  End session"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    OnlineTimeOutcome out;
    ASSERT_NO_THROW(out = CheckCall(s, c.date, c.start, c.duration, c.keys));
    EXPECT_EQ(FormatClock(out.call.OnlineDuration), FormatClock(c.newDuration));
    // With an unchanged duration the offline time is not compared; the zeros in those rows only
    // fill the column.
    if (TimeToSeconds(c.newDuration) != TimeToSeconds(c.duration)) {
      EXPECT_EQ(FormatClock(out.call.OfflineTime), FormatClock(c.offline));
    }
    EXPECT_EQ(out.written, c.written);
    // The flag follows the log, not the call: after Nein the duration has changed but nothing was
    // written, and the flag stays false.
    EXPECT_EQ(out.flags.OnlineTimesChanged, !c.written.empty());
    EXPECT_FALSE(out.flags.ZonesEntered);
  }
}

TEST_F(CorrectionsTest, OnlineTimeQuestionTexts) {
  const ColourScheme colours;
  // Converted to code page 437, where "ä" is a single byte, so size() is also the number of cells
  // to compare.
  const std::string row21 =
      test::Cp437Bytes("Die ONLINE-Zeit dieser Verbindung beträgt mehr als 2 Stunden. Dies deutet");
  const std::string row22 = "auf einen Fehler der USE-Datei. Passen Sie evtl. die ONLINE-Zeit an.";
  {
    // While the time is edited.
    Session s;
    EXPECT_THROW(CheckCall(s, {5, 3, 1991}, T(10, 0, 0), T(3, 0, 0), [](ScriptedPlatform&) {}), ScriptExhausted);
    EXPECT_EQ(s.Cells(3, 21, row21.size()), row21);
    EXPECT_EQ(s.Cells(3, 22, row22.size()), row22);
    EXPECT_EQ(s.machine.AttributeAt(3, 21), Attribute(colours.OutputColour4, colours.OutputBack));
    EXPECT_EQ(s.machine.AttributeAt(3, 22), Attribute(colours.OutputColour4, colours.OutputBack));
    EXPECT_EQ(s.Cells(3, kStatusRow, 12), "ONLINE-Zeit ");
    // The 12 characters of the prompt from column 3 put the field at column 15; it is nine wide
    // and offers the present duration.
    EXPECT_EQ(s.Cells(15, kStatusRow, 9), "  3:00:00");
    EXPECT_EQ(s.machine.AttributeAt(15, kStatusRow), Attribute(colours.InputFore, colours.InputBack));
  }
  {
    // While the change is offered for the log: the two lines are gone.
    Session s;
    EXPECT_THROW(
        CheckCall(s, {5, 3, 1991}, T(10, 0, 0), T(3, 0, 0), [](ScriptedPlatform& m) { m.Type("  1").Key(kKeyEnter); }),
        ScriptExhausted);
    EXPECT_TRUE(s.Blank(3, 21, 75, colours.OutputColour4));
    EXPECT_TRUE(s.Blank(3, 22, 75, colours.OutputColour4));
    const std::string question = test::Cp437Bytes("Soll die Änderung in die USE-Datei eingetragen werden ?");
    EXPECT_EQ(s.Cells(3, kStatusRow, question.size()), question);
  }
  Session s;
  CheckCall(s, {5, 3, 1991}, T(10, 0, 0), T(3, 0, 0),
            [](ScriptedPlatform& m) { m.Type("  1").Key(kKeyEnter).Type("j"); });
  EXPECT_EQ(s.Cells(1, kStatusRow, 80), std::string(80, ' '));
  EXPECT_TRUE(s.Blank(3, 21, 75, colours.OutputColour4));
}

// --- tariff zones -------------------------------------------------------------

TEST_F(CorrectionsTest, ZoneEnteredByHand) {
  struct Case {
    const char* what;
    Script keys;
    std::optional<uint8_t> zone;  // none: no zone entered, priced as 0
  };
  // The field takes one character from digits, dot and minus. "x" is ignored, so the offered 0
  // stays; dot and minus get in but form no number and give no zone, which is kept apart from a
  // chosen zone 0.
  const Case cases[] = {
      {"a digit", [](ScriptedPlatform& m) { m.Type("5").Key(kKeyEnter); }, 5},
      {"nine", [](ScriptedPlatform& m) { m.Type("9").Key(kKeyEnter); }, 9},
      {"the zero offered", [](ScriptedPlatform& m) { m.Key(kKeyEnter); }, 0},
      {"an emptied field reads as 0", [](ScriptedPlatform& m) { m.ExtendedKey(ext::End).Key(kKeyEnter); }, 0},
      {"Esc keeps the zero", [](ScriptedPlatform& m) { m.Type("7").Key(kKeyEsc); }, 0},
      {"a dot is no number", [](ScriptedPlatform& m) { m.Type(".").Key(kKeyEnter); }, std::nullopt},
      {"a minus is no number", [](ScriptedPlatform& m) { m.Type("-").Key(kKeyEnter); }, std::nullopt},
      {"a letter cannot be typed", [](ScriptedPlatform& m) { m.Type("x").Key(kKeyEnter); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    c.keys(s.machine);
    EXPECT_EQ(AskTariffZone(s.ui), c.zone);
    EXPECT_EQ(s.machine.StepsLeft(), 0u);
    EXPECT_TRUE(s.Blank(3, 22, 75, s.ui.Colours.OutputColour2));
  }
}

TEST_F(CorrectionsTest, ZoneQuestionTexts) {
  Session s;
  EXPECT_THROW(AskTariffZone(s.ui), ScriptExhausted);
  const std::string line = test::Cp437Bytes("Die USE-Datei hat keine Tarifzonenangabe über diese Mailbox.");
  EXPECT_EQ(s.Cells(3, 22, line.size()), line);
  EXPECT_EQ(s.machine.AttributeAt(3, 22), Attribute(s.ui.Colours.OutputColour2, s.ui.Colours.OutputBack));
  const std::string prompt = "Tarifzone der Mailbox manuell eintragen = ";
  EXPECT_EQ(s.Cells(3, kStatusRow, prompt.size()), prompt);
  EXPECT_EQ(s.Cells(45, kStatusRow, 2), "0 ");
  EXPECT_EQ(s.machine.AttributeAt(45, kStatusRow), Attribute(s.ui.Colours.InputFore, s.ui.Colours.InputBack));
  // Column 46 lies outside the field, so the field is just one cell wide; the prompt of 42
  // characters from column 3 puts it at 45.
  EXPECT_NE(s.machine.AttributeAt(46, kStatusRow), Attribute(s.ui.Colours.InputFore, s.ui.Colours.InputBack));
}

// --- write-back ---------------------------------------------------------------

const std::string kOldLog = Lines({"10:00:00  3-05-91  Online", "10:00:05  3-05-91  Connect  MAUS"});
// Differs from the old log only by the zone mark at the end of the Connect line, so the content of
// VL.USE shows which of the two it is.
const std::string kCopy =
    Lines({"10:00:00  3-05-91  Online", "10:00:05  3-05-91  Connect  MAUS                        :4"});

// What a reading of the whole file records.
ReadRecord RecordOfWholeFile(TextView name) {
  TextFileReader reader;
  EXPECT_TRUE(reader.Open(name));
  std::string line;
  while (reader.ReadLine(line)) {
  }
  return reader.Record();
}

// Runs the write-back with the log read whole and its copy beside it.
void RunWriteBack(Session& s, bool onlineTimes, bool zones, bool copyComplete = true) {
  s.flags.OnlineTimesChanged = onlineTimes;
  s.flags.ZonesEntered = zones;
  UsageLogCopy copy;
  BeginUsageLogCopy(copy, "VL.USE"_cp);
  ASSERT_EQ(copy.Writable, FileStatus::Done);
  copy.Scratch.Out().Write(kCopy);
  WriteBack(s.ui, s.tables, s.config, s.flags, copy, RecordOfWholeFile("VL.USE"_cp), copyComplete);
}

class WriteBackTest : public CorrectionsTest {
 protected:
  // The fixture's folder is already built when SetUp runs, so the log is created inside it, anew
  // for each test.
  void SetUp() override { WriteFile("VL.USE", kOldLog); }
};

TEST_F(WriteBackTest, TellsWhatWasChanged) {
  struct Case {
    bool onlineTimes, zones;
    const char* row21;
    const char* row22;
  };
  const Case cases[] = {
      {true, false, "Sie haben gerade ONLINE-Zeiten verändert.", ""},
      {false, true, "", "Sie haben gerade neue Tarifzonen für Mailboxen eingetragen."},
      {true, true, "Sie haben gerade ONLINE-Zeiten verändert und auch", "neue Tarifzonen für Mailboxen eingetragen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row21);
    Session s;
    // Both rows are filled first, so a cell among the 75 that the dialog does not overwrite would
    // show up as an x. This matters most for the row whose text is empty.
    WriteAt(s.ui.Screen, 1, 21, 0, 0, Text(80, 'x'));
    WriteAt(s.ui.Screen, 1, 22, 0, 0, Text(80, 'x'));
    EXPECT_THROW(RunWriteBack(s, c.onlineTimes, c.zones), ScriptExhausted);
    EXPECT_EQ(s.Cells(3, 21, 75), test::Bytes(PadRight(Cp437(c.row21), 75)));
    EXPECT_EQ(s.Cells(3, 22, 75), test::Bytes(PadRight(Cp437(c.row22), 75)));
    EXPECT_EQ(s.machine.AttributeAt(3, 21), Attribute(s.ui.Colours.OutputColour4, s.ui.Colours.OutputBack));
    EXPECT_EQ(s.machine.AttributeAt(3, 22), Attribute(s.ui.Colours.OutputColour4, s.ui.Colours.OutputBack));
    EXPECT_EQ(s.Cells(3, kStatusRow, 40), "Soll die USE-Datei aktualisiert werden ?");
    EXPECT_EQ(ReadFile("VL.USE"), kOldLog);
  }
}

TEST_F(WriteBackTest, JaReplacesTheLogKeepingItsPermissions) {
  // With the usual umask a new file gets 0644, so 0640 shows that the mode was carried over from
  // the old log.
  ASSERT_EQ(::chmod("VL.USE", 0640), 0);
  Session s;
  s.machine.Type("j");
  RunWriteBack(s, true, false);
  EXPECT_EQ(s.machine.StepsLeft(), 0u);
  EXPECT_EQ(ReadFile("VL.USE"), kCopy);
  EXPECT_EQ(ModeOf("VL.USE"), 0640u);
  // Neither the copy nor a temporary file is left.
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"VL.USE"});
  EXPECT_EQ(s.Cells(1, kStatusRow, 80), std::string(80, ' '));
}

TEST_F(WriteBackTest, NeinKeepsTheLogAndStillOffersThePhoneDirectory) {
  {
    Session s;
    s.machine.Type("n");
    // The first key answers the question about the log; the second question then finds no key, and
    // its text is left on the status line.
    EXPECT_THROW(RunWriteBack(s, true, true), ScriptExhausted);
    EXPECT_EQ(s.Cells(3, kStatusRow, 56), "Soll die Telefondatei von Veltrano aktualisiert werden ?");
  }
  Session s;
  s.machine.Type("n").Type("n");
  RunWriteBack(s, true, true);
  EXPECT_EQ(s.machine.StepsLeft(), 0u);
  EXPECT_EQ(ReadFile("VL.USE"), kOldLog);
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"VL.USE"});
}

TEST_F(WriteBackTest, NoPhoneDirectoryQuestionWithoutZones) {
  Session s;
  s.machine.Type("n");
  // One key is enough: with ZonesEntered false there is no second question, which would run out of
  // keys and throw.
  RunWriteBack(s, true, false);
  EXPECT_EQ(s.machine.StepsLeft(), 0u);
  EXPECT_EQ(ReadFile("VL.USE"), kOldLog);
}

TEST_F(WriteBackTest, AnIncompleteCopyNeverReplacesTheLog) {
  Session s;
  s.machine.Type("j");
  // The answer is Ja, yet the last argument says the copy is incomplete, so the log keeps its
  // bytes and the copy is deleted.
  RunWriteBack(s, true, false, false);
  EXPECT_EQ(s.machine.StepsLeft(), 0u) << "the message waits for no key of its own";
  // The failure is told in the next menu.
  const Text& message = s.ui.PendingMessage;
  EXPECT_NE(message.find("Fehler"_cp), Text::npos) << message;
  EXPECT_NE(message.find("USE-Datei"_cp), Text::npos) << message;
  EXPECT_EQ(ReadFile("VL.USE"), kOldLog);
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"VL.USE"});
}

// --- the phone directory ------------------------------------------------------

// Two mailboxes known from the log: one whose zone was entered by hand,
// one whose zone the log gave.
void KnownMailboxes(Session& s) {
  // The tables have to be prepared before a mailbox is filled in, and mailboxes are numbered from
  // 1 here. The first name is padded to 30 characters and so covers columns 29 and 30, where the
  // zone goes; the second stops at 28 and also matches a line that already has a zone there.
  PrepareTables(s.tables, s.machine.Memory(), TableSettings{true, 0}, true);
  s.tables.Mailbox(1).Name = PadRight("MAUS KA"_cp, 30);
  s.tables.Mailbox(1).TariffZone = 4;
  s.tables.Mailbox(2).Name = PadRight("BOX ZWEI"_cp, 28);
  s.tables.Mailbox(2).TariffZone = 7;
}

class PhoneDirectoryTest : public CorrectionsTest {
 protected:
  void SetUp() override { KnownMailboxes(s); }
  Session s;
};

TEST_F(PhoneDirectoryTest, OnlyLinesNamingAMailboxGetItsZone) {
  const std::string maus = PaddedBytes("MAUS KA", 30);
  const std::string box = PaddedBytes("BOX ZWEI", 28);
  struct Case {
    const char* what;
    std::string line, expected;
  };
  // A mailbox name found within the first 255 characters puts the separator and the zone over
  // characters 29 and 30; the rest of the line stays, and a line ending at 29 gets only the
  // separator. The name need not stand at the start: in the row with both names MAUS KA begins at
  // character 31 and matches too, but mailbox 2 comes later, so the zone is 7.
  const Case cases[] = {
      {"a comment", "; Veltrano Telefonbuch", "; Veltrano Telefonbuch"},
      {"a known name", maus + "0721-123456  2400", PaddedBytes("MAUS KA", 28) + ":4" + "0721-123456  2400"},
      {"another name", PaddedBytes("ANDERE BOX", 28) + ":1089-5555", PaddedBytes("ANDERE BOX", 28) + ":1089-5555"},
      {"a name with its zone", box + ":1040-1", box + ":7040-1"},
      {"a long line is kept whole", maus + std::string(270, 'x'),
       PaddedBytes("MAUS KA", 28) + ":4" + std::string(270, 'x')},
      {"a name beyond character 255", std::string(260, '-') + maus, std::string(260, '-') + maus},
      {"the line ends at character 29", box + "!", box + ":"},
      {"the line ends at character 28", box, box},
      {"the last mailbox that matches wins", box + "  " + maus, box + ":7" + maus},
      {"an empty line", "", ""},
  };
  std::vector<std::string> lines, expected;
  for (const Case& c : cases) {
    lines.push_back(c.line);
    expected.push_back(c.expected);
  }
  WriteFile("VL.FON", Lines(lines));
  ASSERT_EQ(::chmod("VL.FON", 0604), 0);
  ASSERT_EQ(UpdatePhoneDirectory(s.tables, s.config, "VL.FON"_cp), FileStatus::Done);
  const std::vector<std::string> written = SplitCrLf(ReadFile("VL.FON"));
  ASSERT_EQ(written.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(written[i], expected[i]) << cases[i].what;
  EXPECT_EQ(ModeOf("VL.FON"), 0604u);
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"VL.FON"});
}

TEST_F(PhoneDirectoryTest, TheSeparatorOfTheConfigurationIsWritten) {
  s.config.ZoneSeparator = "#"_cp;
  // The input line ends with a lone LF and comes back with CR LF. The separator and the zone
  // replace two blanks after the name, so the number that follows keeps its column.
  WriteFile("VL.FON", PaddedBytes("MAUS KA", 30) + "0721\n");
  ASSERT_EQ(UpdatePhoneDirectory(s.tables, s.config, "VL.FON"_cp), FileStatus::Done);
  EXPECT_EQ(ReadFile("VL.FON"), PaddedBytes("MAUS KA", 28) + "#40721\r\n");
}

TEST_F(PhoneDirectoryTest, AMailboxWithoutANameChangesNoLine) {
  // A Connect line too short to hold a name gives a mailbox of blanks.
  s.tables.Mailbox(3).Name = Text(30, ' ');
  s.tables.Mailbox(3).TariffZone = 0;
  // The line holds 40 blanks in a row, so a name of 30 blanks would be found in it and ":0"
  // written over characters 29 and 30.
  const std::string entry = "BBS                           0721 " + std::string(40, ' ') + "Kommentar";
  WriteFile("VL.FON", Lines({entry}));
  ASSERT_EQ(UpdatePhoneDirectory(s.tables, s.config, "VL.FON"_cp), FileStatus::Done);
  EXPECT_EQ(ReadFile("VL.FON"), Lines({entry}));
}

TEST_F(PhoneDirectoryTest, AMissingDirectoryIsReported) {
  EXPECT_NE(UpdatePhoneDirectory(s.tables, s.config, "VL.FON"_cp), FileStatus::Done);
  EXPECT_TRUE(FolderContents().empty());
}

// The write-back after zones were entered, up to the phone directory.
void ToThePhoneDirectory(ScriptedPlatform& m) { m.Type("n").Type("j"); }

const std::string kDirectory = Lines({"; Telefonbuch", PaddedBytes("MAUS KA", 30) + "0721-123456"});
const std::string kUpdated = Lines({"; Telefonbuch", PaddedBytes("MAUS KA", 28) + ":40721-123456"});

TEST_F(PhoneDirectoryTest, NamePromptOffersVlFon) {
  WriteFile("VL.USE", kOldLog);
  WriteFile("VL.FON", kDirectory);
  {
    // A session of its own, because the dialog is abandoned at the name prompt; s stays untouched
    // for the full run below.
    Session t;
    KnownMailboxes(t);
    ToThePhoneDirectory(t.machine);
    EXPECT_THROW(RunWriteBack(t, false, true), ScriptExhausted);
    const std::string line = "Bitte tragen Sie den Namen der Telefondatei von Veltrano ein.";
    EXPECT_EQ(t.Cells(3, 22, line.size()), line);
    EXPECT_EQ(t.machine.AttributeAt(3, 22), Attribute(t.ui.Colours.OutputColour2, t.ui.Colours.OutputBack));
    EXPECT_EQ(t.Cells(3, kStatusRow, 18), "Name (incl. Pfad) ");
    EXPECT_EQ(t.Cells(21, kStatusRow, 55), PaddedBytes("VL.FON", 55));
    EXPECT_EQ(t.machine.AttributeAt(75, kStatusRow), Attribute(t.ui.Colours.InputFore, t.ui.Colours.InputBack));
  }
  ToThePhoneDirectory(s.machine);
  s.machine.Key(kKeyEnter);
  RunWriteBack(s, false, true);
  EXPECT_EQ(s.machine.StepsLeft(), 0u);
  EXPECT_EQ(ReadFile("VL.FON"), kUpdated);
  EXPECT_EQ(ReadFile("VL.USE"), kOldLog);
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{"VL.FON", "VL.USE"}));
}

TEST_F(PhoneDirectoryTest, AMissingNameMayBeTypedAgain) {
  WriteFile("VL.USE", kOldLog);
  std::filesystem::create_directory("FON");
  WriteFile("FON/VL.FON", kDirectory);
  const auto typeName = [](ScriptedPlatform& m, const char* name) {
    // End empties the field of the name offered, so only the typed one remains.
    m.ExtendedKey(ext::End).Type(name).Key(kKeyEnter);
  };
  {
    Session t;
    KnownMailboxes(t);
    ToThePhoneDirectory(t.machine);
    typeName(t.machine, "nix");
    EXPECT_THROW(RunWriteBack(t, false, true), ScriptExhausted);
    // A name without an extension gets .FON, and the message shows it in the letter case typed.
    const std::string line = "Telefondatei nix.FON existiert nicht.";
    EXPECT_EQ(t.Cells(3, 22, 75), PaddedBytes(line, 75));
    EXPECT_EQ(t.machine.AttributeAt(3, 22), Attribute(t.ui.Colours.OutputColour2, t.ui.Colours.OutputBack));
    EXPECT_EQ(t.Cells(3, kStatusRow, 15), "Neuer Versuch ?");
  }
  struct Case {
    const char* what;
    Script keys;
    std::string expected;
  };
  const Case cases[] = {
      // A folder ending in "\" gets VL.FON.
      {"Ja, then a folder",
       [&](ScriptedPlatform& m) {
         typeName(m, "nix");
         m.Type("j");
         // The folder on disk is FON, so a name typed in DOS style, with a backslash, is matched
         // without regard to letter case.
         typeName(m, "fon\\");
       },
       kUpdated},
      {"Nein",
       [&](ScriptedPlatform& m) {
         typeName(m, "nix");
         m.Type("n");
       },
       kDirectory},
      {"Esc asks again",
       [&](ScriptedPlatform& m) {
         // Esc drops "xyz" and the name is asked for again at once, without the question about a
         // new try.
         m.Type("xyz").Key(kKeyEsc);
         typeName(m, "FON\\VL");
       },
       kUpdated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rewritten for each case, since a case that succeeds changes the file.
    WriteFile("FON/VL.FON", kDirectory);
    Session t;
    KnownMailboxes(t);
    ToThePhoneDirectory(t.machine);
    c.keys(t.machine);
    ASSERT_NO_THROW(RunWriteBack(t, false, true));
    EXPECT_EQ(t.machine.StepsLeft(), 0u);
    EXPECT_EQ(ReadFile("FON/VL.FON"), c.expected);
    // The listing names only the top level, so this checks for leftovers beside FON, not inside
    // it.
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{"FON", "VL.USE"}));
  }
}

TEST(WorkAreaTest, FirstCycleDrawsTheEmptyWorkArea) {
  ScriptedPlatform machine;
  Ui ui{machine};
  DrawEmptyWorkArea(ui, true);
  EXPECT_FALSE(machine.Screen().CursorVisible);
  EXPECT_EQ(machine.AttributeAt(40, 1), 16 * ui.Colours.MenuBack);
  // In code page 437 these are the upper left and lower right corners of a single-line frame,
  // which spans rows 2 to 23 and leaves the bottom two rows free.
  EXPECT_EQ(machine.CharacterAt(1, 2), 0xDA);
  EXPECT_EQ(machine.CharacterAt(80, 23), 0xD9);
  EXPECT_EQ(machine.RowText(25).substr(12, 22), "Veltrano Analyse V0.69");
}

}  // namespace
}  // namespace vlx
