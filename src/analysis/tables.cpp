#include "analysis/tables.h"


namespace vlx {

uint32_t MailboxRecordBytes() { return sizeof(MailboxRecord); }
uint32_t UploadRecordBytes() { return sizeof(UploadRecord); }

void ClearMailboxRecord(MailboxRecord& record) { record = MailboxRecord{}; }
void ClearUploadRecord(UploadRecord& record) { record = UploadRecord{}; }
void ClearDownloadEntry(DownloadEntry& entry) { entry = DownloadEntry{}; }

namespace {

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
    if (!progress) return;
  }
}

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

void PrepareTables(AnalysisTables& tables, MemoryBudget& memory, uint8_t maxMailboxes, bool first) {
  if (first) tables.FreeMemoryAtStart = memory.Free();
  tables.Reader = ReaderState{};
  tables.CallTotal = 0;
  tables.CallMailbox.Fill(0);
  tables.CallSlot.Fill(0);
  if (!first) {
    for (auto& record : tables.MailboxTable) ClearMailboxRecord(*record);
    for (auto& record : tables.UploadTable) ClearUploadRecord(*record);
  } else if (maxMailboxes == 0) {
    AllocateAutomatically(tables, memory);
  } else {
    AllocateWithLimit(tables, memory, maxMailboxes);
  }
  for (DownloadEntry& entry : tables.DownloadTable) ClearDownloadEntry(entry);
  tables.CurrentMailbox = 1;
  tables.CurrentUpload = 1;
  tables.CurrentDownload = 1;
  tables.ReadingAborted = false;
  tables.Statistics = ReadingStatistics{};
}

}  // namespace vlx
