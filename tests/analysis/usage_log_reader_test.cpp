#include "domain/analysis/usage_log_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "analysis_test_helpers.h"
#include "base/cp437.h"
#include "platform/scripted_platform.h"
#include "shell/reading/progress_panel.h"
#include "shell/reading/reading_dialogs.h"
#include "support/log_lines.h"
#include "support/test_support.h"
#include "support/text_bytes.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

using test::Connect;
using test::Event;
using test::Lines;
using test::NameField;
using test::PaddedBytes;
using test::ReadFile;
using test::SplitCrLf;
using test::Stamp;
using test::T;
using test::WriteFile;

constexpr char kLogName[] = "VL.USE";
constexpr auto& kTooLarge = "Die Datei ist zu groß und wird hier abgeschnitten. (SPACE)"_cp;

// --- fixture logs -----------------------------------------------------------

// The lines here carry their text a column further right than Veltrano
// writes it, from column 20, which the reader takes as well: their stamp
// is followed by a second blank.
std::string At(std::string_view time, std::string_view date) { return Stamp(time, date) + " "; }

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::string>& operator+=(std::vector<std::string>& a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A call of one minute on 5 March 1991 (a Tuesday): Connect and End line.
std::vector<std::string> ShortCall(std::string_view name, std::string_view zone = ":1") {
  return {Connect(At("10:00:00", " 3-05-91"), NameField(name, zone)), Event(At("10:01:00", " 3-05-91"), "End session")};
}

std::string Received(std::string_view name, int sizeK, std::string_view time) {
  return Event(At("10:00:30", " 3-05-91"), "Received " + std::string(name) + " (" + std::to_string(sizeK) +
                                               "K) successful, time " + std::string(time));
}

std::string Sent(std::string_view name, int sizeK, std::string_view time) {
  return Event(At("10:00:30", " 3-05-91"),
               "Send " + std::string(name) + " (" + std::to_string(sizeK) + "K) successful, time " + std::string(time));
}

// --- one reading ------------------------------------------------------------

// A reading of VL.USE on the scripted machine, set up as the analysis cycle
// sets it up. The copy of the log is erased at the end of the reading, so a
// second name is linked to it beforehand to see what the reader wrote.
struct Reading {
  ScriptedPlatform machine;
  Ui ui{machine};
  Configuration config;
  HolidayState holidays;
  AnalysisTables tables;
  CorrectionState corrections;
  std::string scratch;
  bool keepCopy = true;  // whether `scratch` gets what the reader copied
  bool prepared = false;
  bool classic = true;  // the classic tables, whose limits most tests here show

  void Prepare(uint32_t maxMailboxes = 0) {
    PrepareTables(tables, machine.Memory(), TableSettings{classic, maxMailboxes}, true);
    DrawEmptyWorkArea(ui, true);
    prepared = true;
  }

  // How the copy of the log fails, for the tests of failures.
  enum class CopyFault { None, DiskFull, NoScratch };

  // Reads the log with its copy beside it. May throw ScriptExhausted when
  // the reading waits for a key the script does not hold.
  void Run(const std::string& log, CopyFault fault = CopyFault::None) {
    WriteFile(kLogName, log);
    RunOnTheFile(fault);
  }

  // The same with the log already on disk.
  void RunOnTheFile(CopyFault fault = CopyFault::None) {
    if (!prepared) Prepare();
    TextFileReader reader;
    ASSERT_TRUE(reader.Open(test::TextOf(kLogName)));
    UsageLogCopy copy;
    BeginUsageLogCopy(copy, test::TextOf(kLogName));
    ASSERT_EQ(copy.Writable, FileStatus::Done);
    if (fault == CopyFault::DiskFull) {
      ASSERT_TRUE(copy.Scratch.Out().Adopt(::open("/dev/full", O_WRONLY)));
    }
    if (fault == CopyFault::NoScratch) {
      copy.Scratch.Remove();
      copy.Writable = FileStatus::NoScratch;
    }
    ::unlink("scratch.seen");
    const bool linked = keepCopy && copy.Scratch.IsOpen() && ::link(copy.Scratch.Path().c_str(), "scratch.seen") == 0;
    DrawProgressPanel(ui, tables);
    ScreenReadingListener listener(ui);
    UsageLogReading reading{tables, config, holidays, reader, copy, listener};
    ReadUsageLogOnScreen(ui, reading);
    corrections = reading.Corrections;
    scratch = linked ? ReadFile("scratch.seen") : std::string();
    // A copy that replaced the log served as its journal: the journal's
    // trailer of 64 bytes stands behind the lines.
    const size_t trailer = scratch.rfind("VLXJRNL1");
    if (trailer != std::string::npos && scratch.size() - trailer == 64) scratch.resize(trailer);
    ::unlink("scratch.seen");
  }

  std::string Row(int row) const { return machine.RowText(row); }
  std::string Cells(int column, int row, size_t width) const {
    return Row(row).substr(static_cast<size_t>(column - 1), width);
  }
};

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// The calls of the CallList in log order as "name date start duration units";
// checks on the way that every call points back at its place in the list.
std::vector<std::string> CallsInOrder(const AnalysisTables& t) {
  std::vector<std::string> calls;
  for (uint16_t k = 1; k <= t.CallTotal; ++k) {
    const MailboxRecord& m = t.Mailbox(t.CallList[k].Mailbox);
    const uint8_t slot = t.CallList[k].Slot;
    EXPECT_GE(slot, 1);
    EXPECT_LE(slot, m.CallCount());
    const CallRecord& call = m.Calls[slot];
    EXPECT_EQ(call.Number, k);
    calls.push_back(test::Bytes(TrimBlanks(m.Name) + " "_cp + FormatDateLong(call.Date) + " "_cp +
                                FormatClock(call.Start) + " "_cp + FormatClock(call.Duration) + " "_cp +
                                DecimalText(call.Units)));
  }
  return calls;
}

bool SameTime(const ClockTime& a, const ClockTime& b) { return TimeToSeconds(a) == TimeToSeconds(b); }

// Compares lines one by one, naming the first that differs rather than
// printing two long logs.
void ExpectSameLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  EXPECT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << "line " << i + 1 << " is\n  " << actual[i] << "\ninstead of\n  " << expected[i];
      return;
    }
  }
}

class UsageLogReaderTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
};

// --- tables -----------------------------------------------------------------

// Two mailboxes, three receptions of which two of the same name, three
// sendings of which two of the same name to different mailboxes.
const std::vector<std::string> kTwoCalls = {
    Event(At("09:59:00", " 3-05-91"), "Begin session"),
    Event(At("10:00:00", " 3-05-91"), "Online"),
    Connect(At("10:00:05", " 3-05-91"), NameField("MAUS KA", ":1")),
    Event(At("10:01:00", " 3-05-91"), "Received TEST.ZIP (120K) successful, time 00:00:40"),
    Event(At("10:02:00", " 3-05-91"), "Received TEST.ZIP (80K) successful, time 00:00:10"),
    Event(At("10:03:00", " 3-05-91"), "Send UPLOAD.ZIP (30K) successful, time 00:00:30"),
    Event(At("10:10:05", " 3-05-91"), "Offline"),
    Event(At("10:10:10", " 3-05-91"), "End session"),
    Event(At("11:00:00", " 3-05-91"), "Online"),
    Connect(At("11:00:10", " 3-05-91"), NameField("BOX ZWEI", ":2")),
    Event(At("11:01:00", " 3-05-91"), "Send UPLOAD.ZIP (31K) successful, time 00:00:20"),
    Event(At("11:02:00", " 3-05-91"), "Sending LONGFILENAME.ZIP (5K) successful, time 00:00:05"),
    Event(At("11:05:10", " 3-05-91"), "Offline"),
    Event(At("11:05:20", " 3-05-91"), "End session"),
};

TEST_F(UsageLogReaderTest, CallsAndTransfersFillTheTables) {
  Reading r;
  r.Run(Lines(kTwoCalls));
  const AnalysisTables& t = r.tables;
  const CalendarDate day{5, 3, 1991};

  // Calls start at their Connect line; zone 1 by day costs a unit a
  // minute, zone 2 one every 18 seconds.
  EXPECT_EQ(CallsInOrder(t), (std::vector<std::string>{"MAUS KA 05.03.1991 10:00:05 00:10:00 11",
                                                       "BOX ZWEI 05.03.1991 11:00:10 00:05:00 17"}));
  ASSERT_EQ(t.MailboxesUsed, 2);
  EXPECT_EQ(t.Mailbox(1).Name, PadRight("MAUS KA"_cp, 28));
  EXPECT_EQ(t.Mailbox(1).TariffZone, 1);
  EXPECT_EQ(t.Mailbox(2).Name, PadRight("BOX ZWEI"_cp, 28));
  EXPECT_EQ(t.Mailbox(2).TariffZone, 2);
  EXPECT_TRUE(t.Mailbox(3).Name.empty());

  // Receptions are never merged.
  ASSERT_EQ(t.DownloadsUsed, 2);
  for (uint16_t n : {1, 2}) {
    EXPECT_EQ(t.Download(n).FileName, "TEST.ZIP    "_cp);
    EXPECT_EQ(t.Download(n).Mailbox, 1);
    EXPECT_TRUE(DatesEqual(t.Download(n).Date, day));
    EXPECT_EQ(t.Mailbox(1).FilesReceived[n], n);
  }
  EXPECT_EQ(t.Download(1).SizeK, 120);
  EXPECT_EQ(t.Download(2).SizeK, 80);
  EXPECT_TRUE(SameTime(t.Download(1).TransferTime, T(0, 0, 40)));
  EXPECT_TRUE(SameTime(t.Download(2).TransferTime, T(0, 0, 10)));
  EXPECT_EQ(t.Mailbox(1).FilesReceivedCount(), 2);
  EXPECT_EQ(t.Mailbox(2).FilesReceivedCount(), 0);
  EXPECT_TRUE(t.Download(3).FileName.empty());

  // Sendings of one name are merged whatever the mailbox; the size stays
  // that of the first sending. A longer word than "Send" is passed over, a
  // long name cut to 12 characters.
  ASSERT_EQ(t.UploadsUsed, 2);
  const UploadRecord& upload = t.Upload(1);
  EXPECT_EQ(upload.FileName, "UPLOAD.ZIP  "_cp);
  EXPECT_EQ(upload.SizeK, 30);
  EXPECT_EQ(upload.Sendings[1].Mailbox, 1);
  EXPECT_EQ(upload.Sendings[2].Mailbox, 2);
  EXPECT_EQ(upload.SendingCount(), 2);
  EXPECT_TRUE(SameTime(upload.Sendings[1].Time, T(0, 0, 30)));
  EXPECT_TRUE(SameTime(upload.Sendings[2].Time, T(0, 0, 20)));
  EXPECT_TRUE(DatesEqual(upload.Sendings[2].Date, day));
  EXPECT_EQ(t.Upload(2).FileName, "LONGFILENAME"_cp);
  EXPECT_EQ(t.Upload(2).SizeK, 5);
  EXPECT_EQ(t.Upload(2).Sendings[1].Mailbox, 2);
  EXPECT_TRUE(t.Upload(3).FileName.empty());
  EXPECT_EQ(t.Mailbox(1).FilesSent[1].Upload, 1);
  EXPECT_EQ(t.Mailbox(1).FilesSent[1].Sending, 1);
  EXPECT_EQ(t.Mailbox(1).FilesSentCount(), 1);
  EXPECT_EQ(t.Mailbox(2).FilesSent[1].Upload, 1);
  EXPECT_EQ(t.Mailbox(2).FilesSent[1].Sending, 2);
  EXPECT_EQ(t.Mailbox(2).FilesSent[2].Upload, 2);
  EXPECT_EQ(t.Mailbox(2).FilesSent[2].Sending, 1);

  EXPECT_EQ(t.Statistics.MaxCallsPerMailbox, 1);
  EXPECT_EQ(t.Statistics.MaxDownloadsPerMailbox, 2);
  EXPECT_EQ(t.Statistics.MaxSameUploads, 2);
  EXPECT_EQ(t.Statistics.MaxUploadsPerMailbox, 2);
  EXPECT_EQ(t.LimitHit, TableLimit::None);

  // Nothing to correct: the copy is the log, and it is gone afterwards.
  EXPECT_EQ(r.scratch, Lines(kTwoCalls));
  EXPECT_FALSE(r.corrections.OnlineTimesChanged || r.corrections.ZonesEntered);
  EXPECT_EQ(test::FolderContents(), (std::vector<std::string>{kLogName}));
  EXPECT_EQ(ReadFile(kLogName), Lines(kTwoCalls));
}

TEST_F(UsageLogReaderTest, TransfersArePricedByTheChosenMethod) {
  struct Case {
    bool realCost;
    // Receptions 1 and 2, sendings 1 (first call), 1 and 2 (second call).
    uint32_t received1, received2, sent1, sent2, sent3;
  };
  const Case cases[] = {
      // "reell": each transfer pays what its time adds to the call's sum,
      // the sum starting afresh with every call.
      {true, 1, 0, 1, 2, 0},
      // "normal": each transfer is priced as a connection of its own.
      {false, 1, 1, 1, 2, 1},
  };
  for (const Case& c : cases) {
    Reading r;
    r.config.RealCostMethod = c.realCost;
    r.Run(Lines(kTwoCalls));
    const AnalysisTables& t = r.tables;
    EXPECT_EQ(t.Download(1).Units, c.received1) << c.realCost;
    EXPECT_EQ(t.Download(2).Units, c.received2) << c.realCost;
    EXPECT_EQ(t.Upload(1).Sendings[1].Units, c.sent1) << c.realCost;
    EXPECT_EQ(t.Upload(1).Sendings[2].Units, c.sent2) << c.realCost;
    EXPECT_EQ(t.Upload(2).Sendings[1].Units, c.sent3) << c.realCost;
    // The call itself is priced apart from its transfers.
    EXPECT_EQ(t.Mailbox(1).Calls[1].Units, 11u) << c.realCost;
  }
}

// --- the state of a call ----------------------------------------------------

TEST_F(UsageLogReaderTest, WhenACallIsRecorded) {
  const std::string d = " 3-05-91";
  struct Case {
    const char* what;
    std::vector<std::string> log;
    std::vector<std::string> calls;
    uint16_t downloads;
  };
  const Case cases[] = {
      {"a following Online line overwrites the start of an open call",
       {Event(At("10:00:00", d), "Online"), Connect(At("10:00:05", d), NameField("A", ":1")),
        Event(At("11:00:00", d), "Online"), Event(At("11:05:00", d), "Offline"),
        Event(At("11:05:10", d), "End session")},
       {"A 05.03.1991 11:00:00 00:05:00 6"},
       0},
      {"a following Connect line replaces the open call",
       {Event(At("10:00:00", d), "Online"), Connect(At("10:00:05", d), NameField("A", ":1")),
        Connect(At("10:30:00", d), NameField("B", ":1")), Event(At("10:40:00", d), "Offline"),
        Event(At("10:40:10", d), "End session")},
       {"B 05.03.1991 10:30:00 00:10:00 11"},
       0},
      {"a call without a Connect line is never recorded",
       {Event(At("10:00:00", d), "Online"), Event(At("10:10:00", d), "Offline"),
        Event(At("10:10:05", d), "End session")},
       {},
       0},
      {"an End line without an Offline line ends the call",
       {Event(At("10:00:00", d), "Online"), Connect(At("10:00:05", d), NameField("A", ":1")),
        Event(At("10:20:05", d), "End session")},
       {"A 05.03.1991 10:00:05 00:20:00 21"},
       0},
      {"a Begin line ends the call like an End line",
       {Connect(At("10:00:05", d), NameField("A", ":1")), Event(At("10:02:05", d), "Offline"),
        Event(At("10:05:00", d), "Begin session"), Event(At("10:06:00", d), "End session")},
       {"A 05.03.1991 10:00:05 00:02:00 3"},
       0},
      {"the next Online line records a complete call; the last one at the end of the log",
       {Event(At("10:00:00", d), "Online"), Connect(At("10:00:05", d), NameField("A", ":1")),
        Event(At("10:01:05", d), "Offline"), Event(At("12:00:00", d), "Online"),
        Connect(At("12:00:05", d), NameField("B", ":1")), Event(At("12:02:05", d), "Offline")},
       {"A 05.03.1991 10:00:05 00:01:00 2", "B 05.03.1991 12:00:05 00:02:00 3"},
       0},
      {"a call left open at the end of the log is not recorded",
       {Connect(At("10:00:05", d), NameField("A", ":1")),
        Event(At("10:01:05", d), "Received X.ZIP (1K) successful, time 00:00:01")},
       {},
       1},
      {"a Receive line whose file name holds End also ends the call",
       {Event(At("10:00:00", d), "Online"), Connect(At("10:00:05", d), NameField("A", ":1")),
        Event(At("10:03:05", d), "Received EndList.zip (5K) successful, time 00:00:30"),
        Event(At("10:05:05", d), "Offline"), Event(At("10:05:10", d), "End session")},
       {"A 05.03.1991 10:00:05 00:03:00 4"},
       1},
      {"transfers before the Connect line and after the Offline line are ignored",
       {Event(At("10:00:00", d), "Online"),
        Event(At("10:00:01", d), "Received EARLY.ZIP (5K) successful, time 00:00:30"),
        Connect(At("10:00:05", d), NameField("A", ":1")),
        Event(At("10:00:20", d), "Received IN.ZIP (5K) successful, time 00:00:30"), Event(At("10:01:05", d), "Offline"),
        Event(At("10:01:06", d), "Received LATE.ZIP (5K) successful, time 00:00:30"),
        Event(At("10:01:07", d), "Send LATE.ZIP (5K) successful, time 00:00:30"),
        Event(At("10:01:10", d), "End session")},
       {"A 05.03.1991 10:00:05 00:01:00 2"},
       1},
      {"a call over midnight keeps the date of its start",
       {Connect(At("23:59:30", d), NameField("A", ":1")), Event(At("00:00:30", " 3-06-91"), "Offline"),
        Event(At("00:00:40", " 3-06-91"), "End session")},
       {"A 05.03.1991 23:59:30 00:01:00 1"},
       0},
      {"names are compared exactly, letter case included",
       {Connect(At("10:00:00", d), NameField("MAUS", ":1")), Event(At("10:01:00", d), "End"),
        Connect(At("10:02:00", d), NameField("maus", ":1")), Event(At("10:03:00", d), "End"),
        Connect(At("10:04:00", d), NameField("MAUS", ":1")), Event(At("10:05:00", d), "End")},
       {"MAUS 05.03.1991 10:00:00 00:01:00 2", "maus 05.03.1991 10:02:00 00:01:00 2",
        "MAUS 05.03.1991 10:04:00 00:01:00 2"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reading r;
    r.Run(Lines(c.log));
    EXPECT_EQ(CallsInOrder(r.tables), c.calls);
    EXPECT_EQ(r.tables.DownloadsUsed, c.downloads);
    if (c.downloads == 1) {
      EXPECT_EQ(r.tables.Download(1).Mailbox, 1);
    }
    EXPECT_EQ(r.scratch, Lines(c.log));
  }
}

TEST_F(UsageLogReaderTest, UnitsBeyondSixteenBitsAreKeptWhole) {
  Reading r;
  r.config.DayInterval[1] = 0.1;
  r.config.RealCostMethod = false;
  r.Run(Lines({Connect(At("10:00:00", " 3-05-91"), NameField("MAUS", ":1")),
               Event(At("10:30:00", " 3-05-91"), "Received BIG.ZIP (9999K) successful, time 02:00:00"),
               Event(At("12:00:00", " 3-05-91"), "End session")}));
  EXPECT_EQ(r.tables.Mailbox(1).Calls[1].Units, 72001u);
  EXPECT_EQ(r.tables.Download(1).Units, 72001u);
  EXPECT_EQ(r.tables.Download(1).SizeK, 9999);
}

TEST_F(UsageLogReaderTest, AReplacedCallLeavesItsMailboxWithoutCalls) {
  Reading r;
  r.Run(Lines({Connect(At("10:00:05", " 3-05-91"), NameField("A", ":1")),
               Connect(At("10:30:00", " 3-05-91"), NameField("B", ":2")),
               Event(At("10:40:00", " 3-05-91"), "End session")}));
  ASSERT_EQ(r.tables.MailboxesUsed, 2);
  EXPECT_EQ(r.tables.Mailbox(1).CallCount(), 0);
  EXPECT_EQ(r.tables.Mailbox(2).CallCount(), 1);
  EXPECT_EQ(r.tables.CallList[1].Mailbox, 2);
  // Priced in zone 2, the zone of the call that was recorded.
  EXPECT_EQ(r.tables.Mailbox(2).Calls[1].Units, 10 * 60 / 18 + 1u);
}

TEST_F(UsageLogReaderTest, EveryCallKeepsTheZoneAndTariffItWasPricedAt) {
  // Ten minutes from the given start: 5 March 1991 is a Tuesday, 9 March a
  // Saturday.
  struct Case {
    const char* what;
    const char* date;
    const char* start;
    const char* zone;
    bool holiday;  // 5 March 1991 is in the holiday list
    uint8_t pricedZone;
    TariffKind tariff;
    uint32_t units;
  };
  const Case cases[] = {
      {"a working day inside the day window", " 3-05-91", "10:00:00", ":2", false, 2, TariffKind::Day, 34},
      {"a working day after the day window", " 3-05-91", "20:00:00", ":1", false, 1, TariffKind::Night, 6},
      {"a Saturday by day", " 3-09-91", "10:00:00", ":1", false, 1, TariffKind::WeekendOrHoliday, 6},
      {"a holiday by day", " 3-05-91", "10:00:00", ":1", true, 1, TariffKind::WeekendOrHoliday, 6},
      {"a free zone keeps its tariff", " 3-05-91", "10:00:00", ":9", false, 9, TariffKind::Day, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reading r;
    if (c.holiday) r.holidays.HolidayList.Add({{5, 3, 1991}, ""_cp});
    std::string end = c.start;
    end[3] = '1';  // ten minutes on
    r.Run(Lines({Connect(At(c.start, c.date), NameField("MAUS", c.zone)), Event(At(end, c.date), "End session")}));
    ASSERT_EQ(r.tables.CallTotal, 1);
    const CallRecord& call = r.tables.Call(1);
    EXPECT_EQ(call.TariffZone, c.pricedZone);
    EXPECT_EQ(call.Tariff, c.tariff);
    EXPECT_EQ(call.Units, c.units);
  }
}

TEST_F(UsageLogReaderTest, ACallWithoutZoneKeepsTheZoneOfItsMailbox) {
  Reading r;
  // Zone 3 for the mailbox; neither the log nor the phone directory is
  // rewritten.
  r.machine.Type("3").Key(kKeyEnter).Type("n").Type("n");
  r.Run(Lines(ShortCall("MAUS", "") + ShortCall("MAUS", "")));
  EXPECT_EQ(r.machine.StepsLeft(), 0u);
  ASSERT_EQ(r.tables.MailboxesUsed, 1);
  ASSERT_EQ(r.tables.Mailbox(1).CallCount(), 2);
  for (uint16_t slot : {1, 2}) {
    SCOPED_TRACE(slot);
    const CallRecord& call = r.tables.Mailbox(1).Calls[slot];
    EXPECT_EQ(call.TariffZone, 3);
    EXPECT_EQ(call.Tariff, TariffKind::Day);
    EXPECT_EQ(call.Units, 60 / 15 + 1u);  // zone 3 by day: a unit every 15 seconds
  }
}

TEST_F(UsageLogReaderTest, EveryTableCountsWhatItHoldsAfreshForEachReading) {
  // Mailboxes, uploads, downloads and calls in use; calls of the first
  // mailbox, sendings of the first file, files sent to the second mailbox,
  // files received from the first.
  const auto countsOf = [](const AnalysisTables& t) {
    return std::vector<EntryNumber>{t.MailboxesUsed,
                                    t.UploadsUsed,
                                    t.DownloadsUsed,
                                    t.CallTotal,
                                    t.Mailbox(1).CallCount(),
                                    t.Upload(1).SendingCount(),
                                    t.Mailbox(2).FilesSentCount(),
                                    t.Mailbox(1).FilesReceivedCount()};
  };
  Reading r;
  r.Run(Lines(kTwoCalls));
  EXPECT_EQ(countsOf(r.tables), (std::vector<EntryNumber>{2, 2, 2, 2, 1, 2, 2, 2}));

  // The next cycle empties the tables; a smaller log leaves nothing of the
  // first one behind.
  PrepareTables(r.tables, r.machine.Memory(), TableSettings{true, 0}, false);
  EXPECT_EQ(countsOf(r.tables), (std::vector<EntryNumber>{0, 0, 0, 0, 0, 0, 0, 0}));
  r.Run(Lines({Connect(At("10:00:00", " 3-05-91"), NameField("NEU", ":1")), Received("NEU.ZIP", 3, "00:00:05"),
               Event(At("10:01:00", " 3-05-91"), "End session")}));
  EXPECT_EQ(countsOf(r.tables), (std::vector<EntryNumber>{1, 0, 1, 1, 1, 0, 0, 1}));
  EXPECT_EQ(r.tables.Mailbox(1).Name, PadRight("NEU"_cp, 28));
  EXPECT_TRUE(r.tables.Mailbox(2).Name.empty());
}

// --- the evaluation period --------------------------------------------------

TEST_F(UsageLogReaderTest, OnlyLinesInThePeriodAreRead) {
  struct Case {
    const char* what;
    CalendarDate begin, end;
    uint16_t yearWindow;  // first year
    const char* date;
    bool read;
  };
  const Case cases[] = {
      {"on the first day", {10, 3, 1991}, {20, 3, 1991}, 1900, " 3-10-91", true},
      {"on the last day", {10, 3, 1991}, {20, 3, 1991}, 1900, " 3-20-91", true},
      {"the day before", {10, 3, 1991}, {20, 3, 1991}, 1900, " 3-09-91", false},
      {"the day after", {10, 3, 1991}, {20, 3, 1991}, 1900, " 3-21-91", false},
      {"beginning after the end", {20, 3, 1991}, {10, 3, 1991}, 1900, " 3-15-91", false},
      {"a month without a leading blank", {1, 1, 1991}, {31, 12, 1991}, 1900, "12-31-91", true},
      {"the window of a century", {1, 1, 2001}, {31, 12, 2001}, 2000, " 3-15-01", true},
      {"the window of a century, out of the period", {1, 1, 1901}, {31, 12, 1999}, 2000, " 3-15-91", false},
      {"no date before the century's first day", {1, 1, 1900}, {31, 12, 1999}, 1900, "xx-yy-zz", false},
      {"no date with the period opening long before", {1, 1, 1800}, {31, 12, 1999}, 1900, "xx-yy-zz", true},
      // The default window 1950-2049 reads both sides of the turn of 2000.
      {"00 in the default window", {1, 12, 1999}, {31, 1, 2000}, 1950, " 1-02-00", true},
      {"99 in the default window", {1, 12, 1999}, {31, 1, 2000}, 1950, "12-31-99", true},
      {"49 is 2049", {1, 1, 2049}, {31, 12, 2049}, 1950, " 6-01-49", true},
      {"50 is 1950, not 2050", {1, 1, 2050}, {31, 12, 2050}, 1950, " 6-01-50", false},
      {"no date stays before the window's century", {1, 1, 1900}, {31, 12, 2049}, 1950, "xx-yy-zz", false},
      {"a shifted window", {1, 1, 2060}, {31, 12, 2060}, 1980, " 6-01-60", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reading r;
    r.config.PeriodBegin = c.begin;
    r.config.PeriodEnd = c.end;
    r.config.YearWindowBegin = c.yearWindow;
    const std::vector<std::string> log = {
        Event(At("10:00:00", c.date), "Online"), Connect(At("10:00:05", c.date), NameField("MAUS", ":1")),
        Event(At("10:01:00", c.date), "Received A.ZIP (3K) successful, time 00:00:05"),
        Event(At("10:01:05", c.date), "Offline"), Event(At("10:01:10", c.date), "End session")};
    r.Run(Lines(log));
    EXPECT_EQ(r.tables.CallTotal, c.read ? 1 : 0);
    EXPECT_EQ(r.tables.MailboxesUsed, c.read ? 1 : 0);
    EXPECT_EQ(r.tables.DownloadsUsed, c.read ? 1 : 0);
    // Lines outside the period are copied as they are.
    EXPECT_EQ(r.scratch, Lines(log));
    // ... and leave the panel's counters unwritten.
    EXPECT_EQ(r.Cells(50, 7, 7), c.read ? "      1" : "       ");
    EXPECT_EQ(r.Cells(50, 18, 17), c.read ? std::string("10:01:10 ") + c.date : std::string(17, ' '));
  }
}

TEST_F(UsageLogReaderTest, TheDefaultSettingsReadALogAcrossTheTurnOf2000) {
  // Configuration{} is what JH=19 without further keys gives.
  Reading r;
  r.Run(
      Lines({Event(At("23:00:00", "12-31-99"), "Online"), Connect(At("23:00:05", "12-31-99"), NameField("MAUS", ":1")),
             Event(At("23:10:05", "12-31-99"), "Offline"), Event(At("23:10:10", "12-31-99"), "End session"),
             Event(At("10:00:00", " 1-03-00"), "Online"), Connect(At("10:00:05", " 1-03-00"), NameField("MAUS", ":1")),
             Event(At("10:05:05", " 1-03-00"), "Offline"), Event(At("10:05:10", " 1-03-00"), "End session")}));
  const std::vector<std::string> calls = CallsInOrder(r.tables);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[0].find("31.12.1999"), std::string::npos) << calls[0];
  EXPECT_NE(calls[1].find("03.01.2000"), std::string::npos) << calls[1];
}

TEST_F(UsageLogReaderTest, LinesOutsideThePeriodTakeNoPartInACall) {
  // A call whose lines straddle the period's first day: the Online line
  // before it is not read, so the call starts at its Connect line.
  Reading r;
  r.config.PeriodBegin = {10, 3, 1991};
  r.config.PeriodEnd = {10, 3, 1991};
  r.Run(
      Lines({Event(At("23:59:00", " 3-09-91"), "Online"), Connect(At("00:00:10", " 3-10-91"), NameField("MAUS", ":1")),
             Event(At("00:01:10", " 3-10-91"), "Offline"), Event(At("00:01:20", " 3-10-91"), "End"),
             Connect(At("23:59:00", " 3-10-91"), NameField("MAUS", ":1")), Event(At("00:00:30", " 3-11-91"), "Offline"),
             Event(At("00:00:40", " 3-11-91"), "End session")}));
  // The second call is never closed inside the period, and stays open.
  EXPECT_EQ(CallsInOrder(r.tables), (std::vector<std::string>{"MAUS 10.03.1991 00:00:10 00:01:00 1"}));
}

TEST_F(UsageLogReaderTest, TheTablesKeepThePeriodAndTheLatestDateOfTheLog) {
  // The period is March 1991; every line is an Online line of that date.
  struct Case {
    const char* what;
    std::vector<std::string> dates;
    CalendarDate latest;
  };
  const Case cases[] = {
      {"a line after the period", {" 3-05-91", " 4-02-91", " 3-06-91"}, {2, 4, 1991}},
      {"a line before the period after a later one", {" 3-20-91", " 2-01-91"}, {20, 3, 1991}},
      {"dates that are no calendar dates", {" 3-05-91", " 4-31-91", "13-01-91", " 0-00-99", "xx-yy-zz"}, {5, 3, 1991}},
      {"no date at all", {"xx-yy-zz", "        "}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reading r;
    r.config.PeriodBegin = {1, 3, 1991};
    r.config.PeriodEnd = {31, 3, 1991};
    std::vector<std::string> log;
    for (const std::string& date : c.dates) log.push_back(Event(At("10:00:00", date), "Online"));
    r.Run(Lines(log));
    r.config.PeriodBegin = {1, 1, 1950};  // changed after the reading
    EXPECT_TRUE(DatesEqual(r.tables.LatestLogDate, c.latest)) << FormatDateLong(r.tables.LatestLogDate);
    EXPECT_TRUE(DatesEqual(r.tables.PeriodBegin, CalendarDate{1, 3, 1991}));
    EXPECT_TRUE(DatesEqual(r.tables.PeriodEnd, CalendarDate{31, 3, 1991}));
  }
}

TEST_F(UsageLogReaderTest, CallsOutsideThePeriodAndLinesNotUnderstoodAreCounted) {
  // The period is March 1991; a call of the day before it, of its first
  // day, and lines that are not what the log holds.
  const std::string in = " 3-01-91";
  const std::string out = " 2-28-91";
  const auto call = [](const std::string& date) {
    return std::vector<std::string>{Event(At("10:00:00", date), "Online"),
                                    Connect(At("10:00:05", date), NameField("MAUS", ":1")),
                                    Event(At("10:01:00", date), "Receive A.ZIP (3K) Zmodem success, time 00:00:05"),
                                    Event(At("10:02:05", date), "Offline"), Event(At("10:02:10", date), "End session")};
  };
  struct Case {
    const char* what;
    std::vector<std::string> log;
    uint32_t outside;
    uint32_t notUnderstood;
    uint16_t read;  // calls in the tables
  };
  const Case cases[] = {
      {"a call in the period", call(in), 0, 0, 1},
      {"a call outside, counted once for its Online and Connect lines", call(out), 1, 0, 0},
      {"two calls outside, one inside", call(out) + call(" 4-01-91") + call(in), 2, 0, 1},
      {"a Connect line without an Online line", {Connect(At("10:00:05", out), NameField("MAUS", ":1"))}, 1, 0, 0},
      {"an Online line alone opens no call", {Event(At("10:00:00", out), "Online")}, 0, 0, 0},
      {"Online before the period, Connect in it: the call is read",
       {Event(At("23:59:50", out), "Online"), Connect(At("00:00:05", in), NameField("MAUS", ":1")),
        Event(At("00:01:00", in), "End")},
       0,
       0,
       1},
      {"Online in the period, Connect after it: the call is left out",
       {Event(At("23:59:50", " 3-31-91"), "Online"), Connect(At("00:00:05", " 4-01-91"), NameField("MAUS", ":1")),
        Event(At("00:01:00", " 4-01-91"), "End")},
       1,
       0,
       0},
      {"garbage", {"Hallo Welt, das ist kein Protokoll"}, 0, 1, 0},
      {"empty lines and lines of blanks say nothing", {"", "   ", "\t", "\x1a"}, 0, 0, 0},
      {"an impossible date", {Event(At("10:00:00", " 2-30-91"), "Online")}, 0, 1, 0},
      {"an impossible month", {Event(At("10:00:00", "13-01-91"), "Online")}, 0, 1, 0},
      {"an impossible time", {Event(At("24:00:00", in), "Online")}, 0, 1, 0},
      {"a time that is no number", {Event(At("10:00:0x", in), "Offline")}, 0, 1, 0},
      {"a year that is no number", {Event(At("10:00:00", " 3-01-9x"), "Online")}, 0, 1, 0},
      {"a line that ends in the year", {"10:00:00  3-01-9"}, 0, 1, 0},
      {"a Connect line without a date is no call outside the period",
       {Event(At("10:00:00", "xx-yy-zz"), "Connect") + std::string(40, 'Z')},
       0,
       1,
       0},
      {"a line not understood inside a call",
       {Event(At("10:00:00", in), "Online"), Connect(At("10:00:05", in), NameField("MAUS", ":1")),
        "*** Carrier lost ***", Event(At("10:02:10", in), "End session")},
       0,
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reading r;
    r.config.PeriodBegin = {1, 3, 1991};
    r.config.PeriodEnd = {31, 3, 1991};
    r.Run(Lines(c.log));
    EXPECT_EQ(r.tables.CallsOutsidePeriod, c.outside);
    EXPECT_EQ(r.tables.LinesNotUnderstood, c.notUnderstood);
    EXPECT_EQ(r.tables.CallTotal, c.read);
    // Counted or not, every line is copied as it was.
    EXPECT_EQ(r.scratch, Lines(c.log));
  }
}

TEST_F(UsageLogReaderTest, TheCountsOfWhatWasPassedOverAreThoseOfTheLatestReading) {
  Reading r;
  r.config.PeriodBegin = {1, 3, 1991};
  r.config.PeriodEnd = {31, 3, 1991};
  r.Run(Lines(std::vector<std::string>{"kein Datum"} + ShortCall("MAUS") +
              std::vector<std::string>{Connect(At("10:00:00", " 4-05-91"), NameField("MAUS", ":1"))}));
  EXPECT_EQ(r.tables.CallsOutsidePeriod, 1u);
  EXPECT_EQ(r.tables.LinesNotUnderstood, 1u);
  // The next cycle empties the tables, and a clean log leaves nothing.
  PrepareTables(r.tables, r.machine.Memory(), TableSettings{true, 0}, false);
  EXPECT_EQ(r.tables.CallsOutsidePeriod, 0u);
  EXPECT_EQ(r.tables.LinesNotUnderstood, 0u);
  r.tables.CallsOutsidePeriod = 7;  // as left by a reading without the emptying
  r.tables.LinesNotUnderstood = 7;
  r.Run(Lines(ShortCall("MAUS")));
  EXPECT_EQ(r.tables.CallsOutsidePeriod, 0u);
  EXPECT_EQ(r.tables.LinesNotUnderstood, 0u);
  EXPECT_EQ(r.tables.CallTotal, 1);
}

// --- zones from Connect lines -----------------------------------------------

TEST_F(UsageLogReaderTest, ZoneInTheNameField) {
  struct Case {
    TextView separator;
    std::string field;  // columns 31 to 60
    std::string name;
    uint8_t zone;
    bool asked;
  };
  const Case cases[] = {
      {":"_cp, PaddedBytes("MAUS KA", 28) + ":3", PaddedBytes("MAUS KA", 28), 3, false},
      {":"_cp, PaddedBytes("MAUS:5 KA", 30), PaddedBytes("MAUS KA", 28), 5, false},
      {":"_cp, PaddedBytes(":9", 30), std::string(28, ' '), 9, false},
      {"#"_cp, PaddedBytes("BOX", 28) + "#2", PaddedBytes("BOX", 28), 2, false},
      // The first separator decides.
      {":"_cp, PaddedBytes("A:B", 28) + ":3", PaddedBytes("A:B", 28) + ":3", 0, true},
      {":"_cp, PaddedBytes("MAUS KA", 29) + ":", PaddedBytes("MAUS KA", 29) + ":", 0, true},
      {":"_cp, PaddedBytes("MAUS KA", 28) + ": ", PaddedBytes("MAUS KA", 28) + ": ", 0, true},
      {"#"_cp, PaddedBytes("MAUS KA", 28) + ":3", PaddedBytes("MAUS KA", 28) + ":3", 0, true},
      {":"_cp, std::string(30, ' '), std::string(30, ' '), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Reading r;
    r.config.ZoneSeparator = c.separator;
    if (c.asked) {
      r.machine.Key(kKeyEnter);       // zone 0
      r.machine.Type("n").Type("n");  // no write-back, no phone directory
    }
    const std::string connect = Connect(At("10:00:00", " 3-05-91"), c.field);
    ASSERT_NO_THROW(r.Run(Lines({connect, Event(At("10:01:00", " 3-05-91"), "End")})));
    EXPECT_EQ(r.machine.StepsLeft(), 0u);
    EXPECT_EQ(r.tables.Mailbox(1).Name, test::TextOf(c.name));
    EXPECT_EQ(r.tables.Mailbox(1).TariffZone, c.zone);
    EXPECT_EQ(r.corrections.ZonesEntered, c.asked);
    // The panel shows the name without its zone.
    EXPECT_EQ(r.Cells(18, 19, c.name.size()), c.name);
  }
}

TEST_F(UsageLogReaderTest, ZonesAreAskedOnceAndWrittenIntoConnectLines) {
  const std::string d = " 3-05-91";
  const std::vector<std::string> log = {
      Event(At("10:00:00", d), "Online"),
      Connect(At("10:00:05", d), NameField("NEUE BOX")) + " 2400 Baud",
      Event(At("10:01:05", d), "Offline"),
      Event(At("10:01:10", d), "End session"),
      Connect(At("11:00:00", d), NameField("NEUE BOX")),
      Event(At("11:01:00", d), "End session"),
      // The same name with a zone is another mailbox (28 characters).
      Connect(At("12:00:00", d), NameField("NEUE BOX", ":7")) + " 2400 Baud",
      Event(At("12:01:00", d), "End session"),
      // A known mailbox: the zone of the line wins.
      Connect(At("13:00:00", d), NameField("NEUE BOX", ":8")),
      Event(At("13:01:00", d), "End session"),
      Event(At("13:01:05", d), "Offline"),
  };
  Reading r;
  r.machine.Type("4").Key(kKeyEnter);  // the zone of NEUE BOX, asked once
  r.machine.Type("j");                 // rewrite the log
  r.machine.Type("n");                 // leave the phone directory
  r.Run(Lines(log));
  EXPECT_EQ(r.machine.StepsLeft(), 0u);

  const AnalysisTables& t = r.tables;
  ASSERT_EQ(t.MailboxesUsed, 2);
  EXPECT_EQ(t.Mailbox(1).Name, PadRight("NEUE BOX"_cp, 30));
  EXPECT_EQ(t.Mailbox(1).TariffZone, 4);
  EXPECT_EQ(t.Mailbox(2).Name, PadRight("NEUE BOX"_cp, 28));
  EXPECT_EQ(t.Mailbox(2).TariffZone, 8);
  // Each call priced in its zone: a minute by day costs 60/18, 60/10.667
  // and 60/4.42 units, plus one.
  EXPECT_EQ(CallsInOrder(t),
            (std::vector<std::string>{
                "NEUE BOX 05.03.1991 10:00:05 00:01:00 4", "NEUE BOX 05.03.1991 11:00:00 00:01:00 4",
                "NEUE BOX 05.03.1991 12:00:00 00:01:00 6", "NEUE BOX 05.03.1991 13:00:00 00:01:00 14"}));

  // Connect lines without a zone get the separator in column 59 and the
  // digit in column 60, and end there; every other line stays as it was.
  std::vector<std::string> expected = log;
  expected[1] = Connect(At("10:00:05", d), NameField("NEUE BOX", ":4"));
  expected[4] = Connect(At("11:00:00", d), NameField("NEUE BOX", ":4"));
  EXPECT_EQ(r.scratch, Lines(expected));
  EXPECT_EQ(ReadFile(kLogName), Lines(expected));
  EXPECT_EQ(expected[1].size(), 60u);
  EXPECT_EQ(expected[1].substr(58), ":4");
  EXPECT_EQ(test::FolderContents(), (std::vector<std::string>{kLogName}));

  // Read again, the rewritten log asks nothing and gives the same tables.
  Reading again;
  ASSERT_NO_THROW(again.Run(ReadFile(kLogName)));
  EXPECT_EQ(CallsInOrder(again.tables), CallsInOrder(t));
  EXPECT_FALSE(again.corrections.ZonesEntered);
}

// Memory is measured in the plain build: the sanitizers' shadow memory
// would hide what the program takes.
#if defined(__SANITIZE_ADDRESS__)
#define VLX_MEASURES_MEMORY 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VLX_MEASURES_MEMORY 0
#endif
#endif
#ifndef VLX_MEASURES_MEMORY
#define VLX_MEASURES_MEMORY 1
#endif

// A field of /proc/self/status in KiB (VmRSS, or VmHWM, the peak since the
// last reset through clear_refs).
[[maybe_unused]] int64_t StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::strlen(field)));
  }
  return -1;
}

// Memory never grows with the length of a line: a line of 64 MB is
// analysed by its first characters and copied in pieces, through the
// reading and the write-back alike.
TEST_F(UsageLogReaderTest, ALongLineIsCopiedWithoutGrowingMemory) {
#if !VLX_MEASURES_MEMORY
  GTEST_SKIP() << "memory is measured in the plain build";
#else
  const std::string longLine = Received("BIG.ZIP", 5, "00:00:10") + std::string(64 << 20, 'y');
  const std::vector<std::string> log = {ShortCall("MAUS", "")[0], longLine, ShortCall("MAUS", "")[1]};
  WriteFile(kLogName, Lines(log));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool ok = false;
    {
      Reading r;
      r.keepCopy = false;
      r.machine.Type("3").Key(kKeyEnter).Type("j").Type("n");
      r.Prepare();
      std::ofstream("/proc/self/clear_refs") << "5";
      const int64_t before = StatusKiB("VmRSS:");
      r.RunOnTheFile();
      const int64_t peak = StatusKiB("VmHWM:");
      std::fprintf(stderr, "memory grew by %lld KiB\n", static_cast<long long>(peak - before));
      ok = before > 0 && peak - before < int64_t{16} * 1024 && r.tables.DownloadsUsed == 1;
    }
    std::_Exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "peak memory grew with the line";
  // The Connect line got its zone, the long line stayed whole.
  EXPECT_TRUE(ReadFile(kLogName) == Lines({ShortCall("MAUS", ":3")[0], longLine, ShortCall("MAUS", ":3")[1]}));
#endif
}

TEST_F(UsageLogReaderTest, TheZoneSeparatorOfTheConfigurationIsWritten) {
  Reading r;
  r.config.ZoneSeparator = "#"_cp;
  r.machine.Type("6").Key(kKeyEnter).Type("j").Type("n");
  r.Run(Lines(ShortCall("MAUS", "")));
  EXPECT_EQ(ReadFile(kLogName), Lines(ShortCall("MAUS", "#6")));
  EXPECT_EQ(r.tables.Mailbox(1).TariffZone, 6);
}

TEST_F(UsageLogReaderTest, OnlineTimeCorrectionsGoIntoTheCopyBeforeTheClosingLine) {
  const std::string d = " 3-05-91";
  const std::vector<std::string> log = {
      Event(At("10:00:00", d), "Online"),           Connect(At("10:00:05", d), NameField("MAUS", ":1")),
      Event(At("13:00:05", d), "Offline"),          Event(At("13:00:10", d), "End session"),
      Event(At("22:00:00", d), "Online"),           Connect(At("22:00:00", d), NameField("MAUS", ":1")),
      Event(At("01:00:00", " 3-06-91"), "Offline"),
  };
  Reading r;
  r.machine.Type("  1").Key(kKeyEnter).Type("j");  // first call: 1:00:00, into the log
  r.machine.Type("  2").Key(kKeyEnter).Type("j");  // last call: 2:00:00, into the log
  r.machine.Type("j");                             // rewrite the log
  r.Run(Lines(log));
  EXPECT_EQ(r.machine.StepsLeft(), 0u);
  EXPECT_EQ(CallsInOrder(r.tables),
            (std::vector<std::string>{"MAUS 05.03.1991 10:00:05 01:00:00 61", "MAUS 05.03.1991 22:00:00 02:00:00 61"}));
  std::vector<std::string> expected = log;
  expected.insert(expected.begin() + 3, {Event(At("11:00:05", d), "Offline"), Event(At("11:00:05", d), "End session")});
  expected.push_back(Event(At("00:00:00", " 3-06-91"), "Offline"));
  expected.push_back(Event(At("00:00:00", " 3-06-91"), "End session"));
  EXPECT_EQ(SplitCrLf(ReadFile(kLogName)), expected);

  // The corrected log reads with the corrected times and asks nothing.
  Reading again;
  ASSERT_NO_THROW(again.Run(ReadFile(kLogName)));
  EXPECT_EQ(CallsInOrder(again.tables), CallsInOrder(r.tables));
}

// --- limits -----------------------------------------------------------------

struct LimitCase {
  const char* what;
  bool smallTables;  // two mailbox and three upload records
  bool asksZone;     // the zone of the first mailbox is asked
  std::function<std::vector<std::string>()> log;
  size_t linesRead;  // up to and including the line at the limit
  std::function<void(const AnalysisTables&)> check;
};

std::vector<std::string> CallsToMailboxes(int mailboxes, int callsEach) {
  std::vector<std::string> log;
  for (int m = 1; m <= mailboxes; ++m) {
    for (int i = 0; i < callsEach; ++i) log += ShortCall("BOX " + std::to_string(m));
  }
  return log;
}

// One call of the mailbox with the transfer lines in it, ended by End.
std::vector<std::string> CallWith(std::string_view name, const std::vector<std::string>& transfers) {
  std::vector<std::string> log = {Connect(At("10:00:00", " 3-05-91"), NameField(name, ":1"))};
  log += transfers;
  log.push_back(Event(At("10:01:00", " 3-05-91"), "End session"));
  return log;
}

std::vector<std::string> Receptions(int count) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back(Received("F" + std::to_string(i) + ".ZIP", 1, "00:00:01"));
  return lines;
}

std::vector<std::string> DistinctSendings(int count) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back(Sent("U" + std::to_string(i) + ".ZIP", 1, "00:00:01"));
  return lines;
}

const std::vector<LimitCase>& LimitCases() {
  static const std::vector<LimitCase> cases = {
      {"the 101st mailbox", false, true,
       [] {
         // The first mailbox has no zone: the zone asked for must not be
         // offered for writing back after the stop.
         std::vector<std::string> log = ShortCall("BOX 1", "");
         for (int m = 2; m <= 101; ++m) log += ShortCall("BOX " + std::to_string(m));
         return log + ShortCall("BOX 1");
       },
       201,
       [](const AnalysisTables& t) {
         EXPECT_EQ(t.MailboxesUsed, 100);
         EXPECT_EQ(t.CallTotal, 100);
         EXPECT_EQ(t.Mailbox(100).Name, PadRight("BOX 100"_cp, 28));
       }},
      {"the 4th distinct file sent with 3 upload records", true, false,
       [] { return CallWith("BOX", DistinctSendings(5)); }, 5,
       [](const AnalysisTables& t) {
         EXPECT_EQ(t.UploadsUsed, 3);
         EXPECT_EQ(t.Statistics.MaxUploadsPerMailbox, 3);
         EXPECT_EQ(t.CallTotal, 0);
       }},
      {"the 1501st file received", false, false,
       [] {
         std::vector<std::string> log;
         for (int m = 1; m <= 7; ++m) log += CallWith("BOX " + std::to_string(m), Receptions(200));
         return log + CallWith("BOX 8", Receptions(110));
       },
       7 * 202 + 1 + 101,
       [](const AnalysisTables& t) {
         EXPECT_EQ(t.DownloadsUsed, 1500);
         EXPECT_EQ(t.Statistics.MaxDownloadsPerMailbox, 200);
         EXPECT_EQ(t.Mailbox(8).FilesReceived[100], 1500);
         EXPECT_EQ(t.Mailbox(8).FilesReceivedCount(), 100);
         EXPECT_EQ(t.CallTotal, 7);
       }},
      {"the 201st call of a mailbox", false, false, [] { return CallsToMailboxes(1, 205); }, 402,
       [](const AnalysisTables& t) {
         EXPECT_EQ(t.Mailbox(1).CallCount(), 200);
         EXPECT_EQ(t.CallTotal, 200);
         EXPECT_EQ(t.Statistics.MaxCallsPerMailbox, 200);
       }},
      {"the 201st file received from a mailbox", false, false, [] { return CallWith("BOX", Receptions(205)); }, 202,
       [](const AnalysisTables& t) {
         EXPECT_EQ(t.Statistics.MaxDownloadsPerMailbox, 200);
         EXPECT_EQ(t.Mailbox(1).FilesReceived[200], 200);
         EXPECT_EQ(t.Mailbox(1).FilesReceivedCount(), 200);
         // The entry is taken before the mailbox is found full.
         EXPECT_EQ(t.DownloadsUsed, 201);
         EXPECT_EQ(t.CallTotal, 0);
       }},
      {"the 101st file sent to a mailbox", false, false, [] { return CallWith("BOX", DistinctSendings(105)); }, 102,
       [](const AnalysisTables& t) {
         EXPECT_EQ(t.Statistics.MaxUploadsPerMailbox, 100);
         EXPECT_EQ(t.UploadsUsed, 101);
         EXPECT_EQ(t.Mailbox(1).FilesSent[100].Upload, 100);
       }},
      {"the 31st sending of one file", false, false,
       [] { return CallWith("BOX", std::vector<std::string>(35, Sent("SAME.ZIP", 1, "00:00:01"))); }, 32,
       [](const AnalysisTables& t) {
         EXPECT_EQ(t.Statistics.MaxSameUploads, 30);
         EXPECT_EQ(t.UploadsUsed, 1);
         EXPECT_EQ(t.Upload(1).Sendings[30].Mailbox, 1);
         EXPECT_EQ(t.Statistics.MaxUploadsPerMailbox, 30);
       }},
      {"the 5001st call", false, false, [] { return CallsToMailboxes(26, 200); }, size_t{2} * 5001,
       [](const AnalysisTables& t) {
         EXPECT_EQ(t.CallTotal, 5000);
         EXPECT_EQ(t.Mailbox(25).CallCount(), 200);
         EXPECT_EQ(t.Mailbox(26).CallCount(), 0);
         EXPECT_EQ(t.CallList[5000].Mailbox, 25);
         EXPECT_EQ(t.CallList[5000].Slot, 200);
       }},
  };
  return cases;
}

void PrepareForLimit(Reading& r, const LimitCase& c) {
  if (c.smallTables) {
    // Two mailbox records, then upload records while more than the
    // reserve is free: three of them.
    r.machine.Memory().SetBudget(2 * MailboxRecordBytes() + 2 * UploadRecordBytes() + kUploadRecordReserve + 1);
  }
  r.Prepare(c.smallTables ? 2 : 0);
}

TEST_F(UsageLogReaderTest, EveryLimitStopsTheReadingWithItsMessage) {
  for (const LimitCase& c : LimitCases()) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> log = c.log();
    ASSERT_GT(log.size(), c.linesRead);

    // The message waits for a key on the status line.
    {
      Reading r;
      PrepareForLimit(r, c);
      if (c.asksZone) r.machine.Key(kKeyEnter);
      EXPECT_THROW(r.Run(Lines(log)), ScriptExhausted);
      const std::string message = test::Bytes(kTooLarge);
      EXPECT_EQ(r.Cells(StatusCentredColumn(kTooLarge), kStatusRow, message.size()), message);
    }

    Reading r;
    PrepareForLimit(r, c);
    if (c.smallTables) {
      ASSERT_EQ(r.tables.MailboxCount, 2);
      ASSERT_EQ(r.tables.UploadCount, 3);
    }
    if (c.asksZone) r.machine.Key(kKeyEnter);
    r.machine.Key(kKeySpace);
    // No write-back follows: the script holds nothing more.
    ASSERT_NO_THROW(r.Run(Lines(log)));
    EXPECT_EQ(r.machine.StepsLeft(), 0u);
    c.check(r.tables);
    EXPECT_FALSE(r.corrections.ZonesEntered);
    EXPECT_EQ(r.Row(kStatusRow), std::string(80, ' '));
    // The line at the limit is copied, the rest of the log is not read.
    std::vector<std::string> copied(log.begin(), log.begin() + c.linesRead);
    if (c.asksZone) copied[0] = copied[0].substr(0, 58) + ":0";
    ExpectSameLines(SplitCrLf(r.scratch), copied);
    EXPECT_EQ(ReadFile(kLogName), Lines(log));
  }
}

TEST_F(UsageLogReaderTest, ALimitAtTheLastCallOfTheLogIsReportedToo) {
  // The 201st call of the mailbox is complete only at the end of the log.
  std::vector<std::string> log = CallsToMailboxes(1, 200);
  log.push_back(Connect(At("10:00:00", " 3-05-91"), NameField("BOX 1", ":1")));
  log.push_back(Event(At("10:01:00", " 3-05-91"), "Offline"));
  {
    Reading r;
    EXPECT_THROW(r.Run(Lines(log)), ScriptExhausted);
    const std::string message = test::Bytes(kTooLarge);
    EXPECT_EQ(r.Cells(StatusCentredColumn(kTooLarge), kStatusRow, message.size()), message);
  }
  Reading r;
  r.machine.Key(kKeySpace);
  r.Run(Lines(log));
  EXPECT_EQ(r.machine.StepsLeft(), 0u);
  EXPECT_EQ(r.tables.CallTotal, 200);
  ExpectSameLines(SplitCrLf(r.scratch), log);
}

// --- the progress panel -----------------------------------------------------

TEST_F(UsageLogReaderTest, PanelShowsCountersBesideTheirCapacities) {
  Reading r;
  r.Prepare(87);
  r.Run(Lines(kTwoCalls));
  const ColourScheme& c = r.ui.Colours;
  struct Row {
    int row;
    const char* label;
    const char* counter;
    const char* capacity;
  };
  const Row rows[] = {
      {7, "Anzahl Mailboxen :", "      2", "(MAX:  87)"},
      {8, "Anzahl aller Anrufe :", "      2", "(MAX:5000)"},
      {9, "Max. Anzahl der Anrufe pro Mailbox :", "      1", "(MAX: 200)"},
      {10, "Anzahl aller Downloads :", "      2", "(MAX:1500)"},
      {11, "Max. Anzahl der Downloads aus einer Mailbox:", "      2", "(MAX: 200)"},
      {12, "Anzahl aller Uploads :", "      2", "(MAX: 400)"},
      {13, "Max. Anzahl der gleichen Uploads :", "      2", "(MAX:  30)"},
      {14, "Max. Anzahl der Uploads in eine Mailbox :", "      2", "(MAX: 100)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const std::string label = row.label;
    EXPECT_EQ(r.Cells(3, row.row, label.size()), label);
    EXPECT_EQ(r.machine.AttributeAt(3, row.row), Attribute(c.OutputColour2, c.OutputBack));
    EXPECT_EQ(r.Cells(50, row.row, 7), row.counter);
    EXPECT_EQ(r.machine.AttributeAt(56, row.row), Attribute(c.OutputNormal, c.OutputBack));
    EXPECT_EQ(r.Cells(60, row.row, 10), row.capacity);
    EXPECT_EQ(r.machine.AttributeAt(60, row.row), Attribute(c.OutputNormal, c.OutputBack));
  }
  const std::string timeLabel = "Uhrzeit und Datum des bearbeiteten Anrufes :";
  EXPECT_EQ(r.Cells(3, 18, timeLabel.size()), timeLabel);
  EXPECT_EQ(r.Cells(50, 18, 18), "11:05:20  3-05-91 ");
  EXPECT_EQ(r.Cells(3, 19, 14), "MAILBOX-Name :");
  EXPECT_EQ(r.Cells(18, 19, 30), test::Bytes(PadRight("BOX ZWEI"_cp, 30)));
}

TEST_F(UsageLogReaderTest, PanelNameFieldIsOverwrittenOnlyAsFarAsTheNameReaches) {
  Reading r;
  // Before the first Connect line the name field is blank.
  r.Run(Lines({Event(At("10:00:00", " 3-05-91"), "Online")}));
  EXPECT_EQ(r.Cells(18, 19, 30), std::string(30, ' '));

  Reading r2;
  r2.machine.Key(kKeyEnter).Type("n").Type("n");
  const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  r2.Run(Lines({Connect(At("10:00:00", " 3-05-91"), NameField(longName)), Event(At("10:01:00", " 3-05-91"), "End"),
                Connect(At("10:02:00", " 3-05-91"), NameField("KURZ", ":1"))}));
  EXPECT_EQ(r2.Cells(18, 19, 30), test::Bytes(PadRight("KURZ"_cp, 28)) + "34");
}

// --- bad input --------------------------------------------------------------

TEST_F(UsageLogReaderTest, BadInputIsReadWithoutLosingALine) {
  const std::string d = " 3-05-91";
  const std::string escName =
      "\x1b[2J\x1b]0;X\x07"
      "BOX";
  const std::string longReception = Event(At("10:01:00", d), "Received BIG.ZIP ") + std::string(300, 'x') +
                                    "(5K) successful, time 00:00:10" + std::string(9700, 'y');
  struct Piece {
    std::string line;
    const char* ending;
  };
  const std::vector<Piece> pieces = {
      {std::string("\x00\x01\x02\xff\xfe binary", 12), "\r\n"},
      {Event(At("ab:cd:ef", "gh-ij-kl"), "Connect ") + std::string(40, 'Z'), "\n"},  // no date: not read
      {Event(At("10:00:00", d), "Online"), "\n"},
      {Connect(At("10:00:05", d), NameField(escName, ":1")), "\r\n"},
      {longReception, "\n"},
      {Event(At("10:02:00", d), "Received NOPAREN.ZIP 12K successful, time 00:00:10") + std::string(1, '\0') +
           "\x1b[31m",
       "\r\n"},
      {Event(At("10:03:00", d), "Received NOSIZE.ZIP (12 bytes) successful, time 00:00:20"), "\r\n"},
      {Event(At("10:04:00", d), "Received NOTIME.ZIP (7K) 00:01:02 successful"), "\r\n"},
      {Event(At("10:05:00", d), "successful ReceiveX.ZIP"), "\n"},
      {Event(At("10:10:0x", d), "Offline"), "\n"},
      {"", "\r\n"},
      {Event(At("11:00:00", d), "Connect"), "\r\n"},  // shorter than 31 characters
      {Event(At("11:01:00", d), "End session"), ""},  // no line end at the end
  };
  std::string log;
  for (const Piece& p : pieces) log += p.line + p.ending;

  Reading r;
  r.machine.Key(kKeyEnter);       // zone 0 for the nameless mailbox
  r.machine.Type("j").Type("n");  // rewrite the log, leave the phone directory
  ASSERT_NO_THROW(r.Run(log));
  EXPECT_EQ(r.machine.StepsLeft(), 0u);
  const AnalysisTables& t = r.tables;

  ASSERT_EQ(t.MailboxesUsed, 2);
  EXPECT_EQ(t.Mailbox(1).Name, PadRight(test::TextOf(escName), 28));
  EXPECT_EQ(t.Mailbox(2).Name, Text(30, ' '));
  // The first call ends at the Offline line whose seconds are no number.
  EXPECT_EQ(CallsInOrder(t), (std::vector<std::string>{Trimmed(escName) + " 05.03.1991 10:00:05 00:09:55 10",
                                                       " 05.03.1991 11:00:00 00:01:00 1"}));
  // The long line is analysed by its first 255 characters only: its
  // "success" lies beyond them.
  ASSERT_EQ(t.DownloadsUsed, 4);
  struct Expected {
    TextView name;
    int32_t sizeK;
    ClockTime time;
  };
  const Expected downloads[] = {
      {"NOPAREN.ZIP "_cp, 0, T(0, 0, 10)},  // the size searched in the whole text: no number before "K"
      {"NOSIZE.ZIP  "_cp, 0, T(0, 0, 20)},  // no "K"
      {"NOTIME.ZIP  "_cp, 7, T(0, 1, 2)},   // no "time": read from the fifth character on
      {"eceiveX.ZIP "_cp, 0, T(0, 0, 0)},   // no blank after the keyword
  };
  for (uint16_t n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(t.Download(n).FileName, downloads[n - 1].name);
    EXPECT_EQ(t.Download(n).SizeK, downloads[n - 1].sizeK);
    EXPECT_TRUE(SameTime(t.Download(n).TransferTime, downloads[n - 1].time));
  }
  // Control characters stand on the panel as they are, as glyphs.
  EXPECT_EQ(r.machine.CharacterAt(18, 19), ' ');  // the nameless mailbox came last
  EXPECT_EQ(r.Cells(50, 18, 17), "11:01:00  3-05-91");

  // Every line is in the rewritten log, whole, with CR LF; only the short
  // Connect line got its zone. The last line ends the file without a line
  // end as in the log: the terminal program may still be writing it.
  std::vector<std::string> expected;
  expected.reserve(pieces.size());
  for (const Piece& p : pieces) expected.push_back(p.line);
  expected[11] = PaddedBytes(expected[11], 58) + ":0";
  expected.back() += "<no CR LF>";
  EXPECT_EQ(SplitCrLf(ReadFile(kLogName)), expected);
  EXPECT_EQ(SplitCrLf(ReadFile(kLogName))[4].size(), longReception.size());
}

TEST_F(UsageLogReaderTest, EscapesInTheNameReachTheScreenAsCells) {
  Reading r;
  r.Run(
      Lines(ShortCall("\x1b[2J\x1b"
                      "c",
                      ":1")));
  EXPECT_EQ(r.machine.CharacterAt(18, 19), 0x1b);
  EXPECT_EQ(r.Cells(18, 19, 6),
            "\x1b[2J\x1b"
            "c");
}

TEST_F(UsageLogReaderTest, EmptyAndNearlyEmptyLogs) {
  const std::string cases[] = {"", "\r\n", "\n\n\n", "\x1a"};
  for (const std::string& log : cases) {
    SCOPED_TRACE(log.size());
    Reading r;
    ASSERT_NO_THROW(r.Run(log));
    EXPECT_EQ(r.tables.CallTotal, 0);
    EXPECT_EQ(r.tables.MailboxesUsed, 0);
    EXPECT_EQ(r.Cells(50, 7, 7), std::string(7, ' '));
    EXPECT_EQ(ReadFile(kLogName), log);
  }
}

TEST_F(UsageLogReaderTest, LineEndsOfEveryKindGiveTheSameTables) {
  const std::vector<std::string> lines = kTwoCalls;
  std::string lf, crlfNoLast;
  for (const std::string& line : lines) lf += line + "\n";
  crlfNoLast = Lines(lines);
  crlfNoLast.resize(crlfNoLast.size() - 2);
  Reading base;
  base.Run(Lines(lines));
  for (const std::string& log : {lf, crlfNoLast}) {
    Reading r;
    r.Run(log);
    EXPECT_EQ(CallsInOrder(r.tables), CallsInOrder(base.tables));
    EXPECT_EQ(r.tables.DownloadsUsed, 2);
    EXPECT_EQ(r.tables.UploadsUsed, 2);
    // The copy has every line, with CR LF, and ends as the log ends.
    EXPECT_EQ(r.scratch, log == lf ? Lines(lines) : crlfNoLast);
  }
}

// --- the copy of the log and the write-back ---------------------------------

TEST_F(UsageLogReaderTest, ACopyThatCouldNotBeWrittenNeverReplacesTheLog) {
  const std::vector<std::string> log = ShortCall("MAUS", "");
  struct Case {
    Reading::CopyFault fault;
    // Up to the message: the zone, and the write-back question if asked.
    std::function<void(ScriptedPlatform&)> toMessage;
  };
  const Case cases[] = {
      {Reading::CopyFault::DiskFull, [](ScriptedPlatform& m) { m.Type("3").Key(kKeyEnter).Type("j"); }},
      // Without a copy the question is not asked at all.
      {Reading::CopyFault::NoScratch, [](ScriptedPlatform& m) { m.Type("3").Key(kKeyEnter); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    if (c.fault == Reading::CopyFault::DiskFull && !test::PathExists("/dev/full")) continue;
    Reading r;
    c.toMessage(r.machine);
    r.machine.Type("n");
    ASSERT_NO_THROW(r.Run(Lines(log), c.fault));
    EXPECT_EQ(r.machine.StepsLeft(), 0u);
    // The user is told in the next menu.
    EXPECT_NE(r.ui.PendingMessage.find("USE-Datei"_cp), Text::npos) << r.ui.PendingMessage;
    EXPECT_NE(r.ui.PendingMessage.find("Fehler"_cp), Text::npos) << r.ui.PendingMessage;
    EXPECT_EQ(r.tables.Mailbox(1).TariffZone, 3);
    EXPECT_EQ(ReadFile(kLogName), Lines(log));
    EXPECT_EQ(test::FolderContents(), (std::vector<std::string>{kLogName}));
  }
}

// A log that another program holds open (the terminal program in a
// session) is not written back: the user may try again, and giving up
// leaves the log as it was, with the reason on the status line.
TEST_F(UsageLogReaderTest, ALogHeldOpenByAnotherProgramIsNotWrittenBack) {
  const std::vector<std::string> log = ShortCall("OHNE ZONE", "");
  Reading r;
  r.machine.Type("3").Key(kKeyEnter);  // the zone
  r.machine.Type("j");                 // write the log back
  r.machine.Type("j");                 // "Neuer Versuch ?": still held
  r.machine.Type("n");                 // give up
  r.machine.Type("n");                 // leave the phone directory
  WriteFile(kLogName, Lines(log));
  const int held = ::open(kLogName, O_WRONLY | O_APPEND);
  ASSERT_GE(held, 0);
  ASSERT_NO_THROW(r.RunOnTheFile());
  ::close(held);
  EXPECT_EQ(r.machine.StepsLeft(), 0u);
  EXPECT_EQ(r.ui.PendingMessage, Text("Die USE-Datei ist von einem anderen Programm geöffnet, nichts geschrieben."_cp));
  EXPECT_EQ(ReadFile(kLogName), Lines(log));
  EXPECT_EQ(test::FolderContents(), (std::vector<std::string>{kLogName}));
}

}  // namespace
}  // namespace vlx
