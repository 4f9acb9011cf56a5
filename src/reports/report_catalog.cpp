#include "reports/report_catalog.h"

#include "reports/call_list.h"
#include "reports/files_by_mailbox.h"
#include "reports/mailbox_overview.h"
#include "reports/statistics.h"
#include "reports/transfer_lists.h"

namespace vlx {

ReportTable BuildReport(const ReportSource& source, ReportKind kind, size_t sortPlace) {
  ReportTable table;
  switch (kind) {
    case ReportKind::Overview:
      table = MailboxOverviewRows(source, static_cast<OverviewSortKind>(sortPlace));
      break;
    case ReportKind::AllCalls:
      table = CallListRows(source, true, static_cast<CallSortKind>(sortPlace));
      break;
    case ReportKind::LastCalls:
      table = CallListRows(source, false, CallSortKind::Unsortiert);
      break;
    case ReportKind::FilesSent:
      table = SentFilesRows(source, static_cast<MailboxTransferSortKind>(sortPlace));
      break;
    case ReportKind::FilesReceived:
      table = ReceivedFilesRows(source, static_cast<MailboxTransferSortKind>(sortPlace));
      break;
    case ReportKind::UploadList:
      table = UploadListRows(source, static_cast<TransferListSortKind>(sortPlace));
      break;
    case ReportKind::DownloadList:
      table = DownloadListRows(source, static_cast<TransferListSortKind>(sortPlace));
      break;
    case ReportKind::Statistics:
      table = StatisticsRows(source);
      break;
  }
  table.SortName = std::string(SortNamesOf(kind)[sortPlace < SortNamesOf(kind).size() ? sortPlace : 0]);
  return table;
}

}  // namespace vlx
