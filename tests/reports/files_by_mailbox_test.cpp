#include "domain/reports/files_by_mailbox.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "domain/analysis/tables.h"
#include "domain/config/configuration.h"
#include "platform/scripted_platform.h"
#include "shell/reports/printer.h"
#include "shell/reports/report_menu.h"
#include "shell/reports/screen_pages.h"
#include "support/report_fixture.h"
#include "support/test_support.h"
#include "support/text_bytes.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// The place of a sort kind among the orders of the reports.
size_t Place(MailboxTransferSortKind kind) { return static_cast<size_t>(kind); }

const std::string kTitle = "Veltrano Analyse V0.69";
const std::string kDoubleRule(78, '\xCD');
const std::string kSingleRule(78, '\xC4');
// The headings of both reports: MAILBOX 2, DATEINAME 33, DATUM 47, KB 59,
// ONLINE 64, KOSTEN 73, and the blank every field leaves behind it.
const std::string kHeadings = " MAILBOX                        DATEINAME     DATUM       KB   ONLINE   KOSTEN ";

std::string Blanks(size_t n) { return std::string(n, ' '); }
std::string Left(std::string_view text, size_t width) { return std::string(text) + Blanks(width - text.size()); }
std::string Right(std::string_view text, size_t width) { return Blanks(width - text.size()) + std::string(text); }

// The columns from the date on: date 46, size ending at 60 under "KB",
// time ending at 69 under "ONLINE", cost ending at 78 under "KOSTEN".
std::string Figures(std::string_view size, std::string_view time, std::string_view cost) {
  return Right(size, 5) + Right(time, 9) + " " + Right(cost, 8) + " ";
}

// A file line: the mailbox name at 2 (or nothing), the file name at 33.
std::string FileLine(std::string_view mailbox, std::string_view file, std::string_view date, std::string_view size,
                     std::string_view time, std::string_view cost) {
  return " " + Left(mailbox, 31) + Left(file, 12) + " " + std::string(date) + "  " + Figures(size, time, cost);
}

std::string SumLine(std::string_view size, std::string_view time, std::string_view cost) {
  return Blanks(32) + "SUMME" + Blanks(18) + Figures(size, time, cost);
}

std::string TotalLine(std::string_view size, std::string_view time, std::string_view cost) {
  return " GESAMTSUMME" + Blanks(43) + Figures(size, time, cost);
}

const std::string kRuleLine = " " + kSingleRule;

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string FiledReport(const std::vector<std::string>& body) {
  return Lines({"", kTitle, kDoubleRule, kHeadings, kSingleRule}) + Lines(body);
}

std::string PrintedHeader(int page, bool formFeed) {
  return std::string(formFeed ? "\f" : "") + kTitle + Blanks(46) + "SEITE " + std::to_string(page) + "\r\n" +
         kDoubleRule + "\r\n" + kHeadings + "\r\n" + kSingleRule + "\r\n";
}

CalendarDate Day(uint8_t day, uint8_t month) { return CalendarDate{day, month, 1991}; }
ClockTime Duration(uint8_t minutes, uint8_t seconds) { return ClockTime{0, minutes, seconds}; }

class FilesByMailboxTest : public ::testing::Test {
 protected:
  FilesByMailboxTest() {
    config.UnitCost = 0.25;
    config.MailboxExclude = "PRIV*"_cp;
    config.UploadExclude = "*.BAK"_cp;
    config.DownloadExclude = "*.EXE"_cp;
  }

  // Files are compared in code page 437, the form of --encoding cp437.
  void UseDevice(ReportDevice device) {
    output.Encoding = TextEncoding::Cp437;
    output.OutputDevice = device;
  }

  // Mailboxes, files sent and files received, recorded as the reader
  // records them.
  void Mailboxes(const std::vector<std::string>& names) {
    for (const std::string& name : names) record.MailboxNumber(name);
  }

  void Send(const std::string& mailbox, const std::string& file, int32_t sizeK, CalendarDate date, ClockTime time,
            uint32_t units) {
    record.Sending(mailbox, file, sizeK, date, time, units);
  }

  void Receive(const std::string& mailbox, const std::string& file, int32_t sizeK, CalendarDate date, ClockTime time,
               uint32_t units) {
    record.Reception(mailbox, file, sizeK, date, time, units);
  }

  // The log of the fixture: UPDATE.ZIP goes to three mailboxes (twice to
  // ALPHA BOX); BETA MAILBOX gets one file; GAMMA sends and receives only
  // files that the masks leave out; DELTA has two files of which one is
  // left out; PRIVAT is left out by the mailbox mask; LEER BOX sends
  // nothing. The keys are chosen so that equal keys show how the sort
  // leaves them.
  void FillFixture() {
    Mailboxes({"ALPHA BOX", "BETA MAILBOX", "GAMMA", "DELTA", "PRIVAT", "LEER BOX"});
    Send("ALPHA BOX", "UPDATE.ZIP", 20000, Day(2, 3), Duration(0, 20), 2);
    Send("ALPHA BOX", "NEWS.TXT", 8, Day(2, 3), Duration(0, 20), 1);
    Send("BETA MAILBOX", "UPDATE.ZIP", 20000, Day(3, 3), Duration(5, 0), 12);
    Send("GAMMA", "OLD.BAK", 50, Day(3, 3), Duration(0, 30), 1);
    Send("GAMMA", "SAVE.BAK", 60, Day(3, 3), Duration(0, 40), 2);
    Send("DELTA", "OLD.BAK", 50, Day(4, 3), Duration(0, 25), 1);
    Send("DELTA", "UPDATE.ZIP", 20000, Day(4, 3), Duration(4, 10), 10);
    Send("PRIVAT", "NEWS.TXT", 8, Day(4, 3), Duration(0, 15), 1);
    Send("ALPHA BOX", "UPDATE.ZIP", 20000, Day(5, 3), Duration(1, 30), 1);
    Send("ALPHA BOX", "ARC.EXE", 4000, Day(5, 3), Duration(0, 10), 3);

    Receive("ALPHA BOX", "GAME.EXE", 500, Day(2, 3), Duration(0, 50), 2);
    Receive("ALPHA BOX", "LIST.TXT", 30, Day(2, 3), Duration(0, 45), 1);
    Receive("BETA MAILBOX", "TOOLS.ZIP", 1200, Day(3, 3), Duration(0, 30), 2);
    Receive("GAMMA", "PLAY.EXE", 800, Day(3, 3), Duration(1, 10), 3);
    Receive("GAMMA", "RUN.EXE", 20, Day(3, 3), Duration(0, 5), 1);
    Receive("PRIVAT", "SECRET.TXT", 10, Day(4, 3), Duration(0, 8), 1);
    Receive("LEER BOX", "DATA.BAK", 70, Day(6, 3), Duration(0, 30), 1);
    Receive("BETA MAILBOX", "TOOLS.ZIP", 1200, Day(7, 3), Duration(1, 0), 3);
    Receive("BETA MAILBOX", "INFO.TXT", 12, Day(7, 3), Duration(1, 0), 1);
  }

  // One mailbox that sends count files of 10 K in 5 seconds for 1 unit.
  void FillLongFixture(int count) {
    for (int n = 1; n <= count; ++n) {
      Send("ECHO", LongFileName(n), 10, Day(1, 4), Duration(0, 5), 1);
    }
  }
  static std::string LongFileName(int n) {
    return "FILE" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".ZIP";
  }
  static std::string LongFileLine(int n) {
    return FileLine(n == 1 ? "ECHO" : "", LongFileName(n), "01.04.91", "10", "5", "0.25");
  }

  std::string RunToFile(ReportKind report, MailboxTransferSortKind sortKind) {
    test::TempFolder folder;
    UseDevice(ReportDevice::File);
    output.AppendToOutputFile = false;
    ui.WorkAreaChanged = false;
    RunReport(context, tables, report, Place(sortKind));
    EXPECT_TRUE(ui.WorkAreaChanged);
    return test::ReadFile("VLX.DAT");
  }

  // The text inside the report window on a row (columns 2 to 79).
  std::string WindowRow(int row) const { return machine.RowText(row).substr(1, 78); }

  ScriptedPlatform machine;
  Ui ui{machine};
  OutputChannel output;
  PrinterState printer;
  Configuration config;
  ReportContext context{ui, output, printer, config};
  AnalysisTables tables;
  test::TableRecorder record{tables};
};

// The lines of the fixture that the sort does not touch.
const std::vector<std::string> kSentBetaAndDelta = {
    FileLine("BETA MAILBOX", "UPDATE.ZIP", "03.03.91", "20000", "5:00", "3.00"),
    FileLine("DELTA", "UPDATE.ZIP", "04.03.91", "20000", "4:10", "2.50"),
    SumLine("20000", "4:10", "2.50"),
    kRuleLine,
};
// The true sum, beyond what 16 bits hold.
const std::string kSentTotal = TotalLine("84008", "11:30", "7.25");

struct FileFields {
  const char* Name;
  const char* Date;
  const char* Size;
  const char* Time;
  const char* Cost;
};

// ALPHA BOX in the order of sending.
const FileFields kAlpha[] = {
    {"UPDATE.ZIP", "02.03.91", "20000", "20", "0.50"},
    {"NEWS.TXT", "02.03.91", "8", "20", "0.25"},
    {"UPDATE.ZIP", "05.03.91", "20000", "1:30", "0.25"},
    {"ARC.EXE", "05.03.91", "4000", "10", "0.75"},
};
// BETA MAILBOX in the order of reception.
const FileFields kBeta[] = {
    {"TOOLS.ZIP", "03.03.91", "1200", "30", "0.50"},
    {"TOOLS.ZIP", "07.03.91", "1200", "1:00", "0.75"},
    {"INFO.TXT", "07.03.91", "12", "1:00", "0.25"},
};

// The file lines of a mailbox in the given order (entries numbered from 1),
// its name on the first.
std::vector<std::string> MailboxLines(const std::string& name, const FileFields* files, const std::vector<int>& order) {
  std::vector<std::string> lines;
  for (const int entry : order) {
    const FileFields& f = files[entry - 1];
    lines.push_back(FileLine(lines.empty() ? name : "", f.Name, f.Date, f.Size, f.Time, f.Cost));
  }
  return lines;
}

std::vector<std::string> Joined(const std::vector<std::vector<std::string>>& parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(FilesByMailboxTest, FilesSentAreListedPerMailboxInEverySortOrder) {
  FillFixture();
  struct Case {
    MailboxTransferSortKind SortKind;
    std::vector<int> AlphaOrder;
  };
  // Equal keys: the two UPDATE.ZIP sendings by name, NEWS.TXT and the first
  // UPDATE.ZIP by time (20 s), the second UPDATE.ZIP and NEWS.TXT by cost
  // (1 unit) end up as the exchanges leave them.
  const Case cases[] = {
      {MailboxTransferSortKind::Unsortiert, {1, 2, 3, 4}},
      {MailboxTransferSortKind::Name, {4, 2, 3, 1}},
      {MailboxTransferSortKind::Zeit, {3, 2, 1, 4}},
      {MailboxTransferSortKind::Kosten, {4, 1, 3, 2}},
  };
  for (const Case& c : cases) {
    const std::string expected = FiledReport(Joined({
        MailboxLines("ALPHA BOX", kAlpha, c.AlphaOrder),
        {SumLine("44008", "2:20", "1.75"), kRuleLine},
        kSentBetaAndDelta,
        {kSentTotal},
    }));
    EXPECT_EQ(RunToFile(ReportKind::FilesSent, c.SortKind), expected) << "sort kind " << int(c.SortKind);
  }
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_EQ(machine.RowText(kStatusRow), Blanks(80));
}

TEST_F(FilesByMailboxTest, FilesReceivedAreListedPerMailboxInEverySortOrder) {
  FillFixture();
  struct Case {
    MailboxTransferSortKind SortKind;
    std::vector<int> BetaOrder;
  };
  // Equal keys: the two TOOLS.ZIP by name and the two of 1:00 by time.
  const Case cases[] = {
      {MailboxTransferSortKind::Unsortiert, {1, 2, 3}},
      {MailboxTransferSortKind::Name, {3, 2, 1}},
      {MailboxTransferSortKind::Zeit, {2, 3, 1}},
      {MailboxTransferSortKind::Kosten, {2, 1, 3}},
  };
  for (const Case& c : cases) {
    const std::string expected = FiledReport(Joined({
        // One of two files left out: the subtotal and the rule still follow.
        {FileLine("ALPHA BOX", "LIST.TXT", "02.03.91", "30", "45", "0.25"), SumLine("30", "45", "0.25"), kRuleLine},
        MailboxLines("BETA MAILBOX", kBeta, c.BetaOrder),
        {SumLine("2412", "2:30", "1.50"), kRuleLine},
        // A single file: neither subtotal nor rule. The sent-file mask
        // that leaves out *.BAK does not apply here.
        {FileLine("LEER BOX", "DATA.BAK", "06.03.91", "70", "30", "0.25")},
        {TotalLine("2512", "3:45", "2.00")},
    }));
    EXPECT_EQ(RunToFile(ReportKind::FilesReceived, c.SortKind), expected) << "sort kind " << int(c.SortKind);
  }
}

TEST_F(FilesByMailboxTest, WithoutTransfersOnlyTheGrandTotalIsListed) {
  Mailboxes({"ALPHA BOX", "BETA MAILBOX"});
  const std::string expected = FiledReport({TotalLine("0", "0", "0.00")});
  for (const ReportKind report : {ReportKind::FilesSent, ReportKind::FilesReceived}) {
    EXPECT_EQ(RunToFile(report, MailboxTransferSortKind::Name), expected);
  }
}

TEST_F(FilesByMailboxTest, MailboxMasksChooseTheMailboxesListed) {
  FillFixture();
  struct Case {
    TextView Include;
    TextView Exclude;
    std::vector<std::string> Body;
  };
  const std::string betaLine = FileLine("BETA MAILBOX", "UPDATE.ZIP", "03.03.91", "20000", "5:00", "3.00");
  const std::string privatLine = FileLine("PRIVAT", "NEWS.TXT", "04.03.91", "8", "15", "0.25");
  const Case cases[] = {
      {"BETA"_cp, ""_cp, {betaLine, TotalLine("20000", "5:00", "3.00")}},
      {"?R*"_cp, ""_cp, {privatLine, TotalLine("8", "15", "0.25")}},
      {"*"_cp,
       "A*"_cp,
       {betaLine, kSentBetaAndDelta[1], kSentBetaAndDelta[2], kRuleLine, privatLine,
        TotalLine("40008", "9:25", "5.75")}},
      {""_cp, ""_cp, {TotalLine("0", "0", "0.00")}},
  };
  for (const Case& c : cases) {
    config.MailboxInclude = c.Include;
    config.MailboxExclude = c.Exclude;
    EXPECT_EQ(RunToFile(ReportKind::FilesSent, MailboxTransferSortKind::Unsortiert), FiledReport(c.Body))
        << c.Include << " / " << c.Exclude;
  }
}

TEST_F(FilesByMailboxTest, ALongReportWaitsForAKeyBetweenScreenPages) {
  // 17 files and the subtotal fill the first page; the rule and the grand
  // total stand on the second.
  FillLongFixture(17);
  UseDevice(ReportDevice::Screen);
  EXPECT_THROW(RunReport(context, tables, ReportKind::FilesSent, Place(MailboxTransferSortKind::Unsortiert)),
               ScriptExhausted);
  const Text wait = PageWaitText();
  const std::string status = machine.RowText(kStatusRow);
  EXPECT_EQ(status.substr(StatusCentredColumn(wait) - 1, wait.size()), test::Bytes(wait));
  EXPECT_EQ(WindowRow(3), kHeadings.substr(1));
  for (int n = 1; n <= 17; ++n) EXPECT_EQ(WindowRow(4 + n), LongFileLine(n).substr(1)) << n;
  EXPECT_EQ(WindowRow(22), SumLine("170", "1:25", "4.25").substr(1));

  const ColourScheme& colours = ui.Colours;
  struct Field {
    int Column;
    int Row;
    uint8_t Fore;
  };
  const Field fields[] = {
      {2, 5, colours.OutputColour2},    // mailbox name
      {33, 5, colours.OutputColour3},   // file name
      {46, 6, colours.OutputColour2},   // date
      {60, 6, colours.OutputColour4},   // size
      {69, 6, colours.OutputNormal},    // time
      {78, 6, colours.OutputNormal},    // cost
      {33, 22, colours.OutputColour1},  // SUMME
      {60, 22, colours.OutputColour1}, {69, 22, colours.OutputColour1}, {78, 22, colours.OutputColour1},
  };
  for (const Field& f : fields) {
    EXPECT_EQ(machine.AttributeAt(f.Column, f.Row), Attribute(f.Fore, colours.OutputBack)) << f.Column << "," << f.Row;
  }

  machine.Key(kKeySpace).Key(kKeySpace);  // the last page waits too
  RunReport(context, tables, ReportKind::FilesSent, Place(MailboxTransferSortKind::Unsortiert));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_EQ(WindowRow(5), kSingleRule);
  EXPECT_EQ(machine.AttributeAt(2, 5), Attribute(colours.OutputColour1, colours.OutputBack));
  EXPECT_EQ(machine.AttributeAt(79, 5), Attribute(colours.OutputColour1, colours.OutputBack));
  EXPECT_EQ(WindowRow(6), TotalLine("170", "1:25", "4.25").substr(1));
  EXPECT_EQ(machine.AttributeAt(2, 6), Attribute(colours.OutputColour1, colours.OutputBack));
  for (int row = 7; row <= 22; ++row) EXPECT_EQ(WindowRow(row), Blanks(78)) << row;
  EXPECT_EQ(machine.RowText(kStatusRow), Blanks(80));
  EXPECT_TRUE(ui.WorkAreaChanged);
}

TEST_F(FilesByMailboxTest, ALongPrintedReportGoesOnOnASecondPage) {
  FillLongFixture(60);
  SuppressNextFormFeed(printer);
  UseDevice(ReportDevice::Printer);
  SelectPrinter(printer, machine, 0);
  RunReport(context, tables, ReportKind::FilesSent, Place(MailboxTransferSortKind::Name));
  // 60 file lines fill the first page; the subtotal opens the second.
  std::vector<std::string> firstPage;
  for (int n = 1; n <= 60; ++n) firstPage.push_back(LongFileLine(n));
  const std::string expected = PrintedHeader(1, false) + Lines(firstPage) + PrintedHeader(2, true) +
                               Lines({SumLine("600", "5:00", "15.00"), kRuleLine, TotalLine("600", "5:00", "15.00")});
  EXPECT_EQ(machine.PrinterOutput(), expected);
  EXPECT_EQ(machine.StepsLeft(), 0u);
}

TEST_F(FilesByMailboxTest, AnAbortedPrintoutEndsAtTheLineThatFailed) {
  FillFixture();
  const std::string header = PrintedHeader(1, false);
  const std::vector<std::string> alpha = MailboxLines("ALPHA BOX", kAlpha, {1, 2, 3, 4});
  struct Case {
    std::string FailingText;  // the printer fails at the end of the line holding it
    std::vector<std::string> Offered;
  };
  const Case cases[] = {
      {"BETA", Joined({alpha, {SumLine("44008", "2:20", "1.75"), kRuleLine}, {kSentBetaAndDelta[0]}})},
      {"SUMME", Joined({alpha, {SumLine("44008", "2:20", "1.75")}})},
      {kSingleRule, Joined({alpha, {SumLine("44008", "2:20", "1.75"), kRuleLine}})},
  };
  for (const Case& c : cases) {
    ScriptedPlatform printerMachine;
    Ui printerUi{printerMachine};
    OutputChannel printerOutput;
    PrinterState printerState;
    const ReportContext printed{printerUi, printerOutput, printerState, config};
    SuppressNextFormFeed(printerState);
    printerOutput.OutputDevice = ReportDevice::Printer;
    SelectPrinter(printerState, printerMachine, 0);
    std::string offered;
    printerMachine.SetPrinterResponder([&](uint8_t, int byte) -> uint8_t {
      if (byte < 0) return kPrinterReadyStatus;
      offered.push_back(static_cast<char>(byte));
      const bool failing = byte == '\n' && offered.find(c.FailingText, header.size()) != std::string::npos;
      return failing ? kPrinterOutOfPaper : kPrinterReadyStatus;
    });
    printerMachine.Type("j");  // abort the printout
    RunReport(printed, tables, ReportKind::FilesSent, Place(MailboxTransferSortKind::Unsortiert));
    EXPECT_EQ(offered, header + Lines(c.Offered)) << c.FailingText;
    ASSERT_EQ(printerMachine.PrinterJobs().size(), 1u);
    EXPECT_TRUE(printerMachine.PrinterJobs()[0].Cancelled);
    EXPECT_EQ(printerMachine.StepsLeft(), 0u);
    EXPECT_EQ(printerMachine.RowText(kStatusRow), Blanks(80));
  }
}

TEST_F(FilesByMailboxTest, TheSortMenusRunTheChosenOrder) {
  FillFixture();
  test::TempFolder folder;
  UseDevice(ReportDevice::File);
  output.AppendToOutputFile = false;

  // The menus hang at column 24, one row apart.
  struct MenuCase {
    ReportKind Report;
    int Row;
  };
  for (const MenuCase& m : {MenuCase{ReportKind::FilesSent, 6}, MenuCase{ReportKind::FilesReceived, 7}}) {
    ScriptedPlatform menuMachine;
    Ui menuUi{menuMachine};
    const ReportContext menuContext{menuUi, output, printer, config};
    EXPECT_THROW(OpenReport(menuContext, tables, m.Report), ScriptExhausted);
    EXPECT_EQ(menuMachine.CharacterAt(24, m.Row), 0xDA) << m.Row;  // the frame's corner
    EXPECT_EQ(menuMachine.RowText(m.Row + 1).substr(25, 10), "Unsortiert") << m.Row;
    EXPECT_EQ(menuMachine.RowText(m.Row + 4).substr(25, 6), "Kosten") << m.Row;
    EXPECT_EQ(menuMachine.RowText(kStatusRow).substr(2, 35), "Die Ausgabe erfolgt ohne Sortierung");
  }

  // Esc chooses nothing and runs no report.
  machine.Key(kKeyEsc);
  OpenReport(context, tables, ReportKind::FilesSent);
  EXPECT_FALSE(test::PathExists("VLX.DAT"));
  EXPECT_FALSE(ui.WorkAreaChanged);

  machine.Type("k");  // "Kosten"
  OpenReport(context, tables, ReportKind::FilesSent);
  EXPECT_EQ(test::ReadFile("VLX.DAT"), FiledReport(Joined({
                                           MailboxLines("ALPHA BOX", kAlpha, {4, 1, 3, 2}),
                                           {SumLine("44008", "2:20", "1.75"), kRuleLine},
                                           kSentBetaAndDelta,
                                           {kSentTotal},
                                       })));

  machine.Type("z");  // "Zeit"
  OpenReport(context, tables, ReportKind::FilesReceived);
  const std::string received = test::ReadFile("VLX.DAT");
  const std::vector<std::string> beta = MailboxLines("BETA MAILBOX", kBeta, {2, 3, 1});
  EXPECT_NE(received.find(Lines(beta)), std::string::npos);
  EXPECT_EQ(machine.StepsLeft(), 0u);
}

}  // namespace
}  // namespace vlx
