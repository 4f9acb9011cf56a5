// Writes the benchmarks' fullest usage log (every table full, about 25,500
// lines) and a configuration that reads all of it into a folder, for
// timings of the whole program from outside.
#include <cstdio>
#include <fstream>
#include <string>

#include "big_log.h"
#include "domain/analysis/tables.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: vlx_full_log ORDNER\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::ofstream(folder + "/VL.USE", std::ios::binary) << vlx::bench::BigUsageLog(vlx::kMaxCalls);
  std::ofstream(folder + "/VLX.CFG", std::ios::binary) << "D=VL.USE\r\nSD=01.01.91\r\nED=31.12.99\r\nE=0.23\r\n";
  std::ofstream(folder + "/VLXFEIER.CFG", std::ios::binary) << "01.01.1991 ; Neujahr\r\n";
  return 0;
}
