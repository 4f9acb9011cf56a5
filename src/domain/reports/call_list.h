// The call list: one line per call with its number in the log, mailbox,
// date, start time, online time and cost, closed by "SUMME". All calls, in
// log order or sorted by online time or cost, or the last ten calls.
#pragma once

#include <cstdint>

#include "domain/analysis/tables.h"
#include "domain/reports/report_rows.h"

namespace vlx {

// The orders of the sort menu, in the order of its items.
enum class CallSortKind : uint8_t { Unsortiert, Zeit, Kosten };

// The rows of the list. all: every call, sorted by the kind (descending
// for time and cost); otherwise the last ten calls of the log in log
// order, the kind unused. Calls of mailboxes that the mailbox masks leave
// out are not listed.
ReportTable CallListRows(const ReportSource& source, bool all, CallSortKind sortKind);

}  // namespace vlx
