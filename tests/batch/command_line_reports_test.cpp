// The reports of the command line: the same bytes as the interactive output
// file, CSV and JSON that real parsers read back with the totals of the
// text form, and every exit status of the real program.
#include "cli/command_line_reports.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/text.h"
#include "base/text_encoding.h"
#include "cli/command_line.h"
#include "domain/reports/report_format.h"
#include "support/fixture_logs.h"
#include "support/test_support.h"
#include "support/text_bytes.h"

namespace vlx {
namespace {

using test::ConnectLine;
using test::LogLine;
using test::OddNamesLog;

// Two runners drive the reports: Reports parses the arguments and runs them in this process with
// string streams, while Program starts the built binary through the shell. Both hand back a
// RunResult and work on files named relative to the current folder, so a test writes its
// configuration, holiday file and log before it calls either. Expected figures come partly from
// literals and partly from a second run in another output form, which TotalFields, Seconds and
// Cents turn into comparable values. The parameterized tests take their setup from GetParam, and
// the table-driven loops carry it in local Case structs.
const char* const kConfig = "SD=01.01.91\r\nED=31.12.92\r\nE=0.23\r\n";

// Reports puts the return value of the report runner into Status, Program the exit status of the
// process. The initial -1 is none of the statuses 0 to 4 that the tests expect.
struct RunResult {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// The command-line reports in this process.
RunResult Reports(const std::vector<std::string>& arguments) {
  const CommandLine line = ParseCommandLine(arguments);
  // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
  // function that returns RunResult. A wrong parse is therefore recorded as a failure and the run
  // goes on.
  EXPECT_EQ(line.Error, "");
  EXPECT_EQ(line.Action, CommandAction::Report);
  std::ostringstream out;
  std::ostringstream err;
  RunResult run;
  run.Status = RunCommandLineReports(line, out, err);
  run.Out = out.str();
  run.Err = err.str();
  return run;
}

// The real program in the current folder, its input from /dev/null and its
// output into files: no terminal anywhere.
RunResult Program(const std::string& arguments, const std::string& output = "batch.out") {
  // When the output is sent elsewhere, as to /dev/full, the shell does not create batch.out. The
  // empty file written here is then what is read back below, not the output of an earlier run.
  test::WriteFile("batch.out", "");
  // The arguments go to the shell unquoted, so it splits them at blanks. They must hold no
  // character with a meaning to the shell.
  const std::string command = std::string(VLX_BINARY) + " " + arguments + " </dev/null >" + output + " 2>batch.err";
  const int status = std::system(command.c_str());
  RunResult run;
  // The value from system is a wait status and has to be unpacked: on Linux an exit status of 3
  // arrives as 768. If the shell did not end by an exit, the result is -1.
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Out = test::ReadFile("batch.out");
  run.Err = test::ReadFile("batch.err");
  return run;
}

// Every report with a sort order each, as the menus run them and as the
// command line names them.
const char* const kEveryReportKeys[] = {"MAK", "ML", "MMZ", "MUN", "MDK", "UG", "DN", "MS"};
// The order must match the key strings above, since both outputs are compared as a whole: the
// first pair, "MAK" and anrufe:kosten, up to the eighth, "MS" and statistik. A report added to one
// list needs its partner at the same place in the other.
const std::vector<std::string> kEveryReport = {"--report", "anrufe:kosten",           "--report", "letzte10",
                                               "--report", "uebersicht:zeit",         "--report", "upload-mailbox:name",
                                               "--report", "download-mailbox:kosten", "--report", "uploads:groesse",
                                               "--report", "downloads:name",          "--report", "statistik"};

// The folder is a member, so it exists before the test body starts and goes after the body has
// ended. GoogleTest builds a new fixture object for each test, which keeps the files of one test
// from the next.
class CommandLineReportsTest : public ::testing::Test {
 protected:
  // Writes the three input files under the names the program looks for when the arguments name
  // none. A second call in the same folder replaces them, which the loop over the year windows
  // relies on.
  void WriteSetup(const std::string& log, const std::string& config = kConfig) {
    test::WriteFile("VLX.CFG", config);
    test::WriteFile("VLXFEIER.CFG", "01.01.1992 ; Neujahr\r\n");
    test::WriteFile("VL.USE", log);
  }
  test::TempFolder folder;
};

// Log is a function and not a finished string, so the log is built when the test runs and not
// while the static test tables are set up. Name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct SameBytesCase {
  const char* Name;
  std::string (*Log)();
  TextEncoding Encoding;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one that CommandLineReportsTest already has.
class SameBytesTest : public CommandLineReportsTest, public ::testing::WithParamInterface<SameBytesCase> {};

// The text form is what the file device writes for the same reports: the
// interactive run writes every report into VLX.DAT, the command line gives
// the same bytes on standard output.
TEST_P(SameBytesTest, TextEqualsTheInteractiveOutputFile) {
  WriteSetup(GetParam().Log());
  // The keys are queued before the program starts and are consumed in this order, so the script
  // has to follow the menus step by step: first the output device, then the reports, then the way
  // out.
  ScriptedPlatform machine;
  // Read the log; "Ausgabegerät", "  Datei", the name as offered (VLX.DAT).
  machine.Key(13).Type("A").Type("a").Key(13);
  for (const char* keys : kEveryReportKeys) {
    // One character is typed at a time: "MAK" becomes the three keys M, A and K.
    for (const char* key = keys; *key != '\0'; ++key) machine.Type(std::string(1, *key));
  }
  // Key 27 is Escape; the "J" answers the question that follows it.
  machine.Key(27).Type("J");
  ASSERT_EQ(test::RunProgram(machine, {}, GetParam().Encoding).ExitCode, 0);
  const std::string file = test::ReadFile("VLX.DAT");
  // Guards the comparison at the end: without it, an output file that is missing its reports could
  // match a command line that prints nothing useful either.
  ASSERT_NE(file.find("GESAMTSUMME"), std::string::npos);

  std::vector<std::string> arguments = kEveryReport;
  // Nothing is added for UTF-8, so those two cases also check that UTF-8 is what the command line
  // writes when no encoding is named.
  if (GetParam().Encoding == TextEncoding::Cp437) {
    arguments.insert(arguments.end(), {"--encoding", "cp437"});
  }
  const RunResult run = Reports(arguments);
  EXPECT_EQ(run.Status, kReportsDone) << run.Err;
  EXPECT_EQ(run.Err, "");
  // Compared byte for byte, with no adjustment of line ends, blanks or form feeds.
  EXPECT_EQ(run.Out, file);
}

// Two logs in two encodings give four cases. The odd names hold an umlaut, whose bytes differ
// between code page 437 and UTF-8.
INSTANTIATE_TEST_SUITE_P(Logs, SameBytesTest,
                         ::testing::Values(SameBytesCase{"EndToEndCp437", test::EndToEndLog, TextEncoding::Cp437},
                                           SameBytesCase{"EndToEndUtf8", test::EndToEndLog, TextEncoding::Utf8},
                                           SameBytesCase{"OddNamesCp437", OddNamesLog, TextEncoding::Cp437},
                                           SameBytesCase{"OddNamesUtf8", OddNamesLog, TextEncoding::Utf8}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The figures of the text form's last line (the total): the fields the
// line holds from the column on, blank-separated.
std::vector<std::string> TotalFields(const std::string& text, const std::string& label) {
  std::istringstream lines(text);
  std::string line;
  std::string total;
  while (std::getline(lines, line)) {
    // The loop does not stop at a match, so the last line that holds the label wins. Subtotals
    // further up that carry the same label are passed over.
    if (line.find(label) != std::string::npos) total = line;
  }
  // Reading starts behind the label, so a longer word that ends in it works too: with the label
  // "SUMME", a line "GESAMTSUMME 3 18:00 5.52" gives the fields "3", "18:00" and "5.52".
  std::istringstream words(total.substr(total.find(label) + label.size()));
  std::vector<std::string> fields;
  for (std::string word; words >> word;) fields.push_back(word);
  return fields;
}

// Seconds of a duration as the text form writes it ("1:02:03", "40").
int64_t Seconds(const std::string& text) {
  int64_t seconds = 0;
  std::istringstream parts(text);
  // Every further part multiplies what came before by 60, so the number of parts does not matter:
  // "1:02:03" goes 1, then 62, then 3723, and "40" stays 40.
  for (std::string part; std::getline(parts, part, ':');) seconds = seconds * 60 + std::stoll(part);
  return seconds;
}

// Python's csv module reads the file; it prints each column's name, the sum
// of the numbers in it (or the values joined with "|"), one per line.
std::map<std::string, std::string> ReadBackWithPythonCsv(const std::string& path) {
  // DictReader takes the first row as the column names, and newline='' leaves the line ends to the
  // csv module. Decimal adds amounts without binary rounding, so a sum can be compared as text. A
  // single value that is no number turns the whole column into a joined one. A file without data
  // rows makes rows[0] raise, which shows as a non-zero exit status.
  const std::string script =
      "import csv,decimal,sys\n"
      "rows=list(csv.DictReader(open(sys.argv[1],newline='',encoding='utf-8')))\n"
      "for k in rows[0]:\n"
      "  v=[r[k] for r in rows]\n"
      "  try: print(k+'='+str(sum(decimal.Decimal(x) for x in v)))\n"
      "  except decimal.InvalidOperation: print(k+'='+'|'.join(v))\n";
  test::WriteFile("read_back.py", script);
  FILE* pipe = popen(("python3 read_back.py " + path).c_str(), "r");
  std::map<std::string, std::string> columns;
  // An empty map tells the caller that nothing was read; a later at() on it throws and so fails
  // the test.
  if (pipe == nullptr) return columns;
  char buffer[4096];
  std::string output;
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  // The pipe has been read to its end before pclose waits for the interpreter, so the child cannot
  // block on a full pipe. A Python exception ends in a status other than 0.
  EXPECT_EQ(pclose(pipe), 0) << output;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // Only the first "=" separates name and value. Values may hold more of them: "datei='=1+1.ZIP"
    // must give the column datei and the value '=1+1.ZIP.
    const size_t eq = line.find('=');
    if (eq != std::string::npos) columns[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return columns;
}

TEST_F(CommandLineReportsTest, CsvReadBackByARealParserHoldsTheNamesAndTheTotalsOfTheText) {
  WriteSetup(OddNamesLog());
  const RunResult csv = Reports({"--report", "uebersicht:name", "--format", "csv"});
  ASSERT_EQ(csv.Status, kReportsDone) << csv.Err;
  EXPECT_TRUE(csv.Out.starts_with("mailbox,anrufe,online_sekunden,einheiten,kosten\r\n")) << csv.Out;
  test::WriteFile("overview.csv", csv.Out);
  const std::map<std::string, std::string> columns = ReadBackWithPythonCsv("overview.csv");
  // The quotes that CSV doubles inside a quoted field are single again here, and the comma in the
  // name has not split the field. The order of the two names is the order by name.
  EXPECT_EQ(columns.at("mailbox"), "<Ärger> & Co|Müller, \"Die\" Box");

  const std::vector<std::string> total = TotalFields(Reports({"--report", "uebersicht:name"}).Out, "SUMME");
  // The text total has three figures: calls, duration and cost. The units stand only in the CSV,
  // so they have no partner to compare with here.
  ASSERT_EQ(total.size(), 3u);
  EXPECT_EQ(columns.at("anrufe"), total[0]);
  // The CSV holds plain seconds and the text a duration, so both are brought to a number: 1080
  // against "18:00".
  EXPECT_EQ(std::stoll(columns.at("online_sekunden")), Seconds(total[1]));
  // A comparison of strings works because Decimal keeps the two places: 2.07 and 3.45 add up to
  // exactly "5.52".
  EXPECT_EQ(columns.at("kosten"), total[2]);
}

TEST_F(CommandLineReportsTest, SeveralCsvReportsAreNamedAndEveryRowStandsOnItsOwn) {
  WriteSetup(OddNamesLog());
  const RunResult run = Reports({"--report", "letzte10", "--report", "upload-mailbox:name", "--format", "csv"});
  ASSERT_EQ(run.Status, kReportsDone) << run.Err;
  // The field is enclosed in quotes because of its comma, and each quote within it is written
  // twice.
  const std::string mueller = "\"Müller, \"\"Die\"\" Box\"";
  // With several reports, a line "# report:order" names each one and an empty line parts them; a
  // report without a given order is named unsortiert. The costs are units times 0.23: 7 units give
  // 1.61, 15 give 3.45 and 2 give 0.46. The mailbox is repeated in each upload row, so a row can
  // be read without the one above it.
  EXPECT_EQ(run.Out,
            "# letzte10:unsortiert\r\n"
            "anruf,mailbox,datum,uhrzeit,online_sekunden,einheiten,kosten,zone,tarif\r\n"
            "1," +
                mueller +
                ",1992-03-02,10:00:05,360,7,1.61,1,tag\r\n"
                "2,<Ärger> & Co,1992-03-02,23:00:05,540,15,3.45,2,nacht\r\n"
                "3," +
                mueller +
                ",1992-03-07,12:00:05,180,2,0.46,1,wochenende\r\n"
                "\r\n"
                "# upload-mailbox:name\r\n"
                "mailbox,datei,datum,kb,online_sekunden,einheiten,kosten\r\n" +
                mueller +
                ",NEWS.TXT,1992-03-02,12,30,1,0.23\r\n"
                "<Ärger> & Co,LIES.MIR,1992-03-02,3,10,0,0.00\r\n"
                "<Ärger> & Co,NEWS.TXT,1992-03-02,12,50,2,0.46\r\n");
}

TEST_F(CommandLineReportsTest, JsonHoldsRowsSubtotalsAndTotalsThatMatchTheText) {
  WriteSetup(OddNamesLog());
  const RunResult run = Reports({"--report", "uploads:name", "--report", "uebersicht", "--format", "json"});
  ASSERT_EQ(run.Status, kReportsDone) << run.Err;
  // The parser throws on malformed text, which fails the test. The references taken below point
  // into this document, so it has to stay alive as long as they are used.
  const nlohmann::json document = nlohmann::json::parse(run.Out);
  EXPECT_EQ(document["zeitraum"]["von"], "1991-01-01");
  EXPECT_EQ(document["zeitraum"]["bis"], "1992-12-31");
  EXPECT_EQ(document["waehrung"], "DM");
  EXPECT_DOUBLE_EQ(document["einheitenpreis"].get<double>(), 0.23);
  // Fatal on purpose: the const operator[] of the JSON library does not check an index, and the
  // elements 0 and 1 are read next.
  ASSERT_EQ(document["berichte"].size(), 2u);

  const nlohmann::json& uploads = document["berichte"][0];
  EXPECT_EQ(uploads["bericht"], "uploads");
  EXPECT_EQ(uploads["sortierung"], "name");
  ASSERT_EQ(uploads["zeilen"].size(), 3u);
  EXPECT_EQ(uploads["zeilen"][1]["datei"], "NEWS.TXT");
  EXPECT_EQ(uploads["zeilen"][2]["datei"], "NEWS.TXT");  // the second sending carries the name too
  EXPECT_EQ(uploads["zeilen"][2]["mailbox"], "<Ärger> & Co");
  // Only NEWS.TXT was sent more than once, so it alone gets a subtotal; LIES.MIR, with its single
  // row, gets none.
  ASSERT_EQ(uploads["zwischensummen"].size(), 1u);
  EXPECT_EQ(uploads["zwischensummen"][0]["datei"], "NEWS.TXT");
  // The two sendings of NEWS.TXT took 30 and 50 seconds.
  EXPECT_EQ(uploads["zwischensummen"][0]["online_sekunden"], 80);

  const nlohmann::json& overview = document["berichte"][1];
  const nlohmann::json& total = overview["summe"];
  int64_t calls = 0;
  int64_t seconds = 0;
  int64_t units = 0;
  // The rows are added up here instead of trusting the total in the document, which is then
  // checked against this sum and against the text form.
  for (const nlohmann::json& row : overview["zeilen"]) {
    calls += row["anrufe"].get<int64_t>();
    seconds += row["online_sekunden"].get<int64_t>();
    units += row["einheiten"].get<int64_t>();
  }
  EXPECT_EQ(total["anrufe"], calls);
  EXPECT_EQ(total["online_sekunden"], seconds);
  EXPECT_EQ(total["einheiten"], units);
  const std::vector<std::string> text = TotalFields(Reports({"--report", "uebersicht"}).Out, "SUMME");
  ASSERT_EQ(text.size(), 3u);
  EXPECT_EQ(std::to_string(calls), text[0]);
  EXPECT_EQ(seconds, Seconds(text[1]));
  // The cost is a floating-point number in JSON. It is put through FormatCost and stripped of its
  // padding, so both sides are rounded to the same text before they are compared.
  EXPECT_EQ(test::Bytes(TrimBlanks(FormatCost(total["kosten"].get<double>()))), text[2]);
}

// Mailboxes and files whose names a spreadsheet would run as formulas: the
// CSV read back holds them behind an apostrophe, whole, and the numbers
// beside them stay numbers.
TEST_F(CommandLineReportsTest, CsvNamesThatLookLikeFormulasStayTexts) {
  // Four file names start with =, +, - or @. The fifth, A=B.TXT, has its sign in the middle and
  // must come back without an apostrophe.
  const std::string log = LogLine("10:00:00  3-02-92", "Online") +
                          ConnectLine("10:00:05  3-02-92", "=HYPERLINK(\"http://x\",\"c\")") +
                          LogLine("10:01:00  3-02-92", "Receive =1+1.ZIP (120K) Zmodem success, time 00:00:40") +
                          LogLine("10:02:00  3-02-92", "Receive +A.TXT (7K) Zmodem success, time 00:00:50") +
                          LogLine("10:03:00  3-02-92", "Receive -2+3.TXT (7K) Zmodem success, time 00:00:50") +
                          LogLine("10:04:00  3-02-92", "Receive @SUMME (7K) Zmodem success, time 00:00:50") +
                          LogLine("10:05:00  3-02-92", "Receive A=B.TXT (3K) Zmodem success, time 00:00:20") +
                          LogLine("10:10:05  3-02-92", "Offline") + LogLine("10:10:10  3-02-92", "End");
  WriteSetup(log);
  // The connect line carries no ":1" as in the other logs, so the zone has to be given here for
  // the call to be priced.
  const RunResult run = Reports({"--report", "downloads", "--format", "csv", "--zone", "1"});
  ASSERT_EQ(run.Status, kReportsDone) << run.Err;
  test::WriteFile("downloads.csv", run.Out);
  const std::map<std::string, std::string> columns = ReadBackWithPythonCsv("downloads.csv");
  ASSERT_FALSE(columns.empty()) << run.Out;
  EXPECT_EQ(columns.at("datei"), "'=1+1.ZIP|'+A.TXT|'-2+3.TXT|'@SUMME|A=B.TXT");
  const std::string mailbox = "'=HYPERLINK(\"http://x\",\"c\")";
  // One call received all five files, so its mailbox stands in five rows.
  EXPECT_EQ(columns.at("mailbox"), mailbox + "|" + mailbox + "|" + mailbox + "|" + mailbox + "|" + mailbox);
  EXPECT_EQ(columns.at("datum"), "1992-03-02|1992-03-02|1992-03-02|1992-03-02|1992-03-02");
  // The reader sums a column whose every value is a number: no apostrophe.
  EXPECT_EQ(columns.at("kb"), "144");
  // 40 + 50 + 50 + 50 + 20 seconds; the sizes above add up in the same way from 120 + 7 + 7 + 7 +
  // 3.
  EXPECT_EQ(columns.at("online_sekunden"), "210");
  // Only the form is checked for these two. Had one value been a text, the reader would have
  // joined the column with "|", which is not among the characters allowed.
  for (const char* column : {"einheiten", "kosten"}) {
    const std::string sum = columns.at(column);
    EXPECT_EQ(sum.find_first_not_of("0123456789."), std::string::npos) << column << "=" << sum;
  }
}

// What the reading passed over is one line on standard error, and so is
// why reports with calls in the log show none; the reports are right all
// the same, and the status is 0.
TEST_F(CommandLineReportsTest, WhatWasPassedOverAndWhyNoCallIsReportedAreSaid) {
  const std::string oneCall = LogLine("10:00:00  3-02-92", "Online") + ConnectLine("10:00:05  3-02-92", "ZETA BOX:1") +
                              LogLine("10:10:05  3-02-92", "Offline") + LogLine("10:10:10  3-02-92", "End");
  // The log writes the month first, so 4-02-92 is the second of April, after a period that ends on
  // 31.03.92.
  const std::string inApril = LogLine("10:00:00  4-02-92", "Online") + ConnectLine("10:00:05  4-02-92", "ZETA BOX:1") +
                              LogLine("10:10:05  4-02-92", "Offline") + LogLine("10:10:10  4-02-92", "End");
  const std::string in1993 = "SD=01.01.93\r\nED=31.12.93\r\nE=0.23\r\n";
  struct Case {
    const char* what;
    std::string log;
    std::string config;
    const char* report;
    const char* err;
  };
  // The expected text is the whole of standard error, so a missing, extra or reordered line fails.
  // In the case of the lines not understood, only the heading counts: the empty line after it and
  // the 0x1A at the end are not reported. Wording differs between one call and several, which is
  // why oneCall stands beside the shared log. A mask that still lets a mailbox through gives no
  // message.
  const Case cases[] = {
      {"every call outside the period", test::EndToEndLog(), in1993, "uebersicht",
       "vlx: USE-Datei eingelesen: 0 Anrufe von 0 Mailboxen; 2 außerhalb des Zeitraums.\n"
       "vlx: keiner der 2 Anrufe liegt im Zeitraum 01.01.1993-31.12.1993\n"},
      {"the only call outside the period", oneCall, in1993, "downloads",
       "vlx: USE-Datei eingelesen: 0 Anrufe von 0 Mailboxen; 1 außerhalb des Zeitraums.\n"
       "vlx: der einzige Anruf liegt nicht im Zeitraum 01.01.1993-31.12.1993\n"},
      {"lines not understood", "Protokoll von Veltrano\r\n\r\n" + test::EndToEndLog() + "\x1a", kConfig, "anrufe",
       "vlx: USE-Datei eingelesen: 2 Anrufe von 2 Mailboxen; 1 Zeile unverständlich.\n"},
      {"a call after the period", test::EndToEndLog() + inApril, "SD=01.01.91\r\nED=31.03.92\r\nE=0.23\r\n", "anrufe",
       "vlx: USE-Datei eingelesen: 2 Anrufe von 2 Mailboxen; 1 außerhalb des Zeitraums.\n"},
      {"the mailbox masks leave out every mailbox", test::EndToEndLog(), std::string(kConfig) + "MME=NICHTS*\r\n",
       "uebersicht", "vlx: die Mailboxmasken (MME, MMA) lassen keinen der 2 Anrufe im Zeitraum durch\n"},
      {"the mailbox masks leave out the only mailbox", oneCall, std::string(kConfig) + "MMA=*\r\n", "statistik",
       "vlx: die Mailboxmasken (MME, MMA) lassen den einzigen Anruf im Zeitraum nicht durch\n"},
      {"the mailbox masks keep one mailbox", test::EndToEndLog(), std::string(kConfig) + "MMA=Z*\r\n", "anrufe", ""},
      {"the list of all files goes by the file masks", test::EndToEndLog(), std::string(kConfig) + "MME=NICHTS*\r\n",
       "downloads", ""},
      {"a clean reading", test::EndToEndLog(), kConfig, "uebersicht", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder for each case, so that no file of the case before can take part.
    test::TempFolder caseFolder;
    WriteSetup(c.log, c.config);
    const RunResult run = Reports({"--report", c.report});
    EXPECT_EQ(run.Status, kReportsDone);
    EXPECT_EQ(run.Err, c.err);
    // The reports are there, empty or not.
    EXPECT_NE(run.Out, "");
  }
}

// Writes the same three files as WriteSetup, but as a free function, so that a StatusCase can hold
// it without a fixture object.
void Standard() {
  test::WriteFile("VLX.CFG", kConfig);
  test::WriteFile("VLXFEIER.CFG", "01.01.1992 ; Neujahr\r\n");
  test::WriteFile("VL.USE", test::EndToEndLog());
}

// Eleven mailboxes, one call each: one more than a table of ten holds.
std::string ElevenMailboxesLog() {
  std::string log;
  // A to K are eleven letters. The ":1" gives each mailbox its zone, so the run gets as far as the
  // full table and does not end with the status for missing zones.
  for (char box = 'A'; box <= 'K'; ++box) {
    log += LogLine("10:00:00  3-02-92", "Online") + ConnectLine("10:00:05  3-02-92", std::string("BOX ") + box + ":1") +
           LogLine("10:01:05  3-02-92", "Offline") + LogLine("10:01:10  3-02-92", "End");
  }
  return log;
}

// Name and Arguments select and describe the run, Setup prepares its files, and the remaining
// fields are what the test expects. Output comes last with a default, so the cases that do not
// redirect can leave it out.
struct StatusCase {
  const char* Name;
  std::function<void()> Setup;  // in the test's folder
  std::string Arguments;
  int Status;
  bool Printed;                      // something on standard output
  const char* ErrorMention;          // in the single line on standard error; "" for none
  const char* Output = "batch.out";  // where standard output goes
};

class ExitStatusTest : public CommandLineReportsTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ExitStatusTest, TheProgramEndsWithItsStatusAndOneGermanLine) {
  GetParam().Setup();
  // Taken after the setup and before the run, so that only what the program adds or removes makes
  // a difference. The capture files are the test's own and are dropped from the lists below.
  std::vector<std::string> before = test::FolderContents();
  const RunResult run = Program(GetParam().Arguments, GetParam().Output);
  EXPECT_EQ(run.Status, GetParam().Status) << run.Err;
  EXPECT_EQ(!run.Out.empty(), GetParam().Printed) << run.Out;
  const std::string mention = GetParam().ErrorMention;
  if (mention.empty()) {
    EXPECT_EQ(run.Err, "");
  } else {
    EXPECT_NE(run.Err.find(mention), std::string::npos) << run.Err;
    EXPECT_TRUE(run.Err.starts_with("vlx: ")) << run.Err;
    // A message spread over two lines, or a second message, would fail here even when the text
    // looked for is found.
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  }
  // Nothing is written: no scratch copy, no backup, no configuration.
  std::vector<std::string> after = test::FolderContents();
  std::erase(before, "batch.out");
  std::erase(after, "batch.out");
  std::erase(after, "batch.err");
  EXPECT_EQ(after, before);
}

// The statuses are 0 for reports printed, 1 for a file or output problem, 2 for a usage error, 3
// for mailboxes without a zone and 4 for reports cut short by a limit. With 4 the reports are
// still printed; with 1, 2 and 3 standard output stays empty. Where the output goes to /dev/full,
// batch.out keeps the empty content Program gave it, hence false for Printed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitStatusTest,
    ::testing::Values(StatusCase{"Done", Standard, "--report uebersicht", 0, true, ""},
                      StatusCase{"ConfigurationMissing", [] { test::WriteFile("VL.USE", test::EndToEndLog()); },
                                 "--report uebersicht", 1, false, "VLX.CFG nicht gefunden"},
                      StatusCase{"UsageLogMissing",
                                 [] {
                                   Standard();
                                   // Removed after Standard has written it, so the configuration
                                   // and the holiday file are there and the log is the only thing
                                   // missing.
                                   std::remove("VL.USE");
                                 },
                                 "--report anrufe", 1, false, "USE-Datei VL.USE nicht gefunden"},
                      StatusCase{"NamedHolidayFileMissing", Standard, "--report uebersicht VLX.CFG FEIERN.CFG", 1,
                                 false, "Feiertagsdatei FEIERN.CFG nicht gefunden"},
                      StatusCase{"DefaultHolidayFileMissingIsAWarning",
                                 [] {
                                   // The holiday file is left out. Under its default name this is
                                   // only a warning with status 0, while a holiday file named on
                                   // the command line must exist, as the case before shows.
                                   test::WriteFile("VLX.CFG", kConfig);
                                   test::WriteFile("VL.USE", test::EndToEndLog());
                                 },
                                 "--report uebersicht", 0, true, "Warnung: Feiertagsdatei VLXFEIER.CFG"},
                      StatusCase{"UnknownSortOrder", Standard, "--report uploads:anrufe", 2, false,
                                 "unsortiert, name, groesse, zeit oder kosten"},
                      StatusCase{"BadPeriod", Standard, "--report uebersicht --period 1.1.91-31.12.91", 2, false,
                                 "TT.MM.JJJJ-TT.MM.JJJJ"},
                      StatusCase{"Cp437WithCsv", Standard, "--report uebersicht --format csv --encoding cp437", 2,
                                 false, "immer UTF-8"},
                      StatusCase{"MailboxWithoutZone",
                                 [] {
                                   Standard();
                                   // The calls of the shared log are kept and one without a zone
                                   // is added: a single such mailbox is enough to hold back the
                                   // whole report.
                                   test::WriteFile("VL.USE", test::EndToEndLog() +
                                                                 LogLine("11:00:00  3-02-92", "Online") +
                                                                 ConnectLine("11:00:05  3-02-92", "OHNE ZONE") +
                                                                 LogLine("11:01:05  3-02-92", "Offline") +
                                                                 LogLine("11:01:10  3-02-92", "End"));
                                 },
                                 "--report uebersicht", 3, false, "Mailboxen ohne Tarifzone: OHNE ZONE"},
                      StatusCase{"MailboxWithoutZonePricedWithTheZoneGiven",
                                 [] {
                                   Standard();
                                   test::WriteFile("VL.USE", LogLine("11:00:00  3-02-92", "Online") +
                                                                 ConnectLine("11:00:05  3-02-92", "OHNE ZONE") +
                                                                 LogLine("11:01:05  3-02-92", "Offline") +
                                                                 LogLine("11:01:10  3-02-92", "End"));
                                 },
                                 "--report uebersicht --zone 1", 0, true, ""},
                      StatusCase{"TableFull",
                                 [] {
                                   Standard();
                                   // Replaces the configuration from Standard by one with AM=10,
                                   // which eleven mailboxes exceed by one.
                                   test::WriteFile("VLX.CFG", std::string(kConfig) + "AM=10\r\n");
                                   test::WriteFile("VL.USE", ElevenMailboxesLog());
                                 },
                                 "--report uebersicht", 4, true, "mehr als 10 Mailboxen (AM"},
                      StatusCase{"ClassicTableFull",
                                 [] {
                                   Standard();
                                   // The same files as in the case before; only --classic differs,
                                   // and with it the message. The status stays 4.
                                   test::WriteFile("VLX.CFG", std::string(kConfig) + "AM=10\r\n");
                                   test::WriteFile("VL.USE", ElevenMailboxesLog());
                                 },
                                 "--report uebersicht --classic", 4, true, "Tabelle ist voll"},
                      StatusCase{"CeilingReached",
                                 [] {
                                   Standard();
                                   // No AM here: the configuration is the standard one, and the
                                   // limit comes from --memory on the command line.
                                   test::WriteFile("VL.USE", ElevenMailboxesLog());
                                 },
                                 "--report uebersicht --memory 2K", 4, true, "mehr mit --memory"},
                      StatusCase{"OutputFails", Standard, "--report anrufe", 1, false, "nicht vollständig ausgegeben",
                                 "/dev/full"}),
    [](const auto& info) { return std::string(info.param.Name); });

// --period replaces the configured period for this run only.
TEST_F(CommandLineReportsTest, ThePeriodOfTheRunLimitsTheCallsAndNamesItself) {
  WriteSetup(OddNamesLog());
  // Of the calls on 2 March, 2 March and 7 March 1992, only the last lies in this period.
  const RunResult run = Reports({"--report", "letzte10", "--period", "05.03.1992-31.03.1992", "--format", "json"});
  ASSERT_EQ(run.Status, kReportsDone) << run.Err;
  const nlohmann::json document = nlohmann::json::parse(run.Out);
  EXPECT_EQ(document["zeitraum"]["von"], "1992-03-05");
  ASSERT_EQ(document["berichte"][0]["zeilen"].size(), 1u);
  EXPECT_EQ(document["berichte"][0]["zeilen"][0]["datum"], "1992-03-07");
  // The file must still hold the configured period, byte for byte, after a run with another one.
  EXPECT_EQ(test::ReadFile("VLX.CFG"), kConfig);
}

// A log across the turn of 2000, with the two-digit years of the log.
std::string TurnOf2000Log() {
  std::string log;
  // The month comes first, so these are 31 December 1999 and 3 January 2000. The leading blank
  // keeps the second date at eight characters, as wide as the first.
  for (const char* date : {"12-31-99", " 1-03-00"}) {
    log += std::string("10:00:00 ") + date + "  Online\r\n";
    log += std::string("10:00:05 ") + date + "  Connect MAUS:1\r\n";
    log += std::string("10:05:05 ") + date + "  Offline\r\n";
    log += std::string("10:05:10 ") + date + "  End session\r\n";
  }
  return log;
}

// The dates of the calls the run shows, in the order shown.
std::vector<std::string> CallDates(const RunResult& run) {
  std::vector<std::string> dates;
  const nlohmann::json document = nlohmann::json::parse(run.Out);
  // Reads the first report only, so the caller has to ask for one that has a datum in its rows.
  for (const auto& row : document["berichte"][0]["zeilen"]) dates.push_back(row["datum"]);
  return dates;
}

TEST_F(CommandLineReportsTest, TheYearWindowHoldsBothSidesOfTheTurnOf2000) {
  struct Case {
    const char* what;
    const char* config;
    std::vector<std::string> arguments;
    std::vector<std::string> dates;
    const char* err;  // part of stderr, "" for nothing about the window
  };
  // Two-digit years are placed in a window of a hundred years. A period with an end in 2060 moves
  // it to 1961 to 2060, a begin in 1930 to 1930 to 2029; in both, 99 is 1999 and 00 is 2000. With
  // JA=1900 the same 00 is read as 1900, so the second call gets the date 1900-01-03. A moved
  // window is named on standard error, a configured one is not.
  const Case cases[] = {
      {"the default configuration", "JH=19\r\n", {}, {"1999-12-31", "2000-01-03"}, ""},
      {"the default period of --init", "JH=19\r\nSD=01.01.50\r\nED=31.12.49\r\n", {}, {"1999-12-31", "2000-01-03"}, ""},
      {"a period across the turn",
       "JH=19\r\n",
       {"--period", "01.12.1999-31.01.2000"},
       {"1999-12-31", "2000-01-03"},
       ""},
      {"four-digit years as written",
       "JH=19\r\n",
       {"--period", "01.01.1999-31.12.2000"},
       {"1999-12-31", "2000-01-03"},
       ""},
      {"a year", "JH=19\r\n", {"--period", "1999"}, {"1999-12-31"}, ""},
      {"a month", "JH=19\r\n", {"--period", "2000-01"}, {"2000-01-03"}, ""},
      {"an end outside the window moves it",
       "JH=19\r\n",
       {"--period", "1999-12-01..2060-01-01"},
       {"1999-12-31", "2000-01-03"},
       "Fenster 1961 bis 2060"},
      {"a begin outside the window moves it",
       "JH=19\r\n",
       {"--period", "1930-01-01..1999-12-31"},
       {"1999-12-31"},
       "Fenster 1930 bis 2029"},
      {"a configured window",
       "JH=19\r\nJA=1900\r\nSD=01.01.00\r\nED=31.12.99\r\n",
       {},
       {"1999-12-31", "1900-01-03"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSetup(TurnOf2000Log(), c.config);
    // These configurations say nothing about a zone for the run, so it is given here along with
    // the JSON form that CallDates parses.
    std::vector<std::string> arguments = {"--report", "anrufe", "--format", "json", "--zone", "1"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const RunResult run = Reports(arguments);
    // Stops before CallDates, which would throw on output that is not JSON.
    ASSERT_EQ(run.Status, kReportsDone) << run.Err;
    EXPECT_EQ(CallDates(run), c.dates);
    // An empty expectation asks only that no window is mentioned; other messages may stand on
    // standard error.
    if (*c.err == 0) {
      EXPECT_EQ(run.Err.find("Fenster"), std::string::npos) << run.Err;
    } else {
      EXPECT_NE(run.Err.find(c.err), std::string::npos) << run.Err;
    }
  }
}

}  // namespace
}  // namespace vlx

namespace vlx {
namespace {

// Cents of an amount as the text form writes it ("12,34" or "12.34").
int64_t Cents(std::string text) {
  // Both decimal signs are accepted by turning the comma into a point first.
  std::replace(text.begin(), text.end(), ',', '.');
  const size_t point = text.find('.');
  if (point == std::string::npos) return std::stoll(text) * 100;
  // The fraction is filled up with zeros and cut to two digits: "12,5" gives "500", then "50", and
  // so 1250. Whole cents can be added without rounding.
  return std::stoll(text.substr(0, point)) * 100 + std::stoll((text.substr(point + 1) + "00").substr(0, 2));
}

TEST_F(CommandLineReportsTest, SeveralLogsAreReadAsOne) {
  WriteSetup(test::EndToEndLog());
  test::WriteFile("A.USE", test::EndToEndLog());
  test::WriteFile("B.USE", OddNamesLog());
  // Runs the overview over the logs named, with one --log for each, and returns the three figures
  // of its total line.
  const auto total = [](const std::vector<std::string>& logs) {
    std::vector<std::string> arguments = {"--report", "uebersicht"};
    for (const std::string& log : logs) arguments.insert(arguments.end(), {"--log", log});
    const RunResult run = Reports(arguments);
    EXPECT_EQ(run.Status, kReportsDone) << run.Err;
    return TotalFields(run.Out, "SUMME");
  };
  const std::vector<std::string> a = total({"A.USE"});
  const std::vector<std::string> b = total({"B.USE"});
  const std::vector<std::string> both = total({"A.USE", "B.USE"});
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 3u);
  ASSERT_EQ(both.size(), 3u);
  // With totals of zero the sums below would hold even if no log had been read.
  EXPECT_NE(std::stoll(a[0]), 0);
  EXPECT_NE(std::stoll(b[0]), 0);
  EXPECT_EQ(std::stoll(both[0]), std::stoll(a[0]) + std::stoll(b[0]));
  EXPECT_EQ(Seconds(both[1]), Seconds(a[1]) + Seconds(b[1]));
  // Compared in cents, since adding the amounts as floating-point numbers could miss equality by a
  // rounding error.
  EXPECT_EQ(Cents(both[2]), Cents(a[2]) + Cents(b[2]));
  // The configured log is not read when one is named.
  test::WriteFile("VL.USE", "");
  // VL.USE held the same calls as A.USE until now. That it can be emptied without a change in the
  // total shows that it takes no part.
  EXPECT_EQ(total({"A.USE"}), a);
}

TEST_F(CommandLineReportsTest, AMissingLogAmongSeveralIsAFileProblem) {
  WriteSetup(test::EndToEndLog());
  // Both orders are tried, so the missing file is found whether it comes first or after a log that
  // can be read. In neither case is a partial report printed.
  for (const std::vector<std::string>& logs :
       {std::vector<std::string>{"FEHLT.USE", "VL.USE"}, std::vector<std::string>{"VL.USE", "FEHLT.USE"}}) {
    const RunResult run = Reports({"--report", "uebersicht", "--log", logs[0], "--log", logs[1]});
    EXPECT_EQ(run.Status, kReportFileProblem);
    EXPECT_EQ(run.Err, "vlx: USE-Datei FEHLT.USE nicht gefunden\n");
    EXPECT_EQ(run.Out, "");
  }
}

TEST_F(CommandLineReportsTest, WithoutConfigurationTheNamedLogIsReadWithTheDefaults) {
  test::WriteFile("MEIN.USE", test::EndToEndLog());
  test::WriteFile("VLXFEIER.CFG", "01.01.1992 ; Neujahr\r\n");
  const RunResult run = Reports({"--report", "uebersicht", "--zone", "1", "--log", "MEIN.USE"});
  EXPECT_EQ(run.Status, kReportsDone);
  // The whole of standard error again: the missing configuration is mentioned, but the status
  // above is still that of a finished run.
  EXPECT_EQ(run.Err, "vlx: keine Konfigurationsdatei VLX.CFG, gerechnet mit den Voreinstellungen\n");
  const std::vector<std::string> total = TotalFields(run.Out, "SUMME");
  ASSERT_EQ(total.size(), 3u);
  EXPECT_NE(std::stoll(total[0]), 0);
  // The defaults serve this run only and are not written out as a new configuration.
  EXPECT_FALSE(test::PathExists("VLX.CFG"));

  // A configuration named stays needed; without --log too.
  const struct {
    // The first entry names a configuration that does not exist, the second names neither a
    // configuration nor a log. The defaults step in only when a log is named and the configuration
    // is not.
    std::vector<std::string> Arguments;
    std::string Err;
  } failures[] = {
      {{"--report", "uebersicht", "--log", "MEIN.USE", "ANDERS.CFG"},
       "vlx: Konfigurationsdatei ANDERS.CFG nicht gefunden (eine mit allen Voreinstellungen legt an: vlx --init "
       "ANDERS.CFG)\n"},
      {{"--report", "uebersicht"},
       "vlx: Konfigurationsdatei VLX.CFG nicht gefunden (eine mit allen Voreinstellungen legt an: vlx --init "
       "VLX.CFG)\n"},
  };
  for (const auto& f : failures) {
    const RunResult failed = Reports(f.Arguments);
    EXPECT_EQ(failed.Status, kReportFileProblem);
    EXPECT_EQ(failed.Err, f.Err);
  }
}

}  // namespace
}  // namespace vlx
