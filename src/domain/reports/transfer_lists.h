// The download list and the upload list: every file received, one line per
// reception, and every file sent, grouped under its name with one line per
// sending, over all mailboxes. Each is chosen from a sort menu under the
// main menu bar and filtered by the file masks only.
#pragma once

#include "domain/analysis/tables.h"
#include "domain/reports/report_rows.h"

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

// The rows of the lists, in the order of the sort kind.
ReportTable DownloadListRows(const ReportSource& source, TransferListSortKind sortKind);
ReportTable UploadListRows(const ReportSource& source, TransferListSortKind sortKind);

}  // namespace vlx
