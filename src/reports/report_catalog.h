// Every report by its kind and the place of its sort order, for the front
// ends that name reports rather than choose them from a menu.
#pragma once

#include <cstddef>

#include "reports/report_rows.h"

namespace vlx {

// The rows of the report; sortPlace counts the report's sort orders
// (SortNamesOf) from 0 = unsortiert.
ReportTable BuildReport(const ReportSource& source, ReportKind kind, size_t sortPlace);

}  // namespace vlx
