// The fixed-column text form of a report, as screen, printer, output file
// and the command line's text format show it: the column headings, each
// row's fields at their columns, and the lines a report file holds.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "reports/report_rows.h"
#include "ui/screen.h"

namespace vlx {

struct ColumnHeading {
  int Column;
  const char* Label;
  bool WithCurrency;  // the currency symbol follows the label
};

std::span<const ColumnHeading> HeadingsOf(ColumnHeaderSet set);

// A cell's value as the text form writes it.
Text CellText(const ReportCell& cell);

// Calls place(column, colour, text) for every cell of the row that the text
// form shows, in the row's order (a later field may overwrite the end of a
// longer one before it, as on the screen). A size stands right-aligned in
// its 5 places, a wider one starting further left.
void ForEachPlacedCell(const ReportRow& row,
                       const std::function<void(int, CellColour, std::string_view)>& place);

// The columns a rule row spans.
constexpr int kRuleFromColumn = 2;
constexpr int kRuleToColumn = 79;

// The rule under the title (double) or under the headings (single).
Text ReportRule(LineStyle style);

// Writes the text into a report line at the column (1-based), padding the
// line with blanks; the line never grows beyond the longest report line.
void PlaceInLine(Text& line, int column, std::string_view text);
// A horizontal line of the style into a report line.
void RuleInLine(Text& line, int fromColumn, int toColumn, LineStyle style);

// The line of column headings of the set.
Text HeadingLine(ColumnHeaderSet set, std::string_view currency);
// The text line of a row.
Text RowLine(const ReportRow& row);

// The lines of the page header of a report file: an empty line, the
// program's title, the report's name line (only when there is one), the
// double rule, the headings and the single rule.
std::vector<Text> FileHeaderLines(ColumnHeaderSet set, std::string_view currency, std::string_view nameLine);

// The whole report as the output file holds it, header included (code page
// 437 texts, one per line); nameLine empty for the DOS form.
std::vector<Text> ReportFileLines(const ReportTable& table, std::string_view currency,
                                  std::string_view nameLine);

}  // namespace vlx
