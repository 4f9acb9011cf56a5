/*
 * Turns the program's arguments into a CommandLine and builds the usage text, both from one table
 * of options. ParseCommandLine looks each option up in the table, fetches its value and calls the
 * entry's handler, which stores into the shared OptionState or sets Line.Error. A nonempty Error
 * ends the loop, and rules between options are checked only after it, so the options may come in
 * different orders. The parsers for reports, periods and memory sizes can also be called on their
 * own and report failure through their results.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "base/cp437.h"
#include "base/file_names.h"
#include "base/text.h"
#include "base/text_encoding.h"
#include "base/utf8_text.h"
#include "domain/config/run_setup.h"

namespace vlx {

namespace {

// "a, b oder c"; with a last separator of ", " simply "a, b, c".
std::string ChoiceList(std::span<const std::string_view> names, std::string_view lastSeparator = " oder ") {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? lastSeparator : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

// Splits at the first colon and looks up the name before the sort order, since the permitted
// orders depend on the report. On failure error holds a message with the possible choices; on
// success it is left as it was.
std::optional<ReportRequest> ParseReportRequest(std::string_view text, std::string& error) {
  const size_t colon = text.find(':');
  const std::string_view name = text.substr(0, colon);
  const std::optional<ReportKind> kind = ReportKindOfName(name);
  if (!kind) {
    error = "unbekannter Bericht " + std::string(name) + "; möglich sind " + ChoiceList(ReportCommandNames());
    return std::nullopt;
  }
  // Without a colon the sort place is 0, the first order of the report. With a colon the text
  // after it must match a name exactly, even when it is empty.
  ReportRequest request{*kind, 0};
  if (colon == std::string_view::npos) return request;
  const std::string_view sort = text.substr(colon + 1);
  const std::span<const std::string_view> sorts = SortNamesOf(*kind);
  for (size_t place = 0; place < sorts.size(); ++place) {
    if (sorts[place] == sort) {
      // The place is the index in SortNamesOf for this kind, so it means nothing without the kind
      // beside it.
      request.SortPlace = place;
      return request;
    }
  }
  error = "der Bericht " + std::string(name) + " kennt die Sortierung " + std::string(sort) + " nicht; möglich " +
          (sorts.size() == 1 ? "ist nur " : "sind ") + ChoiceList(sorts);
  return std::nullopt;
}

namespace {

// A number of exactly the given digits, -1 for anything else.
int32_t Digits(std::string_view text, size_t count) {
  // The fixed length also bounds the value: the callers ask for at most 4 digits, so it cannot
  // overflow. Signs and blanks fail the digit test below.
  if (text.size() != count) return -1;
  int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// YYYY-MM-DD; the zero date when the text is no such date.
CalendarDate IsoDate(std::string_view text) {
  // The length is tested first, so that positions 4 and 7 exist when they are read.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return CalendarDate{};
  const int32_t year = Digits(text.substr(0, 4), 4);
  const int32_t month = Digits(text.substr(5, 2), 2);
  const int32_t day = Digits(text.substr(8, 2), 2);
  // Digits gives -1 for bad text, which must be caught before the casts to unsigned types. A month
  // or day of 0 gets through here and is left to IsValidDate.
  if (year <= 0 || month < 0 || day < 0) return CalendarDate{};
  const CalendarDate date{static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
  return IsValidDate(date) ? date : CalendarDate{};
}

}  // namespace

// Picks the form by its length and separators, then fills both dates. A date with Day 0 means "not
// read", so an unknown form and a bad date end in the same error message below. On failure begin
// and end may hold zero or partly read dates and must not be used.
bool ParsePeriodOption(std::string_view text, CalendarDate& begin, CalendarDate& end, std::string& error) {
  begin = end = CalendarDate{};
  const size_t dots = text.find("..");
  // Only the two short forms use the year. Limiting the length lets a text shorter than 4
  // characters reach Digits, which answers -1.
  const int32_t year = Digits(text.substr(0, std::min<size_t>(text.size(), 4)), 4);
  if (dots != std::string_view::npos) {
    begin = IsoDate(text.substr(0, dots));
    end = IsoDate(text.substr(dots + 2));
  } else if (text.size() == 21 && text[10] == '-') {
    begin = ParseDateLong(Cp437(text.substr(0, 10)));
    end = ParseDateLong(Cp437(text.substr(11)));
  } else if (text.size() == 7 && text[4] == '-' && year > 0) {
    // A month: its first to its last day.
    begin = IsoDate(std::string(text) + "-01");
    // An impossible month such as 2024-13 leaves begin zero, and DaysInMonth is then not asked
    // about it.
    if (begin.Day != 0) {
      end = CalendarDate{static_cast<uint8_t>(DaysInMonth(begin.Month, begin.Year)), begin.Month, begin.Year};
    }
  } else if (text.size() == 4 && year > 0) {
    begin = IsoDate(std::string(text) + "-01-01");
    end = IsoDate(std::string(text) + "-12-31");
  }
  if (begin.Day == 0 || end.Day == 0) {
    error =
        "--period braucht TT.MM.JJJJ-TT.MM.JJJJ, JJJJ-MM-TT..JJJJ-MM-TT, JJJJ-MM oder JJJJ, nicht " + std::string(text);
    return false;
  }
  // Compared only once both dates are known to be set. Equal dates pass, which makes a period of
  // one day.
  if (DayNumber(end) < DayNumber(begin)) {
    error = "--period: das Ende " + Utf8OfCp437(FormatDateLong(end), false) + " liegt vor dem Beginn " +
            Utf8OfCp437(FormatDateLong(begin), false);
    return false;
  }
  return true;
}

namespace {

// What the options have set so far besides the command line itself.
struct OptionState {
  // Refers to the object ParseCommandLine is building, so what a handler stores, errors included,
  // is seen there at once.
  CommandLine& Line;
  bool Init = false;
  // Lets the check for CSV, JSON and HTML object to cp437 only when the option was really given.
  bool EncodingGiven = false;
  std::vector<std::string> ReportOnly;  // the options given that need --report
};

enum class OptionValue : uint8_t {
  None,      // a switch; "--name=..." is no option of the program
  Ignored,   // a switch that has always let a value after "=" pass unused
  Required,  // the value after "=" or the next argument, whatever it is
};

// One option of the command line: adding an option is adding an entry.
struct OptionEntry {
  // Compared with its leading dashes, and without "=" and what follows.
  std::string_view Long;
  char Short;  // 0: none
  OptionValue Value;
  bool ReportOnly;  // given without --report it is a usage error
  bool EndsLine;    // what follows it is not looked at
  // Stores the value (empty for a switch) or sets Line.Error.
  void (*Take)(OptionState& state, const std::string& value);
  // Its lines of the usage text, as they stand there.
  std::string_view Help;
  // Lines of the usage text made at their time, after Help; none for most.
  std::string (*MoreHelp)() = nullptr;
};

void TakePrinter(OptionState& state, const std::string& value) { state.Line.Terminal.PrinterPath = value; }

void TakeEncoding(OptionState& state, const std::string& value) {
  const std::optional<TextEncoding> encoding = EncodingOfName(value);
  if (encoding) {
    state.Line.ReportEncoding = *encoding;
  } else {
    state.Line.Error = "--encoding kennt nur utf-8 und cp437, nicht " + value;
  }
  state.EncodingGiven = true;
}

void TakeLog(OptionState& state, const std::string& value) {
  if (value.empty()) state.Line.Error = "--log braucht einen Dateinamen";
  // Each --log adds a name, so the list keeps the order in which the files were given.
  state.Line.UsageLogs.push_back(NameOfSystemPath(value));  // the bytes given reach the system
}

void TakeMemory(OptionState& state, const std::string& value) {
  uint64_t bytes = 0;
  if (!ParseMemoryOption(value, bytes)) {
    state.Line.Error = "--memory braucht eine Zahl von Bytes (auch mit K, M oder G), nicht " + value;
  }
  // After a failure bytes is 0 and Error is set, so the budget counts only while Error is empty.
  state.Line.Terminal.MemoryBudget = bytes;
}

// Its value is empty even for "--classic=x", because ParseCommandLine fetches values only for
// Required options.
void TakeClassic(OptionState& state, const std::string&) { state.Line.Classic = true; }

void TakeReport(OptionState& state, const std::string& value) {
  // The message goes straight into Line.Error, which stops the parse. Requests are appended in the
  // order given, and a repeated one is kept.
  const std::optional<ReportRequest> request = ParseReportRequest(value, state.Line.Error);
  if (request) state.Line.Reports.Reports.push_back(*request);
}

void TakeFormat(OptionState& state, const std::string& value) {
  static constexpr std::pair<std::string_view, ReportFormat> kFormats[] = {{"text", ReportFormat::Text},
                                                                           {"csv", ReportFormat::Csv},
                                                                           {"json", ReportFormat::Json},
                                                                           {"html", ReportFormat::Html}};
  // The names must match exactly, in lower case. When --format is given several times, the last
  // one counts.
  for (const auto& [name, format] : kFormats) {
    if (value == name) {
      state.Line.Reports.Format = format;
      return;
    }
  }
  state.Line.Error = "--format kennt text, csv, json und html, nicht " + value;
}

void TakePeriod(OptionState& state, const std::string& value) {
  // ParsePeriodOption clears its dates before it reads, so it works on local ones and the stored
  // period changes only on success.
  CalendarDate begin;
  CalendarDate end;
  if (ParsePeriodOption(value, begin, end, state.Line.Error)) {
    state.Line.Reports.PeriodBegin = begin;
    state.Line.Reports.PeriodEnd = end;
  }
}

void TakeZone(OptionState& state, const std::string& value) {
  int32_t zone = -1;
  if (!ParseInteger(value, zone) || zone < 0 || zone > 9) {
    state.Line.Error = "--zone braucht eine Tarifzone von 0 bis 9, nicht " + value;
  }
  // A refused number is stored as well, -1 as 255, so Zone may be read only when Error is empty.
  state.Line.Reports.Zone = static_cast<uint8_t>(zone);
}

// The usage text's column of an option's description and its width.
constexpr size_t kHelpIndent = 23;
// Less the indent of 23 this leaves 57 characters a line for the words of a description.
constexpr size_t kUsageWidth = 80;

// The words of the text in lines at the description's column, as many on
// a line as fit the usage text's width.
std::string DescriptionLines(std::string_view text) {
  std::string lines;
  for (const std::string& line : WrapWords(text, kUsageWidth - kHelpIndent)) {
    // Each line ends with a newline, so the next option's help can follow directly.
    lines += std::string(kHelpIndent, ' ') + line + "\n";
  }
  return lines;
}

// What --report does, with the names of the reports and of the sort
// orders of the report catalogue.
std::string ReportHelp() {
  // The names come from the catalogue at run time, which a constant Help string could not hold.
  // The separator ", " replaces " oder " because these lists stand inside a longer enumeration.
  return DescriptionLines(
      "gibt einen Bericht auf die Standardausgabe, ohne Terminal und ohne eine Datei zu schreiben; "
      "NAME: " +
      ChoiceList(ReportCommandNames(), ", ") + "; SORTIERUNG: " + ChoiceList(SortCommandNames(), ", ") +
      ", soweit der Bericht sie anbietet; mehrmals für mehrere Berichte");
}

// Only notes the wish: the action is set after the loop, once --report and --log are known to be
// absent. Help and version set theirs at once, as they end the line.
void TakeInit(OptionState& state, const std::string&) { state.Init = true; }
void TakeHelp(OptionState& state, const std::string&) { state.Line.Action = CommandAction::Help; }
void TakeVersion(OptionState& state, const std::string&) { state.Line.Action = CommandAction::Version; }

// In the order of the usage text.
constexpr OptionEntry kOptions[] = {
    {"--printer", 0, OptionValue::Required, false, false, TakePrinter,
     "  --printer PFAD       Gerät oder Datei für den Drucker (Voreinstellung /dev/lp0);\n"
     "                       '|BEFEHL' gibt jeden Ausdruck in UTF-8 an einen Befehl\n"},
    {"--encoding", 0, OptionValue::Required, false, false, TakeEncoding,
     "  --encoding KODIERUNG Berichtsdateien und Ausdrucke in eine Datei: utf-8\n"
     "                       (Voreinstellung) oder cp437 (wie unter DOS)\n"},
    {"--log", 0, OptionValue::Required, false, false, TakeLog,
     "  --log USE-DATEI     die USE-Datei statt der konfigurierten (nie gespeichert);\n"
     "                       mehrmals: die Dateien nacheinander wie eine gelesen,\n"
     "                       ohne Korrekturen zurückzuschreiben; ohne\n"
     "                       Konfigurationsdatei gelten die Voreinstellungen\n"},
    {"--memory", 0, OptionValue::Required, false, false, TakeMemory,
     "  --memory BYTES       Speichergrenze der Tabellen, auch mit K, M oder G\n"
     "                       (Voreinstellung 1G, mit --classic 2097152)\n"},
    {"--classic", 0, OptionValue::Ignored, false, false, TakeClassic,
     "  --classic            klassische Tabellen wie unter DOS: feste Größen (100\n"
     "                       Mailboxen, 5000 Anrufe, ...), 2 MB Speicher, AM bis 255,\n"
     "                       Sortierung und Spalten wie damals (auch KL=1)\n"},
    {"--report", 0, OptionValue::Required, false, false, TakeReport, "  --report NAME[:SORTIERUNG]\n", ReportHelp},
    {"--format", 0, OptionValue::Required, true, false, TakeFormat,
     "  --format FORM        text (Voreinstellung, wie die Ausgabedatei), csv, json\n"
     "                       oder html (eine Seite mit Tabellen und Diagrammen)\n"},
    {"--period", 0, OptionValue::Required, true, false, TakePeriod,
     "  --period VON-BIS     Auswertungszeitraum nur für diesen Lauf, die Jahre wie\n"
     "                       geschrieben: TT.MM.JJJJ-TT.MM.JJJJ, JJJJ-MM-TT..JJJJ-MM-TT,\n"
     "                       ein Monat JJJJ-MM oder ein Jahr JJJJ\n"},
    {"--zone", 0, OptionValue::Required, true, false, TakeZone,
     "  --zone N             Tarifzone (0-9) für Mailboxen ohne Zone; ohne sie endet\n"
     "                       der Lauf mit Status 3, wenn es solche Mailboxen gibt\n"},
    {"--init", 0, OptionValue::None, false, false, TakeInit,
     "  --init [NAME]        schreibt eine Konfiguration mit allen Voreinstellungen\n"
     "                       und erklärenden Kommentaren (nie über eine bestehende\n"
     "                       Datei) und endet\n"},
    {"--help", 'h', OptionValue::None, false, true, TakeHelp, "  -h, --help           diese Hilfe\n"},
    {"--version", 'V', OptionValue::None, false, true, TakeVersion, "  -V, --version        die Version\n"},
};

// The entry of "--name" or "-x", or none.
const OptionEntry* FindOption(std::string_view name) {
  for (const OptionEntry& option : kOptions) {
    if (name == option.Long) return &option;
    // The test for 0 keeps entries without a short form from matching a dash followed by a zero
    // byte. Short options cannot be joined: "-hV" has three characters and finds nothing.
    if (option.Short != 0 && name.size() == 2 && name[0] == '-' && name[1] == option.Short) return &option;
  }
  return nullptr;
}

std::string MakeUsageText() {
  std::string text =
      "Aufruf: vlx [Optionen] [Konfigurationsdatei [Feiertagsdatei]]\n"
      "       vlx --report NAME[:SORTIERUNG] [--report ...]\n"
      "           [--format text|csv|json|html] [--period TT.MM.JJJJ-TT.MM.JJJJ]\n"
      "           [--zone N] [--encoding utf-8|cp437] [--log USE-DATEI ...]\n"
      "           [Konfigurationsdatei [Feiertagsdatei]]\n"
      "       vlx --init [Konfigurationsdatei]\n"
      "\n"
      "  Konfigurationsdatei  Voreinstellung VLX.CFG (ein Verzeichnis mit \\ oder / am\n"
      "                       Ende erhält VLX.CFG, ein Name ohne Punkt .CFG)\n"
      "  Feiertagsdatei       Voreinstellung VLXFEIER.CFG\n"
      "\n"
      "Optionen:\n";
  for (const OptionEntry& option : kOptions) {
    text += option.Help;
    // Follows Help directly, as for --report, whose Help is only the heading line of its
    // description.
    if (option.MoreHelp != nullptr) text += option.MoreHelp();
  }
  text +=
      "\n"
      "Status: 0 fertig, 1 Datei fehlt oder ist nicht lesbar, 2 falscher Aufruf,\n"
      "        3 Mailboxen ohne Tarifzone, 4 eine Tabelle ist voll oder die Speichergrenze\n"
      "        erreicht (Bericht unvollständig)\n";
  return text;
}

}  // namespace

const char* UsageText() {
  // Built on the first call and kept until the program ends, so the returned pointer stays valid
  // and the caller must not free it.
  static const std::string text = MakeUsageText();
  return text.c_str();
}

// Reads a decimal number with an optional K, M or G as a power of two: "64M" gives 64 shifted by
// 20, which is 67108864. On failure bytes is 0, but "0" succeeds with 0 too, so only the result
// tells them apart.
bool ParseMemoryOption(std::string_view text, uint64_t& bytes) {
  bytes = 0;
  int shift = 0;
  if (!text.empty()) {
    switch (text.back()) {
      case 'K':
      case 'k':
        shift = 10;
        break;
      case 'M':
      case 'm':
        shift = 20;
        break;
      case 'G':
      case 'g':
        shift = 30;
        break;
      default:
        break;
    }
    // Only a known unit is taken off. Any other last letter stays in the text and fails the number
    // test below.
    if (shift != 0) text.remove_suffix(1);
  }
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the end must be compared as well:
  // "1KB" would otherwise pass as 1. A lone "K" has become empty here, and a number too large for
  // 64 bits comes back as an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  // Tested before shifting, because the shift would silently drop high bits. With G the largest
  // number is 17179869183.
  if (value > (UINT64_MAX >> shift)) return false;
  bytes = value << shift;
  return true;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  OptionState state{line, false, false, {}};
  bool optionsEnded = false;  // after "--" every argument is a name
  for (size_t i = 0; i < arguments.size() && line.Error.empty(); ++i) {
    const std::string& arg = arguments[i];
    // Only the first "--" is a mark; a second one is taken as a name.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    // The length test comes before arg[0], so an empty argument is a name, and so is a single "-".
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      line.Parameters.push_back(NameOfSystemPath(arg));  // the bytes given reach the system
      continue;
    }
    // Only the first "=" divides, so "--log=a=b" gives the value "a=b". Without one, substr up to
    // npos takes the whole argument as the name.
    const size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const OptionEntry* option = FindOption(name);
    if (option == nullptr || (option->Value == OptionValue::None && eq != std::string::npos)) {
      line.Error = "unbekannte Option " + arg;
      break;
    }
    std::string value;
    if (option->Value == OptionValue::Required && eq == std::string::npos) {
      if (i + 1 >= arguments.size()) {
        line.Error = "Option " + name + " braucht einen Wert";
        break;
      }
      // Takes the next argument even when it starts with a dash, and moves i past it so that it is
      // not read again as an option.
      value = arguments[++i];
    } else if (option->Value == OptionValue::Required) {
      value = arg.substr(eq + 1);
    }
    // Only remembered here, since --report may still follow later on the line.
    if (option->ReportOnly) state.ReportOnly.push_back(name);
    option->Take(state, value);
    // Skips the checks below, so "--format csv --help" shows the help without asking for --report.
    // An error earlier on the line has already ended the loop.
    if (option->EndsLine) return line;
  }
  if (!line.Error.empty()) return line;
  // One --report is enough to make this a report run, and every path in this block returns, so the
  // checks below hold only for runs without reports.
  if (!line.Reports.Reports.empty()) {
    if (state.Init) {
      line.Error = "--init und --report schließen einander aus";
    } else if (line.Parameters.size() > 2) {
      line.Error = "zu viele Dateinamen: höchstens Konfigurationsdatei und Feiertagsdatei";
    } else if (state.EncodingGiven && line.ReportEncoding == TextEncoding::Cp437 &&
               line.Reports.Format != ReportFormat::Text) {
      line.Error = "CSV, JSON und HTML sind immer UTF-8: --encoding cp437 gilt nur für --format text";
    } else {
      line.Action = CommandAction::Report;
    }
    return line;
  }
  if (!state.ReportOnly.empty()) {
    // Names the first such option on the line, even if there are several.
    line.Error = "die Option " + state.ReportOnly.front() + " gilt nur mit --report";
    return line;
  }
  // Without --init the Action stays as CommandLine sets it by default.
  if (!state.Init) return line;
  if (!line.UsageLogs.empty()) {
    line.Error = "--init und --log schließen einander aus";
    return line;
  }
  if (line.Parameters.size() > 1) {
    line.Error = "--init nimmt nur den Namen der Konfigurationsdatei";
    return line;
  }
  line.Action = CommandAction::Init;
  // InitFileName is set only for this action. A given name is completed with the same stem and
  // extension that make up the default name.
  line.InitFileName =
      line.Parameters.empty() ? Text("VLX.CFG"_cp) : CompleteParameterName(line.Parameters[0], "VLX"_cp, ".CFG"_cp);
  return line;
}

}  // namespace vlx
