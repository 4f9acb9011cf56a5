// The download list and the upload list: every file received, one line per
// reception, and every file sent, grouped under its name with one line per
// sending, over all mailboxes. Each is chosen from a sort menu under the
// main menu bar and filtered by the file masks only.
#pragma once

#include "analysis/tables.h"
#include "reports/output_channel.h"
#include "ui/menu.h"

namespace vlx {

// The orders a transfer list can be sorted in.
enum TransferListSortKind : int {
  kListUnsorted = 0,
  kListByName = 1,  // file name, ascending
  kListBySize = 2,  // size, descending
  kListByTime = 3,  // transfer time, descending
  kListByCost = 4,  // charge units, descending
};

// The sort menus under the main menu items "Download" and "Upload"; an
// item chosen runs its list. How the sort menu was left, for the menu bar
// to follow a sideways move.
MenuResult DownloadListMenu(const ReportContext& report, const AnalysisTables& tables);
MenuResult UploadListMenu(const ReportContext& report, const AnalysisTables& tables);

// The lists themselves; a sort kind outside 0..4 keeps table order.
void DownloadListReport(const ReportContext& report, const AnalysisTables& tables, int sortKind);
void UploadListReport(const ReportContext& report, const AnalysisTables& tables, int sortKind);

}  // namespace vlx
