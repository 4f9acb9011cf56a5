/*
 * Lays out the shared columns of transfer lines and their totals, with PlaceField doing the
 * output. Single lines and sums go through the same size placement, so their right edges line up.
 */
#include "reports/transfer_fields.h"

#include <algorithm>

#include "config/configuration.h"
#include "reports/report_fields.h"
#include "reports/report_format.h"

namespace vlx {

// A negative value wraps instead of staying negative: -1 becomes 4294967295.
uint32_t SizeOf(int32_t sizeK) { return static_cast<uint32_t>(sizeK); }

void AddTransfer(TransferTotals& totals, int32_t sizeK, const ClockTime& time, double cost) {
  // The unsigned 32-bit size widens into the 64-bit sum, so adding up does not wrap at 32 bits.
  totals.SizeK += SizeOf(sizeK);
  AddTime(totals.Time, time);
  totals.Cost += cost;
}

Text FormatSize(uint64_t sizeK) { return PadLeft(DecimalText(static_cast<int64_t>(sizeK)), 5); }

void PlaceSize(const ReportContext& report, uint16_t row, uint8_t fore, uint64_t sizeK) {
  const Text text = FormatSize(sizeK);
  const int end = kTransferSizeColumn + kSizeWidth;
  // The end is 56 + 5 = 61. "  512" fills its five places and starts at 56, while "123456" starts
  // at 55. The lower bound of 1 keeps the start on the line.
  const int column = std::max(1, end - static_cast<int>(text.size()));
  PlaceField(report, column, row, fore, text);
}

void PlaceTransferFields(const ReportContext& report, uint16_t row, const CalendarDate& date,
                         int32_t sizeK, const ClockTime& time, double cost) {
  const ColourScheme& colours = report.Screen.Colours;
  PlaceField(report, kTransferDateColumn, row, colours.OutputColour2,
             FormatDate(date, report.Config.Century));
  PlaceSize(report, row, colours.OutputColour4, SizeOf(sizeK));
  PlaceField(report, kTransferTimeColumn, row, colours.OutputNormal, FormatDuration(time));
  PlaceField(report, kTransferCostColumn, row, colours.OutputNormal, FormatCost(cost));
}

void PlaceTimeAndCost(const ReportContext& report, uint16_t row, const ClockTime& time,
                      double cost) {
  const uint8_t fore = report.Screen.Colours.OutputColour1;
  PlaceField(report, kTransferTimeColumn, row, fore, FormatDuration(time));
  PlaceField(report, kTransferCostColumn, row, fore, FormatCost(cost));
}

void PlaceTransferTotals(const ReportContext& report, uint16_t row, const TransferTotals& totals) {
  PlaceSize(report, row, report.Screen.Colours.OutputColour1, totals.SizeK);
  PlaceTimeAndCost(report, row, totals.Time, totals.Cost);
}

}  // namespace vlx
