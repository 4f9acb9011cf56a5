#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "reports/output_channel.h"
#include "reports/report_text.h"
#include "sinks/sink_context.h"

namespace vlx {
namespace {

// The line in UTF-8 and its end, into a text kept from line to line: the
// printable ASCII of most report lines as it is, the rest by its glyph.
void LineInUtf8(std::string& out, std::string_view line) {
  out.clear();
  for (const char c : line) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out.push_back(c);
    } else {
      AppendUtf8(out, kCp437Glyphs[byte]);
    }
  }
  out.push_back('\n');
}

}  // namespace

void WriteTextReports(std::ostream& out, std::span<const ReportTable> tables, const SinkContext& context) {
  const bool utf8 = context.Encoding == TextEncoding::Utf8;
  for (const ReportTable& table : tables) {
    const Text nameLine = utf8 ? ReportNameLine(table.Descriptor, context.PeriodBegin, context.PeriodEnd) : Text();
    std::string written;
    WriteReportFileLines(table, context.Currency, nameLine, context.Classic, [&](const Text& line) {
      if (utf8) {
        LineInUtf8(written, line);
      } else {
        written.assign(line);
        written += "\r\n";
      }
      out.write(written.data(), static_cast<std::streamsize>(written.size()));
    });
  }
}

}  // namespace vlx
