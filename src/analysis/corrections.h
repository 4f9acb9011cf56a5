// Corrections made while the usage log is read: an online time of more
// than two hours can be corrected, the tariff zone of a new mailbox entered
// by hand; afterwards the corrected copy of the log may replace the log and
// the zones may be written into Veltrano's phone directory.
#pragma once

#include <cstdint>

#include "analysis/tables.h"
#include "base/safe_file.h"
#include "base/text.h"
#include "base/text_file.h"
#include "config/configuration.h"
#include "ui/ui.h"

namespace vlx {

constexpr int32_t kLongestPlausibleCall = 7200;

// The copy of the usage log that the reading writes (with tariff zones and
// corrected online times) and what it takes to let it replace the log.
struct UsageLogCopy {
  FileStatus Writable = FileStatus::Missing;  // Done when the log may be rewritten
  RewriteTarget Target;
  ScratchFile Scratch;  // beside the log; open only when Writable is Done
};

// Prepares the copy beside the log; Writable says why there is none.
void BeginUsageLogCopy(UsageLogCopy& copy, const Text& usageLogName);

struct CorrectionState {
  bool OnlineTimesChanged = false;
  bool ZonesEntered = false;
};

// Offers to correct the online time of the call when it exceeds two hours;
// on request writes an Offline and an End line with the corrected time into
// the copy of the log. Without a copy (a log that cannot be rewritten) the
// question is not asked.
void CheckOnlineTime(Ui& ui, CurrentCallState& call, CorrectionState& corrections, TextFileWriter& scratchLog,
                     uint16_t century);

// Asks for the tariff zone of a mailbox the log names without one.
uint8_t AskTariffZone(Ui& ui, CorrectionState& corrections);

// After the reading: offers to replace the usage log by its corrected copy
// (or says why it cannot be) and, when zones were entered, to write them
// into the phone directory. read is what the reading consumed of the log,
// copyComplete whether the copy was written without an error.
void WriteBack(Ui& ui, const AnalysisTables& tables, const Configuration& config, const CorrectionState& corrections,
               UsageLogCopy& copy, const ReadRecord& read, bool copyComplete);

// Writes the zones of the known mailboxes into the lines of the phone
// directory that name them; anything but Done leaves the directory as it
// was.
FileStatus UpdatePhoneDirectory(const AnalysisTables& tables, const Configuration& config, const Text& directoryName);

}  // namespace vlx
