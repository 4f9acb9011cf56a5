/*
 * Open-addressing hash table from names to record numbers. Find and Add both go through SlotOf,
 * which ends at the name's slot or at the free one where it belongs, so an unknown name reads as
 * 0.
 */
#include "domain/analysis/name_index.h"

#include <algorithm>
#include <bit>

namespace vlx {

NameIndex::NameIndex(size_t expectedNames) { Resize(expectedNames); }

uint32_t NameIndex::HashOf(TextView name) {
  // FNV-1a.
  uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

size_t NameIndex::SlotOf(TextView name, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  // Linear probing that wraps at the table's end; it has no other exit, so at least one slot must
  // stay free.
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.Number == 0 || (slot.Hash == hash && NameOf(slot) == name)) return at;
  }
}

uint32_t NameIndex::Find(TextView name) const { return slots_[SlotOf(name, HashOf(name))].Number; }

void NameIndex::Add(TextView name, uint32_t number) {
  // Grows before the search, since Resize moves the slots: with 16 slots the ninth name asks for
  // 18, rounded up to 32.
  if (2 * (size_ + 1) > slots_.size()) Resize(size_ + 1);
  const uint32_t hash = HashOf(name);
  Slot& slot = slots_[SlotOf(name, hash)];
  if (slot.Number == 0) {
    ++size_;
    slot = Slot{hash, static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(name.size()), number};
    names_.append(name.Bytes());
  }
  slot.Number = number;
}

void NameIndex::Resize(size_t names) {
  std::vector<Slot> old(std::bit_ceil(std::max<size_t>(2 * names, 16)));
  old.swap(slots_);
  // The names stay put in names_, so only slots move, reusing their stored hashes.
  for (const Slot& slot : old) {
    if (slot.Number != 0) slots_[SlotOf(NameOf(slot), slot.Hash)] = slot;
  }
}

}  // namespace vlx
