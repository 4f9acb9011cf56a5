// Veltrano Analyse: analyser of the usage log of the Veltrano terminal
// program. Builds the terminal machine and runs the program on it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/text.h"
#include "base/version.h"
#include "platform/terminal_platform.h"
#include "shell/startup.h"

namespace {

constexpr char kUsage[] =
    "Aufruf: vlx [Optionen] [Konfigurationsdatei [Feiertagsdatei]]\n"
    "\n"
    "  Konfigurationsdatei  Voreinstellung VLX.CFG (ein Verzeichnis mit \\ oder / am\n"
    "                       Ende erhält VLX.CFG, ein Name ohne Punkt .CFG)\n"
    "  Feiertagsdatei       Voreinstellung VLXFEIER.CFG\n"
    "\n"
    "Optionen:\n"
    "  --printer PFAD       Gerät oder Datei für den Drucker (Voreinstellung /dev/lp0)\n"
    "  --memory BYTES       Speicher für die Tabellen (Voreinstellung 2097152)\n"
    "  --help               diese Hilfe\n"
    "  --version            die Version\n";

[[noreturn]] void UsageError(const std::string& message) {
  std::fprintf(stderr, "vlx: %s\n\n%s", message.c_str(), kUsage);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  vlx::TerminalOptions options;
  std::vector<std::string> parameters;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0) {
      parameters.push_back(vlx::Cp437(arg));  // texts inside the program are code page 437
      continue;
    }
    const size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    auto value = [&]() -> std::string {
      if (eq != std::string::npos) return arg.substr(eq + 1);
      if (i + 1 >= argc) UsageError("Option " + name + " braucht einen Wert");
      return argv[++i];
    };
    if (name == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (name == "--version") {
      std::printf("Veltrano Analyse %s\n", vlx::kVersionText);
      return 0;
    } else if (name == "--printer") {
      options.PrinterPath = value();
    } else if (name == "--memory") {
      int32_t bytes = 0;
      if (!vlx::ParseInteger(value(), bytes) || bytes < 0) UsageError("--memory braucht eine Zahl");
      options.MemoryBudget = static_cast<uint32_t>(bytes);
    } else {
      UsageError("unbekannte Option " + arg);
    }
  }
  if (!vlx::TerminalPlatform::HasTerminal()) {
    std::fprintf(stderr, "vlx: Veltrano Analyse braucht ein Terminal.\n");
    return 1;
  }
  vlx::TerminalPlatform machine(options);
  const int code = vlx::RunVeltranoAnalyse(machine, parameters);
  machine.Exit(code);
}
