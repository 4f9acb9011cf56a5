// A fixture log read through the analysis cycle and reports written to the
// output file through the menus, compared byte for byte with lines built
// by hand from the report rules.
#include <gtest/gtest.h>

#include "base/cp437.h"
#include "base/text_encoding.h"
#include "shell/startup.h"
#include "support/fixture_logs.h"
#include "support/test_support.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

// Places texts at columns the way report lines are built: each text leaves
// one blank behind it when it lengthens the line.
class ReportLineBuilder {
 public:
  ReportLineBuilder& At(size_t column, const std::string& text) {
    if (line_.size() < column + text.size()) line_.resize(column + text.size(), ' ');
    line_.replace(column - 1, text.size(), text);
    return *this;
  }
  std::string Done() const { return line_ + "\r\n"; }

 private:
  std::string line_;
};

std::string FileHeader(const std::string& headings) {
  return "\r\nVeltrano Analyse V0.69\r\n" + std::string(78, '\xCD') + "\r\n" + headings + std::string(78, '\xC4') +
         "\r\n";
}

// The mailbox overview of the fixture log sorted by name, in code page 437.
std::string OverviewByName() {
  const std::string alpha = "ALPHA BOX" + std::string(19, ' ');
  const std::string zeta = "ZETA BOX" + std::string(20, ' ');
  const std::string overviewHeadings =
      ReportLineBuilder().At(2, "MAILBOX").At(32, "ANRUFE").At(41, "ONLINE").At(50, "KOSTEN IN DM").Done();
  return FileHeader(overviewHeadings) +
         ReportLineBuilder().At(2, alpha).At(32, "    1").At(38, "     1:00").At(50, "    0.00").Done() +
         ReportLineBuilder().At(2, zeta).At(32, "    1").At(38, "    10:00").At(50, "    2.53").Done() +
         ReportLineBuilder().At(2, "SUMME").At(32, "    2").At(38, "    11:00").At(50, "    2.53").Done();
}

class ReportsToFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteFile("VLX.CFG", "SD=01.01.91\r\nED=31.12.92\r\nE=0.23\r\n");
    test::WriteFile("VLXFEIER.CFG", "01.01.1992 ; Neujahr\r\n");
    test::WriteFile("VL.USE", test::EndToEndLog());
  }
  test::TempFolder folder;
  ScriptedPlatform machine;
};

TEST_F(ReportsToFileTest, OverviewByNameAndDownloadListUnsorted) {
  // Read the log; "Ausgabegerät", "  Datei", name as offered (VLX.DAT).
  machine.Key(13).Type("A").Type("a").Key(13);
  // "Mailboxen", "Mailboxenübersicht", "Name".
  machine.Type("M").Type("M").Type("N");
  // "Download", "Unsortiert"; then leave.
  machine.Type("D").Type("U").Key(27).Type("J");
  ASSERT_EQ(test::RunProgram(machine, {}, TextEncoding::Cp437).ExitCode, 0);

  const std::string alpha = "ALPHA BOX" + std::string(19, ' ');
  const std::string zeta = "ZETA BOX" + std::string(20, ' ');
  const std::string overview = OverviewByName();

  // Download list: name, mailbox, date, size, transfer time, cost (reell:
  // 40 s cost 1 unit, 40 + 50 s cost 2, so the second file adds 1).
  const std::string downloadHeadings = ReportLineBuilder()
                                           .At(2, "DATEINAME")
                                           .At(15, "MAILBOX")
                                           .At(47, "DATUM")
                                           .At(59, "KB")
                                           .At(64, "ONLINE")
                                           .At(73, "KOSTEN")
                                           .Done();
  const std::string downloads = FileHeader(downloadHeadings) +
                                ReportLineBuilder()
                                    .At(2, "EINS.ZIP    ")
                                    .At(15, zeta)
                                    .At(46, "02.03.92")
                                    .At(56, "  120")
                                    .At(61, "       40")
                                    .At(71, "    0.23")
                                    .Done() +
                                ReportLineBuilder()
                                    .At(2, "ZWEI.TXT    ")
                                    .At(15, zeta)
                                    .At(46, "02.03.92")
                                    .At(56, "    7")
                                    .At(61, "       50")
                                    .At(71, "    0.23")
                                    .Done() +
                                ReportLineBuilder()
                                    .At(2, "DREI.ARJ    ")
                                    .At(15, alpha)
                                    .At(46, "02.03.92")
                                    .At(56, "  300")
                                    .At(61, "       20")
                                    .At(71, "    0.00")
                                    .Done();
  const std::string file = test::ReadFile("VLX.DAT");
  EXPECT_EQ(file.substr(0, overview.size()), overview);
  ASSERT_GT(file.size(), overview.size());
  const std::string rest = file.substr(overview.size());
  EXPECT_EQ(rest.substr(0, downloads.size()), downloads) << test::Utf8OfBytes(rest, true);
  // The list closes with its total line: 427 KB, 1:50 and 0.46.
  EXPECT_NE(rest.find("SUMME"), std::string::npos);
  EXPECT_NE(rest.find("  427"), std::string::npos) << test::Utf8OfBytes(rest, true);
  EXPECT_NE(rest.find("    1:50"), std::string::npos);
  EXPECT_NE(rest.find("    0.46"), std::string::npos);
}

// Without --encoding the same reports are UTF-8 with LF, each named under
// its title; the output file is read back as UTF-8.
TEST_F(ReportsToFileTest, ReportFilesAreUtf8ByDefault) {
  machine.Key(13).Type("A").Type("a").Key(13);
  machine.Type("M").Type("M").Type("N");
  machine.Type("D").Type("U").Key(27).Type("J");
  ASSERT_EQ(test::RunProgram(machine, {}).ExitCode, 0);

  const std::string file = test::ReadFile("VLX.DAT");
  EXPECT_EQ(EncodingOfText(file), TextEncoding::Utf8);
  EXPECT_EQ(file.find('\r'), std::string::npos);
  // The code page 437 form, line by line in the screen's glyphs, with the
  // name line after each title line.
  std::string expected = test::Utf8OfBytes(OverviewByName(), true);
  for (size_t at = expected.find("\r\n"); at != std::string::npos; at = expected.find("\r\n", at)) {
    expected.replace(at, 2, "\n");
  }
  expected.replace(expected.find("V0.69\n") + 6, 0,
                   "Mailboxenübersicht, sortiert nach Name, Zeitraum 01.01.1991 - 31.12.1992\n");
  EXPECT_TRUE(file.starts_with(expected)) << file;
  EXPECT_NE(file.find("═══"), std::string::npos);
  EXPECT_NE(file.find("\nVeltrano Analyse V0.69\nEmpfangene Dateien, unsortiert, Zeitraum 01.01.1991 - 31.12.1992\n"),
            std::string::npos)
      << file;
}

// A code page 437 file appended to stays code page 437, whatever the
// option says.
TEST_F(ReportsToFileTest, AppendingToACodePage437FileKeepsIt) {
  const std::string old = "\r\nVeltrano Analyse V0.69\r\n" + std::string(78, '\xCD') + "\r\n";
  test::WriteFile("VLX.DAT", old);
  // Read the log; the file device and the name as offered; "Ja" to
  // appending; the overview by name; then leave.
  machine.Key(13).Type("A").Type("a").Key(13).Type("J");
  machine.Type("M").Type("M").Type("N").Key(27).Type("J");
  ASSERT_EQ(test::RunProgram(machine, {}).ExitCode, 0);
  EXPECT_EQ(test::ReadFile("VLX.DAT"), old + OverviewByName());
}

}  // namespace
}  // namespace vlx
