// Hostile input files and names, each run through the whole program on the
// scripted machine: the run must end as scripted, no file may be lost or
// shortened, and the user is told where it matters.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/input_parser.h"
#include "support/fixture_logs.h"
#include "support/test_support.h"

namespace vlx {
namespace {

using test::ConnectLine;
using test::LogLine;

std::string RandomBytes(uint32_t seed, size_t count) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// A short call with a zone, so that reading asks nothing.
std::string PlainCall() {
  return LogLine("10:00:00  3-02-92", "Online") + ConnectLine("10:00:05  3-02-92", "ALTE BOX:1") +
         LogLine("10:10:00  3-02-92", "Offline") + LogLine("10:10:05  3-02-92", "End");
}

// A call to a mailbox the log gives no zone for.
std::string CallWithoutZone() {
  return LogLine("10:00:00  3-02-92", "Online") + ConnectLine("10:00:05  3-02-92", "NEUE BOX") +
         LogLine("10:10:00  3-02-92", "Offline") + LogLine("10:10:05  3-02-92", "End");
}

// Phone directory lines shorter than 29 characters, one of them naming
// the new mailbox.
std::string ShortPhoneLines() {
  return "NEUE BOX\r\n\r\nNEUE BOX 0891234\r\nX\r\nANDERE 12345\r\nNEUE BOX  01234567890123\r\n";
}

struct HostileCase {
  const char* Name;
  // Writes the files into the fresh working folder.
  std::function<void()> Prepare;
  // The keys up to the moment the message must be on the screen; the rest
  // of the keys end the run.
  std::function<void(ScriptedPlatform&)> UpToMessage;
  std::function<void(ScriptedPlatform&)> Rest;
  // Shown somewhere on the screen when the keys up to it have run out; empty
  // when the user need not be told anything.
  std::string Message;
  // Files whose bytes must be the same after the runs.
  std::vector<std::string> Unchanged;
  // Further checks after the whole run.
  std::function<void()> After;
};

void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.Name; }

void Nothing(ScriptedPlatform&) {}
void ReadTheLog(ScriptedPlatform& machine) { machine.Key(13); }
void Leave(ScriptedPlatform& machine) { machine.Key(27).Type("J"); }
void ReadAndLeave(ScriptedPlatform& machine) { machine.Key(13).Key(27).Type("J"); }

void WriteStandardSetup(const std::string& log) {
  test::WriteFile("VLX.CFG", "SD=01.01.91\r\nED=31.12.92\r\n");
  test::WriteFile("VLXFEIER.CFG", "01.01.1992 ; Neujahr\r\n");
  test::WriteFile("VL.USE", log);
}

bool ScreenShows(const ScriptedPlatform& machine, const std::string& utf8) {
  for (int row = 1; row <= 25; ++row) {
    if (test::ScreenRowUtf8(machine, row).find(utf8) != std::string::npos) return true;
  }
  return false;
}

std::string Screen(const ScriptedPlatform& machine) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += test::ScreenRowUtf8(machine, row) + "\n";
  return text;
}

std::vector<HostileCase> Cases() {
  std::vector<HostileCase> cases;

  cases.push_back({"RandomBytesLog",
                   [] { WriteStandardSetup(RandomBytes(4711, size_t{256} * 1024)); },
                   Nothing,
                   ReadAndLeave,
                   "",
                   {"VL.USE"},
                   nullptr});

  cases.push_back({"MillionShortLines",
                   [] {
                     // One mailbox receives a file on every line until no
                     // entry is left for the next.
                     std::string log =
                         LogLine("10:00:00  3-02-92", "Online") + ConnectLine("10:00:05  3-02-92", "VIEL BOX:1");
                     const std::string receive = LogLine("10:01:00  3-02-92", "Receive A (1K) success");
                     log.reserve(log.size() + receive.size() * 1000000);
                     for (int i = 0; i < 1000000; ++i) log += receive;
                     WriteStandardSetup(log);
                     // The classic tables: the million entries overflow them.
                     test::WriteFile("VLX.CFG", test::ReadFile("VLX.CFG") + "KL=1\r\n");
                   },
                   ReadTheLog,
                   [](ScriptedPlatform& machine) {
                     machine.Type(" ");
                     Leave(machine);
                   },
                   "Die Datei ist zu groß und wird hier abgeschnitten. (SPACE)",
                   {"VL.USE"},
                   nullptr});

  cases.push_back({"LineOfHundredThousandCharacters",
                   [] {
                     WriteStandardSetup(PlainCall() + LogLine("10:20:00  3-02-92", std::string(100000, 'X')) +
                                        std::string(100000, 'Y') + "\r\n" + PlainCall());
                   },
                   Nothing,
                   ReadAndLeave,
                   "",
                   {"VL.USE"},
                   nullptr});

  cases.push_back({"ControlCharactersAndCtrlZ",
                   [] {
                     std::string log = LogLine("10:00:00  3-02-92", "Online");
                     static const char kNulLine[] = "10:00:01  3-02-92 \0\0 NUL\0\r\n";
                     log.append(kNulLine, sizeof kNulLine - 1);
                     log += "\x1b[2J\x1b[31m\x1b]0;title\x07\r\n";
                     log += "10:00:02  3-02-92 nur CR\rnoch CR\r";
                     log += ConnectLine("10:00:05  3-02-92", "ALTE BOX:1");
                     log += LogLine("10:10:00  3-02-92", "Offline") + LogLine("10:10:05  3-02-92", "End");
                     log += "\x1a";
                     WriteStandardSetup(log);
                   },
                   Nothing,
                   ReadAndLeave,
                   "",
                   {"VL.USE"},
                   nullptr});

  cases.push_back({"RandomBytesConfiguration",
                   [] {
                     WriteStandardSetup(PlainCall());
                     test::WriteFile("VLX.CFG", RandomBytes(815, size_t{16} * 1024));
                   },
                   Nothing,
                   ReadAndLeave,
                   "",
                   {"VLX.CFG", "VL.USE"},
                   nullptr});

  cases.push_back({"HolidayFileWithTooManyEntries",
                   [] {
                     WriteStandardSetup(PlainCall());
                     std::string holidays;
                     for (int i = 0; i < 200; ++i) {
                       char line[40];
                       std::snprintf(line, sizeof line, "%02d.%02d.%04d ; Feiertag %d\r\n", 1 + i / 72,
                                     1 + (i / 6) % 12, 1990 + i % 6, i);
                       holidays += line;
                     }
                     test::WriteFile("VLXFEIER.CFG", holidays);
                     // The classic list, which holds 80 of them.
                     test::WriteFile("VLX.CFG", test::ReadFile("VLX.CFG") + "KL=1\r\n");
                   },
                   Nothing,
                   ReadAndLeave,
                   "In der Datei sind zu viele Einträge vorhanden.",
                   {"VLXFEIER.CFG", "VL.USE"},
                   nullptr});

  cases.push_back({"PhoneDirectoryWithShortLines",
                   [] {
                     WriteStandardSetup(CallWithoutZone());
                     test::WriteFile("VL.FON", ShortPhoneLines() + "NEUE BOX" + std::string(27, ' ') + "\r\n");
                   },
                   Nothing,
                   [](ScriptedPlatform& machine) {
                     // Zone 5, "Ja" to the log, "Ja" to the phone directory,
                     // its name as offered; then leave.
                     machine.Key(13).Type("5").Key(13).Type("J").Type("J").Key(13);
                     Leave(machine);
                   },
                   "",
                   {},
                   [] {
                     // The short lines stay as they are; the long line shows
                     // that the directory was worked through.
                     EXPECT_EQ(test::ReadFile("VL.FON"), ShortPhoneLines() + "NEUE BOX" + std::string(20, ' ') + ":5" +
                                                             std::string(5, ' ') + "\r\n");
                     const std::string log = test::ReadFile("VL.USE");
                     const std::string expected = LogLine("10:00:00  3-02-92", "Online") +
                                                  ConnectLine("10:00:05  3-02-92", test::NameField("NEUE BOX", ":5")) +
                                                  LogLine("10:10:00  3-02-92", "Offline") +
                                                  LogLine("10:10:05  3-02-92", "End");
                     EXPECT_EQ(log, expected);
                   }});

  cases.push_back({"UsageLogNameIsADirectory",
                   [] {
                     WriteStandardSetup(PlainCall());
                     ::mkdir("LOGDIR", 0755);
                   },
                   [](ScriptedPlatform& machine) { machine.ExtendedKey(ext::End).Type("LOGDIR").Key(13); },
                   [](ScriptedPlatform& machine) { machine.Type("N"); },
                   "nicht gefunden !  Nochmal ?",
                   {"VL.USE"},
                   [] { EXPECT_TRUE(test::PathExists("LOGDIR")); }});

  cases.push_back({"ReadOnlyUsageLog",
                   [] {
                     WriteStandardSetup(CallWithoutZone());
                     ::chmod("VL.USE", 0444);
                   },
                   // The zone, then "Nein" to the phone directory: the log
                   // is said to be read-only instead of the question, in
                   // the menu that follows.
                   [](ScriptedPlatform& machine) { machine.Key(13).Type("5").Key(13).Type("N"); },
                   [](ScriptedPlatform& machine) { Leave(machine); },
                   "Die USE-Datei ist schreibgeschützt und bleibt unverändert.",
                   {"VL.USE"},
                   nullptr});

  // A configuration or holiday file without write permission is left as it
  // is, and the user is told instead of believing it saved.
  cases.push_back({"ReadOnlyConfiguration",
                   [] {
                     WriteStandardSetup(PlainCall());
                     ::chmod("VLX.CFG", 0444);
                   },
                   // "Konfiguration", "Konfiguration abspeichern".
                   [](ScriptedPlatform& machine) { machine.Key(13).Type("K").Type("K"); },
                   [](ScriptedPlatform& machine) {
                     machine.Type(" ").Key(27);
                     Leave(machine);
                   },
                   "Die Konfigurationsdatei ist schreibgeschützt und bleibt unverändert.",
                   {"VLX.CFG", "VL.USE"},
                   [] { EXPECT_FALSE(test::PathExists("VLX.BAK")); }});
  cases.push_back({"ReadOnlyHolidayFile",
                   [] {
                     WriteStandardSetup(PlainCall());
                     ::chmod("VLXFEIER.CFG", 0444);
                   },
                   // "Feiertage", "Hinzufügen", the date and text as offered.
                   [](ScriptedPlatform& machine) { machine.Key(13).Type("F").Type("H").Key(13).Key(13); },
                   [](ScriptedPlatform& machine) {
                     machine.Type(" ");
                     Leave(machine);
                   },
                   "Die Feiertagsdatei ist schreibgeschützt und bleibt unverändert.",
                   {"VLXFEIER.CFG", "VL.USE"},
                   nullptr});

  // A pipe under the holiday file's name is no file: nothing waits on it.
  cases.push_back({"HolidayFileIsAPipe",
                   [] {
                     WriteStandardSetup(PlainCall());
                     ::unlink("VLXFEIER.CFG");
                     ::mkfifo("VLXFEIER.CFG", 0600);
                   },
                   [](ScriptedPlatform& machine) { machine.Key(13).Type("F").Type("H").Key(13).Key(13); },
                   [](ScriptedPlatform& machine) {
                     machine.Type(" ");
                     Leave(machine);
                   },
                   "Fehler: Die Feiertagsdatei ist keine normale Datei.",
                   {"VL.USE"},
                   nullptr});

  // A device (or a pipe) is no output file: it is refused when it is
  // chosen, and nothing waits on it.
  cases.push_back({"OutputFileIsADevice",
                   [] { WriteStandardSetup(PlainCall()); },
                   [](ScriptedPlatform& machine) {
                     // "Ausgabegerät", "  Datei", the name typed into the
                     // cleared field.
                     machine.Key(13).Type("A").Type("a").ExtendedKey(ext::End).Type("\\dev\\full").Key(13);
                   },
                   [](ScriptedPlatform& machine) {
                     machine.Type(" ");
                     Leave(machine);
                   },
                   "kann nicht geschrieben werden",
                   {"VL.USE"},
                   nullptr});

  return cases;
}

class HostileInputTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInputTest, RunEndsKeepsTheFilesAndTellsTheUser) {
  const HostileCase& hostile = GetParam();
  test::TempFolder folder;
  hostile.Prepare();
  std::vector<std::string> before;
  for (const std::string& name : hostile.Unchanged) before.push_back(test::ReadFile(name));

  if (!hostile.Message.empty()) {
    ScriptedPlatform machine;
    hostile.UpToMessage(machine);
    test::RunProgramUntilItWaits(machine, {});
    EXPECT_TRUE(ScreenShows(machine, hostile.Message)) << Screen(machine);
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(test::ReadFile(hostile.Unchanged[i]).size(), before[i].size()) << hostile.Unchanged[i];
    }
  }

  ScriptedPlatform machine;
  hostile.UpToMessage(machine);
  hostile.Rest(machine);
  const test::RunOutcome outcome = test::RunProgram(machine, {});
  EXPECT_FALSE(outcome.ScriptRanOut) << Screen(machine);
  EXPECT_EQ(outcome.ExitCode, 0) << Screen(machine);
  EXPECT_EQ(machine.StepsLeft(), 0u);
  for (size_t i = 0; i < before.size(); ++i) {
    const std::string after = test::ReadFile(hostile.Unchanged[i]);
    EXPECT_EQ(after.size(), before[i].size()) << hostile.Unchanged[i];
    EXPECT_TRUE(after == before[i]) << hostile.Unchanged[i] << " changed";
  }
  if (hostile.After) hostile.After();
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInputTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace vlx
