#include "output/csv_sink.h"

#include <string>
#include <string_view>

#include "output/field_columns.h"

namespace vlx {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A field quoted when it holds a comma, a quote or a line end, its quotes
// doubled.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// A text that a spreadsheet would take for a formula (a name from the log
// beginning with "=", "+", "-" or "@", or with a tab or a CR) gets an
// apostrophe in front, which keeps it a text there and leaves it readable;
// numbers stay plain numbers.
std::string CsvCell(const FieldValue& value) {
  constexpr std::string_view kFormulaStarts = "=+-@\t\r";
  if (value.Type == FieldValue::Kind::String && !value.Text.empty() &&
      kFormulaStarts.find(value.Text.front()) != std::string_view::npos) {
    return CsvField("'" + value.Text);
  }
  return CsvField(value.Text);
}

void WriteCsvTable(std::ostream& out, const ReportTable& table) {
  const std::span<const FieldColumn> columns = CatalogEntry(table.Kind).Columns;
  for (size_t i = 0; i < columns.size(); ++i) out << (i > 0 ? "," : "") << columns[i].Name;
  out << kLineEnd;
  for (const ReportRow& row : table.Rows) {
    if (row.Kind != RowKind::Entry) continue;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) out << ',';
      if (const ReportCell* cell = row.Find(columns[i].Field)) out << CsvCell(FieldValueOf(*cell, columns[i]));
    }
    out << kLineEnd;
  }
}

}  // namespace

CsvSink::CsvSink(std::ostream& out, bool named) : out_(out), named_(named) {}

bool CsvSink::Show(const ReportTable& table) {
  if (shown_ > 0) out_ << kLineEnd;
  if (named_) out_ << "# " << ReportCommandName(table.Kind) << ':' << table.SortName << kLineEnd;
  WriteCsvTable(out_, table);
  ++shown_;
  return static_cast<bool>(out_);
}

}  // namespace vlx
