/*
 * Maps names to numbers with a hash table that uses open addressing. The slots hold hash, offset,
 * length and number, while the characters of the names lie end to end in names_. The number 0
 * marks a free slot, so Find returns 0 for an unknown name and Add must be given another number.
 */
#include "analysis/name_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vlx {
namespace {

constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;

uint64_t Mixed(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * kMix;
  return hash ^ (hash >> 32);
}

}  // namespace

NameIndex::NameIndex(size_t expectedNames) { Resize(expectedNames); }

uint32_t NameIndex::HashOf(std::string_view name) {
  // Eight bytes at a time; the last few filled up with zeros, the length
  // telling such a name from one that has zeros there.
  uint64_t hash = Mixed(0, name.size());
  size_t at = 0;
  for (; at + 8 <= name.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, name.data() + at, 8);
    hash = Mixed(hash, word);
  }
  uint64_t rest = 0;
  std::memcpy(&rest, name.data() + at, name.size() - at);
  return static_cast<uint32_t>(Mixed(hash, rest));
}

// Returns the slot of the name or the free slot where it belongs. The mask needs a power of two as
// table size, and the search ends only because Add keeps free slots.
size_t NameIndex::SlotOf(std::string_view name, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.Number == 0 || (slot.Hash == hash && NameOf(slot) == name)) return at;
  }
}

uint32_t NameIndex::Find(std::string_view name) const { return slots_[SlotOf(name, HashOf(name))].Number; }

void NameIndex::Add(std::string_view name, uint32_t number) {
  // Keeps the table at most half full: with 16 slots the ninth name needs 18, so the table grows
  // to 32.
  if (2 * (size_ + 1) > slots_.size()) Resize(size_ + 1);
  const uint32_t hash = HashOf(name);
  Slot& slot = slots_[SlotOf(name, hash)];
  if (slot.Number == 0) {
    ++size_;
    slot = Slot{hash, static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(name.size()), number};
    names_.append(name);
  }
  // A name already present takes the new number; its text is not stored again.
  slot.Number = number;
}

void NameIndex::Resize(size_t names) {
  std::vector<Slot> old(std::bit_ceil(std::max<size_t>(2 * names, 16)));
  old.swap(slots_);
  // Every slot moves because the mask has changed. The stored hash is reused, and the offsets stay
  // valid since names_ is untouched.
  for (const Slot& slot : old) {
    if (slot.Number != 0) slots_[SlotOf(NameOf(slot), slot.Hash)] = slot;
  }
}

}  // namespace vlx
