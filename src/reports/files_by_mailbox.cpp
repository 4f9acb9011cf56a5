/*
 * Prints the transfers of each mailbox as a block of lines, for sent or for received files, and
 * adds up a grand total. Both reports run through FilesByMailboxReport; a TransferSource supplies
 * the headings, file masks and two functions that read the right table. For each mailbox a
 * MailboxFiles object turns positions in its transfer list into FileTransfer values, and
 * ListMailbox sorts and prints them. The current line and the grand total are passed by reference
 * from mailbox to mailbox, so each block continues where the one before it ended.
 */
#include "reports/files_by_mailbox.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "config/configuration.h"
#include "reports/report_fields.h"
#include "reports/report_format.h"
#include "reports/report_sort.h"
#include "reports/sort_menu.h"
#include "reports/transfer_fields.h"
#include "ui/screen.h"

namespace vlx {
namespace {

constexpr int kMailboxNameColumn = 2;
constexpr int kFileNameColumn = 33;
constexpr int kRuleFrom = 2;
// Columns 2 to 79 leave one cell free at either edge of the 80-column screen.
constexpr int kRuleTo = 79;
constexpr uint8_t kSentMenuRow = 6;
constexpr uint8_t kReceivedMenuRow = 7;
constexpr uint8_t kSortMenuColumn = 24;

// Keep the rows in the order of the MailboxTransferSortKind values, because the menu and the
// header text of both reports pair this table with a kind.
constexpr std::array<SortMenuItem, 4> kSortMenuItems{{
    {"Unsortiert", "Die Ausgabe erfolgt ohne Sortierung"},
    {"Name", "Die Ausgabe wird nach Dateinamen sortiert"},
    {"Zeit", "Die Ausgabe wird absteigend nach der Dauer der Übertragung sortiert"},
    {"Kosten", "Die Ausgabe wird absteigend nach den verursachten Kosten sortiert"},
}};

// One file of a mailbox's list, as its line shows it.
struct FileTransfer {
  // A view and not a copy, so the text it refers to must stay alive as long as the transfer is
  // used.
  std::string_view FileName;
  CalendarDate Date;
  int32_t SizeK = 0;
  ClockTime Time;
  uint32_t Units = 0;
};

// What tells the two reports apart: the heading set, the file masks and
// where a mailbox's list of transfers is kept.
struct TransferSource {
  ColumnHeaderSet HeaderSet;
  std::string_view Name;  // UTF-8, for the header of a report file
  std::string_view Include;
  std::string_view Exclude;
  // Plain function pointers carry no state, so tables, mailbox and position come in as arguments.
  // Count gives the last valid position for Entry; the first is 1.
  uint16_t (*Count)(const MailboxRecord& mailbox);
  FileTransfer (*Entry)(const AnalysisTables& tables, const MailboxRecord& mailbox, uint16_t position);
};

uint16_t SentCount(const MailboxRecord& mailbox) { return mailbox.FilesSentCount; }
uint16_t ReceivedCount(const MailboxRecord& mailbox) { return mailbox.FilesReceivedCount; }

// A file sent is stored once per name; the mailbox's list names the record
// and which of its sendings went to this mailbox.
FileTransfer SentEntry(const AnalysisTables& tables, const MailboxRecord& mailbox, uint16_t position) {
  // The position is used as the index without subtracting 1, so the first transfer is in element 1
  // and element 0 is not read.
  const FileSentRef ref = mailbox.FilesSent[position];
  const UploadRecord& file = tables.Upload(ref.Upload);
  const SendingRecord& sending = file.Sendings[ref.Sending];
  // Name and size come from the shared record, while date, time and units belong to the single
  // sending. A file sent to two mailboxes thus shows the same size in both but its own date and
  // cost in each.
  return {file.FileName, sending.Date, file.SizeK, sending.Time, sending.Units};
}

FileTransfer ReceivedEntry(const AnalysisTables& tables, const MailboxRecord& mailbox, uint16_t position) {
  // Here the mailbox's list holds just a record number, since one download entry has all the
  // fields of the line.
  const DownloadEntry& file = tables.Download(mailbox.FilesReceived[position]);
  return {file.FileName, file.Date, file.SizeK, file.TransferTime, file.Units};
}

// The masks are kept as views, so the configuration must outlive the returned source.
TransferSource SentFiles(const Configuration& config) {
  return {ColumnHeaderSet::FilesSent, "Gesendete Dateien nach Mailboxen", config.UploadInclude,
          config.UploadExclude, SentCount, SentEntry};
}

TransferSource ReceivedFiles(const Configuration& config) {
  return {ColumnHeaderSet::FilesReceived, "Empfangene Dateien nach Mailboxen", config.DownloadInclude,
          config.DownloadExclude, ReceivedCount, ReceivedEntry};
}

// Binds one mailbox to the source that reads it, so that sorting and printing need only a
// position. It holds references throughout and must not outlive the report, tables, source or
// mailbox it was made from.
class MailboxFiles {
 public:
  MailboxFiles(const ReportContext& report, const AnalysisTables& tables, const TransferSource& source,
               const MailboxRecord& mailbox)
      : report_(report), tables_(tables), source_(source), mailbox_(mailbox) {}

  FileTransfer Entry(uint16_t position) const { return source_.Entry(tables_, mailbox_, position); }
  bool Listed(std::string_view fileName) const {
    return FileMasksKeep(source_.Include, source_.Exclude, fileName);
  }

  // Stops at the first file that passes the masks. It runs before anything is printed, because
  // ListMailbox writes the mailbox name before it looks at the masks.
  bool AnyListed(uint16_t count) const {
    for (uint16_t position = 1; position <= count; ++position) {
      if (Listed(Entry(position).FileName)) return true;
    }
    return false;
  }

  // Reorders positions only. The keys are fetched through Entry, so the same code sorts sent and
  // received files. Files that the masks reject are sorted too and are dropped later, when the
  // lines are printed.
  void Sort(std::span<uint16_t> list, MailboxTransferSortKind sortKind) const {
    Ui& ui = report_.Screen;
    const auto count = static_cast<uint16_t>(list.size());
    switch (sortKind) {
      case MailboxTransferSortKind::Name:
        ReportSort(ui, count, list, SortOrder::Ascending,
                   [this](uint16_t position) { return Entry(position).FileName; });
        break;
      case MailboxTransferSortKind::Zeit:
        ReportSort(ui, count, list, SortOrder::Descending,
                   [this](uint16_t position) { return TimeToSeconds(Entry(position).Time); });
        break;
      case MailboxTransferSortKind::Kosten:
        // Units give the order by cost, since one UnitCost applies to all files.
        ReportSort(ui, count, list, SortOrder::Descending,
                   [this](uint16_t position) { return Entry(position).Units; });
        break;
      case MailboxTransferSortKind::Unsortiert:  // the order of transfer
        break;
    }
  }

 private:
  const ReportContext& report_;
  const AnalysisTables& tables_;
  const TransferSource& source_;
  const MailboxRecord& mailbox_;
};

// The lines of one mailbox: its name on the line of its first file, the
// file lines in the chosen order, and under more than one file (counted
// before the masks) the subtotal and a rule. False when printing was
// aborted.
bool ListMailbox(const ReportContext& report, const MailboxFiles& files, std::string_view name,
                 uint16_t count, MailboxTransferSortKind sortKind, ColumnHeaderSet set, uint16_t& line,
                 TransferTotals& grand) {
  const ColourScheme& colours = report.Screen.Colours;
  PlaceField(report, kMailboxNameColumn, line, colours.OutputColour2, name);

  // Sized for the larger of the two per-mailbox limits, because the same function lists uploads
  // and downloads.
  std::array<uint16_t, std::max(kMaxUploadsPerMailbox, kMaxDownloadsPerMailbox)> order{};
  // The span covers just the positions in use and is cut at the array's size, so a larger count
  // cannot reach past the end.
  const std::span<uint16_t> list(order.data(), std::min<size_t>(count, order.size()));
  FillSortList(list, count);
  ShowPleaseWait(report.Screen);
  files.Sort(list, sortKind);

  TransferTotals totals;
  for (const uint16_t position : list) {
    const FileTransfer file = files.Entry(position);
    if (!files.Listed(file.FileName)) continue;
    const double cost = CostOf(file.Units, report.Config.UnitCost);
    PlaceField(report, kFileNameColumn, line, colours.OutputColour3, file.FileName);
    PlaceTransferFields(report, line, file.Date, file.SizeK, file.Time, cost);
    AddTransfer(totals, file.SizeK, file.Time, cost);
    AddTransfer(grand, file.SizeK, file.Time, cost);
    // The name was placed on this line before the loop, so the first file shares it; later files
    // find the name column empty.
    if (!NextReportLine(report, set, line)) return false;
  }
  // With a count of 3 and one file passing the masks, a subtotal equal to that single line still
  // appears; with a count of 1 the block ends here.
  if (count < 2) return true;
  PlaceField(report, kFileNameColumn, line, colours.OutputColour1, "SUMME");
  PlaceTransferTotals(report, line, totals);
  if (!NextReportLine(report, set, line)) return false;
  ReportHLine(report.Screen.Screen, report.Output, kRuleFrom, kRuleTo, line, colours.OutputColour1,
              colours.OutputBack, LineStyle::Single);
  // Moves past the rule so that the next mailbox, or the grand total, starts on a fresh line.
  return NextReportLine(report, set, line);
}

void FilesByMailboxReport(const ReportContext& report, const AnalysisTables& tables,
                          const TransferSource& source, MailboxTransferSortKind sortKind) {
  OpenOutputFile(report);
  report.Screen.WorkAreaChanged = true;
  const ReportDescriptor descriptor{std::string(source.Name),
                                    SortOrderText(std::span(kSortMenuItems), sortKind)};
  if (!StartReportOutput(report, source.HeaderSet, descriptor)) return;

  uint16_t line = kFirstReportRow;
  TransferTotals grand;
  for (uint16_t number = 1; number <= tables.MailboxesUsed; ++number) {
    const MailboxRecord& mailbox = tables.Mailbox(number);
    const uint16_t count = source.Count(mailbox);
    // Skipped mailboxes leave line and grand untouched, so they make no gap in the report.
    if (count == 0 || !MailboxListed(report, mailbox.Name)) continue;
    const MailboxFiles files(report, tables, source, mailbox);
    // A mailbox none of whose files passes the masks shows nothing at all.
    if (!files.AnyListed(count)) continue;
    if (!ListMailbox(report, files, mailbox.Name, count, sortKind, source.HeaderSet, line, grand)) {
      // An aborted report gets neither a grand total nor FinishReport.
      return;
    }
  }

  // Reached even if no mailbox was listed; the total then stands on the first report row.
  PlaceField(report, kMailboxNameColumn, line, report.Screen.Colours.OutputColour1, "GESAMTSUMME");
  PlaceTransferTotals(report, line, grand);
  FinishReport(report);
}

}  // namespace

void SentFilesMenu(const ReportContext& report, const AnalysisTables& tables) {
  const auto kind =
      RunSortMenu<MailboxTransferSortKind>(report.Screen, kSentMenuRow, kSortMenuColumn, kSortMenuItems);
  if (kind) SentFilesReport(report, tables, *kind);
}

void ReceivedFilesMenu(const ReportContext& report, const AnalysisTables& tables) {
  const auto kind =
      RunSortMenu<MailboxTransferSortKind>(report.Screen, kReceivedMenuRow, kSortMenuColumn, kSortMenuItems);
  if (kind) ReceivedFilesReport(report, tables, *kind);
}

void SentFilesReport(const ReportContext& report, const AnalysisTables& tables, MailboxTransferSortKind sortKind) {
  // The source is a temporary that lives until this call returns, which is long enough for the
  // references MailboxFiles keeps to it.
  FilesByMailboxReport(report, tables, SentFiles(report.Config), sortKind);
}

void ReceivedFilesReport(const ReportContext& report, const AnalysisTables& tables, MailboxTransferSortKind sortKind) {
  FilesByMailboxReport(report, tables, ReceivedFiles(report.Config), sortKind);
}

}  // namespace vlx
