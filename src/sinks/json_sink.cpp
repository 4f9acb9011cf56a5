/*
 * Builds one JSON document in memory and writes it out only when complete. The document starts
 * with the values shared by the reports; each table is then split by row kind into entries,
 * subtotals and a total, and each of those rows becomes an object of named fields. Ordered objects
 * keep their keys as inserted, so the order of the assignments is the order in the output.
 */
#include <nlohmann/json.hpp>

#include <string>

#include "base/cp437.h"
#include "base/text.h"
#include "base/version.h"
#include "sinks/field_columns.h"
#include "sinks/sink_context.h"

namespace vlx {
namespace {

using nlohmann::ordered_json;

// The fields of the row that the report's columns name, in their order.
ordered_json RowObject(const ReportRow& row, std::span<const FieldColumn> columns) {
  ordered_json object = ordered_json::object();
  for (const FieldColumn& column : columns) {
    const ReportCell* cell = row.Find(column.Field);
    // A column without a cell leaves its key out instead of writing null, so rows of one report
    // may differ in their keys.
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
        // Parsed back to stand as a JSON number, not a string: "12.50" comes out as 12.5. Text
        // that doesn't start with a number makes std::stod throw.
        object[std::string(column.Name)] = std::stod(value.Text);
        break;
    }
  }
  return object;
}

ordered_json ReportObject(const ReportTable& table) {
  const std::span<const FieldColumn> columns = ColumnsOf(table.Kind);
  ordered_json rows = ordered_json::array();
  ordered_json subtotals = ordered_json::array();
  ordered_json total = ordered_json::object();
  for (const ReportRow& row : table.Rows) {
    switch (row.Kind) {
      case RowKind::Entry:
        rows.push_back(RowObject(row, columns));
        break;
      case RowKind::Subtotal:
        subtotals.push_back(RowObject(row, columns));
        break;
      case RowKind::Total:
        // Replaces instead of appending: the last total row wins, and without one "summe" stays
        // {}.
        total = RowObject(row, columns);
        break;
      case RowKind::Rule:
      case RowKind::Section:
        break;
    }
  }
  ordered_json report = ordered_json::object();
  report["bericht"] = std::string(ReportCommandName(table.Kind));
  report["sortierung"] = table.SortName;
  report["titel"] = ReportTitle(table.Descriptor);
  report["zeilen"] = std::move(rows);
  report["zwischensummen"] = std::move(subtotals);
  report["summe"] = std::move(total);
  return report;
}

}  // namespace

void WriteJsonReports(std::ostream& out, std::span<const ReportTable> tables, const SinkContext& context) {
  ordered_json document = ordered_json::object();
  document["programm"] = ProgramTitle();
  document["zeitraum"] = {{"von", IsoDate(context.PeriodBegin)}, {"bis", IsoDate(context.PeriodEnd)}};
  // dump throws on strings that are not valid UTF-8, hence the conversion from code page 437.
  document["waehrung"] = Utf8OfCp437(context.Currency, false);
  document["einheitenpreis"] = context.UnitCost;
  ordered_json reports = ordered_json::array();
  for (const ReportTable& table : tables) reports.push_back(ReportObject(table));
  document["berichte"] = std::move(reports);
  out << document.dump(2) << '\n';
}

}  // namespace vlx
