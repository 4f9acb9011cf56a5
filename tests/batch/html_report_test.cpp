// The HTML page of the command-line reports, read as others read it: a
// strict HTML5 parser (python3-html5lib) takes it without a single parse
// error and gives back the names of the log as text, the tables with the
// totals of the text form and the charts with the figures of the tables;
// headless Chromium draws the charts at a wide and a narrow window, keeps
// the totals in its DOM and prints the page on A4.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "cli/command_line.h"
#include "cli/command_line_reports.h"
#include "support/fixture_logs.h"
#include "support/test_support.h"

namespace vlx {
namespace {

using nlohmann::json;
using test::ConnectLine;
using test::LogLine;

// Debian's interpreter, for which python3-html5lib and python3-pil are
// installed (another python3 may come first in the PATH).
const std::string kPython = "/usr/bin/python3";

const char* const kOddConfig = "SD=01.01.91\r\nED=31.12.92\r\nE=0.23\r\n";

// The shared log of odd names and a third mailbox whose name holds both
// quotes and a tag and is too long to stand beside its bar: calls in three
// months and at three hours.
std::string OddNamesLog() {
  return test::OddNamesLog() + LogLine("12:00:00  4-14-92", "Online") +
         ConnectLine("12:00:05  4-14-92", "O'Neil's <b>BBS</b>:1") + LogLine("12:20:05  4-14-92", "Offline") +
         LogLine("12:20:10  4-14-92", "End");
}

void WriteOddNamesSetup() {
  test::WriteFile("VLX.CFG", kOddConfig);
  test::WriteFile("VLXFEIER.CFG", "01.01.1992 ; Neujahr\r\n");
  test::WriteFile("VL.USE", OddNamesLog());
}

// The odd names' log read for a year before its calls: tables without
// entries, charts without bars or with bars of length 0.
void NoCallsInThePeriodSetup() {
  WriteOddNamesSetup();
  test::WriteFile("VLX.CFG", "SD=01.01.90\r\nED=31.12.90\r\nE=0.23\r\n");
}

void CopyDemoSetup() {
  for (const char* name : {"VLX.CFG", "VLXFEIER.CFG", "VL.USE"}) {
    test::WriteFile(name, test::ReadFile(std::string(VLX_SOURCE_DIR) + "/examples/demo/" + name));
  }
}

// The reports in this process.
std::string Reports(const std::vector<std::string>& arguments) {
  const CommandLine line = ParseCommandLine(arguments);
  EXPECT_EQ(line.Error, "");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCommandLineReports(line, out, err), kReportsDone) << err.str();
  return out.str();
}

std::vector<std::string> WithFormat(std::vector<std::string> arguments, const std::string& format) {
  arguments.insert(arguments.end(), {"--format", format});
  return arguments;
}

struct Captured {
  int Status = -1;
  std::string Out;
};

// A command's standard output and exit status; its errors go to the file
// named, so that a failure can show them.
Captured Shell(const std::string& command, const std::string& errors = "/dev/null") {
  Captured run;
  FILE* pipe = popen((command + " 2>" + errors).c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.Out.append(buffer, n);
  const int status = pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Reads a page with html5lib (strict: the first parse error raises) from
// its bytes, so that the encoding comes from the page's own declaration,
// and prints what a reader finds as JSON: the tables with their rows (the
// number of header rows above each), the charts with each bar's label,
// value text and size.
const char* const kReadPage = R"py(
import html5lib, json, sys
SVG = '{http://www.w3.org/2000/svg}'
def text(e): return '' if e is None else ''.join(e.itertext()).strip()
parser = html5lib.HTMLParser(strict=sys.argv[2] == 'strict', namespaceHTMLElements=False)
root = parser.parse(open(sys.argv[1], 'rb').read())
page = {'encoding': parser.documentEncoding, 'lang': root.get('lang'),
        'charsets': [m.get('charset') for m in root.iter('meta') if m.get('charset')],
        'scripts': len(list(root.iter('script'))),
        'references': sorted({k for e in root.iter() if isinstance(e.tag, str)
                              for k in e.attrib if k.endswith('href') or k == 'src'}),
        'style': ''.join(text(s) for s in root.iter('style')),
        'header': [text(e) for h in root.iter('header') for e in h],
        'tables': [], 'charts': []}
for t in root.iter('table'):
    table = {'caption': text(t.find('caption')), 'headings': [text(th) for th in t.find('thead').iter('th')],
             'rows': []}
    part = 0
    for tr in t.find('tbody').findall('tr'):
        part += tr.get('class') == 'abschnitt'
        table['rows'].append({'class': tr.get('class'), 'part': part,
                              'cells': [text(c) for c in tr if c.tag in ('td', 'th')]})
    page['tables'].append(table)
for f in root.iter('figure'):
    svg = f.find(SVG + 'svg')
    items = [e for e in svg if e.tag in (SVG + 'text', SVG + 'rect')]
    bars = [{'label': text(items[i - 1]), 'value': text(items[i + 1]), 'fill': e.get('fill'),
             'width': float(e.get('width')), 'height': float(e.get('height'))}
            for i, e in enumerate(items) if e.tag == SVG + 'rect']
    page['charts'].append({'caption': text(f.find('figcaption')), 'label': svg.get('aria-label'),
                           'viewBox': svg.get('viewBox'), 'bars': bars})
print(json.dumps(page))
)py";

json ReadPage(const std::string& file, bool strict) {
  test::WriteFile("read_page.py", kReadPage);
  const Captured run = Shell(kPython + " read_page.py " + file + (strict ? " strict" : " lenient"), "read_page.err");
  EXPECT_EQ(run.Status, 0) << test::ReadFile("read_page.err");
  return run.Status == 0 ? json::parse(run.Out) : json::object();
}

json ReadHtmlOf(const std::vector<std::string>& arguments) {
  test::WriteFile("page.html", Reports(WithFormat(arguments, "html")));
  return ReadPage("page.html", true);
}

const json& TableCaptioned(const json& page, const std::string& caption) {
  for (const json& table : page["tables"]) {
    if (table["caption"] == caption) return table;
  }
  ADD_FAILURE() << "no table " << caption;
  static const json none = json::object();
  return none;
}

// The values of one column of the rows of a class (of one part of the
// statistics when part > 0).
std::vector<std::string> ColumnOf(const json& table, const std::string& heading, const std::string& rowClass,
                                  int part = 0) {
  const json& headings = table["headings"];
  const auto at = std::find(headings.begin(), headings.end(), heading);
  EXPECT_NE(at, headings.end()) << heading;
  std::vector<std::string> values;
  if (at == headings.end()) return values;
  const size_t column = static_cast<size_t>(at - headings.begin());
  for (const json& row : table["rows"]) {
    if (row["class"] == rowClass && (part == 0 || row["part"] == part)) values.push_back(row["cells"][column]);
  }
  return values;
}

std::vector<std::string> BarValues(const json& chart, const char* field) {
  std::vector<std::string> values;
  for (const json& bar : chart["bars"]) values.push_back(bar[field]);
  return values;
}

const std::vector<std::string> kEveryReport = {"--report", "statistik",           "--report", "uebersicht:kosten",
                                               "--report", "anrufe:kosten",       "--report", "letzte10",
                                               "--report", "upload-mailbox:name", "--report", "download-mailbox:kosten",
                                               "--report", "uploads:name",        "--report", "downloads:zeit"};

class HtmlReportTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
};

struct LogCase {
  const char* Name;
  void (*Setup)();
  const char* Period;  // as the page header names it
};

class HtmlPageTest : public HtmlReportTest, public ::testing::WithParamInterface<LogCase> {};

// One page for every report: it parses strictly as UTF-8 German HTML with
// nothing outside it, holds each report's table under the title JSON gives
// it, with its entries, subtotals and one total last, the statistics with
// their four parts as header rows.
TEST_P(HtmlPageTest, EveryReportIsATableOfAPageThatParsesWithoutAnError) {
  GetParam().Setup();
  const std::string page = Reports(WithFormat(kEveryReport, "html"));
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n")) << page.substr(0, 80);
  test::WriteFile("page.html", page);
  const json html = ReadPage("page.html", true);
  EXPECT_EQ(html["encoding"], "utf-8");
  EXPECT_EQ(html["lang"], "de");
  EXPECT_EQ(html["charsets"], json::array({"utf-8"}));
  EXPECT_EQ(html["scripts"], 0);
  EXPECT_EQ(html["references"], json::array());
  const std::string style = html["style"];
  EXPECT_EQ(style.find("url("), std::string::npos);
  EXPECT_EQ(style.find("@import"), std::string::npos);
  EXPECT_EQ(html["header"], json::array({std::string("Veltrano Analyse V") + VLX_VERSION, GetParam().Period,
                                         "Währung DM, eine Einheit kostet 0.23 DM"}));

  const json document = json::parse(Reports(WithFormat(kEveryReport, "json")));
  ASSERT_EQ(html["tables"].size(), document["berichte"].size());
  for (size_t i = 0; i < html["tables"].size(); ++i) {
    const json& table = html["tables"][i];
    const json& report = document["berichte"][i];
    SCOPED_TRACE(report["bericht"].get<std::string>());
    EXPECT_EQ(table["caption"], report["titel"]);
    std::map<std::string, size_t> rows;
    for (const json& row : table["rows"]) {
      ++rows[row["class"]];
      EXPECT_EQ(row["class"] == "abschnitt" ? 1 : table["headings"].size(), row["cells"].size());
    }
    EXPECT_EQ(rows["eintrag"], report["zeilen"].size());
    EXPECT_EQ(rows["zwischensumme"], report["zwischensummen"].size());
    EXPECT_EQ(rows["summe"], 1u);
    EXPECT_EQ(table["rows"].back()["class"], "summe");
    EXPECT_EQ(rows["abschnitt"], report["bericht"] == "statistik" ? 4u : 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Logs, HtmlPageTest,
                         ::testing::Values(LogCase{"OddNames", WriteOddNamesSetup, "Zeitraum 01.01.1991 – 31.12.1992"},
                                           LogCase{"Demo", CopyDemoSetup, "Zeitraum 01.11.1991 – 31.12.1992"},
                                           LogCase{"NoCallsInThePeriod", NoCallsInThePeriodSetup,
                                                   "Zeitraum 01.01.1990 – 31.12.1990"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The names come back from the parser as the log wrote them, in the tables
// and as the chart's labels; the page's bytes hold them escaped.
TEST_F(HtmlReportTest, NamesFromTheLogComeBackAsText) {
  WriteOddNamesSetup();
  const json html = ReadHtmlOf({"--report", "uebersicht:name", "--report", "statistik", "--report", "uploads:name"});
  const std::vector<std::string> names = {"<Ärger> & Co", "Müller, \"Die\" Box", "O'Neil's <b>BBS</b>"};
  EXPECT_EQ(ColumnOf(TableCaptioned(html, "Mailboxenübersicht, sortiert nach Name"), "Mailbox", "eintrag"), names);
  EXPECT_EQ(ColumnOf(TableCaptioned(html, "Gesendete Dateien, sortiert nach Name"), "Mailbox", "eintrag"),
            (std::vector<std::string>{"<Ärger> & Co", "Müller, \"Die\" Box", "<Ärger> & Co"}));
  ASSERT_EQ(html["charts"].size(), 3u);
  std::vector<std::string> labels = BarValues(html["charts"][2], "label");
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, names);

  const std::string page = test::ReadFile("page.html");
  EXPECT_EQ(page.find("<Ärger>"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_NE(page.find("&lt;Ärger&gt; &amp; Co"), std::string::npos);
}

// The currency stands in headings, captions and the charts' labels for
// screen readers (attributes): a symbol of <, " and & comes back whole.
TEST_F(HtmlReportTest, TheCurrencyIsEscapedInTextAndAttributes) {
  WriteOddNamesSetup();
  test::WriteFile("VLX.CFG", std::string(kOddConfig) + "W=<\"&\r\n");
  const json html = ReadHtmlOf({"--report", "statistik"});
  ASSERT_EQ(html["charts"].size(), 3u);
  EXPECT_EQ(html["charts"][0]["caption"], "Kosten je Monat in <\"&");
  EXPECT_EQ(html["charts"][0]["label"], "Kosten je Monat in <\"&");
  EXPECT_EQ(html["tables"][0]["headings"][4], "Kosten in <\"&");
}

// The statistics come with three charts, one bar per row of what they
// show: the cost of each month and the calls of each hour from the
// statistics' own rows, the cost of each mailbox from the overview by cost
// (built for the chart when the overview itself is not asked for). Every
// bar has the one fill, and its length is its value's share of the
// largest.
TEST_F(HtmlReportTest, ChartsShowTheFiguresOfTheTablesAsBarsInProportion) {
  CopyDemoSetup();
  const json html = ReadHtmlOf({"--report", "statistik"});
  const std::string page = test::ReadFile("page.html");
  ASSERT_EQ(html["tables"].size(), 1u);
  ASSERT_EQ(html["charts"].size(), 3u);
  const json& statistics = html["tables"][0];
  const json overview = ReadHtmlOf({"--report", "uebersicht:kosten"})["tables"][0];

  struct Expected {
    const char* Caption;
    std::vector<std::string> Labels;
    std::vector<std::string> Values;
  };
  const std::vector<Expected> expected = {
      {"Kosten je Monat in DM", ColumnOf(statistics, "Zeitraum", "eintrag", 1),
       ColumnOf(statistics, "Kosten in DM", "eintrag", 1)},
      {"Anrufe je Stunde des Anrufbeginns", ColumnOf(statistics, "Zeitraum", "eintrag", 3),
       ColumnOf(statistics, "Anrufe", "eintrag", 3)},
      {"Kosten je Mailbox in DM", ColumnOf(overview, "Mailbox", "eintrag"),
       ColumnOf(overview, "Kosten in DM", "eintrag")},
  };
  const std::string fill = html["charts"][0]["bars"][0]["fill"];
  for (size_t i = 0; i < expected.size(); ++i) {
    const json& chart = html["charts"][i];
    SCOPED_TRACE(expected[i].Caption);
    EXPECT_EQ(chart["caption"], expected[i].Caption);
    EXPECT_EQ(BarValues(chart, "label"), expected[i].Labels);
    EXPECT_EQ(BarValues(chart, "value"), expected[i].Values);
    ASSERT_GE(expected[i].Values.size(), 5u);
    double largestValue = 0;
    double longest = 0;
    for (const json& bar : chart["bars"]) {
      largestValue = std::max(largestValue, std::stod(bar["value"].get<std::string>()));
      longest = std::max(longest, bar["width"].get<double>());
    }
    EXPECT_GT(longest, 200.0);  // of a viewBox 400 wide
    for (const json& bar : chart["bars"]) {
      EXPECT_EQ(bar["fill"], fill);
      EXPECT_GT(bar["height"].get<double>(), 0.0);
      // The cost's units give the length; a cent of rounding per unit
      // price is within one unit of the chart.
      EXPECT_NEAR(bar["width"].get<double>(), std::stod(bar["value"].get<std::string>()) / largestValue * longest, 1.5)
          << bar["label"];
    }
  }
  // The colour of the bars is theirs alone on the page.
  size_t uses = 0;
  for (size_t at = page.find(fill); at != std::string::npos; at = page.find(fill, at + 1)) ++uses;
  size_t bars = 0;
  for (const json& chart : html["charts"]) bars += chart["bars"].size();
  EXPECT_EQ(uses, bars);
}

// The figures of every total and subtotal line of the text form, in
// order: the fields after the label of each line that holds it.
std::vector<std::vector<std::string>> TextTotals(const std::string& text, const std::string& label) {
  std::vector<std::vector<std::string>> totals;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(label);
    if (at == std::string::npos) continue;
    std::istringstream words(line.substr(at + label.size()));
    totals.emplace_back();
    for (std::string word; words >> word;) totals.back().push_back(word);
  }
  return totals;
}

// The same from the HTML table: the columns the text form shows, in its
// order, of every subtotal and total row.
std::vector<std::vector<std::string>> HtmlTotals(const json& table, const std::vector<std::string>& headings) {
  std::vector<std::vector<std::string>> totals;
  for (const json& row : table["rows"]) {
    if (row["class"] != "summe" && row["class"] != "zwischensumme") continue;
    totals.emplace_back();
    for (const std::string& heading : headings) {
      const json& all = table["headings"];
      const size_t column = static_cast<size_t>(std::find(all.begin(), all.end(), heading) - all.begin());
      if (column < all.size() && !row["cells"][column].get<std::string>().empty()) {
        totals.back().push_back(row["cells"][column]);
      }
    }
  }
  return totals;
}

struct TotalsCase {
  const char* Report;
  std::vector<std::string> Headings;  // the HTML columns of the text form's figures, in its order
};

class HtmlTotalsTest : public HtmlReportTest, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(HtmlTotalsTest, TotalsAndSubtotalsEqualThoseOfTheText) {
  CopyDemoSetup();
  const std::vector<std::string> arguments = {"--report", GetParam().Report};
  const json html = ReadHtmlOf(arguments);
  ASSERT_EQ(html["tables"].size(), 1u);
  const auto text = TextTotals(Reports(arguments), "SUMME");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(HtmlTotals(html["tables"][0], GetParam().Headings), text);
}

const std::vector<std::string> kTransferFigures = {"KB", "Online", "Kosten in DM"};

INSTANTIATE_TEST_SUITE_P(
    Reports, HtmlTotalsTest,
    ::testing::Values(TotalsCase{"uebersicht:kosten", {"Anrufe", "Online", "Kosten in DM"}},
                      TotalsCase{"statistik",
                                 {"Anrufe", "Online", "Einheiten", "Kosten in DM", "Dateien empfangen", "KB empfangen",
                                  "Dateien gesendet", "KB gesendet"}},
                      TotalsCase{"anrufe:zeit", {"Online", "Kosten in DM"}},
                      TotalsCase{"upload-mailbox:name", kTransferFigures},
                      TotalsCase{"download-mailbox:kosten", kTransferFigures},
                      TotalsCase{"uploads:name", kTransferFigures}, TotalsCase{"downloads:groesse", kTransferFigures}),
    [](const auto& info) {
      std::string name = info.param.Report;
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name;
    });

struct FormatCase {
  const char* Name;
  std::vector<std::string> Arguments;
  const char* Error;  // a part of the message, "" for none
};

class HtmlFormatOptionTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(HtmlFormatOptionTest, HtmlIsAFormOfItsOwnAndAlwaysUtf8) {
  const CommandLine line = ParseCommandLine(GetParam().Arguments);
  const std::string error = GetParam().Error;
  if (error.empty()) {
    EXPECT_EQ(line.Error, "");
    EXPECT_EQ(line.Action, CommandAction::Report);
    EXPECT_EQ(line.Reports.Format, ReportFormat::Html);
  } else {
    EXPECT_NE(line.Error.find(error), std::string::npos) << line.Error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlFormatOptionTest,
    ::testing::Values(FormatCase{"Html", {"--report", "statistik", "--format", "html"}, ""},
                      FormatCase{"HtmlWithUtf8", {"--report", "anrufe", "--format=html", "--encoding", "utf-8"}, ""},
                      FormatCase{"HtmlWithCp437",
                                 {"--report", "anrufe", "--format", "html", "--encoding", "cp437"},
                                 "CSV, JSON und HTML sind immer UTF-8"},
                      FormatCase{"UnknownFormatNamesHtml",
                                 {"--report", "anrufe", "--format", "htm"},
                                 "text, csv, json und html, nicht htm"},
                      FormatCase{"HtmlWithoutReport", {"--format", "html"}, "gilt nur mit --report"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The real program refuses code page 437 for HTML before it reads a file.
TEST_F(HtmlReportTest, TheProgramEndsWithAUsageErrorForHtmlInCp437) {
  CopyDemoSetup();
  const Captured run =
      Shell(std::string(VLX_BINARY) + " --report uebersicht --format html --encoding cp437 </dev/null", "batch.err");
  EXPECT_EQ(run.Status, kReportUsageError);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(test::ReadFile("batch.err").find("HTML sind immer UTF-8"), std::string::npos)
      << test::ReadFile("batch.err");
}

// ---- Headless Chromium ----

// Counts the pixels of a PNG within 8 of the colour in each channel;
// prints width, height and the count.
const char* const kCountColour = R"py(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
want = tuple(int(sys.argv[2][i:i + 2], 16) for i in (1, 3, 5))
count = sum(n for n, rgb in image.getcolors(image.size[0] * image.size[1])
            if all(abs(a - b) <= 8 for a, b in zip(rgb, want)))
print(image.size[0], image.size[1], count)
)py";

class ChromiumTest : public HtmlReportTest {
 protected:
  void SetUp() override {
#ifdef VLX_SANITIZED_BUILD
    GTEST_SKIP() << "the browser adds nothing to the sanitized pass: it checks no code of the program";
#endif
    CopyDemoSetup();
    // The real program writes the page; Chromium reads it from the file.
    const Captured run = Shell(
        std::string(VLX_BINARY) + " --report statistik --report uebersicht:kosten --format html </dev/null >page.html",
        "batch.err");
    ASSERT_EQ(run.Status, 0) << test::ReadFile("batch.err");
    page_ = folder.Path() + "/page.html";
  }

  // Chromium headless as root: without its sandbox, with a profile of its
  // own in the test's folder; its chatter goes to chromium.err.
  Captured Chromium(const std::string& options) {
    const std::string command =
        "timeout 90 chromium --headless --no-sandbox --disable-gpu --no-first-run "
        "--user-data-dir=" +
        folder.Path() + "/profile " + options + " file://" + page_;
    Captured run = Shell(command, "chromium.err");
    EXPECT_EQ(run.Status, 0) << command << "\n" << test::ReadFile("chromium.err");
    return run;
  }

  std::string page_;
};

// At 1280 and at 400 pixels the charts are drawn: about as many pixels of
// the bars' colour as the bars cover, the figures taking the width of a
// phone or a third of a wide window (0.9 of the chart's units either way).
TEST_F(ChromiumTest, ScreenshotsShowTheBarsAtAWideAndANarrowWindow) {
  const json html = ReadPage("page.html", true);
  ASSERT_EQ(html["charts"].size(), 3u);
  double area = 0;
  for (const json& chart : html["charts"]) {
    for (const json& bar : chart["bars"]) area += bar["width"].get<double>() * bar["height"].get<double>();
  }
  const std::string fill = html["charts"][0]["bars"][0]["fill"];
  test::WriteFile("count_colour.py", kCountColour);
  for (const int width : {1280, 400}) {
    SCOPED_TRACE(width);
    const std::string shot = "shot" + std::to_string(width) + ".png";
    Chromium("--hide-scrollbars --window-size=" + std::to_string(width) + ",2000 --screenshot=" + shot);
    std::string command = kPython;
    command += " count_colour.py " + shot;
    command += " '" + fill + "'";
    const Captured count = Shell(command, "count.err");
    ASSERT_EQ(count.Status, 0) << test::ReadFile("count.err");
    std::istringstream figures(count.Out);
    int shotWidth = 0;
    int shotHeight = 0;
    double pixels = 0;
    figures >> shotWidth >> shotHeight >> pixels;
    EXPECT_EQ(shotWidth, width);
    EXPECT_EQ(shotHeight, 2000);
    EXPECT_GT(pixels, 0.5 * area) << "of " << area;
    EXPECT_LT(pixels, 1.2 * area) << "of " << area;
  }
}

// Chromium's DOM holds the tables with the totals of the text form.
TEST_F(ChromiumTest, TheBrowsersDomHoldsTheTotalsOfTheText) {
  const Captured dom = Chromium("--dump-dom");
  test::WriteFile("dom.html", dom.Out);
  const json html = ReadPage("dom.html", false);
  const auto overview = TextTotals(Reports({"--report", "uebersicht:kosten"}), "SUMME");
  const auto statistics = TextTotals(Reports({"--report", "statistik"}), "SUMME");
  ASSERT_EQ(overview.size(), 1u);
  ASSERT_EQ(statistics.size(), 1u);
  EXPECT_EQ(HtmlTotals(TableCaptioned(html, "Mailboxenübersicht, sortiert nach Kosten"),
                       {"Anrufe", "Online", "Kosten in DM"}),
            overview);
  EXPECT_EQ(HtmlTotals(TableCaptioned(html, "Statistik"),
                       {"Anrufe", "Online", "Einheiten", "Kosten in DM", "Dateien empfangen", "KB empfangen",
                        "Dateien gesendet", "KB gesendet"}),
            statistics);
  EXPECT_EQ(html["charts"].size(), 3u);
}

// Printed, the page is A4 (595 by 842 points), whatever the browser's own
// paper.
TEST_F(ChromiumTest, ThePageIsPrintedOnA4) {
  Chromium("--no-pdf-header-footer --print-to-pdf=page.pdf");
  const std::string pdf = test::ReadFile("page.pdf");
  ASSERT_TRUE(pdf.starts_with("%PDF-")) << pdf.substr(0, 20);
  size_t pages = 0;
  for (size_t at = pdf.find("/MediaBox"); at != std::string::npos; at = pdf.find("/MediaBox", at + 1)) {
    std::istringstream box(pdf.substr(pdf.find('[', at) + 1, 60));
    double left = -1;
    double bottom = -1;
    double right = 0;
    double top = 0;
    box >> left >> bottom >> right >> top;
    EXPECT_NEAR(right - left, 595.3, 1.0);
    EXPECT_NEAR(top - bottom, 841.9, 1.0);
    ++pages;
  }
  EXPECT_GE(pages, 2u);
}

}  // namespace
}  // namespace vlx
