// The record number of every name of a table, found without comparing the
// name with every record: the reading looks up each mailbox of a Connect
// line and each file sent this way. Whoever adds a record to the table
// adds its name here too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_types.h"

namespace vlx {

class NameIndex {
 public:
  // Room for the expected number of names; more make it grow.
  explicit NameIndex(size_t expectedNames = 0);

  // The number noted for the name; 0 when it has none.
  uint32_t Find(TextView name) const;
  // Notes the number (not 0) of a name that has none yet.
  void Add(TextView name, uint32_t number);
  size_t Size() const { return size_; }

 private:
  // Small, so that many slots share a cache line; the names themselves
  // stand one after the other in names_.
  struct Slot {
    uint32_t Hash = 0;
    uint32_t NameAt = 0;
    uint32_t NameLength = 0;
    uint32_t Number = 0;  // 0 = free
  };

  static uint32_t HashOf(TextView name);
  TextView NameOf(const Slot& slot) const {
    return TextView::OfBytes(std::string_view(names_).substr(slot.NameAt, slot.NameLength));
  }
  // The slot of the name, or the free slot where it belongs.
  size_t SlotOf(TextView name, uint32_t hash) const;
  // Slots for this many names, the names kept.
  void Resize(size_t names);

  // A power of two, so that a hash picks a slot by its low bits; never
  // more than half of them taken, so that a search soon meets a free one.
  std::vector<Slot> slots_;
  std::string names_;
  size_t size_ = 0;
};

}  // namespace vlx
