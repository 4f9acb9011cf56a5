// The files sent to and received from each mailbox: per mailbox its name
// and one line per file (date, size, transfer time, cost), a subtotal and
// a rule under a mailbox with more than one file, and a grand total. Each
// mailbox's files can be sorted by name or, descending, by transfer time
// or cost.
#pragma once

#include <cstdint>

#include "domain/analysis/tables.h"
#include "domain/reports/report_rows.h"

namespace vlx {

// The orders of the sort menus, in the order of their items.
enum class MailboxTransferSortKind : uint8_t { Unsortiert, Name, Zeit, Kosten };

// One file of a mailbox's list, as its line shows it.
struct FileTransfer {
  EntryNumber Mailbox = 0;  // its mailbox record
  TextView FileName;
  CalendarDate Date;
  int32_t SizeK = 0;
  ClockTime Time;
  uint32_t Units = 0;
};

// The file at the position (1..FilesSentCount()) of the mailbox's list of
// files sent, and of files received (1..FilesReceivedCount()).
FileTransfer SentTransfer(const AnalysisTables& tables, const MailboxRecord& mailbox, EntryNumber position);
FileTransfer ReceivedTransfer(const AnalysisTables& tables, const MailboxRecord& mailbox, EntryNumber position);

// The rows of the reports, sorted by a MailboxTransferSortKind.
ReportTable SentFilesRows(const ReportSource& source, MailboxTransferSortKind sortKind);
ReportTable ReceivedFilesRows(const ReportSource& source, MailboxTransferSortKind sortKind);

}  // namespace vlx
