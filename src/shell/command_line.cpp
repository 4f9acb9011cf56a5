#include "shell/command_line.h"

#include "base/cp437.h"
#include "base/file_names.h"
#include "base/text.h"
#include "base/text_encoding.h"
#include "shell/startup.h"

namespace vlx {

const char* UsageText() {
  return "Aufruf: vlx [Optionen] [Konfigurationsdatei [Feiertagsdatei]]\n"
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
         "  --memory BYTES       Speicher für die Tabellen (Voreinstellung 2097152)\n"
         "  --init [NAME]        schreibt eine Konfiguration mit allen Voreinstellungen\n"
         "                       und erklärenden Kommentaren (nie über eine bestehende\n"
         "                       Datei) und endet\n"
         "  -h, --help           diese Hilfe\n"
         "  -V, --version        die Version\n";
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool init = false;
  bool optionsEnded = false;  // after "--" every argument is a name
  for (size_t i = 0; i < arguments.size() && line.Error.empty(); ++i) {
    const std::string& arg = arguments[i];
    if (optionsEnded) {
      line.Parameters.push_back(Cp437(arg));
      continue;
    }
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
    if (arg.size() < 2 || arg[0] != '-') {
      line.Parameters.push_back(Cp437(arg));  // texts inside the program are code page 437
      continue;
    }
    const size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    bool missing = false;
    auto value = [&]() -> std::string {
      if (eq != std::string::npos) return arg.substr(eq + 1);
      if (i + 1 >= arguments.size()) {
        missing = true;
        return {};
      }
      return arguments[++i];
    };
    if (name == "--init" && eq == std::string::npos) {
      init = true;
    } else if (name == "--printer") {
      line.Terminal.PrinterPath = value();
    } else if (name == "--encoding") {
      const std::string text = value();
      const std::optional<TextEncoding> encoding = EncodingOfName(text);
      if (encoding) line.ReportEncoding = *encoding;
      if (!missing && !encoding) line.Error = "--encoding kennt nur utf-8 und cp437, nicht " + text;
    } else if (name == "--memory") {
      int32_t bytes = 0;
      const std::string text = value();
      if (!missing && (!ParseInteger(text, bytes) || bytes < 0)) line.Error = "--memory braucht eine Zahl";
      line.Terminal.MemoryBudget = static_cast<uint32_t>(bytes);
    } else {
      line.Error = "unbekannte Option " + arg;
    }
    if (missing) line.Error = "Option " + name + " braucht einen Wert";
  }
  if (!line.Error.empty() || !init) return line;
  if (line.Parameters.size() > 1) {
    line.Error = "--init nimmt nur den Namen der Konfigurationsdatei";
    return line;
  }
  line.Action = CommandAction::Init;
  line.InitFileName = line.Parameters.empty()
                          ? std::string("VLX.CFG")
                          : CompleteFileName(line.Parameters[0], "VLX", ".CFG", kFileNameParameterMax);
  return line;
}

}  // namespace vlx
