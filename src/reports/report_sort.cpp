/*
 * Fills a sort list with table order, the start from which ReportSort exchanges.
 */
#include "reports/report_sort.h"

namespace vlx {

void FillSortList(std::span<uint16_t> list, uint16_t count) {
  const size_t n = std::min<size_t>(count, list.size());
  for (size_t place = 0; place < n; ++place) list[place] = static_cast<uint16_t>(place + 1);
}

}  // namespace vlx
