// The pieces the report lines are made of that no single report owns: a
// field placed on the line, the count format, and the mailbox filter of the
// reports of the report menu.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/text.h"
#include "reports/output_channel.h"

namespace vlx {

// Places a field of the current report line at the column, in the colour
// on the report background: on the screen at the row, on printer and file
// into the report line.
void PlaceField(const ReportContext& report, int column, uint16_t row, uint8_t fore,
                std::string_view text);

// A count (calls, kilobytes, a call number) in decimal, right-aligned in 5
// characters with leading blanks; a wider number keeps all its digits.
Text FormatCount(uint32_t count);

// True when the configured mailbox masks keep the mailbox: the include mask
// matches its name and the exclude mask does not.
bool MailboxListed(const ReportContext& report, std::string_view name);
bool MailboxListed(const Configuration& config, std::string_view name);

}  // namespace vlx
