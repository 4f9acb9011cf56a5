// Free memory as the program sees it: a budget from which the tables and
// the saved screens are taken. The machine's real memory is far larger;
// the budget keeps the table sizes the program chooses from "free memory"
// meaningful, and lets tests set it small.
#pragma once

#include <cstdint>

namespace vlx {

// Enough for the full tables (100 mailboxes, 400 files sent) and the ten
// saved screens, with room to spare.
constexpr uint32_t kDefaultMemoryBudget = 2u * 1024u * 1024u;

class MemoryBudget {
 public:
  explicit MemoryBudget(uint32_t budget = kDefaultMemoryBudget) : budget_(budget) {}
  void SetBudget(uint32_t budget) { budget_ = budget; }
  // The largest block that can still be obtained.
  uint32_t Free() const { return used_ >= budget_ ? 0 : budget_ - used_; }
  // Takes a block; false (and nothing taken) when it does not fit.
  bool Take(uint32_t bytes) {
    if (bytes > Free()) return false;
    used_ += bytes;
    return true;
  }
  void Give(uint32_t bytes) { used_ = bytes > used_ ? 0 : used_ - bytes; }

 private:
  uint32_t budget_;
  uint32_t used_ = 0;
};

}  // namespace vlx
