// The corrected copy of the usage log that the reading writes (Connect lines
// with their tariff zone, corrected online times), what it takes to let it
// replace the log, and the zones written into Veltrano's phone directory.
#pragma once

#include <cstdint>

#include "base/safe_file.h"
#include "base/text.h"
#include "domain/analysis/tables.h"
#include "domain/config/configuration.h"

namespace vlx {

constexpr int32_t kLongestPlausibleCall = 7200;

// What the reading corrected, for the write-back to offer.
struct CorrectionState {
  bool OnlineTimesChanged = false;
  bool ZonesEntered = false;
};

struct UsageLogCopy {
  FileStatus Writable = FileStatus::Missing;  // Done when the log may be rewritten
  RewriteTarget Target;
  ScratchFile Scratch;  // beside the log; open only when Writable is Done
};

// Prepares the copy beside the log; Writable says why there is none.
void BeginUsageLogCopy(UsageLogCopy& copy, const Text& usageLogName);

// Writes the zones of the known mailboxes into the lines of the phone
// directory that name them; anything but Done leaves the directory as it
// was.
FileStatus UpdatePhoneDirectory(const AnalysisTables& tables, const Configuration& config, const Text& directoryName);

}  // namespace vlx
