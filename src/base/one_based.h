// Fixed arrays numbered from 1, as the tables of the program number their
// records, entries and slots.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/index_iterator.h"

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

namespace vlx {

// A list numbered from 1 that grows as it is filled: the lists of the
// tables, whose places are numbered as the records are. The first places
// lie in one block that grows as a vector does; beyond it the list grows
// by blocks of kBlock places, so that a list of a million places is never
// copied as it grows, nor held twice while it does.
template <typename T>
class OneBasedList {
 public:
  static constexpr size_t kBlock = 1024;

  T& operator[](size_t number) { return At(number - 1); }
  const T& operator[](size_t number) const { return const_cast<OneBasedList*>(this)->At(number - 1); }
  uint32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The places there are room for.
  size_t capacity() const { return first_.capacity() + more_.size() * kBlock; }
  // The room after the next Grow.
  size_t NextCapacity() const {
    if (first_.capacity() < kBlock) return std::min(kBlock, std::max<size_t>(4, first_.capacity() * 2));
    return capacity() + kBlock;
  }
  void Grow() {
    if (first_.capacity() < kBlock) {
      first_.reserve(NextCapacity());
    } else {
      more_.push_back(std::make_unique<T[]>(kBlock));
    }
  }
  // The number of the new last place; it grows the list where Grow has
  // not made room.
  uint32_t push_back(const T& item) {
    if (size_ < kBlock) {
      first_.push_back(item);
    } else {
      const size_t i = size_ - kBlock;
      if (i / kBlock == more_.size()) more_.push_back(std::make_unique<T[]>(kBlock));
      more_[i / kBlock][i % kBlock] = item;
    }
    return ++size_;
  }
  void pop_back() {
    if (size_ <= kBlock) first_.pop_back();
    --size_;
  }
  void clear() {
    first_.clear();
    more_.clear();
    size_ = 0;
  }
  // Empty, its memory given back.
  void Release() {
    std::vector<T>().swap(first_);
    std::vector<std::unique_ptr<T[]>>().swap(more_);
    size_ = 0;
  }

  const T& ItemAt(size_t index) const { return (*this)[index + 1]; }
  using const_iterator = IndexIterator<OneBasedList, const T&>;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

 private:
  T& At(size_t i) {
    assert(i < size_);
    if (i < kBlock) return first_[i];
    i -= kBlock;
    return more_[i / kBlock][i % kBlock];
  }

  std::vector<T> first_;
  std::vector<std::unique_ptr<T[]>> more_;
  uint32_t size_ = 0;
};

}  // namespace vlx
