#include "output/field_columns.h"

#include "base/cp437.h"
#include "base/text.h"
#include "domain/reports/report_format.h"

namespace vlx {
namespace {

constexpr FieldColumn kCost{"kosten", FieldName::Cost};
constexpr FieldColumn kUnits{"einheiten", FieldName::Cost, true};
constexpr FieldColumn kOnline{"online_sekunden", FieldName::Online};
constexpr FieldColumn kMailbox{"mailbox", FieldName::Mailbox};
constexpr FieldColumn kFile{"datei", FieldName::FileName};
constexpr FieldColumn kDate{"datum", FieldName::Date};
constexpr FieldColumn kSize{"kb", FieldName::SizeK};

constexpr FieldColumn kOverview[] = {kMailbox, {"anrufe", FieldName::Calls}, kOnline, kUnits, kCost};
constexpr FieldColumn kCalls[] = {{"anruf", FieldName::Number},
                                  kMailbox,
                                  kDate,
                                  {"uhrzeit", FieldName::Start},
                                  kOnline,
                                  kUnits,
                                  kCost,
                                  {"zone", FieldName::Zone},
                                  {"tarif", FieldName::Tariff}};
constexpr FieldColumn kByMailbox[] = {kMailbox, kFile, kDate, kSize, kOnline, kUnits, kCost};
constexpr FieldColumn kStatistics[] = {{"abschnitt", FieldName::Section},
                                       {"zeitraum", FieldName::PeriodKey},
                                       {"anrufe", FieldName::Calls},
                                       kOnline,
                                       kUnits,
                                       kCost,
                                       {"dateien_empfangen", FieldName::FilesReceived},
                                       {"kb_empfangen", FieldName::KbReceived},
                                       {"dateien_gesendet", FieldName::FilesSent},
                                       {"kb_gesendet", FieldName::KbSent}};
constexpr FieldColumn kTransferList[] = {kFile, kMailbox, kDate, kSize, kOnline, kUnits, kCost};

std::string Digits(int64_t value, size_t width) {
  std::string text = DecimalText(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

FieldValue Integer(int64_t value) { return FieldValue{FieldValue::Kind::Integer, DecimalText(value), value}; }

}  // namespace

std::span<const FieldColumn> ColumnsOf(ReportKind kind) {
  switch (kind) {
    case ReportKind::Overview:
      return kOverview;
    case ReportKind::AllCalls:
    case ReportKind::LastCalls:
      return kCalls;
    case ReportKind::FilesSent:
    case ReportKind::FilesReceived:
      return kByMailbox;
    case ReportKind::UploadList:
    case ReportKind::DownloadList:
      return kTransferList;
    case ReportKind::Statistics:
      return kStatistics;
  }
  return {};
}

std::string IsoDate(const CalendarDate& date) {
  return Digits(date.Year, 4) + "-" + Digits(date.Month, 2) + "-" + Digits(date.Day, 2);
}

FieldValue FieldValueOf(const ReportCell& cell, const FieldColumn& column) {
  switch (cell.Format) {
    case CellFormat::Text:
      // Names stand padded to their field in the tables.
      return FieldValue{FieldValue::Kind::String, Utf8OfCp437(TrimBlanks(cell.Str), false), 0};
    case CellFormat::Count:
    case CellFormat::Size:
      return Integer(cell.Number);
    case CellFormat::Date:
      return FieldValue{FieldValue::Kind::String, IsoDate(cell.Date), 0};
    case CellFormat::Clock:
      return FieldValue{
          FieldValue::Kind::String,
          Digits(cell.Time.Hour, 2) + ":" + Digits(cell.Time.Minute, 2) + ":" + Digits(cell.Time.Second, 2), 0};
    case CellFormat::Duration:
      return Integer(TimeToSeconds(cell.Time));
    case CellFormat::Money:
      if (column.Units) return Integer(cell.Number);
      // The amount the text form shows, without its padding.
      return FieldValue{FieldValue::Kind::Decimal, std::string(TrimBlanks(FormatCost(cell.Money))), 0};
  }
  return {};
}

}  // namespace vlx
