/*
 * Builds what a report test needs and the bytes it compares with. The recorder empties its tables,
 * then adds calls and transfers, looking up the mailbox first and creating it when missing. Record
 * numbers count from 1, and 0 means nothing was added. The fixture points one report context at
 * screen, printer or file, and the header functions give the text expected on paper or in the
 * file.
 */
#include "support/report_fixture.h"

#include <algorithm>
#include <memory>

#include "base/text.h"
#include "ui/status_line.h"

namespace vlx::test {

// Growing tables: they hold whatever a test records.
TableRecorder::TableRecorder(AnalysisTables& tables) : tables_(tables) {
  // Emptied before being prepared, so whatever the caller's tables held is lost.
  tables_ = AnalysisTables{};
  PrepareTables(tables_, memory_, TableSettings{}, true);
}

// The name is cut before the search, so names that agree in their first kMailboxNameMax characters
// share one record. If the loop finds none, number stands one past the used records: with 2 in
// use, 3 means not found.
EntryNumber TableRecorder::MailboxNumber(std::string_view name) {
  const Text cut = CutText(TextView::OfBytes(name), kMailboxNameMax);
  EntryNumber number = 1;
  while (number <= tables_.MailboxesUsed && tables_.Mailbox(number).Name != cut) ++number;
  if (number > tables_.MailboxesUsed) {
    number = AddMailbox(tables_, cut);
    EXPECT_NE(number, 0) << "no free mailbox record";
  }
  return number;
}

EntryNumber TableRecorder::Call(std::string_view mailboxName, const CalendarDate& date, const ClockTime& start,
                                const ClockTime& duration, uint32_t units) {
  const EntryNumber m = MailboxNumber(mailboxName);
  CallRecord call;
  call.Date = date;
  call.Start = start;
  call.Duration = duration;
  call.Units = units;
  EXPECT_TRUE(AddCall(tables_, m, call)) << "no room for the call";
  return tables_.CallTotal;
}

EntryNumber TableRecorder::Reception(std::string_view mailboxName, std::string_view fileName, int32_t sizeK,
                                     const CalendarDate& date, const ClockTime& time, uint32_t units) {
  const EntryNumber m = MailboxNumber(mailboxName);
  DownloadEntry entry;
  entry.FileName = PadRight(CutText(TextView::OfBytes(fileName), kFileNameWidth), kFileNameWidth);
  entry.SizeK = sizeK;
  entry.Units = units;
  entry.Mailbox = m;
  entry.Date = date;
  entry.TransferTime = time;
  const EntryNumber number = AddDownload(tables_, entry);
  EXPECT_NE(number, 0) << "no free download entry";
  EXPECT_TRUE(AddFileReceived(tables_, tables_.Mailbox(m), number));
  return number;
}

// The name is cut and padded before the search, the form in which it is also added, so a short
// name finds its record again. Another sending of the same file joins that record, and its sizeK
// is not used.
EntryNumber TableRecorder::Sending(std::string_view mailboxName, std::string_view fileName, int32_t sizeK,
                                   const CalendarDate& date, const ClockTime& time, uint32_t units) {
  const EntryNumber m = MailboxNumber(mailboxName);
  const Text name = PadRight(CutText(TextView::OfBytes(fileName), kFileNameWidth), kFileNameWidth);
  EntryNumber number = 1;
  while (number <= tables_.UploadsUsed && tables_.Upload(number).FileName != name) ++number;
  if (number > tables_.UploadsUsed) {
    number = AddUpload(tables_, name, sizeK);
    EXPECT_NE(number, 0) << "no free upload record";
  }
  const EntryNumber sending = AddSending(tables_, tables_.Upload(number), SendingRecord{m, date, time, units});
  EXPECT_NE(sending, 0) << "no room for another sending";
  EXPECT_TRUE(AddFileSent(tables_, tables_.Mailbox(m), FileSentRef{number, sending}));
  return number;
}

ReportTable TextReport(const std::vector<std::string>& lines) {
  ReportTable table;
  table.Kind = ReportKind::Overview;
  table.Set = ColumnHeaderSet::MailboxOverview;
  table.Descriptor = {"Mailboxenübersicht", "sortiert nach Kosten"};
  table.SortName = "kosten";
  for (size_t i = 0; i < lines.size(); ++i) {
    // With three lines, i = 2 is the total; a single line is the total alone, and no lines give no
    // rows.
    const bool total = i + 1 == lines.size();
    ReportRow row;
    row.Kind = total ? RowKind::Total : RowKind::Entry;
    row.Cells.push_back(
        TextCell(FieldName::Label, 2, total ? CellColour::Normal : CellColour::Colour1, TextView::OfBytes(lines[i])));
    table.Rows.push_back(std::move(row));
  }
  return table;
}

std::string LineWith(const std::vector<std::pair<int, std::string>>& fields) {
  std::string line;
  for (const auto& [column, text] : fields) {
    const size_t end = static_cast<size_t>(column) + text.size();
    if (line.size() < end) line.resize(end, ' ');
    line.replace(static_cast<size_t>(column) - 1, text.size(), text);
  }
  return line;
}

namespace {
const std::string kTitle = "Veltrano Analyse V0.69";
const std::string kDoubleRule(78, '\xCD');
const std::string kSingleRule(78, '\xC4');
}  // namespace

std::string FileHeader(const std::string& headings) {
  return "\r\n" + kTitle + "\r\n" + kDoubleRule + "\r\n" + headings + "\r\n" + kSingleRule + "\r\n";
}

std::string PrinterHeader(int page, bool formFeed, const std::string& headings) {
  std::string title = kTitle;
  // SEITE starts at column 69, so a page number of four digits ends at 68 + 6 + 4 = 78, the width
  // of the rules.
  title.resize(68, ' ');
  return (formFeed ? "\f" : "") + title + "SEITE " + std::to_string(page) + "\r\n" + kDoubleRule + "\r\n" + headings +
         "\r\n" + kSingleRule + "\r\n";
}

void ReportTest::UseScreen() { output.OutputDevice = ReportDevice::Screen; }

void ReportTest::UsePrinter() {
  output.OutputDevice = ReportDevice::Printer;
  SuppressNextFormFeed(printer);
  // Port 0 is the one the scripted machine answers as ready by default.
  SelectPrinter(printer, machine, 0);
}

void ReportTest::UseFile() {
  output.OutputDevice = ReportDevice::File;
  output.OutputFileName = "VLX.DAT"_cp;
  output.AppendToOutputFile = false;
  // The expected files of the report tests are the code page 437 form.
  output.Encoding = TextEncoding::Cp437;
}

std::string ReportTest::OutputFileText() const { return ReadFile("VLX.DAT"); }

std::string ReportTest::WindowRow(int row) const { return machine.RowText(row).substr(1, 78); }

std::string ReportTest::StatusRow() const { return machine.RowText(kStatusRow); }

}  // namespace vlx::test
