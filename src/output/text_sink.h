// The text form of the reports as a report file holds it, one report after
// the other: UTF-8 with LF and the name line under the title, or code page
// 437 with CR LF and no name line, as the DOS program wrote it. The
// program's output file and the command line's text are this sink, writing
// to different places.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "output/report_sink.h"

namespace vlx {

class TextSink : public ReportSink {
 public:
  // Takes the bytes of a line, its line end included; false when they
  // could not be written.
  using Writer = std::function<bool(std::string_view bytes)>;

  TextSink(const SinkContext& context, Writer write);
  // Onto a stream.
  TextSink(const SinkContext& context, std::ostream& out);

  // False when a line could not be written (the report is written to its
  // end all the same).
  bool Show(const ReportTable& table) override;

 private:
  SinkContext context_;
  Writer write_;
  std::string bytes_;  // the line in its encoding, kept from line to line
};

}  // namespace vlx
