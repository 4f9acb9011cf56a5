// Corrections made while the usage log is read: an online time of more
// than two hours can be corrected, the tariff zone of a new mailbox entered
// by hand; afterwards the corrected copy of the log may replace the log and
// the zones may be written into Veltrano's phone directory.
#pragma once

#include <cstdint>

#include "analysis/tables.h"
#include "base/text.h"
#include "base/text_file.h"
#include "config/configuration.h"
#include "ui/ui.h"

namespace vlx {

constexpr char kScratchLogName[] = "$vlxhelp.use";
constexpr char kScratchDirectoryName[] = "$vlxhelp.fon";
constexpr int32_t kLongestPlausibleCall = 7200;

struct CorrectionState {
  bool OnlineTimesChanged = false;
  bool ZonesEntered = false;
};

// Offers to correct the online time of the call when it exceeds two hours;
// on request writes an Offline and an End line with the corrected time into
// the copy of the log.
void CheckOnlineTime(Ui& ui, CurrentCallState& call, CorrectionState& corrections, TextFileWriter& scratchLog,
                     uint16_t century);

// Asks for the tariff zone of a mailbox the log names without one.
uint8_t AskTariffZone(Ui& ui, CorrectionState& corrections);

// After the reading: offers to replace the usage log by its corrected copy
// and, when zones were entered, to write them into the phone directory.
// scratchComplete tells whether the copy was written without an error.
void WriteBack(Ui& ui, const AnalysisTables& tables, const Configuration& config, const CorrectionState& corrections,
               const Text& usageLogName, bool scratchComplete);

// Writes the zones of the known mailboxes into the lines of the phone
// directory that name them; false (and the directory unchanged) on any
// file error.
bool UpdatePhoneDirectory(const AnalysisTables& tables, const Configuration& config, const Text& directoryName);

}  // namespace vlx
