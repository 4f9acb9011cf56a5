// The command line: options, the file parameters, --init, and what the
// program binary answers without a terminal.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "config/config_file.h"
#include "config/configuration.h"
#include "config/initial_config.h"
#include "shell/command_line.h"
#include "support/test_support.h"

namespace vlx {
namespace {

struct ParseCase {
  const char* Name;
  std::vector<std::string> Arguments;
  CommandAction Action;
  std::vector<std::string> Parameters;
  std::string InitFileName;
  bool Error;
};

TEST(CommandLineTest, TakesTheArgumentsApart) {
  const std::vector<ParseCase> cases = {
      {"nothing", {}, CommandAction::Run, {}, "", false},
      {"short help", {"-h"}, CommandAction::Help, {}, "", false},
      {"help after a name", {"MEINE", "--help"}, CommandAction::Help, {"MEINE"}, "", false},
      {"short version", {"-V"}, CommandAction::Version, {}, "", false},
      {"two files", {"MEINE", "FEIER"}, CommandAction::Run, {"MEINE", "FEIER"}, "", false},
      {"umlaut name in code page 437", {"MÜLL"}, CommandAction::Run, {"M\x9ALL"}, "", false},
      {"a lone dash is a name", {"-"}, CommandAction::Run, {"-"}, "", false},
      {"after -- a dash name", {"--", "-x"}, CommandAction::Run, {"-x"}, "", false},
      {"init default", {"--init"}, CommandAction::Init, {}, "VLX.CFG", false},
      {"init completes the name", {"--init", "meine"}, CommandAction::Init, {"meine"}, "meine.CFG", false},
      {"init in a folder", {"--init", "cfg/"}, CommandAction::Init, {"cfg/"}, "cfg/VLX.CFG", false},
      {"init with two names", {"--init", "A", "B"}, CommandAction::Run, {"A", "B"}, "", true},
      {"unknown short option", {"-x"}, CommandAction::Run, {}, "", true},
      {"unknown long option", {"--farbe"}, CommandAction::Run, {}, "", true},
      {"printer without value", {"--printer"}, CommandAction::Run, {}, "", true},
      {"memory no number", {"--memory", "viel"}, CommandAction::Run, {}, "", true},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const CommandLine line = ParseCommandLine(c.Arguments);
    EXPECT_EQ(!line.Error.empty(), c.Error) << line.Error;
    if (c.Error) continue;
    EXPECT_EQ(line.Action, c.Action);
    EXPECT_EQ(line.Parameters, c.Parameters);
    EXPECT_EQ(line.InitFileName, c.InitFileName);
  }
  const CommandLine options = ParseCommandLine({"--printer=|lp -d office", "--memory", "65536", "X"});
  EXPECT_EQ(options.Terminal.PrinterPath, "|lp -d office");
  EXPECT_EQ(options.Terminal.MemoryBudget, 65536u);
  EXPECT_EQ(options.Parameters, std::vector<std::string>{"X"});
}

TEST(CommandLineTest, ReportOptions) {
  const CommandLine line = ParseCommandLine({"--report", "uebersicht:kosten", "--report=letzte10", "--format",
                                             "json", "--period", "01.12.1999-31.01.2000", "--zone", "3", "MEINE"});
  ASSERT_EQ(line.Error, "");
  EXPECT_EQ(line.Action, CommandAction::Report);
  ASSERT_EQ(line.Reports.Reports.size(), 2u);
  EXPECT_EQ(line.Reports.Reports[0].Kind, ReportKind::Overview);
  EXPECT_EQ(line.Reports.Reports[0].SortPlace, 4u);  // unsortiert, name, anrufe, zeit, kosten
  EXPECT_EQ(line.Reports.Reports[1].Kind, ReportKind::LastCalls);
  EXPECT_EQ(line.Reports.Format, ReportFormat::Json);
  EXPECT_EQ(line.Reports.PeriodBegin->Year, 1999);
  EXPECT_EQ(line.Reports.PeriodEnd->Year, 2000);
  EXPECT_EQ(line.Reports.Zone, 3);
  EXPECT_EQ(line.Parameters, std::vector<std::string>{"MEINE"});

  const struct {
    std::vector<std::string> Arguments;
    const char* Mention;  // in the message
  } errors[] = {
      {{"--report", "alles"}, "uebersicht, anrufe, letzte10"},
      {{"--report", "anrufe:name"}, "unsortiert, zeit oder kosten"},
      {{"--report", "letzte10:zeit"}, "nur unsortiert"},
      {{"--report", "anrufe", "--format", "xml"}, "nicht xml"},
      {{"--report", "anrufe", "--zone", "10"}, "0 bis 9"},
      {{"--report", "anrufe", "--period", "31.12.1992-01.01.1992"}, "vor dem Beginn"},
      {{"--report", "anrufe", "--period", "31.02.1992-01.03.1992"}, "TT.MM.JJJJ"},
      {{"--report", "anrufe", "--format", "json", "--encoding", "cp437"}, "UTF-8"},
      {{"--report", "anrufe", "--init"}, "--init"},
      {{"--report", "anrufe", "A", "B", "C"}, "zu viele"},
      {{"--zone", "1"}, "nur mit --report"},
  };
  for (const auto& c : errors) {
    SCOPED_TRACE(c.Mention);
    const CommandLine wrong = ParseCommandLine(c.Arguments);
    EXPECT_NE(wrong.Error.find(c.Mention), std::string::npos) << wrong.Error;
  }
}

TEST(CommandLineTest, EncodingOfReportFiles) {
  struct Case {
    std::vector<std::string> Arguments;
    TextEncoding Encoding;
    bool Error;
  };
  const Case cases[] = {
      {{}, TextEncoding::Utf8, false},
      {{"--encoding", "cp437"}, TextEncoding::Cp437, false},
      {{"--encoding=CP437"}, TextEncoding::Cp437, false},
      {{"--encoding", "cp437", "--encoding", "utf-8"}, TextEncoding::Utf8, false},
      {{"--encoding=UTF8", "X"}, TextEncoding::Utf8, false},
      {{"--encoding", "latin1"}, TextEncoding::Utf8, true},
      {{"--encoding="}, TextEncoding::Utf8, true},
      {{"--encoding"}, TextEncoding::Utf8, true},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.Arguments);
    const std::string shown = c.Arguments.empty() ? "" : c.Arguments.back();
    EXPECT_EQ(!line.Error.empty(), c.Error) << shown << ": " << line.Error;
    if (!c.Error) {
      EXPECT_EQ(line.ReportEncoding, c.Encoding) << shown;
    }
  }
}

class InitialConfigurationTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
};

// The written file reads back as every default, for either display, and
// each setting line follows its own comment.
TEST_F(InitialConfigurationTest, HoldsEveryKeyAtItsDefaultWithAComment) {
  ASSERT_EQ(WriteInitialConfiguration("NEU.CFG"), FileStatus::Done);
  const std::string bytes = test::ReadFile("NEU.CFG");
  size_t lines = 0;
  for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1), ++lines) {
    ASSERT_GT(at, 0u);
    ASSERT_EQ(bytes[at - 1], '\r') << "line " << lines + 1 << " without CR LF";
  }
  EXPECT_EQ(lines, 3 + 2 * kConfigKeyCount);
  EXPECT_NE(bytes.find("; Kosten einer Geb\x81hreneinheit\r\nE= 0.23\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("D=VL.USE\r\n"), std::string::npos);

  for (const bool monochrome : {false, true}) {
    SCOPED_TRACE(monochrome ? "monochrome" : "colour");
    Configuration read;
    ColourScheme readColours;
    // Start from values that differ from every default.
    read.UnitCost = 9;
    read.CurrencySymbol = "XX";
    read.PeriodBegin = CalendarDate{2, 2, 1902};
    read.NightInterval.fill(1);
    read.DayTariff1End.fill(1);
    readColours = DefaultColourScheme(!monochrome);
    ReadConfiguration(read, readColours, monochrome, ConfigFileNames{"NEU.CFG", "NEU.BAK"});
    Configuration expected;
    ColourScheme expectedColours;
    SetDefaultConfiguration(expected, expectedColours, monochrome);
    for (int key = 1; key <= static_cast<int>(kConfigKeyCount); ++key) {
      if (IsUnusedColourKey(key, monochrome)) continue;
      EXPECT_EQ(ConfigValueText(key, read, readColours), ConfigValueText(key, expected, expectedColours))
          << ConfigKeyTable[static_cast<size_t>(key - 1)];
    }
  }
}

TEST_F(InitialConfigurationTest, NeverWritesOverAnythingThatExists) {
  test::WriteFile("VLX.CFG", "E=0.5\r\n");
  ASSERT_EQ(::symlink("WOANDERS.CFG", "LINK.CFG"), 0);
  EXPECT_EQ(WriteInitialConfiguration("VLX.CFG"), FileStatus::Exists);
  EXPECT_EQ(WriteInitialConfiguration("LINK.CFG"), FileStatus::Exists);
  EXPECT_EQ(test::ReadFile("VLX.CFG"), "E=0.5\r\n");
  EXPECT_FALSE(test::PathExists("WOANDERS.CFG"));
  // Nothing of the program's own is left behind.
  EXPECT_EQ(test::FolderContents(), (std::vector<std::string>{"LINK.CFG", "VLX.CFG"}));
}

// Runs the program binary with stdin and stdout not a terminal; the exit
// status and what it wrote to stdout and stderr.
struct BinaryOutcome {
  int Status = -1;
  std::string Out;
};

BinaryOutcome RunBinary(const std::string& arguments) {
  const std::string command = std::string(VLX_BINARY) + " " + arguments + " </dev/null 2>&1";
  BinaryOutcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.Out.append(buffer, n);
  const int status = ::pclose(pipe);
  outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

TEST_F(InitialConfigurationTest, TheProgramAnswersWithoutATerminal) {
  const BinaryOutcome help = RunBinary("-h");
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("--init"), std::string::npos);
  const BinaryOutcome version = RunBinary("-V");
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out.rfind("Veltrano Analyse ", 0), 0u) << version.Out;
  const BinaryOutcome usage = RunBinary("-q");
  EXPECT_EQ(usage.Status, 2);
  EXPECT_NE(usage.Out.find("unbekannte Option -q"), std::string::npos);
  const BinaryOutcome encoding = RunBinary("--encoding latin1");
  EXPECT_EQ(encoding.Status, 2);
  EXPECT_NE(encoding.Out.find("--encoding"), std::string::npos) << encoding.Out;

  const BinaryOutcome init = RunBinary("--init meine");
  EXPECT_EQ(init.Status, 0) << init.Out;
  EXPECT_TRUE(test::PathExists("meine.CFG"));
  const std::string written = test::ReadFile("meine.CFG");
  const BinaryOutcome again = RunBinary("--init meine");
  EXPECT_EQ(again.Status, 1);
  EXPECT_NE(again.Out.find("gibt es schon"), std::string::npos) << again.Out;
  EXPECT_EQ(test::ReadFile("meine.CFG"), written);
}

}  // namespace
}  // namespace vlx
