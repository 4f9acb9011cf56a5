// The output the user chose in the output menu (screen, printer or file,
// the file's name and whether reports are appended to it, the encoding of
// new report files), the output file under that choice, and the one place
// where the choice makes the sink every report of the program goes to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/text.h"
#include "base/text_encoding.h"
#include "domain/analysis/date_time.h"
#include "domain/reports/report_rows.h"
#include "output/report_file.h"
#include "output/report_sink.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace vlx {

struct PrinterState;
struct Configuration;
struct AnalysisTables;

// The devices of the output menu.
enum class ReportDevice : uint8_t { Printer, Screen, File };

struct OutputChannel {
  ReportDevice OutputDevice = ReportDevice::Screen;
  Text OutputFileName = "VLX.DAT"_cp;
  bool AppendToOutputFile = true;
  // How new report files and printouts that do not go to a printer device
  // are written (--encoding). A file appended to keeps its own encoding.
  TextEncoding Encoding = TextEncoding::Utf8;
  // The period the figures were read with, named under the title; while
  // nothing was read (Month 0) the configured one.
  CalendarDate FiguresBegin;
  CalendarDate FiguresEnd;
  // The output file while the file is chosen.
  ReportFile File;
};

// What the reports of the program work with, held by reference, so that a
// context can be made where it is needed.
struct ReportContext {
  Ui& Screen;
  OutputChannel& Output;
  PrinterState& Printer;
  const Configuration& Config;
};

// The sink of the chosen device. The file's opening begins here, so that
// a file that cannot be written is said at once.
std::unique_ptr<ReportSink> MakeSink(const ReportContext& report);

// The report of the catalogue, sorted by the choice at the place, on the
// chosen device: the output file opened first when it goes to a file, the
// rows prepared with the screen's wait message and sort counter, then
// shown.
void ShowCatalogReport(const ReportContext& report, const AnalysisTables& tables, ReportKind kind, size_t sortPlace);

// File device only, when no opening is under way: appends to the output
// file or creates it anew; a file that cannot be written is said at once.
void OpenOutputFile(const ReportContext& report);
// File device only: ends the opening under way, if any.
void CloseOutputFile(const ReportContext& report);

}  // namespace vlx
