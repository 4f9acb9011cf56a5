/*
 * Checks, through what the kernel reports in /proc/self/smaps, that heap blocks allocated after
 * the request for large pages lie in a mapping advised to use them.
 */
#include "base/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vlx {
namespace {

// The kernel brackets the mode in force, as in "always [madvise] never"; a file that can't be read
// leaves `modes` empty and counts as no.
bool LargePagesOnRequest() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(in, modes);
  return modes.find("[never]") == std::string::npos && !modes.empty();
}

// The flags of the mapping that holds `address`, from /proc/self/smaps.
std::string MappingFlags(const void* address) {
  const auto at = reinterpret_cast<uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    uintptr_t from = 0;
    uintptr_t to = 0;
    char dash = 0;
    std::istringstream head(line);
    // Only a mapping's header, such as "7f00-7f80 rw-p", parses as hex, dash, hex; the end address
    // is exclusive.
    if (head >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= at && at < to;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return {};
}

TEST(LargePages, TheTablesOfALargeLogLieInLargePages) {
  if (!kHeapOfTheCLibrary) GTEST_SKIP() << "the checked allocator keeps its own heap";
  if (!LargePagesOnRequest()) GTEST_SKIP() << "no large pages on this machine";
  UseLargePagesForReading(uint64_t{8} << 20);
  // Many small blocks, as the tables of a reading obtain them.
  std::vector<std::unique_ptr<char[]>> blocks(4000);
  for (std::unique_ptr<char[]>& block : blocks) block = std::make_unique<char[]>(200);
  // "hg" marks the advice given for the mapping, not that a large page already backs it.
  const std::string flags = MappingFlags(blocks.back().get());
  EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
}

}  // namespace
}  // namespace vlx
