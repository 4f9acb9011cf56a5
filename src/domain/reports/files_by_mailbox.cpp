#include "domain/reports/files_by_mailbox.h"

#include <algorithm>
#include <array>
#include <span>

#include "domain/config/configuration.h"
#include "domain/reports/report_format.h"
#include "domain/reports/report_sort.h"
#include "domain/reports/transfer_fields.h"

namespace vlx {
namespace {

constexpr int kMailboxNameColumn = 2;
constexpr int kFileNameColumn = 33;

// What tells the two reports apart: the file masks and where a mailbox's
// list of transfers is kept.
struct TransferSource {
  TextView Include;
  TextView Exclude;
  EntryNumber (*Count)(const MailboxRecord& mailbox);
  // Where the file at a position of a mailbox's list is kept, and the file
  // kept there.
  uint64_t (*Place)(const MailboxRecord& mailbox, EntryNumber position);
  FileTransfer (*At)(const AnalysisTables& tables, uint64_t place);
  size_t ExchangeLimit;  // a mailbox's list in the classic tables
};

// A file sent is stored once per name; the mailbox's list names the record
// and which of its sendings went to this mailbox.
uint64_t SentPlace(const MailboxRecord& mailbox, EntryNumber position) {
  const FileSentRef ref = mailbox.FilesSent[position];
  return (uint64_t{ref.Upload} << 32) | ref.Sending;
}

FileTransfer SentAt(const AnalysisTables& tables, uint64_t place) {
  const UploadRecord& file = tables.Upload(static_cast<EntryNumber>(place >> 32));
  const SendingRecord& sending = file.Sendings[static_cast<EntryNumber>(place)];
  return {sending.Mailbox, file.FileName, sending.Date, file.SizeK, sending.Time, sending.Units};
}

uint64_t ReceivedPlace(const MailboxRecord& mailbox, EntryNumber position) { return mailbox.FilesReceived[position]; }

FileTransfer ReceivedAt(const AnalysisTables& tables, uint64_t place) {
  const DownloadEntry& file = tables.Download(static_cast<EntryNumber>(place));
  return {file.Mailbox, file.FileName, file.Date, file.SizeK, file.TransferTime, file.Units};
}

EntryNumber SentCount(const MailboxRecord& mailbox) { return mailbox.FilesSentCount(); }
EntryNumber ReceivedCount(const MailboxRecord& mailbox) { return mailbox.FilesReceivedCount(); }

TransferSource SentFiles(const Configuration& config) {
  return {config.UploadInclude, config.UploadExclude, SentCount, SentPlace, SentAt, kMaxUploadsPerMailbox};
}

TransferSource ReceivedFiles(const Configuration& config) {
  return {config.DownloadInclude, config.DownloadExclude, ReceivedCount, ReceivedPlace, ReceivedAt,
          kMaxDownloadsPerMailbox};
}

class MailboxFiles {
 public:
  MailboxFiles(const AnalysisTables& tables, const TransferSource& source, const MailboxRecord& mailbox)
      : tables_(tables), source_(source), mailbox_(mailbox) {}

  uint64_t Place(EntryNumber position) const { return source_.Place(mailbox_, position); }
  FileTransfer At(uint64_t place) const { return source_.At(tables_, place); }
  FileTransfer Entry(EntryNumber position) const { return At(Place(position)); }

  bool Listed(TextView fileName) const { return FileMasksKeep(source_.Include, source_.Exclude, fileName); }

  bool AnyListed(EntryNumber count) const {
    for (EntryNumber position = 1; position <= count; ++position) {
      if (Listed(Entry(position).FileName)) return true;
    }
    return false;
  }

  void Sort(ReportProgress& progress, std::span<EntryNumber> list, MailboxTransferSortKind sortKind) const {
    const size_t count = list.size();
    switch (sortKind) {
      case MailboxTransferSortKind::Name:
        ReportSort(
            progress, count, list, SortOrder::Ascending,
            [this](EntryNumber position) { return Entry(position).FileName; }, source_.ExchangeLimit);
        break;
      case MailboxTransferSortKind::Zeit:
        ReportSort(
            progress, count, list, SortOrder::Descending,
            [this](EntryNumber position) { return TimeToSeconds(Entry(position).Time); }, source_.ExchangeLimit);
        break;
      case MailboxTransferSortKind::Kosten:
        ReportSort(
            progress, count, list, SortOrder::Descending,
            [this](EntryNumber position) { return Entry(position).Units; }, source_.ExchangeLimit);
        break;
      case MailboxTransferSortKind::Unsortiert:  // the order of transfer
        break;
    }
  }

 private:
  const AnalysisTables& tables_;
  const TransferSource& source_;
  const MailboxRecord& mailbox_;
};

void FileRow(TextView name, bool first, const FileTransfer& file, double unitCost, ReportRow& row) {
  row.Cells.push_back(TextCell(FieldName::Mailbox, first ? kMailboxNameColumn : 0, CellColour::Colour2, name));
  row.Cells.push_back(TextCell(FieldName::FileName, kFileNameColumn, CellColour::Colour3, file.FileName));
  AddTransferCells(row.Cells, file.Date, file.SizeK, file.Time, CostOf(file.Units, unitCost), file.Units);
}

// The rows of one mailbox: its name on the row of its first file (every
// row carries it for the forms that list rows on their own), the file rows
// in the chosen order, and under more than one file (counted before the
// masks) the subtotal and a rule.
void ListMailbox(const ReportSource& source, const MailboxFiles& files, TextView name, EntryNumber count,
                 MailboxTransferSortKind sortKind, ReportTable& table, TransferTotals& grand) {
  SortList list = NumberedSortList(count);
  source.Progress.PleaseWait();
  files.Sort(source.Progress, list, sortKind);
  TransferTotals totals;
  bool first = true;
  for (const EntryNumber position : list) {
    const uint64_t place = files.Place(position);
    const FileTransfer file = files.At(place);
    if (!files.Listed(file.FileName)) continue;
    const double cost = CostOf(file.Units, source.Config.UnitCost);
    // The first row, which shows the mailbox's name, is kept whole; the
    // others are made from where their file is kept.
    if (first) {
      ReportRow row;
      FileRow(name, true, file, source.Config.UnitCost, row);
      table.Rows.push_back(std::move(row));
    } else {
      table.Rows.PushMade(place);
    }
    first = false;
    AddTransfer(totals, file.SizeK, file.Time, cost, file.Units);
    AddTransfer(grand, file.SizeK, file.Time, cost, file.Units);
  }
  if (count < 2) return;
  ReportRow subtotal{RowKind::Subtotal,
                     {TextCell(FieldName::Mailbox, 0, CellColour::Colour2, name),
                      TextCell(FieldName::Label, kFileNameColumn, CellColour::Colour1, "SUMME"_cp)}};
  AddTransferTotalCells(subtotal.Cells, totals);
  table.Rows.push_back(std::move(subtotal));
  table.Rows.push_back({RowKind::Rule, {}});
}

ReportTable FilesByMailboxRows(const ReportSource& source, const TransferSource& transfers,
                               MailboxTransferSortKind sortKind) {
  const AnalysisTables& tables = source.Tables;
  ReportTable table;
  const double unitCost = source.Config.UnitCost;
  const auto at = transfers.At;
  table.Rows.SetMaker([&tables, at, unitCost](uint64_t place, ReportRow& row) {
    const FileTransfer file = at(tables, place);
    FileRow(tables.Mailbox(file.Mailbox).Name, false, file, unitCost, row);
  });
  TransferTotals grand;
  for (EntryNumber number = 1; number <= tables.MailboxesUsed; ++number) {
    const MailboxRecord& mailbox = tables.Mailbox(number);
    const EntryNumber count = transfers.Count(mailbox);
    if (count == 0 || !MailboxListed(source.Config, mailbox.Name)) continue;
    const MailboxFiles files(tables, transfers, mailbox);
    // A mailbox none of whose files passes the masks shows nothing at all.
    if (!files.AnyListed(count)) continue;
    ListMailbox(source, files, mailbox.Name, count, sortKind, table, grand);
  }
  ReportRow total{RowKind::Total,
                  {TextCell(FieldName::Label, kMailboxNameColumn, CellColour::Colour1, "GESAMTSUMME"_cp)}};
  AddTransferTotalCells(total.Cells, grand);
  table.Rows.push_back(std::move(total));
  return table;
}

}  // namespace

FileTransfer SentTransfer(const AnalysisTables& tables, const MailboxRecord& mailbox, EntryNumber position) {
  return SentAt(tables, SentPlace(mailbox, position));
}

FileTransfer ReceivedTransfer(const AnalysisTables& tables, const MailboxRecord& mailbox, EntryNumber position) {
  return ReceivedAt(tables, ReceivedPlace(mailbox, position));
}

ReportTable SentFilesRows(const ReportSource& source, MailboxTransferSortKind sortKind) {
  return FilesByMailboxRows(source, SentFiles(source.Config), sortKind);
}

ReportTable ReceivedFilesRows(const ReportSource& source, MailboxTransferSortKind sortKind) {
  return FilesByMailboxRows(source, ReceivedFiles(source.Config), sortKind);
}

}  // namespace vlx
