// The files sent to and received from each mailbox: per mailbox its name
// and one line per file (date, size, transfer time, cost), a subtotal and
// a rule under a mailbox with more than one file, and a grand total. Each
// mailbox's files can be sorted by name or, descending, by transfer time
// or cost.
#pragma once

#include <cstdint>

#include "analysis/tables.h"
#include "reports/output_channel.h"

namespace vlx {

enum MailboxTransferSortKind : uint8_t {
  kMailboxTransfersUnsorted = 0,
  kMailboxTransfersByName = 1,
  kMailboxTransfersByTime = 2,
  kMailboxTransfersByCost = 3,
};

// The sort menus: a chosen order runs the report with it; Esc or leaving
// the menu sideways runs nothing.
void SentFilesMenu(const ReportContext& report, const AnalysisTables& tables);
void ReceivedFilesMenu(const ReportContext& report, const AnalysisTables& tables);

// The reports themselves, sorted by a MailboxTransferSortKind.
void SentFilesReport(const ReportContext& report, const AnalysisTables& tables, int sortKind);
void ReceivedFilesReport(const ReportContext& report, const AnalysisTables& tables, int sortKind);

}  // namespace vlx
