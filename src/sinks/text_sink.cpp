#include "base/cp437.h"
#include "reports/output_channel.h"
#include "reports/report_text.h"
#include "sinks/sink_context.h"

namespace vlx {

void WriteTextReports(std::ostream& out, std::span<const ReportTable> tables, const SinkContext& context) {
  const bool utf8 = context.Encoding == TextEncoding::Utf8;
  for (const ReportTable& table : tables) {
    const Text nameLine = utf8 ? ReportNameLine(table.Descriptor, context.PeriodBegin, context.PeriodEnd) : Text();
    WriteReportFileLines(table, context.Currency, nameLine, context.Classic, [&](const Text& line) {
      if (utf8) {
        out << Utf8OfCp437(line, false) << '\n';
      } else {
        out << line << "\r\n";
      }
    });
  }
}

}  // namespace vlx
