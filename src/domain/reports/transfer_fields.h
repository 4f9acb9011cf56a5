// The columns that every list of file transfers shares: the date, size,
// transfer time and cost of one transfer, and the totals beneath them.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"
#include "domain/analysis/date_time.h"
#include "domain/reports/report_rows.h"

namespace vlx {

constexpr int kTransferDateColumn = 46;
constexpr int kTransferSizeColumn = 56;
constexpr int kTransferTimeColumn = 61;
constexpr int kTransferCostColumn = 71;
constexpr int kSizeWidth = 5;

// What a list adds up over its transfer lines. The size is kept whole: a
// user who has moved more than 64 MB must still see the true sum.
struct TransferTotals {
  uint64_t SizeK = 0;
  ClockTime Time;
  double Cost = 0.0;
  uint64_t Units = 0;
};

// A size as the lists read it: the kilobytes as an unsigned number.
uint32_t SizeOf(int32_t sizeK);
void AddTransfer(TransferTotals& totals, int32_t sizeK, const ClockTime& time, double cost, uint32_t units);

// The fields of a transfer line from the date on: date (46), size (56,
// right-aligned so that it ends under the heading "KB"), transfer time (61)
// and cost (71), in the colours of a transfer line.
void AddTransferCells(std::vector<ReportCell>& cells, const CalendarDate& date, int32_t sizeK, const ClockTime& time,
                      double cost, uint32_t units);
// Time (61) and cost (71) of a subtotal or total, in the sum colour.
void AddTimeAndCostCells(std::vector<ReportCell>& cells, const ClockTime& time, double cost, uint64_t units);
// Size (56), time (61) and cost (71) of the totals, in the sum colour. A
// total beyond 99999 KB starts further left, where a total line is empty,
// rather than losing a digit to the transfer time that follows it.
void AddTransferTotalCells(std::vector<ReportCell>& cells, const TransferTotals& totals);

}  // namespace vlx
