/*
 * Turns the argument strings into one CommandLine value and reports wrong use as a German message
 * in its Error field. ParseCommandLine goes through the arguments once, hands the values of
 * --report, --period and --memory to their own parsers, and stops at the first error. Rules that
 * span several options are checked after the loop, when it is known which options were given, so
 * their order does not matter there. The action becomes Report or Init only when these checks have
 * passed, so a caller has to look at Error first.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/file_names.h"
#include "base/text.h"
#include "base/text_encoding.h"
#include "shell/startup.h"

namespace vlx {

namespace {

// "a, b oder c"
std::string ChoiceList(std::span<const std::string_view> names) {
  // The separator goes before each name but the first, and " oder " only before the last: two
  // names give "a oder b", one gives "a", and an empty list gives an empty text.
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " oder " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

// Splits the text at the first colon and turns the sort name into its place among the names
// SortNamesOf gives for that report. An unknown report or sort sets error and returns nothing. On
// success error is left untouched, which matters because ParseCommandLine passes its own Error
// field and reads it as the sign to stop.
std::optional<ReportRequest> ParseReportRequest(std::string_view text, std::string& error) {
  const size_t colon = text.find(':');
  // Without a colon the position is npos, and substr then takes the whole text as the name.
  const std::string_view name = text.substr(0, colon);
  const std::optional<ReportKind> kind = ReportKindOfName(name);
  if (!kind) {
    error = "unbekannter Bericht " + std::string(name) + "; möglich sind " + ChoiceList(ReportCommandNames());
    return std::nullopt;
  }
  ReportRequest request{*kind, 0};
  // No sort named means place 0, the first order of the report. A colon with nothing behind it
  // does not end here: the empty name is looked up like any other.
  if (colon == std::string_view::npos) return request;
  const std::string_view sort = text.substr(colon + 1);
  const std::span<const std::string_view> sorts = SortNamesOf(*kind);
  for (size_t place = 0; place < sorts.size(); ++place) {
    // The comparison is exact, so upper and lower case count.
    if (sorts[place] == sort) {
      request.SortPlace = place;
      return request;
    }
  }
  error = "der Bericht " + std::string(name) + " kennt die Sortierung " + std::string(sort) +
          " nicht; möglich " + (sorts.size() == 1 ? "ist nur " : "sind ") + ChoiceList(sorts);
  return std::nullopt;
}

namespace {

// A number of exactly the given digits, -1 for anything else.
int32_t Digits(std::string_view text, size_t count) {
  // The length is tested first, so with the counts used here, 4 at most, the value stays within
  // 9999 and cannot overflow. Signs and spaces are refused as well, since only 0 to 9 pass below.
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
  // The length test has to come first: it makes places 4 and 7 readable and keeps the substr calls
  // below inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return CalendarDate{};
  const int32_t year = Digits(text.substr(0, 4), 4);
  const int32_t month = Digits(text.substr(5, 2), 2);
  const int32_t day = Digits(text.substr(8, 2), 2);
  // Digits gives -1 for a part that is no number, and this must be caught before the casts, where
  // -1 would become 255 as a day. Year 0 is refused here, while month or day 0 is left to
  // IsValidDate.
  if (year <= 0 || month < 0 || day < 0) return CalendarDate{};
  const CalendarDate date{static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint16_t>(year)};
  return IsValidDate(date) ? date : CalendarDate{};
}

}  // namespace

// Tries the accepted forms in turn. A text that fits none of them, or names an invalid date,
// leaves a zero date behind and so reaches the shared error message. begin and end are overwritten
// even when the result is false, so they may be used only after true.
bool ParsePeriodOption(std::string_view text, CalendarDate& begin, CalendarDate& end, std::string& error) {
  begin = end = CalendarDate{};
  const size_t dots = text.find("..");
  // Serves the two short forms only. A text that does not start with four digits, or is shorter
  // than that, gives -1 and so fails their test for year > 0.
  const int32_t year = Digits(text.substr(0, std::min<size_t>(text.size(), 4)), 4);
  if (dots != std::string_view::npos) {
    begin = IsoDate(text.substr(0, dots));
    end = IsoDate(text.substr(dots + 2));
  } else if (text.size() == 21 && text[10] == '-') {
    // Ten characters, a hyphen and ten more make the 21: in 01.02.2023-28.02.2023 the hyphen is at
    // place 10 and the second date starts at 11.
    begin = ParseDateLong(text.substr(0, 10));
    end = ParseDateLong(text.substr(11));
  } else if (text.size() == 7 && text[4] == '-' && year > 0) {
    // A month: its first to its last day.
    begin = IsoDate(Text(text) + "-01");
    // 2024-02 ends on day 29. For 2024-13 begin is the zero date, so DaysInMonth is not asked
    // about a month that does not exist, and end stays zero too.
    if (begin.Day != 0) {
      end = CalendarDate{static_cast<uint8_t>(DaysInMonth(begin.Month, begin.Year)), begin.Month, begin.Year};
    }
  } else if (text.size() == 4 && year > 0) {
    begin = IsoDate(Text(text) + "-01-01");
    end = IsoDate(Text(text) + "-12-31");
  }
  if (begin.Day == 0 || end.Day == 0) {
    error = "--period braucht TT.MM.JJJJ-TT.MM.JJJJ, JJJJ-MM-TT..JJJJ-MM-TT, JJJJ-MM oder JJJJ, nicht " +
            std::string(text);
    return false;
  }
  // Equal dates pass and give a period of one day.
  if (DayNumber(end) < DayNumber(begin)) {
    error = "--period: das Ende " + FormatDateLong(end) + " liegt vor dem Beginn " + FormatDateLong(begin);
    return false;
  }
  return true;
}

// The adjacent literals form one string with static lifetime, so the caller must not free it.
// Nothing ties the text to the parser: a new option, default or report name has to be entered here
// by hand.
const char* UsageText() {
  return "Aufruf: vlx [Optionen] [Konfigurationsdatei [Feiertagsdatei]]\n"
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
         "Optionen:\n"
         "  --printer PFAD       Gerät oder Datei für den Drucker (Voreinstellung /dev/lp0);\n"
         "                       '|BEFEHL' gibt jeden Ausdruck in UTF-8 an einen Befehl\n"
         "  --encoding KODIERUNG Berichtsdateien und Ausdrucke in eine Datei: utf-8\n"
         "                       (Voreinstellung) oder cp437 (wie unter DOS)\n"
         "  --log USE-DATEI     die USE-Datei statt der konfigurierten (nie gespeichert);\n"
         "                       mehrmals: die Dateien nacheinander wie eine gelesen,\n"
         "                       ohne Korrekturen zurückzuschreiben; ohne\n"
         "                       Konfigurationsdatei gelten die Voreinstellungen\n"
         "  --memory BYTES       Speichergrenze der Tabellen, auch mit K, M oder G\n"
         "                       (Voreinstellung 1G, mit --classic 2097152)\n"
         "  --classic            klassische Tabellen wie unter DOS: feste Größen (100\n"
         "                       Mailboxen, 5000 Anrufe, ...), 2 MB Speicher, AM bis 255,\n"
         "                       Sortierung und Spalten wie damals (auch KL=1)\n"
         "  --report NAME[:SORTIERUNG]\n"
         "                       gibt einen Bericht auf die Standardausgabe, ohne Terminal\n"
         "                       und ohne eine Datei zu schreiben; NAME: uebersicht,\n"
         "                       anrufe, letzte10, upload-mailbox, download-mailbox,\n"
         "                       uploads, downloads, statistik; SORTIERUNG: unsortiert,\n"
         "                       name, anrufe, groesse, zeit, kosten, soweit der Bericht\n"
         "                       sie anbietet; mehrmals für mehrere Berichte\n"
         "  --format FORM        text (Voreinstellung, wie die Ausgabedatei), csv, json\n"
         "                       oder html (eine Seite mit Tabellen und Diagrammen)\n"
         "  --period VON-BIS     Auswertungszeitraum nur für diesen Lauf, die Jahre wie\n"
         "                       geschrieben: TT.MM.JJJJ-TT.MM.JJJJ, JJJJ-MM-TT..JJJJ-MM-TT,\n"
         "                       ein Monat JJJJ-MM oder ein Jahr JJJJ\n"
         "  --zone N             Tarifzone (0-9) für Mailboxen ohne Zone; ohne sie endet\n"
         "                       der Lauf mit Status 3, wenn es solche Mailboxen gibt\n"
         "  --init [NAME]        schreibt eine Konfiguration mit allen Voreinstellungen\n"
         "                       und erklärenden Kommentaren (nie über eine bestehende\n"
         "                       Datei) und endet\n"
         "  -h, --help           diese Hilfe\n"
         "  -V, --version        die Version\n"
         "\n"
         "Status: 0 fertig, 1 Datei fehlt oder ist nicht lesbar, 2 falscher Aufruf,\n"
         "        3 Mailboxen ohne Tarifzone, 4 eine Tabelle ist voll oder die Speichergrenze\n"
         "        erreicht (Bericht unvollständig)\n";
}

// Takes a whole number with an optional K, M or G, which stand for powers of 1024: 2M is 2 shifted
// left by 20, or 2097152. bytes is 0 whenever the result is false.
bool ParseMemoryOption(std::string_view text, uint64_t& bytes) {
  bytes = 0;
  int shift = 0;
  if (!text.empty()) {
    switch (text.back()) {
      case 'K': case 'k': shift = 10; break;
      case 'M': case 'm': shift = 20; break;
      case 'G': case 'g': shift = 30; break;
      default: break;
    }
    // The suffix has to go before the number is read, as nothing may follow the digits. A lone "K"
    // leaves an empty text, which is refused below.
    if (shift != 0) text.remove_suffix(1);
  }
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit without calling it an error, so 12x
  // is caught only by comparing end with the end of the text. A sign, a leading space or a number
  // beyond 64 bits gives an error code.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  // Tested before the shift, which would drop the upper bits silently. With G the largest number
  // is 17179869183, as one more would make 2 to the power of 64.
  if (value > (UINT64_MAX >> shift)) return false;
  bytes = value << shift;
  return true;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool init = false;
  bool encodingGiven = false;
  std::vector<std::string> reportOnly;  // options that need --report
  bool optionsEnded = false;  // after "--" every argument is a name
  // An error ends the loop before the next argument, so a later one cannot replace the message,
  // and a --help behind it is not reached.
  for (size_t i = 0; i < arguments.size() && line.Error.empty(); ++i) {
    const std::string& arg = arguments[i];
    if (optionsEnded) {
      line.Parameters.push_back(NameOfSystemPath(arg));
      continue;
    }
    // Help and version return at once: what follows them is not looked at, and the checks after
    // the loop are skipped.
    if (arg == "-h" || arg == "--help") {
      line.Action = CommandAction::Help;
      return line;
    }
    if (arg == "-V" || arg == "--version") {
      line.Action = CommandAction::Version;
      return line;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" and an empty argument are too short for an option and count as names.
    if (arg.size() < 2 || arg[0] != '-') {
      line.Parameters.push_back(NameOfSystemPath(arg));  // the bytes given reach the system
      continue;
    }
    // Only the first = splits the argument, so a value may contain more of them. Without one, name
    // is the whole argument.
    const size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    bool missing = false;
    // Gives the part after = or takes the next argument and moves i past it, so an option may call
    // it only once. The next argument is taken whatever it looks like: after --log, even --help is
    // a file name. With nothing left it sets missing, and the branches hold back their own
    // message.
    auto value = [&]() -> std::string {
      if (eq != std::string::npos) return arg.substr(eq + 1);
      if (i + 1 >= arguments.size()) {
        missing = true;
        return {};
      }
      return arguments[++i];
    };
    // --init=NAME fails this test and ends as an unknown option; the name is given as an ordinary
    // parameter.
    if (name == "--init" && eq == std::string::npos) {
      init = true;
    } else if (name == "--printer") {
      line.Terminal.PrinterPath = value();
    } else if (name == "--encoding") {
      const std::string text = value();
      const std::optional<TextEncoding> encoding = EncodingOfName(text);
      if (encoding) line.ReportEncoding = *encoding;
      if (!missing && !encoding) line.Error = "--encoding kennt nur utf-8 und cp437, nicht " + text;
      encodingGiven = true;
    } else if (name == "--report") {
      const std::string text = value();
      if (!missing) {
        // A failed request writes its message straight into line.Error, which ends the loop. The
        // option may be repeated, and the requests keep the order given.
        const std::optional<ReportRequest> request = ParseReportRequest(text, line.Error);
        if (request) line.Reports.Reports.push_back(*request);
      }
    } else if (name == "--format") {
      const std::string text = value();
      // Noted only, since --report may still follow; the check comes after the loop.
      reportOnly.push_back(name);
      if (text == "text") {
        line.Reports.Format = ReportFormat::Text;
      } else if (text == "csv") {
        line.Reports.Format = ReportFormat::Csv;
      } else if (text == "json") {
        line.Reports.Format = ReportFormat::Json;
      } else if (text == "html") {
        line.Reports.Format = ReportFormat::Html;
      } else if (!missing) {
        line.Error = "--format kennt text, csv, json und html, nicht " + text;
      }
    } else if (name == "--period") {
      const std::string text = value();
      reportOnly.push_back(name);
      CalendarDate begin;
      CalendarDate end;
      // The parser works on local dates because it changes them even when it fails.
      if (!missing && ParsePeriodOption(text, begin, end, line.Error)) {
        line.Reports.PeriodBegin = begin;
        line.Reports.PeriodEnd = end;
      }
    } else if (name == "--zone") {
      const std::string text = value();
      reportOnly.push_back(name);
      int32_t zone = -1;
      if (!missing && (!ParseInteger(text, zone) || zone < 0 || zone > 9)) {
        line.Error = "--zone braucht eine Tarifzone von 0 bis 9, nicht " + text;
      }
      line.Reports.Zone = static_cast<uint8_t>(zone);
    } else if (name == "--log") {
      const std::string text = value();
      if (!missing && text.empty()) line.Error = "--log braucht einen Dateinamen";
      if (!missing) line.UsageLogs.push_back(NameOfSystemPath(text));  // the bytes given reach the system
    } else if (name == "--memory") {
      uint64_t bytes = 0;
      const std::string text = value();
      if (!missing && !ParseMemoryOption(text, bytes)) {
        line.Error = "--memory braucht eine Zahl von Bytes (auch mit K, M oder G), nicht " + text;
      }
      line.Terminal.MemoryBudget = bytes;
    } else if (name == "--classic") {
      line.Classic = true;
    } else {
      line.Error = "unbekannte Option " + arg;
    }
    // Comes last in the loop so that this message stands, whatever the branch made of the empty
    // text.
    if (missing) line.Error = "Option " + name + " braucht einen Wert";
  }
  if (!line.Error.empty()) return line;
  if (!line.Reports.Reports.empty()) {
    if (init) {
      line.Error = "--init und --report schließen einander aus";
    } else if (line.Parameters.size() > 2) {
      line.Error = "zu viele Dateinamen: höchstens Konfigurationsdatei und Feiertagsdatei";
    } else if (encodingGiven && line.ReportEncoding == TextEncoding::Cp437 &&
               line.Reports.Format != ReportFormat::Text) {
      line.Error = "CSV, JSON und HTML sind immer UTF-8: --encoding cp437 gilt nur für --format text";
    } else {
      line.Action = CommandAction::Report;
    }
    return line;
  }
  // The message names the first such option: for --zone 3 --format csv it speaks of --zone.
  if (!reportOnly.empty()) {
    line.Error = "die Option " + reportOnly.front() + " gilt nur mit --report";
    return line;
  }
  // Without --init this is an ordinary start, and Action keeps its default Run.
  if (!init) return line;
  if (!line.UsageLogs.empty()) {
    line.Error = "--init und --log schließen einander aus";
    return line;
  }
  if (line.Parameters.size() > 1) {
    line.Error = "--init nimmt nur den Namen der Konfigurationsdatei";
    return line;
  }
  line.Action = CommandAction::Init;
  // The check above leaves at most one name here. None means VLX.CFG in place of a completed name.
  line.InitFileName = line.Parameters.empty()
                          ? std::string("VLX.CFG")
                          : CompleteParameterName(line.Parameters[0], "VLX", ".CFG");
  return line;
}

}  // namespace vlx
