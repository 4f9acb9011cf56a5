// The named columns of the reports, as CSV and JSON list them: fixed names
// per report, and each field's value in a form a program reads (dates as
// YYYY-MM-DD, times of day as HH:MM:SS, durations in seconds, money with a
// decimal point and two decimals, units as integers, texts in UTF-8).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "domain/reports/report_rows.h"

namespace vlx {

struct FieldColumn {
  std::string_view Name;
  FieldName Field;
  bool Units = false;  // the units of a money field rather than the money
};

// The columns of the report's rows, in their order.
std::span<const FieldColumn> ColumnsOf(ReportKind kind);

struct FieldValue {
  enum class Kind : uint8_t { String, Integer, Decimal } Type = Kind::String;
  std::string Text;     // the value as CSV writes it
  int64_t Integer = 0;  // Integer
};

FieldValue FieldValueOf(const ReportCell& cell, const FieldColumn& column);

// The period as YYYY-MM-DD.
std::string IsoDate(const CalendarDate& date);

}  // namespace vlx
