// Where the money went: the calls of the evaluation period that the mailbox
// masks let pass, added up per month (with the files and kilobytes
// received and sent that the file masks let pass), per weekday, per hour of
// the day the call began and per tariff kind, each row with a bar of block
// glyphs proportional to its cost, and one total that equals the mailbox
// overview's.
#pragma once

#include <cstdint>

#include "domain/analysis/tables.h"
#include "domain/reports/report_rows.h"

namespace vlx {

// The width of a bar in characters; a character holds two halves.
constexpr int kStatisticsBarWidth = 10;

// A bar of full blocks and a final half block (code page 437) for units
// out of the largest units of its part: the largest fills the width, any
// cost at all shows at least a half block, none shows nothing.
Text CostBar(uint64_t units, uint64_t largestUnits, int width = kStatisticsBarWidth);

// The section names of the rows, as CSV and JSON give them.
inline constexpr TextView kMonthSection = "monat"_cp;
inline constexpr TextView kWeekdaySection = "wochentag"_cp;
inline constexpr TextView kHourSection = "stunde"_cp;
inline constexpr TextView kTariffSection = "tarif"_cp;

// The rows of the report.
ReportTable StatisticsRows(const ReportSource& source);

}  // namespace vlx
