#include "output/text_sink.h"

#include "base/cp437.h"
#include "domain/reports/report_text.h"

namespace vlx {
namespace {

// The header of a report file before its heading block, which the name
// line begins: an empty line and the program's title.
constexpr size_t kLinesBeforeNameLine = 2;

// The line and its end in the encoding, into a text kept from line to
// line. UTF-8: every byte that is no printable ASCII (a control byte from
// the data too) by its glyph on the screen.
void Encode(std::string& out, TextView line, TextEncoding encoding) {
  out.clear();
  if (encoding == TextEncoding::Cp437) {
    out.assign(line.Bytes());
    out += "\r\n";
    return;
  }
  AppendUtf8OfCp437(out, line, false);
  out.push_back('\n');
}

// "Mailboxenübersicht, sortiert nach Kosten, Zeitraum 01.01.1991 -
// 31.12.1991": the line under the title of the UTF-8 form, made from the
// report's UTF-8 title.
std::string NameLine(const ReportDescriptor& descriptor, const CalendarDate& begin, const CalendarDate& end) {
  return ReportTitle(descriptor) + ", Zeitraum " + Utf8OfCp437(FormatDateLong(begin), false) + " - " +
         Utf8OfCp437(FormatDateLong(end), false);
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
  bool written = true;
  const auto write = [&](TextView line) {
    Encode(bytes_, line, context_.Encoding);
    written = write_(bytes_) && written;
  };
  ReportLines lines(table, context_.Currency, context_.Classic);
  const std::vector<Text> header = lines.FileHeader(TextView());
  for (size_t i = 0; i < header.size(); ++i) {
    if (utf8 && i == kLinesBeforeNameLine) {
      bytes_ = NameLine(table.Descriptor, context_.PeriodBegin, context_.PeriodEnd);
      bytes_.push_back('\n');
      written = write_(bytes_) && written;
    }
    write(header[i]);
  }
  for (const ReportRow& row : table.Rows) write(lines.Row(row));
  return written;
}

}  // namespace vlx
