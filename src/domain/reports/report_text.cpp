/*
 * Turns report rows into lines of fixed columns in code page 437. A cell's value becomes text in
 * CellTextIn, PlaceCell finds its column under the layout and shortens names that lost room, and
 * PlaceInLine writes it over a line padded with blanks. ReportLines holds one layout, measured
 * from the whole table, and uses it for headings, rules and rows alike, which keeps them aligned.
 * Texts are passed on as views into a cell or a CellChars buffer, so they must be used before that
 * buffer is filled again.
 */
#include "domain/reports/report_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "base/cp437.h"
#include "base/text_file.h"
#include "base/version.h"
#include "domain/reports/report_format.h"
#include "domain/reports/transfer_fields.h"

namespace vlx {
namespace {

constexpr size_t kRuleWidth = 78;
// The page number of a printed page stands after the title, in this width.
constexpr size_t kPageTitleWidth = 68;

char RuleGlyph(RuleStyle style) { return style == RuleStyle::Double ? kCp437DoubleRule : kCp437SingleRule; }

// Columns count from 1. Where the last value is true, HeadingLine appends the currency, which is
// why those labels end in a blank.
constexpr std::array<ColumnHeading, 6> kCallListHeadings{{
    {2, "ANRUF"_cp, false},
    {9, "MAILBOX"_cp, false},
    {39, "DATUM"_cp, false},
    {49, "UHRZEIT"_cp, false},
    {61, "ONLINE"_cp, false},
    {70, "KOSTEN "_cp, true},
}};
constexpr std::array<ColumnHeading, 4> kOverviewHeadings{{
    {2, "MAILBOX"_cp, false},
    {32, "ANRUFE"_cp, false},
    {41, "ONLINE"_cp, false},
    {50, "KOSTEN IN "_cp, true},
}};
constexpr std::array<ColumnHeading, 6> kTransferListHeadings{{
    {2, "DATEINAME"_cp, false},
    {15, "MAILBOX"_cp, false},
    {47, "DATUM"_cp, false},
    {59, "KB"_cp, false},
    {64, "ONLINE"_cp, false},
    {73, "KOSTEN"_cp, false},
}};
constexpr std::array<ColumnHeading, 6> kTransfersByMailboxHeadings{{
    {2, "MAILBOX"_cp, false},
    {33, "DATEINAME"_cp, false},
    {47, "DATUM"_cp, false},
    {59, "KB"_cp, false},
    {64, "ONLINE"_cp, false},
    {73, "KOSTEN"_cp, false},
}};

// Right-aligned over their figures; the bar's heading names what it shows.
constexpr std::array<ColumnHeading, 10> kStatisticsHeadings{{
    {2, "ZEITRAUM"_cp, false},
    {12, "ANRUFE"_cp, false},
    {21, "ONLINE"_cp, false},
    {30, "EINH."_cp, false},
    {37, "KOSTEN"_cp, false},
    {44, "EMPF."_cp, false},
    {54, "KB"_cp, false},
    {58, "GES."_cp, false},
    {67, "KB"_cp, false},
    {70, "KOSTEN "_cp, true},
}};

// The place after the cell's column where the next cell of the row begins
// in the set layout, or 0.
int NextColumn(const ReportRow& row, int column) {
  int next = 0;
  for (const ReportCell& other : row.Cells) {
    // The cells need not be in column order. With cells at 2, 15 and 47, column 2 gives 15 and
    // column 47 gives 0, as nothing follows it.
    if (other.Column > column && (next == 0 || other.Column < next)) next = other.Column;
  }
  return next;
}

// A text keeps the room it had up to the next cell of its row. Where that
// room shrank (a name giving up room on the screen) a longer text is cut
// and ends in the mark (written into the spill), a blank before the next
// column.
TextView CutToRoom(TextView text, const ReportRow& row, int setColumn, int placedColumn, const ColumnLayout& layout,
                   Text& spill) {
  const int next = NextColumn(row, setColumn);
  // The last cell of a row has no neighbour to run into and is never cut here.
  if (next == 0) return text;
  const int setRoom = next - setColumn;
  // The places the next column was widened by are taken off too, because its figures keep their
  // right end and grow to the left into them.
  const int room = layout.Place(next) - layout.WideningAt(next) - placedColumn;
  // Without a loss of room the text is cut at the set width and gets no mark: from column 15 to 47
  // that is 32 characters, even if the layout now offers more.
  if (room >= setRoom) return text.substr(0, static_cast<size_t>(setRoom));
  const TextView kept = text.substr(0, text.find_last_not_of(' ') + 1);
  // Compared as int, since the room can be zero or negative. With a room of 10, up to 9 characters
  // stay whole; a longer text becomes its first 8 and the mark.
  if (static_cast<int>(kept.size()) <= room - 1) return kept;
  // Keeps room - 2 below from going negative, which as a size_t would be a huge length.
  if (room < 2) return {};
  spill.assign(kept.substr(0, static_cast<size_t>(room - 2)));
  spill += kCutMark;
  return spill;
}

// The text of an amount: written into the room, or beyond it into the
// spill.
TextView MoneyTextIn(double money, CellChars& chars) {
  // The quick way covers nearly all amounts: 12.5 becomes "12.50" after three blanks. It returns 0
  // for an amount such as 0.125, which lies on a half cent, and FormatCost then rounds it from its
  // decimal digits.
  const size_t common = WriteCommonCost(money, chars.Room.data());
  if (common > 0) return TextView::OfBytes(std::string_view(chars.Room.data(), common));
  chars.Spill = FormatCost(money);
  return chars.Spill;
}

}  // namespace

std::span<const ColumnHeading> HeadingsOf(ColumnHeaderSet set) {
  switch (set) {
    case ColumnHeaderSet::CallList:
      return kCallListHeadings;
    case ColumnHeaderSet::MailboxOverview:
      return kOverviewHeadings;
    case ColumnHeaderSet::DownloadList:
    case ColumnHeaderSet::UploadList:
      return kTransferListHeadings;
    case ColumnHeaderSet::FilesSent:
    case ColumnHeaderSet::FilesReceived:
      return kTransfersByMailboxHeadings;
    case ColumnHeaderSet::Statistics:
      return kStatisticsHeadings;
  }
  return {};
}

Text CellText(const ReportCell& cell) {
  CellChars chars;
  // Copied into a Text of its own, because the view may point into chars, which ends with this
  // function.
  return Text(CellTextIn(cell, chars));
}

// The view returned points into cell.Str, chars.Room or chars.Spill, so it lasts only as long as
// the cell and until chars is used for another one.
TextView CellTextIn(const ReportCell& cell, CellChars& chars) {
  char* const room = chars.Room.data();
  char* end = room;
  switch (cell.Format) {
    case CellFormat::Text:
      return cell.Str;
    case CellFormat::Count:
      end = WritePadded(room, cell.Number, cell.Width, ' ');
      break;
    case CellFormat::Size:
      end = WritePadded(room, cell.Number, kSizeWidth, ' ');
      break;
    case CellFormat::Date:
      end = WriteDate(room, cell.Date);
      break;
    case CellFormat::Clock:
      end = WriteClock(room, cell.Time);
      break;
    case CellFormat::Duration:
      end = WriteDuration(room, cell.Time);
      break;
    case CellFormat::Money:
      return MoneyTextIn(cell.Money, chars);
  }
  return TextView::OfBytes(std::string_view(room, static_cast<size_t>(end - room)));
}

// A field with column 0 has to be left out before this call, since the lower bound of 1 could
// otherwise bring it into the line.
PlacedText PlaceCell(const ReportRow& row, const ReportCell& cell, const ColumnLayout& layout, CellChars& chars) {
  TextView text = CellTextIn(cell, chars);
  const int length = static_cast<int>(text.size());
  if (!layout.Widened()) {
    int column = cell.Column;
    // Keeps the right end in place when a size outgrows its 5 places: at column 56, a text of 6
    // characters starts at 55 and still ends at 60.
    if (cell.Format == CellFormat::Size) column = std::max(1, cell.Column + kSizeWidth - length);
    return {column, text};
  }
  int column = layout.Place(cell.Column);
  if (IsFigure(cell)) {
    const int width = FigureWidth(cell);
    if (layout.WideningAt(cell.Column) > 0) {
      // The right end is fixed at the place of the figure's last position and the start follows
      // from the length: ending at 60, a text of 7 characters starts at 54.
      column = layout.Place(cell.Column + width - 1) - length + 1;
    } else if (cell.Format == CellFormat::Size) {
      column += width - length;
    }
  } else {
    // A Text cell's view lies in cell.Str, so the spill is free to take the shortened name.
    text = CutToRoom(text, row, cell.Column, column, layout, chars.Spill);
  }
  // A figure too long for the space on its left starts at column 1; PlaceInLine would drop it at
  // anything lower.
  return {std::max(column, 1), text};
}

// A negative extra counts as 0, and an extra of 4 gives 82 glyphs. Unlike RuleInLine, this does
// not cap the length at kLineLimit.
Text ReportRule(RuleStyle style, int extra) {
  return Text(kRuleWidth + static_cast<size_t>(std::max(extra, 0)), RuleGlyph(style));
}

namespace {

// Writes the text into a report line at the column (1-based), padding the
// line with blanks; the line never grows beyond the longest report line.
void PlaceInLine(Text& line, int column, TextView text) {
  if (column < 1) return;
  const size_t end = static_cast<size_t>(column) + text.size();  // length the line must reach
  if (line.size() < end) line.resize(end, ' ');
  // Overwrites what stands there, so where two texts overlap the one placed later shows.
  line.replace(static_cast<size_t>(column) - 1, text.size(), text);
  if (line.size() > kLineLimit) line.resize(kLineLimit);
}

}  // namespace

// Both columns are included, and glyphs replace what the line already holds. The bounds are
// clamped to 1 and kLineLimit, so the index c - 1 stays inside the line.
void RuleInLine(Text& line, int fromColumn, int toColumn, RuleStyle style) {
  toColumn = std::min<int>(toColumn, kLineLimit);
  if (toColumn > 0 && line.size() < static_cast<size_t>(toColumn)) line.resize(toColumn, ' ');
  for (int c = std::max(fromColumn, 1); c <= toColumn; ++c) line[c - 1] = RuleGlyph(style);
}

Text HeadingLine(ColumnHeaderSet set, TextView currency, const ColumnLayout& layout) {
  Text line;
  for (const ColumnHeading& heading : HeadingsOf(set)) {
    Text label = heading.Label;
    if (heading.WithCurrency) label += currency;
    PlaceInLine(line, layout.Place(heading.Column), label);
  }
  return line;
}

Text RowLine(const ReportRow& row, const ColumnLayout& layout) {
  Text line;
  WriteRowLine(line, row, layout);
  return line;
}

void WriteRowLine(Text& line, const ReportRow& row, const ColumnLayout& layout) {
  line.clear();
  if (row.Kind == RowKind::Rule) {
    // A rule row's cells are ignored; the rule is lengthened by the layout's extra width so that
    // it spans the widened columns.
    RuleInLine(line, kRuleFromColumn, kRuleToColumn + layout.Extra(), RuleStyle::Single);
    return;
  }
  ForEachPlacedCellAt(row, layout,
                      [&line](const ReportCell&, int column, TextView text) { PlaceInLine(line, column, text); });
}

Text ReportNameLine(const ReportDescriptor& descriptor, const CalendarDate& begin, const CalendarDate& end) {
  // The title is UTF-8 and must be converted before it is joined to the other parts, which are in
  // code page 437 already.
  return Cp437(ReportTitle(descriptor)) + ", Zeitraum "_cp + FormatDateLong(begin) + " - "_cp + FormatDateLong(end);
}

ReportLines::ReportLines(const ReportTable& table, TextView currency, bool classic)
    : set_(table.Set), currency_(currency), layout_(ColumnLayout::Measure(table, classic)) {}

// Adds three lines, or four with a name line. Anyone counting the lines of a page has to allow for
// both.
void ReportLines::AddHeadingBlock(std::vector<Text>& lines, TextView nameLine) const {
  if (!nameLine.empty()) lines.emplace_back(nameLine);
  lines.push_back(ReportRule(RuleStyle::Double, layout_.Extra()));
  lines.push_back(HeadingLine(set_, currency_, layout_));
  lines.push_back(ReportRule(RuleStyle::Single, layout_.Extra()));
}

std::vector<Text> ReportLines::FileHeader(TextView nameLine) const {
  // The file starts with an empty line above the program title, making five header lines, or six
  // with a name line.
  std::vector<Text> lines{Text(), ProgramTitleText()};
  AddHeadingBlock(lines, nameLine);
  return lines;
}

std::vector<Text> ReportLines::PageHeader(int page, TextView nameLine) const {
  // Padding the title to 68 places puts "SEITE " at column 69. A page header has no empty line, so
  // it takes four lines, or five with a name line.
  std::vector<Text> lines{PadRight(ProgramTitleText(), kPageTitleWidth) + "SEITE "_cp + DecimalText(page)};
  AddHeadingBlock(lines, nameLine);
  return lines;
}

// The reference is to line_, which the next call overwrites, so a caller that wants to keep the
// line must copy it.
const Text& ReportLines::Row(const ReportRow& row) {
  WriteRowLine(line_, row, layout_);
  return line_;
}

void WriteReportFileLines(const ReportTable& table, TextView currency, TextView nameLine, bool classic,
                          const std::function<void(const Text&)>& write) {
  ReportLines lines(table, currency, classic);
  for (const Text& line : lines.FileHeader(nameLine)) write(line);
  // Rows are read, written out and forgotten one at a time, so the text of a long report is never
  // held in memory as a whole. The write function must copy any line it keeps.
  for (const ReportRow& row : table.Rows) write(lines.Row(row));
}

}  // namespace vlx
