#include "output/text_sink.h"

#include "base/cp437.h"
#include "domain/reports/report_text.h"

namespace vlx {
namespace {

// The line and its end in the encoding, into a text kept from line to
// line. UTF-8: every byte that is no printable ASCII (a control byte from
// the data too) by its glyph on the screen.
void Encode(std::string& out, std::string_view line, TextEncoding encoding) {
  out.clear();
  if (encoding == TextEncoding::Cp437) {
    out.assign(line);
    out += "\r\n";
    return;
  }
  AppendUtf8OfCp437(out, line, false);
  out.push_back('\n');
}

}  // namespace

TextSink::TextSink(const SinkContext& context, Writer write) : context_(context), write_(std::move(write)) {}

TextSink::TextSink(const SinkContext& context, std::ostream& out)
    : TextSink(context, [&out](std::string_view bytes) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
      }) {}

bool TextSink::Show(const ReportTable& table) {
  const bool utf8 = context_.Encoding == TextEncoding::Utf8;
  const Text nameLine = utf8 ? ReportNameLine(table.Descriptor, context_.PeriodBegin, context_.PeriodEnd) : Text();
  bool written = true;
  WriteReportFileLines(table, context_.Currency, nameLine, context_.Classic, [&](const Text& line) {
    Encode(bytes_, line, context_.Encoding);
    written = write_(bytes_) && written;
  });
  return written;
}

}  // namespace vlx
