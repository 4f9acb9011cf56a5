/*
 * Binds the general output, number and mask helpers to the settings of the current report.
 */
#include "reports/report_fields.h"

#include "config/configuration.h"
#include "reports/report_format.h"
#include "ui/screen.h"

namespace vlx {

void PlaceField(const ReportContext& report, int column, uint16_t row, uint8_t fore,
                std::string_view text) {
  ReportWriteAt(report.Screen.Screen, report.Output, column, row, fore,
                report.Screen.Colours.OutputBack, text);
}

Text FormatCount(uint32_t count) { return PadLeft(DecimalText(count), 5); }

bool MailboxListed(const ReportContext& report, std::string_view name) {
  return MailboxListed(report.Config, name);
}

bool MailboxListed(const Configuration& config, std::string_view name) {
  // An empty include mask matches nothing and so keeps no mailbox, while an empty exclude mask
  // drops none.
  return NameMasksKeep(config.MailboxInclude, config.MailboxExclude, name);
}

}  // namespace vlx
