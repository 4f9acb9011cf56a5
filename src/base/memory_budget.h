// Free memory as the program sees it: a budget from which the tables and
// the saved screens are taken. With the classic tables it keeps the table
// sizes the program chooses from "free memory" meaningful, and lets tests
// set it small; for the growing tables it is the ceiling of what they may
// take.
#pragma once

#include <cstdint>

namespace vlx {

// The classic tables: enough for the full tables (100 mailboxes, 400 files
// sent) and the ten saved screens, with room to spare.
constexpr uint64_t kClassicMemoryBudget = uint64_t{2} * 1024u * 1024u;
// The growing tables: room for some seven million calls.
constexpr uint64_t kDefaultMemoryBudget = uint64_t{1024} * 1024u * 1024u;

class MemoryBudget {
 public:
  explicit MemoryBudget(uint64_t budget = kDefaultMemoryBudget) : budget_(budget) {}
  void SetBudget(uint64_t budget) { budget_ = budget; }
  uint64_t Budget() const { return budget_; }
  uint64_t Used() const { return used_; }
  // The largest block that can still be obtained.
  uint64_t Free() const { return used_ >= budget_ ? 0 : budget_ - used_; }
  // Takes a block; false (and nothing taken) when it does not fit.
  bool Take(uint64_t bytes) {
    if (bytes > Free()) return false;
    used_ += bytes;
    return true;
  }
  void Give(uint64_t bytes) { used_ = bytes > used_ ? 0 : used_ - bytes; }

 private:
  uint64_t budget_;
  uint64_t used_ = 0;
};

}  // namespace vlx
