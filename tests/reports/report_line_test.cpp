// Report text goes to the screen at its place, or into the report line
// for the printer and the output file.
#include <gtest/gtest.h>

#include "platform/scripted_platform.h"
#include "reports/output_channel.h"
#include "ui/screen.h"

namespace vlx {
namespace {

class ReportLineTest : public ::testing::Test {
 protected:
  ScriptedPlatform machine;
  TextScreen& screen = machine.Screen();
  OutputChannel output;
};

TEST_F(ReportLineTest, ReportWriteAtBuildsTheLineForPrinterAndFile) {
  for (ReportDevice device : {ReportDevice::File, ReportDevice::Printer}) {
    output = OutputChannel{};
    output.OutputDevice = device;
    const TextScreen before = screen;
    ReportWriteAt(screen, output, 5, 10, 14, 1, "abc");
    EXPECT_EQ(output.ReportLine, "    abc ");
    // A write that ends inside the line does not lengthen it.
    ReportWriteAt(screen, output, 2, 10, 14, 1, "x");
    EXPECT_EQ(output.ReportLine, " x  abc ");
    // Row and colours are ignored and the screen is never touched.
    EXPECT_EQ(screen.Cells, before.Cells);
  }
}

TEST_F(ReportLineTest, AnEmptyTextStillLengthensTheReportLine) {
  output.OutputDevice = ReportDevice::File;
  ReportWriteAt(screen, output, 5, 1, 0, 0, "");
  EXPECT_EQ(output.ReportLine, std::string(5, ' '));
}

TEST_F(ReportLineTest, ReportWriteAtOnTheScreenIsWriteAt) {
  output.OutputDevice = ReportDevice::Screen;
  ReportWriteAt(screen, output, 5, 10, 14, 1, "abc");
  EXPECT_EQ(machine.RowText(10).substr(4, 3), "abc");
  EXPECT_EQ(machine.AttributeAt(6, 10), 14 + 16 * 1);
  EXPECT_TRUE(output.ReportLine.empty());
}

TEST_F(ReportLineTest, ReportHLineOnPrinterAndFile) {
  output.OutputDevice = ReportDevice::Printer;
  ReportHLine(screen, output, 2, 79, 3, 15, 7, LineStyle::Single);
  EXPECT_EQ(output.ReportLine, " " + std::string(78, '\xC4'));
  output.ReportLine.clear();
  output.OutputDevice = ReportDevice::File;
  ReportHLine(screen, output, 2, 79, 3, 15, 7, LineStyle::Double);
  EXPECT_EQ(output.ReportLine, " " + std::string(78, '\xCD'));
  // A reversed range sets nothing but still lengthens the line.
  output.ReportLine = "ab";
  ReportHLine(screen, output, 6, 4, 3, 15, 7, LineStyle::Single);
  EXPECT_EQ(output.ReportLine, "ab  ");
}

}  // namespace
}  // namespace vlx
