// Writes a generated archive of many years (calls spread over 1998-2007,
// 150 mailboxes, a packet sent at every call) with a configuration that
// reads all of it, for timings and memory of the whole program.
//   vlx_archive_log ORDNER ANRUFE
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/archive_log.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: vlx_archive_log ORDNER ANRUFE\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int calls = std::atoi(argv[2]);
  const vlx::test::ArchiveLog archive = vlx::test::MakeArchiveLog(calls, 150, 1998, 10);
  std::ofstream(folder + "/VL.USE", std::ios::binary) << archive.Text;
  std::ofstream(folder + "/VLX.CFG", std::ios::binary) << "D=VL.USE\r\n" << vlx::test::ArchiveConfiguration();
  std::ofstream(folder + "/VLXFEIER.CFG", std::ios::binary) << "01.01.1998 ; Neujahr\r\n";
  return 0;
}
