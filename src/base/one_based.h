// Fixed arrays numbered from 1, as the tables of the program number their
// records, entries and slots.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace vlx {

template <typename T, size_t N>
struct OneBasedArray {
  std::array<T, N> Items{};

  T& operator[](size_t number) {
    assert(number >= 1 && number <= N);
    return Items[number - 1];
  }
  const T& operator[](size_t number) const {
    assert(number >= 1 && number <= N);
    return Items[number - 1];
  }
  static constexpr size_t Size() { return N; }
  void Fill(const T& value) { Items.fill(value); }
};

}  // namespace vlx
