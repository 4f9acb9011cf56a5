// The reports of the program on the device chosen in the output menu: the
// report window and its pages on the screen, the printed pages and what the
// printer's failures ask, the output file appended to or made anew in its
// encoding. The reports here are of lines the tests name themselves.
#include "shell/reports/output_channel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/text_encoding.h"
#include "domain/reports/report_text.h"
#include "platform/input_parser.h"
#include "shell/reports/file_sink.h"
#include "shell/reports/screen_pages.h"
#include "support/report_fixture.h"
#include "support/text_bytes.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace vlx {
namespace {

// The headings of the mailbox overview as printed and filed, in the
// columns of the screen. Every field placed in a line leaves one blank
// behind it.
const std::string kOverviewHeadingLine =
    test::LineWith({{2, "MAILBOX"}, {32, "ANRUFE"}, {41, "ONLINE"}, {50, "KOSTEN IN DM"}});
const std::string kWaitText = test::Cp437Bytes("bitte warten ...  Drucker läuft");

std::string LineText(int n) { return "Zeile " + std::to_string(n); }

// A report of the lines "Zeile 1" to "Zeile n" and a total line.
ReportTable NumberedReport(int lines, const std::string& total = "SUMME") {
  std::vector<std::string> texts;
  for (int n = 1; n <= lines; ++n) texts.push_back(LineText(n));
  texts.push_back(total);
  return test::TextReport(texts);
}

// The printer page header as the printer receives it.
std::string PrintedHeader(int page, bool formFeed) { return test::PrinterHeader(page, formFeed, kOverviewHeadingLine); }

// The printed or filed lines of a report of numbered lines.
std::string ReportBody(int from, int to) {
  std::string body;
  for (int n = from; n <= to; ++n) body += " " + LineText(n) + " \r\n";
  return body;
}

std::string FiledReport(int lines, const std::string& total) {
  return test::FileHeader(kOverviewHeadingLine) + ReportBody(1, lines) + " " + total + " \r\n";
}

// The UTF-8 forms: the screen's glyphs, LF line ends, and the line naming
// the report under the title.
const std::string kNameLine = "Mailboxenübersicht, sortiert nach Kosten, Zeitraum 01.01.1950 - 31.12.2049";

std::string Utf8Rule(const char* glyph) {
  std::string rule;
  for (int i = 0; i < 78; ++i) rule += glyph;
  return rule;
}

std::string Utf8Body(int from, int to) {
  std::string body;
  for (int n = from; n <= to; ++n) body += " " + LineText(n) + " \n";
  return body;
}

std::string Utf8FiledReport(int lines, const std::string& total) {
  return "\nVeltrano Analyse V0.69\n" + kNameLine + "\n" + Utf8Rule("═") + "\n" + kOverviewHeadingLine + "\n" +
         Utf8Rule("─") + "\n" + Utf8Body(1, lines) + " " + total + " \n";
}

// A printed page in the UTF-8 form, as a command or a printer file gets it.
std::string Utf8PrintedHeader(int page, bool formFeed) {
  std::string title = "Veltrano Analyse V0.69";
  title.resize(68, ' ');
  return (formFeed ? "\f" : "") + title + "SEITE " + std::to_string(page) + "\n" + kNameLine + "\n" + Utf8Rule("═") +
         "\n" + kOverviewHeadingLine + "\n" + Utf8Rule("─") + "\n";
}

class OutputChannelTest : public test::ReportTest {
 protected:
  // The byte-for-byte cases below write code page 437 (--encoding cp437);
  // the UTF-8 form has cases of its own.
  OutputChannelTest() { output.Encoding = TextEncoding::Cp437; }

  // The report of numbered lines on the chosen device; false when it was
  // given up.
  bool RunReport(int lines, const std::string& total = "SUMME") {
    return MakeSink(report)->Show(NumberedReport(lines, total));
  }

  std::string WindowRowWith(const std::string& text) const { return text + std::string(78 - text.size(), ' '); }
  // True when the status line shows exactly this text, centred.
  bool StatusShowsCentred(const std::string& text) const {
    const int column = StatusCentredColumn(TextView::OfBytes(text));
    return StatusRow().substr(column - 1, text.size()) == text && TrimBlanks(StatusRow()).size() == text.size();
  }
  // True when the status line shows exactly this text from column 3.
  bool StatusShows(const std::string& text) const {
    return StatusRow().substr(2, text.size()) == text && TrimBlanks(StatusRow()).size() == text.size();
  }
  // Every row of the screen but the status line.
  std::vector<std::string> RowsBesideTheStatusLine() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= kScreenRows; ++row) {
      if (row == kStatusRow) continue;
      rows.push_back(machine.RowText(row));
      for (int column = 1; column <= kScreenColumns; ++column) rows.back() += char(machine.AttributeAt(column, row));
    }
    return rows;
  }
  // The printer takes every byte; the status line is looked at while the
  // text is being sent (true when it showed the wait text then).
  void WatchStatusWhileSending(const std::string& text, bool& waitShown) {
    machine.SetPrinterResponder([this, text, &waitShown, offered = std::string()](uint8_t, int byte) mutable {
      if (byte < 0) return kPrinterReadyStatus;
      offered.push_back(static_cast<char>(byte));
      if (offered.ends_with(text)) waitShown = StatusShows(kWaitText);
      return kPrinterReadyStatus;
    });
  }
};

TEST_F(OutputChannelTest, TheReportWindowIsDrawnOnTheScreenOnly) {
  FillScreen(ui.Screen, 3);
  ShowStatus(ui, "alter Text"_cp);
  UseScreen();
  EXPECT_TRUE(RunReport(0));
  const uint8_t frame = Attribute(ui.Colours.OutputNormal, ui.Colours.OutputBack);
  std::string rule;
  for (int i = 0; i < 78; ++i) rule += "─";
  EXPECT_EQ(test::ScreenRowUtf8(machine, 2), "┌" + rule + "┐");
  EXPECT_EQ(test::ScreenRowUtf8(machine, 4), "├" + rule + "┤");
  EXPECT_EQ(test::ScreenRowUtf8(machine, 23), "└" + rule + "┘");
  EXPECT_EQ(WindowRow(5), WindowRowWith("SUMME"));
  for (int row = 6; row <= 22; ++row) {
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

  // Printer and file leave the screen as it was, but for the status line.
  for (const bool printed : {true, false}) {
    FillScreen(ui.Screen, 3);
    const std::vector<std::string> before = RowsBesideTheStatusLine();
    if (printed) {
      UsePrinter();
    } else {
      UseFile();
    }
    EXPECT_TRUE(RunReport(2));
    EXPECT_EQ(RowsBesideTheStatusLine(), before) << printed;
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
  config.CurrencySymbol = "EUR"_cp;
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
    ReportTable table = test::TextReport({"SUMME"});
    table.Set = c.Set;
    // The screen: the headings on row 3 of the window, nothing else there.
    UseScreen();
    EXPECT_TRUE(MakeSink(report)->Show(table));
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
    const ReportContext printed{printerUi, output, printer, config};
    UsePrinter();
    EXPECT_TRUE(MakeSink(printed)->Show(table));
    const std::string line = " " + std::string(TrimBlanks(expected)) + " ";
    EXPECT_NE(printerMachine.PrinterOutput().find("\r\n" + line + "\r\n"), std::string::npos) << int(c.Set);
  }
}

TEST_F(OutputChannelTest, EighteenLinesFillAScreenPageAndTheTotalStandsAloneOnTheNext) {
  UseScreen();
  // Without a key the report waits after the 18th line, all of them shown.
  EXPECT_THROW(RunReport(18), ScriptExhausted);
  EXPECT_TRUE(StatusShowsCentred(test::Bytes(PageWaitText())));
  for (int n = 1; n <= 18; ++n) {
    EXPECT_EQ(WindowRow(4 + n), WindowRowWith(LineText(n))) << n;
    EXPECT_EQ(machine.AttributeAt(2, 4 + n), Attribute(ui.Colours.OutputColour1, ui.Colours.OutputBack));
  }

  // With a key the next page holds only the total, below the same headings;
  // the last page of a report of two waits too.
  machine.Key(' ').Key(' ');
  EXPECT_TRUE(RunReport(18));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_EQ(WindowRow(3).substr(0, 7), "MAILBOX");
  EXPECT_EQ(WindowRow(5), WindowRowWith("SUMME"));
  EXPECT_EQ(machine.AttributeAt(2, 5), Attribute(ui.Colours.OutputNormal, ui.Colours.OutputBack));
  for (int row = 6; row <= 22; ++row) EXPECT_EQ(WindowRow(row), std::string(78, ' ')) << row;
  EXPECT_EQ(machine.AttributeAt(40, 10) >> 4, ui.Colours.OutputBack);
  EXPECT_EQ(test::ScreenRowUtf8(machine, 23).substr(0, 3), "└");
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
}

TEST_F(OutputChannelTest, ScreenPagesFollowEachOtherAfterAKey) {
  UseScreen();
  // Each page ends with a wait; the last page waits as well. Without the
  // third key the report waits on the third page.
  machine.Key(' ').Key(' ');
  EXPECT_THROW(RunReport(40), ScriptExhausted);
  for (int n = 37; n <= 40; ++n) EXPECT_EQ(WindowRow(n - 32), WindowRowWith(LineText(n))) << n;
  EXPECT_EQ(WindowRow(9), WindowRowWith("SUMME"));
  // The page before was cleared away.
  for (int row = 10; row <= 22; ++row) EXPECT_EQ(WindowRow(row), std::string(78, ' ')) << row;
  EXPECT_TRUE(StatusShowsCentred(test::Bytes(PageWaitText())));

  machine.Key(' ').Key(' ').Key(' ');
  EXPECT_TRUE(RunReport(40));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_EQ(WindowRow(9), WindowRowWith("SUMME"));
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
  EXPECT_EQ(machine.PrinterOutput(), "");
}

// At a page's wait PgUp and Home show the pages kept, other keys step
// forward through them and then go on; Esc ends the report as the
// printer's abort does. The kept pages are given back to the memory budget.
TEST_F(OutputChannelTest, ScreenPagesGoBackAndEscEndsTheReport) {
  UseScreen();
  const uint32_t before = machine.Memory().Free();
  // Page 1 waits: PgUp has nothing before it, a key goes on. Page 2 waits:
  // back to page 1, forward to page 2, Home, then Esc.
  machine.ExtendedKey(ext::PgUp).Key(' ');
  machine.ExtendedKey(ext::PgUp).ExtendedKey(ext::Down).ExtendedKey(ext::Home).Key(27);
  EXPECT_FALSE(RunReport(60));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  // The report ended during the wait after line 36: page 2 stays on the
  // screen, and nothing after it was shown.
  EXPECT_EQ(WindowRow(5), WindowRowWith(LineText(19)));
  EXPECT_EQ(WindowRow(22), WindowRowWith(LineText(36)));
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
  EXPECT_EQ(machine.Memory().Free(), before);
}

// The report window is drawn anew over the work area: the period of the
// figures stays in view, in 24 rows in the window's top line.
TEST_F(OutputChannelTest, TheReportWindowKeepsThePeriodInView) {
  ui.PeriodText = "Zeitraum 01.01.1991-31.12.1992"_cp;
  const std::string text = " " + test::Bytes(ui.PeriodText) + " ";
  for (const bool bottomRow : {true, false}) {
    SCOPED_TRACE(bottomRow ? "25 rows" : "24 rows");
    machine.SetBottomRowShown(bottomRow);
    UseScreen();
    EXPECT_TRUE(RunReport(3));
    EXPECT_EQ(
        machine.RowText(bottomRow ? 25 : 2).substr(kScreenColumns - text.size() + (bottomRow ? 0 : -1), text.size()),
        text);
  }
}

TEST_F(OutputChannelTest, PrintedPagesCarryHeadersAndPageNumbersRunOn) {
  UsePrinter();
  // The wait text is shown with the first line of the first printed report.
  bool waitShown = false;
  WatchStatusWhileSending(LineText(2), waitShown);
  EXPECT_TRUE(RunReport(61));
  EXPECT_TRUE(waitShown);
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
  // Line 61 starts page 2; no form feed before the very first page, none at
  // the end of a report.
  std::string expected =
      PrintedHeader(1, false) + ReportBody(1, 60) + PrintedHeader(2, true) + ReportBody(61, 61) + " SUMME \r\n";
  EXPECT_EQ(machine.PrinterOutput(), expected);

  // A second report starts with a form feed and goes on counting; the wait
  // text is already set and not shown again.
  WatchStatusWhileSending(LineText(2), waitShown);
  EXPECT_TRUE(RunReport(2));
  EXPECT_FALSE(waitShown);
  expected += PrintedHeader(3, true) + ReportBody(1, 2) + " SUMME \r\n";
  EXPECT_EQ(machine.PrinterOutput(), expected);

  // Choosing the printer anew starts the numbers again at 1, still after a
  // form feed, and shows the wait text again.
  SelectPrinter(printer, machine, 0);
  WatchStatusWhileSending(LineText(2), waitShown);
  EXPECT_TRUE(RunReport(2));
  EXPECT_TRUE(waitShown);
  expected += PrintedHeader(1, true) + ReportBody(1, 2) + " SUMME \r\n";
  EXPECT_EQ(machine.PrinterOutput(), expected);
}

TEST_F(OutputChannelTest, APrinterErrorIsRetriedWithTheWholeLineOrAborted) {
  UsePrinter();
  const size_t header = PrintedHeader(1, false).size();
  const size_t line = ReportBody(1, 1).size();
  // The paper runs out after " Z" of the first line and until its end; the
  // printer stops answering for good at the third line (the first line was
  // offered twice by then).
  std::string offered;
  machine.SetPrinterResponder([&](uint8_t, int byte) -> uint8_t {
    if (byte < 0) return kPrinterReadyStatus;
    const size_t index = offered.size();
    offered.push_back(static_cast<char>(byte));
    if (index >= header + 2 && index < header + line) return kPrinterOutOfPaper;
    return index >= header + 3 * line ? kPrinterTimeOut : kPrinterReadyStatus;
  });
  // Do not abort: go on once the paper is in; then try once more, and
  // abort.
  machine.Type("n").Type("n").Type("j");
  EXPECT_FALSE(RunReport(5));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
  // The first line arrived whole after the retry; the third never did, and
  // nothing after it was sent.
  EXPECT_EQ(machine.PrinterOutput(), PrintedHeader(1, false) + " Z" + ReportBody(1, 1) + ReportBody(2, 2));
  EXPECT_TRUE(offered.ends_with(ReportBody(2, 2) + ReportBody(3, 3) + ReportBody(3, 3)));
  EXPECT_EQ(offered.find(LineText(4)), std::string::npos);
  EXPECT_EQ(offered.find("SUMME"), std::string::npos);
}

TEST_F(OutputChannelTest, APrinterNotReadyAtSelectionIsQuestionedAtTheFirstLine) {
  machine.SetPrinterResponder([](uint8_t, int) -> uint8_t { return kPrinterTimeOut; });
  UsePrinter();
  EXPECT_EQ(printer.PrinterMessage, "Drucker meldet sich nicht"_cp);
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
  UsePrinter();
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
  UsePrinter();
  EXPECT_TRUE(RunReport(1, name));
  EXPECT_TRUE(RunReport(1, name));
  EXPECT_EQ(machine.PrinterOutput(), PrintedHeader(1, false) + ReportBody(1, 1) + " " + printed + " \r\n" +
                                         PrintedHeader(2, true) + ReportBody(1, 1) + " " + printed + " \r\n");

  UseFile();
  EXPECT_TRUE(RunReport(1, name));
  EXPECT_EQ(OutputFileText(), FiledReport(1, name));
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
      // Each report makes the file anew: the output file is closed at the
      // end of every report.
      {"alt\r\n", false, 2, 2, FiledReport(2, "SUMME 2")},
      {nullptr, false, 1, 0, FiledReport(0, "SUMME 1")},
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    if (c.Existing != nullptr) test::WriteFile("BERICHT.TXT", c.Existing);
    output = OutputChannel{};
    UseFile();
    output.OutputFileName = "bericht.txt"_cp;  // found whatever its letter case
    output.AppendToOutputFile = c.Append;
    for (int r = 1; r <= c.Reports; ++r) EXPECT_TRUE(RunReport(c.Lines, "SUMME " + std::to_string(r)));
    const std::string file = c.Existing != nullptr ? "BERICHT.TXT" : "bericht.txt";
    EXPECT_EQ(test::ReadFile(file), c.Expected) << c.Append << " " << c.Reports;
    EXPECT_EQ(machine.StepsLeft(), 0u);
    EXPECT_EQ(machine.PrinterOutput(), "");
  }
}

TEST_F(OutputChannelTest, AReportFileIsUtf8WithTheScreensGlyphsAndItsName) {
  UseFile();
  output.Encoding = TextEncoding::Utf8;
  // A name from the log in code page 437: an umlaut, a box piece and control
  // bytes, filed as the screen shows them.
  EXPECT_TRUE(RunReport(2, "M\x81ller \xC4\x01\x1B"));
  const std::string file = OutputFileText();
  EXPECT_EQ(file, Utf8FiledReport(2, "Müller ─☺←"));
  EXPECT_EQ(file.find('\r'), std::string::npos);
  EXPECT_EQ(EncodingOfText(file), TextEncoding::Utf8);
}

TEST(ReportNameLineTest, NamesTheReportItsOrderAndThePeriod) {
  struct Case {
    ReportDescriptor Descriptor;
    std::string Line;
  };
  const Case cases[] = {
      {{"Mailboxenübersicht", "sortiert nach Kosten"},
       "Mailboxenübersicht, sortiert nach Kosten, Zeitraum 01.01.1991 - 31.12.1991"},
      {{"Letzte 10 Anrufe", ""}, "Letzte 10 Anrufe, Zeitraum 01.01.1991 - 31.12.1991"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8OfCp437(ReportNameLine(c.Descriptor, {1, 1, 1991}, {31, 12, 1991})), c.Line);
  }
}

// The line names the configured period while nothing was read; after a
// reading the figures' period, whatever the configuration says by now.
TEST_F(OutputChannelTest, AReportFileNamesThePeriodOfItsFigures) {
  config.PeriodBegin = CalendarDate{1, 1, 1991};
  config.PeriodEnd = CalendarDate{31, 12, 1991};
  const std::string name = "Mailboxenübersicht, sortiert nach Kosten, Zeitraum ";
  UseFile();
  output.Encoding = TextEncoding::Utf8;
  EXPECT_TRUE(RunReport(0));
  EXPECT_NE(OutputFileText().find("\n" + name + "01.01.1991 - 31.12.1991\n"), std::string::npos);

  output.FiguresBegin = CalendarDate{1, 3, 1992};
  output.FiguresEnd = CalendarDate{31, 3, 1992};
  EXPECT_TRUE(RunReport(0));
  EXPECT_NE(OutputFileText().find("\n" + name + "01.03.1992 - 31.03.1992\n"), std::string::npos);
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
    UseFile();
    output.Encoding = c.Chosen;
    output.AppendToOutputFile = c.Append;
    EXPECT_TRUE(RunReport(1, "NEU"));
    EXPECT_EQ(OutputFileText(), before + (c.Utf8Expected ? Utf8FiledReport(1, "NEU") : FiledReport(1, "NEU")));
  }
}

// A command gets each printout as a job of its own, in UTF-8, whatever was
// chosen for files: no form feed before it, its pages counted from 1.
TEST_F(OutputChannelTest, EachPrintoutToACommandIsAJobOfItsOwn) {
  machine.SetPrinterJobStart({PrinterKind::Command, PrinterFault::None, "lp -d office"});
  UsePrinter();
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
    const ReportContext printerReport{printerUi, output, printerState, config};
    printerMachine.SetPrinterJobStart({c.Kind, PrinterFault::None, "DRUCKER.TXT"});
    output.Encoding = c.Chosen;
    output.OutputDevice = ReportDevice::Printer;
    SuppressNextFormFeed(printerState);
    SelectPrinter(printerState, printerMachine, 0);
    // A control byte from the data goes out as a blank in either form.
    ASSERT_TRUE(MakeSink(printerReport)
                    ->Show(test::TextReport({"M\x81ller\x1b"
                                             "E"})));
    EXPECT_EQ(printerMachine.PrinterOutput(), c.Utf8Expected ? Utf8PrintedHeader(1, false) + " Müller E \n"
                                                             : PrintedHeader(1, false) + " M\x81ller E \r\n");
  }
}

// A printer that cannot be reached is said once and the printout ends
// before anything is sent; the next printout tries again.
TEST_F(OutputChannelTest, APrinterThatCannotBeOpenedIsSaidOnceAndThePrintoutEnds) {
  machine.SetPrinterJobStart({PrinterKind::Device, PrinterFault::Missing, "/dev/lp0"});
  UsePrinter();
  EXPECT_THROW(RunReport(3), ScriptExhausted);
  EXPECT_TRUE(StatusShowsCentred("Drucker meldet sich nicht: /dev/lp0 gibt es nicht"));
  for (int again = 1; again <= 2; ++again) {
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
  UsePrinter();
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
  UsePrinter();
  // The printer stops answering at the third line.
  std::string offered;
  machine.SetPrinterResponder([&](uint8_t, int byte) -> uint8_t {
    if (byte < 0) return kPrinterReadyStatus;
    offered.push_back(static_cast<char>(byte));
    return offered.find(LineText(3)) == std::string::npos ? kPrinterReadyStatus : kPrinterTimeOut;
  });
  machine.Type("j");
  EXPECT_FALSE(RunReport(5));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  ASSERT_EQ(machine.PrinterJobs().size(), 1u);
  EXPECT_TRUE(machine.PrinterJobs()[0].Ended);
  EXPECT_TRUE(machine.PrinterJobs()[0].Cancelled);
  EXPECT_EQ(StatusRow(), std::string(80, ' '));
  EXPECT_FALSE(printer.JobOpen);
}

TEST_F(OutputChannelTest, TheOutputFileIsOpenedAndClosedOnlyForTheFileDevice) {
  UseScreen();
  OpenOutputFile(report);
  EXPECT_FALSE(test::PathExists("VLX.DAT"));

  // Opened when the file is chosen (made anew at once), the file stays
  // open through the next report, which therefore does not empty it again.
  test::WriteFile("VLX.DAT", "alt\r\n");
  UseFile();
  OpenOutputFile(report);
  EXPECT_EQ(OutputFileText(), "");
  ASSERT_TRUE(output.File.Write("vorher\r\n"));
  EXPECT_TRUE(RunReport(1));
  EXPECT_EQ(OutputFileText(), "vorher\r\n" + FiledReport(1, "SUMME"));

  // A file left open is closed only on the file device: on the screen it
  // stays open, and the next report goes on in it.
  OpenOutputFile(report);
  ASSERT_TRUE(output.File.Write("vorher\r\n"));
  output.OutputDevice = ReportDevice::Screen;
  CloseOutputFile(report);
  output.OutputDevice = ReportDevice::File;
  EXPECT_TRUE(RunReport(1));
  EXPECT_EQ(OutputFileText(), "vorher\r\n" + FiledReport(1, "SUMME"));
  // On the file device it is closed: the next report makes the file anew.
  OpenOutputFile(report);
  ASSERT_TRUE(output.File.Write("vorher\r\n"));
  CloseOutputFile(report);
  EXPECT_TRUE(RunReport(1));
  EXPECT_EQ(OutputFileText(), FiledReport(1, "SUMME"));
}

TEST_F(OutputChannelTest, AFileThatCannotBeCreatedIsToldOncePerReport) {
  UseFile();
  output.OutputFileName = "fehlt/VLX.DAT"_cp;
  const Text message = "Ausgabedatei fehlt/VLX.DAT kann nicht geschrieben werden !"_cp;
  EXPECT_EQ(OutputFileErrorText(output.OutputFileName), message);

  // Choosing the file tells it at once and waits for a key.
  EXPECT_THROW(OpenOutputFile(report), ScriptExhausted);
  EXPECT_TRUE(StatusShowsCentred(test::Bytes(message)));

  // The next report tells it once more, at its first write, and runs to
  // its end.
  machine.Key(' ');
  EXPECT_TRUE(RunReport(30));
  EXPECT_EQ(machine.StepsLeft(), 0u);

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
  UseFile();
  output.OutputFileName = "/dev/full"_cp;
  const std::string message = test::Bytes(OutputFileErrorText("/dev/full"_cp));

  // A short report fails when its lines reach the disk, at the close.
  EXPECT_THROW(RunReport(3), ScriptExhausted);
  EXPECT_TRUE(StatusShowsCentred(message));

  output = OutputChannel{};
  UseFile();
  output.OutputFileName = "/dev/full"_cp;
  machine.Key(' ');
  EXPECT_TRUE(RunReport(3));
  EXPECT_EQ(machine.StepsLeft(), 0u);
  EXPECT_EQ(StatusRow(), std::string(80, ' '));

  // A long one fails in its middle, and only that once.
  machine.Key(' ');
  EXPECT_TRUE(RunReport(400));
  EXPECT_EQ(machine.StepsLeft(), 0u);
}

TEST_F(OutputChannelTest, ALongFileNameKeepsItsEndInTheMessage) {
  const std::string name = "C:\\" + std::string(45, 'A') + "\\BERICHT.DAT";
  const Text message = OutputFileErrorText(test::TextOf(name));
  EXPECT_EQ(message.size(), 76u);
  EXPECT_TRUE(message.starts_with("Ausgabedatei ..."_cp));
  EXPECT_TRUE(message.ends_with("AAA\\BERICHT.DAT kann nicht geschrieben werden !"_cp));
}

}  // namespace
}  // namespace vlx
