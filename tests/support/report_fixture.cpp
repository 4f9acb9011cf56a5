#include "support/report_fixture.h"

#include <algorithm>
#include <memory>

#include "base/text.h"
#include "ui/status_line.h"

namespace vlx::test {

TableRecorder::TableRecorder(AnalysisTables& tables) : tables_(tables) {
  tables_.MailboxTable.clear();
  tables_.UploadTable.clear();
  for (uint16_t i = 0; i < kMaxMailboxRecords; ++i) {
    tables_.MailboxTable.push_back(std::make_unique<MailboxRecord>());
  }
  for (uint16_t i = 0; i < kMaxUploadRecords; ++i) {
    tables_.UploadTable.push_back(std::make_unique<UploadRecord>());
  }
  tables_.MailboxCount = kMaxMailboxRecords;
  tables_.UploadCount = kMaxUploadRecords;
}

uint16_t TableRecorder::MailboxNumber(std::string_view name) {
  uint16_t number = 1;
  while (number <= tables_.MailboxCount && !tables_.Mailbox(number).Name.empty() &&
         tables_.Mailbox(number).Name != name) {
    ++number;
  }
  EXPECT_LE(number, tables_.MailboxCount) << "no free mailbox record";
  MailboxRecord& mailbox = tables_.Mailbox(number);
  if (mailbox.Name.empty()) {
    mailbox.Name = CutText(name, kMailboxNameMax);
    tables_.Statistics.MailboxesUsed = std::max(tables_.Statistics.MailboxesUsed, number);
  }
  tables_.CurrentMailbox = number;
  return number;
}

uint16_t TableRecorder::Call(std::string_view mailboxName, const CalendarDate& date,
                             const ClockTime& start, const ClockTime& duration, uint32_t units) {
  const uint16_t m = MailboxNumber(mailboxName);
  MailboxRecord& mailbox = tables_.Mailbox(m);
  EXPECT_LT(mailbox.CallCount, kMaxCallsPerMailbox);
  EXPECT_LT(tables_.CallTotal, kMaxCalls);
  const uint16_t slot = ++mailbox.CallCount;
  const uint16_t k = ++tables_.CallTotal;
  tables_.CallMailbox[k] = static_cast<uint8_t>(m);
  tables_.CallSlot[k] = static_cast<uint8_t>(slot);
  mailbox.CallNumber[slot] = k;
  mailbox.CallDate[slot] = date;
  mailbox.CallStart[slot] = start;
  mailbox.CallDuration[slot] = duration;
  mailbox.CallUnits[slot] = units;
  return k;
}

uint16_t TableRecorder::Reception(std::string_view mailboxName, std::string_view fileName,
                                  int32_t sizeK, const CalendarDate& date, const ClockTime& time,
                                  uint32_t units) {
  const uint16_t m = MailboxNumber(mailboxName);
  MailboxRecord& mailbox = tables_.Mailbox(m);
  const uint16_t number = ++tables_.Statistics.DownloadsUsed;
  DownloadEntry& entry = tables_.Download(number);
  entry.FileName = PadRight(CutText(fileName, kFileNameWidth), kFileNameWidth);
  entry.SizeK = sizeK;
  entry.Units = units;
  entry.Mailbox = static_cast<uint8_t>(m);
  entry.Date = date;
  entry.TransferTime = time;
  tables_.CurrentDownload = number;
  uint16_t position = 1;
  while (position <= kMaxDownloadsPerMailbox && mailbox.DownloadIndex[position] != 0) ++position;
  EXPECT_LE(position, kMaxDownloadsPerMailbox);
  mailbox.DownloadIndex[position] = number;
  return number;
}

uint16_t TableRecorder::Sending(std::string_view mailboxName, std::string_view fileName,
                                int32_t sizeK, const CalendarDate& date, const ClockTime& time,
                                uint32_t units) {
  const uint16_t m = MailboxNumber(mailboxName);
  const Text name = PadRight(CutText(fileName, kFileNameWidth), kFileNameWidth);
  uint16_t number = 1;
  while (number <= tables_.UploadCount && !tables_.Upload(number).FileName.empty() &&
         tables_.Upload(number).FileName != name) {
    ++number;
  }
  EXPECT_LE(number, tables_.UploadCount) << "no free upload record";
  UploadRecord& upload = tables_.Upload(number);
  uint8_t sending = 1;
  if (upload.FileName.empty()) {
    upload.FileName = name;
    upload.SizeK = sizeK;
    tables_.Statistics.UploadsUsed = std::max(tables_.Statistics.UploadsUsed, number);
  } else {
    while (sending <= kMaxSendingsPerFile && upload.SentTo[sending] != 0) ++sending;
    EXPECT_LE(sending, kMaxSendingsPerFile);
  }
  upload.SentTo[sending] = static_cast<uint8_t>(m);
  upload.SentDate[sending] = date;
  upload.SentTime[sending] = time;
  upload.SentUnits[sending] = units;
  tables_.CurrentUpload = number;
  MailboxRecord& mailbox = tables_.Mailbox(m);
  uint16_t position = 1;
  while (position <= kMaxUploadsPerMailbox && mailbox.UploadIndex[position] != 0) ++position;
  EXPECT_LE(position, kMaxUploadsPerMailbox);
  mailbox.UploadIndex[position] = number;
  mailbox.UploadSlot[position] = sending;
  return number;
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
  title.resize(68, ' ');
  return (formFeed ? "\f" : "") + title + "SEITE " + std::to_string(page) + "\r\n" + kDoubleRule +
         "\r\n" + headings + "\r\n" + kSingleRule + "\r\n";
}

void ReportTest::UseScreen() {
  output.OutputDevice = ReportDevice::Screen;
  output.LinesPerPage = kScreenLinesPerPage;
}

void ReportTest::UsePrinter() {
  output.OutputDevice = ReportDevice::Printer;
  output.LinesPerPage = kPrinterLinesPerPage;
  SuppressNextFormFeed(printer);
  SelectPrinter(printer, machine, output, 0);
}

void ReportTest::UseFile() {
  output.OutputDevice = ReportDevice::File;
  output.LinesPerPage = kFileLinesPerPage;
  output.OutputFileName = "VLX.DAT";
  output.AppendToOutputFile = false;
  // The expected files of the report tests are the code page 437 form.
  output.Encoding = TextEncoding::Cp437;
}

std::string ReportTest::OutputFileText() const { return ReadFile("VLX.DAT"); }

std::string ReportTest::WindowRow(int row) const { return machine.RowText(row).substr(1, 78); }

std::string ReportTest::StatusRow() const { return machine.RowText(kStatusRow); }

}  // namespace vlx::test
