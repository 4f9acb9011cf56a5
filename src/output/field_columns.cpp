#include "output/field_columns.h"

#include "base/cp437.h"
#include "base/text.h"
#include "domain/analysis/date_time.h"
#include "domain/reports/report_format.h"

namespace vlx {
namespace {

FieldValue Integer(int64_t value) { return FieldValue{FieldValue::Kind::Integer, DecimalText(value), value}; }

}  // namespace

std::string IsoDate(const CalendarDate& date) {
  return ZeroPad(date.Year, 4) + "-" + ZeroPad(date.Month, 2) + "-" + ZeroPad(date.Day, 2);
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
      return FieldValue{FieldValue::Kind::String, FormatClock(cell.Time), 0};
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
