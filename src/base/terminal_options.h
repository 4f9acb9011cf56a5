// What the command line sets for the program's machine: where the printer
// output goes and the memory ceiling of the tables. A plain settings
// struct, so that the command line can hold it without seeing the
// terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vlx {

struct TerminalOptions {
  std::string PrinterPath = "/dev/lp0";
  // --memory: the ceiling of the tables; without it the default of the
  // tables (classic or growing).
  std::optional<uint64_t> MemoryBudget;
};

}  // namespace vlx
