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

// Upload numbers reach 400, so they are held in 16 bits; units are kept
// whole in 32 bits and sizes in kilobytes in 32 bits.
struct MailboxRecord {
  Text Name;  // empty = record not in use
  OneBasedArray<uint16_t, kMaxUploadsPerMailbox> UploadIndex;
  OneBasedArray<uint8_t, kMaxUploadsPerMailbox> UploadSlot;
  OneBasedArray<uint16_t, kMaxDownloadsPerMailbox> DownloadIndex;
  uint16_t CallCount = 0;
  uint8_t TariffZone = 0;
  OneBasedArray<uint16_t, kMaxCallsPerMailbox> CallNumber;
  OneBasedArray<CalendarDate, kMaxCallsPerMailbox> CallDate;
  OneBasedArray<ClockTime, kMaxCallsPerMailbox> CallStart;
  OneBasedArray<ClockTime, kMaxCallsPerMailbox> CallDuration;
  OneBasedArray<uint32_t, kMaxCallsPerMailbox> CallUnits;
};

struct UploadRecord {
  Text FileName;  // padded to 12 characters; empty = record not in use
  int32_t SizeK = 0;
  OneBasedArray<uint8_t, kMaxSendingsPerFile> SentTo;
  OneBasedArray<CalendarDate, kMaxSendingsPerFile> SentDate;
  OneBasedArray<ClockTime, kMaxSendingsPerFile> SentTime;
  OneBasedArray<uint32_t, kMaxSendingsPerFile> SentUnits;
};

struct DownloadEntry {
  Text FileName;  // padded to 12 characters; empty = entry not in use
  uint8_t Mailbox = 0;
  CalendarDate Date;
  ClockTime TransferTime;
  int32_t SizeK = 0;
  uint32_t Units = 0;
};

struct ReadingStatistics {
  uint16_t MailboxesUsed = 0;
  uint16_t MaxCallsPerMailbox = 0;
  uint16_t DownloadsUsed = 0;
  uint16_t MaxDownloadsPerMailbox = 0;
  uint16_t UploadsUsed = 0;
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

struct AnalysisTables {
  std::vector<std::unique_ptr<MailboxRecord>> MailboxTable;  // record n at n - 1
  std::vector<std::unique_ptr<UploadRecord>> UploadTable;
  std::vector<DownloadEntry> DownloadTable = std::vector<DownloadEntry>(kMaxDownloadEntries);
  OneBasedArray<uint8_t, kMaxCalls> CallMailbox;
  OneBasedArray<uint8_t, kMaxCalls> CallSlot;
  uint16_t CallTotal = 0;
  uint16_t MailboxCount = 0;
  uint16_t UploadCount = 0;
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
};

// Memory a record takes from the free memory when it is obtained.
uint32_t MailboxRecordBytes();
uint32_t UploadRecordBytes();

void ClearMailboxRecord(MailboxRecord& record);
void ClearUploadRecord(UploadRecord& record);
void ClearDownloadEntry(DownloadEntry& entry);

// Allocates the tables in the first cycle (as free memory and maxMailboxes
// allow; 0 = automatic) or empties them in every later one.
void PrepareTables(AnalysisTables& tables, MemoryBudget& memory, uint8_t maxMailboxes, bool first);

}  // namespace vlx
