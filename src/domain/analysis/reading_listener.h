// What the reading of the usage log needs from outside while it works: it
// tells of its progress and asks for what the log does not say. A front end
// answers: the full screen with its dialogs, the command line with its
// options. The defaults answer as a front end without questions would.
#pragma once

#include <optional>
#include <string_view>

#include "domain/analysis/current_call.h"
#include "domain/analysis/date_time.h"
#include "domain/analysis/tables.h"

namespace vlx {

// The answer about a call of more than two hours.
struct LongCallAnswer {
  ClockTime Duration;       // the online time to keep
  bool IntoTheLog = false;  // the corrected time also goes into the log's copy
};

class ReadingListener {
 public:
  virtual ~ReadingListener() = default;
  // A line inside the evaluation period has been analysed.
  virtual void LineRead(const AnalysisTables&, TextView /*line*/) {}
  // A line outside the evaluation period has been passed over.
  virtual void LinePassedOver() {}
  // A call to the mailbox begins.
  virtual void MailboxCalled(TextView /*name*/) {}
  // The log names a mailbox without a tariff zone: the zone to price its
  // calls with, or none (zone 0, nothing to write back).
  virtual std::optional<uint8_t> ZoneFor(TextView /*mailboxName*/) { return std::nullopt; }
  // A call of more than two hours: the online time to keep. logWritable
  // tells whether a correction could go into the log at all.
  virtual LongCallAnswer LongCall(const CurrentCallState& call, bool /*logWritable*/) {
    return LongCallAnswer{call.OnlineDuration, false};
  }
  // A table is full or the memory ceiling reached (tables.LimitHit says
  // which): the reading stops here.
  virtual void LimitReached(const AnalysisTables& /*tables*/) {}
  // The reading has ended, whole or stopped.
  virtual void ReadingEnded() {}
};

}  // namespace vlx
