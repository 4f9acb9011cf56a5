// The fixed-column text form of a report, as screen, printer, output file
// and the command line's text format show it: the column headings, each
// row's fields at their columns, the line naming the report, and the lines
// of a report file and of a printed page.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "base/text.h"
#include "domain/analysis/date_time.h"
#include "domain/reports/column_layout.h"
#include "domain/reports/report_rows.h"

namespace vlx {

struct ColumnHeading {
  int Column;
  TextView Label;
  bool WithCurrency;  // the currency symbol follows the label
};

std::span<const ColumnHeading> HeadingsOf(ColumnHeaderSet set);

// A cell's value as the text form writes it.
Text CellText(const ReportCell& cell);

// Where CellTextIn writes a cell's text: the room, or for an amount beyond
// it the spill.
struct CellChars {
  std::array<char, 272> Room;  // a count of 255 places and more
  Text Spill;
};
// The cell's text as CellText writes it, without taking memory for it: a
// text cell's own bytes, any other value written into the chars.
TextView CellTextIn(const ReportCell& cell, CellChars& chars);

// Where the layout puts a cell of the row, and its text there.
struct PlacedText {
  int Column;
  TextView Text;
};
PlacedText PlaceCell(const ReportRow& row, const ReportCell& cell, const ColumnLayout& layout, CellChars& chars);

// Calls place(cell, column, text) for every cell of the row that the text
// form shows, in the row's order (a later field may overwrite the end of a
// longer one before it, as on the screen), where the layout puts it: a
// figure of a widened column right-aligned in its new width, every cell
// moved by the columns widened before it, a text cut at the room it has up
// to the next cell (a name that gave up room on the screen with the mark
// kCutMark). In the set layout a size stands right-aligned in its 5
// places, a wider one starting further left. The text lasts for the call.
template <typename Place>
void ForEachPlacedCellAt(const ReportRow& row, const ColumnLayout& layout, Place&& place) {
  CellChars chars;
  for (const ReportCell& cell : row.Cells) {
    if (cell.Column == 0) continue;
    const PlacedText placed = PlaceCell(row, cell, layout, chars);
    place(cell, placed.Column, placed.Text);
  }
}

// The columns a rule row spans.
constexpr int kRuleFromColumn = 2;
constexpr int kRuleToColumn = 79;

// The rules of the text form, in the box glyphs of the screen (code page
// 437): the double one under the title, the single one under the headings
// and as a rule row.
enum class RuleStyle : uint8_t { Single, Double };

// The rule under the title or under the headings, longer by the places the
// columns were widened by.
Text ReportRule(RuleStyle style, int extra = 0);

// A horizontal line of the style into a report line.
void RuleInLine(Text& line, int fromColumn, int toColumn, RuleStyle style);

// The line of column headings of the set, each over its column.
Text HeadingLine(ColumnHeaderSet set, TextView currency, const ColumnLayout& layout = {});
// The text line of a row.
Text RowLine(const ReportRow& row, const ColumnLayout& layout = {});
// The same into a line kept from row to row.
void WriteRowLine(Text& line, const ReportRow& row, const ColumnLayout& layout);

// "Mailboxenübersicht, sortiert nach Kosten, Zeitraum 01.01.1991 -
// 31.12.1991" (code page 437): the name, the sort order when there is one,
// and the period, the line under the title of the UTF-8 forms.
Text ReportNameLine(const ReportDescriptor& descriptor, const CalendarDate& begin, const CalendarDate& end);

// The lines of one report's text form, as the report file, the command
// line's text and the printer take them: the columns measured once (not in
// the classic form), the header of a file or of a printed page, and each
// row's line, formatted into a line the writer keeps.
class ReportLines {
 public:
  // Goes through the rows once to measure the columns.
  ReportLines(const ReportTable& table, TextView currency, bool classic);

  // The header of a report file: an empty line, the program's title, then
  // the heading block.
  std::vector<Text> FileHeader(TextView nameLine) const;
  // The header of a printed page: the program's title with the page
  // number, then the heading block.
  std::vector<Text> PageHeader(int page, TextView nameLine) const;
  // The line of the row; it lasts until the next call.
  const Text& Row(const ReportRow& row);

 private:
  // The name line (only when there is one), the double rule, the headings
  // and the single rule.
  void AddHeadingBlock(std::vector<Text>& lines, TextView nameLine) const;

  ColumnHeaderSet set_;
  Text currency_;
  ColumnLayout layout_;
  Text line_;
};

// The whole report as the output file holds it, header included, handed
// to write one line at a time (code page 437 texts, without line ends);
// nameLine empty for the DOS form. The rows are gone through twice: once
// to measure the columns, once to write them.
void WriteReportFileLines(const ReportTable& table, TextView currency, TextView nameLine, bool classic,
                          const std::function<void(const Text&)>& write);

}  // namespace vlx
