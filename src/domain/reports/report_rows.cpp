/*
 * Stores the rows of a report and builds their cells. Each row is one 64-bit entry in order_, and
 * its top bit tells two forms apart: when it is set, the other bits are a place in kept_; when it
 * is clear, the entry is a reference that maker_ turns into a row at each read. push_back and
 * PushMade append entries, and Read turns them back into rows. The cell functions fill in the
 * value their format needs and leave the other value fields at their defaults.
 */
#include "domain/reports/report_rows.h"

#include <array>

namespace vlx {
namespace {

ReportCell Cell(FieldName name, CellFormat format, int column, CellColour colour) {
  ReportCell cell;
  cell.Name = name;
  cell.Format = format;
  cell.Column = static_cast<int16_t>(column);
  cell.Colour = colour;
  return cell;
}

}  // namespace

std::string ReportTitle(const ReportDescriptor& descriptor) {
  return descriptor.SortOrder.empty() ? descriptor.Name : descriptor.Name + ", " + descriptor.SortOrder;
}

const ReportCell* ReportRow::Find(FieldName name) const {
  // The last one, as the line shows the field placed last.
  for (auto cell = Cells.rbegin(); cell != Cells.rend(); ++cell) {
    if (cell->Name == name) return &*cell;
  }
  return nullptr;
}

void ReportRows::Read(size_t index, ReportRow& row) const {
  const uint64_t entry = order_[index];
  if ((entry & kKept) != 0) {
    // This is a copy, so a reader may change its row without touching the kept one.
    row = kept_[entry & ~kKept];
    return;
  }
  // The row may still hold what was read before, so kind and cells are reset here; the maker need
  // only add cells.
  row.Kind = RowKind::Entry;
  row.Cells.clear();
  maker_(entry, row);
}

// Each call builds a new row, so asking twice for a made row runs the maker twice.
ReportRow ReportRows::operator[](size_t index) const {
  ReportRow row;
  Read(index, row);
  return row;
}

void ReportRows::push_back(ReportRow row) {
  // The size is taken before the row is added, so it is the row's own place: the third kept row is
  // entered as kKept | 2.
  order_.push_back(kKept | kept_.size());
  kept_.push_back(std::move(row));
}

void ReportRows::PushMade(uint64_t reference) {
  if ((reference & kKept) == 0) {
    // The maker runs only when the row is read, so whatever the reference stands for must still be
    // there then.
    order_.push_back(reference);
    return;
  }
  // A reference that needs every bit is made now and kept whole.
  ReportRow row;
  maker_(reference, row);
  push_back(std::move(row));
}

ReportCell TextCell(FieldName name, int column, CellColour colour, TextView text) {
  ReportCell cell = Cell(name, CellFormat::Text, column, colour);
  cell.Str = Text(text);
  return cell;
}

ReportCell CountCell(FieldName name, int column, CellColour colour, int64_t count, uint8_t width) {
  ReportCell cell = Cell(name, CellFormat::Count, column, colour);
  cell.Number = count;
  cell.Width = width;
  return cell;
}

ReportCell SizeCell(int column, CellColour colour, uint64_t sizeK) {
  ReportCell cell = Cell(FieldName::SizeK, CellFormat::Size, column, colour);
  cell.Number = static_cast<int64_t>(sizeK);
  return cell;
}

ReportCell DateCell(int column, CellColour colour, const CalendarDate& date) {
  ReportCell cell = Cell(FieldName::Date, CellFormat::Date, column, colour);
  cell.Date = date;
  return cell;
}

ReportCell ClockCell(int column, CellColour colour, const ClockTime& time) {
  ReportCell cell = Cell(FieldName::Start, CellFormat::Clock, column, colour);
  cell.Time = time;
  return cell;
}

ReportCell DurationCell(int column, CellColour colour, const ClockTime& time) {
  ReportCell cell = Cell(FieldName::Online, CellFormat::Duration, column, colour);
  cell.Time = time;
  return cell;
}

ReportCell MoneyCell(int column, CellColour colour, double money, int64_t units) {
  ReportCell cell = Cell(FieldName::Cost, CellFormat::Money, column, colour);
  cell.Money = money;
  cell.Number = units;
  return cell;
}

}  // namespace vlx
