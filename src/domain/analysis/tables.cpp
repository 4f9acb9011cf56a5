#include "domain/analysis/tables.h"

#include <algorithm>

namespace vlx {
namespace {

constexpr uint32_t WholeEightBytes(uint32_t bytes) { return (bytes + 7) / 8 * 8; }

// A classic mailbox record is charged with its name and 2 + 1 bytes per
// file sent, 2 per file received, 3 for its call count and zone, and per
// call 2 for its number and 4 each for date, start, online time and units.
constexpr uint32_t kMailboxRecordCharge =
    sizeof(Text) + WholeEightBytes(kMaxUploadsPerMailbox * (2 + 1) + kMaxDownloadsPerMailbox * 2 + 3 +
                                   kMaxCallsPerMailbox * (2 + 4 * 4));
// A classic upload record with its name, 4 bytes for the size and per
// sending 1 for the mailbox and 4 each for date, transfer time and units.
constexpr uint32_t kUploadRecordCharge = sizeof(Text) + WholeEightBytes(4 + kMaxSendingsPerFile * (1 + 3 * 4));

// The heap a text takes beyond its own bytes.
uint64_t HeapOf(const Text& text) { return text.capacity() > Text().capacity() ? text.capacity() + 1 : 0; }

// Growing tables: takes the bytes from the memory ceiling; when they do
// not fit, nothing is taken and the memory is the limit hit.
bool Charge(AnalysisTables& tables, uint64_t bytes) {
  if (tables.Memory == nullptr || !tables.Memory->Take(bytes)) {
    tables.LimitHit = TableLimit::Memory;
    return false;
  }
  tables.ChargedBytes += bytes;
  return true;
}

// Classic tables: a list or table at its capacity is full.
bool ClassicRoom(AnalysisTables& tables, size_t used, size_t capacity) {
  if (used < capacity) return true;
  tables.LimitHit = TableLimit::ClassicTable;
  return false;
}

// Appends to a list: within the classic capacity, or, growing, with the
// memory of every place the list obtains charged as it obtains it.
template <typename T>
EntryNumber Append(AnalysisTables& tables, OneBasedList<T>& list, const T& item, size_t classicCapacity) {
  if (tables.Classic) {
    if (!ClassicRoom(tables, list.size(), classicCapacity)) return 0;
  } else if (list.size() == list.capacity()) {
    if (!Charge(tables, (list.NextCapacity() - list.capacity()) * sizeof(T))) return 0;
    list.Grow();
  }
  return list.push_back(item);
}

// A growing table's next record, charged with what it takes.
template <typename T>
bool ObtainGrowing(AnalysisTables& tables, std::deque<T>& table, uint64_t extra) {
  if (!Charge(tables, sizeof(T) + extra)) return false;
  table.emplace_back();
  return true;
}

}  // namespace

uint32_t MailboxRecordBytes() { return kMailboxRecordCharge; }
uint32_t UploadRecordBytes() { return kUploadRecordCharge; }

EntryNumber AddMailbox(AnalysisTables& tables, const Text& name) {
  if (tables.Classic) {
    if (!ClassicRoom(tables, tables.MailboxesUsed, tables.MailboxCount)) return 0;
  } else {
    if (tables.MailboxLimit != 0 && tables.MailboxesUsed >= tables.MailboxLimit) {
      tables.LimitHit = TableLimit::Mailboxes;
      return 0;
    }
    if (!ObtainGrowing(tables, tables.MailboxTable, HeapOf(name))) return 0;
    ++tables.MailboxCount;
  }
  const EntryNumber number = ++tables.MailboxesUsed;
  tables.Mailbox(number).Name = name;
  return number;
}

EntryNumber AddUpload(AnalysisTables& tables, const Text& fileName, int32_t sizeK) {
  if (tables.Classic) {
    if (!ClassicRoom(tables, tables.UploadsUsed, tables.UploadCount)) return 0;
  } else {
    if (!ObtainGrowing(tables, tables.UploadTable, HeapOf(fileName))) return 0;
    ++tables.UploadCount;
  }
  const EntryNumber number = ++tables.UploadsUsed;
  UploadRecord& upload = tables.Upload(number);
  upload.FileName = fileName;
  upload.SizeK = sizeK;
  return number;
}

EntryNumber AddDownload(AnalysisTables& tables, const DownloadEntry& entry) {
  if (tables.Classic) {
    if (!ClassicRoom(tables, tables.DownloadsUsed, tables.DownloadTable.size())) return 0;
  } else {
    if (!ObtainGrowing(tables, tables.DownloadTable, HeapOf(entry.FileName))) return 0;
  }
  const EntryNumber number = ++tables.DownloadsUsed;
  tables.Download(number) = entry;
  return number;
}

bool AddCall(AnalysisTables& tables, EntryNumber mailbox, CallRecord call) {
  MailboxRecord& record = tables.Mailbox(mailbox);
  if (tables.Classic && !ClassicRoom(tables, record.CallCount(), kMaxCallsPerMailbox)) return false;
  const EntryNumber k = tables.CallTotal + 1;
  call.Number = k;
  // The list of calls first: a call is in both lists or in neither.
  if (Append(tables, tables.CallList, CallListEntry{mailbox, record.CallCount() + 1}, kMaxCalls) == 0) return false;
  if (Append(tables, record.Calls, call, kMaxCallsPerMailbox) == 0) {
    tables.CallList.pop_back();
    return false;
  }
  tables.CallTotal = k;
  return true;
}

EntryNumber AddSending(AnalysisTables& tables, UploadRecord& upload, const SendingRecord& sending) {
  return Append(tables, upload.Sendings, sending, kMaxSendingsPerFile);
}

bool AddFileSent(AnalysisTables& tables, MailboxRecord& mailbox, FileSentRef file) {
  return Append(tables, mailbox.FilesSent, file, kMaxUploadsPerMailbox) != 0;
}

bool AddFileReceived(AnalysisTables& tables, MailboxRecord& mailbox, EntryNumber download) {
  return Append(tables, mailbox.FilesReceived, download, kMaxDownloadsPerMailbox) != 0;
}

void ClearMailboxRecord(MailboxRecord& record) { record = MailboxRecord{}; }
void ClearUploadRecord(UploadRecord& record) { record = UploadRecord{}; }
void ClearDownloadEntry(DownloadEntry& entry) { entry = DownloadEntry{}; }

namespace {

bool ObtainMailboxRecord(AnalysisTables& tables, MemoryBudget& memory) {
  if (!memory.Take(MailboxRecordBytes())) return false;
  tables.MailboxTable.emplace_back();
  tables.MailboxCount = static_cast<EntryNumber>(tables.MailboxTable.size());
  return true;
}

bool ObtainUploadRecord(AnalysisTables& tables, MemoryBudget& memory) {
  if (!memory.Take(UploadRecordBytes())) return false;
  tables.UploadTable.emplace_back();
  tables.UploadCount = static_cast<EntryNumber>(tables.UploadTable.size());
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

void PrepareClassic(AnalysisTables& tables, MemoryBudget& memory, uint8_t maxMailboxes, bool first) {
  if (!first) {
    for (auto& record : tables.MailboxTable) ClearMailboxRecord(record);
    for (auto& record : tables.UploadTable) ClearUploadRecord(record);
  } else if (maxMailboxes == 0) {
    AllocateAutomatically(tables, memory);
  } else {
    AllocateWithLimit(tables, memory, maxMailboxes);
  }
  if (first) tables.DownloadTable.resize(kMaxDownloadEntries);
  for (DownloadEntry& entry : tables.DownloadTable) ClearDownloadEntry(entry);
  tables.CallList.clear();
}

void PrepareGrowing(AnalysisTables& tables, MemoryBudget& memory) {
  memory.Give(tables.ChargedBytes);
  tables.ChargedBytes = 0;
  std::deque<MailboxRecord>().swap(tables.MailboxTable);
  std::deque<UploadRecord>().swap(tables.UploadTable);
  std::deque<DownloadEntry>().swap(tables.DownloadTable);
  tables.CallList.Release();
  tables.MailboxCount = 0;
  tables.UploadCount = 0;
}

}  // namespace

void PrepareTables(AnalysisTables& tables, MemoryBudget& memory, const TableSettings& settings, bool first) {
  if (first) {
    tables.FreeMemoryAtStart = memory.Free();
    tables.Classic = settings.Classic;
  }
  tables.Memory = &memory;
  tables.MailboxLimit = settings.MaxMailboxes;
  tables.MailboxesUsed = 0;
  tables.UploadsUsed = 0;
  tables.DownloadsUsed = 0;
  tables.CallTotal = 0;
  tables.PeriodBegin = CalendarDate{};
  tables.PeriodEnd = CalendarDate{};
  tables.LatestLogDate = CalendarDate{};
  tables.CallsOutsidePeriod = 0;
  tables.LinesNotUnderstood = 0;
  if (tables.Classic) {
    PrepareClassic(tables, memory, static_cast<uint8_t>(settings.MaxMailboxes), first);
  } else {
    PrepareGrowing(tables, memory);
  }
  tables.LimitHit = TableLimit::None;
  tables.Statistics = ReadingStatistics{};
}

bool TablesUsable(const AnalysisTables& tables) {
  if (tables.Classic) return tables.MailboxCount >= kMinimumRecords && tables.UploadCount >= kMinimumRecords;
  return tables.Memory != nullptr && tables.Memory->Free() >= sizeof(MailboxRecord) + sizeof(UploadRecord);
}

}  // namespace vlx
