// The download list and the upload list: every file received, one line per
// reception, and every file sent, grouped under its name with one line per
// sending, over all mailboxes. Each is chosen from a sort menu under the
// main menu bar and filtered by the file masks only.
#pragma once

#include "analysis/tables.h"
#include "reports/output_channel.h"
#include "reports/report_rows.h"
#include "ui/menu.h"

namespace vlx {

// The orders a transfer list can be sorted in, in the order of the items
// of its sort menu.
enum class TransferListSortKind : uint8_t {
  Unsortiert,
  Name,     // file name, ascending
  Groesse,  // size, descending
  Zeit,     // transfer time, descending
  Kosten,   // charge units, descending
};

// The sort menus under the main menu items "Download" and "Upload"; an
// item chosen runs its list. How the sort menu was left, for the menu bar
// to follow a sideways move.
MenuResult DownloadListMenu(const ReportContext& report, const AnalysisTables& tables);
MenuResult UploadListMenu(const ReportContext& report, const AnalysisTables& tables);

// The lists themselves, in the order of the sort kind.
void DownloadListReport(const ReportContext& report, const AnalysisTables& tables, TransferListSortKind sortKind);
void UploadListReport(const ReportContext& report, const AnalysisTables& tables, TransferListSortKind sortKind);
// Their rows.
ReportTable DownloadListRows(const ReportSource& source, TransferListSortKind sortKind);
ReportTable UploadListRows(const ReportSource& source, TransferListSortKind sortKind);

}  // namespace vlx
