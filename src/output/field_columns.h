// The values of the reports' named columns (the names stand in the report
// catalogue) as CSV and JSON list them, in a form a program reads: dates
// as YYYY-MM-DD, times of day as HH:MM:SS, durations in seconds, money
// with a decimal point and two decimals, units as integers, texts in UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "domain/reports/report_catalog.h"
#include "domain/reports/report_rows.h"

namespace vlx {

struct FieldValue {
  enum class Kind : uint8_t { String, Integer, Decimal } Type = Kind::String;
  std::string Text;     // the value as CSV writes it
  int64_t Integer = 0;  // Integer
};

FieldValue FieldValueOf(const ReportCell& cell, const FieldColumn& column);

// The period as YYYY-MM-DD.
std::string IsoDate(const CalendarDate& date);

}  // namespace vlx
