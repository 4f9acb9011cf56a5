#include "output/field_columns.h"

#include "base/cp437.h"
#include "base/text.h"
#include "domain/reports/report_format.h"

namespace vlx {
namespace {

std::string Digits(int64_t value, size_t width) {
  std::string text = DecimalText(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

FieldValue Integer(int64_t value) { return FieldValue{FieldValue::Kind::Integer, DecimalText(value), value}; }

}  // namespace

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
