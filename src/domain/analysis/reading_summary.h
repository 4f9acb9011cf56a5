// The line that sums up a reading, for the status line and standard error.
#pragma once

#include <cstddef>
#include <string>

#include "base/text.h"
#include "domain/analysis/tables.h"

namespace vlx {

// "USE-Datei eingelesen: 2 Anrufe von 1 Mailbox." after a reading, with
// the calls outside the period and the lines not understood when there
// are any: "...; 12 außerhalb des Zeitraums, 3 Zeilen unverständlich.". A
// text longer than `width` says the same in fewer words: shorter ones
// first, then without the mailboxes, last without the file's name.
Text ReadingSummaryText(const AnalysisTables& tables, size_t width = std::string::npos);

}  // namespace vlx
