// The command line: options, the file parameters, --init, and what the
// program binary answers without a terminal.
#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "base/file_names.h"
#include "base/text_file.h"
#include "domain/config/config_file.h"
#include "domain/config/configuration.h"
#include "domain/config/initial_config.h"
#include "domain/reports/report_catalog.h"
#include "shell/startup.h"
#include "support/test_support.h"
#include "support/text_bytes.h"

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
    EXPECT_EQ(line.Parameters, test::TextsOf(c.Parameters));
    EXPECT_EQ(line.InitFileName, test::TextOf(c.InitFileName));
  }
  const CommandLine options = ParseCommandLine({"--printer=|lp -d office", "--memory", "65536", "X"});
  EXPECT_EQ(options.Terminal.PrinterPath, "|lp -d office");
  EXPECT_EQ(options.Terminal.MemoryBudget, 65536u);
  EXPECT_EQ(options.Parameters, test::TextsOf({"X"}));
}

TEST(CommandLineTest, UsageLogsInTheOrderGiven) {
  const struct {
    const char* Name;
    std::vector<std::string> Arguments;
    CommandAction Action;
    std::vector<std::string> Logs;
    std::vector<std::string> Parameters;
    const char* Error;  // in the message, or empty
  } cases[] = {
      {"none", {}, CommandAction::Run, {}, {}, ""},
      {"one for the screen", {"--log", "VL.USE"}, CommandAction::Run, {"VL.USE"}, {}, ""},
      {"with =", {"--log=1991.USE", "MEINE"}, CommandAction::Run, {"1991.USE"}, {"MEINE"}, ""},
      {"several in order",
       {"--log", "B.USE", "--report", "anrufe", "--log", "A.USE"},
       CommandAction::Report,
       {"B.USE", "A.USE"},
       {},
       ""},
      {"umlaut in code page 437", {"--log", "MÜLL.USE"}, CommandAction::Run, {"M\x9ALL.USE"}, {}, ""},
      {"a name that begins with a dash", {"--log", "-x.use"}, CommandAction::Run, {"-x.use"}, {}, ""},
      {"without value", {"--log"}, CommandAction::Run, {}, {}, "braucht einen Wert"},
      {"empty name", {"--log="}, CommandAction::Run, {}, {}, "Dateinamen"},
      {"not with --init", {"--init", "--log", "VL.USE"}, CommandAction::Run, {}, {}, "--init"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const CommandLine line = ParseCommandLine(c.Arguments);
    if (*c.Error != '\0') {
      EXPECT_NE(line.Error.find(c.Error), std::string::npos) << line.Error;
      continue;
    }
    EXPECT_EQ(line.Error, "");
    EXPECT_EQ(line.Action, c.Action);
    EXPECT_EQ(line.UsageLogs, test::TextsOf(c.Logs));
    EXPECT_EQ(line.Parameters, test::TextsOf(c.Parameters));
  }
  // A name code page 437 cannot hold reaches the system as given.
  const std::string name = "\xE2\x82\xAC.USE";
  EXPECT_EQ(ParseCommandLine({"--log", name}).UsageLogs, std::vector<Text>{NameOfSystemPath(name)});
}

TEST(CommandLineTest, ReportOptions) {
  const CommandLine line = ParseCommandLine({"--report", "uebersicht:kosten", "--report=letzte10", "--format", "json",
                                             "--period", "01.12.1999-31.01.2000", "--zone", "3", "MEINE"});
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
  EXPECT_EQ(line.Parameters, test::TextsOf({"MEINE"}));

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

TEST(CommandLineTest, PeriodForms) {
  struct Case {
    const char* text;
    CalendarDate begin, end;  // zero dates: refused
  };
  const Case cases[] = {
      {"01.01.1999-31.12.2000", {1, 1, 1999}, {31, 12, 2000}},
      {"01.12.1999-31.01.2000", {1, 12, 1999}, {31, 1, 2000}},
      {"1999-12-01..2000-01-31", {1, 12, 1999}, {31, 1, 2000}},
      {"1991-11-05..1991-11-05", {5, 11, 1991}, {5, 11, 1991}},
      {"1991-11", {1, 11, 1991}, {30, 11, 1991}},
      {"2000-02", {1, 2, 2000}, {29, 2, 2000}},
      {"1900-02", {1, 2, 1900}, {28, 2, 1900}},
      {"1991", {1, 1, 1991}, {31, 12, 1991}},
      {"2049", {1, 1, 2049}, {31, 12, 2049}},
      {"1991-13", {}, {}},
      {"1991-00", {}, {}},
      {"1991-1", {}, {}},
      {"91", {}, {}},
      {"199x", {}, {}},
      {"0000", {}, {}},
      {"1991-02-30..1991-03-01", {}, {}},
      {"1991-02-01..1991-3-01", {}, {}},
      {"1991-02-01..", {}, {}},
      {"1991-02-01-1991-03-01", {}, {}},
      {"01.01.91-31.12.91", {}, {}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CalendarDate begin{9, 9, 9};
    CalendarDate end{9, 9, 9};
    std::string error;
    const bool taken = ParsePeriodOption(c.text, begin, end, error);
    EXPECT_EQ(taken, c.begin.Day != 0) << error;
    if (taken) {
      EXPECT_EQ(begin, c.begin) << FormatDateLong(begin);
      EXPECT_EQ(end, c.end) << FormatDateLong(end);
    } else {
      EXPECT_NE(error.find("JJJJ-MM-TT..JJJJ-MM-TT"), std::string::npos) << error;
    }
  }
  std::string error;
  CalendarDate begin, end;
  EXPECT_FALSE(ParsePeriodOption("2000-01-02..2000-01-01", begin, end, error));
  EXPECT_NE(error.find("vor dem Beginn"), std::string::npos) << error;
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

// The usage errors word for word, as the program writes them after "vlx: ":
// the option as written when it is none of the program's (a switch given a
// value included), the option's name when its value is missing, and the
// first usage error ends the parsing.
TEST(CommandLineTest, UsageErrorsWordForWord) {
  const struct {
    std::vector<std::string> Arguments;
    const char* Error;
  } cases[] = {
      {{"-x"}, "unbekannte Option -x"},
      {{"--farbe=rot"}, "unbekannte Option --farbe=rot"},
      {{"--help=1"}, "unbekannte Option --help=1"},
      {{"-h=1"}, "unbekannte Option -h=1"},
      {{"--version=x"}, "unbekannte Option --version=x"},
      {{"--init=A"}, "unbekannte Option --init=A"},
      {{"-help"}, "unbekannte Option -help"},
      {{"--printer"}, "Option --printer braucht einen Wert"},
      {{"--report"}, "Option --report braucht einen Wert"},
      {{"--report", "anrufe", "--format"}, "Option --format braucht einen Wert"},
      {{"--memory"}, "Option --memory braucht einen Wert"},
      {{"--encoding", "latin1"}, "--encoding kennt nur utf-8 und cp437, nicht latin1"},
      {{"--report", "anrufe", "--format=xml"}, "--format kennt text, csv, json und html, nicht xml"},
      {{"--report", "anrufe", "--zone", "x"}, "--zone braucht eine Tarifzone von 0 bis 9, nicht x"},
      {{"--memory", "10Q", "--zone", "1"}, "--memory braucht eine Zahl von Bytes (auch mit K, M oder G), nicht 10Q"},
      {{"--zone", "1", "--memory", "10Q"}, "--memory braucht eine Zahl von Bytes (auch mit K, M oder G), nicht 10Q"},
      {{"--log="}, "--log braucht einen Dateinamen"},
      {{"--format", "csv", "--zone", "1"}, "die Option --format gilt nur mit --report"},
      {{"--period", "1991"}, "die Option --period gilt nur mit --report"},
      {{"--farbe", "--help"}, "unbekannte Option --farbe"},
      {{"--report", "anrufe", "--init"}, "--init und --report schließen einander aus"},
      {{"--init", "--log", "VL.USE"}, "--init und --log schließen einander aus"},
      {{"--init", "A", "B"}, "--init nimmt nur den Namen der Konfigurationsdatei"},
      {{"--report", "anrufe", "A", "B", "C"}, "zu viele Dateinamen: höchstens Konfigurationsdatei und Feiertagsdatei"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Arguments.front());
    const CommandLine line = ParseCommandLine(c.Arguments);
    EXPECT_EQ(line.Error, c.Error);
  }
}

// A value is the next argument whatever it looks like; a switch ends the
// parsing (help, version) or is kept, --classic also with a value after
// "=", which it has always let pass.
TEST(CommandLineTest, ValuesAndSwitches) {
  const CommandLine printer = ParseCommandLine({"--printer", "--help", "--memory=2K"});
  EXPECT_EQ(printer.Error, "");
  EXPECT_EQ(printer.Action, CommandAction::Run);
  EXPECT_EQ(printer.Terminal.PrinterPath, "--help");
  EXPECT_EQ(printer.Terminal.MemoryBudget, 2048u);

  const CommandLine classic = ParseCommandLine({"--classic=nein", "A"});
  EXPECT_EQ(classic.Error, "");
  EXPECT_TRUE(classic.Classic);
  EXPECT_EQ(classic.Parameters, test::TextsOf({"A"}));

  // What follows help or version is not looked at, wrong or not.
  const CommandLine help = ParseCommandLine({"--classic", "-h", "--farbe", "--zone"});
  EXPECT_EQ(help.Error, "");
  EXPECT_EQ(help.Action, CommandAction::Help);
  EXPECT_TRUE(help.Classic);
  const CommandLine version = ParseCommandLine({"--version", "--zone=99"});
  EXPECT_EQ(version.Error, "");
  EXPECT_EQ(version.Action, CommandAction::Version);
}

// Every option the usage text lists is one the parser knows, and the
// option list names each option the parser knows.
TEST(CommandLineTest, UsageTextListsTheOptionsTheParserKnows) {
  const std::string usage = UsageText();
  const size_t listStart = usage.find("\nOptionen:\n");
  ASSERT_NE(listStart, std::string::npos);
  std::vector<std::string> listed;
  for (size_t at = usage.find('\n', listStart + 1); at != std::string::npos; at = usage.find('\n', at + 1)) {
    // "  --printer PFAD ...", "  -h, --help ...": the long name.
    const size_t dashes = usage.find("--", at);
    if (usage.compare(at + 1, 3, "  -") != 0 || dashes == std::string::npos) continue;
    const size_t end = usage.find_first_of(" \n", dashes);
    listed.push_back(usage.substr(dashes, end - dashes));
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"--printer", "--encoding", "--log", "--memory", "--classic", "--report",
                                              "--format", "--period", "--zone", "--init", "--help", "--version"}));
  for (const std::string& option : listed) {
    SCOPED_TRACE(option);
    const CommandLine line = ParseCommandLine({option, "uebersicht"});
    EXPECT_EQ(line.Error.find("unbekannte Option"), std::string::npos) << line.Error;
  }
  for (const char* shortName : {"-h", "-V"}) {
    EXPECT_EQ(ParseCommandLine({shortName}).Error, "") << shortName;
    EXPECT_NE(usage.find(std::string("  ") + shortName + ", --"), std::string::npos) << shortName;
  }
}

// The names of a list of the usage text: "a, b, c" up to its end.
std::vector<std::string> ListedNames(const std::string& text, const std::string& start, const std::string& end) {
  const size_t from = text.find(start);
  const size_t to = text.find(end, from);
  std::vector<std::string> names;
  if (from == std::string::npos || to == std::string::npos) return names;
  const std::string list = text.substr(from + start.size(), to - from - start.size());
  for (size_t at = 0; at <= list.size();) {
    const size_t comma = std::min(list.find(", ", at), list.size());
    names.push_back(list.substr(at, comma - at));
    at = comma + 2;
  }
  return names;
}

// --report's lines of the usage text name every report of the catalogue
// and every sort order, each report's in its own order, in lines that fit
// the text's width; --report takes each report with each of its orders.
TEST(CommandLineTest, ReportOptionFollowsTheCatalogue) {
  const std::string usage = UsageText();
  const size_t start = usage.find("  --report NAME[:SORTIERUNG]\n");
  ASSERT_NE(start, std::string::npos);
  const size_t end = usage.find("\n  --", start + 1);
  // The description in its lines, at its column, joined again.
  std::string described;
  for (size_t line = usage.find('\n', start) + 1; line <= end; line = usage.find('\n', line) + 1) {
    const std::string text = usage.substr(line, usage.find('\n', line) - line);
    EXPECT_EQ(text.substr(0, 23), std::string(23, ' ')) << text;
    EXPECT_NE(text[23], ' ') << text;
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_LE(characters, 80) << text;
    described += (described.empty() ? "" : " ") + text.substr(23);
  }
  EXPECT_TRUE(described.starts_with("gibt einen Bericht auf die Standardausgabe, ohne Terminal")) << described;
  EXPECT_TRUE(described.ends_with(", soweit der Bericht sie anbietet; mehrmals für mehrere Berichte")) << described;

  std::vector<std::string> reportNames;
  for (const ReportEntry& report : ReportCatalog()) reportNames.emplace_back(report.CommandName);
  EXPECT_EQ(ListedNames(described, "NAME: ", "; SORTIERUNG"), reportNames);
  const std::vector<std::string> sortNames = ListedNames(described, "SORTIERUNG: ", ", soweit");
  for (const ReportEntry& report : ReportCatalog()) {
    SCOPED_TRACE(std::string(report.CommandName));
    size_t previous = 0;
    for (size_t place = 0; place < report.Sorts.size(); ++place) {
      const std::string sort(report.Sorts[place].CommandName);
      SCOPED_TRACE(sort);
      const auto listed = std::find(sortNames.begin(), sortNames.end(), sort);
      ASSERT_NE(listed, sortNames.end());
      EXPECT_EQ(std::count(sortNames.begin(), sortNames.end(), sort), 1);
      const size_t at = static_cast<size_t>(listed - sortNames.begin());
      if (place > 0) {
        EXPECT_GT(at, previous);
      }
      previous = at;

      std::string error;
      const std::optional<ReportRequest> request =
          ParseReportRequest(std::string(report.CommandName) + ":" + sort, error);
      ASSERT_TRUE(request.has_value()) << error;
      EXPECT_EQ(request->Kind, report.Kind);
      EXPECT_EQ(request->SortPlace, place);
    }
  }
  // Nothing listed that no report offers.
  for (const std::string& sort : sortNames) {
    const auto offered = [&](const ReportEntry& report) {
      return std::any_of(report.Sorts.begin(), report.Sorts.end(),
                         [&](const SortChoice& choice) { return choice.CommandName == sort; });
    };
    EXPECT_TRUE(std::any_of(ReportCatalog().begin(), ReportCatalog().end(), offered)) << sort;
  }
}

// A file name of the command line keeps the bytes given, whatever code
// page 437 can hold: the system gets them, the screen shows the name in
// code page 437, a message on stderr gives the bytes back; and the names
// made from it (the backup of the configuration) lie beside it.
TEST(CommandLineTest, FileNamesKeepTheBytesGiven) {
  const struct {
    std::string Given;
    std::string Shown;  // code page 437
  } cases[] = {
      {"VLX.CFG", "VLX.CFG"},
      {"M\xc3\xbcll.CFG", "M\x81ll.CFG"},
      {"eu\u20acro.CFG", "eu?ro.CFG"},
      {"caf\xe9.CFG", "caf?.CFG"},
      // A Greek beta: the screen shows it as the sharp s of the PC font,
      // the system gets the beta.
      {"\xce\xb2"
       "eta.CFG",
       "\xe1"
       "eta.CFG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Shown);
    const CommandLine line = ParseCommandLine({"--", c.Given});
    ASSERT_EQ(line.Parameters.size(), 1u);
    const Text& name = line.Parameters[0];
    EXPECT_EQ(ResolveFileName(name), c.Given);
    EXPECT_EQ(ShownFileName(name), test::TextOf(c.Shown));
    EXPECT_EQ(MessageFileName(name), c.Given);
  }

  test::TempFolder folder;
  ASSERT_EQ(::mkdir("eu\u20acro", 0755), 0);
  test::WriteFile("eu\u20acro/VLX.CFG", "W=CHF\r\n");
  ConfigFileNames names;
  Text holidays;
  ApplyCommandLine(ParseCommandLine({"eu\u20acro/"}).Parameters, names, holidays);
  Configuration config;
  ColourScheme colours;
  ReadConfiguration(config, colours, false, names);
  EXPECT_EQ(config.CurrencySymbol, "CHF"_cp);
  config.CurrencySymbol = "EUR"_cp;
  ASSERT_EQ(SaveConfiguration(config, colours, false, names), FileStatus::Done);
  EXPECT_EQ(test::FolderContents("eu\u20acro"), (std::vector<std::string>{"VLX.BAK", "VLX.CFG"}));
  EXPECT_EQ(test::ReadFile("eu\u20acro/VLX.CFG").rfind("W=EUR\r\nD=VL.USE\r\n", 0), 0u);
  EXPECT_EQ(test::ReadFile("eu\u20acro/VLX.BAK"), "W=CHF\r\n");
}

class InitialConfigurationTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
};

// The written file reads back as every default, for either display, and
// each setting line follows its own comment.
TEST_F(InitialConfigurationTest, HoldsEveryKeyAtItsDefaultWithAComment) {
  ASSERT_EQ(WriteInitialConfiguration("NEU.CFG"_cp), FileStatus::Done);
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
    read.CurrencySymbol = "XX"_cp;
    read.PeriodBegin = CalendarDate{2, 2, 1902};
    read.NightInterval.fill(1);
    read.DayTariff1End.fill(1);
    readColours = DefaultColourScheme(!monochrome);
    ReadConfiguration(read, readColours, monochrome, ConfigFileNames{"NEU.CFG"_cp, "NEU.BAK"_cp});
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
  EXPECT_EQ(WriteInitialConfiguration("VLX.CFG"_cp), FileStatus::Exists);
  EXPECT_EQ(WriteInitialConfiguration("LINK.CFG"_cp), FileStatus::Exists);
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

// The program binary with its standard output and error in files of their
// own; `redirect` replaces the output's file (">/dev/full", ">&-").
struct SeparateOutcome {
  int Status = -1;
  std::string Out;
  std::string Err;
};

SeparateOutcome RunBinaryApart(const std::string& arguments, const std::string& redirect = ">binary.out") {
  test::WriteFile("binary.out", "");
  const std::string command = std::string(VLX_BINARY) + " " + arguments + " </dev/null " + redirect + " 2>binary.err";
  const int status = std::system(command.c_str());
  SeparateOutcome outcome;
  outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.Out = test::ReadFile("binary.out");
  outcome.Err = test::ReadFile("binary.err");
  std::remove("binary.out");
  std::remove("binary.err");
  return outcome;
}

size_t LineCount(const std::string& text) {
  size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

class ProgramBinaryTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
};

// File names of the command line reach the system as the bytes given:
// a character code page 437 has not, bytes that are no UTF-8, umlauts.
// Messages give the bytes back as they came.
TEST_F(ProgramBinaryTest, CommandLineNamesAreTheBytesGiven) {
  test::WriteFile("VL.USE", "");
  for (const std::string& folder : std::vector<std::string>{"eu\u20acro", "caf\xe9", "M\xc3\xbcll"}) {
    SCOPED_TRACE(folder);
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    test::WriteFile(folder + "/VLX.CFG", "D=VL.USE\r\nW=CHF\r\n");
    const SeparateOutcome report = RunBinaryApart("--report uebersicht '" + folder + "/VLX.CFG'");
    EXPECT_EQ(report.Status, 0) << report.Err;
    EXPECT_NE(report.Out.find("KOSTEN IN CHF"), std::string::npos) << report.Out;  // the configuration read

    const SeparateOutcome init = RunBinaryApart("--init '" + folder + "/NEU'");
    EXPECT_EQ(init.Status, 0) << init.Err;
    EXPECT_EQ(init.Out, "vlx: Konfiguration " + folder + "/NEU.CFG geschrieben.\n");
    EXPECT_EQ(test::FolderContents(folder), (std::vector<std::string>{"NEU.CFG", "VLX.CFG"}));
  }
}

// A name of the command line is never cut: --init writes the file named,
// however long the name, or says why not.
TEST_F(ProgramBinaryTest, LongNamesAreTakenWhole) {
  const std::string folder = "ein-ordner-mit-langem-namen";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  for (const std::string& name : std::vector<std::string>{folder + "/KONFIGS", folder + "/" + std::string(200, 'k')}) {
    SCOPED_TRACE(name.size());
    const SeparateOutcome init = RunBinaryApart("--init " + name);
    EXPECT_EQ(init.Status, 0) << init.Err;
    EXPECT_EQ(init.Out, "vlx: Konfiguration " + name + ".CFG geschrieben.\n");
    EXPECT_TRUE(test::PathExists(name + ".CFG"));
  }
  EXPECT_EQ(test::FolderContents(folder).size(), 2u);
  EXPECT_EQ(test::FolderContents(), (std::vector<std::string>{folder}));
}

// Output that cannot be written (a full device, a closed descriptor) ends
// with status 1 and one line on stderr that says what was lost.
TEST_F(ProgramBinaryTest, FailedOutputIsAFailure) {
  const struct {
    const char* Arguments;
    const char* Redirect;
    const char* Lost;
  } cases[] = {
      {"--help", ">/dev/full", "die Hilfe"},
      {"-V", ">/dev/full", "die Version"},
      {"--help", ">&-", "die Hilfe"},
      {"--version", ">&-", "die Version"},
      {"--init NEU", ">/dev/full", "Konfiguration NEU.CFG geschrieben"},
      {"--init ZWEI", ">&-", "Konfiguration ZWEI.CFG geschrieben"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Arguments) + " " + c.Redirect);
    const SeparateOutcome run = RunBinaryApart(c.Arguments, c.Redirect);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(LineCount(run.Err), 1u) << run.Err;
    EXPECT_NE(run.Err.find(c.Lost), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("Standardausgabe"), std::string::npos) << run.Err;
  }
  // The configuration itself was written whole all the same.
  EXPECT_EQ(test::ReadFile("NEU.CFG"), test::ReadFile("ZWEI.CFG"));
  EXPECT_NE(test::ReadFile("NEU.CFG").find("D=VL.USE\r\n"), std::string::npos);
}

// What is there under the name of the configuration but is no file (a
// pipe, a folder, a device behind a link) is called that, without the
// advice to make one with --init; and --init neither writes through it
// nor makes a file beside it.
TEST_F(ProgramBinaryTest, AConfigurationThatIsNoFileIsCalledThat) {
  ASSERT_EQ(::mkfifo("rohr.CFG", 0600), 0);
  ASSERT_EQ(::mkfifo("kanal", 0600), 0);
  ASSERT_EQ(::mkdir("ordner.CFG", 0755), 0);
  ASSERT_EQ(::mkdir("mappe", 0755), 0);
  ASSERT_EQ(::symlink("/dev/null", "leer.CFG"), 0);
  ASSERT_EQ(::symlink("/dev/full", "voll"), 0);
  const std::vector<std::string> before = test::FolderContents();
  for (const std::string& name :
       std::vector<std::string>{"rohr.CFG", "kanal", "ordner.CFG", "mappe", "leer.CFG", "voll"}) {
    SCOPED_TRACE(name);
    const SeparateOutcome report = RunBinaryApart("--report uebersicht " + name);
    EXPECT_EQ(report.Status, 1);
    EXPECT_EQ(report.Err, "vlx: Konfigurationsdatei " + name + " ist keine normale Datei\n");
    EXPECT_EQ(report.Out, "");

    const SeparateOutcome init = RunBinaryApart("--init " + name);
    EXPECT_EQ(init.Status, 1);
    EXPECT_EQ(LineCount(init.Err), 1u) << init.Err;
    EXPECT_NE(init.Err.find(name + ": Fehler: Die Konfigurationsdatei ist keine normale Datei"), std::string::npos)
        << init.Err;
    EXPECT_EQ(init.Out, "");
    EXPECT_EQ(test::FolderContents(), before);
  }
  // A holiday file named on the command line that is no file is called
  // that as well.
  ASSERT_EQ(RunBinaryApart("--init VLX").Status, 0);
  const SeparateOutcome holidays = RunBinaryApart("--report uebersicht VLX.CFG ordner.CFG");
  EXPECT_EQ(holidays.Status, 1);
  EXPECT_EQ(holidays.Err, "vlx: Feiertagsdatei ordner.CFG ist keine normale Datei\n");
}

}  // namespace
}  // namespace vlx
