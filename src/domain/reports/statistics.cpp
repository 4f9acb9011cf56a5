/*
 * Sums calls and file transfers into buckets and turns the buckets into the rows of one table.
 * Collect goes through the listed mailboxes once and fills the Statistics; StatisticsRows then
 * writes each part through a PartWriter and closes with the total. The sums must be complete
 * before the first row is made, because the bars of a part are scaled to its largest bucket. Calls
 * count in every part, files only in the months and the total. Cost is not summed but worked out
 * from a bucket's units when its row is made.
 */
#include "domain/reports/statistics.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "base/cp437.h"
#include "domain/config/configuration.h"
#include "domain/reports/files_by_mailbox.h"
#include "domain/reports/report_format.h"
#include "domain/reports/transfer_fields.h"

namespace vlx {
namespace {

constexpr uint8_t kFullBlock = 0xDB;  // "█"
constexpr uint8_t kHalfBlock = 0xDD;  // "▌"

constexpr int kLabelColumn = 2;
// A column plus the width of its figure gives the next column, so the two must change together: 12
// + 6 = 18 for the calls, 27 + 8 = 35 for the units, 49 + 7 = 56 for the kilobytes received. A bar
// of 10 characters from column 70 ends at 79, where a rule row ends too.
constexpr int kCallsColumn = 12;
constexpr int kOnlineColumn = 18;
constexpr int kUnitsColumn = 27;
constexpr int kCostColumn = 35;
constexpr int kFilesReceivedColumn = 43;
constexpr int kKbReceivedColumn = 49;
constexpr int kFilesSentColumn = 56;
constexpr int kKbSentColumn = 62;
constexpr int kBarColumn = 70;
constexpr uint8_t kCallsWidth = 6;
constexpr uint8_t kUnitsWidth = 8;
constexpr uint8_t kFilesWidth = 6;
constexpr uint8_t kKbWidth = 7;

// What a row adds up.
struct Bucket {
  uint32_t Calls = 0;
  ClockTime Online;
  uint64_t Units = 0;
  uint32_t FilesReceived = 0;
  uint64_t KbReceived = 0;
  uint32_t FilesSent = 0;
  uint64_t KbSent = 0;
};

void AddCall(Bucket& bucket, const CallRecord& call) {
  ++bucket.Calls;
  AddTime(bucket.Online, call.Duration);
  bucket.Units += call.Units;
}

// A month as a number that counts on over the years.
int32_t MonthIndex(const CalendarDate& date) { return static_cast<int32_t>(date.Year) * 12 + date.Month - 1; }
// Undoes MonthIndex, which counts the month from 0 so that division and remainder split cleanly:
// December 1991 is 1991 * 12 + 11 = 23903, and 23903 / 12 = 1991 with remainder 11, month 12. The
// day is a filler.
CalendarDate MonthOfIndex(int32_t index) {
  return CalendarDate{1, static_cast<uint8_t>(index % 12 + 1), static_cast<uint16_t>(index / 12)};
}

// The buckets of every part. A call or transfer whose date or hour is no
// date or hour goes into the part's "ungültig" row.
struct Statistics {
  std::map<int32_t, Bucket> Months;
  // Empty until the first record with an invalid date arrives, so the row appears only when
  // something belongs in it.
  std::optional<Bucket> InvalidMonth;
  std::array<Bucket, 7> Weekdays{};  // 0 Sunday .. 6 Saturday
  std::optional<Bucket> InvalidWeekday;
  std::array<Bucket, 24> Hours{};
  std::optional<Bucket> InvalidHour;
  std::array<Bucket, 3> Tariffs{};
  Bucket Total;
};

// Makes the bucket on first use, so a file transferred in a month without calls still gives that
// month a row. The reference stays good while further months are added, as a std::map does not
// move its elements.
Bucket& MonthOf(Statistics& s, const CalendarDate& date) {
  if (!IsValidDate(date)) {
    if (!s.InvalidMonth) s.InvalidMonth = Bucket{};
    return *s.InvalidMonth;
  }
  return s.Months[MonthIndex(date)];
}

// Each call lands in exactly one bucket of every part and once in the total, so the call figures
// of each part add up to the total. Date and start time are judged separately: a call with an
// invalid date still counts in its hour.
void CountCall(Statistics& s, const CallRecord& call) {
  AddCall(MonthOf(s, call.Date), call);
  if (IsValidDate(call.Date)) {
    AddCall(s.Weekdays[static_cast<size_t>(WeekdayOf(call.Date))], call);
  } else {
    if (!s.InvalidWeekday) s.InvalidWeekday = Bucket{};
    AddCall(*s.InvalidWeekday, call);
  }
  if (IsValidTime(call.Start)) {
    AddCall(s.Hours[call.Start.Hour], call);
  } else {
    if (!s.InvalidHour) s.InvalidHour = Bucket{};
    AddCall(*s.InvalidHour, call);
  }
  // The tariff's numeric value is the index, so the array needs one place for each TariffKind, and
  // the rows read it back by the same cast.
  AddCall(s.Tariffs[static_cast<size_t>(call.Tariff)], call);
  AddCall(s.Total, call);
}

// One direction of a mailbox's files: how many, how each is found, the
// file masks, and the bucket fields they add to.
struct FileDirection {
  EntryNumber Count;
  FileTransfer (*Transfer)(const AnalysisTables&, const MailboxRecord&, EntryNumber);
  TextView Include;
  TextView Exclude;
  // Pointers to members let the one loop in CountFiles serve both directions.
  uint32_t Bucket::*Files;
  uint64_t Bucket::*Kb;
};

// The files the masks keep, in the month of their transfer and the total.
void CountFiles(Statistics& s, const AnalysisTables& tables, const MailboxRecord& mailbox,
                const FileDirection& direction) {
  for (EntryNumber position = 1; position <= direction.Count; ++position) {
    const FileTransfer file = direction.Transfer(tables, mailbox, position);
    // The masks are asked before MonthOf, so a file they drop does not create a month row.
    if (!FileMasksKeep(direction.Include, direction.Exclude, file.FileName)) continue;
    // A file with an invalid date goes to the invalid month and still counts in the total.
    for (Bucket* bucket : {&MonthOf(s, file.Date), &s.Total}) {
      ++(bucket->*direction.Files);
      bucket->*direction.Kb += SizeOf(file.SizeK);
    }
  }
}

// Every call of a mailbox the masks keep, and its files that the file masks
// keep, counted as the overview and the files-by-mailbox reports count them.
Statistics Collect(const AnalysisTables& tables, const Configuration& config) {
  Statistics s;
  for (EntryNumber number = 1; number <= tables.MailboxesUsed; ++number) {
    const MailboxRecord& mailbox = tables.Mailbox(number);
    if (!MailboxListed(config, mailbox.Name)) continue;
    for (const CallRecord& call : mailbox.Calls) CountCall(s, call);
    CountFiles(s, tables, mailbox,
               {mailbox.FilesReceivedCount(), ReceivedTransfer, config.DownloadInclude, config.DownloadExclude,
                &Bucket::FilesReceived, &Bucket::KbReceived});
    CountFiles(s, tables, mailbox,
               {mailbox.FilesSentCount(), SentTransfer, config.UploadInclude, config.UploadExclude, &Bucket::FilesSent,
                &Bucket::KbSent});
  }
  // Months without calls between the first and the last are shown too.
  if (!s.Months.empty()) {
    // Indexing alone inserts an empty bucket: with calls in January and April, February and March
    // are added. The new keys lie below the last one, so the end of the loop stays put.
    for (int32_t month = s.Months.begin()->first; month < s.Months.rbegin()->first; ++month) s.Months[month];
  }
  return s;
}

// A row of a part: its label, the call figures, the files when the part
// has them, and the bar.
ReportRow BucketRow(RowKind kind, TextView section, TextView label, TextView key, const Bucket& bucket,
                    const Configuration& config, bool withFiles, uint64_t largestUnits) {
  const CellColour figures = kind == RowKind::Total ? CellColour::Colour1 : CellColour::Normal;
  // Section and key sit at column 0, which the text form skips; they are there for the forms that
  // name their fields.
  ReportRow row{kind,
                {TextCell(FieldName::Section, 0, CellColour::Normal, section),
                 TextCell(FieldName::Label, kLabelColumn,
                          kind == RowKind::Total ? CellColour::Colour1 : CellColour::Colour2, label),
                 TextCell(FieldName::PeriodKey, 0, CellColour::Normal, key),
                 CountCell(FieldName::Calls, kCallsColumn, figures, bucket.Calls, kCallsWidth),
                 DurationCell(kOnlineColumn, figures, bucket.Online)}};
  row.Cells.push_back(
      CountCell(FieldName::Units, kUnitsColumn, figures, static_cast<int64_t>(bucket.Units), kUnitsWidth));
  row.Cells.push_back(MoneyCell(kCostColumn, figures, CostOf(static_cast<int64_t>(bucket.Units), config.UnitCost),
                                static_cast<int64_t>(bucket.Units)));
  if (withFiles) {
    row.Cells.push_back(
        CountCell(FieldName::FilesReceived, kFilesReceivedColumn, figures, bucket.FilesReceived, kFilesWidth));
    row.Cells.push_back(CountCell(FieldName::KbReceived, kKbReceivedColumn, figures,
                                  static_cast<int64_t>(bucket.KbReceived), kKbWidth));
    row.Cells.push_back(CountCell(FieldName::FilesSent, kFilesSentColumn, figures, bucket.FilesSent, kFilesWidth));
    row.Cells.push_back(
        CountCell(FieldName::KbSent, kKbSentColumn, figures, static_cast<int64_t>(bucket.KbSent), kKbWidth));
  }
  // A largest value of 0 means no bar cell at all: the total row passes it on purpose, and a part
  // without any units arrives at it.
  if (largestUnits > 0) {
    row.Cells.push_back(TextCell(FieldName::Bar, kBarColumn, CellColour::Colour3, CostBar(bucket.Units, largestUnits)));
  }
  return row;
}

// One part: its title, its rows, a rule.
class PartWriter {
 public:
  // The writer keeps references and a view, so table, configuration and section name must outlive
  // it. Rows are appended at once, which makes the order of calls the order in the report.
  PartWriter(ReportTable& table, const Configuration& config, TextView section, bool withFiles)
      : table_(table), config_(config), section_(section), withFiles_(withFiles) {}

  void Title(TextView title) {
    table_.Rows.push_back({RowKind::Section, {TextCell(FieldName::Label, kLabelColumn, CellColour::Colour1, title)}});
  }
  void Row(TextView label, TextView key, const Bucket& bucket, uint64_t largestUnits) {
    table_.Rows.push_back(BucketRow(RowKind::Entry, section_, label, key, bucket, config_, withFiles_, largestUnits));
  }
  void Invalid(const std::optional<Bucket>& bucket, uint64_t largestUnits) {
    if (bucket) Row("ungültig"_cp, "ungueltig"_cp, *bucket, largestUnits);
  }
  void End() { table_.Rows.push_back({RowKind::Rule, {}}); }

 private:
  ReportTable& table_;
  const Configuration& config_;
  TextView section_;
  bool withFiles_;
};

// Takes the month map, whose elements are pairs, as well as the plain arrays. The invalid bucket
// takes part in the comparison because its row has a bar on the same scale.
template <typename Buckets>
uint64_t LargestUnits(const Buckets& buckets, const std::optional<Bucket>& invalid = std::nullopt) {
  uint64_t largest = invalid ? invalid->Units : 0;
  for (const auto& bucket : buckets) {
    if constexpr (requires { bucket.second; }) {
      largest = std::max(largest, bucket.second.Units);
    } else {
      largest = std::max(largest, bucket.Units);
    }
  }
  return largest;
}

}  // namespace

// Counts in half characters: at width 10 there are 20 halves, and 333 units out of 1000 give (333
// * 40 + 1000) / 2000 = 7, three full blocks and a half one. The width must be at least 1, or the
// bounds of the clamp below would cross.
Text CostBar(uint64_t units, uint64_t largestUnits, int width) {
  if (units == 0 || largestUnits == 0) return {};
  const uint64_t halves = 2 * static_cast<uint64_t>(width);
  // Rounded to the nearest half; a cost too small for half a character
  // still shows one.
  uint64_t shown = (units * halves * 2 + largestUnits) / (largestUnits * 2);
  // 1 unit out of 1000 rounds to 0 and is raised to 1; units above the largest are held to the
  // full width.
  shown = std::clamp<uint64_t>(shown, 1, halves);
  Text bar(shown / 2, static_cast<char>(kFullBlock));
  if (shown % 2 == 1) bar += static_cast<char>(kHalfBlock);
  return bar;
}

ReportTable StatisticsRows(const ReportSource& source) {
  const Configuration& config = source.Config;
  source.Progress.PleaseWait();
  const Statistics s = Collect(source.Tables, config);

  ReportTable table;

  PartWriter months(table, config, kMonthSection, true);
  months.Title("Je Monat (Kosten in "_cp + config.CurrencySymbol + "; Dateien und KB empfangen, gesendet)"_cp);
  const uint64_t largestMonth = LargestUnits(s.Months, s.InvalidMonth);
  for (const auto& [index, bucket] : s.Months) {
    const CalendarDate month = MonthOfIndex(index);
    // The map hands out the months in time order. The label reads 03.1991, the key 1991-03, which
    // also sorts by time as plain text.
    months.Row(ZeroPad(month.Month, 2) + "."_cp + ZeroPad(month.Year, 4),
               ZeroPad(month.Year, 4) + "-"_cp + ZeroPad(month.Month, 2), bucket, largestMonth);
  }
  months.Invalid(s.InvalidMonth, largestMonth);
  months.End();

  PartWriter weekdays(table, config, kWeekdaySection, false);
  weekdays.Title("Je Wochentag"_cp);
  constexpr std::array<TextView, 7> kWeekdayNames{"So"_cp, "Mo"_cp, "Di"_cp, "Mi"_cp, "Do"_cp, "Fr"_cp, "Sa"_cp};
  const uint64_t largestWeekday = LargestUnits(s.Weekdays, s.InvalidWeekday);
  // The week is shown from Monday, while the buckets start with Sunday at 0, so 0 comes last.
  for (const size_t day : {1, 2, 3, 4, 5, 6, 0}) {
    weekdays.Row(kWeekdayNames[day], kWeekdayNames[day], s.Weekdays[day], largestWeekday);
  }
  weekdays.Invalid(s.InvalidWeekday, largestWeekday);
  weekdays.End();

  PartWriter hours(table, config, kHourSection, false);
  hours.Title("Je Stunde des Anrufbeginns"_cp);
  const uint64_t largestHour = LargestUnits(s.Hours, s.InvalidHour);
  for (int hour = 0; hour < 24; ++hour) {
    const Text label = ZeroPad(hour, 2);
    hours.Row(label + " Uhr"_cp, label, s.Hours[static_cast<size_t>(hour)], largestHour);
  }
  hours.Invalid(s.InvalidHour, largestHour);
  hours.End();

  PartWriter tariffs(table, config, kTariffSection, false);
  tariffs.Title("Je Tarif (Wochenende mit Feiertagen)"_cp);
  // No invalid bucket exists for tariffs, so the largest is taken from the three alone.
  const uint64_t largestTariff = LargestUnits(s.Tariffs);
  tariffs.Row("Tag"_cp, "tag"_cp, s.Tariffs[static_cast<size_t>(TariffKind::Day)], largestTariff);
  tariffs.Row("Nacht"_cp, "nacht"_cp, s.Tariffs[static_cast<size_t>(TariffKind::Night)], largestTariff);
  tariffs.Row("Wochenende"_cp, "wochenende"_cp, s.Tariffs[static_cast<size_t>(TariffKind::WeekendOrHoliday)],
              largestTariff);
  tariffs.End();

  // Total was counted alongside the parts, not added up from their rows, so it carries the file
  // figures as well.
  table.Rows.push_back(BucketRow(RowKind::Total, "summe"_cp, "SUMME"_cp, TextView(), s.Total, config, true, 0));
  return table;
}

}  // namespace vlx
