// The output file as a sink: each report in its text form at the end of
// the file chosen in the output menu, "Bericht an NAME angehängt." for the
// next menu, and a file that cannot be written said once per report (the
// report still runs to its end).
#pragma once

#include <string_view>

#include "base/text.h"
#include "output/report_file.h"
#include "output/report_sink.h"
#include "ui/ui.h"

namespace vlx {

// The message that tells that the output file cannot be written.
Text OutputFileErrorText(TextView fileName);

class FileSink : public ReportSink {
 public:
  // Begins the opening of the file now (unless one is under way), so that
  // a file that cannot be written is said before the report is prepared.
  // The context's encoding is the one chosen for new files.
  FileSink(Ui& ui, ReportFile& file, TextView name, bool append, const SinkContext& context);

  // Writes the report and ends the opening of the file.
  bool Show(const ReportTable& table) override;

 private:
  // Tells the user, once, that the file cannot be written.
  void TellError();

  Ui& ui_;
  ReportFile& file_;
  Text name_;
  SinkContext context_;
  bool errorTold_ = false;
};

}  // namespace vlx
