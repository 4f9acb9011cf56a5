// The reading of the usage log on the screen: the panel shows its progress,
// dialogs answer its questions (a call of more than two hours, a mailbox
// without tariff zone, a full table), and at its end the corrected copy may
// replace the log and the zones go into Veltrano's phone directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "domain/analysis/log_copy.h"
#include "domain/analysis/reading_listener.h"
#include "domain/analysis/tables.h"
#include "domain/analysis/usage_log_reader.h"
#include "domain/config/configuration.h"
#include "shell/reading/progress_panel.h"
#include "ui/ui.h"

namespace vlx {

// Offers to correct the online time of a call of more than two hours and,
// when the log can take it, asks whether the correction goes into the log.
LongCallAnswer AskLongCall(Ui& ui, const CurrentCallState& call, bool logWritable);

// Asks for the tariff zone of a mailbox the log names without one; none
// when the answer is no zone 0..9.
std::optional<uint8_t> AskTariffZone(Ui& ui);

// The reading's listener on the screen.
class ScreenReadingListener : public ReadingListener {
 public:
  explicit ScreenReadingListener(Ui& ui) : ui_(ui) {}
  void LineRead(const AnalysisTables& tables, TextView line) override;
  void LinePassedOver() override;
  void MailboxCalled(TextView name) override;
  std::optional<uint8_t> ZoneFor(TextView mailboxName) override;
  LongCallAnswer LongCall(const CurrentCallState& call, bool logWritable) override;
  void LimitReached(const AnalysisTables& tables) override;
  void ReadingEnded() override;

 private:
  // Shows the figures of the last line read (as the panel stands when the
  // reading ends or asks the user).
  void ShowFigures();

  Ui& ui_;
  ProgressFigures figures_;
  bool taken_ = false;
};

// Reads the log (the reading's listener is the screen's) and then offers
// the write-back of what was corrected; the copy is gone afterwards.
void ReadUsageLogOnScreen(Ui& ui, UsageLogReading& reading);

// After the reading: offers to replace the usage log by its corrected copy
// (or says why it cannot be) and, when zones were entered, to write them
// into the phone directory. read is what the reading consumed of the log,
// copyComplete whether the copy was written without an error.
void WriteBack(Ui& ui, const AnalysisTables& tables, const Configuration& config, const CorrectionState& corrections,
               UsageLogCopy& copy, const ReadRecord& read, bool copyComplete);

// The empty work area of the analysis: the whole screen the first time,
// then the frame, the status line and the bottom line.
void DrawEmptyWorkArea(Ui& ui, bool firstTime);

}  // namespace vlx
