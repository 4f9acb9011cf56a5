#include "reports/output_channel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/text_encoding.h"
#include "config/configuration.h"
#include "platform/input_parser.h"
#include "platform/scripted_platform.h"
#include "reports/printer.h"
#include "support/test_support.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

const std::string kTitle = "Veltrano Analyse V0.69";
const std::string kDoubleRules(78, '\xCD');
const std::string kSingleRules(78, '\xC4');
// The headings of the mailbox overview as printed and filed, in the
// columns of the screen. Every field placed in a line leaves one blank
// behind it.
const std::string kOverviewHeadingLine = " MAILBOX" + std::string(23, ' ') + "ANRUFE   ONLINE   KOSTEN IN DM ";

std::string LineText(int n) { return "Zeile " + std::to_string(n); }

// The printer page header as the printer receives it.
std::string PrintedHeader(int page, bool formFeed) {
  const std::string title = kTitle + std::string(46, ' ') + "SEITE " + std::to_string(page);
  return (formFeed ? "\f" : "") + title + "\r\n" + kDoubleRules + "\r\n" + kOverviewHeadingLine + "\r\n" +
         kSingleRules + "\r\n";
}

// The printed or filed lines of a report of numbered lines.
std::string ReportBody(int from, int to) {
  std::string body;
  for (int n = from; n <= to; ++n) body += " " + LineText(n) + " \r\n";
  return body;
}

std::string FiledReport(int lines, const std::string& total) {
  return "\r\n" + kTitle + "\r\n" + kDoubleRules + "\r\n" + kOverviewHeadingLine + "\r\n" + kSingleRules + "\r\n" +
         ReportBody(1, lines) + " " + total + " \r\n";
}

class OutputChannelTest : public ::testing::Test {
 protected:
  ScriptedPlatform machine;
  Ui ui{machine};
  OutputChannel output;
  PrinterState printer;
  Configuration config;
  ReportContext report{ui, output, printer, config};

  // The byte-for-byte cases below write code page 437 (--encoding cp437);
  // the UTF-8 form has cases of its own.
  void UseDevice(ReportDevice device, TextEncoding encoding = TextEncoding::Cp437) {
    output.Encoding = encoding;
    output.OutputDevice = device;
    output.LinesPerPage = device == ReportDevice::Screen    ? kScreenLinesPerPage
                          : device == ReportDevice::Printer ? kPrinterLinesPerPage
                                                            : kFileLinesPerPage;
  }

  // A report of numbered lines at column 2 and a total line, run as every
  // report runs. beforeLine is called before each line is placed. False
  // when printing was aborted.
  bool RunReport(int lines, const std::string& total = "SUMME", const std::function<void(int)>& beforeLine = {}) {
    const ColumnHeaderSet set = ColumnHeaderSet::MailboxOverview;
    OpenOutputFile(report);
    if (!StartReportOutput(report, set, {"Mailboxenübersicht", "sortiert nach Kosten"})) return false;
    uint16_t counter = kFirstReportRow;
    for (int n = 1; n <= lines; ++n) {
      if (beforeLine) beforeLine(n);
      ReportWriteAt(ui.Screen, output, 2, counter, ui.Colours.OutputColour1, ui.Colours.OutputBack, LineText(n));
      if (!NextReportLine(report, set, counter)) return false;
    }
    ReportWriteAt(ui.Screen, output, 2, counter, ui.Colours.OutputNormal, ui.Colours.OutputBack, total);
    return FinishReport(report);
  }

  // The text inside the report window on a row (columns 2 to 79).
  std::string WindowRow(int row) const { return machine.RowText(row).substr(1, 78); }
  std::string WindowRowWith(const std::string& text) const { return text + std::string(78 - text.size(), ' '); }
  std::string StatusRow() const { return machine.RowText(kStatusRow); }
  // True when the status line shows exactly this text, centred.
  bool StatusShowsCentred(const std::string& text) const {
    const int column = StatusCentredColumn(text);
    return StatusRow().substr(column - 1, text.size()) == text && TrimBlanks(StatusRow()).size() == text.size();
  }
  // True when the status line shows exactly this text from column 3.
  bool StatusShows(const std::string& text) const {
    return StatusRow().substr(2, text.size()) == text && TrimBlanks(StatusRow()).size() == text.size();
  }
};

TEST_F(OutputChannelTest, ReportWindowIsDrawnOnTheScreenOnly) {
  FillScreen(ui.Screen, 3);
  ShowStatus(ui, "alter Text");
  output.PrintAborted = true;
  OpenReportWindow(report);
  EXPECT_FALSE(output.PrintAborted);
  const uint8_t frame = Attribute(ui.Colours.OutputNormal, ui.Colours.OutputBack);
  std::string rule;
  for (int i = 0; i < 78; ++i) rule += "─";
  EXPECT_EQ(test::ScreenRowUtf8(machine, 2), "┌" + rule + "┐");
  EXPECT_EQ(test::ScreenRowUtf8(machine, 4), "├" + rule + "┤");
  EXPECT_EQ(test::ScreenRowUtf8(machine, 23), "└" + rule + "┘");
  for (int row : {3, 5, 22}) {
    EXPECT_EQ(test::ScreenRowUtf8(machine, row), "│" + std::string(78, ' ') + "│") << row;
  }
  for (int row = 2; row <= 23; ++row) {
    for (int column : {1, 80}) EXPECT_EQ(machine.AttributeAt(column, row), frame) << column << "," << row;
  }
  for (int column = 1; column <= 80; ++column) EXPECT_EQ(machine.AttributeAt(column, 4), frame) << column;
  EXPECT_EQ(machine.AttributeAt(40, 10) >> 4, ui.Colours.OutputBack);
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
  // The menu bar and the bottom line are not part of the window.
  EXPECT_EQ(machine.AttributeAt(1, 1), Attribute(3, 3));
  EXPECT_EQ(machine.AttributeAt(1, 25), Attribute(3, 3));

  for (ReportDevice device : {ReportDevice::Printer, ReportDevice::File}) {
    FillScreen(ui.Screen, 3);
    const TextScreen before = ui.Screen;
    UseDevice(device);
    output.PrintAborted = true;
    OpenReportWindow(report);
    EXPECT_FALSE(output.PrintAborted);
    EXPECT_EQ(ui.Screen.Cells, before.Cells) << int(device);
  }
}

TEST_F(OutputChannelTest, HeadingSetsStandInTheScreensColumnsOnEveryDevice) {
  struct Heading {
    int Column;
    std::string Text;
  };
  struct Case {
    ColumnHeaderSet Set;
    std::vector<Heading> Headings;
  };
  // A currency of three characters, the most the field holds.
  config.CurrencySymbol = "EUR";
  const std::vector<Heading> transferList = {{2, "DATEINAME"}, {15, "MAILBOX"}, {47, "DATUM"},
                                             {59, "KB"},       {64, "ONLINE"},  {73, "KOSTEN"}};
  const std::vector<Heading> byMailbox = {{2, "MAILBOX"}, {33, "DATEINAME"}, {47, "DATUM"},
                                          {59, "KB"},     {64, "ONLINE"},    {73, "KOSTEN"}};
  const Case cases[] = {
      {ColumnHeaderSet::CallList,
       {{2, "ANRUF"}, {9, "MAILBOX"}, {39, "DATUM"}, {49, "UHRZEIT"}, {61, "ONLINE"}, {70, "KOSTEN EUR"}}},
      {ColumnHeaderSet::MailboxOverview, {{2, "MAILBOX"}, {32, "ANRUFE"}, {41, "ONLINE"}, {50, "KOSTEN IN EUR"}}},
      {ColumnHeaderSet::DownloadList, transferList},
      {ColumnHeaderSet::UploadList, transferList},
      {ColumnHeaderSet::FilesSent, byMailbox},
      {ColumnHeaderSet::FilesReceived, byMailbox},
  };
  const uint8_t heading = Attribute(ui.Colours.OutputNormal, ui.Colours.OutputBack);
  for (const Case& c : cases) {
    // The screen: the headings on row 3 of the window, nothing else there.
    UseDevice(ReportDevice::Screen);
    OpenReportWindow(report);
    ShowColumnHeaders(report, c.Set);
    std::string expected(78, ' ');
    for (const Heading& h : c.Headings) {
      expected.replace(h.Column - 2, h.Text.size(), h.Text);
      for (int column = h.Column; column < h.Column + static_cast<int>(h.Text.size()); ++column) {
        EXPECT_EQ(machine.AttributeAt(column, 3), heading) << int(c.Set) << " column " << column;
      }
    }
    EXPECT_EQ(WindowRow(3), expected) << int(c.Set);
    EXPECT_EQ(machine.PrinterOutput(), "");

    // The printer: the same columns in the heading line of the page header.
    ScriptedPlatform printerMachine;
    Ui printerUi{printerMachine};
    ReportContext printed{printerUi, output, printer, config};
    UseDevice(ReportDevice::Printer);
    ShowColumnHeaders(printed, c.Set);
    const std::string line = " " + std::string(TrimBlanks(expected)) + " ";
    EXPECT_NE(printerMachine.PrinterOutput().find("\r\n" + line + "\r\n"), std::string::npos) << int(c.Set);
    EXPECT_TRUE(output.ReportLine.empty());
  }
}

TEST_F(OutputChannelTest, EighteenLinesFillAScreenPageAndTheTotalStandsAloneOnTheNext) {
  UseDevice(ReportDevice::Screen);
  // Without a key the report waits after the 18th line, all of them shown.
  EXPECT_THROW(RunReport(18), ScriptExhausted);
  EXPECT_TRUE(StatusShowsCentred(PageWaitText()));
  for (int n = 1; n <= 18; ++n) {
    EXPECT_EQ(WindowRow(4 + n), WindowRowWith(LineText(n))) << n;
    EXPECT_EQ(machine.AttributeAt(2, 4 + n), Attribute(ui.Colours.OutputColour1, ui.Colours.OutputBack));
  }

  // With a key the next page holds only the total, below the same headings;
  // the last page of a report of two waits too.
  EXPECT_TRUE(RunReport(18, "SUMME", [&](int n) {
    if (n == 18) machine.Key(' ').Key(' ');
  }));
  EXPECT_EQ(WindowRow(3).substr(0, 7), "MAILBOX");
  EXPECT_EQ(WindowRow(5), WindowRowWith("SUMME"));
  for (int row = 6; row <= 22; ++row) EXPECT_EQ(WindowRow(row), std::string(78, ' ')) << row;
  EXPECT_EQ(machine.AttributeAt(40, 10) >> 4, ui.Colours.OutputBack);
  EXPECT_EQ(test::ScreenRowUtf8(machine, 23).substr(0, 3), "└");
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
}

TEST_F(OutputChannelTest, ScreenPagesFollowEachOtherAfterAKey) {
  UseDevice(ReportDevice::Screen);
  EXPECT_TRUE(RunReport(40, "SUMME", [&](int n) {
    // Each page ends with the wait; a key typed ahead is consumed by it.
    if (n == 18 || n == 36) machine.Key(' ');
    if (n == 19 || n == 37) {
      EXPECT_EQ(StatusRow(), std::string(80, ' ')) << n;
      EXPECT_EQ(WindowRow(5), std::string(78, ' ')) << n;
    }
    if (n == 40) machine.Key(' ');  // the last page waits as well
  }));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  for (int n = 37; n <= 40; ++n) EXPECT_EQ(WindowRow(n - 32), WindowRowWith(LineText(n))) << n;
  EXPECT_EQ(WindowRow(9), WindowRowWith("SUMME"));
  EXPECT_EQ(WindowRow(10), std::string(78, ' '));
  EXPECT_EQ(machine.PrinterOutput(), "");
}

// At a page's wait PgUp and Home show the pages kept, other keys step
// forward through them and then go on; Esc ends the report as the
// printer's abort does. The kept pages are given back to the memory budget.
TEST_F(OutputChannelTest, ScreenPagesGoBackAndEscEndsTheReport) {
  UseDevice(ReportDevice::Screen);
  const uint32_t before = machine.Memory().Free();
  std::vector<std::string> firstRows;
  EXPECT_FALSE(RunReport(60, "SUMME", [&](int n) {
    if (n == 18) {
      // Page 1 waits: PgUp has nothing before it, a key goes on.
      machine.ExtendedKey(ext::PgUp).Key(' ');
    }
    if (n == 36) {
      // Page 2 waits: back to page 1, forward to page 2, Home, then Esc.
      machine.ExtendedKey(ext::PgUp);
      machine.ExtendedKey(ext::Down);
      machine.ExtendedKey(ext::Home);
      machine.Key(27);
    }
    firstRows.push_back(WindowRow(5));
  }));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_TRUE(output.PrintAborted);
  // The report ended during the wait after line 36: no line after it.
  EXPECT_EQ(firstRows.size(), 36u);
  EXPECT_EQ(WindowRow(5), WindowRowWith(LineText(19))) << "page 2 stays on the screen";
  EXPECT_EQ(machine.Memory().Free(), before);
}

// The report window is drawn anew over the work area: the period of the
// figures stays in view, in 24 rows in the window's top line.
TEST_F(OutputChannelTest, TheReportWindowKeepsThePeriodInView) {
  ui.PeriodText = "Zeitraum 01.01.1991-31.12.1992";
  const std::string text = " " + ui.PeriodText + " ";
  for (const bool bottomRow : {true, false}) {
    SCOPED_TRACE(bottomRow ? "25 rows" : "24 rows");
    machine.SetBottomRowShown(bottomRow);
    UseDevice(ReportDevice::Screen);
    std::string shown;
    EXPECT_TRUE(RunReport(3, "SUMME", [&](int n) {
      if (n == 2)
        shown = machine.RowText(bottomRow ? 25 : 2)
                    .substr(kScreenColumns - text.size() + (bottomRow ? 0 : -1), text.size());
    }));
    EXPECT_EQ(shown, text);
  }
}

TEST_F(OutputChannelTest, PrintedPagesCarryHeadersAndPageNumbersRunOn) {
  SuppressNextFormFeed(printer);
  UseDevice(ReportDevice::Printer);
  SelectPrinter(printer, machine, output, 0);

  // The wait text is shown with the first line of the first printed report.
  bool waitShown = false;
  EXPECT_TRUE(RunReport(61, "SUMME", [&](int n) {
    if (n == 2) waitShown = StatusShows("bitte warten ...  Drucker läuft"_cp);
  }));
  EXPECT_TRUE(waitShown);
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
  // Line 61 starts page 2; no form feed before the very first page, none at
  // the end of a report.
  std::string expected =
      PrintedHeader(1, false) + ReportBody(1, 60) + PrintedHeader(2, true) + ReportBody(61, 61) + " SUMME \r\n";
  EXPECT_EQ(machine.PrinterOutput(), expected);

  // A second report starts with a form feed and goes on counting; the wait
  // text is already set and not shown again.
  EXPECT_TRUE(RunReport(2, "SUMME", [&](int n) {
    if (n == 2) waitShown = StatusShows("bitte warten ...  Drucker läuft"_cp);
  }));
  EXPECT_FALSE(waitShown);
  expected += PrintedHeader(3, true) + ReportBody(1, 2) + " SUMME \r\n";
  EXPECT_EQ(machine.PrinterOutput(), expected);

  // Choosing the printer anew starts the numbers again at 1, still after a
  // form feed, and shows the wait text again.
  SelectPrinter(printer, machine, output, 0);
  EXPECT_TRUE(RunReport(2, "SUMME", [&](int n) {
    if (n == 2) waitShown = StatusShows("bitte warten ...  Drucker läuft"_cp);
  }));
  EXPECT_TRUE(waitShown);
  expected += PrintedHeader(1, true) + ReportBody(1, 2) + " SUMME \r\n";
  EXPECT_EQ(machine.PrinterOutput(), expected);
  EXPECT_TRUE(output.ReportLine.empty());
}

TEST_F(OutputChannelTest, APrinterErrorIsRetriedWithTheWholeLineOrAborted) {
  SuppressNextFormFeed(printer);
  UseDevice(ReportDevice::Printer);
  SelectPrinter(printer, machine, output, 0);
  // Printer calls are counted; those from failFrom on (up to failTo)
  // answer with failStatus.
  size_t sent = 0;
  size_t failFrom = SIZE_MAX;
  size_t failTo = SIZE_MAX;
  uint8_t failStatus = 0;
  std::string offered;
  machine.SetPrinterResponder([&](uint8_t, int byte) -> uint8_t {
    if (byte < 0) return kPrinterReadyStatus;
    offered.push_back(static_cast<char>(byte));
    const size_t index = sent++;
    return index >= failFrom && index < failTo ? failStatus : kPrinterReadyStatus;
  });
  EXPECT_FALSE(RunReport(5, "SUMME", [&](int n) {
    if (n == 1) {
      // The paper runs out after " Z" and until the end of the line.
      failFrom = sent + 2;
      failTo = sent + LineText(1).size() + 4;
      failStatus = kPrinterOutOfPaper;
      machine.Type("n");  // do not abort: go on once the paper is in
    }
    if (n == 3) {
      // The printer stops answering for good.
      failFrom = sent;
      failTo = SIZE_MAX;
      failStatus = kPrinterTimeOut;
      machine.Type("n").Type("j");  // try once more, then abort
    }
  }));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_TRUE(output.PrintAborted);
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
  // The first line arrived whole after the retry; the third never did, and
  // nothing after it was sent.
  EXPECT_EQ(machine.PrinterOutput(), PrintedHeader(1, false) + " Z" + ReportBody(1, 1) + ReportBody(2, 2));
  EXPECT_TRUE(offered.ends_with(ReportBody(2, 2) + ReportBody(3, 3) + ReportBody(3, 3)));
  EXPECT_EQ(offered.find(LineText(4)), std::string::npos);
  EXPECT_EQ(offered.find("SUMME"), std::string::npos);
  EXPECT_TRUE(output.ReportLine.empty());
}

TEST_F(OutputChannelTest, APrinterNotReadyAtSelectionIsQuestionedAtTheFirstLine) {
  SuppressNextFormFeed(printer);
  UseDevice(ReportDevice::Printer);
  machine.SetPrinterResponder([](uint8_t, int) -> uint8_t { return kPrinterTimeOut; });
  SelectPrinter(printer, machine, output, 0);
  EXPECT_EQ(printer.PrinterMessage, "Drucker meldet sich nicht");
  // The header goes out without a question; the first line asks.
  EXPECT_THROW(RunReport(3), ScriptExhausted);
  EXPECT_EQ(printer.PageNumber, 1);
  EXPECT_EQ(StatusRow().substr(2, 48), "Drucker meldet sich nicht : Ausdruck abbrechen ?");
  EXPECT_EQ(StatusRow().substr(65, 10), " Ja  Nein ");
  EXPECT_EQ(machine.PrinterOutput(), "");
}

TEST_F(OutputChannelTest, ACharacterRefusedInsideALineIsLostWithoutAQuestion) {
  // Only the last character of a line tells whether the printer is ready:
  // a refused letter followed by accepted ones asks nothing.
  SuppressNextFormFeed(printer);
  UseDevice(ReportDevice::Printer);
  SelectPrinter(printer, machine, output, 0);
  machine.SetPrinterResponder(
      [](uint8_t, int byte) -> uint8_t { return byte == 'Z' ? kPrinterOutOfPaper : kPrinterReadyStatus; });
  EXPECT_TRUE(RunReport(2));
  EXPECT_EQ(machine.PrinterOutput(), PrintedHeader(1, false) + " eile 1 \r\n eile 2 \r\n SUMME \r\n");
}

// A mailbox name from the log may hold any byte. On paper its control
// bytes become blanks, while the page header keeps its form feed and every
// line its CR LF; the output file is a file and keeps the name as it is.
TEST_F(OutputChannelTest, ControlBytesFromTheDataPrintAsBlanksAndAreFiledAsTheyAre) {
  const std::string name =
      "Box\x1b[2J\a\x7f\fX\x1b"
      "E";
  const std::string printed = "Box [2J   X E";
  SuppressNextFormFeed(printer);
  UseDevice(ReportDevice::Printer);
  SelectPrinter(printer, machine, output, 0);
  EXPECT_TRUE(RunReport(1, name));
  EXPECT_TRUE(RunReport(1, name));
  EXPECT_EQ(machine.PrinterOutput(), PrintedHeader(1, false) + ReportBody(1, 1) + " " + printed + " \r\n" +
                                         PrintedHeader(2, true) + ReportBody(1, 1) + " " + printed + " \r\n");

  test::TempFolder folder;
  output = OutputChannel{};
  UseDevice(ReportDevice::File);
  EXPECT_TRUE(RunReport(1, name));
  EXPECT_EQ(test::ReadFile("VLX.DAT"), FiledReport(1, name));
  // The next menu tells where the report went.
  EXPECT_EQ(ui.PendingMessage, "Bericht an VLX.DAT angehängt."_cp);
}

TEST_F(OutputChannelTest, FileReportsAreAppendedOrRecreated) {
  struct Case {
    const char* Existing;  // nullptr: no file yet
    bool Append;
    int Reports;
    int Lines;
    std::string Expected;
  };
  const Case cases[] = {
      {nullptr, true, 1, 70, FiledReport(70, "SUMME 1")},
      {"alt\r\n", true, 2, 2, "alt\r\n" + FiledReport(2, "SUMME 1") + FiledReport(2, "SUMME 2")},
      {"alt\r\n", false, 2, 2, FiledReport(2, "SUMME 2")},
      {nullptr, false, 1, 0, FiledReport(0, "SUMME 1")},
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    if (c.Existing != nullptr) test::WriteFile("BERICHT.TXT", c.Existing);
    output = OutputChannel{};
    UseDevice(ReportDevice::File);
    output.OutputFileName = "bericht.txt";  // found whatever its letter case
    output.AppendToOutputFile = c.Append;
    for (int r = 1; r <= c.Reports; ++r) {
      EXPECT_TRUE(RunReport(c.Lines, "SUMME " + std::to_string(r)));
      EXPECT_FALSE(output.OutputFileOpen);
    }
    const std::string file = c.Existing != nullptr ? "BERICHT.TXT" : "bericht.txt";
    EXPECT_EQ(test::ReadFile(file), c.Expected) << c.Append << " " << c.Reports;
    EXPECT_EQ(machine.StepsLeft(), 0u);
    EXPECT_EQ(machine.PrinterOutput(), "");
  }
}

// The UTF-8 form of a filed report: the screen's glyphs, LF line ends, and
// the line naming the report under the title.
std::string Utf8Rule(const char* glyph) {
  std::string rule;
  for (int i = 0; i < 78; ++i) rule += glyph;
  return rule;
}

std::string Utf8FiledReport(int lines, const std::string& total) {
  std::string body;
  for (int n = 1; n <= lines; ++n) body += " " + LineText(n) + " \n";
  return "\n" + kTitle + "\nMailboxenübersicht, sortiert nach Kosten, Zeitraum 01.01.1950 - 31.12.2049\n" +
         Utf8Rule("═") + "\n" + kOverviewHeadingLine + "\n" + Utf8Rule("─") + "\n" + body + " " + total + " \n";
}

TEST_F(OutputChannelTest, AReportFileIsUtf8WithTheScreensGlyphsAndItsName) {
  test::TempFolder folder;
  UseDevice(ReportDevice::File, TextEncoding::Utf8);
  output.AppendToOutputFile = false;
  // A name from the log in code page 437: an umlaut, a box piece and control
  // bytes, filed as the screen shows them.
  EXPECT_TRUE(RunReport(2, "M\x81ller \xC4\x01\x1B"));
  const std::string file = test::ReadFile("VLX.DAT");
  EXPECT_EQ(file, Utf8FiledReport(2, "Müller ─☺←"));
  EXPECT_EQ(file.find('\r'), std::string::npos);
  EXPECT_EQ(EncodingOfText(file), TextEncoding::Utf8);
}

TEST(ReportNameLineTest, NamesTheReportItsOrderAndThePeriod) {
  Configuration config;
  config.PeriodBegin = CalendarDate{1, 1, 1991};
  config.PeriodEnd = CalendarDate{31, 12, 1991};
  struct Case {
    ReportDescriptor Descriptor;
    std::string Line;
  };
  const Case cases[] = {
      {{"Mailboxenübersicht", "sortiert nach Kosten"},
       "Mailboxenübersicht, sortiert nach Kosten, Zeitraum 01.01.1991 - 31.12.1991"},
      {{"Letzte 10 Anrufe", ""}, "Letzte 10 Anrufe, Zeitraum 01.01.1991 - 31.12.1991"},
  };
  const OutputChannel nothingRead;
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8OfCp437(ReportNameLine(c.Descriptor, config, nothingRead)), c.Line);
  }
  // After a reading the figures' period counts, whatever the configuration
  // says by now.
  OutputChannel read;
  read.FiguresBegin = CalendarDate{1, 3, 1992};
  read.FiguresEnd = CalendarDate{31, 3, 1992};
  EXPECT_EQ(Utf8OfCp437(ReportNameLine({"Letzte 10 Anrufe", ""}, config, read)),
            "Letzte 10 Anrufe, Zeitraum 01.03.1992 - 31.03.1992");
}

// Appending keeps the file in one encoding, whichever is chosen; a file
// that tells nothing, or one made anew, takes the choice.
TEST_F(OutputChannelTest, AFileAppendedToKeepsItsEncoding) {
  const std::string cp437File = FiledReport(1, "ALT");
  const std::string utf8File = Utf8FiledReport(1, "ALT");
  struct Case {
    const char* Name;
    const char* Existing;  // nullptr: no file yet
    bool Append;
    TextEncoding Chosen;
    bool Utf8Expected;
  };
  const Case cases[] = {
      {"code page 437 file, UTF-8 chosen", cp437File.c_str(), true, TextEncoding::Utf8, false},
      {"UTF-8 file, code page 437 chosen", utf8File.c_str(), true, TextEncoding::Cp437, true},
      {"ASCII lines with CR LF", "alt\r\n", true, TextEncoding::Utf8, false},
      {"ASCII lines with LF", "alt\n", true, TextEncoding::Cp437, true},
      {"empty file, UTF-8 chosen", "", true, TextEncoding::Utf8, true},
      {"empty file, code page 437 chosen", "", true, TextEncoding::Cp437, false},
      {"new file, code page 437 chosen", nullptr, true, TextEncoding::Cp437, false},
      {"code page 437 file made anew", cp437File.c_str(), false, TextEncoding::Utf8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    test::TempFolder folder;
    const std::string before = c.Existing != nullptr && c.Append ? c.Existing : "";
    if (c.Existing != nullptr) test::WriteFile("VLX.DAT", c.Existing);
    output = OutputChannel{};
    UseDevice(ReportDevice::File, c.Chosen);
    output.AppendToOutputFile = c.Append;
    EXPECT_TRUE(RunReport(1, "NEU"));
    EXPECT_EQ(test::ReadFile("VLX.DAT"), before + (c.Utf8Expected ? Utf8FiledReport(1, "NEU") : FiledReport(1, "NEU")));
  }
}

// A printed page in the UTF-8 form, as a command or a printer file gets it.
std::string Utf8PrintedHeader(int page, bool formFeed) {
  const std::string title = kTitle + std::string(46, ' ') + "SEITE " + std::to_string(page);
  return (formFeed ? "\f" : "") + title +
         "\nMailboxenübersicht, sortiert nach Kosten, Zeitraum 01.01.1950 - 31.12.2049\n" + Utf8Rule("═") + "\n" +
         kOverviewHeadingLine + "\n" + Utf8Rule("─") + "\n";
}

std::string Utf8Body(int from, int to) {
  std::string body;
  for (int n = from; n <= to; ++n) body += " " + LineText(n) + " \n";
  return body;
}

// A command gets each printout as a job of its own, in UTF-8, whatever was
// chosen for files: no form feed before it, its pages counted from 1.
TEST_F(OutputChannelTest, EachPrintoutToACommandIsAJobOfItsOwn) {
  machine.SetPrinterJobStart({PrinterKind::Command, PrinterFault::None, "lp -d office"});
  UseDevice(ReportDevice::Printer, TextEncoding::Cp437);
  SelectPrinter(printer, machine, output, 0);
  EXPECT_TRUE(RunReport(61));
  EXPECT_TRUE(RunReport(2));
  ASSERT_EQ(machine.PrinterJobs().size(), 2u);
  EXPECT_EQ(machine.PrinterJobOutput(0), Utf8PrintedHeader(1, false) + Utf8Body(1, 60) + Utf8PrintedHeader(2, true) +
                                             Utf8Body(61, 61) + " SUMME \n");
  EXPECT_EQ(machine.PrinterJobOutput(1), Utf8PrintedHeader(1, false) + Utf8Body(1, 2) + " SUMME \n");
  for (const auto& job : machine.PrinterJobs()) {
    EXPECT_TRUE(job.Ended);
    EXPECT_FALSE(job.Cancelled);
  }
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
}

TEST_F(OutputChannelTest, APrinterDeviceKeepsCodePage437AndAFileTakesTheChoice) {
  struct Case {
    const char* Name;
    PrinterKind Kind;
    TextEncoding Chosen;
    bool Utf8Expected;
  };
  const Case cases[] = {
      {"device, UTF-8 chosen", PrinterKind::Device, TextEncoding::Utf8, false},
      {"file, UTF-8 chosen", PrinterKind::File, TextEncoding::Utf8, true},
      {"file, code page 437 chosen", PrinterKind::File, TextEncoding::Cp437, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ScriptedPlatform printerMachine;
    Ui printerUi{printerMachine};
    PrinterState printerState;
    OutputChannel printerOutput;
    ReportContext printerReport{printerUi, printerOutput, printerState, config};
    printerMachine.SetPrinterJobStart({c.Kind, PrinterFault::None, "DRUCKER.TXT"});
    printerOutput.Encoding = c.Chosen;
    printerOutput.OutputDevice = ReportDevice::Printer;
    printerOutput.LinesPerPage = kPrinterLinesPerPage;
    SuppressNextFormFeed(printerState);
    SelectPrinter(printerState, printerMachine, printerOutput, 0);
    ASSERT_TRUE(StartReportOutput(printerReport, ColumnHeaderSet::MailboxOverview,
                                  {"Mailboxenübersicht", "sortiert nach Kosten"}));
    // A control byte from the data goes out as a blank in either form.
    ReportWriteAt(printerUi.Screen, printerOutput, 2, kFirstReportRow, 7, 0,
                  "M\x81ller\x1b"
                  "E");
    ASSERT_TRUE(FinishReport(printerReport));
    EXPECT_EQ(printerMachine.PrinterOutput(), c.Utf8Expected ? Utf8PrintedHeader(1, false) + " Müller E \n"
                                                             : PrintedHeader(1, false) + " M\x81ller E \r\n");
  }
}

// A printer that cannot be reached is said once and the printout ends
// before anything is sent; the next printout tries again.
TEST_F(OutputChannelTest, APrinterThatCannotBeOpenedIsSaidOnceAndThePrintoutEnds) {
  machine.SetPrinterJobStart({PrinterKind::Device, PrinterFault::Missing, "/dev/lp0"});
  UseDevice(ReportDevice::Printer);
  SelectPrinter(printer, machine, output, 0);
  EXPECT_THROW(RunReport(3), ScriptExhausted);
  EXPECT_TRUE(StatusShowsCentred("Drucker meldet sich nicht: /dev/lp0 gibt es nicht"));
  for (int report = 1; report <= 2; ++report) {
    machine.Key(' ');
    EXPECT_FALSE(RunReport(3));
    EXPECT_EQ(machine.StepsLeft(), 0u);
  }
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
  EXPECT_EQ(machine.PrinterOutput(), "");
  EXPECT_TRUE(machine.PrinterJobs().empty());
}

TEST_F(OutputChannelTest, AFailedPrintingCommandIsSaidOnceAtTheEnd) {
  machine.SetPrinterJobStart({PrinterKind::Command, PrinterFault::None, "lp -d office"});
  machine.SetPrinterJobEnd({true, 3, 0, false, "\nlp: Ziel \"office\" gibt es nicht\n"});
  UseDevice(ReportDevice::Printer);
  SelectPrinter(printer, machine, output, 0);
  EXPECT_THROW(RunReport(3), ScriptExhausted);
  EXPECT_TRUE(StatusShowsCentred("Druckbefehl fehlgeschlagen (Status 3): lp: Ziel \"office\" gibt es nicht"));
  machine.Key(' ');
  EXPECT_TRUE(RunReport(70));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
  EXPECT_EQ(machine.PrinterJobs().size(), 2u);
}

// Giving up a printout at the printer's question ends its job as
// cancelled: a command is stopped, and nothing is said of it.
TEST_F(OutputChannelTest, AnAbortedPrintoutEndsItsJobCancelled) {
  machine.SetPrinterJobStart({PrinterKind::Command, PrinterFault::None, "lp"});
  machine.SetPrinterJobEnd({true, 1, 0, false, "abgebrochen"});
  UseDevice(ReportDevice::Printer);
  SelectPrinter(printer, machine, output, 0);
  EXPECT_FALSE(RunReport(5, "SUMME", [&](int n) {
    if (n != 3) return;
    machine.SetPrinterResponder(
        [](uint8_t, int byte) -> uint8_t { return byte < 0 ? kPrinterReadyStatus : kPrinterTimeOut; });
    machine.Type("j");
  }));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  ASSERT_EQ(machine.PrinterJobs().size(), 1u);
  EXPECT_TRUE(machine.PrinterJobs()[0].Ended);
  EXPECT_TRUE(machine.PrinterJobs()[0].Cancelled);
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
  EXPECT_FALSE(printer.JobOpen);
}

TEST_F(OutputChannelTest, TheOutputFileIsOpenedAndClosedOnlyForTheFileDevice) {
  test::TempFolder folder;
  UseDevice(ReportDevice::Screen);
  OpenOutputFile(report);
  EXPECT_FALSE(output.OutputFileOpen);
  EXPECT_FALSE(test::PathExists("VLX.DAT"));

  // Opened when the file is chosen, the file stays open through the next
  // report, which therefore does not empty it again.
  UseDevice(ReportDevice::File);
  output.AppendToOutputFile = false;
  OpenOutputFile(report);
  EXPECT_TRUE(output.OutputFileOpen);
  ASSERT_TRUE(output.ReportOutputFile->WriteLine("vorher"));
  EXPECT_TRUE(RunReport(1));
  EXPECT_EQ(test::ReadFile("VLX.DAT"), "vorher\r\n" + FiledReport(1, "SUMME"));

  // A file left open is closed only on the file device.
  OpenOutputFile(report);
  UseDevice(ReportDevice::Screen);
  CloseOutputFile(report);
  EXPECT_TRUE(output.OutputFileOpen);
  UseDevice(ReportDevice::File);
  CloseOutputFile(report);
  EXPECT_FALSE(output.OutputFileOpen);
}

TEST_F(OutputChannelTest, AFileThatCannotBeCreatedIsToldOncePerReport) {
  test::TempFolder folder;
  UseDevice(ReportDevice::File);
  output.OutputFileName = "fehlt/VLX.DAT";
  const std::string message = "Ausgabedatei fehlt/VLX.DAT kann nicht geschrieben werden !";
  EXPECT_EQ(OutputFileErrorText(output.OutputFileName), message);

  // Choosing the file tells it at once and waits for a key.
  EXPECT_THROW(OpenOutputFile(report), ScriptExhausted);
  EXPECT_TRUE(StatusShowsCentred(message));
  EXPECT_TRUE(output.OutputFileOpen);

  // The next report tells it once more, at its first write, and runs to
  // its end.
  machine.Key(' ');
  EXPECT_TRUE(RunReport(30));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_FALSE(output.OutputFileOpen);

  // A later report tries the name again and tells it again, once.
  machine.Key(' ');
  EXPECT_TRUE(RunReport(30));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_TRUE(ui.PendingMessage.empty()) << "no report is said to be written";
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
  EXPECT_FALSE(test::PathExists("fehlt"));
}

TEST_F(OutputChannelTest, AFullDiskIsToldOnceAndTheReportGoesOn) {
  if (!test::PathExists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  UseDevice(ReportDevice::File);
  output.OutputFileName = "/dev/full";
  output.AppendToOutputFile = false;
  const std::string message = OutputFileErrorText("/dev/full");

  // A short report fails when its lines reach the disk, at the close.
  EXPECT_THROW(RunReport(3), ScriptExhausted);
  EXPECT_TRUE(StatusShowsCentred(message));

  output = OutputChannel{};
  UseDevice(ReportDevice::File);
  output.OutputFileName = "/dev/full";
  machine.Key(' ');
  EXPECT_TRUE(RunReport(3));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_FALSE(output.OutputFileOpen);
  EXPECT_EQ(StatusRow(), std::string(80, ' '));

  // A long one fails in its middle, and only that once.
  machine.Key(' ');
  EXPECT_TRUE(RunReport(400));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_FALSE(output.OutputFileOpen);
}

TEST_F(OutputChannelTest, ALongFileNameKeepsItsEndInTheMessage) {
  const std::string name = "C:\\" + std::string(45, 'A') + "\\BERICHT.DAT";
  const std::string message = OutputFileErrorText(name);
  EXPECT_EQ(message.size(), 76u);
  EXPECT_TRUE(message.starts_with("Ausgabedatei ..."));
  EXPECT_TRUE(message.ends_with("AAA\\BERICHT.DAT kann nicht geschrieben werden !"));
}

}  // namespace
}  // namespace vlx
