// The columns that every list of file transfers shares: the date, size,
// transfer time and cost of one transfer, and the totals beneath them.
#pragma once

#include <cstdint>

#include "analysis/date_time.h"
#include "base/text.h"
#include "reports/output_channel.h"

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
};

// A size as the lists read it: the kilobytes as an unsigned number.
uint32_t SizeOf(int32_t sizeK);

void AddTransfer(TransferTotals& totals, int32_t sizeK, const ClockTime& time, double cost);

// Kilobytes in decimal, right-aligned in 5 characters; a wider number keeps
// all its digits.
Text FormatSize(uint64_t sizeK);

// A size right-aligned in the 5 positions from column 56, so that it ends
// under the heading "KB". A wider number (a total beyond 99999 KB) starts
// further left, where a total line is empty, rather than losing a digit
// to the transfer time that follows it.
void PlaceSize(const ReportContext& report, uint16_t row, uint8_t fore, uint64_t sizeK);

// The fields of a transfer line from the date on: date (46), size (56),
// transfer time (61) and cost (71), in the colours of a transfer line.
void PlaceTransferFields(const ReportContext& report, uint16_t row, const CalendarDate& date,
                         int32_t sizeK, const ClockTime& time, double cost);

// Time (61) and cost (71) of a subtotal or total, in the sum colour.
void PlaceTimeAndCost(const ReportContext& report, uint16_t row, const ClockTime& time,
                      double cost);

// Size (56), time (61) and cost (71) of the totals, in the sum colour.
void PlaceTransferTotals(const ReportContext& report, uint16_t row, const TransferTotals& totals);

}  // namespace vlx
