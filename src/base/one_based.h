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

#include <cstdint>
#include <vector>

namespace vlx {

// A list numbered from 1 that grows as it is filled: the lists of the
// tables, whose places are numbered as the records are.
template <typename T>
class OneBasedList {
 public:
  T& operator[](size_t number) {
    assert(number >= 1 && number <= items_.size());
    return items_[number - 1];
  }
  const T& operator[](size_t number) const {
    assert(number >= 1 && number <= items_.size());
    return items_[number - 1];
  }
  uint32_t size() const { return static_cast<uint32_t>(items_.size()); }
  bool empty() const { return items_.empty(); }
  size_t capacity() const { return items_.capacity(); }
  void reserve(size_t count) { items_.reserve(count); }
  // The number of the new last place.
  uint32_t push_back(const T& item) {
    items_.push_back(item);
    return size();
  }
  // Empty, its memory given back.
  void Release() { std::vector<T>().swap(items_); }
  void clear() { items_.clear(); }
  T& back() { return items_.back(); }
  void pop_back() { items_.pop_back(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T> items_;
};

}  // namespace vlx
