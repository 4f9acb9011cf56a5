// The call list: one line per call with its number in the log, mailbox,
// date, start time, online time and cost, closed by "SUMME". All calls, in
// log order or sorted by online time or cost, or the last ten calls.
#pragma once

#include <cstdint>

#include "analysis/tables.h"
#include "reports/output_channel.h"

namespace vlx {

enum CallSortKind : uint8_t {
  kCallsUnsorted = 0,
  kCallsByOnlineTime = 1,
  kCallsByCost = 2,
};

// all: the sort menu, then the list of all calls in the chosen order;
// otherwise the list of the last ten calls at once.
void CallListMenu(const ReportContext& report, const AnalysisTables& tables, bool all);

// all: every call, sorted by the kind (descending for time and cost);
// otherwise the last ten calls of the log in log order, the kind unused.
// Calls of mailboxes that the mailbox masks leave out are not listed.
void CallListReport(const ReportContext& report, const AnalysisTables& tables, bool all,
                    uint8_t sortKind);

}  // namespace vlx
