// The mailbox overview: one line per mailbox called with its number of
// calls, its online time and its cost, closed by "SUMME".
#pragma once

#include <cstdint>

#include "domain/analysis/tables.h"
#include "domain/reports/report_rows.h"

namespace vlx {

// The orders of the sort menu, in the order of its items.
enum class OverviewSortKind : uint8_t { Unsortiert, Name, Anrufe, Zeit, Kosten };

// The rows of the report in table order, ascending by name, or descending
// by calls, online time or cost. Mailboxes that the mailbox masks leave out
// are not listed and count in no total.
ReportTable MailboxOverviewRows(const ReportSource& source, OverviewSortKind sortKind);

}  // namespace vlx
