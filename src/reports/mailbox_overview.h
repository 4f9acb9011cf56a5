// The mailbox overview: one line per mailbox called with its number of
// calls, its online time and its cost, closed by "SUMME".
#pragma once

#include <cstdint>

#include "analysis/tables.h"
#include "reports/output_channel.h"
#include "reports/report_rows.h"

namespace vlx {

// The orders of the sort menu, in the order of its items.
enum class OverviewSortKind : uint8_t { Unsortiert, Name, Anrufe, Zeit, Kosten };

// The sort menu; a chosen order runs the report.
void MailboxOverviewMenu(const ReportContext& report, const AnalysisTables& tables);

// The report in table order, ascending by name, or descending by calls,
// online time or cost. Mailboxes that the mailbox masks leave out are not
// listed and count in no total.
void MailboxOverviewReport(const ReportContext& report, const AnalysisTables& tables, OverviewSortKind sortKind);
// The rows of that report.
ReportTable MailboxOverviewRows(const ReportSource& source, OverviewSortKind sortKind);

}  // namespace vlx
