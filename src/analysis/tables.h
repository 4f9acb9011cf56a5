// The tables that hold everything known about the usage log after reading
// it: one record per mailbox called, one record per distinct file name
// sent, one entry per file received, and the list of calls in log order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/date_time.h"
#include "base/one_based.h"
#include "base/text.h"
#include "base/memory_budget.h"

namespace vlx {

constexpr uint16_t kMaxMailboxRecords = 100;
constexpr uint16_t kMaxUploadRecords = 400;
constexpr uint16_t kMaxDownloadEntries = 1500;
constexpr uint16_t kMaxCalls = 5000;
constexpr uint16_t kMaxCallsPerMailbox = 200;
constexpr uint16_t kMaxDownloadsPerMailbox = 200;
constexpr uint16_t kMaxUploadsPerMailbox = 100;
constexpr uint16_t kMaxSendingsPerFile = 30;
constexpr size_t kMailboxNameMax = 30;
constexpr size_t kFileNameWidth = 12;

// Allocation thresholds on the free memory.
constexpr uint32_t kAllocationReserve = 14000;
constexpr uint32_t kMailboxRecordReserve = 8000;
constexpr uint32_t kUploadRecordReserve = 5500;
constexpr uint16_t kMinimumRecords = 10;

// How a call was priced: at the day tariff, at the night tariff on a
// working day, or on a Saturday, Sunday or holiday (night tariff all day).
enum class TariffKind : uint8_t { Day, Night, WeekendOrHoliday };

// One call of a mailbox, as the reading priced it.
struct CallRecord {
  uint16_t Number = 0;  // its place in the list of calls (1 = first of the log)
  CalendarDate Date;    // of its start
  ClockTime Start;
  ClockTime Duration;   // the online time
  uint32_t Units = 0;   // kept whole in 32 bits
  uint8_t TariffZone = 0;               // the zone it was priced in
  TariffKind Tariff = TariffKind::Day;  // the tariff it was priced at
};

// One sending of a file: to which mailbox, when, for how long, at what
// price.
struct SendingRecord {
  uint8_t Mailbox = 0;  // record number of the mailbox
  CalendarDate Date;    // of the call it was made in
  ClockTime Time;       // the transfer time
  uint32_t Units = 0;
};

// A file a mailbox got: the upload record of its name and which of that
// record's sendings went to the mailbox.
struct FileSentRef {
  uint16_t Upload = 0;  // upload numbers reach 400
  uint8_t Sending = 0;
};

// A call of the log: the mailbox record and the place among its calls.
struct CallListEntry {
  uint8_t Mailbox = 0;
  uint8_t Slot = 0;
};

// Every list in a record is filled from its first place on without gaps;
// its count says how far.
struct MailboxRecord {
  Text Name;  // empty = record not in use
  OneBasedArray<FileSentRef, kMaxUploadsPerMailbox> FilesSent;
  uint16_t FilesSentCount = 0;
  OneBasedArray<uint16_t, kMaxDownloadsPerMailbox> FilesReceived;  // download entry numbers
  uint16_t FilesReceivedCount = 0;
  uint8_t TariffZone = 0;  // of its latest Connect line with a zone, or as asked
  OneBasedArray<CallRecord, kMaxCallsPerMailbox> Calls;
  uint16_t CallCount = 0;
};

// All sendings of one file name, whatever the mailbox.
struct UploadRecord {
  Text FileName;  // padded to 12 characters; empty = record not in use
  int32_t SizeK = 0;  // of its first sending
  OneBasedArray<SendingRecord, kMaxSendingsPerFile> Sendings;
  uint8_t SendingCount = 0;
};

struct DownloadEntry {
  Text FileName;  // padded to 12 characters; empty = entry not in use
  uint8_t Mailbox = 0;
  CalendarDate Date;
  ClockTime TransferTime;
  int32_t SizeK = 0;
  uint32_t Units = 0;
};

// The largest lists the reading met, for the progress panel.
struct ReadingStatistics {
  uint16_t MaxCallsPerMailbox = 0;
  uint16_t MaxDownloadsPerMailbox = 0;
  uint16_t MaxSameUploads = 0;
  uint16_t MaxUploadsPerMailbox = 0;
};

// The running sums of the transfer times of the call being read.
struct TransferSums {
  ClockTime TransferBefore;
  ClockTime TransferAfter;
};

// The call the reader is assembling.
struct CurrentCallState {
  Text Name;  // empty = no call open
  CalendarDate Date;
  ClockTime OnlineTime;
  ClockTime OfflineTime;
  ClockTime OnlineDuration;
  uint8_t Zone = 0;
  uint32_t Units = 0;
  TransferSums Transfers;
};

// File name, size and transfer time of the last reception or sending.
struct LastTransfer {
  Text FileName;
  int32_t SizeK = 0;
  ClockTime TransferTime;
};

struct ReaderState {
  CurrentCallState CurrentCall;
  LastTransfer LastReception;
  LastTransfer LastSending;
  bool EndTimePending = false;
  bool TransfersOpen = false;
};

// Records and entries are taken in ascending order: those in use run from
// the first up to the count of their table. PrepareTables sets every count
// and every fact of the reading back to nothing.
struct AnalysisTables {
  std::vector<std::unique_ptr<MailboxRecord>> MailboxTable;  // record n at n - 1
  std::vector<std::unique_ptr<UploadRecord>> UploadTable;
  std::vector<DownloadEntry> DownloadTable = std::vector<DownloadEntry>(kMaxDownloadEntries);
  OneBasedArray<CallListEntry, kMaxCalls> CallList;  // the calls in log order
  uint16_t MailboxCount = 0;  // mailbox records obtained from memory
  uint16_t UploadCount = 0;   // upload records obtained from memory
  // What is in use:
  uint16_t MailboxesUsed = 0;
  uint16_t UploadsUsed = 0;
  uint16_t DownloadsUsed = 0;
  uint16_t CallTotal = 0;  // entries of CallList

  // What the tables were read with, so that a report never derives it
  // again from the configuration of the moment:
  // the evaluation period as configured when the log was read ...
  CalendarDate PeriodBegin;
  CalendarDate PeriodEnd;
  // ... and the latest date of the lines read, whether inside the period or
  // not. Only a line whose date columns hold a real calendar date counts;
  // all 0 when there was none.
  CalendarDate LatestLogDate;
  // What the reading passed over that the tables cannot show: the calls
  // left out for their date (a Connect line with a valid time and date
  // outside the period, one per call) and the lines with no valid time and
  // date (lines of nothing but blanks aside).
  uint32_t CallsOutsidePeriod = 0;
  uint32_t LinesNotUnderstood = 0;

  uint32_t FreeMemoryAtStart = 0;
  uint16_t CurrentMailbox = 1;
  uint16_t CurrentUpload = 1;
  uint16_t CurrentDownload = 1;
  ReadingStatistics Statistics;
  ReaderState Reader;
  bool ReadingAborted = false;

  MailboxRecord& Mailbox(uint16_t number) { return *MailboxTable[number - 1]; }
  const MailboxRecord& Mailbox(uint16_t number) const { return *MailboxTable[number - 1]; }
  UploadRecord& Upload(uint16_t number) { return *UploadTable[number - 1]; }
  const UploadRecord& Upload(uint16_t number) const { return *UploadTable[number - 1]; }
  DownloadEntry& Download(uint16_t number) { return DownloadTable[number - 1]; }
  const DownloadEntry& Download(uint16_t number) const { return DownloadTable[number - 1]; }
  // Call k of the log.
  const CallRecord& Call(uint16_t k) const { return Mailbox(CallList[k].Mailbox).Calls[CallList[k].Slot]; }
};

// Memory a record takes from the free memory when it is obtained. It is
// the charge the tables have always been sized by, whatever a record holds
// besides: the same free memory gives the same number of records.
uint32_t MailboxRecordBytes();
uint32_t UploadRecordBytes();

// Adding to the tables; each keeps the counts. Nothing is added where
// false or 0 is returned: the table or list is full.
//
// The next mailbox record, named; its number.
uint16_t AddMailbox(AnalysisTables& tables, const Text& name);
// The next upload record, with the file's name and size; its number.
uint16_t AddUpload(AnalysisTables& tables, const Text& fileName, int32_t sizeK);
// The next download entry; its number.
uint16_t AddDownload(AnalysisTables& tables, const DownloadEntry& entry);
// A call of the mailbox, at the end of its calls and of the list of calls;
// its Number is given here.
bool AddCall(AnalysisTables& tables, uint16_t mailbox, CallRecord call);
// A sending of the file; its place among the record's sendings.
uint8_t AddSending(UploadRecord& upload, const SendingRecord& sending);
// A file sent to or received from the mailbox, at the end of its list.
bool AddFileSent(MailboxRecord& mailbox, FileSentRef file);
bool AddFileReceived(MailboxRecord& mailbox, uint16_t download);

void ClearMailboxRecord(MailboxRecord& record);
void ClearUploadRecord(UploadRecord& record);
void ClearDownloadEntry(DownloadEntry& entry);

// Allocates the tables in the first cycle (as free memory and maxMailboxes
// allow; 0 = automatic) or empties them in every later one.
void PrepareTables(AnalysisTables& tables, MemoryBudget& memory, uint8_t maxMailboxes, bool first);

}  // namespace vlx
