/*
 * Keeps the tables that the analysis fills: PrepareTables obtains or clears the records, and the
 * Add functions then hand them out in order. Numbers start at 1, so a result of 0 or false tells
 * the caller that a table is full and nothing was changed. The Count fields say how many records
 * exist, the Used fields how many are taken. Records are paid for from the MemoryBudget at a fixed
 * charge before they are created.
 */
#include "analysis/tables.h"

namespace vlx {
namespace {

// Rounds up to a multiple of 8: 13 becomes 20 / 8 * 8 = 16, while 16 stays 16.
constexpr uint32_t WholeEightBytes(uint32_t bytes) { return (bytes + 7) / 8 * 8; }

// A mailbox record is charged with its name and 2 + 1 bytes per file sent,
// 2 per file received, 3 for its call count and zone, and per call 2 for
// its number and 4 each for date, start, online time and units.
constexpr uint32_t kMailboxRecordCharge =
    sizeof(Text) + WholeEightBytes(kMaxUploadsPerMailbox * (2 + 1) + kMaxDownloadsPerMailbox * 2 + 3 +
                                   kMaxCallsPerMailbox * (2 + 4 * 4));
// An upload record with its name, 4 bytes for the size and per sending 1
// for the mailbox and 4 each for date, transfer time and units.
constexpr uint32_t kUploadRecordCharge =
    sizeof(Text) + WholeEightBytes(4 + kMaxSendingsPerFile * (1 + 3 * 4));

}  // namespace

uint32_t MailboxRecordBytes() { return kMailboxRecordCharge; }
uint32_t UploadRecordBytes() { return kUploadRecordCharge; }

uint16_t AddMailbox(AnalysisTables& tables, const Text& name) {
  if (tables.MailboxesUsed >= tables.MailboxCount) return 0;
  const uint16_t number = ++tables.MailboxesUsed;
  tables.Mailbox(number).Name = name;
  return number;
}

uint16_t AddUpload(AnalysisTables& tables, const Text& fileName, int32_t sizeK) {
  if (tables.UploadsUsed >= tables.UploadCount) return 0;
  const uint16_t number = ++tables.UploadsUsed;
  UploadRecord& upload = tables.Upload(number);
  upload.FileName = fileName;
  upload.SizeK = sizeK;
  return number;
}

uint16_t AddDownload(AnalysisTables& tables, const DownloadEntry& entry) {
  if (tables.DownloadsUsed >= tables.DownloadTable.size()) return 0;
  const uint16_t number = ++tables.DownloadsUsed;
  tables.Download(number) = entry;
  return number;
}

// Both limits are tested before either counter moves, so a refused call leaves no trace. The call
// list and the record point at each other: for mailbox 3 with 4 calls and 10 calls in all, the new
// one becomes Calls[5] with Number 11, and CallList[11] holds mailbox 3, slot 5.
bool AddCall(AnalysisTables& tables, uint16_t mailbox, CallRecord call) {
  MailboxRecord& record = tables.Mailbox(mailbox);
  if (record.CallCount >= kMaxCallsPerMailbox || tables.CallTotal >= kMaxCalls) return false;
  const uint16_t slot = ++record.CallCount;
  const uint16_t k = ++tables.CallTotal;
  tables.CallList[k] = CallListEntry{static_cast<uint8_t>(mailbox), static_cast<uint8_t>(slot)};
  call.Number = k;
  record.Calls[slot] = call;
  return true;
}

// Returns the place of the sending within the record, counted from 1, or 0 when the record is
// full.
uint8_t AddSending(UploadRecord& upload, const SendingRecord& sending) {
  if (upload.SendingCount >= kMaxSendingsPerFile) return 0;
  const uint8_t place = ++upload.SendingCount;
  upload.Sendings[place] = sending;
  return place;
}

bool AddFileSent(MailboxRecord& mailbox, FileSentRef file) {
  if (mailbox.FilesSentCount >= kMaxUploadsPerMailbox) return false;
  mailbox.FilesSent[++mailbox.FilesSentCount] = file;
  return true;
}

bool AddFileReceived(MailboxRecord& mailbox, uint16_t download) {
  if (mailbox.FilesReceivedCount >= kMaxDownloadsPerMailbox) return false;
  mailbox.FilesReceived[++mailbox.FilesReceivedCount] = download;
  return true;
}

void ClearMailboxRecord(MailboxRecord& record) { record = MailboxRecord{}; }
void ClearUploadRecord(UploadRecord& record) { record = UploadRecord{}; }
void ClearDownloadEntry(DownloadEntry& entry) { entry = DownloadEntry{}; }

namespace {

// The budget is charged first; if it refuses, the table stays as it was. MailboxCount is taken
// from the table size after each record, so the two cannot drift apart.
bool ObtainMailboxRecord(AnalysisTables& tables, MemoryBudget& memory) {
  if (!memory.Take(MailboxRecordBytes())) return false;
  tables.MailboxTable.push_back(std::make_unique<MailboxRecord>());
  tables.MailboxCount = static_cast<uint16_t>(tables.MailboxTable.size());
  return true;
}

bool ObtainUploadRecord(AnalysisTables& tables, MemoryBudget& memory) {
  if (!memory.Take(UploadRecordBytes())) return false;
  tables.UploadTable.push_back(std::make_unique<UploadRecord>());
  tables.UploadCount = static_cast<uint16_t>(tables.UploadTable.size());
  return true;
}

// One mailbox record for every four upload records, until memory or the
// maxima end it.
void AllocateAutomatically(AnalysisTables& tables, MemoryBudget& memory) {
  for (;;) {
    if (memory.Free() <= kAllocationReserve) return;
    if (tables.MailboxCount >= kMaxMailboxRecords && tables.UploadCount >= kMaxUploadRecords) return;
    bool progress = false;
    if (tables.MailboxCount < kMaxMailboxRecords && memory.Free() > kMailboxRecordReserve) {
      progress |= ObtainMailboxRecord(tables, memory);
    }
    for (int i = 0; i < 4; ++i) {
      if (tables.UploadCount < kMaxUploadRecords && memory.Free() > kUploadRecordReserve) {
        progress |= ObtainUploadRecord(tables, memory);
      }
    }
    // Memory can lie above the general reserve and yet be too little for either kind of record. A
    // round that obtained nothing ends the loop, which would otherwise run forever.
    if (!progress) return;
  }
}

// Mailboxes come first, up to the smaller of the wanted number and the maximum; the upload records
// share what memory is left. Unlike the automatic way, no ratio between the two is kept.
void AllocateWithLimit(AnalysisTables& tables, MemoryBudget& memory, uint16_t maxMailboxes) {
  const uint16_t limit = std::min<uint16_t>(maxMailboxes, kMaxMailboxRecords);
  while (memory.Free() > kMailboxRecordReserve && tables.MailboxCount < limit) {
    if (!ObtainMailboxRecord(tables, memory)) break;
  }
  while (memory.Free() > kUploadRecordReserve && tables.UploadCount < kMaxUploadRecords) {
    if (!ObtainUploadRecord(tables, memory)) break;
  }
}

}  // namespace

// With first set, records are obtained and added to the tables; later calls keep those records,
// only empty them, and ignore maxMailboxes. The Count fields are therefore not reset here, while
// the Used fields return to 0.
void PrepareTables(AnalysisTables& tables, MemoryBudget& memory, uint8_t maxMailboxes, bool first) {
  // Must come before the allocation below, which lowers the free memory.
  if (first) tables.FreeMemoryAtStart = memory.Free();
  tables.Reader = ReaderState{};
  tables.MailboxesUsed = 0;
  tables.UploadsUsed = 0;
  tables.DownloadsUsed = 0;
  tables.CallTotal = 0;
  tables.CallList.Fill(CallListEntry{});
  tables.PeriodBegin = CalendarDate{};
  tables.PeriodEnd = CalendarDate{};
  tables.LatestLogDate = CalendarDate{};
  tables.CallsOutsidePeriod = 0;
  tables.LinesNotUnderstood = 0;
  if (!first) {
    for (auto& record : tables.MailboxTable) ClearMailboxRecord(*record);
    for (auto& record : tables.UploadTable) ClearUploadRecord(*record);
  } else if (maxMailboxes == 0) {
    // A limit of 0 stands for no limit given and selects the automatic division.
    AllocateAutomatically(tables, memory);
  } else {
    AllocateWithLimit(tables, memory, maxMailboxes);
  }
  for (DownloadEntry& entry : tables.DownloadTable) ClearDownloadEntry(entry);
  // The current numbers point at the first record of each table, although none is in use yet.
  tables.CurrentMailbox = 1;
  tables.CurrentUpload = 1;
  tables.CurrentDownload = 1;
  tables.ReadingAborted = false;
  tables.Statistics = ReadingStatistics{};
}

}  // namespace vlx
