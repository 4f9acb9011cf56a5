// The call the reader of the usage log is assembling, from its Online or
// Connect line up to the line that closes it. The reader keeps it; a
// listener sees it when a call is too long to be plausible.
#pragma once

#include <cstdint>

#include "base/text.h"
#include "domain/analysis/date_time.h"

namespace vlx {

// The running sums of the transfer times of the call being read.
struct TransferSums {
  ClockTime TransferBefore;
  ClockTime TransferAfter;
};

struct CurrentCallState {
  Text Name;  // empty = no call open
  CalendarDate Date;
  ClockTime OnlineTime;
  ClockTime OfflineTime;
  ClockTime OnlineDuration;
  uint8_t Zone = 0;
  uint32_t Units = 0;
  TransferSums Transfers;
};

}  // namespace vlx
