/*
 * Adds transfers up into totals and lays out one transfer, or the totals, as cells at the shared
 * columns. Both ways read a size through SizeOf, so the lines and their sum agree.
 */
#include "domain/reports/transfer_fields.h"

namespace vlx {

uint32_t SizeOf(int32_t sizeK) { return static_cast<uint32_t>(sizeK); }

void AddTransfer(TransferTotals& totals, int32_t sizeK, const ClockTime& time, double cost, uint32_t units) {
  // The size is made unsigned before it is widened to 64 bits; added directly, a negative value
  // would lower the sum, whereas -1 read this way counts as 4294967295, just as its line shows it.
  totals.SizeK += SizeOf(sizeK);
  AddTime(totals.Time, time);
  totals.Cost += cost;
  totals.Units += units;
}

void AddTransferCells(std::vector<ReportCell>& cells, const CalendarDate& date, int32_t sizeK, const ClockTime& time,
                      double cost, uint32_t units) {
  cells.push_back(DateCell(kTransferDateColumn, CellColour::Colour2, date));
  cells.push_back(SizeCell(kTransferSizeColumn, CellColour::Colour4, SizeOf(sizeK)));
  cells.push_back(DurationCell(kTransferTimeColumn, CellColour::Normal, time));
  cells.push_back(MoneyCell(kTransferCostColumn, CellColour::Normal, cost, units));
}

void AddTimeAndCostCells(std::vector<ReportCell>& cells, const ClockTime& time, double cost, uint64_t units) {
  cells.push_back(DurationCell(kTransferTimeColumn, CellColour::Colour1, time));
  cells.push_back(MoneyCell(kTransferCostColumn, CellColour::Colour1, cost, static_cast<int64_t>(units)));
}

void AddTransferTotalCells(std::vector<ReportCell>& cells, const TransferTotals& totals) {
  cells.push_back(SizeCell(kTransferSizeColumn, CellColour::Colour1, totals.SizeK));
  AddTimeAndCostCells(cells, totals.Time, totals.Cost, totals.Units);
}

}  // namespace vlx
