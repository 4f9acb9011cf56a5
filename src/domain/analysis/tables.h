// The tables that hold everything known about the usage log after reading
// it: one record per mailbox called, one record per distinct file name
// sent, one entry per file received, and the list of calls in log order.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "base/memory_budget.h"
#include "base/one_based.h"
#include "base/text.h"
#include "domain/analysis/date_time.h"

namespace vlx {

// The capacities of the classic tables (with the classic switch): beyond
// them the reading stops. Without it every table grows with what is read,
// up to the memory ceiling and the number of mailboxes configured.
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

// Allocation thresholds of the classic tables on the free memory.
constexpr uint32_t kAllocationReserve = 14000;
constexpr uint32_t kMailboxRecordReserve = 8000;
constexpr uint32_t kUploadRecordReserve = 5500;
constexpr uint16_t kMinimumRecords = 10;

// Numbers of records, entries and places in lists: from 1, 0 = none.
using EntryNumber = uint32_t;

// What ended a reading early.
enum class TableLimit : uint8_t {
  None,
  ClassicTable,  // a table or list of the classic capacities is full
  Memory,        // the memory ceiling (--memory) is reached
  Mailboxes,     // more mailboxes than AM allows
};

// How a call was priced: at the day tariff, at the night tariff on a
// working day, or on a Saturday, Sunday or holiday (night tariff all day).
enum class TariffKind : uint8_t { Day, Night, WeekendOrHoliday };

// One call of a mailbox, as the reading priced it.
struct CallRecord {
  EntryNumber Number = 0;  // its place in the list of calls (1 = first of the log)
  CalendarDate Date;       // of its start
  ClockTime Start;
  ClockTime Duration;                   // the online time
  uint32_t Units = 0;                   // kept whole in 32 bits
  uint8_t TariffZone = 0;               // the zone it was priced in
  TariffKind Tariff = TariffKind::Day;  // the tariff it was priced at
};

// One sending of a file: to which mailbox, when, for how long, at what
// price.
struct SendingRecord {
  EntryNumber Mailbox = 0;  // record number of the mailbox
  CalendarDate Date;        // of the call it was made in
  ClockTime Time;           // the transfer time
  uint32_t Units = 0;
};

// A file a mailbox got: the upload record of its name and which of that
// record's sendings went to the mailbox.
struct FileSentRef {
  EntryNumber Upload = 0;
  EntryNumber Sending = 0;
};

// A call of the log: the mailbox record and the place among its calls.
struct CallListEntry {
  EntryNumber Mailbox = 0;
  EntryNumber Slot = 0;
};

// Every list in a record is filled from its first place on without gaps.
struct MailboxRecord {
  Text Name;  // empty = record not in use
  OneBasedList<FileSentRef> FilesSent;
  OneBasedList<EntryNumber> FilesReceived;  // download entry numbers
  uint8_t TariffZone = 0;                   // of its latest Connect line with a zone, or as asked
  OneBasedList<CallRecord> Calls;

  EntryNumber FilesSentCount() const { return FilesSent.size(); }
  EntryNumber FilesReceivedCount() const { return FilesReceived.size(); }
  EntryNumber CallCount() const { return Calls.size(); }
};

// All sendings of one file name, whatever the mailbox.
struct UploadRecord {
  Text FileName;      // padded to 12 characters; empty = record not in use
  int32_t SizeK = 0;  // of its first sending
  OneBasedList<SendingRecord> Sendings;

  EntryNumber SendingCount() const { return Sendings.size(); }
};

struct DownloadEntry {
  Text FileName;  // padded to 12 characters; empty = entry not in use
  EntryNumber Mailbox = 0;
  CalendarDate Date;
  ClockTime TransferTime;
  int32_t SizeK = 0;
  uint32_t Units = 0;
};

// The largest lists the reading met, for the progress panel.
struct ReadingStatistics {
  EntryNumber MaxCallsPerMailbox = 0;
  EntryNumber MaxDownloadsPerMailbox = 0;
  EntryNumber MaxSameUploads = 0;
  EntryNumber MaxUploadsPerMailbox = 0;
};

// Records and entries are taken in ascending order: those in use run from
// the first up to the count of their table. PrepareTables sets every count
// and every fact of the reading back to nothing.
//
// The classic tables obtain their mailbox and upload records at the first
// preparation, as the free memory allows, charging each record its classic
// size, and keep them; their lists stop at the classic capacities. The
// growing tables obtain every record, entry and place as the reading needs
// it and charge the memory each one really takes, up to the ceiling; they
// give it all back when they are prepared again.
struct AnalysisTables {
  std::deque<MailboxRecord> MailboxTable;  // record n at n - 1
  std::deque<UploadRecord> UploadTable;
  std::deque<DownloadEntry> DownloadTable;
  OneBasedList<CallListEntry> CallList;  // the calls in log order
  EntryNumber MailboxCount = 0;          // mailbox records obtained from memory
  EntryNumber UploadCount = 0;           // upload records obtained from memory
  // What is in use:
  EntryNumber MailboxesUsed = 0;
  EntryNumber UploadsUsed = 0;
  EntryNumber DownloadsUsed = 0;
  EntryNumber CallTotal = 0;  // entries of CallList

  // How the tables were prepared.
  bool Classic = false;
  uint32_t MailboxLimit = 0;  // of the growing tables, 0 = none (AM)
  MemoryBudget* Memory = nullptr;
  uint64_t ChargedBytes = 0;  // what the growing tables took from Memory
  TableLimit LimitHit = TableLimit::None;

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

  uint64_t FreeMemoryAtStart = 0;
  ReadingStatistics Statistics;

  MailboxRecord& Mailbox(EntryNumber number) { return MailboxTable[number - 1]; }
  const MailboxRecord& Mailbox(EntryNumber number) const { return MailboxTable[number - 1]; }
  UploadRecord& Upload(EntryNumber number) { return UploadTable[number - 1]; }
  const UploadRecord& Upload(EntryNumber number) const { return UploadTable[number - 1]; }
  DownloadEntry& Download(EntryNumber number) { return DownloadTable[number - 1]; }
  const DownloadEntry& Download(EntryNumber number) const { return DownloadTable[number - 1]; }
  // Call k of the log.
  const CallRecord& Call(EntryNumber k) const { return Mailbox(CallList[k].Mailbox).Calls[CallList[k].Slot]; }
};

// Memory a record takes from the free memory when it is obtained. It is
// the charge the tables have always been sized by, whatever a record holds
// besides: the same free memory gives the same number of records.
uint32_t MailboxRecordBytes();
uint32_t UploadRecordBytes();

// Adding to the tables; each keeps the counts. Nothing is added where
// false or 0 is returned: a table or list is full, and LimitHit says why.
//
// The next mailbox record, named; its number.
EntryNumber AddMailbox(AnalysisTables& tables, const Text& name);
// The next upload record, with the file's name and size; its number.
EntryNumber AddUpload(AnalysisTables& tables, const Text& fileName, int32_t sizeK);
// The next download entry; its number.
EntryNumber AddDownload(AnalysisTables& tables, const DownloadEntry& entry);
// A call of the mailbox, at the end of its calls and of the list of calls;
// its Number is given here.
bool AddCall(AnalysisTables& tables, EntryNumber mailbox, CallRecord call);
// A sending of the file; its place among the record's sendings.
EntryNumber AddSending(AnalysisTables& tables, UploadRecord& upload, const SendingRecord& sending);
// A file sent to or received from the mailbox, at the end of its list.
bool AddFileSent(AnalysisTables& tables, MailboxRecord& mailbox, FileSentRef file);
bool AddFileReceived(AnalysisTables& tables, MailboxRecord& mailbox, EntryNumber download);

void ClearMailboxRecord(MailboxRecord& record);
void ClearUploadRecord(UploadRecord& record);
void ClearDownloadEntry(DownloadEntry& entry);

// How the tables are to be prepared.
struct TableSettings {
  bool Classic = false;
  // AM: 0 = as memory allows; the classic tables keep its low eight bits.
  uint32_t MaxMailboxes = 0;
};

// The classic tables: allocates them in the first cycle (as free memory
// and the mailbox limit allow) or empties them in every later one. The
// growing tables: gives back what they took and empties them.
void PrepareTables(AnalysisTables& tables, MemoryBudget& memory, const TableSettings& settings, bool first);

// Whether the tables can hold anything at all: the classic tables need
// some records of each kind, the growing ones one mailbox and one upload
// record of memory.
bool TablesUsable(const AnalysisTables& tables);

}  // namespace vlx
