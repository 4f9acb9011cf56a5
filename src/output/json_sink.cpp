#include "output/json_sink.h"

#include <nlohmann/json.hpp>
#include <string>

#include "base/cp437.h"
#include "base/text.h"
#include "base/version.h"
#include "output/field_columns.h"

namespace vlx {
namespace {

using nlohmann::ordered_json;

// The fields of the row that the report's columns name, in their order.
ordered_json RowObject(const ReportRow& row, std::span<const FieldColumn> columns) {
  ordered_json object = ordered_json::object();
  for (const FieldColumn& column : columns) {
    const ReportCell* cell = row.Find(column.Field);
    if (cell == nullptr) continue;
    const FieldValue value = FieldValueOf(*cell, column);
    switch (value.Type) {
      case FieldValue::Kind::String:
        object[std::string(column.Name)] = value.Text;
        break;
      case FieldValue::Kind::Integer:
        object[std::string(column.Name)] = value.Integer;
        break;
      case FieldValue::Kind::Decimal:
        object[std::string(column.Name)] = std::stod(value.Text);
        break;
    }
  }
  return object;
}

// The value as dump(2) writes it at the depth (two blanks a level) of the
// document.
std::string Indented(const ordered_json& value, int depth) {
  const std::string dumped = value.dump(2);
  const std::string indent = "\n" + std::string(static_cast<size_t>(2 * depth), ' ');
  std::string out;
  out.reserve(dumped.size());
  for (const char c : dumped) {
    if (c == '\n') {
      out += indent;
    } else {
      out += c;
    }
  }
  return out;
}

// "key": value, at the depth of the report's members.
void WriteMember(std::ostream& out, std::string_view key, const ordered_json& value, int depth, bool last) {
  out << std::string(static_cast<size_t>(2 * depth), ' ') << ordered_json(std::string(key)).dump() << ": "
      << Indented(value, depth) << (last ? "\n" : ",\n");
}

// An array member whose items are written as the rows come.
class ArrayMember {
 public:
  ArrayMember(std::ostream& out, std::string_view key, int depth) : out_(out), depth_(depth) {
    out_ << std::string(static_cast<size_t>(2 * depth), ' ') << ordered_json(std::string(key)).dump() << ": [";
  }
  void Add(const ordered_json& item) {
    out_ << (empty_ ? "\n" : ",\n") << std::string(static_cast<size_t>(2 * (depth_ + 1)), ' ')
         << Indented(item, depth_ + 1);
    empty_ = false;
  }
  void End(bool last) {
    if (!empty_) out_ << '\n' << std::string(static_cast<size_t>(2 * depth_), ' ');
    out_ << (last ? "]\n" : "],\n");
  }

 private:
  std::ostream& out_;
  int depth_;
  bool empty_ = true;
};

// One report as an object of the "berichte" array, written as dump(2)
// would write it, the rows in two passes: the entries, then the subtotals
// and the total.
void WriteReport(std::ostream& out, const ReportTable& table) {
  constexpr int kDepth = 3;
  const std::span<const FieldColumn> columns = CatalogEntry(table.Kind).Columns;
  out << "    {\n";
  WriteMember(out, "bericht", std::string(ReportCommandName(table.Kind)), kDepth, false);
  WriteMember(out, "sortierung", table.SortName, kDepth, false);
  WriteMember(out, "titel", ReportTitle(table.Descriptor), kDepth, false);
  ArrayMember rows(out, "zeilen", kDepth);
  for (const ReportRow& row : table.Rows) {
    if (row.Kind == RowKind::Entry) rows.Add(RowObject(row, columns));
  }
  rows.End(false);
  ArrayMember subtotals(out, "zwischensummen", kDepth);
  ordered_json total = ordered_json::object();
  for (const ReportRow& row : table.Rows) {
    if (row.Kind == RowKind::Subtotal) subtotals.Add(RowObject(row, columns));
    if (row.Kind == RowKind::Total) total = RowObject(row, columns);
  }
  subtotals.End(false);
  WriteMember(out, "summe", total, kDepth, true);
  out << "    }";
}

}  // namespace

JsonSink::JsonSink(std::ostream& out, const SinkContext& context) : out_(out) {
  constexpr int kDepth = 1;
  out_ << "{\n";
  WriteMember(out_, "programm", ProgramTitle(), kDepth, false);
  WriteMember(out_, "zeitraum", {{"von", IsoDate(context.PeriodBegin)}, {"bis", IsoDate(context.PeriodEnd)}}, kDepth,
              false);
  WriteMember(out_, "waehrung", Utf8OfCp437(context.Currency, false), kDepth, false);
  WriteMember(out_, "einheitenpreis", context.UnitCost, kDepth, false);
  out_ << "  \"berichte\": [";
}

bool JsonSink::Show(const ReportTable& table) {
  out_ << (shown_ == 0 ? "\n" : ",\n");
  WriteReport(out_, table);
  ++shown_;
  return static_cast<bool>(out_);
}

bool JsonSink::Finish() {
  out_ << (shown_ == 0 ? "]\n" : "\n  ]\n") << "}\n";
  return static_cast<bool>(out_);
}

}  // namespace vlx
