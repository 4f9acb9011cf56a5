/*
 * Makes the list a sort starts from: 3 gives 1, 2, 3, and 0 an empty list.
 */
#include "domain/reports/report_sort.h"

namespace vlx {

SortList NumberedSortList(EntryNumber count) {
  SortList list(count);
  for (EntryNumber place = 0; place < count; ++place) list[place] = place + 1;
  return list;
}

}  // namespace vlx
