// The small logs that several tests read end to end, and the builders of
// their lines (support/log_lines.h).
#pragma once

#include <string>

#include "support/log_lines.h"

namespace vlx::test {

// Monday 2 March 1992: ZETA BOX (zone 1, day tariff) receives two files,
// ALPHA BOX (zone 9, free) one. Read with SD=01.01.91, ED=31.12.92, E=0.23.
std::string EndToEndLog();

// Two mailboxes whose names hold a comma, quotes, umlauts and the
// characters HTML escapes ("Müller, \"Die\" Box" in zone 1, "<Ärger> & Co"
// in zone 2); one file sent to both (a subtotal in the upload list), files
// received, calls on a weekday, at night and on a Saturday in February and
// March 1992.
std::string OddNamesLog();

}  // namespace vlx::test
