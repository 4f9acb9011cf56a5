#include "output/field_columns.h"

#include "base/cp437.h"
#include "base/text.h"
#include "domain/analysis/date_time.h"
#include "domain/reports/report_format.h"

namespace vlx {
namespace {

// A text the text form writes (code page 437) in UTF-8.
std::string Utf8(TextView text) { return Utf8OfCp437(text, false); }

FieldValue Integer(int64_t value) { return FieldValue{FieldValue::Kind::Integer, Utf8(DecimalText(value)), value}; }

}  // namespace

std::string IsoDate(const CalendarDate& date) {
  return Utf8(ZeroPad(date.Year, 4) + "-"_cp + ZeroPad(date.Month, 2) + "-"_cp + ZeroPad(date.Day, 2));
}

FieldValue FieldValueOf(const ReportCell& cell, const FieldColumn& column) {
  switch (cell.Format) {
    case CellFormat::Text:
      // Names stand padded to their field in the tables.
      return FieldValue{FieldValue::Kind::String, Utf8(TrimBlanks(cell.Str)), 0};
    case CellFormat::Count:
    case CellFormat::Size:
      return Integer(cell.Number);
    case CellFormat::Date:
      return FieldValue{FieldValue::Kind::String, IsoDate(cell.Date), 0};
    case CellFormat::Clock:
      return FieldValue{FieldValue::Kind::String, Utf8(FormatClock(cell.Time)), 0};
    case CellFormat::Duration:
      return Integer(TimeToSeconds(cell.Time));
    case CellFormat::Money:
      if (column.Units) return Integer(cell.Number);
      // The amount the text form shows, without its padding.
      return FieldValue{FieldValue::Kind::Decimal, Utf8(TrimBlanks(FormatCost(cell.Money))), 0};
  }
  return {};
}

}  // namespace vlx
