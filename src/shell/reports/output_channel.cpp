/*
 * Turns the user's choice of output device into the sink a report is shown on, and opens or closes
 * the output file under that choice. A catalogue report gets its sink from MakeSink, is built with
 * the screen's progress and then goes to the sink's Show. The file and printer sinks keep
 * references to objects behind the context, so these must outlive them.
 */
#include "shell/reports/output_channel.h"

#include "domain/config/configuration.h"
#include "domain/reports/report_catalog.h"
#include "shell/reports/file_sink.h"
#include "shell/reports/printer.h"
#include "shell/reports/printer_sink.h"
#include "shell/reports/screen_progress.h"
#include "shell/reports/screen_sink.h"
#include "ui/input.h"

namespace vlx {
namespace {

// What the program's reports name and show besides their rows: the period
// the figures were read with (the configured one while nothing was read),
// the currency and unit cost, the chosen encoding, the classic columns.
SinkContext ProgramSinkContext(const ReportContext& report) {
  const OutputChannel& output = report.Output;
  const Configuration& config = report.Config;
  // The begin month alone decides for both dates, so a configured date is never paired with one
  // from the reading.
  const bool read = output.FiguresBegin.Month != 0;
  return SinkContext{read ? output.FiguresBegin : config.PeriodBegin,
                     read ? output.FiguresEnd : config.PeriodEnd,
                     config.CurrencySymbol,
                     config.UnitCost,
                     output.Encoding,
                     config.Classic};
}

}  // namespace

std::unique_ptr<ReportSink> MakeSink(const ReportContext& report) {
  OutputChannel& output = report.Output;
  switch (output.OutputDevice) {
    case ReportDevice::Printer:
      return std::make_unique<PrinterSink>(report.Screen, report.Printer, ProgramSinkContext(report));
    case ReportDevice::File:
      return std::make_unique<FileSink>(report.Screen, output.File, output.OutputFileName, output.AppendToOutputFile,
                                        ProgramSinkContext(report));
    case ReportDevice::Screen:
      // The screen leaves the switch, so a value outside the three cases gets the screen sink too.
      break;
  }
  return std::make_unique<ScreenSink>(report.Screen, report.Config.CurrencySymbol, report.Config.Classic);
}

void ShowCatalogReport(const ReportContext& report, const AnalysisTables& tables, ReportKind kind, size_t sortPlace) {
  const std::unique_ptr<ReportSink> sink = MakeSink(report);
  ScreenProgress progress(report.Screen);
  sink->Show(BuildReport(ReportSource{tables, report.Config, progress}, kind, sortPlace));
}

void OpenOutputFile(const ReportContext& report) {
  const OutputChannel& output = report.Output;
  if (output.OutputDevice != ReportDevice::File) return;
  if (!report.Output.File.Open(output.OutputFileName, output.AppendToOutputFile, output.Encoding)) {
    ShowMessageUntilKey(report.Screen, OutputFileErrorText(output.OutputFileName));
  }
}

void CloseOutputFile(const ReportContext& report) {
  // Must run before another device or file name is chosen: once the device is no longer File this
  // returns without closing, and the message names the file set at that moment.
  if (report.Output.OutputDevice != ReportDevice::File) return;
  if (!report.Output.File.Close())
    ShowMessageUntilKey(report.Screen, OutputFileErrorText(report.Output.OutputFileName));
}

}  // namespace vlx
