/*
 * Writes a report as text into the output file: the constructor opens it, Show streams the table
 * into it and closes it. Failures at all three steps share one flag, so the user hears of them
 * once and gets no success message.
 */
#include "shell/reports/file_sink.h"

#include "base/cp437.h"
#include "output/text_sink.h"
#include "ui/input.h"
#include "ui/status_line.h"

namespace vlx {

Text OutputFileErrorText(TextView fileName) {
  constexpr TextView before = "Ausgabedatei "_cp;
  constexpr TextView after = " kann nicht geschrieben werden !"_cp;
  const size_t room = static_cast<size_t>(kStatusTextWidth) - before.size() - after.size();
  return Text(before) + NameEndWithin(fileName, room) + Text(after);
}

FileSink::FileSink(Ui& ui, ReportFile& file, TextView name, bool append, const SinkContext& context)
    : ui_(ui), file_(file), name_(name), context_(context) {
  if (!file_.Open(name_, append, context_.Encoding)) TellError();
}

bool FileSink::Show(const ReportTable& table) {
  SinkContext form = context_;
  // A file appended to keeps its own encoding, which may differ from the chosen one.
  form.Encoding = file_.Encoding();
  TextSink text(form, [this](std::string_view bytes) {
    if (!file_.Write(bytes)) TellError();
    // True even after a failed write, so the report runs on.
    return true;
  });
  text.Show(table);
  const bool writable = file_.Writable();
  if (!file_.Close()) TellError();
  if (writable && !errorTold_) PostStatusMessage(ui_, "Bericht an "_cp + name_ + " angehängt."_cp);
  ClearStatus(ui_);
  return true;
}

void FileSink::TellError() {
  if (errorTold_) return;
  errorTold_ = true;
  ShowMessageUntilKey(ui_, OutputFileErrorText(name_));
}

}  // namespace vlx
