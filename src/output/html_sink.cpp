// The reports as one HTML page that a browser shows and prints on its own:
// the style sheet inline, the charts as inline SVG, no script and no other
// file. Every text goes through Escaped, names from the log above all.
#include "output/html_sink.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "base/text.h"
#include "base/utf8_text.h"
#include "base/version.h"
#include "domain/reports/report_text.h"
#include "domain/reports/statistics.h"
#include "output/field_columns.h"

namespace vlx {
namespace {

// The fill of every bar: a colour used nowhere else on the page.
constexpr std::string_view kBarColour = "#0e7c86";

constexpr std::string_view kStyle = R"css(
:root { color-scheme: light; }
* { box-sizing: border-box; }
body { margin: 0; background: #f3f4f6; color: #1f2933;
       font: 15px/1.45 "Liberation Sans", "DejaVu Sans", Arial, sans-serif; }
.seite { max-width: 1200px; margin: 0 auto; padding: 16px; }
.kopf { border-bottom: 3px double #52606d; margin-bottom: 16px; }
.kopf h1 { font-size: 1.6em; margin: 0 0 4px; }
.kopf p { margin: 0 0 8px; }
h2 { font-size: 1.15em; margin: 24px 0 8px; }
.bericht { margin: 0 0 28px; }
.tabelle { overflow-x: auto; background: #fff; border: 1px solid #cbd2d9; }
table { border-collapse: collapse; width: 100%; font-variant-numeric: tabular-nums; }
caption { caption-side: top; text-align: left; font-weight: bold; font-size: 1.1em; padding: 8px 10px; }
th, td { padding: 3px 10px; text-align: left; white-space: nowrap; border-bottom: 1px solid #e4e7eb; }
.zahl { text-align: right; }
thead th { background: #3e4c59; color: #fff; font-weight: bold; }
tr.zwischensumme td { font-style: italic; font-weight: bold; background: #f0f4f8; border-bottom: 1px solid #9aa5b1; }
tr.summe td { font-weight: bold; background: #e4e7eb; border-top: 2px solid #3e4c59; border-bottom: 3px double #3e4c59; }
tr.abschnitt th { background: #d9e2ec; color: #102a43; padding-top: 6px; border-top: 2px solid #9aa5b1; }
.diagramme { display: grid; grid-template-columns: repeat(auto-fit, minmax(min(100%, 340px), 1fr));
             gap: 16px; align-items: start; }
figure { margin: 0; padding: 8px; background: #fff; border: 1px solid #cbd2d9; }
figcaption { font-weight: bold; margin-bottom: 6px; }
svg { display: block; width: 100%; height: auto; }
svg text { font-size: 12px; fill: #1f2933; font-variant-numeric: tabular-nums; }
@media (max-width: 600px) {
  body { font-size: 14px; }
  .seite { padding: 8px; }
  th, td { padding: 3px 6px; }
}
@page { size: A4; margin: 14mm 12mm; }
@media print {
  body { background: #fff; font-size: 9pt; }
  .seite { max-width: none; padding: 0; }
  .tabelle { overflow: visible; border: 0; }
  th, td { padding: 1px 5px; }
  thead { display: table-header-group; }
  tr, figure, .diagramme, caption { break-inside: avoid; page-break-inside: avoid; }
  caption, h2, tr.abschnitt { break-after: avoid; page-break-after: avoid; }
  tr.zwischensumme, tr.summe { break-before: avoid; page-break-before: avoid; }
  .diagramme { grid-template-columns: 1fr 1fr; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)css";

// Text and attribute values alike.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A code page 437 text of the tables in UTF-8, without its padding.
std::string Utf8(TextView text) { return Utf8OfCp437(TrimBlanks(text), false); }

// A cell's value as the text form writes it.
std::string Shown(const ReportCell& cell) { return Utf8(CellText(cell)); }

// ---- Tables ----

struct HtmlColumn {
  FieldColumn Field;
  std::string Heading;
};

// The catalogue's columns of the report that tables show, with their
// headings.
std::vector<HtmlColumn> HtmlColumnsOf(ReportKind kind, const std::string& currency) {
  std::vector<HtmlColumn> columns;
  for (const FieldColumn& field : CatalogEntry(kind).Columns) {
    if (field.Heading.empty()) continue;
    const bool money = field.Field == FieldName::Cost && !field.Units;
    columns.push_back({field, std::string(field.Heading) + (money ? currency : "")});
  }
  return columns;
}

// The cell of each column in a row, or null. The statistics name a row by
// the label the text form shows ("11.1991", "Mo", "00 Uhr"). A label the
// columns do not take ("SUMME", "GESAMTSUMME") stands in the first column
// the row leaves empty, where the text form puts it too.
std::vector<const ReportCell*> CellsOf(const ReportRow& row, const std::vector<HtmlColumn>& columns) {
  std::vector<const ReportCell*> cells;
  bool labelShown = false;
  for (const HtmlColumn& column : columns) {
    const bool periodKey = column.Field.Field == FieldName::PeriodKey;
    labelShown = labelShown || periodKey;
    cells.push_back(row.Find(periodKey ? FieldName::Label : column.Field.Field));
  }
  const ReportCell* label = row.Find(FieldName::Label);
  const auto empty = std::find(cells.begin(), cells.end(), nullptr);
  if (label != nullptr && !labelShown && empty != cells.end()) *empty = label;
  return cells;
}

std::string_view RowClass(RowKind kind) {
  switch (kind) {
    case RowKind::Subtotal:
      return "zwischensumme";
    case RowKind::Total:
      return "summe";
    default:
      return "eintrag";
  }
}

void WriteFieldRow(std::ostream& out, const ReportRow& row, const std::vector<HtmlColumn>& columns) {
  const std::vector<const ReportCell*> cells = CellsOf(row, columns);
  out << "<tr class=\"" << RowClass(row.Kind) << "\">";
  for (size_t i = 0; i < columns.size(); ++i) {
    const ReportCell* cell = cells[i];
    out << (cell != nullptr && cell->Format != CellFormat::Text ? "<td class=\"zahl\">" : "<td>");
    // A units column shows the units a cost was priced from, as CSV does.
    if (cell != nullptr) {
      out << Escaped(columns[i].Field.Units ? FieldValueOf(*cell, columns[i].Field).Text : Shown(*cell));
    }
    out << "</td>";
  }
  out << "</tr>\n";
}

void WriteSectionRow(std::ostream& out, const ReportRow& row, size_t columnCount) {
  const ReportCell* title = row.Find(FieldName::Label);
  out << "<tr class=\"abschnitt\"><th colspan=\"" << columnCount << "\" scope=\"colgroup\">"
      << Escaped(title != nullptr ? Utf8(title->Str) : std::string()) << "</th></tr>\n";
}

void WriteTable(std::ostream& out, const ReportTable& table, const SinkContext& context) {
  const std::vector<HtmlColumn> columns = HtmlColumnsOf(table.Kind, Utf8(context.Currency));
  out << "<section class=\"bericht\">\n<div class=\"tabelle\"><table>\n<caption>"
      << Escaped(ReportTitle(table.Descriptor)) << "</caption>\n"
      << "<thead><tr>";
  for (const HtmlColumn& column : columns) {
    out << "<th scope=\"col\"" << (column.Field.Figures ? " class=\"zahl\"" : "") << ">" << Escaped(column.Heading)
        << "</th>";
  }
  out << "</tr></thead>\n<tbody>\n";
  for (const ReportRow& row : table.Rows) {
    switch (row.Kind) {
      case RowKind::Section:
        WriteSectionRow(out, row, columns.size());
        break;
      case RowKind::Rule:
        break;  // the header rows and the total's border part the table
      case RowKind::Entry:
      case RowKind::Subtotal:
      case RowKind::Total:
        WriteFieldRow(out, row, columns);
        break;
    }
  }
  out << "</tbody>\n</table></div>\n</section>\n";
}

// ---- Charts ----

// One bar: its label and value as the tables show them (UTF-8), and the
// number its length is drawn from.
struct Bar {
  std::string Label;
  std::string ValueText;
  int64_t Value = 0;
};

// The entry rows of a table (of one part of the statistics when section is
// given): the label field and the value field, a count or the units of a
// cost.
std::vector<Bar> BarsOf(const ReportTable& table, TextView section, FieldName labelField, FieldName valueField) {
  std::vector<Bar> bars;
  for (const ReportRow& row : table.Rows) {
    if (row.Kind != RowKind::Entry) continue;
    const ReportCell* part = row.Find(FieldName::Section);
    if (!section.empty() && (part == nullptr || TrimBlanks(part->Str) != section)) continue;
    const ReportCell* label = row.Find(labelField);
    const ReportCell* value = row.Find(valueField);
    if (label == nullptr || value == nullptr) continue;
    bars.push_back({Shown(*label), Shown(*value), std::max<int64_t>(value->Number, 0)});
  }
  return bars;
}

// Sizes in the chart's own units; a figure takes the width of its column,
// about 0.9 of these units on a phone and in a third of a wide window, so
// that a 12-unit text stands about 11 pixels high in both.
constexpr int kChartWidth = 400;
constexpr int kMargin = 4;
constexpr int kCharWidth = 7;  // a generous estimate at a 12-unit font
constexpr int kBarHeight = 14;
constexpr size_t kSideLabelMax = 16;  // longer labels stand above their bars

struct ChartLayout {
  bool LabelsAbove;
  int LabelWidth;  // beside the bars
  int BarLeft;
  int BarArea;  // the width of the longest bar
  int RowHeight;
  int Height;
};

ChartLayout LayoutOf(const std::vector<Bar>& bars) {
  size_t labelChars = 0;
  size_t valueChars = 0;
  for (const Bar& bar : bars) {
    labelChars = std::max(labelChars, Utf8Characters(bar.Label));
    valueChars = std::max(valueChars, Utf8Characters(bar.ValueText));
  }
  ChartLayout layout{};
  layout.LabelsAbove = labelChars > kSideLabelMax;
  layout.LabelWidth = layout.LabelsAbove ? 0 : static_cast<int>(labelChars) * kCharWidth + 8;
  layout.BarLeft = kMargin + layout.LabelWidth;
  const int valueWidth = static_cast<int>(valueChars) * kCharWidth + 6;
  layout.BarArea = kChartWidth - layout.BarLeft - valueWidth - kMargin;
  layout.RowHeight = layout.LabelsAbove ? 34 : 20;
  layout.Height = static_cast<int>(std::max<size_t>(bars.size(), 1)) * layout.RowHeight + 2 * kMargin;
  return layout;
}

void WriteBar(std::ostream& out, const Bar& bar, int64_t largest, int top, const ChartLayout& layout) {
  const int barTop = top + (layout.LabelsAbove ? 16 : 3);
  const int64_t width = largest > 0 ? (bar.Value * layout.BarArea + largest / 2) / largest : 0;
  if (layout.LabelsAbove) {
    out << "<text x=\"" << kMargin << "\" y=\"" << top + 12 << "\">";
  } else {
    out << "<text x=\"" << layout.BarLeft - 6 << "\" y=\"" << barTop + 11 << "\" text-anchor=\"end\">";
  }
  out << Escaped(bar.Label) << "</text>";
  out << "<rect class=\"balken\" x=\"" << layout.BarLeft << "\" y=\"" << barTop << "\" width=\"" << width
      << "\" height=\"" << kBarHeight << "\" fill=\"" << kBarColour << "\"/>";
  out << "<text x=\"" << layout.BarLeft + width + 4 << "\" y=\"" << barTop + 11 << "\">" << Escaped(bar.ValueText)
      << "</text>\n";
}

// A horizontal bar chart: one bar per entry, the longest for the largest
// value, each labelled with its value.
void WriteBarChart(std::ostream& out, const std::string& caption, const std::vector<Bar>& bars) {
  const ChartLayout layout = LayoutOf(bars);
  out << "<figure>\n<figcaption>" << Escaped(caption) << "</figcaption>\n"
      << "<svg class=\"diagramm\" viewBox=\"0 0 " << kChartWidth << " " << layout.Height
      << "\" role=\"img\" aria-label=\"" << Escaped(caption) << "\">\n";
  if (bars.empty()) {
    out << "<text x=\"" << kMargin << "\" y=\"" << kMargin + 14 << "\">keine Anrufe im Zeitraum</text>\n";
  }
  int64_t largest = 0;
  for (const Bar& bar : bars) largest = std::max(largest, bar.Value);
  for (size_t i = 0; i < bars.size(); ++i) {
    WriteBar(out, bars[i], largest, kMargin + static_cast<int>(i) * layout.RowHeight, layout);
  }
  out << "</svg>\n</figure>\n";
}

void WriteStatisticsCharts(std::ostream& out, const ReportTable& statistics, const ReportTable* mailboxCosts,
                           const SinkContext& context) {
  const std::string currency = Utf8(context.Currency);
  out << "<section class=\"bericht\">\n<h2>Statistik in Diagrammen</h2>\n<div class=\"diagramme\">\n";
  WriteBarChart(out, "Kosten je Monat in " + currency,
                BarsOf(statistics, kMonthSection, FieldName::Label, FieldName::Cost));
  WriteBarChart(out, "Anrufe je Stunde des Anrufbeginns",
                BarsOf(statistics, kHourSection, FieldName::Label, FieldName::Calls));
  if (mailboxCosts != nullptr) {
    WriteBarChart(out, "Kosten je Mailbox in " + currency,
                  BarsOf(*mailboxCosts, TextView(), FieldName::Mailbox, FieldName::Cost));
  }
  out << "</div>\n</section>\n";
}

// ---- The page ----

std::string PeriodText(const SinkContext& context) {
  return "Zeitraum " + Utf8OfCp437(FormatDateLong(context.PeriodBegin), false) + " – " +
         Utf8OfCp437(FormatDateLong(context.PeriodEnd), false);
}

void WritePageHead(std::ostream& out, const SinkContext& context) {
  const std::string program = ProgramTitle();
  const std::string currency = Utf8(context.Currency);
  out << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
      << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      << "<title>" << Escaped(program + ", " + PeriodText(context)) << "</title>\n"
      << "<style>" << kStyle << "</style>\n</head>\n<body>\n<main class=\"seite\">\n"
      << "<header class=\"kopf\">\n<h1>" << Escaped(program) << "</h1>\n"
      << "<p>" << Escaped(PeriodText(context)) << "</p>\n"
      << "<p>Währung " << Escaped(currency) << ", eine Einheit kostet "
      << Escaped(Utf8OfCp437(RoundedDecimalText(context.UnitCost, 3, 2), false) + " " + currency)
      << "</p>\n</header>\n";
}

}  // namespace

HtmlSink::HtmlSink(std::ostream& out, const SinkContext& context, const ReportTable* mailboxCosts)
    : out_(out), context_(context), mailboxCosts_(mailboxCosts) {
  WritePageHead(out_, context_);
}

bool HtmlSink::Show(const ReportTable& table) {
  if (table.Kind == ReportKind::Statistics) WriteStatisticsCharts(out_, table, mailboxCosts_, context_);
  WriteTable(out_, table, context_);
  return static_cast<bool>(out_);
}

bool HtmlSink::Finish() {
  out_ << "</main>\n</body>\n</html>\n";
  return static_cast<bool>(out_);
}

}  // namespace vlx
